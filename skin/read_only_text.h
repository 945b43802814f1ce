#pragma once
// The text interface of a control that shows a short text nobody edits there (a stepper's number, a
// recorded key combination, a combo box's choice): assistive technology reads the whole text, a
// character at a time or all of it as one word, line or sentence, with no caret and no selection.

#include <QAccessibleInterface>

namespace voltrane {

class ReadOnlyText : public QAccessibleTextInterface {
public:
    // The text shown now.
    virtual QString ShownText() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return static_cast<int>(ShownText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    // A character boundary gives the character before, at or after `offset`; any other boundary the
    // whole text (at) or nothing (before, after).
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override;

private:
    // The character at `offset`, or nothing at an empty range where there is none.
    QString characterAt(int offset, int* startOffset, int* endOffset) const;
};

}  // namespace voltrane
