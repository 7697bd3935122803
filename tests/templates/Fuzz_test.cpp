// Damaged template files: every truncation, random bytes and flipped bits, and files holding
// each segment value at the edge of the panel's range and one step beyond. The loader never
// crashes or hangs, keeps the conservatory on screen when it refuses a file and then names the
// file in its message; a file it takes is rebuilt within a time and a memory bound.
#include "VorlagenTestumgebung.h"

#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "model/SegmentParameter.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "scene/SzenenZustand.h"
#include "segments/SegmentRegistrierung.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <chrono>
#include <random>

namespace {

class Fuzz : public VorlagenTest, protected KopflosesProgramm {
protected:
    testsupport::TempDir ordner;
    std::shared_ptr<CWintergarten> original;
    std::string gut;
    std::string pfad;

    void SetUp() override
    {
        VorlagenTest::SetUp();
        Einrichten();
        original = ReicherWintergarten();
        gut = Serialisierung::VorlageBytes(*original, 1);
        pfad = (ordner / "Fuzz.wiv").string();
        CWintergarten::ModellEinsetzen(original);
    }

    // Opens bytes; true when the file was taken. A refusal keeps the model and names the file.
    bool oeffnen(const std::string& bytes)
    {
        testsupport::writeFile(pfad, bytes);
        meldungen.clear();
        const testsupport::Rechenzeit uhr(std::chrono::seconds(2));
        const bool ok = Serialisierung::VorlageLaden(pfad);
        EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(2)));
        if (ok) {
            neuAufbauen();
            CWintergarten::ModellEinsetzen(original);
            return true;
        }
        EXPECT_EQ(TALVDeklarationen::Wintergarten, original);
        EXPECT_EQ(original->Segmente.Count(), static_cast<std::int32_t>(AlleSegmentarten().size()));
        EXPECT_EQ(meldungen.size(), 1u);
        if (!meldungen.empty()) {
            EXPECT_NE(meldungen.back().text.find("\"Fuzz.wiv\""), std::string::npos) << meldungen.back().text;
        }
        return false;
    }

    // The taken file rebuilt as the program does after opening: within a second, with a bounded
    // number of parts, and the process never above its memory bound.
    void neuAufbauen()
    {
        const testsupport::Rechenzeit uhr(std::chrono::seconds(1));
        auto& wg = *TALVDeklarationen::Wintergarten;
        // Dimension lines have a benchmark of their own; here they would only cost time.
        auto& w = wg.Szenenwerte;
        w.MasseVonLinks = w.MasseVonOben = w.MasseVonRechts = w.MasseVonVorne = 0;
        wg.Aktualisieren();
        EXPECT_TRUE(uhr.innerhalb(std::chrono::seconds(1)));
        std::int64_t teile = 0;
        for (const auto& s : wg.Segmente) teile += s->Einzelteile.Count();
        EXPECT_LT(teile, 50000);
        rusage verbrauch{};
        getrusage(RUSAGE_SELF, &verbrauch);
        EXPECT_LT(verbrauch.ru_maxrss, 1024L * 1024) << "kB"; // 1 GB
        Szene().Preview1->ClearScene();
    }

    // The reader alone, for the many cases: a refusal is a TalvError with a reason, nothing else.
    static bool lesen(const std::string& bytes)
    {
        try {
            return Serialisierung::VorlageLesen(bytes) != nullptr;
        } catch (const TalvError& e) {
            EXPECT_FALSE(e.description.empty());
            return false;
        }
    }
};

// A cut file ends before its last field. Every length of the first two kilobytes (the header,
// the fixed groups, the plates and the first segments) and every third one after them goes
// through the reader, every 37th through the file and the swap.
TEST_F(Fuzz, KuerzungenWerdenAbgelehnt)
{
    for (std::size_t n = 0; n < gut.size(); n += n < 2048 ? 1 : 3) {
        ASSERT_FALSE(lesen(gut.substr(0, n))) << n;
        if (n % 37 == 0) { ASSERT_FALSE(oeffnen(gut.substr(0, n))) << n; }
    }
    EXPECT_TRUE(oeffnen(gut));
}

TEST_F(Fuzz, ZufaelligeBytes)
{
    std::mt19937 zufall(1234);
    for (int i = 0; i < 300; ++i) {
        std::string bytes(zufall() % 3000, '\0');
        for (auto& b : bytes) b = static_cast<char>(zufall());
        // Half of them behind a valid version, so they reach the reader.
        if (i % 2) bytes = gut.substr(0, 8 + zufall() % 200) + bytes;
        if (i % 5 == 0) oeffnen(bytes);
        else lesen(bytes);
        if (HasFailure()) return;
    }
}

TEST_F(Fuzz, GekippteBits)
{
    std::mt19937 zufall(99);
    int genommen = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = gut;
        for (unsigned k = 0; k <= zufall() % 3; ++k) bytes[zufall() % bytes.size()] ^= static_cast<char>(1u << (zufall() % 8));
        genommen += i % 20 == 0 ? oeffnen(bytes) : lesen(bytes);
        if (HasFailure()) return;
    }
    // Most flips land in numbers, which any value fits.
    EXPECT_GT(genommen, 0);
}

// Each value of a segment whose model uses it, at both ends of the panel's range (taken and
// rebuilt) and one step beyond them (refused, naming the segment).
TEST_F(Fuzz, GrenzenUndEinSchrittDarueber)
{
    namespace SP = SegmentParameter;
    for (std::int32_t i = 1; i <= original->Segmente.Count(); ++i) {
        const auto& s = *original->Segmente.Item(i);
        for (const int nummer : SP::GenutzteZeilen(s)) {
            const SP::Zeile& z = *SP::ZeileVon(nummer);
            if (!z.bereich) continue;
            const SP::Grenzen g = SP::GrenzenVon(nummer, s);
            const double schritt = 1; // a millimetre, a field, a degree
            for (const auto& [wert, gueltig] : {std::pair{g.unten, true}, {g.oben, true}, {g.unten - schritt, false},
                                                {g.oben + schritt, false}}) {
                SCOPED_TRACE(s.Bezeichnung + " " + z.glied + " " + std::to_string(wert));
                auto kopie = Serialisierung::VorlageLesen(gut);
                CSegment& k = *kopie->Segmente.Item(i);
                if (z.laenge) k.*(z.laenge) = z.art == SP::Art::Laenge ? wert / 1000 : wert;
                else k.*(z.anzahl) = static_cast<std::int32_t>(wert);
                const bool genommen = oeffnen(Serialisierung::VorlageBytes(*kopie, 1));
                if (HasFailure()) return;
                if (genommen) {
                    EXPECT_TRUE(gueltig);
                    continue;
                }
                const std::string& text = meldungen.back().text;
                EXPECT_NE(text.find("Segment " + std::to_string(i) + " (\""), std::string::npos) << text;
                // At its bound the value itself is accepted; only a partner whose range does not
                // mirror this one (a kink box of an end closure) may refuse the file. One step
                // beyond, the message names this member or the partner whose range it leaves.
                if (gueltig) { EXPECT_EQ(text.find(std::string("): ") + z.glied + " = "), std::string::npos) << text; }
            }
        }
    }
}

} // namespace
