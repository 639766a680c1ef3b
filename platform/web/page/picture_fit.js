// The 320 x 200 picture in a room of `width` x `height` CSS pixels at 4:3, as the core fits it
// (fit_in_room in platform/view/view_geometry.h, through the program's zfdk_fit): the canvas
// holds the picture at a whole-number scale and is shown at the size the rule gives. `sharp`:
// a whole number of device pixels a column wherever one fits (a room that is not the screen's).
"use strict";
function fitPicture(program, canvas, width, height, sharp = false) {
    const at = program._zfdk_fit(width, height, window.devicePixelRatio || 1, sharp ? 1 : 0);
    const [w, h, shownWidth, shownHeight] = new Float64Array(program.HEAPU8.buffer, at, 4);
    canvas.width = w;
    canvas.height = h;
    canvas.style.width = shownWidth + "px";
    canvas.style.height = shownHeight + "px";
}
