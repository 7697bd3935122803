#pragma once
// The offer print's data: answers the report layer's two requests. The variables are the
// conservatory's offer header and the own company's data; the records, one per request, are the
// salutation, the introduction text, up to seven view pictures, the calculation report and the
// closing text, each only when its switch in Anwenderdaten.ini is on, and then the end record.
// The counter TALVDeklarationen::AusgabeDatensatzNr says which record went out last.
//
// The layout only shows what arrives: positions, totals and VAT come in the calculation
// report's rich text. A text or report file that is missing arrives empty and is noted in
// Warnungen for the caller to show.
#include "calculation/Angebotseinstellungen.h"
#include "calculation/Kalkulationsbericht.h"
#include "platform/report/Berichtsdaten.h"

#include <QTextDocument>

#include <array>
#include <optional>
#include <string>
#include <vector>

class CWintergarten;

class Angebotsausgabe : public platform::report::Berichtsanbieter {
public:
    // The conservatory whose header is printed; the program's one conservatory when none is set.
    CWintergarten* Wintergarten = nullptr;

    void VariablenAnfrage(platform::report::Definitionsziel& ziel) override;
    void FelderAnfrage(platform::report::Definitionsziel& ziel, int nurDefinitionen, int& letzterDatensatz) override;

    // The hidden rich-text box the text files are read through.
    QTextDocument TempRTF;
    // Files that were needed but missing or unreadable, one German line each.
    std::vector<std::string> Warnungen;

    // The salutation for a form of address and a surname.
    static std::string Anrede(const std::string& anrede, const std::string& name);

    // The logo the print shows for the stored MyLogo value: none for an empty one.
    static std::string Logopfad(const std::string& myLogo);

    // The files a print makes on its way (the view pictures, the calculation report) belong to
    // the process that prints: they lie in its private folder, never in the program folder,
    // which every instance of the installation shares. Empty when that folder cannot be made,
    // the reason then in grund.
    static std::string Druckordner(std::string* grund = nullptr);

    // The view pictures of records 3 to 9: the switch, the heading and the file in the print's
    // folder the print command renders the view into.
    struct Bild {
        int datensatz;
        const char* schalter;
        const char* bezeichnung;
        const char* datei;
    };
    static const std::array<Bild, 7> Bilder;
    static std::string Bildpfad(const Bild& b);
    // The calculation report the print command saves before printing.
    static std::string KalkulationsDatei();
    static std::string VortextDatei();
    static std::string NachtextDatei();

    // The question the print asks before an offer whose sums leave something out, naming each gap
    // once (a settings value in the settings dialog's words, its file key in brackets); none when
    // the sums are complete.
    static std::optional<std::string> Rueckfrage(const Kalkulationsbericht& bericht);

    // Where the offer is saved as PDF: the folder of the last offer saved so, kept in the
    // registry, also when it is gone (the PDF's dialog then shows the nearest folder above it and
    // says so); at first the user's documents folder. Never one of the program's folders unless
    // the user chose it.
    static std::string PdfOrdner();
    // Remembers the folder of the PDF just saved for the next offer.
    static void PdfOrdnerMerken(const std::string& pdfDatei);
    // The name suggested for the PDF of the offer: "Angebot", its number and its customer, as a
    // name any file system takes (no separators, control or reserved characters).
    static std::string PdfName(const CWintergarten& wg);

private:
    const CWintergarten& wintergarten() const;
    // The logo file the print reads for the settings werte: Logopfad of the stored name; none for a
    // logo the user chose in this program whose file is gone, which Warnungen then names.
    std::string logoDatei(const Angebotseinstellungen::Werte& werte);
    void datensatzDefinieren(platform::report::Definitionsziel& ziel, int nr);
    // Loads a rich-text file into TempRTF; an empty box and a warning when it cannot be read.
    void textLaden(const std::string& datei);
};

namespace FrmControls {
// The offer print's report provider, one for the run.
Angebotsausgabe& ListLabel1();
} // namespace FrmControls
