// SPDX-License-Identifier: GPL-3.0-or-later
// The picture buffers and the operations that change them as a whole.
#include "model/art_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "model/art_changes.h"
#include "model/code_page.h"

namespace vantile {

// Holds the live picture and its undo copy, and tells the registered listeners what was written to
// the live one. Single-cell writes add one position to the pending changes, whole-picture writes
// mark everything, and TakeArtChanges hands the collected changes over and starts afresh. Writes
// through the picture overload of SetCell go unreported, so a writer using it on ArtBuffer must
// call ArtRewritten afterwards.
TArtPicture ArtBuffer{};
TArtPicture UndoBuffer{};

namespace {

ChangedCells art_changes{ArtBuffer};
std::vector<ArtListener*> art_listeners;

void EverythingWriting() {
  for (ArtListener* listener : art_listeners) listener->EverythingWriting();
}

// Every writer of the whole picture writes its encoding too.
void EverythingWritten() {
  art_changes.AddEverything();
  // A listener must not add or remove listeners from these calls, as that would invalidate the
  // loop over the vector.
  for (ArtListener* listener : art_listeners) {
    listener->EverythingChanged();
    listener->EncodingChanged();
  }
}

}  // namespace

namespace {

// Fills count cells from first with cell: a few one by one, then by copying what is filled,
// doubling, which memcpy does at the speed of memory (GCC fills a vector with a cell, whose
// padding it copies through the stack, several times slower).
void FillCells(TArtCell* first, size_t count, const TArtCell& cell) {
  size_t filled = std::min<size_t>(count, 16);
  std::fill_n(first, filled, cell);
  while (filled < count) {
    const size_t more = std::min(filled, count - filled);
    std::memcpy(first + filled, first, more * sizeof(TArtCell));
    filled += more;
  }
}

}  // namespace

// In place: a reader that grows a picture row by row and column by column needs no second one.
void TArtPicture::Resize(int cols, int rows, const TArtCell& fill) {
  if (cols == cols_ && rows == rows_) return;
  const size_t old_cols = static_cast<size_t>(cols_);
  const size_t new_cols = static_cast<size_t>(cols);
  const size_t keep_rows = static_cast<size_t>(std::min(rows, rows_));
  const size_t size = new_cols * static_cast<size_t>(rows);
  const auto row_at = [&](size_t row, size_t width) {
    return cells_.begin() + static_cast<ptrdiff_t>(row * width);
  };
  const TArtCell blank = fill;  // fill may be one of the cells that move
  const auto fill_from = [&](size_t first, size_t count) {
    FillCells(cells_.data() + first, count, blank);
  };
  if (size > cells_.size()) cells_.resize(size);
  if (new_cols > old_cols) {
    // Each row moves to its wider place from the last one up, over rows already moved.
    for (size_t row = keep_rows; row-- > 0;) {
      if (row > 0) {
        std::copy_backward(row_at(row, old_cols), row_at(row, old_cols) + old_cols,
                           row_at(row, new_cols) + old_cols);
      }
      fill_from(row * new_cols + old_cols, new_cols - old_cols);
    }
  } else if (new_cols < old_cols) {
    for (size_t row = 1; row < keep_rows; ++row) {
      std::copy(row_at(row, old_cols), row_at(row, old_cols) + new_cols, row_at(row, new_cols));
    }
  }
  // The rows below the kept ones are new, whatever the cells there held before.
  fill_from(keep_rows * new_cols, size - keep_rows * new_cols);
  cells_.resize(size);
  cols_ = cols;
  rows_ = rows;
}

bool TArtPicture::GrowToHold(int col, int row, const TArtCell& fill, ArtSize largest) {
  largest = {std::min(largest.Cols, MaxArtCols), std::min(largest.Rows, MaxArtRows)};
  if (col < 0 || row < 0 || col >= largest.Cols || row >= largest.Rows) return false;
  if (Contains(col, row)) return true;
  const int cols = col < cols_ ? cols_ : std::min(std::max(col + 1, cols_ * 2), largest.Cols);
  const int rows = row < rows_ ? rows_ : std::min(std::max(row + 1, rows_ * 2), largest.Rows);
  Resize(cols, rows, fill);
  return true;
}

void SetCell(TArtPicture& picture, int col, int row, uint8_t fore, uint8_t back, char32_t ch) {
  if (!picture.Contains(col, row)) return;
  picture[col][row] = TArtCell{fore, back, ch};
}

void SetCell(int col, int row, uint8_t fore, uint8_t back, char32_t ch) {
  const CellPos cell{col, row};
  if (!InsidePicture(cell)) return;
  const TArtCell value{fore, back, ch};
  for (ArtListener* listener : art_listeners) listener->CellWriting(cell, value);
  ArtBuffer[col][row] = value;
  art_changes.Add(cell);
  for (ArtListener* listener : art_listeners) listener->CellChanged(cell);
}

void ClearArt(TArtPicture& picture) {
  picture.Fill(BlankCell);
  picture.Encoding = TextEncoding::Bytes;
  picture.ByteOrderMark = false;
  picture.Info = {};
}

void ClearArt() {
  EverythingWriting();
  ArtBuffer.Resize(ArtCols, ArtRows, BlankCell);
  ClearArt(ArtBuffer);
  EverythingWritten();
}

void ArtRewriting() { EverythingWriting(); }
void ArtRewritten() { EverythingWritten(); }

void CopyArt(TArtPicture& dest, const TArtPicture& src) {
  if (&dest == &ArtBuffer) EverythingWriting();
  dest = src;
  if (&dest == &ArtBuffer) EverythingWritten();
}

void MakeUtf8(TArtPicture& picture) {
  if (picture.Encoding == TextEncoding::Utf8) return;
  if (&picture == &ArtBuffer) EverythingWriting();
  for (TArtCell& cell : picture.Cells()) cell.Ch = ByteToCodePoint(static_cast<uint8_t>(cell.Ch));
  picture.Encoding = TextEncoding::Utf8;
  if (&picture == &ArtBuffer) EverythingWritten();
}

void AddArtListener(ArtListener& listener) { art_listeners.push_back(&listener); }

void RemoveArtListener(ArtListener& listener) {
  // The list holds bare pointers, so a listener has to be removed before it is destroyed.
  art_listeners.erase(std::remove(art_listeners.begin(), art_listeners.end(), &listener),
                      art_listeners.end());
}

const ChangedCells& PendingArtChanges() { return art_changes; }

ChangedCells TakeArtChanges() { return std::exchange(art_changes, ChangedCells{ArtBuffer}); }

void ForgetArtChanges() { art_changes.Clear(); }

bool InsidePicture(CellPos cell) { return ArtBuffer.Contains(cell.Col, cell.Row); }

namespace {

// A decimal number of one to four digits.
std::optional<int> SizeNumber(std::string_view digits) {
  // Four digits reach both limits and keep the value at 9999 or less, so it cannot overflow.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<ArtSize> ParseArtSize(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> cols = SizeNumber(text.substr(0, x));
  // Everything after the first x must be digits, so "80x50x2" fails on its second x.
  const std::optional<int> rows = SizeNumber(text.substr(x + 1));
  if (!cols || !rows || *cols < 1 || *cols > MaxArtCols || *rows < 1 || *rows > MaxArtRows) {
    return std::nullopt;
  }
  return ArtSize{*cols, *rows};
}

std::string ArtSizeText(ArtSize size) {
  return std::to_string(size.Cols) + "x" + std::to_string(size.Rows);
}

void ResizeArt(int cols, int rows) {
  EverythingWriting();
  ArtBuffer.Resize(cols, rows, BlankCell);
  EverythingWritten();
}

int RowIndent(const TArtPicture& picture, int row) {
  if (!picture.Contains(0, row)) return 0;
  for (int col = 0; col < picture.Cols(); ++col) {
    if (picture[col][row].Ch != ' ') return col;
  }
  return 0;
}

int RowIndent(int row) { return RowIndent(ArtBuffer, row); }

}  // namespace vantile
