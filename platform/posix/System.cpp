// The POSIX form of the system calls (Linux and other Unix systems).
#include "platform/System.h"

#include "platform/Locale.h"

#include <QFile>
#include <QLocale>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib> // defines __GLIBC__ with the C library's headers

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumra::sys {

ReadOnlyFile::ReadOnlyFile(const QString& path)
{
    // O_NONBLOCK keeps the opening of a pipe from waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_status = errno == ENOENT || errno == ENOTDIR ? Status::Absent : Status::Failed;
        return;
    }
    m_handle = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        m_status = Status::Directory;
        return;
    }
    m_status = Status::Opened;
    m_regular = S_ISREG(info.st_mode);
    m_size = info.st_size;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
}

qint64 ReadOnlyFile::read(char* out, qint64 wanted)
{
    qint64 total = 0;
    while (total < wanted) {
        const ssize_t got = ::read(int(m_handle), out + total, size_t(wanted - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break; // the file shrank meanwhile
        total += got;
    }
    return total;
}

void prepareFreshPages(void* data, qsizetype bytes)
{
    // A first load in a new process otherwise takes a page fault for every
    // 4 KiB, which costs more than the reading and parsing together.
#ifdef MADV_POPULATE_WRITE
    const auto page = quintptr(4096);
    const quintptr begin = (quintptr(data) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(data) + quintptr(bytes)) & ~(page - 1);
    if (end > begin + page)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

QStringList fontSubstitutes(const QString& family)
{
    // Only strong and "same" bindings: the weak defaults are what every
    // unknown name falls back to.
    QStringList result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return result;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);

    FcPatternIter iter;
    FcPatternIterStart(pattern, &iter);
    do {
        const char* object = FcPatternIterGetObject(pattern, &iter);
        if (!object || qstrcmp(object, FC_FAMILY) != 0)
            continue;
        const int count = FcPatternIterValueCount(pattern, &iter);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding;
            if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) != FcResultMatch)
                continue;
            if (value.type == FcTypeString && binding != FcValueBindingWeak)
                result << QString::fromUtf8(reinterpret_cast<const char*>(value.u.s));
        }
    } while (FcPatternIterNext(pattern, &iter));
    FcPatternDestroy(pattern);
    return result;
}

int userLanguageId()
{
    // The first of these that is set decides, as it does for messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return primaryLanguageIdOfName(value);
    }
    return primaryLanguageId(QLocale::system());
}

QStringList sharedLanguageFolders(const QString& programFolder)
{
    Q_UNUSED(programFolder);
    QStringList folders;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QLatin1String("/lumra/languages");
    return folders;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1String("/lumra");
}

void keepLargeBlocksInHeap()
{
#if defined(__GLIBC__)
    // glibc's own ceilings on 64-bit systems: blocks up to 32 MiB from the
    // heap, and up to twice that left free at its top before it is returned.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void useParentConsole() {}

} // namespace lumra::sys
