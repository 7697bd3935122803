// The Windows-1252 table: both directions, the bytes that differ from Latin-1, the free bytes and
// what the code page cannot hold.
#include "core/Windows1252.h"

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* utf8;
    std::string bytes;
};

TEST(Windows1252, BeideRichtungen)
{
    const Fall faelle[] = {
        {"", ""},
        {"links", "links"},
        {"Müller Straße", "M\xFCller Stra\xDF" "e"},
        {"€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž", "\x80 \x82 \x83 \x84 \x85 \x86 \x87 \x88 \x89 \x8A \x8B \x8C \x8E"},
        {"‘’“”•–—˜™š›œžŸ", "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"\u00A0¡ÿ", "\xA0\xA1\xFF"},
        {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"}, // the free bytes survive
    };
    for (const auto& f : faelle) {
        bool ersetzt = false;
        EXPECT_EQ(Windows1252::AusUtf8(f.utf8, &ersetzt), f.bytes) << f.utf8;
        EXPECT_FALSE(ersetzt) << f.utf8;
        EXPECT_EQ(Windows1252::NachUtf8(f.bytes), f.utf8) << f.utf8;
    }
}

TEST(Windows1252, NichtDarstellbaresWirdFragezeichen)
{
    const Fall faelle[] = {
        {"Łódź", "?\xF3" "d?"},
        {"日本", "??"},
        {"a\xF0\x9F\x98\x80" "b", "a?b"},     // beyond the basic plane
        {"a\xC3" "b", "a?b"},                 // a sequence cut short
        {"\xC0\xAF", "?"},                    // an overlong form is no character
        {"\xED\xA0\x80", "?"},                // a surrogate is no character
    };
    for (const auto& f : faelle) {
        bool ersetzt = false;
        EXPECT_EQ(Windows1252::AusUtf8(f.utf8, &ersetzt), f.bytes) << f.utf8;
        EXPECT_TRUE(ersetzt) << f.utf8;
    }
}

} // namespace
