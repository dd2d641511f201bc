#pragma once

#include <QString>
#include <QStringList>

namespace lumra {

class Services;

// What the program is started with. main() fills it from the real system;
// a test fills it with a temporary folder, a chosen language and its own services.
struct Environment {
    QString programFolder;     // folder of the executable: language files, Custom.ini
    int languageId = 9;        // primary language identifier of the user's locale
    QStringList arguments;     // command-line arguments after the program name
    Services* services = nullptr;
};

// The environment of the running program; set once before the windows are created.
const Environment& environment();
void setEnvironment(const Environment& env);
Services& services();

} // namespace lumra
