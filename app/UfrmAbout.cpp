/*
 * Fills the info window with logo and web address and closes it on OK; a click on either link
 * label passes that label's current text to the main window's OpenLink.
 */
#include "app/UfrmAbout.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"
#include "app/Application.h"

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    Image1->setImage(lumra::LogoPicture());
    lblVindrethLink->setText(lumra::OrganisationAddress);
    setClientSize(671, 253);
    setPosition(Position::MainFormCenter);
    finishSetup();
    connect(btnOK, &QPushButton::clicked, this, [this] { done(lumra::mrOk); });
    lumra::connectClicks(this, {lblVindrethLink, lblVindrethLink2},
                         [this](QLabel* label) { outLblProgrammerEmailClick(label); });
    TntFormCreate();
}

void TfrmAbout::TntFormCreate() { lblVindrethLink2->setText(QString()); }

// Needs frmMain, which CreateWindows makes first and DestroyWindows deletes last.
void TfrmAbout::outLblProgrammerEmailClick(QLabel* label) { frmMain->OpenLink(label->text()); }
