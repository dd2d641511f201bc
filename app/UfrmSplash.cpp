#include "app/UfrmSplash.h"

#include "platform/JpegImage.h"
#include "platform/Widgets.h"
#include "resources/Pictures.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

TfrmSplash* frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget* parent) : lumra::Form(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QImage picture = lumra::loadJpeg(lumra::splashPicturePath());
    if (!picture.isNull()) {
        Image1->setImage(picture);
        Image1->resize(picture.size());
    }
    setClientSize(Image1->width(), Image1->height());
    setPosition(Position::DesktopCenter);
    finishSetup();

    // The five seconds count from the creation of the window, not from its showing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    addComponent(Timer1);
    connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
    connect(Image1, &lumra::PictureBox::clicked, this, &TfrmSplash::FormClick);
    Timer1->start();

    // A screen reader names the window after the program, not after its component name.
    lumra::setAccessibleName(this, QCoreApplication::applicationName());
    connect(qApp, &QCoreApplication::applicationNameChanged, this,
            [this] { lumra::setAccessibleName(this, QCoreApplication::applicationName()); });
}

void TfrmSplash::FormClick() { close(); }

void TfrmSplash::Timer1Timer()
{
    Timer1->stop();
    close();
}

void TfrmSplash::keyPressEvent(QKeyEvent* event)
{
    // Any key closes the picture, as a click does.
    event->accept();
    FormClick();
}

void TfrmSplash::mouseReleaseEvent(QMouseEvent* event)
{
    lumra::Form::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        FormClick();
}
