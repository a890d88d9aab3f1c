// Number tuples: their tape form, decoding of good and malformed tapes, default tests and test checks.
#include "core/execution/Arvud.h"

#include <gtest/gtest.h>

#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

// Checks how number tuples are written to a tape, read back and judged, with tapes spelled as
// short strings. Tape turns a string into cells, EncodeTuple and DecodeTuple work on those cells,
// and Chars turns them back into a string to compare. The alphabets here are indexed by task type
// 0 to 2, and a character's position gives its symbol number from 1, so in unary '0' is the
// separator and '1' the mark. Error messages are read from a TestPlatform that the test creates
// first.
constexpr std::string_view kAlphabets[] = {"-01", "-,01", "-,0123456789"};

// Count serves as the write index, so more than five numbers would run past the array. Place stays
// 0; a test that needs another place sets it afterwards.
NumberTuple Tuple(std::initializer_list<std::int32_t> numbers) {
    NumberTuple t;
    for (std::int32_t x : numbers) t.Numbers[t.Count++] = x;
    return t;
}

// Works for task types 0 to 2 only, as there is no fourth alphabet; the type 4 default test
// further down borrows the binary one.
std::string Chars(int taskType, const TestTape& tape) { return TapeToText(kAlphabets[taskType], tape); }

TestTape Tape(int taskType, std::string_view text) {
    TestTape tape{};
    EXPECT_TRUE(TextToTape(kAlphabets[taskType], text, tape)) << text;
    return tape;
}

TEST(Arvud, EncodesTuplesWithTheHeadOnTheLastNumber) {
    // The expected place counts cells from 0: unary 2, 0, 3 takes cells 0 to 2, cell 3 and cells 4
    // to 7, so the head is on separator 4. Binary 5, 3 has its second separator on 4 and the first
    // digit on 5.
    struct Case {
        int type;
        NumberTuple tuple;
        std::string chars;
        int place;
    } cases[] = {
        {0, Tuple({2, 0, 3}), "01100111", 4},
        {1, Tuple({5, 3}), ",101,11", 5},
        {2, Tuple({11, 22}), ",11,22", 4},
        {0, Tuple({0}), "0", 0},
        {0, Tuple({0, 0}), "00", 1},
        {1, Tuple({0}), ",0", 1},
        {2, Tuple({999999999}), ",999999999", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars);
        TestTape tape;
        tape.fill(7);  // every cell must be written
        EXPECT_EQ(EncodeTuple(c.type, c.tuple, tape), c.place);
        EXPECT_EQ(Chars(c.type, tape), c.chars);
        const NumberTuple back = DecodeTuple(c.type, tape);
        EXPECT_EQ(back.Count, c.tuple.Count);
        EXPECT_EQ(back.Place, c.place);
        // Compares the whole arrays, so decoding must also leave zeros behind the last number.
        EXPECT_EQ(back.Numbers, c.tuple.Numbers);
    }
}

TEST(Arvud, RefusesTuplesThatDoNotFit) {
    TestPlatform platform;
    // Starts with marks on the tape so that the blanking is visible.
    TestTape tape = Tape(0, "0111");
    // Needs 501 + 500 = 1001 cells, one too many.
    EXPECT_EQ(EncodeTuple(0, Tuple({500, 499}), tape), 0);
    EXPECT_EQ(Chars(0, tape), "-");
    NumberTuple typed = Tuple({1});
    // Task type 3 has no tuple form, so this arbitrary place must come back unchanged.
    typed.Place = 42;
    EXPECT_EQ(EncodeTuple(3, typed, tape), 42);
    EXPECT_EQ(platform.messages.TextsUtf8(),
              (std::vector<std::string>{"Antud arvude korteezi lindil kujutamiseks\rkuluks rohkem kui 1000 sümbolit!",
                                        "Sobimatu masinatüüp!"}));
    EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
    // Exactly 1000 cells still fit.
    EXPECT_EQ(EncodeTuple(0, Tuple({500, 498}), tape), 501);
    // The count is still 2, so the 501 + 499 cells of the last tuple raised no error; its second
    // separator is on cell 501.
    EXPECT_EQ(platform.messages.messages.size(), 2u);
}

TEST(Arvud, DecodesMalformedTapesWithTheirMarkers) {
    // The limit goes by digits, not by value: 31 ones make 2147483647, which an int32 could still
    // hold, yet the number counts as too long.
    const std::string thirtyOnes = "," + std::string(30, '1'), thirtyOneOnes = "," + std::string(31, '1');
    struct Case {
        int type;
        std::string chars;
        int count;
    } cases[] = {
        {1, ",01", kTupleLeadingZero},
        {1, ",0", 1},
        {2, ",0123", kTupleLeadingZero},
        {2, ",1234567890", kTupleTooLong},
        {2, ",123456789", 1},
        {1, thirtyOnes, 1},
        {1, thirtyOneOnes, kTupleTooLong},
        {0, "-0", kTupleMalformed},
        {1, "1,1", kTupleMalformed},
        {0, "000000", kTupleMalformed},
        {0, "00000", 5},
        {1, ",1,", kTupleMalformed},
        {0, "01-1", kTupleMalformed},
        {1, ",1-0", kTupleMalformed},
        {0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars);
        EXPECT_EQ(DecodeTuple(c.type, Tape(c.type, c.chars)).Count, c.count);
    }
}

TEST(Arvud, DecodingReadsNothingBeyondTheLength) {
    // Length 3 shows only "011", the number 2. Length 5 also shows the mark after the blank, which
    // makes the tape malformed.
    const TestTape tape = Tape(0, "011-1");
    NumberTuple t;
    DecodeTuple(0, tape.data(), 3, t);
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(t.Numbers[0], 2);
    DecodeTuple(0, tape.data(), 5, t);
    EXPECT_EQ(t.Count, kTupleMalformed);
}

TEST(Arvud, DefaultTestsFollowTheDefaultTimeLimit) {
    // The limit is shared by later tests, so the last line of this test replaces 1234 again.
    SetDefaultTimeLimit(1234);
    const TestRecord unary = DefaultTest(0);
    EXPECT_EQ(Chars(0, unary.InitialTape), "01011");
    // The numbers 1 and 2 take cells 0 to 1 and 2 to 4; the answer adds 3, whose separator is on
    // cell 5.
    EXPECT_EQ(unary.InitialHead, 2);
    EXPECT_EQ(Chars(0, unary.AnswerTape), "010110111");
    EXPECT_EQ(unary.AnswerHead, 5);
    EXPECT_EQ(unary.TimeLimit, 1234);
    const TestRecord binary = DefaultTest(1);
    EXPECT_EQ(Chars(1, binary.InitialTape), ",1011,10110");
    // 11 takes cells 0 to 4 and the separator of 22 is on 5, so its first digit is on 6. The
    // answer appends 33, with its first digit on 12.
    EXPECT_EQ(binary.InitialHead, 6);
    EXPECT_EQ(Chars(1, binary.AnswerTape), ",1011,10110,100001");
    EXPECT_EQ(binary.AnswerHead, 12);
    const TestRecord tapes = DefaultTest(4);
    EXPECT_EQ(Chars(1, tapes.InitialTape), "-");
    EXPECT_EQ(tapes.AnswerHead, 0);
    SetDefaultTimeLimit(500000);
}

TEST(Arvud, ValidatesNumericTestsInOrder) {
    NumberTuple malformed;
    malformed.Count = kTupleMalformed;
    NumberTuple five = Tuple({1, 2, 3, 4, 5});
    // The unary place of the 5. The heads of that case are 0, so the message about the form must
    // come before a check of the heads.
    five.Place = 14;
    // Several cases have more than one fault, and the message shows which is reported first:
    // emptiness, form, number counts, kept arguments, then heads. The tuples from Tuple have place
    // 0, so head 0 is right for them and head 1 wrong.
    struct Case {
        NumberTuple answer, initial;
        int answerHead, initialHead;
        std::string message;
    } cases[] = {
        {{}, {}, 0, 0, "Test ei tohi olla tühi!"},
        {malformed, malformed, 0, 0, "Test ei ole kooskõlas ülesandetüübi kirjeldusega!"},
        {{}, Tuple({1}), 0, 0, "Õiget vastust sisaldava konfiguratsiooni lint ei tohi olla tühi!"},
        {Tuple({1}), {}, 0, 0, "Algkonfiguratsiooni lint ei tohi olla tühi!"},
        {malformed, Tuple({1}), 0, 0, "Õiget vastust sisaldava konfiguratsiooni lint on lubamatul kujul!"},
        {Tuple({1}), malformed, 0, 0, "Algkonfiguratsiooni lint on lubamatul kujul!"},
        {five, five, 0, 0, "Algkonfiguratsiooni lint on lubamatul kujul!"},
        {Tuple({1, 2}), Tuple({1, 2}), 0, 0, "Puudu on arvutatava funktsiooni väärtus!"},
        {Tuple({1, 2}), Tuple({1, 2, 3}), 0, 0, "Masinale ette antaval lindil peaks olema kujutatud 1 arvu!"},
        {Tuple({1, 5, 3}), Tuple({1, 2}), 0, 0, "Testis pole ette nähtud algandmete säilimist!"},
        {Tuple({1, 2, 3}), Tuple({1, 2}), 1, 1, "Testis ei asetse pead kooskõlas ülesandetüübi kirjeldusega!"},
        {Tuple({1, 2, 3}), Tuple({1, 2}), 1, 0, "Õiget vastust sisaldava konfiguratsioonil asetseb pea vales kohas!"},
        {Tuple({1, 2, 3}), Tuple({1, 2}), 0, 1, "Algkonfiguratsioonil asetseb pea vales kohas!"},
        {Tuple({1, 2, 3}), Tuple({1, 2}), 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Cp1257ToUtf8(ValidateNumberTest(c.answer, c.initial, c.answerHead, c.initialHead)), c.message);
    }
}

TEST(Arvud, ValidatesTapeTests) {
    auto test = [](std::string_view initial, std::string_view answer) {
        TestRecord t;
        TextToTape("-,01", initial, t.InitialTape);
        TextToTape("-,01", answer, t.AnswerTape);
        return t;
    };
    EXPECT_EQ(Cp1257ToUtf8(ValidateTapeTest(4, test("", ""))), "Test ei tohi olla tühi!");
    EXPECT_EQ(Cp1257ToUtf8(ValidateTapeTest(4, test("1", ""))),
              "Õiget vastust sisaldava konfiguratsiooni lint ei tohi olla tühi!");
    EXPECT_EQ(Cp1257ToUtf8(ValidateTapeTest(3, test("", "1"))), "Algkonfiguratsiooni lint ei tohi olla tühi!");
    // Task type 3 demands that the initial data survive, and here cell 2 changes from 0 to 1. Type
    // 4 accepts the same pair on the next line.
    EXPECT_EQ(Cp1257ToUtf8(ValidateTapeTest(3, test("1-0", "1-1,0"))), "Testis pole ette nähtud algandmete säilimist!");
    EXPECT_EQ(ValidateTapeTest(4, test("1-0", "1-1,0")), "");
    // Adding cells after the initial data is allowed, since "1-0" itself is still there.
    EXPECT_EQ(ValidateTapeTest(3, test("1-0", "1-0,0")), "");
}

}  // namespace
}  // namespace lindar
