#include "ui/calculation/frmDrucken.h"
#include "ui/common/Bilddatei.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/Markierungsschalter.h"
#include "model/ModellUmgebung.h"
#include "platform/common/Programmzustand.h"
#include "platform/player/O2CPlayer.h"
#include "platform/reportview/Dateidialog.h"
#include "platform/reportview/Dateidruck.h"
#include "scene/SzenenZustand.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/Speichername.h"
#include "ui/common/frmGemeinsam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;
using frmGemeinsam::uebersetzt;

namespace {

// The preview's height in twips; its width follows the picture's proportions.
constexpr int VorschauBreite = 5775, VorschauHoehe = 3435;
const QString BitmapFilter = QStringLiteral("Bitmap (*.bmp)");

CWintergarten* wintergarten() { return TALVDeklarationen::Wintergarten.get(); }

// Keeps the red marking out of a rendered picture: switched off while the object lives and on
// again when it ends, whichever way the rendering ends; a marking the user had switched off
// stays off.
class MarkierungAusgeblendet {
public:
    MarkierungAusgeblendet() : wg_(wintergarten()), player_(Szene().Preview1)
    {
        auto& umgebung = ModellUmgebung::Aktuell();
        if (!wg_ || !player_ || Markierungsschalter::Aus(umgebung)) return;
        Markierungsschalter::MarkierungAnAus(*wg_, umgebung, *player_);
        geschaltet_ = Markierungsschalter::Aus(umgebung);
    }
    ~MarkierungAusgeblendet()
    {
        auto& umgebung = ModellUmgebung::Aktuell();
        if (geschaltet_ && Markierungsschalter::Aus(umgebung))
            Markierungsschalter::MarkierungAnAus(*wg_, umgebung, *player_);
    }
    MarkierungAusgeblendet(const MarkierungAusgeblendet&) = delete;
    MarkierungAusgeblendet& operator=(const MarkierungAusgeblendet&) = delete;

private:
    CWintergarten* wg_;
    O2CPlayer* player_;
    bool geschaltet_ = false;
};

void fehler(const QString& text, const QString& titel)
{
    Meldung::Zeigen(text.toStdString(), titel.toStdString(), Meldung::Art::Fehler);
}

// A printing failure with its number, under the program's title, and what to do about it.
void druckfehler(int nummer, const QString& beschreibung)
{
    Meldung::Zeigen(QStringLiteral("%1 (%2): %3\n\n%4")
                        .arg(uebersetzt("Fehler beim Drucken"))
                        .arg(nummer)
                        .arg(beschreibung, uebersetzt("Prüfen Sie, ob der Drucker eingeschaltet und bereit ist, "
                                                      "und drucken Sie erneut."))
                        .toStdString(),
                    "", Meldung::Art::Fehler);
}

} // namespace

Bilddruckdienste MitStandarddialogen(Bilddruckdienste d)
{
    if (!d.dateiWaehlen)
        d.dateiWaehlen = [](QWidget* owner, bool speichern, const QString& titel, const QString& vorschlag,
                            const QString& filter) {
            // A kept dialog: one destroyed would bring Qt's dialog settings to the disk on the
            // window's thread each time it closed.
            // The proposal's folder (where it is gone, the dialog says so and shows the nearest
            // folder above it), its name typed.
            const QFileInfo vorgeschlagen(vorschlag);
            const platform::reportview::Dateidialog dialog(QStringLiteral("BilderUndExporte"), owner,
                                                           vorgeschlagen.absolutePath());
            dialog->setWindowTitle(titel);
            dialog->setNameFilter(filter);
            dialog->setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog->setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            // The overwrite question is the print view's own, asked after the choice.
            dialog->setOption(QFileDialog::DontConfirmOverwrite, speichern);
            dialog->selectFile(vorgeschlagen.fileName());
            return dialog->exec() == QDialog::Accepted ? dialog.gewaehlteDatei() : QString();
        };
    if (!d.jaGewaehlt) d.jaGewaehlt = &Funktionen::JaNeinFrage;
    if (!d.bildgroesseFragen)
        d.bildgroesseFragen = [](QWidget* owner, Bildgroessenwahl antworten, QSize ansicht) {
            frmRaytraceDaten dialog(antworten, ansicht, owner);
            dialog.exec();
        };
    if (!d.drucker) d.drucker = &Druckerliste::vomSystem;
    if (!d.optionenZeigen) d.optionenZeigen = [](FrmDruckoptionen& optionen) { optionen.exec(); };
    if (!d.druckerFuer)
        d.druckerFuer = [](const QString& name) -> std::unique_ptr<QPrinter> {
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (info.isNull()) return nullptr;
            return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        };
    return d;
}

QSizeF AufSeiteEingepasst(QSizeF seite, QSizeF bild)
{
    if (bild.width() <= 0 || bild.height() <= 0) return {};
    double breite = seite.width();
    double hoehe = breite * bild.height() / bild.width();
    if (hoehe > seite.height()) {
        breite = seite.height() * breite / hoehe;
        hoehe = seite.height();
    }
    return {breite, hoehe};
}

namespace {
// The orientation of the printer setup, kept for the program's run.
struct Druckausrichtung {
    QPageLayout::Orientation wert = QPageLayout::Portrait;
};
} // namespace

QPageLayout::Orientation& frmDrucken::Ausrichtung() { return Programmzustand::Einzeln<Druckausrichtung>().wert; }

frmDrucken::frmDrucken(Bildgroessenwahl antworten, Bilddruckdienste dienste, QWidget* parent)
    : QDialog(parent), antworten_(antworten), dienste_(MitStandarddialogen(std::move(dienste)))
{
    setWindowTitle(QStringLiteral("Druckansicht"));
    frmGemeinsam::festerRahmen(this, 6120, 6315);

    Command1 = knopf(this, "Command1", QStringLiteral("Bild neu berechnen..."), 120, 120, 2775, 375);
    Command2 = knopf(this, "Command2", QStringLiteral("Vorhandenes Bild..."), 3000, 120, 2895, 375);
    Image1 = steuerelement<QLabel>(this, "Image1", 120, 600, VorschauBreite, VorschauHoehe);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);

    Frame1 = steuerelement<QGroupBox>(this, "Frame1", 120, 4140, 3495, 1095);
    Frame1->setTitle(QStringLiteral("Druckoptionen:"));
    Option1 = steuerelement<QRadioButton>(Frame1, "Option1", 120, 300, 3200, 255);
    Option1->setText(QStringLiteral("Originalgröße"));
    Option1->setChecked(true);
    Option2 = steuerelement<QRadioButton>(Frame1, "Option2", 120, 660, 3200, 255);
    Option2->setText(QStringLiteral("Auf Seitengröße skalieren"));

    Command3 = knopf(this, "Command3", QStringLiteral("Drucken..."), 3840, 4200, 2055, 375);
    Command3->setEnabled(false);
    cboDruckereinstellung =
        knopf(this, "cboDruckereinstellung", QStringLiteral("Druckereinstellung"), 3840, 4680, 2055, 375);
    Command4 = knopf(this, "Command4", QStringLiteral("Schließen"), 3840, 5760, 2055, 375);

    frmGemeinsam::uebersetzeFenster(this);

    connect(Command1, &QPushButton::clicked, this, &frmDrucken::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDrucken::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDrucken::Command3_Click);
    connect(cboDruckereinstellung, &QPushButton::clicked, this, &frmDrucken::cboDruckereinstellung_Click);
    connect(Command4, &QPushButton::clicked, this, &QDialog::accept);
}

frmDrucken::~frmDrucken() = default;

QString frmDrucken::BilderOrdner() const
{
    return QString::fromStdString(TALVDeklarationen::ProgrammPfad) + uebersetzt("Gespeicherte Bilder") +
           QLatin1Char('/');
}

// Renders the 3D view into a picture file. The camera the user sees and the marking come back on
// every way out; an existing file is replaced only by a picture that was rendered completely.
void frmDrucken::Command1_Click()
{
    const DialogKamera blick(wintergarten());
    O2CPlayer* player = Szene().Preview1;
    const QSize ansicht = player ? QSize(player->ViewWidth(), player->ViewHeight()) : QSize();
    dienste_.bildgroesseFragen(this, antworten_, ansicht);
    if (!antworten_.result) return;

    const MarkierungAusgeblendet ohneMarkierung;
    const QString gewaehlt = dienste_.dateiWaehlen(this, true, uebersetzt("Bild speichern unter..."),
                                                   BilderOrdner() + uebersetzt("Bild") + QStringLiteral(".bmp"),
                                                   BitmapFilter);
    if (gewaehlt.isEmpty()) return;
    // The picture is a bitmap, so it is named so, and the question is about that file.
    const auto ziel = Speichername::Bestaetigt(gewaehlt.toStdString(), ".bmp", [this](const std::string& datei) {
        return dienste_.jaGewaehlt(this, QString::fromStdString(Speichername::Ersetzenfrage(datei)), uebersetzt("Achtung!"));
    });
    if (!ziel) return;
    const QString datei = QString::fromStdString(*ziel);
    // The player writes beside the file and renames over it only when the picture is complete; a
    // failure says why (the folder gone, no right to write there, the disk full ...).
    if (!player || !player->SaveImage(2, antworten_.Bildraytracen, antworten_.BildBreite, antworten_.BildHoehe,
                                      datei.toStdString())) {
        const std::string grund = player ? player->LetzterFehler() : std::string();
        fehler(uebersetzt("Fehler beim Speichern") +
                   (grund.empty() ? QString() : QLatin1Char('\n') + QString::fromStdString(grund)),
               uebersetzt("Fehler"));
        return;
    }
    if (!BildLaden(datei))
        fehler(uebersetzt("Die Datei ist kein lesbares Bild:") + QLatin1Char('\n') + datei, windowTitle());
}

void frmDrucken::Command2_Click()
{
    const QString datei = dienste_.dateiWaehlen(this, false, uebersetzt("Vorhandenes Bild auswählen..."),
                                                BilderOrdner() + QStringLiteral("*.*"), BitmapFilter);
    if (datei.isEmpty()) return;
    if (!BildLaden(datei))
        fehler(uebersetzt("Die Datei ist kein lesbares Bild:") + QLatin1Char('\n') + datei, windowTitle());
}

// Shows the picture; a file that is no picture leaves the previous one.
bool frmDrucken::BildLaden(const QString& datei)
{
    const QImage bild = Bilddatei::Lesen(datei);
    if (bild.isNull()) return false;
    bild_ = bild;
    Command3->setEnabled(true);
    Image1->setPixmap(QPixmap::fromImage(bild_));
    const int hoehe = Image1->height();
    Image1->resize(qRound(double(hoehe) * bild_.width() / bild_.height()), hoehe);
    return true;
}

void frmDrucken::cboDruckereinstellung_Click()
{
    QPrinter einrichtung;
    einrichtung.setPageOrientation(Ausrichtung());
    QPageSetupDialog dialog(&einrichtung, this);
    if (dialog.exec() == QDialog::Accepted) Ausrichtung() = einrichtung.pageLayout().orientation();
}

// Each copy is a print job of its own on a printer of its own; the system's default printer is
// never touched.
void frmDrucken::Command3_Click()
{
    if (bild_.isNull()) return;
    const Druckerliste drucker = dienste_.drucker();
    if (drucker.namen.isEmpty()) {
        fehler(uebersetzt("Das Bild kann nicht gedruckt werden: Es ist kein Drucker eingerichtet.") +
                   QStringLiteral("\n\n") +
                   uebersetzt("Richten Sie in den Einstellungen des Systems einen Drucker ein und wählen Sie dann "
                              "erneut „Drucken...“."),
               windowTitle());
        return;
    }
    FrmDruckoptionen optionen(drucker, this);
    optionen.optSeitenVonBis->setEnabled(false);
    dienste_.optionenZeigen(optionen);
    if (optionen.IndexMyPrinter < 0 || optionen.IndexMyPrinter >= drucker.namen.size()) return;
    const QString name = drucker.namen[optionen.IndexMyPrinter];
    for (int i = 0; i < optionen.Anzahl; ++i)
        if (!SeiteDrucken(name)) return;
}

bool frmDrucken::SeiteDrucken(const QString& drucker)
{
    const std::unique_ptr<QPrinter> printer = dienste_.druckerFuer(drucker);
    if (!printer) {
        druckfehler(482, QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(drucker));
        return false;
    }
    printer->setFullPage(true);
    printer->setPageOrientation(Ausrichtung());
    QString dateifehler;
    if (platform::reportview::dateisicherDrucken(*printer, [&] { return BildMalen(*printer, drucker); }, dateifehler))
        return true;
    if (!dateifehler.isEmpty()) fehler(dateifehler, windowTitle());
    return false;
}

bool frmDrucken::BildMalen(QPrinter& printer, const QString& drucker)
{
    QPainter maler;
    if (!maler.begin(&printer)) {
        druckfehler(482, QStringLiteral("Der Druck auf \"%1\" konnte nicht begonnen werden.").arg(drucker));
        return false;
    }
    const int dpi = printer.resolution();
    const QSizeF seite = printer.pageLayout().fullRectPixels(dpi).size();
    // The picture's own size is its size on the screen it was made for (96 pixels an inch).
    const QSizeF groesse = Option2->isChecked() ? AufSeiteEingepasst(seite, bild_.size())
                                                : QSizeF(bild_.size()) * (dpi / 96.0);
    maler.drawImage(QRectF(QPointF(0, 0), groesse), bild_);
    if (!maler.end()) {
        druckfehler(482, QStringLiteral("Der Druck auf \"%1\" ist fehlgeschlagen.").arg(drucker));
        return false;
    }
    return true;
}
