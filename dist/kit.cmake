# The kit for programs of one's own: headers, static libraries made of the objects the
# programs are built from, and a relocatable CMake package (with a pkg-config module on Linux).
# The Linux kit is the `dev` component (libzfdk-dev); the Windows and browser kits are
# installed on request alone (`cmake --install BUILD --component dev`), never into the zip:
#   Windows: the libraries the programs link (zlib, libpng, giflib) and the mingw-w64
#            toolchain file, toolchain.cmake at the top, so that the prefix is all a build needs;
#   browser: zfdk::program links for node, zfdk::page for a page (zfdk_add_web_page, with the
#            page's template, style and minified script).
# The Linux and Windows kits build a program as a libretro core too (zfdk::libretro,
# zfdk_add_libretro_core).
set(kit_options COMPONENT dev)
if(WIN32 OR EMSCRIPTEN)
    list(APPEND kit_options EXCLUDE_FROM_ALL)
endif()

# The library on the machine, and the host entry (options, window, headless replay, capture) a
# program adds to it.
add_library(zfdk_kit STATIC
    $<TARGET_OBJECTS:zfdk_machine> $<TARGET_OBJECTS:zfdk_graphic> $<TARGET_OBJECTS:zfdk_zepnw>
    $<TARGET_OBJECTS:zfdk_mouse> $<TARGET_OBJECTS:zfdk_schrift>)
set_target_properties(zfdk_kit PROPERTIES OUTPUT_NAME zfdk EXPORT_NAME zfdk LINKER_LANGUAGE CXX)
target_include_directories(zfdk_kit INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(zfdk_kit INTERFACE cxx_std_20)
if(EMSCRIPTEN)
    target_compile_options(zfdk_kit INTERFACE ${ZFDK_WEB_OPTIONS})
    target_link_options(zfdk_kit INTERFACE ${ZFDK_WEB_OPTIONS})
endif()

set(entry_parts zfdk_entry)
set(pc_requires "")
if(ZFDK_CAPTURE)
    list(APPEND entry_parts zfdk_capture)
    set(pc_requires "libpng libgif")
endif()
if(ZFDK_WINDOW)
    list(APPEND entry_parts zfdk_view)
    if(WIN32)
        list(APPEND entry_parts zfdk_window)
    else()
        list(APPEND entry_parts zfdk_sdl2)
        set(pc_requires "sdl2 ${pc_requires}")
    endif()
    if(TARGET zfdk_x11)
        list(APPEND entry_parts zfdk_x11)
    endif()
endif()
list(TRANSFORM entry_parts REPLACE "(.+)" "$<TARGET_OBJECTS:\\1>")
add_library(zfdk_kit_program STATIC ${entry_parts})
set_target_properties(zfdk_kit_program PROPERTIES
    OUTPUT_NAME zfdk-program EXPORT_NAME program LINKER_LANGUAGE CXX)
target_link_libraries(zfdk_kit_program INTERFACE zfdk_kit)
if(ZFDK_CAPTURE)
    target_link_libraries(zfdk_kit_program INTERFACE PNG::PNG GIF::GIF)
endif()
if(ZFDK_WINDOW AND WIN32)
    # A windowed program as the game is (it writes to the console it was started from), on
    # Windows' own DLLs alone.
    target_link_libraries(zfdk_kit_program INTERFACE winmm shell32 ole32)
    target_link_options(zfdk_kit_program INTERFACE -mwindows)
elseif(ZFDK_WINDOW)
    # Only installed programs link it: SDL2 is then found through SDL2's own CMake package.
    target_link_libraries(zfdk_kit_program INTERFACE $<INSTALL_INTERFACE:SDL2::SDL2>)
endif()
set(kit_targets zfdk_kit zfdk_kit_program)

if(EMSCRIPTEN)
    # The same program for a page: the entry whose window is the page.
    add_library(zfdk_kit_page STATIC $<TARGET_OBJECTS:zfdk_page_entry> $<TARGET_OBJECTS:zfdk_web>
        $<TARGET_OBJECTS:zfdk_view>)
    set_target_properties(zfdk_kit_page PROPERTIES
        OUTPUT_NAME zfdk-page EXPORT_NAME page LINKER_LANGUAGE CXX)
    target_link_libraries(zfdk_kit_page INTERFACE zfdk_kit)
    list(APPEND kit_targets zfdk_kit_page)
endif()

set(ZFDK_KIT_LIBRETRO OFF)
if(TARGET zfdk_libretro)
    # Programs of one's own as libretro cores (zfdk_add_libretro_core): the window system a
    # frontend drives, with the one window core it plugs into, and the core's entry that learns
    # the program from its main. A core is a shared library: on Linux these and the library's
    # archives are position-independent code.
    file(GLOB libretro_src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/view/*.cpp
         ${PROJECT_SOURCE_DIR}/platform/libretro/*.cpp)
    list(FILTER libretro_src EXCLUDE REGEX "/screenshot(_folder)?\\.cpp$")
    add_library(zfdk_kit_libretro STATIC ${libretro_src}
                ${PROJECT_SOURCE_DIR}/platform/libretro/kit/program_main.cpp)
    target_include_directories(zfdk_kit_libretro PRIVATE ${PROJECT_SOURCE_DIR}
                               ${PROJECT_SOURCE_DIR}/lib)
    target_compile_definitions(zfdk_kit_libretro PRIVATE ZFDK_VERSION="${PROJECT_VERSION}")
    target_compile_options(zfdk_kit_libretro PRIVATE -ffunction-sections -fdata-sections)
    # Only the entry points are seen outside a core; the rest is hidden, so that what a core
    # does not reach (the window core's screenshots, which write PNG files and are the
    # frontend's business) is left out even where the link optimises across files.
    set_target_properties(zfdk_kit_libretro PROPERTIES
        OUTPUT_NAME zfdk-libretro EXPORT_NAME libretro POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    find_package(Threads REQUIRED)
    target_link_libraries(zfdk_kit_libretro INTERFACE zfdk_kit Threads::Threads)
    if(NOT WIN32)
        set_target_properties(zfdk_machine zfdk_graphic zfdk_zepnw zfdk_mouse zfdk_schrift
                              PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    list(APPEND kit_targets zfdk_kit_libretro)
    set(ZFDK_KIT_LIBRETRO ON)
endif()

install(TARGETS ${kit_targets} EXPORT zfdk ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} ${kit_options})
install(FILES ${PROJECT_SOURCE_DIR}/lib/graphic/graphic.h ${PROJECT_SOURCE_DIR}/lib/zepnw/zepnw.h
              ${PROJECT_SOURCE_DIR}/lib/mouse/mouse.h ${PROJECT_SOURCE_DIR}/lib/schrift/schrift.h
              ${PROJECT_SOURCE_DIR}/platform/program.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zfdk ${kit_options})

set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zfdk)
install(EXPORT zfdk NAMESPACE zfdk:: DESTINATION ${cmake_dir} FILE zfdk-targets.cmake
        ${kit_options})
if(ZFDK_KIT_LIBRETRO)
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/libretro_kit.cmake DESTINATION ${cmake_dir}
            RENAME zfdk-libretro.cmake ${kit_options})
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/libretro_core.map DESTINATION ${cmake_dir}
            RENAME zfdk-libretro.map ${kit_options})
endif()
set(ZFDK_KIT_WEB ${EMSCRIPTEN})
configure_package_config_file(zfdk-config.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/zfdk-config.cmake
    INSTALL_DESTINATION ${cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/zfdk-config-version.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zfdk-config.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/zfdk-config-version.cmake
        DESTINATION ${cmake_dir} ${kit_options})

if(EMSCRIPTEN)
    # The pages' definitions this tree's build uses, and what they need to write a page, so
    # that building a page takes nothing but emscripten.
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/web.cmake DESTINATION ${cmake_dir}
            RENAME zfdk-web.cmake ${kit_options})
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake ${ZFDK_PAGE_SOURCE}/program.html
                  ${ZFDK_PAGE_SOURCE}/page.css ${ZFDK_PAGE_SCRIPT} ${ZFDK_PAGE_SPEEDS}
            DESTINATION ${cmake_dir}/page ${kit_options})
elseif(WIN32)
    # The libraries of tools/windows/build-deps.sh, so that find_package(PNG) and GIF find
    # them in the kit, and the toolchain file, which takes the kit as that prefix.
    install(DIRECTORY ${ZFDK_DEPS}/lib/ DESTINATION ${CMAKE_INSTALL_LIBDIR} ${kit_options}
            FILES_MATCHING PATTERN "*.a")
    install(DIRECTORY ${ZFDK_DEPS}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
            ${kit_options})
    install(FILES ${PROJECT_SOURCE_DIR}/tools/windows/toolchain.cmake DESTINATION ${cmake_dir}
            RENAME mingw-w64.cmake ${kit_options})
    install(FILES windows/kit-toolchain.cmake DESTINATION . RENAME toolchain.cmake
            ${kit_options})
else()
    # The pkg-config module finds its prefix from where it lies, so the tree can move.
    file(RELATIVE_PATH pc_up /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
    string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
    configure_file(zfdk.pc.in ${CMAKE_CURRENT_BINARY_DIR}/zfdk.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zfdk.pc
            DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig ${kit_options})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
            DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples ${kit_options})
endif()
