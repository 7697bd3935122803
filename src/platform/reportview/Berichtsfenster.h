#pragma once
// The report layer's windows: the layout choice, the designer and the print preview.
#include "platform/common/Programmzustand.h"
#include "platform/report/Berichtsdaten.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Layoutbearbeitung.h"

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

namespace platform::reportview {

// A file choice starting in the folder pfad names (Layouts/). Returns 0 and sets pfad to the
// chosen file; any other value when the user cancelled (pfad unchanged). Asks the installed
// Layoutwahl.
int ChooseLayout(QWidget* parent, const QString& prompt, QString& pfad);

// Who answers the layout choice: the default shows the file dialog; a test installs its own
// answer, so the commands that ask it run without a dialog to click.
class Layoutwahl : public Installierbar<Layoutwahl> {
public:
  virtual ~Layoutwahl() = default;
  // As ChooseLayout.
  virtual int Waehlen(QWidget* parent, const QString& prompt, QString& pfad);
};

// The designer "Layoutbearbeitung" on the layout file: its source beside a live preview of a
// design run (the provider's counter at 0, definitions-only flag 1). speicherfrage asks before it
// closes with unsaved edits.
void OpenDesigner(QWidget* parent, const QString& titel, const QString& pfad,
                  platform::report::Berichtsanbieter& anbieter, const Speicherfrage& speicherfrage = {});

// Pulls the print's records once, sets the pages (with progress and "Abbrechen" once that takes
// longer than half a second) and shows the preview (title titel) with "Drucken..." and "Als PDF
// speichern..." (starting as ablage says). Returns 0 when the preview was shown or the user ended
// the setting; otherwise the layout could not be read or its pages not be set (the message was
// shown). schonGewartet: how long the command ran before the setting (the views of an offer): the
// half second counts from the command's start, so a wait longer than that shows progress throughout
// and the setting's shows at once where the work before it showed its own. vorDerVorschau runs
// once the pages are set, before the preview shows: what the provider noted while the records were
// pulled (a file it could not read) is said before anyone sees the pages it left out.
int PrintDocument(QWidget* parent, const QString& titel, const QString& pfad,
                  platform::report::Berichtsanbieter& anbieter, const Pdfablage& ablage = {},
                  std::chrono::milliseconds schonGewartet = {}, const std::function<void()>& vorDerVorschau = {});

} // namespace platform::reportview
