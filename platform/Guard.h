#pragma once

#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/Services.h"

#include <exception>

class QWidget;

namespace lumra {

// Runs one user action; an error it raises ends the action and is shown in
// the standard error report instead of unwinding through the event loop.
// Returns false when the action failed.
template <class Action> bool runGuarded(QWidget* parent, Action&& action)
{
    try {
        action();
        return true;
    } catch (const Error& e) {
        services().showError(parent, e.message());
    } catch (const std::exception& e) {
        services().showError(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace lumra
