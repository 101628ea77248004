// The app in headless Chromium, driven through window.blockshelfAutomation: the menu, a
// list whose cards show their icons, a detail page, an install whose pack arrives as a
// download (a whole ZIP, byte for byte the catalog's file), a stroke in the skin maker and
// its save, which a reload of the page still finds.
// Usage: node run-app-check.mjs PAGE_URL DOWNLOAD_DIR CATALOG_DIR
import { readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { tally, waitForFile } from './checks.mjs';
import { launchChromium, openPage } from './cdp.mjs';

const [url, downloads, catalog] = process.argv.slice(2);
const MENU = 'App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/';
const MENU_SCROLL = 'App/Canvas/Panels/MenuPanel/Content/Groups';
const BTN_MENU = 'App/Canvas/Chrome/BtnMenu';
const MOD_BAR = 'App/Canvas/Panels/DetailPanel/Content/ActionBar/';
const YES = 'App/Canvas/DownloadQuestion/Sheet/BtnYes';
const MAKER = 'App/Canvas/Panels/SkinMakerPanel/Content/';
const DRAW = MAKER + 'DrawScreen/';
const MENU_PANEL = 10;
const DETAIL_PANEL = 1;

const { expect, run } = tally();

/// The ZIP's entry names from its central directory, or null when it is not a whole ZIP.
function zipEntries(bytes) {
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 65557); --at) {
        if (bytes.readUInt32LE(at) !== 0x06054b50) continue;
        const count = bytes.readUInt16LE(at + 10);
        let entry = bytes.readUInt32LE(at + 16);
        const names = [];
        for (let i = 0; i < count; ++i) {
            if (entry + 46 > bytes.length || bytes.readUInt32LE(entry) !== 0x02014b50) return null;
            const nameLength = bytes.readUInt16LE(entry + 28);
            names.push(bytes.toString('utf8', entry + 46, entry + 46 + nameLength));
            entry += 46 + nameLength + bytes.readUInt16LE(entry + 30) + bytes.readUInt16LE(entry + 32);
        }
        return bytes.readUInt32LE(0) === 0x04034b50 ? names : null;
    }
    return null;
}


const { browser, close } = await launchChromium({ downloads });
await run(async () => {
    const log = (type, text) => { if (type === 'error' || process.env.BLOCKSHELF_WEB_VERBOSE) console.log(`page ${type}: ${text}`); };
    const page = await openPage(browser, `${url}?automation=1`, log);
    const send = async (command) => JSON.parse(await page.evaluate(`window.blockshelfAutomation(${JSON.stringify(JSON.stringify(command))})`));
    const probe = async (name) => (await send({ cmd: 'inspect', probe: name }))[name];
    const settle = async () => {
        await send({ cmd: 'idle', timeout: 30 });
        await send({ cmd: 'frames', n: 3 });
    };
    const tap = async (path) => {
        const answer = await send({ cmd: 'tap', path });
        await send({ cmd: 'wait', seconds: 1.05 });  // the tap block of the panels' moves
        await settle();
        return answer;
    };
    const start = async () => {
        await page.until(`window.blockshelfReady`);
        await send({ cmd: 'wait', seconds: 3 });  // the loading screen's animation
        await settle();
    };

    await start();
    expect('the page started the app for automation', await page.evaluate('window.blockshelfReady') === 'automation');
    const fontsFetched = () => page.evaluate("performance.getEntriesByType('resource').map((e) => e.name).filter((n) => n.includes('/fonts/'))");
    expect('the first load fetches no font for other scripts', (await fontsFetched()).length === 0, JSON.stringify(await fontsFetched()));
    expect('the menu shows first', (await probe('navigation')).panel === MENU_PANEL);

    // Mods: the list fills and the cards in view show their icons.
    const menuButton = await send({ cmd: 'get', path: MENU + 'BtnGroup0' });
    expect('the menu has its mods button', menuButton.ok && menuButton.activeInHierarchy === true, JSON.stringify(menuButton));
    await tap(MENU + 'BtnGroup0');
    const mods = (await probe('navigation')).list;
    expect('the mods list fills from the storage emulator', mods.length > 0);
    let cards = [];
    for (let i = 0; i < 200; ++i) {
        cards = (await probe('list')).cards.filter((c) => c.IsShowedOnScreen);
        if (cards.length && cards.every((c) => c.IconLoaded)) break;
        await send({ cmd: 'frames', n: 5 });
    }
    expect('the cards in view show their icons', cards.length > 0 && cards.every((c) => c.IconLoaded && c.texture),
        JSON.stringify(cards.slice(0, 2)));

    // A detail page, then the install: the download question, the download, the hand-over.
    const source = mods[0];
    await send({ cmd: 'openitem', source });
    await send({ cmd: 'frames', n: 2 });
    await settle();
    const detail = (await probe('list')).detail;
    expect('the detail page shows the item', (await probe('navigation')).panel === DETAIL_PANEL && detail.title.length > 0,
        JSON.stringify(detail));
    await tap(MOD_BAR + 'BtnAction');
    await tap(YES);
    await settle();
    await tap(MOD_BAR + 'BtnAction');
    const installs = (await send({ cmd: 'installs' })).installs;
    const install = installs[installs.length - 1];
    expect('the install is handed over as a download', install && install.launched && install.ok, JSON.stringify(installs));
    if (install) {
        const file = join(downloads, basename(install.path));
        const arrived = await waitForFile(file);
        const bytes = arrived ? readFileSync(file) : Buffer.alloc(0);
        const entries = zipEntries(bytes);
        expect('the downloaded pack is a whole ZIP with entries', entries !== null && entries.length > 0, file);
        expect('the downloaded pack is the catalog\'s file byte for byte',
            arrived && Buffer.compare(bytes, readFileSync(join(catalog, source))) === 0);
    }

    // The skin maker: a new skin, a stroke on the model, a name, Save.
    await tap(BTN_MENU);
    await tap(MENU + 'BtnGroup3');
    await tap(MAKER + 'SavedSkins/List/BtnAddNew');
    const before = (await probe('skinmaker')).texture;
    await send({ cmd: 'tap', path: DRAW + 'Tools/BtnBrush' });
    const stroke = await send({ cmd: 'drag', path: DRAW + 'Stage/SkinModelPreview', dx: 30, dy: -20, frames: 10 });
    await send({ cmd: 'frames', n: 3 });
    const after = (await probe('skinmaker')).texture;
    expect('a stroke on the model paints the skin', stroke.ok && after && (!before || after.sha256 !== before.sha256),
        JSON.stringify({ stroke, before, after }));
    // A name in Thai: its font comes when first needed, then the name shows whole.
    const NAME_TEXT = DRAW + 'TopRow/InputFieldName/Text';
    const nameLabel = async () => (await send({ cmd: 'inspect', probe: 'layout' })).texts.find((t) => t.path === NAME_TEXT);
    await send({ cmd: 'type', path: DRAW + 'TopRow/InputFieldName', text: 'สวัสดี' });
    await send({ cmd: 'frames', n: 1 });
    const waiting = await nameLabel();
    await settle();
    const shown = await nameLabel();
    const fetched = await fontsFetched();
    expect('a Thai name fetches the Thai font alone', fetched.length === 1 && fetched[0].endsWith('/fonts/NotoSansThaiUI-Regular.ttf'),
        JSON.stringify(fetched));
    expect('the Thai name shows once its font has come', waiting && waiting.missingGlyphs > 0 && shown && shown.missingGlyphs === 0
        && shown.drawn[2] > waiting.drawn[2], JSON.stringify({ waiting, shown }));
    await send({ cmd: 'type', path: DRAW + 'TopRow/InputFieldName', text: 'Browser' });
    await send({ cmd: 'endedit', path: DRAW + 'TopRow/InputFieldName' });
    await tap(DRAW + 'TopRow/BtnSave');
    await send({ cmd: 'frames', n: 15 });
    const saved = (await probe('yourskins')).records;
    expect('the painted skin is saved', saved.some((r) => r.name === 'Browser'), JSON.stringify(saved));

    // The data folder lives in the browser: a reload finds the saved skin.
    await page.until('(() => { const s = Module.blockshelfPersist; return s && !s.saving && !s.dirty && !s.again; })()');
    await page.goto(`${url}?automation=1`);
    await start();
    await tap(MENU + 'BtnGroup3');
    const kept = (await probe('yourskins')).records;
    expect('the saved skin is there after a reload', kept.some((r) => r.name === 'Browser'), JSON.stringify(kept));

    // Offline: the service worker has kept the app, the data folder the catalog.
    await page.until('navigator.serviceWorker.ready.then((r) => !!r.active)');
    await page.goto(`${url}?automation=1`);  // the worker now controls the page and has its files
    await page.until('!!navigator.serviceWorker.controller');
    await start();
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(`${url}?automation=1`);
    await start();
    // The downloader's retries take virtual seconds before the kept copy is used.
    for (let i = 0; i < 120 && (await probe('catalog')).offline !== true; ++i) {
        await send({ cmd: 'wait', seconds: 0.5 });
        await settle();
    }
    await tap(MENU + 'BtnGroup0');
    const offline = await probe('catalog');
    const offlineList = (await probe('navigation')).list;
    expect('offline, the page starts from the kept app and lists the kept catalog',
        offline.offline === true && offlineList.length === mods.length, JSON.stringify({ offline: offline.offline, n: offlineList.length }));
    await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // A phone: portrait, touch only, the app in its canvas on the wall clock. A tap on the
    // first tile of the menu (top left quarter) opens the mods list; the page's title says so.
    const phone = await openPage(browser, 'about:blank', log);
    await phone.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
    await phone.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await phone.goto(url);
    expect('the page starts the app in its canvas', await phone.until('window.blockshelfReady') === 'window');
    await phone.until('document.title === "Blockshelf"');
    const fills = await phone.evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return r.width === innerWidth && r.height === innerHeight; })()');
    expect('the canvas fills the phone\'s screen', fills);
    // The menu's tiles take their taps once the loading screen has gone.
    const at = { x: Math.round(390 * 0.25), y: Math.round(844 * 0.15) };
    const title = await (async () => {
        const deadline = Date.now() + 30000;
        while (Date.now() < deadline) {
            await phone.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
            await phone.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
            try {
                return await phone.until('document.title.includes("Mods") && document.title', 2000);
            } catch { /* still loading: tap again */ }
        }
        return phone.evaluate('document.title');
    })();
    expect('a tap on the phone opens the mods list', title.includes('Mods'), title);
}, close);
