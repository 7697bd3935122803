#include "platform/reportview/Dateidialog.h"

#include "platform/common/Programmzustand.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QLineEdit>

#include <map>

namespace platform::reportview {
namespace {

// The kept dialogs by name; the reset destroys them (Qt saves their state then, as at the end).
struct BehalteneDateidialoge {
  std::map<QString, QPointer<QFileDialog>> dialoge;
  BehalteneDateidialoge() = default;
  BehalteneDateidialoge(BehalteneDateidialoge&& andere) noexcept = default;
  BehalteneDateidialoge& operator=(BehalteneDateidialoge&& andere) noexcept {
    freigeben();
    dialoge = std::move(andere.dialoge);
    return *this;
  }
  ~BehalteneDateidialoge() { freigeben(); }
  void freigeben() {
    for (auto& [name, dialog] : dialoge)
      delete dialog.data();
    dialoge.clear();
  }
};

BehalteneDateidialoge& behaltene() { return Programmzustand::Einzeln<BehalteneDateidialoge>(); }

QFileDialog* dialogNamens(const QString& name) {
  QPointer<QFileDialog>& dialog = behaltene().dialoge[name];
  if (!dialog) {
    static const bool angemeldet = [] {
      // Before the application goes (its widgets with it), not after.
      qAddPostRoutine([] { behaltene().freigeben(); });
      return true;
    }();
    (void)angemeldet;
    dialog = new QFileDialog;
    dialog->setOption(QFileDialog::DontUseNativeDialog); // before anything else is set
    dialog->setObjectName(name);
  }
  return dialog;
}

} // namespace

Dateidialog::Dateidialog(const QString& name, QWidget* fenster) : m_dialog(dialogNamens(name)) {
  if (fenster)
    m_dialog->setParent(fenster->window(), m_dialog->windowFlags());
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
  if (m_dialog && m_dialog->parentWidget())
    m_dialog->setParent(nullptr, m_dialog->windowFlags());
}

} // namespace platform::reportview
