// The settings file: taking lines apart, the odd cases of hand-edited files, writing and reading back.
#include "core/settings/Seaded.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

// A settings file from UTF-8 lines, in the code page and with CR LF as the writer makes it.
std::string File(std::initializer_list<std::string_view> lines) {
    std::string text;
    // The literals are UTF-8 while the reader expects code page bytes, so each line is converted
    // before it is joined.
    for (auto line : lines) text += Cp(line) + "\r\n";
    return text;
}

// Starts from a default TSeaded, so a refused value shows up as the default of its field.
TSeaded Read(std::initializer_list<std::string_view> lines) {
    TSeaded s;
    ApplySettingsText(File(lines), s);
    return s;
}

// Checks the parser alone, before range rules apply. Number is computed for each quoted value
// whatever the key: the four numbers of a DiagrammiKoht line run together into 12300200 once the
// blanks are gone, which does no harm because ApplyLine reads the text of that key. A line without
// a known key can still carry a value, as "Lef" does.
TEST(SettingsLine, TakesKeyValueAndNumberApart) {
    struct Case {
        const char* line;
        int key;
        std::optional<std::string> value;
        std::int32_t number;
    };
    // The expected values are written in UTF-8 here and converted in the loop.
    const Case cases[] = {
        {"  left = \" 1 20 \"", 14, "1 20", 120},                       // key in other case, blanks around and inside
        {"Top = \"10\" \"a comment\"", 15, "10\" \"a comment", -1},     // first to last quote
        {"\tKIRJASTIILINIMI = \"Courier New\"", 8, "Courier New", -1},  // tried before KirjaStiil
        {"KirjaStiil = \"Bold\"", 10, "Bold", -1},
        {"täidetavamärgitudkäsuvarv = \"-5\"", 2, "-5", -5},  // code page letters fold: ä = Ä
        {"Width = \"99999999999\"", 16, "99999999999", -1},   // beyond 32 bits
        {"Height = \"+7\"", 17, "+7", 7},
        {"Height = \"\"", 17, std::nullopt, -1},  // nothing between the quotes
        {"Height = \"5", 17, std::nullopt, -1},   // one quote only
        {"DiagrammiKoht = \"1 2 300 200\"", 20, "1 2 300 200", 12300200},
        {"See on Vivuriz Oradoate programmi omadusi sisaldav fail.", SettingsKeyCount + 1, std::nullopt, -1},
        {"", SettingsKeyCount + 1, std::nullopt, -1},
        {"Lef = \"1\"", SettingsKeyCount + 1, "1", 1},
    };
    for (const Case& c : cases) {
        // Names the failing line in the test output, as the checks below are shared by the whole
        // table.
        SCOPED_TRACE(c.line);
        const TSettingsLine got = ReadSettingsLine(Cp(c.line));
        EXPECT_EQ(got.Key, c.key);
        // ReadSettingsLine returns code page text, so the expected text is converted too; an
        // absent value must stay absent and not become an empty string.
        EXPECT_EQ(got.Value, c.value ? std::optional(Cp(*c.value)) : std::nullopt);
        EXPECT_EQ(got.Number, c.number);
    }
}

// Tells a found but empty file from a missing one: the first resets the placement and turns saving
// on, the second leaves the object as it was.
TEST(SettingsFile, FoundFileTurnsSavingOnAndForgetsPlacementUntilRead) {
    TSeaded s;
    // Even a text without a single key line counts as a found file.
    ApplySettingsText("", s);
    EXPECT_TRUE(s.SaveSettings);
    EXPECT_EQ(s.Top, -1);
    EXPECT_EQ(s.Left, 0);
    TSeaded missing;
    TempDir dir;
    // The new directory holds no such file, so the read fails before ApplySettingsText is reached.
    EXPECT_FALSE(ReadSettingsFile(dir.File("Lindar.ini"), missing));
    EXPECT_FALSE(missing.SaveSettings);
    // Top is still the initial 0; a value of -1 would mean that the reset had run despite the
    // failure.
    EXPECT_EQ(missing.Top, 0);
}

// Each case reads one line into fresh defaults. An accepted value must differ from the default to
// prove anything, and a refused one must leave the default: font size 12, time limit 500000,
// letters qLCR, band order 012345. The limits are tried from both sides, such as 999999 against
// 1000000 for the time limit.
TEST(SettingsFile, AcceptsOnlyValuesWithinTheirRules) {
    struct Case {
        const char* line;
        // A std::function lets lambdas of different types stand in one table; each gets the
        // settings after its line has been read.
        std::function<bool(const TSeaded&)> holds;
    };
    const Case cases[] = {
        {"KirjaStiil = \"bold italic\"", [](auto& s) { return s.FontStyle == TFontStyle::BoldItalic; }},
        {"KirjaStiil = \"BOLDITALIC\"", [](auto& s) { return s.FontStyle == TFontStyle::BoldItalic; }},
        {"KirjaStiil = \"Heavy\"", [](auto& s) { return s.FontStyle == TFontStyle::Bold; }},
        {"Järjekord = \"5 4 3 2 1 0\"", [](auto& s) { return s.BandOrder == "543210"; }},
        {"Järjekord = \"3\"", [](auto& s) { return s.BandOrder == "3"; }},
        {"Järjekord = \"01245\"", [](auto& s) { return s.BandOrder == "012345"; }},
        {"Järjekord = \"0133\"", [](auto& s) { return s.BandOrder == "012345"; }},
        {"Järjekord = \"3006\"", [](auto& s) { return s.BandOrder == "012345"; }},
        {"Järjekord = \"6 3 0\"", [](auto& s) { return s.BandOrder == "630"; }},
        {"Järjekord = \"01234567\"", [](auto& s) { return s.BandOrder == "012345"; }},
        {"VaikimisiÜlesandeTüüp = \"tüüp: Suvalist tüüpi funktsiooni arvutav (4)\"",
         [](auto& s) { return s.DefaultTaskType == 4; }},
        {"VaikimisiÜlesandeTüüp = \"Suvalist tüüpi\"", [](auto& s) { return s.DefaultTaskType == 0; }},
        {"VaikimisiÜlesandeTüüp = \"KAHENDSÜSTEEMIS kirja pandud täisarv. arg. ja väärt.f.a.\"",
         [](auto& s) { return s.DefaultTaskType == 1; }},
        {"VaikimisiTähised = \"s V P L\"", [](auto& s) { return s.DefaultLetters == "sVPL"; }},
        {"VaikimisiTähised = \"sVVL\"", [](auto& s) { return s.DefaultLetters == "qLCR"; }},
        {"VaikimisiAjapiir = \"999999\"", [](auto& s) { return s.DefaultTimeLimit == 999999; }},
        {"VaikimisiAjapiir = \"1000000\"", [](auto& s) { return s.DefaultTimeLimit == 500000; }},
        {"VaikimisiAjapiir = \"0\"", [](auto& s) { return s.DefaultTimeLimit == 500000; }},
        {"KirjaSuurus = \"7\"", [](auto& s) { return s.FontSize == 12; }},
        {"KirjaSuurus = \"28\"", [](auto& s) { return s.FontSize == 28; }},
        {"ÕigeVastuseVarv = \"-1\"", [](auto& s) { return s.Colours[2] == 10526880; }},
        {"ÕigeVastuseVarv = \"255\"", [](auto& s) { return s.Colours[2] == 255; }},
        {"WindowState = \" maxi mized \"", [](auto& s) { return s.Maximized; }},
        {"WindowState = \"Normal\"", [](auto& s) { return !s.Maximized; }},
        {"bak-Salvestamine = \"FALSE\"", [](auto& s) { return !s.Backup; }},
        {"bak-Salvestamine = \"no\"", [](auto& s) { return s.Backup; }},
        {"Left = \"\"", [](auto& s) { return s.Left == 0; }},  // a key without a value is ignored
        {"DiagrammiAken = \"nähtav\"", [](auto& s) { return s.DiagramShown; }},
        {"DiagrammiAken = \"jah\"", [](auto& s) { return !s.DiagramShown; }},
        {"DiagrammiKoht = \"-20, 30 640 480\"",
         [](auto& s) {
             // The comma followed by a blank counts as one gap, and a negative left edge is
             // accepted, since only width and height have a lower limit.
             return s.DiagramLeft == -20 && s.DiagramTop == 30 && s.DiagramWidth == 640 && s.DiagramHeight == 480;
         }},
        {"DiagrammiKoht = \"20 30 640\"", [](auto& s) { return s.DiagramWidth == 0; }},
        {"DiagrammiKoht = \"20 30 640 480 5\"", [](auto& s) { return s.DiagramWidth == 0; }},
        {"DiagrammiKoht = \"20 30 50 480\"", [](auto& s) { return s.DiagramWidth == 0; }},
        {"DiagrammiKoht = \"20 x 640 480\"", [](auto& s) { return s.DiagramWidth == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(c.holds(Read({c.line})));
    }
}

// 10 is replaced by 14, then 99 is above the limit of 28 and leaves the 14 in place.
TEST(SettingsFile, LastValidLineWinsButAnInvalidOneKeepsTheEarlier) {
    const TSeaded s = Read({"KirjaSuurus = \"10\"", "KirjaSuurus = \"14\"", "KirjaSuurus = \"99\""});
    EXPECT_EQ(s.FontSize, 14);
}

TEST(SettingsFile, TakesTenRecentFilesWithTheLastReadOnTop) {
    std::string text;
    for (int i = 1; i <= 11; ++i) text += "TuringiMasinaNimi = \"/m/" + std::to_string(i) + ".lnd\"\r\n";
    // This path has a letter outside ASCII and needs the conversion; the plain paths above are the
    // same bytes in both encodings.
    text += Cp("TestideHulgaNimi = \"/t/Õpe.tes\"\r\n");
    TSeaded s;
    ApplySettingsText(text, s);
    ASSERT_EQ(s.RecentMachines.Count(), 10);
    EXPECT_EQ(s.RecentMachines.Get(0), "/m/10.lnd");
    EXPECT_EQ(s.RecentMachines.Get(9), "/m/1.lnd");
    // The second list has its own count, so the full list of machines does not keep the test set
    // out.
    ASSERT_EQ(s.RecentTestSets.Count(), 1);
    EXPECT_EQ(s.RecentTestSets.Get(0), "/t/Õpe.tes");  // code page in the file, native in the list
}

// The limit counts every line, comments included.
TEST(SettingsFile, ReadsNoLineAfterThe256th) {
    std::string text;
    // These take up 255 of the 256 lines, which leaves room for exactly one more.
    for (int i = 0; i < 255; ++i) text += "comment\n";
    text += "KirjaSuurus = \"20\"\rKirjaSuurus = \"22\"\r";
    TSeaded s;
    ApplySettingsText(text, s);
    EXPECT_EQ(s.FontSize, 20);
}

// Covers each way a placement is changed or refused on a 1280 by 1024 screen. For the window off
// the bottom right, 1000 + 600 passes 1280, so Left becomes 1280 - 600 = 680, and 900 + 400 passes
// 1024, so Top becomes 624. The huge left edge would overflow if the sum were taken in 32 bits.
TEST(SettingsPlacement, FitsTheRememberedBoundsOntoTheScreen) {
    struct Case {
        const char* name;
        std::int32_t left, top, width, height;
        std::optional<TWindowRect> expected;
    };
    const Case cases[] = {
        {"kept", 10, 20, 600, 400, TWindowRect{10, 20, 600, 400}},
        {"wider than the screen", 300, 20, 2000, 400, TWindowRect{0, 20, 1280, 400}},
        {"off the bottom right", 1000, 900, 600, 400, TWindowRect{680, 624, 600, 400}},
        {"no Top line", 10, -1, 600, 400, std::nullopt},
        {"too narrow", 10, 20, 100, 400, std::nullopt},
        {"huge left", 2147483647, 0, 600, 400, TWindowRect{680, 0, 600, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSeaded s;
        // Sets the fields directly, so the function is tested without the reader's part in it.
        s.Left = c.left, s.Top = c.top, s.Width = c.width, s.Height = c.height;
        EXPECT_EQ(SavedPlacement(s, 1280, 1024), c.expected);
    }
    // These bounds would be accepted by themselves, so the empty result comes from the Maximized
    // flag alone.
    TSeaded maximized;
    maximized.Left = 10, maximized.Top = 10, maximized.Width = 500, maximized.Height = 500;
    maximized.Maximized = true;
    EXPECT_EQ(SavedPlacement(maximized, 1280, 1024), std::nullopt);
}

// The Top line has four quotes, so its value is 5" "x, which is no number and is stored as -1. The
// other three bounds are good, yet one bad bound is enough to drop the placement.
TEST(SettingsFile, MissingTopLeavesTheDesignedPlace) {
    const TSeaded s = Read({"Left = \"10\"", "Width = \"600\"", "Height = \"400\"", "Top = \"5\" \"x\""});
    EXPECT_EQ(s.Top, -1);
    EXPECT_EQ(SavedPlacement(s, 1280, 1024), std::nullopt);
}

// The whole text is compared, so order, spacing and line ends count as well as values. Lines that
// depend on state are absent: no recent paths, no WindowState since the window is not maximized,
// and no diagram keys since DiagramWidth is 0.
TEST(SettingsFile, WritesTheDefaultsInKeyOrder) {
    TSeaded s;
    // The default bounds are all 0; distinct numbers show that each one lands on its own line.
    s.Left = 5, s.Top = 6, s.Width = 700, s.Height = 500;
    EXPECT_EQ(SettingsText(s),
              File({
                  "See on Vivuriz Oradoate programmi omadusi sisaldav fail.",
                  "Seda faili võib käsitsi muuta ja kirjutada kommentaare.",
                  "TäidetavaKäsuVarv = \"11718066\"",
                  "TäidetavaMärgitudKäsuVarv = \"10193011\"",
                  "ÕigeVastuseVarv = \"10526880\"",
                  "Järjekord = \"012345\"",
                  "VaikimisiÜlesandeTüüp = \"Ühendsüsteemis kirja pandud täisarv. arg. ja väärt. f. a.\"",
                  "VaikimisiTähised = \"qLCR\"",
                  "VaikimisiAjapiir = \"500000\"",
                  "KirjastiiliNimi = \"Courier New\"",
                  "KirjaSuurus = \"12\"",
                  "KirjaStiil = \"Bold\"",
                  "Left = \"5\"",
                  "Top = \"6\"",
                  "Width = \"700\"",
                  "Height = \"500\"",
                  "bak-Salvestamine = \"True\"",
              }));
}

// The chosen values differ from the defaults, so a line lost in writing or refused in reading
// shows up as a default in the second object.
TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
    TSeaded s;
    s.Colours = {1, 2, 3};
    // A valid order need not have all the bands: 3 is there once, and 1, 5 and 6 are left out.
    s.BandOrder = "3042";
    s.DefaultTaskType = 3;
    s.DefaultLetters = Cp("sVPL");
    s.DefaultTimeLimit = 1234;
    // The inner quotes test that the value runs to the last quote of the line, and the õ that the
    // name is carried as code page bytes.
    s.FontName = Cp("Mõni \"Font\"");
    s.FontSize = 6;  // written, but refused on reading
    s.FontStyle = TFontStyle::Italic;
    s.RecentMachines.Add("/a/1.lnd");
    s.RecentMachines.Add("/a/Ülesanne.lnd");
    s.RecentMachines.Add("/a/Кириллица.lnd");  // not in the code page: left out
    s.RecentTestSets.Add("/t/x.tes");
    s.Left = 1, s.Top = 2, s.Width = 300, s.Height = 200;
    s.Backup = false;
    s.SaveSettings = true;
    s.DiagramShown = true;
    // The negative top must survive, as the diagram bounds are not limited to positions on the
    // screen.
    s.DiagramLeft = 700, s.DiagramTop = -5, s.DiagramWidth = 500, s.DiagramHeight = 400;

    TSeaded back;
    // No file is involved; the writer's text goes straight to the reader.
    ApplySettingsText(SettingsText(s), back);
    EXPECT_EQ(back.Colours, s.Colours);
    EXPECT_EQ(back.BandOrder, s.BandOrder);
    EXPECT_EQ(back.DefaultTaskType, 3);
    EXPECT_EQ(back.DefaultLetters, s.DefaultLetters);
    EXPECT_EQ(back.DefaultTimeLimit, 1234);
    EXPECT_EQ(back.FontName, s.FontName);
    // The 6 lies below the accepted 8, so the new object keeps its own default.
    EXPECT_EQ(back.FontSize, 12);
    EXPECT_EQ(back.FontStyle, TFontStyle::Italic);
    // The most recent path that could be written is on top again, which shows that the writer's
    // reversed order and the reader's adding on top cancel out.
    EXPECT_EQ(back.RecentMachines.Paths(), (std::vector<std::string>{"/a/Ülesanne.lnd", "/a/1.lnd"}));
    EXPECT_EQ(back.RecentTestSets.Paths(), s.RecentTestSets.Paths());
    // Both sizes are above 100 and the window fits the screen, so the bounds come back unchanged.
    EXPECT_EQ(SavedPlacement(back, 1280, 1024), (TWindowRect{1, 2, 300, 200}));
    EXPECT_FALSE(back.Backup);
    EXPECT_TRUE(back.SaveSettings);
    EXPECT_TRUE(back.DiagramShown);
    EXPECT_EQ((std::array{back.DiagramLeft, back.DiagramTop, back.DiagramWidth, back.DiagramHeight}),
              (std::array{700, -5, 500, 400}));
}

// Maximized is remembered as a state without bounds, while minimized leaves no trace in the file,
// so the next start has no placement in either case.
TEST(SettingsFile, MaximizedWritesNoBoundsAndMinimizedNoPlacement) {
    TSeaded s;
    s.Maximized = true;
    TSeaded back;
    ApplySettingsText(SettingsText(s), back);
    EXPECT_TRUE(back.Maximized);
    // The writer gave no Top line, so the value set at the start of reading is still there.
    EXPECT_EQ(back.Top, -1);
    EXPECT_EQ(SettingsText(s).find("Left"), std::string::npos);
    // Maximized has to be cleared first, because the writer tests it before Minimized.
    s.Maximized = false;
    s.Minimized = true;
    EXPECT_EQ(SettingsText(s).find("WindowState"), std::string::npos);
    EXPECT_EQ(SettingsText(s).find("Left"), std::string::npos);
}

// Follows one file through a failed write, a good write and a deletion, in that order, as each
// step needs the file the one before it left.
TEST(SettingsFile, SavingOffDeletesTheFileAndAFailedWriteKeepsTheOldOne) {
    TestPlatform platform;
    TempDir dir;
    const std::string path = dir.Write("Lindar.ini", "old");
    TSeaded s;
    s.SaveSettings = true;
    // The settings text is far longer than ten bytes, so the write is bound to reach the failure.
    WriteHooks().FailAfterBytes = 10;
    EXPECT_FALSE(SaveOrDeleteSettings(path, s));
    // The hook must be switched off again before the next save, which is expected to succeed.
    WriteHooks().FailAfterBytes = -1;
    // The old text is intact, not cut short at ten bytes, because the new text is not written over
    // the file itself.
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_TRUE(SaveOrDeleteSettings(path, s));
    EXPECT_EQ(ReadWholeFile(path), SettingsText(s));
    s.SaveSettings = false;
    EXPECT_TRUE(SaveOrDeleteSettings(path, s));
    // No content at all comes back, which tells a deleted file from an empty one.
    EXPECT_FALSE(ReadWholeFile(path));
    // Not even the failed write showed a message; the return value is the caller's only sign of
    // it.
    EXPECT_TRUE(platform.messages.messages.empty());
}

}  // namespace
}  // namespace lindar
