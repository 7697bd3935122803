#pragma once
// The demo templates of the program folder's "Vorlagen": conservatories built through the
// program's own model and saved as template files with their previews beside them.
#include "offers/Positionsbearbeitung.h"

#include <functional>
#include <string>
#include <vector>

class CWintergarten;

namespace Demovorlagen {

struct Vorlage {
    std::string datei; // file name in "Vorlagen", with ".wiv"
    // Adds and shapes the segments of the conservatory (a new one with the program's defaults).
    std::function<void(CWintergarten&)> bauen;
    // When set, the template carries an offer: called on the rebuilt conservatory with a new
    // current offer of the order database, it puts window types of the demo catalogue into the
    // facades and fills in the customer. "" on success, else the reason.
    std::function<std::string(CWintergarten&)> angebot = {};
};

// The positions tab's window side as the tool answers it: the type chosen by its place in the
// demo series' list, every message kept (a reason the template fails).
class Typwahl : public PositionsOberflaeche {
public:
    int GewaehlterTyp() const override { return platz; }
    std::string ComboHerstellerText() const override { return "Nordholz Fensterbau"; }
    std::string ComboProfilreihenText() const override { return "Nordholz IV 68"; }
    void Nachricht(const std::string& text) override { meldungen += text + " "; }

    int platz = 0;
    std::string meldungen;
};

// Every demo template, in the order the browser lists them.
const std::vector<Vorlage>& Alle();

// A large offer of the benchmarks, to be written as datei: segmente lean-tos of the demo offer's,
// one window of the demo series in the first element of each front facade (the four types of the
// demo offer in turn, as a double click in the type list puts them there, each with its standard
// accessories) and a customer.
Vorlage GrosseVorlage(const std::string& datei, int segmente);

// Points the program's paths at a program folder (Standards/, Profile/, Objekte/, Texturen/), reads its conservatory texture table and sets
// the program's version, as the start does.
void ProgrammordnerSetzen(const std::string& programmordner);
// Points the databases and the picture folders at the set program folder's Data/, Pic/ and
// picPositionen/, which a template with an offer needs.
void DatenordnerSetzen();

// A new conservatory with the program's defaults (Standards/talvenor.ini) built into a headless
// scene, shaped by vorlage, rebuilt, and written to ziel (template, then preview beside it). A
// template with an offer writes it into the program folder's order database as a new offer.
// "" on success, else the reason, including every message the model gave while building.
std::string Schreiben(const Vorlage& vorlage, const std::string& ziel);

} // namespace Demovorlagen
