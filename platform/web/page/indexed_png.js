// An indexed PNG of a 320 x 200 picture, its 6-bit colour registers widened to 8 bits as the
// window's screenshots widen them; the browser's own zlib stream compresses it.
"use strict";
const pngCrcTable = Array.from({length: 256}, (_, n) => {
    for (let k = 0; k < 8; k++) {
        n = n & 1 ? 0xedb88320 ^ (n >>> 1) : n >>> 1;
    }
    return n >>> 0;
});
function pngChunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    out.set([...type].map((c) => c.charCodeAt(0)), 4);
    out.set(data, 8);
    let crc = ~0;
    for (let i = 4; i < 8 + data.length; i++) {
        crc = pngCrcTable[(crc ^ out[i]) & 255] ^ (crc >>> 8);
    }
    view.setUint32(8 + data.length, ~crc >>> 0);
    return out;
}
async function indexedPng(indices, dac) {
    const [w, h] = [320, 200];
    const rows = new Uint8Array(h * (w + 1));  // each row after its filter byte, 0: none
    for (let y = 0; y < h; y++) {
        rows.set(indices.subarray(y * w, y * w + w), y * (w + 1) + 1);
    }
    const zlib = new Blob([rows]).stream().pipeThrough(new CompressionStream("deflate"));
    const head = new Uint8Array(13);
    new DataView(head.buffer).setUint32(0, w);
    new DataView(head.buffer).setUint32(4, h);
    head.set([8, 3], 8);  // 8 bits an index, a palette
    return new Blob([new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), pngChunk("IHDR", head),
                     pngChunk("PLTE", dac.map((v) => (v << 2) | (v >> 4))),
                     pngChunk("IDAT", new Uint8Array(await new Response(zlib).arrayBuffer())),
                     pngChunk("IEND", new Uint8Array())], {type: "image/png"});
}
