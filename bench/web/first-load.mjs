// The page's start in headless Chromium, cold (a fresh profile, so nothing cached): the
// time from the page's start to the app's first frame on the canvas (its loading
// screen), and the bytes the page fetched. Runs 5 times; prints each and the median.
// Usage: node --experimental-websocket bench/web/first-load.mjs PAGE_URL
import { launchChromium, openPage } from '../../tests/web/cdp.mjs';

const url = process.argv[2];
const runs = Number(process.env.RUNS || 5);
const results = [];
for (let i = 0; i < runs; ++i) {
    const { browser, close } = await launchChromium({ downloads: '/dev/null' });
    try {
        const page = await openPage(browser, url);
        await page.until('window.blockshelfTimes && window.blockshelfTimes.firstFrame');
        const t = await page.evaluate('window.blockshelfTimes');
        const bytes = await page.evaluate(
            'performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation")).reduce((n, e) => n + (e.transferSize || 0), 0)');
        results.push({ started: t.started, firstFrame: t.firstFrame, bytes });
        console.log(`run ${i + 1}: app started ${t.started.toFixed(0)} ms, first frame ${t.firstFrame.toFixed(0)} ms, ${bytes} bytes fetched`);
    } finally {
        await close();
    }
}
const median = (key) => results.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`median: app started ${median('started').toFixed(0)} ms, first frame ${median('firstFrame').toFixed(0)} ms`);
