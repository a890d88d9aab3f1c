// The machine file: writing it, and the tolerant reader of it and of the 1988 row format.
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/platform/MessageBatch.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {

// The lines of a file, read from the first on; a line ends at CR LF, LF alone or CR alone.
class TMasin::LineReader {
public:
    explicit LineReader(std::string_view bytes) {
        ForEachLine(bytes, [this](std::string_view line) { FLines.push_back(line); });
    }

    // The next line whatever it holds, or nothing at the end of the file.
    std::optional<std::string_view> ReadLine() {
        if (FNext >= FLines.size()) return std::nullopt;
        return FLines[FNext++];
    }

    // The next line holding a character other than a space, a tab, CR or LF; nothing at the end.
    std::optional<std::string_view> ReadNonBlankLine() {
        while (auto line = ReadLine()) {
            if (line->find_first_not_of(" \t\r\n") != std::string_view::npos) return line;
        }
        return std::nullopt;
    }

private:
    std::vector<std::string_view> FLines;
    std::size_t FNext = 0;
};

namespace {

const std::string& OldFormatNotice() {
    static const std::string text =
        Cp("Avatava masina faili tüüp on tunkdmatu.\r"
           "Üritan masina faili tõlgendada 1988.a.\r"
           "H.Olvemi programmi Vivuriz oradoa failina");
    return text;
}

constexpr int kOldFormatRows = 56;
constexpr std::size_t kHeaderCapacity = 50;

// The blank+alphabet of a symbol header line: the line without blanks, without the word "Seisund" at its
// start and without the comment word at its end, in whichever spelling the file uses. The words are taken
// only from where the writer puts them, so symbols that spell a header word ("-Komentar") stay.
std::string HeaderSymbols(std::string_view line) {
    std::string text = CutTo(RemoveBlanks(line), kHeaderCapacity);
    const std::string_view first = "Seisund";
    if (std::string_view(text).substr(0, first.size()) == first) text.erase(0, first.size());
    for (const std::string_view last : {"Kommentaar", "Komentaar", "Kommentar", "Komentar"}) {
        if (text.size() >= last.size() && std::string_view(text).substr(text.size() - last.size()) == last) {
            text.erase(text.size() - last.size());
            break;
        }
    }
    return text;
}

// A 1988 row line in today's row notation.
std::string ConvertOldRowLine(std::string_view line) {
    std::string converted(line);
    for (char& c : converted) {
        if (c == 'I') c = '1';
    }
    converted.insert(std::min<std::size_t>(17, converted.size()), "  ");
    return converted;
}

}  // namespace

// ---- writing ----

std::string TMasin::SymbolHeaderLine() const {
    std::string line = "Seisund";
    for (char symbol : BlankAlphabet) {
        line += "    ";
        line += symbol;
        line += "    ";
    }
    return line + "Kommentaar";
}

std::string TMasin::FileText() {
    std::string text;
    for (const std::string& line : {Description, TaskTypeNames()[TaskType], Letters, SymbolHeaderLine()}) {
        text += line;
        text += "\r\n";
    }
    BlockText(1, 1, LastUsedRow, CommentColumn());
    text += WrittenText();
    return text;
}

bool TMasin::SaveToFile(const std::string& fileName) {
    if (fileName.empty() || !WriteFileAtomically(fileName, FileText())) {
        ShowMessage(MessageKind::Error, MessageWithFileError(kMsgFileSaveFailed, fileName.empty() ? 0 : errno));
        return false;
    }
    FileName = fileName;
    ClearHistory();
    return true;
}

// ---- reading ----

std::unique_ptr<TMasin> TMasin::CreateFromFile(const std::string& fileName) {
    std::optional<std::string> bytes;
    if (!fileName.empty()) bytes = ReadWholeFile(fileName);
    if (!bytes) {
        const ApplicationValues& app = AppValues();
        const int type = app.DefaultTaskType >= 0 && app.DefaultTaskType < kTaskTypeCount ? app.DefaultTaskType : 0;
        auto machine = CreateNew(type, DefaultBlankAlphabets[type], app.DefaultLetters, "");
        ShowMessage(MessageKind::Error, Message(kMsgFileOpenFailed));
        return machine;
    }
    return CreateFromBytes(*bytes, fileName);
}

std::unique_ptr<TMasin> TMasin::CreateFromBytes(std::string_view bytes, const std::string& fileName) {
    // A broken file may hold hundreds of faulty rows: one box tells of them all.
    MessageBatch messages(Cp("Sama viga oli veel %u real."));
    auto machine = Allocate();
    TMasin& m = *machine;
    m.TableVersion = 0;
    LineReader lines(bytes);

    // What is read is what a save writes and a read gives back.
    const std::string description = CutTrimmed(lines.ReadLine().value_or(""), kDescriptionCapacity);
    const std::string_view typeLine = lines.ReadNonBlankLine().value_or("");
    const int type = FindTaskType(typeLine);
    if (type < 0) {
        m.ReadOldFormat(lines, typeLine, description);
    } else {
        const std::string letters = RemoveBlanks(lines.ReadNonBlankLine().value_or(""));
        const std::string symbols = HeaderSymbols(lines.ReadNonBlankLine().value_or(""));
        m.Initialize(type, symbols, letters, description);
        for (int row = 1; row <= kMaxRow; ++row) {
            const auto line = lines.ReadNonBlankLine();
            if (!line) break;
            m.PutRowLine(row, *line);
        }
    }
    m.FileName = fileName;
    return machine;
}

void TMasin::ReadOldFormat(LineReader& lines, std::string_view firstRowLine, std::string_view description) {
    ShowMessage(MessageKind::Information, OldFormatNotice());
    Initialize(0, "-01", "qLCR", description);
    std::optional<std::string_view> line;
    if (!firstRowLine.empty()) line = firstRowLine;
    for (int row = 1; row <= kOldFormatRows && line; ++row) {
        PutRowLine(row, ConvertOldRowLine(*line));
        if (row < kOldFormatRows) line = lines.ReadNonBlankLine();
    }
}

void TMasin::PutRowLine(int row, std::string_view line) {
    // A line longer than the text work area is cut there; a row never needs more than 242 characters.
    TextPos = 0;
    AppendText(line);
    if (!ReadBlock(1, row)) {
        ShowMessage(MessageKind::Error, Message(kMsgBadBlock));
        return;
    }
    const int n = SymbolCount();
    const int widest = Scratch.WidestColumn;
    if (widest > n) {
        Comments.Set(row, Scratch.Comments[row]);
        MaxCommentLength = std::max<std::int32_t>(MaxCommentLength, static_cast<std::int32_t>(Comments[row].size()));
    }
    CountRow(row, -1);
    for (int c = 1; c <= std::min(widest, n); ++c) {
        Command command = Scratch.Cells[c][row];
        // A reference to the line's own number means this row, wherever the line lands.
        if (command.NextState == Scratch.FirstSourceRow) command.NextState = static_cast<std::int16_t>(row);
        Cells[c][row] = command;
    }
    CountRow(row, +1);
    UpdateLastUsedRow(row);
    RaiseTableVersion();
}

}  // namespace lindar
