#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>

namespace lumra {

// Modal results of the windows.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The caption-bar component of a window: its first text item is the title
// that the window's title bar shows. It has no caption of its own.
class FormCaption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QFont font READ font WRITE setFont)
public:
    explicit FormCaption(QWidget* window);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }

private:
    QWidget* m_window;
    QString m_text;
    QFont m_font;
};

// Base of the six windows. A window owns its components in creation order
// (the order of the layout file, then those made at run time); their names
// make the keys of the language files. Controls keep the pixel places of the
// layout, follow their anchors when the window changes size, and are mirrored
// when the application reads right to left.
class Form : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The window's own title at design; the title bar shows the caption bar's text.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    FormCaption* captionBar() const { return m_captionBar; }

    const QList<QObject*>& components() const { return m_components; }
    void addComponent(QObject* component);
    void removeComponent(QObject* component);

    // Places a control at its design rectangle (relative to its parent) with
    // anchors; keeps it there through size and direction changes.
    void place(QWidget* control, const QRect& design, Qt::Edges anchors = Qt::LeftEdge | Qt::TopEdge);

    // Shows the window modally; returns the modal result.
    int showModal();

    // The window that others are centred over the first time they are shown.
    static void setMainForm(QWidget* form);
    static QWidget* mainForm();

    enum class Position { Designed, DesktopCenter, MainFormCenter };
    void setPosition(Position position) { m_position = position; }

    // Fixes the window's client size (the windows are not resizable).
    void setClientSize(int width, int height);

    // Tab visits the widgets in this order.
    static void setTabOrder(const QList<QWidget*>& widgets);

    // The button that Esc presses; without one, Esc does nothing.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }

    void reject() override;

protected:
    // Call at the end of the constructor, after setupUi: collects the
    // components of the layout, records their places and anchors (dynamic
    // property "anchors": a comma list of left, top, right, bottom) and makes
    // the caption bar from the design title.
    void finishSetup();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QRect design;
        QSize parentDesign;
        Qt::Edges anchors;
    };
    void applyPlacement(QWidget* control);
    void relayoutChildrenOf(QWidget* parent);
    void collect(QObject* parent);

    QString m_caption;
    FormCaption* m_captionBar = nullptr;
    QList<QObject*> m_components;
    QHash<QWidget*, Placement> m_placements;
    Position m_position = Position::Designed;
    bool m_shownBefore = false;
    QPointer<QAbstractButton> m_cancelButton;
};

} // namespace lumra
