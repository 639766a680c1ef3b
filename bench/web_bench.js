// Measures the browser build in headless Chromium (Debian's, through playwright-core from
// tests/web): download sizes raw and gzipped, navigation to the first picture, the frame period
// while playing (median and 99th percentile), and the renderer's main-thread CPU at the title
// and while playing. Prints a Markdown table. Not a test: figures depend on the machine.
//   node bench/web_bench.js [SITE_DIR] [crt]   (after `make web` and `cd tests/web && npm ci`)
// With `crt` the page's CRT look is on from the title.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const root = path.join(__dirname, "..");
const {chromium} = require(path.join(root, "tests/web/node_modules/playwright-core"));
const {serve} = require(path.join(root, "tests/web/serve.js"));

const site = process.argv[2] || path.join(root, "build-web/site");
const crt = process.argv[3] === "crt";
const kb = (n) => (n / 1024).toFixed(1) + " KB";

function sizes() {
    const size = (files) => {
        let raw = 0;
        let gz = 0;
        for (const f of files) {
            const data = fs.readFileSync(path.join(site, f));
            raw += data.length;
            gz += zlib.gzipSync(data, {level: 9}).length;
        }
        return {raw, gz};
    };
    return {
        code: size(["zfdk.js", "zfdk.wasm"]),
        page: size(["index.html", "zfdk.js", "zfdk.wasm"]),
    };
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

async function browser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zfdk-bench-"));
    return chromium.launchPersistentContext(profile, {
        executablePath: "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"],
        viewport: {width: 1024, height: 768},
    });
}

// Main-thread task time of the renderer over `ms` of wall time, as a share of one core.
async function rendererCpu(page, cdp, ms) {
    const task = async () => (await cdp.send("Performance.getMetrics")).metrics
                                 .find((m) => m.name === "TaskDuration").value;
    const t0 = await task();
    const w0 = Date.now();
    await page.waitForTimeout(ms);
    return ((await task()) - t0) / ((Date.now() - w0) / 1000);
}

(async () => {
    const s = sizes();
    const server = await serve(site);
    const url = `http://127.0.0.1:${server.address().port}/index.html`;
    const context = await browser();
    const page = context.pages()[0] || (await context.newPage());

    // Navigation to the first picture, each load fresh from the server (no cache).
    const firsts = [];
    for (let i = 0; i < 7; i++) {
        await page.goto(url);
        await page.waitForFunction(() => window.zfdk.pictures() >= 1);
        firsts.push(await page.evaluate(() => window.zfdk.presentedAt()[0]));
    }
    firsts.sort((a, b) => a - b);

    if (crt) {
        await page.click("#crt");
    }
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const titleCpu = await rendererCpu(page, cdp, 3000);

    // Playing: the title passed, the pointer circling with the button held for 20 s.
    await page.keyboard.press("Space");
    await page.waitForFunction(() => window.zfdk.pictures() >= 2);
    const box = await page.evaluate(() => {
        const r = document.getElementById("screen").getBoundingClientRect();
        return {x: r.left, y: r.top, w: r.width, h: r.height};
    });
    await page.mouse.move(box.x + box.w / 2, box.y + box.h / 2);
    await page.mouse.down();
    const from = await page.evaluate(() => window.zfdk.presentedAt().length);
    let playCpu = 0;
    const circling = (async () => {
        const end = Date.now() + 20000;
        for (let a = 0; Date.now() < end; a += 0.05) {
            await page.mouse.move(box.x + box.w * (0.5 + 0.3 * Math.cos(a)),
                                  box.y + box.h * (0.5 + 0.3 * Math.sin(a)));
            await page.waitForTimeout(16);
        }
    })();
    await page.waitForTimeout(2000);
    playCpu = await rendererCpu(page, cdp, 15000);
    await circling;
    await page.mouse.up();
    const times = (await page.evaluate(() => window.zfdk.presentedAt())).slice(from + 1);
    const periods = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);

    await context.close();
    server.close();

    console.log("| Measure | Value | Budget |");
    console.log("|---|---|---|");
    console.log(`| zfdk.js + zfdk.wasm | ${kb(s.code.raw)} raw, ${kb(s.code.gz)} gzip | |`);
    console.log(`| whole game page (index.html too) | ${kb(s.page.raw)} raw, ${kb(s.page.gz)} gzip | 130 KB raw |`);
    console.log(`| navigation to first picture (median of 7; min, max) | ${firsts[3].toFixed(0)} ms (${firsts[0].toFixed(0)}, ${firsts[6].toFixed(0)}) | 200 ms |`);
    console.log(`| frame period while playing (${periods.length} frames) | median ${percentile(periods, 0.5).toFixed(2)} ms, 99th percentile ${percentile(periods, 0.99).toFixed(2)} ms | 50 ... 51 ms; < 55 ms |`);
    console.log(`| renderer main thread CPU at the title | ${(100 * titleCpu).toFixed(1)} % of a core | |`);
    console.log(`| renderer main thread CPU while playing | ${(100 * playCpu).toFixed(1)} % of a core | |`);
})();
