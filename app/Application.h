#pragma once

#include <QImage>
#include <QList>

namespace lumra {

class Form;
struct Environment;

// Creates the six windows in their order (main, splash, test, results,
// description, info) for the given environment.
void CreateWindows(const Environment& env);
// Destroys them in reverse order and forgets the current language.
void DestroyWindows();
// The windows in creation order: the components of the application.
QList<Form*> ApplicationWindows();

// The organisation's logo, decoded once and shared by the windows that show it.
QImage LogoPicture();

// The whole program: windows, splash, event loop with the main window.
int RunProgram(const Environment& env);

} // namespace lumra
