# Each program's resources: icon, version and manifest (dist/windows/program.rc.in).
set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/windows/program.manifest)
foreach(entry "zfdk:zfdk mouse shooting game" "zfdk-showcase:zfdk library showcase"
              "zfdk-draw:zfdk drawing tool")
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 exe)
    list(GET entry 1 description)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${exe}.rc)
    configure_file(windows/program.rc.in ${rc} @ONLY)
    target_sources(${exe} PRIVATE ${rc})
    set_source_files_properties(${rc} TARGET_DIRECTORY ${exe}
        PROPERTIES OBJECT_DEPENDS "${ZFDK_ICON_ICO};${manifest}")
    add_dependencies(${exe} zfdk_icon_files)
endforeach()

# The Windows zip: the three programs side by side with a README.txt for Windows players and
# the licence, and the libretro core, in one folder named after the version, ready to unpack
# and play. Made by `cpack -G ZIP`. The texts get Windows' line ends, which every Windows editor shows right.
install(TARGETS zfdk zfdk-showcase zfdk-draw RUNTIME DESTINATION . COMPONENT game)
configure_file(windows/README.txt README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION . COMPONENT game)

# The game as a libretro core, laid out as RetroArch's own folder holds cores and their
# descriptions (cores\ and info\), so that both folders can be copied into it.
if(TARGET zfdk_libretro)
    install(TARGETS zfdk_libretro LIBRARY DESTINATION RetroArch/cores COMPONENT game)
    install(FILES ${PROJECT_BINARY_DIR}/libretro/zfdk_libretro.info DESTINATION RetroArch/info
            COMPONENT game)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zfdk)
set(CPACK_PACKAGE_VENDOR "the zfdk developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zfdk-${PROJECT_VERSION}-win64)
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_BINARY_DIR}/README.txt)  # for an installer
set(CPACK_STRIP_FILES ON)
include(CPack)
