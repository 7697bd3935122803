// The profile-system editor on the display: what it shows, adding, saving and deleting a
// profile, the profile in use, and the price-only opening. Picture: profiledit.png.
#include "ProfilDialogUmgebung.h"
#include "ui/profiles/frmProfilEdit.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using profiltest::ProfilDialogUmgebung;

namespace {

// Tests the profile editor of one profile system: what it shows when opened, how it adds, saves
// and deletes profiles, which names it refuses, how it treats the profile in use, and its
// price-only mode. The fixture builds the editor over the environment's wg. It replaces the
// editor's Eingabe and Frage callbacks, so every name prompt returns antwort and every yes/no
// question returns ja. Messages the editor raises collect in meldungen, which the tests clear
// between cases.
QString q(const char* s) { return QString::fromUtf8(s); }

// antwort and ja are read only when the editor asks, so a test may change them after oeffnen and
// before the click that triggers the question.
struct ProfilEdit : ProfilDialogUmgebung {
    std::unique_ptr<frmProfilEdit> e;
    std::string antwort;
    bool ja = true;

    void oeffnen(const char* system = "Holz 68", bool nurPreise = false)
    {
        // Assigning the unique_ptr destroys the editor before it, so a second call opens a fresh
        // editor that reads the system file again.
        e = std::make_unique<frmProfilEdit>(nullptr, wg, system, nurPreise);
        e->Eingabe = [this](const std::string&, const std::string&) { return antwort; };
        e->Frage = [this](const std::string&) { return ja; };
    }
    int zeile(const char* name) const
    {
        const auto t = e->List1->findItems(q(name), Qt::MatchExactly);
        // Gives -1 when no item matches the text exactly, so a test can check that a name has
        // gone.
        return t.isEmpty() ? -1 : e->List1->row(t.front());
    }
};

TEST_F(ProfilEdit, OpensWithTheSystemsProfilesAndTheFirstChosen)
{
    oeffnen();
    EXPECT_EQ(e->Label1->text(), q("Holz 68"));
    EXPECT_EQ(e->List1->count(), 16);
    EXPECT_EQ(e->List1->currentRow(), 0);
    EXPECT_EQ(e->Text1->text(), q("100"));
    EXPECT_EQ(e->Text2->text(), q("140"));
    // Either decimal mark is accepted, so the check holds under any locale.
    EXPECT_TRUE(e->Text3->text() == q("49,00") || e->Text3->text() == q("49.00")) << e->Text3->text().toStdString();
    EXPECT_TRUE(e->Text1->isEnabled());
    EXPECT_TRUE(e->Command4->isDefault());
    e->show();
    e->grab().save(testsupport::ablage("profiledit.png"));
}

TEST_F(ProfilEdit, NewSaveAndDeleteWriteTheSystemFile)
{
    oeffnen();
    antwort = "Sparren 99x99";
    e->Command1->click();
    // The new profile joins the 16 as row 16 and becomes current, with its boxes starting at 0.
    ASSERT_EQ(e->List1->count(), 17);
    EXPECT_EQ(e->List1->currentItem()->text(), q("Sparren 99x99"));
    EXPECT_EQ(e->Text1->text(), q("0"));

    e->Text1->setText(q("99"));
    e->Text2->setText(q("99"));
    e->Text3->setText(q("12.5"));
    e->Command2->click();
    EXPECT_TRUE(meldungen.empty());
    // Moving away and back reloads the boxes from what was stored, so the next check sees the
    // saved 99 and not the typed text.
    e->List1->setCurrentRow(0);
    e->List1->setCurrentRow(16);
    EXPECT_EQ(e->Text1->text(), q("99"));

    // A refused height writes nothing and puts the focus there.
    e->Text1->setText(q("50"));
    e->Text2->setText(q("-1"));
    e->Command2->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Ungültiger Wert");
    e->List1->setCurrentRow(0);
    e->List1->setCurrentRow(16);
    // The typed width 50 was not stored, because the save failed on the height.
    EXPECT_EQ(e->Text1->text(), q("99"));

    meldungen.clear();
    e->Command3->click();
    EXPECT_EQ(e->List1->count(), 16);
    EXPECT_EQ(zeile("Sparren 99x99"), -1);
    EXPECT_EQ(e->List1->currentRow(), 0);
    // A fresh editor reads the same file.
    oeffnen();
    EXPECT_EQ(e->List1->count(), 16);
}

TEST_F(ProfilEdit, RefusedNamesAndAProfileInUseChangeNothing)
{
    wg.Profil_Sparren = "Sparren 60x140";
    oeffnen();
    // An empty answer adds nothing and raises no message.
    const struct { const char* name; const char* meldung; } faelle[] = {
        {"Traufe 100x140", "Der Name ist schon vorhanden"},
        {"123456789012345678901", "Der Name ist zu lang."},
        {"", nullptr},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        antwort = f.name;
        e->Command1->click();
        EXPECT_EQ(e->List1->count(), 16) << f.name;
        EXPECT_EQ(meldungen.size(), f.meldung ? 1u : 0u) << f.name;
        if (f.meldung && !meldungen.empty()) { EXPECT_EQ(meldungen[0], f.meldung); }
    }
    meldungen.clear();
    ja = false; // said before the question: the answer does not matter
    e->List1->setCurrentRow(zeile("Sparren 60x140"));
    e->Command3->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Dieses Profil wird gerade verwendet.");
    EXPECT_EQ(e->List1->count(), 16);
    // No: nothing deleted.
    e->List1->setCurrentRow(0);
    // Row 0 is not in use, so the question is asked; ja is false, so nothing is deleted.
    e->Command3->click();
    EXPECT_EQ(e->List1->count(), 16);
}

TEST_F(ProfilEdit, ThePriceOnlyOpeningDisablesWidthAndHeight)
{
    // The price-only opening is tried on another system, which must still list at least one
    // profile.
    oeffnen("Aluminium 60", true);
    EXPECT_FALSE(e->Text1->isEnabled());
    EXPECT_FALSE(e->Text2->isEnabled());
    EXPECT_TRUE(e->Text3->isEnabled());
    EXPECT_GT(e->List1->count(), 0);
}

} // namespace
