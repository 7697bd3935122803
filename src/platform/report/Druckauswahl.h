#pragma once
// What a print dialog chose beside the printer: the pages, the copies the program makes itself
// and their order. Every print of the program sends exactly the pages of folge(), whichever way
// it draws them, so no choice the dialog offers is lost on the way to the printer.
#include <QPageRanges>

#include <vector>

class QPagedPaintDevice;

namespace platform::report {

struct Druckauswahl {
  QPageRanges seiten;     // the pages chosen, counted from 1; none: every page
  int exemplare = 1;      // the copies the program prints itself (a printer that makes them itself: 1)
  bool sortiert = true;   // copy after copy (1 2 3 1 2 3), else each page as often (1 1 2 2 3 3)
  bool umgekehrt = false; // last page first

  // The pages of a document of seitenzahl pages (counted from 0) in the order they go out;
  // empty when none of the pages chosen is in the document.
  std::vector<int> folge(int seitenzahl) const;

  // The pages chosen on a device that knows no more than its page ranges (a QPdfWriter): one
  // copy, first page first.
  static Druckauswahl von(const QPagedPaintDevice& geraet);
};

} // namespace platform::report
