// Conversion between the model's code page 1257 texts and QString, at the editor's edge.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lindar {

// A code page 1257 model text as a QString. A byte that the code page leaves undefined becomes a
// private-use character of its own (U+F700 + byte), so that FromQ gives the same bytes back.
QString ToQ(std::string_view cp1257);

// A QString as a code page 1257 model text; characters the code page lacks become '?'.
std::string FromQ(const QString& text);

// A native file path (UTF-8 bytes) as a QString and back.
QString PathToQ(const std::string& path);
std::string PathFromQ(const QString& path);

}  // namespace lindar
