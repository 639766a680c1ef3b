# Compile and link settings of a program for the browser, one definition for this tree's build
# and for the web kit (installed as its zfdk-web.cmake): programs built with the kit are linked
# and their pages written exactly as the game's. Exceptions are caught (the entry stops the
# program with one), and the page's program sleeps and awaits input by unwinding to the
# browser's event loop (ASYNCIFY).
#   The includer names the page's parts: ZFDK_PAGE_SOURCE (the folder with the page templates
#   and page.css), ZFDK_PAGE_SCRIPT (the pages' minified script), ZFDK_PAGE_SPEEDS (the speed
#   choices, page_speeds.cmake) and ZFDK_INLINE_PAGE (the inline_page.cmake that writes a page).
set(ZFDK_WEB_OPTIONS -fexceptions)

# A program for plain node, one file with its wasm inside, compiled synchronously, reading and
# writing the real file system: the same command line as the native program.
set(ZFDK_NODE_LINK_OPTIONS
    -sENVIRONMENT=node -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

# The link options of a program for a page: a factory createZfdk() that the page's own script
# calls, sleeping and waiting by unwinding to the browser's event loop. Its memory grows for the
# CRT look, drawn at the canvas's size in device pixels.
function(zfdk_page_link_options target)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createZfdk -sASYNCIFY=1
        -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1
        "-sEXPORTED_FUNCTIONS=_main,_zfdk_recording,_zfdk_picture,_zfdk_pictures,_zfdk_frame_hashes,_zfdk_describe,_zfdk_fit"
        "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,HEAPU8")
endfunction()

# Writes the page `out` from the template ZFDK_PAGE_SOURCE/`page` (or `page` itself, a full
# path: a program's own page) for the program `name`
# (name.js and name.wasm beside it), with its script and style inside; the target
# `target`-page makes it. PROGRAM (a program linked with its wasm inside) writes that in too.
#   zfdk_write_page(target name page out [PROGRAM file] [DEPENDS ...])
function(zfdk_write_page target name page out)
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "PROGRAM" "DEPENDS")
    set(from ${ZFDK_PAGE_SOURCE})
    set(template ${page})
    if(NOT IS_ABSOLUTE ${page})
        set(template ${from}/${page})
    endif()
    set(program)
    if(arg_PROGRAM)
        set(program -DPROGRAM=${arg_PROGRAM})
    endif()
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DNAME=${name} -DSOURCE=${from}
                -DSCRIPT=${ZFDK_PAGE_SCRIPT} -DSPEEDS=${ZFDK_PAGE_SPEEDS} ${program} -DOUT=${out}
                -P ${ZFDK_INLINE_PAGE}
        DEPENDS ${template} ${from}/page.css ${ZFDK_PAGE_SCRIPT} ${ZFDK_PAGE_SPEEDS}
                ${ZFDK_INLINE_PAGE}
                ${arg_DEPENDS}
        VERBATIM)
    add_custom_target(${target}-page ALL DEPENDS ${out})
    if(TARGET zfdk-page-script)
        add_dependencies(${target}-page zfdk-page-script)  # this tree makes the script
    endif()
endfunction()

# A page of one's own program: the executable `name` (already given its sources and linked to
# zfdk::program, which makes name.js for node) is built a second time for a page, as
# DIRECTORY/name.html, name.js and name.wasm (DIRECTORY: page/ in the current build folder),
# the page the game's is, with the same buttons, from the template program.html.
#   zfdk_add_web_page(name [DIRECTORY dir])
function(zfdk_add_web_page name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY" "")
    if(NOT arg_DIRECTORY)
        set(arg_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/page)
    endif()
    set(target ${name}-web)
    get_target_property(sources ${name} SOURCES)
    get_target_property(libraries ${name} LINK_LIBRARIES)
    list(TRANSFORM libraries REPLACE "^zfdk::program$" "zfdk::page")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${libraries})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES)
        set_property(TARGET ${target} PROPERTY ${property} $<TARGET_PROPERTY:${name},${property}>)
    endforeach()
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${arg_DIRECTORY} OUTPUT_NAME ${name} SUFFIX ".js")
    zfdk_page_link_options(${target})
    zfdk_write_page(${target} ${name} program.html ${arg_DIRECTORY}/${name}.html)
endfunction()
