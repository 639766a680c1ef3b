// A tiny static file server for the web build: `node tests/web/serve.js DIR [PORT]` serves DIR
// on 127.0.0.1 (PORT 0 picks a free one) and prints the address. Tests load it as a module.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
};

// Resolves with the listening server; its address is server.address().port on 127.0.0.1.
function serve(dir, port = 0) {
    const root = path.resolve(dir);
    const server = http.createServer((req, res) => {
        const url = decodeURIComponent(new URL(req.url, "http://x").pathname);
        const file = path.join(root, url.endsWith("/") ? url + "index.html" : url);
        if (!file.startsWith(root + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        fs.readFile(file, (err, data) => {
            if (err) {
                res.writeHead(404).end("not found");
                return;
            }
            res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-store"});
            res.end(data);
        });
    });
    return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (require.main === module) {
    const dir = process.argv[2] || ".";
    serve(dir, Number(process.argv[3] || 8000)).then((server) => {
        console.log(`serving ${dir} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
    });
}

module.exports = {serve};
