# Writes a page of the site with its style and script inside (cmake -P, at build time), so the
# site is the two pages and the programs' .js and .wasm files, nothing else.
#   cmake -DPAGE=index.html -DSOURCE=platform/web/page -DOUT=site/index.html -P inline_page.cmake
file(READ ${SOURCE}/${PAGE} html)
file(READ ${SOURCE}/page.css css)
file(READ ${SOURCE}/page.js js)
string(REPLACE "<link rel=\"stylesheet\" href=\"page.css\">" "<style>\n${css}</style>" html "${html}")
string(REPLACE "<script src=\"page.js\"></script>" "<script>\n${js}</script>" html "${html}")
file(WRITE ${OUT} "${html}")
