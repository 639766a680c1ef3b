# Compile and link settings of the browser build. Exceptions are caught (the entry stops the
# program with one), and the page's program sleeps and awaits input by unwinding to the
# browser's event loop (ASYNCIFY).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# A program for plain node, one file with its wasm inside, compiled synchronously, reading and
# writing the real file system: the same command line as the native program.
function(zfdk_node_program target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=node -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
        -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()

# The link options of a program for a page: a factory createZfdk() that the page's own script
# calls, sleeping and waiting by unwinding to the browser's event loop.
function(zfdk_page_link_options target)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createZfdk -sASYNCIFY=1
        -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=0
        "-sEXPORTED_FUNCTIONS=_main,_zfdk_recording,_zfdk_picture,_zfdk_pictures"
        "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,HEAPU8")
endfunction()

set(ZFDK_PAGE_SOURCE ${PROJECT_SOURCE_DIR}/platform/web/page)
set(ZFDK_SITE ${PROJECT_BINARY_DIR}/site)

# A page's script, minified once for every page that holds it (the game page's bytes count):
# page/NAME.min.js from the files named, in order, and a target zfdk-NAME-script that makes it.
# Debian's terser finds its modules through NODE_PATH.
function(zfdk_page_script name)
    set(out ${PROJECT_BINARY_DIR}/page/${name}.min.js)
    list(TRANSFORM ARGN PREPEND ${ZFDK_PAGE_SOURCE}/ OUTPUT_VARIABLE files)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/page
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ZFDK_TERSER} ${files}
                --compress --mangle --ecma 2020 -o ${out}
        DEPENDS ${files})
    add_custom_target(zfdk-${name}-script DEPENDS ${out})
endfunction()
find_program(ZFDK_TERSER terser REQUIRED)
set(ZFDK_PAGE_SCRIPT ${PROJECT_BINARY_DIR}/page/page.min.js)
zfdk_page_script(page link_data.js picture_fit.js page.js)

# A program for a page: site/NAME.js and site/NAME.wasm, and the page (platform/web/page/PAGE)
# with its script and style written into it.
function(zfdk_site_program target name page)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZFDK_SITE} OUTPUT_NAME ${name} SUFFIX ".js")
    zfdk_page_link_options(${target})
    set(from ${ZFDK_PAGE_SOURCE})
    add_custom_command(OUTPUT ${ZFDK_SITE}/${page}
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSOURCE=${from} -DSCRIPT=${ZFDK_PAGE_SCRIPT}
                -DOUT=${ZFDK_SITE}/${page} -P ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake
        DEPENDS ${from}/${page} ${from}/page.css ${ZFDK_PAGE_SCRIPT}
                ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake)
    add_custom_target(${target}-page ALL DEPENDS ${ZFDK_SITE}/${page})
    add_dependencies(${target}-page zfdk-page-script)
endfunction()

# The page that works opened from disk, for people who keep a copy: one file with the style,
# the script and the program with its wasm inside, build-web/NAME.html, and the same file in
# the site for the pages' download link.
function(zfdk_standalone_page target name page)
    set(dir ${PROJECT_BINARY_DIR}/standalone)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${dir} OUTPUT_NAME ${name} SUFFIX ".js")
    zfdk_page_link_options(${target})
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
    set(from ${ZFDK_PAGE_SOURCE})
    set(out ${PROJECT_BINARY_DIR}/${name}.html)
    add_custom_command(OUTPUT ${out} ${ZFDK_SITE}/${name}.html
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSOURCE=${from} -DSCRIPT=${ZFDK_PAGE_SCRIPT}
                -DPROGRAM=${dir}/${name}.js -DOUT=${out}
                -P ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake
        COMMAND ${CMAKE_COMMAND} -E copy ${out} ${ZFDK_SITE}/${name}.html
        DEPENDS ${target} ${from}/${page} ${from}/page.css ${ZFDK_PAGE_SCRIPT}
                ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake)
    add_custom_target(${target}-page ALL DEPENDS ${out})
    add_dependencies(${target}-page zfdk-page-script)
endfunction()

# The playground: zfdk-draw's interpreter as site/zfdk-playground.js and .wasm, a module the
# page's own script calls (createPlayground()) for every drawing. Nothing in it waits, so it
# needs no unwinding to the browser and has no main.
function(zfdk_playground_page target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZFDK_SITE} OUTPUT_NAME zfdk-playground SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createPlayground --no-entry
        -sALLOW_MEMORY_GROWTH=1
        "-sEXPORTED_FUNCTIONS=_zfdk_draw,_zfdk_picture,_zfdk_png,_zfdk_png_size,_malloc,_free"
        "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,HEAPU8")
    zfdk_page_script(playground link_data.js picture_fit.js playground.js)
    set(from ${ZFDK_PAGE_SOURCE})
    set(script ${PROJECT_BINARY_DIR}/page/playground.min.js)
    add_custom_command(OUTPUT ${ZFDK_SITE}/playground.html
        COMMAND ${CMAKE_COMMAND} -DPAGE=playground.html -DSOURCE=${from} -DSCRIPT=${script}
                -DSCRIPT_NAME=playground.js -DOUT=${ZFDK_SITE}/playground.html
                -P ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake
        DEPENDS ${from}/playground.html ${from}/page.css ${from}/playground.css ${script}
                ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake)
    add_custom_target(${target}-page ALL DEPENDS ${ZFDK_SITE}/playground.html)
    add_dependencies(${target}-page zfdk-playground-script)
endfunction()

# The site's other files: the game's icon in each size the pages and the manifest name, drawn
# by the native build's icon program (`make web` builds it first), the manifest, the service
# worker that keeps the site for offline play, and the picture a shared link previews.
set(ZFDK_MAKE_ICON ${PROJECT_BINARY_DIR}/native/game/icon/zfdk_make_icon CACHE FILEPATH
    "The native icon program that draws the site's icons")
set(site_files)
foreach(size 16 32 180 192 512)
    set(icon ${ZFDK_SITE}/icon-${size}.png)
    add_custom_command(OUTPUT ${icon} COMMAND ${ZFDK_MAKE_ICON} --size ${size} ${icon}
        DEPENDS ${ZFDK_MAKE_ICON} COMMENT "Drawing the site's ${size} px icon")
    list(APPEND site_files ${icon})
endforeach()
foreach(file manifest.webmanifest sw.js)
    add_custom_command(OUTPUT ${ZFDK_SITE}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${ZFDK_PAGE_SOURCE}/${file} ${ZFDK_SITE}/${file}
        DEPENDS ${ZFDK_PAGE_SOURCE}/${file})
    list(APPEND site_files ${ZFDK_SITE}/${file})
endforeach()
add_custom_command(OUTPUT ${ZFDK_SITE}/preview.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/images/title.png
            ${ZFDK_SITE}/preview.png
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/images/title.png)
list(APPEND site_files ${ZFDK_SITE}/preview.png)
add_custom_target(zfdk-site-files ALL DEPENDS ${site_files})
