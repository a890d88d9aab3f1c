// Code page 1257 to QString and back, through the code page table of the core.
#include "editor/platform/QtText.h"

#include <QFile>

#include "core/text/Cp1257.h"

namespace lindar {

QString ToQ(std::string_view cp1257) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1257.size()));
    for (char c : cp1257) out += QChar(static_cast<char16_t>(Cp1257ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string FromQ(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) out += c.isSurrogate() ? '?' : UnicodeToCp1257(c.unicode());
    return out;
}

QString PathToQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace lindar
