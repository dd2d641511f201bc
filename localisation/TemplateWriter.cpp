#include "localisation/TemplateWriter.h"

#include "localisation/FormTranslation.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/BoundedRead.h"
#include "platform/Errors.h"
#include "platform/Form.h"
#include "platform/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <utility>

namespace {

const QString Misc = QStringLiteral("Misc");
const QString Continuation = QStringLiteral("bis");
const QString LineBreakMarker = QStringLiteral("*|*");

QString trimmed(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin).toString();
}

// Locale-independent simple upper case, one code unit for one, as the store
// compares names.
QString upperCase(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text)
        *out++ = QChar(QChar::toUpper(c.unicode()));
    return result;
}

// Every run of two or more apostrophes becomes a single one.
QString collapseApostrophes(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\'' && i > 0 && text[i - 1] == u'\'')
            continue;
        result.append(text[i]);
    }
    return result;
}

// Everything from a closing apostrophe followed by "+" up to the next
// opening apostrophe becomes one line-break marker. No "'+" can form across
// a marker, so one pass from left to right finds them all; a "'+" with no
// apostrophe after it drops the rest of the value.
QString joinPieces(QStringView value)
{
    QString result;
    result.reserve(value.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = value.indexOf(QLatin1String("'+"), from);
        if (p < 0) {
            result.append(value.mid(from));
            return result;
        }
        result.append(value.mid(from, p - from));
        const qsizetype open = value.indexOf(u'\'', p + 1);
        if (open < 0)
            return result;
        result.append(LineBreakMarker);
        from = open + 1;
    }
}

// A built-in text as a language file can hold it. The file trims values, so a
// text that ends in a space (the first part of a description that runs on
// into the second) ends in a paragraph break instead.
QString withMarkers(QString text)
{
    text.replace(QLatin1String("\r\n"), LineBreakMarker);
    text.replace(QLatin1Char('\r'), LineBreakMarker);
    text.replace(QLatin1Char('\n'), LineBreakMarker);
    if (!text.isEmpty() && text.back().unicode() <= 0x20) {
        while (!text.isEmpty() && text.back().unicode() <= 0x20)
            text.chop(1);
        if (!text.endsWith(LineBreakMarker))
            text += LineBreakMarker + LineBreakMarker;
    }
    return text;
}

void writeWindow(TTntMemIniFile& Template, const lumra::Form* window)
{
    const QString n = window->objectName();
    const QString caption = GetPropertyText(window, QStringLiteral("Caption"));
    if (HasNamedProperty(window, QStringLiteral("Caption")) && caption != n)
        Template.PutString(n, n + QLatin1String(".Caption"), caption);
    for (const QObject* c : window->components()) {
        const QString name = c->objectName();
        if (name.startsWith(QLatin1String("out")))
            continue;
        const QString prefix = n + QLatin1Char('.') + name;
        if (HasNamedProperty(c, QStringLiteral("Caption"))) {
            const QString text = GetPropertyText(c, QStringLiteral("Caption"));
            if (text != name && text != QLatin1String("-") && !text.isEmpty())
                Template.PutString(n, prefix + QLatin1String(".Caption"), text);
        }
        if (HasNamedProperty(c, QStringLiteral("Hint"))) {
            const QString hint = GetPropertyText(c, QStringLiteral("Hint"));
            if (!hint.isEmpty())
                Template.PutString(n, prefix + QLatin1String(".Hint"), hint);
        }
        if (auto* group = qobject_cast<const lumra::RadioGroup*>(c)) {
            for (int i = 0; i < group->itemCount(); ++i)
                Template.PutString(
                    n, prefix + QLatin1String(".Items[") + QString::number(i) + QLatin1Char(']'),
                    group->item(i));
        }
    }
}

} // namespace

bool HasFillCustomIniSwitch(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if ((argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'))) &&
            argument.mid(1).compare(QLatin1String("FillCustomIni"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void SourceTextCollector::AddSource(const QByteArray& bytes)
{
    // A line ends at LF; every CR is dropped.
    QString text = AnsiToUnicode(bytes);
    text.remove(QLatin1Char('\r'));
    const QStringView all(text);
    qsizetype from = 0;
    while (from <= all.size()) {
        qsizetype end = all.indexOf(u'\n', from);
        if (end < 0)
            end = all.size();
        const QString t = trimmed(all.mid(from, end - from));
        from = end + 1;
        if (t.contains(QLatin1String("='")))
            m_entries.append(t);
        if (t.startsWith(QLatin1Char('\'')) || t.startsWith(QLatin1Char('+')) ||
            t.startsWith(QLatin1Char('#')))
            m_entries.append(Continuation + t);
        // A continuation line belongs to the entry before it; one with
        // nothing before it is dropped.
        while (!m_entries.isEmpty() && m_entries.back().startsWith(Continuation)) {
            const QString piece = m_entries.takeLast().mid(Continuation.size());
            if (!m_entries.isEmpty())
                m_entries.back() += piece;
        }
    }
}

QList<QPair<QString, QString>> SourceTextCollector::Texts() const
{
    QList<QPair<QString, QString>> texts;
    // Upper-case name -> the value of its first entry, markers made once so
    // that many repeats of a long text stay cheap; and its place in texts.
    QHash<QString, QString> firstValue;
    QHash<QString, qsizetype> place;
    for (const QString& entry : m_entries) {
        QString s = entry;
        s.chop(2); // the closing apostrophe and the semicolon
        const qsizetype quote = s.indexOf(QLatin1Char('='));
        if (quote < 0) {
            // Nothing to take from it, but its name still claims a first value.
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            const QString key = upperCase(QStringView(entry).left(eq));
            if (eq >= 0 && !firstValue.contains(key))
                firstValue.insert(key, joinPieces(QStringView(entry).mid(eq + 1)));
            continue;
        }
        s.remove(quote + 1, 1); // the opening apostrophe
        s = collapseApostrophes(s);
        // The name ends at the first "=" of the text as it is now.
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        const QString name = s.left(eq);
        const QString key = upperCase(name);
        auto first = firstValue.find(key);
        if (first == firstValue.end())
            first = firstValue.insert(key, joinPieces(QStringView(s).mid(eq + 1)));
        QPair<QString, QString> text{name, first.value()};
        // A later entry of the same name replaces the line of the earlier one.
        const auto at = place.constFind(key);
        if (at == place.constEnd()) {
            place.insert(key, texts.size());
            texts.append(std::move(text));
        } else {
            texts[at.value()] = std::move(text);
        }
    }
    return texts;
}

QList<QPair<QString, QString>> SourceTexts(const QString& folder)
{
    SourceTextCollector collector;
    const QStringList entries = QDir(folder).entryList(
        {QStringLiteral("*.pas")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry;
        // Reading a pipe or a device could wait for ever; only plain files are sources.
        if (entry == QLatin1String("IniLangUnicode.pas") || !QFileInfo(path).isFile())
            continue;
        QFile file(path);
        QByteArray bytes;
        if (!file.open(QIODevice::ReadOnly) ||
            !lumra::readAtMost(file, SourceTextCollector::MaxSourceSize, &bytes))
            throw lumra::Error(QStringLiteral("Cannot open file %1").arg(path));
        collector.AddSource(bytes);
    }
    return collector.Texts();
}

void CollectSourceTexts(TTntMemIniFile& Template, const QString& folder)
{
    for (const auto& [name, value] : SourceTexts(folder))
        Template.PutString(Misc, name, value);
}

void WriteCustomIni(const QString& programFolder, const QList<lumra::Form*>& windows,
                    const QList<QPair<QString, QString>>& miscDefaults)
{
    // The template starts empty. The old file stays until the new one is
    // complete: the lines are written beside it and renamed over it.
    TTntMemIniFile Template{QString()};
    for (const lumra::Form* window : windows) {
        if (window)
            writeWindow(Template, window);
    }
    CollectSourceTexts(Template, programFolder);
    // A built program has no sources beside it: complete Misc with the
    // built-in texts, so that a translator gets every text.
    TTntStringList keys;
    Template.GetSectionKeys(Misc, keys);
    QSet<QString> given;
    for (int i = 0; i < keys.Count(); ++i)
        given.insert(upperCase(keys.Strings(i)));
    for (const auto& [key, text] : miscDefaults) {
        if (!given.contains(upperCase(key)))
            Template.PutString(Misc, key, withMarkers(text));
    }
    Template.SaveFileAs(programFolder + QLatin1String("/Custom.ini"));
}
