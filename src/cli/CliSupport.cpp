// Shared parts of the lindar-run sub-commands.
#include "cli/CliSupport.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/platform/PlainPlatform.h"
#include "core/text/Cp1257.h"

namespace lindar {

StreamMessages::StreamMessages(std::ostream& err)
    : PlainMessages(err), FScope(Services{this, nullptr, nullptr, nullptr}) {}

MessageAnswer StreamMessages::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    if (kind == MessageKind::Error || kind == MessageKind::Warning) ++FFaults;
    return PlainMessages::Show(kind, text, buttons);
}

KeepDefaultTimeLimit::KeepDefaultTimeLimit() : FSaved(DefaultTimeLimit()) {}

KeepDefaultTimeLimit::~KeepDefaultTimeLimit() { SetDefaultTimeLimit(FSaved); }

OptionWord SplitOption(const std::string& word) {
    const std::size_t eq = word.starts_with("--") ? word.find('=') : std::string::npos;
    if (eq == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

int RefuseOptions(std::string_view command, std::string_view reason, std::ostream& err) {
    err << "lindar-run " << command << ": " << reason << "\nTry 'lindar-run " << command << " --help'.\n";
    return kExitBadInput;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] == '+') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

std::string ErrnoReason(const char* fallback) { return errno ? std::strerror(errno) : fallback; }

std::optional<std::string> ReadInputFile(const std::string& path, std::ostream& err) {
    errno = 0;
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) err << "cannot read " << path << ": " << ErrnoReason("read error") << '\n';
    return bytes;
}

std::unique_ptr<TMasin> MachineFromBytes(const std::string& bytes, const std::string& path, std::string_view use,
                                         StreamMessages& messages, std::ostream& err) {
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        err << path << " holds no machine\n";
        return nullptr;
    }
    auto machine = TMasin::CreateFromBytes(bytes, path);
    if (messages.SawFault()) {
        err << path << " is not a machine file that can be " << use << " as it stands (see the messages above)\n";
        return nullptr;
    }
    return machine;
}

std::unique_ptr<TMasin> LoadMachineFile(const std::string& path, StreamMessages& messages, std::ostream& err) {
    const std::optional<std::string> bytes = ReadInputFile(path, err);
    if (!bytes) return nullptr;
    return MachineFromBytes(*bytes, path, "run", messages, err);
}

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::Raw(std::string_view name, std::string_view json) {
    if (FJson.size() > 1) FJson += ", ";
    FJson += JsonString(name);
    FJson += ": ";
    FJson += json;
    return *this;
}

JsonObject& JsonObject::Text(std::string_view name, std::string_view utf8) { return Raw(name, JsonString(utf8)); }

JsonObject& JsonObject::Number(std::string_view name, std::int64_t value) { return Raw(name, std::to_string(value)); }

JsonArray& JsonArray::Raw(std::string_view json) {
    if (FJson.size() > 1) FJson += ", ";
    FJson += json;
    return *this;
}

}  // namespace lindar
