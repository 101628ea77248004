// What the browser checks share: the tally of named checks and the wait for a download.
import { existsSync } from 'node:fs';

/// Each check prints "ok" or "FAIL" with its name. `run` runs the checks' body (an
/// exception is one failed check), then `close`, prints the count and exits 1 when any
/// check failed.
export function tally() {
    const failures = [];
    const expect = (name, ok, detail = '') => {
        console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok ? '' : ' ' + detail}`);
        if (!ok) failures.push(name);
        return ok;
    };
    const run = async (body, close) => {
        try {
            await body();
        } catch (e) {
            expect('the check ran to its end', false, e.stack || String(e));
        } finally {
            await close();
        }
        console.log(failures.length ? `${failures.length} failed` : 'all passed');
        process.exit(failures.length ? 1 : 0);
    };
    return { expect, run };
}

/// Whether the file is there within `ms` (a download the page offered).
export async function waitForFile(path, ms = 30000) {
    const deadline = Date.now() + ms;
    while (!existsSync(path)) {
        if (Date.now() > deadline) return false;
        await new Promise((r) => setTimeout(r, 50));
    }
    return true;
}
