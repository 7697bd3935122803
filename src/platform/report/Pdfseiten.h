#pragma once
// A PDF with a choice of its pages: the document's own PDF, text and all, printed to a file with
// only some of its pages, in another order, or more than once.
#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::report {

// pdf with the pages folge names (counted from 0) in that order, a page named twice printed twice:
// the bytes as they are, and behind them an update of the page tree that lists those pages (an
// incremental update, which every PDF reader follows). Empty, with fehler saying why in German,
// for a PDF of another build than Qt writes (one cross-reference table, the pages under one node)
// or a page it does not have.
QByteArray pdfMitSeiten(const QByteArray& pdf, const std::vector<int>& folge, QString& fehler);

} // namespace platform::report
