// The offer printed with the demo layout into a PDF and read back from outside (pdftotext,
// pdfimages): a conservatory with two priced windows, net 1000,00, whose profile system is
// not in the program folder's list.
#include "calculation/Angebotsausgabe.h"
#include "calculation/KalkulationsTestumgebung.h"
#include "platform/report/Berichtsdokument.h"
#include "ui/calculation/frmAuswertung.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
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
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct AngebotPdf : Kalkulationstest {};

TEST_F(AngebotPdf, ReadFromOutside)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdfimages").isEmpty())
        FAIL() << "pdftotext or pdfimages missing: ./test installs poppler-utils";
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    namespace fs = std::filesystem;
    const fs::path daten = testsupport::sourcePath("data");
    fs::create_directories(ordner / "Standards");
    fs::create_directories(ordner / "temp");
    fs::create_directories(ordner / "Graphics");
    for (const char* f : {"Anwenderdaten.ini", "Vortext.rtf", "Nachtext.rtf"})
        fs::copy_file(daten / "Standards" / f, ordner / "Standards" / f);
    T::AnwenderdatenIni = ordner.str() + "Standards/Anwenderdaten.ini";
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString(ordner.str() + "Graphics/Firmenlogo.bmp")));
    QImage ansicht(800, 638, QImage::Format_RGB32);
    ansicht.fill(Qt::white);
    for (const char* f : {"temp/tempVorne.bmp", "temp/tempOben.bmp", "temp/tempVorneLinks.bmp"})
        ASSERT_TRUE(ansicht.save(QString::fromStdString(ordner.str() + f)));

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
    {
        frmAuswertung fenster(nullptr);
        fenster.BerichtZeigen(lauf());
        ASSERT_TRUE(fenster.SpeichernAls(Angebotsausgabe::KalkulationsDatei()));
    }

    Angebotsausgabe ausgabe;
    ausgabe.Wintergarten = &wg;
    T::AusgabeDatensatzNr = 0;
    const auto berichtsdaten = platform::report::datenAbholen(ausgabe);
    QString fehler;
    const auto layout = platform::report::layoutLesen(QString::fromStdString((daten / "Layouts/Angebot.tlay").string()), fehler);
    ASSERT_TRUE(layout) << fehler.toStdString();
    platform::report::Berichtsdokument dokument(*layout, berichtsdaten, QString::fromStdString(ordner.str()));
    const QString pdf = QString::fromStdString((ordner / "Angebot.pdf").string());
    ASSERT_TRUE(dokument.alsPdfSpeichern(pdf, fehler)) << fehler.toStdString();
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
    const QString woerter = ausfuehren("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression wort(
        QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    struct Wort {
        double links, oben, rechts;
        QString text;
    };
    std::vector<Wort> liste;
    for (auto it = wort.globalMatch(woerter); it.hasNext();) {
        const auto m = it.next();
        liste.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    const auto titel = std::find_if(liste.begin(), liste.end(), [](const Wort& w) { return w.text == "Ansprechpartner:"; });
    ASSERT_NE(titel, liste.end()) << woerter.toStdString();
    double wert = 1e9;
    for (const Wort& w : liste)
        if (std::abs(w.oben - titel->oben) < 1 && w.links > titel->rechts) wert = std::min(wert, w.links);
    EXPECT_GE(wert - titel->rechts, 2 * 72 / 25.4) << woerter.toStdString();
    // the three views and the logo
    const QStringList bilder = ausfuehren("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(bilder.size() - 2, 4) << bilder.join('\n').toStdString();
}

} // namespace
