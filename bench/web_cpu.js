// The CPU the browser spends on the game page against a bare page that shows a picture of the
// same size as cheaply as a page can: a 320 x 200 canvas, about 40 small rectangles of it
// changed and put 20 times a second (about what a frame of play changes), shown at the size
// the game's picture has on the screen by the browser's own pixelated scaling. Each round
// starts two headless Chromiums side by side, one on each page, in a window of the size given,
// starts the game (a key at the title; then it plays on by itself, figures flying, as a
// recording plays without input), and after a settling time reads the CPU time of every
// process of each browser (/proc/PID/stat of the browser and all its descendants: renderers,
// the GPU process that composes in software here, utilities) over the same seconds. Which of
// the two starts first alternates from round to round. Prints a Markdown table, one row per
// round, the same by kind of process, and the median ratio. With "circling" both pages also
// get the pointer circling with the button held (a player aiming), whose delivery costs both
// browsers alike. With "desynchronized" the bare page's canvas is desynchronized as the game
// page's is, which spares it the page's frame per picture too. Not a test: figures depend on
// the machine.
//   node bench/web_cpu.js [SITE_DIR] [ROUNDS] [SECONDS] [WIDTHxHEIGHT] [circling] [desynchronized]
//   (after `make web` and `cd tests/web && npm ci`)
"use strict";
const fs = require("fs");
const path = require("path");
const root = path.join(__dirname, "..");
const {chromium} = require(path.join(root, "tests/web/node_modules/playwright-core"));
const {serve} = require(path.join(root, "tests/web/serve.js"));

const site = process.argv[2] || path.join(root, "build-web/site");
const rounds = Number(process.argv[3] || 5);
const seconds = Number(process.argv[4] || 15);
const [viewWidth, viewHeight] = (process.argv[5] || "1024x768").split("x").map(Number);
const circling = process.argv.slice(6).includes("circling");
const desynchronized = process.argv.slice(6).includes("desynchronized");
const settleMs = 3000;
const ticks = 100;  // USER_HZ: the unit of /proc/PID/stat's times on Linux

// The bare page: a 320 x 200 canvas shown at the size the query names, scaled by the browser
// with pixelated sampling; 40 rectangles of 8 x 8 pixels change and are put 20 times a second.
const bare = `<!doctype html><html><head><meta charset="utf-8"><style>
html, body { margin: 0; height: 100%; background: #000; }
body { display: flex; align-items: center; justify-content: center; }
canvas { display: block; image-rendering: pixelated; }
</style></head><body><canvas width="320" height="200"></canvas><script>
const q = new URLSearchParams(location.search);
const canvas = document.querySelector("canvas");
canvas.style.width = q.get("w") + "px";
canvas.style.height = q.get("h") + "px";
const context = canvas.getContext("2d", {desynchronized: q.get("d") === "1"});
const image = context.createImageData(320, 200);
const pixels = new Uint32Array(image.data.buffer);
pixels.fill(0xff000000);
context.putImageData(image, 0, 0);
let frame = 0;
function tick() {
    for (let k = 0; k < 40; k++) {
        const x = (k * 37 + frame * 11) % 312;
        const y = (k * 53 + frame * 7) % 192;
        for (let r = 0; r < 8; r++) {
            pixels.fill(0xff000000 | ((frame * 40 + k) * 2654435761 >>> 8), (y + r) * 320 + x,
                        (y + r) * 320 + x + 8);
        }
        context.putImageData(image, 0, 0, x, y, 8, 8);
    }
    frame++;
    setTimeout(tick, 50);
}
tick();
</script></body></html>`;

// Chromium's kind of process: browser, renderer, gpu-process, utility ...
function kind(pid) {
    try {
        // Chromium rewrites its children's command lines as one string.
        const type = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").match(/--type=([a-z-]+)/);
        return type ? type[1] : "browser";
    } catch {
        return "gone";
    }
}

// Every process of the tree under `pid`, with its CPU time in ticks so far.
function treeTicks(pid) {
    const parent = new Map();
    const used = new Map();
    for (const name of fs.readdirSync("/proc")) {
        if (!/^\d+$/.test(name)) {
            continue;
        }
        try {
            const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
            const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            parent.set(Number(name), Number(f[1]));
            used.set(Number(name), Number(f[11]) + Number(f[12]));  // utime + stime
        } catch {
            // the process ended meanwhile
        }
    }
    const inTree = (p) => {
        for (let at = p; at > 1; at = parent.get(at)) {
            if (at === pid) {
                return true;
            }
        }
        return false;
    };
    const out = new Map();
    for (const [p, t] of used) {
        if (inTree(p)) {
            out.set(p, {t, kind: kind(p)});
        }
    }
    return out;
}

// CPU time between two readings of a tree, in all and by kind of process; a process that
// started meanwhile counts whole.
function spent(before, after) {
    const by = {all: 0};
    for (const [p, {t, kind: k}] of after) {
        const s = (t - (before.has(p) ? before.get(p).t : 0)) / ticks;
        by.all += s;
        by[k] = (by[k] || 0) + s;
    }
    return by;
}

async function launch() {
    const server = await chromium.launchServer({
        executablePath: "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    });
    const browser = await chromium.connect(server.wsEndpoint());
    const page = await browser.newPage({viewport: {width: viewWidth, height: viewHeight}});
    return {server, browser, page, pid: server.process().pid};
}

// The pointer circling over `box` with the left button held, until `until` (ms since the epoch).
async function circle(page, box, until) {
    if (!circling) {
        return;
    }
    await page.mouse.move(box.x + box.w / 2, box.y + box.h / 2);
    await page.mouse.down();
    for (let a = 0; Date.now() < until; a += 0.05) {
        await page.mouse.move(box.x + box.w * (0.5 + 0.3 * Math.cos(a)),
                              box.y + box.h * (0.5 + 0.3 * Math.sin(a)));
        await page.waitForTimeout(16);
    }
    await page.mouse.up();
}

const canvasBox = (page, selector) => page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return {x: r.left, y: r.top, w: r.width, h: r.height};
}, selector);

async function round(base, gameFirst) {
    const [a, b] = [await launch(), await launch()];
    const game = gameFirst ? a : b;
    const plain = gameFirst ? b : a;
    await game.page.goto(`${base}/index.html`);
    await game.page.waitForFunction(() => window.zfdk.pictures() >= 1);
    await game.page.keyboard.press("Space");
    await game.page.waitForFunction(() => window.zfdk.pictures() >= 2);
    const gameBox = await canvasBox(game.page, "#screen");
    await plain.page.goto(`${base}/bare.html?w=${gameBox.w}&h=${gameBox.h}&d=${desynchronized ? 1 : 0}`);
    const plainBox = await canvasBox(plain.page, "canvas");

    const until = Date.now() + settleMs + seconds * 1000 + 500;
    const playing = Promise.all([circle(game.page, gameBox, until),
                                 circle(plain.page, plainBox, until)]);
    await new Promise((r) => setTimeout(r, settleMs));
    const shown0 = await game.page.evaluate(() => window.zfdk.pictures());
    const t0 = [treeTicks(game.pid), treeTicks(plain.pid)];
    const w0 = process.hrtime.bigint();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const t1 = [treeTicks(game.pid), treeTicks(plain.pid)];
    const wall = Number(process.hrtime.bigint() - w0) / 1e9;
    const shown = (await game.page.evaluate(() => window.zfdk.pictures())) - shown0;
    await playing;
    for (const x of [a, b]) {
        await x.browser.close();
        await x.server.close();
    }
    const share = (by) => Object.fromEntries(Object.entries(by).map(([k, v]) => [k, v / wall]));
    return {game: share(spent(t0[0], t1[0])), bare: share(spent(t0[1], t1[1])),
            fps: shown / wall, size: `${Math.round(gameBox.w)} x ${Math.round(gameBox.h)}`};
}

(async () => {
    const server = await serve(site);
    const real = server.listeners("request")[0];
    server.removeAllListeners("request");
    server.on("request", (req, res) => {
        if (req.url.startsWith("/bare.html")) {
            res.writeHead(200, {"Content-Type": "text/html; charset=utf-8"}).end(bare);
        } else {
            real(req, res);
        }
    });
    const base = `http://127.0.0.1:${server.address().port}`;
    const load = fs.readFileSync("/proc/loadavg", "utf8").split(" ")[0];
    console.log(`All Chromium processes, ${viewWidth} x ${viewHeight} window, ${seconds} s per ` +
                `round after ${settleMs / 1000} s of play; load average ${load} at the start.`);
    console.log("");
    console.log("| round | game page | bare page | ratio | game pictures/s | picture on screen (CSS px) |");
    console.log("|---|---:|---:|---:|---:|---|");
    const ratios = [];
    const results = [];
    const pct = (x) => `${(100 * (x || 0)).toFixed(1)} %`;
    for (let i = 0; i < rounds; i++) {
        const r = await round(base, i % 2 === 0);
        results.push(r);
        ratios.push(r.game.all / r.bare.all);
        console.log(`| ${i + 1} | ${pct(r.game.all)} | ${pct(r.bare.all)} | ` +
                    `${(r.game.all / r.bare.all).toFixed(2)} | ${r.fps.toFixed(1)} | ${r.size} |`);
    }
    server.close();
    // Where it goes: each kind of process, game / bare.
    const kinds = [...new Set(results.flatMap((r) => [...Object.keys(r.game), ...Object.keys(r.bare)]))]
                      .filter((k) => k !== "all").sort();
    console.log("");
    console.log(`| round | ${kinds.join(" | ")} |`);
    console.log(`|---|${kinds.map(() => "---:").join("|")}|`);
    results.forEach((r, i) => {
        console.log(`| ${i + 1} | ${kinds.map((k) => `${pct(r.game[k])} / ${pct(r.bare[k])}`).join(" | ")} |`);
    });
    ratios.sort((x, y) => x - y);
    console.log("");
    console.log(`Median ratio game / bare: ${ratios[Math.floor(ratios.length / 2)].toFixed(2)} ` +
                `(${ratios[0].toFixed(2)} ... ${ratios[ratios.length - 1].toFixed(2)}).`);
})();
