#include "platform/Environment.h"

#include "platform/Services.h"

#include <QtGlobal>

namespace lumra {

namespace {
Environment& current()
{
    static Environment env;
    return env;
}
} // namespace

const Environment& environment() { return current(); }

void setEnvironment(const Environment& env) { current() = env; }

Services& services()
{
    Q_ASSERT(current().services != nullptr);
    return *current().services;
}

} // namespace lumra
