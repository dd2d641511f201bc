#include "localisation/TemplateWriter.h"

#include "localisation/FormTranslation.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Errors.h"
#include "platform/Form.h"
#include "platform/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Misc = QStringLiteral("Misc");
const QString Continuation = QStringLiteral("bis");
const QString LineBreakMarker = QStringLiteral("*|*");

QString trimmed(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// A source file's lines: a line ends at LF, and every CR is dropped.
QStringList sourceLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw lumra::Error(QStringLiteral("Cannot open file %1").arg(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw lumra::Error(QStringLiteral("Cannot open file %1").arg(path));
    QString text = AnsiToUnicode(bytes);
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

// Everything from a closing apostrophe followed by "+" up to the next
// opening apostrophe becomes one line-break marker.
QString joinPieces(QString value)
{
    qsizetype p;
    while ((p = value.indexOf(QLatin1String("'+"))) >= 0) {
        value.remove(p, 1);
        while (p < value.size() && value.at(p) != QLatin1Char('\''))
            value.remove(p, 1);
        if (p < value.size())
            value.replace(p, 1, LineBreakMarker);
    }
    return value;
}

QString withMarkers(QString text)
{
    text.replace(QLatin1String("\r\n"), LineBreakMarker);
    text.replace(QLatin1Char('\r'), LineBreakMarker);
    text.replace(QLatin1Char('\n'), LineBreakMarker);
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

void CollectSourceTexts(TTntMemIniFile& Template, const QString& folder)
{
    TTntStringList lines;
    const QStringList entries = QDir(folder).entryList(
        {QStringLiteral("*.pas")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry;
        // Reading a pipe or a device could wait for ever; only plain files are sources.
        if (entry == QLatin1String("IniLangUnicode.pas") || !QFileInfo(path).isFile())
            continue;
        for (const QString& line : sourceLines(path)) {
            const QString t = trimmed(line);
            if (t.contains(QLatin1String("='")))
                lines.Add(t);
            if (t.startsWith(QLatin1Char('\'')) || t.startsWith(QLatin1Char('+')) ||
                t.startsWith(QLatin1Char('#')))
                lines.Add(Continuation + t);
        }
    }

    // Walking backwards puts a chain of continuation lines, in order, behind
    // the line that starts it. One with nothing before it is dropped.
    for (int i = lines.Count() - 1; i >= 0; --i) {
        const QString entry = lines.Strings(i);
        if (!entry.startsWith(Continuation))
            continue;
        if (i > 0)
            lines.Put(i - 1, lines.Strings(i - 1) + entry.mid(Continuation.size()));
        lines.Delete(i);
    }

    for (int i = 0; i < lines.Count(); ++i) {
        QString s = lines.Strings(i);
        s.chop(2); // the closing apostrophe and the semicolon
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        s.remove(eq + 1, 1); // the opening apostrophe
        qsizetype q;
        while ((q = s.indexOf(QLatin1String("''"))) >= 0)
            s.remove(q, 1);
        lines.Put(i, s);

        const QString name = s.left(eq);
        const int first = lines.FindNameLinear(name);
        const QString source = lines.Strings(first >= 0 ? first : i);
        const QString value = source.mid(source.indexOf(QLatin1Char('=')) + 1);
        Template.PutString(Misc, name, joinPieces(value));
    }
}

void WriteCustomIni(const QString& programFolder, const QList<lumra::Form*>& windows,
                    const QList<QPair<QString, QString>>& miscDefaults)
{
    const QString path = programFolder + QLatin1String("/Custom.ini");
    QFile::remove(path);
    TTntMemIniFile Template(path);
    for (const lumra::Form* window : windows) {
        if (window)
            writeWindow(Template, window);
    }
    CollectSourceTexts(Template, programFolder);
    // A built program has no sources beside it: complete Misc with the
    // built-in texts, so that a translator gets every text.
    const QString missing = QStringLiteral("^&*");
    for (const auto& [key, text] : miscDefaults) {
        if (Template.GetString(Misc, key, missing) == missing)
            Template.PutString(Misc, key, withMarkers(text));
    }
    Template.SaveFile();
}
