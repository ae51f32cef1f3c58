// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up: the widget tree of vantile's first frame built in plain Qt, without
// any of the program's code (no picture, settings, file reading or cell drawing), from the tables
// below; or, with "bare", an empty window of the same size. Prints one line once every window it
// shows has painted, with its peak memory in kB; startup_bench times it from outside and checks,
// through the "tree" argument of both programs, that it still shows what vantile shows.
//
// A control that the program's window gains is one more row of MainWindowControls (a kind, the
// object name, the text, the place at the window's first size); a window it shows at start is one
// more table and a few lines in main.
#include <mntent.h>
#include <qdrawutil.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <span>

#include "bench/first_frame.h"

namespace {

enum class Kind {
  Title,       // the title bar: a label on a bevelled panel
  Label,       // a label
  Button,      // a push button
  IconButton,  // a push button with a picture beside its text
  Field,       // a line edit; Hint is its placeholder
  Drives,      // a combo box of mount points
  Folders,     // a list of the current folder's levels and subfolders
  Files,       // a list of the current folder's files
  Canvas,      // a scroll area over a viewport filled with one colour
  Picker,      // 2 x 8 squares of colour, two of them marked
  Status,      // a line of an empty note, and a hidden progress and Stop button
};

struct Control {
  Kind What;
  const char* Name;
  const char* Text;
  QRect Place;  // at the window's first size
  const char* Hint = nullptr;
};

// vantile's main window at its first size, 622 x 464.
constexpr int WindowWidth = 622;
constexpr int WindowHeight = 464;
const char* const WindowTitle = "Vantile 1.1";
const Control MainWindowControls[] = {
    {Kind::Title, "pnTitulo", "Vantile 1.1", {8, 8, 605, 33}},
    {Kind::Drives, "cmbDrives", "", {8, 48, 113, 19}},
    {Kind::Folders, "lbDirs", "", {8, 68, 113, 117}},
    {Kind::Files, "lbArqs", "", {8, 188, 113, 185}},
    {Kind::Label, "bgWidth", "Width:", {8, 380, 40, 13}},
    {Kind::Field, "dfWidth", "", {49, 376, 72, 21}, "80"},
    {Kind::Button, "pbGrava", "Save As...", {8, 400, 113, 29}},
    {Kind::Field, "dfNome", "*.*", {8, 432, 113, 21}},
    {Kind::Canvas, "dg1", "", {128, 48, 381, 383}},
    {Kind::Status, "pnStatus", "", {128, 433, 381, 20}},
    {Kind::Button, "pbHideCaret", "Hide Cursor", {516, 48, 97, 29}},
    {Kind::Button, "pbUndo", "Undo", {516, 80, 97, 29}},
    {Kind::Button, "pbNew", "Start New", {516, 112, 97, 29}},
    {Kind::Picker, "cg1", "", {517, 146, 96, 160}},
    {Kind::IconButton, "pbMoreColors", "More\u2026", {516, 308, 97, 26}},
    {Kind::Label, "bgDelay", "Delay:", {520, 340, 45, 13}},
    {Kind::Field, "dfDelay", "1000", {563, 336, 49, 21}},
    {Kind::Button, "pbPlay", "Play !", {516, 360, 97, 29}},
    {Kind::Button, "pbConfig", "Setup", {516, 392, 97, 29}},
    {Kind::Button, "pbExit", "Exit", {516, 424, 97, 29}},
};
// The control that has the focus at start.
const char* const FirstFocus = "cmbDrives";

// The Tools window beside it: buttons with pictures, two to a row, in groups under a line; a
// checked one is pressed at start.
struct ToolButton {
  const char* Name;
  bool Checked;
};
const ToolButton ToolGroups[][8] = {
    {{"Brush", true},
     {"Line", false},
     {"Rectangle", false},
     {"Filled rectangle", false},
     {"Ellipse", false},
     {"Filled ellipse", false},
     {"Fill", false},
     {"Shading brush", false}},
    {{"Paint foreground", true},
     {"Paint background", true},
     {"Paint character", false},
     {"Half-block mode", false},
     {"Mirror left-right", false},
     {"Mirror top-bottom", false}},
    {{"Characters", false}},
};

// The canvas: a picture of 80 x 50 cells of 8 x 16 pixels, in white.
constexpr int PictureCols = 80;
constexpr int PictureRows = 50;
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

QFont WindowFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

QPixmap Picture(QSize size, QColor colour) {
  QPixmap pixmap(size);
  pixmap.fill(colour);
  return pixmap;
}

class TitlePanel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      const QBrush fill = palette().brush(QPalette::Highlight);
      qDrawShadePanel(&painter, rect(), palette(), false, 1, &fill);
      qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
    }
    QLabel::paintEvent(event);
  }
};

class Picker : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int width = this->width() / 2;
    const int height = this->height() / 8;
    for (int index = 0; index < 16; ++index) {
      const QRect square((index % 2) * width, (index / 2) * height, width, height);
      const QBrush fill(QColor::fromHsv(index * 22, 200, 200));
      qDrawShadePanel(&painter, square, palette(), true, 1, &fill);
      if (index == 0 || index == 15) {
        painter.setPen(Qt::black);
        painter.drawText(square, Qt::AlignCenter, index == 0 ? "FG" : "BG");
      }
    }
  }
};

class Canvas : public QAbstractScrollArea {
 public:
  explicit Canvas(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::CrossCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    const int cols = viewport()->width() / CellWidth;
    const int rows = viewport()->height() / CellHeight;
    horizontalScrollBar()->setRange(0, std::max(0, PictureCols - cols));
    horizontalScrollBar()->setPageStep(cols);
    verticalScrollBar()->setRange(0, std::max(0, PictureRows - rows));
    verticalScrollBar()->setPageStep(rows);
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter(viewport()).fillRect(event->rect(), Qt::white);
  }
};

// The mount points a person picks from: the root, the one of the home folder, removable ones.
QStringList Drives() {
  QStringList drives{"/"};
  QString home_drive = "/";
  const QString home = QDir::homePath();
  std::vector<QString> mounts;
  if (FILE* table = setmntent("/proc/mounts", "r")) {
    while (const mntent* entry = getmntent(table)) mounts.push_back(entry->mnt_dir);
    endmntent(table);
  }
  for (const QString& mount : mounts) {
    if ((home == mount || home.startsWith(mount + '/')) && mount.size() > home_drive.size()) {
      home_drive = mount;
    }
  }
  if (!drives.contains(home_drive)) drives << home_drive;
  for (const QString& mount : mounts) {
    for (const char* removable : {"/media/", "/run/media/", "/mnt/"}) {
      if (mount.startsWith(removable) && mount.size() > int(std::strlen(removable)) &&
          !drives.contains(mount)) {
        drives << mount;
      }
    }
  }
  return drives;
}

QWidget* Make(const Control& control, QWidget& window) {
  const QString text = QString::fromUtf8(control.Text);
  const QIcon item_icon(Picture({16, 16}, QColor(240, 200, 80)));
  switch (control.What) {
    case Kind::Title: {
      auto* title = new TitlePanel(text, &window);
      title->setAlignment(Qt::AlignCenter);
      QFont font("Liberation Sans");
      font.setPixelSize(19);
      font.setItalic(true);
      font.setWeight(QFont::Normal);
      title->setFont(font);
      QPalette palette = title->palette();
      palette.setColor(QPalette::WindowText, Qt::white);
      title->setPalette(palette);
      return title;
    }
    case Kind::Label:
      return new QLabel(text, &window);
    case Kind::Button:
    case Kind::IconButton: {
      auto* button = new QPushButton(text, &window);
      button->setAutoDefault(false);
      if (control.What == Kind::IconButton) {
        button->setIcon(Picture({24, 12}, Qt::black));
        button->setIconSize({24, 12});
        button->setFocusPolicy(Qt::NoFocus);
      }
      return button;
    }
    case Kind::Field: {
      auto* field = new QLineEdit(text, &window);
      if (control.Hint) field->setPlaceholderText(QString::fromUtf8(control.Hint));
      return field;
    }
    case Kind::Drives: {
      auto* box = new QComboBox(&window);
      for (const QString& drive : Drives()) box->addItem(item_icon, drive);
      return box;
    }
    case Kind::Folders: {
      auto* list = new QListWidget(&window);
      const QString folder = QDir::currentPath();
      QStringList levels{"/"};
      for (const QString& part : folder.split('/', Qt::SkipEmptyParts)) levels << part;
      for (int depth = 0; depth < levels.size(); ++depth) {
        list->addItem(new QListWidgetItem(item_icon, QString(depth, ' ') + levels[depth]));
      }
      list->setCurrentRow(list->count() - 1);
      const QStringList folders =
          QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
      for (const QString& name : folders) {
        list->addItem(new QListWidgetItem(item_icon, QString(levels.size(), ' ') + name));
      }
      return list;
    }
    case Kind::Files: {
      auto* list = new QListWidget(&window);
      list->addItems(QDir::current().entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
      return list;
    }
    case Kind::Canvas:
      return new Canvas(&window);
    case Kind::Picker:
      return new Picker(&window);
    case Kind::Status: {
      auto* line = new QWidget(&window);
      auto* row = new QHBoxLayout(line);
      row->setContentsMargins(2, 0, 0, 0);
      row->setSpacing(6);
      auto* note = new QLabel(line);
      note->setObjectName("lbRowNote");
      row->addWidget(note, 1);
      for (QWidget* hidden : {static_cast<QWidget*>(new QLabel(line)),
                              static_cast<QWidget*>(new QPushButton("Stop", line))}) {
        row->addWidget(hidden);
        hidden->hide();
      }
      return line;
    }
  }
  return nullptr;
}

// The Tools window: its buttons in a grid, which sizes it.
void BuildTools(QWidget& tools) {
  tools.setWindowTitle("Tools");
  tools.setObjectName("Tools");
  tools.setAttribute(Qt::WA_ShowWithoutActivating);
  auto* grid = new QGridLayout(&tools);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  int row = 0;
  for (const std::span group : ToolGroups) {
    if (row > 0) {
      auto* line = new QFrame(&tools);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      line->setFixedHeight(6);
      grid->addWidget(line, row++, 0, 1, 2);
    }
    int place = 0;
    for (const ToolButton& entry : group) {
      if (!entry.Name) break;
      auto* button = new QToolButton(&tools);
      button->setObjectName(entry.Name);
      button->setToolTip(entry.Name);
      button->setCheckable(entry.Name != std::string_view("Characters"));
      button->setChecked(entry.Checked);
      button->setAutoRaise(true);
      button->setFocusPolicy(Qt::NoFocus);
      button->setIcon(Picture({24, 24}, Qt::darkRed));
      button->setIconSize({24, 24});
      button->setFixedSize(32, 32);
      grid->addWidget(button, row + place / 2, place % 2);
      ++place;
    }
    row += (place + 1) / 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Vantile");
  vantile::FirstFrame first_frame(vantile::TreeAsked(argc, argv));
  QWidget window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint);
  window.setMinimumSize(WindowWidth, WindowHeight);
  window.resize(WindowWidth, WindowHeight);
  if (argc > 1 && std::strcmp(argv[1], "bare") == 0) {
    window.show();
    return QApplication::exec();
  }
  window.setObjectName("frmPrincipal");
  window.setWindowTitle(WindowTitle);
  window.setFont(WindowFont());
  for (const Control& control : MainWindowControls) {
    QWidget* widget = Make(control, window);
    widget->setObjectName(control.Name);
    widget->setGeometry(control.Place);
  }
  QWidget tools(&window, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowDoesNotAcceptFocus);
  BuildTools(tools);
  window.findChild<QWidget*>(FirstFocus)->setFocus();
  window.show();
  // Once it has a frame: the main window in the middle of the screen, the Tools window outside
  // its left edge.
  const QRect screen = window.screen()->availableGeometry();
  const QSize frame = window.frameGeometry().size();
  window.move(screen.center() - QPoint(frame.width() / 2, frame.height() / 2));
  tools.adjustSize();
  const QSize tools_frame = tools.size() + frame - window.size();
  tools.move(std::clamp(window.frameGeometry().left() - 8 - tools_frame.width(), screen.left(),
                        std::max(screen.left(), screen.right() + 1 - tools_frame.width())),
             std::clamp(window.frameGeometry().top(), screen.top(),
                        std::max(screen.top(), screen.bottom() + 1 - tools_frame.height())));
  tools.show();
  return QApplication::exec();
}
