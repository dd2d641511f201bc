// Remakes the shipped language files from the program's own translation
// template: Nederlands.lng repeats the built-in texts (with a few Dutch
// corrections of design texts), and every <File>.windows.txt with its
// <File>.source.txt beside it gives <File>.lng.
//
//   lumra_makelanguages <languages folder>
//
// <File>.windows.txt: UTF-8, ";" comments, a [Language] and a [Font] section
// with exactly the header keys below, then every window section and key of the
// template plus the two lines of the info window that name the makers.
// <File>.source.txt: UTF-8, KEY=value for every text of section Misc, "*|*"
// for a line break. A missing, extra or repeated key stops the run before
// anything is written.

#include "app/Application.h"
#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Environment.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// The template run shows its message, prints where it wrote and asks to quit;
// here all of that goes unseen.
class QuietServices : public lumra::DesktopServices {
public:
    QStringList errors;
    void showMessage(QWidget*, const QString&, const QString&) override {}
    void showError(QWidget*, const QString& text) override { errors << text; }
    void requestQuit() override {}
    void writeOutput(const QString&) override {}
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

const QString LanguageSection = QStringLiteral("Language");
const QString FontSection = QStringLiteral("Font");
const QString AboutSection = QStringLiteral("frmAbout");

// The header every language file carries, in the order it is written; the
// integer keys must hold whole numbers.
struct HeaderKey {
    const char* section;
    const char* key;
    bool integer;
};
constexpr HeaderKey HeaderKeys[] = {
    {"Language", "Language", false},      {"Language", "ID", true},
    {"Language", "ApplicationTitle", false}, {"Font", "FormsFontName", false},
    {"Font", "FontCharSet", true},        {"Font", "FormsFontSizeSmall", true},
    {"Font", "FormsFontSizeBig", true},   {"Font", "PrintFontName", false},
    {"Font", "PrintFontSizeSmall", true}, {"Font", "PrintFontSizeBig", true},
    {"Font", "BiDi", false},
};

// The info window names its makers in two labels that the template leaves out
// (the program fills "out" labels itself elsewhere, not these two), so a
// language would otherwise show them in Dutch.
const char* const MakerKeys[] = {"frmAbout.outLblProgrammerName.Caption",
                                 "frmAbout.outLblProgrammerEmail.Caption"};

// Design texts that Dutch corrects without changing the built-in ones: a misspelled title,
// the usual word for quitting a program (the test window keeps "Stoppen" for abandoning a
// run) and the usual Dutch scale ends, which the help repeats.
const QList<QPair<QString, QString>> DutchCorrections = {
    {QStringLiteral("frmTestResults.Caption"), QStringLiteral("Testresultaat")},
    {QStringLiteral("frmMain.btnClose.Caption"), QStringLiteral("Afsluiten")},
    {QStringLiteral("frmTest.Label2.Caption"), QStringLiteral("Helemaal mee oneens")},
    {QStringLiteral("frmTest.Label3.Caption"), QStringLiteral("Helemaal mee eens")},
};

QString keyOf(const QString& section, const QString& key)
{
    return section.toUpper() + QLatin1Char('\n') + key.toUpper();
}

QString shown(const QString& key)
{
    return QString(key).replace(QLatin1Char('\n'), QLatin1Char('/'));
}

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
    const QStringList makers = {frmAbout->outLblProgrammerName->text(),
                                frmAbout->outLblProgrammerEmail->text()};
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
    // The maker lines stand where their labels stand, after the version line.
    for (Section& section : sections) {
        if (section.name != AboutSection)
            continue;
        qsizetype at = section.lines.size();
        for (qsizetype i = 0; i < section.lines.size(); ++i) {
            if (section.lines.at(i).key == QLatin1String("frmAbout.lblDesc1.Caption"))
                at = i + 1;
        }
        for (int m = 1; m >= 0; --m)
            section.lines.insert(at, {QString::fromLatin1(MakerKeys[m]), makers.at(m)});
    }
    if (sections.isEmpty())
        problems << QStringLiteral("the program wrote no template");
    return sections;
}

// "[section]" and key=value lines in UTF-8; lines before a header are Misc.
// Values are kept untrimmed: a trailing space matters (see fileValue).
QHash<QString, QString> readTranslations(const QString& path)
{
    QHash<QString, QString> into;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("cannot read ") + path;
        return into;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        problems << path + QStringLiteral(": not UTF-8");
        return into;
    }
    QString section = QStringLiteral("Misc");
    int number = 0;
    for (QString raw : text.split(QLatin1Char('\n'))) {
        ++number;
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString line = raw.trimmed();
        const QString where = path + QLatin1Char(':') + QString::number(number) + QStringLiteral(": ");
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq < 0 || raw.left(eq).trimmed().isEmpty()) {
            problems << where + QStringLiteral("not a key line: ") + line;
            continue;
        }
        const QString k = keyOf(section, raw.left(eq).trimmed());
        if (into.contains(k))
            problems << where + QStringLiteral("repeats ") + shown(k);
        into.insert(k, raw.mid(eq + 1));
    }
    return into;
}

// A language file cannot keep spaces at either end of a value. A text that
// ends in a space runs straight on into the next one (gifts 11 and 18: the
// description and its field part); a paragraph break keeps them apart.
QString fileValue(const QString& where, QString value)
{
    value.remove(QLatin1Char('\r'));
    if (value.contains(QLatin1Char('\n')))
        problems << where + QStringLiteral(": line break in a value");
    if (!value.isEmpty() && value.front().isSpace())
        problems << where + QStringLiteral(": value begins with a space");
    if (!value.isEmpty() && value.back().isSpace()) {
        while (!value.isEmpty() && value.back().isSpace())
            value.chop(1);
        value += QStringLiteral("*|**|*");
    }
    return value;
}

// The [Language] and [Font] lines of a translation, in the order of HeaderKeys.
QList<Section> header(const QHash<QString, QString>& translations, const QString& language)
{
    QList<Section> sections = {{LanguageSection, {}}, {FontSection, {}}};
    for (const HeaderKey& h : HeaderKeys) {
        const QString section = QString::fromLatin1(h.section);
        const QString key = QString::fromLatin1(h.key);
        const QString value = translations.value(keyOf(section, key)).trimmed();
        if (!translations.contains(keyOf(section, key)) || value.isEmpty()) {
            problems << language + QStringLiteral(": no value for ") + section + '/' + key;
            continue;
        }
        bool whole = true;
        if (h.integer)
            value.toInt(&whole);
        if (!whole)
            problems << language + QStringLiteral(": not a whole number: ") + section + '/' + key;
        sections[section == FontSection ? 1 : 0].lines.append({key, value});
    }
    return sections;
}

// Whether a text ends in a space, and how many line breaks it ends with, once
// it stands in a file: there a closing space is a paragraph break, which is
// also how the template gives it.
QPair<bool, int> ending(QString value)
{
    if (!value.isEmpty() && value.back().isSpace()) {
        while (!value.isEmpty() && value.back().isSpace())
            value.chop(1);
        value += QStringLiteral("*|**|*");
    }
    const QString marker = QStringLiteral("*|*");
    int breaks = 0;
    qsizetype end = value.size();
    while (end >= marker.size() && QStringView(value).mid(end - marker.size(), marker.size()) == marker) {
        ++breaks;
        end -= marker.size();
    }
    return {!value.isEmpty() && value.back().isSpace(), breaks};
}

// The template's sections with every value taken from the translations; a
// translation ends the way the built-in text ends, or the texts that are shown
// one after another would run together or fall apart.
QList<Section> translated(QList<Section> sections, const QHash<QString, QString>& translations,
                          const QString& language)
{
    QSet<QString> used;
    for (const HeaderKey& h : HeaderKeys)
        used.insert(keyOf(QString::fromLatin1(h.section), QString::fromLatin1(h.key)));
    for (Section& section : sections) {
        for (Line& line : section.lines) {
            const QString k = keyOf(section.name, line.key);
            const QString where = language + QStringLiteral(": ") + section.name + '/' + line.key;
            if (!translations.contains(k)) {
                problems << where + QStringLiteral(": no translation");
                continue;
            }
            const QString value = translations.value(k);
            if (ending(value) != ending(line.value))
                problems << where + QStringLiteral(": ends differently from the Dutch text");
            line.value = value;
            used.insert(k);
        }
    }
    for (auto it = translations.cbegin(); it != translations.cend(); ++it) {
        if (!used.contains(it.key()))
            problems << language + QStringLiteral(": not a key of the template: ") + shown(it.key());
    }
    return sections;
}

// Values as a language file can hold them; problems are noted.
QList<Section> forFile(QList<Section> sections, const QString& language)
{
    for (Section& section : sections) {
        for (Line& line : section.lines)
            line.value = fileValue(language + QStringLiteral(": ") + section.name + '/' + line.key,
                                   line.value);
    }
    return sections;
}

void writeLanguage(const QString& path, const QList<Section>& sections)
{
    QFile::remove(path);
    TTntMemIniFile out(path);
    for (const Section& section : sections) {
        for (const Line& line : section.lines)
            out.PutString(section.name, line.key, line.value);
    }
    out.SaveFile();
}

QList<Section> dutchHeader()
{
    const auto text = [](const char* s) { return QString::fromLatin1(s); };
    return {{LanguageSection,
             {{text("Language"), text("Nederlands")},
              {text("ID"), text("19")},
              {text("ApplicationTitle"), text("Lumra")}}},
            {FontSection,
             {{text("FormsFontName"), text("Arial")},
              {text("FontCharSet"), text("0")},
              {text("FormsFontSizeSmall"), text("10")},
              {text("FormsFontSizeBig"), text("12")},
              {text("PrintFontName"), text("Arial")},
              {text("PrintFontSizeSmall"), text("15")},
              {text("PrintFontSizeBig"), text("17")},
              {text("BiDi"), text("LtoR")}}}};
}

QList<Section> dutch(QList<Section> sections)
{
    for (Section& section : sections) {
        for (Line& line : section.lines) {
            for (const auto& [key, value] : DutchCorrections) {
                if (line.key == key)
                    line.value = value;
            }
        }
    }
    return dutchHeader() + forFile(sections, QStringLiteral("Nederlands"));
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
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        const QList<Section> sections = makeTemplate();
        QList<QPair<QString, QList<Section>>> files;
        files.append({folder.filePath(QStringLiteral("Nederlands.lng")), dutch(sections)});
        const QString windowsEnd = QStringLiteral(".windows.txt");
        const QString sourceEnd = QStringLiteral(".source.txt");
        for (const QString& entry :
             folder.entryList({QStringLiteral("*") + windowsEnd}, QDir::Files, QDir::Name)) {
            const QString language = entry.chopped(windowsEnd.size());
            if (!folder.exists(language + sourceEnd)) {
                problems << language + sourceEnd + QStringLiteral(" is missing");
                continue;
            }
            QHash<QString, QString> texts = readTranslations(folder.filePath(entry));
            const QHash<QString, QString> misc =
                readTranslations(folder.filePath(language + sourceEnd));
            for (auto it = misc.cbegin(); it != misc.cend(); ++it) {
                if (texts.contains(it.key()))
                    problems << language + QStringLiteral(": both files give ") + shown(it.key());
                texts.insert(it.key(), it.value());
            }
            files.append({folder.filePath(language + QStringLiteral(".lng")),
                          header(texts, language) +
                              forFile(translated(sections, texts, language), language)});
        }
        for (const QString& entry :
             folder.entryList({QStringLiteral("*") + sourceEnd}, QDir::Files, QDir::Name)) {
            if (!folder.exists(entry.chopped(sourceEnd.size()) + windowsEnd))
                problems << entry.chopped(sourceEnd.size()) + windowsEnd +
                                QStringLiteral(" is missing");
        }
        // Nothing is written unless every file can be made whole.
        if (problems.isEmpty()) {
            for (const auto& [path, content] : files)
                writeLanguage(path, content);
        }
    } catch (const std::exception& e) {
        problems << QString::fromLocal8Bit(e.what());
    }
    QTextStream err(stderr);
    for (const QString& problem : problems)
        err << problem << '\n';
    return problems.isEmpty() ? 0 : 1;
}
