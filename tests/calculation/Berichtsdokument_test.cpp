// The report as a document: an amount's line with its reckoning, and the sums, are each one
// paragraph whose lines no page break parts, and so they reach the offer's rich text.
#include "KalkulationsTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Berichtsdokument.h"
#include "platform/report/Berichtsdaten.h"
#include "platform/rtf/RtfFile.h"
#include "platform/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <filesystem>

using namespace kalktest;

namespace {

// Each paragraph: its lines joined by " | ", and whether it is kept on one page.
std::vector<std::pair<std::string, bool>> absaetze(const QTextDocument& doc)
{
    std::vector<std::pair<std::string, bool>> a;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        a.push_back({b.text().replace(QChar::LineSeparator, QStringLiteral(" | ")).toStdString(),
                     b.blockFormat().nonBreakableLines()});
    return a;
}

struct Berichtsdokumenttest : Kalkulationstest {
    void SetUp() override
    {
        Kalkulationstest::SetUp();
        einstellungen("[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nBezeichnung1=Fundament\nPreis1=850\n"
                      "verwenden2=1\nBezeichnung2=Statik\nPreis2=abc\n[MwSt]\nProzent=19\n");
    }
};

TEST_F(Berichtsdokumenttest, BetragMitRechnungUndSummenSindJeEinZusammengehaltenerAbsatz)
{
    const auto bericht = lauf();
    QTextDocument doc;
    Berichtsdokument::Anhaengen(doc, bericht.Stuecke);
    const auto a = absaetze(doc);
    const std::string betrag = "  " + Preiskalkulation::L(50, "Fundament") + "  " + Preiskalkulation::R(11, "850.00") + " €";
    const std::string strich = leer(55) + "__________";
    ASSERT_GE(a.size(), 5u);
    EXPECT_EQ(a[0], std::make_pair(std::string("Sonstiges (fix):"), false));
    EXPECT_EQ(a[1], std::make_pair(betrag + " |       850.00 € × 1.00", true));
    // A line without a price has no reckoning: a paragraph of its own, as every other line.
    EXPECT_EQ(a[2].first.find("  Statik"), 0u);
    EXPECT_FALSE(a[2].second);
    EXPECT_EQ(a[3], std::make_pair(strich + " | " + leer(34) + "Summe (netto)    :" + Preiskalkulation::R(13, "850.00") + " € | " +
                                       leer(34) + "zzgl. 19.00% MwSt:" + Preiskalkulation::R(13, "161.50") + " € | " + strich +
                                       " | " + leer(34) + "Summe (brutto)   :" + Preiskalkulation::R(13, "1011.50") + " €",
                                   true));
    // The note under the sums is running text again.
    EXPECT_FALSE(a[4].second);
    // Read as plain text the document is the report, line for line.
    QString text = doc.toPlainText().replace(QChar::LineSeparator, QChar(u'\n'));
    EXPECT_EQ(text.toStdString(), QString::fromStdString(bericht.Text()).replace("\r\n", "\n").toStdString());
}

// The calculation saved for the offer keeps its paragraphs together through the rich-text file
// and the offer record's rich text.
TEST_F(Berichtsdokumenttest, ZusammenhaltReichtBisInsAngebot)
{
    QTextDocument doc;
    Berichtsdokument::Anhaengen(doc, lauf().Stuecke);
    std::filesystem::create_directories(ordner / "temp");
    ASSERT_TRUE(platform::rtf::writeFile(Angebotsausgabe::KalkulationsDatei(), doc));
    T::AnwenderdatenIni = ordner.str() + "Anwenderdaten.ini";
    testsupport::writeFile(T::AnwenderdatenIni, "[Angebotsdaten]\nKalkulation=1\n");
    struct Ziel : platform::report::Definitionsziel {
        QString rtf;
        int DefineVariable(const QString&, const QString&) override { return 0; }
        int DefineField(const QString& n, const QString& v) override { return n == "TextRTF" ? rtf = v, 0 : 0; }
    } ziel;
    Angebotsausgabe ausgabe;
    int letzter = 0;
    T::AusgabeDatensatzNr = 0;
    ausgabe.FelderAnfrage(ziel, 0, letzter);
    ASSERT_EQ(T::AusgabeDatensatzNr, 10);
    EXPECT_TRUE(ziel.rtf.contains(QStringLiteral("\\keep")));
    QTextDocument angebot;
    platform::rtf::readRtf(ziel.rtf.toLatin1(), angebot);
    EXPECT_EQ(absaetze(angebot), absaetze(doc));
}

} // namespace
