#include "platform/report/Layout.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/report/Platzhalter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace platform::report {

namespace {

const QString datensatzAuf = QStringLiteral("<!--Datensatz-->");
const QString datensatzZu = QStringLiteral("<!--/Datensatz-->");
const QString fussAuf = QStringLiteral("<!--Fuss-->");
const QString fussZu = QStringLiteral("<!--/Fuss-->");

QString zuGross() {
  return QStringLiteral("Die Datei ist größer als %1 KB. Bitte das Layout verkleinern (Bilder als Platzhalter einbinden).")
      .arg(maxLayoutBytes / 1024);
}

QString dateiname(const QString& datei) {
  return QStringLiteral("„%1“").arg(QFileInfo(datei).fileName());
}

// Sections of placeholders must nest, at most maxTiefe deep; the first fault as "Zeile n: …", or
// empty.
QString abschnitteFehler(const QString& text, const Zeilen& zeilen) {
  std::vector<Platzhalter> offen;
  for (const Platzhalter& p : platzhalterFinden(text)) {
    if (p.art == Platzhalter::Art::Wenn || p.art == Platzhalter::Art::WennNicht) {
      offen.push_back(p);
      if (offen.size() > maxTiefe)
        return QStringLiteral("Zeile %1: Die Abschnitte sind tiefer als %2 Ebenen ineinander verschachtelt. "
                              "Bitte das Layout vereinfachen.")
            .arg(zeilen.von(p.anfang))
            .arg(maxTiefe);
    } else if (p.art == Platzhalter::Art::Ende) {
      if (offen.empty() || offen.back().name != p.name)
        return QStringLiteral("Zeile %1: {{/%2}} schließt keinen offenen Abschnitt.").arg(zeilen.von(p.anfang)).arg(p.name);
      offen.pop_back();
    }
  }
  if (!offen.empty())
    return QStringLiteral("Zeile %1: Der Abschnitt {{%2%3}} wird nicht geschlossen.")
        .arg(zeilen.von(offen.back().anfang))
        .arg(offen.back().art == Platzhalter::Art::Wenn ? QStringLiteral("#") : QStringLiteral("^"))
        .arg(offen.back().name);
  return {};
}

// What Qt's rich text lays out slowly or recursively: too many or too long lines, markup nested
// too deep, too many tables or style blocks. The first fault as "Zeile n: …", or empty.
QString umfangFehler(const QString& text, const Zeilen& zeilen) {
  const QString vereinfachen = QStringLiteral(" Bitte das Layout vereinfachen.");
  if (zeilen.anzahl() > maxLayoutZeilen)
    return QStringLiteral("Zeile %1: Das Layout hat mehr als %2 Zeilen.").arg(maxLayoutZeilen + 1).arg(maxLayoutZeilen) + vereinfachen;
  qsizetype anfang = 0;
  for (int z = 1; anfang <= text.size(); ++z) {
    qsizetype ende = text.indexOf(u'\n', anfang);
    if (ende < 0)
      ende = text.size();
    if (ende - anfang > maxZeilenlaenge)
      return QStringLiteral("Zeile %1: Die Zeile ist länger als %2 Zeichen. Bitte Zeilenumbrüche einfügen.").arg(z).arg(maxZeilenlaenge);
    anfang = ende + 1;
  }
  // Containers Qt lays out inside one another (a table's rows and cells come with the table).
  static const QRegularExpression marke(QStringLiteral("<\\s*(/?)\\s*(table|div|ul|ol|dl|blockquote|style)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  int tiefe = 0, tabellen = 0, stile = 0;
  int tabellenTiefe = 0; // counted on the table tags alone: another closing tag ends no table
  for (auto it = marke.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const bool zu = !m.capturedView(1).isEmpty();
    const QString name = m.captured(2).toLower();
    const int zeile = zeilen.von(m.capturedStart());
    if (name == u"style") {
      if (!zu && ++stile > maxStilbloecke)
        return QStringLiteral("Zeile %1: Das Layout hat mehr als %2 <style>-Blöcke.").arg(zeile).arg(maxStilbloecke) + vereinfachen;
      continue;
    }
    if (zu) {
      tiefe = qMax(0, tiefe - 1);
      if (name == u"table")
        tabellenTiefe = qMax(0, tabellenTiefe - 1);
      continue;
    }
    if (name == u"table" && ++tabellenTiefe > maxTabellenTiefe)
      return QStringLiteral("Zeile %1: Tabellen sind tiefer als %2 Ebenen ineinander verschachtelt.").arg(zeile).arg(maxTabellenTiefe) +
             vereinfachen;
    if (++tiefe > maxTiefe)
      return QStringLiteral("Zeile %1: Tabellen, Listen und Blöcke sind tiefer als %2 Ebenen ineinander verschachtelt.")
                 .arg(zeile)
                 .arg(maxTiefe) +
             vereinfachen;
    if (name == u"table" && ++tabellen > maxTabellen)
      return QStringLiteral("Zeile %1: Das Layout hat mehr als %2 Tabellen.").arg(zeile).arg(maxTabellen) + vereinfachen;
  }
  return {};
}

// The part between auf and zu (both taken out of text); fehler set when auf has no zu.
QString blockHerausnehmen(QString& text, const QString& auf, const QString& zu, qsizetype& anfang, QString& fehler) {
  anfang = text.indexOf(auf);
  if (anfang < 0)
    return {};
  const qsizetype ende = text.indexOf(zu, anfang + auf.size());
  if (ende < 0) {
    fehler = QStringLiteral("Zeile %1: Der Block %2 wird nicht mit %3 geschlossen.").arg(zeileVon(text, anfang)).arg(auf, zu);
    return {};
  }
  const QString innen = text.mid(anfang + auf.size(), ende - anfang - auf.size());
  return innen;
}

QString metaWert(const QString& text, const QString& name) {
  const QRegularExpression re(QStringLiteral("<meta\\s+name\\s*=\\s*\"%1\"\\s+content\\s*=\\s*\"([^\"]*)\"[^>]*>").arg(name),
                              QRegularExpression::CaseInsensitiveOption);
  return re.match(text).captured(1).trimmed();
}

bool seiteLesen(const QString& wert, QPageSize& seite) {
  static const std::pair<const char*, QPageSize::PageSizeId> groessen[] = {
      {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};
  if (wert.isEmpty())
    return true;
  for (const auto& [name, id] : groessen)
    if (wert.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
      seite = QPageSize(id);
      return true;
    }
  return false;
}

bool raenderLesen(const QString& wert, QMarginsF& raender) {
  if (wert.isEmpty())
    return true;
  const QStringList teile = wert.split(QRegularExpression(QStringLiteral("\\s+")));
  if (teile.size() != 4)
    return false;
  double mm[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    mm[i] = QString(teile[i]).replace(u',', u'.').toDouble(&ok);
    if (!ok || mm[i] < 0 || mm[i] > 100)
      return false;
  }
  raender = QMarginsF(mm[3], mm[0], mm[1], mm[2]); // given top right bottom left
  return true;
}

// The html, head and body tags are the document's frame, not content of any part.
QString rahmenEntfernen(QString teil) {
  static const QRegularExpression kopf(QStringLiteral("<head\\b.*</head\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tags(QStringLiteral("</?(html|body|!DOCTYPE)\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  teil.remove(kopf);
  teil.remove(tags);
  return teil;
}

} // namespace

std::optional<Layout> layoutAusText(const QByteArray& inhalt, const QString& datei, QString& fehler) {
  const QString name = dateiname(datei);
  auto scheitern = [&](const QString& grund) {
    fehler = QStringLiteral("Das Layout %1 kann nicht verwendet werden: %2").arg(name, grund);
    return std::nullopt;
  };
  if (inhalt.size() > maxLayoutBytes)
    return scheitern(zuGross());
  if (inhalt.trimmed().isEmpty())
    return scheitern(QStringLiteral("Die Datei ist leer."));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(inhalt);
  if (utf8.hasError() || inhalt.contains('\0'))
    return scheitern(QStringLiteral("Die Datei ist keine Textdatei in UTF-8 (Zeile %1).")
                         .arg(zeileVon(text, qMax<qsizetype>(0, text.indexOf(QChar(0xFFFD)) >= 0 ? text.indexOf(QChar(0xFFFD)) : text.indexOf(QChar(0))))));
  const Zeilen zeilen(text);
  if (QString f = umfangFehler(text, zeilen); !f.isEmpty())
    return scheitern(f);
  if (QString f = abschnitteFehler(text, zeilen); !f.isEmpty())
    return scheitern(f);

  Layout layout;
  layout.datei = datei;
  if (!seiteLesen(metaWert(text, QStringLiteral("seite")), layout.seite))
    return scheitern(QStringLiteral("Zeile %1: Unbekanntes Seitenformat.").arg(zeileVon(text, text.indexOf(QStringLiteral("\"seite\"")))));
  if (!raenderLesen(metaWert(text, QStringLiteral("raender")), layout.raenderMm))
    return scheitern(QStringLiteral("Zeile %1: Die Ränder brauchen vier Zahlen in mm (oben rechts unten links).")
                         .arg(zeileVon(text, text.indexOf(QStringLiteral("\"raender\"")))));
  static const QRegularExpression stil(QStringLiteral("<style[^>]*>(.*)</style\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch stilblatt = stil.match(text);
  layout.stilblatt = stilblatt.captured(1);
  if (layout.stilblatt.size() > maxStilblattZeichen)
    return scheitern(QStringLiteral("Zeile %1: Die Stilangaben im Kopf sind länger als %2 Zeichen. Bitte das Layout vereinfachen.")
                         .arg(zeilen.von(stilblatt.capturedStart()))
                         .arg(maxStilblattZeichen));
  static const QRegularExpression koerper(QStringLiteral("<body[^>]*\\bstyle\\s*=\\s*\"([^\"]*)\""), QRegularExpression::CaseInsensitiveOption);
  layout.koerperStil = koerper.match(text).captured(1);

  qsizetype fussAnfang = -1;
  QString f;
  layout.fuss = blockHerausnehmen(text, fussAuf, fussZu, fussAnfang, f);
  if (!f.isEmpty())
    return scheitern(f);
  // The footer is laid out on every page.
  if (layout.fuss.size() > maxFussZeichen)
    return scheitern(QStringLiteral("Zeile %1: Der Fuß <!--Fuss--> ist länger als %2 Zeichen. Bitte ihn kürzen.")
                         .arg(zeilen.von(fussAnfang))
                         .arg(maxFussZeichen));
  qsizetype satzAnfang = -1;
  layout.datensatz = blockHerausnehmen(text, datensatzAuf, datensatzZu, satzAnfang, f);
  if (!f.isEmpty())
    return scheitern(f);
  if (satzAnfang < 0)
    return scheitern(QStringLiteral("Zeile %1: Es fehlt der Datensatzblock <!--Datensatz--> … <!--/Datensatz-->.").arg(zeileVon(text, text.size())));
  layout.datensatzZeile = zeileVon(text, satzAnfang);

  // Head and tail are what lies before and after the record block, without the footer.
  const qsizetype satzEnde = text.indexOf(datensatzZu, satzAnfang) + datensatzZu.size();
  QString kopf = text.left(satzAnfang);
  QString schluss = text.mid(satzEnde);
  auto ohneFuss = [&](QString& teil) {
    const qsizetype a = teil.indexOf(fussAuf);
    if (a >= 0)
      teil.remove(a, teil.indexOf(fussZu, a) + fussZu.size() - a);
  };
  ohneFuss(kopf);
  ohneFuss(schluss);
  layout.kopf = rahmenEntfernen(kopf);
  layout.schluss = rahmenEntfernen(schluss);
  return layout;
}

std::optional<QByteArray> layoutDateiLesen(const QString& datei, QString& fehler) {
  const platform::ReadResult gelesen =
      platform::readRegularFile(platform::resolvePath(datei.toStdString()), std::uintmax_t(maxLayoutBytes));
  if (gelesen.error == platform::ReadError::TooLarge) {
    fehler = QStringLiteral("Das Layout %1 kann nicht verwendet werden: %2").arg(dateiname(datei), zuGross());
    return std::nullopt;
  }
  if (!gelesen) {
    fehler = QStringLiteral("Das Layout %1 kann nicht gelesen werden: %2").arg(dateiname(datei), QString::fromStdString(gelesen.reason));
    return std::nullopt;
  }
  return QByteArray::fromStdString(gelesen.bytes);
}

std::optional<Layout> layoutLesen(const QString& datei, QString& fehler) {
  const std::optional<QByteArray> inhalt = layoutDateiLesen(datei, fehler);
  if (!inhalt)
    return std::nullopt;
  return layoutAusText(*inhalt, datei, fehler);
}

QStringList layoutPruefen(const QString& text, const QStringList& bekannteNamen) {
  QStringList hinweise;
  const Zeilen zeilen(text);
  static const QStringList seitennamen = {QStringLiteral("Seite"), QStringLiteral("Seiten")};
  for (const Platzhalter& p : platzhalterFinden(text))
    if (!bekannteNamen.contains(p.name) && !seitennamen.contains(p.name) && p.art != Platzhalter::Art::Ende)
      hinweise << QStringLiteral("Zeile %1: Unbekannter Name „%2“.").arg(zeilen.von(p.anfang)).arg(p.name);
  if (QString f = abschnitteFehler(text, zeilen); !f.isEmpty())
    hinweise << f;
  if (QString f = umfangFehler(text, zeilen); !f.isEmpty())
    hinweise << f;
  for (const auto& [auf, zu] : {std::pair{datensatzAuf, datensatzZu}, std::pair{fussAuf, fussZu}}) {
    const qsizetype a = text.indexOf(auf);
    if (a >= 0 && text.indexOf(zu, a) < 0)
      hinweise << QStringLiteral("Zeile %1: Der Block %2 wird nicht mit %3 geschlossen.").arg(zeilen.von(a)).arg(auf, zu);
  }
  if (!text.contains(datensatzAuf))
    hinweise << QStringLiteral("Zeile %1: Es fehlt der Datensatzblock <!--Datensatz--> … <!--/Datensatz-->.").arg(zeilen.von(text.size()));
  return hinweise;
}

} // namespace platform::report
