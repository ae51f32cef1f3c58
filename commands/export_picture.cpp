// SPDX-License-Identifier: GPL-3.0-or-later
// The Export command.
#include "commands/export_picture.h"

#include <array>
#include <string>
#include <system_error>

#include "artfile/file_extension.h"
#include "artfile/file_writing.h"
#include "model/save_region.h"
#include "settings/settings.h"

namespace vantile {

// Settles the file name and format of an export first, then its region, and only then renders and
// writes. ExportPicture passes the request through ExportTarget and works on the result, so the
// overwrite question, the page title and the written file share one name. Each refusal along the
// way returns false before the format's Write runs.
std::span<const ArtFormat* const> ExportFormats() {
  // Static because the returned span only points at the array, which must outlive the call.
  static const std::array<const ArtFormat*, 2> formats{FindFormat("png"), FindFormat("html")};
  return formats;
}

ExportChoice ExportTarget(ExportChoice choice) {
  for (const ArtFormat* format : ExportFormats()) {
    // A known extension wins over the format already in choice.
    if (HasExtension(choice.File, format->Extension)) {
      choice.Format = format;
      return choice;
    }
  }
  if (!choice.Format) choice.Format = ExportFormats().front();
  // Added to the whole name; an unknown extension stays in front of it.
  choice.File += std::string(choice.Format->Extension);
  return choice;
}

bool ExportPicture(const CanvasSteps& canvas, const ExportChoice& asked, const CanvasLook& look,
                   RegionDialog& dialog, Prompter& prompter, BusyPointer& busy) {
  const ExportChoice choice = ExportTarget(asked);
  std::error_code error;
  // A failed lookup counts as no file, so no question is asked and the write goes ahead.
  const bool file_there = std::filesystem::exists(choice.File, error) &&
                          !std::filesystem::is_directory(choice.File, error);
  if (file_there && Settings.AlertOW &&
      prompter.Show("File already exists. Overwrite?\n" + choice.File.string(), "Alert",
                    PromptButtons::YesNo, PromptIcon::Warning) != PromptAnswer::Yes) {
    return false;
  }
  const TArtPicture& picture = canvas.Picture();
  // Right and Bottom are inclusive: 80 columns by 25 rows give 0, 0, 79, 24.
  TGridRect region{0, 0, picture.Cols() - 1, picture.Rows() - 1};
  if (choice.Region == ExportRegion::Chosen) {
    if (!ChooseRegion(dialog)) return false;
    region = ClipToPicture(SaveRegion, picture.Cols(), picture.Rows());
  }
  if (region.Right < region.Left || region.Bottom < region.Top) {
    ShowError(prompter, "The region holds no cell of the picture: nothing was exported.");
    return false;
  }

  const BusyGuard hourglass(busy);
  const std::string bytes = choice.Format->Write(picture, region,
                                                 {.Palette = look.Palette,
                                                  .Font = &look.Font,
                                                  .Scale = choice.Scale,
                                                  .Grid = choice.Grid,
                                                  .Colors = look.Colors,
                                                  .Title = choice.File.filename().string()});
  return WriteFileBytes(choice.File, bytes, prompter);
}

}  // namespace vantile
