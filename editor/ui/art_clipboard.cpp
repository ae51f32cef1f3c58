// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard's two forms of a rectangle of cells.
#include "editor/ui/art_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>

namespace vantile {

// Writes a clip to the system clipboard as text and as packed cells, and reads it back from
// whichever form is usable. Reading prefers the packed form.
void PutOnClipboard(const ArtClip& clip) {
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(ClipText(clip)));
  const std::string packed = PackClip(clip);
  data->setData(ArtClipMimeType, QByteArray(packed.data(), static_cast<qsizetype>(packed.size())));
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

ArtClip ArtOnClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  if (data->hasFormat(ArtClipMimeType)) {
    const QByteArray packed = data->data(ArtClipMimeType);
    // A packed form that does not unpack is no error: control falls through to the text.
    if (auto clip = UnpackClip(std::string_view(packed.constData(), packed.size()))) return *clip;
  }
  if (!data->hasText()) return {};
  // Kept in a variable because the string_view below points into its bytes.
  const QByteArray text = data->text().toUtf8();
  return ClipFromText(std::string_view(text.constData(), text.size()));
}

bool ClipboardHasArt() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Looks only for a form being present, without unpacking or parsing it.
  return data && (data->hasFormat(ArtClipMimeType) || (data->hasText() && !data->text().isEmpty()));
}

}  // namespace vantile
