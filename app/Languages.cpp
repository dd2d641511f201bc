// Language discovery at start, the switch to a language, the automatic
// choice at first show, and the translation-template switch.

#include "app/Application.h"
#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "localisation/FormTranslation.h"
#include "localisation/IniLangUnicode.h"
#include "localisation/TemplateWriter.h"
#include "platform/Environment.h"
#include "platform/Guard.h"
#include "platform/QtTranslations.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>

namespace {

const QString Lumra = QStringLiteral("Lumra");

// Suspends the main window's painting for the length of a switch.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(QWidget* window) : m_window(window)
    {
        m_window->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_window->setUpdatesEnabled(true); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* m_window;
};

Qt::LayoutDirection directionOf(const QString& bidi)
{
    // Qt mirrors alignment together with the layout; "RtoLNA" keeps the
    // mirrored reading order and scroll bars, and "RtoLRO" leaves the layout
    // alone since Qt already orders right-to-left text by itself.
    if (bidi == QLatin1String("RtoL") || bidi == QLatin1String("RtoLNA"))
        return Qt::RightToLeft;
    return Qt::LeftToRight;
}

} // namespace

bool TfrmMain::ReadLanguageInfo(const QString& fileName, int& languageId, QString& languageName,
                                int& fontSize, QString& fontName, int& fontCharSet)
{
    TTntMemIniFile store(fileName);
    languageName = store.GetString(QStringLiteral("Language"), QStringLiteral("Language"),
                                   QStringLiteral("Not Found"));
    languageId = store.GetInteger(QStringLiteral("Language"), QStringLiteral("ID"), -1);
    fontCharSet = store.GetInteger(QStringLiteral("Font"), QStringLiteral("FontCharSet"), 1) & 0xFF;
    fontName = store.GetString(QStringLiteral("Font"), QStringLiteral("FormsFontName"),
                               QStringLiteral("MS Shell Dlg"));
    fontSize = store.GetInteger(QStringLiteral("Font"), QStringLiteral("FormsFontSizeSmall"), 10);
    return languageName != QLatin1String("Not Found") && languageId != -1;
}

void TfrmMain::DiscoverLanguages(int pitch)
{
    const QString folder = lumra::environment().programFolder;
    // Sorted by name, so the buttons stand in the same order at every start.
    const QStringList entries = QDir(folder).entryList(
        {QStringLiteral("*.lng")},
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        const QString fileName = folder + QLatin1Char('/') + entry;
        int id = -1, fontSize = 10, charSet = 1;
        QString name, fontName;
        try {
            if (!ReadLanguageInfo(fileName, id, name, fontSize, fontName, charSet))
                continue;
        } catch (const lumra::Error&) {
            continue; // an unreadable file is simply no language
        }
        const int k = int(Languages.size());
        auto* button = new QRadioButton(name, outGBLanguages);
        button->setProperty("Tag", k);
        QFont font = button->font();
        font.setFamily(fontName);
        if (fontSize > 0)
            font.setPointSize(fontSize);
        button->setFont(font);
        button->adjustSize();
        place(button, QRect(QPoint(pitch / 2, (k + 1) * pitch), button->size()));
        addComponent(button);
        connect(button, &QRadioButton::clicked, this,
                [this, button] { outRGLanguagesChange(button); });
        Languages.append({name, fileName, id, button});
    }
}

void TfrmMain::outRGLanguagesChange(QObject* sender)
{
    const int tag = sender ? sender->property("Tag").toInt() : -1;
    if (tag < 0 || tag >= Languages.size())
        return;
    // An unreadable file abandons the switch with the language applied before;
    // its error is reported after painting has resumed.
    lumra::runGuarded(this, [this, tag] {
        UpdatesSuspended suspended(this);
        SetLangIni(LoadLanguageFile(Languages.at(tag).FileName));
        TTntMemIniFile* ini = LangIni();
        if (!ini)
            return; // the file has gone since start
        lumra::UseQtTranslations(
            ini->GetInteger(QStringLiteral("Language"), QStringLiteral("ID"), -1));

        const QString font = QStringLiteral("Font");
        QApplication::setLayoutDirection(
            directionOf(ini->GetString(font, QStringLiteral("BiDi"), QStringLiteral("LtoR"))));
        SetFormsFontName(
            ini->GetString(font, QStringLiteral("FormsFontName"), QStringLiteral("MS Shell Dlg")));
        SetFontCharSet(quint8(ini->GetInteger(font, QStringLiteral("FontCharSet"), 1) & 0xFF));
        SetFormsFontSizeBig(ini->GetInteger(font, QStringLiteral("FormsFontSizeBig"), 12));
        SetFormsFontSizeSmall(ini->GetInteger(font, QStringLiteral("FormsFontSizeSmall"), 10));
        PrintFontName =
            ini->GetString(font, QStringLiteral("PrintFontName"), QStringLiteral("MS Shell Dlg"));
        PrintFontSizeBig = ini->GetInteger(font, QStringLiteral("PrintFontSizeBig"), 17);
        PrintFontSizeSmall = ini->GetInteger(font, QStringLiteral("PrintFontSizeSmall"), 15);

        const QList<lumra::Form*> windows = lumra::ApplicationWindows();
        TranslateForm(windows, *ini);

        // The application name, not the display name: Qt would add a display
        // name to every window's title bar.
        QCoreApplication::setApplicationName(
            ini->GetString(QStringLiteral("Language"), QStringLiteral("ApplicationTitle"), Lumra));
        for (const QString& name : {QStringLiteral("frmMain"), QStringLiteral("frmAbout"),
                                    QStringLiteral("frmGiftDescription"), QStringLiteral("frmTest"),
                                    QStringLiteral("frmTestResults")}) {
            for (lumra::Form* window : windows) {
                if (window->objectName() == name)
                    window->captionBar()->setText(
                        ini->GetString(name, name + QLatin1String(".Caption"), window->caption()));
            }
        }
        outLabel2->setText(LangText(lumra::SSelectLanguageText, QStringLiteral("SSelectLanguage")) +
                           QLatin1Char(' ') +
                           LangText(lumra::SMainInfoText, QStringLiteral("SMainInfo")));
        outGBLanguages->setTitle(LangText(lumra::STaalText, QStringLiteral("STaal")));
    });
}

void TfrmMain::ChooseLanguageAutomatically()
{
    if (Languages.size() == 1) {
        Languages.first().Button->setChecked(true);
        outRGLanguagesChange(Languages.first().Button);
        outLabel2->setText(LangText(lumra::SMainInfoText, QStringLiteral("SMainInfo")));
        return;
    }
    const int wanted = lumra::environment().languageId;
    const TLanguageItem* chosen = nullptr;
    for (const int id : {wanted, 9}) {
        for (const TLanguageItem& item : Languages) {
            if (item.LanguageID == id) {
                chosen = &item;
                break;
            }
        }
        if (chosen)
            break;
    }
    if (chosen) {
        chosen->Button->setChecked(true);
        outRGLanguagesChange(chosen->Button);
    }
}

bool TfrmMain::RunTemplateSwitch()
{
    const lumra::Environment& env = lumra::environment();
    if (!HasFillCustomIniSwitch(env.arguments))
        return true;
    if (!lumra::runGuarded(this, [&] {
            WriteCustomIni(env.programFolder, lumra::ApplicationWindows(), lumra::MiscDefaults());
        }))
        return false;
    lumra::services().showMessage(
        this, Lumra, QStringLiteral("-FillCustomIni is ready, program will be halted."));
    lumra::services().requestQuit();
    return true;
}
