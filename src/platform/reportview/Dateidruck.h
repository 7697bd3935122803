#pragma once
// A print that goes to a file (the printer dialog's "print to file") is written as every file the
// program writes: into a fresh temporary file beside the chosen name, which replaces the file only
// once the print is complete. A link at the name is replaced, never written through, and a print
// that fails leaves the file as it was.
#include <QString>

#include <functional>

class QPrinter;

namespace platform::reportview {

// Runs drucken, which prints on drucker and returns false when the print failed. A printer with an
// output file prints into the temporary file meanwhile and keeps its file name afterwards.
// False when drucken failed (fehler stays empty: the caller knows its print) or the file could not
// be written (fehler says why, in German).
bool dateisicherDrucken(QPrinter& drucker, const std::function<bool()>& drucken, QString& fehler);

} // namespace platform::reportview
