#pragma once

namespace lumra {

// Makes every label of a right-to-left window read and align from the right,
// whatever its text begins with, as buttons and radio items already do. A
// label on its own takes its reading direction from its first letter, so that
// a text starting with a Latin word would be laid out left to right. Left-to-
// right windows are not touched. Installs an application style once; call it
// before the windows are made.
void MakeLabelsFollowLayoutDirection();

} // namespace lumra
