// SPDX-License-Identifier: GPL-3.0-or-later
// The file panel's commands.
#include "commands/save_load.h"

#include "artfile/art_formats.h"
#include "artfile/art_reader.h"
#include "artfile/file_writing.h"
#include "selection/smart_region.h"
#include "settings/settings.h"

namespace vantile {

std::filesystem::path SaveAsPath(const std::filesystem::path& directory, const std::string& name) {
  std::string joined = directory.string();
  joined += static_cast<char>(std::filesystem::path::preferred_separator);
  joined += name;
  return joined;
}

void pbGravaClick(CanvasSteps& canvas, FilePanelView& panel, RegionDialog& dialog,
                  Prompter& prompter, BusyPointer& busy) {
  canvas.HideCursor();
  const std::string name = panel.NameText();
  if (name.empty() || name.find('*') != std::string::npos) {
    ShowError(prompter, "Please enter a valid name at field below the Save button.");
    return;
  }
  const std::filesystem::path path = SaveAsPath(panel.Directory(), name);
  std::error_code error;
  const bool file_there =
      std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
  // The name in the field may be one a load left there, with another picture since: the second
  // line says which file Yes replaces.
  if (file_there && Settings.AlertOW &&
      prompter.Show("File already exists. Overwrite?\n" + path.string(), "Alert",
                    PromptButtons::YesNo, PromptIcon::Warning) != PromptAnswer::Yes) {
    return;
  }
  if (!ChooseRegion(dialog)) return;

  const BusyGuard hourglass(busy);
  const TArtPicture& picture = canvas.Picture();
  // The name's extension says the format: ANSI art for ".ans", IRC colour text otherwise.
  const ArtFormat& format = FormatForFile(path);
  // A file that cannot be created has shown its message. IRC colour text takes the colour codes
  // the setup asks for.
  const FormatOptions options{
      .Mark = ByteOrderMarkUse::Keep,
      .Codes = Settings.CompactCodes ? CodeWriting::Compact : CodeWriting::Full};
  const bool written = WriteFileBytes(path, format.Write(picture, SaveRegion, options), prompter);
  if (written && HoldsEveryNonBlankCell(picture, SaveRegion)) canvas.WholePictureSaved();
  const std::string kept = name.substr(0, 100);
  panel.RefreshFiles();
  panel.SetNameText(kept);
  if (!written) return;
  const std::string changed = format.Changed(picture, SaveRegion);
  if (!changed.empty()) prompter.Show(changed, "Alert", PromptButtons::Ok, PromptIcon::Warning);
}

bool lbArqsChange(CanvasSteps& canvas, const std::filesystem::path& file_name, Prompter& prompter,
                  const std::string& width_text) {
  if (file_name.empty()) return false;
  std::optional<int> width;
  if (!width_text.empty()) {
    width = ParseAnsiWidth(width_text);
    if (!width) {
      ShowError(prompter, "Width takes the columns to read ANSI art with, from 1 to " +
                              std::to_string(MaxArtCols) + ", or nothing for its own width.");
      return false;
    }
  }
  ArtReading reading;
  canvas.AsOneStep([&] {
    reading =
        ReadArtFile(file_name, Sizing::ToText, {.Colors = Settings.AnsiColors, .Width = width});
  });
  const std::string dropped = DroppedMessage(reading);
  if (!dropped.empty()) prompter.Show(dropped, "Alert", PromptButtons::Ok, PromptIcon::Warning);
  return true;
}

}  // namespace vantile
