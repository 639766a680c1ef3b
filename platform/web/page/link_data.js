// Text carried in a link (a recording, a playground script): compressed with raw DEFLATE and
// written as base64url without padding, so it fits in an address and survives being pasted.
"use strict";
async function packText(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    let binary = "";
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// Throws on data that is not such a text, so a damaged link can be reported as damaged.
async function unpackText(data) {
    const base64 = data.replace(/-/g, "+").replace(/_/g, "/");
    const binary = atob(base64 + "=".repeat((4 - (base64.length % 4)) % 4));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
    return await new Response(stream).text();
}

// Offers a link in a field, selected to copy, and on the clipboard where the browser lets it
// (it may refuse). True when it is on the clipboard.
async function offerLink(field, link) {
    field.value = link;
    field.hidden = false;
    field.focus();
    field.select();
    try {
        await navigator.clipboard.writeText(link);
        return true;
    } catch (e) {
        return false;
    }
}
