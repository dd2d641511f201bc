#pragma once

#include "platform/Form.h"
#include "ui_frmTestResults.h"

#include <QList>
#include <array>

namespace lumra {
class PrintDialog;
}

// One ranked gift.
struct TGiftScore {
    int Gift = 0;
    int Score = 0;
};

// The results window: the twenty gifts ranked by score in two columns of ten.
class TfrmTestResults : public lumra::Form, public Ui::TfrmTestResults {
    Q_OBJECT
public:
    explicit TfrmTestResults(QWidget* parent = nullptr);

    // Highest score first; among equal scores the pair stored later comes first.
    QList<TGiftScore> Ranking;
    // 0..19: the name labels of ranks 1..20; 20..39: their score labels.
    // They exist only while the window is shown.
    std::array<QLabel*, 40> ResultLabels{};
    lumra::PrintDialog* PrintDialog1 = nullptr;
    // The highest score a gift can reach in the run shown, 3 per statement
    // of the gift; a screen reader hears each score out of it.
    int HighestScore = 15;

    void ClearScores();
    void SetScore(int Gift, int Score);
    void FormShow();
    void AddResultRow(int r, int Gift, int Score);
    void GiftLabelClick(QLabel* label);
    void FormHide();
    void btnCloseClick();
    void btnPrintClick();
    // One page: the title, the twenty rows as shown and the web address.
    void PrintResults();
    void lblVindrethLinkClick(QLabel* label);
    void TntFormCreate();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TfrmTestResults* frmTestResults;
