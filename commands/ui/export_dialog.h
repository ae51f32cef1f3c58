// SPDX-License-Identifier: GPL-3.0-or-later
// The Export dialog: a file dialog of the export formats (PNG, HTML) with the export's options
// below its own controls: which cells, and for PNG the size and the grid.
#pragma once

#include <QFileDialog>
#include <filesystem>
#include <optional>

#include "commands/export_picture.h"

class QCheckBox;
class QComboBox;

namespace vantile {

class ExportDialog : public QFileDialog {
  Q_OBJECT

 public:
  // Opens in directory with the PNG format chosen; grid starts as the canvas draws.
  ExportDialog(QWidget* parent, const std::filesystem::path& directory, GridLines grid);

  // What the controls say now: the file named, the format of the chosen filter, the region, the
  // size and the grid.
  ExportChoice Choice() const;
  // Shows the dialog modally: the choice when it closed with Save, nothing when cancelled.
  std::optional<ExportChoice> Ask();

 private:
  // Size and grid belong to PNG only.
  void FormatChosen();
  const ArtFormat* ChosenFormat() const;

  QComboBox* cmbRegion;
  QComboBox* cmbScale;
  QCheckBox* cbExportGrid;
};

}  // namespace vantile
