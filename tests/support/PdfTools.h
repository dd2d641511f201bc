#pragma once

// Poppler's programs (pdftoppm, pdfinfo, pdfimages), which read a printed PDF
// file as a person would see it. Under Wine they are the Linux programs, which
// Wine starts as they are; those take Unix paths.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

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

// What one run of a poppler program gave.
struct PdfToolRun {
    bool ok = false; // ran and ended with status 0
    QByteArray output; // its standard output
};

// Runs the program (a name for pdfTool) with arguments; file arguments go
// through pdfToolPath first. Under Wine the process handle of a Linux program
// never reports its end, so there a shell runs it and leaves its status in a
// file, which is waited for instead.
inline PdfToolRun runPdfTool(const char* name, const QStringList& arguments, int timeoutMs = 60000)
{
    PdfToolRun run;
    const QString program = pdfTool(name);
    if (program.isEmpty())
        return run;
#ifdef Q_OS_WIN
    if (detail::wineUnixFileName()) {
        const QString shell = pdfTool("sh");
        QTemporaryDir dir;
        if (shell.isEmpty() || !dir.isValid())
            return run;
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString status = dir.filePath(QStringLiteral("status"));
        const QString script = QStringLiteral("\"$0\" \"$@\" > '%1'; echo $? > '%2.part' && mv "
                                              "'%2.part' '%2'")
                                   .arg(pdfToolPath(out), pdfToolPath(status));
        if (!QProcess::startDetached(shell, QStringList{QStringLiteral("-c"), script,
                                                        pdfToolPath(program)} +
                                                arguments))
            return run;
        const QDeadlineTimer deadline(timeoutMs);
        while (!QFileInfo::exists(status) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile statusFile(status), outFile(out);
        if (!statusFile.open(QIODevice::ReadOnly))
            return run;
        run.ok = statusFile.readAll().trimmed() == "0";
        if (outFile.open(QIODevice::ReadOnly))
            run.output = outFile.readAll();
        return run;
    }
#endif
    QProcess process;
    process.start(program, arguments);
    run.ok = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit &&
             process.exitCode() == 0;
    run.output = process.readAllStandardOutput();
    return run;
}

} // namespace lumra::testing
