#pragma once
// The program's side of a print: the layout filled with the print's variables and records. Pure
// text work: values are escaped into the layout's markup, rich-text values and the pictures the
// values name are handed on as they are, for the setting program (Seitensatz.h) to convert and
// decode under its bounds. The same routine fills each page's footer there.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Layout.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::report {

// A piece of a filled part.
struct Fuellstueck {
  enum class Art : quint8 { Html, Rtf, Bild };
  Art art = Art::Html;
  QString text;        // Html: markup; Rtf: the rich text; Bild: the picture file's path as named (Bilddateien::werte has it)
  QString angabe;      // Bild: the value as it names the picture (for messages)
  double breiteMm = 0; // Bild: the width asked for
};

// One part of the flow of pages (the head, a record, the tail) as filled, with its name for
// messages ("Der Kopf des Layouts", "Der Datensatz 3 („Fenster“)", …).
struct Fuellteil {
  QString name;
  std::vector<Fuellstueck> stuecke;
};

// The template vorlage with its placeholders replaced: a field's value where felder names it, else
// the variable's. Relative picture paths are taken from basisOrdner.
std::vector<Fuellstueck> vorlageFuellen(const QString& vorlage, const Wertliste& felder, const Wertliste& variablen,
                                        const QString& basisOrdner);

// Documents are laid out in units of 1/96 inch.
inline constexpr double einheitenJeZoll = 96.0;
inline constexpr double mmJeZoll = 25.4;
constexpr double ausMm(double mm) { return mm * einheitenJeZoll / mmJeZoll; }

// The page of a layout in layout units: the page, the text width and the height the flow of pages
// has on a page (the footer's height not yet taken off).
struct Seitenmass {
  double seiteB = 0, seiteH = 0, textB = 0, rumpfH = 0;
};
Seitenmass seitenmassVon(const Layout& layout);

// What a document may fill, in layout units (some thousand pages): a part or value that would
// make it longer is left out. Qt's layout of a document runs away past 2^23 units.
inline constexpr double maxHoehe = 1e6;
// The markup all parts of a document are filled to at most, in characters: the record block is
// filled once per record.
inline constexpr qsizetype maxFuellzeichen = 8 * 1024 * 1024;
// A part is filled up to what the document may still hold and this much hidden text besides, and
// no further: its filling stops there (a layout of 244 KB with a value of 40 KB at every
// placeholder filled 1.3 GB before the bound was asked), and the part is left out.
inline constexpr qsizetype maxVerborgeneZeichen = 8 * 1024 * 1024;

// The most pages a document of pages like mass may have (the footer's height not yet taken off):
// what maxHoehe fills, and never more than maxSeiten, however small the page body (an A5 page with
// wide margins would have held some 5,000). The page share of the budget grows up to it.
inline constexpr int maxSeiten = 1000;
int seitenHoechstens(const Seitenmass& mass);
// The warning for what is left out because the document would grow too long with it.
QString zuLangWarnung(const QString& name, const Seitenmass& mass);

// A picture file as the program read it when the document was filled. The setting program decodes
// these bytes and reads no file itself: a document set again (in a new setting program, after
// another document) shows the same pictures and warnings, whatever became of the files since.
struct Bilddatei {
  enum class Stand : quint8 { Gelesen, Fehlt, ZuGross, Unlesbar, ZuViel };
  Stand stand = Stand::Fehlt;
  QString grund;   // Unlesbar: why, in German, without the file's name
  QString echt;    // the file read (links resolved): a file named two ways is decoded once
  QByteArray bytes; // Gelesen: the whole file
};

// The picture files of a document, by the name its pieces give them: those the values name (any
// file) and those the layout's markup names (only files of the program's picture folders; a
// reference missing here is left out). Both within kMaxPictureBytes a file and maxBilddateienBytes
// together.
struct Bilddateien {
  QHash<QString, Bilddatei> werte;    // by Fuellstueck::text
  QHash<QString, Bilddatei> verweise; // by verweisSchluessel
  // In the setting program: the request the files' bytes were read from, which they point into
  // (never copied out of it); it lives as long as they do.
  QByteArray traeger;
};
inline constexpr qint64 maxBilddateienBytes = 128LL * 1024 * 1024;

struct Fuellung {
  std::vector<Fuellteil> teile; // head, each record, tail
  QStringList warnungen;
  qsizetype zeichen = 0;   // of every piece
  Bilddateien bilddateien;
};

// The markup Qt builds a part from: the part's markup within the layout's body, which begins with
// dokumentAnfang.
QString dokumentAnfang(const QString& koerperStil);
QString teilAlsDokument(const QString& koerperStil, const QString& html);

// Fills the head, every record and the tail of layout, and reads the picture files they and the
// footer name. What a part's markup hides by an element's own style is taken out (Verborgenes.h),
// as far as it is known before the setting program converts the part's values: so it is neither
// counted nor sent. A part past maxFuellzeichen, or whose filling stops at its bound, is left out
// with a warning naming it.
Fuellung berichtFuellen(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner);

} // namespace platform::report
