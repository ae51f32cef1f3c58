// SPDX-License-Identifier: GPL-3.0-or-later
// The drive box, the directory list, the file list and their pictures.
#include "platform/ui/file_lists.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>

#include "platform/app_error.h"
#include "platform/folder_listing.h"
#include "platform/ui/application.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// Every entry keeps its path or name as the file system spells it: bytes here, UTF-16 names on
// Windows.
#ifdef _WIN32
QString Shown(const fs::path& path) { return QString::fromStdWString(path.native()); }
QVariant PathData(const fs::path& path) { return Shown(path); }
fs::path FromItem(const QListWidgetItem* item) {
  return fs::path(item->data(Qt::UserRole).toString().toStdWString());
}
#else
QString Shown(const fs::path& path) { return QString::fromLocal8Bit(path.native()); }
// The raw bytes are stored, because a name that is not valid in the local encoding would not
// survive the way to QString and back. Shown is for display only.
QVariant PathData(const fs::path& path) { return QByteArray::fromStdString(path.native()); }
fs::path FromItem(const QListWidgetItem* item) {
  return fs::path(item->data(Qt::UserRole).toByteArray().toStdString());
}
#endif

QListWidgetItem* Entry(const QString& text, const fs::path& path) {
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, PathData(path));
  return item;
}

// Absolute, without "." and "..", and ending in a separator only at the root.
fs::path Normalised(const fs::path& folder) {
  fs::path normal = fs::absolute(folder).lexically_normal();
  // "/home/ann/" has an empty file name after normalising, and its parent path is "/home/ann". The
  // root has no relative part and keeps its separator.
  if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
  return normal;
}

QPixmap Drawn(FileListIcon icon) {
  QPixmap pixmap(16, 16);
  // A new QPixmap has undefined content, so it has to be filled before drawing.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor folder_edge(128, 96, 0);
  switch (icon) {
    case FileListIcon::Drive:
      // A disk drive's front, with its green lamp.
      painter.setPen(QColor(64, 64, 64));
      painter.setBrush(QColor(192, 192, 192));
      // The half coordinates centre the one-pixel pen on whole pixels: a line at 1.5 covers 1 to
      // 2. The lamp has no outline, so it uses whole coordinates.
      painter.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 176, 0));
      painter.drawRect(QRectF(11, 8, 2, 2));
      break;
    case FileListIcon::ClosedFolder:
      painter.setPen(folder_edge);
      painter.setBrush(QColor(240, 200, 80));
      painter.drawPolygon(
          QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13.5}, {1.5, 13.5}}));
      break;
    case FileListIcon::OpenFolder:
      // The back of the folder, and its front leaf tipped forward.
      painter.setPen(folder_edge);
      painter.setBrush(QColor(200, 152, 40));
      painter.drawPolygon(
          QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {13.5, 5.5}, {13.5, 13.5}, {1.5, 13.5}}));
      painter.setBrush(QColor(248, 216, 112));
      painter.drawPolygon(QPolygonF({{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}}));
      break;
  }
  return pixmap;
}

}  // namespace

QIcon IconOf(FileListIcon icon) {
  static const char* const keys[] = {"vantile-drive", "vantile-open-folder",
                                     "vantile-closed-folder"};
  // The enumerator's value is the index, so a new icon needs a key here as well as a case in
  // Drawn.
  const QString key = QString::fromLatin1(keys[static_cast<int>(icon)]);
  QPixmap pixmap;
  // QPixmapCache may drop entries at any time, so a miss is normal and the picture is drawn again.
  if (!QPixmapCache::find(key, &pixmap)) {
    pixmap = Drawn(icon);
    QPixmapCache::insert(key, pixmap);
  }
  return QIcon(pixmap);
}

DriveComboBox::DriveComboBox(std::vector<fs::path> drives, Prompter& prompter, QWidget* parent)
    : QComboBox(parent), drives_(std::move(drives)), prompter_(prompter) {
  const QIcon drive = IconOf(FileListIcon::Drive);
  // Items are added in the order of drives_, so an item's index is also the index of its path.
  for (const fs::path& path : drives_) addItem(drive, Shown(path));
  // Errors stop at our handlers: Qt's own code must not be unwound.
  connect(this, &QComboBox::activated, this, [this](int index) {
    RunGuarded(prompter_, [&] {
      if (dir_list_) dir_list_->SetDirectory(drives_.at(static_cast<size_t>(index)));
    });
  });
}

void DriveComboBox::SetDirList(DirectoryListBox* list) {
  // The box and the list point at each other, so the old list must forget this box before the new
  // one is linked.
  if (dir_list_) dir_list_->drive_box_ = nullptr;
  dir_list_ = list;
  if (!list) return;
  list->drive_box_ = this;
  // A list that already has a folder will not announce it again, so the box catches up here.
  if (!list->Directory().empty()) ShowDriveOf(list->Directory());
}

// setCurrentIndex does not emit activated, which comes only from the user's choice, so showing the
// drive does not lead back into SetDirectory. When no entry equals the mount point found, the box
// keeps its current one.
void DriveComboBox::ShowDriveOf(const fs::path& folder) {
  const fs::path drive = MountPointOf(drives_, folder);
  for (size_t i = 0; i < drives_.size(); ++i) {
    if (drives_[i] == drive) setCurrentIndex(static_cast<int>(i));
  }
}

DirectoryListBox::DirectoryListBox(Prompter& prompter, QWidget* parent)
    : QListWidget(parent), prompter_(prompter) {
  // Opening an entry fills the list anew, so it waits until the list has finished with the event.
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The folder is copied out of the item now, because Fill deletes the items before the queued
    // call is done. RunGuarded sits inside the queued call, since the error would arise there and
    // not in this handler.
    QMetaObject::invokeMethod(
        this,
        [this, folder = FromItem(item)] { RunGuarded(prompter_, [&] { SetDirectory(folder); }); },
        Qt::QueuedConnection);
  });
}

void DirectoryListBox::SetFileList(FileListBox* list) {
  file_list_ = list;
  if (list && !directory_.empty()) list->SetDirectory(directory_);
}

void DirectoryListBox::SetDirectory(const fs::path& folder) {
  const fs::path target = Normalised(folder);
  std::error_code error;
  // Changing the working directory also tests whether the folder can be entered. It comes before
  // any member changes, so after a failure the list, the drive box and the file list still show
  // the previous folder. Relative paths in the whole process resolve against the new folder from
  // here on.
  fs::current_path(target, error);
  if (error) throw FileError("Cannot open the folder", target, error);
  directory_ = target;
  Fill();
  if (drive_box_) drive_box_->ShowDriveOf(directory_);
  if (file_list_) file_list_->SetDirectory(directory_);
}

void DirectoryListBox::Fill() {
  const QIcon open = IconOf(FileListIcon::OpenFolder);
  const QIcon closed = IconOf(FileListIcon::ClosedFolder);
  // Emptying and refilling the list would otherwise report changes of the current row that no user
  // made.
  const QSignalBlocker quiet(this);
  clear();
  // Each level is indented one blank deeper than the one above it.
  const std::vector<fs::path> levels = PathLevels(directory_);
  for (size_t depth = 0; depth < levels.size(); ++depth) {
    // The root has no file name of its own, so it is shown whole.
    const QString name = Shown(depth == 0 ? levels[0] : levels[depth].filename());
    // For "/home/ann" the levels "/", "home" and "ann" get 0, 1 and 2 blanks, and the subfolders
    // below get 3.
    QListWidgetItem* item = Entry(QString(int(depth), ' ') + name, levels[depth]);
    item->setIcon(open);
    addItem(item);
  }
  // Must come before the subfolders are added: at this point the last row is the open folder
  // itself.
  setCurrentRow(count() - 1);
  for (const std::string& name : ListFolder(directory_).Folders) {
    QListWidgetItem* item =
        Entry(QString(int(levels.size()), ' ') + QString::fromLocal8Bit(name), directory_ / name);
    item->setIcon(closed);
    addItem(item);
  }
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, &FileListBox::Picked);
}

void FileListBox::SetFileEdit(QLineEdit* field) { file_edit_ = field; }

void FileListBox::SetDirectory(const fs::path& folder) {
  directory_ = folder;
  Update();
}

void FileListBox::Update() {
  {
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& name : ListFolder(directory_).Files) {
      QListWidgetItem* item = Entry(QString::fromLocal8Bit(name), name);
      // The list cuts long names at its edge, where many read alike.
      item->setToolTip(item->text());
      addItem(item);
    }
    setCurrentRow(-1);
  }
  ShowName("*.*");
  emit Changed();
}

void FileListBox::focusInEvent(QFocusEvent* event) {
  if (currentItem()) {
    QListWidget::focusInEvent(event);
    return;
  }
  // Qt makes the first file current when focus arrives in a list without one, and every change
  // of the current file loads it: a Tab into the list would load a file nobody picked.
  const QSignalBlocker quiet(this);
  QListWidget::focusInEvent(event);
  selectionModel()->clearCurrentIndex();
}

fs::path FileListBox::FileName() const {
  // One selection at a time: the current item is the selected file.
  const QListWidgetItem* item = currentItem();
  if (!item) return {};
  // The items hold bare names, and the folder is joined on here.
  return directory_ / FromItem(item);
}

void FileListBox::Picked(int row) {
  // Qt reports row -1 when there is no current item, and item(-1) would be null.
  if (row < 0) return;
  ShowName(Shown(FromItem(item(row))));
  emit Changed();
}

void FileListBox::ShowName(const QString& name) {
  if (!file_edit_) return;
  file_edit_->setText(name);
  // With the whole text selected, typing replaces it.
  file_edit_->selectAll();
}

}  // namespace vantile
