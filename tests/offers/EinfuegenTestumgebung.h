/*
 * Each test starts with an open offer, a marked facade element and a positions tab ready for a
 * window type to be inserted. TestOberflaeche answers the tab's questions: the type at position
 * platz, fixed manufacturer and series texts, and it records messages. waehlen sets platz from a
 * type's name, and einfuegen then runs the double-click handler. TearDown undoes the shared state
 * roughly in reverse: surface, catalogue, model, conservatory, file rights, scene, then the base
 * fixture.
 */
#pragma once
// The demo databases with a new offer, the accessory database, a conservatory with one segment,
// a marked facade element 1.25 m wide and 2.10/2.40 m high, the catalogue on the Nordholz
// series, and a positions tab whose chosen type the test names.
#include "AngebotsTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "scene/SzenenZustand.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace angebotstest {

using platform::db::Value;

class TestOberflaeche : public PositionsOberflaeche {
public:
    // One-based place in the catalogue's type list; 0, as before waehlen runs, names no type.
    int GewaehlterTyp() const override { return platz; }
    std::string ComboHerstellerText() const override { return "Nordholz Fensterbau"; }
    std::string ComboProfilreihenText() const override { return "Nordholz IV 68"; }
    void Nachricht(const std::string& text) override { nachrichten.push_back(text); }

    int platz = 0;
    std::vector<std::string> nachrichten;
};

class EinfuegenTest : public AngebotsTest {
public:
    std::string positionenName() const { return Angebotstabellen::Positionen(); }

protected:
    // A reference to the object Aktuell returns, so what SetUp puts into it (surface, grid rows,
    // catalogue) is undone in TearDown.
    Positionsbearbeitung& pb = Positionsbearbeitung::Aktuell();
    std::shared_ptr<TestOberflaeche> ui = std::make_shared<TestOberflaeche>();
    std::shared_ptr<CFassadenelement> element = std::make_shared<CFassadenelement>();

    void SetUp() override
    {
        AngebotsTest::SetUp();
        // Called here and again in TearDown, so no scene state crosses between tests.
        SzenenZustandZuruecksetzen();
        zubehoerdatenbankEinrichten();
        std::filesystem::copy_file(testsupport::sourcePath("data/Data/RahmenProfileInnen.ini"), dir / "RahmenProfileInnen.ini");
        // A new model with one segment; tests rely on a model without segments making the
        // double-click do nothing.
        CWintergarten::NeuesModell().Segmente.Add();
        FeDiFunktionen::NeuerVorgang();
        ModellUmgebung::Setzen(std::make_shared<ModellUmgebung>());
        // Sizes in metres. The outline runs bottom right, bottom left, top left at 2.10, top right
        // at 2.40, so the taller side gives the 2400 mm outer height.
        element->Breite = 1.25, element->hoehe_links = 2.10, element->hoehe_rechts = 2.40;
        element->Polypunkte.Add(1.25, 0, 0), element->Polypunkte.Add(0, 0, 0);
        element->Polypunkte.Add(0, 0, 2.10), element->Polypunkte.Add(1.25, 0, 2.40);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = element;
        pb.OberflaecheSetzen(ui);
        pb.GridPositionen.SetRows(1);
        pb.GridZubehoer.SetRows(1);
        // A fresh catalogue, filled with manufacturers and narrowed to one series, so Typen holds
        // the types that waehlen searches.
        pb.Katalog = Typenkatalog();
        pb.Katalog.HerstellerFuellen();
        pb.Katalog.ProfilreiheWaehlen("Nordholz IV 68");
        meldungen.clear(); // the demo folder has no type pictures
    }
    void TearDown() override
    {
        pb.OberflaecheSetzen(nullptr);
        pb.Katalog = Typenkatalog();
        ModellUmgebung::Setzen(nullptr);
        T::Wintergarten.reset();
        // A test may leave the order database read-only; owner rights are added back, not
        // replaced, before the base TearDown empties the connection cache.
        std::filesystem::permissions(T::PfadAuftragsdaten, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        SzenenZustandZuruecksetzen();
        AngebotsTest::TearDown();
    }

    // Chooses the type of that name in the list, as a click on it does.
    void waehlen(const std::string& typ)
    {
        const auto& typen = pb.Katalog.Typen;
        const auto it = std::find_if(typen.begin(), typen.end(), [&](const auto& t) { return t.BezeichnungZ1 == typ; });
        // An unknown name fails with that name; being in a void helper, the fatal assert returns
        // only from waehlen, not from the test.
        ASSERT_NE(it, typen.end()) << typ;
        // Index plus one: the first type gives 1, the third gives 3.
        ui->platz = static_cast<int>(it - typen.begin()) + 1;
    }
    // The type chosen and double-clicked.
    void einfuegen(const std::string& typ)
    {
        waehlen(typ);
        pb.ListViewTypenDblClick();
    }

    std::string positionen() const { return Angebotstabellen::Positionen(); }
    std::string zubehoerTabelle() const { return Angebotstabellen::Zubehoer(); }
    Value positionswert(std::int32_t id, const std::string& spalte)
    {
        return auftrag().queryValue("SELECT " + spalte + " FROM " + positionen() + " WHERE ID = ?", {Value(id)});
    }
    std::int64_t anzahlPositionen() { return zahl("SELECT COUNT(*) FROM " + positionen()); }
    std::int64_t anzahlZubehoer(std::int32_t fenster)
    {
        // The window ID is bound as text, not as a number.
        return zahl("SELECT COUNT(*) FROM " + zubehoerTabelle() + " WHERE IDfenster = ?", {Value(std::to_string(fenster))});
    }
    std::int64_t zeilenMitNamen(const std::string& tabelle, std::int32_t position)
    {
        // Counts the rows of any table whose Bezeichnung is the name
        // Angebotstabellen::Positionsname gives the position.
        return zahl("SELECT COUNT(*) FROM " + tabelle + " WHERE Bezeichnung = ?",
                    {Value(Angebotstabellen::Positionsname(position))});
    }
    std::string alleNachrichten() const
    {
        std::string s;
        // Tab messages first, then handler messages, each followed by " | ", giving one string to
        // search or print on failure.
        for (const auto& n : ui->nachrichten) s += n + " | ";
        for (const auto& n : meldungen) s += n + " | ";
        return s;
    }
    void ftIni(const std::string& inhalt) { testsupport::writeFile(dir / "ft.ini", inhalt); }
    // Header of the offer's section for the manufacturer; with IDAngebot 7 it reads
    // [ZP_Angebote7Nordholz Fensterbau].
    std::string ftAbschnitt() const { return "[ZP_Angebote" + std::to_string(T::IDAngebot) + "Nordholz Fensterbau]\n"; }

};

} // namespace angebotstest
