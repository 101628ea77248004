// Touch on a phone: the page in its canvas on the wall clock, touched through Chromium's
// touch events, read through the page's reading commands. One finger on the skin model
// paints as a mouse does; a second finger that lands takes the first one's stroke back, and
// the two turn the model, painting nothing.
// Usage: node run-touch-check.mjs PAGE_URL DOWNLOAD_DIR
import { tally } from './checks.mjs';
import { launchChromium, openPage } from './cdp.mjs';

const [url, downloads] = process.argv.slice(2);
const WIDTH = 390, HEIGHT = 844;
const MENU = 'App/Canvas/Panels/MenuPanel/Content/Groups/Viewport/Content/';
const MAKER = 'App/Canvas/Panels/SkinMakerPanel/Content/';
const VIEW = MAKER + 'DrawScreen/Stage/SkinModelPreview/ModelView';
const MENU_PANEL = 10;

const { expect, run } = tally();

const { browser, close } = await launchChromium({ downloads });
await run(async () => {
    const log = (type, text) => { if (type === 'error' || process.env.BLOCKSHELF_WEB_VERBOSE) console.log(`page ${type}: ${text}`); };
    const phone = await openPage(browser, 'about:blank', log);
    await phone.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 2, mobile: true });
    await phone.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await phone.goto(url);
    expect('the page starts the app in its canvas', await phone.until('window.blockshelfReady') === 'window');

    const send = async (command) => JSON.parse(await phone.evaluate(`window.blockshelfAutomation(${JSON.stringify(JSON.stringify(command))})`));
    const probe = async (name) => (await send({ cmd: 'inspect', probe: name }))[name];
    const refused = await send({ cmd: 'frames', n: 1 });
    expect('a page in its window refuses the commands that run frames', refused.ok === false && /automation=1/.test(refused.error),
        JSON.stringify(refused));

    /// Polls the reading `check` until it gives a truthy value (a condition, with a deadline).
    const until = async (check, ms = 30000) => {
        const deadline = Date.now() + ms;
        for (;;) {
            const v = await check();
            if (v) return v;
            if (Date.now() > deadline) return v;
            await new Promise((r) => setTimeout(r, 50));
        }
    };
    /// Resolves after the page drew `n` animation frames, the app's frames.
    const frames = (n) => phone.evaluate(`new Promise((r) => { let k = 0; const f = () => (++k >= ${n} ? r(true) : requestAnimationFrame(f)); requestAnimationFrame(f); })`);
    // The app's screen pixels (origin bottom left) to the page's CSS pixels.
    const screen = await probe('window');
    const toPage = ([x, y]) => ({ x: x / screen.width * WIDTH, y: (screen.height - y) / screen.height * HEIGHT });
    const centre = async (path) => {
        const r = (await send({ cmd: 'get', path })).rect;
        return toPage([r[0] + r[2] / 2, r[1] + r[3] / 2]);
    };
    const touch = (type, points) => phone.send('Input.dispatchTouchEvent',
        { type, touchPoints: points.map((p) => ({ x: Math.round(p.x), y: Math.round(p.y), id: p.id })) });
    /// Taps the object's centre until `done` holds (the loading screen and the panels'
    /// moves hold taps back for a while).
    const tapUntil = async (path, done) => {
        const deadline = Date.now() + 30000;
        while (Date.now() < deadline) {
            const at = await centre(path);
            await touch('touchStart', [{ ...at, id: 1 }]);
            await touch('touchEnd', []);
            if (await until(done, 3000)) return true;
        }
        return false;
    };

    expect('the menu shows first', await until(async () => (await probe('navigation')).panel === MENU_PANEL));
    expect('a tap opens the skin maker', await tapUntil(MENU + 'BtnGroup3', async () => (await probe('navigation')).panel !== MENU_PANEL));
    expect('a tap starts a new skin', await tapUntil(MAKER + 'SavedSkins/List/BtnAddNew', async () => (await probe('skinmaker')).editing));

    const model = await centre(VIEW);
    const start = await probe('skinmaker');
    // One finger: a stroke that paints and does not turn the model.
    await touch('touchStart', [{ ...model, id: 1 }]);
    for (let i = 1; i <= 4; ++i) await touch('touchMove', [{ x: model.x + 5 * i, y: model.y, id: 1 }]);
    await touch('touchEnd', []);
    const painted = await until(async () => { const s = await probe('skinmaker'); return s.saveSteps === start.saveSteps + 1 && s; });
    expect('one finger on the model paints one stroke', painted && painted.texture.sha256 !== start.texture.sha256,
        JSON.stringify({ start, painted }));
    expect('one finger on the model does not turn it', painted && painted.angles[0] === start.angles[0] && painted.angles[1] === start.angles[1],
        JSON.stringify(painted && painted.angles));

    // Two fingers: the first paints until the second lands, which takes the stroke back. It
    // lands beside the first stroke, on texels the brush has not painted yet.
    const first = { x: model.x, y: model.y - 25 };
    await touch('touchStart', [{ ...first, id: 1 }]);
    const begun = await until(async () => (await probe('skinmaker')).texture.sha256 !== painted.texture.sha256);
    expect('the first finger paints before the second lands', begun);
    const second = { x: model.x, y: model.y + 60 };
    await touch('touchStart', [{ ...first, id: 1 }, { ...second, id: 2 }]);
    for (let i = 1; i <= 6; ++i)
        await touch('touchMove', [{ x: first.x + 10 * i, y: first.y, id: 1 }, { x: second.x + 10 * i, y: second.y, id: 2 }]);
    await touch('touchEnd', [{ x: second.x + 60, y: second.y, id: 2 }]);
    await touch('touchEnd', []);
    const turned = await until(async () => { const s = await probe('skinmaker'); return s.angles[0] < painted.angles[0] && s; });
    await frames(5);
    const after = await probe('skinmaker');
    expect('two fingers turn the model', turned && after.angles[0] < painted.angles[0], JSON.stringify({ before: painted.angles, after: after.angles }));
    expect('two fingers leave the skin as it was before they landed', after.texture.sha256 === painted.texture.sha256,
        JSON.stringify({ before: painted.texture, after: after.texture }));
    expect('two fingers add no undo step', after.saveSteps === painted.saveSteps, JSON.stringify({ before: painted.saveSteps, after: after.saveSteps }));
}, close);
