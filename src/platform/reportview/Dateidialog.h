#pragma once
// The program's file dialogs. Each is Qt's widget dialog (as the program's tests and the user meet
// it on every platform), and each takes a name typed in its name field as it was typed: Qt reads a
// typed '"' as the start of a list of quoted names, even where one file is chosen, and would save
// under a part of the name or replace another file.
//
// The dialogs kept for the whole run (the layout's choice, the PDF's name, the open and save
// dialog the windows share) are lent to the window that shows them. Qt saves a file dialog's state
// (its folders, history and view) to its own settings file whenever one is destroyed, and brings
// that file to the disk on the window's thread: with the disk busy, every print held the window. A
// kept dialog is destroyed once, just before the application or at the program's reset; a process
// that ends by exit() leaves it, as it leaves every widget. Between its loans a dialog watches no
// folder, reads none and shows nothing; lent again, it reads only the folder it shows (never the
// one its last loan ended in first) and lists every folder anew as it shows it. A dialog is made in
// the folder its first caller names, and reads no other before it shows: never the folder Qt
// remembers for its file dialogs (where any of them was last left, this run or the last), nor the
// places and history Qt keeps in its settings file, which it never writes either.
#include <QFileDialog>
#include <QPointer>
#include <QString>

#include <functional>

namespace platform::reportview {

// Makes dialog Qt's widget dialog and has it take a typed name as typed, once for each dialog. A
// name with '"' names a file in the dialog's folder (or the path it is); a folder is entered, and
// where the file must exist and does not, a German message says so and the dialog stays. A save
// dialog takes a name too long for the file system too (Qt would grey "Speichern" out without a
// word): the save refuses it and says why.
void getippteNamenWoertlich(QFileDialog& dialog);

// The file chosen in dialog (after exec()): the name typed, as typed, or the file picked; empty
// when there is none.
QString gewaehlteDatei(const QFileDialog& dialog);

// A new file dialog, Qt's widget dialog, made in ordner (where ordner is gone or cannot be entered,
// the nearest folder above it that can be; the user's documents or home folder where none is
// named, never the program's working folder, which is the program's own). It
// reads no other folder before it shows, and Qt's memory of its file dialogs (the folder where any
// was last left, in the process and in Qt's settings file; its places, history and view there) is
// neither read when it is made nor written when it ends. Owned by the caller.
QFileDialog* neuerDateidialog(const QString& ordner);

// A kept dialog lent to fenster for one showing: the dialog is modal to fenster's window and
// placed over it while the loan lasts, and starts as a fresh one would (the caller names its folder
// when it borrows the dialog, or through ordnerZeigen, and sets its filter and modes): no name
// typed, nothing selected, every folder it shows listed as it is now. A caller that names no
// folder gets the one the last loan ended in (at the first loan the one it was made in), read when
// the dialog shows. A folder that is gone or cannot be read (asked for, or entered in
// the dialog) is not shown with what was there: the dialog shows the nearest folder above it that
// can be read and says so in a line below the list. So does one that can be read but not entered
// (its files could not be looked at).
class Dateidialog {
public:
  // The dialog named name, made at its first use in ordner (neuerDateidialog) and kept here; it
  // shows ordner (ordnerZeigen) where one is named.
  Dateidialog(const QString& name, QWidget* fenster, const QString& ordner = QString());
  // A dialog another holder keeps (the dialog the windows share), given by holen, which makes it
  // through the function it is handed where it has none yet: with neuerDateidialog in ordner. It
  // shows ordner where one is named.
  using Halter = QFileDialog* (*)(const std::function<QFileDialog*()>& machen);
  Dateidialog(Halter holen, QWidget* fenster, const QString& ordner = QString());
  // A dialog another holder keeps, made already.
  Dateidialog(QFileDialog& behalten, QWidget* fenster);
  ~Dateidialog();
  Dateidialog(const Dateidialog&) = delete;
  Dateidialog& operator=(const Dateidialog&) = delete;
  // Shows ordner as the dialog's folder (or the nearest one above it that can be read, saying so).
  void ordnerZeigen(const QString& ordner) const;
  // The file chosen (gewaehlteDatei).
  QString gewaehlteDatei() const;
  QFileDialog* operator->() const { return m_dialog; }
  QFileDialog& operator*() const { return *m_dialog; }

private:
  // Lends the dialog to fenster and shows ordner where one is named.
  void ausleihen(QWidget* fenster, const QString& ordner);
  QPointer<QFileDialog> m_dialog;
};

} // namespace platform::reportview
