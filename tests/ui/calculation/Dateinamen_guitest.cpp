// The calculation's file dialogs driven as a user drives them: a name with quotes typed into the
// name field is the name used, never the file the part between the quotes names (F8's RTF save and
// its print into a PDF file, the print view's picture dialogs, the logo's choice).
#include "ui/calculation/frmAngebotseinstellungen.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/calculation/frmDrucken.h"

#include "calculation/KalkulationsTestumgebung.h"
#include "core/Meldung.h"
#include "model/CWintergarten.h"
#include "platform/reportview/Dateidialog.h"
#include "support/Druckdialog.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/common/frmmainDialoge.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Beside the names typed, what the part between their quotes names: files, and a folder that Qt's
// own reading would enter instead of taking the name. None of them changes.
const char* const fremde[] = {"Zur Post/Angebot.rtf", "Zur Post.rtf", "Zur Post.bmp", "Zur Post.pdf"};

struct Dateinamen : kalktest::Kalkulationstest {
    std::vector<std::string> meldungen;
    Meldung::Handler alt;

    void SetUp() override
    {
        Kalkulationstest::SetUp();
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
        for (const char* fremd : fremde) testsupport::writeFile(ordner / fremd, "fremd");
    }
    void TearDown() override
    {
        for (const char* fremd : fremde) EXPECT_EQ(testsupport::readFile(ordner / fremd), "fremd") << fremd;
        Meldung::SetzeHandler(alt);
        Kalkulationstest::TearDown();
    }
};

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The folder the dialog's list shows.
QString gezeigterOrdner(QFileDialog& d)
{
    auto* liste = d.findChild<QAbstractItemView*>(QLatin1String(d.viewMode() == QFileDialog::Detail ? "treeView" : "listView"));
    return d.findChild<QFileSystemModel*>()->filePath(liste->rootIndex());
}

// In the file dialog that opens next: each of eingaben typed into the name field of the active
// window and taken with Enter (a folder is entered so); nebenbei is called with the dialog first.
void imDateidialogEintippen(const QStringList& eingaben, const std::function<void(QFileDialog&)>& nebenbei = {})
{
    testsupport::imModalenDialog<QFileDialog>([eingaben, nebenbei](QFileDialog& dialog) {
        if (nebenbei) nebenbei(dialog);
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(feld);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, testsupport::Wartefrist));
        for (const QString& eingabe : eingaben) {
            testsupport::eintippen(feld, eingabe);
            // Where the name's completion shows its list, the first Enter closes the list.
            if (feld->completer() && feld->completer()->popup()->isVisible())
                QTest::keyClick(feld->completer()->popup(), Qt::Key_Return);
            QTest::keyClick(feld, Qt::Key_Return);
        }
        if (dialog.isVisible()) dialog.reject(); // the name was not taken
    });
}

} // namespace

// F8's "Speichern..." and the print view's "Bild speichern" and "Bild laden" take a name with
// quotes as typed in the folder shown (F8's dialog is first led there with the folder's path): the
// file chosen is that name (the window gives the RTF its ending later).
TEST_F(Dateinamen, TheRtfAndThePictureDialogsTakeAQuotedNameAsTyped)
{
    testsupport::writeFile(ordner / "Gasthof \"Zur Post\".bmp", "bild");
    frmAuswertung auswertung(nullptr);
    auswertung.show();
    const Bilddruckdienste dienste = MitStandarddialogen({});
    const QString vorschlag = q(ordner / "Bild.bmp");
    const struct {
        const char* dialog;
        std::function<QString()> waehlen;
        QStringList getippt;
        QString datei;
    } faelle[] = {
        {"Speichern...", [&] { return QString::fromStdString(auswertung.Speicherort()); }, {q(ordner.path()), "Gasthof \"Zur Post\""},
         q(ordner / "Gasthof \"Zur Post\"")},
        {"Bild speichern", [&] { return dienste.dateiWaehlen(&auswertung, true, "Bild speichern", vorschlag, "Bitmap (*.bmp)"); },
         {"Gasthof \"Zur Post\" Neu.bmp"}, q(ordner / "Gasthof \"Zur Post\" Neu.bmp")},
        {"Bild laden", [&] { return dienste.dateiWaehlen(&auswertung, false, "Bild laden", vorschlag, "Bitmap (*.bmp)"); },
         {"Gasthof \"Zur Post\".bmp"}, q(ordner / "Gasthof \"Zur Post\".bmp")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.dialog);
        imDateidialogEintippen(fall.getippt);
        EXPECT_EQ(fall.waehlen().toStdString(), fall.datei.toStdString());
    }
}

// The print view's picture dialogs start in the folder of the picture proposed; gone meanwhile (the
// program folder's "Gespeicherte Bilder"), the dialog shows the nearest folder above it and says
// so below the list, as every file dialog of the program does, instead of the folder shown last.
TEST_F(Dateinamen, ThePictureDialogsSayTheFolderProposedIsGone)
{
    const fs::path zuletzt = ordner / "Zuletzt", weg = ordner / "Gespeicherte Bilder";
    fs::create_directories(zuletzt);
    const Bilddruckdienste dienste = MitStandarddialogen({});
    QWidget fenster;
    fenster.show();
    for (const bool speichern : {true, false}) {
        SCOPED_TRACE(speichern ? "Bild speichern" : "Bild laden");
        // Shown last in another folder.
        testsupport::imModalenDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        (void)dienste.dateiWaehlen(&fenster, speichern, "Bild", q(zuletzt / "Bild.bmp"), "Bitmap (*.bmp)");
        QString gezeigt, zeile;
        testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& dialog) {
            gezeigt = gezeigterOrdner(dialog);
            auto* hinweis = dialog.findChild<QLabel*>(QStringLiteral("talvOrdnerHinweis"));
            zeile = hinweis && hinweis->isVisible() ? hinweis->text() : QString();
            dialog.reject();
        });
        EXPECT_EQ(dienste.dateiWaehlen(&fenster, speichern, "Bild", q(weg / "Bild.bmp"), "Bitmap (*.bmp)").toStdString(), "");
        EXPECT_EQ(gezeigt.toStdString(), ordner.path().string());
        EXPECT_EQ(zeile.toStdString(),
                  QStringLiteral("Den Ordner „%1“ gibt es nicht mehr. Gezeigt wird „%2“; bitte dort oder in einem anderen Ordner wählen.")
                      .arg(q(weg), q(ordner.path()))
                      .toStdString());
    }
}

// F8's "Drucken..." into a PDF file named with the "…" beside "Ausgabedatei": a name with quotes
// typed there is the PDF written, with ".pdf", and no question names another file.
TEST_F(Dateinamen, F8sPrintIntoAFileNamedWithTheDialogsButtonWritesTheNameTyped)
{
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    f.show();
    QString gezeigt;
    const testsupport::KeineMeldung keineMeldung;
    testsupport::inPdfUeberKnopfDrucken(q(ordner / "Kalkulation.pdf"), "Gasthof \"Zur Post\"", true, gezeigt);
    f.Command2_Click();
    const auto pdf = ordner / "Gasthof \"Zur Post\".pdf";
    EXPECT_EQ(gezeigt.toStdString(), pdf.string());
    EXPECT_EQ(testsupport::readFile(pdf).rfind("%PDF", 0), 0u);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Dokument wurde gedruckt."});
}

// F8's printer dialog refuses a PDF in a folder no file can be made in, with the reason: one that is
// not there, chosen with the "…" or typed beside "Ausgabedatei" and printed (Qt's own check called
// the file write-protected). The printer dialog stays open, and nothing is printed.
TEST_F(Dateinamen, F8sPrinterDialogSaysTheFolderIsMissing)
{
    frmAuswertung f(nullptr);
    f.AddText("Segmente:\r\n", true, false);
    f.show();
    const fs::path datei = ordner / "fehlt" / "Kalkulation.pdf";
    std::vector<std::string> warnungen;
    const auto warnungLesen = [&warnungen] {
        testsupport::imModalenDialog<QMessageBox>([&warnungen](QMessageBox& m) {
            warnungen.push_back(m.text().toStdString());
            m.accept();
        });
    };
    QString gezeigt;
    bool offen = false;
    testsupport::imModalenDialog<QPrintDialog>([&](QPrintDialog& dialog) {
        auto* drucker = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(drucker && feld);
        drucker->setCurrentIndex(drucker->count() - 1);
        testsupport::eintippen(feld, q(ordner / "Kalkulation.pdf"));
        warnungLesen();
        testsupport::ausgabedateiUeberKnopf(dialog, q(datei), true);
        gezeigt = feld->text();
        testsupport::eintippen(feld, q(datei));
        warnungLesen();
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        offen = dialog.isVisible();
        dialog.reject();
    });
    f.Command2_Click();
    EXPECT_EQ(gezeigt.toStdString(), (ordner / "Kalkulation.pdf").string()) << "the name chosen was taken";
    EXPECT_TRUE(offen);
    const std::string erwartet = "In den Ordner „" + datei.parent_path().string() +
                                 "“ kann die Datei nicht geschrieben werden: Der Ordner existiert nicht.";
    ASSERT_EQ(warnungen.size(), 2u);
    for (const std::string& w : warnungen) EXPECT_EQ(w.rfind(erwartet, 0), 0u) << w;
    EXPECT_FALSE(fs::exists(datei.parent_path()));
    EXPECT_TRUE(meldungen.empty());
}

// The logo is chosen in the dialog the windows share, lent to the offer settings for the choice:
// modal to them, it shows the current logo's folder (where no logo was chosen before, not the
// folder it was left in), takes a name with quotes as typed, and is handed back (no parent,
// watching nothing) afterwards.
TEST_F(Dateinamen, TheLogoIsChosenInTheSharedDialogLentToTheOfferSettings)
{
    const fs::path bilder = ordner / "Bilder";
    testsupport::writeFile(bilder / "Gasthof \"Zur Post\".bmp", "bild");
    testsupport::writeFile(bilder / "Zur Post.bmp", "fremd");
    ::setenv("XDG_CONFIG_HOME", (ordner / "konfig").c_str(), 1); // a registry that kept no logo's folder
    fs::create_directories(ordner / "Zuletzt");
    QWidget anderes;
    anderes.show();
    {
        const platform::reportview::Dateidialog d(&frmmainDialoge::CommonDialog1, &anderes, q(ordner / "Zuletzt"));
        testsupport::imModalenDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        d->exec();
    }
    const int wachen = testsupport::inotifyWachen();
    TALVDeklarationen::ProgrammPfad = ordner.str() + "Programm/"; // the logo's folder is the user's, not the program's
    frmAngebotseinstellungen einstellungen(nullptr, wg, ordner.str() + "Standards/Anwenderdaten.ini");
    einstellungen.txtMyLogo->setText(q(bilder / "Alt.bmp"));
    einstellungen.show();
    QFileDialog* gezeigt = nullptr;
    QWidget* ueber = nullptr;
    QString ordnerGezeigt;
    imDateidialogEintippen({"Gasthof \"Zur Post\".bmp"}, [&](QFileDialog& dialog) {
        gezeigt = &dialog;
        ueber = dialog.parentWidget();
        ordnerGezeigt = gezeigterOrdner(dialog);
    });
    EXPECT_EQ(einstellungen.LogoWaehlen(), (bilder / "Gasthof \"Zur Post\".bmp").string());
    EXPECT_EQ(gezeigt, frmmainDialoge::CommonDialog1([] { return platform::reportview::neuerDateidialog(QString()); }));
    EXPECT_EQ(ueber, &einstellungen);
    EXPECT_EQ(ordnerGezeigt.toStdString(), bilder.string());
    EXPECT_EQ(frmmainDialoge::CommonDialog1([] { return platform::reportview::neuerDateidialog(QString()); })->parentWidget(), nullptr);
    EXPECT_EQ(testsupport::inotifyWachen(), wachen);
    EXPECT_EQ(testsupport::readFile(bilder / "Zur Post.bmp"), "fremd");
}
