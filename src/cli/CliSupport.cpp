// Shared parts of the lindar-run sub-commands.
#include "cli/CliSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <istream>
#include <ostream>

#include "cli/InputCheck.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/platform/PlainPlatform.h"
#include "core/text/Cp1257.h"

namespace lindar {

// Holds the steps the sub-commands share, from raw input to a loaded machine or test set, and from
// model text to JSON. LoadMachineFile shows the path: ReadInputFile fetches the bytes within a
// limit, then MachineFromBytes lets InputFault look at them before the reader does and asks
// StreamMessages afterwards whether the reader complained. Refusals go through Refuse, so they
// share one form on err. The JSON side splits model text into defined and undefined bytes, and the
// builders append finished pieces to one string.
StreamMessages::StreamMessages(std::ostream& err)
    : PlainMessages(err), FScope(Services{this, nullptr, nullptr, nullptr}) {}

// Warnings count as faults just as errors do, because SawFault has to notice a reader that
// complained and carried on; other kinds are shown without being counted.
MessageAnswer StreamMessages::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    if (kind == MessageKind::Error || kind == MessageKind::Warning) ++FFaults;
    return PlainMessages::Show(kind, text, buttons);
}

KeepDefaultTimeLimit::KeepDefaultTimeLimit() : FSaved(DefaultTimeLimit()) {}

KeepDefaultTimeLimit::~KeepDefaultTimeLimit() { SetDefaultTimeLimit(FSaved); }

// from_chars skips no blanks and stops at the first character that is not part of the number, so
// "5x" leaves ptr short of end, and a number beyond 64 bits comes back as an error in ec. With the
// range 1 to 999999, "0" parses but falls to value < min.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] == '+') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

// Takes errno as it stands at the moment of the call; 0 selects the fallback.
std::string ErrnoReason(const char* fallback) { return errno ? FileErrorReason(errno) : fallback; }

std::string ShownName(const std::string& path) { return path == "-" ? "<standardsisend>" : path; }

namespace {

// Returns nullopt so that a function giving an optional can report and leave in one statement;
// those giving a pointer drop the result and return null themselves.
std::nullopt_t Refuse(const std::string& path, const std::string& reason, std::ostream& err) {
    err << "lindar-run: " << ShownName(path) << ": " << reason << '\n';
    return std::nullopt;
}

std::string TooLarge(std::size_t limit) {
    return "fail on liiga suur; suurim loetav fail on " + std::to_string(limit) + " baiti";
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "on kataloog, mitte fail";
    if (S_ISFIFO(mode)) return "on nimega toru (FIFO), mitte tavaline fail";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "on seade, mitte tavaline fail";
    if (S_ISSOCK(mode)) return "on sokkel, mitte tavaline fail";
    return "ei ole tavaline fail";
}

// Closes the descriptor at the end of its scope.
struct FileDescriptor {
    // Negative when open failed, and then there is nothing to close. Otherwise each return of
    // ReadInputFile, refusals included, closes it.
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> ReadInputFile(const std::string& path, std::istream& in, std::size_t limit,
                                         std::ostream& err) {
    if (path == "-") {
        // Standard input has no size to ask for beforehand, so one byte beyond the limit is
        // requested: with a limit of 300000, a count of 300001 means too large and 300000 still
        // fits.
        std::string bytes(limit + 1, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // An input shorter than the buffer sets eofbit and failbit, which is the normal case here;
        // only badbit tells of a failed read.
        if (in.bad()) return Refuse(path, "lugemine ei õnnestunud", err);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) return Refuse(path, TooLarge(limit), err);
        return bytes;
    }
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the kind is checked before any read.
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0) {
        // A socket, or a device without its driver, cannot be opened at all; its kind says more than errno.
        const int error = errno;
        // stat does not open the file, so it can still tell the kind. The code was copied to error
        // first because stat may overwrite errno.
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0) return Refuse(path, KindOf(info.st_mode), err);
        return Refuse(path, "ei saa lugeda: " + FileErrorReason(error), err);
    }
    // Asks the open descriptor and not the path, so the file that is checked is the one that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) return Refuse(path, "ei saa lugeda: " + FileErrorReason(errno), err);
    if (!S_ISREG(info.st_mode)) return Refuse(path, KindOf(info.st_mode), err);
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return Refuse(path, TooLarge(limit), err);
    // Room for the size it has and one byte more, so that growth is seen; more room only while more comes,
    // up to limit + 1. Zeroing the whole limit would touch 300 KB for a file of a few hundred bytes.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    // A steady file of 500 bytes gets a buffer of 501: one read brings 500, the next returns 0 and
    // ends the loop. If a 501st byte turns up, the buffer grows to 1002 and reading goes on.
    while (got < limit + 1) {
        // Inside the loop got is at most limit, so a full buffer is still smaller than limit + 1
        // and this makes it larger. Without that, read would be asked for 0 bytes and its 0 would
        // pass for the end of the file.
        if (got == bytes.size()) bytes.resize(std::min(2 * bytes.size(), limit + 1));
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        // A signal arrived before any byte was read; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refuse(path, "ei saa lugeda: " + FileErrorReason(errno), err);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) return Refuse(path, TooLarge(limit), err);  // it grew while being read
    // Cuts off the zero bytes the buffer was filled with, which would otherwise count as content.
    bytes.resize(got);
    return bytes;
}

// The fault count covers the whole life of `messages`, so a fault shown through the same object
// before this call refuses the machine too.
std::unique_ptr<TMasin> MachineFromBytes(const std::string& bytes, const std::string& path, StreamMessages& messages,
                                         std::ostream& err) {
    if (const auto fault = InputFault(bytes, InputKind::Machine)) {
        Refuse(path, *fault, err);
        return nullptr;
    }
    auto machine = TMasin::CreateFromBytes(bytes, path);
    if (messages.SawFault()) {
        Refuse(path, "ei ole kasutatav masinafail", err);
        return nullptr;
    }
    return machine;
}

std::unique_ptr<TMasin> LoadMachineFile(const std::string& path, std::istream& in, StreamMessages& messages,
                                        std::ostream& err) {
    const std::optional<std::string> bytes = ReadInputFile(path, in, kMachineFileLimit, err);
    if (!bytes) return nullptr;
    return MachineFromBytes(*bytes, path, messages, err);
}

// The fault count is not consulted here, since a warning about one dropped test would raise it
// although the set stays usable. The set itself is asked: first for its name, then for its number
// of tests.
std::unique_ptr<TTooTestidel> TestSetFromBytes(const std::string& bytes, const std::string& path, std::ostream& err) {
    if (const auto fault = InputFault(bytes, InputKind::TestSet)) {
        Refuse(path, *fault, err);
        return nullptr;
    }
    auto set = TTooTestidel::FromBytes(bytes, path);
    // Only a file that was read in takes its name; every refusal of the file shows its message.
    if (set->FileName().empty()) {
        Refuse(path, "ei ole kasutatav testihulk", err);
        return nullptr;
    }
    if (set->Count() == 0) {
        Refuse(path, "testihulgas ei ole ühtegi kasutatavat testi", err);
        return nullptr;
    }
    return set;
}

namespace {

void AppendJsonEscape(std::string& out, unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
    out += buffer;
}

void AppendJsonEscaped(std::string& out, std::string_view utf8) {
    for (const char ch : utf8) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character below; as unsigned it reaches the last branch and the UTF-8 sequence stays
        // whole.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    AppendJsonEscape(out, c);
                } else {
                    out += ch;
                }
        }
    }
}

// Goes through model text: defined(utf8) for each run of defined bytes, converted, and
// undefined(byte) for each byte the code page leaves undefined.
template <class Defined, class Undefined>
void SplitAtUndefinedBytes(std::string_view cp1257, Defined defined, Undefined undefined) {
    std::size_t run = 0;
    // Runs one step past the last byte so that a run reaching the end is handed over too. For
    // "M\xe4rt\x81\xa5" the stop at 4 gives "Märt" and 0x81, the stop at 5 an empty run, which is
    // skipped, and 0xA5.
    for (std::size_t i = 0; i <= cp1257.size(); ++i) {
        if (i < cp1257.size() && Cp1257ToUnicode(static_cast<unsigned char>(cp1257[i])) != 0xFFFD) continue;
        if (i > run) defined(Cp1257ToUtf8(cp1257.substr(run, i - run)));
        if (i < cp1257.size()) undefined(static_cast<unsigned char>(cp1257[i]));
        run = i + 1;
    }
}

}  // namespace

std::string ModelTextUtf8(std::string_view cp1257) {
    std::string out;
    SplitAtUndefinedBytes(
        cp1257, [&out](const std::string& utf8) { out += utf8; },
        [&out](unsigned char byte) {
            out += '\xC2';  // every undefined byte is in 0x80..0xBF, whose code points take C2 and the byte
            out += static_cast<char>(byte);
        });
    return out;
}

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    AppendJsonEscaped(out, utf8);
    return out + "\"";
}

// The escapes of undefined bytes are appended directly, because AppendJsonEscaped would double
// their backslash.
std::string JsonModelString(std::string_view cp1257) {
    std::string out = "\"";
    SplitAtUndefinedBytes(
        cp1257, [&out](const std::string& utf8) { AppendJsonEscaped(out, utf8); },
        [&out](unsigned char byte) { AppendJsonEscape(out, byte); });
    return out + "\"";
}

// "M\xe4rt" is not UTF-8, as E4 must be followed by continuation bytes, so it is read as model
// text; a plain ASCII name comes out the same either way.
std::string JsonPathString(std::string_view path) {
    return IsValidUtf8(path) ? JsonString(path) : JsonModelString(path);
}

// FJson starts as the opening brace alone, so a size above 1 means a member is already there and a
// comma is due. The value goes in unchecked and must be complete JSON; a name added twice appears
// twice.
JsonObject& JsonObject::Raw(std::string_view name, std::string_view json) {
    if (FJson.size() > 1) FJson += ", ";
    FJson += JsonString(name);
    FJson += ": ";
    FJson += json;
    return *this;
}

JsonObject& JsonObject::Text(std::string_view name, std::string_view utf8) { return Raw(name, JsonString(utf8)); }

JsonObject& JsonObject::ModelText(std::string_view name, std::string_view cp1257) {
    return Raw(name, JsonModelString(cp1257));
}

JsonObject& JsonObject::Path(std::string_view name, std::string_view path) { return Raw(name, JsonPathString(path)); }

JsonObject& JsonObject::Number(std::string_view name, std::int64_t value) { return Raw(name, std::to_string(value)); }

// The same comma rule as in JsonObject, with the opening bracket as the first character; an
// element may itself be the Json() of an object or array.
JsonArray& JsonArray::Raw(std::string_view json) {
    if (FJson.size() > 1) FJson += ", ";
    FJson += json;
    return *this;
}

}  // namespace lindar
