#pragma once
// A layout filled with one print's data and set into pages. The program fills the layout
// (Berichtsfuellung.h); the setting program talvenor-satz, a process of its own that the system
// bounds (Satzprogramm.h), builds and lays out the pages, keeps them, and draws them finished when
// they are first asked for: the PDF when it is saved, a page's picture when the preview shows it,
// the pages at a printer's resolution when they are printed. Preview, printer and PDF all show
// those pages.
//
// Every request to the setting program runs on a thread of the document's own, one after the
// other in the order they were made, so none waits on the thread that asks (a window's) and none
// runs while another of the same document does. Who needs the answer to go on (the setting, a PDF,
// a printer's pages) waits for it while a waiter hears its progress and may end it; a preview page
// is only asked for and announced by the document's Seitenbote once it is there.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzprogramm.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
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
  int bildbreite = vorschauBildbreite; // the page pictures' width in pixels
  int vorab = 0;        // pages whose pictures are drawn with the setting (the rest when first asked for)
  Satzwarten* warten = nullptr;
  // Bounds other than the document's budget (tests).
  std::optional<Satzgrenzen> grenzen;
};

// Announces, on the thread that made the document, each page asked for with seitenAnfordern once
// its picture is there or the setting program failed to draw it (seitenfehler says why then).
class Seitenbote : public QObject {
  Q_OBJECT
signals:
  void seiteDa(int seite);
};

class Berichtsdokument {
public:
  // Pictures are looked for relative to basisOrdner (the program folder) when their path is
  // relative. The layout's own markup shows only pictures in basisOrdner's picture folders; any
  // other reference is left out with a warning. Runs the setting program and waits for it (with
  // wunsch.warten hearing it, where given).
  Berichtsdokument(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner = {}, const Satzwunsch& wunsch = {});
  ~Berichtsdokument();
  Berichtsdokument(const Berichtsdokument&) = delete;
  Berichtsdokument& operator=(const Berichtsdokument&) = delete;

  int seitenzahl() const;
  // The page size in millimetres.
  QSizeF seitengroesseMm() const;
  // Page seite (0-based) as the setting program drew it, drawn when first asked for and kept (a
  // null picture where there are no pages or it could not be drawn: seitenfehler says why). Waits
  // for the drawing, with warten hearing it where given; a window asks with seitenAnfordern.
  QImage seitenbild(int seite, Satzwarten* warten = nullptr) const;
  // Asks for the pages von to bis (exclusive) that are not drawn yet, each a request behind those
  // under way, and returns at once; bote() announces each. Pages asked for before outside von to
  // bis whose request has not begun are asked for no longer (a preview asks for what is in sight).
  // A page ended by seitenAbbrechen or by a lost helper is asked for again once it comes into
  // sight anew (it was outside the pages of the last call); one refused at its own bound is not.
  void seitenAnfordern(int von, int bis) const;
  // The preview pages asked for and not there yet: the one asked for longest, how long ago, and
  // what the setting program last said of it; nothing when none is.
  struct Seitenstand {
    int seite = 0;
    std::chrono::milliseconds seit{};
    QString text;
    int wert = 0, max = 0;
  };
  std::optional<Seitenstand> seitenstand() const;
  // Ends the drawing of the preview pages asked for and not there yet; each says so (seitenfehler)
  // and bote() announces it.
  void seitenAbbrechen() const;
  // Whether page seite's picture is there (seitenbild then returns it without waiting).
  bool seiteGezeichnet(int seite) const;
  const Seitenbote& bote() const;
  // Why page seite could not be drawn, in German; empty while it could (or was not asked for yet).
  QString seitenfehler(int seite) const;
  // Draws page seite's picture filling the painter's rectangle of width x height device pixels
  // (drawn when first asked for, as seitenbild).
  void seiteZeichnen(QPainter& painter, int seite, QSizeF zielPixel) const;
  // Every page set anew as a picture of punkteJeZoll dots per inch (a printer's), all pages or
  // none: nothing where the setting program failed (fehler says why) or the waiter ended it
  // (fehler empty). The pages stay compressed (seitenbildSchreiben), so a long print holds one decoded page at a
  // time (seitenbildAus).
  std::optional<std::vector<QByteArray>> seitenbilderFuer(int punkteJeZoll, Satzwarten* warten, QString& fehler) const;
  // The PDF the setting program made, drawn when first asked for and kept (empty when it failed);
  // waits for the drawing.
  const QByteArray& pdf() const;
  // Writes the PDF to a fresh temporary file renamed into place; the message on failure. warten,
  // where given, hears the drawing and may end it (nothing is written then, and fehler is empty),
  // and then the write, which runs beside its thread to its end (the bytes on the disk before the
  // rename).
  // seiten, where given, are the pages written (counted from 0, in that order, a page as often as
  // it is named; Pdfseiten.h); none: the document as it is.
  bool alsPdfSpeichern(const QString& datei, QString& fehler, Satzwarten* warten = nullptr, const std::vector<int>& seiten = {}) const;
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
  // The signal that ended the setting program while it set the document (its timer's SIGPROF, the
  // system's processor limit's SIGXCPU, the program's SIGKILL); 0 where it answered or ended
  // otherwise.
  int satzEndsignal() const;

  struct Inhalt;
private:
  std::unique_ptr<Inhalt> m_inhalt;
};

} // namespace platform::report
