// The yardstick of bench_startup: the least a Qt Widgets program does before
// its first window shows.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Lumra"));
    label.show();
    return QApplication::exec();
}
