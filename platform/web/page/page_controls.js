// The page's controls (a part of the page's script, see page_picture.js): the player's
// pointer, buttons, keys and pads queued for the program, and the bar's fullscreen,
// screenshot, key, screen keyboard, CRT look and speed.
"use strict";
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
// Slow motion or fast, for playing and for skimming a recording.
const speed = $("speed");
if (speed) {
    const choose = () => push({type: "speed", speed: Number(speed.value)});
    speed.addEventListener("change", choose);
    choose();  // a browser may bring back the choice over a reload
}
