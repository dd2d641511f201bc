// Windows' offscreen platform, on which the tests run, finds fonts only in a
// folder and knows nothing of the system's font substitutes (under Wine,
// Liberation Sans for Arial, the Noto fonts for the families of other
// scripts), which the windows platform follows. They go into Qt's own
// substitution table at start, so that a family resolves as in the program.

#include <QCoreApplication>
#include <QFont>
#include <QSettings>
#include <QStringList>

namespace {

void useSystemFontSubstitutes()
{
    const QSettings substitutes(
        QStringLiteral(
            "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"),
        QSettings::NativeFormat);
    // A name may carry a character set after a comma ("Arial CE,238").
    const auto family = [](const QString& name) { return name.section(QLatin1Char(','), 0, 0); };
    for (const QString& name : substitutes.childKeys())
        QFont::insertSubstitution(family(name), family(substitutes.value(name).toString()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useSystemFontSubstitutes)
