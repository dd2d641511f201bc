#pragma once

#include "platform/Form.h"
#include "ui_frmAbout.h"

// The info window: title, version, makers and links.
class TfrmAbout : public lumra::Form, public Ui::TfrmAbout {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    void TntFormCreate();
    void outLblProgrammerEmailClick(QLabel* label);
};

extern TfrmAbout* frmAbout;
