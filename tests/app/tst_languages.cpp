// Language files as a user meets them: the buttons found at start, the
// language chosen at first show, switching by clicks, broken files, fonts,
// reading direction, and the translation template switch.

#include "tests/support/AppFixture.h"
#include "tests/support/Ink.h"
#include "tests/support/SystemFiles.h"
#include "tests/support/TestFiles.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmAbout.h"
#include "app/UfrmMain.h"
#include "app/UfrmSplash.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/MemIniFileUnicode.h"
#include "questionnaire/UfrmTest.h"
#include "questionnaire/UfrmTestResults.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRadioButton>
#include <algorithm>

#include <memory>

using lumra::testing::AppRun;
using lumra::testing::darkBounds;
using lumra::testing::fullStopAtLeft;

using lumra::testing::readAll;
using lumra::testing::utf16le;

namespace {

// Writes a language file: section Language with the name and ID (left out
// when id is -1), then "[Section]" and "key=value" lines.
void writeLanguage(const QString& path, const QString& name, int id, const QStringList& lines = {})
{
    // Start from an empty path. clickingAgainRereadsTheFile writes a.lng twice, and keys of the
    // earlier file must not mix with the new ones.
    QFile::remove(path);
    TTntMemIniFile ini(path);
    // With id -1 the name argument is ignored as well, so neither key is written. A test that
    // wants just one of the two passes it in lines under "[Language]".
    if (id != -1) {
        ini.PutString(QStringLiteral("Language"), QStringLiteral("Language"), name);
        ini.PutInteger(QStringLiteral("Language"), QStringLiteral("ID"), id);
    }
    // Lines that come before a header go to Misc, so {"SMainInfo=Info A"} needs no "[Misc]" in
    // front.
    QString section = QStringLiteral("Misc");
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            // Drops both brackets: "[Font]" has 6 characters, and 4 of them from index 1 give
            // "Font".
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // Splits at the first equals sign, so a value may hold further ones. Every line that is no
        // header needs one.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        ini.PutString(section, line.left(eq), line.mid(eq + 1));
    }
    ini.SaveFile();
}

using lumra::testing::BlockedFile;
using lumra::testing::permissionsBind;

// The row name of a file that opens as no plain file (see BlockedFile).
#ifdef Q_OS_WIN
const char* const blockedRow = "held by another handle";
#else
const char* const blockedRow = "replaced by a pipe";
#endif

// Turns a language file into one the store refuses: blocked (a pipe in its
// place, or held by another handle), a file grown beyond the size cap, or one
// without read permission. A blocked file stays so while *blocked lives.
bool makeUnreadable(const QString& path, const QString& kind, std::unique_ptr<BlockedFile>* blocked)
{
    // The caller owns the BlockedFile through its pointer, because the file has to stay blocked
    // during the click that follows. The result tells whether the block took hold, so a test stops
    // early instead of passing for the wrong reason.
    if (kind == "pipe") {
        *blocked = std::make_unique<BlockedFile>(path);
        return (*blocked)->made();
    }
    // One byte over the cap is the smallest size that must be refused. The language text at the
    // start of the file stays as written, so the size is the one thing that sets it apart from a
    // usable file.
    if (kind == "huge") {
        QFile file(path);
        return file.resize(kMaxIniFileSize + 1);
    }
    // An empty set takes away every permission. This has an effect just where permissionsBind()
    // holds, which is why the tests skip the "unreadable" rows elsewhere.
    return QFile::setPermissions(path, {});
}

// A built-in text as the template writes it. A file trims its values, so a
// text that runs on into the next with a space ends in a paragraph break.
QString withMarkers(QString text)
{
    // The pair goes first. Otherwise "a\r\nb" would become "a*|**|*b", two breaks, instead of
    // "a*|*b".
    text.replace(QLatin1String("\r\n"), QLatin1String("*|*"));
    text.replace(QLatin1Char('\r'), QLatin1String("*|*"));
    text.replace(QLatin1Char('\n'), QLatin1String("*|*"));
    // "Foo " becomes "Foo*|**|*": the space is trimmed away and two markers stand for it.
    // templateOfTheBuiltInWindows checks that two of the hints do take this branch.
    if (text.endsWith(QLatin1Char(' ')))
        text = text.trimmed() + QLatin1String("*|**|*");
    return text;
}

// Expected positions are computed from the live font rather than written as pixels, so they hold
// for different font sizes. It needs the main window, so call it after run.create(). The tests
// call it before show(), which gives the windows their fonts.
int textHeight()
{
    return QFontMetrics(frmMain->font()).height();
}

// The k-th language in the order of the file names, counted from 0. The pointer belongs to the
// main window's list, so k must be below Languages.size().
QRadioButton* button(int k)
{
    return frmMain->Languages.at(k).Button;
}

// Sends a real press and release to the middle of the button, so the switch runs through the same
// signals as for a user. The window should be shown first.
void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Everything a switch sets, to compare one state of the program with another.
QMap<QString, QString> state()
{
    // Numbers become strings too, so one map holds everything and two states compare with a single
    // ==. It reads several windows, so they must have been created.
    QMap<QString, QString> s;
    s["FormsFontName"] = frmMain->FormsFontName;
    s["FormsFontSizeSmall"] = QString::number(frmMain->FormsFontSizeSmall);
    s["FormsFontSizeBig"] = QString::number(frmMain->FormsFontSizeBig);
    s["FontCharSet"] = QString::number(frmMain->FontCharSet);
    s["PrintFontName"] = frmMain->PrintFontName;
    s["PrintFontSizeSmall"] = QString::number(frmMain->PrintFontSizeSmall);
    s["PrintFontSizeBig"] = QString::number(frmMain->PrintFontSizeBig);
    s["application title"] = QCoreApplication::applicationName();
    // Titles and fonts are keyed by window name, for example "frmTest title" and "frmTest font",
    // with a font given as family and points: "DejaVu Serif 11".
    for (lumra::Form* w : lumra::ApplicationWindows()) {
        s[w->objectName() + " title"] = w->windowTitle();
        s[w->objectName() + " font"] =
            w->font().family() + ' ' + QString::number(w->font().pointSize());
    }
    // This label follows FormsFontSizeBig, while the window fonts above follow FormsFontSizeSmall.
    // With 11 and 14 in the file, "frmTest font" ends in 11 and this entry is "14".
    s["frmAbout bold label"] = QString::number(frmAbout->lblProgramTitle->font().pointSize());
    s["outLabel2"] = frmMain->outLabel2->text();
    s["outGBLanguages"] = frmMain->outGBLanguages->title();
    s["btnStart"] = frmMain->btnStart->text();
    // switchBackAndForth has one language name Label2 and the other Label3, to show what happens
    // to a text that the new file leaves out.
    s["Label2"] = frmTest->Label2->text();
    s["Label3"] = frmTest->Label3->text();
    return s;
}

} // namespace

// Each test makes its own AppRun, with the user's language ID and the program arguments where they
// matter, writes files into its folder, and then calls create() and show(). The order counts:
// create() finds the files and makes the buttons, and show() writes the template if asked and
// chooses a language. Checks between the two calls therefore see buttons but no applied language.
// Rows come from the slot of the same name ending in _data.
class TestLanguages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void discovery_data();
    void discovery();
    void twentyLanguagesFitALaptopScreen();
    void unusableFilesGiveNoButton_data();
    void unusableFilesGiveNoButton();
    void automaticChoice_data();
    void automaticChoice();
    void switchBackAndForth();
    void clickingAgainRereadsTheFile();
    void fileDeletedBeforeTheSwitch();
    void unreadableFileAtTheSwitch_data();
    void unreadableFileAtTheSwitch();
    void failedSwitchKeepsTheAppliedButton_data();
    void failedSwitchKeepsTheAppliedButton();
    void utf8FilesAreOffered_data();
    void utf8FilesAreOffered();
    void fontSizesStayReadable_data();
    void fontSizesStayReadable();
    void missingFontIsReportedOncePerSwitch();
    void fontCharSetTakesTheLowByte_data();
    void fontCharSetTakesTheLowByte();
    void readingDirection_data();
    void readingDirection();
    void labelsReadFromTheRight_data();
    void labelsReadFromTheRight();
    void templateSwitch_data();
    void templateSwitch();
    void templateOfTheBuiltInWindows();
    void templateThatCannotBeSaved_data();
    void templateThatCannotBeSaved();

private:
    // The name before the test. Applying a language changes it: switchBackAndForth sees
    // "Alpha-app" from the file's ApplicationTitle, which would otherwise reach the next test.
    QString m_applicationName;
};

void TestLanguages::init()
{
    m_applicationName = QCoreApplication::applicationName();
}

void TestLanguages::cleanup()
{
    // Both are application-wide and outlive the windows of one run.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::setApplicationName(m_applicationName);
}

// The counts lie on both sides of the limit: below two languages there is nothing to choose and
// the group is hidden, from two on it is shown.
void TestLanguages::discovery_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
}

void TestLanguages::discovery()
{
    QFETCH(int, count);
    AppRun run;
    // Written in reverse: the buttons follow the file names, not the writing order.
    const QStringList names = {"Alpha", "Beta", "Gamma"};
    const QStringList fonts = {"DejaVu Serif", "DejaVu Sans Mono", "Liberation Serif"};
    for (int k = count - 1; k >= 0; --k) {
        // ID, font and size all depend on k (30, 31, 32 and 9, 10, 11 points), so a value that
        // ended up at the wrong button shows.
        writeLanguage(run.path(names[k] + ".lng"), names[k], 30 + k,
                      {"[Font]", "FormsFontName=" + fonts[k],
                       "FormsFontSizeSmall=" + QString::number(9 + k)});
    }
    run.create();

    const int h = textHeight();
    // The distance between two rows is one and a half text heights. With h = 16, p is 24, so the
    // first button stands at (12, 24) and the second at (12, 48).
    const int p = h * 3 / 2;
    QCOMPARE(frmMain->Languages.size(), count);
    for (int k = 0; k < count; ++k) {
        const TLanguageItem& item = frmMain->Languages.at(k);
        QCOMPARE(item.LanguageName, names[k]);
        QCOMPARE(item.LanguageID, 30 + k);
        // Comparing QFileInfo objects asks whether both name the same file, so a different
        // spelling of the path does not matter.
        QCOMPARE(QFileInfo(item.FileName), QFileInfo(run.path(names[k] + ".lng")));
        QCOMPARE(item.Button->text(), names[k]);
        QCOMPARE(item.Button->parentWidget(), frmMain->outGBLanguages);
        QCOMPARE(item.Button->pos(), QPoint(p / 2, (k + 1) * p));
        // The tag is the button's index in Languages, which ties a button back to its item.
        QCOMPARE(item.Button->property("Tag").toInt(), k);
        QVERIFY(item.Button->objectName().isEmpty());
        QVERIFY(frmMain->components().contains(item.Button));
        QVERIFY(!item.Button->isChecked());
    }

    const int designHeight = 263;
    // Without a choice the group is hidden and the window closes up by 28 pixels: it is 235 high
    // and btnClose moves from 226 to 198.
    if (count < 2) {
        QVERIFY(frmMain->outGBLanguages->isHidden());
        QCOMPARE(frmMain->height(), designHeight - 28);
        QCOMPARE(frmMain->btnClose->y(), 226 - 28);
        QCOMPARE(frmMain->outLabel2->text(), lumra::SMainInfoText);
    } else {
        // With h = 16 and two languages, p is 24 and the group is 32 + 48 = 80 high. The window
        // becomes 263 + 80 - 8 = 335 high and btnClose moves to 226 + 80 - 8 = 298.
        const int groupHeight = 2 * h + count * p;
        QVERIFY(!frmMain->outGBLanguages->isHidden());
        QCOMPARE(frmMain->outGBLanguages->geometry(), QRect(8, 72, 377, groupHeight));
        QCOMPARE(frmMain->height(), designHeight + groupHeight - h / 2);
        // bottom() is the last pixel row inside the rectangle, so one more is taken off to get the
        // free rows between. In the example above the group ends at row 151, the questions start
        // at 166, and the gap is 14.
        QCOMPARE(frmMain->rgNumberOfQuestions->y() - frmMain->outGBLanguages->geometry().bottom() -
                     1,
                 22 - h / 2);
        QCOMPARE(frmMain->btnClose->y(), 226 + groupHeight - h / 2);
        // The request to select a language is put before the information when there is something
        // to select; the branch above expects the information alone.
        QCOMPARE(frmMain->outLabel2->text(),
                 lumra::SSelectLanguageText + ' ' + lumra::SMainInfoText);
        QCOMPARE(frmMain->outGBLanguages->title(), lumra::STaalText);
    }

    // Each button keeps its own file's font when the windows get theirs.
    frmMain->show();
    // A single language is left out: its button sits in the hidden group, so it is not visible.
    for (int k = 0; k < count && count > 1; ++k) {
        QCOMPARE(button(k)->font().family(), fonts[k]);
        QCOMPARE(button(k)->font().pointSize(), 9 + k);
        QVERIFY(!button(k)->isChecked());
        QVERIFY(button(k)->isVisible());
    }
    // With two or three files none matches, so nothing may be applied. A lone file is applied
    // whatever its ID, but this line passes either way for count 1; the first row of
    // automaticChoice settles that case.
    QVERIFY(!LangIni() || count == 1);
}

void TestLanguages::twentyLanguagesFitALaptopScreen()
{
    AppRun run;
    const QStringList names = {
        "Bahasa Indonesia", "Deutsch",   "English",    "Español", "Filipino",  "Français",
        "Italiano",         "Kiswahili", "Nederlands", "Polski",  "Português", "Română",
        "Tiếng Việt",       "Русский",   "Українська", "हिन्दी",   "አማርኛ",      "한국어",
        "中文（简体）",     "العربية"};
    // Files are named 00.lng to 19.lng. The leading zero keeps the order of file names equal to
    // the order of the list; without it "10" would sort before "2".
    for (int k = 0; k < names.size(); ++k)
        writeLanguage(run.path(QStringLiteral("%1.lng").arg(k, 2, 10, QLatin1Char('0'))), names[k],
                      40 + k, {"[Font]", "FormsFontSizeSmall=10"});
    run.create();
    const int p = textHeight() * 3 / 2;
    frmMain->show();
    QCOMPARE(frmMain->Languages.size(), 20);

    // Two columns of ten, in the order of the list, each button whole inside the group.
    const QRect group = frmMain->outGBLanguages->rect();
    // k % 10 is the row and k / 10 * 10 the button at the head of the column. Button 13 stands in
    // row 3, at y = 4 * p, and shares its x with button 10.
    for (int k = 0; k < 20; ++k) {
        const QRect place = button(k)->geometry();
        QCOMPARE(place.y(), (k % 10 + 1) * p);
        QCOMPARE(place.x(), button(k / 10 * 10)->x());
        QVERIFY2(group.contains(place), qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                                       .arg(names[k])
                                                       .arg(place.x())
                                                       .arg(place.y())
                                                       .arg(place.width())
                                                       .arg(place.height())
                                                       .arg(group.width())
                                                       .arg(group.height())));
        // A button narrower than its size hint would cut off the name. The names use several
        // scripts, so their widths differ a lot.
        QVERIFY2(place.width() >= button(k)->sizeHint().width(), qPrintable(names[k] + " is cut"));
        // Button k - 10 is the neighbour in the same row of the first column, and the two must not
        // overlap.
        if (k >= 10)
            QVERIFY(place.left() > button(k - 10)->geometry().right());
    }
    // 700 pixels: a 1366 x 768 screen less its task bar; 40 for the title bar.
    QVERIFY2(frmMain->height() + 40 <= 700, qPrintable(QString::number(frmMain->height())));
    QVERIFY(frmMain->width() <= 1366);
    QVERIFY(frmMain->btnClose->geometry().bottom() < frmMain->height());

    // The arrow keys walk down a column and across to the other, choosing as they go.
    QVERIFY(QTest::qWaitForWindowActive(frmMain));
    // A click anywhere in a button's row of its column chooses it, also beside a short name.
    QTest::mouseClick(button(12), Qt::LeftButton, {},
                      QPoint(button(12)->width() - 3, button(12)->height() / 2));
    QVERIFY(button(12)->isChecked());
    click(button(0));
    // The focused widget is looked up at each press, because an arrow key moves the focus along
    // with the choice. Without an active window there would be no focus widget to send the key to,
    // hence the wait above.
    const auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
    QCOMPARE(QApplication::focusWidget(), button(0));
    press(Qt::Key_Down);
    QVERIFY(button(1)->isChecked());
    QCOMPARE(QApplication::focusWidget(), button(1));
    // Right keeps the row and changes the column: from 1 to 1 + 10 = 11. Left goes back the same
    // way.
    press(Qt::Key_Right);
    QVERIFY(button(11)->isChecked());
    press(Qt::Key_Left);
    QVERIFY(button(1)->isChecked());
    // Tab leaves the group at once and comes back at the chosen language.
    press(Qt::Key_Tab);
    // The next stop is the group for the number of questions, at its fifth choice, index 4. Had
    // Tab walked through the languages, the focus would be on button 2 here.
    QCOMPARE(QApplication::focusWidget(), frmMain->rgNumberOfQuestions->button(4));
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button(1));
    // A screen reader hears each language by its own name.
    for (int k = 0; k < 20; ++k)
        QCOMPARE(QAccessible::queryAccessibleInterface(button(k))->text(QAccessible::Name),
                 names[k]);
}

void TestLanguages::unusableFilesGiveNoButton_data()
{
    // The kind chooses the branch in the test that prepares x.lng. "empty" has no branch of its
    // own and falls into the last else.
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory named x.lng") << "directory";
    QTest::newRow(qPrintable(QStringLiteral("x.lng %1").arg(blockedRow))) << "pipe";
    QTest::newRow("file without read permission") << "unreadable";
    QTest::newRow("no Language key") << "no name";
    QTest::newRow("no ID") << "no id";
    QTest::newRow("ID -1") << "id -1";
    QTest::newRow("Language Not Found") << "not found";
    QTest::newRow("empty file") << "empty";
}

void TestLanguages::unusableFilesGiveNoButton()
{
    QFETCH(QString, kind);
    if (kind == "unreadable" && !permissionsBind())
        QSKIP("file modes do not stop root, nor anyone on Windows (see the blocked file)");
    AppRun run;
    // Usable files stand on both sides of x.lng in name order, so the test also shows that the
    // search goes on after an unusable one.
    writeLanguage(run.path("a.lng"), "Alpha", 30);
    const QString x = run.path("x.lng");
    // Declared at this level so that the block lasts through create() and show(). It is destroyed
    // before run, so the file is released before the run itself is torn down.
    std::unique_ptr<BlockedFile> blocked;
    if (kind == "directory") {
        QVERIFY(QDir(run.folder.path()).mkdir("x.lng"));
    } else if (kind == "pipe") {
        QVERIFY(makeUnreadable(x, kind, &blocked));
    } else if (kind == "unreadable") {
        // A complete language file first, so that the missing permission is the one reason to
        // refuse it.
        writeLanguage(x, "Unreadable", 31);
        QVERIFY(QFile::setPermissions(x, {}));
    } else if (kind == "no name") {
        // The -1 makes writeLanguage leave out both keys, and the lines put back just the one this
        // case needs.
        writeLanguage(x, "", -1, {"[Language]", "ID=31"});
    } else if (kind == "no id") {
        writeLanguage(x, "", -1, {"[Language]", "Language=Xenon"});
    } else if (kind == "id -1") {
        // An ID of -1 cannot be passed as the argument, where it means "leave out", so both keys
        // come from the lines and the name argument has no effect.
        writeLanguage(x, "Xenon", -1, {"[Language]", "Language=Xenon", "ID=-1"});
    } else if (kind == "not found") {
        // A file that calls its language "Not Found" gets no button although its ID is valid.
        writeLanguage(x, "Not Found", 31);
    } else {
        QFile file(x);
        // Opening for writing creates the file with no bytes in it; the destructor closes it.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    writeLanguage(run.path("z.lng"), "Zulu", 32);
    run.create();
    const int p = textHeight() * 3 / 2;
    frmMain->show();

    QCOMPARE(frmMain->Languages.size(), 2);
    QCOMPARE(frmMain->Languages.at(0).LanguageName, QStringLiteral("Alpha"));
    QCOMPARE(frmMain->Languages.at(1).LanguageName, QStringLiteral("Zulu"));
    // Zulu takes the second row, so the refused file leaves no gap in the group.
    QCOMPARE(button(1)->pos().y(), 2 * p);
    // Files refused at the start are passed over silently. A file that turns unreadable later is
    // reported at the click, see unreadableFileAtTheSwitch.
    QVERIFY(run.services.errors.isEmpty());
    QVERIFY(run.services.messages.isEmpty());
}

void TestLanguages::automaticChoice_data()
{
    QTest::addColumn<QStringList>("files"); // "name:ID"
    QTest::addColumn<int>("userLanguage");
    // The name of the language expected to be applied, which is also its file name without ".lng".
    // Empty means that no language is applied.
    QTest::addColumn<QString>("applied");
    QTest::addColumn<QString>("outLabel2");

    const QString builtIn = lumra::SSelectLanguageText + ' ' + lumra::SMainInfoText;
    // A lone file needs no match: ID 30 is applied for user language 19. As there is nothing to
    // select, the label shows the information without "Kies x".
    QTest::newRow("one file, another ID: applied, info alone") << QStringList{"x:30"} << 19 << "x"
                                                               << "Info x";
    // The files are listed as b, a on purpose: a wins by its name, not by having been written
    // first.
    QTest::newRow("two with the user's ID: the first by name")
        << QStringList{"b:19", "a:19"} << 19 << "a"
        << "Kies a Info a";
    QTest::newRow("the user's language before English") << QStringList{"a:9", "b:7"} << 7 << "b"
                                                        << "Kies b Info b";
    // No file has ID 19, so English, ID 9, is looked for next. Both b and c have it, and b comes
    // first by name.
    QTest::newRow("English when the user's is missing")
        << QStringList{"a:30", "b:9", "c:9"} << 19 << "b"
        << "Kies b Info b";
    // Several files and no match leave the choice to the user, so the label asks for one in the
    // built-in words.
    QTest::newRow("none matching and no English: built-in texts")
        << QStringList{"a:30", "b:31"} << 19 << "" << builtIn;
    QTest::newRow("no files") << QStringList{} << 9 << "" << lumra::SMainInfoText;
}

void TestLanguages::automaticChoice()
{
    QFETCH(QStringList, files);
    QFETCH(int, userLanguage);
    QFETCH(QString, applied);
    QFETCH(QString, outLabel2);

    AppRun run(userLanguage);
    for (const QString& f : files) {
        // "a:19" gives the name "a" and the ID 19. The name returns in each text, so the checks
        // can tell which file a text came from.
        const QString name = f.section(':', 0, 0);
        writeLanguage(run.path(name + ".lng"), name, f.section(':', 1).toInt(),
                      {"SMainInfo=Info " + name, "SSelectLanguage=Kies " + name, "[frmTest]",
                       "frmTest.Label2.Caption=Label2 " + name});
    }
    run.create();
    frmMain->show();

    QCOMPARE(frmMain->outLabel2->text(), outLabel2);
    // When applied is empty no language name equals it, so the loop then requires that no button
    // is checked.
    for (const TLanguageItem& item : frmMain->Languages)
        QCOMPARE(item.Button->isChecked(), item.LanguageName == applied);
    if (applied.isEmpty()) {
        QVERIFY(!LangIni());
        QCOMPARE(frmTest->Label2->text(), QStringLiteral("Absoluut mee oneens"));
    } else {
        QVERIFY(LangIni());
        // The store must be the one opened from the chosen file; the label text below shows that
        // its contents reached another window as well.
        QCOMPARE(QFileInfo(LangIni()->FileName()), QFileInfo(run.path(applied + ".lng")));
        QCOMPARE(frmTest->Label2->text(), "Label2 " + applied);
    }
}

void TestLanguages::switchBackAndForth()
{
    AppRun run(19);
    // Alpha sets almost everything and Beta a different, smaller part. What Beta leaves out shows
    // which settings return to the built-in value, which turn empty and which keep Alpha's text.
    writeLanguage(run.path("a.lng"), "Alpha", 30,
                  {"SSelectLanguage=Kies A",
                   "SMainInfo=Info A",
                   "STaal=Taal A",
                   "[Language]",
                   "ApplicationTitle=Alpha-app",
                   "[Font]",
                   "FormsFontName=DejaVu Serif",
                   "FormsFontSizeSmall=11",
                   "FormsFontSizeBig=14",
                   "FontCharSet=2",
                   "PrintFontName=Print A",
                   "PrintFontSizeSmall=20",
                   "PrintFontSizeBig=22",
                   "[frmMain]",
                   "frmMain.Caption=A-Main",
                   "frmMain.btnStart.Caption=A-start",
                   "[frmTest]",
                   "frmTest.Caption=A-Test",
                   "frmTest.Label2.Caption=A-oneens",
                   "[frmAbout]",
                   "frmAbout.Caption=A-Info",
                   "[frmGiftDescription]",
                   "frmGiftDescription.Caption=A-Omschrijving"});
    writeLanguage(run.path("b.lng"), "Beta", 31,
                  {"SMainInfo=Info B", "[Font]", "FormsFontName=DejaVu Sans",
                   "FormsFontSizeSmall=9", "FormsFontSizeBig=13", "FontCharSet=3",
                   "PrintFontName=Print B", "PrintFontSizeSmall=16", "PrintFontSizeBig=18",
                   "[frmTestResults]", "frmTestResults.Caption=B-Uitslag", "[frmTest]",
                   "frmTest.Label3.Caption=B-eens"});
    run.create();
    frmMain->show();
    // IDs 30 and 31 match neither the user's 19 nor English, so both languages get applied by
    // clicks alone.
    QVERIFY(!LangIni());

    click(button(0));
    const QMap<QString, QString> firstA = state();
    QCOMPARE(firstA["FormsFontName"], QStringLiteral("DejaVu Serif"));
    QCOMPARE(firstA["frmTest font"], QStringLiteral("DejaVu Serif 11"));
    QCOMPARE(firstA["frmAbout bold label"], QStringLiteral("14"));
    QCOMPARE(firstA["FontCharSet"], QStringLiteral("2"));
    QCOMPARE(firstA["PrintFontName"], QStringLiteral("Print A"));
    QCOMPARE(firstA["PrintFontSizeSmall"], QStringLiteral("20"));
    QCOMPARE(firstA["PrintFontSizeBig"], QStringLiteral("22"));
    QCOMPARE(firstA["application title"], QStringLiteral("Alpha-app"));
    QCOMPARE(firstA["frmMain title"], QStringLiteral("A-Main"));
    QCOMPARE(firstA["frmTest title"], QStringLiteral("A-Test"));
    QCOMPARE(firstA["frmAbout title"], QStringLiteral("A-Info"));
    QCOMPARE(firstA["frmGiftDescription title"], QStringLiteral("A-Omschrijving"));
    // Alpha has no section for this window, so the title stays built-in.
    QCOMPARE(firstA["frmTestResults title"], QStringLiteral("Test Resultaat"));
    QCOMPARE(firstA["outLabel2"], QStringLiteral("Kies A Info A"));
    QCOMPARE(firstA["outGBLanguages"], QStringLiteral("Taal A"));
    QCOMPARE(firstA["btnStart"], QStringLiteral("A-start"));
    QCOMPARE(firstA["Label2"], QStringLiteral("A-oneens"));
    QCOMPARE(firstA["Label3"], QStringLiteral("Absoluut mee eens"));

    click(button(1));
    QMap<QString, QString> b = state();
    QCOMPARE(b["FormsFontName"], QStringLiteral("DejaVu Sans"));
    QCOMPARE(b["frmTest font"], QStringLiteral("DejaVu Sans 9"));
    QCOMPARE(b["FontCharSet"], QStringLiteral("3"));
    QCOMPARE(b["PrintFontName"], QStringLiteral("Print B"));
    // Beta gives no application title and no caption for frmMain or frmTest. These three return to
    // the built-in texts instead of keeping Alpha's, unlike the labels inside a window.
    QCOMPARE(b["application title"], QStringLiteral("Lumra"));
    QCOMPARE(b["frmMain title"], QStringLiteral("Lumra"));
    QCOMPARE(b["frmTest title"], QStringLiteral("Test"));
    QCOMPARE(b["frmTestResults title"], QStringLiteral("B-Uitslag"));
    // Beta lacks SSelectLanguage. The missing text counts as empty, but the space that joins the
    // two parts remains, hence the leading space. STaal is missing too, so the group title below
    // is empty.
    QCOMPARE(b["outLabel2"], QStringLiteral(" Info B"));
    QCOMPARE(b["outGBLanguages"], QString());
    QCOMPARE(b["Label2"], QStringLiteral("A-oneens")); // B does not mention it
    QCOMPARE(b["Label3"], QStringLiteral("B-eens"));
    QVERIFY(button(1)->isChecked());
    QVERIFY(!button(0)->isChecked());

    click(button(0));
    QMap<QString, QString> secondA = state();
    QCOMPARE(secondA["Label3"], QStringLiteral("B-eens")); // A does not mention it
    // Label3 is the one expected difference. With it evened out, the whole maps are compared, so
    // something else left over from Beta would show.
    secondA["Label3"] = firstA["Label3"];
    QCOMPARE(secondA, firstA);
    // If painting were still off after a switch, the window would stop redrawing.
    QVERIFY(frmMain->updatesEnabled());
    QVERIFY(run.services.messages.isEmpty());
    QVERIFY(run.services.errors.isEmpty());
}

void TestLanguages::clickingAgainRereadsTheFile()
{
    AppRun run(19);
    writeLanguage(run.path("a.lng"), "Alpha", 19, {"[frmTest]", "frmTest.Label2.Caption=eerst"});
    writeLanguage(run.path("b.lng"), "Beta", 31);
    run.create();
    frmMain->show();
    // The user's ID 19 matches Alpha, so its button is already checked before the click below.
    QVERIFY(button(0)->isChecked());
    QCOMPARE(frmTest->Label2->text(), QStringLiteral("eerst"));

    writeLanguage(run.path("a.lng"), "Alpha", 19, {"[frmTest]", "frmTest.Label2.Caption=daarna"});
    // Clicking a checked radio button emits clicked() but not toggled(), so a switch that depended
    // on the checked state changing would miss this click and keep the old text.
    click(button(0));
    QVERIFY(button(0)->isChecked());
    QCOMPARE(frmTest->Label2->text(), QStringLiteral("daarna"));
}

void TestLanguages::fileDeletedBeforeTheSwitch()
{
    AppRun run(19);
    writeLanguage(run.path("a.lng"), "Alpha", 19,
                  {"SMainInfo=Info A", "SHelp=Hulp A", "[frmTest]", "frmTest.Label2.Caption=A",
                   "[Font]", "FormsFontSizeSmall=12"});
    writeLanguage(run.path("b.lng"), "Beta", 31,
                  {"[frmTest]", "frmTest.Label2.Caption=B", "[Font]", "FormsFontSizeSmall=8"});
    run.create();
    frmMain->show();
    // The first argument is the built-in text, returned when no language supplies the key given
    // second. Here Alpha supplies it.
    QCOMPARE(LangText("ingebouwd", "SHelp"), QStringLiteral("Hulp A"));
    const QMap<QString, QString> before = state();

    QVERIFY(QFile::remove(run.path("b.lng")));
    click(button(1));
    // A deleted file counts as no language: the store is given up without a message, while a file
    // that exists but cannot be read leaves the old store in place.
    QVERIFY(!LangIni());
    QVERIFY(frmMain->updatesEnabled());
    // What is on screen stays Alpha's, fonts included. Just later look-ups change: LangText falls
    // back to its first argument in the next line.
    QCOMPARE(state(), before);
    QCOMPARE(LangText("ingebouwd", "SHelp"), QStringLiteral("ingebouwd"));
    QVERIFY(run.services.errors.isEmpty());
    QVERIFY(run.services.messages.isEmpty());
}

void TestLanguages::unreadableFileAtTheSwitch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow(blockedRow) << "pipe";
    QTest::newRow("read permission taken away") << "unreadable";
}

void TestLanguages::unreadableFileAtTheSwitch()
{
    QFETCH(QString, kind);
    if (kind == "unreadable" && !permissionsBind())
        QSKIP("file modes do not stop root, nor anyone on Windows (see the blocked file)");
    AppRun run(19);
    writeLanguage(run.path("a.lng"), "Alpha", 19, {"[frmTest]", "frmTest.Label2.Caption=A"});
    writeLanguage(run.path("b.lng"), "Beta", 31, {"[frmTest]", "frmTest.Label2.Caption=B"});
    run.create();
    frmMain->show();
    const QMap<QString, QString> before = state();
    // Kept to compare the pointer afterwards: a failed switch must leave this very store in use,
    // not open Alpha again.
    TTntMemIniFile* store = LangIni();
    QVERIFY(store);

    // The path is taken from the list because the error message is compared letter by letter with
    // it.
    const QString b = frmMain->Languages.at(1).FileName;
    std::unique_ptr<BlockedFile> blocked;
    QVERIFY(makeUnreadable(b, kind, &blocked));
    // Starts as false, so the check below also fails if no error is reported at all.
    bool paintingAtReport = false;
    // Runs at the moment of the report. Painting must be on again by then, or the windows behind
    // an error message would not redraw while it is open.
    run.services.onError = [&](const QString&) { paintingAtReport = frmMain->updatesEnabled(); };
    click(button(1));
    QCOMPARE(run.services.errors, QStringList{"Cannot open file " + b});
    QVERIFY(paintingAtReport);
    // Alpha's store and everything it set survive, so the program goes on in the language it had.
    QCOMPARE(LangIni(), store);
    QCOMPARE(state(), before);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestLanguages::failedSwitchKeepsTheAppliedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("applied"); // a language was applied before the click
    QTest::newRow(blockedRow) << "pipe" << true;
    QTest::newRow("grown beyond the size cap") << "huge" << true;
    QTest::newRow("read permission taken away") << "unreadable" << true;
    // Here no button was checked before, so after the failure none may be checked, which is harder
    // to restore than an earlier choice.
    QTest::newRow("none applied yet") << "huge" << false;
}

void TestLanguages::failedSwitchKeepsTheAppliedButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, applied);
    if (kind == "unreadable" && !permissionsBind())
        QSKIP("file modes do not stop root, nor anyone on Windows (see the blocked file)");
    AppRun run(19);
    // ID 19 matches the user and is applied at show; 30 matches neither the user nor English, so
    // nothing is applied.
    writeLanguage(run.path("a.lng"), "Alpha", applied ? 19 : 30, {"SMainInfo=A"});
    writeLanguage(run.path("b.lng"), "Beta", 31, {"SMainInfo=B"});
    run.create();
    frmMain->show();
    QCOMPARE(button(0)->isChecked(), applied);

    const QString b = frmMain->Languages.at(1).FileName;
    std::unique_ptr<BlockedFile> blocked;
    QVERIFY(makeUnreadable(b, kind, &blocked));
    // Starts as true, so a report that does not come fails the check below.
    bool checkedAtReport = true;
    // The click itself has checked button 1. By the time the error is reported the button must be
    // cleared again, so that the user does not see a language chosen that is not in use.
    run.services.onError = [&](const QString&) { checkedAtReport = button(1)->isChecked(); };
    click(button(1));
    QCOMPARE(run.services.errors, QStringList{"Cannot open file " + b});
    QVERIFY(!checkedAtReport);
    QVERIFY(!button(1)->isChecked());
    QCOMPARE(button(0)->isChecked(), applied);
    // Without an applied language the look-up returns its first argument, "x".
    QCOMPARE(LangText("x", "SMainInfo"), applied ? QStringLiteral("A") : QStringLiteral("x"));

    // The buttons still work as a group afterwards.
    click(button(0));
    // Qt does not let the checked button of an exclusive group simply be unchecked, so putting the
    // choice back can disturb the group. This click shows that choosing one button still clears
    // the other.
    QVERIFY(button(0)->isChecked());
    QVERIFY(!button(1)->isChecked());
    QCOMPARE(LangText("x", "SMainInfo"), QStringLiteral("A"));
}

// Linux editors save UTF-8; such a file is offered and applied like any other.
void TestLanguages::utf8FilesAreOffered_data()
{
    QTest::addColumn<QByteArray>("mark");
    QTest::newRow("with byte order mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("without byte order mark") << QByteArray();
}

void TestLanguages::utf8FilesAreOffered()
{
    QFETCH(QByteArray, mark);
    AppRun run(12);
    const QString name = QString::fromUtf8("Français");
    const QString info = QString::fromUtf8("Choisissez le nombre de questions… « Démarrer ».");
    // Put together by hand, since writeLanguage saves through the store and so in the store's
    // encoding. The lines end in a bare line feed, as is usual on Linux.
    const QString text = "[Language]\nLanguage=" + name +
                         "\nID=12\n[Font]\nFormsFontSizeSmall=9\n" + "[Misc]\nSMainInfo=" + info +
                         "\n[frmMain]\nfrmMain.btnStart.Caption=Démarrer\n";
    QVERIFY(lumra::testing::writeFile(run.path("fr.lng"), mark + text.toUtf8()));
    run.create();
    QCOMPARE(frmMain->Languages.size(), 1);
    QCOMPARE(button(0)->text(), name);
    // The button's size comes from the file already at create(), before the language is applied.
    QCOMPARE(button(0)->font().pointSize(), 9);
    frmMain->show();
    QVERIFY(button(0)->isChecked());
    // The accents, the ellipsis and the French quotation marks each take more than one byte in
    // UTF-8, so a wrong decoding would change this text.
    QCOMPARE(frmMain->outLabel2->text(), info);
    QCOMPARE(frmMain->btnStart->text(), QString::fromUtf8("Démarrer"));
}

// A file cannot make the windows or printouts unreadable with its sizes.
void TestLanguages::fontSizesStayReadable_data()
{
    // Sizes are held between 6 and 72 points: 73 becomes 72, 5 becomes 6, and 14 stays. The first
    // and last rows are the ends of the 32-bit integer range.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("points");
    QTest::newRow("largest number") << "2147483647" << 72;
    QTest::newRow("just above") << "73" << 72;
    QTest::newRow("upper bound") << "72" << 72;
    QTest::newRow("ordinary") << "14" << 14;
    QTest::newRow("lower bound") << "6" << 6;
    QTest::newRow("just below") << "5" << 6;
    QTest::newRow("zero") << "0" << 6;
    QTest::newRow("negative") << "-12" << 6;
    QTest::newRow("smallest number") << "-2147483648" << 6;
}

void TestLanguages::fontSizesStayReadable()
{
    QFETCH(QString, value);
    QFETCH(int, points);
    AppRun run(19);
    // All four size keys get the same value, so one expected number serves for windows and
    // printouts alike.
    QStringList fonts{"[Font]"};
    for (const char* key :
         {"FormsFontSizeSmall", "FormsFontSizeBig", "PrintFontSizeSmall", "PrintFontSizeBig"})
        fonts << QString::fromLatin1(key) + '=' + value;
    writeLanguage(run.path("a.lng"), "Alpha", 19, fonts);
    writeLanguage(run.path("b.lng"), "Beta", 31, {});
    run.create();
    // The limits hold for the language's own button too, which gets its font at create().
    QCOMPARE(button(0)->font().pointSize(), points);
    frmMain->show();
    QVERIFY(button(0)->isChecked());
    QCOMPARE(frmMain->FormsFontSizeSmall, points);
    QCOMPARE(frmMain->FormsFontSizeBig, points);
    QCOMPARE(frmMain->PrintFontSizeSmall, points);
    QCOMPARE(frmMain->PrintFontSizeBig, points);
    QCOMPARE(frmTest->Label2->font().pointSize(), points);
    QCOMPARE(frmAbout->lblProgramTitle->font().pointSize(), points);
}

void TestLanguages::missingFontIsReportedOncePerSwitch()
{
    AppRun run(19);
    // The test's services report this name as unknown, so the result does not depend on the fonts
    // installed on the machine.
    run.services.unknownFonts = QStringList{"NoSuchFont"};
    writeLanguage(run.path("a.lng"), "Alpha", 19,
                  {"[Font]", "FormsFontName=NoSuchFont", "FormsFontSizeSmall=13",
                   "FormsFontSizeBig=15", "FontCharSet=4"});
    writeLanguage(run.path("b.lng"), "Beta", 31, {"[Font]", "FormsFontName=DejaVu Sans"});
    run.create();
    frmMain->show();

    // Counts the expected message and returns -1 if some other message is among them, so one
    // comparison checks both the number and the content.
    const auto notFound = [&run] {
        int n = 0;
        for (const auto& m : run.services.messages) {
            if (m.title == "Lumra" && m.text == "Font not found: NoSuchFont")
                ++n;
        }
        return n == run.services.messages.size() ? n : -1;
    };
    QCOMPARE(notFound(), 1);
    // Arial takes the place of the missing font. The sizes and the character set of the same
    // section are still applied.
    QCOMPARE(frmMain->FormsFontName, QStringLiteral("Arial"));
    QCOMPARE(frmTest->font().family(), QStringLiteral("Arial"));
    QCOMPARE(frmTest->Label2->font().pointSize(), 13);
    QCOMPARE(frmAbout->lblProgramTitle->font().pointSize(), 15);
    QCOMPARE(frmMain->FontCharSet, quint8(4));

    click(button(0));
    // Choosing the same language again is a new switch, so the report comes again. Beta's font is
    // known and adds none, and going back to Alpha makes it three.
    QCOMPARE(notFound(), 2);
    click(button(1));
    QCOMPARE(notFound(), 2);
    QCOMPARE(frmTest->Label2->font().family(), QStringLiteral("DejaVu Sans"));
    click(button(0));
    QCOMPARE(notFound(), 3);
    // The label keeps the family that Beta gave it. The Arial checked earlier is the font of
    // frmTest itself, not of this label.
    QCOMPARE(frmTest->Label2->font().family(), QStringLiteral("DejaVu Sans"));
}

void TestLanguages::fontCharSetTakesTheLowByte_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("charSet");
    // 256 is 0x100, whose low byte is 0; 511 is 0x1FF and gives 255; 0x1A2 gives 0xA2, which is
    // 162. A missing value or one that is no number gives 1.
    QTest::newRow("256") << "256" << 0;
    QTest::newRow("511") << "511" << 255;
    QTest::newRow("hexadecimal 0x1A2") << "0x1A2" << 0xA2;
    // A null string tells the test to leave out the whole Font section.
    QTest::newRow("missing") << QString() << 1;
    QTest::newRow("not a number") << "abc" << 1;
}

void TestLanguages::fontCharSetTakesTheLowByte()
{
    QFETCH(QString, value);
    QFETCH(int, charSet);
    AppRun run(19);
    writeLanguage(run.path("a.lng"), "Alpha", 30,
                  value.isNull() ? QStringList{} : QStringList{"[Font]", "FontCharSet=" + value});
    run.create();
    frmMain->show();
    QVERIFY(LangIni());
    // FontCharSet is a quint8, and QCOMPARE wants the same type on both sides.
    QCOMPARE(int(frmMain->FontCharSet), charSet);
}

void TestLanguages::readingDirection_data()
{
    QTest::addColumn<QString>("bidi");
    QTest::addColumn<bool>("rightToLeft");
    // The value is matched exactly, case included: just RtoL and RtoLNA mirror the windows, and a
    // different spelling reads as left to right.
    QTest::newRow("RtoL") << "RtoL" << true;
    QTest::newRow("RtoLNA") << "RtoLNA" << true;
    QTest::newRow("RtoLRO") << "RtoLRO" << false;
    QTest::newRow("LtoR") << "LtoR" << false;
    QTest::newRow("rtol in lower case") << "rtol" << false;
    QTest::newRow("RTOL in upper case") << "RTOL" << false;
    QTest::newRow("missing") << QString() << false;
}

void TestLanguages::readingDirection()
{
    QFETCH(QString, bidi);
    QFETCH(bool, rightToLeft);
    AppRun run(19);
    writeLanguage(run.path("a.lng"), "Alpha", 30,
                  bidi.isNull() ? QStringList{} : QStringList{"[Font]", "BiDi=" + bidi});
    // Two files whose IDs match neither the user nor English: nothing is applied at show, so the
    // places recorded below are those of the untouched layout.
    writeLanguage(run.path("b.lng"), "Beta", 31, {"[Font]", "BiDi=LtoR"});
    run.create();
    frmMain->show();

    // Every control placed in a window or in the language group, as laid out left to right.
    QList<QPair<QWidget*, QRect>> placed;
    for (lumra::Form* window : lumra::ApplicationWindows()) {
        for (QObject* c : window->components()) {
            auto* w = qobject_cast<QWidget*>(c);
            // Just direct children of a window or of the language group are recorded. What lies
            // deeper, such as the choices inside the questions group, moves with its own parent.
            if (w && (w->parentWidget() == window || w->parentWidget() == frmMain->outGBLanguages))
                placed.append({w, w->geometry()});
        }
    }
    // Keeps the loops below from passing because few or no controls were found.
    QVERIFY(placed.size() > 30);

    click(button(0));
    QCOMPARE(QApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (lumra::Form* window : lumra::ApplicationWindows())
        QCOMPARE(window->isRightToLeft(), rightToLeft);
    for (const auto& [w, ltr] : placed) {
        QRect expected = ltr;
        // The distance to the left edge becomes the distance to the right edge; height, width and
        // y stay. In a parent 400 wide, a control at x = 8 with width 75 moves to 400 - 8 - 75 =
        // 317.
        if (rightToLeft)
            expected.moveLeft(w->parentWidget()->width() - ltr.x() - ltr.width());
        // QCOMPARE prints just the two rectangles, so the names are logged first to tell which
        // control is out of place.
        if (w->geometry() != expected)
            qWarning() << w->window()->objectName() << w->objectName();
        QCOMPARE(w->geometry(), expected);
    }
    // The same rule with plain numbers for one known button, 8 from the edge and 75 wide, as a
    // check that does not rest on the recorded places.
    if (rightToLeft)
        QCOMPARE(frmMain->btnStart->x(), frmMain->width() - 8 - 75);

    // Back to left to right: every control is where it was.
    click(button(1));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    // Places that were mirrored twice must match exactly; a rounding error or a second mirroring
    // would show here.
    for (const auto& [w, ltr] : placed)
        QCOMPARE(w->geometry(), ltr);
}

void TestLanguages::labelsReadFromTheRight_data()
{
    QTest::addColumn<QString>("bidi");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("RtoL") << "RtoL" << true;
    QTest::newRow("RtoLNA, mirrored as RtoL") << "RtoLNA" << true;
    QTest::newRow("RtoLRO") << "RtoLRO" << false;
    QTest::newRow("LtoR") << "LtoR" << false;
}

void TestLanguages::labelsReadFromTheRight()
{
    QFETCH(QString, bidi);
    QFETCH(bool, rightToLeft);
    AppRun run(19);
    // Texts that begin with a Latin word and end in a full stop, which a
    // right-to-left reading puts at the far left.
    const QString text = QStringLiteral("Lumra.");
    // A lone file, so it is applied at show although its ID 1 is not the user's 19. It names one
    // label in each of the three windows looked at below.
    writeLanguage(run.path("a.lng"), "Alpha", 1,
                  {"[Font]", "BiDi=" + bidi, "[Misc]", "SMainInfo=" + text, "[frmAbout]",
                   "frmAbout.lblDesc1.Caption=" + text, "[frmGiftDescription]",
                   "frmGiftDescription.lblVindrethLink.Caption=" + text});
    run.create();
    frmMain->show();
    QVERIFY(LangIni());

    // A wrapped label, a plain one and a link label.
    for (QLabel* label : {frmMain->outLabel2, frmAbout->lblDesc1,
                          static_cast<QLabel*>(frmGiftDescription->lblVindrethLink)}) {
        const QString name = label->objectName();
        QCOMPARE(label->text(), text);
        // grab() paints the label into a picture even when its window has not been shown, as with
        // frmAbout here. The fixed format gives the pixel checks one known layout.
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Cut to the picture, so that the search for ink does not read beyond its edge.
        const QRect area = label->contentsRect() & image.rect();
        const QRect ink = darkBounds(image, area, 128);
        // Without ink the margins below would have no meaning, so this must come first.
        QVERIFY2(!ink.isNull(), qPrintable(name));
        // Aligned at the reading side.
        const int before = ink.left() - area.left();
        // Both margins count free columns. In an area from 0 to 199 with ink from 2 to 60, before
        // is 2 and after is 139, which is left aligned. The text has to be short: if it filled the
        // label, neither side would be clearly wider.
        const int after = area.right() - ink.right();
        QVERIFY2(rightToLeft ? after <= 3 && before > after : before <= 3 && after > before,
                 qPrintable(QStringLiteral("%1: ink from %2 to %3 in %4 to %5")
                                .arg(name)
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(area.left())
                                .arg(area.right())));
        // Read from the right, the full stop comes first, at the left.
        QVERIFY2(fullStopAtLeft(image, area, 128) == rightToLeft, qPrintable(name));
    }
}

void TestLanguages::templateSwitch_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("written");
    // A single dash or a slash may introduce the switch and case does not matter, but the word
    // must be whole: no sign, a letter too many or a double dash leaves it unrecognised.
    QTest::newRow("-FillCustomIni") << "-FillCustomIni" << true;
    QTest::newRow("/fillcustomini") << "/fillcustomini" << true;
    QTest::newRow("-FILLCUSTOMINI") << "-FILLCUSTOMINI" << true;
    QTest::newRow("FillCustomIni") << "FillCustomIni" << false;
    QTest::newRow("-FillCustomIniX") << "-FillCustomIniX" << false;
    QTest::newRow("--FillCustomIni") << "--FillCustomIni" << false;
}

void TestLanguages::templateSwitch()
{
    QFETCH(QString, argument);
    QFETCH(bool, written);
    // Another argument stands in front, so the switch must be found in a later place too.
    AppRun run(9, {"other", argument});
    writeLanguage(run.path("English.lng"), "English", 9,
                  {"[frmMain]", "frmMain.btnStart.Caption=Go"});
    run.create();
    frmMain->show();

    QCOMPARE(QFileInfo::exists(run.path("Custom.ini")), written);
    // The quit request is just counted here and the program runs on, which lets the checks further
    // down look at what happens after the template.
    QCOMPARE(run.services.quitRequests, written ? 1 : 0);
    if (written) {
        QCOMPARE(run.services.messages.size(), 1);
        QCOMPARE(run.services.messages.first().title, QStringLiteral("Lumra"));
        QCOMPARE(run.services.messages.first().text,
                 QStringLiteral("-FillCustomIni is ready, program will be halted."));
        // Written before the language was applied: the built-in texts.
        TTntMemIniFile custom(run.path("Custom.ini"));
        // English is applied by now and says "Go"; the template must still hold the built-in
        // "Start".
        QCOMPARE(custom.GetString("frmMain", "frmMain.btnStart.Caption", "-"),
                 QStringLiteral("Start"));
    } else {
        QVERIFY(run.services.messages.isEmpty());
    }
    // FormShow goes on after the template: default fonts, then the language,
    // whose file names no font.
    QCOMPARE(frmMain->PrintFontName, QStringLiteral("MS Shell Dlg"));
    QCOMPARE(frmMain->FormsFontName, QStringLiteral("MS Shell Dlg"));
    QCOMPARE(frmMain->btnStart->text(), QStringLiteral("Go"));
    QVERIFY(run.services.errors.isEmpty());
}

void TestLanguages::templateOfTheBuiltInWindows()
{
    AppRun run(19, {"-FillCustomIni"});
    run.create();
    frmMain->show();

    const QString link = lumra::OrganisationAddress;
    // The exact file, line by line: a section per window with a blank line after it, and Misc
    // last. Long texts are taken from the labels themselves instead of being repeated here, which
    // the checks below make up for.
    QStringList lines = {
        "[frmMain]",
        "frmMain.Caption=Lumra",
        "frmMain.btnABout.Caption=Info",
        "frmMain.btnStart.Caption=Start",
        "frmMain.btnHelp.Caption=Help",
        "frmMain.btnClose.Caption=Stoppen",
        "frmMain.rgNumberOfQuestions.Caption=Aantal vragen",
        "frmMain.rgNumberOfQuestions.Items[0]=20 vragen",
        "frmMain.rgNumberOfQuestions.Items[1]=40 vragen",
        "frmMain.rgNumberOfQuestions.Items[2]=60 vragen",
        "frmMain.rgNumberOfQuestions.Items[3]=80 vragen",
        "frmMain.rgNumberOfQuestions.Items[4]=100 vragen",
        "",
        "[frmTest]",
        "frmTest.Caption=Test",
        "frmTest.Label2.Caption=Absoluut mee oneens",
        "frmTest.Label3.Caption=Absoluut mee eens",
        "frmTest.lblVindrethLink.Caption=" + link,
        "frmTest.btn1.Caption=&1",
        "frmTest.btn2.Caption=&2",
        "frmTest.btn3.Caption=&3",
        "frmTest.btn4.Caption=&4",
        "frmTest.btnStop.Caption=Stoppen",
        "frmTest.btnBack.Caption=<< Terug",
        "",
        "[frmTestResults]",
        "frmTestResults.Caption=Test Resultaat",
        "frmTestResults.lblExplanation.Caption=" + frmTestResults->lblExplanation->text(),
        "frmTestResults.Label1.Caption=Klik met je muis op een gave, of kies een gave en druk op "
        "Enter, voor meer uitleg over die gave.",
        "frmTestResults.lblVindrethLink.Caption=" + link,
        "frmTestResults.btnClose.Caption=Sluiten",
        "frmTestResults.btnPrint.Caption=Afdrukken",
        "",
        "[frmGiftDescription]",
        "frmGiftDescription.Caption=Omschrijving",
        "frmGiftDescription.lblVindrethLink.Caption=" + link,
        "frmGiftDescription.btnClose.Caption=Sluiten",
        "frmGiftDescription.btnPrint.Caption=Afdrukken",
        "",
        "[frmAbout]",
        "frmAbout.Caption=Info",
        "frmAbout.lblProgramTitle.Caption=Lumra Test",
        "frmAbout.lblDesc1.Caption=Deze versie 1.3 (maart 2003) is ontwikkeld door",
        "frmAbout.lblDesc2.Caption=" + frmAbout->lblDesc2->text(),
        "frmAbout.lblVindrethLink.Caption=" + link,
        "frmAbout.lblBasedOn.Caption=" + frmAbout->lblBasedOn->text(),
        "frmAbout.btnOK.Caption=OK",
        "",
        "[Misc]",
    };
    // The expected Misc lines come from the program's own table, so a lost entry would vanish from
    // both sides of the comparison. The fixed number catches that, and has to be changed when a
    // text is added or removed.
    QCOMPARE(lumra::MiscDefaults().size(), 172);
    for (const auto& [key, text] : lumra::MiscDefaults())
        lines << key + '=' + withMarkers(text);
    lines << "";
    // Makes sure the table still has texts that end in a space, so that this rule of withMarkers
    // is really put to the test.
    for (const QString key : {"SGiftHint11=", "SGiftHint18="}) {
        const auto line = std::find_if(lines.cbegin(), lines.cend(),
                                       [&](const QString& l) { return l.startsWith(key); });
        QVERIFY(line != lines.cend() && line->endsWith("*|**|*"));
    }
    // These texts entered the list unchecked and without withMarkers. An empty one would prove
    // nothing, and a line break would spread one entry over two lines.
    for (const QString& role : {frmTestResults->lblExplanation->text(), frmAbout->lblDesc2->text(),
                                frmAbout->lblBasedOn->text()})
        QVERIFY(!role.isEmpty() && !role.contains('\n'));

    const QByteArray bytes = readAll(run.path("Custom.ini"));
    // FF FE is the byte order mark of little-endian UTF-16.
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    const QByteArray expected = utf16le(lines);
    // A mismatch of whole byte arrays is hard to read, so the file is taken apart to name the
    // first line that differs. The mark's 2 bytes are skipped, and half of the remaining bytes is
    // the number of UTF-16 units.
    if (bytes != expected) {
        const QStringList got =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                               (bytes.size() - 2) / 2)
                .split("\r\n");
        for (qsizetype i = 0; i < qMin(got.size(), lines.size()); ++i)
            QCOMPARE(got.at(i), lines.at(i));
        // The last line ends in a line break too, so splitting gives one empty piece extra:
        // "a\r\nb\r\n" gives three pieces for two lines.
        QCOMPARE(got.size() - 1, lines.size());
    }
    // Still needed after the line check, for a difference that the lines do not show, such as a
    // stray last byte.
    QCOMPARE(bytes, expected);
}

void TestLanguages::templateThatCannotBeSaved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory named Custom.ini") << "directory";
    QTest::newRow("read-only folder with an earlier template") << "read-only";
#ifdef Q_OS_WIN
    QTest::newRow("earlier template held by another handle") << "held";
#endif
}

void TestLanguages::templateThatCannotBeSaved()
{
    QFETCH(QString, kind);
    if (kind == "read-only" && !permissionsBind())
        QSKIP("folder modes do not stop root, nor anyone on Windows (see the held file)");
    AppRun run(19, {"-FillCustomIni"});
    const QString path = run.path("Custom.ini");
    QByteArray earlier;
    std::unique_ptr<BlockedFile> held;
    if (kind == "directory") {
        // The directory holds another one, so it is not empty and cannot simply be removed to make
        // room for the file.
        QVERIFY(QDir(run.folder.path()).mkpath("Custom.ini/kept"));
    } else if (kind == "held") {
        earlier = utf16le({"[Old]", "K=V", ""});
        // The file is given its earlier contents and then held, so that the test can check
        // afterwards that they are unchanged.
        held = std::make_unique<BlockedFile>(path, earlier);
        QVERIFY(held->made());
    } else {
        earlier = utf16le({"[Old]", "K=V", ""});
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        file.close();
        // The owner may list and enter the folder but not create, rename or delete in it, so a new
        // file cannot be put in the old one's place.
        QVERIFY(QFile::setPermissions(run.folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    run.create();
    frmMain->show();
    // Releases the file so that it can be read back below; for the other kinds the pointer is
    // empty and this does nothing.
    held.reset();
    // Comes before the checks, because a failing QCOMPARE leaves the function at once, and the
    // folder could then not be emptied and removed at the end of the run.
    QFile::setPermissions(run.folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(run.services.errors, QStringList{"Cannot create file " + path});
    QVERIFY(run.services.messages.isEmpty());
    // After a failed save the program is not asked to quit, and the message that the template is
    // ready does not appear.
    QCOMPARE(run.services.quitRequests, 0);
    // FormShow stopped at the error: no default fonts, design texts stay.
    QVERIFY(frmMain->FormsFontName.isEmpty());
    if (kind == "directory") {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QFileInfo::exists(path + "/kept"));
    } else {
        // The earlier template must be whole, byte for byte: a failed save may not empty or
        // shorten it first.
        QCOMPARE(readAll(path), earlier);
    }
    // No half-written file is left behind.
    QCOMPARE(QDir(run.folder.path()).entryList(QDir::Files | QDir::Hidden),
             kind == "directory" ? QStringList{} : QStringList{"Custom.ini"});
}

// Makes a main() with a QApplication, which the widgets need. The .moc include after it is
// required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
