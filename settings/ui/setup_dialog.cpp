// SPDX-License-Identifier: GPL-3.0-or-later
// The setup dialog: its layout, its two icons, and OK's checks and stores.
#include "settings/ui/setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <filesystem>

#include "platform/ui/qt_window_look.h"
#include "render/ui/qt_colors.h"
#include "render/ui/qt_text.h"
#include "settings/initial_dir.h"
#include "settings/setting_changes.h"

namespace vantile {
namespace {

// The left icon: a mosaic of the sixteen colours, as a picture is made of cells.
QPixmap MosaicIcon(const ColorPalette& palette) {
  // The sixteen squares of 8 by 8 cover all 32 by 32 pixels, so this pixmap needs no fill first,
  // as ChannelIcon's does.
  QPixmap pixmap(32, 32);
  QPainter painter(&pixmap);
  // Colours run left to right in rows of four: index 6 has column 2 and row 1, so its square
  // starts at x 16, y 8.
  for (int i = 0; i < 16; ++i) {
    painter.fillRect((i % 4) * 8, (i / 4) * 8, 8, 8, PaletteColor(palette, i));
  }
  return pixmap;
}

// The right icon: a speech bubble with coloured lines, a picture played into a channel.
QPixmap ChannelIcon(const ColorPalette& palette) {
  QPixmap pixmap(32, 32);
  // A new pixmap's pixels are undefined, and the bubble leaves the corners and the space beside
  // its tail uncovered.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(QColor(255, 255, 224));
  painter.drawRoundedRect(QRectF(2.5, 3.5, 27, 19), 4, 4);
  painter.drawPolygon(QPolygonF({{8, 22}, {8, 29}, {14, 22}}));
  const int colours[] = {9, 11, 10, 12};
  // The bars are 4 wide and start at x 6, 11, 16 and 21, which leaves a pixel between them and
  // keeps the last one, ending at 25, inside the bubble.
  for (int i = 0; i < 4; ++i) {
    painter.fillRect(6 + i * 5, 8, 4, 10, PaletteColor(palette, colours[i]));
  }
  return pixmap;
}

// The label belongs to parent, which deletes it. Its 34 pixels a side are the 32 of the icon and a
// frame line of one pixel at each edge, so an icon of another size needs another number here.
QLabel* IconIn(QWidget* parent, const char* name, const QPixmap& pixmap, QPoint at) {
  auto* frame = new QLabel(parent);
  frame->setObjectName(name);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
  frame->setAlignment(Qt::AlignCenter);
  frame->setPixmap(pixmap);
  frame->setGeometry(at.x(), at.y(), 34, 34);
  return frame;
}

// What is placed in the panel takes its coordinates from the panel's corner, not the dialog's.
QFrame* Panel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(geometry);
  return panel;
}

}  // namespace

// Builds the widgets but leaves the settings' values to FormShow. The palette is used just to draw
// the two icons and is not kept, so a later change has to come through SetPalette; the prompter is
// kept by reference and must outlive the dialog.
TdlgSetup::TdlgSetup(Prompter& prompter, QWidget* parent, const ColorPalette& palette)
    : ModalForm("dlgSetup", "Setup & About", parent), prompter_(prompter) {
  // Every position below is a fixed number, so the size is fixed too. The panels and the OK button
  // end at the same x: 8 + 329 and 248 + 89 are both 337.
  setFixedSize(344, 306);

  QFrame* about = Panel(this, "Panel1", {8, 8, 329, 69});
  Image2 = IconIn(about, "Image2", MosaicIcon(palette), {16, 17});
  Place(new QLabel("Vantile 1.1", about), "ProductName", {60, 24, 209, 21})
      ->setAlignment(Qt::AlignCenter);
  Image1 = IconIn(about, "Image1", ChannelIcon(palette), {279, 17});

  QFrame* settings = Panel(this, "Panel2", {8, 84, 329, 177});
  Place(new QLabel("Initial Directory:", settings), "dgInitialDir", {8, 12, 110, 16});
  dfInitialDir = Place(new QLineEdit(settings), "dfInitialDir", {120, 9, 201, 21});
  QLabel* dde_label = Place(new QLabel("DDE Srv. Name:", settings), "dgDDEName", {8, 42, 110, 16});
  dfDDE = Place(new QLineEdit(settings), "dfDDE", {120, 39, 201, 21});
  // The label stays the first version's; what the field takes now is more than a DDE name.
  dfDDE->setToolTip(ClientFieldTip);
  dde_label->setToolTip(ClientFieldTip);
  cbGrid = Place(new QCheckBox("Grid", settings), "cbGrid", {8, 72, 56, 20});
  cbSmart = Place(new QCheckBox("Smart Sel", settings), "cbSmart", {68, 72, 84, 20});
  cbOverwrite =
      Place(new QCheckBox("Alert before overwriting", settings), "cbOverwrite", {156, 72, 168, 20});
  // A row of its own under the three switches of the first version.
  cbRecovery =
      Place(new QCheckBox("Keep a recovery copy", settings), "cbRecovery", {8, 98, 168, 20});
  // The palette beside it, in the entries' order: Classic is Palette=classic.
  Place(new QLabel("Colours:", settings), "dgColours", {184, 101, 52, 16});
  cmbColours = Place(new QComboBox(settings), "cmbColours", {238, 97, 83, 22});
  // FormShow and pbok2Click go by position, 0 for Classic and 1 for mIRC, so an entry moved or
  // added here must be followed in both.
  cmbColours->addItem("Classic");
  cmbColours->addItem("mIRC");
  cbAnsi99 =
      Place(new QCheckBox("ANSI art in all 99 colours", settings), "cbAnsi99", {8, 124, 313, 20});
  cbCompact =
      Place(new QCheckBox("Compact colour codes", settings), "cbCompact", {8, 150, 313, 20});
  cbCompact->setToolTip(
      "Save As and Play write the same picture in fewer bytes of colour codes, so that more "
      "rows fit an IRC message. Off, files keep the colour codes as the first version wrote "
      "them.");

  pbCancela = Place(new QPushButton("Cancel", this), "pbCancela", {150, 269, 89, 29});
  pbOK = Place(new QPushButton("OK", this), "pbOK", {248, 269, 89, 29});
  pbOK->setDefault(true);

  // Each call puts its second widget right after its first, so the pairs form one chain and a new
  // field has to be linked in at its place. The order is not that of the layout: dfDDE comes after
  // the overwrite switch, though it stands above it.
  setTabOrder(dfInitialDir, cbGrid);
  setTabOrder(cbGrid, cbOverwrite);
  setTabOrder(cbOverwrite, dfDDE);
  setTabOrder(dfDDE, cbSmart);
  setTabOrder(cbSmart, cbRecovery);
  setTabOrder(cbRecovery, cmbColours);
  setTabOrder(cmbColours, cbAnsi99);
  setTabOrder(cbAnsi99, cbCompact);
  setTabOrder(cbCompact, pbOK);
  setTabOrder(pbOK, pbCancela);

  connect(pbOK, &QPushButton::clicked, this, &TdlgSetup::pbok2Click);
  connect(pbCancela, &QPushButton::clicked, this, &TdlgSetup::reject);
}

// Only the pictures are replaced; the labels keep their frames and places.
void TdlgSetup::SetPalette(const ColorPalette& palette) {
  Image2->setPixmap(MosaicIcon(palette));
  Image1->setPixmap(ChannelIcon(palette));
}

// Fills every field from Settings, overwriting whatever an earlier edit left in the widgets. A
// field added to the dialog needs a line here and its counterpart in pbok2Click.
void TdlgSetup::FormShow() {
  // A path is shown in the system's own encoding, a service name through the code page.
  dfInitialDir->setText(QString::fromLocal8Bit(Settings.InitialDir.Str()));
  dfDDE->setText(BytesToText(Settings.DDEServ.Str()));
  cbGrid->setChecked(Settings.Grid);
  cbOverwrite->setChecked(Settings.AlertOW);
  cbSmart->setChecked(Settings.SmartSel);
  cbRecovery->setChecked(Settings.KeepRecovery);
  // Any palette but Mirc selects Classic, and in the same way any depth but NinetyNine leaves
  // cbAnsi99 unticked.
  cmbColours->setCurrentIndex(Settings.Palette == PaletteChoice::Mirc ? 1 : 0);
  cbAnsi99->setChecked(Settings.AnsiColors == ColorDepth::NinetyNine);
  cbCompact->setChecked(Settings.CompactCodes);
  dfInitialDir->setFocus(Qt::OtherFocusReason);
}

// Checks the directory before anything is stored: on a bad one the settings stay as they were and
// the dialog stays open, with the focus on the field to correct.
void TdlgSetup::pbok2Click() {
  const std::string dir = dfInitialDir->text().toLocal8Bit().toStdString();
  // With an error code passed in, is_directory returns false instead of throwing, so a path that
  // cannot be examined gets the same message as a missing one.
  std::error_code error;
  if (dir.empty() || !std::filesystem::is_directory(dir, error)) {
    ShowError(prompter_, "You must enter an existing directory.");
    dfInitialDir->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Starting from a copy keeps the fields this dialog does not show, such as Zoom and the F-key
  // sets, and lets ApplySettings take all the changes in one call.
  TSettings changed = Settings;
  changed.InitialDir = InitialDirFromField(dir);
  changed.DDEServ = TextToBytes(dfDDE->text());
  changed.Grid = cbGrid->isChecked();
  changed.AlertOW = cbOverwrite->isChecked();
  changed.SmartSel = cbSmart->isChecked();
  changed.KeepRecovery = cbRecovery->isChecked();
  changed.Palette = cmbColours->currentIndex() == 1 ? PaletteChoice::Mirc : PaletteChoice::Classic;
  changed.AnsiColors = cbAnsi99->isChecked() ? ColorDepth::NinetyNine : ColorDepth::Sixteen;
  changed.CompactCodes = cbCompact->isChecked();
  ApplySettings(changed);
  done(OkResult);
}

}  // namespace vantile
