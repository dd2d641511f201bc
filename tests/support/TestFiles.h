#pragma once

// Small helpers the tests share for files and application-wide settings.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

namespace lumra::testing {

// The bytes of a saved language file: FF FE, then each line in UTF-16 LE with CR LF.
inline QByteArray utf16le(const QStringList& lines)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString& line : lines) {
        for (const QChar c : line + QStringLiteral("\r\n")) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    return bytes;
}

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the application's layout direction for one scope.
class LayoutDirectionGuard {
public:
    explicit LayoutDirectionGuard(Qt::LayoutDirection direction)
        : m_previous(QGuiApplication::layoutDirection())
    {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~LayoutDirectionGuard() { QGuiApplication::setLayoutDirection(m_previous); }
    LayoutDirectionGuard(const LayoutDirectionGuard&) = delete;
    LayoutDirectionGuard& operator=(const LayoutDirectionGuard&) = delete;

private:
    Qt::LayoutDirection m_previous;
};

} // namespace lumra::testing
