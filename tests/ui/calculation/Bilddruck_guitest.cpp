// Printing a picture: the print options read the copies as the number boxes do and refuse what
// cannot be printed, the fit rule, one PDF page per copy, and a file that is no picture.
#include "ui/calculation/FrmDruckoptionen.h"
#include "ui/calculation/frmDrucken.h"

#include "core/Meldung.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QProcess>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Fixture that records every message text shown through Meldung while a test runs, so a test can
// count them or read them; the title and the kind are dropped.
class Bilddruck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetzeHandler hands back the handler it replaces; it is kept in alt so TearDown can put
        // it back and later tests are not left with a handler that points into a destroyed
        // fixture.
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) {
            meldungen.push_back(t);
        });
    }
    void TearDown() override { Meldung::SetzeHandler(alt); }

    std::vector<std::string> meldungen;
    Meldung::Handler alt;
};

// Two printers with the second as the standard, so a standard found in the list gives index 1 in
// the tests below.
const Druckerliste zweiDrucker{{"Erster", "Zweiter"}, "Zweiter"};

// Each case gives the copies text, whether OK accepts it, and the count expected: "2,5" is taken
// as 2 but "3.5" as 4, empty is 0, 999 is the largest count accepted and 1000 is refused, and
// "1-2" and "1e9" are refused.
TEST_F(Bilddruck, OptionenLesenDieAnzahlWieDieZahlenfelderUndWeisenUnsinnAb)
{
    struct Fall {
        QString text;
        bool angenommen;
        std::int32_t anzahl;
    };
    const std::vector<Fall> faelle = {
        {"2,5", true, 2}, {"3.5", true, 4}, {"", true, 0},      {"999", true, 999},
        {"1-2", false, 0}, {"1000", false, 0}, {"1e9", false, 0},
    };
    for (const Fall& f : faelle) {
        meldungen.clear();
        // A new dialog for each case, so Cancelled, Anzahl and IndexMyPrinter cannot carry over
        // from the case before.
        FrmDruckoptionen d(zweiDrucker);
        d.show();
        d.txtAnzahl->setText(f.text);
        d.CmdOK->click();
        EXPECT_EQ(d.Cancelled, !f.angenommen) << f.text.toStdString();
        // A refused text gives exactly one message, and an accepted one gives none.
        EXPECT_EQ(meldungen.size(), f.angenommen ? 0u : 1u) << f.text.toStdString();
        EXPECT_EQ(d.isVisible(), !f.angenommen) << "a refused text keeps the dialog open";
        if (f.angenommen) {
            EXPECT_EQ(d.Anzahl, f.anzahl) << f.text.toStdString();
            // Accepted, the chosen printer is index 1, the standard "Zweiter"; refused, no printer
            // is chosen and the index stays -1.
            EXPECT_EQ(d.IndexMyPrinter, 1);
        } else {
            EXPECT_EQ(d.IndexMyPrinter, -1);
        }
    }
}

// Each case gives the index OK chooses and the standard index the dialog reports: a standard in
// the list gives 1 and 1, a standard not in the list gives -1 with 0, and an empty list also gives
// -1 with 0.
TEST_F(Bilddruck, OptionenWaehlenDenStandarddruckerNurWennErInDerListeIst)
{
    struct Fall {
        Druckerliste liste;
        std::int32_t gewaehlt, standard;
    };
    const std::vector<Fall> faelle = {
        {zweiDrucker, 1, 1},
        {{{"Erster", "Zweiter"}, "Anderer"}, -1, 0},
        {{{}, ""}, -1, 0},
    };
    for (const Fall& f : faelle) {
        FrmDruckoptionen d(f.liste);
        // Cancelled starts true before any button is pressed, so a dialog closed without OK counts
        // as cancelled.
        EXPECT_TRUE(d.Cancelled);
        EXPECT_EQ(d.cboDrucker->count(), f.liste.namen.size());
        EXPECT_EQ(d.IndexStdPrinter, f.standard);
        d.CmdOK->click();
        EXPECT_EQ(d.IndexMyPrinter, f.gewaehlt) << f.liste.standard.toStdString();
    }
    // Abbrechen leaves Cancelled true and chooses no printer, even though the standard is in the
    // list.
    FrmDruckoptionen abgebrochen(zweiDrucker);
    abgebrochen.CmdAbbrechen->click();
    EXPECT_TRUE(abgebrochen.Cancelled);
    EXPECT_EQ(abgebrochen.IndexMyPrinter, -1);
}

TEST_F(Bilddruck, SeitenfelderFolgenDerWahlUndNehmenNurZahlzeichen)
{
    FrmDruckoptionen d(zweiDrucker);
    d.show();
    // Choosing the page range enables its fields and clears bAlles; going back to all pages
    // disables both fields but keeps the "3" already typed in them.
    d.optSeitenVonBis->click();
    EXPECT_TRUE(d.txtSeitenVon->isEnabled());
    EXPECT_FALSE(d.bAlles);
    d.txtSeitenVon->setText("3");
    d.optAlles->click();
    EXPECT_FALSE(d.txtSeitenVon->isEnabled());
    EXPECT_FALSE(d.txtSeitenBis->isEnabled());
    EXPECT_EQ(d.txtSeitenVon->text(), "3");
    EXPECT_TRUE(d.bAlles);

    d.txtAnzahl->clear();
    // Typed key by key, "1a2,,5--" becomes "12,5-": the letter, the second comma and the second
    // minus are dropped.
    QTest::keyClicks(d.txtAnzahl, "1a2,,5--");
    EXPECT_EQ(d.txtAnzahl->text(), "12,5-");
    d.txtAnzahl->setText("4");
    QTest::keyClick(d.txtAnzahl, Qt::Key_Return); // Enter confirms through the default button
    EXPECT_FALSE(d.Cancelled);
    EXPECT_EQ(d.Anzahl, 4);
}

// Worked cases: on a 2100 x 2970 page, 400 x 300 scales by 2100/400 = 5.25 to 2100 x 1575; 300 x
// 900 scales by 2970/900 = 3.3 to 990 x 2970. A square on a 2970 x 2100 page is limited by the
// height to 2100 x 2100. A picture of zero width gives an empty size.
TEST(Seitenpassung, BreiteBilderFuellenDieBreiteHoheDieHoehe)
{
    struct Fall {
        QSizeF seite, bild, erwartet;
    };
    const std::vector<Fall> faelle = {
        {{2100, 2970}, {400, 300}, {2100, 1575}},  // wide on portrait: the page width
        {{2100, 2970}, {300, 900}, {990, 2970}},   // tall: the page height
        {{2100, 2970}, {2100, 2970}, {2100, 2970}}, // the page's own proportions fill it
        {{2970, 2100}, {100, 100}, {2100, 2100}},  // square on landscape
        {{2100, 2970}, {0, 300}, {}},
    };
    for (const Fall& f : faelle) {
        const QSizeF s = AufSeiteEingepasst(f.seite, f.bild);
        EXPECT_NEAR(s.width(), f.erwartet.width(), 1e-9) << f.bild.width() << "x" << f.bild.height();
        EXPECT_NEAR(s.height(), f.erwartet.height(), 1e-9) << f.bild.width() << "x" << f.bild.height();
    }
}

// The print view with a picture file and a printer that writes one PDF per job.
class Druckansicht : public Bilddruck {
protected:
    // The base SetUp runs first so messages are recorded; then a real 400 x 300 BMP is written,
    // along with "kein.bmp", which holds text and no picture.
    void SetUp() override
    {
        Bilddruck::SetUp();
        QImage bild(400, 300, QImage::Format_RGB32);
        bild.fill(Qt::darkCyan);
        ASSERT_TRUE(bild.save(QString::fromStdString((ordner / "Bild.bmp").string()), "BMP"));
        testsupport::writeFile(ordner / "kein.bmp", "kein Bild");
    }

    // Builds the print view's services out of test stubs. The file choice returns gewaehlt as it
    // is when the call happens, so a test sets it before clicking Command2. The options stub types
    // the copies and presses OK. Each printer requested writes a PDF named after the printer plus
    // a job count.
    Bilddruckdienste dienste(QString anzahl)
    {
        Bilddruckdienste d;
        d.dateiWaehlen = [this](QWidget*, bool, const QString&, const QString&, const QString&) { return gewaehlt; };
        d.drucker = [] { return zweiDrucker; };
        d.optionenZeigen = [anzahl](FrmDruckoptionen& o) {
            EXPECT_FALSE(o.optSeitenVonBis->isEnabled()) << "a picture has one page";
            o.txtAnzahl->setText(anzahl);
            o.CmdOK->click();
        };
        d.druckerFuer = [this](const QString& name) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(QString::fromStdString(
                (ordner / (name.toStdString() + std::to_string(++auftraege) + ".pdf")).string()));
            return p;
        };
        return d;
    }
    QString datei(const char* name) const { return QString::fromStdString((ordner / name).string()); }

    // Counts page objects in the PDF text: each "/Type /Page" is counted unless its first 12
    // characters read "/Type /Pages", which is the page tree. The search goes on from i + 1 so the
    // same match is not found twice.
    static int seiten(const std::string& pdf)
    {
        int n = 0;
        for (std::size_t i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
            if (pdf.compare(i, 12, "/Type /Pages") != 0) ++n;
        return n;
    }

    testsupport::TempDir ordner;
    QString gewaehlt;
    int auftraege = 0;
    bool result = false;
    // These values are only handed to each frmDrucken and are not read by the tests.
    std::int32_t breite = 0, hoehe = 0;
    bool licht = false;
};

TEST_F(Druckansicht, ZweiExemplareSindZweiAuftraegeMitJeEinerSeite)
{
    frmDrucken d({result, breite, hoehe, licht}, dienste("2"));
    // The print button stays disabled until Command2 has loaded a picture.
    EXPECT_FALSE(d.Command3->isEnabled());
    gewaehlt = datei("Bild.bmp");
    d.Command2->click();
    ASSERT_TRUE(d.Command3->isEnabled());
    d.Option2->setChecked(true);
    d.Command3->click();
    EXPECT_TRUE(meldungen.empty());
    // Two copies mean two printer jobs, each written to its own PDF with a single page.
    ASSERT_EQ(auftraege, 2);
    for (const char* pdf : {"Zweiter1.pdf", "Zweiter2.pdf"})
        EXPECT_EQ(seiten(testsupport::readFile(ordner / pdf)), 1) << pdf;
}

// A printer that writes to a file puts a plain file in place of a link at its name and leaves
// what the link points at.
TEST_F(Druckansicht, DruckInEineDateiErsetztEinenLink)
{
    frmDrucken d({result, breite, hoehe, licht}, dienste("1"));
    gewaehlt = datei("Bild.bmp");
    d.Command2->click();
    const auto pdf = ordner / "Zweiter1.pdf";
    {
        const testsupport::Linkfalle falle({pdf});
        d.Command3->click();
        EXPECT_TRUE(falle.unberuehrt());
    }
    EXPECT_TRUE(meldungen.empty());
    // Once the link trap's block has ended, the PDF's path holds a plain file with one page.
    EXPECT_FALSE(std::filesystem::is_symlink(pdf));
    EXPECT_EQ(seiten(testsupport::readFile(pdf)), 1);
}

TEST_F(Druckansicht, KeineExemplareDruckenNichts)
{
    // Both "0" and "-3" make the view print nothing and show no message.
    for (const QString& anzahl : {QString("0"), QString("-3")}) {
        frmDrucken d({result, breite, hoehe, licht}, dienste(anzahl));
        gewaehlt = datei("Bild.bmp");
        d.Command2->click();
        d.Command3->click();
    }
    EXPECT_EQ(auftraege, 0);
    EXPECT_TRUE(meldungen.empty());
}

// Without a printer the print does not end in silence: the user learns that none is set up and
// what to do, and the print options are not offered.
TEST_F(Druckansicht, OhneDruckerSagtEsWasFehltUndWasZuTunIst)
{
    auto ohneDrucker = dienste("1");
    ohneDrucker.drucker = [] { return Druckerliste{}; };
    bool optionenGezeigt = false;
    // The replaced options step only records that it was called; the test expects it never to be
    // reached.
    ohneDrucker.optionenZeigen = [&](FrmDruckoptionen&) { optionenGezeigt = true; };
    frmDrucken d({result, breite, hoehe, licht}, ohneDrucker);
    gewaehlt = datei("Bild.bmp");
    d.Command2->click();
    d.Command3->click();
    EXPECT_EQ(auftraege, 0);
    EXPECT_FALSE(optionenGezeigt);
    ASSERT_EQ(meldungen.size(), 1u);
    for (const char* teil : {"kein Drucker eingerichtet", "Drucker ein"})
        EXPECT_NE(meldungen[0].find(teil), std::string::npos) << meldungen[0];
}

TEST_F(Druckansicht, EinDruckerDenEsNichtGibtWirdGemeldet)
{
    auto d = dienste("3");
    // A printer that cannot be made is returned as null. Three copies are asked for, yet only the
    // first request happens.
    d.druckerFuer = [this](const QString&) {
        ++auftraege;
        return std::unique_ptr<QPrinter>();
    };
    frmDrucken ansicht({result, breite, hoehe, licht}, d);
    gewaehlt = datei("Bild.bmp");
    ansicht.Command2->click();
    ansicht.Command3->click();
    EXPECT_EQ(auftraege, 1) << "the print ends at the first failure";
    ASSERT_EQ(meldungen.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the message's beginning.
    EXPECT_EQ(meldungen[0].rfind("Fehler beim Drucken (482): Der Drucker \"Zweiter\" ist nicht verfügbar.", 0), 0u)
        << meldungen[0];
}

// The sequence checks that a file holding no picture is refused with a message. A later refusal or
// a cancelled choice keeps the picture already loaded and keeps printing enabled. A cancel adds no
// message, which is why the count is still 2 after it.
TEST_F(Druckansicht, EineDateiOhneBildWirdAbgewiesenUndDasBildBleibt)
{
    frmDrucken d({result, breite, hoehe, licht}, dienste("1"));
    gewaehlt = datei("kein.bmp");
    d.Command2->click();
    EXPECT_FALSE(d.Command3->isEnabled());
    EXPECT_EQ(meldungen.size(), 1u);
    gewaehlt = datei("Bild.bmp");
    d.Command2->click();
    gewaehlt = datei("kein.bmp");
    d.Command2->click();
    EXPECT_EQ(d.Bild().size(), QSize(400, 300));
    EXPECT_TRUE(d.Command3->isEnabled());
    gewaehlt.clear(); // cancelled
    d.Command2->click();
    EXPECT_EQ(d.Bild().size(), QSize(400, 300));
    EXPECT_EQ(meldungen.size(), 2u);
    // A pipe is refused at once; before, the window waited in open() for good.
    testsupport::Fifo pipe("Pipe.bmp");
    gewaehlt = QString::fromStdString(pipe.path().string());
    EXPECT_TRUE(testsupport::endetRechtzeitig([&] { d.Command2->click(); }, {pipe.path()}));
    EXPECT_EQ(d.Bild().size(), QSize(400, 300));
    EXPECT_EQ(meldungen.size(), 3u);
}

// The page of a one-page PDF drawn at 72 dpi (one pixel a point): the page's size and the box of
// what is not white on it.
struct Seitenbild {
    // The page size in pixels, which are points at 72 dpi.
    QSize seite;
    // The smallest rectangle holding every non-white pixel; it stays empty on an all-white page.
    QRect bild;
};
Seitenbild seitenbild(const std::string& pdf)
{
    QProcess p;
    // With -singlefile, pdftoppm writes one image, named after the prefix given (here the PDF's
    // own path) plus ".png", which is the name read next.
    p.start("pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf), QString::fromStdString(pdf)});
    EXPECT_TRUE(p.waitForFinished(testsupport::Werkzeugfrist));
    const QImage seite(QString::fromStdString(pdf + ".png"));
    EXPECT_FALSE(seite.isNull()) << "pdftoppm is missing: ./test installs poppler-utils";
    QRect bild;
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (seite.pixelColor(x, y) != QColor(Qt::white)) bild |= QRect(x, y, 1, 1);
    return {seite.size(), bild};
}

// Original size prints the picture's pixels at the screen's 96 per inch (400 x 300 pixels are
// 300 x 225 points); fitted, it fills the printable width in its own proportions.
TEST_F(Druckansicht, OriginalgroesseUndSeitengroesse)
{
    struct Fall {
        const char* name;
        bool eingepasst;
    };
    for (const Fall f : {Fall{"original", false}, Fall{"eingepasst", true}}) {
        SCOPED_TRACE(f.name);
        // The job count is reset so each case writes "Zweiter1.pdf" again, and the file is removed
        // at the end so the next case cannot read the old one.
        auftraege = 0;
        frmDrucken d({result, breite, hoehe, licht}, dienste("1"));
        gewaehlt = datei("Bild.bmp");
        d.Command2->click();
        EXPECT_TRUE(d.Option1->isChecked()) << "original size is preset";
        d.Option2->setChecked(f.eingepasst);
        d.Command3->click();
        ASSERT_EQ(auftraege, 1);
        const auto s = seitenbild((ordner / "Zweiter1.pdf").string());
        EXPECT_LT(s.seite.width(), s.seite.height()) << "portrait";
        if (!f.eingepasst) {
            // At 96 pixels per inch, 400 pixels are 400 * 72 / 96 = 300 points and 300 pixels are
            // 225 points; 2 points of slack allow for edge pixels.
            EXPECT_NEAR(s.bild.width(), 300, 2);
            EXPECT_NEAR(s.bild.height(), 225, 2);
        } else {
            // Fitted on a portrait page, the picture spans more than three quarters of the page
            // width and keeps 400:300 within 0.02.
            EXPECT_GT(s.bild.width(), s.seite.width() * 3 / 4);
            EXPECT_NEAR(double(s.bild.width()) / s.bild.height(), 4.0 / 3.0, 0.02);
        }
        std::filesystem::remove(ordner / "Zweiter1.pdf");
    }
}

// "Druckereinstellung" opens the page setup; the orientation chosen there holds for the next
// prints of the run, a cancelled setup keeps the one before.
TEST_F(Druckansicht, DruckereinstellungBestimmtDieAusrichtung)
{
    frmDrucken d({result, breite, hoehe, licht}, dienste("1"));
    gewaehlt = datei("Bild.bmp");
    d.Command2->click();
    // The click opens the page setup modally and does not return until it closes, so the handling
    // is queued on a zero timer first. It then runs inside the dialog's own loop, clicks the named
    // orientation button, and accepts or rejects. An empty class name means no page setup came up.
    auto einrichten = [&](const char* knopf, bool ok) {
        QString gesehen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            gesehen = dialog->metaObject()->className();
            if (auto* r = dialog->findChild<QRadioButton*>(knopf)) r->click();
            ok ? dialog->accept() : dialog->reject();
        });
        d.cboDruckereinstellung->click();
        return gesehen;
    };
    EXPECT_FALSE(einrichten("landscape", true).isEmpty()) << "the page setup came up";
    // Ausrichtung is read through the class rather than the window, matching an orientation that
    // holds for the whole run.
    EXPECT_EQ(frmDrucken::Ausrichtung(), QPageLayout::Landscape);
    EXPECT_FALSE(einrichten("portrait", false).isEmpty());
    EXPECT_EQ(frmDrucken::Ausrichtung(), QPageLayout::Landscape) << "cancelled";

    d.Command3->click();
    ASSERT_EQ(auftraege, 1);
    const auto quer = seitenbild((ordner / "Zweiter1.pdf").string());
    // The landscape setting reaches the print: the page is wider than high, and at original size
    // the picture is still 300 points wide.
    EXPECT_GT(quer.seite.width(), quer.seite.height());
    EXPECT_NEAR(quer.bild.width(), 300, 2);
}

TEST_F(Druckansicht, Bildschirmfotos)
{
    frmDrucken d({result, breite, hoehe, licht}, dienste("1"));
    gewaehlt = datei("Bild.bmp");
    d.Command2->click();
    d.show();
    // The screenshot is taken only after the window is exposed, so it shows the drawn window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.grab().save(testsupport::ablage("frmDrucken.png"));
    EXPECT_EQ(d.windowTitle(), "Druckansicht");
    // The preview keeps its height and takes the picture's proportions.
    EXPECT_NEAR(double(d.Image1->width()) / d.Image1->height(), 4.0 / 3.0, 0.02);

    FrmDruckoptionen o(zweiDrucker);
    o.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    o.grab().save(testsupport::ablage("FrmDruckoptionen.png"));
    EXPECT_EQ(o.windowTitle(), "Druckoptionen");
}

} // namespace
