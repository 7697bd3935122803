// The window-type area of frmKalkEinstell: the profile systems of the window-type database, their
// window types with picture and price table, the assignment of a price table to a type; and the
// profile-system editor opened for prices only.
#include "ui/calculation/frmKalkEinstell.h"
#include "ui/common/Bilddatei.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "offers/Tabellenmeldung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>

namespace T = TALVDeklarationen;

void frmKalkEinstell::ProfilsystemeSetzen(const std::vector<std::string>& systeme)
{
    const QSignalBlocker ruhe(Combo5);
    Combo5->clear();
    for (const auto& s : systeme) Combo5->addItem(QString::fromStdString(s));
    Combo5->setCurrentIndex(-1);
}

void frmKalkEinstell::Combo5_Click()
{
    const std::string system = Combo5->currentText().toStdString();
    if (system.empty()) return;
    typentabelle_ = Typenpreistabellen::Typentabelle(system);
    FuelleListeFenstertypen();
}

void frmKalkEinstell::FuelleListeFenstertypen()
{
    {
        const QSignalBlocker ruhe(List2);
        List2->clear();
    }
    typen_.clear();
    Picture2->clear();
    Text31->clear();
    const auto typen = Typenpreistabellen::TypenLesen(typentabelle_);
    if (!typen) {
        Tabellenmeldung::TabelleFehlt(typentabelle_, T::PfadStammdatenbank);
        return;
    }
    typen_ = *typen;
    {
        const QSignalBlocker ruhe(List2);
        for (const auto& t : typen_) List2->addItem(QString::fromStdString(t.BezeichnungZ1));
    }
    if (!typen_.empty()) {
        List2->setCurrentRow(0);
        List2_Click();
    }
}

void frmKalkEinstell::fenstertypenZeigen(int k)
{
    if (k < 0 || k >= static_cast<int>(typen_.size())) return;
    const auto& typ = typen_[k];
    // A type without picture or price table shows empty boxes, without a message.
    const QPixmap bild = QPixmap::fromImage(Bilddatei::Lesen(QString::fromStdString(T::PicPfad + typ.Bitmap)));
    if (typ.Bitmap.empty() || bild.isNull()) Picture2->clear();
    else Picture2->setPixmap(bild);
    Text31->setText(QString::fromStdString(Typenpreistabellen::Anzeigename(typ.Preistabelle)));
}

void frmKalkEinstell::List2_Click() { fenstertypenZeigen(List2->currentRow()); }

// The table chosen in the manager is written to the type at once; with none chosen the type
// keeps its table and the box shows that table's current name.
void frmKalkEinstell::Command4_Click()
{
    const int k = List2->currentRow();
    const bool gewaehlt = k >= 0 && k < static_cast<int>(typen_.size());
    const std::string bisher = gewaehlt ? typen_[k].Preistabelle : std::string();
    const auto [name, tabName] = Tabellenwahl(this, bisher);
    if (gewaehlt && !tabName.empty() && tabName != bisher) {
        if (Typenpreistabellen::Zuweisen(typentabelle_, typen_[k].ID, tabName)) typen_[k].Preistabelle = tabName;
        else
            Meldung::Zeigen(Funktionen::Uebersetze("Die Preistabelle konnte dem Fenstertyp nicht zugewiesen werden."),
                            "", Meldung::Art::Fehler);
    }
    if (gewaehlt) fenstertypenZeigen(k);
}

void frmKalkEinstell::Command5_Click()
{
    const std::string system = Combo1->currentText().toStdString();
    if (system.empty() || !ProfilpreiseBearbeiten) return;
    ProfilpreiseBearbeiten(this, system);
}
