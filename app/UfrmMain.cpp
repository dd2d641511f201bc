/*
 * Runs the main window, from which the test, the help, the info window and the link are opened.
 * The constructor finds the languages, lays out their buttons and sets the tab order; the first
 * show then sets default fonts and picks a language. Font settings live in members whose setters
 * call ApplyFonts, which walks over the application's windows, so a change made here reaches the
 * other windows too. The button handlers use the global window pointers and therefore need
 * CreateWindows to have finished.
 */
#include "app/UfrmMain.h"

#include "app/Application.h"
#include "app/BuiltinTexts.h"
#include "app/UfrmAbout.h"
#include "description/UfrmGiftDescription.h"
#include "localisation/IniLangUnicode.h"
#include "platform/Environment.h"
#include "platform/FontCatalogue.h"
#include "platform/Services.h"
#include "questionnaire/UfrmTest.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>

TfrmMain* frmMain = nullptr;

namespace {
const QString Lumra = QStringLiteral("Lumra");
}

TfrmMain::TfrmMain(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Image1->setImage(lumra::LogoPicture());
    setClientSize(392, 263);
    setPosition(Position::DesktopCenter);
    finishSetup();
    setCancelButton(btnClose);

    connect(btnClose, &QPushButton::clicked, this, &TfrmMain::btnCloseClick);
    connect(btnStart, &QPushButton::clicked, this, &TfrmMain::btnStartClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmMain::btnHelpClick);
    connect(btnABout, &QPushButton::clicked, this, &TfrmMain::btnABoutClick);
    connect(Image1, &lumra::PictureBox::clicked, this, &TfrmMain::Image1Click);

    // FormCreate must come before SetKeyboardOrder, because it fills the list of languages whose
    // buttons open the tab order.
    FormCreate();
    SetKeyboardOrder();
    // Measuring each language's name in its own font (fallback fonts, shaping)
    // costs more than the rest of the window; it waits until the splash shows.
    QMetaObject::invokeMethod(this, &TfrmMain::FitLanguageButtons, Qt::QueuedConnection);
}

void TfrmMain::SetKeyboardOrder()
{
    // The language comes first, then the test length, the picture and the buttons.
    QList<QAbstractButton*> languageButtons;
    for (const TLanguageItem& item : std::as_const(Languages))
        languageButtons << item.Button;
    lumra::tabEntersAtChecked(languageButtons);
    QList<QWidget*> order(languageButtons.cbegin(), languageButtons.cend());
    for (int n = 0; n < rgNumberOfQuestions->itemCount(); ++n)
        order << rgNumberOfQuestions->button(n);
    Image1->setFocusPolicy(Qt::TabFocus);
    order << Image1 << btnStart << btnABout << btnHelp << btnClose;
    setTabOrder(order);
    m_keyboardOrder = order;
}

int TfrmMain::TextHeight(const QFont& font) { return QFontMetrics(font).height(); }

void TfrmMain::FormCreate()
{
    PrintFontName = QStringLiteral("Arial");
    const int h = TextHeight(font());
    const int p = h * 3 / 2;
    DiscoverLanguages();
    const int rows = PlaceLanguageButtons(p);

    // With no choice to offer, the language group disappears and the window gives up 28 pixels of
    // height.
    if (Languages.size() < 2) {
        outGBLanguages->hide();
        setClientSize(width(), height() - 28);
        outLabel2->setText(LangText(lumra::SMainInfoText, QStringLiteral("SMainInfo")));
        return;
    }
    outLabel2->setText(LangText(lumra::SSelectLanguageText, QStringLiteral("SSelectLanguage")) +
                       QLatin1Char(' ') + LangText(lumra::SMainInfoText, QStringLiteral("SMainInfo")));
    const int h2 = TextHeight(font());
    // Two text lines of frame plus the rows: with a text height of 16 and 3 rows of 24 the group
    // is 32 + 72 = 104 high, and the window grows by 104 - 8 = 96.
    const int groupHeight = 2 * h2 + rows * p;
    const QRect group = outGBLanguages->geometry();
    place(outGBLanguages, QRect(group.x(), group.y(), group.width(), groupHeight));
    setClientSize(width(), height() + groupHeight - h2 / 2);
    outGBLanguages->setTitle(LangText(lumra::STaalText, QStringLiteral("STaal")));
}

void TfrmMain::showEvent(QShowEvent* event)
{
    FitLanguageButtons();
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. The flag keeps FormShow to a single run, so a later show does not reset the fonts
    // or the language.
    if (!m_formShown && !event->spontaneous()) {
        m_formShown = true;
        FormShow();
    }
    lumra::Form::showEvent(event);
    // The keyboard starts at the language chosen, else at the test length.
    for (QWidget* w : std::as_const(m_keyboardOrder)) {
        // isVisibleTo also looks at the parents up to this window, so language buttons in a hidden
        // group are passed over.
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

// A failed template run leaves the fonts and language alone. Otherwise the defaults go in first,
// so that they remain in force when no language file matches; a chosen language then overwrites
// them.
void TfrmMain::FormShow()
{
    if (!RunTemplateSwitch())
        return;
    SetFormsFontName(QStringLiteral("Arial"));
    SetFormsFontSizeSmall(10);
    SetFormsFontSizeBig(12);
    PrintFontName = QStringLiteral("Arial");
    PrintFontSizeSmall = 15;
    PrintFontSizeBig = 17;
    ChooseLanguageAutomatically();
}

// A font that is not installed is reported and the current one kept, so a language file naming a
// missing font changes nothing here.
void TfrmMain::SetFormsFontName(const QString& name)
{
    if (name == FormsFontName)
        return;
    if (!lumra::services().isFontInstalled(name)) {
        lumra::services().showMessage(this, Lumra, QStringLiteral("Font not found: ") + name);
        return;
    }
    FormsFontName = name;
    ApplyFonts(qApp);
}

void TfrmMain::SetFontCharSet(quint8 charset)
{
    if (charset == FontCharSet)
        return;
    FontCharSet = charset;
    ApplyFonts(qApp);
}

void TfrmMain::SetFormsFontSizeBig(int size)
{
    if (size == FormsFontSizeBig)
        return;
    FormsFontSizeBig = size;
    ApplyFonts(qApp);
}

void TfrmMain::SetFormsFontSizeSmall(int size)
{
    if (size == FormsFontSizeSmall)
        return;
    FormsFontSizeSmall = size;
    ApplyFonts(qApp);
}

// Recurses from the application to its windows and from each window to its components. Only
// windows, labels and captions get a font; the language buttons are components too but match no
// branch, so each keeps the font of its own language.
void TfrmMain::ApplyFonts(QObject* component)
{
    if (component == qApp) {
        for (lumra::Form* window : lumra::ApplicationWindows())
            ApplyFonts(window);
        return;
    }
    // Qt knows no character sets; FontCharSet is kept for the language files' sake.
    auto applied = [this](QFont font) {
        if (!FormsFontName.isEmpty())
            font.setFamily(FormsFontName);
        // Bold text takes the big size: with the defaults a bold label gets 12 points and a plain
        // one 10. A size of 0 or less leaves the font's own size.
        const int size = font.bold() ? FormsFontSizeBig : FormsFontSizeSmall;
        if (size > 0)
            font.setPointSize(size);
        return font;
    };
    if (auto* window = qobject_cast<lumra::Form*>(component)) {
        window->setFont(applied(window->font()));
        for (QObject* owned : window->components())
            ApplyFonts(owned);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setFont(applied(label->font()));
    } else if (auto* caption = qobject_cast<lumra::FormCaption*>(component)) {
        caption->setFont(applied(caption->font()));
    }
}

void TfrmMain::OpenLink(const QString& link) { lumra::services().openLink(link); }

void TfrmMain::btnCloseClick() { close(); }

void TfrmMain::done(int result)
{
    lumra::Form::done(result);
    // Closing the main window, by any means, ends the program.
    lumra::services().requestQuit();
}

void TfrmMain::btnStartClick()
{
    // The first choice has index 0 and means one statement per gift; index 2 gives 3 per gift, or
    // 60 over twenty gifts.
    const int questionsPerGift = rgNumberOfQuestions->itemIndex() + 1;
    frmTest->StartTest(questionsPerGift);
    frmTest->showModal();
}

void TfrmMain::btnHelpClick()
{
    frmGiftDescription->SetTitle(LangText(lumra::SHelpText, QStringLiteral("SHelp")));
    const QString body = LangText(lumra::SHelpHintText, QStringLiteral("SHelpHint")) +
                         LangText(lumra::SHelpHint2Text, QStringLiteral("SHelpHint2")) +
                         LangText(lumra::SHelpHint3Text, QStringLiteral("SHelpHint3"));
    frmGiftDescription->SetDescription(body);
    frmGiftDescription->showModal();
}

void TfrmMain::btnABoutClick() { frmAbout->showModal(); }

// Reads the address from the test window's label, so the picture opens whatever that label shows.
void TfrmMain::Image1Click() { OpenLink(frmTest->lblVindrethLink->text()); }
