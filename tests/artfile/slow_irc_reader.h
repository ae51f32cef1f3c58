// SPDX-License-Identifier: GPL-3.0-or-later
// The IRC text reader as it read before it learnt to go back: a file without a byte-order mark is
// read as bytes and, for as long as it can be, as UTF-8 into a second picture at once, one byte at
// a time, to the end of the picture. Slow and plain, it is what the tests and the fuzzer hold the
// reader's reading of IRC text to.
#pragma once

#include "artfile/art_reading.h"
#include "artfile/byte_source.h"
#include "model/art_buffer.h"

namespace vantile {

// What ParseArt(source, ArtMode::Irc, picture, {}, sizing, bounds) must give, and the picture it
// must leave.
ArtReading ReadIrcArtSlowly(ByteSource& source, TArtPicture& picture,
                            Sizing sizing = Sizing::ToText, SizeBounds bounds = {});

}  // namespace vantile
