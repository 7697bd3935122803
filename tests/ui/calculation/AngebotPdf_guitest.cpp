// The offer printed with the demo layout into a PDF and read back from outside (pdftotext,
// pdfimages): a conservatory with two priced windows, net 1000,00, whose profile system is
// not in the program folder's list.
#include "calculation/Angebotsausgabe.h"
#include "calculation/KalkulationsTestumgebung.h"
#include "core/Inilesen.h"
#include "platform/report/Berichtsdokument.h"
#include "support/PdfWoerter.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmAuswertung.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextEdit>
#include <QStandardPaths>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace kalktest;

namespace {

QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(testsupport::Werkzeugfrist);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pictures pdfimages lists in the PDF.
int bilder(const QString& pdf) { return int(ausfuehren("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).size()) - 2; }

namespace fs = std::filesystem;

// A program folder with the demo's offer settings, texts and layout, a company logo and three
// views; printPdf prints the offer of the fixture's conservatory with a layout into a PDF.
struct AngebotPdf : Kalkulationstest {
    const fs::path daten = testsupport::sourcePath("data");

    void SetUp() override
    {
        Kalkulationstest::SetUp();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        fs::create_directories(ordner / "Standards");
        fs::create_directories(ordner / "Graphics");
        for (const char* f : {"Anwenderdaten.ini", "Vortext.rtf", "Nachtext.rtf"})
            fs::copy_file(daten / "Standards" / f, ordner / "Standards" / f);
        T::AnwenderdatenIni = ordner.str() + "Standards/Anwenderdaten.ini";
        QImage logo(240, 80, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(QString::fromStdString(ordner.str() + "Graphics/Firmenlogo.bmp")));
        QImage ansicht(800, 638, QImage::Format_RGB32);
        ansicht.fill(Qt::white);
        for (const auto& b : Angebotsausgabe::Bilder) {
            if (b.datensatz == 3 || b.datensatz == 4 || b.datensatz == 7) {
                ASSERT_TRUE(ansicht.save(QString::fromStdString(Angebotsausgabe::Bildpfad(b))));
            }
        }
    }

    // The demo layout, its margins (top right bottom left, mm) replaced where given.
    QByteArray layout(const QByteArray& raender = {})
    {
        QByteArray text = QByteArray::fromStdString(testsupport::readFile(daten / "Layouts/Angebot.tlay"));
        if (!raender.isEmpty()) text.replace("<meta name=\"raender\" content=\"12 20 12 25\">", QByteArray("<meta name=\"raender\" content=\"") + raender + "\">");
        return text;
    }

    // The calculation as the window saves it, and the offer printed into a PDF with the layout.
    QString drucken(const QByteArray& layoutText, Angebotsausgabe* ausgabeZiel = nullptr)
    {
        {
            frmAuswertung fenster(nullptr);
            fenster.BerichtZeigen(lauf());
            EXPECT_TRUE(fenster.SpeichernAls(Angebotsausgabe::KalkulationsDatei()));
        }
        Angebotsausgabe eigene;
        Angebotsausgabe& ausgabe = ausgabeZiel ? *ausgabeZiel : eigene;
        ausgabe.Wintergarten = &wg;
        T::AusgabeDatensatzNr = 0;
        const auto berichtsdaten = platform::report::datenAbholen(ausgabe);
        QString fehler;
        const auto satz = platform::report::layoutAusText(layoutText, QString::fromStdString((daten / "Layouts/Angebot.tlay").string()), fehler);
        EXPECT_TRUE(satz) << fehler.toStdString();
        if (!satz) return {};
        platform::report::Berichtsdokument dokument(*satz, berichtsdaten, QString::fromStdString(ordner.str()));
        const QString pdf = QString::fromStdString((ordner / "Angebot.pdf").string());
        EXPECT_TRUE(dokument.alsPdfSpeichern(pdf, fehler)) << fehler.toStdString();
        return pdf;
    }
};

TEST_F(AngebotPdf, ReadFromOutside)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfimages").isEmpty())
        FAIL() << "pdftotext or pdfimages missing: ./test installs poppler-utils";
    // A profile system the program folder does not list: the print says that its sums lack the profiles.
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n[Profil]\nverwenden=1\nFaktor=1\n[MwSt]\nProzent=19\n");
    wg.Profilsystem = "Holz-Alu 99";
    auto& seg = segment("1. Grundmodell", 3, 2.5);
    element(seg, 1, 1.5f, 2);
    element(seg, 2, 1.5f, 2);
    quellen.positionen[1] = {"Drehkipp-Fenster links", 1000, 1200, 400, true};
    quellen.positionen[2] = {"Festverglasung rechts", 1500, 1200, 600, true};
    wg.Kun_Anrede = "Herr", wg.Kun_Name = "Sommer", wg.Kun_Strasse = "Am Teich 3", wg.Kun_Ort = "54321 Seestadt";
    wg.Angebotsnummer = "A-2026-17", wg.Angebotsdatum = "12.12.2026";
    Angebotsausgabe ausgabe;
    const QString pdf = drucken(layout(), &ausgabe);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ausgabe.Warnungen.empty());

    const QString text = ausfuehren("pdftotext", {"-layout", pdf, "-"});
    for (const char* s : {"Sonnenhaus Wintergartenbau GmbH", "Am Teich 3", "54321 Seestadt", "Sehr geehrter Herr Sommer,",
                          "vielen Dank f\u00fcr Ihr Interesse", "Ansicht von vorne", "Unser Preisangebot:",
                          "Drehkipp-Fenster links", "Festverglasung rechts", "1000,00 \u20ac", "zzgl. 19,00% MwSt:",
                          "190,00 \u20ac", "1190,00 \u20ac", "Seite 1 von", "1000 x 1200 mm", "1500 x 1200 mm",
                          "Das Angebot gilt vier Wochen", "Profilsystem \"Holz-Alu 99\" nicht in der Liste",
                          "Achtung: Die Summen sind unvollst\u00e4ndig."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // The note under the sums is broken into lines of the report's width.
    EXPECT_TRUE(text.simplified().contains("\"Querschnitte und Texturen\" ein vorhandenes Profilsystem")) << text.toStdString();
    // Net, VAT and gross stand in one column: their amounts end at the same place of their lines.
    std::vector<qsizetype> enden;
    for (const QString& zeile : text.split('\n'))
        if (zeile.contains("Summe (netto)") || zeile.contains("MwSt:") || zeile.contains("Summe (brutto)"))
            enden.push_back(zeile.indexOf(QString::fromUtf8("\u20ac")));
    ASSERT_EQ(enden.size(), 3u) << text.toStdString();
    EXPECT_EQ(enden[0], enden[1]) << text.toStdString();
    EXPECT_EQ(enden[1], enden[2]) << text.toStdString();
    // The info block's longest caption keeps a gap to its value on its line (at least 2 mm, in points).
    const auto seiten = testsupport::pdfWoerter(pdf);
    ASSERT_FALSE(seiten.empty());
    const auto& liste = seiten.front().woerter;
    const auto titel = std::find_if(liste.begin(), liste.end(), [](const testsupport::PdfWort& w) { return w.text == "Ansprechpartner:"; });
    ASSERT_NE(titel, liste.end());
    double wert = 1e9;
    for (const auto& w : liste)
        if (std::abs(w.oben - titel->oben) < 1 && w.links > titel->rechts) wert = std::min(wert, w.links);
    EXPECT_GE(wert - titel->rechts, 2 * 72 / 25.4);
    EXPECT_EQ(bilder(pdf), 4) << "the three views and the logo";
}

// A window of 940,5 mm reads 940 x 1850 mm wherever the offer writes its line, as its pictures and
// dialogs read it: in the calculation window (F8), in that window's print at a printer's
// resolutions and in the offer's PDF, each read back from outside.
TEST_F(AngebotPdf, EinHalberMillimeterLiestSichUeberallGleich)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext missing: ./test installs poppler-utils";
    einstellungen("[Unterbauten]\nverwenden=1\nFaktor=1\n[MwSt]\nProzent=19\n");
    element(segment("1. Grundmodell", 3, 2.5), 1, 1.5f, 2);
    quellen.positionen[1] = {"Dreh-Kipp links", 940.5, 1850, 677, true};
    const QRegularExpression zeile(QStringLiteral("Dreh-Kipp links +940 x 1850 mm +677,00 €"));

    frmAuswertung fenster(nullptr);
    fenster.BerichtZeigen(lauf());
    EXPECT_TRUE(fenster.Text1->toPlainText().contains(zeile)) << fenster.Text1->toPlainText().toStdString();
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const QString pdf = QString::fromStdString((ordner / ("F8_" + std::to_string(dpi) + ".pdf")).string());
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setResolution(dpi);
        drucker.setOutputFileName(pdf);
        QString fehler;
        ASSERT_TRUE(fenster.DruckenAuf(drucker, fehler)) << fehler.toStdString();
        const QString text = ausfuehren("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.contains(zeile)) << text.toStdString();
    }
    const QString angebot = drucken(layout());
    ASSERT_FALSE(angebot.isEmpty());
    const QString text = ausfuehren("pdftotext", {"-layout", angebot, "-"});
    EXPECT_TRUE(text.contains(zeile)) << text.toStdString();
}

// An empty logo path prints no logo, never the demo company's; a path given prints its picture.
TEST_F(AngebotPdf, EinLeererLogopfadDrucktKeinBild)
{
    if (QStandardPaths::findExecutable("pdfimages").isEmpty()) FAIL() << "pdfimages missing: ./test installs poppler-utils";
    for (const auto& [logo, erwartet] : {std::pair<const char*, int>{"", 3}, {"Graphics/Firmenlogo.bmp", 4}}) {
        SCOPED_TRACE(std::string("MyLogo=") + logo);
        Inilesen::IniSchreiben("MyData", "MyLogo", logo, T::AnwenderdatenIni);
        const QString pdf = drucken(layout());
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_EQ(bilder(pdf), erwartet) << "three views and the logo where one is given";
    }
}

// The logo chosen is the logo printed: "Ordner\logo.bmp" (a name with a backslash, as a user
// may choose it) beside "Ordner/logo.bmp" prints its own picture; a logo an older installation
// stored with "\" that is not there as written is still found. A logo chosen in this program whose
// file is gone prints no picture, never the file beside it whose name differs in letter case or in
// "\" against "/", and the print names it as missing.
TEST_F(AngebotPdf, DerGewaehlteLogoWirdGedruckt)
{
    if (QStandardPaths::findExecutable("pdfimages").isEmpty()) FAIL() << "pdfimages missing: ./test installs poppler-utils";
    const auto einfarbig = [](const fs::path& datei, Qt::GlobalColor farbe) {
        QImage bild(240, 80, QImage::Format_RGB32);
        bild.fill(farbe);
        ASSERT_TRUE(bild.save(QString::fromStdString(datei.string()), "BMP"));
    };
    // The colour of a picture's middle, by name (the PDF may keep a picture lossy); none for white.
    const auto farbname = [](QRgb c) -> std::string {
        if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) return {};
        return qRed(c) > 150 ? "rot" : qGreen(c) > 150 ? "gruen" : qBlue(c) > 80 ? "blau" : "anders";
    };
    const fs::path rueckwaerts = ordner / "Ordner\\logo.bmp", klein = ordner / "Ordner" / "logo.bmp",
                   gross = ordner / "Ordner" / "Logo.bmp";
    const struct {
        std::string logo;
        bool gewaehlt; // chosen in this program (the settings dialog's mark)
        fs::path entfernt;
        std::vector<std::string> farben;
    } faelle[] = {
        {rueckwaerts.string(), true, {}, {"rot"}},
        {"Graphics\\Firmenlogo.bmp", false, {}, {"blau"}},
        {klein.string(), true, klein, {}},
        {rueckwaerts.string(), true, rueckwaerts, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE("MyLogo=" + fall.logo + (fall.gewaehlt ? ", chosen" : ", stored by an older installation"));
        fs::create_directories(ordner / "Ordner");
        einfarbig(rueckwaerts, Qt::red);
        einfarbig(klein, Qt::green);
        einfarbig(gross, Qt::darkYellow);
        if (!fall.entfernt.empty()) fs::remove(fall.entfernt);
        Inilesen::IniSchreiben("MyData", "MyLogo", fall.logo, T::AnwenderdatenIni);
        Inilesen::IniSchreiben("MyData", "MyLogoGewaehlt", fall.gewaehlt ? fall.logo : "", T::AnwenderdatenIni);
        Angebotsausgabe ausgabe;
        const QString pdf = drucken(layout(), &ausgabe);
        ASSERT_FALSE(pdf.isEmpty());
        // The pictures of the PDF: the views are white.
        const fs::path bilderOrdner = ordner / "bilder";
        fs::remove_all(bilderOrdner);
        fs::create_directories(bilderOrdner);
        ausfuehren("pdfimages", {"-png", pdf, QString::fromStdString((bilderOrdner / "b").string())});
        std::vector<std::string> farbig;
        for (const auto& e : fs::directory_iterator(bilderOrdner)) {
            const QImage b(QString::fromStdString(e.path().string()));
            if (const std::string name = farbname(b.pixel(b.width() / 2, b.height() / 2)); !name.empty()) farbig.push_back(name);
        }
        EXPECT_EQ(farbig, fall.farben) << "the logo of the file chosen, or none";
        EXPECT_EQ(bilder(pdf), 3 + int(fall.farben.size())) << "three views and the logo where it is there";
        const std::vector<std::string> warnungen =
            fall.entfernt.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{"Das Firmenlogo „" + fall.logo +
                                                             "“ fehlt und wird weggelassen. Wählen Sie es unter „Angebot › "
                                                             "Angebotsdaten bearbeiten“ neu."};
        EXPECT_EQ(ausgabe.Warnungen, warnungen);
    }
}

// In a layout with a 79 mm left margin every line of the calculation wraps within the text's
// width and every amount is printed; wherever a page break falls, no page ends with a heading of
// the calculation or begins with a reckoning.
TEST_F(AngebotPdf, BetraegeBrechenImSchmalenSatzspiegelUm)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) FAIL() << "pdftotext missing: ./test installs poppler-utils";
    einstellungen("[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_fix=1000\nSegment_1_vari=100\n"
                  "[Unterbauten]\nverwenden=1\nFaktor=1\n[Glas_Unten]\nverwenden=1\nFaktor=1\nEinheitspreis=40\n"
                  "[Sonstiges_fix]\nverwenden=1\nFaktor=1\nverwenden1=1\nBezeichnung1=Fundament\nPreis1=850\n"
                  "[Aufschlaege]\nverwenden=1\nverwenden1=1\nBezeichnung1=Montagepauschale\nProzent1=5\n[MwSt]\nProzent=19\n");
    for (int s = 0; s < 6; ++s) {
        auto& seg = segment("1. Grundmodell", 3 + s * 0.25, 2.5);
        for (int f = 1; f <= 2; ++f) {
            const int id = s * 2 + f;
            element(seg, id, 1.5f, 2);
            quellen.positionen[id] = {"Drehkipp-Fenster " + std::to_string(id), 1000.0 + id, 1200, 450.0 + id * 10, true};
        }
    }
    const Kalkulationsbericht bericht = lauf();
    std::vector<QString> ueberschriften;
    for (const auto& t : bericht.FetteTexte())
        if (QString::fromStdString(t).trimmed().endsWith(u':')) ueberschriften.push_back(QString::fromStdString(t).trimmed());
    ASSERT_GE(ueberschriften.size(), 5u);
    const double rechtsPt = (210 - 20) / 25.4 * 72;
    int ueberschriftOben = 0;
    // Pages 24 mm shorter in steps of 1.5 mm move the breaks through the calculation, which is
    // taller than a page.
    for (int schritt = 0; schritt < 16; ++schritt) {
        const QByteArray unten = QByteArray::number(12 + 1.5 * schritt);
        SCOPED_TRACE("unterer Rand " + unten.toStdString() + " mm");
        const QString pdf = drucken(layout("12 20 " + unten + " 79"));
        ASSERT_FALSE(pdf.isEmpty());
        const auto seiten = testsupport::pdfWoerter(pdf);
        ASSERT_GE(seiten.size(), 2u);
        QString woerter;
        for (const auto& seite : seiten)
            for (const auto& w : seite.woerter) {
                EXPECT_LE(w.rechts, rechtsPt + 1) << w.text.toStdString();
                woerter += w.text + ' ';
            }
        // Every amount, read as words: the amounts of the windows, the net and the gross.
        for (const auto& preis : bericht.Preise) {
            const QString betrag = QString::number(preis.Preis, 'f', 2).replace('.', ',') + QStringLiteral(" €");
            EXPECT_TRUE(woerter.contains(betrag)) << preis.Posten << " " << betrag.toStdString();
        }
        EXPECT_TRUE(woerter.contains(QString::number(bericht.Brutto, 'f', 2).replace('.', ',') + QStringLiteral(" €")));
        const QStringList text = ausfuehren("pdftotext", {"-layout", pdf, "-"}).split(QChar(u'\f'), Qt::SkipEmptyParts);
        for (const QString& seite : text) {
            QStringList zeilen = seite.split(QChar(u'\n'));
            zeilen.removeIf([](const QString& z) { return z.trimmed().isEmpty() || z.contains(QStringLiteral("Seite ")); });
            if (zeilen.isEmpty()) continue;
            const auto ist = [&](const QString& z) {
                return std::find(ueberschriften.begin(), ueberschriften.end(), z.trimmed()) != ueberschriften.end();
            };
            EXPECT_FALSE(ist(zeilen.back())) << seite.toStdString();
            // A reckoning stays on its amount's page.
            EXPECT_FALSE(zeilen.front().contains(QString::fromUtf8("×"))) << seite.toStdString();
            ueberschriftOben += ist(zeilen.front());
        }
    }
    EXPECT_GT(ueberschriftOben, 0) << "a break fell just above a heading";
}

} // namespace
