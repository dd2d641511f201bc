#include "description/UfrmGiftDescription.h"

#include "app/BuiltinTexts.h"
#include "app/UfrmMain.h"

#include <QScrollBar>
#include <QStyle>

TfrmGiftDescription* frmGiftDescription = nullptr;

TfrmGiftDescription::TfrmGiftDescription(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmGiftDescription"));
    lblVindrethLink->setText(lumra::OrganisationAddress);
    setClientSize(592, 566);
    setPosition(Position::MainFormCenter);
    finishSetup();
    PrintDialog1 = new QObject(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    addComponent(PrintDialog1);

    ElScrollBox1->verticalScrollBar()->setTracking(true);
    connect(btnClose, &QPushButton::clicked, this, &TfrmGiftDescription::btnCloseClick);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmGiftDescription::btnPrintClick);
    connect(lblVindrethLink, &lumra::ClickLabel::clicked, this,
            [this] { lblVindrethLinkClick(lblVindrethLink); });
    connect(lblVindrethLink2, &lumra::ClickLabel::clicked, this,
            [this] { lblVindrethLinkClick(lblVindrethLink2); });
    TntFormCreate();
}

void TfrmGiftDescription::SetTitle(const QString& text) { outLblGift->setText(text); }

void TfrmGiftDescription::SetDescription(const QString& text)
{
    // Leave room for the scroll bar, so that no wrapped word lies under it.
    const int width = ElScrollBox1->viewport()->width() -
                      ElScrollBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ElScrollBox1);
    // CR, LF and CR LF are each one line break; CR CR gives an empty line.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    outDescription->setText(shown);
    const int height = qMax(outDescription->heightForWidth(width), 0);
    outDescription->setGeometry(0, 0, width, height);
    qt_scrollarea_contents->resize(width, height);
}

void TfrmGiftDescription::btnCloseClick() { done(lumra::mrOk); }

void TfrmGiftDescription::btnPrintClick() {}

void TfrmGiftDescription::TntFormCreate() { lblVindrethLink2->setText(QString()); }

void TfrmGiftDescription::lblVindrethLinkClick(QLabel* label) { frmMain->OpenLink(label->text()); }
