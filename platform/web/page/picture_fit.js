// The 320 x 200 picture in a room of `width` x `height` CSS pixels at 4:3, as every window
// shows it. Device pixels per picture column: a whole number where that fills at least three
// quarters of the room, else all the room (a small or upright phone), the canvas then at the
// next whole number and scaled down by the browser; always a whole number when `sharp` (a
// room that is not the screen's, where a smaller picture loses nothing). The canvas holds the
// picture at the whole-number scale; the page shows it 1.2 times as high, and the browser's
// smooth scaling of that stretch blends rows only, as columns map one to one.
"use strict";
function fitPicture(canvas, width, height, sharp = false) {
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min((width * ratio) / 320, (height * ratio) / (200 * 1.2));
    const size = Math.floor(fit) >= (sharp ? 1 : 0.75 * fit) ? Math.floor(fit) : fit;
    const scale = Math.max(1, Math.ceil(size));
    canvas.width = 320 * scale;
    canvas.height = 200 * scale;
    canvas.style.width = (320 * size) / ratio + "px";
    canvas.style.height = (200 * 1.2 * size) / ratio + "px";
}
