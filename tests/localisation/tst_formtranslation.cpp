// Texts of windows replaced by name from a language store: the property
// access by name and TranslateForm over a small window of every kind of
// component the program uses.

#include "localisation/FormTranslation.h"
#include "localisation/MemIniFileUnicode.h"
#include "platform/Form.h"
#include "platform/Widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// A window with one component of each kind: labels (named, unnamed, "out"),
// buttons, a radio group, a group box, a picture and a non-visual component.
class ProbeForm : public lumra::Form {
public:
    // The object name doubles as the section name in the stores used here, so a window built with
    // another name is translated from a section of its own.
    explicit ProbeForm(const QString& name = QStringLiteral("frmProbe"))
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Proef"));
        Label1 = child<QLabel>("Label1");
        Label1->setText(QStringLiteral("Eén"));
        Label1->setToolTip(QStringLiteral("uitleg"));
        outInfo = child<QLabel>("outInfo");
        btnOK = child<QPushButton>("btnOK");
        btnOK->setText(QStringLiteral("OK"));
        btn1 = child<lumra::PlainButton>("btn1");
        btn1->setCaption(QStringLiteral("&1"));
        rgChoice = child<lumra::RadioGroup>("rgChoice");
        rgChoice->setTitle(QStringLiteral("Keuze"));
        // Three items, so indexes 0 to 2 exist; the rows for Items[3] and Items[7] lie beyond
        // them.
        rgChoice->setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        GroupBox1 = child<QGroupBox>("GroupBox1");
        GroupBox1->setTitle(QStringLiteral("Groep"));
        Image1 = child<lumra::PictureBox>("Image1");
        // Comes after the widgets made through child(), none of which is passed to addComponent()
        // here; the two objects made below are registered by hand.
        finishSetup();
        // Components made at run time: an unnamed label and a timer-like object.
        unnamed = new QLabel(QStringLiteral("zonder naam"), this);
        // The label gets no object name, so the tests look it up by an empty name and a store
        // reaches it with the key "frmProbe..Caption".
        addComponent(unnamed);
        Timer1 = new QObject(this);
        Timer1->setObjectName(QStringLiteral("Timer1"));
        addComponent(Timer1);
    }

    // None of these pointers owns its object: the form is the parent of each and deletes them.
    QLabel* Label1;
    QLabel* outInfo;
    QPushButton* btnOK;
    lumra::PlainButton* btn1;
    lumra::RadioGroup* rgChoice;
    QGroupBox* GroupBox1;
    lumra::PictureBox* Image1;
    QLabel* unnamed;
    QObject* Timer1;

private:
    // Makes the widget with the form as parent and names it at once, since the lookup in
    // components() and the store keys both go by object name.
    template <class W> W* child(const char* name)
    {
        auto* w = new W(this);
        w->setObjectName(QLatin1String(name));
        return w;
    }
};

// Everything a translation may touch, by a short name, so that a test can
// see that one text changed and nothing else did.
QMap<QString, QString> texts(const ProbeForm& f)
{
    // Takes a snapshot that can be compared as a whole. The keys are the words that the
    // translate() rows use to the left of '=', so a key renamed here has to be renamed there too.
    QMap<QString, QString> t;
    t[QStringLiteral("window caption")] = f.caption();
    t[QStringLiteral("window title")] = f.windowTitle();
    t[QStringLiteral("Label1")] = f.Label1->text();
    t[QStringLiteral("Label1 hint")] = f.Label1->toolTip();
    t[QStringLiteral("outInfo")] = f.outInfo->text();
    t[QStringLiteral("btnOK")] = f.btnOK->text();
    t[QStringLiteral("btnOK hint")] = f.btnOK->toolTip();
    // Raw caption and shown text are recorded apart: the caption "&2" is kept as it is while the
    // button shows "2", so one translation changes two entries.
    t[QStringLiteral("btn1 caption")] = f.btn1->caption();
    t[QStringLiteral("btn1 shown")] = f.btn1->text();
    t[QStringLiteral("rgChoice")] = f.rgChoice->title();
    t[QStringLiteral("rgChoice items")] = f.rgChoice->items().join(QLatin1Char('|'));
    t[QStringLiteral("GroupBox1")] = f.GroupBox1->title();
    t[QStringLiteral("Image1 hint")] = f.Image1->toolTip();
    // property() also finds dynamic properties, so this entry would turn to "yes" if a translation
    // had added a caption to the picture.
    t[QStringLiteral("Image1 has caption")] =
        f.Image1->property("caption").isValid() || f.Image1->property("text").isValid()
            ? QStringLiteral("yes")
            : QStringLiteral("no");
    t[QStringLiteral("unnamed")] = f.unnamed->text();
    return t;
}

// Builds a store in memory from lines written like a language file. Keys go to section frmProbe
// until a bracketed line names another section; in "frmProbe.Label1.Caption=Twee" the whole dotted
// part is the key.
std::unique_ptr<TTntMemIniFile> storeOf(const QStringList& lines)
{
    auto store = std::make_unique<TTntMemIniFile>(QString());
    QString section = QStringLiteral("frmProbe");
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            // Drops the two brackets: "[frmOther]" has 10 characters, and the 8 from index 1 on
            // are the name.
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // The first '=' splits key from value, so a value may hold more of them; a line that is no
        // header needs at least one.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        store->PutString(section, line.left(eq), line.mid(eq + 1));
    }
    return store;
}

} // namespace

// Each test, and each data row, makes its own ProbeForm, so texts changed in one cannot reach the
// next.
class TestFormTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void propertyAccess_data();
    void propertyAccess();
    void setPropertyText();
    void translate_data();
    void translate();
    void skipsMissingWindowsAndTranslatesEach();
    void laterLanguageKeepsWhatItDoesNotMention();
};

// "has" and "text" are separate columns because an empty text alone cannot tell a lacking property
// from an empty one, as the two picture rows show.
void TestFormTranslation::propertyAccess_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("has");
    QTest::addColumn<QString>("text");

    QTest::newRow("window title") << "frmProbe"
                                  << "Caption" << true << "Proef";
    QTest::newRow("label") << "Label1"
                           << "Caption" << true << "Eén";
    QTest::newRow("label hint") << "Label1"
                                << "Hint" << true << "uitleg";
    QTest::newRow("any letter case") << "Label1"
                                     << "CAPTION" << true << "Eén";
    QTest::newRow("push button") << "btnOK"
                                 << "Caption" << true << "OK";
    QTest::newRow("plain button keeps its &") << "btn1"
                                              << "Caption" << true << "&1";
    QTest::newRow("radio group title") << "rgChoice"
                                       << "Caption" << true << "Keuze";
    QTest::newRow("group box title") << "GroupBox1"
                                     << "Caption" << true << "Groep";
    QTest::newRow("picture has no caption") << "Image1"
                                            << "Caption" << false << "";
    QTest::newRow("picture has a hint") << "Image1"
                                        << "Hint" << true << "";
    QTest::newRow("timer has no caption") << "Timer1"
                                          << "Caption" << false << "";
    QTest::newRow("timer has no hint") << "Timer1"
                                       << "Hint" << false << "";
    // ProbeForm makes no component of this name, so the row depends on the base class listing one
    // in components().
    QTest::newRow("caption bar has no caption") << "ElFormCaption1"
                                                << "Caption" << false << "";
    // Here the two answers part: HasNamedProperty() says no, yet GetPropertyText() still returns
    // the label's text.
    QTest::newRow("unnamed: no property, text readable") << ""
                                                         << "Caption" << false << "zonder naam";
    QTest::newRow("unknown property") << "Label1"
                                      << "Text" << false << "";
}

void TestFormTranslation::propertyAccess()
{
    QFETCH(QString, component);
    QFETCH(QString, property);
    QFETCH(bool, has);
    QFETCH(QString, text);

    ProbeForm form;
    // The window itself is matched first; otherwise the first component with the name is taken.
    // For the empty name that must be the unnamed label, so no component listed before it may lack
    // a name.
    QObject* c = component == form.objectName() ? &form : nullptr;
    for (QObject* owned : form.components()) {
        if (!c && owned->objectName() == component)
            c = owned;
    }
    QVERIFY(c);
    QCOMPARE(HasNamedProperty(c, property), has);
    QCOMPARE(GetPropertyText(c, property), text);
}

void TestFormTranslation::setPropertyText()
{
    ProbeForm form;
    // The caption keeps all three '&'. In text() the single one before "Ja" is gone, while the
    // pair stays doubled because Qt draws "&&" as one '&'.
    SetPropertyText(form.btn1, QStringLiteral("Caption"), QStringLiteral("&Ja && nee"));
    QCOMPARE(form.btn1->caption(), QStringLiteral("&Ja && nee"));
    QCOMPARE(form.btn1->text(), QStringLiteral("Ja && nee")); // shown as "Ja & nee"

    // A window's caption is its design title; the title bar is not touched here.
    SetPropertyText(&form, QStringLiteral("Caption"), QStringLiteral("Anders"));
    QCOMPARE(form.caption(), QStringLiteral("Anders"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Proef"));

    // A property the kind lacks is not created on the fly.
    SetPropertyText(form.Image1, QStringLiteral("Caption"), QStringLiteral("x"));
    SetPropertyText(form.Timer1, QStringLiteral("Hint"), QStringLiteral("x"));
    // Qt lists a property here once setProperty() has been called with a name the class does not
    // declare, so an empty list shows that neither call added one.
    QVERIFY(form.Image1->dynamicPropertyNames().isEmpty());
    QVERIFY(form.Timer1->dynamicPropertyNames().isEmpty());
    // Nothing is compared afterwards: the call passes by returning normally on a null component.
    SetPropertyText(nullptr, QStringLiteral("Caption"), QStringLiteral("x"));
}

void TestFormTranslation::translate_data()
{
    QTest::addColumn<QStringList>("file");
    // What changes, as "text=new value"; everything else stays.
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("caption") << QStringList{"frmProbe.Label1.Caption=Twee"}
                             << QStringList{"Label1=Twee"};
    QTest::newRow("hint") << QStringList{"frmProbe.btnOK.Hint=Bevestig"}
                          << QStringList{"btnOK hint=Bevestig"};
    QTest::newRow("item as the template writes it")
        << QStringList{"frmProbe.rgChoice.Items[1]=B"} << QStringList{"rgChoice items=a|B|c"};
    QTest::newRow("item in lower case")
        << QStringList{"frmProbe.rgChoice.items[2]=C"} << QStringList{"rgChoice items=a|b|C"};
    // An empty value is treated differently by kind: here the item keeps its text, while an empty
    // Caption or Hint further down clears it.
    QTest::newRow("empty item value leaves the item")
        << QStringList{"frmProbe.rgChoice.Items[0]="} << QStringList{};
    QTest::newRow("item beyond the count is not read")
        << QStringList{"frmProbe.rgChoice.Items[3]=d", "frmProbe.rgChoice.Items[7]=h"}
        << QStringList{};
    QTest::newRow("upper-case section and key")
        << QStringList{"[FRMPROBE]", "FRMPROBE.LABEL1.CAPTION=Drie"} << QStringList{"Label1=Drie"};
    QTest::newRow("out label") << QStringList{"frmProbe.outInfo.Caption=Gezet"}
                               << QStringList{"outInfo=Gezet"};
    QTest::newRow("^&* counts as missing")
        << QStringList{"frmProbe.Label1.Caption=^&*"} << QStringList{};
    QTest::newRow("empty caption empties")
        << QStringList{"frmProbe.btnOK.Caption="} << QStringList{"btnOK="};
    QTest::newRow("empty hint empties")
        << QStringList{"frmProbe.Label1.Hint="} << QStringList{"Label1 hint="};
    QTest::newRow("radio group caption")
        << QStringList{"frmProbe.rgChoice.Caption=Kies"} << QStringList{"rgChoice=Kies"};
    QTest::newRow("group box caption")
        << QStringList{"frmProbe.GroupBox1.Caption=Set"} << QStringList{"GroupBox1=Set"};
    QTest::newRow("plain button keeps the raw caption")
        << QStringList{"frmProbe.btn1.Caption=&2"}
        << QStringList{"btn1 caption=&2", "btn1 shown=2"};
    // The key is window name, component name and property joined by dots; with an empty component
    // name the two dots meet.
    QTest::newRow("unnamed component under two dots")
        << QStringList{"frmProbe..Caption=Naamloos"} << QStringList{"unnamed=Naamloos"};
    QTest::newRow("caption for a picture is ignored")
        << QStringList{"frmProbe.Image1.Caption=Plaatje"} << QStringList{};
    QTest::newRow("hint for a picture")
        << QStringList{"frmProbe.Image1.Hint=Logo"} << QStringList{"Image1 hint=Logo"};
    QTest::newRow("window title key is not for components")
        << QStringList{"frmProbe.Caption=Anders"} << QStringList{};
    // The key names frmProbe but lies in another section, so it is not found: section and key both
    // have to match the window.
    QTest::newRow("another window's section")
        << QStringList{"[frmOther]", "frmProbe.Label1.Caption=Fout"} << QStringList{};
    // The "*|*" stays as it is here, whereas LangText() would turn it into a line break.
    QTest::newRow("texts are not processed")
        << QStringList{"frmProbe.Label1.Caption=a*|*b &c"} << QStringList{"Label1=a*|*b &c"};
}

void TestFormTranslation::translate()
{
    QFETCH(QStringList, file);
    QFETCH(QStringList, changes);

    ProbeForm form;
    // The expected state starts as the untouched form, so a text that changes without being listed
    // in the row fails the comparison as well.
    QMap<QString, QString> expected = texts(form);
    for (const QString& change : changes) {
        const QString text = change.section(QLatin1Char('='), 0, 0);
        // Guards against a mistyped entry name, which the assignment below would otherwise add to
        // the map as a new key.
        QVERIFY(expected.contains(text));
        expected[text] = change.section(QLatin1Char('='), 1);
    }
    auto store = storeOf(file);
    TranslateForm({&form}, *store);
    QCOMPARE(texts(form), expected);
    QCOMPARE(form.rgChoice->itemCount(), 3);
}

void TestFormTranslation::skipsMissingWindowsAndTranslatesEach()
{
    ProbeForm first;
    ProbeForm second(QStringLiteral("frmSecond"));
    auto store = storeOf(
        {"frmProbe.Label1.Caption=Eerste", "[frmSecond]", "frmSecond.Label1.Caption=Tweede"});
    // Null entries stand before, between and after the windows, so skipping one must not end the
    // loop.
    TranslateForm({nullptr, &first, nullptr, &second, nullptr}, *store);
    QCOMPARE(first.Label1->text(), QStringLiteral("Eerste"));
    QCOMPARE(second.Label1->text(), QStringLiteral("Tweede"));
}

// Store a sets Label1, btnOK and item 0; store b sets Label1 and GroupBox1. After a and then b,
// Label1 reads "B1" while the button and the item still carry the texts from a.
void TestFormTranslation::laterLanguageKeepsWhatItDoesNotMention()
{
    ProbeForm form;
    auto a = storeOf({"frmProbe.Label1.Caption=A1", "frmProbe.btnOK.Caption=A-ok",
                      "frmProbe.rgChoice.Items[0]=A-item"});
    auto b = storeOf({"frmProbe.Label1.Caption=B1", "frmProbe.GroupBox1.Caption=B-groep"});
    TranslateForm({&form}, *a);
    TranslateForm({&form}, *b);
    QCOMPARE(form.Label1->text(), QStringLiteral("B1"));
    QCOMPARE(form.btnOK->text(), QStringLiteral("A-ok"));
    QCOMPARE(form.rgChoice->item(0), QStringLiteral("A-item"));
    // Going back to a restores no built-in texts either: GroupBox1 is not in a and keeps
    // "B-groep".
    TranslateForm({&form}, *a);
    QCOMPARE(form.Label1->text(), QStringLiteral("A1"));
    QCOMPARE(form.GroupBox1->title(), QStringLiteral("B-groep"));
}

// The form and its widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestFormTranslation)
#include "tst_formtranslation.moc"
