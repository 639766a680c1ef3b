// The playground page: the script in the editor is drawn by zfdk-draw's own reader and routines
// (zfdk-playground.wasm) a moment after each change; bad lines are marked with the command's
// messages, the values routines give are listed, and the picture is shown at 4:3 as the game's
// page shows its pictures, at whole device pixels. Share puts the script into the page's address (#script=DATA, as
// packText writes it); Download gives the PNG zfdk-draw -o writes. window.zfdk lets tests read
// the picture and what the script gave.
"use strict";
(() => {
    const W = 320;
    const H = 200;
    const $ = (id) => document.getElementById(id);
    const editor = $("script");
    const canvas = $("screen");
    const context = canvas.getContext("2d");
    const status = $("status");
    const picture = document.createElement("canvas");
    picture.width = W;
    picture.height = H;
    const pictureContext = picture.getContext("2d");
    const image = pictureContext.createImageData(W, H);

    const welcome = [
        "# Library calls, one a line: change one",
        "# and the picture follows.",
        "cls 1",
        "button_zep 10 10 150 70 15 8 7  # a panel",
        "printu 20 22 214 7 \"Hallo\\nWelt\"",
        "kreis 230 110 50 40",
        "dreieck 40 190 120 100 160 180 47",
        "getpunkt 230 60  # gives a value",
        "",
    ].join("\n");

    let program = null;
    let drawn = null;      // the last picture drawn: indices and 6-bit palette
    let said = "";
    let draws = 0;         // drawings done, good or bad
    let pictures = 0;      // drawings done that drew
    function tell(text) {
        said = text;
        status.textContent = text;
    }

    function show() {
        if (!drawn) {
            return;
        }
        const rgba = image.data;
        for (let i = 0; i < W * H; i++) {
            const c = drawn.indices[i] * 3;
            for (let k = 0; k < 3; k++) {
                const v = drawn.palette[c + k];
                rgba[4 * i + k] = (v << 2) | (v >> 4);
            }
            rgba[4 * i + 3] = 255;
        }
        pictureContext.putImageData(image, 0, 0);
        context.imageSmoothingEnabled = false;
        context.drawImage(picture, 0, 0, canvas.width, canvas.height);
    }
    function layout() {
        if (!program) {
            return;  // the fit is the library's to tell
        }
        const room = $("room").getBoundingClientRect();
        fitPicture(program, canvas, room.width, room.height, true);
        show();
    }

    // The editor's line numbers, and a band under each bad line; both scroll with the text.
    let bad = new Map();  // line number -> message
    function markLines() {
        const count = editor.value.split("\n").length;
        const gutter = $("gutter");
        const numbers = [];
        for (let n = 1; n <= count; n++) {
            const div = document.createElement("div");
            div.textContent = n;
            if (bad.has(n)) {
                div.className = "bad";
                div.title = bad.get(n);
            }
            numbers.push(div);
        }
        gutter.replaceChildren(...numbers);
        const top = parseFloat(getComputedStyle(editor).paddingTop);
        $("marks").replaceChildren(...[...bad.keys()].map((n) => {
            const div = document.createElement("div");
            div.dataset.line = n;
            div.style.top = `${top + (n - 1) * 20}px`;
            return div;
        }));
        scrolled();
    }
    function scrolled() {
        $("gutter").scrollTop = editor.scrollTop;
        $("marks").style.transform = `translateY(${-editor.scrollTop}px)`;
    }
    editor.addEventListener("scroll", scrolled);

    // Puts the caret at the start of line `n` and shows it.
    function goToLine(n) {
        const lines = editor.value.split("\n");
        const at = lines.slice(0, n - 1).reduce((sum, l) => sum + l.length + 1, 0);
        editor.focus();
        editor.setSelectionRange(at, at + lines[n - 1].length);
        editor.scrollTop = Math.max(0, (n - 3) * 20);
    }

    function item(kind, line, text) {
        const li = document.createElement("li");
        li.className = kind;
        if (line) {
            li.dataset.line = line;
            const go = document.createElement("button");
            go.textContent = `line ${line}`;
            go.addEventListener("click", () => goToLine(line));
            li.append(go, ": ");
        }
        const message = document.createElement("span");
        message.className = "message";
        message.textContent = text;
        li.append(message);
        return li;
    }

    // Draws the editor's script; the report says line by line what came of it (playground.cpp).
    function draw() {
        const bytes = new TextEncoder().encode(editor.value);
        const at = program._malloc(bytes.length + 1);
        program.HEAPU8.set(bytes, at);
        const report = program.UTF8ToString(program._zfdk_draw(at, bytes.length));
        program._free(at);
        bad = new Map();
        const messages = [];
        const values = [];
        for (const entry of report.split("\n").filter((l) => l !== "")) {
            const [, kind, rest] = /^(\S+) (.*)$/.exec(entry);
            if (kind === "error") {
                const [, line, message] = /^(\d+) (.*)$/.exec(rest);
                bad.set(Number(line), message);
                messages.push(item("error", Number(line), message));
            } else if (kind === "value") {
                const [, line, text] = /^(\d+) (.*)$/.exec(rest);
                const li = document.createElement("li");
                const where = document.createElement("span");
                where.textContent = `line ${line}`;
                const value = document.createElement("code");
                value.textContent = text;
                li.append(where, value);
                values.push(li);
            } else {
                messages.push(item(kind === "more" ? "error" : "warning", 0,
                                   kind === "warning" ? `warning: ${rest}` : rest));
            }
        }
        $("messages").replaceChildren(...messages);
        $("values").replaceChildren(...values);
        $("printed").hidden = values.length === 0;
        editor.setAttribute("aria-invalid", bad.size > 0 ? "true" : "false");
        $("png").disabled = bad.size > 0;
        markLines();
        draws++;
        if (bad.size > 0) {
            tell(bad.size === 1 ? "A line is bad: nothing was drawn, the picture is the last one."
                                : `${bad.size} lines are bad: nothing was drawn, the picture is the last one.`);
            return;
        }
        const p = program._zfdk_picture();
        pictures++;
        drawn = {indices: program.HEAPU8.slice(p, p + W * H),
                 palette: program.HEAPU8.slice(p + W * H, p + W * H + 768)};
        show();
        tell(values.length === 0 ? "Drawn." : `Drawn; ${values.length} value${values.length === 1 ? "" : "s"} below.`);
    }

    let pending = null;
    function redrawSoon() {
        markLines();
        clearTimeout(pending);
        pending = setTimeout(() => program && draw(), 250);
    }
    editor.addEventListener("input", redrawSoon);

    // A script from the address (#script=DATA) replaces the editor's: "opened", "damaged" (the
    // data is no such text) or null (the address has none).
    const damaged = "The link's script is damaged and could not be read.";
    async function openLink() {
        const match = /^#script=(.*)$/.exec(location.hash);
        if (!match) {
            return null;
        }
        try {
            editor.value = await unpackText(match[1]);
        } catch (e) {
            return "damaged";
        }
        return "opened";
    }
    window.addEventListener("hashchange", async () => {
        const opened = await openLink();
        if (opened === "opened") {
            redrawSoon();
        } else if (opened === "damaged") {
            tell(damaged);
        }
    });

    $("share").addEventListener("click", async () => {
        const address = `${location.href.split("#")[0]}#script=${await packText(editor.value)}`;
        history.replaceState(null, "", address);
        tell(await offerLink($("link"), address)
            ? "The link to this script is copied, and in the field above."
            : "The link to this script is in the field above.");
    });

    $("png").addEventListener("click", () => {
        const at = program._zfdk_png();
        if (!at) {
            tell("The picture could not be encoded.");
            return;
        }
        const bytes = program.HEAPU8.slice(at, at + program._zfdk_png_size());
        download(new Blob([bytes], {type: "image/png"}), "playground.png");
    });

    window.zfdk = {
        picture: () => drawn && {indices: drawn.indices.slice(), palette: drawn.palette.slice()},
        status: () => said,
        pictures: () => pictures,
        draws: () => draws,
    };

    new ResizeObserver(layout).observe($("room"));
    (async () => {
        const opened = await openLink();
        if (opened !== "opened") {
            editor.value = welcome;
        }
        markLines();
        if (typeof createPlayground !== "function") {
            tell("The library could not load: its script is missing.");
            return;
        }
        try {
            program = await createPlayground();
        } catch (e) {
            tell(`The library could not start (${e && e.message}). It needs a browser with WebAssembly.`);
            return;
        }
        layout();
        draw();
        if (opened === "damaged") {
            tell(`${damaged} The example script is shown instead.`);
        }
    })();
    if (location.protocol !== "file:" && "serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(() => {});
    }
})();
