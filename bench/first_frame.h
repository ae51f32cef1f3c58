// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up benchmark's two programs share, in plain Qt: the report of the first frame
// (every window shown at start painted once) with the peak memory, and the visible widget tree
// that lets the benchmark check that the probe builds the program's window.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vantile {

// The peak resident memory so far, from /proc/self/status, in kB; 0 where there is none.
inline long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// The nearest Qt class a widget is made of: what the probe builds in the program's place.
inline QByteArray QtKind(const QWidget& widget) {
  const QMetaObject* meta = widget.metaObject();
  while (meta->superClass() &&
         (meta->className()[0] != 'Q' || std::strchr(meta->className(), ':'))) {
    meta = meta->superClass();
  }
  return meta->className();
}

inline QByteArray Quoted(const QString& text) { return '"' + text.toUtf8() + '"'; }

// One line of a visible widget: its kind, name, place, font and what it shows.
inline QByteArray WidgetLine(const QWidget& widget) {
  QByteArray line = QtKind(widget) + ' ' + widget.objectName().toUtf8();
  const QRect place = widget.geometry();
  line += QByteArray(" at ") + QByteArray::number(place.x()) + ',' + QByteArray::number(place.y()) +
          ' ' + QByteArray::number(place.width()) + 'x' + QByteArray::number(place.height());
  if (widget.isWindow()) line += " window " + Quoted(widget.windowTitle());
  line += " font " + widget.font().key().toUtf8();
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    line += " text " + Quoted(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    line += " text " + Quoted(button->text());
    if (!button->icon().isNull()) {
      line += " icon " + QByteArray::number(button->iconSize().width()) + 'x' +
              QByteArray::number(button->iconSize().height());
    }
    if (button->isCheckable()) line += button->isChecked() ? " checked" : " unchecked";
  }
  if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
    line += " text " + Quoted(field->text());
    if (!field->placeholderText().isEmpty())
      line += " placeholder " + Quoted(field->placeholderText());
  }
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
    line += " items";
    for (int i = 0; i < box->count(); ++i) line += ' ' + Quoted(box->itemText(i));
    line += " current " + QByteArray::number(box->currentIndex());
  }
  if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
    line += " items";
    for (int i = 0; i < list->count(); ++i) {
      line += ' ' + Quoted(list->item(i)->text());
      if (!list->item(i)->icon().isNull()) line += "+icon";
    }
    line += " current " + QByteArray::number(list->currentRow());
  }
  if (const auto* bar = qobject_cast<const QScrollBar*>(&widget)) {
    line += " range " + QByteArray::number(bar->minimum()) + ".." +
            QByteArray::number(bar->maximum()) + " page " + QByteArray::number(bar->pageStep()) +
            " at " + QByteArray::number(bar->value());
  }
  return line;
}

inline void AddTree(const QWidget& widget, const QByteArray& indent,
                    std::vector<QByteArray>& lines) {
  lines.push_back(indent + WidgetLine(widget));
  std::vector<QByteArray> children;
  for (const QObject* child : widget.children()) {
    const auto* shown = qobject_cast<const QWidget*>(child);
    if (!shown || !shown->isVisible() || shown->isWindow()) continue;
    std::vector<QByteArray> subtree;
    AddTree(*shown, indent + "  ", subtree);
    QByteArray joined;
    for (const QByteArray& line : subtree) joined += line + '\n';
    children.push_back(joined);
  }
  // In order of name and place, not of making: the two programs make their controls in orders
  // of their own.
  std::sort(children.begin(), children.end());
  for (const QByteArray& child : children) {
    for (const QByteArray& line : child.split('\n')) {
      if (!line.isEmpty()) lines.push_back(line);
    }
  }
}

// Every window shown, one line a widget, children under their parent.
inline std::vector<QByteArray> VisibleTree() {
  std::vector<QByteArray> windows;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    std::vector<QByteArray> lines;
    AddTree(*window, "", lines);
    QByteArray joined;
    for (const QByteArray& line : lines) joined += line + '\n';
    windows.push_back(joined);
  }
  std::sort(windows.begin(), windows.end());
  std::vector<QByteArray> lines;
  for (const QByteArray& window : windows) {
    for (const QByteArray& line : window.split('\n')) {
      if (!line.isEmpty()) lines.push_back(line);
    }
  }
  return lines;
}

// Waits until every window shown by then has painted, then prints "painted" and the peak memory
// in kB (after the tree when asked for it) and ends the program.
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(bool print_tree) : print_tree_(print_tree) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || done_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    painted_.insert(widget->window());
    for (const QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && !painted_.contains(window)) return false;
    }
    done_ = true;
    // After this paint has reached the window's backing store.
    QTimer::singleShot(0, [this] {
      if (print_tree_) {
        for (const QByteArray& line : VisibleTree()) std::printf("%s\n", line.constData());
      }
      std::printf("painted %ld\n", PeakKilobytes());
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
    return false;
  }

 private:
  bool print_tree_;
  bool done_ = false;
  QSet<const QWidget*> painted_;
};

// Whether the program was asked for its widget tree, as its last argument "tree".
inline bool TreeAsked(int argc, char** argv) {
  return argc > 1 && std::strcmp(argv[argc - 1], "tree") == 0;
}

}  // namespace vantile
