# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that holds the bytes of a file, for programs that must carry a data file
# inside them: cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=Function -P embed-bytes.cmake
# defines std::span<const uint8_t> vantile::Function(). With -DCOMPRESS=ON the bytes are
# gzip-compressed first (the reader inflates them), for data files that are large but plain text.
if(COMPRESS)
  get_filename_component(name "${INPUT}" NAME)
  set(compressed "${OUTPUT}.${name}.gz")
  file(ARCHIVE_CREATE OUTPUT "${compressed}" PATHS "${INPUT}" FORMAT raw COMPRESSION GZip
       COMPRESSION_LEVEL 9)
  set(INPUT "${compressed}")
endif()
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made from ${INPUT} by cmake/embed-bytes.cmake.\n#include <cstdint>\n#include <span>\n\nnamespace vantile {\nnamespace {\nconst uint8_t Bytes[] = {\n${bytes}\n};\n}  // namespace\n\nstd::span<const uint8_t> ${NAME}() { return Bytes; }\n\n}  // namespace vantile\n")
