#pragma once
// The drive list and folder list of the dialogs that walk the file system. Linux has no drives:
// the drive list offers the starting points of the file system, its root and the user's home
// folder, and the folder list shows the folders below the chosen one.
#include <QString>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace Ordnerlisten {

// Fills the drive list with the starting points.
void LaufwerkeFuellen(QComboBox* drive1);

// Puts a folder of the program's own (its templates, say) in front of the starting points, once,
// so that the folder list can begin there instead of at the root.
void StartpunktVorn(QComboBox* drive1, const QString& ordner);

// Makes dir1 a list of folders only (no files, one column) and returns its model, owned by
// dir1's window.
QFileSystemModel* OrdnerbaumEinrichten(QTreeView* dir1);

// Marks the folder pfad in dir1 without raising its change signal and scrolls to it; the list's
// own root (the starting point) stays unmarked.
void OrdnerMarkieren(QTreeView* dir1, QFileSystemModel* modell, const QString& pfad);

// The entry of the drive list under which pfad lies: of the starting points that hold it the
// deepest (the home folder, a folder put in front), else the root.
int LaufwerkVon(const QComboBox* drive1, const QString& pfad);

} // namespace Ordnerlisten
