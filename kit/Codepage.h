#pragma once
// Conversion between the program's single-byte Windows-1252 text and Qt's strings.
// This is the only place where program text crosses into Qt.
#include <QString>
#include <string>

namespace merk::kit {

QString ToQt(const std::string& text);
// Characters that Windows-1252 cannot hold follow the rule of base/Fallback.h, as in files.
std::string FromQt(const QString& text);
// True when every character of text has a Windows-1252 code.
bool IsWindows1252(const QString& text);

} // namespace merk::kit
