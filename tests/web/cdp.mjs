// A small driver of headless Chromium over the DevTools protocol: start it, open a page,
// evaluate expressions (awaiting promises), watch downloads.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function launchChromium({ downloads }) {
    const profile = mkdtempSync(join(tmpdir(), 'blockshelf-chromium-'));
    const proc = spawn(process.env.CHROMIUM || 'chromium', [
        '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
        '--disable-extensions', '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    const wsUrl = await new Promise((resolve, reject) => {
        let text = '';
        proc.stderr.on('data', (chunk) => {
            text += chunk;
            const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
            if (m) resolve(m[1]);
        });
        proc.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text.slice(-2000)}`)));
    });
    const browser = await Connection.open(wsUrl);
    await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    const exited = new Promise((resolve) => proc.on('exit', resolve));
    const close = async () => {
        browser.send('Browser.close').catch(() => { /* gone already */ });
        const timer = setTimeout(() => proc.kill('SIGKILL'), 10000);
        await exited;
        clearTimeout(timer);
        rmSync(profile, { recursive: true, force: true });
    };
    return { browser, close };
}

export class Connection {
    static open(url) {
        return new Promise((resolve, reject) => {
            const ws = new WebSocket(url);
            ws.onopen = () => resolve(new Connection(ws));
            ws.onerror = (e) => reject(new Error(`DevTools connection failed: ${e.message || e}`));
        });
    }

    constructor(ws) {
        this.ws = ws;
        this.next = 0;
        this.waiting = new Map();
        this.listeners = [];
        ws.onmessage = (event) => {
            const msg = JSON.parse(event.data);
            if (msg.id !== undefined && this.waiting.has(msg.id)) {
                const { resolve, reject } = this.waiting.get(msg.id);
                this.waiting.delete(msg.id);
                if (msg.error) reject(new Error(`${msg.error.message} ${msg.error.data || ''}`));
                else resolve(msg.result);
            } else if (msg.method) {
                for (const l of this.listeners) l(msg);
            }
        };
    }

    send(method, params = {}, sessionId) {
        const id = ++this.next;
        const msg = { id, method, params };
        if (sessionId) msg.sessionId = sessionId;
        this.ws.send(JSON.stringify(msg));
        return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
    }

    /// Resolves with the first event `method` whose params pass `test`, or fails after `ms`.
    waitFor(method, test = () => true, ms = 60000) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`no ${method} within ${ms} ms`)), ms);
            const l = (msg) => {
                if (msg.method === method && test(msg.params, msg.sessionId)) {
                    clearTimeout(timer);
                    this.listeners = this.listeners.filter((x) => x !== l);
                    resolve(msg.params);
                }
            };
            this.listeners.push(l);
        });
    }
}

/// A page in its own tab, attached for Runtime and Page commands.
export async function openPage(browser, url, onConsole) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = {
        send: (method, params) => browser.send(method, params, sessionId),
        async evaluate(expression) {
            const r = await browser.send('Runtime.evaluate',
                { expression, awaitPromise: true, returnByValue: true }, sessionId);
            if (r.exceptionDetails) throw new Error(`page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
            return r.result.value;
        },
        /// Polls `expression` until it is truthy (a condition, never a fixed time).
        async until(expression, ms = 60000) {
            const deadline = Date.now() + ms;
            for (;;) {
                const v = await page.evaluate(expression);
                if (v) return v;
                if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}`);
                await new Promise((r) => setTimeout(r, 50));
            }
        },
        async goto(to) {
            const loaded = browser.waitFor('Page.loadEventFired', (_, s) => s === sessionId);
            await page.send('Page.navigate', { url: to });
            await loaded;
        },
    };
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    if (onConsole) {
        browser.listeners.push((msg) => {
            if (msg.sessionId !== sessionId) return;
            if (msg.method === 'Runtime.consoleAPICalled')
                onConsole(msg.params.type, msg.params.args.map((a) => a.value ?? a.description).join(' '));
            if (msg.method === 'Runtime.exceptionThrown')
                onConsole('error', msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text);
        });
    }
    await page.goto(url);
    return page;
}
