#include "platform/LabelDirection.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace lumra {

namespace {

class LabelDirectionStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override
    {
        // A label asks for the direction of its text; in a right-to-left
        // window it gets the window's, with its own alignment mirrored.
        const QPaintDevice* device = painter->device();
        if (device && device->devType() == QInternal::Widget) {
            const auto* label = qobject_cast<const QLabel*>(static_cast<const QWidget*>(device));
            if (label && label->layoutDirection() == Qt::RightToLeft &&
                (flags & Qt::TextForceLeftToRight)) {
                const Qt::Alignment wanted =
                    QStyle::visualAlignment(Qt::RightToLeft, label->alignment());
                flags &= ~int(Qt::TextForceLeftToRight | Qt::AlignHorizontal_Mask);
                flags |= Qt::TextForceRightToLeft | int(wanted & Qt::AlignHorizontal_Mask);
            }
        }
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }
};

} // namespace

void MakeLabelsFollowLayoutDirection()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (dynamic_cast<LabelDirectionStyle*>(QApplication::style()))
        return;
    // The same look as before: the proxy wraps a new instance of the current style.
    QApplication::setStyle(
        new LabelDirectionStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace lumra
