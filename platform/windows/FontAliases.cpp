#include "platform/FontAliases.h"

namespace lumra {

void InstallFontAliases()
{
    // Windows has these families itself.
}

} // namespace lumra
