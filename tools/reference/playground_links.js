// Every example script's link opens it in the playground: its address carries the script as
// packText writes it (link_data.js comes before this). Without scripts the links open the
// playground as it starts.
"use strict";
for (const link of document.querySelectorAll("a.playground[data-script]")) {
    const script = document.getElementById(link.dataset.script).textContent;
    packText(script + "\n").then((data) => {
        link.href = `playground.html#script=${data}`;
    });
}
