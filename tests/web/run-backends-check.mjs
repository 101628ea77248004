// Runs the back-end check page in headless Chromium: the checks inside the page, then the
// downloads it offered (their bytes as the page wrote them), then a reload that must find
// the data folder's file whole. Usage: node run-backends-check.mjs PAGE_URL DOWNLOAD_DIR
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { tally, waitForFile } from './checks.mjs';
import { launchChromium, openPage } from './cdp.mjs';

const [url, downloads] = process.argv.slice(2);
const { expect, run } = tally();

const { browser, close } = await launchChromium({ downloads });
await run(async () => {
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
}, close);
