# The Windows kit's toolchain file: mingw-w64 as this kit was built with, and the kit's prefix
# (this folder) as the prefix of the libraries the programs link.
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=KIT/toolchain.cmake
set(ZFDK_DEPS ${CMAKE_CURRENT_LIST_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/lib/cmake/zfdk/mingw-w64.cmake)
