// SPDX-License-Identifier: GPL-3.0-or-later
// Our INI file layer: entries read and written one at a time in the way the Windows profile
// functions do it, so that a settings file written on either system reads the same on the other.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vantile {

// The longest value a read gives; a longer one is cut.
inline constexpr std::size_t MaxIniValue = 1023;

// The bytes of an INI file. Section and entry names match without regard to case, blanks around
// names and values do not count, and only the first section of a name is looked at.
class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string bytes) : bytes_(std::move(bytes)) {}

  // The entry's value, whole; nullopt when the section or the entry is missing. A line without
  // "=" is no entry.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // The value cut to MaxIniValue bytes, or the default when the entry is missing. An entry with
  // nothing after the "=" gives the empty text.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  // The value taken as a whole number, true when it is not 0; the default when the entry is
  // missing, empty or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // Whether Set can store this: names that read back as themselves and a value without a line
  // break.
  static bool CanHold(std::string_view section, std::string_view key, std::string_view value);

  // Replaces the entry's value in its line, or adds the entry after the last one of its section, or
  // the section with the entry at the end of the text. Every other byte stays as it was; new lines
  // end the way the text's first line does (CR LF when it has none). Needs CanHold.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The text without the blanks (space, tab, CR, VT, FF) around it, as names and values are read.
std::string_view TrimBlanks(std::string_view text);

// Whether the text is a whole number that is not 0: decimal digits with an optional sign, or
// hexadecimal digits after "$", "0x" or "0X". nullopt when it is no such number.
std::optional<bool> NonZeroNumber(std::string_view text);

// An INI file on disk, by name. Every read and every write goes to the disk afresh.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path name) : name_(std::move(name)) {}

  // The file's text; empty when the file is missing or cannot be read, so that every entry
  // takes its default.
  IniText Read() const;

  // Sets one entry and puts the new text in the file's place as a whole. Throws AppError
  // "Unable to write to <name>" when the entry cannot be written; the file then stays as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::filesystem::path name_;
};

}  // namespace vantile
