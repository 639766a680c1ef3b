# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads, so std::thread and
# the C++ runtime behave as on Linux). Everything links statically: the programs need only
# Windows' own DLLs. ZFDK_DEPS is the prefix tools/windows/build-deps.sh fills.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

if(NOT ZFDK_DEPS)
    set(ZFDK_DEPS ${CMAKE_BINARY_DIR}/deps)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZFDK_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${ZFDK_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Test programs are run (and their tests listed) through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
