// The INI store from arbitrary bytes: load, walk every section and key, read
// them as texts and numbers, change one, save, load the saved file again and
// compare. What the store read must survive its own save unchanged.

#include "FuzzSupport.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Errors.h"

#include <QHash>

using namespace lumra::fuzz;

namespace {

struct Image {
    QStringList sections;              // in store order, duplicates included
    QHash<QString, QStringList> lines; // the last section of each name
};

QStringList listOf(TTntStringList& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.Strings(i);
    return out;
}

Image imageOf(TTntMemIniFile& ini)
{
    Image image;
    TTntStringList names;
    ini.GetSectionNames(names);
    image.sections = listOf(names);
    for (const QString& name : std::as_const(image.sections)) {
        TTntStringList lines;
        ini.GetSectionLines(name, lines);
        image.lines.insert(simpleUpper(name), listOf(lines));
    }
    return image;
}

// Every key of every section, read back as text and as number.
void readEverything(TTntMemIniFile& ini, const Image& image)
{
    for (const QString& section : image.sections) {
        TTntStringList keys;
        ini.GetSectionKeys(section, keys);
        for (int i = 0; i < keys.Count(); ++i) {
            const QString key = keys.Strings(i);
            const QString value = ini.GetString(section, key, QStringLiteral("\x01missing"));
            check(!value.contains(QChar(0)) && !value.contains(u'\n') && !value.contains(u'\r'),
                  "a value holds no NUL and no line end", value);
            const int32_t number = ini.GetInteger(section, key, -7);
            if (number != -7)
                check(!value.trimmed().isEmpty(), "a number comes from a text", value);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchFile(QStringLiteral("store.ini"), data, size);
    try {
        TTntMemIniFile ini(path);
        const Image read = imageOf(ini);
        readEverything(ini, read);

        // One change through the public writer: a value copied from the file
        // (already in the store's trimmed form) under a new key of the first section.
        QString section = read.sections.isEmpty() ? QStringLiteral("Fuzz") : read.sections.front();
        const QStringList& first = read.lines.value(simpleUpper(section));
        const QString value = first.isEmpty() ? QStringLiteral("v") : first.back().section(u'=', 1);
        ini.PutString(section, QStringLiteral("FuzzKey"), value);
        const Image changed = imageOf(ini);
        check(ini.GetString(section, QStringLiteral("fuzzkey"), QString()) == value,
              "PutString is read back", value);

        ini.SaveFile();
        TTntMemIniFile again(path);
        const Image reread = imageOf(again);
        check(reread.sections == changed.sections, "section names survive a save",
              changed.sections.join(u'|') + QStringLiteral(" / ") + reread.sections.join(u'|'));
        for (auto it = changed.lines.cbegin(); it != changed.lines.cend(); ++it)
            check(reread.lines.value(it.key()) == it.value(), "section lines survive a save",
                  it.key());
        check(again.GetString(section, QStringLiteral("FuzzKey"), QString()) == value,
              "a put value survives a save", value);
    } catch (const lumra::Error&) {
        // A file refused as too large or unreadable: a clear error is the rule.
    }
    return 0;
}
