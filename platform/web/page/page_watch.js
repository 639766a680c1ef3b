// Watching and sharing (a part of the page's script, see page_picture.js): the recording to
// download, a recording to watch from a #rec= link or a file opened or dropped, a link to
// share the session, and a new game; plainly why when a recording cannot be played.
"use strict";
$("recording").addEventListener("click", () => {
    download(new Blob([window.zfdk.recording()], {type: "text/plain"}),
             document.body.dataset.program + "-session.input");
});
// A new game: the page without a recording to watch.
function restart() {
    const plain = location.href.split("#")[0];
    if (plain === location.href) {
        location.reload();
    } else {
        location.href = plain;
    }
}
$("again").addEventListener("click", restart);

// --- Watching and sharing ---------------------------------------------------------------
// A recording plays from a link, index.html#rec=DATA (the input file packed by
// link_data.js), or from a file opened or dropped on the page, kept in the session's
// storage over the reload that starts the program afresh. Its bytes go to the program as
// they are, so a bad line is quoted as the native reader quotes it.
const keptFile = "zfdk-watch";
async function recordingToWatch() {
    const file = sessionStorage.getItem(keptFile);
    if (file !== null) {
        sessionStorage.removeItem(keptFile);
        const {name, binary} = JSON.parse(file);
        return {name, bytes: Uint8Array.from(binary, (c) => c.charCodeAt(0))};
    }
    if (!location.hash.startsWith("#rec=")) {
        return null;
    }
    try {
        const text = await unpackText(location.hash.slice(5));
        return {name: "link", bytes: new TextEncoder().encode(text)};
    } catch (e) {
        throw new Error("This link's recording is damaged (cut short or changed on the " +
                        "way), so it cannot be played.");
    }
}
async function watchFile(file) {
    let binary = "";
    for (const byte of new Uint8Array(await file.arrayBuffer())) {
        binary += String.fromCharCode(byte);
    }
    try {
        sessionStorage.setItem(keptFile, JSON.stringify({name: file.name, binary}));
    } catch (e) {
        refuse(`${file.name} is too large to watch here.`);
        return;
    }
    restart();
}
const open = $("open");
if (open) {
    open.addEventListener("click", () => $("open-file").click());
    $("open-file").addEventListener("change", (e) => {
        if (e.target.files[0]) {
            watchFile(e.target.files[0]);
        }
    });
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
        e.preventDefault();
        if (e.dataTransfer.files[0]) {
            watchFile(e.dataTransfer.files[0]);
        }
    });
    // A link pasted into the address bar of the open page changes only its hash.
    window.addEventListener("hashchange", () => {
        if (location.hash.startsWith("#rec=")) {
            location.reload();
        }
    });
}
$("share")?.addEventListener("click", async () => {
    const data = await packText(window.zfdk.recording());
    const link = location.href.split("#")[0] + "#rec=" + data;
    tell(await offerLink($("link"), link)
        ? "The link to this game is on the clipboard, and below."
        : "The link to this game is below, selected: copy it from there.");
});
