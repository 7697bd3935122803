#pragma once
// The picture policy: which pictures a document shows, how large a picture may be, and how much
// memory a document's pictures may take together. The program reads the picture files once, when
// the document is filled (Bildsammlung); the setting program decodes those bytes (Bildregeln), each
// picture once at the size it prints at, and reads no file itself. Pictures named by values come
// from any file the value names; pictures the layout's own markup names only from the program's
// picture folders.
#include "platform/report/Berichtsfuellung.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace platform::report {

// The name under which a reference of the layout's markup is read and looked up: its path, joined
// to basisOrdner where relative. Empty where it names no file (another scheme, no program folder).
QString verweisSchluessel(const QUrl& verweis, const QString& basisOrdner);

// Reads the picture files a document's filled pieces name, each once: files the values name and,
// in markup, what an img's src, a background or a style's url() names, where that is a regular file
// in the program's picture folders (the folders resolved once; the open file's own place checked
// again, so a link swapped meanwhile leads nowhere else). Runs in the program, as the document is
// filled.
class Bildsammlung {
public:
  explicit Bildsammlung(const QString& basisOrdner);
  void stueckeLesen(const std::vector<Fuellstueck>& stuecke);
  void markupLesen(const QString& markup);
  Bilddateien ergebnis() { return std::move(m_dateien); }

private:
  void verweisLesen(const QString& schluessel);
  void ablegen(QHash<QString, Bilddatei>& ziel, const QString& schluessel, Bilddatei datei);

  QString m_basisOrdner;
  std::vector<std::filesystem::path> m_bildOrdnerEcht; // the picture folders, links resolved
  Bilddateien m_dateien;
  QSet<QString> m_ausserhalb; // references that name nothing in the picture folders
  qint64 m_bytes = 0;
};

// The program's folders whose pictures a layout may show by its own markup.
const QStringList& bildOrdner();

// A picture as it is placed: decoded at the size it prints at, and that size in layout units.
struct Bild {
  QImage bild;
  double breite = 0, hoehe = 0;
};

class Bildregeln {
public:
  // Pictures larger than this (in pixels, or as files larger than platform::kMaxPictureBytes) are
  // not printed, nor those whose decoding would pass Qt's allocation limit or the pictures' memory
  // below: each is named too large.
  static constexpr int maxBildPixel = 10000;
  // Pictures are kept at the size they print at with this resolution (the PDF's), and all of one
  // document's pictures together in at most this much memory.
  static constexpr double bildPunkteJeZoll = 300.0;
  static constexpr qint64 maxBilderSpeicher = 256LL * 1024 * 1024;

  // The pictures come from dateien alone (which outlives this). Warnings go to warnungen.
  Bildregeln(const Bilddateien& dateien, const QString& basisOrdner, const QString& layoutDatei, QStringList& warnungen);

  // The picture file pfad that a value names (angabe), breiteMm wide (at most the text width,
  // short enough for a page).
  Bild bildLaden(const QString& pfad, const QString& angabe, double breiteMm);
  // A picture the layout's own markup names (<img src>, a table's background), as Qt's resource
  // loading asks for it: only what the program read for it, never a file.
  QVariant verweisLaden(int art, const QUrl& verweis);
  qint64 speicher() const { return bilderSpeicher; }

  // The area pictures are fitted into, in layout units.
  double textB = 0, rumpfH = 0;
  // Told the pixels of each picture before it is decoded (decoding costs with them), and told when
  // its decoding (and shrinking to its printed size) is over, however it ended.
  std::function<void(qint64 pixel)> vorDemDekodieren;
  std::function<void()> nachDemDekodieren;

private:
  Bild bildAusDatei(const Bilddatei* datei, const QString& schluessel, const QString& angabe, std::optional<double> breite);

  const Bilddateien& m_dateien;
  QString basisOrdner;
  QString layoutDatei;
  QStringList& m_warnungen;
  QHash<QString, QImage> bildCache;   // by path and printed size
  QHash<QString, QSize> bildGroessen; // pixel sizes of the pictures in the cache, by path
  QSet<QString> bildFehlt;            // paths warned about once
  QSet<QString> verweisGewarnt;       // references of the layout's markup warned about once
  qint64 bilderSpeicher = 0;
};

} // namespace platform::report
