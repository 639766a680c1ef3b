# A libretro core of one's own program, from the kit (installed as zfdk-libretro.cmake, included
# by find_package(zfdk) where the kit has zfdk::libretro): the executable `name` (already given
# its sources and linked to zfdk::program) is built a second time as the core
# DIRECTORY/name_libretro.so (.dll on Windows; DIRECTORY: libretro/ in the current build
# folder), on the window system a frontend drives, as the game's core is. The program's main
# must be main(int, char**) and hand its DOS-style main to pc::run_program: the core runs it
# once to learn what to play. Only the libretro entry points are visible (ZFDK_LIBRETRO_MAP,
# the linker's version script, set by the package).
#   zfdk_add_libretro_core(name [DIRECTORY dir])
function(zfdk_add_libretro_core name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY" "")
    if(NOT arg_DIRECTORY)
        set(arg_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/libretro)
    endif()
    set(target ${name}-libretro)
    get_target_property(sources ${name} SOURCES)
    get_target_property(libraries ${name} LINK_LIBRARIES)
    list(TRANSFORM libraries REPLACE "^zfdk::program$" "zfdk::libretro")
    add_library(${target} MODULE ${sources})
    target_link_libraries(${target} PRIVATE ${libraries})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES)
        set_property(TARGET ${target} PROPERTY ${property} $<TARGET_PROPERTY:${name},${property}>)
    endforeach()
    target_compile_definitions(${target} PRIVATE main=zfdk_program_main)
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${name}_libretro LIBRARY_OUTPUT_DIRECTORY ${arg_DIRECTORY}
        POSITION_INDEPENDENT_CODE ON)
    # Nothing of the program calls the entry points: one named pulls them in from the archive.
    # The window core's screenshots, which write PNG files, are the frontend's business: what
    # reaches them is left out.
    target_link_options(${target} PRIVATE -Wl,--undefined=retro_init -Wl,--gc-sections)
    if(WIN32)
        target_link_options(${target} PRIVATE -static)  # only Windows' own DLLs, as the game's
    else()
        target_link_options(${target} PRIVATE -Wl,--no-undefined
                            -Wl,--version-script=${ZFDK_LIBRETRO_MAP})
    endif()
endfunction()
