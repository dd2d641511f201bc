#pragma once

#include <QString>
#include <QStringList>

namespace lumra {

class Services;

// What the program is started with. main() fills it from the real system;
// a test fills it with a temporary folder, a chosen language and its own services.
struct Environment {
    QString programFolder;     // folder of the executable: language files, Custom.ini
    // Folders searched for language files, in this order; a file name found in an
    // earlier folder hides the same name in later ones. Empty: the program folder only.
    QStringList languageFolders;
    // The user's own data folder, where Custom.ini goes when the program folder is
    // read-only. Empty: the template is always written beside the program.
    QString userDataFolder;
    int languageId = 9;        // primary language identifier of the user's locale
    QStringList arguments;     // command-line arguments after the program name
    Services* services = nullptr;
};

// The folders for an installed copy: the program folder first. Then POSIX:
// lumra/languages under $XDG_DATA_HOME and under each folder of $XDG_DATA_DIRS;
// Windows: %APPDATA%\Lumra\languages, then the languages folder of the program.
QStringList standardLanguageFolders(const QString& programFolder);
// POSIX: $XDG_DATA_HOME/lumra, by default ~/.local/share/lumra.
// Windows: %APPDATA%\Lumra.
QString standardUserDataFolder();

// The environment of the running program; set once before the windows are created.
const Environment& environment();
void setEnvironment(const Environment& env);
Services& services();

} // namespace lumra
