# Writes a page of the site with its style and script inside (cmake -P, at build time), so the
# site is the pages, the programs' .js and .wasm files and a few small files beside them. The
# script comes minified (SCRIPT); the styles lose their comments and runs of white space. With
# PROGRAM (a program linked with its wasm inside) the page becomes one file that works opened
# from disk: the program is written in too, and the links to files beside it go. NAME is the
# program's name, for a template that leaves it open (@NAME@).
#   cmake -DPAGE=program.html -DSOURCE=platform/web/page -DSCRIPT=page.min.js -DOUT=site/x.html
#         [-DNAME=zfdk] [-DSCRIPT_NAME=page.js] [-DPROGRAM=zfdk.js] [-DSPEEDS=speeds.html]
#         -P inline_page.cmake
# SPEEDS holds the speed choices (page_speeds.cmake) for a template's @SPEEDS@.
# PAGE is in SOURCE, the folder of the style sheets, unless it is a full path (a program's own
# page). SCRIPT takes the place of the page's <script src="SCRIPT_NAME"> (page.js: the page's
# script, made one from its files by web_site.cmake).
cmake_minimum_required(VERSION 3.25)  # @NAME@ below is a placeholder, not a variable
if(NOT IS_ABSOLUTE ${PAGE})
    set(PAGE ${SOURCE}/${PAGE})
endif()
file(READ ${PAGE} html)
if(NAME)
    string(REPLACE "@NAME@" "${NAME}" html "${html}")
endif()
if(SPEEDS)
    file(READ ${SPEEDS} speeds)
    string(STRIP "${speeds}" speeds)
    string(REPLACE "@SPEEDS@" "${speeds}" html "${html}")
endif()
file(READ ${SCRIPT} js)
# Every style sheet the page names (page.css, and one of its own).
string(REGEX MATCHALL "<link rel=\"stylesheet\" href=\"[^\"]+\">" sheets "${html}")
foreach(sheet ${sheets})
    string(REGEX MATCH "href=\"([^\"]+)\"" _ "${sheet}")
    file(READ ${SOURCE}/${CMAKE_MATCH_1} css)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" css "${css}")
    string(REGEX REPLACE "[ \n]+" " " css "${css}")
    string(REPLACE "${sheet}" "<style>\n${css}</style>" html "${html}")
endforeach()
if(NOT SCRIPT_NAME)
    set(SCRIPT_NAME page.js)
endif()
string(REPLACE "<script src=\"${SCRIPT_NAME}\"></script>" "<script>\n${js}</script>" html "${html}")
if(PROGRAM)
    file(READ ${PROGRAM} program)
    get_filename_component(name ${PROGRAM} NAME)
    string(REPLACE "<script src=\"${name}\"></script>" "<script>\n${program}</script>" html
           "${html}")
    string(REGEX REPLACE "<link rel=\"(preload|manifest|icon|apple-touch-icon)\"[^>]*>\n" "" html
           "${html}")
endif()
file(WRITE ${OUT} "${html}")
