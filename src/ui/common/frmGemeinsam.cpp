/*
 * Free helpers that the dialogs share. Controls are made and placed from twip sizes through px,
 * which rounds to the nearest pixel, and the fixed frame, fonts, translation and messages build on
 * that. The link helpers split the work: alsLink styles a label once, linkEreignis sorts an event,
 * linkFarbe recolours it and oeffneLink opens its address, so each dialog's own event filter
 * decides what an event does.
 */
#include "ui/common/frmGemeinsam.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "ui/common/FunktionenDialoge.h"
#include "ui/common/frmmainDialoge.h"

#include <QColor>
#include <QDesktopServices>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace frmGemeinsam {

// The colours of a web-address label: blue at rest, magenta while the mouse moves over it.
const QColor LinkBlau(0, 0, 255);
const QColor LinkMagenta(255, 0, 255);

// px rounds each of the four values on its own, so 1095 twips give (1095 + 7) / 15 = 73 pixels and
// 375 give 25.
void platziere(QWidget* w, int links, int oben, int breite, int hoehe)
{
    w->setGeometry(px(links), px(oben), px(breite), px(hoehe));
}

QLabel* beschriftung(QWidget* form, const char* name, const QString& text, int links, int oben,
                     int breite, int hoehe)
{
    auto* l = steuerelement<QLabel>(form, name, links, oben, breite, hoehe);
    l->setText(text);
    return l;
}

QPushButton* knopf(QWidget* form, const char* name, const QString& text, int links, int oben,
                   int breite, int hoehe)
{
    auto* k = steuerelement<QPushButton>(form, name, links, oben, breite, hoehe);
    k->setText(text);
    return k;
}

void festerRahmen(QDialog* d, int breite, int hoehe)
{
    // setWindowFlags replaces every flag set before it, so a caller adds its own flags, such as
    // staying on top, after this call.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    d->setFixedSize(px(breite), px(hoehe));
}

void anGemerkteStelle(QWidget* dialog, QPoint ort)
{
    // Its size is settled first: a window whose layout sizes it only as it is shown is placed by
    // its own corner, not its frame's, under a window manager that frames it, and so would open
    // a frame's width left of and above where it was closed, each time further.
    if (QLayout* l = dialog->layout()) l->activate();
    dialog->move(ort);
}

void rasterFuerBeschriftungen(QListWidget* liste, QSize bild)
{
    // The caption is sized in two passes. The first widens the column to the widest single word
    // plus 6 pixels, since a word cannot be wrapped. The second measures each caption wrapped at
    // that width in an almost unbounded height. For a 32 by 32 picture and a longest word of 40
    // pixels, the column is 46 wide and the grid 60.
    const QFontMetrics fm(liste->font());
    int breite = bild.width();
    for (int i = 0; i < liste->count(); ++i)
        for (const QString& wort : liste->item(i)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            breite = std::max(breite, fm.horizontalAdvance(wort) + 6);
    int zeilen = fm.height();
    for (int i = 0; i < liste->count(); ++i)
        zeilen = std::max(zeilen, fm.boundingRect(QRect(0, 0, breite, 1 << 20), Qt::TextWordWrap | Qt::AlignHCenter,
                                                  liste->item(i)->text())
                                      .height());
    // The caption wraps at the width of the picture's place: a wider place with the picture
    // centred in it gives the caption its room.
    liste->setIconSize(QSize(breite, bild.height()));
    // The 14 pixels added each way leave a margin between neighbouring cells.
    liste->setGridSize(QSize(breite + 14, bild.height() + zeilen + 14));
}

QFont msSansSerif(qreal punkte, bool fett)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // The style hint lets the font matcher choose another sans-serif face where the named one is
    // not installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

void startfensterIcon(QWidget* w)
{
    const QIcon& icon = frmmainDialoge::icon();
    if (!icon.isNull()) w->setWindowIcon(icon);
}

void uebersetzeFenster(QWidget* window)
{
    Funktionen::FormUebersetzen(window);
    // The title is translated on its own after the controls, passing through a std::string each
    // way.
    window->setWindowTitle(QString::fromStdString(Funktionen::Uebersetze(window->windowTitle().toStdString())));
}

QString uebersetzt(const char* text)
{
    return QString::fromStdString(Funktionen::Uebersetze(text));
}

void meldung(const char* text, const QString& anhang)
{
    QString ganz = uebersetzt(text);
    // The addition goes on its own line after the translated text and is not itself translated.
    if (!anhang.isEmpty()) ganz += QLatin1Char('\n') + anhang;
    Meldung::Zeigen(ganz.toStdString());
}

int aenderungenFrage(QWidget* editor, bool speichernMoeglich)
{
    QMessageBox frage(QMessageBox::Question, editor->windowTitle(),
                      uebersetzt("Wollen Sie Ihre Änderungen vorher speichern?"), QMessageBox::NoButton, editor);
    if (speichernMoeglich) frage.addButton(QMessageBox::Save)->setText(Funktionen::Knopftext("Speichern"));
    frage.addButton(QMessageBox::Discard)->setText(Funktionen::Knopftext("Verwerfen"));
    frage.addButton(QMessageBox::Cancel)->setText(Funktionen::Knopftext("Abbrechen"));
    // Enter picks Save where saving is offered and Cancel otherwise, so a stray Enter never
    // discards edits.
    frage.setDefaultButton(speichernMoeglich ? QMessageBox::Save : QMessageBox::Cancel);
    frage.setEscapeButton(QMessageBox::Cancel);
    return frage.exec();
}

void weisserHintergrund(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton* okKnopf(QDialog* d, int links, int oben)
{
    // A default button, so Enter confirms; 1095 by 375 twips come to 73 by 25 pixels.
    QPushButton* ok = knopf(d, "Command1", QStringLiteral("OK"), links, oben, 1095, 375);
    ok->setDefault(true);
    ok->setToolTip(QStringLiteral("Zur Kenntnis genommen"));
    return ok;
}

void alsLink(QLabel* label)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    f.setUnderline(true);
    label->setFont(f);
    label->setCursor(Qt::PointingHandCursor);
    // Tracking gives the label mouse moves with no button held, which is what lets the owning
    // dialog turn it magenta on hover.
    label->setMouseTracking(true);
    linkFarbe(label, LinkBlau);
}

void linkFarbe(QLabel* label, const QColor& farbe)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, farbe);
    label->setPalette(p);
}

void oeffneLink(const QLabel* label)
{
    QString adresse = label->text().trimmed();
    // A bare address such as a host name gets the https scheme put in front, so the desktop opens
    // it as a web page.
    if (!adresse.contains(QLatin1String("://"))) adresse.prepend(QLatin1String("https://"));
    QDesktopServices::openUrl(QUrl(adresse));
}

LinkEreignis linkEreignis(const QEvent* e)
{
    if (e->type() == QEvent::MouseMove) return LinkEreignis::Bewegung;
    // Only the release of the left button counts as a click; presses and other buttons give Keins,
    // so the dialogs' filters pass them on.
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton)
        return LinkEreignis::Klick;
    return LinkEreignis::Keins;
}

} // namespace frmGemeinsam
