#pragma once

// What the fuzz targets share: a scratch folder for the files they hand to
// code that reads by name, and a check that aborts with a message, so that
// libFuzzer keeps the input that broke a rule.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace lumra::fuzz {

// A folder of this process, in memory where the system offers one. Never
// destroyed, so that the clean-up at exit can still name it.
inline const QString& scratchFolder()
{
    static const QString* folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        auto* path = new QString(base + QStringLiteral("/lumra-fuzz-") +
                                 QString::number(qint64(::getpid())));
        QDir().mkpath(*path);
        // Gone again when the run ends normally; a crash leaves it for a look.
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return path;
    }();
    return *folder;
}

// Writes the bytes to a file of the scratch folder and returns its path.
inline QString scratchFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// Upper case one code unit for one, as the store and the collector compare names.
inline QString simpleUpper(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(QChar::toUpper(c.unicode()));
    return result;
}

[[noreturn]] inline void fail(const char* rule, const QString& detail = QString())
{
    std::fprintf(stderr, "broken rule: %s %s\n", rule, qPrintable(detail.left(400)));
    std::abort();
}

inline void check(bool holds, const char* rule, const QString& detail = QString())
{
    if (!holds)
        fail(rule, detail);
}

} // namespace lumra::fuzz
