#include "platform/FontCatalogue.h"

#include "platform/System.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace lumra {

namespace {

bool knownToQt(const QString& family)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool isFontFamilyInstalled(const QString& family)
{
    if (family.trimmed().isEmpty())
        return false;
    if (family.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
        family.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0)
        return true;
    if (knownToQt(family))
        return true;
    const QStringList substitutes = sys::fontSubstitutes(family);
    for (const QString& s : substitutes) {
        if (s.compare(family, Qt::CaseInsensitive) != 0 && knownToQt(s)) {
            // Qt then draws the name with the family the system puts in its
            // place, also where its font database is not the system's (the
            // offscreen platform on Windows reads font files alone).
            if (!QFont::substitutes(family).contains(s))
                QFont::insertSubstitution(family, s);
            return true;
        }
    }
    return false;
}

} // namespace lumra
