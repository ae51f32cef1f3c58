// SPDX-License-Identifier: GPL-3.0-or-later
// The Export dialog's controls.
#include "commands/ui/export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "platform/ui/qt_window_look.h"

namespace vantile {
namespace {

// Extends Qt's file dialog with the export options and turns the state of its controls into an
// ExportChoice. The constructor makes one name filter for each export format, in the order of
// ExportFormats(), and ChosenFormat() uses the selected filter's index to find the format again.
// That format decides whether the size and grid controls are enabled. Choice() reads the controls
// and passes what it gathered through ExportTarget().
QString FilterOf(const ArtFormat& format) {
  return QString::fromUtf8(format.Description.data(), qsizetype(format.Description.size())) +
         " (*" + QString::fromUtf8(format.Extension.data(), qsizetype(format.Extension.size())) +
         ")";
}

// Windows paths are wide, so the text goes in without a narrow encoding that could lose
// characters; elsewhere the path takes bytes in the local encoding. Shown() is the way back and
// must use the same encodings.
std::filesystem::path PathOf(const QString& text) {
#ifdef _WIN32
  return std::filesystem::path(text.toStdWString());
#else
  return std::filesystem::path(text.toLocal8Bit().toStdString());
#endif
}

QString Shown(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QString::fromLocal8Bit(path.native());
#endif
}

}  // namespace

ExportDialog::ExportDialog(QWidget* parent, const std::filesystem::path& directory, GridLines grid)
    : QFileDialog(parent, "Export"),
      cmbRegion(Named(new QComboBox(this), "cmbRegion")),
      cmbScale(Named(new QComboBox(this), "cmbScale")),
      cbExportGrid(Named(new QCheckBox("Grid", this), "cbExportGrid")) {
  setObjectName("dlgExport");
  // Qt's own dialog on every system, so that the options sit below its controls.
  setOption(QFileDialog::DontUseNativeDialog);
  // Export asks itself, as Save As does, when the Alert setting says so.
  setOption(QFileDialog::DontConfirmOverwrite);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setDirectory(Shown(directory));
  QStringList filters;
  for (const ArtFormat* format : ExportFormats()) filters << FilterOf(*format);
  setNameFilters(filters);

  cmbRegion->addItem("Region, as Save As chooses it");
  cmbRegion->addItem("Whole picture");
  cmbScale->addItem("1x (8 x 16 pixels a cell)");
  cmbScale->addItem("2x (16 x 32 pixels a cell)");
  cbExportGrid->setChecked(grid == GridLines::Shown);
  if (auto* layout = qobject_cast<QGridLayout*>(this->layout())) {
    // Read once, before anything is added, since the grid grows with each new row: from 4 rows,
    // the region goes into row 4 and the size into row 5.
    const int row = layout->rowCount();
    layout->addWidget(new QLabel("Cells:", this), row, 0);
    layout->addWidget(cmbRegion, row, 1);
    layout->addWidget(new QLabel("PNG size:", this), row + 1, 0);
    layout->addWidget(cmbScale, row + 1, 1);
    layout->addWidget(cbExportGrid, row + 1, 2);
  }
  connect(this, &QFileDialog::filterSelected, this, [this] { FormatChosen(); });
  // The signal tells only of later changes, so the filter selected at the start is applied here.
  FormatChosen();
}

const ArtFormat* ExportDialog::ChosenFormat() const {
  const qsizetype index = nameFilters().indexOf(selectedNameFilter());
  const auto formats = ExportFormats();
  // A filter that is not found gives index -1 and falls back to the first format.
  return index >= 0 && size_t(index) < formats.size() ? formats[size_t(index)] : formats.front();
}

void ExportDialog::FormatChosen() {
  // Compares addresses, so FindFormat() has to return the same object that ExportFormats() lists.
  const bool png = ChosenFormat() == FindFormat("png");
  cmbScale->setEnabled(png);
  cbExportGrid->setEnabled(png);
}

ExportChoice ExportDialog::Choice() const {
  ExportChoice choice;
  const QStringList files = selectedFiles();
  if (!files.isEmpty()) choice.File = PathOf(files.first());
  choice.Format = ChosenFormat();
  // The indexes here and for the scale follow the order of the addItem calls in the constructor.
  choice.Region = cmbRegion->currentIndex() == 1 ? ExportRegion::Whole : ExportRegion::Chosen;
  choice.Scale = cmbScale->currentIndex() == 1 ? 2 : 1;
  choice.Grid = cbExportGrid->isChecked() ? GridLines::Shown : GridLines::Hidden;
  return ExportTarget(choice);
}

std::optional<ExportChoice> ExportDialog::Ask() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Choice();
}

}  // namespace vantile
