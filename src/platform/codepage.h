// Windows-1252, the code page of every text in tables and INI files that come from Windows.
#pragma once
#include <QByteArray>
#include <QString>

namespace vtl {

QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& b) { return fromCp1252(b.constData(), b.size()); }
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(const QString& s);

} // namespace vtl
