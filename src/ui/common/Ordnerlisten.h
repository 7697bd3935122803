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

// Makes dir1 a list of folders only (no files, one column) and returns its model, owned by
// dir1's window.
QFileSystemModel* OrdnerbaumEinrichten(QTreeView* dir1);

// Marks the folder pfad in dir1 without raising its change signal and scrolls to it; the list's
// own root (the starting point) stays unmarked.
void OrdnerMarkieren(QTreeView* dir1, QFileSystemModel* modell, const QString& pfad);

// The entry of the drive list under which pfad lies: the home folder when it lies below it,
// else the root.
int LaufwerkVon(const QComboBox* drive1, const QString& pfad);

} // namespace Ordnerlisten
