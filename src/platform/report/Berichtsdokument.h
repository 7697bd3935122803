#pragma once
// A layout filled with one print's data and cut into pages. Preview, printer and PDF all draw
// this one document. The pages are laid out by us: head, each record and tail follow one another;
// a record that fits on a page is never split; each page gets the footer with its number.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Layout.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace platform::report {

class Berichtsdokument {
public:
  // Pictures are looked for relative to basisOrdner (the program folder) when their path is
  // relative. The layout's own markup shows only pictures in basisOrdner's picture folders; any
  // other reference is left out with a warning.
  Berichtsdokument(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner = {});
  ~Berichtsdokument();
  Berichtsdokument(const Berichtsdokument&) = delete;
  Berichtsdokument& operator=(const Berichtsdokument&) = delete;

  int seitenzahl() const;
  // The page size in millimetres.
  QSizeF seitengroesseMm() const;
  // Draws page seite (0-based) filling the painter's rectangle of width x height device pixels.
  void seiteZeichnen(QPainter& painter, int seite, QSizeF zielPixel) const;
  // Prints every page on the device (page size and margins set here). False when it fails.
  bool drucken(QPagedPaintDevice& geraet) const;
  // Writes the PDF to a fresh temporary file renamed into place; the message on failure.
  bool alsPdfSpeichern(const QString& datei, QString& fehler) const;
  // Pictures left out and the like, in German, one per line.
  QStringList warnungen() const;
  // Why the work stopped at its bound of processor time or memory (filling or printing), in
  // German; empty when it did not. A document stopped while it was filled has no content and
  // prints nothing; a print stopped writes no file.
  QString abbruch() const;
  // Bytes the document's pictures take, each kept at the size it prints at.
  qint64 bilderSpeicher() const;

  struct Inhalt;
private:
  std::unique_ptr<Inhalt> m_inhalt;
};

// "Arial" prints in Liberation Sans, "Courier New" in Liberation Mono. Called by the document
// itself; idempotent.
void schriftersatzEinrichten();

} // namespace platform::report
