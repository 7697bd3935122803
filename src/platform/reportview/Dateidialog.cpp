#include "platform/reportview/Dateidialog.h"

#include "platform/common/Programmzustand.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <map>
#include <vector>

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

void annehmen(QFileDialog& dialog) {
  const QString name = nameMitAnfuehrungszeichen(dialog);
  if (name.isEmpty())
    return static_cast<QDialog&>(dialog).accept(); // Qt's own reading
  woertlichAnnehmen(dialog, name);
}

QFileDialog* dialogNamens(const QString& name) {
  QPointer<QFileDialog>& dialog = behaltene().dialoge[name];
  if (!dialog) {
    dialog = new QFileDialog;
    dialog->setOption(QFileDialog::DontUseNativeDialog); // before anything else is set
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

// The model lists a folder once and then trusts its watch, which a dialog handed back has let go:
// any folder it listed before (its own, a parent, one a typed path led the name's completion
// into) would show what was there then. The model holds the folders on the way to each folder it
// knows, listed or not. A folder the model leaves as its root is listed anew when
// next shown, so every folder it listed is made its root once and left (unseen: nobody hears of
// it); this reads nothing.
void alleOrdnerVergessen(QFileDialog& dialog) {
  for (auto* modell : dialog.findChildren<QFileSystemModel*>()) {
    QStringList gelesen;
    std::vector<QModelIndex> offen;
    const auto kinder = [&](const QModelIndex& ordner) {
      for (int i = 0; i < modell->rowCount(ordner); ++i)
        offen.push_back(modell->index(i, 0, ordner));
    };
    kinder(QModelIndex());
    while (!offen.empty()) {
      const QModelIndex ordner = offen.back();
      offen.pop_back();
      if (!modell->isDir(ordner))
        continue;
      if (!modell->canFetchMore(ordner))
        gelesen << modell->filePath(ordner);
      kinder(ordner); // a folder not listed holds those on the way to one that is

    }
    const QSignalBlocker still(modell);
    for (const QString& ordner : gelesen)
      modell->setRootPath(ordner);
    modell->setRootPath(QString());
  }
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
  // Qt finds no file under the parts of such a name and would leave the button off.
  QObject::connect(feld, &QLineEdit::textChanged, &dialog, [&dialog, knoepfe] {
    const bool speichern = dialog.acceptMode() == QFileDialog::AcceptSave;
    if (QPushButton* knopf = knoepfe->button(speichern ? QDialogButtonBox::Save : QDialogButtonBox::Open))
      if (!nameMitAnfuehrungszeichen(dialog).isEmpty())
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

Dateidialog::Dateidialog(const QString& name, QWidget* fenster) : m_dialog(dialogNamens(name)) { ausleihen(fenster); }

Dateidialog::Dateidialog(QFileDialog& behalten, QWidget* fenster) : m_dialog(&behalten) { ausleihen(fenster); }

void Dateidialog::ausleihen(QWidget* fenster) {
  getippteNamenWoertlich(*m_dialog);
  if (fenster)
    m_dialog->setParent(fenster->window(), m_dialog->windowFlags());
  const QString ordner = m_dialog->directory().absolutePath();
  alleOrdnerVergessen(*m_dialog);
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
  m_dialog->setDirectory(ordner);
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

void Dateidialog::ordnerZeigen(const QString& ordner) const { m_dialog->setDirectory(ordner); }

QString Dateidialog::gewaehlteDatei() const { return reportview::gewaehlteDatei(*m_dialog); }

} // namespace platform::reportview
