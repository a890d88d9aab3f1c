// Code page 1257 to QString and back, through the code page table of the core.
#include "editor/platform/QtText.h"

#include <QFile>

#include "core/text/Cp1257.h"

namespace lindar {
namespace {

// Undefined bytes travel through Qt as private-use characters: a description read from a file and shown
// in a field comes back byte for byte when the field is committed.
constexpr char16_t kUndefinedBase = 0xF700;

}  // namespace

QString ToQ(std::string_view cp1257) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1257.size()));
    for (char c : cp1257) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code = Cp1257ToUnicode(byte);
        out += QChar(code == 0xFFFD ? static_cast<char16_t>(kUndefinedBase + byte) : static_cast<char16_t>(code));
    }
    return out;
}

std::string FromQ(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= kUndefinedBase + 0x80 && code <= kUndefinedBase + 0xFF)
            out += static_cast<char>(code - kUndefinedBase);
        else
            out += c.isSurrogate() ? '?' : UnicodeToCp1257(code);
    }
    return out;
}

QString PathToQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace lindar
