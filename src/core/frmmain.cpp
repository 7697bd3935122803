#include "core/frmmain.h"

#include "core/DBautoAktualisierung.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Inilesen.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/PathResolver.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <filesystem>

namespace T = TALVDeklarationen;

namespace {

std::string bereinigt(std::string pfad)
{
    return Stringoperationen::PfadBereinigen(pfad);
}

bool dateiExistiert(const std::string& pfad)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::resolvePath(pfad), ec);
}

// A whole number of a settings file. A value too large for it is reported with the place it
// stands, so the user can mend it.
std::int32_t ganzzahl(const std::string& datei, const std::string& sektion, const std::string& schluessel,
                      const std::function<double(const std::string&)>& zahl)
{
    const std::string wert = Inilesen::IniLesen(datei, sektion, schluessel);
    try {
        return Zahlen::CLng(zahl(wert));
    } catch (const TalvError& e) {
        throw TalvError(e.number,
                        e.description + " beim Wert '" + wert + "' von '" + schluessel + "' im Abschnitt [" + sektion +
                            "] der Datei '" + datei + "'",
                        e.source);
    }
}

// A count of a texture table: the leading number of the text, halves to even.
std::int32_t anzahl(const std::string& datei, const std::string& sektion, const std::string& schluessel)
{
    Inilesen::IniGelesen(datei); // a file that is there but holds no text is reported
    return ganzzahl(datei, sektion, schluessel, [](const std::string& w) { return Zahlen::Val(w); });
}

// The working offer the end could not delete stays in the order database. The program ends all
// the same, so the user reads what becomes of it, never to try again: a later start deletes the
// working offers of programs that have ended, where it can tell them (on this computer, within
// the same system start).
std::string arbeitsangebotBleibt(const TalvError& e)
{
    std::string grund;
    if (DatenbankBelegt(e))
        grund = Funktionen::Uebersetze("Ein anderes Programm benutzte die Auftragsdatenbank") + " '" +
                T::PfadAuftragsdaten + "'.";
    else if (e.number == TalvErrorNr::DatenbankSchreibgeschuetzt)
        grund = Funktionen::Uebersetze("Die Auftragsdatenbank") + " '" + T::PfadAuftragsdaten + "' " +
                Funktionen::Uebersetze("ist schreibgeschützt.");
    else
        grund = e.description;
    return Funktionen::Uebersetze("Das Angebot, an dem gearbeitet wurde, konnte nicht gelöscht werden:") + " " + grund +
           " " +
           Funktionen::Uebersetze("Es bleibt in der Datenbank; ein späterer Start von Talvenor auf diesem Rechner "
                                  "löscht es, sobald er die Datenbank ändern kann.");
}

} // namespace

frmmain& frmmain::Instanz() { return Programmzustand::Einzeln<frmmain>(); }

frmmain::~frmmain() = default;

bool frmmain::schritt(int nr, const std::function<void()>& aktion)
{
    return TryStep::run(aktion, [&](const TalvError& e) {
        Startfehler.push_back("Schritt " + std::to_string(nr) + ": " + e.description);
    });
}

// A condition that cannot be evaluated counts as false and is reported.
bool frmmain::bedingung(int nr, const std::function<bool()>& test)
{
    bool ja = false;
    schritt(nr, [&] { ja = test(); });
    return ja;
}

bool frmmain::andereInstanzLaeuft()
{
    std::string pfad = sperrDatei_;
    if (pfad.empty()) {
        QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (ordner.isEmpty()) ordner = QDir::tempPath();
        pfad = (ordner + "/talvenor.lock").toStdString();
    }
    sperre_ = std::make_unique<QLockFile>(QString::fromStdString(pfad));
    sperre_->setStaleLockTime(0); // a lock left by an instance that died is taken over all the same
    if (sperre_->tryLock(0)) return false;
    if (sperre_->error() == QLockFile::LockFailedError) return true;
    // A lock that cannot be made at all says nothing about another instance: the test fails,
    // counts as false and is reported, and this instance starts.
    throw TalvError(TalvErrorNr::Allgemein,
                    "Die Sperrdatei '" + pfad + "' für den Test auf ein laufendes Programm kann nicht angelegt werden.",
                    "frmmain");
}

bool frmmain::verbindungenOeffnen()
{
    // Orders, accessories, window types. A file that cannot be opened ends the start before any
    // upgrade touches a database; the message names the file and why (missing, an Access file,
    // locked, a folder …).
    for (const auto& [pfad, con] : {std::pair{&T::PfadAuftragsdaten, &T::ConAuftragsdaten},
                                    std::pair{&T::PfadZubehoer, &T::ConZubehoer}, std::pair{&T::PfadUnterbau, &T::ConUnterbau}}) {
        const bool offen = TryStep::run([&] { *con = platform::db::Connection::open(*pfad); }, [&](const TalvError& e) {
            Meldung::Zeigen("Die Datenbank '" + *pfad + "' kann nicht geöffnet werden. Talvenor kann nicht gestartet "
                            "werden.\n\nUrsache: " + e.description,
                            Funktionen::Uebersetze("Fehler beim Starten"), Meldung::Art::Fehler);
        });
        if (!offen) return false;
    }
    return true;
}

bool frmmain::datenbankenAktualisieren()
{
    bool ok = false;
    schritt(8, [&] { ok = DBautoAktualisierung::AuftragsdatenAktualisieren(T::ConAuftragsdaten, T::DatenPfad, "Auftragsdaten.mdb"); });
    if (!ok) return false;
    ok = false;
    schritt(9, [&] { ok = DBautoAktualisierung::HerstellerdatenAktualisieren(T::ConUnterbau, T::DatenPfad, "talv-unterbau.mdb"); });
    if (!ok) return false;
    ok = false;
    schritt(10, [&] { ok = DBautoAktualisierung::ZubehoerdatenAktualisieren(T::ConZubehoer, T::DatenPfad, "zubehoer.mdb"); });
    return ok;
}

void frmmain::texturTabellenLaden()
{
    const std::string standards = T::ProgrammPfad + "Standards/";
    schritt(19, [&] {
        T::AnzahlTexturen = anzahl(standards + Funktionen::Uebersetze("Texturen.ini"), "Wintergarten-Texturen", "Anzahl");
    });
    schritt(19, [&] {
        T::AnzahlMauerwerkTexturen = anzahl(standards + Funktionen::Uebersetze("WandTexturen.ini"), "Mauerwerk-Texturen", "Anzahl");
    });
    schritt(19, [&] {
        T::AnzahlTexturenFB = anzahl(standards + Funktionen::Uebersetze("Texturen.ini"), "Wintergarten-Texturen", "AnzahlFB");
    });
    // Entries beyond the tables' room are not stored; the walk still runs to the count.
    schritt(20, [&] {
        const std::string datei = standards + Funktionen::Uebersetze("Texturen.ini");
        for (std::int32_t i = 1; i <= T::AnzahlTexturenFB && i < std::int32_t(T::WintergartenTexturen.size()); ++i) {
            T::WintergartenTexturen[i][0] = Inilesen::IniLesen(datei, "Wintergarten-Texturen", std::to_string(i) + "Name");
            T::WintergartenTexturen[i][1] = Inilesen::IniLesen(datei, "Wintergarten-Texturen", std::to_string(i) + "Datei");
        }
    });
    schritt(21, [&] {
        const std::string datei = standards + Funktionen::Uebersetze("WandTexturen.ini");
        for (std::int32_t i = 1; i <= T::AnzahlMauerwerkTexturen && i < std::int32_t(T::MauerwerkTexturen.size()); ++i) {
            T::MauerwerkTexturen[i][0] = Inilesen::IniLesen(datei, "Mauerwerk-Texturen", std::to_string(i) + "Name");
            T::MauerwerkTexturen[i][1] = Inilesen::IniLesen(datei, "Mauerwerk-Texturen", std::to_string(i) + "Datei");
        }
    });
}

frmmain::Ergebnis frmmain::Form_Load(const std::string& programmOrdner, StartUmgebung umgebung)
{
    umgebung_ = std::move(umgebung);
    beenden = false;
    fatal_ = false;
    entladen_ = false;
    zaehlerGeladen_ = false;
    Startfehler.clear();

    schritt(1, [] { T::ProgrammVersion = "6.04"; });
    schritt(2, [&] {
        T::AppPfad = bereinigt(programmOrdner + "/");
        T::ProgrammPfad = T::AppPfad;
    });
    schritt(3, [] { T::Sprache = Inilesen::IniLesen(T::ProgrammPfad + "Standards/language.ini", "language", "language"); });
    schritt(4, [] {
        T::IniDatei = T::ProgrammPfad + "Standards/" + Funktionen::Uebersetze("talvenor.ini");
        T::AnwenderdatenIni = T::ProgrammPfad + "Standards/" + Funktionen::Uebersetze("Anwenderdaten.ini");
        T::DatenPfad = bereinigt(T::ProgrammPfad + Funktionen::Uebersetze("Data\\"));
    });

    // A second instance ends before it touches a file of the running one: the takeover copies
    // databases and the upgrades change them.
    if (bedingung(16, [&] { return andereInstanzLaeuft(); })) {
        beenden = true;
        Form_Unload();
        return Ergebnis::Beendet;
    }

    if (bedingung(5, [] { return Inilesen::IniLesen(T::IniDatei, "Wintergarten", "Erststart") == "1"; })) {
        Meldung::Zeigen("Dies ist der erste Start des Talvenors 6.0. Es wird deswegen zunächst der "
                        "Datenübernahme-Assistent gestartet.");
        bool weiter = true;
        schritt(5, [&] { if (umgebung_.Datenuebernahme) weiter = umgebung_.Datenuebernahme(); });
        if (!weiter) return sofortBeendet();
    }

    schritt(6, [] {
        T::PfadAuftragsdaten = bereinigt(T::DatenPfad + "Auftragsdaten.mdb");
        T::PfadZubehoer = bereinigt(T::DatenPfad + "Zubehoer.mdb");
        T::PfadUnterbau = bereinigt(T::DatenPfad + "talv-unterbau.mdb");
    });
    if (!verbindungenOeffnen() || !datenbankenAktualisieren()) {
        fatal_ = true;
        return sofortBeendet();
    }
    // Once the databases are upgraded and before this program makes its own working offer.
    schritt(10, [&] { if (umgebung_.ArbeitsangeboteEinrichten) umgebung_.ArbeitsangeboteEinrichten(); });
    schritt(10, [&] { if (umgebung_.VorlagenloeschungenBeenden) umgebung_.VorlagenloeschungenBeenden(); });

    if (bedingung(11, [] { return Inilesen::IniLesen(T::IniDatei, "Objekt-Kategorien", "Anzahl") == "5"; })) {
        schritt(11, [] {
            Inilesen::IniSchreibenGemeldet("Objekt-Kategorien", "Verzeichnis5", "Gelaender", T::IniDatei);
            Inilesen::IniSchreibenGemeldet("Objekt-Kategorien", "Verzeichnis6", "Sonstiges", T::IniDatei);
            Inilesen::IniSchreibenGemeldet("Objekt-Kategorien", "Anzahl", "6", T::IniDatei);
        });
    }
    schritt(12, [] {
        T::ObjektPfad = bereinigt(T::ProgrammPfad + Funktionen::Uebersetze("\\Objekte\\"));
        T::TexturPfadFeDi = bereinigt(T::ProgrammPfad + "/Texturen/");
        T::PicPfad = bereinigt(T::ProgrammPfad + "/Pic/");
        T::PicPositionenPfad = bereinigt(T::ProgrammPfad + "/picPositionen/");
    });
    schritt(13, [&] { if (umgebung_.KonstruktorAnlegen) umgebung_.KonstruktorAnlegen(); });
    schritt(14, [&] {
        T::DynHolzCounter = 0;
        // The counter is saved at the end only into a settings file that was read: one that is
        // missing, unreadable or not text is left as it is.
        if (!Inilesen::IniGelesen(T::IniDatei)) return;
        zaehlerGeladen_ = true;
        if (Inilesen::IniLesen(T::IniDatei, "DynHolzCounter", "DynHolzCounter") != "?")
            T::DynHolzCounter = ganzzahl(T::IniDatei, "DynHolzCounter", "DynHolzCounter", Stringoperationen::TextZuZahl);
    });
    schritt(15, [] {
        if (T::Sprache == "?" || T::Sprache.empty()) {
            T::Sprache = "deutsch";
            Inilesen::IniSchreibenGemeldet("language", "language", "deutsch", T::ProgrammPfad + "Standards/language.ini");
        }
    });
    schritt(17, [] {
        T::TexturPfad = bereinigt(T::ProgrammPfad + "Texturen/");
        T::ExportPfad = bereinigt(T::ProgrammPfad + "Export/");
    });
    schritt(18, [&] { BenoetigteDateienPruefen(); });
    if (beenden) return Ergebnis::Beendet;

    texturTabellenLaden();
    schritt(22, [&] { if (umgebung_.ModellErzeugen) umgebung_.ModellErzeugen(); });
    schritt(26, [&] { if (umgebung_.PlayerRegistryEinrichten) umgebung_.PlayerRegistryEinrichten(); });
    schritt(27, [&] { if (umgebung_.HauptfensterZeigen) umgebung_.HauptfensterZeigen(); });
    schritt(28, [&] { if (umgebung_.FensterVerstecktLaden) umgebung_.FensterVerstecktLaden(); });

    fehlschlaegeMelden("Beim Starten sind Schritte fehlgeschlagen:", "Fehler beim Starten", 0);
    return Ergebnis::Laeuft;
}

// A start that ends before the end sequence could run gives up the instance lock at once: held
// until the program's static objects go, its release would run after Qt's own are gone.
frmmain::Ergebnis frmmain::sofortBeendet()
{
    sperre_.reset();
    return Ergebnis::SofortBeendet;
}

// The failed steps from index ab on, in one warning.
void frmmain::fehlschlaegeMelden(const std::string& kopf, const std::string& titel, std::size_t ab)
{
    if (Startfehler.size() <= ab) return;
    std::string text = Funktionen::Uebersetze(kopf);
    for (std::size_t i = ab; i < Startfehler.size(); ++i) text += "\n" + Startfehler[i];
    Meldung::Zeigen(text, Funktionen::Uebersetze(titel), Meldung::Art::Warnung);
}

std::vector<std::string> frmmain::BenoetigteDateien() const
{
    const std::string o = T::ObjektPfad;
    const std::string s = T::ProgrammPfad + "Standards/";
    return {
        o + "Rahmen_Holz_10x10x100.aco", o + "Rahmen_Holz_10x10x200.aco", o + "Rahmen_Holz_10x10x300.aco",
        o + "Rahmen_Holz_10x10x400.aco", o + "Rahmen_Holz_10x10x500.aco", o + "Rolladen.aco",
        o + "Rolladen0,5.aco", o + "Griff r.aco", o + "Griff l.aco", o + "Gardine2.aco", o + "dummy.aco",
        o + "FensterDreieck.aco", o + "FensterDreieckSym.aco", o + "Fenster100x100.aco",
        o + "Fenster100x100_rot.aco", T::IniDatei, s + Funktionen::Uebersetze("Texturen.ini"),
        s + Funktionen::Uebersetze("wandTexturen.ini"), s + "language.ini",
        T::ProgrammPfad + "standards/" + Funktionen::Uebersetze("Kalkulationsgrundlage.ini"),
        T::DatenPfad + "auftragsdaten.mdb", T::DatenPfad + "talv-unterbau.mdb", T::DatenPfad + "zubehoer.mdb",
        T::DatenPfad + "ft.ini", T::DatenPfad + "hersteller.ini",
        T::ProgrammPfad + Funktionen::Uebersetze("Profile\\") + "profilsysteme.ini",
    };
}

void frmmain::DateiPruefen(const std::string& pfad)
{
    if (beenden) return;
    const std::string sauber = bereinigt(pfad);
    if (dateiExistiert(sauber)) return;
    Meldung::Zeigen(Funktionen::Uebersetze("Datei") + " '" + sauber + "' " +
                        Funktionen::Uebersetze("nicht gefunden. Talvenor kann nicht gestartet werden."),
                    Funktionen::Uebersetze("Fehler beim Starten"), Meldung::Art::Fehler);
    fatal_ = true;
    ProgrammBeenden();
}

void frmmain::BenoetigteDateienPruefen()
{
    for (const auto& datei : BenoetigteDateien()) {
        DateiPruefen(datei);
        if (beenden) return; // the first missing file ends the program
    }
}

void frmmain::ProgrammBeenden()
{
    beenden = true;
    Form_Unload();
}

void frmmain::FatalerFehler(const TalvError& fehler, const std::string& prozedur)
{
    Meldung::Zeigen(Fehlertext(fehler, prozedur) + ", exit program.", "", Meldung::Art::Fehler);
    fatal_ = true;
    ProgrammBeenden();
}

bool frmmain::BefehlAusfuehren(const std::string& prozedur, const std::function<void()>& befehl)
{
    return TryStep::run(befehl, [&](const TalvError& e) {
        Meldung::Zeigen(Fehlertext(e, prozedur), "", Meldung::Art::Fehler);
    });
}

void frmmain::Form_Unload()
{
    if (entladen_) return;
    entladen_ = true;
    beenden = true;
    const std::size_t fehlerVorher = Startfehler.size();
    // The counter is written only when it was read in this run: a start that ended before
    // reading it must not overwrite the value of the running instance.
    if (zaehlerGeladen_)
        schritt(0, [] {
            Inilesen::IniSchreibenGemeldet("DynHolzCounter", "DynHolzCounter", std::to_string(T::DynHolzCounter), T::IniDatei);
        });
    TryStep::run([&] { if (umgebung_.VorgangsdatenLoeschen && T::IDAngebot != 0) umgebung_.VorgangsdatenLoeschen(T::IDAngebot); },
                 [&](const TalvError& e) { Startfehler.push_back(arbeitsangebotBleibt(e)); });
    schritt(0, [&] { if (umgebung_.FensterEntladen) umgebung_.FensterEntladen(); });
    for (auto* con : {&T::ConAuftragsdaten, &T::ConZubehoer, &T::ConUnterbau}) {
        schritt(0, [&] { if (*con) (*con)->close(); });
        con->reset();
    }
    schritt(0, [&] { if (umgebung_.KonstruktorFreigeben) umgebung_.KonstruktorFreigeben(); });
    if (sperre_) sperre_->unlock();
    sperre_.reset();
    fehlschlaegeMelden("Beim Beenden sind Schritte fehlgeschlagen:", "Fehler beim Beenden", fehlerVorher);
    if (QCoreApplication::instance()) QCoreApplication::quit();
}
