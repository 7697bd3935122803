#include "calculation/Angebotsausgabe.h"

#include "calculation/Angebotseinstellungen.h"
#include "core/Dialogordner.h"
#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/PathResolver.h"
#include "platform/common/PrivaterOrdner.h"
#include "platform/rtf/RtfFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace T = TALVDeklarationen;
using platform::report::Definitionsziel;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The company variables: print name and the reader's key name.
const std::pair<const char*, const char*> Firmenvariablen[] = {
    {"Anw_Firma_1", "MyFirmakurz"},
    {"Anw_Firma_2", "MyFirma"},
    {"Anw_Name", "MyName"},
    {"Anw_Vorname", "MyVorname"},
    {"Anw_Strasse", "MyStrasse"},
    {"Anw_Ort", "MyOrt"},
    {"Anw_Telefon", "MyTelefon"},
    {"Anw_FAX", "MyFax"},
    {"Anw_E_Mail", "MyMail"},
    {"Anw_Internet", "MyInternet"},
    {"Anw_Logopfad", "MyLogo"},
    {"Anw_Sitz_der_Gesellschaft", "MySitz"},
    {"Anw_Nr._Handelsregister", "MyHRN"},
    {"Anw_Bankverbindung_Name", "MyBankname"},
    {"Anw_Bankverbindung_Konto", "MyKontonummer"},
    {"Anw_Bankverbindung_BLZ", "MyBLZ"},
    {"Anw_USt_IdNr.", "MyUstid"},
    {"Anw_Steuernummer", "MySteuernummer"},
    {"Anw_Telefon_Mobil", "MyMobil"},
};

constexpr int Ende = 12;

// The switch of each record 1 to 11.
const char* schalterVon(int nr)
{
    switch (nr) {
    case 1: return "Kundenanrede";
    case 2: return "Vortext";
    case 10: return "Kalkulation";
    case 11: return "Nachtext";
    default:
        for (const auto& b : Angebotsausgabe::Bilder)
            if (b.datensatz == nr) return b.schalter;
        return "";
    }
}

void felder(Definitionsziel& ziel, const QString& bezeichnung, const QString& bild, const QString& text,
            const QString* rtf)
{
    ziel.DefineField(QStringLiteral("Bezeichnung"), bezeichnung);
    ziel.DefineField(QStringLiteral("Bilddatei"), bild);
    ziel.DefineField(QStringLiteral("Text"), text);
    if (rtf) ziel.DefineField(QStringLiteral("TextRTF"), *rtf);
}

const QString leer;

} // namespace

const std::array<Angebotsausgabe::Bild, 7> Angebotsausgabe::Bilder = {{
    {3, "BildOben", "Ansicht von oben", "tempOben.bmp"},
    {4, "BildVorne", "Ansicht von vorne", "tempVorne.bmp"},
    {5, "BildLinks", "Ansicht von links", "tempLinks.bmp"},
    {6, "BildRechts", "Ansicht von rechts", "tempRechts.bmp"},
    {7, "BildVorneLinks", "Ansicht von vorne links", "tempVorneLinks.bmp"},
    {8, "BildVorneRechts", "Ansicht von vorne rechts", "tempVorneRechts.bmp"},
    {9, "BildSzene", "Freie Ansicht", "tempSzene.bmp"},
}};

std::string Angebotsausgabe::Druckordner(std::string* grund) { return platform::privaterOrdner(grund); }

namespace {
// A file of the print; none without the print's folder (never one relative to the working folder).
std::string druckdatei(const char* name)
{
    const std::string ordner = Angebotsausgabe::Druckordner();
    return ordner.empty() ? std::string() : ordner + name;
}
} // namespace

std::string Angebotsausgabe::Bildpfad(const Bild& b) { return druckdatei(b.datei); }
std::string Angebotsausgabe::KalkulationsDatei() { return druckdatei("tempKalkulation.rtf"); }
std::string Angebotsausgabe::VortextDatei() { return T::ProgrammPfad + "Standards/Vortext.rtf"; }
std::string Angebotsausgabe::NachtextDatei() { return T::ProgrammPfad + "Standards/Nachtext.rtf"; }

// No logo stored prints no logo (never another company's); a relative path is read from the
// program folder.
std::string Angebotsausgabe::Logopfad(const std::string& myLogo)
{
    if (myLogo.empty()) return {};
    if (std::filesystem::path(myLogo).is_relative() && myLogo.find(':') == std::string::npos)
        return T::ProgrammPfad + myLogo;
    return myLogo;
}

std::string Angebotsausgabe::Anrede(const std::string& anrede, const std::string& name)
{
    std::string gross = anrede;
    for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (gross == "HERR") return "Sehr geehrter Herr " + name + ",";
    if (gross == "FRAU") return "Sehr geehrte Frau " + name + ",";
    return "Sehr geehrte Damen und Herren,";
}

const CWintergarten& Angebotsausgabe::wintergarten() const
{
    static const CWintergarten leer;
    return Wintergarten ? *Wintergarten : T::Wintergarten ? *T::Wintergarten : leer;
}

void Angebotsausgabe::VariablenAnfrage(Definitionsziel& ziel)
{
    const CWintergarten& wg = wintergarten();
    const std::pair<const char*, const std::string*> kopf[] = {
        {"Kun_Anrede", &wg.Kun_Anrede},       {"Kun_Firma", &wg.Kun_Firma},     {"Kun_Land", &wg.Kun_Land},
        {"Kun_Nachname", &wg.Kun_Name},       {"Kun_Kundennummer", &wg.Kun_Nr}, {"Kun_Ort", &wg.Kun_Ort},
        {"Kun_StrasseNr", &wg.Kun_Strasse},   {"Kun_Vorname", &wg.Kun_Vorname},
        {"Dok_Angebotsnummer", &wg.Angebotsnummer}, {"Dok_Datum", &wg.Angebotsdatum}};
    for (const auto& [name, wert] : kopf) ziel.DefineVariable(QString::fromLatin1(name), q(*wert));
    const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
    for (const auto& [name, key] : Firmenvariablen) {
        const std::string wert = std::string(key) == "MyLogo" ? logoDatei(werte) : werte.Wert(key);
        ziel.DefineVariable(QString::fromLatin1(name), q(wert));
    }
}

// The print reads the file a value names as written where it is there, else looked up without
// regard to case and "\" (which an older installation's name needs). A logo chosen in this program
// that is gone must not be looked up so: "logo.bmp" would print "Logo.bmp" beside it. So it
// arrives as no logo, and the warning names it.
std::string Angebotsausgabe::logoDatei(const Angebotseinstellungen::Werte& werte)
{
    const std::string logo = Logopfad(werte.Wert("MyLogo"));
    if (logo.empty() || !werte.LogoGewaehlt()) return logo;
    std::error_code fehler;
    if (std::filesystem::exists(logo, fehler)) return logo;
    const std::string warnung = Funktionen::Uebersetze("Das Firmenlogo") + " „" + logo + "“ " +
                                Funktionen::Uebersetze("fehlt und wird weggelassen. Wählen Sie es unter „Angebot › "
                                                       "Angebotsdaten bearbeiten“ neu.");
    if (std::find(Warnungen.begin(), Warnungen.end(), warnung) == Warnungen.end()) Warnungen.push_back(warnung);
    return {};
}

// One request with flag 0 delivers exactly one record: the first switched-on one after the
// record delivered last, or the end record, which resets the counter.
void Angebotsausgabe::FelderAnfrage(Definitionsziel& ziel, int nurDefinitionen, int& letzterDatensatz)
{
    int& n = T::AusgabeDatensatzNr;
    if (n < 0 || n > Ende) n = 0;
    if (nurDefinitionen == 0) ++n;
    if (nurDefinitionen == 1) felder(ziel, leer, leer, leer, &leer);
    if (n == 0) return;
    const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
    while (n < Ende && !werte.Schalter(schalterVon(n))) ++n;
    if (n < Ende) {
        datensatzDefinieren(ziel, n);
        return;
    }
    felder(ziel, leer, leer, leer, &leer);
    n = 0;
    letzterDatensatz = 1;
}

void Angebotsausgabe::datensatzDefinieren(Definitionsziel& ziel, int nr)
{
    if (nr == 1) {
        const CWintergarten& wg = wintergarten();
        felder(ziel, leer, leer, q(Anrede(wg.Kun_Anrede, wg.Kun_Name)), nullptr);
    } else if (nr == 2 || nr == 11) {
        textLaden(nr == 2 ? VortextDatei() : NachtextDatei());
        felder(ziel, leer, leer, TempRTF.toPlainText(), &leer);
    } else if (nr == 10) {
        textLaden(KalkulationsDatei());
        const QString rtf = TempRTF.isEmpty() ? QString() : QString::fromLatin1(platform::rtf::writeRtf(TempRTF));
        felder(ziel, QStringLiteral("Unser Preisangebot:"), leer, leer, &rtf);
    } else {
        for (const auto& b : Bilder)
            if (b.datensatz == nr) felder(ziel, QString::fromUtf8(b.bezeichnung), q(Bildpfad(b)), leer, &leer);
    }
}

// A file that is no rich text (a picture or a binary saved under the name) would print as
// garbage: it stays out like a missing one.
void Angebotsausgabe::textLaden(const std::string& datei)
{
    TempRTF.clear();
    const platform::ReadResult gelesen = platform::rtf::readBytes(datei);
    if (!gelesen) {
        Warnungen.push_back("Die Datei fehlt oder kann nicht gelesen werden, ihr Text bleibt leer: " + datei + " (" +
                            gelesen.reason + ")");
        return;
    }
    const QByteArray inhalt = QByteArray::fromStdString(gelesen.bytes);
    if (!platform::rtf::isRtf(inhalt)) {
        Warnungen.push_back("Die Datei ist keine RTF-Datei, ihr Text bleibt leer: " + datei);
        return;
    }
    platform::rtf::readRtf(inhalt, TempRTF);
}

std::optional<std::string> Angebotsausgabe::Rueckfrage(const Kalkulationsbericht& bericht)
{
    const auto fehlendes = bericht.Fehlendes();
    if (fehlendes.empty()) return std::nullopt;
    std::string frage = Funktionen::Uebersetze("Die Summen dieses Angebots sind unvollständig. Nicht enthalten sind:") + "\n";
    for (const auto& zeile : fehlendes) frage += "\n- " + zeile;
    return frage + "\n\n" + Funktionen::Uebersetze("Soll das Angebot trotzdem ausgegeben werden?");
}

std::string Angebotsausgabe::PdfOrdner() { return Dialogordner::Start(Dialogordner::AngebotPdf); }

// Remembered right after the PDF is saved, while the print's preview shows.
void Angebotsausgabe::PdfOrdnerMerken(const std::string& pdfDatei) { Dialogordner::Merken(Dialogordner::AngebotPdf, pdfDatei); }

std::string Angebotsausgabe::PdfName(const CWintergarten& wg)
{
    const std::string kunde = !wg.Kun_Firma.empty() ? wg.Kun_Firma : wg.Kun_Vorname + " " + wg.Kun_Name;
    const QString roh = q(Funktionen::Uebersetze("Angebot") + " " + wg.Angebotsnummer + " " + kunde);
    QString name;
    for (const QChar c : roh) {
        const auto art = c.category();
        if (c == u'/' || c == u'\\' || c == u':') name += u'-';
        else if (QStringView(u"*?\"<>|").contains(c)) continue;
        else if (art == QChar::Other_Control || art == QChar::Separator_Line || art == QChar::Separator_Paragraph) name += u' ';
        else name += c;
    }
    name = name.simplified();
    // A name that is too long for the file system loses its end; one of dots only names no file.
    constexpr qsizetype hoechstens = 120;
    if (name.size() > hoechstens) name.truncate(name[hoechstens - 1].isHighSurrogate() ? hoechstens - 1 : hoechstens);
    while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
    while (name.startsWith(u'.') || name.startsWith(u' ')) name.remove(0, 1);
    if (name.isEmpty()) name = q(Funktionen::Uebersetze("Angebot"));
    return (name + QStringLiteral(".pdf")).toStdString();
}

namespace FrmControls {
// One for the run, made anew by the program's reset, so no conservatory or warning of an
// earlier print outlives it.
Angebotsausgabe& ListLabel1() { return Programmzustand::Einzeln<Angebotsausgabe>(); }
} // namespace FrmControls
