#include "platform/report/Pdfseiten.h"

#include <QRegularExpression>

#include <map>
#include <optional>

namespace platform::report {

namespace {

// The objects of a PDF where its cross-reference tables put them, and its trailer.
struct Querverweise {
  std::map<int, qint64> orte;
  QByteArray trailer;
  qint64 letzteTabelle = -1;
};

// The word at pos after white space, and pos behind it.
QByteArray wort(const QByteArray& b, qint64& pos) {
  while (pos < b.size() && QChar::isSpace(uchar(b[pos])))
    ++pos;
  const qint64 anfang = pos;
  while (pos < b.size() && !QChar::isSpace(uchar(b[pos])))
    ++pos;
  return b.mid(anfang, pos - anfang);
}

std::optional<qint64> zahl(const QByteArray& w) {
  bool ok = false;
  const qint64 n = w.toLongLong(&ok);
  return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The object number a key of a dictionary refers to ("/Root 1 0 R").
std::optional<int> verweis(const QByteArray& dict, const char* schluessel) {
  const QRegularExpression muster(QStringLiteral("%1\\s+(\\d+)\\s+0\\s+R").arg(QRegularExpression::escape(QLatin1String(schluessel))));
  const auto treffer = muster.match(QString::fromLatin1(dict));
  return treffer.hasMatch() ? std::optional<int>(treffer.captured(1).toInt()) : std::nullopt;
}

// One cross-reference table at pos ("xref", sections of entries, "trailer" and its dictionary,
// put in trailer); the entries already known (from a later table) stay. False when it is no such
// table.
bool tabelleLesen(const QByteArray& b, qint64 pos, Querverweise& q, QByteArray& trailer) {
  if (wort(b, pos) != "xref")
    return false;
  for (;;) {
    const QByteArray w = wort(b, pos);
    if (w == "trailer")
      break;
    const auto erste = zahl(w), anzahl = zahl(wort(b, pos));
    if (!erste || !anzahl || *anzahl > b.size() / 18)
      return false;
    for (qint64 i = 0; i < *anzahl; ++i) {
      const auto ort = zahl(wort(b, pos));
      const auto generation = zahl(wort(b, pos));
      const QByteArray art = wort(b, pos);
      if (!ort || !generation || (art != "n" && art != "f"))
        return false;
      if (art == "n")
        q.orte.try_emplace(int(*erste + i), *ort);
    }
  }
  const qint64 ende = b.indexOf("startxref", pos);
  if (ende < 0)
    return false;
  trailer = b.mid(pos, ende - pos);
  return true;
}

std::optional<Querverweise> querverweise(const QByteArray& b) {
  const qint64 start = b.lastIndexOf("startxref");
  if (start < 0)
    return std::nullopt;
  qint64 pos = start + 9;
  std::optional<qint64> ort = zahl(wort(b, pos));
  if (!ort)
    return std::nullopt;
  Querverweise q;
  q.letzteTabelle = *ort;
  static const QRegularExpression vorige(QStringLiteral("/Prev\\s+(\\d+)"));
  // The newest table first, whose trailer holds; an update names the table before it (/Prev).
  for (int tabellen = 0; ort; ++tabellen) {
    QByteArray trailer;
    if (tabellen == 64 || *ort >= b.size() || !tabelleLesen(b, *ort, q, trailer))
      return std::nullopt;
    if (q.trailer.isEmpty())
      q.trailer = trailer;
    const auto treffer = vorige.match(QString::fromLatin1(trailer));
    ort = treffer.hasMatch() ? std::optional<qint64>(treffer.captured(1).toLongLong()) : std::nullopt;
  }
  return q;
}

// The dictionary of object n ("n 0 obj" up to "endobj"); empty when it is not there.
QByteArray objekt(const QByteArray& b, const Querverweise& q, int n) {
  const auto ort = q.orte.find(n);
  if (ort == q.orte.end() || ort->second >= b.size())
    return {};
  qint64 pos = ort->second;
  if (zahl(wort(b, pos)) != n || wort(b, pos) != "0" || wort(b, pos) != "obj")
    return {};
  const qint64 ende = b.indexOf("endobj", pos);
  return ende < 0 ? QByteArray() : b.mid(pos, ende - pos).trimmed();
}

} // namespace

QByteArray pdfMitSeiten(const QByteArray& pdf, const std::vector<int>& folge, QString& fehler) {
  fehler.clear();
  const auto fremd = [&] {
    fehler = QStringLiteral("Das PDF des Dokuments ist anders gebaut als erwartet; die gewählten Seiten können nicht daraus genommen werden.");
    return QByteArray();
  };
  const auto q = querverweise(pdf);
  if (!q)
    return fremd();
  const auto wurzel = verweis(q->trailer, "/Root");
  const auto groesse = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(q->trailer));
  if (!wurzel || !groesse.hasMatch())
    return fremd();
  const auto baum = verweis(objekt(pdf, *q, *wurzel), "/Pages");
  if (!baum)
    return fremd();
  const QByteArray knoten = objekt(pdf, *q, *baum);
  static const QRegularExpression kinderMuster(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
  const auto kinder = kinderMuster.match(QString::fromLatin1(knoten));
  if (!kinder.hasMatch())
    return fremd();
  std::vector<int> seiten;
  static const QRegularExpression verweisMuster(QStringLiteral("(\\d+)\\s+0\\s+R"));
  for (auto it = verweisMuster.globalMatch(kinder.captured(1)); it.hasNext();) {
    const int n = it.next().captured(1).toInt();
    // One node over all pages: a kid that is a node of its own is another build.
    if (objekt(pdf, *q, n).contains("/Type /Pages"))
      return fremd();
    seiten.push_back(n);
  }
  for (const int s : folge)
    if (s < 0 || s >= int(seiten.size())) {
      fehler = QStringLiteral("Das Dokument hat keine Seite %1.").arg(s + 1);
      return {};
    }

  QByteArray aus = pdf;
  if (!aus.endsWith('\n'))
    aus += '\n';
  std::map<int, qint64> neu;
  const auto schreiben = [&](int n, const QByteArray& dict) {
    neu[n] = aus.size();
    aus += QByteArray::number(n) + " 0 obj\n" + dict + "\nendobj\n";
  };
  int naechste = groesse.captured(1).toInt();
  std::vector<bool> vergeben(seiten.size(), false);
  QByteArray liste;
  for (const int s : folge) {
    int n = seiten[size_t(s)];
    // A page printed again is a page object of its own with the same content (a page has one
    // place in the tree).
    if (vergeben[size_t(s)]) {
      n = naechste++;
      schreiben(n, objekt(pdf, *q, seiten[size_t(s)]));
    }
    vergeben[size_t(s)] = true;
    liste += QByteArray::number(n) + " 0 R ";
  }
  QString knotenNeu = QString::fromLatin1(knoten);
  knotenNeu.replace(kinder.capturedStart(), kinder.capturedLength(), QStringLiteral("/Kids [ %1]").arg(QString::fromLatin1(liste)));
  static const QRegularExpression anzahlMuster(QStringLiteral("/Count\\s+\\d+"));
  knotenNeu.replace(anzahlMuster, QStringLiteral("/Count %1").arg(folge.size()));
  schreiben(*baum, knotenNeu.toLatin1());

  const qint64 tabelle = aus.size();
  aus += "xref\n";
  for (auto it = neu.begin(); it != neu.end();) {
    auto ende = it;
    int lauf = 0;
    while (ende != neu.end() && ende->first == it->first + lauf)
      ++ende, ++lauf;
    aus += QByteArray::number(it->first) + ' ' + QByteArray::number(lauf) + '\n';
    for (; it != ende; ++it)
      aus += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
  }
  QByteArray trailer = "<<\n/Size " + QByteArray::number(naechste) + "\n/Root " + QByteArray::number(*wurzel) + " 0 R\n";
  if (const auto info = verweis(q->trailer, "/Info"))
    trailer += "/Info " + QByteArray::number(*info) + " 0 R\n";
  trailer += "/Prev " + QByteArray::number(q->letzteTabelle) + "\n>>\n";
  aus += "trailer\n" + trailer + "startxref\n" + QByteArray::number(tabelle) + "\n%%EOF\n";
  return aus;
}

} // namespace platform::report
