#include "platform/report/Berichtsdokument.h"

#include "platform/common/ErrorText.h"
#include "platform/common/ReplaceFile.h"
#include "platform/report/Berichtsfuellung.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <filesystem>
#include <ostream>

namespace platform::report {

struct Berichtsdokument::Inhalt {
  QSizeF seiteMm;
  int seiten = 1;
  qint64 bilderSpeicher = 0;
  QStringList warnungen;
  QString abbruch;
  bool abgebrochen = false;
  std::chrono::milliseconds rechenzeit{};
  Satzgrenzen grenzen;
  Satzauftrag auftrag; // sent again where the helper no longer holds the document
  quint64 nummer = neueDokumentnummer();
  int bildbreite = 0;
  // What was drawn so far, as it was first asked for.
  std::vector<QByteArray> bilder;
  std::vector<QString> bildfehler; // why the helper could not draw a page; empty: drawn or not asked for yet
  QByteArray pdf;

  Satzlauf zeichnen(const Zeichenwunsch& wunsch, const Satzgrenzen& g, Satzwarten* warten) const {
    return satzprogrammAusfuehren(nummer, auftrag, wunsch, g, auftrag.layout.datei, warten);
  }

  // The PDF drawn where it is not yet; false with the message where it cannot be, or with beendet
  // where the waiter ended the drawing.
  bool pdfHolen(Satzwarten* warten, QString& fehler, bool& beendet) {
    if (!pdf.isEmpty())
      return true;
    fehler = abbruch;
    if (!abbruch.isEmpty() || abgebrochen)
      return false;
    Satzlauf lauf = zeichnen({true, 0, 0, 0}, grenzen, warten);
    fehler = lauf.fehler;
    beendet = lauf.abgebrochen;
    if (lauf.ergebnis)
      pdf = std::move(lauf.ergebnis->pdf);
    return !pdf.isEmpty();
  }
};

Berichtsdokument::Berichtsdokument(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner, const Satzwunsch& wunsch)
    : m_inhalt(std::make_unique<Inhalt>()) {
  Inhalt& d = *m_inhalt;
  d.seiteMm = layout.seite.size(QPageSize::Millimeter);
  Fuellung fuellung = nebenher(wunsch.warten, d.abgebrochen, [&] { return berichtFuellen(layout, daten, basisOrdner); });
  if (d.abgebrochen)
    return;
  d.grenzen = wunsch.grenzen ? *wunsch.grenzen : satzbudget(fuellung);
  d.warnungen = fuellung.warnungen;
  d.bildbreite = wunsch.bildbreite;
  Satzauftrag& auftrag = d.auftrag;
  auftrag.layout = layout;
  auftrag.layout.kopf.clear();
  auftrag.layout.datensatz.clear();
  auftrag.layout.schluss.clear();
  auftrag.basisOrdner = basisOrdner;
  auftrag.variablen = daten.variablen;
  auftrag.teile = std::move(fuellung.teile);
  auftrag.bilder = std::move(fuellung.bilddateien);
  Satzlauf lauf = d.zeichnen({false, wunsch.bildbreite, 0, wunsch.vorab}, d.grenzen, wunsch.warten);
  d.rechenzeit = lauf.rechenzeit;
  d.abgebrochen = lauf.abgebrochen;
  if (lauf.ergebnis) {
    d.seiten = lauf.ergebnis->seiten;
    d.bilderSpeicher = lauf.ergebnis->bilderSpeicher;
    d.warnungen << lauf.ergebnis->warnungen;
    d.bilder = std::move(lauf.ergebnis->seitenbilder);
    d.bilder.resize(size_t(d.seiten));
    d.bildfehler.resize(size_t(d.seiten));
  } else if (!lauf.abgebrochen) {
    d.abbruch = lauf.fehler;
    d.warnungen << lauf.fehler;
  }
}

Berichtsdokument::~Berichtsdokument() = default;

int Berichtsdokument::seitenzahl() const { return m_inhalt->seiten; }

QSizeF Berichtsdokument::seitengroesseMm() const { return m_inhalt->seiteMm; }

QStringList Berichtsdokument::warnungen() const { return m_inhalt->warnungen; }

QString Berichtsdokument::abbruch() const { return m_inhalt->abbruch; }

bool Berichtsdokument::abgebrochen() const { return m_inhalt->abgebrochen; }

qint64 Berichtsdokument::bilderSpeicher() const { return m_inhalt->bilderSpeicher; }

std::chrono::milliseconds Berichtsdokument::satzRechenzeit() const { return m_inhalt->rechenzeit; }

Satzgrenzen Berichtsdokument::grenzen() const { return m_inhalt->grenzen; }

QString Berichtsdokument::seitenfehler(int seite) const {
  const auto& fehler = m_inhalt->bildfehler;
  return seite >= 0 && seite < int(fehler.size()) ? fehler[size_t(seite)] : QString();
}

const QByteArray& Berichtsdokument::pdf() const {
  QString fehler;
  bool beendet = false;
  m_inhalt->pdfHolen(nullptr, fehler, beendet);
  return m_inhalt->pdf;
}

std::optional<std::vector<QByteArray>> Berichtsdokument::seitenbilderFuer(int punkteJeZoll, Satzwarten* warten, QString& fehler) const {
  const Inhalt& d = *m_inhalt;
  fehler = d.abbruch;
  if (!fehler.isEmpty() || d.abgebrochen)
    return std::nullopt;
  const int breite = qMax(1, qRound(d.seiteMm.width() / mmJeZoll * punkteJeZoll));
  const int hoehe = qRound(breite * d.seiteMm.height() / d.seiteMm.width());
  Satzlauf lauf = d.zeichnen({false, breite, 0, d.seiten}, druckbudget(d.grenzen, breite, hoehe), warten);
  fehler = lauf.fehler;
  if (!lauf.ergebnis)
    return std::nullopt;
  if (int(lauf.ergebnis->seitenbilder.size()) != d.seiten) {
    fehler = QStringLiteral("Das Satzprogramm hat keine lesbaren Seiten geliefert. Es wurde nichts gedruckt.");
    return std::nullopt;
  }
  return std::move(lauf.ergebnis->seitenbilder);
}

QImage Berichtsdokument::seitenbild(int seite) const {
  Inhalt& d = *m_inhalt;
  if (seite < 0 || seite >= int(d.bilder.size()) || !d.bildfehler[size_t(seite)].isEmpty())
    return {};
  QByteArray& bytes = d.bilder[size_t(seite)];
  if (bytes.isEmpty()) {
    Satzlauf lauf = d.zeichnen({false, d.bildbreite, seite, seite + 1}, d.grenzen, nullptr);
    if (lauf.ergebnis && lauf.ergebnis->seitenbilder.size() == 1) {
      bytes = std::move(lauf.ergebnis->seitenbilder.front());
    } else {
      // Not asked for again: a page that failed once fails at once.
      d.bildfehler[size_t(seite)] =
          !lauf.fehler.isEmpty() ? lauf.fehler : QStringLiteral("Die Seite %1 konnte nicht gezeichnet werden.").arg(seite + 1);
      return {};
    }
  }
  return seitenbildAus(bytes);
}

void Berichtsdokument::seiteZeichnen(QPainter& painter, int seite, QSizeF zielPixel) const {
  const QImage bild = seitenbild(seite);
  if (bild.isNull())
    return;
  const QSizeF mm = m_inhalt->seiteMm;
  const double faktor = qMin(zielPixel.width() / mm.width(), zielPixel.height() / mm.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, mm.width() * faktor, mm.height() * faktor), bild);
  painter.restore();
}

bool Berichtsdokument::alsPdfSpeichern(const QString& datei, QString& fehler, Satzwarten* warten) const {
  bool beendet = false;
  if (!m_inhalt->pdfHolen(warten, fehler, beendet)) {
    if (fehler.isEmpty() && !beendet)
      fehler = QStringLiteral("Das PDF „%1“ konnte nicht erzeugt werden.").arg(QFileInfo(datei).fileName());
    return false;
  }
  const QByteArray& bytes = m_inhalt->pdf;
  const std::error_code ec = platform::replaceFile(std::filesystem::path(datei.toStdString()), [&](std::ostream& aus) {
    aus.write(bytes.constData(), bytes.size());
    return bool(aus);
  });
  if (ec) {
    fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
                 .arg(QDir::toNativeSeparators(datei), QString::fromStdString(platform::errorText(ec, platform::FileOperation::Write)));
    return false;
  }
  return true;
}

} // namespace platform::report
