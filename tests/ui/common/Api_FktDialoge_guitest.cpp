/*
 * Tests the number-key filter on a box holding "-1,5": a refused key comes back as 0, and Enter
 * moves the focus to the box given as next.
 */
#include "ui/common/Api_FktDialoge.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Api_FktGui, KeyFilterReadsTheBoxAndMovesOnWithEnter)
{
    QWidget fenster;
    auto* box = new QLineEdit("-1,5", &fenster);
    auto* weiter = new QLineEdit(&fenster);
    auto* layout = new QVBoxLayout(&fenster);
    layout->addWidget(box);
    layout->addWidget(weiter);
    fenster.show();
    box->setFocus();

    // The box already holds a comma, so a second one is refused; with all text selected it would
    // be replaced, so the comma passes.
    std::int16_t taste = ',';
    Api_Fkt::ZahlenEingabeFiltern(taste, box, weiter, false);
    EXPECT_EQ(taste, 0);
    box->selectAll();
    taste = ',';
    Api_Fkt::ZahlenEingabeFiltern(taste, box, weiter, false);
    EXPECT_EQ(taste, ',');
    box->setSelection(0, 2); // part of the text: its minus still counts
    taste = '-';
    Api_Fkt::ZahlenEingabeFiltern(taste, box, weiter, true);
    EXPECT_EQ(taste, 0);

    taste = 13;
    Api_Fkt::ZahlenEingabeFiltern(taste, box, weiter, false);
    EXPECT_EQ(taste, 0);
    EXPECT_EQ(fenster.focusWidget(), weiter);
    // With no next box, Enter is still swallowed and the focus stays put.
    taste = 13;
    Api_Fkt::ZahlenEingabeFiltern(taste, weiter, nullptr, false);
    EXPECT_EQ(taste, 0);
    EXPECT_EQ(fenster.focusWidget(), weiter);
}
