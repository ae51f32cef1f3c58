// The file panel: our drive box, directory list and file list, linked as a person expects, and
// the Save As and load commands bound to them.
//
// There are no drive letters here, so cmbDrives lists the mounted file systems a person would
// pick: the root, the file system of the home folder, and removable media under /media,
// /run/media and /mnt, each by its mount point. Choosing one moves the directory list to it.
#pragma once

#include <QObject>

#include "artfile/save_load.h"
#include "editor/ui/main_window.h"
#include "platform/ui/qt_busy_pointer.h"

class QListWidgetItem;

namespace vantile {

class FilePanel : public QObject, public FilePanelView {
  Q_OBJECT

 public:
  // Shows the process's current directory.
  FilePanel(FilePanelControls controls, CanvasModel& canvas, RegionDialog& dialog,
            Prompter& prompter);

  // Moves the directory list there; it becomes the process's current directory and the file
  // list is read again.
  void SetDirectory(const std::filesystem::path& folder);

  // FilePanelView
  std::filesystem::path Directory() const override { return directory_; }
  std::string NameText() const override;
  void SetNameText(const std::string& text) override;
  void RefreshFiles() override;

  // The selected file's full path; empty when none is selected.
  std::filesystem::path FileName() const;

 private:
  void FillDirectories();
  void FillDrives();
  void FileChosen(int row);
  void SaveAs();

  FilePanelControls controls_;
  CanvasModel& canvas_;
  RegionDialog& dialog_;
  Prompter& prompter_;
  WidgetBusyPointer busy_;
  std::filesystem::path directory_;
  std::vector<std::filesystem::path> mount_points_;
};

}  // namespace vantile
