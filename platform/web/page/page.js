// The page around the program (the game, or the showcase): it draws each presented picture
// into the canvas at a whole-number scale with only the 4:3 stretch blending rows, queues the
// player's pointer, buttons and keys for the program, and offers fullscreen, a screenshot, a
// key press and the recording. window.zfdk lets tests and measurements read what the program
// showed and did, and when.
"use strict";
(() => {
    const W = 320;
    const H = 200;
    const stage = document.getElementById("stage");
    const canvas = document.getElementById("screen");
    const textArea = document.getElementById("text");
    const terminal = document.getElementById("terminal");

    // The picture as presented (cursor included).
    const picture = document.createElement("canvas");
    picture.width = W;
    picture.height = H;
    const pictureContext = picture.getContext("2d");
    const image = pictureContext.createImageData(W, H);
    const pixels = new Uint32Array(image.data.buffer);
    const context = canvas.getContext("2d");
    let graphics = false;

    function layout() {
        const ratio = window.devicePixelRatio || 1;
        const room = stage.getBoundingClientRect();
        const scale = Math.max(1, Math.floor(Math.min((room.width * ratio) / W,
                                                      (room.height * ratio) / (H * 1.2))));
        canvas.width = W * scale;
        canvas.height = H * scale;
        // Smaller than one device pixel per picture pixel only where the screen is that small.
        const fit = Math.min(1, (room.width * ratio) / canvas.width,
                             (room.height * ratio) / (canvas.height * 1.2));
        canvas.style.width = (canvas.width * fit) / ratio + "px";
        canvas.style.height = (canvas.height * 1.2 * fit) / ratio + "px";
        draw();
    }

    // The canvas holds the picture at the whole-number scale; the page shows it 1.2 times as
    // high, and the browser's smooth scaling of that stretch blends rows only, as columns map
    // one to one.
    function draw() {
        context.imageSmoothingEnabled = false;
        context.drawImage(picture, 0, 0, canvas.width, canvas.height);
    }

    // Input for the program, taken in at its next platform call.
    const queue = [];
    let wake = null;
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
    let finished = false;
    const out = [];  // the program's stdout, line by line (the runtime hands over whole lines)
    let credits = null;

    const host = {
        // The picture in 32-bit colour (0xAARRGGBB); only rows top ... bottom changed.
        present(argb, top, bottom) {
            if (presentedAt.length < 100000) {
                presentedAt.push(performance.now());
            }
            for (let i = top * W, end = (bottom + 1) * W; i < end; i++) {
                const c = argb[i];
                pixels[i] = (c & 0xff00ff00) | ((c >> 16) & 0xff) | ((c & 0xff) << 16);
            }
            pictureContext.putImageData(image, 0, 0, 0, top, W, bottom - top + 1);
            draw();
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
        finished() {
            finished = true;
            credits = out.join("");
            canvas.hidden = true;
            terminal.textContent = credits;
            textArea.hidden = false;
        },
    };

    // Pointer, pen and touch over the stage: the place over the canvas in CSS pixels, with what
    // the program needs to find the picture's pixel under it by the same rule as every window.
    let buttons = 0;
    function place(e) {
        const r = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        return {type: "pointer", x: e.clientX - r.left, y: e.clientY - r.top, ratio,
                width: r.width * ratio, height: r.height * ratio};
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
    stage.addEventListener("pointerdown", (e) => {
        stage.setPointerCapture(e.pointerId);
        pointer(e, true);
    });
    stage.addEventListener("pointermove", (e) => pointer(e, e.pointerType !== "touch" || buttons !== 0));
    stage.addEventListener("pointerup", (e) => pointer(e, false));
    stage.addEventListener("pointercancel", (e) => pointer(e, false));
    stage.addEventListener("contextmenu", (e) => e.preventDefault());

    // Keys by their physical names and the text they type; the browser keeps its own F5,
    // F11 and F12 and shortcuts with the system key.
    document.addEventListener("keydown", (e) => {
        if (finished || e.metaKey || ["F5", "F11", "F12"].includes(e.code)) {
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
    setInterval(pollPad, 16);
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
    document.getElementById("fullscreen").addEventListener("click", () => {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            document.documentElement.requestFullscreen();
        }
    });
    document.getElementById("screenshot").addEventListener("click", () => {
        picture.toBlob((blob) => download(blob, document.body.dataset.program + "-screenshot.png"),
                       "image/png");
    });
    document.getElementById("key").addEventListener("click", (e) => {
        e.currentTarget.blur();  // a later Space goes to the program, not to this button again
        if (!finished) {
            push({type: "key", code: "Space", text: " ", mods: 0});
        }
    });
    document.getElementById("recording").addEventListener("click", () => {
        download(new Blob([window.zfdk.recording()], {type: "text/plain"}),
                 document.body.dataset.program + "-session.input");
    });
    document.getElementById("again").addEventListener("click", () => location.reload());

    window.zfdk = {
        recording: () => (program._zfdk_recording ? program.UTF8ToString(program._zfdk_recording())
                                                  : ""),
        picture: () => {
            if (!program._zfdk_picture) {
                return null;  // the program has not started yet
            }
            const at = program._zfdk_picture();
            return {indices: program.HEAPU8.slice(at, at + W * H),
                    palette: program.HEAPU8.slice(at + W * H, at + W * H + 768)};
        },
        pictures: () => (program._zfdk_pictures ? program._zfdk_pictures() : 0),
        credits: () => credits,
        presentedAt: () => presentedAt.slice(),
    };

    createZfdk(program);  // first: the module loads while the page lays itself out
    window.addEventListener("resize", layout);
    layout();
})();
