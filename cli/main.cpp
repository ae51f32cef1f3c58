// SPDX-License-Identifier: GPL-3.0-or-later
// vantile-art: looks at and converts IRC colour art and ANSI art without opening the editor.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "artfile/art_formats.h"
#include "artfile/art_reader.h"
#include "artfile/file_writing.h"
#include "artfile/picture_text.h"
#include "model/art_buffer.h"
#include "model/code_page.h"
#include "model/color_codes.h"
#include "model/palette.h"
#include "platform/app_error.h"
#include "platform/prompter.h"
#include "platform/replacing_file.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"
#include "render/png_file.h"
#include "selection/smart_region.h"

namespace vantile {
namespace {

// Turns one command line into one operation on one picture. Run finds the command's row in
// CommandTable, gathers operands and an Options value from the other arguments, and calls the
// row's function, which gets its picture from Load and sends the result to Print or to a file.
// Statuses travel back as plain ints through Run to main, and an exception out of a command ends
// in Run as a message and status 1. Nothing at namespace scope changes while it runs, so a command
// sees only its operands and options.
constexpr int Done = 0;
// Also the status when standard output cannot be written, and when a command throws a
// std::exception.
constexpr int IoError = 1;
constexpr int UsageErrorStatus = 2;

// The limits and the list of commands are plain text here. A change of MaxArtCols, MaxArtRows or
// CommandTable has to be carried over by hand, while Run's error messages build their limits from
// the constants.
constexpr std::string_view MainHelp =
    "Usage: vantile-art COMMAND ARGUMENT... [--size COLSxROWS] [--width COLS] [--colours 16|99]\n"
    "Looks at and converts IRC colour art and ANSI art, read and written as the Vantile editor\n"
    "reads and writes it.\n"
    "\n"
    "Commands:\n"
    "  cells FILE       print the picture that FILE loads as, cell by cell\n"
    "  region FILE      print the smallest region that holds FILE's non-blank cells\n"
    "  convert IN OUT   write IN's picture, trimmed to that region, to OUT in the format that\n"
    "                   OUT's extension or --format names: IRC colour text, ANSI art, HTML\n"
    "                   or PNG\n"
    "  show FILE        print FILE's picture in its colours on a 24-bit colour terminal\n"
    "  render FILE PNG  draw FILE's picture as the editor's canvas shows it into a PNG file\n"
    "\n"
    "A name that ends in \".ans\" (in any case), or a file whose SAUCE record says ANSi, is read\n"
    "as ANSI art, every other one as IRC colour text. \"vantile-art COMMAND --help\" tells more\n"
    "about one command.\n"
    "\n"
    "A file loads as a picture of its own size: as many columns as its widest row and its rows\n"
    "down to the last one that holds a character, at least 80 x 50 and at most 1000 x 2000.\n"
    "What lies beyond that is left out, and a message on standard error says so. With\n"
    "--size COLSxROWS (1x1 up to 1000x2000) every command loads the file into a picture of that\n"
    "size instead and silently leaves out what falls outside it: --size 80x50 cuts a file to\n"
    "the editor's default picture size.\n"
    "\n"
    "ANSI art's 256 and 24-bit colours become the nearest of the 16 colours, as the editor\n"
    "reads them unless its setup says otherwise; with --colours 99 every command takes the\n"
    "nearest of all 99 IRC colours instead. IRC colour text keeps the colours 0-98 it names.\n"
    "ANSI art is read as wide as its SAUCE record says, 80 columns without one; with\n"
    "--width COLS (1 to 1000) every command reads it COLS columns wide instead.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.\n";

// What every command's help ends with.
constexpr std::string_view SizeHelp =
    "\n"
    "  --size COLSxROWS  load the file into a picture of COLS columns and ROWS rows (1x1 up to\n"
    "                    1000x2000) and leave out silently what falls outside it. Without it\n"
    "                    the picture takes the file's size, at least 80 x 50 and at most\n"
    "                    1000 x 2000, and standard error tells of what lay beyond that.\n"
    "  --colours 16|99   ANSI art's 256 and 24-bit colours as the nearest of the 16 colours\n"
    "                    (the default) or of all 99 IRC colours.\n"
    "  --width COLS      read ANSI art COLS columns wide (1 to 1000), whatever its SAUCE\n"
    "                    record says; without it, SAUCE's width or 80 columns.\n";

// Filled by Run from left to right, so a value option given twice keeps its last value. The
// initialisers are what a command sees when an option is absent.
struct Options {
  bool Grid = false;
  // Looked at only when Cp437 is false, so both switches together give the code page 437 reading.
  bool Utf8 = false;
  bool Cp437 = false;
  bool Compact = false;         // --compact: IRC colour text in the compact colour codes
  std::optional<ArtSize> Size;  // --size: read into a picture of this size, cut as it falls
  ColorDepth AnsiColors = ColorDepth::Sixteen;     // --colours
  PaletteChoice Palette = PaletteChoice::Classic;  // --palette, for show and render
  // Not owned; null until --format names a writer.
  const ArtFormat* Format = nullptr;  // --format: what convert writes, else OUT's extension says
  std::optional<int> Width;           // --width: the columns ANSI art is read with
};

// Command names are also compared as text in OptionTable, PaletteCommands, Run and
// PrintCommandHelp, so renaming a command means changing those places as well.
struct Command {
  std::string_view Name;
  // Also the text of the error for a wrong number of operands, as in "region takes FILE".
  std::string_view Operands;  // for the usage line, --size aside
  // An exact count, checked before Run is called, which is why the command functions index their
  // operands without a test of their own.
  size_t OperandCount;
  std::string_view Help;
  // Returns the exit status. It may also throw a std::exception, which the caller turns into
  // IoError.
  int (*Run)(const std::vector<std::string>& operands, const Options& options);
};

// The switches and the one command that takes each; --size belongs to every command.
struct Option {
  // Compared with the whole argument: "--grid=1" does not match and ends as an unknown option.
  std::string_view Name;
  std::string_view Command;
  // A pointer to member lets the parser set any switch with the same statement, so a new switch
  // needs a bool in Options and a row in the table, but no new branch.
  bool Options::*Field;
};

// A switch given to a command other than its own is not found here, so "cells --grid" is reported
// as an unknown option.
constexpr Option OptionTable[] = {
    {"--grid", "render", &Options::Grid},
    {"--utf8", "convert", &Options::Utf8},
    {"--cp437", "convert", &Options::Cp437},
    {"--compact", "convert", &Options::Compact},
};

// Run also spells out "--size=" for the form with an equals sign; the two must stay alike.
constexpr std::string_view SizeOption = "--size";
constexpr std::string_view ColoursOption = "--colours";
constexpr std::string_view PaletteOption = "--palette";
// The commands that draw colours, and so take --palette.
constexpr std::string_view PaletteCommands[] = {"show", "render"};
// Takes a name of the writers' table, so that every format there can be chosen.
constexpr std::string_view FormatOption = "--format";
constexpr std::string_view WidthOption = "--width";

// What the writer would show in a message box goes to the error stream here.
class StderrPrompter : public Prompter {
 public:
  explicit StderrPrompter(std::string file) : file_(std::move(file)) {}
  // Answers at once, so a command never waits for a person. A yes-or-no question is declined, and
  // anything else is acknowledged.
  PromptAnswer Show(const std::string& text, const std::string&, PromptButtons buttons,
                    PromptIcon) override {
    std::fprintf(stderr, "vantile-art: %s: %s\n", file_.c_str(), text.c_str());
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
  }

 private:
  std::string file_;
};

// Writes by length rather than as a C string, because RunConvert may pass a PNG image, whose zero
// bytes would end a C string early.
int Print(const std::string& text) {
  // The flush belongs to the test: output is buffered, so a full disk may show only when the
  // buffer is written out, after fwrite has reported success.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "vantile-art: error writing standard output: %s\n", std::strerror(errno));
    return IoError;
  }
  return Done;
}

// The file's picture at the size --size gives, cutting off what falls outside as scripts that ask
// for it expect; else at the file's own size, telling what did not fit even so.
TArtPicture Load(const std::string& file, const Options& options) {
  if (options.Size) {
    // The size is settled before reading and the reader's result is not looked at. With --size
    // 80x50, a file 100 columns wide loses columns 80 to 99 without a message.
    TArtPicture picture(options.Size->Cols, options.Size->Rows, BlankCell);
    ReadArtFile(file, picture, Sizing::Fixed, {options.AnsiColors, options.Width});
    return picture;
  }
  // Starts without a size, since Sizing::ToText lets the reading choose it.
  TArtPicture picture;
  const ArtReading reading =
      ReadArtFile(file, picture, Sizing::ToText, {options.AnsiColors, options.Width});
  const std::string dropped = DroppedMessage(reading, picture);
  if (!dropped.empty()) {
    // Only a warning: the cut picture is still returned, and the exit status does not change.
    std::fprintf(stderr, "vantile-art: %s: %s\n", file.c_str(), dropped.c_str());
  }
  return picture;
}

// Prints every cell, blank margins included, where convert and show trim to SmartRegion first.
int RunCells(const std::vector<std::string>& operands, const Options& options) {
  return Print(CellsText(Load(operands[0], options)));
}

int RunRegion(const std::vector<std::string>& operands, const Options& options) {
  return Print(RegionText(SmartRegion(Load(operands[0], options))));
}

// A Bytes picture as UTF-8, its bytes read in the DOS code page 437; control codes stay themselves.
void MakeUtf8FromCp437(TArtPicture& picture) {
  // Cells of a UTF-8 picture hold code points already. Sent through the loop, U+2588 would be cut
  // to the byte 0x88 and come out as another character.
  if (picture.Encoding == TextEncoding::Utf8) return;
  // Byte 0xDB, the full block of code page 437, becomes U+2588. The cast keeps the lookup within 0
  // to 255.
  for (TArtCell& cell : picture.Cells()) cell.Ch = Cp437ToCodePoint(static_cast<uint8_t>(cell.Ch));
  // The cells and this mark have to change together, or later code would take code points for
  // bytes.
  picture.Encoding = TextEncoding::Utf8;
}

// The order matters: the encoding is settled first, then the region is measured, and the same
// picture and region go to both Write and Changed, so the message speaks of exactly what was
// written.
int RunConvert(const std::vector<std::string>& operands, const Options& options) {
  TArtPicture picture = Load(operands[0], options);
  // Tested first, so that --cp437 wins when --utf8 is given too; after it the picture is UTF-8 and
  // needs no second conversion.
  if (options.Cp437) {
    MakeUtf8FromCp437(picture);
  } else if (options.Utf8) {
    MakeUtf8(picture);
  }
  const std::string& out = operands[1];
  // An explicit --format wins over the name. "-" has no extension, so a pipeline gets text art
  // unless --format says otherwise.
  const ArtFormat& format = options.Format ? *options.Format : FormatForFile(out);
  const TGridRect region = SmartRegion(picture);
  // The whole output is built in memory before OUT is touched, so a failure in here leaves an
  // existing OUT as it was. The title is the bare file name: "art/cat.ans" gives "cat.ans".
  const std::string bytes =
      format.Write(picture, region,
                   {.Mark = ByteOrderMarkUse::Keep,
                    .Codes = options.Compact ? CodeWriting::Compact : CodeWriting::Full,
                    .Title = std::filesystem::path(operands[0]).filename().string()});
  // What the format could not hold as it is was written otherwise: said, as the editor says it.
  if (const std::string changed = format.Changed(picture, region); !changed.empty()) {
    // Goes to standard error so that it cannot mix with the picture when OUT is "-". The status
    // still depends on the write alone.
    std::fprintf(stderr, "vantile-art: %s: %s\n", out.c_str(), changed.c_str());
  }
  // "-" is standard output, for pipelines.
  if (out == "-") return Print(bytes);
  StderrPrompter prompter(out);
  // A failure is only turned into a status here; the words for it come through the prompter, under
  // OUT's name.
  return WriteFileBytes(out, bytes, prompter) ? Done : IoError;
}

int RunShow(const std::vector<std::string>& operands, const Options& options) {
  const TArtPicture picture = Load(operands[0], options);
  return Print(TerminalText(picture, SmartRegion(picture), PaletteOf(options.Palette)));
}

int RunRender(const std::vector<std::string>& operands, const Options& options) {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  // The loader leaves its reason in the string, and throwing it reaches the handler in Run, which
  // prints it and returns IoError.
  if (!font) throw AppError(error);
  // Load is an argument, so it finishes before the PNG writer is entered: an input that fails to
  // load leaves the PNG file alone. No region is passed, because the whole picture is drawn.
  WritePicturePng(operands[1], Load(operands[0], options), *font, PaletteOf(options.Palette),
                  CanvasColors{}, options.Grid ? GridLines::Shown : GridLines::Hidden);
  return Done;
}

// Each row is a name, operands, their count, the help and the function, in the order of Command's
// fields. Every help text ends in a newline, and SizeHelp opens with one, which makes the blank
// line between them.
constexpr Command CommandTable[] = {
    {"cells", "FILE", 1,
     "Prints the whole picture that FILE loads as: one line per row, each of one token per\n"
     "column separated by one space, from the left, in lowercase hex (80 x 50 cells give 50 lines\n"
     "of 80 tokens). A token is FBCC: the palette index of the foreground, of the background,\n"
     "then the character byte. In a UTF-8 picture a character from U+0080 up is \"+\" and its\n"
     "code point, four digits or more: FB+XXXX, as 0f+2588 for a full block. A cell with a\n"
     "colour from 16 up (an extended IRC colour) has {F,B} in place of FB: the IRC colour numbers\n"
     "of both colours in decimal, as {52,1}41 for an A of colour 52 on black. Lines end in LF.\n",
     RunCells},
    {"region", "FILE", 1,
     "Loads FILE and prints the smallest region of the whole picture that holds every non-blank\n"
     "cell, as the editor's smart selection chooses it: \"Left Top Right Bottom\", inclusive\n"
     "columns and rows. A blank picture gives its column and row counts and \"-1 -1\", a region\n"
     "without cells: \"80 50 -1 -1\" for 80 x 50 cells.\n",
     RunRegion},
    {"convert", "IN OUT [--format NAME] [--utf8] [--cp437] [--compact]", 2,
     "Loads IN, trims the whole picture to the region that \"vantile-art region\" prints, and\n"
     "writes it to OUT in the format that OUT's extension names (in any case: \".ans\" ANSI art,\n"
     "\".html\" an HTML page, \".png\" a PNG image) or --format names, else as Vantile's text "
     "art.\n"
     "An existing OUT is replaced only once the new file is complete; OUT \"-\" is standard\n"
     "output. OUT must be a regular file: a FIFO or a device is refused.\n"
     "\n"
     "Text art (irc) has one line per row ending in CR LF, IRC colour codes where the colours\n"
     "change. It keeps IN's encoding: an 8-bit picture is written byte for byte, a UTF-8 one as\n"
     "UTF-8 (with the byte-order mark IN opened with, if any; a UTF-16 IN becomes UTF-8 without\n"
     "one). ANSI art (ans) is code page 437 with SGR colours and a SAUCE record (the title,\n"
     "author, group and comments of IN's record, if any); a character that code page lacks is\n"
     "written as \"?\", and standard error says how many were. An HTML page (html) is one UTF-8\n"
     "file whose <pre> holds the cells, each run of one character colour and one background a\n"
     "<span> with the palette's colours. A PNG image (png) draws the cells as \"vantile-art\n"
     "render\" does, 8 x 16 pixels a cell.\n"
     "\n"
     "  --format NAME  write OUT in the format NAME, whatever its extension (the list below)\n"
     "  --utf8    write an 8-bit picture as UTF-8, its bytes read as Windows-1252\n"
     "  --cp437   the same, its bytes read in the DOS code page 437 instead, as 8-bit block art\n"
     "            is often drawn; implies --utf8. Control codes stay as they are.\n"
     "Both leave a picture that is UTF-8 already as it is.\n"
     "  --compact IRC colour text in the fewest bytes of colour codes, the same picture as an IRC\n"
     "            client shows it: the colour a cell does not show (a space's character colour,\n"
     "            a full block's background) is chosen to save codes, numbers take one digit\n"
     "            where no digit follows, and a row that ends in coloured blanks ends with ^O\n"
     "            so that clients keep them. The other formats have no colour codes to compact.\n",
     RunConvert},
    {"show", "FILE [--palette classic|mirc]", 1,
     "Loads FILE and prints its picture, trimmed to its non-blank region, in the palette's true\n"
     "colours (24-bit colour escapes) with its characters in UTF-8: an 8-bit picture's bytes as\n"
     "the Windows-1252 code page has them. Control codes show as visible stand-ins.\n"
     "\n"
     "  --palette classic|mirc  the 16 colours as the editor's first palette has them (the\n"
     "                          default) or as mIRC draws them; 16-98 are mIRC's in both.\n",
     RunShow},
    {"render", "FILE PNG [--grid] [--palette classic|mirc]", 2,
     "Loads FILE and draws the whole picture into PNG, 8 x 16 pixels a cell (640 x 800 pixels\n"
     "for 80 x 50 cells, 8000 x 32000 for the largest picture), exactly as the editor's canvas\n"
     "draws it without a cursor: the same glyphs and palette. A UTF-8 picture's block elements\n"
     "and Braille are drawn exactly, its other characters come from the console font and\n"
     "Unifont, and a character neither holds shows as a box with its code point. With --grid\n"
     "every cell keeps a one-pixel white line on its right and bottom edges, as with the Grid\n"
     "setting.\n"
     "\n"
     "  --palette classic|mirc  the 16 colours as the editor's first palette has them (the\n"
     "                          default) or as mIRC draws them; 16-98 are mIRC's in both.\n",
     RunRender},
};

// A string_view carries no promise of a closing zero, so each one is printed with "%.*s" and its
// length, which printf takes as an int.
void PrintCommandHelp(const Command& command) {
  std::printf(
      "Usage: vantile-art %.*s %.*s [--size COLSxROWS] [--width COLS] [--colours 16|99]\n%.*s%.*s",
      static_cast<int>(command.Name.size()), command.Name.data(),
      static_cast<int>(command.Operands.size()), command.Operands.data(),
      static_cast<int>(command.Help.size()), command.Help.data(), static_cast<int>(SizeHelp.size()),
      SizeHelp.data());
  // The format list is printed from the writers' table, so a new format shows up in this help by
  // itself.
  if (command.Name != "convert") return;
  std::printf("\nFormats:\n");
  for (const ArtFormat& format : ArtFormats()) {
    // Names are padded to six columns so that the descriptions line up: "irc" is followed by three
    // spaces of padding and the separating one.
    std::printf("  %-6.*s %.*s (%.*s)\n", static_cast<int>(format.Name.size()), format.Name.data(),
                static_cast<int>(format.Description.size()), format.Description.data(),
                static_cast<int>(format.Extension.size()), format.Extension.data());
  }
}

// The names --format takes: "irc, ans, html, png".
std::string FormatNames() {
  std::string names;
  for (const ArtFormat& format : ArtFormats()) {
    if (!names.empty()) names += ", ";
    names += format.Name;
  }
  return names;
}

// Returns the status so that callers can report and leave in one statement.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "vantile-art: %s\nTry \"vantile-art --help\".\n", message.c_str());
  return UsageErrorStatus;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The name and the command must both match. The pointer leads into a constant table and stays
// valid for the whole run; null means the argument is no switch of this command.
const Option* FindOption(std::string_view arg, const Command& command) {
  for (const Option& option : OptionTable) {
    if (option.Name == arg && option.Command == command.Name) return &option;
  }
  return nullptr;
}

// Where this is false, --palette is not looked for at all, so "cells --palette mirc" ends as an
// unknown option.
bool TakesPalette(const Command& command) {
  for (const std::string_view name : PaletteCommands) {
    if (name == command.Name) return true;
  }
  return false;
}

// The value of "--name VALUE" or "--name=VALUE" at argv[i], moving i past it; an empty value when
// the name ends the line; nothing when argv[i] is another argument.
std::optional<std::string_view> OptionValue(std::string_view name, int argc, char** argv, int& i) {
  const std::string_view arg = argv[i];
  // The character after the name must be "=", so "--width=80" gives "80" while "--widths" is left
  // for other tests. The length is compared first to keep the index inside the argument.
  if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
    return arg.substr(name.size() + 1);
  }
  // Here i has not moved, which lets Run try one option name after another on the same argument.
  if (arg != name) return std::nullopt;
  // Takes the next argument whatever it looks like, a leading dash included. The caller's loop
  // then steps past it.
  if (i + 1 < argc) return std::string_view(argv[++i]);
  return std::string_view();
}

int Run(int argc, char** argv) {
  if (argc < 2) return UsageError("no command given");
  const std::string_view name = argv[1];
  if (IsHelp(name)) {
    std::fwrite(MainHelp.data(), 1, MainHelp.size(), stdout);
    return Done;
  }
  const Command* command = nullptr;
  for (const Command& c : CommandTable) {
    // The search runs on after a match, which is harmless because the names in the table differ.
    if (c.Name == name) command = &c;
  }
  if (!command) return UsageError("unknown command \"" + std::string(name) + "\"");

  std::vector<std::string> operands;
  Options options;
  // Set by the first "--". From then on every argument is an operand, so "cells -- --size" reads a
  // file called "--size".
  bool options_done = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Help works without any operands, but arguments are taken in order: a bad option before it is
    // reported instead, and in "--size --help" the second word is taken as the size.
    if (!options_done && IsHelp(arg)) {
      PrintCommandHelp(*command);
      return Done;
    }
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (const Option* option = options_done ? nullptr : FindOption(arg, *command)) {
      options.*(option->Field) = true;
    } else if (!options_done && (arg == SizeOption || arg.starts_with("--size="))) {
      std::string_view value;
      if (arg != SizeOption) {
        // Skips the name and the "=": for "--size=80x50" that is seven characters, leaving
        // "80x50".
        value = arg.substr(SizeOption.size() + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return UsageError("--size takes COLSxROWS");
      }
      options.Size = ParseArtSize(value);
      if (!options.Size) {
        return UsageError("--size takes COLSxROWS from 1x1 up to " + std::to_string(MaxArtCols) +
                          "x" + std::to_string(MaxArtRows) + ", not \"" + std::string(value) +
                          "\"");
      }
    } else if (const std::optional<std::string_view> colours =
                   options_done ? std::nullopt : OptionValue(ColoursOption, argc, argv, i)) {
      if (*colours != "16" && *colours != "99") {
        return UsageError("--colours takes 16 or 99, not \"" + std::string(*colours) + "\"");
      }
      // Only "16" and "99" get this far, so whatever is not "99" is "16".
      options.AnsiColors = *colours == "99" ? ColorDepth::NinetyNine : ColorDepth::Sixteen;
    } else if (const std::optional<std::string_view> palette =
                   options_done || !TakesPalette(*command)
                       ? std::nullopt
                       : OptionValue(PaletteOption, argc, argv, i)) {
      const std::optional<PaletteChoice> choice = ParsePaletteChoice(*palette);
      if (!choice) {
        return UsageError("--palette takes classic or mirc, not \"" + std::string(*palette) + "\"");
      }
      options.Palette = *choice;
    } else if (const std::optional<std::string_view> width =
                   options_done ? std::nullopt : OptionValue(WidthOption, argc, argv, i)) {
      options.Width = ParseAnsiWidth(*width);
      if (!options.Width) {
        return UsageError("--width takes the columns from 1 up to " + std::to_string(MaxArtCols) +
                          ", not \"" + std::string(*width) + "\"");
      }
    } else if (const std::optional<std::string_view> format =
                   options_done || command->Name != "convert"
                       ? std::nullopt
                       : OptionValue(FormatOption, argc, argv, i)) {
      options.Format = FindFormat(*format);
      if (!options.Format) {
        return UsageError("--format takes one of " + FormatNames() + ", not \"" +
                          std::string(*format) + "\"");
      }
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      // Options that belong to another command end here too. A lone "-" is one character long and
      // passes on as an operand, which convert needs for standard output.
      return UsageError("unknown option \"" + std::string(arg) + "\"");
    } else {
      operands.emplace_back(arg);
    }
  }
  // Checked after the loop, so options may stand before, between or after the operands.
  if (operands.size() != command->OperandCount) {
    return UsageError(std::string(command->Name) + " takes " + std::string(command->Operands));
  }
  // Usage errors have all returned by now, so whatever is caught here arose in the command's own
  // work and gets status 1, not 2.
  try {
    return command->Run(operands, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantile-art: %s\n", e.what());
    return IoError;
  }
}

}  // namespace
}  // namespace vantile

int main(int argc, char** argv) {
  // Called before the arguments are read, so it is in effect before any command writes output.
  vantile::IgnoreFileSizeSignal();
#ifdef _WIN32
  // Output is bytes: "cells" lines end in LF on every system, and pictures keep their bytes.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  return vantile::Run(argc, argv);
}
