#include "calculation/Angebotsausgabe.h"

#include "core/TALVDeklarationen.h"
#include "platform/common/Programmzustand.h"
#include "model/CWintergarten.h"
#include "platform/rtf/RtfFile.h"
#include "platform/rtf/RtfReader.h"
#include "support/TestSupport.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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
        ausgabe.Wintergarten = &wg;
    }
    void schalter(const std::string& an) const
    {
        testsupport::writeFile(T::AnwenderdatenIni, "[MyData]\nMyFirmaKurz=Glashaus\n[Angebotsdaten]\n" + an);
    }
    // A rich-text file of the program folder, or one at the full path given.
    void rtf(const std::string& datei, const QString& html) const
    {
        QTextDocument d;
        d.setHtml(html);
        ASSERT_TRUE(platform::rtf::writeFile(datei.starts_with('/') ? datei : programm.str() + datei, d));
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

// The files a print makes lie in one folder of this process alone, never in the program folder
// that every instance of the installation shares: made for this user only, made anew when
// something removed it, and gone with the process (here: with the program's reset, which every
// test starts from).
TEST_F(AngebotsausgabeTest, ThePrintsFilesLieInAFolderOfTheProcessAlone)
{
    namespace fs = std::filesystem;
    const auto dateien = [] {
        std::vector<fs::path> d{Angebotsausgabe::KalkulationsDatei()};
        for (const auto& b : Angebotsausgabe::Bilder) d.push_back(Angebotsausgabe::Bildpfad(b));
        return d;
    };
    const fs::path ordner = dateien().front().parent_path();
    ASSERT_FALSE(ordner.empty());
    for (const auto& d : dateien()) {
        EXPECT_EQ(d.parent_path(), ordner) << d;
        EXPECT_FALSE(d.string().starts_with(T::ProgrammPfad)) << d;
    }
    struct stat st {};
    ASSERT_EQ(::lstat(ordner.c_str(), &st), 0) << ordner;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    fs::remove_all(ordner);
    const fs::path neu = dateien().front().parent_path();
    EXPECT_TRUE(fs::is_directory(neu)) << neu;
    testsupport::writeFile(dateien().front(), "{\\rtf1 }");
    ProgrammzustandZuruecksetzen();
    EXPECT_FALSE(fs::exists(neu)) << "the folder and its files go with the process's state";
}

TEST_F(AngebotsausgabeTest, RecordFieldsAndDefinitionsOnlyRequests)
{
    schalter("BildVorne=1\nKalkulation=1\n");
    rtf(Angebotsausgabe::KalkulationsDatei(), "<p>Position 1 <b>1000,00 \u20ac</b></p>");

    // a design run: counter 0, flag 1 gives the four empty fields and nothing else
    Antwort a = naechster(1);
    EXPECT_EQ(a.felder, (Wertliste{{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", ""}, {"TextRTF", ""}}));
    EXPECT_EQ(a.zaehler, 0);

    a = naechster();
    EXPECT_EQ(a.zaehler, 4);
    EXPECT_EQ(a.felder, (Wertliste{{"Bezeichnung", "Ansicht von vorne"},
                                   {"Bilddatei", QString::fromStdString(Angebotsausgabe::Bildpfad(Angebotsausgabe::Bilder[1]))},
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
    // No logo stored: none printed, never the program folder's demo logo.
    EXPECT_EQ(z.variablen[20].second, "");
    EXPECT_EQ(Angebotsausgabe::Logopfad(""), "");
    EXPECT_EQ(Angebotsausgabe::Logopfad("Bilder/logo.jpg"), programm.str() + "Bilder/logo.jpg");
    EXPECT_EQ(Angebotsausgabe::Logopfad("/firma/logo.bmp"), "/firma/logo.bmp");
}

// A logo chosen in this program (marked so) goes to the print under exactly its name; where its
// file is gone, as no logo with a warning naming it, never as a name the print would look up
// without regard to case and "\" and so find the file beside it. A logo an older installation
// stored (unmarked, or marked for another name) goes as stored, for that lookup.
TEST_F(AngebotsausgabeTest, AChosenLogoThatIsGoneIsNoLogoAndNamedMissing)
{
    const std::string p = programm.str();
    testsupport::writeFile(programm / "Ordner" / "Logo.bmp", "BM");
    testsupport::writeFile(programm / "Ordner" / "logo.bmp", "BM");
    const std::string fehlt = "fehlt und wird weggelassen. Wählen Sie es unter „Angebot › Angebotsdaten bearbeiten“ neu.";
    const struct {
        std::string logo, marke, wert, warnung;
    } faelle[] = {
        {p + "Ordner/logo.bmp", p + "Ordner/logo.bmp", p + "Ordner/logo.bmp", ""},
        {p + "Ordner/LOGO.bmp", p + "Ordner/LOGO.bmp", "", "Das Firmenlogo „" + p + "Ordner/LOGO.bmp“ " + fehlt},
        {p + "Ordner\\logo.bmp", p + "Ordner\\logo.bmp", "", "Das Firmenlogo „" + p + "Ordner\\logo.bmp“ " + fehlt},
        {"Ordner\\LOGO.bmp", "Ordner\\LOGO.bmp", "", "Das Firmenlogo „" + p + "Ordner\\LOGO.bmp“ " + fehlt},
        {"Ordner\\LOGO.bmp", "", p + "Ordner\\LOGO.bmp", ""},
        {p + "Ordner/LOGO.bmp", p + "Ordner/alt.bmp", p + "Ordner/LOGO.bmp", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE("MyLogo=" + f.logo + ", MyLogoGewaehlt=" + f.marke);
        testsupport::writeFile(T::AnwenderdatenIni, "[MyData]\nMyLogo=" + f.logo + "\nMyLogoGewaehlt=" + f.marke + "\n");
        ausgabe.Warnungen.clear();
        for (int mal = 0; mal < 2; ++mal) { // the print asks more than once: one warning
            Ziel z;
            ausgabe.VariablenAnfrage(z);
            EXPECT_EQ(wert(z.variablen, "Anw_Logopfad").toStdString(), f.wert);
        }
        EXPECT_EQ(ausgabe.Warnungen, f.warnung.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.warnung});
    }
}

} // namespace

namespace {

// Before an offer whose sums leave something out is printed, the print asks, naming all of it;
// a complete one goes without a question.
TEST_F(AngebotsausgabeTest, RueckfrageNenntWasDenSummenFehlt)
{
    Kalkulationsbericht bericht;
    EXPECT_EQ(Angebotsausgabe::Rueckfrage(bericht), std::nullopt);
    using A = Preisluecke::Art;
    bericht.Luecken = {{A::Position, "Festverglasung"}, {A::Profilsystem, "Holz-Alu 99"}, {A::Position, "Position 9"},
                       {A::Segment, "7. Sondermodell"}};
    const auto frage = Angebotsausgabe::Rueckfrage(bericht);
    ASSERT_TRUE(frage);
    for (const char* teil : {"Die Summen dieses Angebots sind unvollständig.", "Positionen ohne Preis: Festverglasung, Position 9\n",
                             "Profilsystem nicht in der Liste: Holz-Alu 99\n", "Segmente ohne Segmentpreis: 7. Sondermodell\n",
                             "trotzdem ausgegeben werden?"})
        EXPECT_NE(frage->find(teil), std::string::npos) << teil << "\n" << *frage;
}

// The PDF's name comes from the offer's number and customer and is a name any file system takes,
// whatever was typed into the customer's fields.
TEST_F(AngebotsausgabeTest, PdfNameAusNummerUndKunde)
{
    const struct {
        const char *nummer, *firma, *vorname, *name;
        std::string datei;
    } faelle[] = {
        {"A-2026-17", "", "Anna", "Sommer", "Angebot A-2026-17 Anna Sommer.pdf"},
        {"17", "Glas & Co/KG", "Anna", "Sommer", "Angebot 17 Glas & Co-KG.pdf"},
        {"A/17\\3:", "", "", "Som\nmer\t\x01Ü", "Angebot A-17-3- Som mer Ü.pdf"},
        {"", "", "", "../../etc/passwd", "Angebot ..-..-etc-passwd.pdf"},
        {"<?>", "", " ", "*|\"", "Angebot.pdf"},
        {"", "", "", "\u2028.", "Angebot.pdf"},
    };
    for (const auto& f : faelle) {
        wg.Angebotsnummer = f.nummer, wg.Kun_Firma = f.firma, wg.Kun_Vorname = f.vorname, wg.Kun_Name = f.name;
        EXPECT_EQ(Angebotsausgabe::PdfName(wg), f.datei) << f.name;
    }
    wg.Angebotsnummer = "1", wg.Kun_Firma = "";
    wg.Kun_Name = std::string(300, 'x') + "/\x7f";
    const QString lang = QString::fromStdString(Angebotsausgabe::PdfName(wg));
    EXPECT_LE(lang.size(), 124);
    EXPECT_TRUE(lang.startsWith("Angebot 1 xxx") && lang.endsWith("x.pdf")) << lang.toStdString();
}

// The PDF is saved where the last offer went, at first in the user's documents folder: never
// among the program's folders. The folder is kept in the registry, so it outlasts the program's run;
// gone meanwhile, it is still the one given (the PDF's dialog says it is gone, as every file
// dialog of the program does, and shows the nearest folder above it).
TEST_F(AngebotsausgabeTest, PdfOrdnerIstDerZuletztGewaehlteSonstDieDokumente)
{
    testsupport::TempDir benutzer;
    ::setenv("XDG_CONFIG_HOME", (benutzer / "config").c_str(), 1);
    std::filesystem::create_directories(benutzer / "Dokumente");
    testsupport::writeFile(benutzer / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + (benutzer / "Dokumente").string() + "\"\n");
    EXPECT_EQ(Angebotsausgabe::PdfOrdner(), (benutzer / "Dokumente").string());

    std::filesystem::create_directories(benutzer / "Angebote 2026");
    Angebotsausgabe::PdfOrdnerMerken((benutzer / "Angebote 2026/Angebot 17 Sommer.pdf").string());
    ProgrammzustandZuruecksetzen();
    EXPECT_EQ(Angebotsausgabe::PdfOrdner(), (benutzer / "Angebote 2026").string());

    std::filesystem::remove_all(benutzer / "Angebote 2026");
    EXPECT_EQ(Angebotsausgabe::PdfOrdner(), (benutzer / "Angebote 2026").string());
}

} // namespace
