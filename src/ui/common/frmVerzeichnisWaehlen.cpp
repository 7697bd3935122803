#include "ui/common/frmVerzeichnisWaehlen.h"

#include "platform/common/PathResolver.h"
#include "ui/common/Ordnerlisten.h"
#include "ui/common/frmGemeinsam.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

using frmGemeinsam::knopf;
using frmGemeinsam::steuerelement;

namespace {

// The nearest folder that exists at or above pfad ("/" at worst).
QString vorhandenerOrdner(const QString& pfad)
{
    QString p = QDir::cleanPath(QString::fromStdString(platform::resolvePath(pfad.toStdString())));
    while (!p.isEmpty() && !QFileInfo(p).isDir()) {
        const QString oben = QFileInfo(p).path();
        if (oben == p) break;
        p = oben;
    }
    return QFileInfo(p).isDir() ? p : QDir::rootPath();
}

} // namespace

frmVerzeichnisWaehlen::frmVerzeichnisWaehlen(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wählen Sie ein Verzeichnis"));
    frmGemeinsam::festerRahmen(this, 6015, 3900);

    Drive1 = steuerelement<QComboBox>(this, "Drive1", 120, 120, 4335, 315);
    Ordnerlisten::LaufwerkeFuellen(Drive1);
    Dir1 = steuerelement<QTreeView>(this, "Dir1", 120, 540, 4335, 2760);
    Dir1Modell = Ordnerlisten::OrdnerbaumEinrichten(Dir1);

    Text1 = steuerelement<QLineEdit>(this, "Text1", 120, 3420, 4335, 315);
    Command1 = knopf(this, "Command1", QStringLiteral("OK"), 4560, 120, 1335, 375);
    Command1->setDefault(true);
    Command2 = knopf(this, "Command2", QStringLiteral("Abbrechen"), 4560, 600, 1335, 375);

    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmVerzeichnisWaehlen::Drive1_Change);
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (!i.isValid()) return;
                m_dir1Pfad = Dir1Modell->filePath(i);
                Dir1_Change();
            });
    // the list fills in the background; once the chosen folder's rows are there, show it
    connect(Dir1Modell, &QFileSystemModel::directoryLoaded, this, [this] {
        if (Dir1->currentIndex().isValid()) Dir1->scrollTo(Dir1->currentIndex());
    });
    connect(Command1, &QPushButton::clicked, this, &frmVerzeichnisWaehlen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmVerzeichnisWaehlen::Command2_Click);
    frmGemeinsam::uebersetzeFenster(this);
    frmGemeinsam::startfensterIcon(this);
    Drive1_Change();
}

// Runs when the dialog is first shown, after the caller has set Verzeichnis. A start folder
// that does not exist leaves the list on the nearest folder above it that does.
void frmVerzeichnisWaehlen::Form_Load()
{
    if (!Verzeichnis.empty()) {
        const QString ziel = vorhandenerOrdner(QString::fromStdString(Verzeichnis));
        {
            const QSignalBlocker still(Drive1);
            Drive1->setCurrentIndex(Ordnerlisten::LaufwerkVon(Drive1, ziel));
        }
        setzeDir1Pfad(ziel);
    }
    Text1->setText(Dir1Pfad());
    m_bestaetigt = false;
}

void frmVerzeichnisWaehlen::showEvent(QShowEvent* e)
{
    if (!m_geladen) {
        m_geladen = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

QString frmVerzeichnisWaehlen::Dir1Pfad() const
{
    return m_dir1Pfad;
}

void frmVerzeichnisWaehlen::setzeDir1Pfad(const QString& pfad)
{
    m_dir1Pfad = QDir::cleanPath(pfad);
    Ordnerlisten::OrdnerMarkieren(Dir1, Dir1Modell, m_dir1Pfad);
    Dir1_Change();
}

// The list shows the content of the chosen starting point.
void frmVerzeichnisWaehlen::Drive1_Change()
{
    const QString wurzel = Drive1->currentText();
    Dir1->setRootIndex(Dir1Modell->index(wurzel));
    setzeDir1Pfad(wurzel);
}

void frmVerzeichnisWaehlen::Dir1_Change()
{
    Text1->setText(m_dir1Pfad);
}

// Only an existing folder is accepted; a plain file of that name is not a folder.
void frmVerzeichnisWaehlen::Command1_Click()
{
    const QString pfad = QString::fromStdString(platform::resolvePath(Text1->text().trimmed().toStdString()));
    if (pfad.isEmpty() || !QFileInfo(pfad).isDir()) {
        frmGemeinsam::meldung("Dieses Verzeichnis existiert nicht.");
        return;
    }
    Verzeichnis = QDir::cleanPath(pfad).toStdString();
    m_bestaetigt = true;
    accept();
}

void frmVerzeichnisWaehlen::Command2_Click()
{
    reject();
}

void frmVerzeichnisWaehlen::done(int r)
{
    if (!m_bestaetigt) Verzeichnis.clear();
    QDialog::done(r);
}
