// What the sub-commands of lindar-run share: the messages service that writes to the command's error
// stream, the default time limit kept, numbers, reading input files, loading a machine file, and JSON text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/machine/Masin.h"
#include "core/platform/PlainPlatform.h"
#include "core/testset/TooTestidel.h"

namespace lindar {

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

// A whole decimal number within [min, max] ("-" allowed for a negative min); nothing for anything else.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);

// Why the last file operation failed, as errno tells it, or `fallback` when errno is not set.
std::string ErrnoReason(const char* fallback);

// The largest files lindar-run reads. A test set is read into a text area of kTestSetTextCapacity
// bytes, its last one the end mark, and anything longer is cut. A machine file of 999 rows of 15
// symbols and full comments is 244784 bytes as saved; the limit of the machine's text area leaves room
// for the blanks and blank lines other editors add.
inline constexpr std::size_t kMachineFileLimit = kTextAreaCapacity;
inline constexpr std::size_t kTestSetFileLimit = kTestSetTextCapacity - 1;

// The name a file is shown by in messages: the path, or "<standardsisend>" for "-".
std::string ShownName(const std::string& path);

// The bytes of the file at path, or of `in` for "-", read without blocking on anything that is not a
// regular file and never more than limit + 1 bytes. When the file cannot be read, is not a regular
// file or is larger than limit, nothing, after "lindar-run: <path>: <reason>" went to err.
std::optional<std::string> ReadInputFile(const std::string& path, std::istream& in, std::size_t limit,
                                         std::ostream& err);

// The machine in the bytes of a machine file, its FileName and its name in complaints `path`. Bytes that
// hold nothing, or that make the reader show an error or a warning (the reader would go on with
// defaults), are refused: the reason goes to err and the result is null. `messages` must be the
// installed service, so that the reader's own messages are seen.
std::unique_ptr<TMasin> MachineFromBytes(const std::string& bytes, const std::string& path, StreamMessages& messages,
                                         std::ostream& err);

// Reads a machine file ("-" standard input): ReadInputFile, then MachineFromBytes.
std::unique_ptr<TMasin> LoadMachineFile(const std::string& path, std::istream& in, StreamMessages& messages,
                                        std::ostream& err);

// The test set in the bytes of a test-set file, its file name `path`. A file that cannot be a test
// set, one the reader refuses (its message goes to the installed messages service) and one without a
// single test are refused: the reason goes to err and the result is null. Tests the reader drops with
// a warning do not refuse the set.
std::unique_ptr<TTooTestidel> TestSetFromBytes(const std::string& bytes, const std::string& path, std::ostream& err);

// Model text (code page 1257) as UTF-8 that keeps every byte: a byte the code page leaves undefined
// (0x81 0x83 0x88 0x8A 0x8C 0x90 0x98 0x9A 0x9C 0x9F 0xA1 0xA5) becomes the code point of its value
// (U+0081 ... U+00A5), which no defined byte gives, so the bytes can be recovered from the text.
std::string ModelTextUtf8(std::string_view cp1257);

// A JSON string literal of UTF-8 text; control characters (DEL too) are escaped.
std::string JsonString(std::string_view utf8);
// A JSON string literal of model text (code page 1257) converted as ModelTextUtf8 does, the undefined
// bytes written as the escapes \u0081 ... \u00a5.
std::string JsonModelString(std::string_view cp1257);
// A JSON string literal of a file name: as it stands when it is UTF-8, else read as model text.
std::string JsonPathString(std::string_view path);

// Builds one JSON object, its members in the order they are added: {"name": value, "other": value}.
class JsonObject {
public:
    JsonObject& Text(std::string_view name, std::string_view utf8);         // a string member
    JsonObject& ModelText(std::string_view name, std::string_view cp1257);  // JsonModelString
    JsonObject& Path(std::string_view name, std::string_view path);         // JsonPathString
    JsonObject& Number(std::string_view name, std::int64_t value);
    JsonObject& Bool(std::string_view name, bool value) { return Raw(name, value ? "true" : "false"); }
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
