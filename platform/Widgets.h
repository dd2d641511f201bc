#pragma once

// Small widgets that the window layouts are made of: labels that can be
// clicked (links, result rows), pictures, and a radio group with item texts.

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QButtonGroup;
class QMouseEvent;

namespace lumra {

// Tells a click (left button pressed and released inside) from a press that
// is dragged off the widget.
class ClickTracker {
public:
    void press(const QMouseEvent* event);
    bool release(const QMouseEvent* event, const QRect& area);

private:
    bool m_pressed = false;
};

// A radio button that a click anywhere on it chooses, not only on its circle
// and text: the language buttons, which stand as wide as their column.
class RowRadioButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A text label that reports a click: link labels and the rows of the results list.
// While it shows a text it takes the focus with Tab, shows a focus frame,
// and Enter or Space clicks it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ClickTracker m_click;
};

// Connects the clicks of several labels to one handler that is told which label it was.
void connectClicks(QObject* context, std::initializer_list<ClickLabel*> labels,
                   const std::function<void(QLabel*)>& handler);

// A push button that shows its caption as plain text: an "&" marks no
// keyboard shortcut and is not shown ("&&" shows one ampersand). An
// underlined font marks the button as the one chosen, which screen readers
// hear as checked.
class PlainButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit PlainButton(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool isMarked() const { return font().underline(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_caption;
    bool m_marked = false;
};

// A picture, optionally stretched to its box, that reports a click. When it
// is given the focus (a picture that opens a link), Enter clicks it.
class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage m_image;
    bool m_stretch = false;
    ClickTracker m_click;
};

// Tab enters a group of mutually exclusive buttons at the checked one (at
// the first while none is checked); the arrow keys move within the group.
void tabEntersAtChecked(const QList<QAbstractButton*>& buttons);

// A framed group of mutually exclusive choices in one column; its title is
// the caption, its items the choices.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const;
    void setItems(const QStringList& items);
    int itemCount() const;
    QString item(int n) const;
    void setItem(int n, const QString& text);
    // -1 when nothing is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* button(int n) const;

Q_SIGNALS:
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
    int m_wantedIndex = -1;
};

// What a screen reader reads where a text changes under the focus: it stands
// over the text, draws nothing and takes the focus. A screen reader reads a
// focus only when it lands on another object, so a window keeps two and
// gives the focus to the one not holding it (`SpokenTextPair`).
class SpokenText : public QWidget {
    Q_OBJECT
public:
    explicit SpokenText(QWidget* parent = nullptr);
};

// Two stand-ins over the same text: `speak` names the one without the focus,
// gives it the focus and hides the other, so each new text is one focus event.
class SpokenTextPair {
public:
    SpokenTextPair(QWidget* parent, const QRect& area);
    void speak(const QString& text, bool focus);
    // The stand-in in front, the one that has or gets the focus.
    SpokenText* current() const { return m_texts[m_current]; }
    SpokenText* other() const { return m_texts[1 - m_current]; }

private:
    SpokenText* m_texts[2];
    int m_current = 0;
};

// A read-only text the keyboard can move through by line, word and character
// with a caret, as screen readers expect of a long text. It is as high as its
// text, so a scroll area around it does the scrolling and follows the caret.
class TextView : public QTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The caret at the start of the line at height y of the view, in either direction.
    QTextCursor cursorAtLineStart(int y) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool moveCaretByLine(bool down, QTextCursor::MoveMode mode);
};

// Sets the name or description that assistive technology reads, only when it
// differs, so that a screen reader hears no change where there is none.
void setAccessibleName(QWidget* widget, const QString& name);
void setAccessibleDescription(QWidget* widget, const QString& description);

} // namespace lumra
