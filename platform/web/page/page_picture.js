// The page around a program (the game, the showcase, or a program on the kit) is a script in
// files by job, which cmake/web_site.cmake makes one script, enclosed in one function, so the
// files share their names and none reaches the page's globals. This file is the picture out:
// the page's elements, and each presented picture put into the canvas as the core draws it
// (the sharp look, a whole-number scale with only the 4:3 stretch blending rows, or the CRT
// look).
"use strict";
const W = 320;
const H = 200;
const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const textArea = document.getElementById("text");
const terminal = document.getElementById("terminal");
const status = document.getElementById("status");
const $ = (id) => document.getElementById(id);

// Desynchronized: the canvas hands its pictures to the compositor by itself, so a picture put
// does not make the browser run the whole page's frame (its lifecycle and commit on the main
// thread, the compositor's frame after it). That frame was most of what showing a picture cost
// the browser, more than the program's own work (docs/BENCHMARKS.md). The pixels are the same.
const context = canvas.getContext("2d", {desynchronized: true});

// Laid out once the program can tell the fit, when its runtime is up (page_start.js).
let fits = false;
function layout() {
    if (!fits) {
        return;
    }
    const room = stage.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    fitPicture(program, canvas, room.width, room.height);
    // The sharp look: the picture at the whole-number scale stretched 1.2 times as high, as
    // the core draws it (host.present). The canvas is as large as shown, its columns the
    // screen's, so the browser copies it to the screen as it is (a canvas it had to scale by
    // a hair, a width layout cannot give exactly, would be filtered across columns); at a
    // whole scale it has a column per picture column instead, which the browser widens to
    // the same pixels by repeating each (pixelated), for a canvas a scale's width smaller to
    // put and to hand to the compositor. The CRT look: the core draws the canvas, a pixel
    // for every device pixel it covers (host.frame).
    const whole = Math.abs(parseFloat(canvas.style.width) * ratio - canvas.width) < 0.01;
    const narrow = whole && !crtOn();
    canvas.width = narrow ? W : canvas.width;
    canvas.height = (canvas.height * 6) / 5;
    canvas.style.imageRendering = narrow ? "pixelated" : "";
    alignCorner(ratio);
    const r = canvas.getBoundingClientRect();
    const view = {type: "view", ratio, width: r.width * ratio, height: r.height * ratio};
    if (crtOn()) {
        canvas.width = Math.round(view.width);
        canvas.height = Math.round(view.height);
    } else {
        putAll();
    }
    // Where the picture is, for the core's pointer rules (a pad's motion too) and its
    // drawing of the CRT look, at every layout.
    push(view);
}

// The canvas's corner on a whole device pixel, which centring it rarely gives: layout
// places boxes in 64ths of a CSS pixel, so at 3 device pixels a CSS pixel a third cannot be
// had. The nearest device pixel that layout can place exactly is taken.
function alignCorner(ratio) {
    canvas.style.position = "relative";
    canvas.style.left = "0px";
    canvas.style.top = "0px";
    const r = canvas.getBoundingClientRect();
    const offset = (at) => {
        const nearest = Math.round(at * ratio);
        for (let step = 0; step < 64; step++) {
            for (const device of [nearest + step, nearest - step]) {
                const css = Math.round((device / ratio) * 64) / 64;
                if (Math.abs(css * ratio - device) < 1e-9) {
                    return css - at + "px";
                }
            }
        }
        return "0px";
    };
    canvas.style.left = offset(r.left);
    canvas.style.top = offset(r.top);
}

// The core's pixels of either look, `bytes` (R, G, B, A) of a width x height canvas: the
// rectangles `rects` (x, y, w, h each). The browser then paints and composes only those.
function put(bytes, width, height, rects) {
    const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset,
                                                      bytes.length), width, height);
    for (let k = 0; k < rects.length; k += 4) {
        context.putImageData(image, 0, 0, rects[k], rects[k + 1], rects[k + 2], rects[k + 3]);
    }
}
// The whole canvas at its new size, drawn by the core from the picture last presented (none
// before the first, when the program's runtime may not be up yet).
function putAll() {
    if (presentedAt.length === 0) {
        return;
    }
    const at = program._zfdk_sharp_canvas(canvas.width, canvas.height);
    if (at) {
        const {width, height} = canvas;
        put(program.HEAPU8.subarray(at, at + 4 * width * height), width, height,
            [0, 0, width, height]);
    }
}
