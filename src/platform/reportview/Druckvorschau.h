#pragma once
// The print preview: the pages of one document as the setting program drew them, printed or saved
// as PDF from the same document.
#include "platform/report/Berichtsdokument.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPrinter;
class QProgressDialog;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace platform::reportview {

// Page seite of the document as a picture breite pixels wide (the setting program's picture of it,
// scaled), on white.
QImage seitenbild(const platform::report::Berichtsdokument& dok, int seite, int breite);

class Satzfortschritt;

// Draws the page pictures (as seitenbildSchreiben wrote them, set at the printer's resolution) on
// the printer, each filling a page of mm millimetres, on a thread beside the window's, which shows
// the page under way and keeps answering: one page takes a fifth of a second and more to decode
// and draw. folge names the pages in the order they go out (counted from 0, a page as often as it
// is named; none: every page once). Once begun the pages go out whole, so no Abbrechen is offered.
// False when the printer would not print.
bool seitenbilderDrucken(QPrinter& drucker, QSizeF mm, const std::vector<QByteArray>& seiten, Satzfortschritt& fortschritt,
                         std::vector<int> folge = {});

// Where "Als PDF speichern..." and the printer dialog's PDF file ("Ausgabedatei") start: the
// folder (none: the user's documents folder) and the file name the save suggests, and who is told
// of each PDF written, saved or printed into a file (to remember its folder).
struct Pdfablage {
  QString ordner;
  QString name;
  std::function<void(const QString& datei)> gespeichert;
};

class Druckvorschau : public QDialog {
  Q_OBJECT
public:
  Druckvorschau(const platform::report::Berichtsdokument& dok, const QString& titel, QWidget* parent = nullptr,
                Pdfablage ablage = {});
  ~Druckvorschau() override;

  QPushButton* druckenKnopf() const { return m_drucken; }
  QPushButton* pdfKnopf() const { return m_pdf; }
  // Saves the document as PDF to datei; shows the message on failure.
  bool pdfSpeichern(const QString& datei);
  // Prints the document on drucker as the printer dialog set it up (the pages, copies and order it
  // chose); shows the message on failure. A printer that writes a PDF file gets the document's
  // PDF with those pages; any other printer gets its pages set anew at its resolution, and only
  // once every page is there (a print ended midway sends nothing). warten, where given, waits for
  // that (else a progress dialog does).
  bool druckenAuf(QPrinter& drucker, platform::report::Satzwarten* warten = nullptr);

private:
  void drucken();
  void pdfWaehlen();
  void pdfGeschrieben(const QString& datei);
  // Shows the progress of the preview pages asked for once one waits half a second, with
  // Abbrechen, which ends them; and takes it away once they are there. While the whole document
  // is awaited (a PDF, a printer's pages) its own dialog shows the wait and no page dialog opens
  // over it: that dialog's Abbrechen is the only one.
  void seitenBeobachten();
  // Runs ganzesDokument, the wait for the whole document, with the page dialog kept away and a
  // progress of its own (Satzfortschritt&), which is gone once this returns: a message the wait
  // ends with never shows under it.
  template <class F> auto ohneSeitendialog(F ganzesDokument);

  const platform::report::Berichtsdokument& m_dok;
  Pdfablage m_ablage;
  QPushButton* m_drucken = nullptr;
  QPushButton* m_pdf = nullptr;
  QTimer* m_seitenwache = nullptr; // runs seitenBeobachten while a page is pending
  std::unique_ptr<QProgressDialog> m_seitendialog;
  bool m_dokumentWartet = false;
};

} // namespace platform::reportview
