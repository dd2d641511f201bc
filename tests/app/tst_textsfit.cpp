// Every shipped language in the real windows: at the language's own window
// font and size, single-line texts fit their component's width and wrapped
// texts its height; and every character of every text is drawn by a font that
// has it (the file's fonts as Qt resolves them, fallbacks included).
//
// The files are those of the source tree's languages folder, or of the folder
// named by LUMRA_LANGUAGE_FOLDER, so a translation can be tried before it ships.

#include "tests/support/AppFixture.h"
#include "tests/support/LanguageFolder.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "description/PrintLayout.h"
#include "description/Printing.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Widgets.h"
#include "questionnaire/UQuestions.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextBoundaryFinder>
#include <QTextLayout>

using lumra::testing::addLanguageFileRows;
using lumra::testing::AppRun;
using lumra::testing::languageFiles;
using lumra::testing::languageFolder;
using lumra::testing::whenModal;

namespace {

// What a button shows: "&" marks a shortcut and is not drawn, "&&" draws one.
QString shownCaption(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// Collects what does not fit, as "component: text (by n px)".
class Overflows {
public:
    QStringList found;

    void add(const QString& where, const QString& text, int by)
    {
        if (by > 0)
            found << QStringLiteral("%1: \"%2\" (by %3 px)").arg(where, text.left(60)).arg(by);
    }

    // A one-line label.
    void line(const QString& where, const QLabel* label)
    {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        add(where, text,
            label->fontMetrics().horizontalAdvance(text) - label->contentsRect().width());
    }

    // A word-wrapped label: its lines fit its height, and no word is wider than it.
    void wrapped(const QString& where, const QLabel* label)
    {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        add(where, text, label->heightForWidth(label->width()) - label->height());
        // The pieces between the places where Qt may break a line: words, and
        // in Chinese single characters.
        const QFontMetrics metrics = label->fontMetrics();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype start = 0;
        for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
            const QString word = text.mid(start, end - start).trimmed();
            start = end;
            if (!word.isEmpty())
                add(where + QStringLiteral(" (a word)"), word,
                    metrics.horizontalAdvance(word) - label->contentsRect().width());
        }
    }

    void label(const QString& where, const QLabel* label)
    {
        if (label->wordWrap())
            wrapped(where, label);
        else
            line(where, label);
    }

    void button(const QString& where, const QPushButton* button)
    {
        const QString text = shownCaption(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        add(where, text, button->fontMetrics().horizontalAdvance(text) - contents.width());
    }

    // A group box's title and every radio button in it.
    void group(const QString& where, const QGroupBox* group)
    {
        if (!group->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                QStyle::SC_GroupBoxLabel, group);
            const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                QStyle::SC_GroupBoxFrame, group);
            // The style sets the title in from the frame's edge; as much room
            // is kept at its other end, whichever way the language reads.
            const int indent = qMax(0, qMin(title.left() - frame.left(), frame.right() - title.right()));
            add(where + QStringLiteral(" title"), group->title(),
                title.width() - (frame.width() - 2 * qMax(indent, 4)));
        }
        int left = 0, right = 0;
        if (group->layout()) {
            const QMargins margins = group->layout()->contentsMargins();
            left = margins.left();
            right = margins.right();
        }
        const int room = group->contentsRect().width() - left - right;
        for (const QRadioButton* radio : group->findChildren<QRadioButton*>()) {
            // Language buttons are placed by hand, the items by the group's layout.
            const int x = group->layout() && group->layout()->indexOf(radio) >= 0
                              ? group->contentsRect().left() + left
                              : radio->x();
            const int available = group->layout() && group->layout()->indexOf(radio) >= 0
                                      ? room
                                      : group->contentsRect().right() - x;
            add(where + QStringLiteral(" item"), radio->text(),
                radio->sizeHint().width() - available);
        }
    }
};

void checkWindow(Overflows& overflows, lumra::Form* window)
{
    const QString name = window->objectName();
    for (QObject* component : window->components()) {
        const QString where = name + QLatin1Char('.') + component->objectName();
        const auto* widget = qobject_cast<QWidget*>(component);
        if (!widget || widget->isHidden())
            continue;
        // The statement label is checked with every statement apart; the
        // description body scrolls.
        if (component == frmTest->outlblQuestion || component == frmGiftDescription->outDescription)
            continue;
        if (auto* group = qobject_cast<QGroupBox*>(component))
            overflows.group(where, group);
        else if (auto* button = qobject_cast<QPushButton*>(component))
            overflows.button(where, button);
        else if (auto* label = qobject_cast<QLabel*>(component))
            overflows.label(where, label);
    }
    // Room for the title bar's icon and buttons.
    const QString title = window->windowTitle();
    overflows.add(name + QStringLiteral(" title bar"), title,
                  QFontMetrics(window->captionBar()->font()).horizontalAdvance(title) -
                      (window->width() - 100));
}

// Applies the language of file with a click on its button, as a person would.
bool chooseLanguage(const QString& file)
{
    for (const TLanguageItem& item : frmMain->Languages) {
        if (QFileInfo(item.FileName).fileName() == file) {
            // With a single language the chooser is hidden; its handler still applies it.
            if (item.Button->isVisible())
                QTest::mouseClick(item.Button, Qt::LeftButton);
            else
                frmMain->outRGLanguagesChange(item.Button);
            return item.Button->isChecked() || !item.Button->isVisible();
        }
    }
    return false;
}

// Every text a file gives, "*|*" shown as the line break it stands for.
QStringList textsOf(const QString& path)
{
    QStringList texts;
    TTntMemIniFile store(path);
    TTntStringList sections;
    store.GetSectionNames(sections);
    for (const QString& section : sections.Lines()) {
        if (section.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
            continue;
        TTntStringList keys;
        store.GetSectionKeys(section, keys);
        for (const QString& key : keys.Lines())
            texts << store.GetString(section, key, QString()).replace(QStringLiteral("*|*"),
                                                                      QStringLiteral("\n"));
    }
    return texts;
}

// Characters of text that the font, with Qt's fallbacks, draws as the
// missing-glyph box.
QSet<char32_t> missingGlyphs(const QString& text, const QFont& font)
{
    QSet<char32_t> missing;
    const auto check = [&font](const QString& piece) {
        QTextLayout layout(piece, font);
        layout.beginLayout();
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.isEmpty())
            return false;
        for (const QGlyphRun& run : runs) {
            if (!run.rawFont().isValid() || run.glyphIndexes().contains(0))
                return false;
        }
        return true;
    };
    QString whole = text;
    whole.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (whole.trimmed().isEmpty() || check(whole))
        return missing;
    // Something is missing: find which characters.
    for (const char32_t c : whole.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!QChar::isSpace(c) && !missing.contains(c) && !check(one))
            missing.insert(c);
    }
    if (missing.isEmpty())
        missing.insert(0); // the whole text fails though each character alone is drawn
    return missing;
}

} // namespace

class TestTextsFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowTextsFit_data() { addLanguageFileRows(); }
    void windowTextsFit();
    void everyCharacterHasAGlyph_data() { addLanguageFileRows(); }
    void everyCharacterHasAGlyph();
    void printoutsFit_data() { addLanguageFileRows(); }
    void printoutsFit();
};

void TestTextsFit::windowTextsFit()
{
    QFETCH(QString, file);

    // All files beside the program, so the main window is as tall and the
    // language buttons as many as a user sees them.
    AppRun run(0);
    for (const QString& f : languageFiles())
        QVERIFY(QFile::copy(QDir(languageFolder()).filePath(f), run.path(f)));
    run.create();
    frmMain->show();
    QVERIFY2(chooseLanguage(file),
             qPrintable(file + QStringLiteral(" among %1 languages").arg(frmMain->Languages.size())));
    QVERIFY(run.services.errors.isEmpty());

    Overflows overflows;
    for (lumra::Form* window : lumra::ApplicationWindows())
        checkWindow(overflows, window);

    QLabel* statement = frmTest->outlblQuestion;
    for (int g = 1; g <= GiftCount; ++g) {
        for (int k = 1; k <= StatementsPerGift; ++k) {
            const QString key = QuestionKey(k, g);
            statement->setText(LangText(QuestionTexts[StatementsPerGift * (g - 1) + k - 1], key));
            overflows.wrapped(QStringLiteral("frmTest.outlblQuestion ") + key, statement);
        }
    }
    statement->clear();

    // Each gift's name as a heading of the description window.
    for (int g = 1; g <= GiftCount; ++g) {
        frmGiftDescription->SetTitle(LangText(GiftNames[g - 1], GiftNameKey(g)));
        overflows.line(QStringLiteral("frmGiftDescription.outLblGift ") + GiftNameKey(g),
                       frmGiftDescription->outLblGift);
    }
    frmGiftDescription->SetTitle(LangText(lumra::SHelpText, QStringLiteral("SHelp")));
    overflows.line(QStringLiteral("frmGiftDescription.outLblGift SHelp"),
                   frmGiftDescription->outLblGift);

    // The result rows as the results window shows them: each name clear of
    // its score, each row within its line and the window.
    frmTestResults->ClearScores();
    for (int g = 1; g <= GiftCount; ++g)
        frmTestResults->SetScore(g, 15);
    whenModal([&overflows](QWidget*) {
        for (int r = 0; r < GiftCount; ++r) {
            const QLabel* name = frmTestResults->ResultLabels[r];
            const QLabel* score = frmTestResults->ResultLabels[r + 20];
            const QString where =
                QStringLiteral("frmTestResults row ") + name->property("Tag").toString();
            const QRect n = name->geometry();
            const QRect s = score->geometry();
            const bool rightToLeft = name->layoutDirection() == Qt::RightToLeft;
            overflows.add(where, name->text(),
                          rightToLeft ? s.right() + 6 - n.left() : n.right() + 6 - s.left());
            overflows.add(where + QStringLiteral(" height"), name->text(), n.height() - 30);
            overflows.add(where + QStringLiteral(" window"), name->text(),
                          qMax(n.right(), s.right()) - frmTestResults->width());
            overflows.add(where + QStringLiteral(" window"), name->text(),
                          -qMin(n.left(), s.left()));
        }
        frmTestResults->btnClose->click();
    });
    frmTestResults->showModal();

    QVERIFY2(overflows.found.isEmpty(), qPrintable(overflows.found.join(QLatin1Char('\n'))));
}

void TestTextsFit::everyCharacterHasAGlyph()
{
    QFETCH(QString, file);
    const QString path = QDir(languageFolder()).filePath(file);
    TTntMemIniFile store(path);
    const QString font = QStringLiteral("Font");
    const QString formsName =
        store.GetString(font, QStringLiteral("FormsFontName"), QStringLiteral("MS Shell Dlg"));
    const QString printName =
        store.GetString(font, QStringLiteral("PrintFontName"), QStringLiteral("MS Shell Dlg"));
    QFont forms(formsName);
    forms.setPointSize(store.GetInteger(font, QStringLiteral("FormsFontSizeSmall"), 10));
    QFont formsBold(formsName);
    formsBold.setPointSize(store.GetInteger(font, QStringLiteral("FormsFontSizeBig"), 12));
    formsBold.setBold(true);
    QFont print(printName);
    print.setPointSize(store.GetInteger(font, QStringLiteral("PrintFontSizeSmall"), 15));

    QStringList problems;
    const QStringList texts = textsOf(path);
    QVERIFY(!texts.isEmpty());
    for (const QFont& f : {forms, formsBold, print}) {
        QSet<char32_t> missing;
        for (const QString& text : texts)
            missing.unite(missingGlyphs(text, f));
        QStringList codes;
        for (const char32_t c : missing)
            codes << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        codes.sort();
        if (!codes.isEmpty())
            problems << QStringLiteral("%1 %2%3: %4")
                            .arg(f.family())
                            .arg(f.pointSize())
                            .arg(f.bold() ? QStringLiteral(" bold") : QString(), codes.join(' '));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A page canvas as the printouts start theirs: k times screen resolution
// on the printable area of the paper, in the language's print font.
lumra::PageCanvas printCanvas(const lumra::PrintSetup& setup, int k, int points)
{
    const lumra::PrinterMetrics& printer = setup.printer;
    lumra::PageCanvas canvas(k * lumra::MulDiv(printer.pageWidth, setup.screenDpi, printer.resX),
                             k * lumra::MulDiv(printer.pageHeight, setup.screenDpi, printer.resY));
    canvas.SetFontResolution(k * setup.screenDpi);
    canvas.SetFontName(setup.fontName);
    canvas.SetFontSize(points);
    canvas.SetRightToLeft(setup.rightToLeft);
    return canvas;
}

// Both printouts in the language's own print fonts, on A4 and on Letter: the
// titles within the page, each gift's name clear of its score, and each
// description and the help wrapped in their column, in the size the page
// gives them, with the address line still on the page.
void TestTextsFit::printoutsFit()
{
    QFETCH(QString, file);
    AppRun run(0);
    QVERIFY(QFile::copy(QDir(languageFolder()).filePath(file), run.path(file)));
    run.create();
    frmMain->show();
    QVERIFY(LangIni());

    QStringList names;
    QList<QPair<QString, QString>> pages;
    for (int g = 1; g <= GiftCount; ++g) {
        names << LangText(GiftNames[g - 1], GiftNameKey(g));
        pages.append({names.last(), LangText(GiftDescriptions[g - 1], GiftDescriptionKey(g)) +
                                        LangText(GiftFieldDescriptions[g - 1],
                                                 GiftFieldDescriptionKey(g))});
    }
    pages.append({LangText(lumra::SHelpText, QStringLiteral("SHelp")),
                  LangText(lumra::SHelpHintText, QStringLiteral("SHelpHint")) +
                      LangText(lumra::SHelpHint2Text, QStringLiteral("SHelpHint2")) +
                      LangText(lumra::SHelpHint3Text, QStringLiteral("SHelpHint3"))});

    QStringList problems;
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(paper));
        const lumra::PrintSetup setup = lumra::CurrentPrintSetup(printer);
        const QString on = QPageSize::name(paper) + QLatin1Char(' ');

        lumra::PageCanvas results = printCanvas(setup, 2, setup.fontSizeBig);
        const int W = results.Width();
        if (lumra::GetTextWidth(results, frmTestResults->captionBar()->text()) > W)
            problems << on + QStringLiteral("results title");
        results.SetFontSize(setup.fontSizeSmall);
        const int f = lumra::GetTextHeight(results, QStringLiteral("Wq"));
        const int score = lumra::GetTextWidth(results, QStringLiteral("15"));
        for (const QString& name : std::as_const(names)) {
            if (results.FontResolution() + lumra::GetTextWidth(results, name) + score / 2 > W / 2)
                problems << on + QStringLiteral("results row: ") + name;
        }
        if (28 * f > results.Height())
            problems << on + QStringLiteral("results address line");

        for (const auto& [title, body] : std::as_const(pages)) {
            lumra::PageCanvas page = printCanvas(setup, 1, setup.fontSizeBig);
            const int w = page.Width();
            if (lumra::GetTextWidth(page, title) > w)
                problems << on + QStringLiteral("description title: ") + title;
            page.SetFontSize(lumra::DescriptionBodySize(setup, body));
            const int line = lumra::GetTextHeight(page, QStringLiteral("Wq"));
            const int bottom = lumra::DrawWrappedText(page, page.FontResolution() / 4, 3 * line,
                                                      body, w - w / 11);
            if (bottom + 3 * line > page.Height())
                problems << on + QStringLiteral("description runs off the page: ") + title;
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
