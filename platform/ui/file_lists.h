// SPDX-License-Identifier: GPL-3.0-or-later
// Our drive box, directory list and file list, linked in a chain as a person expects: choosing a
// drive moves the directory list to it, opening a folder in the directory list reads it into the
// file list, and the file list puts the picked file's name into its name field and says so.
//
// There are no drive letters here, so the drive box lists mount points (MachineDrives).
#pragma once

#include <QComboBox>
#include <QIcon>
#include <QListWidget>
#include <filesystem>
#include <vector>

#include "platform/prompter.h"

class QLineEdit;

namespace vantile {

class DirectoryListBox;
class FileListBox;

// The lists' pictures. They are drawn by the program, 16 x 16, once; the style's icon themes
// would cost a search through the desktop's icon folders at every start.
enum class FileListIcon { Drive, OpenFolder, ClosedFolder };
QIcon IconOf(FileListIcon icon);

class DriveComboBox : public QComboBox {
  Q_OBJECT

 public:
  // Lists these drives, by path, each with the drive picture. An error while the linked directory
  // list moves to a chosen drive is shown through the prompter.
  DriveComboBox(std::vector<std::filesystem::path> drives, Prompter& prompter,
                QWidget* parent = nullptr);

  // Links the directory list both ways: choosing a drive moves the list to it, and the list shows
  // here the drive of every folder it opens.
  void SetDirList(DirectoryListBox* list);

  const std::vector<std::filesystem::path>& Drives() const { return drives_; }
  // Selects the drive that holds the folder.
  void ShowDriveOf(const std::filesystem::path& folder);

 private:
  std::vector<std::filesystem::path> drives_;
  Prompter& prompter_;
  DirectoryListBox* dir_list_ = nullptr;
};

class DirectoryListBox : public QListWidget {
  Q_OBJECT

 public:
  // Empty until the first SetDirectory. Double-click or Enter on an entry opens it; an error
  // there is shown through the prompter.
  explicit DirectoryListBox(Prompter& prompter, QWidget* parent = nullptr);

  // The list that shows the files of every folder this list opens.
  void SetFileList(FileListBox* list);

  // The folder shown: absolute, ending in a separator only at the root.
  const std::filesystem::path& Directory() const { return directory_; }

  // Shows the folder's path level by level and its subfolders. It becomes the process's current
  // directory, the linked drive box shows its drive and the linked file list reads it. A folder
  // that cannot be made current raises AppError and changes nothing.
  void SetDirectory(const std::filesystem::path& folder);

 private:
  friend class DriveComboBox;

  void Fill();

  Prompter& prompter_;
  std::filesystem::path directory_;
  DriveComboBox* drive_box_ = nullptr;
  FileListBox* file_list_ = nullptr;
};

class FileListBox : public QListWidget {
  Q_OBJECT

 public:
  // Plain files only, without the hidden ones, sorted by name without regard to case; one
  // selection at a time. Empty until the first SetDirectory.
  explicit FileListBox(QWidget* parent = nullptr);

  // The name field: it shows the picked file's name, or the mask "*.*" after every reading, with
  // all its text selected. The list never reads it.
  void SetFileEdit(QLineEdit* field);

  const std::filesystem::path& Directory() const { return directory_; }
  // Reads this folder (the directory list does so for every folder it opens).
  void SetDirectory(const std::filesystem::path& folder);
  // Reads the folder again: the list and its selection are cleared, the name field shows the
  // mask, and Changed tells of a change without a file.
  void Update();

  // The selected file's full path; empty when none is selected.
  std::filesystem::path FileName() const;

 signals:
  // The selected file changed, by mouse or keyboard, or the folder was read again; the name field
  // already shows it. Clicking the selected file again tells nothing, and so does focus arriving.
  void Changed();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Picked(int row);
  void ShowName(const QString& name);

  std::filesystem::path directory_;
  QLineEdit* file_edit_ = nullptr;
};

}  // namespace vantile
