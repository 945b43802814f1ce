#pragma once
// The language combo box: a standard combo box that ignores the mouse wheel, so that scrolling over
// the window never switches the language by accident. It is named for assistive technology like any
// other control: by its accessible name, with its choice as its value (Qt's own combo box is named by
// its choice on Linux).

#include <QComboBox>

namespace voltrane {

// Makes Qt's accessibility layer build every CMyComboBox's accessible object as the box's own; as a
// box's first base, before its QComboBox part exists (Qt keeps the first one it makes for a widget).
class ComboBoxAccessibility {
protected:
    ComboBoxAccessibility();
};

class CMyComboBox : private ComboBoxAccessibility, public QComboBox {
public:
    explicit CMyComboBox(QWidget* parent = nullptr);

    // The size the closed box needs to show its current choice in its font and style. Unlike
    // sizeHint(), which measures every choice, it loads no font for the choices not shown (the names
    // of the languages in their own scripts), which the open list loads when it is first shown.
    QSize ShownSizeHint() const;

protected:
    // Takes the wheel and does nothing with it.
    void wheelEvent(QWheelEvent* event) override;
    // Keeps the wheel from the open list as well.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace voltrane
