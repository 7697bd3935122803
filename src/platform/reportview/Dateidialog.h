#pragma once
// The file dialogs of a print (the layout's choice, the PDF's name) are kept for the whole run,
// one for each purpose, and lent to the window that shows them. Qt saves a file dialog's state (its
// folders, history and view) to its own settings file whenever one is destroyed, and brings that
// file to the disk on the window's thread: with the disk busy, every print held the window. A kept
// dialog is destroyed once, just before the application or at the program's reset; a process that
// ends by exit() leaves it, as it leaves every widget. Between its loans a dialog watches no folder.
#include <QFileDialog>
#include <QPointer>
#include <QString>

namespace platform::reportview {

// The dialog named name, lent to fenster for one showing: the dialog is modal to fenster's window
// and placed over it while the loan lasts, and starts as a fresh one would (the caller sets its
// folder through ordnerZeigen, its filter and modes): no name typed, nothing selected. Made at
// first use, widget-based (as the program's tests and the user meet it on every platform).
class Dateidialog {
public:
  Dateidialog(const QString& name, QWidget* fenster);
  ~Dateidialog();
  Dateidialog(const Dateidialog&) = delete;
  Dateidialog& operator=(const Dateidialog&) = delete;
  // Shows ordner as the dialog's folder, listed as it is now (not as a former loan saw it).
  void ordnerZeigen(const QString& ordner) const;
  QFileDialog* operator->() const { return m_dialog; }
  QFileDialog& operator*() const { return *m_dialog; }

private:
  QPointer<QFileDialog> m_dialog;
};

} // namespace platform::reportview
