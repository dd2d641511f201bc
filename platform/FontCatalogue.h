#pragma once

#include <QString>

namespace lumra {

// "Installed" means a family of that name (any letter case) is known to Qt's
// font database, or fontconfig binds the name strongly to an installed
// family (the metric-compatible aliases: Arial to Liberation Sans, ...).
// The Windows logical name "MS Shell Dlg" stands for the system's UI font.
bool isFontFamilyInstalled(const QString& family);

} // namespace lumra
