#pragma once
// Writes a QTextDocument as rich text (version 1, Windows-1252, Unicode escapes for everything
// beyond ASCII) with a font and a colour table, so that RtfReader gives back the same text and
// formatting. Tables are written as rows of tab-separated cells.
#include <QByteArray>

#include <functional>

class QTextDocument;

namespace platform::rtf {

// zwischendurch, where given, runs between two paragraphs: the long work a large document is
// written in lets its window answer there.
QByteArray writeRtf(const QTextDocument& doc, const std::function<void()>& zwischendurch = {});

} // namespace platform::rtf
