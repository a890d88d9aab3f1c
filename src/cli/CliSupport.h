// What the sub-commands of lindar-run share: their table entry, the messages service that writes to the
// command's error stream, the default time limit kept, option values, loading a machine file, and JSON text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/PlainPlatform.h"

namespace lindar {

class TMasin;

// A sub-command: gets the arguments after its name, writes its result to out and its complaints to err,
// and returns the process's exit status.
using CliCommandFunction = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct CliCommand {
    const char* name;
    const char* summary;  // one line for `lindar-run --help`
    CliCommandFunction run;
};

// Exit statuses every sub-command uses.
inline constexpr int kExitPassed = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;

// The plain messages on a given stream, which also remember whether an error or a warning was shown.
// Installed for its lifetime.
class StreamMessages : public PlainMessages {
public:
    explicit StreamMessages(std::ostream& err);
    MessageAnswer Show(MessageKind kind, std::string_view text, MessageButtons buttons) override;
    bool SawFault() const { return FFaults > 0; }

private:
    int FFaults = 0;
    ScopedServices FScope;
};

// Puts the program-wide default time limit back, at the end of its scope, to what it was when made: every
// run changes it, and a sub-command leaves it as it found it.
class KeepDefaultTimeLimit {
public:
    KeepDefaultTimeLimit();
    ~KeepDefaultTimeLimit();
    KeepDefaultTimeLimit(const KeepDefaultTimeLimit&) = delete;
    KeepDefaultTimeLimit& operator=(const KeepDefaultTimeLimit&) = delete;

private:
    std::int32_t FSaved;
};

// One word of a command line: "--name=value" split at its first "=", any other word whole, without value.
struct OptionWord {
    std::string name;
    std::optional<std::string> value;
};
OptionWord SplitOption(const std::string& word);

// True for a word that names an option: it starts with "-" and is not "-" alone, which stands for a
// standard stream.
inline bool IsOptionWord(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

// Writes "lindar-run <command>: <reason>" and where to find help to err; returns kExitBadInput.
int RefuseOptions(std::string_view command, std::string_view reason, std::ostream& err);

// A whole decimal number within [min, max] ("-" allowed for a negative min); nothing for anything else.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);

// Why the last file operation failed, as errno tells it, or `fallback` when errno is not set.
std::string ErrnoReason(const char* fallback);

// The bytes of a file; when it cannot be read, nothing, after "cannot read <path>: <reason>" went to err.
std::optional<std::string> ReadInputFile(const std::string& path, std::ostream& err);

// The machine in the bytes of a machine file, its FileName and its name in complaints `path`. Bytes that
// hold nothing, or that make the reader show an error or a warning (the reader would go on with
// defaults), are refused: the reason goes to err, saying that the file cannot be `use` ("run",
// "converted") as it stands, and the result is null. `messages` must be the installed service, so that
// the reader's own messages are seen.
std::unique_ptr<TMasin> MachineFromBytes(const std::string& bytes, const std::string& path, std::string_view use,
                                         StreamMessages& messages, std::ostream& err);

// Reads a machine file to run it: ReadInputFile, then MachineFromBytes.
std::unique_ptr<TMasin> LoadMachineFile(const std::string& path, StreamMessages& messages, std::ostream& err);

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);

// Builds one JSON object, its members in the order they are added: {"name": value, "other": value}.
class JsonObject {
public:
    JsonObject& Text(std::string_view name, std::string_view utf8);  // a string member
    JsonObject& Number(std::string_view name, std::int64_t value);
    JsonObject& Raw(std::string_view name, std::string_view json);  // a member already written as JSON
    std::string Json() const { return FJson + "}"; }

private:
    std::string FJson = "{";
};

// Builds one JSON array of values already written as JSON, in the order they are added: [value, value].
class JsonArray {
public:
    JsonArray& Raw(std::string_view json);
    std::string Json() const { return FJson + "]"; }

private:
    std::string FJson = "[";
};

}  // namespace lindar
