/*
 * Sets up the drive combo and folder tree of the file-walking dialogs and maps a path back to its
 * starting point. Combo entries are plain path texts, compared as string prefixes.
 */
#include "ui/common/Ordnerlisten.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalBlocker>
#include <QTreeView>

namespace Ordnerlisten {

void LaufwerkeFuellen(QComboBox* drive1)
{
    drive1->addItem(QDir::rootPath());
    // When the home folder is the root itself, the root is listed only once.
    if (QDir::homePath() != QDir::rootPath()) drive1->addItem(QDir::homePath());
}

void StartpunktVorn(QComboBox* drive1, const QString& ordner)
{
    const QString sauber = QDir::cleanPath(ordner);
    // An empty path, or one already listed exactly, adds nothing. The blocker keeps the insertion
    // at index 0 from firing the combo's change signals.
    if (sauber.isEmpty() || drive1->findText(sauber) >= 0) return;
    const QSignalBlocker still(drive1);
    drive1->insertItem(0, sauber);
}

QFileSystemModel* OrdnerbaumEinrichten(QTreeView* dir1)
{
    auto* modell = new QFileSystemModel(dir1->parent()); // outlives the view
    modell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell->setRootPath(QDir::rootPath());
    dir1->setModel(modell);
    dir1->setHeaderHidden(true);
    // Column 0 holds the name; every further column of the model is hidden.
    for (int spalte = 1; spalte < modell->columnCount(); ++spalte) dir1->hideColumn(spalte);
    return modell;
}

void OrdnerMarkieren(QTreeView* dir1, QFileSystemModel* modell, const QString& pfad)
{
    const QModelIndex i = modell->index(pfad);
    const QSignalBlocker still(dir1->selectionModel());
    if (i.isValid() && i != dir1->rootIndex()) {
        dir1->setCurrentIndex(i);
        dir1->scrollTo(i);
    } else {
        dir1->selectionModel()->clearCurrentIndex();
    }
}

int LaufwerkVon(const QComboBox* drive1, const QString& pfad)
{
    const auto enthaelt = [&](const QString& start) {
        // A start matches only at a folder boundary. For example, "/home/u" holds "/home/u/x" but
        // not "/home/ux"; "/" already ends with '/', so it is not doubled.
        return pfad == start || pfad.startsWith(start.endsWith(QLatin1Char('/')) ? start : start + '/');
    };
    // A combo without the root entry falls back to index 0.
    int bester = std::max(drive1->findText(QDir::rootPath()), 0);
    for (int i = 0; i < drive1->count(); ++i) {
        const QString start = drive1->itemText(i);
        // The strict comparison keeps the first entry when two matching starts are equally long.
        if (enthaelt(start) && start.size() > drive1->itemText(bester).size()) bester = i;
    }
    return bester;
}

} // namespace Ordnerlisten
