#pragma once

#include "platform/Form.h"
#include "ui_frmGiftDescription.h"

// The description window: a heading and a long body (a gift's description or the help text).
class TfrmGiftDescription : public lumra::Form, public Ui::TfrmGiftDescription {
    Q_OBJECT
public:
    explicit TfrmGiftDescription(QWidget* parent = nullptr);

    QObject* PrintDialog1 = nullptr;

    void SetTitle(const QString& text);
    void SetDescription(const QString& text);
    void btnCloseClick();
    void btnPrintClick();
    void TntFormCreate();
    void lblVindrethLinkClick(QLabel* label);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AlignHeading();
};

extern TfrmGiftDescription* frmGiftDescription;
