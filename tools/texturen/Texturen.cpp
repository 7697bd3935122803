/*
 * Reads the two texture tables below the standards folder into one list of file names and output
 * paths, conservatory first, then masonry. schreibeAlle checks every name against bekannteTexturen
 * before drawing any file, draws each with zeichneTextur, and writes it as a BMP through a
 * temporary file. kontaktbogen lays already drawn pictures out, eight per row, each with its name
 * below.
 */
#include "Texturen.h"

#include "Materialien.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace texturen {

namespace {

// One INI table: its file below the standards folder, its section, the keys holding its entry
// count, and the output folder for its files.
struct Tabelle {
    const char* datei;
    const char* abschnitt;
    std::vector<const char*> anzahlSchluessel; // the table's length is the largest of these
    const char* ordner;                        // below the program folder
};

// The program adds ".BMP" to a table's file name; masonry lives in its own folder.
const Tabelle Tabellen[] = {
    {"Texturen.ini", "Wintergarten-Texturen", {"Anzahl", "AnzahlFB"}, "Texturen/"},
    {"WandTexturen.ini", "Mauerwerk-Texturen", {"Anzahl"}, "Texturen/Mauerwerk/"},
};
const char* const Endung = ".BMP";

// Text that does not start with a number gives -1, so that key cannot raise the count above 0;
// "12abc" still gives 12.
int zahl(const std::string& text)
{
    try {
        return std::stoi(text);
    } catch (...) {
        return -1;
    }
}

bool leseTabelle(const std::string& standards, const Tabelle& t, std::vector<Textur>& texturen, std::string& fehler)
{
    const std::string datei = standards + "/" + t.datei;
    int anzahl = 0;
    // Missing keys are skipped, so Anzahl=20 with AnzahlFB=24 reads 24 entries.
    for (const char* schluessel : t.anzahlSchluessel)
        if (auto wert = platform::ini::readValue(datei, t.abschnitt, schluessel)) anzahl = std::max(anzahl, zahl(*wert));
    if (anzahl <= 0) {
        fehler = "Die Texturtabelle " + datei + " nennt im Abschnitt [" + t.abschnitt + "] keine Anzahl.";
        return false;
    }
    // Entries run from "1Datei" upward, so "Kiefer" becomes "Texturen/Kiefer.BMP". A gap fails the
    // table, but entries already pushed stay in texturen.
    for (int i = 1; i <= anzahl; ++i) {
        const auto name = platform::ini::readValue(datei, t.abschnitt, std::to_string(i) + "Datei");
        if (!name || name->empty()) {
            fehler = "Die Texturtabelle " + datei + " nennt für Eintrag " + std::to_string(i) + " keine Datei.";
            return false;
        }
        texturen.push_back({*name, t.ordner + *name + Endung});
    }
    return true;
}

bool schreibe(const QImage& bild, const std::string& pfad, std::string& fehler)
{
    const QString datei = QString::fromStdString(pfad);
    // Missing folders are made first, because QSaveFile cannot open a file in a folder that does
    // not exist.
    QDir().mkpath(QFileInfo(datei).absolutePath());
    QSaveFile aus(datei);
    // The temporary file only replaces the old one on commit; after an earlier failure it is
    // discarded and the old file stays.
    if (aus.open(QIODevice::WriteOnly) && bild.save(&aus, "BMP") && aus.commit()) return true;
    fehler = "Die Textur " + pfad + " konnte nicht geschrieben werden.";
    return false;
}

} // namespace

bool ausTabellen(const std::string& standards, std::vector<Textur>& texturen, std::string& fehler)
{
    // Cleared once, so the second table appends after the first.
    texturen.clear();
    for (const Tabelle& t : Tabellen)
        if (!leseTabelle(standards, t, texturen, fehler)) return false;
    return true;
}

bool schreibeAlle(const std::string& standards, const std::string& ziel, std::string& fehler)
{
    std::vector<Textur> texturen;
    if (!ausTabellen(standards, texturen, fehler)) return false;
    // Every name is checked before the first file is written, so a wrong table changes nothing.
    const std::vector<std::string> bekannt = bekannteTexturen();
    for (const Textur& t : texturen)
        if (std::find(bekannt.begin(), bekannt.end(), t.datei) == bekannt.end()) {
            fehler = "Für die Textur " + t.datei + " ist kein Material bekannt.";
            return false;
        }
    // Writing stops at the first failure, and files already written stay.
    for (const Textur& t : texturen)
        if (!schreibe(zeichneTextur(t.datei), ziel + "/" + t.pfad, fehler)) return false;
    return true;
}

QImage kontaktbogen(const std::vector<std::pair<std::string, QImage>>& bilder, int wiederholung, int zelle)
{
    const int spalten = 8, beschriftung = 18, rand = 6;
    // Rows are rounded up, so 17 pictures take 3 rows.
    const int reihen = (int(bilder.size()) + spalten - 1) / spalten;
    QImage bogen(spalten * (zelle + rand) + rand, reihen * (zelle + beschriftung + rand) + rand, QImage::Format_RGB32);
    bogen.fill(QColor(255, 255, 255));
    QPainter p(&bogen);
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        const QImage& bild = bilder[i].second;
        QImage gekachelt(bild.width() * wiederholung, bild.height() * wiederholung, QImage::Format_RGB32);
        {
            QPainter k(&gekachelt);
            for (int j = 0; j < wiederholung; ++j)
                for (int l = 0; l < wiederholung; ++l) k.drawImage(l * bild.width(), j * bild.height(), bild);
        }
        // With zelle 256, picture 9 lands in column 1, row 1: x = 6 + 262 = 268, y = 6 + 280 =
        // 286.
        const int x = rand + int(i % spalten) * (zelle + rand), y = rand + int(i / spalten) * (zelle + beschriftung + rand);
        p.drawImage(x, y, gekachelt.scaled(zelle, zelle, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.setPen(Qt::black);
        p.drawText(QRect(x, y + zelle, zelle, beschriftung), Qt::AlignCenter, QString::fromStdString(bilder[i].first));
    }
    return bogen;
}

} // namespace texturen
