// The machine file: the exact bytes written, reading back, the tolerant reader and broken files.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMasin.h"

namespace lindar {
namespace {

// Saves machines and compares the bytes with hand-written files, then reads files back and
// compares the machines field by field. The fixture supplies fresh application values, a platform
// that records messages and a temporary folder. Files go in through TMasin::CreateFromFile, so
// opening, line splitting, header checks and row reading are tried together. Broken and random
// input must still give a usable machine, with what the reader has to say gathered into one box.
// Messages pile up during a test, so loops that count them clear the recorder for each case.
class MasinaFailTest : public ::testing::Test {
protected:
    FreshAppValues values;
    TestPlatform platform;
    TempDir dir;

    std::string Fixture(const std::string& name) { return *ReadWholeFile(TestData("machines/" + name)); }
    std::vector<std::string> Messages() const { return platform.messages.TextsUtf8(); }

    std::unique_ptr<TMasin> ReadBytes(const std::string& bytes) {
        // Goes through a real file instead of CreateFromBytes, so the machine also gets a FileName
        // and takes no untitled number.
        return TMasin::CreateFromFile(dir.Write("m.lnd", bytes));
    }
};

// Every field that a file carries.
void ExpectSameMachine(const TMasin& a, const TMasin& b) {
    EXPECT_EQ(a.TaskType, b.TaskType);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.BlankAlphabet, b.BlankAlphabet);
    EXPECT_EQ(a.Letters, b.Letters);
    EXPECT_EQ(a.LastUsedRow, b.LastUsedRow);
    // Goes through the whole table and not just to LastUsedRow, so anything left behind in a row
    // that should be empty is found. Serial, TableVersion and FileName are not compared, as the
    // file does not carry them.
    for (int r = 1; r <= kMaxRow; ++r) {
        ASSERT_EQ(a.Comments[r], b.Comments[r]) << "row " << r;
        for (int c = 1; c <= a.SymbolCount(); ++c) ASSERT_EQ(a.Cells[c][r], b.Cells[c][r]) << c << ", " << r;
    }
    // Only b is checked: callers pass the machine that was read back as the second argument.
    ExpectCountersMatchTable(b);
}

// The machine that the hand-written golden file describes.
std::unique_ptr<TMasin> GoldenMachine() {
    // Has to agree with golden.lnd byte for byte, so a change here needs the same change there.
    // Row 2 stays empty on purpose of the layout: the file must still hold a line for it. The
    // order of the last two edits matters too, as SavingEndsUndoAndRedo takes back exactly those.
    auto m = TMasin::CreateNew(0, "-01", "qLCR", "Liitmine: autor Mari Maasikas");
    m->SetCellText(1, 1, kNewRecord, "-q2R");
    m->SetCellText(3, 1, kNewRecord, "1q1R");
    m->SetCellText(4, 1, kNewRecord, Cp("otsi lõppu"));
    m->SetCellText(2, 3, kNewRecord, "1q?L");
    m->SetCellText(3, 3, kNewRecord, "0q0C");
    m->SetCellText(1, 4, kNewRecord, "?q12R");
    m->SetCellText(4, 4, kNewRecord, "  viimane rida ");
    return m;
}

TEST_F(MasinaFailTest, WritesTheHandWrittenFile) {
    auto m = GoldenMachine();
    // Makes sure that there is history before the save; otherwise the later check that undo is
    // gone would prove nothing.
    ASSERT_TRUE(m->CanUndo());
    const std::string path = dir.File("golden.lnd");
    ASSERT_TRUE(m->SaveToFile(path));
    EXPECT_EQ(*ReadWholeFile(path), Fixture("golden.lnd"));
    EXPECT_EQ(m->FileName, path);
    EXPECT_FALSE(m->IsModified());
    EXPECT_FALSE(m->CanUndo());
    EXPECT_TRUE(Messages().empty());

    // No cell is set, so LastUsedRow is 0 and the save asks for a table block without rows.
    auto empty = TMasin::CreateNew(4, "-ab", "aVPE", Cp("Tühi"));
    ASSERT_TRUE(empty->SaveToFile(dir.File("empty.lnd")));
    EXPECT_EQ(*ReadWholeFile(dir.File("empty.lnd")), Fixture("empty-table.lnd"));
}

TEST_F(MasinaFailTest, ReadsTheHandWrittenFile) {
    const auto expected = GoldenMachine();
    const std::string path = TestData("machines/golden.lnd");
    const auto m = TMasin::CreateFromFile(path);
    EXPECT_TRUE(Messages().empty());
    ExpectSameMachine(*expected, *m);
    EXPECT_EQ(m->FileName, path);
    EXPECT_EQ(m->TableVersion, 4);  // one per row line
    // Filling rows from a file raises TableVersion but does not count as a change by the user.
    EXPECT_FALSE(m->IsModified());
    EXPECT_EQ(m->Serial, expected->Serial + 1);
}

TEST_F(MasinaFailTest, AcceptsEveryLineEnd) {
    const std::string crlf = Fixture("golden.lnd");
    const auto expected = TMasin::CreateFromFile(TestData("machines/golden.lnd"));
    // The last form puts a blank line after every line: LF ends the line and CR LF ends an empty
    // one. The reader skips blank lines after the description, while an empty table row survives
    // because its line still carries a number such as "q2".
    for (const char* end : {"\n", "\r", "\n\r\n"}) {
        std::string bytes;
        ForEachLine(crlf, [&](std::string_view line) { bytes += std::string(line) + end; });
        ExpectSameMachine(*expected, *ReadBytes(bytes));
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MasinaFailTest, SavesAndReadsBackEveryTaskType) {
    for (int type = 0; type < kTaskTypeCount; ++type) {
        SCOPED_TRACE(type);
        // Even types get letters outside ASCII, and the description has blanks at both ends, so
        // the code page and the trimming are tried in the same round.
        auto m = TMasin::CreateNew(type, DefaultBlankAlphabets[type], type % 2 ? "sVPE" : Cp("žäöü"),
                                   Cp("  Kirjeldus, tüüp ") + std::to_string(type) + " ");
        const int n = m->SymbolCount();
        // The seed is the type number, so a failing run can be repeated with the same edits.
        std::mt19937 random(static_cast<unsigned>(type));
        for (int k = 0; k < 400; ++k) {
            const int row = 1 + static_cast<int>(random() % kMaxRow);
            // Columns 1 to n are symbols and n + 1 is the comment.
            const int column = 1 + static_cast<int>(random() % static_cast<unsigned>(n + 1));
            std::string text;
            if (column > n) {
                text = "kommentaar " + std::to_string(row) + std::string(random() % 90, 'z');
            } else {
                // The three divisors differ so that missing fields fall in changing combinations:
                // at k = 35 the symbol and the state are "?", at k = 42 the symbol and the move.
                text += k % 7 ? m->BlankAlphabet[random() % static_cast<unsigned>(n)] : '?';
                text += k % 5 ? std::to_string(random() % 1000) : "?";
                text += k % 6 ? m->Letters[1 + random() % 3] : '?';
            }
            m->SetCellText(column, row, kNewRecord, text);
        }
        // A command in the last row makes LastUsedRow equal to kMaxRow, so the whole table is
        // written. It has no state letter: for type 1 the text is "-0E".
        m->SetCellText(1, kMaxRow, kNewRecord, m->BlankAlphabet.substr(0, 1) + "0" + m->Letters.substr(3));
        ASSERT_GT(m->HalfFilledCount, 0);
        ExpectCountersMatchTable(*m);  // kept up to date cell by cell through all those edits
        const std::string path = dir.File("type" + std::to_string(type) + ".lnd");
        ASSERT_TRUE(m->SaveToFile(path));
        auto back = TMasin::CreateFromFile(path);
        // The file was written with the blanks, but the reader trims the description. Trimming
        // before the save would leave that untested.
        m->Description = TrimBlanks(m->Description);
        ExpectSameMachine(*m, *back);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(MasinaFailTest, SavesEmptyRowsUpToTheLastUsedOne) {
    auto m = UnaryMachine();
    m->SetCellText(2, 5, kNewRecord, "1q5R");
    ASSERT_TRUE(m->SaveToFile(dir.File("r5.lnd")));
    const std::string text = *ReadWholeFile(dir.File("r5.lnd"));
    // A row is 7 characters for the state and 9 for each symbol, 34 for "-01". Empty row 4 is "
    // q4" and 30 blanks; in row 5 column 2 starts after 7 + 9 = 16, that is 4 characters and 12
    // blanks. Empty rows must be written because the reader numbers rows by counting lines:
    // without them this command would land in row 1.
    EXPECT_NE(text.find("\r\n  q4" + std::string(30, ' ') + "\r\n  q5" + std::string(12, ' ') + " 1 q5  R" + " "),
              std::string::npos);
    const auto back = TMasin::CreateFromFile(dir.File("r5.lnd"));
    EXPECT_EQ(back->LastUsedRow, 5);
    // The fields are the next state, the symbol's number and the move's number: in "-01" the digit
    // 1 is symbol 3, and R is move 3 of L, C, R.
    EXPECT_EQ(back->Cells[2][5], (Command{5, 3, 3}));
}

TEST_F(MasinaFailTest, ToleratesSpacingBlankLinesAndOtherSpellings) {
    const auto m = TMasin::CreateFromFile(TestData("machines/odd-spacing.lnd"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m->TaskType, 1);
    EXPECT_EQ(m->Description, "Kahendliitja");
    EXPECT_EQ(m->BlankAlphabet, "-,01");
    EXPECT_EQ(m->Letters, "qLCR");
    EXPECT_EQ(m->Cells[1][1], (Command{1, 2, 3}));
    EXPECT_EQ(m->Cells[2][1], (Command{2, 4, 1}));
    EXPECT_EQ(m->Cells[2][2], (Command{0, 4, 2}));
    EXPECT_EQ(m->Comments[2], Cp("lõpp"));
    EXPECT_EQ(m->LastUsedRow, 2);

    for (const char* word : {"Kommentaar", "Komentaar", "Kommentar", "Komentar", ""}) {
        SCOPED_TRACE(word);
        // Without blanks the header line is "Seisund-ab" and the word, and both ends are taken off
        // to leave "-ab". The capital letters in the type name are accepted as well.
        const auto spelt = ReadBytes(Cp("d\r\nSuvalist tüüpi FUNKTSIOONI arvutav\r\nqLCR\r\nSeisund - a b ") + word);
        EXPECT_EQ(spelt->TaskType, 4);
        EXPECT_EQ(spelt->BlankAlphabet, "-ab");
    }
    EXPECT_TRUE(Messages().empty());
}

// Symbols that spell a header word are not taken for it: the machine reads back whole.
TEST_F(MasinaFailTest, SymbolsSpellingHeaderWordsReadBack) {
    // The writer adds its own words around the symbols, as in "Seisund-KomentarKommentaar". The
    // reader takes off one word at each end and stops, so "-Komentar" is left; taking off endings
    // repeatedly would leave just "-".
    for (const char* symbols : {"-Komentar", "-Seisund", "Komentar-"}) {
        SCOPED_TRACE(symbols);
        auto m = TMasin::CreateNew(4, symbols, "qLCR", "d");
        ASSERT_EQ(m->BlankAlphabet, symbols);
        m->SetCellText(2, 1, kNewRecord, std::string(1, symbols[1]) + "q1R");
        const std::string path = dir.File("h.lnd");
        ASSERT_TRUE(m->SaveToFile(path));
        const auto back = TMasin::CreateFromFile(path);
        ExpectSameMachine(*m, *back);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(MasinaFailTest, ReadsThe1988Format) {
    const auto m = TMasin::CreateFromFile(TestData("machines/old-1988.lnd"));
    ASSERT_EQ(platform.messages.messages.size(), 1u);
    EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(Messages()[0],
              "Avatava masina faili tüüp on tunkdmatu.\rÜritan masina faili tõlgendada 1988.a.\r"
              "H.Olvemi programmi Vivuriz oradoa failina");
    EXPECT_EQ(m->TaskType, 0);
    EXPECT_EQ(m->BlankAlphabet, "-01");
    EXPECT_EQ(m->Letters, "qLCR");
    EXPECT_EQ(m->Description, "Vana masin 1988");
    // The same three numbers as in a new file: {0, 3, 2} is symbol 1, state 0, move C. In the old
    // rows the symbol 1 is written as I, which the reader changes before it parses the line.
    const Command row1[] = {{2, 1, 3}, {1, 2, 3}, {0, 3, 2}};
    const Command row2[] = {{2, 3, 1}, {1, 2, 2}, {0, 1, 3}};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(m->Cells[c][1], row1[c - 1]) << c;
        EXPECT_EQ(m->Cells[c][2], row2[c - 1]) << c;
    }
    EXPECT_EQ(m->LastUsedRow, 2);
    EXPECT_FALSE(m->IsModified());
}

TEST_F(MasinaFailTest, ReadsAtMost56OldRowsAndAtMost999) {
    std::string old = "vana\r\n";
    // The line after the description is not a task type, so it is handed on as the first row and
    // not lost. Of the 60 rows, the last four are left unread.
    for (int r = 1; r <= 60; ++r) old += "  q" + std::to_string(r) + "    I q" + std::to_string(r) + " R\r\n";
    const auto m = ReadBytes(old);
    EXPECT_EQ(m->LastUsedRow, 56);
    EXPECT_EQ(m->Cells[1][56], (Command{56, 3, 3}));  // a reference to the line's own number follows it

    std::string text = "d\r\n" + TaskTypeNames()[0] + "\r\nqLCR\r\n-01\r\n";
    for (int r = 1; r <= 1005; ++r) text += "  q" + std::to_string(r) + "    0 q" + std::to_string(r % 7) + "  R\r\n";
    const auto many = ReadBytes(text);
    EXPECT_EQ(many->LastUsedRow, kMaxRow);
    // 999 = 142 * 7 + 5, so the last row read refers to state 5. The six lines after it are
    // dropped without a message.
    EXPECT_EQ(many->Cells[1][kMaxRow], (Command{999 % 7, 2, 3}));
    EXPECT_EQ(many->TableVersion, kMaxRow);
    ASSERT_EQ(platform.messages.messages.size(), 1u);  // the 1988 notice only
}

// Files broken in one way each: the messages they give, and what is read all the same.
TEST_F(MasinaFailTest, BrokenFilesShowTheirMessagesAndAreReadOn) {
    struct Case {
        const char* file;
        MessageKind kind;
        const char* message;
        std::function<void(const TMasin&)> check;
    };
    const Case cases[] = {
        {"alphabet-wrong-length-for-type.lnd", MessageKind::Error, "Ülesandetüübile sobimatu tähestik!",
         [](const TMasin& m) {
             EXPECT_EQ(m.TaskType, 2);
             EXPECT_EQ(m.BlankAlphabet, "-,0123456789");
             // The row is read with the alphabet that took over: in "-,0123456789" the digit 1 is
             // symbol 4.
             EXPECT_EQ(m.Cells[1][1], (Command{1, 4, 3}));
         }},
        {"letters-not-letters.lnd", MessageKind::Warning, "Kõik tähised peavad olema tähed!",
         [](const TMasin& m) {
             EXPECT_EQ(m.Letters, "qLCR");
             EXPECT_EQ(m.Cells[1][1], (Command{1, 2, 3}));
         }},
        {"row-without-number.lnd", MessageKind::Error, "Sisestatav osatabel on valel kujul!",
         [](const TMasin& m) {
             EXPECT_EQ(m.Cells[1][1], (Command{2, 2, 3}));
             EXPECT_TRUE(m.Cells[1][2].IsEmpty());
             // A faulty line still uses up its row, so the third line stays in row 3 and
             // references to it keep their meaning.
             EXPECT_EQ(m.Cells[1][3], (Command{0, 3, 2}));
             EXPECT_EQ(m.LastUsedRow, 3);
         }},
        {"no-such-file.lnd", MessageKind::Error, "Faili ei õnnestunud avada!",
         [](const TMasin& m) {
             EXPECT_TRUE(m.FileName.empty());
             EXPECT_EQ(m.TaskType, 3);  // the default task type
             EXPECT_EQ(m.BlankAlphabet, "-,01");
             EXPECT_EQ(m.DisplayName(), Cp("Ilma nimeta nr.") + std::to_string(AppValues().UntitledCounter));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Set again for every case, so the file that cannot be opened finds type 3 whatever the
        // reads before it left behind.
        AppValues().DefaultTaskType = 3;
        platform.messages.messages.clear();
        const int untitled = AppValues().UntitledCounter;
        const auto m = TMasin::CreateFromFile(TestData(std::string("machines/") + c.file));
        ASSERT_EQ(platform.messages.messages.size(), 1u);
        EXPECT_EQ(platform.messages.messages[0].kind, c.kind);
        EXPECT_EQ(Messages()[0], c.message);
        c.check(*m);
        ExpectCountersMatchTable(*m);
        // A number for an untitled machine is taken only when no file was opened; a faulty file
        // keeps its name.
        EXPECT_EQ(AppValues().UntitledCounter, untitled + (m->FileName.empty() ? 1 : 0));
    }
    platform.messages.messages.clear();
    // An empty name goes straight to the message, without an attempt to read.
    TMasin::CreateFromFile("");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Faili ei õnnestunud avada!"});
}

// All that a reader has to say about one file comes in one box: each fault once, with the number of
// further rows that had it, in the most serious kind.
TEST_F(MasinaFailTest, OneBoxPerFileWithCounts) {
    // "- 0 1 2" gives four symbols where type 0 takes three, so the alphabet error comes ahead of
    // the row errors. Of the 40 bad rows the first gives the text and the other 39 the number.
    std::string bytes = "d\r\n" + TaskTypeNames()[0] + "\r\nqLCR\r\nSeisund - 0 1 2 Kommentaar\r\n";
    for (int row = 0; row < 40; ++row) bytes += "  x   bad row\r\n";
    const auto m = ReadBytes(bytes);
    ASSERT_EQ(platform.messages.messages.size(), 1u);
    EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(Messages()[0],
              "Ülesandetüübile sobimatu tähestik!\rSisestatav osatabel on valel kujul!\r"
              "Sama viga oli veel 39 real.");
    EXPECT_EQ(m->LastUsedRow, 0);
}

TEST_F(MasinaFailTest, ShortAndStrangeFilesStillGiveAMachine) {
    // A fixed seed gives the same 5000 bytes in every run.
    std::mt19937 random(7);
    std::string noise(5000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // One good command, then a comment that runs past the text work area. The line is cut there
    // without a message, and the comment that remains is cut again to 100 characters.
    std::string longLine = "d\r\n" + TaskTypeNames()[4] + "\r\nqLCR\r\n-01\r\n  q1   " + " 0 q1  R " +
                           std::string(kTextAreaCapacity + 5000, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t messages;
    };
    const Case cases[] = {
        {"empty", "", 1},  // no task type line: the 1988 notice
        {"one line", "vaid kirjeldus", 1},
        {"blank lines", "\r\n \r\n\t\r\n\n", 1},
        {"header only", "d\r\n" + TaskTypeNames()[0], 1},  // no symbols, no letters: both fall back, one box
        {"long line", longLine, 0},
        {"noise", noise, 1},
        {"zero bytes", std::string("d\r\n") + TaskTypeNames()[0] + "\r\nqLCR\r\n-01\r\n  q1 \0 0q1R", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.messages.clear();
        const auto m = ReadBytes(c.bytes);
        ASSERT_TRUE(m);
        EXPECT_EQ(platform.messages.messages.size(), c.messages);
        // Whatever the bytes, the alphabet and letters must have come from the file or from a
        // default, since the table cannot do without them.
        EXPECT_GE(m->SymbolCount(), 1);
        EXPECT_EQ(m->Letters.size(), 4u);
        ExpectCountersMatchTable(*m);
    }
    // Without the leading blanks the text has 254 + 2 + 1 = 257 characters. The cut at 255 would
    // keep one blank after the letters, so the end is trimmed once more.
    const auto cut = ReadBytes("  " + std::string(254, 'd') + "  e\r\n" + TaskTypeNames()[4]);
    EXPECT_EQ(cut->Description, std::string(254, 'd'));  // no blank left at the end by the cut

    const auto m = ReadBytes(longLine);
    EXPECT_EQ(m->Cells[1][1], (Command{1, 2, 3}));
    EXPECT_EQ(m->Comments[1], std::string(100, 'x'));
}

TEST_F(MasinaFailTest, AFailedSaveLeavesTheOldFileAndTheMachine) {
    const std::string path = dir.Write("old.lnd", "old contents");
    auto m = GoldenMachine();
    m->FileName = "";
    struct Case {
        const char* name;
        std::string target;
        long failAfter;
        const char* reason;  // the second line of the message
    };
    // A failAfter of -1 sets no artificial fault. With no name nothing is written and no system
    // error is looked up, so the message has no second line.
    const Case cases[] = {
        {"no name", "", -1, ""},
        {"no folder", dir.File("missing/m.lnd"), -1, "\rFaili või kausta pole olemas"},
        {"disk full", path, 100, "\rKettal pole ruumi"},
        {"a folder", dir.Path(), -1, "\rSee on kaust"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.messages.clear();
        WriteHooks().FailAfterBytes = c.failAfter;
        EXPECT_FALSE(m->SaveToFile(c.target));
        // The hooks are shared beyond this test, so they are put back at once; a limit left in
        // place would make later saves fail.
        WriteHooks() = FileWriteHooks{};
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{std::string("Antud nimega faili ei õnnestu salvestada!") + c.reason});
        EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
        // The name is taken over and the history cleared only after a successful write, so the
        // user can try again with nothing lost.
        EXPECT_TRUE(m->FileName.empty());
        EXPECT_TRUE(m->IsModified());
        EXPECT_TRUE(m->CanUndo());
    }
    // The "disk full" case aimed at this file and broke off after 100 bytes, which must not have
    // reached the old contents.
    EXPECT_EQ(*ReadWholeFile(path), "old contents");
}

TEST_F(MasinaFailTest, SavingEndsUndoAndRedo) {
    auto m = GoldenMachine();
    // Takes back the last two edits of GoldenMachine, the comment and then the cell of row 4. The
    // save must write the table as it now stands and drop the redo steps as well.
    m->Undo();
    m->Undo();
    ASSERT_TRUE(m->CanRedo());
    ASSERT_TRUE(m->SaveToFile(dir.File("m.lnd")));
    EXPECT_FALSE(m->CanUndo());
    EXPECT_FALSE(m->CanRedo());
    EXPECT_FALSE(m->IsModified());
    const auto back = TMasin::CreateFromFile(dir.File("m.lnd"));
    EXPECT_TRUE(back->Comments[4].empty());  // both undone changes stayed undone in the file
    EXPECT_TRUE(back->Cells[1][4].IsEmpty());
}

}  // namespace
}  // namespace lindar
