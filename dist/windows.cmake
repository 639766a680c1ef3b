# The Windows zip: the three programs side by side with the README and the licence, in one
# folder named after the version, ready to unpack and play. Made by `cpack -G ZIP`.
install(TARGETS zfdk zfdk-showcase zfdk-draw RUNTIME DESTINATION . COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION . COMPONENT game)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zfdk)
set(CPACK_PACKAGE_VENDOR "the zfdk developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zfdk-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
