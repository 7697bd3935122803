#include "platform/reportview/Dateidialog.h"

#include "platform/common/Programmzustand.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <map>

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

} // namespace

Dateidialog::Dateidialog(const QString& name, QWidget* fenster) : m_dialog(dialogNamens(name)) {
  if (fenster)
    m_dialog->setParent(fenster->window(), m_dialog->windowFlags());
  beobachten(*m_dialog, true);
  // As a fresh dialog starts: what was typed or chosen last time is gone.
  if (auto* eingabe = m_dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    eingabe->clear();
  for (auto* ansicht : m_dialog->findChildren<QAbstractItemView*>())
    ansicht->clearSelection();
  m_dialog->setOptions(QFileDialog::DontUseNativeDialog);
  m_dialog->setFileMode(QFileDialog::AnyFile);
  m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
}

Dateidialog::~Dateidialog() {
  // A window that ended during the loan took the dialog with it; the list notices.
  if (!m_dialog)
    return;
  if (m_dialog->parentWidget())
    m_dialog->setParent(nullptr, m_dialog->windowFlags());
  beobachten(*m_dialog, false);
}

void Dateidialog::ordnerZeigen(const QString& ordner) const {
  // The model lists a folder once and then trusts its watch, which a dialog handed back has let
  // go: a folder it showed before would show what was there then. Its root left for a moment
  // (unseen: nobody hears of it) makes it list the folder anew, and watch it.
  if (QFileInfo(ordner).isDir())
    for (auto* modell : m_dialog->findChildren<QFileSystemModel*>()) {
      const QSignalBlocker still(modell);
      modell->setRootPath(QString());
    }
  m_dialog->setDirectory(ordner);
}

} // namespace platform::reportview
