#pragma once
// What the printer dialog chose for a print on a printer, as the program's own page loop honours
// it: the pages, the copies a printer does not make itself, and their order.
#include "platform/report/Druckauswahl.h"

#include <QString>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace platform::reportview {

// The choice on drucker as the printer dialog left it. A printer that makes copies itself (the
// system's print service) gets each page once and makes them; a printer that writes a file makes
// none, so the program prints them. The pages the dialog names are printed by the program alone:
// where the dialog also handed them to the print service, that choice is taken back from it, or
// the service would choose again among the pages it got.
platform::report::Druckauswahl druckauswahl(QPrinter& drucker);

// datei, a name typed or picked, as the name of a PDF: blanks at its end dropped, then ending in
// ".pdf" (in any case), else with it appended, dots and all ("Angebot.Mueller" is
// "Angebot.Mueller.pdf"; platform::getippteDatei).
QString mitPdfEndung(const QString& datei);

// Whether datei (a PDF's name, its ending added) is no name for the file to write (blank, a
// pattern, too long, a folder's: platform::dateinameAbgelehnt) or lies in a folder no file can be
// made in (platform::schreibortFehler: missing, not to be entered or written): then fenster shows
// why, with the sentences every save dialog of the program gives, or the system's reason.
bool pdfNameAbgelehnt(QWidget* fenster, const QString& datei);

// Whether datei may be written: nothing is there, or the user says yes when asked whether to
// replace it (over fenster, "Nein" preselected).
bool ersetzenErlaubt(QWidget* fenster, const QString& datei);

// The file a printer that writes PDF files writes, settled once its dialog is accepted: the name
// ends in ".pdf" (a name typed without it gets it, its dots kept), and a file there under that
// name, about which the dialog did not ask (it asked for the name as typed), is replaced only
// when the user says so. False when the user said no: nothing is to be printed.
bool pdfDateiKlaeren(QPrinter& drucker, QWidget* fenster);

// The PDF file drucker printed into, as its dialog left it; empty for a print on a printer.
QString pdfAusgabedatei(const QPrinter& drucker);

// Has the printer dialog propose its output file ("Ausgabedatei") in ordner, where the caller's
// PDF was last written (the caller keeps pdfAusgabedatei's folder after a print into a file), else
// in the user's documents or home folder (platform::Benutzerordner), as every file dialog of the
// program starts; the "…" beside it opens in the folder of the name there and chooses the file
// through the program's own file dialog (a kept one), which takes a typed name as typed: Qt's own
// chooser reads a typed '"' as the start of a list of names and sets a part of the name. The name
// chosen ends in ".pdf" (mitPdfEndung), the entry that prints into a PDF file is chosen, and the
// printer dialog asks as before when a file of that name is there. A name that is no name
// (pdfNameAbgelehnt), chosen there or typed beside "Ausgabedatei", is refused with its reason, and
// the printer dialog stays open.
void ausgabedateiWoertlich(QPrintDialog& dialog, const QString& ordner = QString());

} // namespace platform::reportview
