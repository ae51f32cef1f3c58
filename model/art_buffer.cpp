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

ChangedCells art_changes;
std::vector<ArtListener*> art_listeners;

// Every writer of the whole picture writes its encoding too.
void EverythingWritten() {
  art_changes.AddEverything();
  for (ArtListener* listener : art_listeners) {
    listener->EverythingChanged();
    listener->EncodingChanged();
  }
}

}  // namespace

void SetCell(TArtPicture& picture, int col, int row, uint8_t fore, uint8_t back, char32_t ch) {
  // Compared as unsigned so that negative positions fall outside too.
  if (static_cast<unsigned>(col) >= ArtCols || static_cast<unsigned>(row) >= ArtRows) return;
  picture[col][row] = TArtCell{fore, back, ch};
}

void SetCell(int col, int row, uint8_t fore, uint8_t back, char32_t ch) {
  const CellPos cell{col, row};
  if (!InsidePicture(cell)) return;
  ArtBuffer[col][row] = TArtCell{fore, back, ch};
  art_changes.Add(cell);
  for (ArtListener* listener : art_listeners) listener->CellChanged(cell);
}

void ClearArt(TArtPicture& picture) {
  for (auto& column : picture.Cells) column.fill(BlankCell);
  picture.Encoding = TextEncoding::Bytes;
  picture.ByteOrderMark = false;
}

void ClearArt() {
  ClearArt(ArtBuffer);
  EverythingWritten();
}

void ArtRewritten() { EverythingWritten(); }

void CopyArt(TArtPicture& dest, const TArtPicture& src) {
  dest = src;
  if (&dest == &ArtBuffer) EverythingWritten();
}

void MakeUtf8(TArtPicture& picture) {
  if (picture.Encoding == TextEncoding::Utf8) return;
  for (auto& column : picture.Cells) {
    for (TArtCell& cell : column) cell.Ch = ByteToCodePoint(static_cast<uint8_t>(cell.Ch));
  }
  picture.Encoding = TextEncoding::Utf8;
  if (&picture == &ArtBuffer) EverythingWritten();
}

void AddArtListener(ArtListener& listener) { art_listeners.push_back(&listener); }

void RemoveArtListener(ArtListener& listener) {
  art_listeners.erase(std::remove(art_listeners.begin(), art_listeners.end(), &listener),
                      art_listeners.end());
}

const ChangedCells& PendingArtChanges() { return art_changes; }

ChangedCells TakeArtChanges() { return std::exchange(art_changes, ChangedCells{}); }

int RowIndent(int row) {
  if (static_cast<unsigned>(row) >= ArtRows) return 0;
  for (int col = 0; col < ArtCols; ++col) {
    if (ArtBuffer[col][row].Ch != ' ') return col;
  }
  return 0;
}

}  // namespace vantile
