// SPDX-License-Identifier: GPL-3.0-or-later
// The file panel's controls and the commands bound to them.
#include "commands/ui/file_panel.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/folder_listing.h"
#include "platform/ui/application.h"
#include "platform/ui/file_lists.h"
#include "platform/ui/qt_window_look.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

// The name field. While it holds the list's mask "*.*", as the list put it there, a click or
// any other way into the field selects all of it, so that the first name typed replaces the
// mask rather than joining it. Once the user has edited the text, clicks place the cursor.
class NameField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (HoldsMask()) selectAll();
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The press would place the cursor and start a drag selection: both are left out.
    if (event->button() == Qt::LeftButton && HoldsMask()) {
      selecting_all_ = true;
      selectAll();
      event->accept();
      return;
    }
    QLineEdit::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (selecting_all_) {
      event->accept();
      return;
    }
    QLineEdit::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (selecting_all_ && event->button() == Qt::LeftButton) {
      selecting_all_ = false;
      event->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    // A double click would select one word of "*.*".
    if (event->button() == Qt::LeftButton && HoldsMask()) {
      selectAll();
      event->accept();
      return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
  }

 private:
  // setText, which the list and Save As use, clears the modified flag; the user's edits set it.
  bool HoldsMask() const { return !isModified() && text() == QStringLiteral("*.*"); }

  bool selecting_all_ = false;
};

QPushButton* SaveAsButton(QWidget& window) {
  auto* button = Named(new QPushButton("Save As...", &window), "pbGrava");
  // No button of the main window is its default.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FilePanel::FilePanel(QWidget& window, CanvasSteps& canvas, RegionDialog& dialog, Prompter& prompter)
    : canvas_(canvas),
      dialog_(dialog),
      prompter_(prompter),
      cmbDrives(Named(new DriveComboBox(MachineDrives(), prompter, &window), "cmbDrives")),
      lbDirs(Named(new DirectoryListBox(prompter, &window), "lbDirs")),
      lbArqs(Named(new FileListBox(&window), "lbArqs")),
      pbGrava(SaveAsButton(window)),
      dfNome(Named(new NameField("*.*", &window), "dfNome")),
      bgWidth(Named(new QLabel("Width:", &window), "bgWidth")),
      dfWidth(Named(new QLineEdit(&window), "dfWidth")),
      busy_(pbGrava) {
  dfWidth->setMaxLength(4);
  dfWidth->setPlaceholderText("80");
  dfWidth->setToolTip("The columns the next ANSI file is read with; empty: its SAUCE width, or 80");
  cmbDrives->SetDirList(lbDirs);
  lbDirs->SetFileList(lbArqs);
  lbArqs->SetFileEdit(dfNome);

  // Errors stop at our handlers: Qt's own code must not be unwound.
  connect(lbArqs, &FileListBox::Changed, this, [this] {
    RunGuarded(prompter_, [&] {
      // Kept for one load only, also when that load fails.
      const std::string width = dfWidth->text().trimmed().toStdString();
      bool loaded = false;
      try {
        loaded = lbArqsChange(canvas_, lbArqs->FileName(), prompter_, width);
      } catch (...) {
        dfWidth->clear();
        throw;
      }
      if (loaded) dfWidth->clear();
    });
  });
  connect(pbGrava, &QPushButton::clicked, this,
          [this] { RunGuarded(prompter_, [&] { SaveAs(); }); });

  std::error_code error;
  SetDirectory(fs::current_path(error));
}

void FilePanel::SetDirectory(const fs::path& folder) { lbDirs->SetDirectory(folder); }

fs::path FilePanel::Directory() const { return lbDirs->Directory(); }

std::string FilePanel::NameText() const { return dfNome->text().toLocal8Bit().toStdString(); }

void FilePanel::SetNameText(const std::string& text) {
  dfNome->setText(QString::fromLocal8Bit(text));
  dfNome->selectAll();
}

void FilePanel::RefreshFiles() { lbArqs->Update(); }

fs::path FilePanel::FileName() const { return lbArqs->FileName(); }

void FilePanel::ClearFileName() { dfNome->clear(); }

void FilePanel::SaveAs() { pbGravaClick(canvas_, *this, dialog_, prompter_, busy_); }

}  // namespace vantile
