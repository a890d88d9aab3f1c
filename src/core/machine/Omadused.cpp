// The properties of an existing machine (symbols, letters, description) and the export of the message
// table to a file.
#include <cerrno>
#include <string>

#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

struct PropertyTexts {
    std::string lengthStart = Cp("Tahestik  '");
    std::string lengthMiddle = Cp("'\rpeaks olema pikkusega ");
    std::string lengthEnd = Cp(" !");
    std::string exportMarker = Cp("#Teated:");
    std::string exportQuestion = Cp("Kas soovite teadete massiivi faili\r");
};

const PropertyTexts& Texts() {
    static const PropertyTexts texts;
    return texts;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// A message in the longest form it takes when shown, on one line.
std::string LongestForm(std::string entry) {
    if (const std::size_t at = entry.find("%s%u"); at != std::string::npos) entry.replace(at, 4, "q999");
    ReplaceAll(entry, "%s", "+");
    ReplaceAll(entry, "%u", "999999");
    ReplaceAll(entry, "\r", " ");
    return entry;
}

}  // namespace

void TMasin::SetProperties(std::string_view blankAlphabet, std::string_view letters, int slot,
                           std::string_view description) {
    // The symbols only get new characters: their number is fixed when the machine is made.
    if (blankAlphabet.size() != BlankAlphabet.size()) {
        ShowMessage(MessageKind::Warning, Texts().lengthStart + std::string(blankAlphabet) + Texts().lengthMiddle +
                                              std::to_string(SymbolCount()) + Texts().lengthEnd);
        return;
    }
    if (const std::string fault = CheckBlankAlphabet(blankAlphabet); !fault.empty()) {
        ShowMessage(MessageKind::Warning, fault);
        return;
    }
    if (const std::string fault = CheckLetters(letters); !fault.empty()) {
        ShowMessage(MessageKind::Warning, fault);
        return;
    }
    ChangeProperties(blankAlphabet, letters, slot, CutTrimmed(description, kDescriptionCapacity));
}

void TMasin::ChangeProperties(std::string_view blankAlphabet, std::string_view letters, int slot,
                              std::string_view description) {
    // Copies first: the arguments may view this machine's own fields.
    const std::string newSymbols(blankAlphabet), newLetters(letters), newDescription(description);
    if (newSymbols == BlankAlphabet && newLetters == Letters && newDescription == Description) return;
    if (ChangeRecord* rec = RecordIn(slot, kChangeProperties)) {
        rec->Text = BlankAlphabet;
        rec->Letters = Letters;
        rec->Description = Description;
    }

    // Commands hold symbol indices, so every command now writes the new character of its symbol.
    SetSymbolsAndLetters(newSymbols, newLetters);
    AppValues().DefaultLetters = newLetters;
    Description = newDescription;
}

void TMasin::SetDescription(std::string_view description) {
    SetProperties(BlankAlphabet, Letters, kNewRecord, description);
}

void ExportMessageTable(std::string_view description) {
    const std::string_view firstLine = description.substr(0, description.find_first_of("\r\n"));
    const std::size_t marker = firstLine.find(Texts().exportMarker);
    if (marker == std::string_view::npos) return;
    const std::string name = TrimBlanks(firstLine.substr(marker + Texts().exportMarker.size()));
    if (name.empty()) return;
    // The name comes from a description that may have arrived in someone else's file, and the export
    // replaces whatever is there: the question names the file and offers a real choice.
    if (ShowMessage(MessageKind::Confirmation, Texts().exportQuestion + name, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;

    std::string text;
    for (const std::string& entry : MessageTable()) text += LongestForm(entry) + "\r\n";
    // The name is part of the description, in code page 1257; the file system wants a native path.
    if (!WriteFileAtomically(Cp1257ToUtf8(name), text))
        ShowMessage(MessageKind::Error, MessageWithFileError(kMsgFileOpenFailed, errno));
}

}  // namespace lindar
