# This tree's browser build: the programs' compile settings and link options (web.cmake, which
# the web kit shares), the pages' script minified, the game and the showcase for node and for
# the site, the game as one page that works from disk, the playground, and the site's other
# files.
set(ZFDK_PAGE_SOURCE ${PROJECT_SOURCE_DIR}/platform/web/page)
set(ZFDK_PAGE_SCRIPT ${PROJECT_BINARY_DIR}/page/page.min.js)
set(ZFDK_PAGE_SPEEDS ${PROJECT_BINARY_DIR}/page/speeds.html)
set(ZFDK_INLINE_PAGE ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake)
set(ZFDK_SITE ${PROJECT_BINARY_DIR}/site)
include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
add_compile_options(${ZFDK_WEB_OPTIONS})
add_link_options(${ZFDK_WEB_OPTIONS})
# Optimised for size: the page's bytes are what a player waits for, and the program's work per
# frame is small beside the browser's.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")

# This tree's pages' programs (the game's and the showcase's) are built small (the sizes are in
# docs/BENCHMARKS.md):
# - From the sources of their libraries again, without the catching of exceptions, whose
#   invoke_ calls around every call that may throw, and ASYNCIFY's work on them, are a large
#   share of a page. The one exception these programs throw, the machine's stop at
#   the end of a watched recording, is ended where it is thrown (platform/web/page_stop.cpp);
#   any other aborts. The platform's and the library's objects are built once for every such
#   program; the libraries named add the program's own (the game's).
# - ASYNCIFY rewrites every function that may be on the stack while the program waits, and it
#   takes every indirect call as one that may wait, which took in most of libc++, libc++abi and
#   printf. None of those calls back into code that waits except a std::function's call
#   (asyncify_ours.txt); the program's, the machine's and the core's functions stay under the
#   analysis.
# - The small allocator, for a program that allocates little, and terser over emscripten's
#   runtime, whose own minifying keeps the local names (the closure compiler is not in Debian).
# - Optimised at link time, across the program, its library and the platform: inlined and
#   left out across their files as within one.
function(zfdk_small_page target)
    set(platform zfdk_page_entry zfdk_web zfdk_view zfdk_machine)
    set(libraries zfdk_graphic zfdk_zepnw zfdk_mouse zfdk_schrift)
    set(platform_root ${PROJECT_BINARY_DIR}/include-platform)
    if(NOT TARGET zfdk_page_platform)
        # The platform's objects see only platform/, as in every build; the library's see the
        # library and the platform.
        zfdk_page_objects(zfdk_page_platform "${platform}" ${platform_root})
        zfdk_page_objects(zfdk_page_library "${libraries}" ${PROJECT_SOURCE_DIR}/lib
                          ${platform_root})
    endif()
    foreach(lib ${ARGN})
        get_target_property(s ${lib} SOURCES)
        target_sources(${target} PRIVATE ${s})
    endforeach()
    zfdk_without_exceptions(${target} ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/lib
                            ${platform_root})
    target_link_libraries(${target} PRIVATE zfdk_page_platform zfdk_page_library)
    get_target_property(options ${target} LINK_OPTIONS)
    list(REMOVE_ITEM options -fexceptions)
    set(lists ${PROJECT_SOURCE_DIR}/cmake/asyncify_library.txt
              ${PROJECT_SOURCE_DIR}/cmake/asyncify_ours.txt)
    set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options};-fignore-exceptions")
    target_link_options(${target} PRIVATE -flto -sMALLOC=emmalloc
        -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/cmake/asyncify_library.txt
        -sASYNCIFY_ADD=@${PROJECT_SOURCE_DIR}/cmake/asyncify_ours.txt)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${lists})
endfunction()

# The objects of the libraries `libs` built again as `name`, seeing only the include roots
# given.
function(zfdk_page_objects name libs)
    set(src)
    foreach(lib ${libs})
        get_target_property(s ${lib} SOURCES)
        list(APPEND src ${s})
    endforeach()
    add_library(${name} OBJECT ${src})
    zfdk_without_exceptions(${name} ${ARGN})
endfunction()

# Builds `target` without the catching of exceptions, seeing the include roots given.
function(zfdk_without_exceptions target)
    target_include_directories(${target} PRIVATE ${ARGN})
    target_compile_definitions(${target} PRIVATE ZFDK_WINDOW=1 ZFDK_VERSION="${PROJECT_VERSION}"
                                                ZFDK_NO_EXCEPTION_CATCHING=1)
    get_target_property(options ${target} COMPILE_OPTIONS)
    list(REMOVE_ITEM options -fexceptions)
    set_target_properties(${target} PROPERTIES
        COMPILE_OPTIONS "${options};-fignore-exceptions;-flto")
endfunction()

# terser over a page program's runtime, NAME.js in DIR.
function(zfdk_terse_runtime target file)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ZFDK_TERSER} ${file}
                --compress --mangle --ecma 2020 -o ${file})
endfunction()

# A page's script, minified once for every page that holds it (the game page's bytes count):
# page/NAME.min.js from the files named, in order, as one script enclosed in one function (the
# files share their names, and none reaches the page's globals), and a target
# zfdk-NAME-script that makes it. Debian's terser finds its modules through NODE_PATH.
function(zfdk_page_script name)
    set(out ${PROJECT_BINARY_DIR}/page/${name}.min.js)
    list(TRANSFORM ARGN PREPEND ${ZFDK_PAGE_SOURCE}/ OUTPUT_VARIABLE files)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/page
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${ZFDK_TERSER} ${files}
                --enclose --compress --mangle --ecma 2020 -o ${out}
        DEPENDS ${files})
    add_custom_target(zfdk-${name}-script DEPENDS ${out})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/page_speeds.cmake)
zfdk_page_speeds(${PROJECT_SOURCE_DIR}/platform/view/window_options.h ${ZFDK_PAGE_SPEEDS})
find_program(ZFDK_TERSER terser REQUIRED)
# The page around a program, by job: the picture out, the host the program calls, the controls,
# watching and sharing, and the start, which comes last.
zfdk_page_script(page link_data.js picture_fit.js download.js indexed_png.js page_picture.js
                 page_host.js page_controls.js page_watch.js page_start.js)

# Files of the site that its service worker keeps for offline play (sw.js's list, written when
# every directory has named its own).
function(zfdk_site_offline)
    set_property(GLOBAL APPEND PROPERTY ZFDK_SITE_OFFLINE ${ARGN})
endfunction()
function(zfdk_write_service_worker)
    get_property(files GLOBAL PROPERTY ZFDK_SITE_OFFLINE)
    list(TRANSFORM files PREPEND "\"")
    list(TRANSFORM files APPEND "\"")
    list(JOIN files ", " files)
    file(READ ${ZFDK_PAGE_SOURCE}/sw.js worker)
    string(REPLACE "@FILES@" "${files}" worker "${worker}")
    file(CONFIGURE OUTPUT ${ZFDK_SITE}/sw.js CONTENT "${worker}" @ONLY)
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZFDK_PAGE_SOURCE}/sw.js)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zfdk_write_service_worker)
zfdk_site_offline(./)

# A program for node, node/NAME.js.
function(zfdk_node_program target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node SUFFIX ".js")
    target_link_options(${target} PRIVATE ${ZFDK_NODE_LINK_OPTIONS})
endfunction()

# A program for a page: site/NAME.js and site/NAME.wasm, and the page (platform/web/page/PAGE,
# or PAGE given as a full path) with its script and style written into it.
function(zfdk_site_program target name page)
    get_filename_component(file ${page} NAME)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ZFDK_SITE} OUTPUT_NAME ${name} SUFFIX ".js")
    zfdk_page_link_options(${target})
    zfdk_terse_runtime(${target} ${ZFDK_SITE}/${name}.js)
    zfdk_write_page(${target} ${name} ${page} ${ZFDK_SITE}/${file})
    zfdk_site_offline(${file} ${name}.js ${name}.wasm)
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
    set(out ${PROJECT_BINARY_DIR}/${name}.html)
    zfdk_write_page(${target} ${name} ${page} ${out} PROGRAM ${dir}/${name}.js DEPENDS ${target})
    add_custom_command(TARGET ${target}-page POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${out} ${ZFDK_SITE}/${name}.html VERBATIM)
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
        "-sEXPORTED_FUNCTIONS=_zfdk_draw,_zfdk_picture,_zfdk_png,_zfdk_png_size,_zfdk_fit,_malloc,_free"
        "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,HEAPU8")
    zfdk_page_script(playground link_data.js picture_fit.js download.js playground.js)
    set(from ${ZFDK_PAGE_SOURCE})
    set(script ${PROJECT_BINARY_DIR}/page/playground.min.js)
    add_custom_command(OUTPUT ${ZFDK_SITE}/playground.html
        COMMAND ${CMAKE_COMMAND} -DPAGE=playground.html -DSOURCE=${from} -DSCRIPT=${script}
                -DSCRIPT_NAME=playground.js -DOUT=${ZFDK_SITE}/playground.html
                -P ${ZFDK_INLINE_PAGE}
        DEPENDS ${from}/playground.html ${from}/page.css ${from}/playground.css ${script}
                ${ZFDK_INLINE_PAGE})
    add_custom_target(${target}-page ALL DEPENDS ${ZFDK_SITE}/playground.html)
    add_dependencies(${target}-page zfdk-playground-script)
    zfdk_site_offline(playground.html zfdk-playground.js zfdk-playground.wasm)
endfunction()

# The kit's programs inside this tree: zfdk::program for node, zfdk::page for a page, and the
# headers under their installed names, so that the examples build here as they do elsewhere.
set(kit_include ${PROJECT_BINARY_DIR}/include-kit)
foreach(header lib/graphic/graphic.h lib/zepnw/zepnw.h lib/mouse/mouse.h lib/schrift/schrift.h
               platform/program.h)
    get_filename_component(file ${header} NAME)
    file(MAKE_DIRECTORY ${kit_include}/zfdk)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${kit_include}/zfdk/${file} SYMBOLIC)
endforeach()
add_library(zfdk_web_program INTERFACE)
target_include_directories(zfdk_web_program INTERFACE ${kit_include})
target_link_libraries(zfdk_web_program INTERFACE zfdk_lib zfdk_entry)
target_link_options(zfdk_web_program INTERFACE ${ZFDK_NODE_LINK_OPTIONS})
add_library(zfdk_web_page INTERFACE)
target_include_directories(zfdk_web_page INTERFACE ${kit_include})
target_link_libraries(zfdk_web_page INTERFACE zfdk_lib zfdk_page_entry)
add_library(zfdk::program ALIAS zfdk_web_program)
add_library(zfdk::page ALIAS zfdk_web_page)

# The kit's examples on the site beside the showcase, by the kit's own function, and for node.
foreach(example paint ask)
    add_executable(${example} ${PROJECT_SOURCE_DIR}/examples/${example}/${example}.cpp)
    target_link_libraries(${example} PRIVATE zfdk::program)
    set_target_properties(${example} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node)
    zfdk_add_web_page(${example} DIRECTORY ${ZFDK_SITE})
    zfdk_site_offline(${example}.html ${example}.js ${example}.wasm)
endforeach()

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
    zfdk_site_offline(icon-${size}.png)
endforeach()
set(manifest ${PROJECT_SOURCE_DIR}/game/web/manifest.webmanifest)
add_custom_command(OUTPUT ${ZFDK_SITE}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E copy ${manifest} ${ZFDK_SITE}/manifest.webmanifest
    DEPENDS ${manifest})
list(APPEND site_files ${ZFDK_SITE}/manifest.webmanifest)
zfdk_site_offline(manifest.webmanifest)
add_custom_command(OUTPUT ${ZFDK_SITE}/preview.png
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/images/title.png
            ${ZFDK_SITE}/preview.png
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/images/title.png)
list(APPEND site_files ${ZFDK_SITE}/preview.png)
add_custom_target(zfdk-site-files ALL DEPENDS ${site_files})
