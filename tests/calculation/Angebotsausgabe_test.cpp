#include "calculation/Angebotsausgabe.h"

#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/rtf/RtfFile.h"
#include "platform/rtf/RtfReader.h"
#include "support/TestSupport.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include <filesystem>

namespace T = TALVDeklarationen;
using platform::report::Wertliste;

namespace {

// Records what a request defined.
struct Ziel : platform::report::Definitionsziel {
    Wertliste variablen, felder;
    int DefineVariable(const QString& n, const QString& v) override { return variablen.push_back({n, v}), 0; }
    int DefineField(const QString& n, const QString& v) override { return felder.push_back({n, v}), 0; }
};

QString wert(const Wertliste& liste, const QString& name)
{
    for (const auto& [n, v] : liste)
        if (n == name) return v;
    return {};
}

struct AngebotsausgabeTest : ::testing::Test {
    testsupport::TempDir programm;
    CWintergarten wg;
    Angebotsausgabe ausgabe;

    void SetUp() override
    {
        T::ProgrammPfad = programm.str();
        T::AnwenderdatenIni = programm.str() + "Standards/Anwenderdaten.ini";
        T::AusgabeDatensatzNr = 0;
        std::filesystem::create_directories(programm / "Standards");
        std::filesystem::create_directories(programm / "temp");
        ausgabe.Wintergarten = &wg;
    }
    void schalter(const std::string& an) const
    {
        testsupport::writeFile(T::AnwenderdatenIni, "[MyData]\nMyFirmaKurz=Glashaus\n[Angebotsdaten]\n" + an);
    }
    void rtf(const std::string& datei, const QString& html) const
    {
        QTextDocument d;
        d.setHtml(html);
        ASSERT_TRUE(platform::rtf::writeFile(programm.str() + datei, d));
    }
    // One request with flag 0: the fields, the last-record flag and the counter after it.
    struct Antwort {
        Wertliste felder;
        int letzter;
        int zaehler;
    };
    Antwort naechster(int flag = 0)
    {
        Ziel z;
        int letzter = 0;
        ausgabe.FelderAnfrage(z, flag, letzter);
        return {z.felder, letzter, T::AusgabeDatensatzNr};
    }
    // The headings of one whole print, with the counter of each record.
    std::vector<int> sequenz()
    {
        std::vector<int> nr;
        for (int i = 0; i < 20; ++i) {
            const Antwort a = naechster();
            if (a.letzter) {
                EXPECT_EQ(a.zaehler, 0);
                EXPECT_EQ(a.felder.size(), 4u);
                return nr;
            }
            nr.push_back(a.zaehler);
        }
        ADD_FAILURE() << "no end record";
        return nr;
    }
};

TEST_F(AngebotsausgabeTest, SwitchesChooseTheRecordsAndEveryPrintEndsWithTheEndRecord)
{
    struct Fall {
        std::string an;
        std::vector<int> datensaetze;
    };
    const std::string alle = "Kundenanrede=1\nVortext=1\nBildOben=1\nBildVorne=1\nBildLinks=1\nBildRechts=1\n"
                             "BildVorneLinks=1\nBildVorneRechts=1\nBildSzene=1\nKalkulation=1\nNachtext=1\n";
    for (const Fall& f : {Fall{"", {}}, Fall{"Kalkulation=1\nVortext=0\nNachtext=ja\n", {10}},
                          Fall{alle, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}) {
        schalter(f.an);
        EXPECT_EQ(sequenz(), f.datensaetze) << f.an;
        EXPECT_EQ(sequenz(), f.datensaetze) << "second print: " << f.an;
    }
}

TEST_F(AngebotsausgabeTest, RecordFieldsAndDefinitionsOnlyRequests)
{
    schalter("BildVorne=1\nKalkulation=1\n");
    rtf("temp/tempKalkulation.rtf", "<p>Position 1 <b>1000,00 \u20ac</b></p>");

    // a design run: counter 0, flag 1 gives the four empty fields and nothing else
    Antwort a = naechster(1);
    EXPECT_EQ(a.felder, (Wertliste{{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", ""}, {"TextRTF", ""}}));
    EXPECT_EQ(a.zaehler, 0);

    a = naechster();
    EXPECT_EQ(a.zaehler, 4);
    EXPECT_EQ(a.felder, (Wertliste{{"Bezeichnung", "Ansicht von vorne"},
                                   {"Bilddatei", QString::fromStdString(programm.str() + "temp/tempVorne.bmp")},
                                   {"Text", ""},
                                   {"TextRTF", ""}}));
    // mid-print the definitions-only request repeats the record without moving on
    const Antwort wieder = naechster(2);
    EXPECT_EQ(wieder.felder, a.felder);
    EXPECT_EQ(wieder.zaehler, 4);

    a = naechster();
    EXPECT_EQ(a.zaehler, 10);
    EXPECT_EQ(wert(a.felder, "Bezeichnung"), "Unser Preisangebot:");
    QTextDocument bericht;
    platform::rtf::readRtf(wert(a.felder, "TextRTF").toLatin1(), bericht);
    EXPECT_EQ(bericht.toPlainText(), QString::fromUtf8("Position 1 1000,00 \u20ac"));
    QTextCursor c(&bericht);
    c.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(AngebotsausgabeTest, TextsArrivePlainAndAMissingOneEmptyWithAWarning)
{
    schalter("Vortext=1\nNachtext=1\n");
    rtf("Standards/Vortext.rtf", QString::fromUtf8("<p>Wir danken f\u00fcr <b>Ihr Interesse</b>.</p><p>Zweiter &lt;Absatz&gt;</p>"));
    Antwort a = naechster();
    EXPECT_EQ(wert(a.felder, "Text"), QString::fromUtf8("Wir danken f\u00fcr Ihr Interesse.\nZweiter <Absatz>"));
    EXPECT_EQ(wert(a.felder, "TextRTF"), "");
    EXPECT_TRUE(ausgabe.Warnungen.empty());
    a = naechster();
    EXPECT_EQ(a.zaehler, 11);
    EXPECT_EQ(wert(a.felder, "Text"), "");
    ASSERT_EQ(ausgabe.Warnungen.size(), 1u);
    EXPECT_NE(ausgabe.Warnungen[0].find("Nachtext.rtf"), std::string::npos);
}

// A closing text that is no rich text (here a picture saved under its name) stays out with a
// warning naming it, as does a folder, a pipe or a device of that name, at once (before, a pipe
// kept the print waiting in open() for good and /dev/zero was read until memory ran out); the
// record still goes out.
TEST_F(AngebotsausgabeTest, ATextFileThatIsNoRichTextStaysEmptyWithAWarning)
{
    const auto datei = programm / "Standards/Nachtext.rtf";
    const std::vector<std::function<void()>> faelle = {
        [&] { testsupport::writeFile(datei, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
        [&] { std::filesystem::create_directories(datei); },
        [&] { ASSERT_EQ(::mkfifo(datei.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", datei); },
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        std::filesystem::remove_all(datei);
        faelle[i]();
        ausgabe.Warnungen.clear();
        schalter("Nachtext=1\n");
        Antwort a{};
        EXPECT_TRUE(testsupport::endetRechtzeitig([&] { a = naechster(); }, {datei})) << "Fall " << i;
        EXPECT_EQ(a.zaehler, 11);
        EXPECT_EQ(wert(a.felder, "Text"), "");
        ASSERT_EQ(ausgabe.Warnungen.size(), 1u);
        EXPECT_NE(ausgabe.Warnungen[0].find("Nachtext.rtf"), std::string::npos) << ausgabe.Warnungen[0];
        naechster();
    }
}

TEST_F(AngebotsausgabeTest, Salutations)
{
    struct Fall {
        const char* anrede;
        const char* name;
        const char* text;
    };
    for (const Fall& f : {Fall{"herr", "Sommer", "Sehr geehrter Herr Sommer,"},
                          Fall{"FRAU", "Winter", "Sehr geehrte Frau Winter,"},
                          Fall{"Herrn", "Sommer", "Sehr geehrte Damen und Herren,"},
                          Fall{"", "Sommer", "Sehr geehrte Damen und Herren,"}, Fall{"Herr", "", "Sehr geehrter Herr ,"}}) {
        schalter("Kundenanrede=1\n");
        wg.Kun_Anrede = f.anrede, wg.Kun_Name = f.name;
        const Antwort a = naechster();
        EXPECT_EQ(a.felder, (Wertliste{{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", QString::fromUtf8(f.text)}}))
            << f.anrede;
        naechster();
    }
}

TEST_F(AngebotsausgabeTest, VariablesInOrderFromHeaderAndCompanyData)
{
    schalter("");
    wg.Kun_Name = "Sommer", wg.Angebotsnummer = "A/17";
    Ziel z;
    ausgabe.VariablenAnfrage(z);
    ASSERT_EQ(z.variablen.size(), 29u);
    EXPECT_EQ(z.variablen[0].first, "Kun_Anrede");
    EXPECT_EQ(z.variablen[3], (std::pair<QString, QString>{"Kun_Nachname", "Sommer"}));
    EXPECT_EQ(z.variablen[8], (std::pair<QString, QString>{"Dok_Angebotsnummer", "A/17"}));
    EXPECT_EQ(z.variablen[10], (std::pair<QString, QString>{"Anw_Firma_1", "Glashaus"}));
    EXPECT_EQ(z.variablen[28].first, "Anw_Telefon_Mobil");
    EXPECT_EQ(z.variablen[11].second, "");
    EXPECT_EQ(z.variablen[20].first, "Anw_Logopfad");
    EXPECT_EQ(z.variablen[20].second, QString::fromStdString(programm.str() + "Graphics/Firmenlogo.bmp"));
    EXPECT_EQ(Angebotsausgabe::Logopfad("Bilder/logo.jpg"), programm.str() + "Bilder/logo.jpg");
    EXPECT_EQ(Angebotsausgabe::Logopfad("/firma/logo.bmp"), "/firma/logo.bmp");
}

} // namespace
