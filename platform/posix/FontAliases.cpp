#include "platform/FontAliases.h"

#include <fontconfig/fontconfig.h>

namespace lumra {

namespace {

// "same" binding: the stand-in counts as the family itself, as for Arial.
constexpr char Aliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>Microsoft YaHei</family>
    <accept><family>Noto Sans CJK SC</family></accept></alias>
  <alias binding="same"><family>Malgun Gothic</family>
    <accept><family>Noto Sans CJK KR</family></accept></alias>
  <alias binding="same"><family>Nirmala UI</family>
    <accept><family>Noto Sans Devanagari</family></accept></alias>
  <alias binding="same"><family>Mangal</family>
    <accept><family>Noto Sans Devanagari</family></accept></alias>
  <alias binding="same"><family>Ebrima</family>
    <accept><family>Noto Sans Ethiopic</family><family>Abyssinica SIL</family></accept></alias>
  <alias binding="same"><family>Nyala</family>
    <accept><family>Noto Sans Ethiopic</family><family>Abyssinica SIL</family></accept></alias>
</fontconfig>
)";

} // namespace

void InstallFontAliases()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Added to the configuration in use, before the rules of the system's
    // own files take any of these names; a failure leaves the fallbacks.
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(Aliases),
                                   FcFalse);
}

} // namespace lumra
