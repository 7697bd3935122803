#pragma once
// Reads rich text into a QTextDocument: paragraphs, bold, italic, underline, font, size, colour,
// alignment, line breaks, tabs and tables (each row one paragraph, cells separated by tabs).
// Everything else is skipped. Input that is not rich text is taken as plain text; no input,
// however broken, makes the reader fail.
#include <QByteArray>

class QTextDocument;

namespace platform::rtf {

// The largest font rich text is read with: a line of it fits a page with room to spare. Larger
// sizes (a word processor allows 1,638 pt) are taken at this size; a long text in a font many
// pages tall makes Qt's layout run for minutes.
inline constexpr int maxSchriftPunkte = 72;

// True when the bytes begin (after blanks) with the rich-text signature "{\rtf".
bool isRtf(const QByteArray& bytes);

// Replaces the content of doc with the text of bytes.
void readRtf(const QByteArray& bytes, QTextDocument& doc);

} // namespace platform::rtf
