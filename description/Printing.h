#pragma once

#include "description/PrintLayout.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace lumra {

// What a printout depends on besides its texts: the chosen printer's
// printable area and resolutions, the screen resolution and the print fonts.
struct PrintSetup {
    PrinterMetrics printer;
    int screenDpi = 96;
    QString fontName = QStringLiteral("Arial");
    int fontCharSet = 0;
    int fontSizeBig = 17;
    int fontSizeSmall = 15;
    // A right-to-left language ("BiDi=RtoL") lays both pages out from the right.
    bool rightToLeft = false;
};

// The printer's metrics, the screen's resolution, the main window's print
// fonts and the reading direction of the language applied.
PrintSetup CurrentPrintSetup(const QPrinter& printer);

// The size the description page sets its body in: the small print size, or,
// where the body would push the address line off the page, the largest
// smaller one that keeps it on, down to half the small size.
int DescriptionBodySize(const PrintSetup& setup, const QString& body);

// Page image at screen resolution: the title centred at the top, the body
// wrapped in a column from a quarter inch to one eleventh of the width from
// the right edge, then the address line. Text below the image is lost. Right
// to left, the page is mirrored: every line starts at its distance from the
// right edge.
// Throws lumra::Error when the page image cannot be made.
QImage ComposeDescriptionPage(const PrintSetup& setup, const QString& title, const QString& body,
                              const QString& address);

// Page image at twice the screen resolution: the centred title, one row per
// (name, score) pair with the score at the middle, then the address line.
// Glyph edges fainter than a printer dot are left as paper, and as nearly
// full ones are made full.
// Throws lumra::Error when the page image cannot be made.
QImage ComposeResultsPage(const PrintSetup& setup, const QString& title,
                          const QList<QPair<QString, QString>>& rows, const QString& address);

// The print dialog component of a window. Both windows share one current
// printer, so a printer and settings chosen on one are offered on the other;
// it lives while a window holds it and is made on the first use.
class PrintDialog : public QObject {
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* owner);
    ~PrintDialog() override;

    // Shows the print dialog over the owner; true when the user confirmed.
    bool Execute();
    QPrinter& Printer();

private:
    std::shared_ptr<QPrinter> m_printer;
};

} // namespace lumra
