// The page around a program (the game, the showcase, or a program on the kit): it puts each
// presented picture into the canvas as the core draws it (the sharp look, a whole-number scale
// with only the 4:3 stretch blending rows, or the CRT look), queues the player's pointer,
// buttons and keys for the program, and offers fullscreen, a screenshot, a key press, the CRT
// look, the screen keyboard, the speed, the recording, a link to share it, and watching a
// recording (a #rec= link, a file opened or dropped). It says in words what the picture
// shows, as the program words it, and plainly why when the program cannot start or a recording
// cannot be played.
// window.zfdk lets tests and measurements read what the program showed and did, and when.
"use strict";
(() => {
    const W = 320;
    const H = 200;
    const stage = document.getElementById("stage");
    const canvas = document.getElementById("screen");
    const textArea = document.getElementById("text");
    const terminal = document.getElementById("terminal");
    const status = document.getElementById("status");
    const $ = (id) => document.getElementById(id);

    const context = canvas.getContext("2d");
    let graphics = false;

    function layout() {
        const room = stage.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        fitPicture(canvas, room.width, room.height);
        // The sharp look: the picture at the whole-number scale stretched 1.2 times as high, as
        // the core draws it (host.present). The canvas is as large as shown, its columns the
        // screen's, so the browser copies it to the screen as it is (a canvas it had to scale
        // by a hair, a width layout cannot give exactly, would be filtered across columns); at
        // a whole scale it has a column per picture column instead, which the browser widens
        // to the same pixels by repeating each (pixelated), for a canvas a scale's width
        // smaller to put and to hand to the compositor. The CRT look: the core draws the
        // canvas, a pixel for every device pixel it covers (host.frame).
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

    // The core's pixels of the sharp look, `bytes` (R, G, B, A) of a width x height canvas:
    // the rectangles `rects` (x, y, w, h each). The browser then paints and composes only
    // those.
    function put(bytes, width, height, rects) {
        const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset,
                                                          bytes.length), width, height);
        for (let k = 0; k < rects.length; k += 4) {
            context.putImageData(image, 0, 0, rects[k], rects[k + 1], rects[k + 2], rects[k + 3]);
        }
    }
    // The whole canvas at its new size, drawn by the core from the picture last presented.
    function putAll() {
        const at = program._zfdk_sharp_canvas?.(canvas.width, canvas.height);
        if (at) {
            const {width, height} = canvas;
            put(program.HEAPU8.subarray(at, at + 4 * width * height), width, height,
                [0, 0, width, height]);
        }
    }

    // The bar's CRT button: the look of the windows' --look crt, drawn by the core, off at
    // first. Screenshots and window.zfdk.picture() stay the plain picture.
    const crtButton = $("crt");
    const crtOn = () => crtButton?.getAttribute("aria-pressed") === "true";
    crtButton?.addEventListener("click", () => {
        crtButton.setAttribute("aria-pressed", String(!crtOn()));
        push({type: "look", crt: crtOn()});
        layout();
        canvas.focus({preventScroll: true});  // keys go on to the program
    });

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

    // When each picture was presented (performance.now(), ms since navigation), for measuring.
    const presentedAt = [];
    function presented() {
        listenForPads(false);
        if (presentedAt.length < 100000) {
            presentedAt.push(performance.now());
        }
    }
    // 0xAARRGGBB as a canvas's bytes R, G, B, A.
    const rgba = (c) => (c & 0xff00ff00) | ((c >> 16) & 0xff) | ((c & 0xff) << 16);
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
        // The picture in the CRT look, width x height device pixels in 32-bit colour, of which
        // the rectangles in `rects` (x, y, w, h each) changed; one drawn for a canvas since
        // resized is left out, as the core draws again for the new size.
        frame(argb, width, height, rects) {
            if (width !== canvas.width || height !== canvas.height) {
                return;
            }
            presented();
            for (let k = 0; k < rects.length; k += 4) {
                const [x, y, w, h] = rects.subarray(k, k + 4);
                const part = new ImageData(w, h);
                const out = new Uint32Array(part.data.buffer);
                for (let j = 0; j < h; j++) {
                    for (let i = 0, at = (y + j) * width + x; i < w; i++) {
                        out[j * w + i] = rgba(argb[at + i]);
                    }
                }
                context.putImageData(part, x, y);
            }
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

    // Pointer, pen and touch over the stage: the place over the canvas in CSS pixels, with what
    // the program needs to find the picture's pixel under it by the same rule as every window.
    let buttons = 0;
    function place(e) {
        const r = canvas.getBoundingClientRect();
        return {type: "pointer", x: e.clientX - r.left, y: e.clientY - r.top};
    }
    function pointer(e, down) {
        if (!e.isPrimary || finished || !graphics) {
            return;
        }
        push(place(e));
        // A touch holds the left button while the finger is down.
        const now = e.pointerType === "touch" ? (down ? 1 : 0) : (e.buttons & 7);
        if (now !== buttons) {
            buttons = now;
            push({type: "buttons", buttons, held: e.pointerType !== "mouse"});
        }
        e.preventDefault();
    }
    // A press on the picture keeps the pointer for the picture until the release, so aiming
    // may leave it; presses elsewhere (the buttons after the program) stay theirs. While the
    // program waits for a key, a press on the picture is that key as well: the picture asks
    // for one, and with a mouse or a finger in hand the picture is what a player presses.
    stage.addEventListener("pointerdown", (e) => {
        if (e.target !== canvas) {
            return;
        }
        const waiting = wake !== null && queue.length === 0;
        canvas.setPointerCapture(e.pointerId);
        canvas.focus({preventScroll: true});
        pointer(e, true);
        if (waiting && e.isPrimary && e.button === 0 && graphics && !finished) {
            pressSpace();
        }
    });
    stage.addEventListener("pointermove", (e) => pointer(e, e.pointerType !== "touch" || buttons !== 0));
    stage.addEventListener("pointerup", (e) => pointer(e, false));
    stage.addEventListener("pointercancel", (e) => pointer(e, false));
    stage.addEventListener("contextmenu", (e) => e.preventDefault());

    // Keys go to the program while the picture has focus (it takes it at the start and on a
    // press), by their physical names and the text they type; Tab too, as the program's 9.
    // The browser keeps its own F5, F11 and F12, shortcuts with the system key, and zoom and
    // find (Ctrl with + - 0 F); Ctrl+F5 is the screenshot's, as in the window, not a reload.
    // Clicking the bar, or the program's end, lets Tab reach the buttons.
    const browserKeys = ["Equal", "Minus", "Digit0", "NumpadAdd", "NumpadSubtract", "Numpad0",
                         "KeyF"];
    canvas.addEventListener("keydown", (e) => {
        const screenshotKey = e.code === "F5" && e.ctrlKey && !e.altKey && !e.shiftKey;
        if (finished || e.metaKey || (["F5", "F11", "F12"].includes(e.code) && !screenshotKey) ||
            (e.ctrlKey && !e.altKey && browserKeys.includes(e.code))) {
            return;
        }
        const single = [...e.key].length === 1;
        const typed = single && ((!e.ctrlKey && !e.altKey) || e.getModifierState("AltGraph"));
        const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                     (e.getModifierState("NumLock") ? 8 : 0);
        push({type: "key", code: e.code, text: typed ? e.key : "", mods});
        e.preventDefault();
    });

    // A hidden page stands the machine still (its clock too), and it goes on when shown.
    document.addEventListener("visibilitychange", () => push({type: "hidden", hidden: document.hidden}));

    // --- Gamepads -------------------------------------------------------------------------
    // The first pad's state goes to the program whenever it changes; the program moves the
    // pointer and presses the button and the key with it, as in every window. The Gamepad API
    // is polled. Standard layout: axes 0 and 1 the left stick, buttons 0 ... 3 south, east,
    // west, north, 7 the right trigger, 9 Start, 12 ... 15 the d-pad up, down, left, right.
    let padSent = JSON.stringify({x: 0, y: 0, trigger: 0, bits: 0});
    function pollPad() {
        const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
        const pad = pads.find((p) => p && p.connected);
        const state = {x: 0, y: 0, trigger: 0, bits: 0};
        if (pad && !finished) {
            const held = (i) => Boolean(pad.buttons[i] && pad.buttons[i].pressed);
            state.x = pad.axes[0] || 0;
            state.y = pad.axes[1] || 0;
            state.trigger = pad.buttons[7] ? pad.buttons[7].value : 0;
            [12, 13, 14, 15, 0, 1, 2, 3, 9].forEach((b, i) => {
                state.bits |= held(b) ? 1 << i : 0;
            });
        }
        const sent = JSON.stringify(state);
        if (sent !== padSent) {
            padSent = sent;
            push({type: "pad", ...state});
        }
    }
    // Polled only while a pad is there, and pads are listened for only while the program
    // waits for a key (the title, the result, a screen of the showcase: where a pad's player
    // starts) or a pad is there: listening keeps the browser reading its devices 60 times a
    // second, a large share of what showing the game costs it (docs/BENCHMARKS.md).
    let padTimer = 0;
    let padListening = false;
    function padConnected() {
        padTimer = padTimer || setInterval(pollPad, 16);
    }
    function padDisconnected() {
        pollPad();  // a pad that went away is released
        if (padTimer && !navigator.getGamepads().some((p) => p && p.connected)) {
            clearInterval(padTimer);
            padTimer = 0;
        }
    }
    function listenForPads(on) {
        on = on || padTimer !== 0;
        if (on !== padListening) {
            padListening = on;
            const listen = on ? addEventListener : removeEventListener;
            listen("gamepadconnected", padConnected);
            listen("gamepaddisconnected", padDisconnected);
        }
    }
    listenForPads(true);
    // --- end of gamepads -----------------------------------------------------------------

    function download(blob, name) {
        const a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    }

    const program = {zfdkHost: host, print: (line) => out.push(line + "\n"),
                     printErr: (line) => console.warn(line)};
    $("fullscreen").addEventListener("click", () => {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            document.documentElement.requestFullscreen();
        }
    });
    // The Screenshot button is Print Screen, which the core hands back as host.screenshot.
    $("screenshot").addEventListener("click", () => {
        push({type: "key", code: "PrintScreen", text: "", mods: 0});
    });
    function pressSpace() {
        if (!finished) {
            push({type: "key", code: "Space", text: " ", mods: 0});
        }
    }
    $("bar").addEventListener("pointerdown", (e) => {
        if (e.target === e.currentTarget) {
            e.currentTarget.focus();
        }
    });
    $("key").addEventListener("click", () => {
        pressSpace();
        canvas.focus({preventScroll: true});  // later keys go to the program
    });

    // The screen keyboard of a touch screen, through a field of its own: what it types goes
    // to the program character by character, Enter, Backspace and Escape as those keys.
    const typing = $("typing");
    if (typing) {
        $("keyboard").addEventListener("click", () => typing.focus());
        const named = {Enter: "Enter", Backspace: "Backspace", Escape: "Escape", Tab: "Tab"};
        typing.addEventListener("keydown", (e) => {
            const code = named[e.key];
            if (code && !finished) {
                push({type: "key", code, text: "", mods: 0});
                e.preventDefault();
            }
        });
        typing.addEventListener("input", () => {
            for (const c of finished ? "" : typing.value) {
                push({type: "key", code: "", text: c, mods: 0});
            }
            typing.value = "";
        });
    }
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
    // Slow motion or fast, for playing and for skimming a recording.
    const speed = $("speed");
    if (speed) {
        const choose = () => push({type: "speed", speed: Number(speed.value)});
        speed.addEventListener("change", choose);
        choose();  // a browser may bring back the choice over a reload
    }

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
        frameHashes: () => (started ? program.UTF8ToString(program._zfdk_frame_hashes()) : ""),
        status: () => said,
        credits: () => credits,
        presentedAt: () => presentedAt.slice(),
    };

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
})();
