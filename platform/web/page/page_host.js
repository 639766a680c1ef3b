// The page's host for the program (a part of the page's script, see page_picture.js): the
// `host` the core calls (the pictures, the input queue and its wait, the end, the
// screenshot), the program's module and its words about what the picture shows, as the
// program words them, and plainly why when the program cannot start. window.zfdk lets tests
// and measurements read what the program showed and did, and when.
"use strict";
// Input for the program, taken in at its next platform call; while a recording plays the
// core leaves the player's own out.
const queue = [];
let wake = null;
let watching = null;  // the recording handed to the program: {name, bytes}
function push(event) {
    queue.push(event);
    if (wake) {
        const w = wake;
        wake = null;
        w();
    }
}
let graphics = false;

// When each picture was presented (performance.now(), ms since navigation), for measuring.
const presentedAt = [];
function presented() {
    listenForPads(false);
    if (presentedAt.length < 100000) {
        presentedAt.push(performance.now());
    }
}
let finished = false;
const out = [];  // the program's stdout, line by line (the runtime hands over whole lines)
let credits = null;

const host = {
    // The picture in the sharp look, the canvas's `bytes` as the core drew them for a
    // width x height canvas, of which the rectangles in `rects` changed; drawn for another
    // size (or none yet), the whole canvas is put at its size.
    present(bytes, width, height, rects) {
        presented();
        if (width !== canvas.width || height !== canvas.height) {
            putAll();
        } else {
            put(bytes, width, height, rects);
        }
    },
    // The picture in the CRT look, the canvas's `bytes` for width x height device pixels, of
    // which the rectangles in `rects` changed; one drawn for a canvas since resized is left
    // out, as the core draws again for the new size.
    frame(bytes, width, height, rects) {
        if (width !== canvas.width || height !== canvas.height) {
            return;
        }
        presented();
        put(bytes, width, height, rects);
    },
    mode(on) {
        graphics = on;
        canvas.hidden = !on;
    },
    nextInput() {
        return queue.shift();
    },
    // Resolves when input arrives, or after `timeout` ms.
    waitInput(timeout) {
        listenForPads(true);
        if (queue.length > 0) {
            return Promise.resolve();
        }
        return new Promise((r) => {
            const timer = setTimeout(() => { wake = null; r(); }, timeout);
            wake = () => { clearTimeout(timer); r(); };
        });
    },
    pointerShown(shown) {
        canvas.style.cursor = shown ? "default" : "none";
    },
    // How the session ended: the program's last words, or where a replay stops for want
    // of input (status 3, as --input ends), that the recording ended.
    finished(code) {
        credits = out.join("");
        const dry = watching && code === 3;
        end(dry ? credits + "The recording ended.\n" : credits, !dry);
        if (dry) {
            tell("The recording ended.");
        } else {
            tell(credits.trim() ? "The program has ended; its last words are below." :
                                  "The program has ended.");
        }
    },
    // Print Screen: the picture as an indexed PNG with the registers as its palette, under
    // the window's names zfdk-0001.png, zfdk-0002.png, ... (counted on in the browser's
    // storage, as the browser's downloads folder cannot be read).
    async screenshot(indices, dac) {
        const n = Number(localStorage.getItem("zfdk-screenshots") || 0) % 9999 + 1;
        localStorage.setItem("zfdk-screenshots", n);
        download(await indexedPng(indices, dac), `zfdk-${String(n).padStart(4, "0")}.png`);
    },
    // The recording cannot be played: its first bad line, as FILE:LINE: CAUSE.
    refused(why) {
        refuse(`This recording cannot be played: ${why}`);
    },
};
// The picture gives way to the text at the end; `german` for the credits.
function end(text, german) {
    finished = true;
    canvas.hidden = true;
    terminal.textContent = text;
    terminal.lang = german ? "de" : "en";
    textArea.hidden = false;
    document.body.classList.add("finished");
}
function refuse(why) {
    end(why, false);
    $("share")?.remove();
    status.className = "quiet";  // read out; shown above already
    tell(why);
}

const program = {zfdkHost: host, print: (line) => out.push(line + "\n"),
                 printErr: (line) => console.warn(line)};

// What the picture shows, in words, for the picture's label and a polite live region: as
// the program says it (ProgramInfo::describe), else what its page says (data-running).
let started = false;  // the runtime is up and the program's main has begun
let said = "";
function tell(text) {
    if (text !== said) {
        said = text;
        status.textContent = text;
        canvas.setAttribute("aria-label", text);
    }
}
function describe() {
    if (finished || !started) {
        return;
    }
    status.className = "quiet";
    const words = program.UTF8ToString(
        program._zfdk_describe(wake !== null, watching !== null, program._zfdk_pictures()));
    tell(words || document.body.dataset.running || "The program is running.");
}
setInterval(describe, 500);

// The program cannot start: the browser refuses the wasm of a page opened from disk, or
// lacks WebAssembly. Say so, and what to do.
function failed(reason) {
    if (started || finished) {
        return;
    }
    status.className = "";
    status.setAttribute("role", "alert");
    // A page with a Download link has its program as one file that works from disk.
    const disk = "A browser will not start the program from a page opened from disk beside " +
        "its files. " + (oneFile ? `Open ${oneFile} instead (one file that works from disk: ` +
                                   "the Download link of the served page), or serve" : "Serve") +
        " this folder, ";
    tell(location.protocol === "file:"
        ? disk + "for example with python3 -m http.server --directory FOLDER 8000, and open " +
          "http://127.0.0.1:8000/."
        : `The program could not start (${reason}). It needs a browser with WebAssembly; ` +
          "reloading the page may help.");
}

window.zfdk = {
    recording: () => (started ? program.UTF8ToString(program._zfdk_recording()) : ""),
    picture: () => {
        if (!started) {
            return null;  // the program has not started yet
        }
        const at = program._zfdk_picture();
        return {indices: program.HEAPU8.slice(at, at + W * H),
                palette: program.HEAPU8.slice(at + W * H, at + W * H + 768)};
    },
    pictures: () => (started ? program._zfdk_pictures() : 0),
    // Of a recording watched: a --frame-hashes line per picture; none in play.
    frameHashes: () => (started ? program.UTF8ToString(program._zfdk_frame_hashes()) : ""),
    status: () => said,
    credits: () => credits,
    presentedAt: () => presentedAt.slice(),
};
