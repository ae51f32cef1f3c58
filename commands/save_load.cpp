// SPDX-License-Identifier: GPL-3.0-or-later
// The file panel's commands.
#include "commands/save_load.h"

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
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
  // A file that cannot be created has shown its message.
  const bool written = WriteArtFile(path, prompter, ByteOrderMarkUse::Keep);
  if (written && HoldsEveryNonBlankCell(canvas.Picture(), SaveRegion)) canvas.WholePictureSaved();
  const std::string kept = name.substr(0, 100);
  panel.RefreshFiles();
  panel.SetNameText(kept);
  if (!written) return;
  const std::string spaced = WrittenAsSpaceMessage(CellsWrittenAsSpace(ArtBuffer, SaveRegion));
  if (!spaced.empty()) prompter.Show(spaced, "Alert", PromptButtons::Ok, PromptIcon::Warning);
}

void lbArqsChange(CanvasSteps& canvas, const std::filesystem::path& file_name, Prompter& prompter) {
  if (file_name.empty()) return;
  ArtReading reading;
  canvas.AsOneStep([&] { reading = ReadArtFile(file_name, Sizing::ToText, Settings.AnsiColors); });
  const std::string dropped = DroppedMessage(reading);
  if (!dropped.empty()) prompter.Show(dropped, "Alert", PromptButtons::Ok, PromptIcon::Warning);
}

}  // namespace vantile
