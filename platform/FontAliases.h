#pragma once

namespace lumra {

// The language files name the families Windows has for each script
// ("Microsoft YaHei", "Malgun Gothic", "Nirmala UI", "Ebrima"). Where the
// system does not have them, this binds each name to a free font of the same
// script, as the Liberation fonts stand in for Arial, so that the names count
// as installed and draw their script. Safe to call more than once.
void InstallFontAliases();

} // namespace lumra
