// The program's messages fit the screen: a message as long as the list of hundreds of templates a
// start brought back keeps the box on the screen with its button in reach, and the whole text in
// the box; a short one shows as it is.
#include "ui/common/Meldungsbox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

TEST(Meldungsbox, EineLangeMeldungPasstAufDenBildschirm)
{
    QString lang = QStringLiteral("Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig.\nWieder da: ");
    for (int n = 0; n < 300; ++n) lang += QStringLiteral("\"Kunden/Vorlage %1.wiv\", ").arg(n);
    for (const QString& text : {QStringLiteral("Kurz."), lang}) {
        SCOPED_TRACE(text.size());
        bool gesehen = false;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            takt.stop();
            gesehen = true;
            const QRect frei = box->screen()->availableGeometry();
            EXPECT_TRUE(frei.contains(box->frameGeometry()))
                << box->frameGeometry().height() << " px high on " << frei.height() << " px";
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(frei.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            EXPECT_TRUE(box->text() == text || box->detailedText() == text) << box->text().toStdString();
            EXPECT_EQ(box->detailedText().isEmpty(), text.size() < 100);
            ok->click();
        });
        takt.start(10);
        Meldungsbox::Zeigen(nullptr, QMessageBox::Warning, QStringLiteral("Vorlagen"), text);
        EXPECT_TRUE(gesehen);
    }
}
