// Properties of an existing machine and the export of the message table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "testsupport/TableSnapshot.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMasin.h"

namespace lindar {
namespace {

// Checks how a machine's symbols, letters and description are changed, and how the message table
// is written to a file named in a description. A property change passes the checks in
// SetProperties first; a fault shows one warning and leaves machine, history and default letters
// alone. A change that passes is recorded for Undo and also sets the application's default
// letters. The export looks for a marker and a file name in the description, asks for consent and
// only then writes. The platform double collects the messages shown, and the tests read the
// outcome from there.
class Properties : public ::testing::Test {
protected:
    TestPlatform platform;
    FreshAppValues values;
    std::unique_ptr<TMasin> m = TMasin::CreateNew(0, "-01", "qLCR", "unary");

    void SetUp() override {
        Put(*m, 1, 1, "1 q2 R");
        Put(*m, 3, 2, "1 q0 C");
    }
};

TEST_F(Properties, FaultsShowAWarningAndChangeNothing) {
    struct Case {
        std::string symbols, letters, message;
    };
    // The checks run in order: symbol count, symbols, letters. The first fault ends the call, so
    // one message is expected per case. "qLCl" fails because move letters are compared without
    // regard to case.
    const std::vector<Case> cases = {
        {"-01a", "qLCR", "Tahestik  '-01a'\rpeaks olema pikkusega 3 !"},
        {"-0", "qLCR", "Tahestik  '-0'\rpeaks olema pikkusega 3 !"},
        {"-0?", "qLCR", "Tühik+tähestik sisaldab keelatud märke!"},
        {"-00", "qLCR", "Tühik+tähestik kõik märgid peavad olema erinevad!"},
        {"-01", "qLC", "Tähiseid peab olema täpselt 4!"},
        {"-01", "qLC1", "Kõik tähised peavad olema tähed!"},
        {"-01", "qLCl", "Kõik liikumistähised peavad olema erinevad!"},
    };
    const TableSnapshot before = Snapshot(*m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Messages pile up in the double, so they are cleared before the next case is judged.
        platform.messages.messages.clear();
        // The description differs from "unary", so a fault that still let it through would show in
        // the snapshot.
        m->SetProperties(Cp(c.symbols), c.letters, kNewRecord, "changed");
        ASSERT_EQ(platform.messages.TextsUtf8(), std::vector<std::string>{c.message});
        EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(Snapshot(*m), before);
        EXPECT_EQ(m->History.Count, 0);
    }
    EXPECT_EQ(AppValues().DefaultLetters, "qLCR");
}

TEST_F(Properties, RenamingASymbolRelabelsItsCommandsAndUndoRenamesBack) {
    const int version = m->TableVersion;
    m->SetProperties("-0a", "sLCr", kNewRecord, "  renamed  ");
    // The command stores symbol index 3, not the character, so it prints "a" once that symbol is
    // renamed; the table version can therefore stay as it was.
    EXPECT_EQ(m->CommandText(1, 1), " a s2  r");
    EXPECT_EQ(m->CommandText(3, 2), " a s0  C");
    EXPECT_EQ(m->Description, "renamed");
    EXPECT_EQ(m->TableVersion, version);
    EXPECT_EQ(AppValues().DefaultLetters, "sLCr");
    m->SetCellText(2, 3, kNewRecord, "a s1 R");  // a move letter is still read in either case
    EXPECT_EQ(m->Cells[2][3].Move, kMoveRight);

    // The first Undo takes back the command typed into column 2, the second the change of
    // properties, along with the default letters and the upper-case move letters.
    m->Undo();
    m->Undo();
    EXPECT_EQ(m->CommandText(1, 1), " 1 q2  R");
    EXPECT_EQ(m->BlankAlphabet, "-01");
    EXPECT_EQ(m->Description, "unary");
    EXPECT_EQ(AppValues().DefaultLetters, "qLCR");
    EXPECT_EQ(m->MoveLettersUpper, "LCR");
}

TEST_F(Properties, OnlyARealChangeIsRecorded) {
    m->SetDescription("unary");
    // Blanks at the ends are cut off before the comparison, so this equals the stored description.
    m->SetDescription(" \tunary  ");
    m->SetProperties("-01", "qLCR", kNewRecord, "unary");
    EXPECT_EQ(m->History.Count, 0);

    // Set to something else so that the assignment shows even though the machine's own letters
    // stay the same.
    AppValues().DefaultLetters = "xYZW";
    m->SetDescription("binary?");  // a description alone is a change, and sets the default letters
    EXPECT_EQ(m->History.Count, 1);
    EXPECT_EQ(AppValues().DefaultLetters, "qLCR");
    m->SetProperties("-01", "qLCr", kNewRecord, "binary?");  // so is the case of a move letter
    EXPECT_EQ(m->History.Count, 2);
    EXPECT_EQ(m->CommandText(1, 1), " 1 q2  r");
}

TEST_F(Properties, UndoPutsBackADescriptionWithItsBlanks) {
    // The machine is made with the blanks kept. Trimming belongs to SetProperties, while
    // ChangeProperties stores the description as given, so a restored text need not lose its
    // blanks.
    auto t = TMasin::CreateNew(4, "-,01", "qLCR", "  spaced  ");
    t->SetDescription("spaced");
    EXPECT_EQ(t->Description, "spaced");
    t->Undo();
    EXPECT_EQ(t->Description, "  spaced  ");
    t->Redo();
    EXPECT_EQ(t->Description, "spaced");
}

TEST_F(Properties, ADescriptionCutOnABlankKeepsNoTrailingBlank) {
    // Saved and read back, a trailing blank would be lost: the stored text already has none.
    auto t = TMasin::CreateNew(4, "-,01", "qLCR", "");
    // The text has 256 characters. The cut takes off the b, and the blank then left at the end
    // goes too, leaving 254.
    t->SetDescription(std::string(254, 'a') + " b");
    EXPECT_EQ(t->Description, std::string(254, 'a'));
}

// No machine is needed, as the export takes just the description; files go to a temporary
// directory.
class MessageExport : public ::testing::Test {
protected:
    TestPlatform platform;
    TempDir dir;
};

TEST_F(MessageExport, WritesEveryMessageInItsLongestFormOnOneLine) {
    const std::string path = dir.File("teated.txt");
    // The marker may stand anywhere in the first line, and the blanks around the name are not part
    // of it.
    ExportMessageTable("author #Teated:  " + path + " \t");
    // Only the question was shown: a failed write would have added an error message.
    ASSERT_EQ(platform.messages.messages.size(), 1u);
    EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(platform.messages.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.messages.messages[0].text, "Kas soovite teadete massiivi faili\r" + path);

    const std::string text = ReadWholeFile(path).value();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(Cp1257ToUtf8(text.substr(start, end - start)));
    }
    EXPECT_EQ(start, text.size());  // every line, the last too, ends with CR LF
    // A carriage return inside a message is written as a blank, so splitting at line ends gives
    // one line per table entry.
    ASSERT_EQ(lines.size(), 67u);
    EXPECT_EQ(lines[0], "{*** Millistel asjaoludel masin peatus ***}");
    // "%s%u" together stands for a state and becomes q999. It is replaced before the single "%s"
    // and "%u", which would otherwise turn it into "+999999".
    EXPECT_EQ(lines[6], " töötades ajamomendist 999999 alates, ilma seisundisse q999 jõudmata.");
    EXPECT_EQ(lines[7], " töötades alates ajamomendist 999999 käsuni (q999,'+') jõudmiseni.");
    EXPECT_EQ(lines[36], "Vastus peaks olema 999999, mitte 999999 !");
    EXPECT_EQ(lines[40], "Osa teste sisestavate testide hulgast on arusaamatud!");
    EXPECT_EQ(lines[41], "Osa teste sisestavate testide hulgast jäi ruumi puuduse tõttu sisestamata!");
    EXPECT_EQ(lines[64], "Kas soovite olemasoleva + ülekirjutada?");
    EXPECT_EQ(lines[66], "Testide hulk salvestatud!");
}

TEST_F(MessageExport, NeedsAMarkerANameAndConsent) {
    // In turn: no marker, no name, a name of blanks only, and a marker in the wrong case, which is
    // not recognised. None of them gets as far as the question.
    for (const std::string& description : {std::string("no marker"), std::string("x #Teated:"),
                                           std::string("#Teated:  \t "), "#teated:" + dir.File("a")}) {
        ExportMessageTable(description);
    }
    EXPECT_TRUE(platform.messages.messages.empty());

    platform.messages.Script(MessageAnswer::No);  // declined, or the box closed with its window button
    ExportMessageTable("#Teated:" + dir.File("b"));
    EXPECT_EQ(platform.messages.messages.size(), 1u);
    // The answer is asked for before the file is touched, so declining leaves nothing behind.
    EXPECT_FALSE(ReadWholeFile(dir.File("b")).has_value());
}

TEST_F(MessageExport, AFileThatCannotBeWrittenIsReported) {
    ExportMessageTable("#Teated:" + dir.File("missing/folder/teated.txt"));
    // The consent question comes first, then the error, whose text adds the reason taken from
    // errno on a new line.
    ASSERT_EQ(platform.messages.messages.size(), 2u);
    EXPECT_EQ(platform.messages.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(platform.messages.messages[1].text, Message(kMsgFileOpenFailed) + Cp("\rFaili või kausta pole olemas"));
}

}  // namespace
}  // namespace lindar
