#pragma once

#include <QString>

namespace lumra {

// "Installed" means a family of that name (any letter case) is known to Qt's
// font database, or the system's font configuration puts an installed family
// in its place for certain (fontconfig's metric-compatible aliases: Arial to
// Liberation Sans, ...; Windows' font substitutes).
// The Windows logical name "MS Shell Dlg" stands for the system's UI font.
bool isFontFamilyInstalled(const QString& family);

} // namespace lumra
