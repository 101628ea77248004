#!/usr/bin/env bash
# The install check: installs the build into a staging root (DESTDIR), validates every
# installed file, builds the Debian package, extracts it and runs the extracted programs:
# --version and --help of each, then the app headless for a few frames against the
# extracted storage emulator, with the folders an installed app uses (a fresh home).
# BUILD_DIR picks the build folder (default build/); it must be built already.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
WORK=$(mktemp -d)
EMULATOR_PID=
cleanup() {
  [ -n "$EMULATOR_PID" ] && kill "$EMULATOR_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
PROGRAMS=(blockshelf texconv catalog-gen storage-emulator account-emulator blockshelf-catalog)
SIZES=(16 22 24 32 48 64 128 256 512)

# Every file of the install, in a root of its own.
STAGE="$WORK/stage"
DESTDIR="$STAGE" cmake --install "$BUILD_DIR" --prefix /usr > /dev/null
for p in "${PROGRAMS[@]}"; do
  [ -x "$STAGE/usr/bin/$p" ] || fail "usr/bin/$p missing"
  zgrep -q '^\.SH NAME' "$STAGE/usr/share/man/man1/$p.1.gz" || fail "no manual page of $p"
done
desktop-file-validate "$STAGE/usr/share/applications/blockshelf.desktop"
grep -q '^MimeType=' "$STAGE/usr/share/applications/blockshelf.desktop" && fail "the desktop entry must not claim the game's file types"
appstreamcli validate --no-net "$STAGE/usr/share/metainfo/org.blockshelf.blockshelf.metainfo.xml" > /dev/null
MIME="$STAGE/usr/share/mime/packages/blockshelf.xml"
xmllint --noout "$MIME"
for size in "${SIZES[@]}"; do
  icon="$STAGE/usr/share/icons/hicolor/${size}x${size}/apps/blockshelf.png"
  python3 - "$icon" "$size" <<'PY' || fail "$icon is not a ${size}x${size} RGBA PNG"
import struct, sys
head = open(sys.argv[1], "rb").read(29)
w, h, depth, kind = struct.unpack(">IIBB", head[16:26])
sys.exit(0 if head[:8] == b"\x89PNG\r\n\x1a\n" and w == h == int(sys.argv[2]) and kind == 6 else 1)
PY
done

# The desktop's MIME database knows the game's files by name and ZIP content.
mkdir -p "$WORK/mime/mime/packages" "$WORK/files"
cp "$MIME" "$WORK/mime/mime/packages/"
XDG_DATA_HOME="$WORK/mime" update-mime-database "$WORK/mime/mime"
for ext in mcpack mcaddon mcworld mctemplate; do
  printf 'PK\003\004rest of a zip' > "$WORK/files/sample.$ext"
  type=$(XDG_DATA_HOME="$WORK/mime" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$WORK/files/sample.$ext" |
    sed -n 's/.*standard::content-type: //p')
  [ "$type" = "application/x-$ext" ] || fail ".$ext is known as '$type'"
done
printf 'PK\003\004rest of a zip' > "$WORK/files/plain.zip"
type=$(XDG_DATA_HOME="$WORK/mime" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$WORK/files/plain.zip" |
  sed -n 's/.*standard::content-type: //p')
[ "$type" = "application/zip" ] || fail "a plain .zip is known as '$type'"

# The package, its dependencies, and its programs as extracted.
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/package" > /dev/null)
DEB=$(ls "$WORK"/package/blockshelf_*.deb)
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
grep -q 'libsdl2-2.0-0' <<< "$DEPENDS" || fail "the package's dependencies were not computed"
grep -q 'fonts-dejavu-core' <<< "$DEPENDS" || fail "the package does not depend on its fonts"
ROOT="$WORK/extracted"
dpkg-deb -x "$DEB" "$ROOT"
for p in "${PROGRAMS[@]}"; do
  grep -q "^$p [0-9]" <<< "$("$ROOT/usr/bin/$p" --version)" || fail "$p --version"
  "$ROOT/usr/bin/$p" --help > /dev/null || fail "$p --help"
done
apt-get install -s --no-install-recommends "$DEB" > /dev/null || fail "the package's dependencies cannot be met"

# The extracted app on the extracted emulator, headless, as a user's first start.
"$ROOT/usr/bin/catalog-gen" --out "$WORK/catalog" > /dev/null
printf '{"app_key":"k","app_secret":"s","refresh_token":"r"}\n' > "$WORK/credentials.json"
"$ROOT/usr/bin/storage-emulator" --root "$WORK/catalog" --credentials "$WORK/credentials.json" \
  > "$WORK/emulator.out" 2> "$WORK/emulator.log" &
EMULATOR_PID=$!
for _ in $(seq 200); do
  [ -s "$WORK/emulator.out" ] && break
  kill -0 "$EMULATOR_PID" 2>/dev/null || fail "the storage emulator did not start"
  sleep 0.05
done
URL=$(head -n 1 "$WORK/emulator.out")
case "$URL" in http://127.0.0.1:*) ;; *) fail "the storage emulator did not start" ;; esac
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/.config/blockshelf"
python3 - "$WORK/catalog/catalog.json" "$URL" > "$HOME_DIR/.config/blockshelf/config.json" <<'PY'
import json, sys
manifest = json.load(open(sys.argv[1]))
config = {"storage": {"api_url": sys.argv[2], "content_url": sys.argv[2], "app_key": "k",
                      "app_secret": "s", "refresh_token": "r"}}
config.update({k: v for k, v in manifest.items() if k.startswith("catalog.")})
print(json.dumps(config))
PY
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy \
  "$ROOT/usr/bin/blockshelf" --headless --frames 200 --idle-timeout 30 --screenshot "$WORK/shot.png" 2> "$WORK/app.log" ||
  { cat "$WORK/app.log" >&2; fail "the extracted app did not run"; }
[ -s "$WORK/shot.png" ] || fail "no screenshot"
[ -s "$HOME_DIR/.cache/blockshelf/content.json" ] || fail "the catalog did not land in the cache folder"
[ -s "$HOME_DIR/.cache/blockshelf/blockshelf.log" ] || fail "no log in the cache folder"
[ -f "$HOME_DIR/.local/share/blockshelf/settings.json" ] || fail "no settings in the data folder"
echo "check-install: the install, the package and the extracted app are fine"
