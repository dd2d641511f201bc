#pragma once

#include "platform/Form.h"
#include "ui_frmMain.h"

#include <QList>
#include <QString>

class QRadioButton;
namespace lumra {
struct Environment;
}

// One language file found beside the program.
struct TLanguageItem {
    QString LanguageName;
    QString FileName;
    int LanguageID = -1;
    QRadioButton* Button = nullptr;
};
using TLanguageItems = QList<TLanguageItem>;

// The main window: test length, Start, Info, Help, Stoppen, the language
// choice, and the font settings that every window and printout follows.
class TfrmMain : public lumra::Form, public Ui::TfrmMain {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    TLanguageItems Languages;

    QString FormsFontName;
    int FormsFontSizeBig = 0;
    int FormsFontSizeSmall = 0;
    quint8 FontCharSet = 0;
    QString PrintFontName;
    int PrintFontSizeBig = 0;
    int PrintFontSizeSmall = 0;

    void SetFormsFontName(const QString& name);
    void SetFontCharSet(quint8 charset);
    void SetFormsFontSizeBig(int size);
    void SetFormsFontSizeSmall(int size);
    // Gives the forms font to one window (or, with the application object,
    // to every window) and to the labels and caption bar it owns.
    void ApplyFonts(QObject* component);

    void OpenLink(const QString& link);

    // Row pitch of the language buttons, from the height of "Wq".
    static int TextHeight(const QFont& font);

    // Language files: discovery at creation, the switch on a button's click.
    static bool ReadLanguageInfo(const QString& fileName, int& languageId, QString& languageName,
                                 int& fontSize, QString& fontName, int& fontCharSet);
    void outRGLanguagesChange(QObject* sender);
    // The language files in the folders, sorted by file name; a name found in an
    // earlier folder hides the same name in later ones.
    static QStringList LanguageFiles(const QStringList& folders);
    // Where -FillCustomIni writes: beside the program when that folder is
    // writable, else in the user's own data folder.
    static QString TemplateFolder(const lumra::Environment& env);

    void FormCreate();
    void FormShow();
    void btnCloseClick();
    void btnStartClick();
    void btnHelpClick();
    void btnABoutClick();
    void Image1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void DiscoverLanguages();
    // Places the language buttons in their rows and columns; returns the rows.
    int PlaceLanguageButtons(int pitch);
    int LanguageColumnWidth() const;
    QPoint LanguageButtonPosition(int k) const;
    // Sizes the language buttons to their names, once; see DiscoverLanguages.
    void FitLanguageButtons();
    void SetKeyboardOrder();
    // The translation-template switch; false when it failed and FormShow stops.
    bool RunTemplateSwitch();
    void ChooseLanguageAutomatically();
    // Checks the button of the language applied last (none before the first).
    void CheckAppliedLanguage();

    bool m_formShown = false;
    int m_appliedLanguage = -1;
    int m_languagePitch = 0;
    int m_languageColumns = 1;
    int m_languageRows = 1;
    bool m_languageButtonsFitted = false;
    QList<QWidget*> m_keyboardOrder;
};

extern TfrmMain* frmMain;
