#include "platform/common/Programmzustand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Werte {
    int zahl = 7;
    std::vector<std::string> liste;
};

// Holds a value that cannot be assigned (as an object owning a lock file).
struct NurEinmal {
    std::unique_ptr<int> wert = std::make_unique<int>(1);
    NurEinmal() = default;
    NurEinmal(const NurEinmal&) = delete;
    NurEinmal& operator=(const NurEinmal&) = delete;
};

class Dienst : public Installierbar<Dienst> {
public:
    virtual ~Dienst() = default;
    virtual std::string name() const { return "Vorgabe"; }
    int zaehler = 0;
};

class EigenerDienst : public Dienst {
public:
    std::string name() const override { return "eigen"; }
};

} // namespace

// An assignable object stays where it is, so a reference kept across the reset still reaches it;
// one that cannot be assigned is made anew. Both come back fresh.
TEST(Programmzustand, EinzelnKommtFrischZurueck)
{
    Werte& w = Programmzustand::Einzeln<Werte>();
    w.zahl = 99;
    w.liste.push_back("x");
    *Programmzustand::Einzeln<NurEinmal>().wert = 5;

    ProgrammzustandZuruecksetzen();

    EXPECT_EQ(&Programmzustand::Einzeln<Werte>(), &w);
    EXPECT_EQ(w.zahl, 7);
    EXPECT_TRUE(w.liste.empty());
    EXPECT_EQ(*Programmzustand::Einzeln<NurEinmal>().wert, 1);
}

// Installed, replaced, uninstalled and reset: the default is a fresh one each time it returns.
TEST(Programmzustand, InstallierbarKehrtZurVorgabeZurueck)
{
    Dienst::Aktuell().zaehler = 3;
    EXPECT_EQ(Dienst::Aktuell().name(), "Vorgabe");

    Dienst::Setzen(std::make_shared<EigenerDienst>());
    EXPECT_EQ(Dienst::Aktuell().name(), "eigen");
    Dienst::Setzen(nullptr);
    EXPECT_EQ(Dienst::Aktuell().name(), "Vorgabe");
    EXPECT_EQ(Dienst::Aktuell().zaehler, 0);

    Dienst::Setzen(std::make_shared<EigenerDienst>());
    ProgrammzustandZuruecksetzen();
    EXPECT_EQ(Dienst::Aktuell().name(), "Vorgabe");
}

// A place made while the reset runs (a fresh default that asks for another place) is fresh
// already and is not disturbed; the places reset later still are. The reset that makes it is
// registered once and acts only when the test arms it (a registration stays for the whole run), and
// the place it makes is new each time, so the test holds when it runs again in the same process.
TEST(Programmzustand, EinOrtDerBeimZuruecksetzenEntstehtStoertNicht)
{
    struct Frueher {
        int wert = 0;
    };
    Programmzustand::Einzeln<Frueher>().wert = 1;
    static bool scharf;
    static int aufrufe;
    static int spaeter; // the place the reset makes
    static const bool angemeldet = [] {
        Programmzustand::Anmelden([] {
            if (!scharf) return;
            scharf = false;
            ++aufrufe;
            Programmzustand::Anmelden([] { spaeter = 0; });
            spaeter = 2;
        });
        return true;
    }();
    ASSERT_TRUE(angemeldet);
    scharf = true;
    aufrufe = 0;
    ProgrammzustandZuruecksetzen();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(spaeter, 2);
    EXPECT_EQ(Programmzustand::Einzeln<Frueher>().wert, 0);
}
