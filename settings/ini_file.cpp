// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and editing INI text line by line, and the file that holds it.
#include "settings/ini_file.h"

#include <fstream>
#include <system_error>

#include "platform/app_error.h"
#include "platform/replacing_file.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Blanks = " \t\r\v\f";

bool IsBlank(char c) { return Blanks.find(c) != std::string_view::npos; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

enum class LineKind { Other, Header, Entry };

// One line of the text, as offsets into it. A line ends at "\n"; a "\r" right before it belongs
// to the line break, so CR LF and LF files read alike.
struct Line {
  std::size_t begin = 0;  // first byte
  std::size_t end = 0;    // after the content, before the line break
  std::size_t next = 0;   // first byte of the next line
  LineKind kind = LineKind::Other;
  std::string_view name;  // of the section or the entry, trimmed
  std::size_t value_begin = 0;
  std::size_t value_end = 0;

  bool HasBreak() const { return next != end; }
};

Line LineAt(std::string_view bytes, std::size_t begin) {
  Line line;
  line.begin = begin;
  const std::size_t newline = bytes.find('\n', begin);
  if (newline == std::string_view::npos) {
    line.end = line.next = bytes.size();
  } else {
    line.end = newline > begin && bytes[newline - 1] == '\r' ? newline - 1 : newline;
    line.next = newline + 1;
  }

  const std::string_view content = bytes.substr(begin, line.end - begin);
  const std::string_view trimmed = TrimBlanks(content);
  if (trimmed.starts_with('[')) {
    const std::size_t close = trimmed.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Header;
      line.name = TrimBlanks(trimmed.substr(1, close - 1));
      return line;
    }
  }
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::Entry;
  line.name = TrimBlanks(content.substr(0, equals));
  std::size_t value_begin = begin + equals + 1;
  while (value_begin < line.end && IsBlank(bytes[value_begin])) ++value_begin;
  line.value_begin = value_begin;
  line.value_end =
      begin + static_cast<std::size_t>(trimmed.data() - content.data()) + trimmed.size();
  if (line.value_end < value_begin) line.value_end = value_begin;
  return line;
}

// Where an entry is or would go: its line when it exists, else the last entry of its section (or
// its header), else neither when the section is missing. Adding after the last entry keeps the
// blank lines and comments that lead into the next section with that section.
struct Place {
  std::optional<Line> entry;
  std::optional<Line> section_last;
};

Place Locate(std::string_view bytes, std::string_view section, std::string_view key) {
  Place place;
  bool in_section = false;
  for (std::size_t at = 0; at < bytes.size();) {
    const Line line = LineAt(bytes, at);
    at = line.next;
    if (line.kind == LineKind::Header) {
      if (in_section) break;  // only the first section of the name counts
      in_section = SameName(line.name, section);
      if (in_section) place.section_last = line;
    } else if (in_section) {
      if (line.kind != LineKind::Entry) continue;
      if (SameName(line.name, key)) {
        place.entry = line;
        break;
      }
      place.section_last = line;
    }
  }
  return place;
}

// New lines end like the text's first line, and with CR LF in a text without lines.
std::string_view LineBreakOf(std::string_view bytes) {
  const std::size_t newline = bytes.find('\n');
  if (newline != std::string_view::npos && (newline == 0 || bytes[newline - 1] != '\r')) {
    return "\n";
  }
  return "\r\n";
}

bool IsDigit(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The file's bytes: empty when it does not exist, nullopt when it exists but cannot be read. Only
// a plain file is read, so that a folder or a pipe of that name neither fails late nor blocks.
std::optional<std::string> ReadBytes(const fs::path& name) {
  std::error_code error;
  const fs::file_status status = fs::status(name, error);
  if (status.type() == fs::file_type::not_found) return std::string();
  if (status.type() != fs::file_type::regular) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string_view> IniText::Find(std::string_view section,
                                              std::string_view key) const {
  const Place place = Locate(bytes_, TrimBlanks(section), TrimBlanks(key));
  if (!place.entry) return std::nullopt;
  return std::string_view(bytes_).substr(place.entry->value_begin,
                                         place.entry->value_end - place.entry->value_begin);
}

std::string IniText::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  return std::string(Find(section, key).value_or(default_value).substr(0, MaxIniValue));
}

bool IniText::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  const std::optional<std::string_view> value = Find(section, key);
  if (!value) return default_value;
  return NonZeroNumber(value->substr(0, MaxIniValue)).value_or(default_value);
}

bool IniText::CanHold(std::string_view section, std::string_view key, std::string_view value) {
  const auto has_break = [](std::string_view text) {
    return text.find('\n') != std::string_view::npos;
  };
  return TrimBlanks(section) == section && !has_break(section) && TrimBlanks(key) == key &&
         !has_break(key) && key.find('=') == std::string_view::npos && !key.starts_with('[') &&
         !has_break(value);
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const Place place = Locate(bytes_, section, key);
  if (place.entry) {
    bytes_.replace(place.entry->value_begin, place.entry->value_end - place.entry->value_begin,
                   value);
    return;
  }
  const std::string_view line_break = LineBreakOf(bytes_);
  std::string added;
  std::size_t at = bytes_.size();
  if (place.section_last) {
    at = place.section_last->next;
    if (!place.section_last->HasBreak()) added += line_break;
  } else {
    if (!bytes_.empty() && bytes_.back() != '\n') added += line_break;
    added.append("[").append(section).append("]").append(line_break);
  }
  added.append(key).append("=").append(value).append(line_break);
  bytes_.insert(at, added);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<bool> NonZeroNumber(std::string_view text) {
  bool hex = true;
  if (text.starts_with('$')) {
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  } else {
    hex = false;
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  bool non_zero = false;
  for (const char c : text) {
    if (!IsDigit(c, hex)) return std::nullopt;
    non_zero = non_zero || c != '0';
  }
  return non_zero;
}

IniText IniFile::Read() const { return IniText(ReadBytes(name_).value_or(std::string())); }

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const auto unable = [this] { return AppError("Unable to write to " + name_.string()); };
  if (!IniText::CanHold(section, key, value)) throw unable();
  // A file that is there but cannot be read is not written over: its other lines would be lost.
  std::optional<std::string> bytes = ReadBytes(name_);
  if (!bytes) throw unable();
  IniText text(*bytes);
  text.Set(section, key, value);
  // Like the profile functions, an entry that already holds the value leaves the file alone, so
  // a start directory on a read-only medium costs no error while nothing changed.
  if (text.Bytes() == *bytes) return;

  std::error_code error;
  std::optional<ReplacingFile> file = ReplacingFile::Create(name_, error);
  if (!file) throw unable();
  try {
    file->Write(text.Bytes());
    file->Commit();
  } catch (const AppError&) {
    throw unable();
  }
}

}  // namespace vantile
