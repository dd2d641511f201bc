#pragma once

// Files that no reader may take, made the way each system makes them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumra::testing {

// A name that opens as no plain file for as long as this lives. POSIX: a named
// pipe in the file's place, whose reading would wait for a writer. Windows
// keeps pipes out of folders; there the file is held open by another handle
// that shares nothing, as an editor or a virus scanner may hold it.
class BlockedFile {
public:
    // On Windows the file holds the given bytes, readable again after release().
    explicit BlockedFile(const QString& path, const QByteArray& bytes = "[Language]\r\nID=9\r\n")
    {
        QFile::remove(path);
#ifdef Q_OS_WIN
        m_handle = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                               GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        m_made = m_handle != INVALID_HANDLE_VALUE &&
                 WriteFile(m_handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
                 written == DWORD(bytes.size());
#else
        Q_UNUSED(bytes);
        m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
    }
    ~BlockedFile()
    {
        release();
    }
    BlockedFile(const BlockedFile&) = delete;
    BlockedFile& operator=(const BlockedFile&) = delete;

    bool made() const
    {
        return m_made;
    }
    // Lets go of the file where it was held; a pipe stays a pipe.
    void release()
    {
#ifdef Q_OS_WIN
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
#endif
    }

private:
    bool m_made = false;
#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#endif
};

// Whether file permissions bind this process: not for root, and not on
// Windows, whose read-only flag does not stop reading nor, on a folder,
// writing.
inline bool permissionsBind()
{
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() != 0;
#endif
}

} // namespace lumra::testing
