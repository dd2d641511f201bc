#include "platform/QtTranslations.h"

#include "platform/Locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace lumra {

QString UseQtTranslations(int primaryLanguageId)
{
    static std::unique_ptr<QTranslator> current;
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QString code = languageCodeOf(primaryLanguageId);
    if (code.isEmpty())
        return QString();
    // The locale of a bare language code is its most likely country ("pt"
    // gives pt_BR, "zh" zh_CN), whose file Qt ships when there is no plain one.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return QString();
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    return current->filePath();
}

} // namespace lumra
