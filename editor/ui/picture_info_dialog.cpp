// SPDX-License-Identifier: GPL-3.0-or-later
// Three fields as long as the record's places, a box of comment lines, and OK and Cancel.
#include "editor/ui/picture_info_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "artfile/sauce.h"

namespace vantile {
namespace {

// Moves a picture's descriptive texts between a PictureInfo and editable fields, converting UTF-8
// to Qt strings and back. The constructor builds the form and sets the length limits, SetInfo
// fills the fields, and Info builds a new record from them. OK and Cancel only end the dialog with
// a result; the caller has to read Info itself.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

PictureInfoDialog::PictureInfoDialog(QWidget* parent)
    : QDialog(parent),
      title_(new QLineEdit(this)),
      author_(new QLineEdit(this)),
      group_(new QLineEdit(this)),
      comments_(new QPlainTextEdit(this)) {
  setObjectName("dlgPictureInfo");
  setWindowTitle("Picture information");
  title_->setObjectName("edTitle");
  author_->setObjectName("edAuthor");
  group_->setObjectName("edGroup");
  comments_->setObjectName("mmComments");
  // The limit also holds for text set by code: setText cuts a longer title, and Info then returns
  // the cut one. It counts UTF-16 units, not bytes of UTF-8.
  title_->setMaxLength(static_cast<int>(SauceTitleSize));
  author_->setMaxLength(static_cast<int>(SauceAuthorSize));
  group_->setMaxLength(static_cast<int>(SauceGroupSize));
  // Lines of 64 characters, as the record keeps them, fit the box.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  comments_->setFont(fixed);
  comments_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Two characters more than the 64 leave room for the box's frame and margins; at 8 pixels a
  // character the minimum is 528.
  comments_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(66, 'M')));
  auto* note = new QLabel(
      "Saved with the picture as ANSI art (.ans), in code page 437: a character it lacks is "
      "saved as \"?\". Comment lines longer than 64 characters continue on the next.",
      this);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QFormLayout(this);
  layout->addRow("Title:", title_);
  layout->addRow("Author:", author_);
  layout->addRow("Group:", group_);
  layout->addRow("Comments:", comments_);
  layout->addRow(note);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void PictureInfoDialog::SetInfo(const PictureInfo& info) {
  title_->setText(Text(info.Title));
  author_->setText(Text(info.Author));
  group_->setText(Text(info.Group));
  comments_->setPlainText(Text(info.Comments));
  // The date has no field, so it is kept here for Info to hand back; without a SetInfo call it is
  // empty.
  date_ = info.Date;
  title_->selectAll();
}

PictureInfo PictureInfoDialog::Info() const {
  PictureInfo info;
  info.Title = Utf8(title_->text());
  info.Author = Utf8(author_->text());
  info.Group = Utf8(group_->text());
  info.Comments = Utf8(comments_->toPlainText());
  info.Date = date_;
  return info;
}

}  // namespace vantile
