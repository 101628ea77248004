// Runs the back-end check page in headless Chromium: the checks inside the page, then the
// downloads it offered (their bytes as the page wrote them), then a reload that must find
// the data folder's file whole. Usage: node run-backends-check.mjs PAGE_URL DOWNLOAD_DIR
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium, openPage } from './cdp.mjs';

const [url, downloads] = process.argv.slice(2);
const failures = [];
const expect = (name, ok, detail = '') => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok ? '' : ' ' + detail}`);
    if (!ok) failures.push(name);
};

async function waitForFile(path, ms = 30000) {
    const deadline = Date.now() + ms;
    while (!existsSync(path)) {
        if (Date.now() > deadline) return false;
        await new Promise((r) => setTimeout(r, 50));
    }
    return true;
}

const { browser, close } = await launchChromium({ downloads });
try {
    const log = (type, text) => { if (type === 'error' || process.env.BLOCKSHELF_WEB_VERBOSE) console.log(`page ${type}: ${text}`); };
    const page = await openPage(browser, `${url}?phase=1`, log);
    const first = await page.until('window.blockshelfCheck && window.blockshelfCheck.done && window.blockshelfCheck');
    for (const name of first.passed) expect(name, true);
    for (const line of first.failed) expect(line, false);
    expect('the page is cross-origin isolated', await page.evaluate('self.crossOriginIsolated === true'));

    const pack = join(downloads, 'Check Pack.mcpack');
    expect('download: the pack arrives with the bytes the page wrote',
        await waitForFile(pack) && Buffer.compare(readFileSync(pack), Buffer.from([0x50, 0x4b, 3, 4, 1, 2, 3])) === 0);
    const picture = join(downloads, 'Check Skin.png');
    expect('download: the picture arrives', await waitForFile(picture) && readFileSync(picture).length === 8);

    await page.goto(`${url}?phase=2`);
    const second = await page.until('window.blockshelfCheck && window.blockshelfCheck.done && window.blockshelfCheck');
    for (const name of second.passed) expect(name, true);
    for (const line of second.failed) expect(line, false);
} catch (e) {
    expect('the check ran to its end', false, e.stack || String(e));
} finally {
    await close();
}
console.log(failures.length ? `${failures.length} failed` : 'all passed');
process.exit(failures.length ? 1 : 0);
