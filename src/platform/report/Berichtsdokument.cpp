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
  Satzergebnis ergebnis;
  QStringList warnungen;
  QString abbruch;
  bool abgebrochen = false;
  std::chrono::milliseconds rechenzeit{};
  Satzgrenzen grenzen;
  Satzauftrag auftrag; // for the pages set anew for a printer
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
  Satzauftrag& auftrag = d.auftrag;
  auftrag.layout = layout;
  auftrag.layout.kopf.clear();
  auftrag.layout.datensatz.clear();
  auftrag.layout.schluss.clear();
  auftrag.basisOrdner = basisOrdner;
  auftrag.variablen = daten.variablen;
  auftrag.teile = std::move(fuellung.teile);
  auftrag.pdf = wunsch.pdf;
  auftrag.bildbreite = wunsch.bildbreite;
  auftrag.nurErsteSeite = wunsch.nurErsteSeite;
  Satzlauf lauf = satzprogrammAusfuehren(auftrag, d.grenzen, layout.datei, wunsch.warten);
  d.rechenzeit = lauf.rechenzeit;
  d.abgebrochen = lauf.abgebrochen;
  if (lauf.ergebnis) {
    d.ergebnis = std::move(*lauf.ergebnis);
    d.warnungen << d.ergebnis.warnungen;
  } else if (!lauf.abgebrochen) {
    d.abbruch = lauf.fehler;
    d.warnungen << lauf.fehler;
  }
}

Berichtsdokument::~Berichtsdokument() = default;

int Berichtsdokument::seitenzahl() const { return m_inhalt->ergebnis.seiten; }

QSizeF Berichtsdokument::seitengroesseMm() const { return m_inhalt->seiteMm; }

QStringList Berichtsdokument::warnungen() const { return m_inhalt->warnungen; }

QString Berichtsdokument::abbruch() const { return m_inhalt->abbruch; }

bool Berichtsdokument::abgebrochen() const { return m_inhalt->abgebrochen; }

qint64 Berichtsdokument::bilderSpeicher() const { return m_inhalt->ergebnis.bilderSpeicher; }

std::chrono::milliseconds Berichtsdokument::satzRechenzeit() const { return m_inhalt->rechenzeit; }

Satzgrenzen Berichtsdokument::grenzen() const { return m_inhalt->grenzen; }

const QByteArray& Berichtsdokument::pdf() const { return m_inhalt->ergebnis.pdf; }

std::optional<std::vector<QByteArray>> Berichtsdokument::seitenbilderFuer(int punkteJeZoll, Satzwarten* warten, QString& fehler) const {
  fehler = m_inhalt->abbruch;
  if (!fehler.isEmpty() || m_inhalt->abgebrochen)
    return std::nullopt;
  Satzauftrag auftrag = m_inhalt->auftrag;
  auftrag.pdf = false;
  auftrag.nurErsteSeite = false;
  auftrag.bildbreite = qMax(1, qRound(m_inhalt->seiteMm.width() / mmJeZoll * punkteJeZoll));
  const int bildhoehe = qRound(auftrag.bildbreite * m_inhalt->seiteMm.height() / m_inhalt->seiteMm.width());
  Satzlauf lauf = satzprogrammAusfuehren(auftrag, druckbudget(m_inhalt->grenzen, auftrag.bildbreite, bildhoehe), auftrag.layout.datei, warten);
  fehler = lauf.fehler;
  if (!lauf.ergebnis)
    return std::nullopt;
  return std::move(lauf.ergebnis->seitenbilder);
}

QImage Berichtsdokument::seitenbild(int seite) const {
  const auto& bilder = m_inhalt->ergebnis.seitenbilder;
  if (seite < 0 || seite >= int(bilder.size()))
    return {};
  return seitenbildAus(bilder[size_t(seite)]);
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

bool Berichtsdokument::alsPdfSpeichern(const QString& datei, QString& fehler) const {
  const QByteArray& bytes = m_inhalt->ergebnis.pdf;
  if (bytes.isEmpty()) {
    fehler = !m_inhalt->abbruch.isEmpty() ? m_inhalt->abbruch
                                          : QStringLiteral("Das PDF „%1“ konnte nicht erzeugt werden.").arg(QFileInfo(datei).fileName());
    return false;
  }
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
