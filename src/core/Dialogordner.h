#pragma once
// Where the program's file dialogs open: where the user's files are. Each dialog keeps the folder it
// last saved or read a file in, in the registry, so it opens there after a restart too; a dialog
// that has kept none opens in the folder of what it is about (the current logo's), else in the
// user's documents or home folder (platform::Benutzerordner), never in the program's own.
#include <string>

namespace Dialogordner {

// The registry values (below Talvenor\Programmeinstellungen) of the dialogs that keep a folder.
inline constexpr const char* AngebotPdf = "AngebotPdfPfad";
inline constexpr const char* AcoImport = "AcoImportpfad";
inline constexpr const char* Kalkulation = "KalkulationPfad";
inline constexpr const char* Logo = "LogoPfad";

// The folder kept for the dialog schluessel, also where it is gone (the dialog says so); "" where
// none is kept ("?" counts as none, as the registry's callers write for no value) or the registry
// cannot be read.
std::string Gemerkt(const std::string& schluessel);

// Where the dialog schluessel opens: its kept folder; else bezug where it names a folder that is
// there and is not the program's folder or one below it (a preset of the installation, such as
// the demo's logo in Graphics/, is no folder of the user's); else the user's documents or home
// folder.
std::string Start(const std::string& schluessel, const std::string& bezug = {});

// Keeps the folder of datei, a file the dialog schluessel has just saved or read. Written beside
// the window; a registry that cannot be written costs only the folder the dialog opens in next.
void Merken(const std::string& schluessel, const std::string& datei);

} // namespace Dialogordner
