#!/usr/bin/env bash
# The run command: builds what is missing, generates the sample source, builds the catalog
# from it with blockshelf-catalog, serves it with
# the storage emulator on loopback (with freshly generated demo credentials) and opens the
# app on it: in a window when a display is available, otherwise headless with a screenshot.
# Extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

DEMO=build/demo
SOURCE=build/sample-source
CATALOG=build/sample-catalog
mkdir -p "$DEMO"
# The sample is kept as a publisher's source folder; the publisher's tool builds the app
# folder from it (a second build rewrites nothing, so this is quick).
if [ ! -f "$SOURCE/.complete" ]; then
  rm -rf "$SOURCE"
  build/bin/catalog-gen --source "$SOURCE"
  touch "$SOURCE/.complete"
fi
build/bin/blockshelf-catalog build "$SOURCE" -o "$CATALOG" >/dev/null

# Demo credentials: made here, for this machine only, never committed.
CREDS="$DEMO/credentials.json"
if [ ! -f "$CREDS" ]; then
  umask 077
  rand() { head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
  printf '{"app_key":"%s","app_secret":"%s","refresh_token":"%s"}\n' "$(rand)" "$(rand)" "$(rand)" > "$CREDS"
fi

EMULATOR_OUT="$DEMO/emulator.out"
build/bin/storage-emulator --root "$CATALOG" --credentials "$CREDS" > "$EMULATOR_OUT" 2> "$DEMO/emulator.log" &
EMULATOR_PID=$!
trap 'kill $EMULATOR_PID 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$EMULATOR_OUT" ] && break
  sleep 0.05
done
URL=$(head -n 1 "$EMULATOR_OUT")
case "$URL" in http://127.0.0.1:*) ;; *) echo "storage emulator did not start" >&2; exit 1 ;; esac

# The account emulator with its sample players (skins and capes it draws itself) stands in
# for the publisher's account and session services of the skin lookup.
ACCOUNTS_OUT="$DEMO/accounts.out"
build/bin/account-emulator > "$ACCOUNTS_OUT" 2> "$DEMO/accounts.log" &
ACCOUNTS_PID=$!
trap 'kill $EMULATOR_PID $ACCOUNTS_PID 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$ACCOUNTS_OUT" ] && break
  sleep 0.05
done
ACCOUNTS_URL=$(head -n 1 "$ACCOUNTS_OUT")
case "$ACCOUNTS_URL" in http://127.0.0.1:*) ;; *) echo "account emulator did not start" >&2; exit 1 ;; esac

python3 - "$CREDS" "$CATALOG/catalog.json" "$URL" "$ACCOUNTS_URL" > "$DEMO/config.json" <<'PY'
import json, sys
creds = json.load(open(sys.argv[1]))
manifest = json.load(open(sys.argv[2]))
url = sys.argv[3]
config = {"storage": {"api_url": url, "content_url": url, "app_key": creds["app_key"],
                      "app_secret": creds["app_secret"], "refresh_token": creds["refresh_token"]},
          "lookup": {"account_api_url": sys.argv[4], "session_url": sys.argv[4]}}
config.update({k: v for k, v in manifest.items() if k.startswith("catalog.")})
print(json.dumps(config, indent=1))
PY
chmod 600 "$DEMO/config.json"

APP=(build/bin/blockshelf --config "$DEMO/config.json" --data-dir "$DEMO/data")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "${APP[@]}" "$@"
else
  echo "No display: running headless and writing $DEMO/screenshot.png" >&2
  SDL_VIDEODRIVER=dummy "${APP[@]}" --headless --frames 200 --idle-timeout 30 --screenshot "$DEMO/screenshot.png" "$@"
fi
