// The options kept between runs in the settings file Lindar.ini: their values, reader and writer.
//
// The file is code page 1257 text, lines ended by CR LF: two header lines, then one line per key,
//     Key = "value"
// Any other line is a comment. Keys, in writing order, which is also the order in which a line's
// beginning is matched against them (ignoring case):
//
//   No. Key                         Value written                  Accepted on reading
//    1  TäidetavaKäsuVarv           colour entry 1, decimal        a number >= 0
//    2  TäidetavaMärgitudKäsuVarv   colour entry 2, decimal        a number >= 0
//    3  ÕigeVastuseVarv             colour entry 3, decimal        a number >= 0
//    4  Järjekord                   band order string              digits 0-6: 3 once, others at most once
//    5  VaikimisiÜlesandeTüüp       full task type name            first task type whose name occurs in it
//    6  VaikimisiTähised            default letters                letters that pass CheckLetters
//    7  VaikimisiAjapiir            default time limit             1 to 999999
//    8  KirjastiiliNimi             grid font name                 any text
//    9  KirjaSuurus                 grid font size in points       8 to 28
//   10  KirjaStiil                  Regular/Bold/Italic/Bold Italic one of these, without case and blanks
//   11  TuringiMasinaNimi           one line per recent machine    added while the list is not full
//   12  TestideHulgaNimi            one line per recent test set   added while the list is not full
//   13  WindowState                 "Maximized" when maximized     "Maximized", without case and blanks
//   14  Left   15 Top   16 Width   17 Height   outer bounds         any number (checked at placement)
//   18  bak-Salvestamine            "True" or "False"              "False" clears the backup flag
//   19  DiagrammiAken               "Nähtav" or "Peidetud"         "Nähtav" shows the diagram window
//   20  DiagrammiKoht               its left, top, width, height   four numbers apart by blanks or commas
//
// Keys 19 and 20 are written only once the diagram window has been placed, so a file of a run that
// never opened it has the first 18 keys alone.
//
// The value is everything between the first and the last double quote of the line, blanks and tabs
// stripped at both ends; quotes inside it are kept. A key line without such a value is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/RecentList.h"

namespace lindar {

// The colour table, entries 1 to 7 (index 0 unused), colours in the 0x00BBGGRR form. Entries 1 to 3
// are settings (executed command's background, its background while selected, the right-answer tape
// view's background); entries 4 to 7 are the fixed colours of verdict kinds 1 to 4 (kind k is shown
// in entry k + 3). Process-wide, main thread only.
using TColourTable = std::array<std::uint32_t, 8>;
TColourTable& ColourTable();
// The seven built-in colours.
const TColourTable& DefaultColours();
// The colour verdict kind 1 .. 4 is shown in (entry kind + 3; other kinds are brought into that range).
// ORDER VERDICT
std::uint32_t VerdictColour(int kind);

enum class TFontStyle { Regular, Bold, Italic, BoldItalic, Other };

// Every option that the settings file carries, with its built-in default.
struct TSeaded {
    std::array<std::uint32_t, 3> Colours{11718066, 10193011, 10526880};  // colour table entries 1 to 3
    std::string BandOrder = "012345";
    int DefaultTaskType = 0;
    std::string DefaultLetters = "qLCR";  // code page 1257
    std::int32_t DefaultTimeLimit = 500000;
    std::string FontName = "Courier New";  // code page 1257
    int FontSize = 12;
    TFontStyle FontStyle = TFontStyle::Bold;
    TRecentList RecentMachines{10};  // native paths
    TRecentList RecentTestSets{10};
    bool Maximized = false;
    bool Minimized = false;  // written as no placement at all
    // The remembered placement; all 0 until a file is read, Top -1 when the file has no valid Top.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool SaveSettings = false;  // a settings file was found, or the user turned saving on
    bool Backup = true;         // back up a machine file before overwriting it
    bool DiagramShown = false;  // the state diagram window was open at the end
    // The diagram window's outer bounds; DiagramWidth 0 until it has been placed.
    std::int32_t DiagramLeft = 0;
    std::int32_t DiagramTop = 0;
    std::int32_t DiagramWidth = 0;
    std::int32_t DiagramHeight = 0;
};

// Number of the keys; ReadSettingsLine gives KeyCount + 1 for a line that begins with no key.
inline constexpr int SettingsKeyCount = 20;
// The keys in matching order, code page 1257; index 0 is key number 1.
const std::array<std::string, SettingsKeyCount>& SettingsKeys();

// One line of the file taken apart.
struct TSettingsLine {
    int Key = SettingsKeyCount + 1;
    std::optional<std::string> Value;  // none when the line has no quoted value
    std::int32_t Number = -1;          // the value without blanks as a decimal number, -1 if it is none
};
TSettingsLine ReadSettingsLine(std::string_view line);

// The most lines of a settings file that are read; later lines are ignored.
inline constexpr int MaxSettingsLines = 256;

// Starts reading a found file into `into`: sets SaveSettings, Top -1 and Left, Width, Height 0, then
// applies the first MaxSettingsLines lines of `text`. Lines without a key, and values outside their
// accepted range, change nothing; for all keys but the two lists the last valid line wins. Shows no
// message.
void ApplySettingsText(std::string_view text, TSeaded& into);

// Reads the file at `path` into `into` as ApplySettingsText does. Returns false, changing nothing,
// when the file cannot be read.
bool ReadSettingsFile(const std::string& path, TSeaded& into);

// The file's text as the writer writes it.
std::string SettingsText(const TSeaded& settings);

// At the end of a run: writes the file (through a temporary file and a rename) when SaveSettings is
// set, else deletes it. Returns false when the file could not be written; no message is shown.
bool SaveOrDeleteSettings(const std::string& path, const TSeaded& settings);

struct TWindowRect {
    int Left;
    int Top;
    int Width;
    int Height;
    bool operator==(const TWindowRect&) const = default;
};
// The placement to use at start-up from the remembered one, fitted onto a screen of the given size;
// none when the window is to keep its designed size centred on the screen (maximized, or a
// remembered placement that is missing or too small).
std::optional<TWindowRect> SavedPlacement(const TSeaded& settings, int screenWidth, int screenHeight);

}  // namespace lindar
