#pragma once
// A test's files: a file's bytes written and read back, and the lines a memo shows.
#include "kit/Codepage.h"
#include "kit/Memo.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

namespace merk::harness {

// A file's bytes; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes as a file's whole content, as another program would; ends the run when it cannot.
inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file's bytes as a std::string, for comparing with Windows-1252 text.
inline std::string ReadBytes(const QString& path) {
    const QByteArray b = FileBytes(path);
    return std::string(b.constData(), std::size_t(b.size()));
}

// The lines of a memo as Qt strings.
inline QStringList Lines(const kit::TMemo* memo) {
    QStringList lines;
    for (int i = 0; i < memo->lineCount(); ++i)
        lines << kit::ToQt(memo->line(i));
    return lines;
}

} // namespace merk::harness
