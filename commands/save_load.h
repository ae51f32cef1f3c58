// SPDX-License-Identifier: GPL-3.0-or-later
// Save As and loading a picked file: the two commands of the file panel.
#pragma once

#include <filesystem>
#include <string>

#include "editor/canvas_steps.h"
#include "platform/busy_pointer.h"
#include "platform/prompter.h"
#include "selection/choose_region.h"

namespace vantile {

// What the commands need of the file panel's controls.
class FilePanelView {
 public:
  virtual ~FilePanelView() = default;
  // The folder the directory list shows, absolute.
  virtual std::filesystem::path Directory() const = 0;
  // The name field's text, as the file system spells names.
  virtual std::string NameText() const = 0;
  virtual void SetNameText(const std::string& text) = 0;
  // Reads the folder again: the file list loses its selection and the name field shows "*.*".
  virtual void RefreshFiles() = 0;
};

// The folder, the platform's separator and the name as typed (which may hold a subfolder); at the
// root the separator is doubled, which still names a file in the root.
std::filesystem::path SaveAsPath(const std::filesystem::path& directory, const std::string& name);

// Save As: the chosen region of the picture into the file named in the name field, as ANSI art
// when the name ends in ".ans" (any case) and as IRC colour text otherwise; a file that holds
// every cell that is not blank tells the canvas that the whole picture is saved; the cells the
// format could not hold as they are (written as spaces, or as "?") are counted in a message after
// it. Errors while writing leave as AppError
// after the pointer is restored.
void pbGravaClick(CanvasSteps& canvas, FilePanelView& panel, RegionDialog& dialog,
                  Prompter& prompter, BusyPointer& busy);

// Loads the picked file as one step of the canvas's undo, and says what of it did not fit into
// the largest picture; an empty name (the file list was read again) does nothing. ANSI art is
// read as many columns wide as width_text, the Width field, says (1 to 1000), whatever its SAUCE
// record says; left empty, SAUCE's width or 80. Other text in it is told and loads nothing. True
// when the file was loaded, which uses the width up.
bool lbArqsChange(CanvasSteps& canvas, const std::filesystem::path& file_name, Prompter& prompter,
                  const std::string& width_text = {});

}  // namespace vantile
