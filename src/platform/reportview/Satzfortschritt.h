#pragma once
// The waiter of a print in a window: the setting program's progress in a dialog with "Abbrechen"
// once the work takes longer than half a second (the delay a test may set), and the window
// answering throughout (events are handled between the steps of the wait). What the user gives
// while it waits is dropped, not held for later, up to its end (but in its dialog, once the dialog
// has shown for a moment the user can have read it in, and only while it offers Abbrechen). A
// close of the dialog by the window manager (its ✕, Alt+F4) is such input: dropped the same way,
// else it is the dialog's Abbrechen.
#include "platform/common/Eingabesperre.h"
#include "platform/report/Satzprogramm.h"

#include <QElapsedTimer>
#include <QString>
#include <qnamespace.h>

#include <chrono>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace platform::reportview {

class Satzfortschritt : public platform::report::Satzwarten {
public:
  // ohneDialog: no dialog (the designer's preview, which a newer edit ends instead, typed meanwhile:
  // it takes the user's input).
  // schonGewartet: how long the user has waited for the command already (the work before the
  // setting): the dialog shows once the whole wait passes the delay.
  Satzfortschritt(QWidget* parent, const QString& titel, bool ohneDialog = false,
                  std::chrono::milliseconds schonGewartet = {});
  ~Satzfortschritt() override;
  void fortschritt(const QString& text, int wert, int max) override;
  bool abgebrochen() override;
  // Ends the work at the next step (a newer edit in the designer).
  void abbrechen() { m_abbrechen = true; }
  // From here on the work runs to its end (the pages go to the printer, the PDF to its file): the
  // dialog says what happens (wasGeschieht: "Das Dokument geht an den Drucker") and offers no
  // Abbrechen.
  void ohneAbbrechen(const QString& wasGeschieht) override;
  // The dialog, once it shows (tests).
  QProgressDialog* dialog() const;
  // Whether the dialog takes the user's input now: it offers Abbrechen and has shown for the time
  // to read it (tests).
  bool nimmtEingabe() const;

  // How long the work runs before the dialog shows: the default, or what was set for the run (a
  // test shows the dialog whatever the machine's speed); the program's reset returns to the default.
  static constexpr std::chrono::milliseconds verzoegerungStandard{500};
  static void verzoegerungSetzen(std::chrono::milliseconds verzoegerung);
  static std::chrono::milliseconds verzoegerung();
  // How long the dialog shows before it takes the user's input, counted from the first answer of
  // the wait after its window was exposed; input reaches it from the answer after the one that
  // ended past that time. The dialog takes the focus when it maps, and a key or a
  // click given in that moment was meant for what came before it (a Return typed after the
  // layout's choice): it must not end the print as the dialog's "Abbrechen". No one answers a
  // window quicker than this after seeing it. Set for the run like the delay.
  static constexpr std::chrono::milliseconds bedenkzeitStandard{250};
  static void bedenkzeitSetzen(std::chrono::milliseconds bedenkzeit);
  static std::chrono::milliseconds bedenkzeit();

private:
  // Whether objekt is the dialog, one of its controls, its window or another of its objects (the
  // shortcut that makes Escape its Abbrechen).
  bool imDialog(QObject* objekt) const;
  // Whether the dialog has shown for the time to read it.
  bool bedacht() const;
  // Whether the lock lets ereignis through to objekt.
  bool durchlassen(QObject* objekt, QEvent* ereignis) const;

  QWidget* m_parent;
  QString m_titel;
  bool m_ohneDialog;
  std::chrono::milliseconds m_schonGewartet;
  bool m_abbrechen = false;
  bool m_abbrechbar = true;
  QString m_wasGeschieht = QStringLiteral("Das Dokument wird gesetzt");
  QElapsedTimer m_uhr;
  QElapsedTimer m_gezeigt; // since the first answer after the dialog's window was exposed
  bool m_offen = false;     // the dialog takes input: an answer ended after it had shown long enough
  QString m_text;
  int m_wert = 0, m_max = 0;
  std::unique_ptr<QProgressDialog> m_dialog;
  std::unique_ptr<platform::Eingabesperre> m_sperre; // the user's input dropped while it waits (but in m_dialog)
};

// A progress dialog with "Abbrechen" (titel, of the given modality), shown at once and kept shown
// until it is taken away; and the progress it shows: "wasGeschieht: text …", wert of max.
std::unique_ptr<QProgressDialog> fortschrittsdialog(QWidget* parent, const QString& titel, Qt::WindowModality modalitaet);
void fortschrittZeigen(QProgressDialog& dialog, const QString& wasGeschieht, const QString& text, int wert, int max);

// The largest size up to wunsch that the screen the window opens on holds (with room for its
// frame); the window's content scrolls within it.
QSize bildschirmgerecht(const QWidget* fenster, QSize wunsch);

} // namespace platform::reportview
