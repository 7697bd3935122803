#pragma once
// A layout filled with one print's data and set into pages. The program fills the layout
// (Berichtsfuellung.h); the setting program talvenor-satz, a process of its own that the system
// bounds (Satzprogramm.h), builds and lays out the pages, keeps them, and draws them finished when
// they are first asked for: the PDF when it is saved, a page's picture when the preview shows it,
// the pages at a printer's resolution when they are printed. Preview, printer and PDF all show
// those pages.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzprogramm.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace platform::report {

// What a print wants back, and who waits for it.
struct Satzwunsch {
  int bildbreite = 660; // the page pictures' width in pixels
  int vorab = 0;        // pages whose pictures are drawn with the setting (the rest when first asked for)
  Satzwarten* warten = nullptr;
  // Bounds other than the document's budget (tests).
  std::optional<Satzgrenzen> grenzen;
};

class Berichtsdokument {
public:
  // Pictures are looked for relative to basisOrdner (the program folder) when their path is
  // relative. The layout's own markup shows only pictures in basisOrdner's picture folders; any
  // other reference is left out with a warning. Runs the setting program and waits for it.
  Berichtsdokument(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner = {}, const Satzwunsch& wunsch = {});
  ~Berichtsdokument();
  Berichtsdokument(const Berichtsdokument&) = delete;
  Berichtsdokument& operator=(const Berichtsdokument&) = delete;

  int seitenzahl() const;
  // The page size in millimetres.
  QSizeF seitengroesseMm() const;
  // Page seite (0-based) as the setting program drew it, drawn when first asked for and kept (a
  // null picture where there are no pages or it could not be drawn: seitenfehler says why).
  QImage seitenbild(int seite) const;
  // Why page seite could not be drawn, in German; empty while it could (or was not asked for yet).
  QString seitenfehler(int seite) const;
  // Draws page seite's picture filling the painter's rectangle of width x height device pixels.
  void seiteZeichnen(QPainter& painter, int seite, QSizeF zielPixel) const;
  // Every page set anew as a picture of punkteJeZoll dots per inch (a printer's), all pages or
  // none: nothing where the setting program failed (fehler says why) or the waiter ended it
  // (fehler empty). The pages stay compressed (seitenbildSchreiben), so a long print holds one decoded page at a
  // time (seitenbildAus).
  std::optional<std::vector<QByteArray>> seitenbilderFuer(int punkteJeZoll, Satzwarten* warten, QString& fehler) const;
  // The PDF the setting program made, drawn when first asked for and kept (empty when it failed).
  const QByteArray& pdf() const;
  // Writes the PDF to a fresh temporary file renamed into place; the message on failure. warten,
  // where given, hears the drawing and may end it (nothing is written then, and fehler is empty).
  bool alsPdfSpeichern(const QString& datei, QString& fehler, Satzwarten* warten = nullptr) const;
  // Pictures left out and the like, in German, one per line.
  QStringList warnungen() const;
  // Why there are no pages, in German: the document passed its bound of processor time or memory
  // (naming the part), or the setting program could not start, crashed or was ended. Empty when
  // the pages were set, or when the waiter ended the work (abgebrochen).
  QString abbruch() const;
  bool abgebrochen() const;
  // Bytes the document's pictures took, each kept at the size it prints at.
  qint64 bilderSpeicher() const;
  // The setting program's processor time and the bound it ran under.
  std::chrono::milliseconds satzRechenzeit() const;
  Satzgrenzen grenzen() const;

  struct Inhalt;
private:
  std::unique_ptr<Inhalt> m_inhalt;
};

} // namespace platform::report
