// The game in a real browser (Debian's chromium through playwright-core), served on 127.0.0.1:
// the title is the native title; aiming with the mouse, with a finger, with 20 ms taps and
// with a gamepad hits figures, and a pad alone moves the pointer as fast down as across; the
// "Key" button passes the title; the screenshot button saves the window's indexed PNG under
// its names, and Ctrl+F5 is kept from the browser for it; the credits appear; and the page's recording replays natively to the same
// pictures. Around the program: Play again by a real mouse click, phone screens upright and
// across, the showcase by touch alone, keys only while the picture has focus, the page opened
// from disk, offline play after one visit, the icons and manifest, the words that say what
// the picture shows, and the pages of the kit's two examples. The playground draws what
// zfdk-draw draws, marks bad lines with its messages, reopens a shared script and downloads
// zfdk-draw's very PNG. Watching: a #rec= link and an opened file play to the native build's
// frame hashes, the player's input left out; Share's link plays the same; bad ones say why.
//   node tests/web/browser_test.js SITE_DIR NATIVE_ZFDK [PART_OF_A_TEST_NAME]
"use strict";
const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {spawnSync} = require("child_process");
const zlib = require("zlib");
const {chromium} = require("playwright-core");
const {serve} = require("./serve.js");

const [site, native, only = ""] = process.argv.slice(2);
if (!site || !native) {
    console.error("usage: node browser_test.js SITE_DIR NATIVE_ZFDK");
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), "zfdk-web-"));
const W = 320;
const H = 200;

// 64-bit FNV-1a over the picture's indices and then its 6-bit palette, as --frame-hashes.
function pictureHash(p) {
    let h = 14695981039346656037n;
    const prime = 1099511628211n;
    const mask = (1n << 64n) - 1n;
    for (const bytes of [p.indices, p.palette]) {
        for (const b of bytes) {
            h = ((h ^ BigInt(b)) * prime) & mask;
        }
    }
    return h.toString(16).padStart(16, "0");
}

// Runs the native program on an input text; its status, stdout and --frame-hashes lines.
function runNative(input, program = native, more = []) {
    const file = path.join(work, `native-${Date.now()}.input`);
    const hashes = file + ".hashes";
    fs.writeFileSync(file, input);
    const r = spawnSync(program, ["--headless", "--input", file, "--frame-hashes", hashes, ...more]);
    const lines = fs.readFileSync(hashes, "utf8").split("\n").filter((l) => l !== "");
    return {status: r.status, stdout: r.stdout.toString("latin1"), lines};
}

// zfdk-draw on a script: its status, what it printed, its messages and the PNG's bytes.
const zfdkDraw = path.join(path.dirname(native), "../tools/zfdk-draw");
let scripts = 0;
function runDraw(script) {
    const file = path.join(work, `script-${++scripts}.txt`);
    fs.writeFileSync(file, script);
    const r = spawnSync(zfdkDraw, [file, "-o", file + ".png"]);
    return {status: r.status, stdout: r.stdout.toString("latin1"),
            stderr: r.stderr.toString("latin1"),
            png: r.status === 0 ? fs.readFileSync(file + ".png") : null};
}

// An 8-bit indexed PNG's indices and palette (unfiltered rows, as libpng writes a palette
// picture).
function readPng(bytes) {
    const idat = [];
    let palette = null;
    for (let at = 8; at < bytes.length;) {
        const size = bytes.readUInt32BE(at);
        const type = bytes.toString("latin1", at + 4, at + 8);
        const data = bytes.subarray(at + 8, at + 8 + size);
        if (type === "PLTE") {
            palette = Array.from(data);
        } else if (type === "IDAT") {
            idat.push(data);
        }
        at += 12 + size;
    }
    const rows = zlib.inflateSync(Buffer.concat(idat));
    const indices = [];
    for (let y = 0; y < H; y++) {
        assert.strictEqual(rows[y * (W + 1)], 0, "a filtered row");
        indices.push(...rows.subarray(y * (W + 1) + 1, (y + 1) * (W + 1)));
    }
    return {indices, palette};
}

// The playground's picture is the PNG's: the same indices, its 6-bit palette widened alike.
function assertSamePicture(shown, png, what) {
    const expected = readPng(png);
    assert.ok(shown.indices.length === W * H && shown.indices.every((v, i) => v === expected.indices[i]),
              `${what}: the indices differ from zfdk-draw's`);
    assert.deepStrictEqual(shown.palette.map((v) => (v << 2) | (v >> 4)), expected.palette,
                           `${what}: the palette differs from zfdk-draw's`);
}

// A browser of its own with one page, not yet anywhere.
async function launch(options) {
    const profile = fs.mkdtempSync(path.join(work, "profile-"));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"],
        viewport: {width: 1024, height: 768},
        acceptDownloads: true,
        ...options,
    });
    const page = context.pages()[0] || (await context.newPage());
    page.on("pageerror", (e) => console.error("page error:", e.message));
    return {context, page};
}

// `init` runs in the page before its own script (a scripted gamepad).
async function openPage(options = {}, name = "index.html", address = null, init = null) {
    const {context, page} = await launch(options);
    if (init) {
        await page.addInitScript(init);
    }
    await page.goto(address || `${base}/${name}`);
    await page.waitForFunction(() => window.zfdk.pictures() >= 1);
    return {context, page};
}

const picture = (page) => page.evaluate(() => {
    const p = window.zfdk.picture();
    return {indices: Array.from(p.indices), palette: Array.from(p.palette)};
});
const pictures = (page) => page.evaluate(() => window.zfdk.pictures());

// The next picture the page shows after picture `seen`, looked at inside the page (it is quick
// there): whether a burst shows (red, only pieces of a hit figure have it) and the figures' hit
// points (a yellow head between two brown pixels, blue below it).
function nextSighting(page, seen) {
    return page.evaluate(async (seen) => {
        while (window.zfdk.pictures() === seen) {
            await new Promise((r) => setTimeout(r, 1));
        }
        const p = window.zfdk.picture().indices;
        const at = (x, y) => p[y * 320 + x];
        const targets = [];
        for (let y = 0; y < 199; y++) {
            for (let x = 1; x < 319; x++) {
                if (at(x, y) === 14 && at(x - 1, y) === 6 && at(x + 1, y) === 6 &&
                    at(x, y + 1) === 9) {
                    targets.push({x, y: y + 1});
                }
            }
        }
        return {n: window.zfdk.pictures(), burst: p.includes(40), targets};
    }, seen);
}

// Where picture pixel (x, y) lies on the page: the centre of its place on the canvas.
async function pagePoint(page, x, y) {
    const r = await page.evaluate(() => {
        const b = document.getElementById("screen").getBoundingClientRect();
        return {left: b.left, top: b.top, width: b.width, height: b.height};
    });
    return {x: r.left + ((x + 0.5) * r.width) / W, y: r.top + ((y + 0.5) * r.height) / H};
}

// Follows a figure with `aim(point)` until a burst shows; false if none in `ms`. The hit test
// of the next frame uses the figure's place in this picture, the one after its next place: the
// aim goes half a step ahead, within reach of both.
async function hunt(page, aim, ms) {
    const end = Date.now() + ms;
    let seen = await pictures(page);
    let previous = [];
    let followed = null;
    while (Date.now() < end) {
        const s = await nextSighting(page, seen);
        seen = s.n;
        if (s.burst) {
            return true;
        }
        const dist = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
        const nearest = (list, p) =>
            list.reduce((best, t) => (best === null || dist(t, p) < dist(best, p) ? t : best), null);
        let target = followed ? nearest(s.targets, followed) : s.targets[0];
        if (target && followed && dist(target, followed) > 8) {
            target = s.targets[0];
        }
        if (target) {
            const before = nearest(previous, target);
            const step = before && dist(before, target) <= 8
                             ? {x: target.x - before.x, y: target.y - before.y} : {x: 0, y: 0};
            await aim(await pagePoint(page, target.x + step.x / 2, target.y + step.y / 2));
        }
        followed = target;
        previous = s.targets;
    }
    return false;
}

async function waitForPictureChange(page, from) {
    await page.waitForFunction((n) => window.zfdk.pictures() > n, from);
}

// Waits until the page holds its picture, as a key wait does: it shows it once and then nothing.
// Held means nothing new for half a second.
async function waitForHeldPicture(page) {
    await page.evaluate(async () => {
        let seen = -1;
        let since = 0;
        for (;;) {
            const n = window.zfdk.pictures();
            if (n !== seen) {
                seen = n;
                since = performance.now();
            } else if (performance.now() - since >= 500) {
                return;
            }
            await new Promise((r) => setTimeout(r, 10));
        }
    });
}

// Ends the game (a key) and leaves the result screen (another key); the credits then show.
async function finish(page, press) {
    const before = await pictures(page);
    await press();
    await waitForPictureChange(page, before);  // the result screen waits for its key
    await page.waitForFunction(() => window.zfdk.status().startsWith("Result"));
    const [, score, hit, launched] = (await page.evaluate(() => window.zfdk.status()))
        .match(/^Result: score (\d+), (\d+) figures hit of (\d+) launched/).map(Number);
    assert.ok(score >= 12 * hit && hit <= launched && launched > 0,
              `the result's words do not add up: ${score}, ${hit}, ${launched}`);
    await press();
    await page.waitForFunction(() => window.zfdk.credits() !== null);
}

// The page's recording replayed natively shows as many pictures, the last one the same.
async function replaysNatively(page) {
    const shown = await pictures(page);
    const last = pictureHash(await picture(page));
    const replay = runNative(await page.evaluate(() => window.zfdk.recording()));
    assert.strictEqual(replay.status, 0);
    assert.strictEqual(replay.lines.length, shown, "the replay shows another number of pictures");
    assert.strictEqual(replay.lines[shown - 1], `${String(shown).padStart(6, "0")} ${last}`);
    assert.strictEqual(replay.stdout, nativeRun.stdout);
}

// A page on a touch screen, past the title by a tap on the Key button; `touch` sends one
// finger's touch events.
async function startByTouch() {
    const {context, page} = await openPage({hasTouch: true, isMobile: false});
    const cdp = await context.newCDPSession(page);
    const touch = (type, pt) => cdp.send("Input.dispatchTouchEvent", {
        type, touchPoints: pt ? [{x: pt.x, y: pt.y, id: 1}] : []});
    await page.tap("#key");
    await waitForPictureChange(page, 1);
    return {context, page, touch};
}

const tests = [];
const test = (name, fn) => name.includes(only) && tests.push({name, fn});

let nativeRun;
test("mouse: title as native, aim and hit, credits, recording replays natively", async () => {
    const {context, page} = await openPage();
    try {
        const title = await picture(page);
        assert.strictEqual(pictureHash(title), nativeRun.lines[0].split(" ")[1],
                           "the title differs from the native title");
        assert.strictEqual(await pictures(page), 1);

        await page.keyboard.press("Space");
        await waitForPictureChange(page, 1);
        const start = await pagePoint(page, 160, 100);
        await page.mouse.move(start.x, start.y);
        await page.mouse.down();
        const hit = await hunt(page, (pt) => page.mouse.move(pt.x, pt.y), 30000);
        await page.mouse.up();
        assert.ok(hit, "no figure was hit in 30 s of aiming");
        await page.screenshot({path: path.join(work, "playing.png")});

        await page.waitForFunction(() => /^Playing, score [1-9]/.test(window.zfdk.status()));
        await finish(page, () => page.keyboard.press("Space"));
        assert.strictEqual(await page.evaluate(() => window.zfdk.credits()), nativeRun.stdout);
        assert.ok(await page.isVisible("#terminal"), "the credits are not on the page");
        assert.match(await page.textContent("#terminal"), /Programmiert von/);
        await page.screenshot({path: path.join(work, "credits.png")});
        await replaysNatively(page);
    } finally {
        await context.close();
    }
});

test("touch: the Key button passes the title, a finger held on a figure hits it, Key ends", async () => {
    const {context, page, touch} = await startByTouch();
    try {
        const title = nativeRun.lines[0].split(" ")[1];
        assert.notStrictEqual(pictureHash(await picture(page)), title, "still the title");

        let down = false;
        const hit = await hunt(page, async (pt) => {
            await touch(down ? "touchMove" : "touchStart", pt);
            down = true;
        }, 30000);
        if (down) {
            await touch("touchEnd");
        }
        assert.ok(hit, "no figure was hit in 30 s of touch aiming");
        await finish(page, () => page.tap("#key"));
        assert.strictEqual(await page.evaluate(() => window.zfdk.credits()), nativeRun.stdout);
        await replaysNatively(page);
    } finally {
        await context.close();
    }
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each press of the left button in a recording is released only at a later time: none is lost
// between two reads of the buttons.
function pressesLastAFrame(recording) {
    let pressedAt = null;
    for (const line of recording.split("\n")) {
        const m = /^(\d+) buttons (\d+)$/.exec(line);
        if (!m) {
            continue;
        }
        if (m[2] === "1") {
            pressedAt = Number(m[1]);
        } else if (pressedAt !== null) {
            assert.ok(Number(m[1]) > pressedAt, `a press at ${pressedAt} released at once`);
            pressedAt = null;
        }
    }
}

test("tap: 20 ms finger taps on a figure score, each press held until the game read it", async () => {
    const {context, page, touch} = await startByTouch();
    try {
        // Right after a picture: the tap is over long before the game reads the buttons again.
        const hit = await hunt(page, async (pt) => {
            await touch("touchStart", pt);
            await sleep(20);
            await touch("touchEnd");
        }, 30000);
        assert.ok(hit, "no figure was hit in 30 s of tapping");
        const recording = await page.evaluate(() => window.zfdk.recording());
        assert.match(recording, / buttons 1\n/);
        pressesLastAFrame(recording);
        await finish(page, () => page.tap("#key"));
        await replaysNatively(page);
    } finally {
        await context.close();
    }
});

// A gamepad of the test's own behind the Gamepad API (standard layout).
const scriptedPad = () => {
    window.testPad = {id: "test pad", index: 0, connected: true, mapping: "standard",
                      timestamp: 0, axes: [0, 0, 0, 0],
                      buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    navigator.getGamepads = () => [window.testPad, null, null, null];
    // A pad announces itself when it is first used; the page reads pads only after that.
    addEventListener("DOMContentLoaded", () => dispatchEvent(new Event("gamepadconnected")));
};

test("pad: Start passes the title, the stick aims, the trigger hits, face buttons end", async () => {
    const {context, page} = await openPage({}, "index.html", null, scriptedPad);
    try {
        const button = (i, v) => page.evaluate(([i, v]) => {
            window.testPad.buttons[i] = {pressed: v > 0.5, value: v};
        }, [i, v]);
        const stick = (x, y) => page.evaluate(([x, y]) => {
            window.testPad.axes[0] = x;
            window.testPad.axes[1] = y;
        }, [x, y]);
        const press = async (i) => {
            await button(i, 1);
            await sleep(80);  // the page polls its pads every 16 ms
            await button(i, 0);
        };
        await press(9);
        await waitForPictureChange(page, 1);
        // The crosshair is at a quarter of the driver's x and at its y, as the recording last
        // placed it (the game starts it at 320, 99).
        const crosshair = async () => {
            const rec = await page.evaluate(() => window.zfdk.recording());
            const m = [...rec.matchAll(/ mouse (\d+) (\d+)/g)].pop();
            return m ? {x: Math.floor(Number(m[1]) / 4), y: Number(m[2])} : {x: 80, y: 99};
        };
        // Tilt past the dead zone, as far as closes most of the distance in a frame or two.
        const tilt = (e) => (e === 0 ? 0 : Math.sign(e) * (0.22 + 0.78 * Math.sqrt(Math.min(Math.abs(e) / 24, 1))));
        await button(7, 1);
        const end = Date.now() + 30000;
        let seen = await pictures(page);
        let hit = false;
        const start = await crosshair();
        let moved = 0;
        while (!hit && Date.now() < end) {
            const s = await nextSighting(page, seen);
            seen = s.n;
            hit = s.burst;
            const c = await crosshair();
            moved = Math.max(moved, Math.abs(c.x - start.x), Math.abs(c.y - start.y));
            const dist = (t) => Math.hypot(t.x - c.x, t.y - c.y);
            const target = s.targets.reduce((b, t) => (b === null || dist(t) < dist(b) ? t : b), null);
            await (target ? stick(tilt(target.x - c.x), tilt(target.y - c.y)) : stick(0, 0));
        }
        await stick(0, 0);
        await button(7, 0);
        assert.ok(hit, "no figure was hit in 30 s of aiming with the pad");
        assert.ok(moved > 5, "the pad did not move the crosshair");
        const keys = [1, 3];
        await finish(page, () => press(keys.shift()));
        const recording = await page.evaluate(() => window.zfdk.recording());
        assert.deepStrictEqual(recording.match(/ key .*/g), [" key 32", " key 32", " key 32"]);
        pressesLastAFrame(recording);
        await replaysNatively(page);
    } finally {
        await context.close();
    }
});

// The pad moves the pointer as fast down as across on the screen from the first frame, with
// no pointer event before it to tell where the picture is: the d-pad held down and right
// moves it along the screen's diagonal.
test("pad alone: the pointer as fast down as across", async () => {
    const {context, page} = await openPage({}, "index.html", null, scriptedPad);
    try {
        // The buttons `list` all at once, so that the d-pad goes along the diagonal only.
        const buttons = (list, v) => page.evaluate(([list, v]) => {
            for (const i of list) {
                window.testPad.buttons[i] = {pressed: v > 0.5, value: v};
            }
        }, [list, v]);
        await buttons([9], 1);
        await waitForPictureChange(page, 1);
        await buttons([9], 0);
        const moves = () => page.evaluate(() => [...window.zfdk.recording()
            .matchAll(/ mouse (\d+) (\d+)/g)].map((m) => ({x: Number(m[1]), y: Number(m[2])})));
        await buttons([13, 15], 1);
        await page.waitForFunction(() => {
            const m = [...window.zfdk.recording().matchAll(/ mouse (\d+) (\d+)/g)];
            return m.length > 1 && Number(m[m.length - 1][2]) - Number(m[0][2]) >= 50;
        });
        await buttons([13, 15], 0);
        const m = await moves();
        const box = await page.locator("#screen").boundingBox();
        // The game's driver range is 1280 x 200 over the picture.
        const across = ((m[m.length - 1].x - m[0].x) / 1280) * box.width;
        const down = ((m[m.length - 1].y - m[0].y) / 200) * box.height;
        assert.ok(Math.abs(across / down - 1) < 0.1,
                  `the pointer went ${across.toFixed(1)} px across and ${down.toFixed(1)} down`);
    } finally {
        await context.close();
    }
});

// Ctrl+F5 is the screenshot's key, as in the window: kept from the browser (no reload) and
// handed to the program's side.
test("Ctrl+F5: kept from the browser's reload for the screenshot", async () => {
    const {context, page} = await openPage();
    try {
        await watchKeys(page);
        await page.evaluate(() => { window.notReloaded = true; });
        await page.keyboard.press("Control+F5");
        await page.keyboard.press("Space");
        await waitForPictureChange(page, 1);
        assert.ok(await page.evaluate(() => window.notReloaded === true), "the page reloaded");
        const seen = await page.evaluate(() => window.seenKeys.filter((k) => k.code === "F5"));
        assert.deepStrictEqual(seen.map((k) => k.kept), [true]);
    } finally {
        await context.close();
    }
});

test("keys: as the window delivers them, an extended key as 0 and its scan code", async () => {
    const {context, page} = await openPage();
    try {
        // F1 passes the title with its 0 and leaves 59 waiting, which ends the game after one
        // frame and is taken by the result screen's first wait; Shift+A leaves it.
        await page.keyboard.press("F1");
        await page.waitForFunction(() => window.zfdk.pictures() >= 3);
        await page.keyboard.press("Shift+KeyA");
        await page.waitForFunction(() => window.zfdk.credits() !== null);
        const keys = (await page.evaluate(() => window.zfdk.recording()))
                         .split("\n").filter((l) => l.includes(" key ")).map((l) => l.split(" key ")[1]);
        assert.deepStrictEqual(keys, ["0 59", "65"]);
        await replaysNatively(page);
    } finally {
        await context.close();
    }
});

// The window's file: the shown picture as an indexed PNG, its registers the palette, under the
// next name; the same picture as the native build's frame of that moment.
test("screenshot button: the window's indexed PNG, zfdk-0001.png, zfdk-0002.png", async () => {
    const {context, page} = await openPage();
    try {
        await waitForHeldPicture(page);
        const shots = [];
        for (const name of ["zfdk-0001.png", "zfdk-0002.png"]) {
            const [download] = await Promise.all([page.waitForEvent("download"), page.click("#screenshot")]);
            assert.strictEqual(download.suggestedFilename(), name);
            const file = path.join(work, name);
            await download.saveAs(file);
            const png = fs.readFileSync(file);
            assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20), png[24], png[25]],
                                   [320, 200, 8, 3], "not a 320 x 200 picture of 8-bit indices");
            shots.push(readPng(png));
        }
        assert.deepStrictEqual(shots[1], shots[0]);
        const frames = path.join(work, "screenshot-frames");
        const replay = runNative(await page.evaluate(() => window.zfdk.recording()), native,
                                 ["--frames", frames]);
        const last = fs.readdirSync(frames).sort().pop();
        assert.strictEqual(last, `${String(replay.lines.length).padStart(6, "0")}.png`);
        assert.deepStrictEqual(shots[0], readPng(fs.readFileSync(path.join(frames, last))),
                               "the page's screenshot is not the native build's picture");
    } finally {
        await context.close();
    }
});

test("showcase page: its pictures as the native showcase shows them", async () => {
    const {context, page} = await openPage({}, "showcase.html");
    try {
        for (let k = 0; k < 3; k++) {
            const n = await pictures(page);
            await page.click("#key");
            await waitForPictureChange(page, n);
        }
        await waitForHeldPicture(page);  // the showcase's next key wait
        const shown = await pictures(page);
        const last = pictureHash(await picture(page));
        const showcase = path.join(path.dirname(native), "../tools/zfdk-showcase");
        const replay = runNative(await page.evaluate(() => window.zfdk.recording()), showcase);
        assert.strictEqual(replay.status, 3, "the replay should stop waiting for the next key");
        assert.ok(shown > 3);
        assert.strictEqual(replay.lines.length, shown);
        assert.strictEqual(replay.lines[shown - 1], `${String(shown).padStart(6, "0")} ${last}`);

        // The session as a link plays back on the showcase's page as the native replay did.
        const recording = await page.evaluate(() => window.zfdk.recording());
        const link = `${base}/showcase.html#rec=${zlib.deflateRawSync(recording).toString("base64url")}`;
        const watching = await context.newPage();
        await watching.goto(link);
        await watching.waitForFunction(() => window.zfdk.credits() !== null, null, {timeout: 30000});
        assert.strictEqual(await watching.evaluate(() => window.zfdk.frameHashes()),
                           replay.lines.map((l) => l + "\n").join(""));
        assert.ok(await watching.isVisible("#share"), "no Share after the showcase's session");
    } finally {
        await context.close();
    }
});

test("the kit's examples' pages: paint draws under a held button, ask greets the name typed", async () => {
    let {context, page} = await openPage({}, "paint.html");
    try {
        assert.strictEqual(await page.title(), "paint");
        await page.waitForFunction(() => window.zfdk.status().startsWith("paint is running"));
        const from = await pagePoint(page, 50, 100);
        const to = await pagePoint(page, 150, 100);
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, {steps: 10});
        // A white line across columns 55 ... 145, in a row next to 100 (the 4:3 stretch maps a
        // page row to the picture's by the windows' rule).
        const strokeRows = () => page.evaluate(() => {
            const p = window.zfdk.picture().indices;
            return [97, 98, 99, 100, 101, 102, 103].filter((y) =>
                p.slice(y * 320 + 55, y * 320 + 146).every((c) => c === 15));
        });
        await page.waitForFunction(() => {
            const p = window.zfdk.picture().indices;
            return [97, 98, 99, 100, 101, 102, 103].some((y) =>
                p.slice(y * 320 + 55, y * 320 + 146).every((c) => c === 15));
        });
        await page.mouse.up();
        await page.waitForFunction(() => / buttons 0\n/.test(window.zfdk.recording()));
        assert.strictEqual((await strokeRows()).length, 1, "more than one row of the stroke");
        await page.keyboard.press("Space");
        await page.waitForFunction(() => window.zfdk.credits() !== null);
        assert.match(await page.evaluate(() => window.zfdk.recording()), / buttons 1\n/);
    } finally {
        await context.close();
    }
    ({context, page} = await openPage({}, "ask.html"));
    try {
        await page.keyboard.type("Anna");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => / key 13\n/.test(window.zfdk.recording()));
        await page.keyboard.press("Space");
        await page.waitForFunction(() => window.zfdk.credits() !== null);
        assert.strictEqual(await page.evaluate(() => window.zfdk.credits()), "Goodbye, Anna.\n");
    } finally {
        await context.close();
    }
});

// The keys the page saw and whether it kept each from the browser, in order.
async function watchKeys(page) {
    await page.evaluate(() => {
        window.seenKeys = [];
        window.addEventListener("keydown", (e) => window.seenKeys.push(
            {code: e.code, ctrl: e.ctrlKey, kept: e.defaultPrevented}));
    });
}
const recordedKeys = async (page) => (await page.evaluate(() => window.zfdk.recording()))
    .split("\n").filter((l) => l.includes(" key ")).map((l) => l.split(" key ")[1]);

test("focus: keys reach the program only from the picture; zoom and find stay the browser's; Tab", async () => {
    const {context, page} = await openPage();
    try {
        await watchKeys(page);
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), "screen",
                           "the picture does not have the focus at the start");
        for (const key of ["Control+Equal", "Control+Minus", "Control+Digit0", "Control+KeyF"]) {
            await page.keyboard.press(key);
        }
        // Tab while the picture has focus is the program's 9, and the focus stays.
        await page.keyboard.press("Tab");
        await page.waitForFunction(() => window.zfdk.pictures() >= 2);
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), "screen");
        const seen = await page.evaluate(() => window.seenKeys);
        assert.deepStrictEqual(seen.filter((k) => k.ctrl && !k.code.startsWith("Control")).map((k) => k.kept),
                               [false, false, false, false],
                               "the page kept a browser shortcut");
        assert.deepStrictEqual(await recordedKeys(page), ["9"]);

        // A click on the bar's free room: Tab then reaches a button, and keys stay away.
        const bar = await page.locator("#bar").boundingBox();
        await page.mouse.click(bar.x + bar.width * 0.7, bar.y + 2);
        await page.keyboard.press("Tab");
        assert.strictEqual(await page.evaluate(() => document.activeElement.tagName), "BUTTON");
        await page.keyboard.press("KeyQ");

        // Back on the picture; after the program ends, Tab goes to the buttons. The program
        // takes its keys in order, so a Q from the button would come before the space.
        await page.click("#screen");
        await page.keyboard.press("Space");
        await page.waitForFunction(() => window.zfdk.status().startsWith("Result"));
        assert.deepStrictEqual(await recordedKeys(page), ["9", "32"], "a key reached the program from a button");
        await page.keyboard.press("Space");
        await page.waitForFunction(() => window.zfdk.credits() !== null);
        await page.keyboard.press("Tab");
        assert.match(await page.evaluate(() => document.activeElement.tagName), /^(BUTTON|A|SUMMARY)$/);
        assert.strictEqual(await page.evaluate(() => document.activeElement.id === "screen"), false);
    } finally {
        await context.close();
    }
});

test("real mouse: a click on the title starts the game; Play again and Again reload", async () => {
    for (const [name, end] of [["index.html", "Space"], ["showcase.html", "Escape"]]) {
        const {context, page} = await openPage({}, name);
        try {
            if (name === "index.html") {
                const title = await page.evaluate(() => window.zfdk.status());
                assert.match(title, /^Title/);
                const centre = await pagePoint(page, 160, 100);
                await page.mouse.click(centre.x, centre.y);
                await waitForPictureChange(page, 1);
                assert.ok((await recordedKeys(page)).includes("32"), "the click was no key");
                await page.keyboard.press(end);
                await page.waitForFunction(() => window.zfdk.status().startsWith("Result"));
            }
            await page.keyboard.press(end);
            await page.waitForFunction(() => window.zfdk.credits() !== null);
            // A real press and release over the button, as a person clicks.
            const [navigation] = await Promise.all([page.waitForNavigation(), page.click("#again")]);
            assert.ok(navigation, "no reload");
            await page.waitForFunction(() => window.zfdk.pictures() >= 1 && window.zfdk.credits() === null);
        } finally {
            await context.close();
        }
    }
});

// At every display scale the canvas starts on a whole device pixel and each of its columns
// covers a whole number of device pixels; at 1.5 and 3 the browser's own screenshot (in device
// pixels) shows every column as a block of equal pixels with its edges on block boundaries.
// The CRT button changes the canvas but not the picture the program showed, and back, and
// leaves the keys to the program.
test("display scales: whole device pixels from a whole device pixel; the CRT look", async () => {
    for (const ratio of [1, 1.25, 1.5, 2, 3]) {
        const {context, page} = await openPage({deviceScaleFactor: ratio});
        try {
            await waitForHeldPicture(page);
            const place = await page.evaluate(() => {
                const r = document.getElementById("screen").getBoundingClientRect();
                const c = document.getElementById("screen");
                return {left: r.left * devicePixelRatio, width: r.width * devicePixelRatio,
                        canvas: c.width, ratio: devicePixelRatio};
            });
            const where = `at ${ratio}: ${JSON.stringify(place)}`;
            assert.strictEqual(place.ratio, ratio);
            assert.ok(Math.abs(place.left - Math.round(place.left)) < 1e-6,
                      `the left edge is off a device pixel ${where}`);
            assert.strictEqual(place.canvas % W, 0, where);
            const across = place.width / place.canvas;  // device pixels per canvas column
            assert.ok(Math.abs(across - Math.round(across)) < 0.1 / W, `the canvas is resampled ${where}`);
            if (ratio === 1.5 || ratio === 3) {
                const shot = (await page.screenshot()).toString("base64");
                const seen = await page.evaluate(async (shot) => {
                    const image = await createImageBitmap(
                        await (await fetch(`data:image/png;base64,${shot}`)).blob());
                    const g = new OffscreenCanvas(image.width, image.height).getContext("2d");
                    g.drawImage(image, 0, 0);
                    const ratio = devicePixelRatio;
                    const r = document.getElementById("screen").getBoundingClientRect();
                    const k = Math.round((r.width * ratio) / 320);  // device pixels a column
                    // The picture row with the most changes from column to column.
                    const p = window.zfdk.picture().indices;
                    let row = 0;
                    let most = -1;
                    for (let y = 0; y < 200; y++) {
                        let n = 0;
                        for (let x = 1; x < 320; x++) {
                            n += p[y * 320 + x] !== p[y * 320 + x - 1] ? 1 : 0;
                        }
                        if (n > most) {
                            most = n;
                            row = y;
                        }
                    }
                    const left = Math.round(r.left * ratio);
                    const y = Math.floor(r.top * ratio + ((row + 0.5) * r.height * ratio) / 200);
                    const d = g.getImageData(left, y, 320 * k, 1).data;
                    const same = (a, b) => [0, 1, 2].every((c) => d[a * 4 + c] === d[b * 4 + c]);
                    let inside = 0;
                    let edges = 0;
                    for (let x = 1; x < 320 * k; x++) {
                        if (!same(x, x - 1)) {
                            if (x % k !== 0) {
                                inside++;
                            } else {
                                edges++;
                            }
                        }
                    }
                    return {inside, edges, most, k};
                }, shot);
                assert.strictEqual(seen.inside, 0, `colours change inside a column's block ${where}: ${JSON.stringify(seen)}`);
                assert.ok(seen.edges >= 10, `no edges between columns ${where}: ${JSON.stringify(seen)}`);
            }
            // The CRT look, on and off again.
            const canvasPixels = () => page.evaluate(() => {
                const c = document.getElementById("screen");
                const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
                let h = 2166136261;
                for (let i = 0; i < d.length; i++) {
                    h = Math.imul(h ^ d[i], 16777619);
                }
                return h >>> 0;
            });
            const sharp = await canvasPixels();
            const shown = pictureHash(await picture(page));
            await page.click("#crt");
            assert.strictEqual(await page.getAttribute("#crt", "aria-pressed"), "true");
            await waitForWholeCanvas(page);
            assert.notStrictEqual(await canvasPixels(), sharp, `the CRT look shows nothing ${where}`);
            assert.strictEqual(pictureHash(await picture(page)), shown);
            await page.click("#crt");
            assert.strictEqual(await canvasPixels(), sharp, `the sharp look is not back ${where}`);
            // The button leaves the keys to the picture: a space passes the title.
            const before = await pictures(page);
            await page.keyboard.press("Space");
            await waitForPictureChange(page, before);
        } finally {
            await context.close();
        }
    }
});

// The sharp look's canvas holds what the browser's own scaling makes of the picture: the
// picture at the whole-number scale, stretched 1.2 times as high with smoothing, which blends
// rows only, as columns map one to one. The picture is read back from the canvas rows that
// show one picture row alone (a whole scale of at least 2 has them): a window whose picture
// has a whole scale (a canvas column a picture column), and one whose picture is a little
// smaller than the next whole scale (the canvas as large as that scale, scaled down).
test("the sharp look: the browser's own smooth 4:3 stretch of the whole-scale picture", async () => {
    for (const [viewport, canvasWidth] of [[{width: 1024, height: 768}, 320],
                                           [{width: 900, height: 1000}, 960]]) {
        const {context, page} = await openPage({viewport});
        try {
            await waitForHeldPicture(page);
            const seen = await page.evaluate(() => {
                const c = document.getElementById("screen");
                const got = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
                const across = c.width / 320;
                const scale = c.height / 240;
                // Canvas row y samples the whole-scale picture at (y + 0.5) 5/6 - 0.5.
                const alone = (p) => Math.ceil(((p * scale + 0.5) * 6) / 5 - 0.5);
                const picture = new ImageData(320, 200);
                for (let p = 0; p < 200; p++) {
                    for (let x = 0; x < 320; x++) {
                        const from = (alone(p) * c.width + x * across) * 4;
                        picture.data.set(got.subarray(from, from + 4), (p * 320 + x) * 4);
                    }
                }
                const canvas = (w, h) => Object.assign(document.createElement("canvas"),
                                                       {width: w, height: h});
                const original = canvas(320, 200);
                original.getContext("2d").putImageData(picture, 0, 0);
                const sharp = canvas(c.width, 200 * scale);
                const g = sharp.getContext("2d");
                g.imageSmoothingEnabled = false;
                g.drawImage(original, 0, 0, sharp.width, sharp.height);
                const stretched = canvas(c.width, c.height).getContext("2d");
                stretched.imageSmoothingEnabled = true;
                stretched.drawImage(sharp, 0, 0, c.width, c.height);
                const want = stretched.getImageData(0, 0, c.width, c.height).data;
                let differ = 0;
                let blended = 0;  // pixels of neither row next to them
                for (let i = 0; i < want.length; i += 4) {
                    differ += [0, 1, 2, 3].some((k) => got[i + k] !== want[i + k]) ? 1 : 0;
                    const row = 4 * c.width;
                    blended += i >= row && i + row < want.length &&
                               [0, 1, 2].some((k) => want[i + k] !== want[i - row + k] &&
                                                     want[i + k] !== want[i + row + k]) ? 1 : 0;
                }
                return {differ, blended, width: c.width, height: c.height};
            });
            const where = `${viewport.width} x ${viewport.height}: ${JSON.stringify(seen)}`;
            assert.strictEqual(seen.width, canvasWidth, where);
            assert.ok(seen.blended >= 100, `no blended rows to compare ${where}`);
            assert.strictEqual(seen.differ, 0, `the sharp look differs from the browser's scaling ${where}`);
        } finally {
            await context.close();
        }
    }
});

// Until every pixel of the canvas is drawn (opaque).
function waitForWholeCanvas(page) {
    return page.waitForFunction(() => {
        const c = document.getElementById("screen");
        const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
        for (let i = 3; i < d.length; i += 4) {
            if (d[i] !== 255) {
                return false;
            }
        }
        return true;
    }, null, {polling: 100});
}

// The page's canvas holds what zfdk-look draws of native picture `file` in the CRT look at
// 1280 x 960, waiting until it does; the pixels compared are counted.
const zfdkLook = path.join(path.dirname(native), "../tools/zfdk-look");
let crtPixels = 0;
async function showsLook(page, file, what) {
    const expected = path.join(work, `crt-look-${path.basename(file)}`);
    const r = spawnSync(zfdkLook, ["crt", "1280", "960", file, expected]);
    assert.strictEqual(r.status, 0, `zfdk-look: ${r.stderr}`);
    // The canvas until it holds the core's pixels, or the number of pixels that still differ.
    const differ = await page.evaluate(async (png) => {
        const image = await createImageBitmap(
            await (await fetch(`data:image/png;base64,${png}`)).blob(),
            {colorSpaceConversion: "none", premultiplyAlpha: "none"});
        const g = new OffscreenCanvas(image.width, image.height).getContext("2d");
        g.drawImage(image, 0, 0);
        const want = new Uint32Array(g.getImageData(0, 0, image.width, image.height).data.buffer);
        const c = document.getElementById("screen");
        const since = performance.now();
        for (;;) {
            const got = new Uint32Array(
                c.getContext("2d").getImageData(0, 0, c.width, c.height).data.buffer);
            let n = got.length === want.length ? 0 : want.length;
            for (let i = 0; i < want.length && n < want.length; i++) {
                n += got[i] !== want[i] ? 1 : 0;
            }
            if (n === 0 || performance.now() - since > 20000) {
                return n;
            }
            await new Promise((r) => setTimeout(r, 100));
        }
    }, fs.readFileSync(expected).toString("base64"));
    assert.strictEqual(differ, 0, `the page's CRT look of ${what}: ${differ} of 1280 x 960 ` +
                                  "pixels differ from the window's");
    crtPixels += 1280 * 960;
}

// The Screenshot button saves zfdk-0001.png (the first in a new browser), which holds native
// picture `file`'s indices and palette.
async function savesPicture(page, file, what) {
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.click("#screenshot")]);
    assert.strictEqual(download.suggestedFilename(), "zfdk-0001.png");
    const saved = path.join(work, `crt-shot-${path.basename(file)}`);
    await download.saveAs(saved);
    assert.deepStrictEqual(readPng(fs.readFileSync(saved)), readPng(fs.readFileSync(file)),
                           `the page's screenshot of ${what} is not the native picture`);
}

// The CRT look is the window core's: shown 1280 x 960 device pixels large, the page's canvas
// holds what zfdk-look draws of the native picture at that size, as the window at --look crt
// --scale 4 does for the same pictures (tests/window/crt_pixels.sh): the title, a picture of
// play held with Pause and the result screen, the last two in the same recording's replay; the
// Screenshot button saves the title and the result as the window's Print Screen does.
test("the CRT look: the window's device pixels at 1280 x 960; the screenshots the window's", async () => {
    const input = fs.readFileSync(path.join(__dirname, "../data/crt_pictures.input"), "utf8");
    const frames = path.join(work, "crt-frames");
    const replay = runNative(input, native, ["--frames", frames]);
    assert.strictEqual(replay.status, 0);
    const frame = (n) => path.join(frames, `${String(n).padStart(6, "0")}.png`);
    const result = replay.lines.length;
    const show = async (address) => {
        const opened = await openPage({viewport: {width: 1300, height: 1200}}, "index.html",
                                      address);
        await opened.page.click("#crt");
        const size = await opened.page.evaluate(() => {
            const c = document.getElementById("screen");
            const r = c.getBoundingClientRect();
            return [r.width * devicePixelRatio, r.height * devicePixelRatio, c.width, c.height];
        });
        assert.deepStrictEqual(size, [1280, 960, 1280, 960],
                               "the canvas is not 1280 x 960 device pixels");
        return opened;
    };
    let {context, page} = await show();
    try {
        await waitForHeldPicture(page);
        await showsLook(page, frame(1), "the title");
        await savesPicture(page, frame(1), "the title");
    } finally {
        await context.close();
    }
    ({context, page} = await show(recLink(input)));
    try {
        await page.waitForFunction(() => window.zfdk.pictures() >= 20);
        await page.focus("#screen");
        await page.keyboard.press("Pause");
        await waitForHeldPicture(page);
        const held = await pictures(page);
        assert.ok(held < result - 1, "Pause came after the play");
        await showsLook(page, frame(held), `picture ${held}, held by Pause`);
        await page.keyboard.press("Space");  // goes on; the recording's keys alone reach the game
        await page.waitForFunction((n) => window.zfdk.pictures() >= n, result);
        await waitForHeldPicture(page);
        assert.strictEqual(await pictures(page), result);
        await showsLook(page, frame(result), "the result");
        await savesPicture(page, frame(result), "the result");
    } finally {
        await context.close();
    }
    console.log(`  ${crtPixels} device pixels compared with the window's, none differing`);
});

test("phones upright and across: nothing overflows, every button is in reach and 44 px high", async () => {
    const screens = [[320, 640], [390, 844], [430, 932], [844, 390], [640, 320]];
    for (const name of ["index.html", "showcase.html"]) {
        for (const [width, height] of screens) {
            const {context, page} = await openPage(
                {viewport: {width, height}, isMobile: true, hasTouch: true, deviceScaleFactor: 2}, name);
            const where = `${name} at ${width} x ${height}`;
            try {
                const check = async (selector) => {
                    const problems = await page.evaluate((selector) => {
                        const out = [];
                        const root = document.documentElement;
                        if (root.scrollWidth > innerWidth || root.scrollHeight > innerHeight) {
                            out.push(`the page is ${root.scrollWidth} x ${root.scrollHeight}`);
                        }
                        for (const b of document.querySelectorAll(selector)) {
                            const r = b.getBoundingClientRect();
                            if (r.width === 0) {
                                continue;  // not shown on this screen
                            }
                            const top = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
                            if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight ||
                                !b.contains(top)) {
                                out.push(`${b.textContent.trim()} is out of reach`);
                            }
                            if (r.height < 44) {
                                out.push(`${b.textContent.trim()} is ${r.height} px high`);
                            }
                            if (!b.textContent.trim()) {
                                out.push("a button without a name");
                            }
                        }
                        return out;
                    }, selector);
                    assert.deepStrictEqual(problems, [], where);
                };
                await check("#bar button, #bar a, #help summary");
                // The picture fills at least three quarters of its room's limiting side.
                const picture = await page.locator("#screen").boundingBox();
                const room = await page.locator("#stage").boundingBox();
                const most = Math.min(room.width, (room.height * 4) / 3);
                assert.ok(picture.width >= 0.75 * most - 1, `${where}: the picture is ${picture.width} px wide of ${most}`);
                // How to play, opened, covers no part of the picture.
                await page.tap("#help summary");
                const help = await page.locator("#help p").boundingBox();
                const after = await page.locator("#screen").boundingBox();
                assert.ok(help.y + help.height <= after.y + 0.5, `${where}: the help covers the picture`);
                await page.tap("#help summary");
                if (name === "showcase.html") {
                    continue;  // its line input needs the screen keyboard: the test below
                }
                // The game to its end by the Key button; the last words and Play again fit too.
                while ((await page.evaluate(() => window.zfdk.credits())) === null) {
                    const n = await pictures(page);
                    await page.tap("#key");
                    await page.waitForFunction((n) => window.zfdk.pictures() > n ||
                                                      window.zfdk.credits() !== null, n);
                }
                await check("#bar button, #bar a, #help summary, #text button");
                if (width === 390 && name === "index.html") {
                    await page.screenshot({path: path.join(work, `phone-${width}-credits.png`)});
                }
            } finally {
                await context.close();
            }
        }
    }
});

test("showcase by touch alone: Key, a tap on the picture, the screen keyboard's text and Enter", async () => {
    const {context, page} = await openPage({viewport: {width: 390, height: 844}, isMobile: true,
                                            hasTouch: true}, "showcase.html");
    try {
        // Each act's key is taken before the picture changes, so the next act's goes to the
        // showcase's next read of a key.
        const next = async (act) => {
            const n = await pictures(page);
            await act();
            await waitForPictureChange(page, n);
        };
        const centre = await pagePoint(page, 160, 100);
        await next(() => page.touchscreen.tap(centre.x, centre.y));  // the picture moves on too
        for (let k = 0; k < 4; k++) {
            await next(() => page.tap("#key"));
        }
        // The line-input screen: the screen keyboard types "Zap 1" and its Enter ends the line.
        assert.ok(await page.isVisible("#keyboard"), "no Keyboard button on a touch screen");
        await page.tap("#keyboard");
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), "typing");
        await page.keyboard.insertText("Zap 1");  // as a screen keyboard types: input events only
        await next(() => page.keyboard.press("Enter"));
        // The fade, then the cursor page with its three shapes, and the end.
        for (let k = 0; k < 5; k++) {
            await next(() => page.tap("#key"));
        }
        await page.waitForFunction(() => window.zfdk.credits() !== null);
        const recording = await page.evaluate(() => window.zfdk.recording());
        const typed = recording.split("\n").filter((l) => l.includes(" key ")).map((l) => l.split(" key ")[1]);
        assert.deepStrictEqual(typed.slice(5, 11), ["90", "97", "112", "32", "49", "13"]);
        const showcase = path.join(path.dirname(native), "../tools/zfdk-showcase");
        const replay = runNative(recording, showcase);
        assert.strictEqual(replay.status, 0, "the native showcase did not come to its end");
        assert.strictEqual(replay.lines.length, await pictures(page));
    } finally {
        await context.close();
    }
});

test("opened from disk: the site's page says why and what to do; build-web/zfdk.html plays", async () => {
    const profile = fs.mkdtempSync(path.join(work, "profile-"));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: "/usr/bin/chromium", headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--no-first-run"]});
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.goto("file://" + path.resolve(site, "index.html"));
        await page.waitForSelector("#status[role=alert]");
        assert.match(await page.textContent("#status"), /opened from disk.*zfdk\.html.*http\.server/s);
        assert.ok(await page.isVisible("#status"));
    } finally {
        await context.close();
    }
    const {context: c2, page} = await openPage({}, "", "file://" + path.resolve(site, "../zfdk.html"));
    try {
        assert.strictEqual(pictureHash(await picture(page)), nativeRun.lines[0].split(" ")[1]);
        await page.keyboard.press("Space");
        await waitForPictureChange(page, 1);
        assert.strictEqual(await page.locator("#download").count(), 0, "a download link on the copy");
    } finally {
        await c2.close();
    }
});

// What a player waits for before the first picture: the game page, its runtime and program.
test("site: the game page with its script and program is at most 130 KB", async () => {
    const bytes = ["index.html", "zfdk.js", "zfdk.wasm"]
        .reduce((sum, f) => sum + fs.statSync(path.join(site, f)).size, 0);
    assert.ok(bytes <= 130 * 1024, `the game page is ${(bytes / 1024).toFixed(1)} KB`);
});

// The pages offer the speeds the program takes, from the slowest to the fastest: every choice
// is one the native command accepts, half the slowest and twice the fastest are refused, and
// normal speed is chosen.
test("site: the speed choices are the program's own range", async () => {
    const accepted = (speed) => {
        const file = path.join(work, "speed.input");
        fs.writeFileSync(file, "");
        const r = spawnSync(native, ["--headless", "--speed", String(speed), "--input", file]);
        return r.status !== 2 && !/--speed/.test(r.stderr.toString());
    };
    for (const name of ["index.html", "showcase.html", "paint.html", "zfdk.html"]) {
        const html = fs.readFileSync(path.join(site, name), "utf8");
        const select = html.match(/<select id="speed"[^>]*>(.*?)<\/select>/s);
        assert.ok(select, `${name} has no speed choice`);
        const options = [...select[1].matchAll(/<option value="([^"]+)"( selected)?>/g)];
        const values = options.map((o) => Number(o[1]));
        assert.ok(values.length >= 3, `${name}: ${select[1]}`);
        assert.deepStrictEqual(options.filter((o) => o[2]).map((o) => o[1]), ["1"], name);
        for (const v of values) {
            assert.ok(accepted(v), `${name}: ${v} is refused by the program`);
        }
        assert.ok(!accepted(values[0] / 2), `${name}: the program takes speeds below ${values[0]}`);
        assert.ok(!accepted(values.at(-1) * 2),
                  `${name}: the program takes speeds above ${values.at(-1)}`);
    }
});

test("site: icons drawn in every size named, the manifest, the preview, the download", async () => {
    const {context, page} = await openPage();
    try {
        const files = await page.evaluate(async () => {
            const links = [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")]
                .map((l) => ({href: l.href, sizes: l.getAttribute("sizes") || "180x180"}));
            const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
            const base = new URL("manifest.webmanifest", location.href);
            for (const i of manifest.icons) {
                links.push({href: new URL(i.src, base).href, sizes: i.sizes});
            }
            const meta = (n) => document.querySelector(`meta[name="${n}"], meta[property="${n}"]`)?.content;
            links.push({href: new URL(meta("og:image"), location.href).href, sizes: "640x400"});
            const out = [];
            for (const l of links) {
                const bytes = new Uint8Array(await (await fetch(l.href)).arrayBuffer());
                const size = (at) => new DataView(bytes.buffer).getUint32(at);
                out.push({sizes: l.sizes, png: bytes[1] === 0x50, got: `${size(16)}x${size(20)}`});
            }
            const download = await fetch(document.getElementById("download").href);
            return {out, name: manifest.name, start: manifest.start_url, description: meta("description"),
                    download: download.ok && (await download.text()).includes("createZfdk")};
        });
        for (const f of files.out) {
            assert.ok(f.png && f.got === f.sizes, `an icon is ${f.got}, not ${f.sizes}`);
        }
        assert.ok(files.out.some((f) => f.sizes === "512x512") && files.out.some((f) => f.sizes === "192x192"));
        assert.strictEqual(files.name, "Zap Flim Dorrbax Kuvane");
        assert.ok(files.description.length > 40);
        assert.ok(files.download, "the download link gives no self-contained page");
        assert.doesNotMatch(await page.getAttribute("meta[name=viewport]", "content"), /user-scalable|maximum-scale/);
    } finally {
        await context.close();
    }
});

test("hidden tab: no picture while the page is hidden, and the game goes on after", async () => {
    const {context, page} = await openPage();
    const hide = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
        Object.defineProperty(document, "visibilityState", {configurable: true,
                                                            get: () => (h ? "hidden" : "visible")});
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    try {
        await page.keyboard.press("Space");
        await page.waitForFunction(() => window.zfdk.pictures() > 10);
        await hide(true);
        await waitForHeldPicture(page);  // a picture under way when the page hid may still show
        const held = await pictures(page);
        await sleep(5000);  // the span over which no picture may show
        assert.strictEqual(await pictures(page), held, "pictures were shown while hidden");
        await hide(false);
        await waitForPictureChange(page, held + 5);
        await finish(page, () => page.keyboard.press("Space"));
        await replaysNatively(page);
    } finally {
        await context.close();
    }
});

test("offline: after one visit the page loads and plays with the server gone", async () => {
    const server = await serve(site);
    const own = `http://127.0.0.1:${server.address().port}`;
    const {context, page} = await openPage({}, "", `${own}/index.html`);
    try {
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => caches.open("zfdk").then(async (c) => (await c.keys()).length >= 13));
        await new Promise((r) => server.close(r) || server.closeAllConnections());
        await page.reload();
        await page.waitForFunction(() => window.zfdk.pictures() >= 1);
        assert.strictEqual(pictureHash(await picture(page)), nativeRun.lines[0].split(" ")[1]);
        await page.keyboard.press("Space");
        await page.waitForFunction(() => window.zfdk.pictures() > 5);  // the game runs offline
        await page.goto(`${own}/playground.html`);
        await page.waitForFunction(() => window.zfdk.pictures() >= 1);
    } finally {
        await context.close();
    }
});

// Types a script into the playground (as one input) and waits for its drawing.
async function typeScript(page, script) {
    const before = await page.evaluate(() => window.zfdk.draws());
    await page.fill("#script", script);
    await page.waitForFunction((n) => window.zfdk.draws() > n, before);
}
// The picture at 4:3 in whole device pixels per column.
async function assertSharp(page, what) {
    const shown = await page.evaluate(() => {
        const r = document.getElementById("screen").getBoundingClientRect();
        return {width: r.width * devicePixelRatio, height: r.height * devicePixelRatio};
    });
    assert.ok(shown.width >= 320 && shown.width % 320 === 0, `${what}: ${shown.width} device pixels wide`);
    assert.ok(Math.abs(shown.height - shown.width * 0.75) < 0.01, `${what}: not at 4:3`);
}
const playgroundValues = (page) => page.$$eval("#values code", (c) => c.map((e) => e.textContent + "\n").join(""));
const playgroundWarnings = (page) => page.$$eval("#messages .warning .message", (m) => m.map((e) => e.textContent));

test("playground: scripts, a reference example among them, draw and print as zfdk-draw", async () => {
    // The reference's example of getpalette, through its link.
    const {context, page} = await launch({});
    await page.goto(`${base}/reference.html`);
    try {
        const link = page.locator("a.playground[data-script=getpalette-script]");
        await page.waitForFunction(() => document.querySelector(
            "a.playground[data-script=getpalette-script]").href.includes("#script="));
        const example = (await page.textContent("#getpalette-script")) + "\n";
        await Promise.all([page.waitForNavigation(), link.click()]);
        await page.waitForFunction(() => window.zfdk.pictures() >= 1);
        assert.strictEqual(await page.inputValue("#script"), example);
        const scripts = [
            example,
            // Every kind of call, values of each routine that gives one, and the fades.
            "cls 1\nline 0 0 319 199 40\nrect 10 10 100 80 14\nrecta 20 20 60 50\n" +
            "dreieck 160 10 300 190 20 150 40\nviereck 200 20 300 30 310 120 190 100 33\n" +
            "kreis 160 100 30 40\nkreis_grad 100 100 40 270 12\nellipse_grad 60 150 50 20 300 9\n" +
            "button_zep 10 120 120 190 15 8 7\nframe_zep 130 120 200 190 1\n" +
            "printu 20 130 214 7 \"Hallo\\nWelt\"\nprinti 20 170 15 0 -123456\n" +
            "printchar 65 300 5 15 0\ngetpunkt 160 70\nkreis_datx 100 45\nkreis_daty 100 45\n" +
            "radius 0 0 30 40\nsetpalette 40 10 20 30\ngetpalette 40\nIsVga\n",
            "punkt 5 5 15\nsavepal\nFade_Out\ngetpalette 15\nFade_In\ngetpalette 15\nclear\n",
            // Text the font cannot show: warned of, in the command's words.
            "printu 10 10 15 0 \"Gr\\xfc\\xdfe\\x00 hidden\"\n",
        ];
        for (const [k, script] of scripts.entries()) {
            if (k > 0) {
                await typeScript(page, script);
            }
            const native = runDraw(script);
            assert.strictEqual(native.status, 0, native.stderr);
            assertSamePicture(await picture(page), native.png, `script ${k + 1}`);
            assert.strictEqual(await playgroundValues(page), native.stdout, `script ${k + 1}'s values`);
            const warnings = native.stderr.split("\n").filter((l) => l).map((l) => l.replace(/^zfdk-draw: /, ""));
            assert.deepStrictEqual(await playgroundWarnings(page), warnings, `script ${k + 1}'s warnings`);
        }
        await assertSharp(page, "1024 x 768");
        await page.screenshot({path: path.join(work, "playground.png")});
    } finally {
        await context.close();
    }
});

test("playground: bad lines are marked with zfdk-draw's messages, the picture stays", async () => {
    const {context, page} = await openPage({}, "playground.html");
    try {
        await typeScript(page, "cls 4\n");
        const good = await picture(page);
        const script = "cls 2\n# a comment\nfill 1 2\nline 0 0 10\nprintu 1 2 3 4 \"open\n";
        await typeScript(page, script);
        const native = runDraw(script);
        assert.strictEqual(native.status, 2);
        const expected = native.stderr.split("\n").filter((l) => l).map((l) => {
            const [, line, message] = l.match(/^[^:]+:(\d+): (.*)$/);
            return {line: Number(line), message};
        });
        assert.deepStrictEqual(expected.map((e) => e.line), [3, 4, 5]);
        const marked = await page.evaluate(() => ({
            gutter: [...document.querySelectorAll("#gutter .bad")].map((d) => ({line: Number(d.textContent), message: d.title})),
            bands: [...document.querySelectorAll("#marks div")].map((d) => Number(d.dataset.line)),
            listed: [...document.querySelectorAll("#messages .error")].map((li) => ({
                line: Number(li.dataset.line), message: li.querySelector(".message").textContent})),
            invalid: document.getElementById("script").getAttribute("aria-invalid"),
            download: document.getElementById("png").disabled,
        }));
        assert.deepStrictEqual(marked.gutter, expected);
        assert.deepStrictEqual(marked.listed, expected);
        assert.deepStrictEqual(marked.bands, [3, 4, 5]);
        assert.ok(marked.invalid === "true" && marked.download, "the script is not shown as bad");
        assert.deepStrictEqual(await picture(page), good, "a bad script changed the picture");
        // The message's line button selects the bad line in the editor.
        await page.click("#messages li[data-line='4'] button");
        assert.strictEqual(await page.evaluate(() => {
            const e = document.getElementById("script");
            return e.value.slice(e.selectionStart, e.selectionEnd);
        }), "line 0 0 10");
        await page.screenshot({path: path.join(work, "playground-bad.png")});
    } finally {
        await context.close();
    }
});

test("playground: Share's link reopens the script, a damaged one is said so; Download gives zfdk-draw's PNG file", async () => {
    const script = "cls 1\nkreis 160 100 60 14\nprintu 120 96 15 1 \"\\\"zfdk\\\" \\x41\"  # quotes\n" +
                   "getpunkt 160 40\n";
    const native = runDraw(script);
    assert.strictEqual(native.status, 0, native.stderr);
    const {context, page} = await openPage({}, "playground.html");
    let link;
    try {
        await typeScript(page, script);
        await page.click("#share");
        // The link is packed after the click returns: compression streams are asynchronous.
        await page.waitForFunction(() => document.getElementById("link").value !== "");
        link = await page.inputValue("#link");
        assert.match(link, /\/playground\.html#script=[A-Za-z0-9_-]+$/);
        assert.strictEqual(page.url(), link);
        const [download] = await Promise.all([page.waitForEvent("download"), page.click("#png")]);
        const saved = path.join(work, "playground-download.png");
        await download.saveAs(saved);
        assert.ok(fs.readFileSync(saved).equals(native.png), "the PNG is not zfdk-draw's file");
    } finally {
        await context.close();
    }
    // Opened on a phone.
    const {context: other, page: opened} = await openPage(
        {viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true, deviceScaleFactor: 3}, "", link);
    try {
        await assertSharp(opened, "a phone");
        assert.strictEqual(await opened.inputValue("#script"), script);
        assertSamePicture(await picture(opened), native.png, "the shared script");
        assert.strictEqual(await playgroundValues(opened), native.stdout);
        // A damaged link is said to be one and leaves the script alone.
        await opened.evaluate(() => { location.hash = "#script=no!such~data"; });
        await opened.waitForFunction(() => window.zfdk.status().includes("damaged"));
        assert.strictEqual(await opened.inputValue("#script"), script);
    } finally {
        await other.close();
    }
});

// A recording in a link: raw DEFLATE, base64url without padding.
const recLink = (text) => `${base}/index.html#rec=${zlib.deflateRawSync(text).toString("base64url")}`;
const frameHashes = (page) => page.evaluate(() => window.zfdk.frameHashes());
const nativeHashes = (run) => run.lines.map((l) => l + "\n").join("");

// Plays a recording to its end (sped up fourfold, which changes no picture); its pictures,
// the text at the end and the status said.
async function watchToEnd(page) {
    await page.selectOption("#speed", "4");
    await page.waitForFunction(() => window.zfdk.credits() !== null, null, {timeout: 60000});
    return {hashes: await frameHashes(page), text: await page.textContent("#terminal"),
            said: await page.evaluate(() => window.zfdk.status())};
}

test("watch: a #rec= link plays as natively, the player's input left out; Share's link too", async () => {
    const input = fs.readFileSync(path.join(__dirname, "../../demo/demo.input"), "utf8");
    const expected = runNative(input);
    assert.strictEqual(expected.status, 0);
    const {context, page} = await openPage({}, "", recLink(input));
    try {
        await context.grantPermissions(["clipboard-read", "clipboard-write"]);
        assert.match(await page.evaluate(() => window.zfdk.status()), /^Watching/);
        // Keys, a click on the picture and the Key button: none reaches the program.
        await page.keyboard.press("Escape");
        const centre = await pagePoint(page, 40, 40);
        await page.mouse.click(centre.x, centre.y, {button: "right"});
        await page.click("#key");
        const watched = await watchToEnd(page);
        assert.strictEqual(watched.hashes, nativeHashes(expected));
        assert.strictEqual(await page.evaluate(() => window.zfdk.credits()), expected.stdout);
        const events = (text) => text.split("\n").filter((l) => /^\d/.test(l)).join("\n");
        assert.strictEqual(events(await page.evaluate(() => window.zfdk.recording())), events(input));

        await page.click("#share");
        // The link is packed after the click returns: compression streams are asynchronous.
        await page.waitForFunction(() => document.getElementById("link").value !== "");
        const link = await page.inputValue("#link");
        assert.ok(await page.isVisible("#link"), "the link is not offered to copy");
        assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), link);
        assert.ok(link.startsWith(`${base}/index.html#rec=`), link);
        const again = await context.newPage();
        await again.goto(link);
        await again.waitForFunction(() => window.zfdk.pictures() >= 1);
        assert.strictEqual((await watchToEnd(again)).hashes, nativeHashes(expected));
    } finally {
        await context.close();
    }
});

test("watch: a file through Open, to where the recording ends; bad files and links say why", async () => {
    const {context, page} = await openPage();
    try {
        // Ends where the native build stops with status 3: the result screen's key wait.
        const input = "100 key 32\n1000 key 32\n";
        const expected = runNative(input);
        assert.strictEqual(expected.status, 3);
        const open = async (name, text) => {
            const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#open")]);
            await Promise.all([page.waitForNavigation(),
                               chooser.setFiles({name, mimeType: "text/plain", buffer: Buffer.from(text)})]);
            await page.waitForSelector("#terminal", {state: "visible"});
        };
        await open("short.input", input);
        const watched = await watchToEnd(page);
        assert.strictEqual(watched.hashes, nativeHashes(expected));
        assert.match(watched.text, /The recording ended/);
        assert.match(watched.said, /The recording ended/);

        // A bad line: the native reader's words, with the file's name and the line.
        const bad = "0 key 32\n10 jump\n";
        const file = path.join(work, "bad.input");
        fs.writeFileSync(file, bad);
        const native_ = spawnSync(native, ["--headless", "--input", file]);
        const complaint = native_.stderr.toString().trim().replace(file, "bad.input");
        assert.match(complaint, /^bad\.input:2: unknown event 'jump'/);
        await open("bad.input", bad);
        assert.strictEqual(await page.textContent("#terminal"), `This recording cannot be played: ${complaint}`);
        assert.ok(await page.isVisible("#again"));

        for (const [address, words] of [[recLink("5 key 300\n"), "link:1: key code '300'"],
                                        [`${base}/index.html#rec=AAAA-_x`, "damaged"],
                                        // a short link that unpacks into more than the heap holds
                                        [recLink("A".repeat(32 << 20)), "link: larger than 1048576 bytes"]]) {
            await page.goto("about:blank");
            await page.goto(address);
            await page.waitForSelector("#terminal", {state: "visible"});
            assert.ok((await page.textContent("#terminal")).includes(words), address);
            assert.ok((await page.evaluate(() => window.zfdk.status())).includes(words));
        }
    } finally {
        await context.close();
    }
});

let base;
(async () => {
    nativeRun = runNative("100 key 32\n1000 key 32\n1200 key 32\n");
    assert.strictEqual(nativeRun.status, 0);
    const server = await serve(site);
    base = `http://127.0.0.1:${server.address().port}`;
    let failed = 0;
    for (const t of tests) {
        try {
            await t.fn();
            console.log(`PASS ${t.name}`);
        } catch (e) {
            failed++;
            console.log(`FAIL ${t.name}\n  ${e.stack}`);
        }
    }
    server.close();
    console.log(`screenshots and files in ${work}`);
    process.exit(failed === 0 ? 0 : 1);
})();
