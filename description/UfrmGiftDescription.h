#pragma once

#include "platform/Form.h"
#include "ui_frmGiftDescription.h"

namespace lumra {
class PrintDialog;
}

// The description window: a heading and a long body (a gift's description or the help text).
class TfrmGiftDescription : public lumra::Form, public Ui::TfrmGiftDescription {
    Q_OBJECT
public:
    explicit TfrmGiftDescription(QWidget* parent = nullptr);

    lumra::PrintDialog* PrintDialog1 = nullptr;

    void SetTitle(const QString& text);
    void SetDescription(const QString& text);
    void btnCloseClick();
    void btnPrintClick();
    // One page: the heading, the body and the web address, on the current printer.
    void PrintDescription();
    void TntFormCreate();
    void lblVindrethLinkClick(QLabel* label);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AlignHeading();
    // "Celibaat - Omschrijving": the title a screen reader reads names the gift.
    void NameWindowAfterHeading();
};

extern TfrmGiftDescription* frmGiftDescription;
