#pragma once

#include "platform/Form.h"
#include "ui_frmSplash.h"

class QTimer;

// The picture that opens the program; closes on a click or after five seconds.
class TfrmSplash : public lumra::Form, public Ui::TfrmSplash {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QTimer* Timer1 = nullptr;

    void FormClick();
    void Timer1Timer();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TfrmSplash* frmSplash;
