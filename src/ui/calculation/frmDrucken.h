#pragma once
// The print view "Druckansicht": a picture of the conservatory, rendered anew from the main 3D
// view into a bitmap file or taken from a file saved earlier, shown as a preview and printed at
// its own size or fitted to the page, on the printer and with the copies chosen in the print
// options. The picture lives only as long as the window.
//
// Everything that leaves the program (file dialogs, the overwrite question, the picture-size
// dialog, the print options, the printer of each job) goes through Bilddruckdienste, so tests
// print to PDF files and answer the dialogs themselves; a service left empty takes the
// program's own.
#include "ui/calculation/FrmDruckoptionen.h"
#include "ui/common/frmRaytraceDaten.h"

#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QSizeF>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

// The size a picture is drawn at when it is fitted to the page: the page width, the height in
// proportion; when that is taller than the page, the page height and the width in proportion.
// Empty for an empty picture.
QSizeF AufSeiteEingepasst(QSizeF seite, QSizeF bild);

struct Bilddruckdienste {
    // A file to save (speichern) or open; "" when the user cancelled.
    std::function<QString(QWidget* owner, bool speichern, const QString& titel, const QString& vorschlag,
                          const QString& filter)>
        dateiWaehlen;
    // A yes/no question with "Nein" preselected; true for "Ja".
    std::function<bool(QWidget* owner, const QString& frage, const QString& titel)> jaGewaehlt;
    // Shows the picture-size dialog; it answers into the caller's members.
    std::function<void(QWidget* owner, Bildgroessenwahl antworten, QSize ansicht)> bildgroesseFragen;
    // The printers offered, read afresh for each print.
    std::function<Druckerliste()> drucker;
    // Shows the print options modally.
    std::function<void(FrmDruckoptionen& optionen)> optionenZeigen;
    // A fresh printer for one print job on the named printer (nullptr: it cannot be used).
    std::function<std::unique_ptr<QPrinter>(const QString& drucker)> druckerFuer;
};
// The services given, the program's dialogs and printers in place of those left empty.
Bilddruckdienste MitStandarddialogen(Bilddruckdienste d);

class frmDrucken : public QDialog {
    Q_OBJECT
public:
    // antworten: the main window's members the picture-size dialog answers into.
    frmDrucken(Bildgroessenwahl antworten, Bilddruckdienste dienste = {}, QWidget* parent = nullptr);
    ~frmDrucken() override;

    // The orientation chosen in the printer setup; portrait until the user chooses another. It
    // stays for the program's run, as the setup dialog's settings do.
    static QPageLayout::Orientation& Ausrichtung();

    // The picture shown and printed (null before the first rendering or loading).
    const QImage& Bild() const { return bild_; }

    QPushButton *Command1, *Command2, *Command3, *Command4, *cboDruckereinstellung;
    QLabel* Image1;
    QGroupBox* Frame1;
    QRadioButton *Option1, *Option2;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cboDruckereinstellung_Click();

private:
    bool BildLaden(const QString& datei);
    // Prints the picture as one job of one page; false after a failure (it was reported).
    bool SeiteDrucken(const QString& drucker);
    // Draws the picture as the one page of a print job on printer, the printer named drucker;
    // false after a failure (it was reported).
    bool BildMalen(QPrinter& printer, const QString& drucker);
    QString BilderOrdner() const;

    Bildgroessenwahl antworten_;
    Bilddruckdienste dienste_;
    QImage bild_;
};
