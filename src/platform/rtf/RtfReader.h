#pragma once
// Reads rich text into a QTextDocument: paragraphs, bold, italic, underline, font, size, colour,
// alignment, line breaks, tabs and tables (each row one paragraph, cells separated by tabs).
// Everything else is skipped. Input that is not rich text is taken as plain text; no input,
// however broken, makes the reader fail.
#include <QByteArray>

class QTextDocument;

namespace platform::rtf {

// True when the bytes begin (after blanks) with the rich-text signature "{\rtf".
bool isRtf(const QByteArray& bytes);

// Replaces the content of doc with the text of bytes.
void readRtf(const QByteArray& bytes, QTextDocument& doc);

} // namespace platform::rtf
