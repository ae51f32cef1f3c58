// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing tool for the canvas's tests: it says what it heard, previews the cell under the
// pointer while it holds a press and, if asked, marks the cells where it heard the pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/tools/tool.h"
#include "model/palette.h"

namespace vantile {

class FakeTool : public Tool {
 public:
  // What the cell under the pointer shows while the tool holds a press.
  static constexpr TArtCell Preview{palette::Red, palette::Red, '+'};
  // Written: 'p', 'm' and 'r' in the picked colours where the pointer was pressed, moved and
  // released.
  enum class Marks { None, Written };

  explicit FakeTool(std::vector<std::string>& heard, Marks marks = Marks::None)
      : heard_(heard), marks_(marks) {}

  void Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
               ShiftState shift) override {
    const auto cell = CellOf(pointer);
    heard_.push_back("pressed " + Text(cell) + Text(button) + Text(shift));
    Mark(host, cell, 'p');
    Show(host, cell);
  }
  void Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState shift) override {
    const auto cell = CellOf(pointer);
    heard_.push_back("moved " + Text(cell) + Text(shift));
    Mark(host, cell, 'm');
    Show(host, cell);
  }
  void Released(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
                ShiftState shift) override {
    const auto cell = CellOf(pointer);
    heard_.push_back("released " + Text(cell) + Text(button) + Text(shift));
    Mark(host, cell, 'r');
    Show(host, std::nullopt);
  }
  bool Cancel(ToolHost& host) override {
    heard_.push_back("cancelled");
    Show(host, std::nullopt);
    return true;
  }
  std::optional<ShownCell> Overlay(const ToolHost& host, CellPos cell) const override {
    if (cell == shown_) return ShownCell{Preview, host.Picture().Encoding};
    return std::nullopt;
  }

 private:
  static std::optional<CellPos> CellOf(std::optional<PointerCell> pointer) {
    if (!pointer) return std::nullopt;
    return pointer->Cell;
  }
  static std::string Text(std::optional<CellPos> cell) {
    return cell ? std::to_string(cell->Col) + "," + std::to_string(cell->Row) : "off";
  }
  static std::string Text(MouseButton button) {
    switch (button) {
      case MouseButton::Left:
        return " left";
      case MouseButton::Right:
        return " right";
      case MouseButton::Middle:
        return " middle";
    }
    return "";
  }
  static std::string Text(ShiftState shift) {
    return std::string(shift.Shift ? " shift" : "") + (shift.Ctrl ? " ctrl" : "") +
           (shift.Alt ? " alt" : "") + (shift.Double ? " double" : "");
  }
  void Mark(ToolHost& host, std::optional<CellPos> cell, char32_t mark) {
    if (marks_ != Marks::Written || !cell) return;
    const PickedColors colors = host.Colors();
    host.WriteCell(*cell, {colors.Fore, colors.Back, mark});
  }
  void Show(ToolHost& host, std::optional<CellPos> cell) {
    if (shown_) host.OverlayChanged(*shown_);
    shown_ = cell;
    if (shown_) host.OverlayChanged(*shown_);
  }

  std::vector<std::string>& heard_;
  Marks marks_;
  std::optional<CellPos> shown_;
};

}  // namespace vantile
