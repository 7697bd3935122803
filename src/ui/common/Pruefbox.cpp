#include "ui/common/Pruefbox.h"

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>

void Pruefbox::Fuellen(const QString& text)
{
    {
        const QSignalBlocker sperre(feld);
        feld->setText(text);
    }
    bearbeitet = false;
    gefuellt = text;
    Zeigen(Pruefung::Keine);
}

bool Pruefbox::Zuruecknehmen(const QString& wert)
{
    bearbeitet = false;
    if (feld->text() == wert) return false;
    const QSignalBlocker sperre(feld);
    feld->setText(wert);
    return true;
}

void Pruefbox::Pruefen(bool gueltig)
{
    if (!gueltig) feld->setFocus(Qt::OtherFocusReason);
    Zeigen(gueltig ? Pruefung::Gueltig : Pruefung::Ungueltig);
}

void Pruefbox::Zeigen(Pruefung p)
{
    pruefung = p;
    // A valid text reads as any text of its window does, in a dark palette too and after the
    // palette changes: the box takes its window's palette again. Only a refused text stands out.
    if (p != Pruefung::Ungueltig) {
        feld->setPalette(QPalette());
        return;
    }
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Text, Farbe(p, feld->parentWidget()));
    feld->setPalette(farben);
}

QColor Pruefbox::Farbe(Pruefung p, const QWidget* umgebung)
{
    const QColor normal = umgebung ? umgebung->palette().color(QPalette::Text) : QPalette().color(QPalette::Text);
    return p == Pruefung::Ungueltig ? QColor(255, 0, 0) : normal;
}

Pruefbox::Abschluss Pruefbox::Abschliessen()
{
    if (!bearbeitet || pruefung == Pruefung::Keine) return Abschluss::Nichts;
    bearbeitet = false;
    return pruefung == Pruefung::Ungueltig ? Abschluss::Melden : Abschluss::Anwenden;
}
