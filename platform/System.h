#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The program's only calls outside Qt and the C++ library. Each system has its
// own form of these: platform/posix/System.cpp and platform/windows/System.cpp.
namespace lumra::sys {

// A file opened for reading with the system's own calls, which cost less than
// QFile's for a file read whole at once. Opening never waits (a pipe without a
// writer) and follows the name as given, also with characters outside ASCII.
class ReadOnlyFile {
public:
    enum class Status {
        Opened, // size() and isRegular() tell what it is
        Absent, // no such file, or a part of the path is not a folder
        Directory,
        Failed, // it exists but cannot be read (rights, locks, ...)
    };

    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    Status status() const { return m_status; }
    // A plain file, not a pipe, device or socket that could block or never end.
    bool isRegular() const { return m_regular; }
    qint64 size() const { return m_size; }
    // Up to wanted bytes into out; fewer at the end of the file, -1 on an error.
    qint64 read(char* out, qint64 wanted);

private:
    std::intptr_t m_handle = -1;
    Status m_status = Status::Failed;
    bool m_regular = false;
    qint64 m_size = 0;
};

// Maps the pages of a fresh buffer in one call before it is filled, where the
// system can; only a hint.
void prepareFreshPages(void* data, qsizetype bytes);

// Families that the system's font configuration puts in place of the given
// name for certain (Arial: Liberation Sans under fontconfig; the
// FontSubstitutes of Windows' registry), not the fallback of any unknown name.
QStringList fontSubstitutes(const QString& family);

// The Windows primary language identifier of the user's language.
int userLanguageId();

// Folders searched for language files after the program folder, and the
// user's own data folder.
QStringList sharedLanguageFolders(const QString& programFolder);
QString userDataFolder();

// Lets large blocks come from the heap and stay there (see Memory.h).
void keepLargeBlocksInHeap();

// Makes standard output and error reach the console the program was started
// from, when they go nowhere (a Windows program without a console of its own).
void useParentConsole();

} // namespace lumra::sys
