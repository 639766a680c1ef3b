# Three Debian packages from the install components: zfdk (the programs, manual pages, menu
# entry, icon), libretro-zfdk (the game as a libretro core, named as Debian names its cores)
# and libzfdk-dev (the kit). Each carries the machine-readable copyright file and
# the changelog compressed, as Debian's tools expect; the programs' library dependencies are
# computed by dpkg-shlibdeps.
set(maintainer "the zfdk developers <zfdk@example.org>")

add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
            > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DEPENDS debian/changelog VERBATIM)
add_custom_target(zfdk_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
foreach(pair game:zfdk dev:libzfdk-dev libretro:libretro-zfdk)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 component)
    list(GET pair 1 package)
    install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
# Static libraries keep their symbols but lose the debugging sections, as in any -dev package,
# and the link-time optimisation sections, which only this compiler version could read.
install(CODE "
    foreach(archive zfdk zfdk-program zfdk-libretro)
        execute_process(COMMAND strip --strip-debug --enable-deterministic-archives
            --remove-section=.gnu.lto_* --remove-section=.gnu.debuglto_*
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/lib\${archive}.a\"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    " COMPONENT dev)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zfdk)
set(CPACK_PACKAGE_VENDOR "the zfdk developers")
set(CPACK_PACKAGE_CONTACT ${maintainer})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game dev libretro)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${maintainer})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME zfdk)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_DESCRIPTION "mouse shooting game for the 320x200 VGA screen
Little figures are launched from the bottom of the screen on ballistic paths;
hold the left mouse button with the crosshair on one to burst it into pieces,
some of which can be shot again. A faithful port of a small 1990s DOS game and
of the drawing library under it, pixel for pixel, in a window or headless.
.
Also zfdk-showcase, the drawing library's screens one after another, and
zfdk-draw, which draws a script of library calls into a PNG picture.")

# Debian's cores depend on a frontend the same way: RetroArch, or any other that provides one.
set(CPACK_DEBIAN_LIBRETRO_PACKAGE_NAME libretro-zfdk)
set(CPACK_DEBIAN_LIBRETRO_PACKAGE_SECTION games)
set(CPACK_DEBIAN_LIBRETRO_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_LIBRETRO_PACKAGE_DEPENDS "retroarch | libretro-frontend")
set(CPACK_DEBIAN_LIBRETRO_DESCRIPTION "zfdk mouse shooting game as a libretro core
The zfdk game as a core for libretro frontends such as RetroArch, which lists
it under Load Core. Started with no content it plays the game; a recording
(.input, as zfdk --record-input writes it) loaded as content replays to the
same pictures as the game, and the player takes over where it ends. Save
states are exact.
.
Little figures are launched from the bottom of the screen on ballistic paths;
hold the left mouse button with the crosshair on one to burst it into pieces,
some of which can be shot again.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzfdk-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libsdl2-dev, libpng-dev, libgif-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "kit for DOS-style programs on the zfdk drawing library
The zfdk library draws on an emulated VGA PC in the 320x200 mode with 256
colours: pixels, lines, triangles, circles, panels, palette fades, a bitmap
font with line input and the mouse driver. A program writes a DOS-style main
and hands it to pc::run_program, which gives it a window, headless replay of
scripted input, picture capture and the command-line options of zfdk.
.
This package holds the headers, the static libraries, a CMake package
(find_package(zfdk)), a pkg-config module and two example programs.")

include(CPack)
