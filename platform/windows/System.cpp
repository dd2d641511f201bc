// The Windows form of the system calls.
#include "platform/System.h"

#include <QDir>

#include <cstdio>

#include <shlobj.h>
#include <windows.h>

namespace lumra::sys {

namespace {

// Windows' own form of a path, as the wide-character calls take it.
std::wstring nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path)
{
    // Others may go on writing, renaming or deleting it meanwhile, as on
    // POSIX; a folder opens only with backup semantics, so it can be told apart.
    const HANDLE h = CreateFileW(nativePath(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_status = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                           error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY
                       ? Status::Absent
                       : Status::Failed;
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(h);
    BY_HANDLE_FILE_INFORMATION info{};
    const DWORD type = GetFileType(h);
    if (type == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_status = Status::Directory;
        return;
    }
    m_status = Status::Opened;
    LARGE_INTEGER size{};
    m_regular = type == FILE_TYPE_DISK && GetFileSizeEx(h, &size);
    m_size = m_regular ? size.QuadPart : 0;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_handle != -1)
        CloseHandle(handleOf(m_handle));
}

qint64 ReadOnlyFile::read(char* out, qint64 wanted)
{
    qint64 total = 0;
    while (total < wanted) {
        const DWORD chunk = DWORD(qMin<qint64>(wanted - total, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(handleOf(m_handle), out + total, chunk, &got, nullptr))
            return -1;
        if (got == 0)
            break; // the file shrank meanwhile
        total += got;
    }
    return total;
}

void prepareFreshPages(void* data, qsizetype bytes)
{
    // Windows commits a fresh block's pages as they are touched; there is no
    // call that maps anonymous memory ahead.
    Q_UNUSED(data);
    Q_UNUSED(bytes);
}

QStringList fontSubstitutes(const QString& family)
{
    // Windows puts these names in place of a family it lacks ("MS Shell Dlg",
    // "Helv"); a value may end in ",<character set>".
    wchar_t value[LF_FACESIZE * 2] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(
            HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
            family.toStdWString().c_str(), RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    const QString substitute =
        QString::fromWCharArray(value).section(QLatin1Char(','), 0, 0).trimmed();
    return substitute.isEmpty() ? QStringList() : QStringList{substitute};
}

int userLanguageId()
{
    // The language of Windows' own texts; its low ten bits are the very
    // identifiers that language files carry.
    const int id = PRIMARYLANGID(GetUserDefaultUILanguage());
    return id ? id : 9;
}

namespace {

QString roamingAppData()
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}

} // namespace

QStringList sharedLanguageFolders(const QString& programFolder)
{
    QStringList folders;
    if (const QString data = roamingAppData(); !data.isEmpty())
        folders << data + QLatin1String("/Lumra/languages");
    folders << programFolder + QLatin1String("/languages");
    return folders;
}

QString userDataFolder()
{
    const QString data = roamingAppData();
    return data.isEmpty() ? QString() : data + QLatin1String("/Lumra");
}

void keepLargeBlocksInHeap()
{
    // Windows' heap keeps freed large blocks for the next print on its own.
}

void useParentConsole()
{
    // A GUI program started from a console has no standard output unless the
    // caller redirected it; it then writes into its parent's console.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

} // namespace lumra::sys
