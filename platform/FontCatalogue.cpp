#include "platform/FontCatalogue.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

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

// Families that fontconfig's configuration puts in place of the name with a
// strong or "same" binding; the weak defaults every unknown name falls back
// to are left out.
QStringList strongSubstitutes(const QString& family)
{
    QStringList result;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return result;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);

    FcPatternIter iter;
    FcPatternIterStart(pattern, &iter);
    do {
        const char* object = FcPatternIterGetObject(pattern, &iter);
        if (!object || qstrcmp(object, FC_FAMILY) != 0)
            continue;
        const int count = FcPatternIterValueCount(pattern, &iter);
        for (int i = 0; i < count; ++i) {
            FcValue value;
            FcValueBinding binding;
            if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) != FcResultMatch)
                continue;
            if (value.type == FcTypeString && binding != FcValueBindingWeak)
                result << QString::fromUtf8(reinterpret_cast<const char*>(value.u.s));
        }
    } while (FcPatternIterNext(pattern, &iter));
    FcPatternDestroy(pattern);
    return result;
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
    const QStringList substitutes = strongSubstitutes(family);
    for (const QString& s : substitutes) {
        if (s.compare(family, Qt::CaseInsensitive) != 0 && knownToQt(s))
            return true;
    }
    return false;
}

} // namespace lumra
