// Opening templates: the version gate, points on removed segments, an empty conservatory, names
// read from a file, saving over a file that must survive a failure, and the browser's header.
#include "VorlagenTestumgebung.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <limits>

namespace {

std::string mitVersion(const std::string& bytes, const std::string& version)
{
    std::string neu(4, '\0');
    const auto n = static_cast<std::uint32_t>(version.size());
    for (int i = 0; i < 4; ++i) neu[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return neu + version + bytes.substr(8);
}

std::string text(const std::string& s) { return mitVersion(std::string(8, '\0'), s).substr(0, 4 + s.size()); }

class Laden : public VorlagenTest {
protected:
    testsupport::TempDir ordner;

    std::string datei(const std::string& name, const std::string& bytes)
    {
        const auto pfad = (ordner / name).string();
        testsupport::writeFile(pfad, bytes);
        return pfad;
    }
    // Opens the bytes; expects a refusal that keeps the model on screen and names the file.
    void erwarteAbgelehnt(const std::string& bytes, const std::string& name = "Kaputt.wiv")
    {
        const auto vorher = TALVDeklarationen::Wintergarten;
        meldungen.clear();
        EXPECT_FALSE(Serialisierung::VorlageLaden(datei(name, bytes)));
        EXPECT_EQ(TALVDeklarationen::Wintergarten, vorher);
        EXPECT_TRUE(TALVDeklarationen::VorlageDateiname.empty());
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find("\"" + name + "\""), std::string::npos) << meldungen[0].text;
    }
};

const std::string AlteVersionen =
    "Diese Vorlage wurde mit einer Version 1.x oder 2.x des Talvenors erstellt und kann ab Version 4 nicht mehr "
    "geöffnet werden.";

TEST_F(Laden, VersionsSchranke)
{
    const std::string leer = Serialisierung::VorlageBytes(CWintergarten{}, 0);
    struct Fall {
        std::string version, meldung, titel;
    };
    const auto neuer = [](const std::string& v) {
        return "Die Vorlage wurde mit Version " + v + " erstellt und kann in Version 6.04 deshalb nicht geöffnet werden.";
    };
    const Fall faelle[] = {
        {"", AlteVersionen, ""},          {"2.99", AlteVersionen, ""},     {"10.00", AlteVersionen, ""},
        {"6.05", neuer("6.05"), "Fehler"}, {"7.00", neuer("7.00"), "Fehler"}, {"6.02", neuer("6.02"), "Fehler"},
        {"6.03", neuer("6.03"), "Fehler"}, {"5.03", neuer("5.03"), "Fehler"}, {"4.06", neuer("4.06"), "Fehler"},
        {"3.06", neuer("3.06"), "Fehler"}, {"3.1", neuer("3.1"), "Fehler"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.version);
        erwarteAbgelehnt(mitVersion(leer, f.version), "Version.wiv");
        ASSERT_FALSE(meldungen.empty());
        EXPECT_EQ(meldungen[0].text.substr(0, meldungen[0].text.find('\n')), f.meldung);
        EXPECT_EQ(meldungen[0].titel, f.titel);
    }
}

// The three versions of the newest family read the same layout.
TEST_F(Laden, SechserVersionenLesenGleich)
{
    const auto original = ReicherWintergarten();
    const std::string bytes = Serialisierung::VorlageBytes(*original, original->ID_Angebot);
    for (const char* v : {"6.00", "6.01", "6.04"}) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(Serialisierung::VorlageLaden(datei("V.wiv", mitVersion(bytes, v))));
        ErwarteGleichGespeichert(*original, *TALVDeklarationen::Wintergarten);
        EXPECT_EQ(TALVDeklarationen::Wintergarten->FileVersion, v);
    }
}

// Points, nodes and free-facade nodes on a segment removed before saving are stored as segment 0:
// they are left out with one warning, and the rest opens.
TEST_F(Laden, VerweiseAufEntfernteSegmenteWerdenWeggelassen)
{
    auto& wg = *TALVDeklarationen::Wintergarten;
    for (int i = 0; i < 4; ++i) wg.Segmente.Add()->TALV = &wg;
    const auto seg = [&](std::int32_t i) { return wg.Segmente.Item(i); };
    auto b = wg.Balkone.Add();
    for (std::int32_t i : {1, 2, 4, 3}) {
        auto p = b->Poly.Add(0, 0, 0);
        p->Tag = SegmentHandle::AlsTag(seg(i)), p->Tag2 = i;
    }
    for (std::int32_t i : {4, 1}) seg(3)->Knoten.Add(0, 0, 0)->Tag = SegmentHandle::AlsTag(seg(i));
    auto f = seg(1)->Fassaden.Add();
    for (std::int32_t i : {1, 4, 2, 3})
        f->Knoten.insert(f->Knoten.end(), {std::int32_t{7}, i, i, SegmentRef(seg(i)), false, 0.0, 0.0, 0.0});
    wg.Segmente.Entfernen(4);

    ASSERT_TRUE(Serialisierung::VorlageLaden(datei("Entfernt.wiv", Serialisierung::VorlageBytes(wg, 0))));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].art, Meldung::Art::Warnung);
    EXPECT_NE(meldungen[0].text.find("\"Entfernt.wiv\""), std::string::npos);
    const auto& neu = *TALVDeklarationen::Wintergarten;
    ASSERT_EQ(neu.Segmente.Count(), 3);
    EXPECT_EQ(neu.Balkone.Item(1)->Poly.Count(), 3);
    EXPECT_EQ(neu.Segmente.Item(3)->Knoten.Count(), 1);
    const auto& knoten = neu.Segmente.Item(1)->Fassaden.Item(1)->Knoten;
    ASSERT_EQ(knoten.size(), 24u);
    for (std::size_t k = 0; k < knoten.size(); k += 8)
        EXPECT_NE(std::get<SegmentRef>(knoten[k + 3]).lock(), nullptr);
}

// A conservatory without segments is written by the program and opens as an empty one.
TEST_F(Laden, OhneSegmenteLeererWintergarten)
{
    CWintergarten leer;
    leer.Kun_Name = "Leer";
    ASSERT_TRUE(Serialisierung::VorlageLaden(datei("Leer.wiv", Serialisierung::VorlageBytes(leer, 0))));
    EXPECT_TRUE(meldungen.empty());
    const auto& neu = *TALVDeklarationen::Wintergarten;
    EXPECT_EQ(neu.Segmente.Count(), 0);
    EXPECT_EQ(neu.MarkiertesSegment.lock(), nullptr);
    EXPECT_EQ(neu.Kun_Name, "Leer");
}

// Opening starts from a new conservatory: what the file does not hold is not left over from the
// one on screen.
TEST_F(Laden, NichtGespeichertesKommtVomNeuenWintergarten)
{
    auto& alt = *TALVDeklarationen::Wintergarten;
    alt.Ueberschlag = 0.7;
    alt.Px2 = 3;
    alt.Segmente.Add();
    ASSERT_TRUE(Serialisierung::VorlageLaden(datei("Neu.wiv", Serialisierung::VorlageBytes(CWintergarten{}, 0))));
    EXPECT_EQ(TALVDeklarationen::Wintergarten->Ueberschlag, 0);
    EXPECT_EQ(TALVDeklarationen::Wintergarten->Px2, 0);
}

// Names read from a file that become part of a path are single names.
TEST_F(Laden, UnsichereNamenWerdenAbgelehnt)
{
    const std::pair<std::string, std::string> faelle[] = {
        {"..", "/o/tisch.aco"}, {"Möbel/../..", "/o/tisch.aco"}, {"a\\b", "/o/tisch.aco"}, {"Tisch", "/o/.."}};
    for (const auto& [kategorie, datei] : faelle) {
        SCOPED_TRACE(kategorie + " " + datei);
        CWintergarten wg;
        wg.ObjData.Add(datei, 0).Kategorie = kategorie;
        erwarteAbgelehnt(Serialisierung::VorlageBytes(wg, 0));
    }
}

// A file that is no template (a letter renamed to ".wiv") or a damaged one (cut in half, bytes
// after its end, a number no conservatory has) is named so in words a user understands, the
// reader's finding after it where it tells the user something; a length or count the bytes
// happened to hold is no such finding: the sentence stands alone. A file that cannot be read says
// why, and a free facade whose points make no facade is named as the template's own content:
// neither is called damaged.
TEST_F(Laden, KeineOderBeschaedigteVorlageWirdSoGenannt)
{
    const std::string ganz = Serialisierung::VorlageBytes(*ReicherWintergarten(), 0);
    CWintergarten nan;
    nan.Rinnenbreite = std::numeric_limits<double>::quiet_NaN();
    auto zweiPunkte = ReicherWintergarten();
    zweiPunkte->Segmente.Item(9)->Fassaden.Item(1)->Knoten.resize(2 * CFassade::KnotenEintraege);
    const std::string beschaedigt = "ist keine Wintergarten-Vorlage oder ist beschädigt.\n";
    struct Fall {
        std::string name, bytes, satz, einzelheit;
    };
    const Fall faelle[] = {
        {"Brief umbenannt.wiv", "Sehr geehrte Damen und Herren,\nanbei unser Angebot.\n", beschaedigt, ""},
        {"Laenge.wiv", text("6.04") + std::string("\x00\x00\x00\x90", 4), beschaedigt, ""},
        {"Halb.wiv", ganz.substr(0, ganz.size() / 2), beschaedigt, ""},
        {"Verlaengert.wiv", ganz + "x", beschaedigt, "Nach dem Ende der Vorlage folgen weitere Daten."},
        {"Ohne Zahl.wiv", Serialisierung::VorlageBytes(nan, 0), beschaedigt, "Rinnenbreite = NaN"},
        {"Zwei Punkte.wiv", Serialisierung::VorlageBytes(*zweiPunkte, 0), "kann nicht geöffnet werden:\n",
         "Fassade 1: Eine freie Fassade braucht mindestens 3 Punkte."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        erwarteAbgelehnt(f.bytes, f.name);
        if (HasFailure()) return;
        const std::string& meldung = meldungen[0].text;
        const std::string satz = "Die Vorlage \"" + f.name + "\" " + f.satz;
        if (f.einzelheit.empty()) {
            EXPECT_EQ(meldung + "\n", satz);
        } else {
            EXPECT_TRUE(meldung.starts_with(satz)) << meldung;
            EXPECT_NE(meldung.find(f.einzelheit, satz.size()), std::string::npos) << meldung;
        }
        EXPECT_EQ(meldungen[0].titel, "Fehler");
        EXPECT_EQ(meldungen[0].art, Meldung::Art::Fehler);
    }
    // A file that is not there is no damaged one.
    meldungen.clear();
    EXPECT_FALSE(Serialisierung::VorlageLaden((ordner / "Fehlt.wiv").string()));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.starts_with("Die Vorlage \"Fehlt.wiv\" kann nicht geöffnet werden:\n"))
        << meldungen[0].text;
}

// A file name is the text after the last separator of either kind, or the whole text.
TEST(DateinameAusPfad, BeideTrenner)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"C:\\Talv\\Objekte\\Tisch.aco", "Tisch.aco"}, {"/opt/objekte/Tisch.aco", "Tisch.aco"},
        {"a/b\\c.aco", "c.aco"}, {"Tisch.aco", "Tisch.aco"}, {"ordner/", ""}, {"", ""}};
    for (const auto& [pfad, name] : faelle) EXPECT_EQ(Serialisierung::DateinameAusPfad(pfad), name) << pfad;
}

// A failed save says so, keeps the file that stood there, and the program goes on.
TEST_F(Laden, GescheitertesSpeichernBehaeltAlteDatei)
{
    const auto fehlenderOrdner = (ordner / "fehlt" / "x.wiv").string();
    EXPECT_FALSE(Serialisierung::VorlageSpeichern(fehlenderOrdner));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("\"x.wiv\""), std::string::npos);
    EXPECT_NE(meldungen[0].text.find("Der Ordner existiert nicht."), std::string::npos) << meldungen[0].text;
    EXPECT_FALSE(std::filesystem::exists(fehlenderOrdner));

    // The system's reason in German, never in its English ("File name too long").
    meldungen.clear();
    EXPECT_FALSE(Serialisierung::VorlageSpeichern((ordner / (std::string(252, 'x') + ".wiv")).string()));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("Der Dateiname ist zu lang."), std::string::npos) << meldungen[0].text;

    const auto geschuetzt = ordner / "geschuetzt";
    std::filesystem::create_directories(geschuetzt);
    const auto alt = (geschuetzt / "alt.wiv").string();
    testsupport::writeFile(alt, "alte Vorlage");
    meldungen.clear();
    testsupport::alsGewoehnlicherBenutzer({ordner.path(), geschuetzt}, [&] {
        std::filesystem::permissions(geschuetzt, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(Serialisierung::VorlageSpeichern(alt));
        std::filesystem::permissions(geschuetzt, std::filesystem::perms::owner_all);
    });
    EXPECT_EQ(testsupport::readFile(alt), "alte Vorlage");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("Berechtigung"), std::string::npos) << meldungen[0].text;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(geschuetzt), std::filesystem::directory_iterator{}), 1);

    // A write-protected template is not replaced without a user to ask.
    std::filesystem::permissions(alt, std::filesystem::perms::owner_read);
    meldungen.clear();
    EXPECT_FALSE(Serialisierung::VorlageSpeichern(alt));
    EXPECT_EQ(testsupport::readFile(alt), "alte Vorlage");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].text.find("schreibgeschützt"), std::string::npos) << meldungen[0].text;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(geschuetzt), std::filesystem::directory_iterator{}), 1);
}

// The header the browser shows, for each family's place of the offer id; a damaged or unknown
// file gives no header and a reason.
TEST_F(Laden, KopfDerVorlage)
{
    CWintergarten wg;
    wg.Kun_Name = "Müller", wg.Angebotsnummer = "A1", wg.Angebotsdatum = "12.12.2026", wg.Profilsystem = "Holz 68";
    const auto sechs = Serialisierung::VorlagenKopfLesen(datei("K6.wiv", Serialisierung::VorlageBytes(wg, 42)));
    ASSERT_TRUE(sechs);
    EXPECT_EQ(sechs->Version, "6.04");
    EXPECT_EQ(sechs->Kun_Name, "Müller");
    EXPECT_EQ(sechs->Angebotsnummer, "A1");
    EXPECT_EQ(sechs->Angebotsdatum, "12.12.2026");
    EXPECT_EQ(sechs->Profilsystem, "Holz 68");
    EXPECT_EQ(sechs->ID_Angebot, 42);

    // 5.x: the profile texts and the perspective flag before the offer id; 4.x: the id first.
    std::string fuenf = text("5.01") + text("PS");
    for (int i = 0; i < 14; ++i) fuenf += text("");
    fuenf += std::string("\xFF\xFF\x11\0\0\0", 6);
    const auto k5 = Serialisierung::VorlagenKopfLesen(datei("K5.wiv", fuenf));
    ASSERT_TRUE(k5);
    EXPECT_EQ(k5->Profilsystem, "PS");
    EXPECT_EQ(k5->ID_Angebot, 0x11);
    const auto k4 = Serialisierung::VorlagenKopfLesen(datei("K4.wiv", text("4.02") + std::string("\x09\0\0\0", 4)));
    ASSERT_TRUE(k4);
    EXPECT_EQ(k4->ID_Angebot, 9);
    const auto k3 = Serialisierung::VorlagenKopfLesen(datei("K3.wiv", text("3.05")));
    ASSERT_TRUE(k3);
    EXPECT_FALSE(k3->ID_Angebot);

    for (const auto& kaputt : {Serialisierung::VorlageBytes(wg, 1).substr(0, 30), text("9.99"), std::string("\xFF\xFF\xFF\xFF")}) {
        std::string grund;
        EXPECT_FALSE(Serialisierung::VorlagenKopfLesen(datei("Kk.wiv", kaputt), &grund));
        EXPECT_FALSE(grund.empty());
    }
    std::string grund;
    EXPECT_FALSE(Serialisierung::VorlagenKopfLesen((ordner / "fehlt.wiv").string(), &grund));
    EXPECT_FALSE(grund.empty());
}

// A pipe or device under a template's name is refused at once, saying what it is: before, a pipe
// kept the program in open() for good (opening, the browser's delete, saving over it) and
// /dev/zero's header was blamed on an old version.
TEST_F(Laden, PipesAndDevicesAreRefusedAtOnce)
{
    testsupport::Fifo pipe("Pipe.wiv");
    std::filesystem::create_symlink("/dev/zero", ordner / "Null.wiv");
    const std::pair<std::filesystem::path, std::string> faelle[] = {
        {pipe.path(), "Sie ist eine benannte Pipe (FIFO) und keine gewöhnliche Datei."},
        {ordner / "Null.wiv", "Sie ist eine Gerätedatei und keine gewöhnliche Datei."},
    };
    for (const auto& [pfad, art] : faelle) {
        SCOPED_TRACE(pfad.string());
        std::string grund;
        bool kopf = true, geladen = true;
        meldungen.clear();
        EXPECT_TRUE(testsupport::endetRechtzeitig(
            [&] {
                kopf = Serialisierung::VorlagenKopfLesen(pfad.string(), &grund).has_value();
                geladen = Serialisierung::VorlageLaden(pfad.string());
            },
            {pipe.path()}));
        EXPECT_FALSE(kopf);
        EXPECT_EQ(grund, art);
        EXPECT_FALSE(geladen);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].text.find(art), std::string::npos) << meldungen[0].text;
    }
}

} // namespace

