#pragma once
// The memory of the picture files of documents that ended, kept for the pictures of the next: each
// print fills a new document and reads its pictures (megabytes) anew, and memory new to the process
// costs far more than its reuse (the system clears each page as it is first touched). Left to the
// allocator, a document's pictures freed at its end go back to the system, and the next print's
// are fresh memory again.
#include "platform/report/Berichtsfuellung.h"

#include <QByteArray>

namespace platform::report {

// What is kept at most, together: the pictures of a few offers.
inline constexpr qint64 maxBildpufferBytes = 32LL * 1024 * 1024;

// An empty buffer that holds groesse bytes without growing: one a document left where one fits (at
// most a quarter larger, so a small picture does not take the memory a large one will want), else
// a null one.
QByteArray bildpufferNehmen(qsizetype groesse);

// Keeps the memory of the picture files of dateien that nothing else holds (a document that ends),
// up to maxBildpufferBytes together; dateien is left without it.
void bildpufferBehalten(Bilddateien&& dateien);

} // namespace platform::report
