// SPDX-License-Identifier: GPL-3.0-or-later
// Pending erases, resolved row by row from the latest: each cell is decided once.
#include "artfile/pending_erases.h"

#include <algorithm>
#include <limits>

namespace vantile {
namespace {

// A row that gathers more erases of its own than this beyond its width is resolved at once, so
// that what is pending stays within a few times the picture.
constexpr size_t RowErasesOverWidth = 64;

}  // namespace

PendingErases::PendingErases(TArtPicture& picture, int stride)
    : picture_(picture), stride_(std::max(stride, 1)) {}

uint32_t PendingErases::NextTime() {
  // Before the times run out, everything pending takes effect and they start again.
  if (now_ == std::numeric_limits<uint32_t>::max()) Apply();
  return ++now_;
}

void PendingErases::EraseInRow(int row, int from, int to, const TArtCell& blank) {
  if (from > to) return;
  const uint32_t time = NextTime();
  if (static_cast<size_t>(row) >= row_erases_.size()) row_erases_.resize(row + 1);
  std::vector<Erase>& erases = row_erases_[row];
  while (!erases.empty() && erases.back().From >= from && erases.back().To <= to) {
    erases.pop_back();
  }
  erases.push_back({from, to, blank, time});
  if (erases.size() > static_cast<size_t>(picture_.Cols()) + RowErasesOverWidth) {
    std::vector<Erase> covering;
    Collect(row, covering);
    ApplyToRow(row, covering);
    erases.clear();
    // What the row holds now stands over every erase noted so far.
    for (int col = 0; col < picture_.Cols(); ++col) Written(col, row);
  }
}

void PendingErases::EraseRowsBelow(int row, const TArtCell& blank) {
  if (row + 1 >= picture_.Rows()) return;
  const uint32_t time = NextTime();
  // The picture only grows, so a later erase of the rows below a row no lower covers an earlier
  // one; one of the whole picture covers everything noted before it.
  while (!below_.empty() && below_.back().Row >= row) below_.pop_back();
  if (row < 0) {
    above_.clear();
    row_erases_.clear();
  }
  below_.push_back({row, picture_.Rows(), picture_.Cols(), blank, time});
}

void PendingErases::EraseRowsAbove(int row, const TArtCell& blank) {
  if (row <= 0) return;
  const uint32_t time = NextTime();
  while (!above_.empty() && above_.back().Row <= row) above_.pop_back();
  above_.push_back({row, picture_.Rows(), picture_.Cols(), blank, time});
}

void PendingErases::Collect(int row, std::vector<Erase>& erases) const {
  erases.clear();
  if (static_cast<size_t>(row) < row_erases_.size()) {
    erases.assign(row_erases_[row].rbegin(), row_erases_[row].rend());
  }
  // The latest erase of the rows below a row above this one, and of the rows above one below it.
  const auto below = std::lower_bound(below_.begin(), below_.end(), row,
                                      [](const RowsErase& e, int r) { return e.Row < r; });
  if (below != below_.begin() && row < std::prev(below)->Rows) {
    const RowsErase& e = *std::prev(below);
    erases.push_back({0, e.Cols - 1, e.Blank, e.Time});
  }
  const auto above = std::lower_bound(above_.begin(), above_.end(), row,
                                      [](const RowsErase& e, int r) { return e.Row > r; });
  if (above != above_.begin() && row < std::prev(above)->Rows) {
    const RowsErase& e = *std::prev(above);
    erases.push_back({0, e.Cols - 1, e.Blank, e.Time});
  }
  std::sort(erases.begin(), erases.end(),
            [](const Erase& a, const Erase& b) { return a.Time > b.Time; });
}

void PendingErases::ApplyToRow(int row, const std::vector<Erase>& erases) {
  if (erases.empty()) return;
  const int cols = picture_.Cols();
  const auto blank_older = [&](const Erase& erase, int col) {
    if (Stamp(col, row) < erase.Time) picture_[col][row] = erase.Blank;
  };
  // The latest erase decides every cell it covers; most rows have no other.
  if (erases.size() == 1) {
    const Erase& erase = erases.front();
    for (int col = std::max(erase.From, 0); col <= std::min(erase.To, cols - 1); ++col) {
      blank_older(erase, col);
    }
    return;
  }
  // Else the columns the erases cover, each found once: undecided_ leads from a column to the
  // first one at or after it that no later erase decided.
  int first = cols;
  int last = -1;
  for (const Erase& erase : erases) {
    first = std::min(first, std::max(erase.From, 0));
    last = std::max(last, std::min(erase.To, cols - 1));
  }
  if (first > last) return;
  undecided_.resize(static_cast<size_t>(last - first + 2));
  for (size_t i = 0; i < undecided_.size(); ++i) undecided_[i] = static_cast<int>(i);
  const auto next_undecided = [&](int col) {
    int at = col - first;
    while (undecided_[at] != at) {
      undecided_[at] = undecided_[undecided_[at]];
      at = undecided_[at];
    }
    return at + first;
  };
  for (const Erase& erase : erases) {
    const int to = std::min(erase.To, cols - 1);
    for (int col = next_undecided(std::max(erase.From, 0)); col <= to;
         col = next_undecided(col + 1)) {
      undecided_[col - first] = col - first + 1;
      blank_older(erase, col);
    }
  }
}

void PendingErases::Apply() {
  if (!Pending()) return;
  std::vector<Erase> erases;
  for (int row = 0; row < picture_.Rows(); ++row) {
    Collect(row, erases);
    ApplyToRow(row, erases);
  }
  now_ = 0;
  stamps_.clear();
  row_erases_.clear();
  below_.clear();
  above_.clear();
}

}  // namespace vantile
