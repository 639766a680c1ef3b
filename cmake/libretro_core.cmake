# The game as a libretro core, zfdk_libretro.so (.dll on Windows): the sources of the game, the
# library, the machine and the window core once more, compiled as position-independent code
# for a library a frontend loads, with only its entry points visible. No SDL, no PNG: the
# frontend shows the pictures and takes the screenshots.
set(core_src)
foreach(dir platform/machine platform/view platform/libretro lib/graphic lib/zepnw lib/mouse
            lib/schrift game)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND core_src ${found})
endforeach()
list(FILTER core_src EXCLUDE REGEX "/(screenshot|screenshot_folder|main)\\.cpp$")
add_library(zfdk_libretro MODULE ${core_src} ${PROJECT_SOURCE_DIR}/game/libretro/zfdk_core.cpp)
target_include_directories(zfdk_libretro PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/lib)
target_compile_definitions(zfdk_libretro PRIVATE ZFDK_VERSION="${PROJECT_VERSION}")
find_package(Threads REQUIRED)
target_link_libraries(zfdk_libretro PRIVATE Threads::Threads)
set_target_properties(zfdk_libretro PROPERTIES
    PREFIX ""
    OUTPUT_NAME zfdk_libretro
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/libretro)
# Only what the core reaches is linked.
target_compile_options(zfdk_libretro PRIVATE -ffunction-sections -fdata-sections)
target_link_options(zfdk_libretro PRIVATE -Wl,--gc-sections)
if(WIN32)
    # As the programs: nothing but the system's own DLLs (KERNEL32, msvcrt) beside it.
    target_link_options(zfdk_libretro PRIVATE -static)
else()
    target_link_options(zfdk_libretro PRIVATE -Wl,--no-undefined
                        -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/libretro_core.map)
    set_property(TARGET zfdk_libretro APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/cmake/libretro_core.map)
endif()
# The frontend's description of the core sits beside it, as the frontend wants it.
configure_file(${PROJECT_SOURCE_DIR}/dist/libretro/zfdk_libretro.info.in
               ${PROJECT_BINARY_DIR}/libretro/zfdk_libretro.info @ONLY)

# Installed by dist/: where Debian's RetroArch looks, or in the Windows zip.
