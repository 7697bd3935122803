#pragma once
// The setting program's picture policy: which pictures a document shows, how large a picture may
// be, and how much memory a document's pictures may take together. Each picture is decoded once at
// the size it prints at. Pictures named by values come from the filled parts (any file the value
// names); pictures the layout's own markup names only from the program's picture folders.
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

namespace platform {
struct ReadResult;
}

namespace platform::report {

// A picture as it is placed: decoded at the size it prints at, and that size in layout units.
struct Bild {
  QImage bild;
  double breite = 0, hoehe = 0;
};

class Bildregeln {
public:
  // Pictures larger than this (in pixels, or as files larger than platform::kMaxPictureBytes) are
  // not printed.
  static constexpr int maxBildPixel = 10000;
  // Pictures are kept at the size they print at with this resolution (the PDF's), and all of one
  // document's pictures together in at most this much memory.
  static constexpr double bildPunkteJeZoll = 300.0;
  static constexpr qint64 maxBilderSpeicher = 256LL * 1024 * 1024;

  // The footer asks for its pictures on every page: the folders are resolved once, and a folder
  // turned into a link later leads nowhere else. Warnings go to warnungen.
  Bildregeln(const QString& basisOrdner, const QString& layoutDatei, QStringList& warnungen);

  // The picture file pfad that a value names (angabe), breiteMm wide (at most the text width,
  // short enough for a page).
  Bild bildLaden(const QString& pfad, const QString& angabe, double breiteMm);
  // A picture the layout's own markup names (<img src>, a table's background), as Qt's resource
  // loading asks for it.
  QVariant verweisLaden(int art, const QUrl& verweis);
  qint64 speicher() const { return bilderSpeicher; }

  // The area pictures are fitted into, in layout units.
  double textB = 0, rumpfH = 0;

private:
  Bild bildAusDatei(const QString& pfad, const QString& angabe, std::optional<double> breite,
                    const std::function<platform::ReadResult()>& oeffnen = {});
  bool inBildordner(const std::filesystem::path& echt) const;

  QString basisOrdner;
  QString layoutDatei;
  QStringList& m_warnungen;
  std::vector<std::filesystem::path> bildOrdnerEcht; // the picture folders, links resolved
  QHash<QString, QImage> bildCache;   // by path and printed size
  QHash<QString, QSize> bildGroessen; // pixel sizes of the pictures in the cache, by path
  QSet<QString> bildFehlt;            // paths warned about once
  QSet<QString> verweisGewarnt;       // references of the layout's markup warned about once
  qint64 bilderSpeicher = 0;
};

} // namespace platform::report
