# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own build for 64-bit Windows: the project's mingw-w64 toolchain without Wine, which Qt's
# build does not need.
include(${CMAKE_CURRENT_LIST_DIR}/../mingw-w64.cmake)
unset(CMAKE_CROSSCOMPILING_EMULATOR)
