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

# A program for a page: site/NAME.js and site/NAME.wasm, a factory createZfdk() that the
# page's own script calls, and the page (platform/web/page/PAGE) with its script and style
# written into it.
function(zfdk_site_program target name page)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/site OUTPUT_NAME ${name} SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createZfdk -sASYNCIFY=1
        -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=0
        "-sEXPORTED_FUNCTIONS=_main,_zfdk_recording,_zfdk_picture,_zfdk_pictures"
        "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,HEAPU8")
    set(from ${PROJECT_SOURCE_DIR}/platform/web/page)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site/${page}
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DSOURCE=${from}
                -DOUT=${PROJECT_BINARY_DIR}/site/${page} -P ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake
        DEPENDS ${from}/${page} ${from}/page.css ${from}/page.js
                ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake)
    add_custom_target(${target}-page ALL DEPENDS ${PROJECT_BINARY_DIR}/site/${page})
endfunction()
