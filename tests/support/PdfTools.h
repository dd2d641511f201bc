#pragma once

// Poppler's programs (pdftoppm, pdfinfo, pdfimages), which read a printed PDF
// file as a person would see it. Under Wine they are the Linux programs, which
// Wine starts as they are; those take Unix paths.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#ifdef Q_OS_WIN
#include <QLibrary>
#endif

namespace lumra::testing {

#ifdef Q_OS_WIN
namespace detail {
// Wine's own function that names a Windows path's Unix file, and what frees
// its answer; null outside Wine. Looked up by name, as windows.h would clash
// with the program's own MulDiv.
using UnixFileName = char* (*)(const wchar_t*);
inline UnixFileName wineUnixFileName()
{
    return reinterpret_cast<UnixFileName>(QLibrary::resolve("kernel32", "wine_get_unix_file_name"));
}
inline void freeWineString(char* text)
{
    using ProcessHeap = void* (*)();
    using HeapFree = int (*)(void*, unsigned long, void*);
    const auto heap =
        reinterpret_cast<ProcessHeap>(QLibrary::resolve("kernel32", "GetProcessHeap"));
    const auto free = reinterpret_cast<HeapFree>(QLibrary::resolve("kernel32", "HeapFree"));
    if (heap && free)
        free(heap(), 0, text);
}
} // namespace detail
#endif

// The program's path, empty when it is not installed.
inline QString pdfTool(const char* name)
{
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
#ifdef Q_OS_WIN
    if (tool.isEmpty() && detail::wineUnixFileName()) {
        // A Linux program has no .exe, which findExecutable looks for.
        for (const QString& folder : qEnvironmentVariable("PATH").split(QLatin1Char(';'))) {
            const QString candidate = QDir(folder).filePath(QString::fromLatin1(name));
            if (!folder.isEmpty() && QFileInfo(candidate).isFile())
                return candidate;
        }
    }
#endif
    return tool;
}

// A file's path as the program takes it.
inline QString pdfToolPath(const QString& file)
{
#ifdef Q_OS_WIN
    if (const auto unixFileName = detail::wineUnixFileName()) {
        const std::wstring native =
            QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()).toStdWString();
        if (char* name = unixFileName(native.c_str())) {
            const QString path = QString::fromUtf8(name);
            detail::freeWineString(name);
            return path;
        }
    }
#endif
    return file;
}

} // namespace lumra::testing
