#include "platform/reportview/Dateidialog.h"

#include "platform/common/Benutzerordner.h"
#include "platform/common/Dateiname.h"
#include "platform/common/Programmzustand.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

#include <iterator>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace platform::reportview {
namespace {

// The kept dialogs by name, held by the application: they go before it, never in a static's
// destructor. A static's destructor runs at exit() too (Qt calls it when its display goes away,
// the application never destroyed): a dialog destroyed then saves its state through Qt's settings,
// already gone, and crashes. So the holder is the application's child, deleted just before the
// application goes (Qt's post routines run while Qt is whole) and at the program's reset; at an
// exit() it is left, as every other widget is.
class BehalteneDateidialoge : public QObject {
public:
  explicit BehalteneDateidialoge(QObject* anwendung) : QObject(anwendung) { qAddPostRoutine(freigeben); }
  ~BehalteneDateidialoge() override {
    qRemovePostRoutine(freigeben);
    for (auto& [name, dialog] : dialoge)
      delete dialog.data(); // Qt saves the dialog's state here, once, as at the end
  }
  BehalteneDateidialoge(const BehalteneDateidialoge&) = delete;
  BehalteneDateidialoge& operator=(const BehalteneDateidialoge&) = delete;

  // The application's holder, if it has one (a class without Qt's meta-object, known by its type).
  static BehalteneDateidialoge* aktuelle() {
    if (qApp)
      for (QObject* kind : qApp->children())
        if (auto* halter = dynamic_cast<BehalteneDateidialoge*>(kind))
          return halter;
    return nullptr;
  }
  static void freigeben() { delete aktuelle(); }

  std::map<QString, QPointer<QFileDialog>> dialoge;
};

BehalteneDateidialoge& behaltene() {
  static const bool angemeldet = [] {
    Programmzustand::Anmelden(BehalteneDateidialoge::freigeben);
    return true;
  }();
  (void)angemeldet;
  if (BehalteneDateidialoge* da = BehalteneDateidialoge::aktuelle())
    return *da;
  return *new BehalteneDateidialoge(qApp);
}

QLineEdit* nameFeld(const QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// The typed name Qt would split at its quotes; empty when the name has none (Qt reads it whole).
QString nameMitAnfuehrungszeichen(const QFileDialog& dialog) {
  const QLineEdit* feld = nameFeld(dialog);
  return feld && feld->text().contains(QLatin1Char('"')) ? feld->text() : QString();
}

// The file a typed name names: a path as it is ("~" the home folder, as in Qt's own reading),
// a name in the dialog's folder.
QString alsPfad(const QFileDialog& dialog, const QString& name) {
  if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
    return QDir::homePath() + name.mid(1);
  return QFileInfo(name).isAbsolute() ? name : dialog.directory().absoluteFilePath(name);
}

// The dialog's accept for a name Qt cannot read: done as Qt's accept does for one name.
void woertlichAnnehmen(QFileDialog& dialog, const QString& name) {
  const QFileInfo datei(alsPfad(dialog, name));
  if (datei.isDir()) {
    dialog.setDirectory(datei.absoluteFilePath());
    nameFeld(dialog)->clear();
    return;
  }
  const bool vorhanden = datei.exists();
  const QFileDialog::FileMode modus = dialog.fileMode();
  if (!vorhanden && (modus == QFileDialog::ExistingFile || modus == QFileDialog::ExistingFiles)) {
    QMessageBox::warning(&dialog, dialog.windowTitle(),
                         QStringLiteral("Die Datei „%1“ gibt es nicht.\nBitte den Namen prüfen oder die Datei in der Liste wählen.")
                             .arg(datei.fileName()));
    return;
  }
  if (vorhanden && dialog.acceptMode() == QFileDialog::AcceptSave && !dialog.testOption(QFileDialog::DontConfirmOverwrite) &&
      QMessageBox::question(&dialog, dialog.windowTitle(),
                            QStringLiteral("„%1“ gibt es schon. Soll die Datei ersetzt werden?").arg(datei.fileName()),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}

// A name typed in a save dialog that is too long for the file system: Qt greys "Speichern" out
// while it is typed and takes nothing on Enter, without a word. The dialog takes it, and the save
// refuses it as it refuses every name that is no name, saying why.
bool zuLangZumSpeichern(const QFileDialog& dialog) {
  const QLineEdit* feld = nameFeld(dialog);
  return dialog.acceptMode() == QFileDialog::AcceptSave && feld && !feld->text().isEmpty() &&
         platform::dateinameZuLang(alsPfad(dialog, feld->text()).toStdString());
}

void annehmen(QFileDialog& dialog) {
  if (zuLangZumSpeichern(dialog))
    return static_cast<QDialog&>(dialog).done(QDialog::Accepted);
  const QString name = nameMitAnfuehrungszeichen(dialog);
  if (name.isEmpty())
    return static_cast<QDialog&>(dialog).accept(); // Qt's own reading
  woertlichAnnehmen(dialog, name);
}

// Whether the dialog can show what the folder holds: its names can be read and it can be entered
// (its files looked at), as this process's file identity may. A folder that can only be read
// would show as empty.
bool zeigbar(const QString& pfad) {
  return QFileInfo(pfad).isDir() && ::faccessat(AT_FDCWD, QFile::encodeName(pfad).constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

// The nearest folder at or above ordner (absolute) that the dialog can show: ordner itself where
// it can. Reads the folder's own entry and those of the folders above it, nothing else.
QString lesbarerOrdner(const QString& ordner) {
  QString pfad = QDir::cleanPath(ordner);
  for (;;) {
    if (zeigbar(pfad))
      return pfad;
    const QString oben = QFileInfo(pfad).path();
    if (oben == pfad || oben.isEmpty())
      return pfad;
    pfad = oben;
  }
}

// Keeps Qt's own memory of its file dialogs away from a dialog while it is made and while it ends.
// Made, Qt's dialog reads its settings file ("QtProject", group "FileDialog") and shows the folder
// any file dialog was last left in (this run's, else the one written at the last end) and lists
// the places and history kept there, all on the window's thread before it shows its own folder: a
// share gone slow held the window for seconds, a hung one for good. Ending, it writes them there.
// Meanwhile Qt's settings of the user and the system name a place where no file can be (below a
// device): nothing is read, nothing written. Qt's settings places are the process's: only the
// window's thread makes and ends the dialogs, and each keeper puts back what it found.
class QtGedaechtnisFern {
protected:
  QtGedaechtnisFern() { fern(true); }
  ~QtGedaechtnisFern() { fern(false); }
  QtGedaechtnisFern(const QtGedaechtnisFern&) = delete;
  QtGedaechtnisFern& operator=(const QtGedaechtnisFern&) = delete;

  void fern(bool ja) {
    if (ja == m_fern)
      return;
    m_fern = ja;
    if (ja) {
      m_benutzer = ablageort(QSettings::UserScope);
      m_system = ablageort(QSettings::SystemScope);
    }
    const QString nirgends = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ja ? nirgends : m_benutzer);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, ja ? nirgends : m_system);
  }

private:
  // The folder Qt keeps the settings of that scope in now: that of a file no one has (so none is
  // read to learn it).
  static QString ablageort(QSettings::Scope bereich) {
    return QFileInfo(QSettings(QSettings::NativeFormat, bereich, QStringLiteral("talvenor-ablageort")).fileName()).absolutePath();
  }
  bool m_fern = false;
  QString m_benutzer, m_system;
};

// Qt's widget file dialog (a class of its own is never replaced by a platform's dialog), made in
// ordner with Qt's memory kept away (QtGedaechtnisFern, a virtual base: made before the dialog
// and gone after it, so it holds while Qt's dialog is made and while it ends, however it ends).
class Dateidialogfenster : public QFileDialog, private virtual QtGedaechtnisFern {
  Q_OBJECT
public:
  explicit Dateidialogfenster(const QString& ordner) : QFileDialog(nullptr, QString(), ordner) {
    setOption(QFileDialog::DontUseNativeDialog);
    fern(false);
  }
  ~Dateidialogfenster() override { fern(true); }
  Dateidialogfenster(const Dateidialogfenster&) = delete;
  Dateidialogfenster& operator=(const Dateidialogfenster&) = delete;
};

QFileDialog* dialogNamens(const QString& name, const QString& ordner) {
  QPointer<QFileDialog>& dialog = behaltene().dialoge[name];
  if (!dialog) {
    dialog = neuerDateidialog(ordner);
    dialog->setObjectName(name);
  }
  return dialog;
}

// The dialog's folder model watches the folders it has listed (its folder and the parents up to
// the root) and lists them again whenever anything changes there, on the window's thread too. A
// dialog handed back lets go of every watch, so it lists nothing while the program idles; lent
// again, it watches what it lists, as any file dialog does.
void beobachten(QFileDialog& dialog, bool ja) {
  for (auto* modell : dialog.findChildren<QFileSystemModel*>())
    modell->setOption(QFileSystemModel::DontWatchForChanges, !ja);
}

// What a kept dialog knows between its loans, held by the dialog: the folders its model has listed
// (their names only), the folder its last loan ended in, whether this loan has shown a folder yet,
// and the line below the list that says a folder asked for is gone.
class Ordnerbuch : public QObject {
public:
  explicit Ordnerbuch(QFileDialog& dialog) : QObject(&dialog), m_dialog(dialog) {
    setObjectName(QStringLiteral("talvOrdnerbuch"));
    hinweis = new QLabel(&dialog);
    hinweis->setObjectName(QStringLiteral("talvOrdnerHinweis"));
    hinweis->setWordWrap(true);
    hinweis->hide();
    if (auto* gitter = qobject_cast<QGridLayout*>(dialog.layout()))
      gitter->addWidget(hinweis, gitter->rowCount(), 0, 1, gitter->columnCount());
    for (auto* modell : dialog.findChildren<QFileSystemModel*>())
      buchfuehren(*modell);
    dialog.installEventFilter(this);
  }

  // The dialog's book, if it has one (it has been lent before).
  static Ordnerbuch* da(QFileDialog& dialog) {
    for (QObject* kind : dialog.children())
      if (auto* buch = dynamic_cast<Ordnerbuch*>(kind))
        return buch;
    return nullptr;
  }
  // The dialog's book, made at its first loan.
  static Ordnerbuch& von(QFileDialog& dialog) {
    Ordnerbuch* buch = da(dialog);
    return buch ? *buch : *new Ordnerbuch(dialog);
  }

  // A new loan: no folder shown yet, no word said.
  void neueAusleihe(const QString& ordnerZuletzt) {
    letzter = ordnerZuletzt;
    gezeigt = false;
    hinweisWeg();
  }

  // Shows ordner, or where it is gone or cannot be read the nearest folder above it that can, and
  // says so below the list.
  void zeigen(const QString& ordner) {
    gezeigt = true;
    const QString gewuenscht = QDir(ordner).absolutePath();
    const QString da = lesbarerOrdner(gewuenscht);
    if (da != gewuenscht) {
      hinweisOrdner = da;
      hinweis->setText((QFileInfo::exists(gewuenscht) ? QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden.")
                                                       : QStringLiteral("Den Ordner „%1“ gibt es nicht mehr."))
                           .arg(QDir::toNativeSeparators(gewuenscht)) +
                       QStringLiteral(" Gezeigt wird „%1“; bitte dort oder in einem anderen Ordner wählen.")
                           .arg(QDir::toNativeSeparators(da)));
      hinweis->show();
    }
    m_dialog.setDirectory(da);
  }

  // The folders the model has listed (or is listing), by their clean paths.
  QSet<QString> gelesen;

private:
  // The model's listings and removals kept in the book; a folder the dialog enters (by any way,
  // "Zurück" and a typed path too) that is gone or cannot be read is left for the nearest one that
  // can be: the model would show what it listed there before.
  void buchfuehren(QFileSystemModel& modell) {
    connect(&modell, &QFileSystemModel::directoryLoaded, this, [this](const QString& ordner) { gelesen.insert(QDir::cleanPath(ordner)); });
    connect(&modell, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, &modell](const QModelIndex& oben, int von, int bis) {
              for (int zeile = von; zeile <= bis && !gelesen.isEmpty(); ++zeile)
                if (const QModelIndex weg = modell.index(zeile, 0, oben); modell.isDir(weg))
                  vergessen(QDir::cleanPath(modell.filePath(weg)));
            });
    connect(&modell, &QFileSystemModel::rootPathChanged, this, [this](const QString& ordner) {
      if (ordner.isEmpty())
        return;
      gezeigt = true;
      gelesen.insert(QDir::cleanPath(ordner));
      if (ordner != hinweisOrdner)
        hinweisWeg();
      if (lesbarerOrdner(ordner) != QDir::cleanPath(ordner))
        // After the dialog has taken the folder (it takes it once this signal returns), before
        // anything is drawn.
        QTimer::singleShot(0, this, [this, ordner] {
          if (m_dialog.directory().absolutePath() == ordner)
            zeigen(ordner);
        });
    });
  }

  // A folder gone from the model, with every folder below it.
  void vergessen(const QString& ordner) {
    const QString darunter = ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
    for (auto i = gelesen.begin(); i != gelesen.end();)
      i = *i == ordner || i->startsWith(darunter) ? gelesen.erase(i) : std::next(i);
  }

  void hinweisWeg() {
    hinweisOrdner.clear();
    hinweis->hide();
  }

  // A loan whose caller named no folder shows the last loan's folder, read only now that it is
  // the one shown.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (objekt == &m_dialog && ereignis->type() == QEvent::Show && !gezeigt && !letzter.isEmpty())
      zeigen(letzter);
    return false;
  }

  QFileDialog& m_dialog;
  QLabel* hinweis = nullptr;
  QString hinweisOrdner, letzter;
  bool gezeigt = false;
};

// The model lists a folder once and then trusts its watch, which a dialog handed back has let go:
// any folder it listed before (its own, a parent, one a typed path led the name's completion
// into) would show what was there then. A folder the model leaves as its root is listed anew when
// next shown, so every folder the book names as listed is made its root once and left (unseen:
// nobody hears of it), the root it has last; the model's root is then none. Made its root again
// after it was left, a folder would be listed at once, so the root it has is left only at the end.
// This reads nothing, and its work goes by the folders listed, not by their files.
void alleOrdnerVergessen(QFileDialog& dialog, const Ordnerbuch& buch) {
  for (auto* modell : dialog.findChildren<QFileSystemModel*>()) {
    QStringList gelistet;
    for (const QString& ordner : buch.gelesen)
      if (const QModelIndex i = modell->index(ordner);
          ordner != QDir::cleanPath(modell->rootPath()) && i.isValid() && !modell->canFetchMore(i))
        gelistet << ordner;
    const QSignalBlocker still(modell);
    for (const QString& ordner : gelistet)
      modell->setRootPath(ordner);
    modell->setRootPath(QString());
  }
}

// Nothing of the dialog points into a folder of the last loan any more: its lists would have the
// model list their folder again while hidden (they fetch what the model has not listed), and the
// name's completion the folders of the path it last completed whenever the model changes.
void nichtsMehrZeigen(QFileDialog& dialog) {
  for (auto* modell : dialog.findChildren<QFileSystemModel*>())
    for (auto* ansicht : dialog.findChildren<QAbstractItemView*>())
      if (ansicht->model() == modell) {
        ansicht->selectionModel()->clear();
        ansicht->setRootIndex(QModelIndex());
      }
  if (auto* ergaenzer = dialog.findChild<QCompleter*>())
    ergaenzer->setCompletionPrefix(QString());
}

// The name's completion follows the model's listing, which may end after the dialog closed: its
// list would then pop up over the window and take the user's next key. A dialog handed back has
// no completion (its list hidden); lent again, it has it back.
void vervollstaendigen(QFileDialog& dialog, bool ja) {
  QLineEdit* feld = nameFeld(dialog);
  auto* ergaenzer = dialog.findChild<QCompleter*>();
  if (!feld || !ergaenzer)
    return;
  if (ja)
    return feld->setCompleter(ergaenzer);
  if (QAbstractItemView* liste = ergaenzer->popup())
    liste->hide();
  feld->setCompleter(nullptr);
}

} // namespace

void getippteNamenWoertlich(QFileDialog& dialog) {
  static const char* const eingerichtet = "talvNamenWoertlich";
  if (dialog.property(eingerichtet).toBool())
    return;
  dialog.setProperty(eingerichtet, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QLineEdit* feld = nameFeld(dialog);
  auto* knoepfe = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (!feld || !knoepfe)
    return;
  // Enter in the name and the dialog's accept button come here first.
  QObject::disconnect(feld, &QLineEdit::returnPressed, &dialog, nullptr);
  QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, &dialog, nullptr);
  QObject::connect(feld, &QLineEdit::returnPressed, &dialog, [&dialog] { annehmen(dialog); });
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, [&dialog] { annehmen(dialog); });
  // Qt finds no file under the parts of such a name and would leave the button off; a name too
  // long it leaves off too.
  QObject::connect(feld, &QLineEdit::textChanged, &dialog, [&dialog, knoepfe] {
    const bool speichern = dialog.acceptMode() == QFileDialog::AcceptSave;
    if (QPushButton* knopf = knoepfe->button(speichern ? QDialogButtonBox::Save : QDialogButtonBox::Open))
      if (!nameMitAnfuehrungszeichen(dialog).isEmpty() || zuLangZumSpeichern(dialog))
        knopf->setEnabled(true);
  });
}

QString gewaehlteDatei(const QFileDialog& dialog) {
  const QString name = nameMitAnfuehrungszeichen(dialog);
  if (!name.isEmpty())
    return alsPfad(dialog, name);
  const QStringList gewaehlt = dialog.selectedFiles();
  return gewaehlt.isEmpty() ? QString() : gewaehlt.first();
}

QFileDialog* neuerDateidialog(const QString& ordner) {
  const QString start = ordner.isEmpty() ? QString::fromStdString(platform::Benutzerordner()) : ordner;
  return new Dateidialogfenster(lesbarerOrdner(QDir(start).absolutePath()));
}

Dateidialog::Dateidialog(const QString& name, QWidget* fenster, const QString& ordner) : m_dialog(dialogNamens(name, ordner)) {
  ausleihen(fenster, ordner);
}

Dateidialog::Dateidialog(Halter holen, QWidget* fenster, const QString& ordner)
    : m_dialog(holen([&ordner] { return neuerDateidialog(ordner); })) {
  ausleihen(fenster, ordner);
}

Dateidialog::Dateidialog(QFileDialog& behalten, QWidget* fenster) : m_dialog(&behalten) { ausleihen(fenster, QString()); }

void Dateidialog::ausleihen(QWidget* fenster, const QString& ordner) {
  getippteNamenWoertlich(*m_dialog);
  const bool wiederGeliehen = Ordnerbuch::da(*m_dialog) != nullptr;
  Ordnerbuch& buch = Ordnerbuch::von(*m_dialog);
  if (fenster)
    m_dialog->setParent(fenster->window(), m_dialog->windowFlags());
  // The folder is kept by name only: it is read again only where it is the one shown.
  const auto* modell = m_dialog->findChild<QFileSystemModel*>();
  buch.neueAusleihe(modell ? modell->rootPath() : QString());
  // Lent for the first time, the dialog has listed nothing but the folder it was made in, and that
  // listing may be on its way still: there is nothing to forget (a folder made the root again
  // while its listing waits would not be watched).
  if (wiederGeliehen) {
    nichtsMehrZeigen(*m_dialog);
    alleOrdnerVergessen(*m_dialog, buch);
  }
  beobachten(*m_dialog, true);
  // As a fresh dialog starts: what was typed or chosen last time is gone.
  if (QLineEdit* eingabe = nameFeld(*m_dialog))
    eingabe->clear();
  for (auto* ansicht : m_dialog->findChildren<QAbstractItemView*>())
    ansicht->clearSelection();
  m_dialog->setOptions(QFileDialog::DontUseNativeDialog);
  m_dialog->setFileMode(QFileDialog::AnyFile);
  m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
  vervollstaendigen(*m_dialog, true);
  if (!ordner.isEmpty())
    buch.zeigen(ordner);
}

Dateidialog::~Dateidialog() {
  // A window that ended during the loan took the dialog with it; the list notices.
  if (!m_dialog)
    return;
  vervollstaendigen(*m_dialog, false);
  if (m_dialog->parentWidget())
    m_dialog->setParent(nullptr, m_dialog->windowFlags());
  beobachten(*m_dialog, false);
}

void Dateidialog::ordnerZeigen(const QString& ordner) const { Ordnerbuch::von(*m_dialog).zeigen(ordner); }

QString Dateidialog::gewaehlteDatei() const { return reportview::gewaehlteDatei(*m_dialog); }

} // namespace platform::reportview

#include "Dateidialog.moc"
