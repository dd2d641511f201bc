#include "IniLangUnicode.h"

#include <QFileInfo>

namespace {

std::unique_ptr<TTntMemIniFile>& currentStore()
{
    static std::unique_ptr<TTntMemIniFile> store;
    return store;
}

} // namespace

TTntMemIniFile* LangIni()
{
    return currentStore().get();
}

void SetLangIni(std::unique_ptr<TTntMemIniFile> store)
{
    currentStore() = std::move(store);
}

std::unique_ptr<TTntMemIniFile> LoadLanguageFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return nullptr;
    return std::make_unique<TTntMemIniFile>(fileName, TTntFileEncodings::UnicodeUtf8OrAnsi);
}

QString LangText(const QString& defaultText, const QString& key)
{
    TTntMemIniFile* ini = LangIni();
    if (!ini)
        return defaultText;

    static const QString marker = QStringLiteral("*|*");
    static const QString lineBreak = QStringLiteral("\r\n");
    const QString text = ini->GetString(QStringLiteral("Misc"), key, QString());
    qsizetype pos = text.indexOf(marker);
    if (pos < 0)
        return text;

    // Walks with an offset instead of cutting the text, so that a value full
    // of markers stays linear. Leading empty pieces are dropped while the
    // result is still empty.
    QString result;
    qsizetype from = 0;
    while (pos >= 0) {
        const QStringView piece = QStringView(text).mid(from, pos - from);
        if (!result.isEmpty())
            result += lineBreak;
        result += piece;
        from = pos + marker.size();
        pos = text.indexOf(marker, from);
    }
    result += lineBreak;
    result += QStringView(text).mid(from);
    return result;
}
