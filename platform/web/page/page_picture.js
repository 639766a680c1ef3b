// The page around a program (the game, the showcase, or a program on the kit) is a script in
// files by job, which cmake/web_site.cmake makes one script, enclosed in one function, so the
// files share their names and none reaches the page's globals. This file is the picture out:
// the page's elements, and each presented picture drawn into the canvas at a whole-number
// scale with only the 4:3 stretch blending rows (the CRT look the core draws).
"use strict";
const W = 320;
const H = 200;
const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const textArea = document.getElementById("text");
const terminal = document.getElementById("terminal");
const status = document.getElementById("status");
const $ = (id) => document.getElementById(id);

// The picture as presented (cursor included).
const picture = document.createElement("canvas");
picture.width = W;
picture.height = H;
const pictureContext = picture.getContext("2d");
const image = pictureContext.createImageData(W, H);
const pixels = new Uint32Array(image.data.buffer);
const context = canvas.getContext("2d");

// Laid out once the program can tell the fit, when its runtime is up (page_start.js).
let fits = false;
function layout() {
    if (!fits) {
        return;
    }
    const room = stage.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    fitPicture(program, canvas, room.width, room.height);
    // The sharp look: the picture at the whole-number scale in `sharp`, and the 4:3 stretch
    // drawn into the canvas (see draw). The canvas is as large as shown, its columns the
    // screen's; at a whole scale it has a column per picture column instead, which the
    // browser widens to the same pixels by repeating each (pixelated), for a canvas a
    // scale's width smaller to draw and to hand to the compositor. The CRT look: the core
    // draws the canvas, a pixel for every device pixel it covers (host.frame).
    const whole = Math.abs(parseFloat(canvas.style.width) * ratio - canvas.width) < 0.01;
    const narrow = whole && !crtOn();
    sharp.width = narrow ? W : canvas.width;
    sharp.height = canvas.height;
    canvas.width = sharp.width;
    canvas.height = (canvas.height * 6) / 5;
    canvas.style.imageRendering = narrow ? "pixelated" : "";
    alignCorner(ratio);
    const r = canvas.getBoundingClientRect();
    const view = {type: "view", ratio, width: r.width * ratio, height: r.height * ratio};
    if (crtOn()) {
        canvas.width = Math.round(view.width);
        canvas.height = Math.round(view.height);
    } else {
        draw();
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

// The picture at the whole-number scale, then stretched 1.2 times as high into the canvas
// with smoothing, which blends rows only, as columns map one to one. The canvas is as large
// as shown (or a whole number of times narrower, see layout), so the browser copies it to
// the screen as it is: a canvas it had to scale by a hair (a width layout cannot give
// exactly) would be filtered across columns too. Only the picture's rows top ... bottom
// are drawn again, and the canvas rows they reach: the browser then paints and composes
// only that band. The band is a clip, so every pixel comes out as a whole draw makes it.
const sharp = document.createElement("canvas");
const sharpContext = sharp.getContext("2d");
function band(c, from, to) {
    c.save();
    c.beginPath();
    c.rect(0, from, c.canvas.width, to - from);
    c.clip();
}
function draw(top = 0, bottom = H - 1) {
    const scale = sharp.height / H;
    const stretch = canvas.height / sharp.height;
    band(sharpContext, top * scale, (bottom + 1) * scale);
    sharpContext.imageSmoothingEnabled = false;
    sharpContext.drawImage(picture, 0, 0, sharp.width, sharp.height);
    sharpContext.restore();
    band(context, Math.floor(top * scale * stretch) - 2,
         Math.ceil((bottom + 1) * scale * stretch) + 2);
    context.imageSmoothingEnabled = true;
    context.drawImage(sharp, 0, 0, canvas.width, canvas.height);
    context.restore();
}
