// The text form of tests (file, clipboard, history) and the test-set file.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {

namespace {

// Converts tests between their stored form and a three-line text (header, answer tape, initial
// tape), and reads and writes whole test-set files. Everything passes through one buffer, FText,
// with the cursor FTextPos: SetText fills it and rewinds, the Read and Skip methods move the
// cursor forward, and Append writes at it. AddTestsFromText therefore needs the text set and the
// cursor placed beforehand, as ReadFile does after taking the first three lines. FileText and
// SaveToFile overwrite the buffer.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Gives 10 to 15 for letters whatever the base; ParseInteger refuses them in decimal by comparing
// the digit with the base.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole text as a 32-bit integer, read like the platform's integer conversion: an optional sign,
// then decimal digits, or hexadecimal digits after "$" or "0x".
bool ParseInteger(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A bare sign or prefix, such as "-", "$" or "0x", has no digits and is refused, as is an
    // empty text.
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || digit >= base) return false;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the 64-bit sum from overflowing on long input.
        // 2147483648 is let through here because it is valid with a minus sign; without one the
        // check after the loop refuses it.
        if (magnitude > std::int64_t(INT_MAX) + 1) return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > INT_MAX) return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

// On a number out of range the value has already been written when false is returned, so a caller
// that goes on must set it again, as ParseTestHeader does with the time limit.
bool ParseBounded(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& value) {
    return !text.empty() && ParseInteger(text, value) && value >= low && value <= high;
}

// Line 1 of a test: "(" answer head "," initial head "," time limit ")"; whatever follows ")" is
// ignored, and a time limit outside 1 .. 999999 becomes the default time limit.
bool ParseTestHeader(std::string_view line, TestRecord& test) {
    if (line.empty() || line[0] != '(') return false;
    const auto comma1 = line.find(',');
    if (comma1 == std::string_view::npos) return false;
    // In "(12,6,500000)" the commas are at 3 and 5 and the bracket at 12, which gives "12", "6"
    // and "500000". A bad head position refuses the whole test.
    if (!ParseBounded(line.substr(1, comma1 - 1), 0, 999, test.AnswerHead)) return false;
    const auto comma2 = line.find(',', comma1 + 1);
    if (comma2 == std::string_view::npos) return false;
    if (!ParseBounded(line.substr(comma1 + 1, comma2 - comma1 - 1), 0, 999, test.InitialHead)) return false;
    const auto close = line.find(')', comma2 + 1);
    // An empty time limit, "(5,2,)", makes the header malformed, while an unusable one, "(5,2,x)",
    // gets the default below.
    if (close == std::string_view::npos || close == comma2 + 1) return false;
    if (!ParseBounded(line.substr(comma2 + 1, close - comma2 - 1), 1, kMaxTimeLimit, test.TimeLimit)) {
        test.TimeLimit = DefaultTimeLimit();
    }
    return true;
}

std::string TestHeader(const TestRecord& test) {
    std::string header = "(";
    header.append(std::to_string(test.AnswerHead)).append(",");
    header.append(std::to_string(test.InitialHead)).append(",");
    header.append(std::to_string(test.TimeLimit)).append(")");
    return header;
}

}  // namespace

// ---- the buffer ----

void TTooTestidel::SetText(std::string_view text) {
    // Text beyond the capacity is dropped without a message. The terminator may land at index
    // kTestSetTextCapacity, so FText needs one byte more than that.
    const std::size_t size = std::min(text.size(), kTestSetTextCapacity);
    std::copy_n(text.data(), size, FText.data());
    FText[size] = '\0';
    FTextPos = 0;
}

// Ends at the first zero byte, even if more was copied in. The view points into FText and shows
// later changes to the buffer.
std::string_view TTooTestidel::Text() const { return std::string_view(FText.data()); }

// Writes at the cursor, not at the end of the text, and ends the text after the new part. What
// does not fit is cut silently; the cursor must lie within 0 .. kTestSetTextCapacity.
void TTooTestidel::Append(std::string_view text) {
    const auto pos = static_cast<std::size_t>(FTextPos);
    const std::size_t size = std::min(text.size(), kTestSetTextCapacity - pos);
    std::copy_n(text.data(), size, FText.data() + pos);
    FTextPos = static_cast<std::int32_t>(pos + size);
    FText[pos + size] = '\0';
}

void TTooTestidel::SkipSpace() {
    while (IsSpace(FText[static_cast<std::size_t>(FTextPos)])) ++FTextPos;
}

// Moves the cursor past white space as a side effect.
bool TTooTestidel::AtTextEnd() {
    SkipSpace();
    return FText[static_cast<std::size_t>(FTextPos)] == '\0';
}

// Empty lines are skipped and blanks inside a line dropped, so "1 2 2" reads as "122" and an empty
// result means that the text has ended.
std::string TTooTestidel::ReadTestLine() {
    SkipSpace();
    std::string line;
    for (char c; (c = FText[static_cast<std::size_t>(FTextPos)]) != '\0' && c != '\r' && c != '\n'; ++FTextPos) {
        if (c != ' ' && c != '\t') line += c;
    }
    SkipSpace();
    return line;
}

// ---- reading and writing tests ----

void TTooTestidel::AddTestsFromText(int position, int slot) {
    if (position < 1 || position > FCount + 1) return;
    bool bad = false, duplicate = false, unintelligible = false;
    int k = FCount + 1;  // new tests are built after the set and moved to `position` at the end
    SkipSpace();
    while (k <= kMaxTests && !AtTextEnd()) {
        TestEntry& entry = Entry(k);
        const std::string header = ReadTestLine();
        const std::string answer = ReadTestLine();
        const std::string initial = ReadTestLine();
        // After a malformed header or a missing line there is no telling where the next test
        // begins, so reading stops; the tests read before it are kept.
        if (!ParseTestHeader(header, entry.Test) || answer.empty() || initial.empty()) {
            unintelligible = true;
            break;
        }
        const bool converted = TextToTape(kTestTextAlphabet, answer, entry.Test.AnswerTape) &&
                               TextToTape(kTestTextAlphabet, initial, entry.Test.InitialTape);
        // An unfit or repeated test leaves k unchanged, so the next one is read into the same
        // entry. The search up to k - 1 also covers tests added earlier in this call.
        if (!converted || !ValidateEntry(entry)) {
            bad = true;
        } else if (FindEqual(entry.Test, k - 1) != 0) {
            duplicate = true;
        } else {
            ++k;
        }
    }
    // Each message appears at most once per call, however many tests it concerns. White space left
    // after the last test that fits does not count as a lack of room.
    if (unintelligible)
        ShowMessage(MessageKind::Warning, Message(kMsgTestsUnintelligible));
    else if (k > kMaxTests && !AtTextEnd())
        ShowMessage(MessageKind::Information, Message(kMsgNoRoomForTests));
    if (bad) ShowMessage(MessageKind::Warning, Message(kMsgTestsUnfit));
    if (duplicate) ShowMessage(MessageKind::Information, Message(kMsgTestsRepeated));

    const int added = k - 1 - FCount;
    if (added <= 0) return;
    if (slot == kTestSetNewRecord) slot = NewHistorySlot();
    if (slot != kTestSetNoRecord) {
        // The record is stored before the move but names the positions the new tests have after
        // it.
        StoreRecord(slot, TestSetRecord(kRecordInserted, position, position + added - 1));
    }
    // With three tests and two new ones for position 1, k is 6: entries 4 and 5 move to 1 and 2,
    // and the old tests to 3 .. 5.
    std::rotate(FEntries.begin() + position, FEntries.begin() + FCount + 1, FEntries.begin() + k);
    // The running test keeps its run by having its position shifted along. When FCurrent is 0
    // nothing shifts, since position is at least 1.
    if (FCurrent >= position) FCurrent = static_cast<std::uint8_t>(FCurrent + added);
    FCount += added;
    if (!FPaused) RunPending();
}

void TTooTestidel::WriteTestsAsText(int first, int last) {
    if (first < 1 || first > last || last > FCount) return;
    for (int i = first; i <= last; ++i) {
        const TestRecord& test = Entry(i).Test;
        Append(TestHeader(test));
        Append("\r\n");
        Append(TapeToText(kTestTextAlphabet, test.AnswerTape));
        Append("\r\n");
        Append(TapeToText(kTestTextAlphabet, test.InitialTape));
        Append("\r\n");
    }
    // The text ends with the last tape. Cutting at the capacity may have eaten the line break.
    const std::string_view text = Text();
    // Moving the cursor back too lets a later Append continue right after the last tape.
    if (text.ends_with("\r\n")) {
        FTextPos = static_cast<std::int32_t>(text.size() - 2);
        FText[static_cast<std::size_t>(FTextPos)] = '\0';
    }
}

// ---- the file ----

std::unique_ptr<TTooTestidel> TTooTestidel::Open(const std::string& fileName) {
    std::unique_ptr<TTooTestidel> set(new TTooTestidel(AppValues().DefaultTaskType));
    const std::optional<std::string> bytes = fileName.empty() ? std::nullopt : ReadWholeFile(fileName);
    if (!bytes) {
        ShowMessage(MessageKind::Error, Message(kMsgFileOpenFailed));
        ++UntitledCounter();
        return set;
    }
    set->ReadFile(*bytes, fileName);
    return set;
}

std::unique_ptr<TTooTestidel> TTooTestidel::FromBytes(std::string_view bytes, const std::string& fileName) {
    std::unique_ptr<TTooTestidel> set(new TTooTestidel(AppValues().DefaultTaskType));
    set->ReadFile(bytes, fileName);
    return set;
}

void TTooTestidel::ReadFile(std::string_view bytes, const std::string& fileName) {
    // The warning does not end the reading: the part that fits is still parsed.
    if (bytes.size() >= kTestSetTextCapacity) ShowMessage(MessageKind::Warning, Message(kMsgFileTooLong));
    SetText(bytes);

    const std::string_view text = Text();
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    // Taken straight from the buffer because ReadTestLine would drop its blanks and, if the first
    // line is empty, return the next one.
    FDescription = CleanDescription(text.substr(0, end));
    FTextPos = static_cast<std::int32_t>(end);

    const int taskType = FindTaskTypeName(ReadTestLine());
    if (taskType < 0) {
        ShowMessage(MessageKind::Error, Message(kMsgUnknownTaskType));
        return;
    }
    FTaskType = static_cast<std::uint8_t>(taskType);
    FAlphabetLength = static_cast<std::uint32_t>(RequiredAlphabetLength[FTaskType]);

    const std::string symbols = ReadTestLine();
    const int required = RequiredAlphabetLength[FTaskType];
    // Only the number of symbols is checked, not which they are. A required length of 0 accepts up
    // to kMaxSymbols. By now the task type has been adopted, and it stays when the set is refused.
    if (symbols.size() > static_cast<std::size_t>(kMaxSymbols) ||
        (required != 0 && symbols.size() != static_cast<std::size_t>(required))) {
        ShowMessage(MessageKind::Error, Message(kMsgUnsuitableAlphabet));
        return;
    }
    FAlphabetLength = static_cast<std::uint32_t>(symbols.size());
    AddTestsFromText(1, kTestSetNoRecord);
    // Reached only when the first three lines were accepted, so a refused file leaves the set
    // untitled.
    FFileName = fileName;
}

std::string TTooTestidel::FileText() {
    SetText({});
    Append(FDescription);
    Append("\r\n");
    Append(TaskTypeNames()[FTaskType]);
    Append("\r\n");
    Append(kTestTextAlphabet.substr(0, FAlphabetLength == 0 ? kTestTextAlphabet.size() : FAlphabetLength));
    Append("\r\n");
    // With no tests the range 1 .. 0 writes nothing, and the symbol line keeps its line break.
    WriteTestsAsText(1, FCount);
    return std::string(Text());
}

bool TTooTestidel::SaveToFile(const std::string& fileName) {
    if (fileName.empty() || !WriteFileAtomically(fileName, FileText())) {
        // With an empty name no file was touched, so 0 is passed in place of a stale errno. The
        // file name and the history stay as they were on failure.
        ShowMessage(MessageKind::Error, MessageWithFileError(kMsgFileSaveFailed, fileName.empty() ? 0 : errno));
        return false;
    }
    FFileName = fileName;
    ClearHistory();
    return true;
}

}  // namespace lindar
