#include "platform/report/Druckauswahl.h"
#include "platform/report/Pdfseiten.h"

#include "support/PdfWoerter.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::report;

namespace {

// The order of a choice, pages counted from 1 as a user counts them.
std::vector<int> seitennummern(const Druckauswahl& a, int seitenzahl) {
  std::vector<int> n;
  for (const int s : a.folge(seitenzahl))
    n.push_back(s + 1);
  return n;
}

QPageRanges seiten(int von, int bis) {
  QPageRanges r;
  r.addRange(von, bis);
  return r;
}

// A PDF as Qt writes it, each page saying which it is ("Seite 1" ...).
QByteArray pdfMitSeitennamen(const testsupport::TempDir& ordner, int seitenzahl) {
  const QString datei = QString::fromStdString(ordner.str() + "quelle.pdf");
  {
    QPdfWriter pdf(datei);
    QPainter p(&pdf);
    for (int s = 1; s <= seitenzahl; ++s) {
      if (s > 1)
        pdf.newPage();
      p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
      p.drawText(QPointF(500, 1000), QStringLiteral("Seite %1").arg(s));
    }
  }
  return QByteArray::fromStdString(testsupport::readFile(ordner / "quelle.pdf"));
}

// The pages of a PDF file as poppler reads them, each its words joined.
std::vector<std::string> seitentexte(const QString& datei) {
  std::vector<std::string> texte;
  for (const auto& seite : testsupport::pdfWoerter(datei)) {
    QStringList woerter;
    for (const auto& w : seite.woerter)
      woerter << w.text;
    texte.push_back(woerter.join(' ').toStdString());
  }
  return texte;
}

} // namespace

// The pages go out as the dialog chose: the pages named, last first where asked, the copies one
// after the other or each page as often.
TEST(Druckauswahl, PagesCopiesAndOrderAsChosen) {
  struct Fall {
    const char* name;
    Druckauswahl auswahl;
    int seitenzahl;
    std::vector<int> erwartet;
  };
  const Fall faelle[] = {
      {"alle", {}, 3, {1, 2, 3}},
      {"2 bis 3", {seiten(2, 3)}, 4, {2, 3}},
      {"bis hinter das Ende", {seiten(3, 9)}, 4, {3, 4}},
      {"hinter dem Ende", {seiten(5, 9)}, 4, {}},
      {"umgekehrt", {{}, 1, true, true}, 3, {3, 2, 1}},
      {"2 Exemplare sortiert", {{}, 2, true, false}, 3, {1, 2, 3, 1, 2, 3}},
      {"2 Exemplare je Seite", {{}, 2, false, false}, 3, {1, 1, 2, 2, 3, 3}},
      {"2 bis 3, 2 Exemplare, umgekehrt", {seiten(2, 3), 2, true, true}, 4, {3, 2, 3, 2}},
      {"leeres Dokument", {}, 0, {}},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(seitennummern(f.auswahl, f.seitenzahl), f.erwartet) << f.name;
}

// The chosen pages of a PDF read back by poppler: their count and each page's own text, the
// document's text kept (no picture of it); a page chosen twice is there twice.
TEST(Pdfseiten, ThePdfHoldsTheChosenPagesInTheirOrder) {
  testsupport::TempDir ordner;
  const QByteArray quelle = pdfMitSeitennamen(ordner, 4);
  ASSERT_EQ(seitentexte(QString::fromStdString(ordner.str() + "quelle.pdf")).size(), 4u);
  const struct {
    std::vector<int> folge;
    std::vector<std::string> texte;
  } faelle[] = {
      {{1, 2}, {"Seite 2", "Seite 3"}},
      {{3, 2, 1, 0}, {"Seite 4", "Seite 3", "Seite 2", "Seite 1"}},
      {{0, 1, 0, 1}, {"Seite 1", "Seite 2", "Seite 1", "Seite 2"}},
  };
  for (const auto& f : faelle) {
    QString fehler;
    const QByteArray pdf = pdfMitSeiten(quelle, f.folge, fehler);
    ASSERT_FALSE(pdf.isEmpty()) << fehler.toStdString();
    EXPECT_TRUE(pdf.startsWith(quelle)) << "an update behind the PDF as it was";
    testsupport::writeFile(ordner / "auswahl.pdf", pdf.toStdString());
    EXPECT_EQ(seitentexte(QString::fromStdString(ordner.str() + "auswahl.pdf")), f.texte);
  }
}

// A page the document lacks, and a PDF of another build, are refused with a message.
TEST(Pdfseiten, APageItLacksOrAForeignPdfIsRefused) {
  testsupport::TempDir ordner;
  const QByteArray quelle = pdfMitSeitennamen(ordner, 2);
  const struct {
    QByteArray pdf;
    std::vector<int> folge;
    const char* meldung;
  } faelle[] = {
      {quelle, {2}, "keine Seite 3"},
      {quelle, {-1}, "keine Seite 0"},
      {"%PDF-1.4\nkein PDF\n", {0}, "anders gebaut"},
      {quelle.left(quelle.size() / 2), {0}, "anders gebaut"},
      {QByteArray(quelle).replace("/Kids", "/Kinder"), {0}, "anders gebaut"},
  };
  for (const auto& f : faelle) {
    QString fehler;
    EXPECT_TRUE(pdfMitSeiten(f.pdf, f.folge, fehler).isEmpty()) << f.meldung;
    EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.meldung))) << fehler.toStdString();
  }
}
