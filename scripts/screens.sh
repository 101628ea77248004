#!/usr/bin/env bash
# Headless screenshots of every screen reachable so far (the detail pages, the skin maker,
# saved skins, search and the carousel too), on the sample catalog:
# build/screens/<size>/NN-name.png at 540x960 and at desktop windows of 1440x900, 1280x720
# and 1920x1080 (the skin maker alone at 360x640, the smallest phone) (with the
# addon maker's pop-up, edit screen and range error, an opened help entry, the nickname
# results and the lookup with its not-found state, a seed's page, the empty saved skins,
# and a server's description as NN-name-what.png), the skin maker's own tools (the import
# picker, an upgraded 64x32 skin, mirror, region fill, the 2D view with its grid) at
# 360x640, 540x960, 1280x720 and 1920x1080 as skinmaker-*.png, and the two
# small pictures of docs/ui.md (docs/images/menu.png, docs/images/list.png, from a
# 270x480 run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh > /dev/null

OUT=build/screens
WORK=build/screens-work
SOURCE=build/sample-source
CATALOG=build/sample-catalog
mkdir -p "$OUT" "$WORK"
# The same sample source and build as scripts/run.sh.
if [ ! -f "$SOURCE/.complete" ]; then
  rm -rf "$SOURCE"
  build/bin/catalog-gen --source "$SOURCE"
  touch "$SOURCE/.complete"
fi
build/bin/blockshelf-catalog build "$SOURCE" -o "$CATALOG" > /dev/null
# The first maps are named and described in the scripts players write in.
python3 - "$CATALOG/content.json" <<'PY'
import json, sys
path = sys.argv[1]
content = json.load(open(path))
maps = next(g for g in content.values() if "Adventure" in g)["Adventure"]
NAMES = ["天空之城", "Крепость Севера", "Ναός του Δία", "قلعة الصحراء", "מבצר המדבר",
         "पहाड़ी किला", "Château de l'Épée", "桜の村と城", "바다 요새", "Pixel Party 🎉🏰", "قلعة Steve الكبيرة 2"]
DESCRIPTIONS = {0: "这是一座漂浮在云端的城市，有许多隐藏的房间、宝箱和需要解开的谜题，适合和朋友一起探索。",
                3: "خريطة مغامرة في الصحراء مع كنوز مخفية. Works with version 1.20 and later.",
                6: "Une forteresse médiévale avec des passages secrets, des tours et un donjon à explorer.",
                7: "雲の上に浮かぶ村です。隠し部屋と宝箱がたくさんあります。"}
for i, key in enumerate(list(maps)[:len(NAMES)]):
    item = maps[key]
    name_key = next(k for k, v in item.items() if isinstance(v, str) and not v.startswith("maps/") and len(v) < 40)
    item[name_key] = NAMES[i]
    if i in DESCRIPTIONS:
        desc_key = max((k for k, v in item.items() if isinstance(v, str) and not v.startswith("maps/")), key=lambda k: len(item[k]))
        if desc_key != name_key: item[desc_key] = DESCRIPTIONS[i]
with open(path, "w") as f: json.dump(content, f, ensure_ascii=False)
PY
CREDS="$WORK/credentials.json"
if [ ! -f "$CREDS" ]; then
  umask 077
  rand() { head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
  printf '{"app_key":"%s","app_secret":"%s","refresh_token":"%s"}\n' "$(rand)" "$(rand)" "$(rand)" > "$CREDS"
fi
build/bin/storage-emulator --root "$CATALOG" --credentials "$CREDS" > "$WORK/emulator.out" 2> "$WORK/emulator.log" &
EMULATOR_PID=$!
build/bin/account-emulator > "$WORK/accounts.out" 2> "$WORK/accounts.log" &
ACCOUNTS_PID=$!
trap 'kill $EMULATOR_PID $ACCOUNTS_PID 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$WORK/emulator.out" ] && [ -s "$WORK/accounts.out" ] && break
  sleep 0.05
done
URL=$(head -n 1 "$WORK/emulator.out")
ACCOUNTS=$(head -n 1 "$WORK/accounts.out")

python3 - "$CREDS" "$CATALOG/catalog.json" "$URL" "$WORK" "$OUT" "$ACCOUNTS" <<'PY'
import json, os, shutil, subprocess, sys
creds, manifest, url, work, out, accounts = sys.argv[1:7]
creds = json.load(open(creds)); manifest = json.load(open(manifest))
config = {"storage": {"api_url": url, "content_url": url, "app_key": creds["app_key"],
                      "app_secret": creds["app_secret"], "refresh_token": creds["refresh_token"]}}
config.update({k: v for k, v in manifest.items() if k.startswith("catalog.")})
config["lookup"] = {"account_api_url": accounts, "session_url": accounts}
with open(os.path.join(work, "config.json"), "w") as f: json.dump(config, f)

MENU = "App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/"
GROUPS = [(0, "mods"), (1, "maps"), (2, "skins"), (6, "textures"), (7, "seeds"), (8, "wallpapers"),
          (4, "servers"), (3, "skinmaker"), (9, "addons"), (11, "nicknames"), (10, "commands"), (12, "help")]

def run(size, width, height, only_skinmaker=False):
    folder = os.path.join(out, size); os.makedirs(folder, exist_ok=True)
    data = os.path.join(work, "data-" + size)
    shutil.rmtree(data, ignore_errors=True)  # every run starts as a first start: saved skins, favourites
    app = subprocess.Popen(["build/bin/blockshelf", "--headless", "--automation", "--data-dir", data,
                            "--config", os.path.join(work, "config.json"), "--width", str(width), "--height", str(height)],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=open(os.path.join(work, size + ".log"), "w"), text=True)
    def send(cmd):
        app.stdin.write(json.dumps(cmd) + "\n"); app.stdin.flush()
        answer = json.loads(app.stdout.readline())
        if not answer.get("ok"): raise SystemExit("%s: %s" % (cmd, answer))
        return answer
    def shot(name): send({"cmd": "screenshot", "file": os.path.join(folder, name + ".png")})
    def tap(path, scroll=None, dy=300):
        for _ in range(6):
            app.stdin.write(json.dumps({"cmd": "tap", "path": path}) + "\n"); app.stdin.flush()
            answer = json.loads(app.stdout.readline())
            if answer.get("ok"): break
            if not scroll or "not visible" not in answer.get("error", ""): raise SystemExit(answer)
            send({"cmd": "drag", "path": scroll, "dx": 0, "dy": dy, "frames": 10}); send({"cmd": "wait", "seconds": 1})
        send({"cmd": "wait", "seconds": 1.1})
    PANELS = "App/Canvas/Panels/"
    def addons(prefix):
        c = PANELS + "AddonsPanel/Content/"
        cards = c + "AddonsScreen/Cards/Viewport/Content/"
        send({"cmd": "idle", "timeout": 30})
        tap(cards + "MobCard[1]/BtnFavorite")
        shot(prefix + "-favorite")
        tap(cards + "MobCard[0]/BtnOptions")
        shot(prefix + "-popup")
        tap(c + "OptPopup/Sheet/BtnEdit")
        send({"cmd": "type", "path": c + "AddonEditScreen/Rows/StatRow[1]/Field", "text": "40"})
        send({"cmd": "frames", "n": 2})
        shot(prefix + "-edit")
        # A value outside the range: the field tinted, Save off and the reason under it.
        send({"cmd": "type", "path": c + "AddonEditScreen/Rows/StatRow[0]/Field", "text": "20"})
        send({"cmd": "frames", "n": 2})
        shot(prefix + "-range-error")
        send({"cmd": "type", "path": c + "AddonEditScreen/Rows/StatRow[0]/Field", "text": "1"})
        if size != "540x960": return  # on a low window the edit screen's Back is below the fold
        tap(c + "AddonEditScreen/BtnEditBack")
        tap(cards + "MobCard[4]")
        shot(prefix + "-edit-no-stats")
        tap(c + "AddonEditScreen/BtnEditBack")
    def nicknames(prefix):
        g = PANELS + "NicknamesPanel/Content/Generator/Controls/"
        send({"cmd": "type", "path": g + "Length", "text": "8"})
        tap(g + "BtnGenerate")
        shot(prefix + "-results")
        tap(g + "LengthRule")
        shot(prefix + "-dropdown")
        tap("App/Canvas/DropdownList/Panel/Item1")
        if size != "540x960": return  # on a low window the history band lies over the buttons
        tap(g + "BtnSearch")
        shot(prefix + "-lookup")
        tap(PANELS + "NicknamesPanel/Content/Search/Controls/BtnGenerator")
    def help_open(prefix):
        tap(PANELS + "HelpPanel/Content/List/Viewport/Content/Entry[1]/Headline")
        shot(prefix + "-open")
    def commands_open(prefix):
        tap(PANELS + "CommandsPanel/Content/List/Viewport/Content/Entry[1]/Headline")
        shot(prefix + "-open")
    def servers(prefix):
        d = PANELS + "ServersPanel/Content/"
        tap(d + "List/Viewport/Content/FirstServerCard")
        send({"cmd": "idle", "timeout": 20})
        shot(prefix + "-description")
        tap(d + "Description/BtnCloseDescription")
    def saved_empty(prefix):
        shot(prefix + "-empty")  # a first start: no skin saved yet, the buttons explained
    def seed_page(prefix):
        cards = send({"cmd": "inspect", "probe": "list"})["list"]["cards"]
        if not cards: raise SystemExit("no seeds")
        tap(cards[0]["path"])
        send({"cmd": "idle", "timeout": 20}); send({"cmd": "frames", "n": 10})
        shot(prefix + "-page")
        tap(PANELS + "DetailPanel/Content/ActionBar/BtnAction")
        send({"cmd": "frames", "n": 2})
        shot(prefix + "-copied")
    EXTRA = {"addons": addons, "nicknames": nicknames, "help": help_open, "commands": commands_open, "servers": servers,
             "skinmaker": saved_empty, "seeds": seed_page}

    send({"cmd": "wait", "seconds": 3}); send({"cmd": "idle", "timeout": 20}); send({"cmd": "frames", "n": 5})
    if only_skinmaker:
        try:
            skinmaker(send, shot, tap, width, height, 1)
        except SystemExit as e:  # say which step a small window could not reach, keep the rest
            print("%s: the skin maker stopped at %s" % (size, e))
        send({"cmd": "quit"})
        app.wait()
        return
    shot("00-menu")
    for i, (group, name) in enumerate(GROUPS):
        tap(MENU + "BtnGroup%d" % group, "App/Canvas/Panels/MenuPanel/Content/Groups")
        send({"cmd": "frames", "n": 30})
        # The list's cards load their icons once on screen: let the downloads land.
        for _ in range(3):
            send({"cmd": "idle", "timeout": 20}); send({"cmd": "wait", "seconds": 0.5})
        shot("%02d-%s" % (i + 1, name))
        if size != "270x480" and name in EXTRA: EXTRA[name]("%02d-%s" % (i + 1, name))
        tap("App/Canvas/Chrome/BtnMenu")
    skinmaker(send, shot, tap, width, height, len(GROUPS) + 1)
    SM = "App/Canvas/Panels/SkinMakerPanel/Content/"
    # The saved skins list with a few skins, painted and saved through the editor.
    tap(MENU + "BtnGroup3", "App/Canvas/Panels/MenuPanel/Content/Groups")
    for i, name in enumerate(["Knight", "Archer", "骑士之剑", "Builder"]):
        tap(SM + "SavedSkins/List/BtnAddNew")
        send({"cmd": "drag", "path": SM + "DrawScreen/Stage/SkinModelPreview/ModelView", "dx": 10 * i, "dy": -height * 0.1, "frames": 10})
        send({"cmd": "type", "path": SM + "DrawScreen/TopRow/InputFieldName", "text": name})
        tap(SM + "DrawScreen/TopRow/BtnSave")
    send({"cmd": "frames", "n": 30})
    shot("%02d-saved-skins" % (len(GROUPS) + 6))
    tap("App/Canvas/Chrome/BtnMenu")
    # A mod's and a skin's detail page: the first card of each list, tapped.
    for group, name in ((0, "mod-detail"), (2, "skin-detail")):
        # The menu was left scrolled to its end: scroll back towards its start.
        tap(MENU + "BtnGroup%d" % group, "App/Canvas/Panels/MenuPanel/Content/Groups", -300)
        send({"cmd": "frames", "n": 30}); send({"cmd": "idle", "timeout": 20})
        cards = send({"cmd": "inspect", "probe": "list"})["list"]["cards"]
        if not cards: raise SystemExit("no cards in group %d" % group)
        tap(cards[0]["path"])
        for _ in range(3):
            send({"cmd": "idle", "timeout": 20}); send({"cmd": "wait", "seconds": 0.5})
        shot("%02d-%s" % (len(GROUPS) + (4 if group == 0 else 5), name))
        if group == 2:  # the skin on the turning 3D model, turned to its side
            view = "App/Canvas/Panels/SkinDetailPanel/Content/Preview/PreviewArea/SkinModelPreview/ModelView"
            send({"cmd": "frames", "n": 20})
            if send({"cmd": "inspect", "probe": "skindetail"})["skindetail"]["modelShown"]:
                send({"cmd": "drag", "path": view, "dx": width * 0.2, "dy": 0, "frames": 15}); send({"cmd": "frames", "n": 3})
                shot("%02d-%s-3d-turned" % (len(GROUPS) + 5, name))
        tap("App/Canvas/Chrome/BtnMenu")
    # Search in the mods with its suggestions, then a detail page's carousel mid-glide.
    LIST = "App/Canvas/Panels/ListPanel/Content/"
    send({"cmd": "drag", "path": "App/Canvas/Panels/MenuPanel/Content/Groups", "dx": 0, "dy": -3 * height, "frames": 10})
    send({"cmd": "wait", "seconds": 1})
    tap(MENU + "BtnGroup0", "App/Canvas/Panels/MenuPanel/Content/Groups")
    tap(LIST + "SearchRow/BtnOpenSearch")
    send({"cmd": "type", "path": LIST + "SearchRow/InputFieldSearch", "text": "st"})
    send({"cmd": "frames", "n": 30})
    shot("20-search")
    item = next(s for s in send({"cmd": "inspect", "probe": "navigation"})["navigation"]["list"] if s)
    send({"cmd": "type", "path": LIST + "SearchRow/InputFieldSearch", "text": "zzzq"})
    send({"cmd": "frames", "n": 30})
    shot("20-search-no-results")
    send({"cmd": "tap", "path": LIST + "SearchRow/BtnCancelSearch"})
    tap(LIST + "SubGroupBar/Scroll/Viewport/Content/BtnSubGroup[2]")
    shot("20-favorites-empty")
    tap(LIST + "SubGroupBar/Scroll/Viewport/Content/BtnSubGroup[0]")
    send({"cmd": "detailimages", "source": item})
    send({"cmd": "idle", "timeout": 20}); send({"cmd": "frames", "n": 30})
    send({"cmd": "drag", "path": "App/Canvas/Panels/DetailPanel/Content/ImageArea/Carousel/Pages",
          "dx": -width * 0.3, "dy": 0, "frames": 8})
    send({"cmd": "frames", "n": 4})
    shot("21-carousel")
    tap("App/Canvas/Chrome/BtnMenu")
    if size == "540x960": lookup(send, shot, tap, 22)  # the wide layout hides the way there
    if size != "270x480": scripts(send, shot, tap, size, folder)
    send({"cmd": "quit"})
    app.wait()

def skinmaker(send, shot, tap, width, height, n):
    # The skin maker: a painted skin at two rotations, then the palette open.
    SM = "App/Canvas/Panels/SkinMakerPanel/Content/"
    tap(MENU + "BtnGroup3", "App/Canvas/Panels/MenuPanel/Content/Groups")
    tap(SM + "SavedSkins/List/BtnAddNew")
    tap(SM + "DrawScreen/Tools/SizePanel/BtnSize4")
    send({"cmd": "drag", "path": SM + "DrawScreen/Stage/SkinModelPreview/ModelView", "dx": 0, "dy": -height * 0.2, "frames": 30})
    send({"cmd": "frames", "n": 5})
    shot("%02d-skinmaker-painted" % n)
    send({"cmd": "drag", "x": 12, "y": height * 0.55, "dx": width * 0.25, "dy": height * 0.04, "frames": 20})
    send({"cmd": "frames", "n": 5})
    shot("%02d-skinmaker-turned" % (n + 1))
    tap(SM + "DrawScreen/Tools/ColorPanel/BtnOpenPalette")
    send({"cmd": "frames", "n": 5})
    shot("%02d-skinmaker-palette" % (n + 2))
    tap("App/Canvas/Chrome/BtnMenu")
    leave_unsaved(tap)

def leave_unsaved(tap):
    # Leaving the editor with unsaved paint asks first: the skin is discarded.
    try:
        tap("App/Canvas/Panels/SkinMakerPanel/Content/SavedSkins/SaveDialog/Sheet/BtnCancel")
    except SystemExit:
        pass

def scripts(send, shot, tap, size, folder):
    # Names in many scripts: the maps list, a detail page, a search typed in Arabic, a
    # skin name and a nickname in CJK; every shot's labels are written to layout.json.
    report = {}
    def check(name):
        shot(name)
        texts = send({"cmd": "inspect", "probe": "layout"})["texts"]
        report[name] = [t for t in texts if t["overflow"] or t["missingGlyphs"]]
    LIST = "App/Canvas/Panels/ListPanel/Content/"
    check("23-scripts-menu")
    tap(MENU + "BtnGroup1", "App/Canvas/Panels/MenuPanel/Content/Groups", -300)
    for _ in range(3):
        send({"cmd": "idle", "timeout": 20}); send({"cmd": "wait", "seconds": 0.5})
    check("23-scripts-list")
    cards = send({"cmd": "inspect", "probe": "list"})["list"]["cards"]
    tap(cards[0]["path"])  # the Chinese name with its long description
    for _ in range(3):
        send({"cmd": "idle", "timeout": 20}); send({"cmd": "wait", "seconds": 0.5})
    check("23-scripts-detail")
    tap("App/Canvas/Chrome/BtnMenu")
    tap(MENU + "BtnGroup1", "App/Canvas/Panels/MenuPanel/Content/Groups", -300)
    tap(LIST + "SearchRow/BtnOpenSearch")
    send({"cmd": "type", "path": LIST + "SearchRow/InputFieldSearch", "text": "قلعة"})
    send({"cmd": "frames", "n": 30})
    check("23-scripts-search-arabic")
    send({"cmd": "tap", "path": LIST + "SearchRow/BtnCancelSearch"})
    tap("App/Canvas/Chrome/BtnMenu")
    SM = "App/Canvas/Panels/SkinMakerPanel/Content/"
    tap(MENU + "BtnGroup3", "App/Canvas/Panels/MenuPanel/Content/Groups")
    tap(SM + "SavedSkins/List/BtnAddNew")
    send({"cmd": "type", "path": SM + "DrawScreen/TopRow/InputFieldName", "text": "龍の騎士"})
    send({"cmd": "frames", "n": 5})
    check("23-scripts-skin-name")
    tap("App/Canvas/Chrome/BtnMenu")
    leave_unsaved(tap)
    if size == "540x960":
        tap(MENU + "BtnGroup11", "App/Canvas/Panels/MenuPanel/Content/Groups")
        try:  # the lookup above left the page on its search
            tap("App/Canvas/Panels/NicknamesPanel/Content/Generator/Controls/BtnSearch")
        except SystemExit:
            pass
        send({"cmd": "type", "path": "App/Canvas/Panels/NicknamesPanel/Content/Search/Controls/Name", "text": "용기사_Dragon"})
        send({"cmd": "frames", "n": 5})
        check("23-scripts-nickname")
        tap("App/Canvas/Chrome/BtnMenu")
    with open(os.path.join(folder, "layout.json"), "w") as f: json.dump(report, f, ensure_ascii=False, indent=1)
    bad = sum(len(v) for v in report.values())
    print("%s: %d labels overflow or miss a glyph (see %s)" % (size, bad, os.path.join(folder, "layout.json")))

def lookup(send, shot, tap, n):
    # The skin lookup of a sample player with skin and cape, then turned to show the cape.
    search = "App/Canvas/Panels/NicknamesPanel/Content/Search/"
    tap(MENU + "BtnGroup11", "App/Canvas/Panels/MenuPanel/Content/Groups")
    tap("App/Canvas/Panels/NicknamesPanel/Content/Generator/Controls/BtnSearch")
    send({"cmd": "type", "path": search + "Controls/Name", "text": "Steve_Builder"})
    tap(search + "Controls/BtnSearch")
    send({"cmd": "idle", "timeout": 20}); send({"cmd": "frames", "n": 5})
    shot("%02d-lookup" % n)
    send({"cmd": "drag", "path": search + "Models/ModelView", "dx": -360, "dy": 0, "frames": 10}); send({"cmd": "frames", "n": 5})
    shot("%02d-lookup-cape" % n)
    send({"cmd": "type", "path": search + "Controls/Name", "text": "Nobody_Like_This"})
    tap(search + "Controls/BtnSearch")
    send({"cmd": "idle", "timeout": 20}); send({"cmd": "frames", "n": 5})
    shot("%02d-lookup-not-found" % n)
    tap("App/Canvas/Chrome/BtnMenu")

def legacy_skin_png(path):
    # A 64 x 32 skin of flat parts, each its own colour, for the upgrade's screenshot.
    import struct, zlib
    def colour(x, top):
        if top < 16: return (200, 150, 110) if x < 32 else (60, 60, 60)   # head, hat
        if x < 16: return (40, 60, 160)                                   # right leg
        if x < 40: return (40, 150, 140)                                  # body
        if x < 56: return (200, 120, 60)                                  # right arm
        return (0, 0, 0)
    rows = b"".join(b"\0" + bytes(c for x in range(64) for c in colour(x, top) + (255,)) for top in range(32))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 32, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

def skin_maker_run(size, width, height):
    # The skin maker alone: an old 64 x 32 skin opened through the import picker and
    # upgraded, mirror painting, a region fill, the 2D view with its grid, at sizes from a
    # small phone to a desktop window.
    folder = os.path.join(out, size); os.makedirs(folder, exist_ok=True)
    data = os.path.join(work, "data-skin-" + size)
    shutil.rmtree(data, ignore_errors=True)
    pictures = os.path.join(work, "pictures-" + size)
    shutil.rmtree(pictures, ignore_errors=True); os.makedirs(pictures)
    legacy_skin_png(os.path.join(pictures, "old-skin-64x32.png"))
    env = dict(os.environ, XDG_PICTURES_DIR=os.path.abspath(pictures), XDG_DOWNLOAD_DIR=os.path.abspath(pictures),
               XDG_DESKTOP_DIR=os.path.abspath(pictures))
    app = subprocess.Popen(["build/bin/blockshelf", "--headless", "--automation", "--data-dir", data,
                            "--config", os.path.join(work, "config.json"), "--width", str(width), "--height", str(height)],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=open(os.path.join(work, "skin-" + size + ".log"), "w"),
                           text=True, env=env)
    def send(cmd):
        app.stdin.write(json.dumps(cmd) + "\n"); app.stdin.flush()
        answer = json.loads(app.stdout.readline())
        if not answer.get("ok"): raise SystemExit("%s: %s" % (cmd, answer))
        return answer
    def shot(name): send({"cmd": "screenshot", "file": os.path.join(folder, name + ".png")})
    def tap(path): send({"cmd": "tap", "path": path}); send({"cmd": "wait", "seconds": 1.1})
    SM = "App/Canvas/Panels/SkinMakerPanel/Content/"
    DRAW = SM + "DrawScreen/"
    VIEW = DRAW + "Stage/SkinModelPreview/ModelView"
    send({"cmd": "wait", "seconds": 3}); send({"cmd": "idle", "timeout": 20})
    send({"cmd": "navigate", "panel": 4}); send({"cmd": "idle", "timeout": 20}); send({"cmd": "wait", "seconds": 0.5})
    tap(SM + "SavedSkins/List/BtnImport")
    shot("skinmaker-import-picker")
    tap(SM + "ImportPicker/Sheet/Files/File0")
    send({"cmd": "frames", "n": 5})
    shot("skinmaker-upgraded-64x32")
    send({"cmd": "drag", "x": 12, "y": height * 0.55, "dx": width * 0.25, "dy": 0, "frames": 20})
    send({"cmd": "frames", "n": 5})
    shot("skinmaker-upgraded-64x32-turned")
    tap(DRAW + "Tools/MirrorPanel/BtnMirror")
    tap(DRAW + "Tools/SizePanel/BtnSize2")
    send({"cmd": "drag", "path": VIEW, "dx": 0, "dy": -height * 0.15, "frames": 20})
    send({"cmd": "frames", "n": 5})
    shot("skinmaker-mirror")
    send({"cmd": "key", "key": "G"})
    send({"cmd": "type", "path": DRAW + "Tools/ColorPanel/HexField", "text": "#3a7"})
    send({"cmd": "endedit", "path": DRAW + "Tools/ColorPanel/HexField"})
    tap(VIEW)
    send({"cmd": "frames", "n": 5})
    shot("skinmaker-region-fill")
    if width < height: tap(DRAW + "Stage/SideButtons/BtnView2D")
    tap(DRAW + "View2D/BtnGrid")
    tap(DRAW + "View2D/BtnZoomIn")
    send({"cmd": "key", "key": "B"})
    send({"cmd": "drag", "path": DRAW + "View2D", "dx": width * 0.05, "dy": -height * 0.05, "frames": 10})
    send({"cmd": "frames", "n": 5})
    shot("skinmaker-2d-grid")
    send({"cmd": "quit"})
    app.wait()

run("540x960", 540, 960)
run("1440x900", 1440, 900)
run("1280x720", 1280, 720)
run("1920x1080", 1920, 1080)
run("360x640", 360, 640, only_skinmaker=True)
run("270x480", 270, 480)  # the small pictures of docs/ui.md
for size, w, h in (("360x640", 360, 640), ("540x960", 540, 960), ("1280x720", 1280, 720), ("1920x1080", 1920, 1080)):
    skin_maker_run(size, w, h)
os.makedirs("docs/images", exist_ok=True)
for name, dst in (("00-menu", "menu"), ("01-mods", "list")):
    with open(os.path.join(out, "270x480", name + ".png"), "rb") as src, open("docs/images/" + dst + ".png", "wb") as f:
        f.write(src.read())
PY
echo "Screenshots in $OUT"
