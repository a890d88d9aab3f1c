// The test set's file, its text form of tests, its edits, display name, clipboard and binding.
#include "core/testset/TooTestidel.h"

#include <gtest/gtest.h>

#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"
#include "testsupport/TestSetFixtures.h"

namespace lindar {
namespace {

// Checks a test set without running its tests: file and text forms, edits with their refusals,
// display name, clipboard and binding. Most tests build a set with SetOf or feed it text through
// SetText and AddTestsFromText, then compare the order of the initial tapes and the messages
// shown. The platform double collects messages across a whole test, so tests that check them in
// several stages clear the list in between. Sets are locals of the tests and are destroyed before
// the fixture's values and platform.
class TestSetTest : public ::testing::Test {
protected:
    FreshTestSetValues values;
    TestPlatform platform;

    // A set of task type 4 holding one test per initial tape (answer tape "2"), recording nothing.
    std::unique_ptr<TTooTestidel> SetOf(std::initializer_list<std::string_view> initials) {
        auto set = TTooTestidel::Create(4);
        ReadTapeTests(*set, initials);
        return set;
    }
    std::vector<std::string> Messages() { return platform.messages.TextsUtf8(); }
};

// A missing fixture makes value() throw, which fails the test at once instead of comparing with an
// empty text.
std::string ReadFixture(const std::string& name) { return ReadWholeFile(TestData("testsets/" + name)).value(); }

// Writing is compared with the fixture both in memory and on disk, then the fixture itself is
// opened. Comparing bytes also pins the line ends and the missing break after the last tape.
TEST_F(TestSetTest, ExampleFileIsWrittenByteForByteAndReadBack) {
    auto set = TTooTestidel::Create(1);
    set->SetDescription("addition");
    set->InsertTest(1, DefaultTest(1));
    EXPECT_EQ(set->FileText(), ReadFixture("addition.tes"));

    TempDir dir;
    ASSERT_TRUE(set->SaveToFile(dir.File("a.tes")));
    EXPECT_EQ(ReadWholeFile(dir.File("a.tes")).value(), ReadFixture("addition.tes"));

    auto back = TTooTestidel::Open(TestData("testsets/addition.tes"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(back->Description(), "addition");
    EXPECT_EQ(back->TaskType(), 1);
    // Reading takes the length from the symbol line, which for task type 1 must have four symbols.
    EXPECT_EQ(back->AlphabetLength(), 4u);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_TRUE(TestRecordsEqual(back->GetTest(1), DefaultTest(1)));
    EXPECT_EQ(back->GetNumbers(1).Count, 3);
    EXPECT_EQ(back->GetNumbers(1).Numbers[2], 33);
    EXPECT_FALSE(back->IsModified());
    EXPECT_EQ(back->FileName(), TestData("testsets/addition.tes"));
}

// With no tests to follow, the symbol line keeps its line break. Type 1 writes four symbols and
// type 3 the whole alphabet of fifteen, so the set read back has that length.
TEST_F(TestSetTest, EmptySetIsThreeLinesAndReadsBack) {
    struct Case {
        int taskType;
        std::string symbols;
        std::uint32_t lengthBack;
    };
    for (const Case& c : {Case{1, "1234", 4}, Case{3, "123456789ABCDEF", 15}}) {
        SCOPED_TRACE(c.taskType);
        auto set = TTooTestidel::Create(c.taskType);
        set->SetDescription("  empty\t");
        const std::string text = set->FileText();
        EXPECT_EQ(text, "empty\r\n" + TaskTypeNames()[std::size_t(c.taskType)] + "\r\n" + c.symbols + "\r\n");
        auto back = TTooTestidel::FromBytes(text, "e.tes");
        EXPECT_EQ(back->Description(), "empty");
        EXPECT_EQ(back->TaskType(), c.taskType);
        EXPECT_EQ(back->AlphabetLength(), c.lengthBack);
        EXPECT_EQ(back->Count(), 0);
    }
    EXPECT_TRUE(Messages().empty());
}

// Without its leading blanks the text has 250 letters, six blanks and a "y" as character 257. The
// cut drops the "y", and the blanks then left at the end must go as well, whether the description
// is set or read from a file.
TEST_F(TestSetTest, DescriptionKeepsNoBlankThatItsCutLeft) {
    const std::string text = "  " + std::string(250, 'x') + "  \t   y";
    auto set = TTooTestidel::Create(4);
    set->SetDescription(text);
    EXPECT_EQ(set->Description(), std::string(250, 'x'));
    auto read = TTooTestidel::FromBytes(text + "\r\n" + TaskTypeNames()[4] + "\r\n12", "d.tes");
    EXPECT_EQ(read->Description(), std::string(250, 'x'));
}

TEST_F(TestSetTest, BrokenFilesGiveAnEmptyUntitledSetWithTheirMessage) {
    struct Case {
        std::string path;
        std::string message;
        int taskType;
        int untitledRaise;
    };
    AppValues().DefaultTaskType = 2;
    // A file that cannot be opened raises the untitled counter and leaves the default task type 2.
    // The one with a wrong symbol line already has its task type 1, because the type is adopted
    // before the symbols are counted.
    const Case cases[] = {
        {"", "Faili ei õnnestunud avada!", 2, 1},
        {TestData("testsets/no-such-file.tes"), "Faili ei õnnestunud avada!", 2, 1},
        {TestData("testsets/unknown-task-type.tes"), "Testid on tundmatu ülesandetüübi jaoks!", 2, 0},
        {TestData("testsets/symbol-line-wrong-length.tes"), "Ülesandetüübile sobimatu tähestik!", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform.messages.messages.clear();
        // The counter is shared by all sets, so its rise is measured rather than its value.
        const int before = TTooTestidel::UntitledCounter();
        auto set = TTooTestidel::Open(c.path);
        ASSERT_EQ(platform.messages.messages.size(), 1u);
        EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(Messages()[0], c.message);
        EXPECT_EQ(set->TaskType(), c.taskType);
        EXPECT_EQ(set->Count(), 0);
        EXPECT_TRUE(set->FileName().empty());
        EXPECT_EQ(TTooTestidel::UntitledCounter(), before + c.untitledRaise);
    }
}

TEST_F(TestSetTest, TooLongFileIsReadUpToItsLimit) {
    std::string bytes = "x\r\n" + TaskTypeNames()[4] + "\r\n1234\r\n" + TestText(0, 0, 9, "2", "3") + "\r\n";
    // The padding is blank and the test lies well before the cut, so the length warning is the
    // only message and the test is kept.
    bytes.resize(kTestSetTextCapacity + 10, ' ');
    auto set = TTooTestidel::FromBytes(bytes, "long.tes");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Fail on liiga pikk!"});
    EXPECT_EQ(set->Count(), 1);
}

TEST_F(TestSetTest, TaskTypeLineIsFoundWhateverItsCaseBlanksAndLineEnds) {
    // Mixes "\n", a lone "\r" and an empty line, puts other words around the task type name and
    // blanks between the symbols, and ends without a line break after the last tape.
    const std::string bytes = "  d  \n\n" + Cp("  xx KAHENDsüsteemis kirja pandud täisarv.arg.ja VÄÄRT. f.a. yy") +
                              "\r1 2 3 4\n" + "(12,6,500000)\n243442434432433334\n24344243443";
    auto set = TTooTestidel::FromBytes(bytes, "t.tes");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(set->Description(), "d");
    EXPECT_EQ(set->TaskType(), 1);
    EXPECT_EQ(set->Count(), 1);
}

TEST_F(TestSetTest, SaveFailureChangesNothing) {
    auto set = SetOf({"2"});
    set->SetDescription("changed");
    TempDir dir;
    const std::string target = dir.Write("t.tes", "old");
    // The write breaks off after five bytes, yet the target must still hold "old". The hooks are
    // put back before the second save, which fails on its empty name and so has no system reason
    // in its message.
    WriteHooks().FailAfterBytes = 5;
    EXPECT_FALSE(set->SaveToFile(target));
    WriteHooks() = FileWriteHooks{};
    EXPECT_FALSE(set->SaveToFile(""));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Antud nimega faili ei õnnestu salvestada!\rKettal pole ruumi",
                                                    "Antud nimega faili ei õnnestu salvestada!"}));
    EXPECT_EQ(ReadWholeFile(target).value(), "old");
    EXPECT_TRUE(set->FileName().empty());
    EXPECT_TRUE(set->IsModified());
}

TEST_F(TestSetTest, FirstLineOfATest) {
    struct Case {
        std::string header;
        int count;
        std::int32_t timeLimit;
        bool unintelligible;
    };
    // 777 occurs in none of the headers, so finding it in a test shows that the default was used.
    SetDefaultTimeLimit(777);
    // A bad time limit is replaced by the default, while a bad head position or missing
    // punctuation refuses the test. "$10" is hexadecimal for 16, "-0" counts as 0, and the
    // eleven-digit number must be refused rather than wrap round.
    const Case cases[] = {
        {"(5,2,1000)", 1, 1000, false},
        {"( 5 , 2 , 7 )junk", 1, 7, false},
        {"(5,2,0)", 1, 777, false},
        {"(5,2,x)", 1, 777, false},
        {"(5,2,1000000)", 1, 777, false},
        {"(5,2,$10)", 1, 16, false},
        {"(0x5,-0,+9)", 1, 9, false},
        {"(5,2,)", 0, 0, true},
        {"(1000,2,5)", 0, 0, true},
        {"(5,-1,5)", 0, 0, true},
        {"(,2,5)", 0, 0, true},
        {"5,2,5)", 0, 0, true},
        {"(5,2,5", 0, 0, true},
        {"(5,2)", 0, 0, true},
        {"(99999999999,2,5)", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        platform.messages.messages.clear();
        auto set = TTooTestidel::Create(4);
        set->SetText(c.header + "\r\n2\r\n3");
        set->AddTestsFromText(1, kTestSetNoRecord);
        ASSERT_EQ(set->Count(), c.count);
        if (c.count) {
            EXPECT_EQ(set->GetTest(1).TimeLimit, c.timeLimit);
        }
        const std::vector<std::string> expected =
            c.unintelligible ? std::vector<std::string>{"Osa teste sisestavate testide\rhulgast on arusaamatud!"}
                             : std::vector<std::string>{};
        EXPECT_EQ(Messages(), expected);
    }
}

TEST_F(TestSetTest, ReadingKeepsTheTestsBeforeAMalformedOneAndNeedsThreeLines) {
    auto set = TTooTestidel::Create(4);
    // Lines holding only white space between tests do not matter. The third test has no initial
    // tape: it is refused and the first two stay.
    set->SetText(TestText(0, 0, 5, "2", "3") + "\r\n\r\n  \t\r\n" + TestText(0, 0, 5, "2", "4") + "\r\n(1,1,1)\r\n2");
    set->AddTestsFromText(1, kTestSetNoRecord);
    EXPECT_EQ(Order(*set), "3 4");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Osa teste sisestavate testide\rhulgast on arusaamatud!"});
}

TEST_F(TestSetTest, BlanksInTapesCarryNoMeaningForeignSymbolsMakeATestBad) {
    auto set = TTooTestidel::Create(4);
    // The first test reads as "122". Lower-case "a" and "G" are outside the alphabet, one in an
    // initial tape and the other in an answer tape; reading goes on after a bad test, and the two
    // share one message.
    set->SetText(TestText(0, 0, 5, "2", "1 2 2") + "\r\n" + TestText(0, 0, 5, "2", "1a2") + "\r\n" +
                 TestText(0, 0, 5, "G", "3"));
    set->AddTestsFromText(1, kTestSetNoRecord);
    EXPECT_EQ(Order(*set), "122");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Testide hulgas oli ülesandetüübile\rmitte vastavaid teste!"});
}

TEST_F(TestSetTest, NumericTestsAreCheckedAndDuplicatesDropped) {
    auto set = TTooTestidel::Create(1);
    // With 2 as the separator, 3 as digit 0 and 4 as digit 1, the initial tape holds 1011 and
    // 10110, that is 11 and 22, and the answer tape adds 100001, their sum 33. Counted from 0,
    // head 12 is on the first digit of 33 and head 6 on the first digit of 22; head 11 is on a
    // separator, which makes the second test unfit.
    const std::string good = "(12,6,500000)\r\n243442434432433334\r\n24344243443";
    const std::string wrongHead = "(11,6,500000)\r\n243442434432433334\r\n24344243443";
    set->SetText(good + "\r\n" + wrongHead + "\r\n" + good);
    set->AddTestsFromText(1, kTestSetNoRecord);
    EXPECT_EQ(set->Count(), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Testide hulgas oli ülesandetüübile\rmitte vastavaid teste!",
                                                    "Testide hulgas leidus korduvaid teste!"}));
    // A test equal to one already in the set is a duplicate too.
    platform.messages.messages.clear();
    set->SetText(good);
    set->AddTestsFromText(2, kTestSetNoRecord);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Testide hulgas leidus korduvaid teste!"});
    EXPECT_EQ(set->Count(), 1);
}

TEST_F(TestSetTest, NoRoomBeyondNinetyNineTests) {
    std::string text;
    // The tests differ in their initial head alone, which is enough to keep them from being
    // duplicates.
    for (int i = 0; i < 120; ++i) text += TestText(0, i, 5, "2", "3") + "\r\n";
    auto set = TTooTestidel::Create(4);
    set->SetText(text);
    set->AddTestsFromText(1, kTestSetNoRecord);
    EXPECT_EQ(set->Count(), 99);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Osa teste sisestavate\rtestide hulgast jäi ruumi\rpuuduse tõttu sisestamata!"});

    platform.messages.messages.clear();
    text.clear();
    for (int i = 0; i < 99; ++i) text += TestText(0, i, 5, "2", "3") + "\r\n";
    auto exact = TTooTestidel::Create(4);
    // White space after the ninety-ninth test must not be taken for a test that found no room.
    exact->SetText(text + "\r\n \t \r\n\r\n");
    exact->AddTestsFromText(1, kTestSetNoRecord);
    EXPECT_EQ(exact->Count(), 99);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestSetTest, WritingStopsAtTheBufferCapacity) {
    auto set = SetOf({"2", "3"});
    set->SetText(std::string(kTestSetTextCapacity - 10, 'x'));
    // SetText puts the cursor at 0, and writing starts at the cursor, so it has to be moved to the
    // end of the filler.
    set->SetTextPos(static_cast<std::int32_t>(kTestSetTextCapacity - 10));
    set->WriteTestsAsText(1, 2);
    const std::string_view text = set->Text();
    EXPECT_EQ(text.size(), kTestSetTextCapacity);
    // The header takes nine of the ten free characters and "\r" the last. A lone "\r" is not a
    // whole line break, so it is not trimmed.
    EXPECT_EQ(text.substr(kTestSetTextCapacity - 10), "(0,0,100)\r");
    // A bad range writes nothing.
    set->SetText("");
    set->WriteTestsAsText(2, 3);
    set->WriteTestsAsText(2, 1);
    EXPECT_EQ(set->Text(), "");
}

TEST_F(TestSetTest, InsertTestRefusals) {
    auto set = TTooTestidel::Create(1);
    set->InsertTest(1, DefaultTest(1));
    TestRecord unfit = DefaultTest(1);
    unfit.AnswerHead = 3;
    set->InsertTest(1, unfit);
    set->InsertTest(1, DefaultTest(1));
    // The set holds one test, so 2 is the last position open to an insertion. Position 3 gets the
    // message about room, although the test is also a duplicate.
    set->InsertTest(3, DefaultTest(1));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Test on ülesandetüübile mitte vastav!",
                                                    "Antud test on juba testide hulgas kohal nr.1 !",
                                                    "Testide hulka ei mahu üle 99 testi!"}));
    EXPECT_EQ(set->Count(), 1);

    std::string text;
    for (int i = 0; i < 99; ++i) text += TestText(0, i, 5, "2", "3") + "\r\n";
    auto full = TTooTestidel::Create(4);
    full->SetText(text);
    full->AddTestsFromText(1, kTestSetNoRecord);
    platform.messages.messages.clear();
    full->InsertTest(1, TapeTest("2", 0, "4", 0, 5));
    full->PasteTests(1);
    EXPECT_EQ(Messages(), std::vector<std::string>(2, "Testide hulka ei mahu üle 99 testi!"));
}

TEST_F(TestSetTest, EditsKeepTheOrder) {
    auto set = SetOf({"2", "3", "4", "22"});
    set->InsertTest(3, TapeTest("2", 0, "33", 0, 100));
    EXPECT_EQ(Order(*set), "2 3 33 4 22");
    // The second argument is the position the test has after the move: test 1 ends up fourth, and
    // those between move up by one.
    set->MoveTest(1, 4);
    EXPECT_EQ(Order(*set), "3 33 4 2 22");
    set->MoveTest(5, 2);
    EXPECT_EQ(Order(*set), "3 22 33 4 2");
    // Both ends of the range are included, so tests 2 and 3 go.
    set->RemoveTests(2, 3);
    EXPECT_EQ(Order(*set), "3 4 2");
    set->ReplaceTest(2, TapeTest("2", 0, "44", 0, 100));
    EXPECT_EQ(Order(*set), "3 44 2");
    set->ReplaceTest(1, set->GetTest(3));  // equal to test 3: refused
    EXPECT_EQ(Messages(), std::vector<std::string>{"Antud test on juba testide hulgas kohal nr.3 !"});
    set->RemoveTests(2, 4);  // bad range
    set->MoveTest(0, 1);
    EXPECT_EQ(Order(*set), "3 44 2");
}

TEST_F(TestSetTest, DisplayName) {
    struct Case {
        std::string directory, file, shown;
    };
    // The name shown is the last directory with the file name, or the bare file name if the path
    // has no directory. In these cases the current directory makes no difference, with or without
    // a slash at its end.
    const Case cases[] = {
        {"/A", "/A/B/t.tes", "B/t.tes"}, {"/A/", "/A/B/t.tes", "B/t.tes"}, {"/A", "/B/t.tes", "B/t.tes"},
        {"/A", "t.tes", "t.tes"},        {"/AB", "/A/t.tes", "A/t.tes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FixedDirectoryFiles files(c.directory);
        // The scope is given a pointer to files, so files is declared first and outlives it.
        ScopedServices scope({nullptr, nullptr, nullptr, &files});
        auto set = TTooTestidel::FromBytes("d\r\n" + TaskTypeNames()[4] + "\r\n12", c.file);
        EXPECT_EQ(set->DisplayName(), c.shown);
    }
    // The counter is shared and other tests raise it, so it is reset to make the number
    // predictable.
    TTooTestidel::UntitledCounter() = 0;
    auto first = TTooTestidel::Create(0);
    EXPECT_EQ(first->DisplayName(), "Ilma nimeta nr.1");
}

TEST_F(TestSetTest, PasteCopyAndCut) {
    auto set = SetOf({"2", "3", "4"});
    platform.clipboard.text = TestText(0, 0, 9, "2", "33") + "\r\n" + TestText(0, 0, 9, "2", "44");
    set->PasteTests(1);
    EXPECT_EQ(Order(*set), "33 44 2 3 4");
    set->Undo();
    EXPECT_EQ(Order(*set), "2 3 4");

    set->CopyTests(2, 3);
    EXPECT_EQ(platform.clipboard.text, TestText(0, 0, 100, "2", "3") + "\r\n" + TestText(0, 0, 100, "2", "4"));
    // The set has three tests, so 3 .. 4 is a bad range: nothing is written, and the clipboard
    // gets an empty text instead of keeping the old one.
    set->CopyTests(3, 4);
    EXPECT_EQ(platform.clipboard.text, "");
    set->CutTests(1, 2);
    EXPECT_EQ(Order(*set), "4");
    // Pastes the two tests just cut, after the one left. The two undos then take back the paste
    // first and the cut second.
    set->PasteTests(2);
    EXPECT_EQ(Order(*set), "4 2 3");
    set->Undo();
    set->Undo();
    EXPECT_EQ(Order(*set), "2 3 4");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TestSetTest, BindingChecksTaskTypeAndAlphabetLength) {
    auto binary = MakeMachine(1, "-,01", {});
    auto other = MakeMachine(4, "-,0", {});
    auto longer = MakeMachine(4, "-,012", {});

    auto set = TTooTestidel::Create(1);
    set->BindToMachine(*other);
    EXPECT_FALSE(set->Bound());
    set->BindToMachine(*binary);
    EXPECT_TRUE(set->Bound());
    EXPECT_EQ(set->MachineId(), binary->Serial);
    EXPECT_EQ(set->MachineChanges(), binary->TableVersion);

    auto open = TTooTestidel::Create(4);
    EXPECT_EQ(open->AlphabetLength(), 0u);
    // A set whose alphabet length is still open, shown as 0, takes it from the first machine
    // bound: "-,0" has three symbols. From then on a machine with five, like longer, no longer
    // fits.
    open->BindToMachine(*other);
    EXPECT_EQ(open->AlphabetLength(), 3u);
    open->BindToMachine(*longer);
    // A refused binding leaves the set unbound, but MachineId still names the machine bound
    // before.
    EXPECT_FALSE(open->Bound());
    EXPECT_EQ(open->MachineId(), other->Serial);
    // One message for each of the two refusals; the bindings that succeed show none.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Testid on masinale mitte\rvastava ülesandetüübi jaoks!\rLoo antud masinale uus T.H.",
                              "Testid on mõeldud testsuguse\rtähestiku pikkusega masinate testimiseks!"}));
}

}  // namespace
}  // namespace lindar
