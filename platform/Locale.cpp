#include "platform/Locale.h"

#include "platform/System.h"

#include <QHash>
#include <QtGlobal>

namespace lumra {

namespace {

struct LanguageEntry {
    int id;
    const char* code; // ISO 639-1 where there is one, else ISO 639-2 or 639-3
};

// Every Windows primary language identifier (the LANG_* values and the
// primary parts of the documented locale identifiers) that has an ISO 639
// code. Where several languages share one identifier, the first one listed
// is the language that the identifier stands for.
constexpr LanguageEntry Languages[] = {
    {0x01, "ar"},  {0x02, "bg"},  {0x03, "ca"},  {0x04, "zh"},  {0x05, "cs"},  {0x06, "da"},
    {0x07, "de"},  {0x08, "el"},  {0x09, "en"},  {0x0a, "es"},  {0x0b, "fi"},  {0x0c, "fr"},
    {0x0d, "he"},  {0x0e, "hu"},  {0x0f, "is"},  {0x10, "it"},  {0x11, "ja"},  {0x12, "ko"},
    {0x13, "nl"},  {0x14, "nb"},  {0x14, "nn"},  {0x14, "no"},  {0x15, "pl"},  {0x16, "pt"},
    {0x17, "rm"},  {0x18, "ro"},  {0x19, "ru"},  {0x1a, "hr"},  {0x1a, "sr"},  {0x1a, "bs"},
    {0x1b, "sk"},  {0x1c, "sq"},  {0x1d, "sv"},  {0x1e, "th"},  {0x1f, "tr"},  {0x20, "ur"},
    {0x21, "id"},  {0x22, "uk"},  {0x23, "be"},  {0x24, "sl"},  {0x25, "et"},  {0x26, "lv"},
    {0x27, "lt"},  {0x28, "tg"},  {0x29, "fa"},  {0x2a, "vi"},  {0x2b, "hy"},  {0x2c, "az"},
    {0x2d, "eu"},  {0x2e, "hsb"}, {0x2e, "dsb"}, {0x2f, "mk"},  {0x30, "st"},  {0x31, "ts"},
    {0x32, "tn"},  {0x33, "ve"},  {0x34, "xh"},  {0x35, "zu"},  {0x36, "af"},  {0x37, "ka"},
    {0x38, "fo"},  {0x39, "hi"},  {0x3a, "mt"},  {0x3b, "se"},  {0x3b, "smj"}, {0x3b, "sma"},
    {0x3b, "sms"}, {0x3b, "smn"}, {0x3c, "ga"},  {0x3d, "yi"},  {0x3e, "ms"},  {0x3f, "kk"},
    {0x40, "ky"},  {0x41, "sw"},  {0x42, "tk"},  {0x43, "uz"},  {0x44, "tt"},  {0x45, "bn"},
    {0x46, "pa"},  {0x47, "gu"},  {0x48, "or"},  {0x49, "ta"},  {0x4a, "te"},  {0x4b, "kn"},
    {0x4c, "ml"},  {0x4d, "as"},  {0x4e, "mr"},  {0x4f, "sa"},  {0x50, "mn"},  {0x51, "bo"},
    {0x52, "cy"},  {0x53, "km"},  {0x54, "lo"},  {0x55, "my"},  {0x56, "gl"},  {0x57, "kok"},
    {0x58, "mni"}, {0x59, "sd"},  {0x5a, "syr"}, {0x5b, "si"},  {0x5c, "chr"}, {0x5d, "iu"},
    {0x5e, "am"},  {0x5f, "tzm"}, {0x5f, "zgh"}, {0x60, "ks"},  {0x61, "ne"},  {0x62, "fy"},
    {0x63, "ps"},  {0x64, "fil"}, {0x64, "tl"}, {0x65, "dv"},  {0x66, "bin"}, {0x67, "ff"},  {0x68, "ha"},
    {0x69, "ibb"}, {0x6a, "yo"},  {0x6b, "qu"},  {0x6b, "quz"}, {0x6c, "nso"}, {0x6d, "ba"},
    {0x6e, "lb"},  {0x6f, "kl"},  {0x70, "ig"},  {0x71, "kr"},  {0x72, "om"},  {0x73, "ti"},
    {0x74, "gn"},  {0x75, "haw"}, {0x76, "la"},  {0x77, "so"},  {0x78, "ii"},  {0x79, "pap"},
    {0x7a, "arn"}, {0x7c, "moh"}, {0x7e, "br"},  {0x80, "ug"},  {0x81, "mi"},  {0x82, "oc"},
    {0x83, "co"},  {0x84, "gsw"}, {0x85, "sah"}, {0x86, "quc"}, {0x87, "rw"},  {0x88, "wo"},
    {0x8c, "prs"}, {0x91, "gd"},  {0x92, "ckb"}, {0x92, "ku"},
};

constexpr int English = 0x09;

const QHash<QString, int>& idsByCode()
{
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> h;
        for (const LanguageEntry& e : Languages)
            h.insert(QString::fromLatin1(e.code), e.id);
        return h;
    }();
    return ids;
}

int idOfCode(const QString& code)
{
    return idsByCode().value(code.toLower(), 0);
}

} // namespace

int primaryLanguageId(const QLocale& locale)
{
    const int id = idOfCode(QLocale::languageToCode(locale.language()));
    return id ? id : English;
}

int primaryLanguageIdOfName(const QString& localeName)
{
    // "sr_RS.UTF-8@latin": the language is what stands before the territory,
    // the code set and the modifier.
    qsizetype end = 0;
    while (end < localeName.size() && localeName.at(end).isLetter())
        ++end;
    if (const int id = idOfCode(localeName.left(end)))
        return id;
    // Older or three-letter codes that Qt knows under another one ("iw", "nld").
    return primaryLanguageId(QLocale(localeName.left(end)));
}

int userPrimaryLanguageId()
{
    return sys::userLanguageId();
}

QString languageCodeOf(int primaryLanguageId)
{
    for (const LanguageEntry& e : Languages) {
        if (e.id == primaryLanguageId)
            return QString::fromLatin1(e.code);
    }
    return QString();
}

} // namespace lumra
