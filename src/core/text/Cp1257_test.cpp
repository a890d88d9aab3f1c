// Code page 1257 conversion against glibc's iconv, and the case mapping.
#include "core/text/Cp1257.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

namespace lindar {
namespace {

// What iconv makes of one byte, or nothing when iconv has no character for it.
std::optional<std::string> IconvByte(unsigned char byte) {
    iconv_t cd = iconv_open("UTF-8", "CP1257");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    // iconv advances the pointers and lowers the counts it is given, so it gets separate pointers
    // and the arrays can still be read from their start.
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // iconv reports a byte without a character as an error, returned as -1 cast to size_t.
    if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
    // The bytes written are the room minus what is left: for 0x80, 8 - 5 = 3.
    return std::string(out, sizeof out - outLeft);
}

TEST(Cp1257, AgreesWithIconvForEveryByte) {
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const auto expected = IconvByte(static_cast<unsigned char>(b));
        if (expected) {
            ++defined;
            EXPECT_EQ(Cp1257ToUtf8(byte), *expected);
            EXPECT_EQ(Utf8ToCp1257(*expected), byte) << "round trip";
        } else {
            EXPECT_EQ(Cp1257ToUtf8(byte), "\xEF\xBF\xBD");
        }
    }
    EXPECT_EQ(defined, 256 - 12);
}

TEST(Cp1257, UnmappableAndMalformedUtf8BecomesQuestionMark) {
    // Each row runs through both the converter and the validator, which share one decoder but
    // treat U+FFFD differently: written out, it converts to '?' yet is valid. C0 AF gives two
    // marks because C0 is refused as a lead and AF then as a lone continuation byte, while ED A0
    // 80 is read whole and gives one.
    const struct {
        const char* utf8;
        const char* cp1257;
        bool valid;
    } cases[] = {
        {"\xEF\xBF\xBD", "?", true},                                  // U+FFFD itself
        {"\xE2\x82\xAC", "\x80", true},                               // the euro sign exists
        {"\xE4\xB8\xAD", "?", true},                                  // a CJK character
        {"\xF0\x9F\x98\x80", "?", true},                              // outside the BMP
        {"a\xC3", "a?", false},                                       // truncated sequence
        {"\xC0\xAF", "??", false},                                    // overlong encoding
        {"\xED\xA0\x80", "?", false},                                 // a surrogate
        {"\xFF!", "?!", false},          {"M\xE4rt", "M?rt", false},  // code page 1257 is not UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1257(c.utf8), c.cp1257);
        EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
    }
    // The explicit length keeps the embedded NUL, at which a plain literal would end.
    EXPECT_EQ(Utf8ToCp1257(std::string("x\0y", 3)), std::string("x\0y", 3));
    EXPECT_EQ(Cp1257ToUtf8(""), "");
}

TEST(Cp1257, CasePairsTheEstonianLetters) {
    for (const char* pair : {"Ää", "Šš", "Õõ", "Öö", "Üü", "Žž", "Aa", "Zz"}) {
        // Cp turns each pair into one byte per letter, upper case first; the size check comes
        // before the indexing.
        const std::string both = Cp(pair);
        ASSERT_EQ(both.size(), 2u) << pair;
        EXPECT_EQ(UpperCase(both[1]), both[0]) << pair;
        EXPECT_EQ(LowerCase(both[0]), both[1]) << pair;
    }
    // Case mapping works on code page bytes, so the text goes to code page 1257 first and back to
    // UTF-8 for the comparison.
    EXPECT_EQ(Cp1257ToUtf8(UpperCase(Cp("ühendsüsteemis täisarv"))), "ÜHENDSÜSTEEMIS TÄISARV");
    EXPECT_EQ(Cp1257ToUtf8(LowerCase(Cp("KÜMNENDSÜSTEEMIS"))), "kümnendsüsteemis");
    // Signs and digits have no case.
    for (const char* same : {"×", "÷", "ß", "µ", "1", "-"}) EXPECT_EQ(UpperCase(Cp(same)), Cp(same)) << same;
}

}  // namespace
}  // namespace lindar
