// The file panel's controls and their links.
#include "artfile/ui/file_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/app_error.h"
#include "platform/folder_listing.h"
#include "platform/ui/application.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// For display only: a name that does not decode in the local encoding could not be turned back
// into its path, so the items also carry the raw bytes under Qt::UserRole.
QString Shown(const fs::path& path) { return QString::fromLocal8Bit(path.native()); }

fs::path FromItem(const QListWidgetItem* item) {
  return fs::path(item->data(Qt::UserRole).toByteArray().toStdString());
}

// Absolute, without "." and "..", and ending in a separator only at the root.
fs::path Normalised(const fs::path& folder) {
  // lexically_normal works on the text alone and can leave a trailing separator: "/home/x/.."
  // becomes "/home/", which the loop cuts to "/home". A lone "/" stays, as its size is 1.
  fs::path normal = fs::absolute(folder).lexically_normal();
  std::string text = normal.native();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Yields an empty string when the table cannot be opened.
std::string MountTable() {
  std::ifstream in("/proc/self/mounts");
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

FilePanel::FilePanel(FilePanelControls controls, CanvasModel& canvas, RegionDialog& dialog,
                     Prompter& prompter)
    : controls_(controls),
      canvas_(canvas),
      dialog_(dialog),
      prompter_(prompter),
      busy_(controls.pbGrava) {
  const char* home = std::getenv("HOME");
  // The box gets its entries in this order, and only here, so an index in cmbDrives is also an
  // index in mount_points_. The activated handler and FillDrives both rely on that.
  mount_points_ = PickableMountPoints(MountTable(), home ? fs::path(home) : fs::path());
  for (const fs::path& mount_point : mount_points_) {
    controls_.cmbDrives->addItem(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon),
                                 Shown(mount_point));
  }
  controls_.lbArqs->setSelectionMode(QAbstractItemView::SingleSelection);

  // Errors stop at our handlers: Qt's own code must not be unwound.
  connect(controls_.cmbDrives, &QComboBox::activated, this, [this](int index) {
    RunGuarded(prompter_, [&] { SetDirectory(mount_points_.at(static_cast<size_t>(index))); });
  });
  // Double-click and Enter both activate an entry. Opening it fills the list anew, so it waits
  // until the list has finished with the event.
  connect(controls_.lbDirs, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The folder is copied out of the item now, because FillDirectories clears the list and so
    // deletes the item. With this as context, the queued call is dropped if the panel is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this, folder = FromItem(item)] { RunGuarded(prompter_, [&] { SetDirectory(folder); }); },
        Qt::QueuedConnection);
  });
  connect(controls_.lbArqs, &QListWidget::currentRowChanged, this,
          [this](int row) { RunGuarded(prompter_, [&] { FileChosen(row); }); });
  connect(controls_.pbGrava, &QPushButton::clicked, this,
          [this] { RunGuarded(prompter_, [&] { SaveAs(); }); });

  std::error_code error;
  SetDirectory(fs::current_path(error));
}

void FilePanel::SetDirectory(const fs::path& folder) {
  // Resolved before the process moves, since a relative folder counts from the old current
  // directory.
  const fs::path target = Normalised(folder);
  std::error_code error;
  fs::current_path(target, error);
  if (error) throw FileError("Cannot open the folder", target, error);
  // Set only once the move has succeeded, so a folder that cannot be opened leaves the panel as it
  // was. The three calls below read directory_ and must follow it.
  directory_ = target;
  FillDirectories();
  FillDrives();
  RefreshFiles();
}

void FilePanel::FillDirectories() {
  QListWidget& list = *controls_.lbDirs;
  const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QSignalBlocker quiet(list);
  list.clear();
  const std::vector<fs::path> levels = PathLevels(directory_);
  for (size_t depth = 0; depth < levels.size(); ++depth) {
    // The first level is shown whole because filename() of a root path is empty. Each level is
    // indented by its depth, one space per step.
    const std::string name = depth == 0 ? levels[0].string() : levels[depth].filename().string();
    auto* item = new QListWidgetItem(open, QString(int(depth), ' ') + QString::fromLocal8Bit(name));
    item->setData(Qt::UserRole, QByteArray::fromStdString(levels[depth].native()));
    list.addItem(item);
  }
  // The open folder is the last item at this point; once the subfolders are added, count() - 1
  // would select one of them.
  list.setCurrentRow(list.count() - 1);
  for (const std::string& name : ListFolder(directory_).Folders) {
    auto* item = new QListWidgetItem(
        closed, QString(int(levels.size()), ' ') + QString::fromLocal8Bit(name));
    item->setData(Qt::UserRole, QByteArray::fromStdString((directory_ / name).native()));
    list.addItem(item);
  }
}

void FilePanel::FillDrives() {
  const fs::path mount_point = MountPointOf(mount_points_, directory_);
  for (size_t i = 0; i < mount_points_.size(); ++i) {
    // Setting the index from code does not emit activated, so this does not lead back into
    // SetDirectory.
    if (mount_points_[i] == mount_point) controls_.cmbDrives->setCurrentIndex(int(i));
  }
}

void FilePanel::RefreshFiles() {
  QListWidget& list = *controls_.lbArqs;
  {
    // Clearing and refilling would otherwise emit currentRowChanged and run FileChosen midway
    // through.
    const QSignalBlocker quiet(list);
    list.clear();
    for (const std::string& name : ListFolder(directory_).Files) {
      auto* item = new QListWidgetItem(QString::fromLocal8Bit(name));
      // The bare name, unlike the full paths in lbDirs; FileName joins it to directory_.
      item->setData(Qt::UserRole, QByteArray::fromStdString(name));
      list.addItem(item);
    }
    list.setCurrentRow(-1);
  }
  // A re-read selects nothing, shows the mask, and tells of a change without a file.
  SetNameText("*.*");
  lbArqsChange({});
}

std::string FilePanel::NameText() const {
  return controls_.dfNome->text().toLocal8Bit().toStdString();
}

void FilePanel::SetNameText(const std::string& text) {
  controls_.dfNome->setText(QString::fromLocal8Bit(text));
  controls_.dfNome->selectAll();
}

fs::path FilePanel::FileName() const {
  // One selection at a time: the current item is the selected file.
  const QListWidgetItem* item = controls_.lbArqs->currentItem();
  if (!item) return {};
  return directory_ / FromItem(item);
}

void FilePanel::FileChosen(int row) {
  // Qt reports row -1 when no item is current, and item(-1) would be null.
  if (row < 0) return;
  // Taken from the stored bytes, and set before lbArqsChange runs so that the name field already
  // matches the chosen file.
  SetNameText(FromItem(controls_.lbArqs->item(row)).native());
  lbArqsChange(FileName());
}

void FilePanel::SaveAs() { pbGravaClick(canvas_, *this, dialog_, prompter_, busy_); }

}  // namespace vantile
