// Damaged template files: every truncation, random bytes and flipped bits. The loader never
// crashes or hangs, keeps the conservatory on screen when it refuses a file and then names the
// file in its message.
#include "VorlagenTestumgebung.h"

#include "support/TestSupport.h"

#include <chrono>
#include <random>

namespace {

class Fuzz : public VorlagenTest {
protected:
    testsupport::TempDir ordner;
    std::shared_ptr<CWintergarten> original;
    std::string gut;
    std::string pfad;

    void SetUp() override
    {
        VorlagenTest::SetUp();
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
        const auto anfang = std::chrono::steady_clock::now();
        const bool ok = Serialisierung::VorlageLaden(pfad);
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(2));
        if (ok) {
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
        if (n % 37 == 0) ASSERT_FALSE(oeffnen(gut.substr(0, n))) << n;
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

} // namespace
