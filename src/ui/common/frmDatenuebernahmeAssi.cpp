/*
 * Builds and runs the first-start takeover dialog. Aufbauen creates and wires the controls, and
 * Form_Load shows the search result and preselects a folder through SetzeOrdner. Drive1 and Dir1
 * together give Dir1Path, the one folder that the label and the "JA" button read. Each button ends
 * the dialog through Beenden, which sets schliessenErlaubt_ before done; until then closeEvent and
 * reject refuse to close it, so Escape and the window's close do nothing.
 */
#include "ui/common/frmDatenuebernahmeAssi.h"

#include "core/Datenuebernahme.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's fixed width in pixels. SatzKnopf measures its labels at this width less 60, and
// showEvent measures the layout's height at this width.
constexpr int Breite = 640;

QLabel* TextLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    return label;
}

// The button texts are sentences; a plain push button would not wrap them, so a wrapping label
// sits inside the button and lets the clicks through. The text is kept as the button's
// accessible name.
QPushButton* SatzKnopf(const char* text, QWidget* parent)
{
    auto* knopf = new QPushButton(parent);
    knopf->setAccessibleName(QString::fromUtf8(text));
    auto* label = TextLabel(text, knopf);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(knopf);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(label);
    // The button must be tall enough for the wrapped label. For example, a label 40 pixels high at
    // 580 pixels width gives 54: the 6-pixel margins above and below plus 2 pixels to spare.
    knopf->setMinimumHeight(label->heightForWidth(Breite - 60) + 14);
    return knopf;
}

QCheckBox* Haken(const char* text, bool gesetzt, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setChecked(gesetzt);
    return box;
}

// The folder without a trailing separator, except for the root.
QString OhneEndTrenner(QString ordner)
{
    while (ordner.size() > 1 && ordner.endsWith('/')) ordner.chop(1);
    return ordner;
}

// Compares against wurzel + '/' so that "/home/ab" does not count as lying under "/home/a". The
// root "/" holds every folder.
bool LiegtUnter(const QString& ordner, const QString& wurzel)
{
    return wurzel == "/" || ordner == wurzel || ordner.startsWith(wurzel + '/');
}

} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without a close button.
frmDatenuebernahmeAssi::frmDatenuebernahmeAssi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // Must come first: Form_Load writes into Label3, Drive1 and Dir1.
    Aufbauen();
    Form_Load();
}

void frmDatenuebernahmeAssi::Aufbauen()
{
    setObjectName("frmDatenuebernahmeAssi");
    setWindowTitle(QString::fromUtf8("Datenübernahme-Assistent"));
    setModal(true);

    Label1 = TextLabel("Dieser Assistent unterstützt Sie bei der Übernahme von Einstellungen und Daten aus einer "
                       "Version 4.x oder 5.x des Talvenors.", this);
    Label2 = TextLabel("Dieser Assistent erscheint nur beim ersten Start des Talvenors 6.0. Haben Sie erst einmal "
                       "mit der Version 6.0 gearbeitet, können keine Einstellungen und Daten mehr übernommen "
                       "werden.", this);
    Label3 = TextLabel("", this);

    Drive1 = new QComboBox(this);
    // Each item's data is its path, as SetzeOrdner and Dir1Path read it; the text shows the same
    // path.
    Drive1->addItem("/", "/");
    const QString home = OhneEndTrenner(QDir::homePath());
    // A home folder that trims to "/" is not offered twice.
    if (home != "/") Drive1->addItem(home, home);

    ordnerModell_ = new QFileSystemModel(this);
    // Shows folders only, hidden ones included, without "." and "..".
    ordnerModell_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // The model starts loading in the background; directoryLoaded reports each folder as it
    // arrives.
    ordnerModell_->setRootPath("/");
    Dir1 = new QTreeView(this);
    Dir1->setModel(ordnerModell_);
    Dir1->setHeaderHidden(true);
    Dir1->setSortingEnabled(true);
    Dir1->sortByColumn(0, Qt::AscendingOrder);
    // Keeps only the name column.
    for (int spalte = 1; spalte < ordnerModell_->columnCount(); ++spalte) Dir1->hideColumn(spalte);
    Dir1->setMinimumHeight(260);

    Label5 = TextLabel("", this);
    Label4 = TextLabel("Was übernehmen?", this);
    Check1 = Haken("Unterbautenkatalog und gespeicherte Wintergärten", true, this);
    Check2 = Haken("Profil- und Materialeinstellungen", true, this);
    Check3 = Haken("Kalkulationseinstellungen", true, this);
    Check4 = Haken("Hintergrundbilder und gespeicherte Bilder", false, this);

    Command1 = SatzKnopf("JA, ich möchte die Einstellungen und gespeicherten Wintergärten aus der oben "
                         "ausgewählten Version 4.x oder 5.x jetzt übertragen.", this);
    Command2 = SatzKnopf("NEIN, ich möchte mit den Standard-Einstellungen von Version 6.0 arbeiten. Gespeicherte "
                         "Wintergärten aus Version 4.x oder 5.x können nicht weiterbearbeitet werden.", this);
    Command3 = SatzKnopf("PROGRAMM BEENDEN, beim nächsten Start wird dieser Assistent erneut ausgeführt.", this);
    // Without auto-default, a focused button does not become the one that Enter presses.
    for (QPushButton* knopf : {Command1, Command2, Command3}) knopf->setAutoDefault(false);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, Drive1, Dir1, Label5, Label4, Check1,
                                                      Check2, Check3, Check4, Command1, Command2, Command3,
                                                      ProgressBar1})
        layout->addWidget(w);
    layout->insertSpacing(layout->indexOf(Command1), 8);
    // Only the width is fixed here; showEvent sets the height once the wrapped texts can be
    // measured.
    setFixedWidth(Breite);

    // The folder list fills and sorts itself in the background, which moves the chosen folder
    // out of sight; it is brought back until the user takes over the list.
    const auto zeigeGewaehlten = [this] {
        if (gewaehltenZeigen_ && Dir1->currentIndex().isValid())
            Dir1->scrollTo(Dir1->currentIndex(), QAbstractItemView::PositionAtCenter);
    };
    connect(ordnerModell_, &QFileSystemModel::directoryLoaded, this, zeigeGewaehlten);
    connect(ordnerModell_, &QFileSystemModel::layoutChanged, this, zeigeGewaehlten);
    // Only the user's press on a row or action on the scroll bar stops the recentring; SetzeOrdner
    // turns it on again.
    connect(Dir1, &QTreeView::pressed, this, [this] { gewaehltenZeigen_ = false; });
    connect(Dir1->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { gewaehltenZeigen_ = false; });

    // Changing the root shows that root itself as the chosen folder.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmDatenuebernahmeAssi::Form_Load()
{
    if (parentWidget()) setWindowIcon(parentWidget()->windowIcon());
    const Datenuebernahme::Fund fund = Datenuebernahme::InstallationSuchen();
    Label3->setText(QString::fromStdString(Datenuebernahme::SuchErgebnisText(fund)));
    // Kept as given. An empty folder means the search found nothing.
    registryOrdner_ = QString::fromStdString(fund.Ordner);
    // Nothing found: the lists start in the home folder.
    SetzeOrdner(registryOrdner_.isEmpty() ? QDir::homePath() : registryOrdner_);
}

bool frmDatenuebernahmeAssi::Ausfuehren(QWidget* owner)
{
    // exec blocks until one of the buttons ends the dialog, so ProgrammBeenden is final when it is
    // read. "JA" and "NEIN" give true.
    frmDatenuebernahmeAssi assi(owner);
    assi.exec();
    return !assi.ProgrammBeenden;
}

QString frmDatenuebernahmeAssi::Dir1Path() const
{
    // With no current folder, for example a path the model does not know, the chosen folder is the
    // root Drive1 shows.
    const QModelIndex aktuell = Dir1->currentIndex();
    if (aktuell.isValid()) return OhneEndTrenner(ordnerModell_->filePath(aktuell));
    return Drive1->currentData().toString();
}

void frmDatenuebernahmeAssi::SetzeOrdner(const QString& ordner)
{
    // Brings the path into the form the Drive1 data has (no ".", "..", doubled or trailing "/"),
    // so LiegtUnter compares like with like.
    const QString ziel = OhneEndTrenner(QDir::cleanPath(ordner));
    // The deepest root that holds the folder: the home folder before "/".
    int wurzel = 0;
    // "/" matches every path, so wurzel is at least 0. A later match, the home folder, replaces
    // it.
    for (int i = 0; i < Drive1->count(); ++i)
        if (LiegtUnter(ziel, Drive1->itemData(i).toString())) wurzel = i;
    {
        // Without the blocker, the index change would run Drive1_Change, and thus SetzeOrdner with
        // the bare root, replacing ziel.
        const QSignalBlocker block(Drive1);
        Drive1->setCurrentIndex(wurzel);
    }
    Dir1->setRootIndex(ordnerModell_->index(Drive1->currentData().toString()));
    // Gives an invalid index for a path the model does not know; the view then has no current
    // folder, and Dir1Path falls back to the root.
    const QModelIndex index = ordnerModell_->index(ziel);
    Dir1->setCurrentIndex(index);
    // Re-arms the recentring for the new folder while the model is still loading it.
    gewaehltenZeigen_ = true;
    if (index.isValid()) Dir1->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Called directly so that Label5 is also updated when the current index did not change and no
    // currentChanged arrived.
    Dir1_Change();
}

void frmDatenuebernahmeAssi::Drive1_Change()
{
    SetzeOrdner(Drive1->currentData().toString());
}

void frmDatenuebernahmeAssi::Dir1_Change()
{
    // Shows the folder that "JA" would take the data from.
    Label5->setText(QString::fromUtf8("Gewählt: '") + Dir1Path() + "'");
}

void frmDatenuebernahmeAssi::Command1_Click()
{
    const std::string ordner = Dir1Path().toStdString();
    // A folder that is not an installation only gets a message; the dialog stays open for another
    // choice.
    if (!Datenuebernahme::IstInstallation(ordner)) {
        Meldung::Zeigen(Datenuebernahme::KeineInstallationText(ordner));
        return;
    }
    Datenuebernahme();
    // The takeover runs to its end before the dialog closes with Accepted.
    Beenden(QDialog::Accepted);
}

void frmDatenuebernahmeAssi::Command2_Click()
{
    // Should the flag not reach the file, the assistant simply appears again at the next start.
    Datenuebernahme::ErststartBeenden(TALVDeklarationen::IniDatei);
    Beenden(QDialog::Accepted);
}

void frmDatenuebernahmeAssi::Command3_Click()
{
    // Set before the dialog closes, because Ausfuehren reads it once exec returns.
    ProgrammBeenden = true;
    Beenden(QDialog::Rejected);
}

void frmDatenuebernahmeAssi::Datenuebernahme()
{
    Datenuebernahme::Gruppen gruppen;
    gruppen.Wintergaerten = Check1->isChecked();
    gruppen.Profile = Check2->isChecked();
    gruppen.Kalkulation = Check3->isChecked();
    gruppen.Bilder = Check4->isChecked();
    // The whole dialog is disabled while Uebernehmen runs, so no button can be pressed in between.
    setEnabled(false);
    Datenuebernahme::Uebernehmen(Dir1Path().toStdString(), gruppen, Datenuebernahme::Ziele::AusDeklarationen(),
                                 [this](int wert) {
                                     ProgressBar1->setValue(wert);
                                     // repaint instead of update: the bar is drawn at once, while
                                     // the takeover still holds the thread.
                                     ProgressBar1->repaint();
                                 });
    setEnabled(true);
}

void frmDatenuebernahmeAssi::Beenden(int ergebnis)
{
    // Set before done, so the close that done starts is let through by closeEvent and reject.
    schliessenErlaubt_ = true;
    done(ergebnis);
}

void frmDatenuebernahmeAssi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A fixed border: the height the wrapped texts need at this width, measured once the
    // controls have their style and font.
    setFixedHeight(std::max(layout()->totalHeightForWidth(Breite), layout()->totalMinimumSize().height()));
    // Falls back to the primary screen when the dialog has no screen yet; with neither, it stays
    // where it is.
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    // Centres the dialog on the usable area of that screen.
    if (bildschirm) move(bildschirm->availableGeometry().center() - rect().center());
}

// The assistant has no close box: only its three buttons end it.
void frmDatenuebernahmeAssi::closeEvent(QCloseEvent* event)
{
    if (schliessenErlaubt_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmDatenuebernahmeAssi::reject()
{
    // Escape lands here; it is ignored until Beenden has allowed closing.
    if (schliessenErlaubt_) QDialog::reject();
}
