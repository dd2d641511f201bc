// The platform layer the windows stand on: language identifiers, the font
// catalogue, plain button captions, control placement, and the caret of a text view.

#include "platform/FontAliases.h"
#include "platform/FontCatalogue.h"
#include "platform/Form.h"
#include "platform/Locale.h"
#include "platform/QtTranslations.h"
#include "platform/Widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

namespace {

// A window with one control per anchor combination, as a layout file makes them.
class AnchorForm : public lumra::Form {
public:
    // The places are laid out for a 300 x 200 window; the geometry expected in the tests is worked
    // out from these numbers.
    AnchorForm()
    {
        setObjectName(QStringLiteral("frmAnchors"));
        resize(300, 200);
        add(QStringLiteral("leftTop"), QRect(10, 10, 50, 20), QString());
        add(QStringLiteral("leftBottom"), QRect(10, 170, 50, 20), QStringLiteral("left,bottom"));
        add(QStringLiteral("rightBottom"), QRect(240, 170, 50, 20), QStringLiteral("right,bottom"));
        add(QStringLiteral("stretched"), QRect(10, 40, 280, 20), QStringLiteral("left,top,right"));
        setWindowTitle(QStringLiteral("Anchors"));
        finishSetup();
    }
    // Gives null for a name that add() was not called with. The tests use the result unchecked, so
    // their names must match those above.
    QWidget* control(const char* name) { return findChild<QWidget*>(QLatin1String(name)); }

private:
    void add(const QString& name, const QRect& rect, const QString& anchors)
    {
        // The form as parent owns the label and lets findChild() reach it.
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(rect);
        // A control without the property keeps its distance to the left and top edges, as leftTop
        // does in anchorsFollowTheWindowSize.
        if (!anchors.isEmpty())
            label->setProperty("anchors", anchors);
    }
};

} // namespace

// Some tests change state that the whole process shares: environment variables, the Qt translation
// and the layout direction. They set it back at their end, so that later tests start from the same
// ground. Qt Test runs the slots in the order declared here, so fontCatalogue asks its questions
// before a test calls InstallFontAliases().
class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void languageIdentifiers_data();
    void languageIdentifiers();
    void languageIdentifiersOfLocaleNames_data();
    void languageIdentifiersOfLocaleNames();
    void languageCodesOfIdentifiers();
    void userLanguageFromTheEnvironment();
    void qtTranslationsFollowTheLanguage();
    void fontCatalogue_data();
    void fontCatalogue();
    void fontAliasesDrawTheirScript_data();
    void fontAliasesDrawTheirScript();
    void plainButtonShowsBareCaption_data();
    void plainButtonShowsBareCaption();
    void anchorsFollowTheWindowSize();
    void rightToLeftMirrorsPlaces();
    void componentsInCreationOrder();
    void clickLabelReportsClicks();
    void radioGroupChoiceBeforeItems();
    void textViewGoesThroughEveryLine_data();
    void textViewGoesThroughEveryLine();
    void textViewKeepsTheColumn();
    // Both line tests need the same two words, one for each writing direction, so the rows are
    // shared.
    void textViewLineStartAtAHeight_data() { textViewGoesThroughEveryLine_data(); }
    void textViewLineStartAtAHeight();
};

// The numbers are Windows primary language identifiers, the low ten bits of a full language
// identifier. The country does not count: nl_NL and nl_BE both give 19, which is 0x13. The C
// locale counts as English.
void TestPlatform::languageIdentifiers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("id");
    QTest::newRow("C") << "C" << 9;
    QTest::newRow("English") << "en_GB" << 9;
    QTest::newRow("Dutch") << "nl_NL" << 19;
    QTest::newRow("Flemish") << "nl_BE" << 19;
    QTest::newRow("German") << "de_DE" << 7;
    QTest::newRow("French") << "fr_FR" << 12;
    QTest::newRow("Spanish") << "es_ES" << 10;
    QTest::newRow("Portuguese") << "pt_BR" << 22;
    QTest::newRow("Arabic") << "ar_EG" << 1;
    QTest::newRow("Indonesian") << "id_ID" << 33;
    QTest::newRow("Norwegian Nynorsk") << "nn_NO" << 0x14;
    QTest::newRow("Serbian") << "sr_RS" << 0x1a;
    QTest::newRow("Burmese") << "my_MM" << 0x55;
    QTest::newRow("Somali") << "so_SO" << 0x77;
    QTest::newRow("Tigrinya") << "ti_ER" << 0x73;
    QTest::newRow("Oromo") << "om_ET" << 0x72;
    QTest::newRow("Yiddish") << "yi" << 0x3d;
    QTest::newRow("Luxembourgish") << "lb_LU" << 0x6e;
    QTest::newRow("Breton") << "br_FR" << 0x7e;
    QTest::newRow("Scottish Gaelic") << "gd_GB" << 0x91;
    QTest::newRow("Northern Sami") << "se_NO" << 0x3b;
    QTest::newRow("Maori") << "mi_NZ" << 0x81;
    QTest::newRow("Uyghur") << "ug_CN" << 0x80;
    QTest::newRow("Sindhi") << "sd_PK" << 0x59;
    QTest::newRow("Central Kurdish") << "ckb_IQ" << 0x92;
    QTest::newRow("Guarani") << "gn_PY" << 0x74;
    QTest::newRow("Southern Sotho") << "st_ZA" << 0x30;
    QTest::newRow("Northern Sotho") << "nso_ZA" << 0x6c;
    QTest::newRow("Tsonga") << "ts_ZA" << 0x31;
    QTest::newRow("Venda") << "ve_ZA" << 0x33;
    QTest::newRow("Fulah") << "ff_SN" << 0x67;
    QTest::newRow("Greenlandic") << "kl_GL" << 0x6f;
    QTest::newRow("Corsican") << "co_FR" << 0x83;
    QTest::newRow("Occitan") << "oc_FR" << 0x82;
    QTest::newRow("Bashkir") << "ba_RU" << 0x6d;
    QTest::newRow("Sakha") << "sah_RU" << 0x85;
    QTest::newRow("Lower Sorbian") << "dsb_DE" << 0x2e;
    QTest::newRow("Hawaiian") << "haw_US" << 0x75;
    QTest::newRow("Kashmiri") << "ks_IN" << 0x60;
    QTest::newRow("Cherokee") << "chr_US" << 0x5c;
}

void TestPlatform::languageIdentifiers()
{
    QFETCH(QString, locale);
    QFETCH(int, id);
    QCOMPARE(lumra::primaryLanguageId(QLocale(locale)), id);
}

// Names as the environment writes them, with an optional code set after a dot and a modifier after
// an @. They are passed as text, not through QLocale, so languages for which Qt has no data can be
// tested too.
void TestPlatform::languageIdentifiersOfLocaleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("code set") << "nl_NL.UTF-8" << 0x13;
    QTest::newRow("modifier") << "sr_RS@latin" << 0x1a;
    QTest::newRow("three letters") << "ckb_IQ.UTF-8" << 0x92;
    QTest::newRow("no locale data in Qt") << "pap_AW" << 0x79;
    QTest::newRow("Dari") << "prs_AF" << 0x8c;
    QTest::newRow("old Hebrew code") << "iw_IL" << 0x0d;
    // Both codes, tl and fil, have to lead to the one identifier for Filipino.
    QTest::newRow("Tagalog, for Filipino") << "tl_PH.UTF-8" << 0x64;
    QTest::newRow("Filipino") << "fil_PH" << 0x64;
    // The primary identifier does not tell traditional from simplified Chinese, so the three
    // places give the same number.
    QTest::newRow("Chinese in Taiwan") << "zh_TW.UTF-8" << 0x04;
    QTest::newRow("Chinese in Hong Kong") << "zh_HK" << 0x04;
    QTest::newRow("Chinese in Singapore") << "zh_SG.UTF-8" << 0x04;
    QTest::newRow("Amharic") << "am_ET" << 0x5e;
    // From here on the names carry no known language and fall back to English, 9.
    QTest::newRow("C") << "C.UTF-8" << 9;
    QTest::newRow("POSIX") << "POSIX" << 9;
    QTest::newRow("empty") << "" << 9;
    QTest::newRow("unknown") << "xx_YY" << 9;
}

void TestPlatform::languageIdentifiersOfLocaleNames()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QCOMPARE(lumra::primaryLanguageIdOfName(name), id);
}

void TestPlatform::languageCodesOfIdentifiers()
{
    // Languages can share an identifier, but it leads back to just one code. Norwegian Nynorsk
    // (nn) has 0x14, which gives nb, and Serbian (sr) has 0x1a, which gives hr.
    QCOMPARE(lumra::languageCodeOf(0x13), QStringLiteral("nl"));
    QCOMPARE(lumra::languageCodeOf(0x14), QStringLiteral("nb"));
    QCOMPARE(lumra::languageCodeOf(0x1a), QStringLiteral("hr"));
    QCOMPARE(lumra::languageCodeOf(0x92), QStringLiteral("ckb"));
    QCOMPARE(lumra::languageCodeOf(0), QString());
    QCOMPARE(lumra::languageCodeOf(0x7f), QString()); // the invariant language
    QCOMPARE(lumra::languageCodeOf(-1), QString());
    // Every identifier with a code finds itself again through that code.
    int known = 0;
    // The round trip starts from the identifier because the other direction does not hold: nn
    // gives 0x14, and that comes back as nb. Identifiers without a code are passed over.
    for (int id = 1; id < 0x100; ++id) {
        const QString code = lumra::languageCodeOf(id);
        if (code.isEmpty())
            continue;
        ++known;
        QCOMPARE(lumra::primaryLanguageIdOfName(code), id);
    }
    // The loop alone would also pass if no identifier had a code, so the number of codes found is
    // checked as well.
    QVERIFY(known > 120);
}

#ifdef Q_OS_WIN
// Windows: the language of the user interface, as Qt also reads it from the
// user's preferred languages.
void TestPlatform::userLanguageFromTheEnvironment()
{
    const QStringList languages = QLocale::system().uiLanguages();
    QVERIFY(!languages.isEmpty());
    const int id = lumra::userPrimaryLanguageId();
    // uiLanguages() is ordered by preference, so its first entry is the one to compare with.
    QCOMPARE(id, lumra::primaryLanguageIdOfName(languages.first()));
    QVERIFY(!lumra::languageCodeOf(id).isEmpty());
}
#else
void TestPlatform::userLanguageFromTheEnvironment()
{
    // qgetenv gives a null array for a variable that is not set, which differs from one set to an
    // empty value. The restoring loop depends on this difference.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    // LC_ALL goes first, because a value inherited from the caller would override the two
    // variables set next.
    qunsetenv("LC_ALL");
    // The variables name different languages, so the identifier returned shows which one was read:
    // 0x3b from LC_MESSAGES, 0x13 from LANG.
    qputenv("LC_MESSAGES", "se_NO.UTF-8");
    qputenv("LANG", "nl_NL.UTF-8");
    QCOMPARE(lumra::userPrimaryLanguageId(), 0x3b); // the language of messages counts
    qputenv("LC_ALL", "ckb_IQ.UTF-8");
    QCOMPARE(lumra::userPrimaryLanguageId(), 0x92); // LC_ALL overrides everything
    // With both stronger variables gone, LANG decides, and Dutch is expected.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QCOMPARE(lumra::userPrimaryLanguageId(), 0x13);
    // Must keep the order of saved, as the loop pairs the two arrays by index.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
}
#endif

void TestPlatform::qtTranslationsFollowTheLanguage()
{
    // Looks the text up anew on each call, so the result shows which Qt translation is installed
    // at that moment.
    const auto printText = [] { return QCoreApplication::translate("QPrintDialog", "Print"); };
    QCOMPARE(printText(), QStringLiteral("Print"));

    // The returned path is compared only at its end, because the folder depends on where Qt is
    // installed.
    QVERIFY(lumra::UseQtTranslations(0x13).endsWith(QLatin1String("/qtbase_nl.qm")));
    QCOMPARE(printText(), QStringLiteral("Afdrukken"));
    // Portuguese and Chinese come as the files of their most likely country.
    QVERIFY(lumra::UseQtTranslations(0x16).endsWith(QLatin1String("/qtbase_pt_BR.qm")));
    QVERIFY(lumra::UseQtTranslations(0x04).endsWith(QLatin1String("/qtbase_zh_CN.qm")));
    // Italian, Korean, Polish and Ukrainian too (Hindi, Amharic, Filipino,
    // Vietnamese and Romanian have none in Qt 6.4 and stay English).
    for (const int id : {0x10, 0x12, 0x15, 0x22})
        QVERIFY2(!lumra::UseQtTranslations(id).isEmpty(), qPrintable(QString::number(id)));
    // Goes straight from one language to another without removing the earlier one first; the
    // German text shows that the new file is the one in use.
    QVERIFY(lumra::UseQtTranslations(0x07).endsWith(QLatin1String("/qtbase_de.qm")));
    QCOMPARE(printText(), QStringLiteral("Drucken"));
    // A language without Qt translations removes the previous one: English again.
    QCOMPARE(lumra::UseQtTranslations(0x55), QString());
    QCOMPARE(printText(), QStringLiteral("Print"));
    // Installs Dutch once more, so that the call with -1 has a translation to remove.
    QVERIFY(!lumra::UseQtTranslations(0x13).isEmpty());
    QCOMPARE(lumra::UseQtTranslations(-1), QString());
    QCOMPARE(printText(), QStringLiteral("Print"));
}

// A family counts as installed when a real font or a substitute provides it, in any letter case;
// an unknown or empty name does not.
void TestPlatform::fontCatalogue_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("installed");
    QTest::newRow("Arial by its metric twin") << "Arial" << true;
    QTest::newRow("letter case") << "aRiAl" << true;
    // This row needs the Liberation fonts on the machine that runs the test.
    QTest::newRow("real family") << "Liberation Sans" << true;
    QTest::newRow("Windows UI font") << "MS Shell Dlg" << true;
    QTest::newRow("nothing provides it") << "NoSuchFont" << false;
    QTest::newRow("empty") << "" << false;
}

// Each sample is written in the script of its row, and the test asks for every character of it.
// Hindi and Amharic come twice, since two Windows families serve each of them.
void TestPlatform::fontAliasesDrawTheirScript_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("sample");
    QTest::newRow("Chinese") << "Microsoft YaHei" << QStringLiteral("\u6069\u8D50");
    QTest::newRow("Korean") << "Malgun Gothic" << QStringLiteral("\uC740\uC0AC");
    QTest::newRow("Hindi") << "Nirmala UI" << QStringLiteral("\u0935\u0930\u0926\u093E\u0928");
    QTest::newRow("Hindi, older Windows") << "Mangal" << QStringLiteral("\u0935\u0930");
    QTest::newRow("Amharic") << "Ebrima" << QStringLiteral("\u1235\u1326\u1273");
    QTest::newRow("Amharic, Windows' supplemental font") << "Nyala" << QStringLiteral("\u1235\u1326");
}

// The Windows families the language files name are installed here too, by a
// font of their script, and draw it themselves rather than by a fallback.
void TestPlatform::fontAliasesDrawTheirScript()
{
    QFETCH(QString, family);
    QFETCH(QString, sample);
    // Called again for each row, so installing the aliases has to bear repetition.
    lumra::InstallFontAliases();
    QVERIFY(lumra::isFontFamilyInstalled(family));
    const QFontMetrics metrics{QFont(family)};
    // toUcs4 joins surrogate pairs, so each value is a whole character as inFontUcs4 expects. On
    // failure the message names the family Qt really chose.
    for (const char32_t c : sample.toUcs4())
        QVERIFY2(metrics.inFontUcs4(c), qPrintable(QFontInfo(QFont(family)).family()));
}

void TestPlatform::fontCatalogue()
{
    QFETCH(QString, family);
    QFETCH(bool, installed);
    QCOMPARE(lumra::isFontFamilyInstalled(family), installed);
}

void TestPlatform::plainButtonShowsBareCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown"); // as QPushButton::text(), where "&&" is one ampersand
    // In a QPushButton the & would mark the 1 as a shortcut; here the mark is dropped from the
    // text.
    QTest::newRow("digit") << "&1" << "1";
    QTest::newRow("double ampersand") << "A&&B" << "A&&B";
    QTest::newRow("plain") << "Start" << "Start";
    // The ampersand has no character after it to mark and is dropped as well.
    QTest::newRow("trailing ampersand") << "x&" << "x";
}

void TestPlatform::plainButtonShowsBareCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    lumra::PlainButton button;
    button.setCaption(caption);
    // caption() returns the string exactly as it was set; only text(), which is drawn, differs
    // from it.
    QCOMPARE(button.caption(), caption);
    QCOMPARE(button.text(), shown);
    // No shortcut: Alt+digit must not click it.
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.show();
    // Alt+1 is the shortcut that a QPushButton would take from "&1". The key is pressed for the
    // other captions too, where it must do nothing either.
    QTest::keyClick(&button, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(clicks.count(), 0);
}

void TestPlatform::anchorsFollowTheWindowSize()
{
    AnchorForm form;
    form.setClientSize(300, 172); // 28 pixels lower
    // Only the controls anchored to the bottom move: 170 - 28 = 142.
    QCOMPARE(form.control("leftTop")->geometry(), QRect(10, 10, 50, 20));
    QCOMPARE(form.control("leftBottom")->geometry(), QRect(10, 142, 50, 20));
    QCOMPARE(form.control("rightBottom")->geometry(), QRect(240, 142, 50, 20));
    // Compared with the 300 x 200 layout the window is now 50 wider and 50 higher. So rightBottom
    // goes to 240 + 50 = 290 and 170 + 50 = 220, and stretched grows from 280 to 330 while its
    // left edge stays.
    form.setClientSize(350, 250);
    QCOMPARE(form.control("rightBottom")->geometry(), QRect(290, 220, 50, 20));
    QCOMPARE(form.control("stretched")->geometry(), QRect(10, 40, 330, 20));
    // The title set through setWindowTitle() has to reach both the form's caption and the bar that
    // shows it.
    QCOMPARE(form.caption(), QStringLiteral("Anchors"));
    QCOMPARE(form.captionBar()->text(), QStringLiteral("Anchors"));
}

void TestPlatform::rightToLeftMirrorsPlaces()
{
    AnchorForm form;
    // Fixes the width, because the mirrored places are computed from it.
    form.setClientSize(300, 200);
    form.show();
    // The direction belongs to the application, not to the form. Processing the events lets
    // pending layout work finish before the geometry is read.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    // A mirrored x is window width - x - control width, here 300 - 10 - 50 = 240. For stretched it
    // is 300 - 10 - 280 = 10, so that control stays where it is.
    QCOMPARE(form.control("leftTop")->geometry(), QRect(300 - 10 - 50, 10, 50, 20));
    QCOMPARE(form.control("stretched")->geometry(), QRect(10, 40, 280, 20));
    // Turning back must restore the first places exactly, and it also resets the direction for the
    // tests that follow.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    QCOMPARE(form.control("leftTop")->geometry(), QRect(10, 10, 50, 20));
}

void TestPlatform::componentsInCreationOrder()
{
    AnchorForm form;
    QStringList names;
    for (const QObject* c : form.components())
        names << c->objectName();
    // The caption bar is a component too and stands behind the four controls.
    QCOMPARE(names, QStringList({"leftTop", "leftBottom", "rightBottom", "stretched", "ElFormCaption1"}));
    auto* extra = new QLabel(&form);
    form.addComponent(extra);
    QCOMPARE(form.components().last(), extra);
    // A deleted component has to leave the list, or callers of components() would follow a
    // dangling pointer. The check afterwards only compares addresses and does not touch the
    // deleted object.
    delete extra;
    QVERIFY(!form.components().contains(extra));
}

void TestPlatform::clickLabelReportsClicks()
{
    lumra::ClickLabel label;
    label.setText(QStringLiteral("www.example.org"));
    label.resize(120, 20);
    label.show();
    QSignalSpy clicks(&label, &lumra::ClickLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    // The right button must not add to the count, so one click is expected from the two.
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicks.count(), 1);
}

void TestPlatform::radioGroupChoiceBeforeItems()
{
    // A layout file sets the chosen item before the items themselves.
    lumra::RadioGroup group;
    // There is no item 4 yet; the group has to remember the index and apply it once setItems()
    // creates the buttons.
    group.setItemIndex(4);
    group.setItems({"20", "40", "60", "80", "100"});
    QCOMPARE(group.itemIndex(), 4);
    QVERIFY(group.button(4)->isChecked());
    group.setItem(4, QStringLiteral("honderd"));
    QCOMPARE(group.items().last(), QStringLiteral("honderd"));
    // The click below goes to a position inside a button, so the group needs a real size and a
    // shown window first.
    group.resize(160, 140);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // On the round indicator: a radio button takes clicks on its indicator and text only.
    QTest::mouseClick(group.button(1), Qt::LeftButton, {}, QPoint(6, group.button(1)->height() / 2));
    QCOMPARE(group.itemIndex(), 1);
    // -1 means no choice, and it has to work even after a button was chosen.
    group.setItemIndex(-1);
    QCOMPARE(group.itemIndex(), -1);
}

// A narrow view of one word many times, wrapped over several lines, and the tail.
static void showWords(lumra::TextView& view, const QString& word, const QString& tail)
{
    // Sixty words do not fit into 200 pixels, so the text wraps. The view gets the height its text
    // asks for at that width.
    view.setText(QStringList(60, word).join(QLatin1Char(' ')) + tail);
    view.resize(200, view.heightForWidth(200));
    view.show();
}

void TestPlatform::textViewGoesThroughEveryLine_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("left to right") << "word";
    QTest::newRow("right to left") << QStringLiteral("\u0643\u0644\u0645\u0629"); // كلمة
}

void TestPlatform::textViewGoesThroughEveryLine()
{
    QFETCH(QString, word);
    lumra::TextView view;
    // The tail starts a second text block, so the caret has to cross from block to block as well
    // as between wrapped lines.
    showWords(view, word, QStringLiteral("\nend"));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Gives the caret's line counted from 0 over the whole document: its line within its own block
    // plus the lines of all blocks before it. If the first block wraps to 12 lines, the line "end"
    // is number 12.
    const auto lineOfCaret = [&view] {
        const QTextCursor caret = view.textCursor();
        int line =
            caret.block().layout()->lineForTextPosition(caret.positionInBlock()).lineNumber();
        for (QTextBlock block = caret.block().previous(); block.isValid(); block = block.previous())
            line += block.layout()->lineCount();
        return line;
    };
    // Counted from the layout, because where the text wraps depends on the font.
    int lines = 0;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    QVERIFY(lines > 4);
    QList<int> reached, wanted;
    // One press fewer than there are lines leads from the first line to the last, and as many
    // presses of Up lead back. Five lines would give 1, 2, 3, 4, 3, 2, 1, 0; a skipped line or a
    // caret that sticks breaks the sequence.
    for (int i = 1; i < lines; ++i) {
        QTest::keyClick(&view, Qt::Key_Down);
        reached << lineOfCaret();
        wanted << i;
    }
    for (int i = lines - 2; i >= 0; --i) {
        QTest::keyClick(&view, Qt::Key_Up);
        reached << lineOfCaret();
        wanted << i;
    }
    QCOMPARE(reached, wanted);
}

void TestPlatform::textViewKeepsTheColumn()
{
    lumra::TextView view;
    // A line break takes one position, so the four lines start at 0, 11, 22 and 25.
    view.setText(QStringLiteral("0123456789\n0123456789\n01\n0123456789"));
    view.resize(200, view.heightForWidth(200));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTextCursor caret = view.textCursor();
    caret.setPosition(4);
    view.setTextCursor(caret);
    QList<int> positions;
    // From column 4, Down goes to 11 + 4 = 15, then to 24, the end of the two-character line, then
    // to 25 + 4 = 29. Up returns to 24.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(&view, key);
        positions << view.textCursor().position();
    }
    // Past a short line and back to the column it came from.
    QCOMPARE(positions, (QList<int>{15, 24, 29, 24}));
    // With Shift the anchor stays at 24 and the caret moves to 11 + 4 = 15. Column 4 is thus still
    // remembered, although the caret stands at column 2.
    QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(view.textCursor().anchor(), 24);
    QCOMPARE(view.textCursor().position(), 15);
}

void TestPlatform::textViewLineStartAtAHeight()
{
    QFETCH(QString, word);
    lumra::TextView view;
    // Two line breaks leave an empty block before "end", so a line without text is tested as well.
    showWords(view, word, QStringLiteral("\n\nend"));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QList<int> found, starts;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        // A line's y counts from the top of its block, so the block's own top is added to get a
        // height in the document.
        const qreal top = view.document()->documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // The top, the middle and the last pixel row of a line all have to lead to the start
            // of that same line.
            for (qreal y : {line.y(), line.y() + line.height() / 2, line.y() + line.height() - 1}) {
                found << view.cursorAtLineStart(qFloor(top + y)).position();
                // textStart() counts from the beginning of the block; adding the block's position
                // makes it comparable with a cursor position.
                starts << block.position() + line.textStart();
            }
        }
    }
    // There are three entries per line, so more than 12 means at least five lines.
    QVERIFY(starts.size() > 12);
    QCOMPARE(found, starts);
}

// Widgets need a full QApplication, so unlike the JPEG tests this program needs a Qt platform
// plugin to run.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
