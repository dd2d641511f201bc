// A language file as the program reads one: LoadLanguageFile, the header keys
// the language list reads, and LangText of every key of section Misc.

#include "FuzzSupport.h"
#include "localisation/IniLangUnicode.h"
#include "platform/Errors.h"

using namespace lumra::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchFile(QStringLiteral("fuzz.lng"), data, size);
    const QString misc = QStringLiteral("Misc");
    try {
        std::unique_ptr<TTntMemIniFile> store = LoadLanguageFile(path);
        check(store != nullptr, "an existing file gives a store");
        // The results of these header reads are dropped: they only have to get through whatever
        // the file holds.
        store->GetString(QStringLiteral("Language"), QStringLiteral("Language"),
                         QStringLiteral("Not Found"));
        store->GetInteger(QStringLiteral("Language"), QStringLiteral("ID"), -1);
        for (const char* key : {"FormsFontSizeBig", "FormsFontSizeSmall", "PrintFontSizeBig",
                                "PrintFontSizeSmall", "FontCharSet"})
            store->GetInteger(QStringLiteral("Font"), QLatin1String(key), 10);
        // The keys are listed before the store is moved into SetLangIni; from then on it is
        // reached through LangIni().
        TTntStringList keys;
        store->GetSectionKeys(misc, keys);
        SetLangIni(std::move(store));
        for (int i = 0; i < keys.Count(); ++i) {
            const QString key = keys.Strings(i);
            const QString raw = LangIni()->GetString(misc, key, QString());
            const QString text = LangText(QStringLiteral("default"), key);
            // For example, "a*|*b*|*c" holds two markers, so its text may have two line breaks but
            // not three.
            if (!raw.contains(QLatin1String("*|*")))
                check(text == raw, "a text without markers comes through unchanged", raw);
            else
                check(text.count(QLatin1String("\r\n")) <= raw.count(QLatin1String("*|*")),
                      "at most one line break per marker", raw);
        }
        // The file may itself define this key, so the result is not checked.
        LangText(QStringLiteral("default"), QStringLiteral("SNoSuchKey"));
        // The installed store outlives this call, so it is dropped before the next input.
        SetLangIni(nullptr);
    } catch (const lumra::Error&) {
        // The error may come after the store was installed, so it is dropped here too; a refused
        // file counts as a normal outcome.
        SetLangIni(nullptr);
    }
    return 0;
}
