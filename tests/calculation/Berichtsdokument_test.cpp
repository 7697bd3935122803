// The report as a document: an amount's line with its reckoning, and the sums, are each one
// paragraph whose lines no page break parts, and so they reach the offer's rich text.
#include "KalkulationsTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Berichtsdokument.h"
#include "platform/report/Berichtsdaten.h"
#include "platform/rtf/RtfFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/Seitenumbruch.h"

#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace kalktest;

namespace {

// Each paragraph: its lines joined by " | ", and whether it is kept on one page. No paragraph is
// kept from wrapping.
std::vector<std::pair<std::string, bool>> absaetze(const QTextDocument& doc)
{
    std::vector<std::pair<std::string, bool>> a;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        a.push_back({b.text().replace(QChar::LineSeparator, QStringLiteral(" | ")).toStdString(),
                     platform::rtf::Zusammengehalten(b)});
        EXPECT_FALSE(b.blockFormat().nonBreakableLines()) << a.back().first;
    }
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
    ASSERT_GE(a.size(), 4u);
    // The heading stays with the line after it and what that line is kept with.
    EXPECT_EQ(a[0], std::make_pair("Sonstiges (fix): | " + betrag + " |       850.00 € × 1.00", true));
    // A line without a price has no reckoning: a paragraph of its own, as every other line.
    EXPECT_EQ(a[1].first.find("  Statik"), 0u);
    EXPECT_FALSE(a[1].second);
    EXPECT_EQ(a[2], std::make_pair(strich + " | " + leer(34) + "Summe (netto)    :" + Preiskalkulation::R(13, "850.00") + " € | " +
                                       leer(34) + "zzgl. 19.00% MwSt:" + Preiskalkulation::R(13, "161.50") + " € | " + strich +
                                       " | " + leer(34) + "Summe (brutto)   :" + Preiskalkulation::R(13, "1011.50") + " €",
                                   true));
    // The note under the sums is running text again.
    EXPECT_FALSE(a[3].second);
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

namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfSeiten(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(testsupport::Werkzeugfrist);
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(u'\f'));
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty()) seiten.removeLast();
    return seiten;
}

// The lines of the report that are headings: bold, at the line's start, ending in a colon.
bool istUeberschrift(const QString& zeile) { return zeile.endsWith(u':') && !zeile.startsWith(u' '); }

} // namespace

// No heading is a paragraph alone: a heading, and a run of headings with no line between them,
// stay with the first line after them, so a page break never leaves one at a page's foot.
TEST_F(Berichtsdokumenttest, UeberschriftenBleibenBeiDerZeileDanach)
{
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n[Glas_Unten]\nverwenden=1\nFaktor=1\nEinheitspreis=40\n"
                  "[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nBezeichnung1=Fundament\nPreis1=850\n"
                  "[Aufschlaege]\nverwenden=1\nverwenden1=1\nBezeichnung1=Montagepauschale\nProzent1=5\n[MwSt]\nProzent=19\n");
    QTextDocument doc;
    Berichtsdokument::Anhaengen(doc, lauf().Stuecke);
    int ueberschriften = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QStringList zeilen = b.text().split(QChar::LineSeparator);
        for (int i = 0; i < zeilen.size(); ++i) {
            if (!istUeberschrift(zeilen[i])) continue;
            ++ueberschriften;
            EXPECT_TRUE(platform::rtf::Zusammengehalten(b)) << zeilen[i].toStdString();
            EXPECT_FALSE(std::all_of(zeilen.begin() + i, zeilen.end(), istUeberschrift)) << b.text().toStdString();
        }
    }
    EXPECT_GE(ueberschriften, 4); // "Unterbauten:" has no line of its own: it stays with the next heading's
}

// A thousand kept paragraphs print at the device's resolution (a PDF of 300 dpi) in time
// proportional to their number, each whole on one page (seventy of them are moved to the next).
TEST_F(Berichtsdokumenttest, TausendGehalteneAbsaetzeInLinearerZeitGedruckt)
{
    std::vector<Berichtsstueck> stuecke;
    for (int i = 1; i <= 1000; ++i) {
        const std::string n = std::to_string(i);
        stuecke.push_back({"frei " + n + "\r\n"});
        for (const char* zeile : {"Betrag ", "Mitte ", "Rechnung "}) stuecke.push_back({zeile + n + "\r\n", false, i});
    }
    QTextDocument doc;
    Berichtsdokument::Anhaengen(doc, stuecke);
    const QString pdf = QString::fromStdString(ordner.str() + "tausend.pdf");
    {
        QPdfWriter schreiber(pdf);
        schreiber.setResolution(300);
        schreiber.setPageMargins(QMarginsF());
        const testsupport::Rechenzeit uhr(std::chrono::seconds(10)); // some 0.4 s
        QString grund;
        ASSERT_TRUE(Berichtsdokument::Drucken(doc, schreiber, grund)) << grund.toStdString();
        std::printf("1000 gehaltene Absätze gedruckt: %lld ms\n", static_cast<long long>(uhr.verbraucht().count()));
        EXPECT_TRUE(uhr.innerhalb());
    }
    const QStringList seiten = pdfSeiten(pdf);
    ASSERT_GT(seiten.size(), 50);
    int verschoben = 0;
    for (const QString& seite : seiten) {
        static const QRegularExpression zeile(QStringLiteral("^ *(\\w+) (\\d+)$"), QRegularExpression::MultilineOption);
        std::vector<std::pair<QString, int>> zeilen;
        for (auto it = zeile.globalMatch(seite); it.hasNext();) {
            const auto m = it.next();
            zeilen.push_back({m.captured(1), m.captured(2).toInt()});
        }
        ASSERT_GE(zeilen.size(), 3u) << seite.toStdString();
        // A page begins with a free line or the amount whose free line ended the page before.
        verschoben += zeilen.front().first == "Betrag";
        EXPECT_TRUE(zeilen.front().first == "frei" || zeilen.front().first == "Betrag") << seite.toStdString();
        EXPECT_TRUE(zeilen.back().first == "Rechnung" || zeilen.back().first == "frei") << seite.toStdString();
    }
    EXPECT_GT(verschoben, 10);
}

// The pages, copies and order a printer dialog chose print at a printer's resolutions: each page
// as the whole print has it (its lines and its number), none scaled for another resolution.
TEST_F(Berichtsdokumenttest, GewaehlteSeitenExemplareUndReihenfolgeBeiDruckerAufloesung)
{
    std::vector<Berichtsstueck> stuecke;
    for (int i = 1; i <= 150; ++i) stuecke.push_back({"Zeile " + std::to_string(i) + "\r\n"});
    QTextDocument doc;
    Berichtsdokument::Anhaengen(doc, stuecke);
    platform::report::Druckauswahl auswahl;
    auswahl.seiten.addRange(2, 3);
    auswahl.exemplare = 2;
    auswahl.umgekehrt = true;
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        const auto drucken = [&](const QString& name, const platform::report::Druckauswahl& wahl) {
            const QString pdf = QString::fromStdString(ordner.str()) + name;
            QPdfWriter schreiber(pdf);
            schreiber.setResolution(dpi);
            schreiber.setPageMargins(QMarginsF());
            QString grund;
            EXPECT_TRUE(Berichtsdokument::Drucken(doc, schreiber, grund, wahl)) << grund.toStdString();
            return pdf;
        };
        const QString ganzPdf = drucken(QStringLiteral("ganz.pdf"), {});
        const QStringList ganz = pdfSeiten(ganzPdf);
        ASSERT_GE(ganz.size(), 3);
        const QStringList gewaehlt = pdfSeiten(drucken(QStringLiteral("gewaehlt.pdf"), auswahl));
        EXPECT_EQ(gewaehlt, (QStringList{ganz[2], ganz[1], ganz[2], ganz[1]}));
        EXPECT_TRUE(ganz[1].contains(QStringLiteral("Zeile ")));
    }
}
