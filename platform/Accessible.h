#pragma once

namespace lumra {

// Tells screen readers what the program's own widgets are: a clickable
// label is a link that can be pressed, a picture is a graphic named after
// the application (a link when it opens one), and a plain button reports the
// answer it marks as checked. Called by the constructors of those widgets.
void installAccessibleInterfaces();

} // namespace lumra
