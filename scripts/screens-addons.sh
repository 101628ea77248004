#!/usr/bin/env bash
# Screenshots of the addon maker (the addons screen, the option pop-up and the edit
# screen) from the sample catalog, headless, into build/screens/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh > /dev/null

OUT=build/screens
WORK=$(mktemp -d)
trap 'kill ${EMULATOR_PID:-0} 2>/dev/null || true; rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
build/bin/catalog-gen --out "$WORK/catalog" > /dev/null
umask 077
rand() { head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
printf '{"app_key":"%s","app_secret":"%s","refresh_token":"%s"}\n' "$(rand)" "$(rand)" "$(rand)" > "$WORK/creds.json"
build/bin/storage-emulator --root "$WORK/catalog" --credentials "$WORK/creds.json" > "$WORK/emulator.out" 2> /dev/null &
EMULATOR_PID=$!
for _ in $(seq 100); do [ -s "$WORK/emulator.out" ] && break; sleep 0.05; done
URL=$(head -n 1 "$WORK/emulator.out")
python3 - "$WORK/creds.json" "$WORK/catalog/catalog.json" "$URL" > "$WORK/config.json" <<'PY'
import json, sys
creds = json.load(open(sys.argv[1])); manifest = json.load(open(sys.argv[2])); url = sys.argv[3]
config = {"storage": {"api_url": url, "content_url": url, **creds}}
config.update({k: v for k, v in manifest.items() if k.startswith("catalog.")})
print(json.dumps(config))
PY

C=App/Canvas/Panels/AddonsPanel/Content
SHOTS=$(realpath "$OUT")
SDL_VIDEODRIVER=dummy build/bin/blockshelf --headless --automation --config "$WORK/config.json" --data-dir "$WORK/data" \
  > "$WORK/answers.jsonl" 2> "$WORK/app.log" <<JSONL
{"cmd":"wait","seconds":2.6}
{"cmd":"idle","timeout":30}
{"cmd":"tap","path":"App/Canvas/Panels/MenuPanel/Groups/BtnGroup9"}
{"cmd":"idle","timeout":30}
{"cmd":"frames","n":30}
{"cmd":"tap","path":"$C/AddonsScreen/Cards/Viewport/Content/MobCard[1]/BtnFavorite"}
{"cmd":"frames","n":2}
{"cmd":"screenshot","file":"$SHOTS/addons.png"}
{"cmd":"tap","path":"$C/AddonsScreen/Cards/Viewport/Content/MobCard[0]/BtnOptions"}
{"cmd":"frames","n":2}
{"cmd":"screenshot","file":"$SHOTS/addons-popup.png"}
{"cmd":"tap","path":"$C/OptPopup/Sheet/BtnEdit"}
{"cmd":"frames","n":2}
{"cmd":"type","path":"$C/AddonEditScreen/Rows/StatRow[1]/Field","text":"40"}
{"cmd":"frames","n":2}
{"cmd":"screenshot","file":"$SHOTS/addon-edit.png"}
{"cmd":"tap","path":"$C/AddonEditScreen/BtnEditBack"}
{"cmd":"tap","path":"$C/AddonsScreen/Cards/Viewport/Content/MobCard[4]"}
{"cmd":"frames","n":2}
{"cmd":"screenshot","file":"$SHOTS/addon-edit-no-stats.png"}
{"cmd":"quit"}
JSONL
if grep -q '"ok":false' "$WORK/answers.jsonl"; then
  grep '"ok":false' "$WORK/answers.jsonl" >&2
  exit 1
fi
echo "Screenshots in $OUT: addons.png addons-popup.png addon-edit.png addon-edit-no-stats.png"
