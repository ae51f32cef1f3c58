// SPDX-License-Identifier: GPL-3.0-or-later
// The file panel, the left column of the main window: the drive box, the directory list, the file
// list, the Save As button and the name field, with the Save As and load commands bound to them.
#pragma once

#include <QObject>

#include "commands/save_load.h"
#include "platform/ui/qt_busy_pointer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantile {

class DriveComboBox;
class DirectoryListBox;
class FileListBox;

class FilePanel : public QObject, public FilePanelView {
  Q_OBJECT

 public:
  // Makes the controls on the window, which places them by their names, and shows the process's
  // current directory; an error there leaves this constructor.
  FilePanel(QWidget& window, CanvasSteps& canvas, RegionDialog& dialog, Prompter& prompter);

  // Moves the directory list there; it becomes the process's current directory and the file
  // list is read again.
  void SetDirectory(const std::filesystem::path& folder);

  // FilePanelView
  std::filesystem::path Directory() const override;
  std::string NameText() const override;
  void SetNameText(const std::string& text) override;
  void RefreshFiles() override;

  // The selected file's full path; empty when none is selected.
  std::filesystem::path FileName() const;

  // Empties the name field (Start New does).
  void ClearFileName();

 private:
  void SaveAs();

  CanvasSteps& canvas_;
  RegionDialog& dialog_;
  Prompter& prompter_;
  DriveComboBox* cmbDrives;
  DirectoryListBox* lbDirs;
  FileListBox* lbArqs;
  QPushButton* pbGrava;
  QLineEdit* dfNome;
  QLabel* bgWidth;
  QLineEdit* dfWidth;  // the columns of the next ANSI load; empty: SAUCE's or 80
  WidgetBusyPointer busy_;
};

}  // namespace vantile
