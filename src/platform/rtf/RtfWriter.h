#pragma once
// Writes a QTextDocument as rich text (version 1, Windows-1252, Unicode escapes for everything
// beyond ASCII) with a font and a colour table, so that RtfReader gives back the same text and
// formatting. Tables are written as rows of tab-separated cells.
#include <QByteArray>

class QTextDocument;

namespace platform::rtf {

QByteArray writeRtf(const QTextDocument& doc);

} // namespace platform::rtf
