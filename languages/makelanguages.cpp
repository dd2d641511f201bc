// Remakes the shipped language files from the program's own translation
// template: Nederlands.lng repeats the built-in texts, English.lng puts in the
// translations of English.windows.txt and English.source.txt.
//
//   lumra_makelanguages <languages folder>

#include "app/Application.h"
#include "app/UfrmMain.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Environment.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// The template run shows its message and asks to quit; here both go unseen.
class QuietServices : public lumra::DesktopServices {
public:
    QStringList errors;
    void showMessage(QWidget*, const QString&, const QString&) override {}
    void showError(QWidget*, const QString& text) override { errors << text; }
    void requestQuit() override {}
};

struct Line {
    QString key;
    QString value;
};
struct Section {
    QString name;
    QList<Line> lines;
};

QStringList problems;

QList<Section> makeTemplate()
{
    QTemporaryDir scratch;
    QuietServices services;
    lumra::Environment env;
    env.programFolder = scratch.path();
    env.languageId = 19;
    env.arguments = {QStringLiteral("-FillCustomIni")};
    env.services = &services;
    lumra::CreateWindows(env);
    frmMain->show();
    lumra::DestroyWindows();
    problems << services.errors;

    // Read as written, not through the store, which would trim the values.
    QList<Section> sections;
    QFile custom(scratch.filePath(QStringLiteral("Custom.ini")));
    if (!custom.open(QIODevice::ReadOnly))
        return sections;
    const QByteArray bytes = custom.readAll().mid(2);
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append({line.mid(1, line.size() - 2), {}});
        } else if (!sections.isEmpty()) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            sections.last().lines.append({line.left(eq), line.mid(eq + 1)});
        }
    }
    if (sections.isEmpty())
        problems << QStringLiteral("the program wrote no template");
    return sections;
}

QString keyOf(const QString& section, const QString& key)
{
    return section.toUpper() + QLatin1Char('\n') + key.toUpper();
}

// "[section]" and key=value lines in UTF-8; lines before a header are Misc.
void readTranslations(const QString& path, QHash<QString, QString>& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        problems << QStringLiteral("cannot read ") + path;
        return;
    }
    QString section = QStringLiteral("Misc");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            problems << path + QStringLiteral(": not a key line: ") + line;
            continue;
        }
        // The value is taken untrimmed: its own trailing space matters below.
        const qsizetype rawEq = raw.indexOf(QLatin1Char('='));
        into.insert(keyOf(section, raw.left(rawEq).trimmed()), raw.mid(rawEq + 1));
    }
}

// A language file cannot keep spaces at either end of a value. A text that
// ends in a space runs straight on into the next one (gifts 11 and 18: the
// description and its field part); a paragraph break keeps them apart.
QString fileValue(const QString& section, const QString& key, QString value)
{
    value.remove(QLatin1Char('\r'));
    if (value.contains(QLatin1Char('\n')))
        problems << section + '/' + key + QStringLiteral(": line break in a value");
    if (!value.isEmpty() && value.front().isSpace())
        problems << section + '/' + key + QStringLiteral(": value begins with a space");
    if (!value.isEmpty() && value.back().isSpace()) {
        while (!value.isEmpty() && value.back().isSpace())
            value.chop(1);
        value += QStringLiteral("*|**|*");
    }
    return value;
}

// The template's sections with every value taken from the translations.
QList<Section> translated(QList<Section> sections, const QHash<QString, QString>& translations,
                          const QString& language)
{
    QSet<QString> used;
    for (Section& section : sections) {
        for (Line& line : section.lines) {
            const QString k = keyOf(section.name, line.key);
            if (!translations.contains(k))
                problems << language + QStringLiteral(": no translation for ") + section.name +
                                QLatin1Char('/') + line.key;
            line.value = translations.value(k);
            used.insert(k);
        }
    }
    for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
        if (!used.contains(it.key()))
            problems << language + QStringLiteral(": not a key of the template: ") +
                            QString(it.key()).replace(QLatin1Char('\n'), QLatin1Char('/'));
    }
    return sections;
}

void writeLanguage(const QString& path, const QString& name, int id, const QList<Section>& sections)
{
    QFile::remove(path);
    TTntMemIniFile out(path);
    const QString language = QStringLiteral("Language");
    out.PutString(language, QStringLiteral("Language"), name);
    out.PutInteger(language, QStringLiteral("ID"), id);
    out.PutString(language, QStringLiteral("ApplicationTitle"), QStringLiteral("Lumra"));
    const QString font = QStringLiteral("Font");
    out.PutString(font, QStringLiteral("FormsFontName"), QStringLiteral("Arial"));
    out.PutInteger(font, QStringLiteral("FontCharSet"), 0);
    out.PutInteger(font, QStringLiteral("FormsFontSizeSmall"), 10);
    out.PutInteger(font, QStringLiteral("FormsFontSizeBig"), 12);
    out.PutString(font, QStringLiteral("PrintFontName"), QStringLiteral("Arial"));
    out.PutInteger(font, QStringLiteral("PrintFontSizeSmall"), 15);
    out.PutInteger(font, QStringLiteral("PrintFontSizeBig"), 17);
    out.PutString(font, QStringLiteral("BiDi"), QStringLiteral("LtoR"));
    for (const Section& section : sections) {
        for (const Line& line : section.lines)
            out.PutString(section.name, line.key, line.value);
    }
    out.SaveFile();
}

// Values as a language file can hold them; problems are noted.
QList<Section> forFile(QList<Section> sections)
{
    for (Section& section : sections) {
        for (Line& line : section.lines)
            line.value = fileValue(section.name, line.key, line.value);
    }
    return sections;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: lumra_makelanguages <languages folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        const QList<Section> sections = makeTemplate();
        QHash<QString, QString> english;
        readTranslations(folder + QStringLiteral("/English.windows.txt"), english);
        readTranslations(folder + QStringLiteral("/English.source.txt"), english);
        const QList<Section> dutch = forFile(sections);
        const QList<Section> translation = forFile(translated(sections, english, "English"));
        // Nothing is written unless both files can be made whole.
        if (problems.isEmpty()) {
            writeLanguage(folder + QStringLiteral("/Nederlands.lng"), QStringLiteral("Nederlands"),
                          19, dutch);
            writeLanguage(folder + QStringLiteral("/English.lng"), QStringLiteral("English"), 9,
                          translation);
        }
    } catch (const std::exception& e) {
        problems << QString::fromLocal8Bit(e.what());
    }
    QTextStream err(stderr);
    for (const QString& problem : problems)
        err << problem << '\n';
    return problems.isEmpty() ? 0 : 1;
}
