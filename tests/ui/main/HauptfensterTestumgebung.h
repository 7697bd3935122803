#pragma once
// The program's state around a main window under test: a fresh scene and segment model table,
// the program running (not ending), messages recorded, no template named, and a new conservatory
// with the defaults of the settings file that the test's program folder names.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"
#include "programm/Programmaufbau.h"
#include "scene/SzenenZustand.h"
#include "support/TestSupport.h"
#include "ui/main/frmAssiVorschau.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include <string>
#include <vector>

struct HauptfensterZustand {
    std::vector<std::string> meldungen;
    std::vector<Meldung::Art> arten; // of each message, in the same order
    Meldung::Handler alterHandler;

    void zuruecksetzen()
    {
        SzenenZustandZuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
        frmmain::Instanz().beenden = false;
        alterHandler = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art art) {
            meldungen.push_back(t);
            arten.push_back(art);
        });
    }

    void meldungenLeeren()
    {
        meldungen.clear();
        arten.clear();
    }

    // The program folder (ending in "/") and the folders and settings file the tests read in it.
    static void programmordnerSetzen(const std::string& programm)
    {
        TALVDeklarationen::ProgrammPfad = programm;
        TALVDeklarationen::IniDatei = programm + "Standards/talvenor.ini";
        TALVDeklarationen::ObjektPfad = programm + "Objekte/";
        TALVDeklarationen::TexturPfad = programm + "Texturen/";
    }

    // After the program folder's paths are set.
    void neuesModell()
    {
        TALVDeklarationen::IDAngebot = 0;
        TALVDeklarationen::VorlageDateiname.clear();
        TALVDeklarationen::VorlagePfad.clear();
        std::vector<std::string> fehlerhaft;
        Programmaufbau::ModellErzeugen(fehlerhaft);
    }

    // The state above on the program folder the build lays out, with a configuration folder of
    // its own below ordner. False when the build has laid out no program folder.
    bool imProgrammordner(const std::filesystem::path& ordner)
    {
        const std::filesystem::path laufzeit = testsupport::programmOrdner();
        if (!std::filesystem::exists(laufzeit / "Standards/talvenor.ini")) return false;
        std::filesystem::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        programmordnerSetzen(laufzeit.string() + "/");
        neuesModell();
        return true;
    }

    void aufraeumen()
    {
        Meldung::SetzeHandler(alterHandler);
        TALVDeklarationen::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        SzenenZustandZuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
    }
};

// A save question answered from antworten in turn ("Nein" when none is left), each question
// kept in fragen; both belong to the test fixture and outlive the window.
inline std::function<HauptfensterDienste::Antwort(const std::string&)>
speicherFrageAus(std::vector<std::string>& fragen, std::deque<HauptfensterDienste::Antwort>& antworten)
{
    return [&fragen, &antworten](const std::string& text) {
        fragen.push_back(text);
        const auto a = antworten.empty() ? HauptfensterDienste::Antwort::Nein : antworten.front();
        if (!antworten.empty()) antworten.pop_front();
        return a;
    };
}

// A started main window of 1280 × 800 whose user answers No to every question and whose end does
// nothing; ergaenzen may give it further services (the files chosen to open or save).
inline std::unique_ptr<frmAssiVorschau>
gestartetesHauptfenster(const std::function<void(HauptfensterDienste&)>& ergaenzen = {})
{
    HauptfensterDienste d;
    d.ProgrammBeenden = [] {};
    d.SpeicherFrage = [](const std::string&) { return HauptfensterDienste::Antwort::Nein; };
    d.JaNeinFrage = [](const std::string&, const std::string&) { return false; };
    if (ergaenzen) ergaenzen(d);
    auto f = std::make_unique<frmAssiVorschau>(d);
    f->resize(1280, 800);
    f->Form_Load("");
    return f;
}

// The sphere the point modes show on point p of segment s (both from 1); 0 when there is none.
inline std::int32_t knotenkugel(const frmAssiVorschau& f, std::int32_t s, std::int32_t p)
{
    const auto& q = TALVDeklarationen::Wintergarten->Segmente.Item(s)->Punkt(p);
    for (const auto& k : f.Punktwahl.KnotenKugeln)
        if (k.ID > 0 && std::fabs(k.X - q.X) < 1e-5 && std::fabs(k.Y - q.Y) < 1e-5 && std::fabs(k.Z - q.Z) < 1e-5)
            return k.ID;
    return 0;
}
