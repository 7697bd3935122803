#include "core/Api_Fkt.h"

#include <gtest/gtest.h>

using Api_Fkt::ZahlenTasteFiltern;

TEST(Api_Fkt, KeyFilterOfNumberBoxes)
{
    struct Fall { const char* text; bool ganz; char taste; bool durch; };
    const Fall faelle[] = {
        // a box holding -1,5: no second separator or minus, digits still go
        {"-1,5", false, ',', false}, {"-1,5", false, '.', false}, {"-1,5", false, '-', false},
        {"-1,5", false, '7', true},
        // with the whole text selected the key replaces it
        {"-1,5", true, ',', true},   {"-1,5", true, '-', true},
        {"", true, '.', true},       {"12", false, '-', true}, {"12", false, '.', true},
        {"3.", false, ',', false},   {"5-", false, '-', false},
        // anything but digits, separators and minus is dropped
        {"12", false, 'a', false},   {"12", false, ' ', false}, {"12", false, 'e', false},
        {"12", false, '+', false},   {"12", false, '/', false}, {"12", false, ':', false}};
    for (const Fall& f : faelle) {
        const std::int16_t erwartet = f.durch ? static_cast<std::int16_t>(f.taste) : 0;
        EXPECT_EQ(ZahlenTasteFiltern(f.taste, f.text, f.ganz), erwartet)
            << "'" << f.text << "' ganz=" << f.ganz << " Taste " << f.taste;
    }
    EXPECT_EQ(ZahlenTasteFiltern(8, "-1,5", false), 8);   // Backspace passes
    EXPECT_EQ(ZahlenTasteFiltern(13, "12", false), 0);    // Enter never reaches the box
    EXPECT_EQ(ZahlenTasteFiltern(0x20AC, "12", false), 0); // any other code is dropped
}
