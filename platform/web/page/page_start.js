// The page's start, after every other part of its script (see page_picture.js): the program,
// with a recording to watch if there is one, the picture's layout as the room changes, and
// the site kept for offline play.
"use strict";
program.onAbort = (what) => failed(what);
// first: the module loads while the page lays itself out
recordingToWatch().then((recording) => {
    if (typeof createZfdk !== "function") {
        failed("its script did not load");
        return;
    }
    if (recording) {
        watching = recording;
        program.zfdkWatch = recording;
        document.body.classList.add("watching");
    }
    createZfdk(program).then(() => {
        started = true;
        describe();
    }, (e) => failed(e && e.message));
}, (e) => refuse(e.message));
new ResizeObserver(layout).observe(stage);
layout();
canvas.focus({preventScroll: true});
const oneFile = $("download")?.getAttribute("href");
if (location.protocol === "file:") {
    $("download")?.remove();  // this copy is already on disk
} else if ("serviceWorker" in navigator && document.querySelector("link[rel=manifest]")) {
    // The site's pages keep it for offline play; a page of one's own program has no worker.
    navigator.serviceWorker.register("sw.js").catch(() => {});
}
