#include "platform/Environment.h"

#include "platform/Services.h"

#include <QStandardPaths>
#include <QtGlobal>

namespace lumra {

namespace {
Environment& current()
{
    static Environment env;
    return env;
}
} // namespace

QStringList standardLanguageFolders(const QString& programFolder)
{
    QStringList folders{programFolder};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QLatin1String("/lumra/languages");
    return folders;
}

QString standardUserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1String("/lumra");
}

const Environment& environment() { return current(); }

void setEnvironment(const Environment& env) { current() = env; }

Services& services()
{
    Q_ASSERT(current().services != nullptr);
    return *current().services;
}

} // namespace lumra
