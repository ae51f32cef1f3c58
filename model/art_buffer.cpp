// SPDX-License-Identifier: GPL-3.0-or-later
// The picture buffers and the operations that change them as a whole.
#include "model/art_buffer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/art_changes.h"
#include "model/code_page.h"

namespace vantile {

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
  for (ArtListener* listener : art_listeners) {
    listener->EverythingChanged();
    listener->EncodingChanged();
  }
}

}  // namespace

void TArtPicture::Resize(int cols, int rows, const TArtCell& fill) {
  if (cols == cols_ && rows == rows_) return;
  if (cols == cols_) {  // rows come or go at the end
    cells_.resize(static_cast<size_t>(cols) * rows, fill);
    rows_ = rows;
    return;
  }
  std::vector<TArtCell> cells(static_cast<size_t>(cols) * rows, fill);
  const int keep_cols = std::min(cols, cols_);
  for (int row = 0; row < std::min(rows, rows_); ++row) {
    std::copy_n(cells_.begin() + static_cast<ptrdiff_t>(row) * cols_, keep_cols,
                cells.begin() + static_cast<ptrdiff_t>(row) * cols);
  }
  cells_ = std::move(cells);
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
