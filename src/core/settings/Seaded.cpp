// The settings file Lindar.ini: reading it line by line at start-up and writing it at the end.
#include "core/settings/Seaded.h"

#include <algorithm>
#include <charconv>

#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// Turns settings text into a TSeaded and back. Reading runs from ReadSettingsFile through
// ApplySettingsText, which cuts the text into lines, to ReadSettingsLine, which finds key, value
// and number, and on to ApplyLine, which checks the value and stores it or keeps the earlier one.
// Writing runs from SaveOrDeleteSettings to SettingsText, which builds its key lines with
// WriteLine. Both directions share these key numbers and the strings of Texts(), where key k is
// keys[k - 1], so the two must keep the same order and length.
enum Key {
    KExecutedColour = 1,
    KMarkedColour,
    KAnswerColour,
    KBandOrder,
    KTaskType,
    KLetters,
    KTimeLimit,
    // Must come before KFontStyle: in lower case this key's text begins with the whole text of
    // that one, and the first match wins.
    KFontName,
    KFontSize,
    KFontStyle,
    KMachineFile,
    KTestSetFile,
    KWindowState,
    KLeft,
    KTop,
    KWidth,
    KHeight,
    KBackup,
    KDiagramWindow,
    KDiagramPlace,
};

// The literals go through Cp once, so they can be compared and written as the same code page bytes
// that the file holds.
struct TTexts {
    // Neither header line begins with a key or contains a quote, so the reader passes over both as
    // comments.
    std::string header1 = Cp("See on Vivuriz Oradoate programmi omadusi sisaldav fail.");
    std::string header2 = Cp("Seda faili võib käsitsi muuta ja kirjutada kommentaare.");
    std::array<std::string, SettingsKeyCount> keys{
        Cp("TäidetavaKäsuVarv"),
        Cp("TäidetavaMärgitudKäsuVarv"),
        Cp("ÕigeVastuseVarv"),
        Cp("Järjekord"),
        Cp("VaikimisiÜlesandeTüüp"),
        Cp("VaikimisiTähised"),
        Cp("VaikimisiAjapiir"),
        Cp("KirjastiiliNimi"),
        Cp("KirjaSuurus"),
        Cp("KirjaStiil"),
        Cp("TuringiMasinaNimi"),
        Cp("TestideHulgaNimi"),
        Cp("WindowState"),
        Cp("Left"),
        Cp("Top"),
        Cp("Width"),
        Cp("Height"),
        Cp("bak-Salvestamine"),
        Cp("DiagrammiAken"),
        Cp("DiagrammiKoht"),
    };
};

// Built on the first call, so the Cp conversions do not depend on the order in which static
// objects of different files are initialised.
const TTexts& Texts() {
    static const TTexts texts;
    return texts;
}

// ORDER FONTSTYLE: the names of TFontStyle's first four values.
constexpr std::array<const char*, 4> StyleNames{"Regular", "Bold", "Italic", "Bold Italic"};

// Both sides of a comparison need this form: "Bold Italic" and "BOLDITALIC" both become
// "bolditalic".
std::string Folded(std::string_view text) { return LowerCase(RemoveBlanks(text)); }

// Blanks are dropped first, so "1 20" gives 120. The result -1 stands both for a written -1 and
// for text that is no number, so callers that refuse negative numbers refuse bad text with the
// same check.
std::int32_t NumberOf(std::string_view value) {
    const std::string digits = RemoveBlanks(value);
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    if (begin != end && *begin == '+') ++begin;  // a leading plus is a sign, not part of the digits
    std::int32_t number = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    // The whole text must be used up: "12pt" stops at the p and gives -1, as do an empty text, a
    // lone plus and a number beyond 32 bits.
    if (begin == end || ec != std::errc() || ptr != end) return -1;
    return number;
}

// Each of 0 to 6 at most once, 3 exactly once, nothing else. The slider band 6 came later: an order without
// it, as older files hold, simply leaves it hidden.
bool IsValidBandOrder(std::string_view order) {
    std::array<int, 7> counts{};
    for (char c : order) {
        // This check must come before the count, since it keeps the index within 0 to 6.
        if (c < '0' || c > '6') return false;
        ++counts[static_cast<std::size_t>(c - '0')];
    }
    for (std::size_t d = 0; d < counts.size(); ++d) {
        // "0133" fails because 3 occurs twice, "01245" because 3 is absent, "3006" because 0
        // occurs twice.
        if (counts[d] > 1 || (d == 3 && counts[d] != 1)) return false;
    }
    return true;
}

// A negative result means that no task type was recognised; the earlier type then stays.
void ApplyTaskType(std::string_view value, TSeaded& into) {
    if (const int type = FindTaskTypeName(value); type >= 0) into.DefaultTaskType = type;
}

// The index in StyleNames is used as the enum value, so the two orders must agree. An unknown name
// matches nothing and leaves the style as it was.
void ApplyFontStyle(std::string_view value, TSeaded& into) {
    const std::string folded = Folded(value);
    for (std::size_t s = 0; s < StyleNames.size(); ++s) {
        if (folded == Folded(StyleNames[s])) into.FontStyle = static_cast<TFontStyle>(s);
    }
}

// Add puts each path on top, so the last line read becomes the most recent. The check comes first
// because Add on a full list would drop the oldest path to make room; here the later lines are
// passed over instead.
void AddRecent(TRecentList& list, std::string_view value) {
    if (list.Count() < list.Capacity()) list.Add(Cp1257ToUtf8(value));
}

// Four whole numbers apart by blanks or commas, the width and height above 100; else nothing changes.
void ApplyDiagramPlace(std::string_view value, TSeaded& into) {
    // The numbers are collected here and copied only after the last check, so a bad fourth number
    // cannot leave half a rectangle behind.
    std::array<std::int32_t, 4> numbers{};
    std::size_t count = 0;
    std::string word;
    // The added blank ends the last word, so that it is parsed inside the loop like the others.
    const std::string text = std::string(value) + " ";
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != ',') {
            word += c;
            continue;
        }
        // Separators may follow one another: in "-20, 30" the comma ends the word and the blank
        // finds nothing to parse.
        if (word.empty()) continue;
        std::int32_t n = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
        // The count is tested before the number is stored, so a fifth word ends the function
        // rather than writing past the array.
        if (count == numbers.size() || error != std::errc() || end != word.data() + word.size()) return;
        numbers[count++] = n;
        word.clear();
    }
    if (count != numbers.size() || numbers[2] <= 100 || numbers[3] <= 100) return;
    into.DiagramLeft = numbers[0], into.DiagramTop = numbers[1];
    into.DiagramWidth = numbers[2], into.DiagramHeight = numbers[3];
}

void ApplyLine(const TSettingsLine& line, TSeaded& into) {
    if (!line.Value) return;  // a key without a quoted value: nothing to take from it
    const std::string& value = *line.Value;
    const std::int32_t n = line.Number;
    switch (line.Key) {
        case KExecutedColour:
        case KMarkedColour:
        case KAnswerColour:
            // A text that is no number arrives as -1 and is refused here too.
            if (n >= 0)
                into.Colours[static_cast<std::size_t>(line.Key - KExecutedColour)] = static_cast<std::uint32_t>(n);
            break;
        case KBandOrder:
            // The order is checked and stored without blanks: "5 4 3 2 1 0" becomes "543210".
            if (IsValidBandOrder(RemoveBlanks(value))) into.BandOrder = RemoveBlanks(value);
            break;
        case KTaskType: ApplyTaskType(value, into); break;
        case KLetters:
            // An empty result from CheckLetters means that the letters are accepted.
            if (CheckLetters(RemoveBlanks(value)).empty()) into.DefaultLetters = RemoveBlanks(value).substr(0, 4);
            break;
        case KTimeLimit:
            if (n >= 1 && n <= 999999) into.DefaultTimeLimit = n;
            break;
        case KFontName:
            if (!value.empty()) into.FontName = value;  // a blank name names no font
            break;
        case KFontSize:
            if (n >= 8 && n <= 28) into.FontSize = n;
            break;
        case KFontStyle: ApplyFontStyle(value, into); break;
        case KMachineFile: AddRecent(into.RecentMachines, value); break;
        case KTestSetFile: AddRecent(into.RecentTestSets, value); break;
        case KWindowState:
            // Other values do not clear the flag; it stays as it was.
            if (Folded(value) == "maximized") into.Maximized = true;
            break;
        // The bounds are stored unchecked, -1 for a text that is no number included;
        // SavedPlacement decides later whether they are usable.
        case KLeft: into.Left = n; break;
        case KTop: into.Top = n; break;
        case KWidth: into.Width = n; break;
        case KHeight: into.Height = n; break;
        case KBackup:
            if (Folded(value) == "false") into.Backup = false;
            break;
        case KDiagramWindow:
            // The value is still in the code page, so the word with the letter ä needs Cp before
            // the comparison.
            if (Folded(value) == Cp("nähtav")) into.DiagramShown = true;
            if (Folded(value) == "peidetud") into.DiagramShown = false;
            break;
        case KDiagramPlace: ApplyDiagramPlace(value, into); break;
        default: break;
    }
}

// Expects a key number from 1 to 20 and a value already in the code page without line breaks.
// Quotes in the value need no escape, because the reader takes everything from the first quote to
// the last.
void WriteLine(std::string& out, int key, std::string_view value) {
    out += Texts().keys[static_cast<std::size_t>(key - 1)];
    out += " = \"";
    out += value;
    out += "\"\r\n";
}

// A line break inside a value would end its line early and turn the rest into another line.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Paths are native text; the file is code page 1257. A path the code page cannot hold would be
// read back as another path, so it is left out.
void WriteRecent(std::string& out, int key, const TRecentList& list) {
    // Oldest first, the reverse of the list: reading adds each path on top, so the most recent
    // must be written last to come back as the first.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const std::string cp = Utf8ToCp1257(list.Get(i));
        if (Cp1257ToUtf8(cp) == list.Get(i) && !HasLineBreak(cp)) WriteLine(out, key, cp);
    }
}

}  // namespace

// Starts as a copy of the defaults; a change made through the reference is seen by every later
// caller, VerdictColour included.
TColourTable& ColourTable() {
    static TColourTable table = DefaultColours();
    return table;
}

// Entries 1 to 3 repeat the initial values of TSeaded::Colours, so a new default has to be entered
// in both places.
const TColourTable& DefaultColours() {
    static const TColourTable colours{0, 11718066, 10193011, 10526880, 11730866, 11730943, 11711231, 11711231};
    return colours;
}

// Kind 1 gives entry 4 and kind 4 entry 7; clamping turns 0 into entry 4 and 9 into entry 7, so
// the index stays inside the table.
std::uint32_t VerdictColour(int kind) { return ColourTable()[static_cast<std::size_t>(std::clamp(kind, 1, 4) + 3)]; }

const std::array<std::string, SettingsKeyCount>& SettingsKeys() { return Texts().keys; }

TSettingsLine ReadSettingsLine(std::string_view raw) {
    const std::string line = TrimBlanks(raw);
    // The lower-case copy serves the key search alone; the value is cut from line and keeps its
    // spelling.
    const std::string lower = LowerCase(line);
    TSettingsLine result;
    const auto& keys = SettingsKeys();
    for (int k = 0; k < SettingsKeyCount; ++k) {
        const std::string& key = keys[static_cast<std::size_t>(k)];
        // Only the beginning is compared and no equals sign is required, so what stands between
        // the key and the first quote is ignored.
        if (lower.compare(0, key.size(), LowerCase(key)) == 0) {
            result.Key = k + 1;
            break;
        }
    }
    const auto first = line.find('"');
    const auto last = line.rfind('"');
    // Needs at least one character between two different quotes. A lone quote has first == last
    // and "" has last == first + 1; both leave Value unset. A pair with only blanks between gives
    // a Value that is empty.
    if (first != std::string::npos && last > first + 1) {
        result.Value = TrimBlanks(std::string_view(line).substr(first + 1, last - first - 1));
        result.Number = NumberOf(*result.Value);
    }
    return result;
}

// Apart from the fields reset here, earlier contents remain: recent paths are added to those
// already in the lists, and flags keep their state until a line changes them.
void ApplySettingsText(std::string_view text, TSeaded& into) {
    into.SaveSettings = true;
    // SavedPlacement refuses a negative Top, so a file that sets none leads to no placement.
    into.Top = -1;
    into.Left = into.Width = into.Height = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        // This leaves only the lambda; ForEachLine may go on, and the further lines do nothing.
        if (++lines > MaxSettingsLines) return;
        const TSettingsLine parsed = ReadSettingsLine(line);
        if (parsed.Key <= SettingsKeyCount) ApplyLine(parsed, into);
    });
}

bool ReadSettingsFile(const std::string& path, TSeaded& into) {
    const auto text = ReadWholeFile(path);
    if (!text) return false;
    ApplySettingsText(*text, into);
    return true;
}

// Most values are written without the range checks of the reader, so a font size of 6 is written
// and then refused on the next reading.
std::string SettingsText(const TSeaded& s) {
    std::string out = Texts().header1 + "\r\n" + Texts().header2 + "\r\n";
    for (int k = KExecutedColour; k <= KAnswerColour; ++k) {
        WriteLine(out, k, std::to_string(s.Colours[static_cast<std::size_t>(k - KExecutedColour)]));
    }
    WriteLine(out, KBandOrder, s.BandOrder);
    // A task type outside the table is written as type 0, which keeps the index valid.
    WriteLine(out, KTaskType,
              TaskTypeNames()[s.DefaultTaskType >= 0 && s.DefaultTaskType < kTaskTypeCount
                                  ? static_cast<std::size_t>(s.DefaultTaskType)
                                  : 0]);
    WriteLine(out, KLetters, s.DefaultLetters);
    WriteLine(out, KTimeLimit, std::to_string(s.DefaultTimeLimit));
    std::string font = s.FontName;
    // A line break would split the key line in two, so it is taken out of the name.
    std::erase_if(font, [](char c) { return c == '\r' || c == '\n'; });
    WriteLine(out, KFontName, font);
    WriteLine(out, KFontSize, std::to_string(s.FontSize));
    // Other has no entry in StyleNames and would index past its end. Without the line, the reader
    // keeps the style it started with.
    if (s.FontStyle != TFontStyle::Other) WriteLine(out, KFontStyle, StyleNames[static_cast<std::size_t>(s.FontStyle)]);
    WriteRecent(out, KMachineFile, s.RecentMachines);
    WriteRecent(out, KTestSetFile, s.RecentTestSets);
    // Maximized wins when both flags are set. In neither state are the bounds written, so the next
    // reading leaves Top at -1.
    if (s.Maximized) {
        WriteLine(out, KWindowState, "Maximized");
    } else if (!s.Minimized) {
        WriteLine(out, KLeft, std::to_string(s.Left));
        WriteLine(out, KTop, std::to_string(s.Top));
        WriteLine(out, KWidth, std::to_string(s.Width));
        WriteLine(out, KHeight, std::to_string(s.Height));
    }
    WriteLine(out, KBackup, s.Backup ? "True" : "False");
    if (s.DiagramWidth > 0) {
        WriteLine(out, KDiagramWindow, s.DiagramShown ? Cp("Nähtav") : "Peidetud");
        WriteLine(out, KDiagramPlace,
                  std::to_string(s.DiagramLeft) + " " + std::to_string(s.DiagramTop) + " " +
                      std::to_string(s.DiagramWidth) + " " + std::to_string(s.DiagramHeight));
    }
    return out;
}

// Turning saving off counts as success whether or not there was a file to delete.
bool SaveOrDeleteSettings(const std::string& path, const TSeaded& settings) {
    if (!settings.SaveSettings) {
        Platform().Files->Delete(path);
        return true;
    }
    return WriteFileAtomically(path, SettingsText(settings));
}

std::optional<TWindowRect> SavedPlacement(const TSeaded& s, int screenWidth, int screenHeight) {
    // A width or height of exactly 100 is still too small.
    if (s.Maximized || s.Left < 0 || s.Top < 0 || s.Width <= 100 || s.Height <= 100) return std::nullopt;
    // The size is cut to the screen first, so the shifts below cannot give a negative position:
    // Left 300 and Width 2000 on a 1280 wide screen become Width 1280 and then Left 0.
    TWindowRect r{s.Left, s.Top, std::min(s.Width, screenWidth), std::min(s.Height, screenHeight)};
    // In 64 bits: a hand-edited Left near the largest number must not overflow.
    if (std::int64_t{r.Left} + r.Width > screenWidth) r.Left = screenWidth - r.Width;
    if (std::int64_t{r.Top} + r.Height > screenHeight) r.Top = screenHeight - r.Height;
    return r;
}

}  // namespace lindar
