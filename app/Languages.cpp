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
#include "platform/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMap>
#include <QRadioButton>
#include <QTemporaryFile>

#include <algorithm>

namespace {

const QString Lumra = QStringLiteral("Lumra");

// Silent unless asked for, e.g. QT_LOGGING_RULES="lumra.languages.debug=true".
Q_LOGGING_CATEGORY(lcLanguages, "lumra.languages", QtInfoMsg)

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

// A language file's font size, held to sizes that can still be read and that
// leave the fixed windows usable.
int readableFontSize(int points)
{
    return std::clamp(points, 6, 72);
}

} // namespace

bool TfrmMain::ReadLanguageInfo(const QString& fileName, int& languageId, QString& languageName,
                                int& fontSize, QString& fontName, int& fontCharSet)
{
    // Only the two header sections are kept; the texts are read at the switch.
    TTntMemIniFile store(fileName, TTntFileEncodings::UnicodeUtf8OrAnsi,
                         {QStringLiteral("Language"), QStringLiteral("Font")});
    languageName = store.GetString(QStringLiteral("Language"), QStringLiteral("Language"),
                                   QStringLiteral("Not Found"));
    languageId = store.GetInteger(QStringLiteral("Language"), QStringLiteral("ID"), -1);
    fontCharSet = store.GetInteger(QStringLiteral("Font"), QStringLiteral("FontCharSet"), 1) & 0xFF;
    fontName = store.GetString(QStringLiteral("Font"), QStringLiteral("FormsFontName"),
                               QStringLiteral("MS Shell Dlg"));
    fontSize = store.GetInteger(QStringLiteral("Font"), QStringLiteral("FormsFontSizeSmall"), 10);
    return languageName != QLatin1String("Not Found") && languageId != -1;
}

QStringList TfrmMain::LanguageFiles(const QStringList& folders)
{
    // By file name: a name seen in an earlier folder hides the same name later on.
    QMap<QString, QString> files;
    for (const QString& folder : folders) {
        // Matched by suffix: a name filter would compile a pattern.
        QStringList entries = QDir(folder).entryList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        entries.removeIf([](const QString& entry) {
            return !entry.endsWith(QLatin1String(".lng"), Qt::CaseInsensitive);
        });
        for (const QString& entry : entries) {
            if (!files.contains(entry))
                files.insert(entry, folder + QLatin1Char('/') + entry);
        }
    }
    for (const QString& file : std::as_const(files))
        qCDebug(lcLanguages) << "language file" << file;
    // Sorted by name over all folders, so the buttons stand in the same order at every start.
    return files.values();
}

void TfrmMain::DiscoverLanguages()
{
    const lumra::Environment& env = lumra::environment();
    const QStringList folders =
        env.languageFolders.isEmpty() ? QStringList{env.programFolder} : env.languageFolders;
    for (const QString& fileName : LanguageFiles(folders)) {
        int id = -1, fontSize = 10, charSet = 1;
        QString name, fontName;
        try {
            if (!ReadLanguageInfo(fileName, id, name, fontSize, fontName, charSet))
                continue;
        } catch (const lumra::Error&) {
            continue; // an unreadable file is simply no language
        }
        const int k = int(Languages.size());
        auto* button = new lumra::RowRadioButton(name, outGBLanguages);
        button->setProperty("Tag", k);
        QFont font = button->font();
        font.setFamily(fontName);
        font.setPointSize(readableFontSize(fontSize));
        button->setFont(font);
        addComponent(button);
        connect(button, &QRadioButton::clicked, this,
                [this, button] { outRGLanguagesChange(button); });
        Languages.append({name, fileName, id, button});
    }
}

int TfrmMain::PlaceLanguageButtons(int pitch)
{
    // One column holds ten languages; more would make the window taller than
    // a laptop's screen, so further ones open columns side by side, filled
    // from the top down in the order of the list.
    constexpr int RowsPerColumn = 10;
    const int count = int(Languages.size());
    m_languagePitch = pitch;
    m_languageColumns = qMax(1, (count + RowsPerColumn - 1) / RowsPerColumn);
    m_languageRows = qMax(1, (count + m_languageColumns - 1) / m_languageColumns);
    for (int k = 0; k < count; ++k)
        Languages.at(k).Button->move(LanguageButtonPosition(k));
    return count == 0 ? 0 : m_languageRows;
}

int TfrmMain::LanguageColumnWidth() const
{
    return (outGBLanguages->width() - m_languagePitch / 2) / m_languageColumns;
}

QPoint TfrmMain::LanguageButtonPosition(int k) const
{
    return {m_languagePitch / 2 + (k / m_languageRows) * LanguageColumnWidth(),
            (k % m_languageRows + 1) * m_languagePitch};
}

void TfrmMain::FitLanguageButtons()
{
    if (m_languageButtonsFitted)
        return;
    m_languageButtonsFitted = true;
    for (qsizetype k = 0; k < Languages.size(); ++k) {
        QRadioButton* button = Languages.at(k).Button;
        button->adjustSize();
        QSize size = button->size();
        // Buttons as wide as their column line up, so that the arrow keys,
        // which go by the buttons' centres, keep to a column and cross to
        // the button beside.
        if (m_languageColumns > 1)
            size.setWidth(LanguageColumnWidth() - m_languagePitch / 2);
        place(button, QRect(LanguageButtonPosition(int(k)), size));
    }
}

void TfrmMain::outRGLanguagesChange(QObject* sender)
{
    FitLanguageButtons();
    const int tag = sender ? sender->property("Tag").toInt() : -1;
    if (tag < 0 || tag >= Languages.size())
        return;
    // An unreadable file abandons the switch with the language applied before;
    // its error is reported after painting has resumed.
    lumra::runGuarded(this, [this, tag] {
        UpdatesSuspended suspended(this);
        try {
            SetLangIni(LoadLanguageFile(Languages.at(tag).FileName));
        } catch (const lumra::Error&) {
            // The clicked button must not claim a language that was not applied.
            CheckAppliedLanguage();
            throw;
        }
        TTntMemIniFile* ini = LangIni();
        if (!ini)
            return; // the file has gone since start
        qCDebug(lcLanguages) << "language applied" << Languages.at(tag).FileName;
        m_appliedLanguage = tag;
        lumra::UseQtTranslations(
            ini->GetInteger(QStringLiteral("Language"), QStringLiteral("ID"), -1));

        const QString font = QStringLiteral("Font");
        QApplication::setLayoutDirection(
            directionOf(ini->GetString(font, QStringLiteral("BiDi"), QStringLiteral("LtoR"))));
        SetFormsFontName(
            ini->GetString(font, QStringLiteral("FormsFontName"), QStringLiteral("MS Shell Dlg")));
        SetFontCharSet(quint8(ini->GetInteger(font, QStringLiteral("FontCharSet"), 1) & 0xFF));
        SetFormsFontSizeBig(
            readableFontSize(ini->GetInteger(font, QStringLiteral("FormsFontSizeBig"), 12)));
        SetFormsFontSizeSmall(
            readableFontSize(ini->GetInteger(font, QStringLiteral("FormsFontSizeSmall"), 10)));
        PrintFontName =
            ini->GetString(font, QStringLiteral("PrintFontName"), QStringLiteral("MS Shell Dlg"));
        PrintFontSizeBig =
            readableFontSize(ini->GetInteger(font, QStringLiteral("PrintFontSizeBig"), 17));
        PrintFontSizeSmall =
            readableFontSize(ini->GetInteger(font, QStringLiteral("PrintFontSizeSmall"), 15));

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

void TfrmMain::CheckAppliedLanguage()
{
    if (m_appliedLanguage >= 0 && m_appliedLanguage < Languages.size()) {
        Languages.at(m_appliedLanguage).Button->setChecked(true);
        return;
    }
    // No language applied yet: no button may stay checked.
    for (const TLanguageItem& item : std::as_const(Languages)) {
        if (item.Button->isChecked()) {
            item.Button->setAutoExclusive(false);
            item.Button->setChecked(false);
            item.Button->setAutoExclusive(true);
        }
    }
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

QString TfrmMain::TemplateFolder(const lumra::Environment& env)
{
    // Trying is the only sure test: permissions, read-only mounts and root all play a part.
    QTemporaryFile probe(env.programFolder + QLatin1String("/.lumra-XXXXXX"));
    if (env.userDataFolder.isEmpty() || probe.open())
        return env.programFolder;
    // A failure to make the folder shows up as the template's own "Cannot create file".
    QDir().mkpath(env.userDataFolder);
    return env.userDataFolder;
}

bool TfrmMain::RunTemplateSwitch()
{
    const lumra::Environment& env = lumra::environment();
    if (!HasFillCustomIniSwitch(env.arguments))
        return true;
    const QString folder = TemplateFolder(env);
    if (!lumra::runGuarded(this, [&] {
            WriteCustomIni(folder, lumra::ApplicationWindows(), lumra::MiscDefaults());
        }))
        return false;
    lumra::services().writeOutput(QDir::toNativeSeparators(
        QFileInfo(folder + QLatin1String("/Custom.ini")).absoluteFilePath()));
    lumra::services().showMessage(
        this, Lumra, QStringLiteral("-FillCustomIni is ready, program will be halted."));
    lumra::services().requestQuit();
    return true;
}
