/*
 * Keeps one process-wide environment, which setEnvironment replaces by copy, and takes the
 * standard folders from the system layer.
 */
#include "platform/Environment.h"

#include "platform/Services.h"
#include "platform/System.h"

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
    return QStringList{programFolder} + sys::sharedLanguageFolders(programFolder);
}

QString standardUserDataFolder()
{
    return sys::userDataFolder();
}

const Environment& environment() { return current(); }

void setEnvironment(const Environment& env) { current() = env; }

Services& services()
{
    // A default environment has no services, so setEnvironment must supply them before the first
    // call.
    Q_ASSERT(current().services != nullptr);
    return *current().services;
}

} // namespace lumra
