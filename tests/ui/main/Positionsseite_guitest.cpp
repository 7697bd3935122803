// The positions tab "Unterbauten" in the running main window: the catalogue's series and type
// pictures, and the marking buttons walking the front facade's elements. The catalogue is the
// demo one, copied into the test's folder. Pictures: positionsseite.png and
// positionsseite_eingefuegt.png (a window inserted by a double click).
#include "Demovorlagen.h"
#include "HauptfensterTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "platform/db/Connection.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "windows/CFenster.h"
#include "geometry/ColPunkt.h"
#include "platform/player/O2CPlayer.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/FassadenFunktionen.h"
#include "offers/Positionsbearbeitung.h"
#include "support/AnderesProgramm.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/main/frmAssiVorschauPositionen.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/windowdialogs/frmFensterBearbeiten.h"
#include "ui/windowdialogs/BildflaecheAnzeige.h"
#include "ui/windowdialogs/GitterModell.h"
#include "ui/windowdialogs/VersteckteDialoge.h"
#include "ui/windowdialogs/frmZubehoer.h"
#include "ui/windowdialogs/frmZubehoerBearbeiten.h"
#include "offers/Zubehoerdialog.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Angebotstabellen.h"
#include "ui/windowdialogs/FrmFeldaufteilung.h"
#include "ui/windowdialogs/frmSprossenbild.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <utility>
#include <functional>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

struct Positionsseitentest : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Data" / "talv-unterbau.mdb")) << "kein Programmordner in " << laufzeitOrdner();
        fs::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        Demovorlagen::ProgrammordnerSetzen(laufzeitOrdner().string());
        for (const char* datei : {"hersteller.ini", "talv-unterbau.mdb"})
            fs::copy_file(laufzeitOrdner() / "Data" / datei, ordner / datei);
        T::PfadAuftragsdaten.clear(); // no offers: the tab shows the catalogue and the marking
        T::DatenPfad = ordner.str();
        T::PicPfad = (laufzeitOrdner() / "Pic").string() + "/";
        neuesModell();
        f = gestartetesHauptfenster();
    }
    void TearDown() override
    {
        f.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
        aufraeumen();
    }
    std::shared_ptr<CFassadenelement> markiert() const { return ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock(); }

    // The demo order and accessory databases in the test's folder and a new offer; the main
    // window shown on the positions tab.
    Positionsseite& angebotAnlegen()
    {
        for (const char* datei : {"Auftragsdaten.mdb", "Zubehoer.mdb"})
            fs::copy_file(laufzeitOrdner() / "Data" / datei, ordner / datei);
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::PfadZubehoer = (ordner / "Zubehoer.mdb").string();
        FeDiFunktionen::NeuerVorgang();
        Positionsbearbeitung::Aktuell().InitPositionsbearbeitungsOberflaeche();
        f->show();
        f->SSTab1->setCurrentIndex(0);
        return *f->Positionen;
    }
    // A double click on the type of that name of the series puts it into the marked element.
    void typEinsetzen(Positionsseite& s, const char* serie, const char* typ)
    {
        s.ComboProfilreihen->setCurrentIndex(s.ComboProfilreihen->findText(serie));
        const auto typen = s.ListViewTypen->findItems(typ, Qt::MatchExactly);
        ASSERT_EQ(typen.size(), 1);
        s.ListViewTypen->setCurrentItem(typen.first());
        emit s.ListViewTypen->itemDoubleClicked(typen.first());
        QApplication::processEvents();
    }
    // A "Dreh-Kipp rechts" of the demo catalogue in the marked element.
    void fensterEinfuegen()
    {
        T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
        typEinsetzen(angebotAnlegen(), "Nordholz IV 68", "Dreh-Kipp rechts");
    }
};

TEST_F(Positionsseitentest, ZeigtDieTypenbilderDerErstenProfilreihe)
{
    Positionsseite& s = *f->Positionen;
    const auto& katalog = Positionsbearbeitung::Aktuell().Katalog;
    EXPECT_TRUE(s.ComboHersteller->isHidden());
    ASSERT_GT(s.ComboProfilreihen->count(), 0);
    EXPECT_EQ(s.ComboProfilreihen->currentIndex(), 0);
    ASSERT_FALSE(katalog.Typen.empty());
    ASSERT_EQ(s.ListViewTypen->count(), int(katalog.Typen.size()));
    EXPECT_EQ(s.ListViewTypen->viewMode(), QListView::IconMode);
    // A caption wraps at the width of its picture's place: every word fits there, and the grid
    // holds the caption's lines (no "Festvergl…").
    const QFontMetrics fm(s.ListViewTypen->font());
    const int spalte = s.ListViewTypen->iconSize().width();
    for (int i = 0; i < s.ListViewTypen->count(); ++i) {
        const QString name = s.ListViewTypen->item(i)->text();
        EXPECT_EQ(name.toStdString(), katalog.Typen[std::size_t(i)].BezeichnungZ1);
        EXPECT_FALSE(s.ListViewTypen->item(i)->icon().isNull()) << i;
        for (const QString& wort : name.split(' ', Qt::SkipEmptyParts))
            EXPECT_LE(fm.horizontalAdvance(wort), spalte) << wort.toStdString();
        EXPECT_LE(fm.boundingRect(QRect(0, 0, spalte, 1000), Qt::TextWordWrap, name).height() + s.ListViewTypen->iconSize().height(),
                  s.ListViewTypen->gridSize().height())
            << name.toStdString();
    }
    // The list's choice is what the positions work sees.
    s.ListViewTypen->setCurrentRow(2);
    EXPECT_EQ(Positionsbearbeitung::Aktuell().Oberflaeche().GewaehlterTyp(), 3);
    EXPECT_EQ(Positionsbearbeitung::Aktuell().Oberflaeche().ComboProfilreihenText(),
              s.ComboProfilreihen->currentText().toStdString());
    EXPECT_EQ(s.Command5->toolTip().toStdString(), "Markierung bewegen");
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

TEST_F(Positionsseitentest, TabUndPfeileMarkierenDieElementeDerFront)
{
    const auto fassade = T::Wintergarten->Segmente.Item(1)->GetErsteFassade(false);
    while (fassade->Fassadenelemente.Count() < 3) FassadenFunktionen::ElementHinzufuegen(*fassade);
    f->show();
    f->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(markiert(), fassade->Fassadenelemente.Item(1));
    EXPECT_GT(ModellUmgebung::Aktuell().ID_MarkiertesFassadenelement, 0);
    Positionsseite& s = *f->Positionen;
    // The model sees the positions list through the window: marking the element of position 5
    // makes its row current.
    auto& liste = Positionsbearbeitung::Aktuell().GridPositionen;
    for (const char* id : {"4", "5"}) liste.AddItem(id);
    fassade->Fassadenelemente.Item(2)->ID_Position = 5;
    s.Command5->click();
    EXPECT_EQ(ModellUmgebung::Aktuell().PositionenZeilen(), 3);
    EXPECT_EQ(ModellUmgebung::Aktuell().PositionenZeile(), 2);
    EXPECT_EQ(ModellUmgebung::Aktuell().PositionenId(2), "5");
    s.Command5->click();
    EXPECT_EQ(markiert(), fassade->Fassadenelemente.Item(3));
    s.Command5->click(); // one facade: round to its first element
    EXPECT_EQ(markiert(), fassade->Fassadenelemente.Item(1));
    s.Command1->click();
    EXPECT_EQ(markiert(), fassade->Fassadenelemente.Item(3));
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::ablage("positionsseite.png")));

    f->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(markiert());
    EXPECT_EQ(ModellUmgebung::Aktuell().ID_MarkiertesFassadenelement, 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// With the demo order and accessory databases, a double click on a type puts a priced window
// with its standard accessories into the marked element of the lean-to and lists it.
TEST_F(Positionsseitentest, DoppelklickSetztEinGepreistesFensterInDenAnbau)
{
    // The accessory dialog with its price label, loaded hidden as the start loads it.
    VersteckteDialoge::Laden();
    ASSERT_NE(VersteckteDialoge::Fenster("frmZubehoer"), nullptr);
    auto* preis = VersteckteDialoge::Fenster("frmZubehoer")->findChild<QLabel*>("Label1");
    Positionsseite& s = angebotAnlegen();
    auto& arbeit = Positionsbearbeitung::Aktuell();
    typEinsetzen(s, "Nordholz IV 68", "Dreh-Kipp rechts");

    const auto element = markiert();
    ASSERT_TRUE(element);
    EXPECT_GT(element->ID_Position, 0) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(T::FensterAufgebaut);
    EXPECT_GT(element->O2Cids.size(), 3u);
    const auto& liste = arbeit.GridPositionen;
    ASSERT_EQ(liste.Rows(), 2);
    EXPECT_EQ(liste.Zahl(1, "ID"), element->ID_Position);
    EXPECT_EQ(liste.Text(1, "Positionsnummer"), "01");
    ASSERT_TRUE(liste.Zahl(1, "GPinklZubehoer").has_value());
    EXPECT_GT(*liste.Zahl(1, "GPinklZubehoer"), 0);
    EXPECT_GT(arbeit.GridZubehoer.Rows(), 1); // the type's roller shutter package
    EXPECT_FALSE(preis->text().isEmpty()); // the price label followed the pricing
    VersteckteDialoge::Entladen();
    // Without the red marking in front of it, the window shows with its shutter box, rails and sill.
    arbeit.MarkiereFassadenelement(0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::ablage("positionsseite_eingefuegt.png")));
}

// A window set in while another program holds the order database (it writes, or only reads) is
// refused whole at once: the element keeps the window it holds, built, the positions list stays,
// and the user reads once that the database is in use, not once for each step of the insertion.
TEST_F(Positionsseitentest, DoppelklickBeiBelegterDatenbankWirdGanzAbgewiesen)
{
    Positionsseite& s = angebotAnlegen();
    T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
    typEinsetzen(s, "Nordholz IV 68", "Dreh-Kipp links");
    const auto element = markiert();
    ASSERT_TRUE(element);
    const std::int32_t position = element->ID_Position;
    ASSERT_GT(position, 0) << (meldungen.empty() ? "" : meldungen.front());
    const auto& liste = Positionsbearbeitung::Aktuell().GridPositionen;
    FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->setBusyTimeout(0);
    for (const char* art : {"EXCLUSIVE", "IMMEDIATE"}) {
        SCOPED_TRACE(art);
        meldungen.clear();
        {
            const testsupport::AnderesProgrammHaelt haelt(T::PfadAuftragsdaten, art);
            typEinsetzen(s, "Nordholz IV 68", "Dreh-Kipp rechts");
        }
        ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
        EXPECT_EQ(meldungen[0].rfind("Die Datenbank 'Auftragsdaten.mdb' ist gesperrt", 0), 0u) << meldungen[0];
        EXPECT_EQ(element->ID_Position, position);
        EXPECT_FALSE(element->O2Cids.empty());
        ASSERT_EQ(liste.Rows(), 2);
        EXPECT_EQ(liste.Zahl(1, "ID"), position);
    }
}

// The roller-shutter window's package takes its sizes from the element it goes into, not from
// the type's start size of 900 × 1300: box and top widening the frame's width, the rails its
// height, the sill the width with 60 mm overhang; the built window shows them so. Picture:
// positionsseite_rollladen.png.
TEST_F(Positionsseitentest, RollladenpaketFolgtDemBreiterenElement)
{
    fensterEinfuegen();
    if (HasFatalFailure()) return;
    const auto element = markiert();
    ASSERT_TRUE(element && element->ID_Position > 0) << (meldungen.empty() ? "" : meldungen.front());
    const auto position = [&](const char* spalte) {
        return FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Positionen(), "ID",
                                         std::to_string(element->ID_Position), spalte)
            .toDouble();
    };
    const double breite = position("Aussenmassrahmenbreite"), hoehe = position("Aussenmassrahmenhoehe");
    ASSERT_GT(breite, 900 + 100) << "the element is wider than the type's start size";
    ASSERT_NE(hoehe, 1300);

    struct Soll {
        int schluessel;
        double m1, m2;
        int anzahl;
    };
    const Soll faelle[] = {
        {203, breite, hoehe, 1},     // the box over the width, its curtain down the height
        {206, hoehe, 40, 2},         // two guide rails of the height
        {205, breite + 60, 180, 1},  // the sill with its overhang
        {600, breite, 60, 1},        // the top widening
    };
    auto auftrag = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    for (const auto& soll : faelle) {
        SCOPED_TRACE(soll.schluessel);
        auto rs = auftrag->query("SELECT M1, M2 FROM " + Angebotstabellen::Zubehoer() +
                                     " WHERE IDfenster = ? AND Visualisierungsschluessel = ?",
                                 {platform::db::Value(std::to_string(element->ID_Position)), platform::db::Value(soll.schluessel)});
        int n = 0;
        for (; !rs.eof(); rs.moveNext(), ++n) {
            EXPECT_NEAR(rs.value(0).toDouble(), soll.m1, 0.01);
            EXPECT_NEAR(rs.value(1).toDouble(), soll.m2, 0.01);
        }
        EXPECT_EQ(n, soll.anzahl);
    }
    const CFenster& fenster = AktuellesFenster();
    EXPECT_NEAR(fenster.Rollladenbreite, breite, 0.01);
    EXPECT_NEAR(fenster.Fensterbankbreite, breite + 60, 0.01);
    EXPECT_NEAR(fenster.BlendrahmenM1o, breite, 0.01);
    ASSERT_EQ(fenster.Rollladenfuehrungen.Count(), 2);
    for (const auto& schiene : fenster.Rollladenfuehrungen) EXPECT_NEAR(schiene->Laenge, hoehe, 0.01);
    Positionsbearbeitung::Aktuell().MarkiereFassadenelement(0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(f->grab().save(testsupport::ablage("positionsseite_rollladen.png")));
}

// "Bearbeiten..." opens the type editor over the sample window: its front view shows the window,
// one "Zuweisen" changes the sample, "Abbrechen" points the type back to its division.
TEST_F(Positionsseitentest, BearbeitenZeigtDasMusterfensterUndAbbrechenNimmtDieZuweisungZurueck)
{
    Positionsseite& s = angebotAnlegen();
    s.ComboProfilreihen->setCurrentIndex(s.ComboProfilreihen->findText("Nordholz IV 68"));
    const auto typen = s.ListViewTypen->findItems("Zweiflügelig Dreh-Kipp", Qt::MatchExactly);
    ASSERT_EQ(typen.size(), 1);
    s.ListViewTypen->setCurrentItem(typen.first());
    const auto teilung = [] {
        return FeDiFunktionen::Verbindung(T::PfadStammdatenbank)
            ->queryValue("SELECT FluegelaufteilungID FROM T_Nordholz_IV68 WHERE BezeichnungZ1 = 'Zweiflügelig Dreh-Kipp'")
            .toInt();
    };
    const auto vorher = teilung();
    bool offen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmFensterBearbeiten*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        offen = true;
        const auto dunkle = [&] {
            const QImage bild = d->Image1->pixmap().toImage();
            int n = 0;
            for (int y = 0; y < bild.height(); y += 2)
                for (int x = 0; x < bild.width(); x += 2) n += qGray(bild.pixel(x, y)) < 128;
            return n;
        };
        EXPECT_GT(dunkle(), 100); // the sample window is drawn
        ASSERT_EQ(d->Combo1->count(), 2);
        d->Combo2->setCurrentText("Festverglasung");
        d->Command4->click();
        EXPECT_NE(teilung(), vorher);
        EXPECT_GT(dunkle(), 100);
        d->grab().save(testsupport::ablage("positionsseite_typbearbeiten.png"));
        d->Command2->click();
    });
    s.Command41->click();
    EXPECT_TRUE(offen);
    EXPECT_EQ(teilung(), vorher);

    // "OK" with a new name: the type gets a new picture of the sample, 1500 twips square, in the
    // picture folder; the counter is kept in a copy of the settings file.
    const std::string altIni = T::IniDatei;
    fs::copy(laufzeitOrdner() / "Pic", ordner / "Pic", fs::copy_options::recursive);
    fs::copy_file(altIni, ordner / "talvenor.ini");
    T::IniDatei = (ordner / "talvenor.ini").string();
    T::PicPfad = (ordner / "Pic").string() + "/";
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmFensterBearbeiten*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Text3->setText("Zweiflügelig, O'Neil");
        d->Command1->click();
    });
    s.Command41->click();
    const std::string bild = FeDiFunktionen::Verbindung(T::PfadStammdatenbank)
                                 ->queryValue("SELECT Bitmap FROM T_Nordholz_IV68 WHERE BezeichnungZ1 = 'Zweiflügelig, O''Neil'")
                                 .toText();
    EXPECT_EQ(bild.rfind("AutoPic", 0), 0u) << bild;
    const QImage typbild(QString::fromStdString(T::PicPfad + bild));
    EXPECT_EQ(typbild.size(), QSize(100, 100));
    typbild.save(testsupport::ablage("positionsseite_typbild.png"));
    EXPECT_TRUE(s.ListViewTypen->findItems("Zweiflügelig, O'Neil", Qt::MatchExactly).size() == 1);
    T::IniDatei = altIni;
    for (const auto& m : meldungen) ADD_FAILURE() << m;
}

// "Teilungsmaße" opens the field division dialog on the marked element's window: the first
// "-->>" marks field 2, "OK" closes it and the camera flag goes back. Picture: feldaufteilung.png.
TEST_F(Positionsseitentest, TeilungsmasseOeffnetDieFeldaufteilung)
{
    Positionsseite& s = angebotAnlegen();
    typEinsetzen(s, "Nordholz IV 68", "Zweiflügelig Dreh-Kipp");
    ASSERT_TRUE(markiert() && markiert()->ID_Position > 0) << (meldungen.empty() ? "" : meldungen.front());
    ASSERT_NE(s.Command38, nullptr);
    EXPECT_EQ(s.Command38->text().toStdString(), "Teilungsmaße");
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FrmFeldaufteilung::IstGeladen());
        FrmFeldaufteilung& d = FrmFeldaufteilung::Geladen();
        gezeigt = d.isVisible();
        EXPECT_TRUE(T::Vorschau2DZeichnen);
        EXPECT_EQ(d.windowTitle().toStdString(), "Feldaufteilung anpassen");
        d.Command2->click();
        EXPECT_EQ(d.Arbeit.AktuellesFeld, 2);
        EXPECT_EQ(d.Label2->text().toStdString(), AktuellesFenster().Felder.Item(2)->Ort);
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(testsupport::ablage("feldaufteilung.png")));
        d.Command3->click();
    });
    s.Command38->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(FrmFeldaufteilung::Geladen().isVisible());
    EXPECT_FALSE(T::Vorschau2DZeichnen);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    FrmFeldaufteilung::Entladen();
}

// The glazing-bar dialog on a window with a glazing-bar cross in field "1": a click on a bar
// shows its scroll bar, an arrow moves the bar by 1 mm into its table. Picture:
// sprossenbild.png.
TEST_F(Positionsseitentest, SprossenmasseVerschiebenEinenStab)
{
    Positionsseite& s = angebotAnlegen();
    typEinsetzen(s, "Nordholz IV 68", "Dreh-Kipp rechts");
    const auto element = markiert();
    ASSERT_TRUE(element && element->ID_Position > 0);
    frmSprossenbild& d = frmSprossenbild::Geladen(f.get());
    auto& arbeit = Positionsbearbeitung::Aktuell();
    auto rs = FeDiFunktionen::Verbindung(T::PfadZubehoer)
                  ->query("SELECT * FROM G_Zubehoer WHERE ID = 4 AND Herstellerkennung = 'NORDHOLZ'");
    ASSERT_TRUE(arbeit.ZubehoerHinzufuegen(rs, false, "NORDHOLZ"));
    const std::int32_t zubehoer = arbeit.LetzteZubehoerID;
    const std::string feld = AktuellesFenster().Felder.Item(AktuellesFenster().Felder.Count())->Ort;
    auto auftrag = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    auftrag->execute("UPDATE " + Angebotstabellen::Zubehoer() + " SET Feld = ? WHERE ID = ?",
                     {platform::db::Value(feld), platform::db::Value(zubehoer)});
    T::Vorschau2DZeichnen = true;
    FeDiFunktionen::FensterAufbauen(element->ID_Position);
    T::Vorschau2DZeichnen = false;

    const std::string tabelle = Angebotstabellen::Sprossenbild(zubehoer);
    std::vector<double> vorher, nachher;
    const auto x1 = [&] {
        std::vector<double> werte;
        for (auto r = auftrag->query("SELECT x1 FROM " + tabelle + " ORDER BY ID"); !r.eof(); r.moveNext())
            werte.push_back(r.value(0).toDouble());
        return werte;
    };
    vorher = x1();
    meldungen.clear(); // the demo package's own pricing notes are not this dialog's
    QTimer::singleShot(0, [&] {
        ASSERT_GT(d.Arbeit.Verschiebepunkte.Count(), 0);
        // The first upright bar, clicked at its middle.
        int k = 1;
        while (k < d.Arbeit.Verschiebepunkte.Count() && d.Arbeit.Verschiebepunkte.Item(k)->Z != 1) ++k;
        const auto p = d.Arbeit.Verschiebepunkte.Item(k);
        ASSERT_EQ(p->Z, 1);
        QTest::mouseClick(d.Picture1, Qt::LeftButton, {}, d.Picture1->Pixel(p->X, p->Y + 0.05).toPoint());
        EXPECT_EQ(d.Arbeit.MarkierterPunkt, k);
        EXPECT_TRUE(d.HScroll1->isVisible());
        EXPECT_FALSE(d.VScroll1->isVisible());
        d.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        nachher = x1();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(testsupport::ablage("sprossenbild.png")));
        d.Command3->click();
    });
    frmSprossenbild::Zeigen(f.get(), element->ID_Position, zubehoer, feld);
    ASSERT_EQ(vorher.size(), nachher.size());
    int geaendert = 0;
    for (std::size_t i = 0; i < vorher.size(); ++i) geaendert += vorher[i] != nachher[i];
    EXPECT_EQ(geaendert, 1) << "genau der verschobene Stab";
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    frmSprossenbild::Entladen();
}

// Runs aktion on the modal window of type D once it is open.
template <class D>
void imModalen(std::function<void(D&)> aktion)
{
    testsupport::imModalenDialog<D>(std::move(aktion));
}

TEST_F(Positionsseitentest, ZubehoerOhnePositionOeffnetNichts)
{
    f->show();
    ASSERT_EQ(Positionsbearbeitung::Aktuell().GridPositionen.Rows(), 1);
    f->Positionen->Command39->click();
    QApplication::processEvents();
    const frmZubehoer* dialog = frmZubehoer::Geladen();
    EXPECT_TRUE(!dialog || dialog->isHidden());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// A field of the window whose outline has no area: "Zubehör" says the field is too small, and
// neither opens the dialog nor stores the camera.
TEST_F(Positionsseitentest, ZubehoerMeldetEinZuKleinesFeld)
{
    fensterEinfuegen();
    if (HasFatalFailure()) return;
    ASSERT_GT(AktuellesFenster().Felder.Count(), 0);
    AktuellesFenster().Felder.Item(1)->Poly = std::make_shared<ColPunkt>();
    const auto gespeichert = T::Wintergarten->Szenenwerte;
    f->Player().SetCamera(1, 2, 3, 7, 8, 9, 0.5f, false);
    meldungen.clear();
    bool geoeffnet = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmZubehoer*>(QApplication::activeModalWidget())) geoeffnet = true, d->hide();
    });
    f->Positionen->Command39->click();
    QApplication::processEvents();
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Das Feld ist zu klein, um das Unterbauelement korrekt darzustellen."});
    EXPECT_EQ(T::Wintergarten->Szenenwerte.EyeX, gespeichert.EyeX);
    EXPECT_EQ(T::Wintergarten->Szenenwerte.tanw, gespeichert.tanw);
    EXPECT_FALSE(T::Vorschau2DZeichnen);
}

// The view the dialog opened over comes back when it closes, though the dialog's rebuilds moved
// the camera meanwhile.
TEST_F(Positionsseitentest, ZubehoerBehaeltDieKamera)
{
    fensterEinfuegen();
    if (HasFatalFailure()) return;
    O2CPlayer& player = f->Player();
    player.SetCamera(1, 2, 3, 7, 8, 9, 0.5f, false);
    const auto kamera = [&player] {
        std::array<float, 7> w{};
        bool par = true;
        player.GetCamera(w[0], w[1], w[2], w[3], w[4], w[5], w[6], par);
        return std::pair(w, par);
    };
    const auto vorher = kamera();
    bool gezeigt = false;
    imModalen<frmZubehoer>([&](frmZubehoer& d) {
        gezeigt = true;
        player.SetCamera(9, 9, 9, 0, 0, 0, 1, true); // a rebuild moved the view
        d.CommandBack->click();
    });
    f->Positionen->Command39->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(kamera(), vorher);
    EXPECT_FALSE(T::Vorschau2DZeichnen);
}

// "Zubehör" shows the position's accessory list itself: rows, hidden columns, the current cell,
// the price text; "löschen" asks first and deletes only after Yes. Picture:
// frmzubehoer.png.
TEST_F(Positionsseitentest, ZubehoerZeigtDieListeUndLoeschtNachFrage)
{
    fensterEinfuegen();
    if (HasFatalFailure()) return;
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    const int zeilen = liste.Rows();
    ASSERT_GT(zeilen, 2) << "the type's package lists several accessories";
    bool gezeigt = false;
    imModalen<frmZubehoer>([&](frmZubehoer& d) {
        gezeigt = true;
        QTableView& gitter = *d.GridZubehoer;
        EXPECT_EQ(gitter.model()->rowCount(), zeilen - 1);
        EXPECT_TRUE(gitter.isColumnHidden(liste.Spalte("ID")));
        EXPECT_TRUE(gitter.isColumnHidden(liste.Spalte("Innenfarbe")));
        EXPECT_FALSE(gitter.isColumnHidden(liste.Spalte("BezeichnungPrint")));
        // Every heading shown is read whole.
        for (int spalte = 0; spalte < gitter.model()->columnCount(); ++spalte)
            if (!gitter.isColumnHidden(spalte)) {
                EXPECT_GE(gitter.columnWidth(spalte), gitter.horizontalHeader()->sectionSizeHint(spalte))
                    << gitter.model()->headerData(spalte, Qt::Horizontal).toString().toStdString();
            }
        EXPECT_EQ(gitter.model()->index(0, liste.Spalte("BezeichnungPrint")).data().toString().toStdString(),
                  liste.Text(1, "BezeichnungPrint"));
        EXPECT_TRUE(d.Label1->text().startsWith(QString::fromUtf8("Fensterpreis ohne Zubehör: ")) && d.Label1->text().endsWith(QString::fromUtf8(" €")))
            << d.Label1->text().toStdString();
        // The first activation shows the material class's seven categories, the first in bold,
        // with its accessories below the last button.
        EXPECT_EQ(d.Command2[1]->text().toStdString(), "Glas / Füllungen");
        EXPECT_TRUE(d.Command2[0]->font().bold());
        EXPECT_FALSE(d.Command2[1]->font().bold());
        EXPECT_FALSE(d.Command2[6]->isHidden());
        EXPECT_TRUE(d.Command2[7]->isHidden());
        EXPECT_EQ(d.ListViewZubehoer->y(), frmGemeinsam::px(180 + 7 * 240 + 60));
        EXPECT_GT(d.Command41->y(), d.ListViewZubehoer->geometry().bottom());
        ASSERT_GT(d.ListViewZubehoer->count(), 0);
        EXPECT_EQ(int(T::ZubehoerIDs.size()), d.ListViewZubehoer->count() + 1);
        // "Bearbeiten..." opens the properties of the chosen accessory.
        d.ListViewZubehoer->setCurrentRow(1);
        bool bearbeitet = false;
        imModalen<frmZubehoerBearbeiten>([&](frmZubehoerBearbeiten& e) {
            bearbeitet = true;
            EXPECT_EQ(e.Text1->text(), d.ListViewZubehoer->item(1)->text());
            e.Command2->click();
        });
        d.Command41->click();
        EXPECT_TRUE(bearbeitet);
        // The view's current cell is the list's.
        gitter.setCurrentIndex(gitter.model()->index(1, liste.Spalte("M1")));
        EXPECT_EQ(liste.Row(), 2);
        EXPECT_EQ(liste.Col(), liste.Spalte("M1"));
        EXPECT_EQ(T::MarkierteZeileZubehoer, 2);
        EXPECT_EQ(gitter.model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(200, 200, 200));
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(testsupport::ablage("frmzubehoer.png")));

        const std::string frage = Zubehoerdialog::Loeschfrage(2);
        EXPECT_EQ(frage.rfind("Möchten Sie die Zubehörposition '" + liste.Text(2, "UnterPositionsnummer") + ": " +
                                  liste.Text(2, "BezeichnungPrint") + "' komplett löschen?", 0), 0u);
        const auto id = liste.Text(2, "ID");
        for (const auto antwort : {QMessageBox::No, QMessageBox::Yes}) {
            imModalen<QMessageBox>([&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle().toStdString(), "Sicherheitsabfrage");
                EXPECT_EQ(box.text().toStdString(), frage);
                box.button(antwort)->click();
            });
            d.Command29->click();
            const bool geloescht = antwort == QMessageBox::Yes;
            EXPECT_EQ(liste.Rows(), geloescht ? zeilen - 1 : zeilen);
            EXPECT_EQ(gitter.model()->rowCount(), liste.Rows() - 1);
            EXPECT_EQ(liste.ZeileMitText(liste.Spalte("ID"), id) == 0, geloescht);
            EXPECT_EQ(FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, Angebotstabellen::Zubehoer(), "ID", id, "ID").isEmpty(),
                      geloescht);
        }
        d.CommandBack->click();
    });
    f->Positionen->Command39->click();
    EXPECT_TRUE(gezeigt);
    ASSERT_NE(frmZubehoer::Geladen(), nullptr);
    EXPECT_TRUE(frmZubehoer::Geladen()->isHidden());
}

// The list's numbers read whole at the dialog's fixed size: four- and five-digit lengths (and a
// half millimetre, written in the locale's own way) in M1 to M3 are not cut to "15…", as the
// view's style lays out a cell's text (the cell less the text margin on either side).
TEST_F(Positionsseitentest, ZubehoerlisteZeigtLaengenGanz)
{
    fensterEinfuegen();
    if (HasFatalFailure()) return;
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    ASSERT_GT(liste.Rows(), 2);
    bool gezeigt = false;
    imModalen<frmZubehoer>([&](frmZubehoer& d) {
        gezeigt = true;
        const double laengen[] = {1500, 1937, 12345.5};
        for (int zeile = 1; zeile < liste.Rows(); ++zeile)
            for (const char* spalte : {"M1", "M2", "M3"})
                liste.Schreiben(zeile, spalte, platform::db::Value(laengen[(zeile - 1) % 3]));
        d.GitterAnzeigen();
        QApplication::processEvents();
        QTableView& gitter = *d.GridZubehoer;
        const QFontMetrics schrift(gitter.font());
        const int rand = gitter.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &gitter) + 1;
        int geprueft = 0;
        for (const char* spalte : {"M1", "M2", "M3", "Anzahl", "GP"}) {
            const int s = liste.Spalte(spalte);
            ASSERT_FALSE(gitter.isColumnHidden(s)) << spalte;
            for (int zeile = 0; zeile < gitter.model()->rowCount(); ++zeile) {
                const QModelIndex zelle = gitter.model()->index(zeile, s);
                const QString text = zelle.data().toString();
                EXPECT_LE(schrift.horizontalAdvance(text) + 2 * rand, gitter.visualRect(zelle).width())
                    << spalte << " Zeile " << zeile + 1 << ": " << text.toStdString();
                ++geprueft;
            }
        }
        EXPECT_GE(geprueft, 10);
        EXPECT_EQ(gitter.model()->index(1, liste.Spalte("M1")).data().toString().toStdString(), liste.Text(2, "M1"));
        d.CommandBack->click();
    });
    f->Positionen->Command39->click();
    EXPECT_TRUE(gezeigt);
}

// Adding from the catalogue: the new sub-position becomes the current row and the editor its
// key asks for runs on its column; a glazing-bar accessory opens the pattern list, whose takeover
// with nothing chosen takes the first pattern. Picture: frmzubehoer_muster.png.
TEST_F(Positionsseitentest, ZubehoerHinzufuegenFuehrtZumEditorSeinesSchluessels)
{
    fensterEinfuegen();
    if (HasFatalFailure()) return;
    Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
    bool gezeigt = false;
    imModalen<frmZubehoer>([&](frmZubehoer& d) {
        gezeigt = true;
        struct Fall {
            int kategorie;
            const char* zubehoer;
            const char* spalte;
        };
        const Fall faelle[] = {
            {6, "Insektenschutz", "Aussenfarbe"},
            {6, "Lüftungsgitter", "Innenfarbe"},
            {6, "Sicherheitsfolie", "Aussenfarbe"},
            {2, "Sprossen Kreuz", "Lage"},
        };
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.zubehoer);
            d.Command2[std::size_t(fall.kategorie)]->click();
            const auto eintraege = d.ListViewZubehoer->findItems(QString::fromUtf8(fall.zubehoer), Qt::MatchExactly);
            ASSERT_FALSE(eintraege.empty()); // both makers' glazing bars: the first is the window's maker's
            d.ListViewZubehoer->setCurrentItem(eintraege.first());
            const int vorher = liste.Rows();
            // A text editor that opens on the new row is left with "Abbrechen".
            QTimer::singleShot(0, [] {
                if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    editor && editor->objectName() == "frmEdit")
                    editor->reject();
            });
            d.Command7->click();
            QApplication::processEvents();
            ASSERT_EQ(liste.Rows(), vorher + 1);
            EXPECT_EQ(liste.Row(), vorher);
            EXPECT_EQ(liste.Col(), liste.Spalte(fall.spalte));
            EXPECT_EQ(d.GridZubehoer->currentIndex().row(), vorher - 1);
            if (fall.zubehoer != std::string("Insektenschutz")) continue;
            // Its outside colour comes from a colour table: the colour list opens, and taking a
            // colour over fills the cell and closes the list.
            ASSERT_TRUE(d.FrameFarben->isVisible());
            ASSERT_GT(d.ListViewFarben->count(), 0);
            d.ListViewFarben->setCurrentRow(0);
            d.Command10->click();
            EXPECT_FALSE(d.FrameFarben->isVisible());
            EXPECT_FALSE(liste.Text(vorher, "Aussenfarbe").empty());
        }
        // The glazing-bar accessory's pattern list is open; nothing is chosen in it.
        ASSERT_TRUE(d.FrameSprossenbilder->isVisible());
        EXPECT_TRUE(d.Command37->isVisible());
        ASSERT_GT(d.ListViewSprossenbilder->count(), 1);
        d.ListViewSprossenbilder->setCurrentRow(-1);
        EXPECT_TRUE(d.grab().save(testsupport::ablage("frmzubehoer_muster.png")));
        const int zeile = liste.Row();
        liste.SetTextMatrix(zeile, liste.Spalte("Lage"), "Drei senkrecht");
        d.Command1->click();
        EXPECT_FALSE(d.FrameSprossenbilder->isVisible());
        EXPECT_EQ(liste.Text(zeile, "Lage"), "Kreuz");
        EXPECT_EQ(liste.Text(zeile, "Anzahl"), "2");
        d.CommandBack->click();
    });
    f->Positionen->Command39->click();
    EXPECT_TRUE(gezeigt);
}

} // namespace
