/*
 * Gives Qt's accessibility layer an accessible object for each QLineEdit, answering requests for
 * its text, caret, selection and edits from the widget itself. cutsOf turns a text into sorted cut
 * offsets for a boundary kind, and TextSegmentNear picks the segment at, before or after an offset
 * from those cuts. The class's segment queries all pass through near() and told(), so a line edit
 * whose echo mode is not Normal offers an empty text to them. lineEditFactory builds the object
 * for QLineEdit objects only, and InstallLineEditAccessibility registers that factory.
 */
#include "skin/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace voltrane {

namespace {

// Where the segments of kind `boundary` meet in `text`: 0, each inner boundary, and the length.
std::vector<int> cutsOf(const QString& text, QAccessible::TextBoundaryType boundary) {
    const auto length = static_cast<int>(text.size());
    std::vector<int> cuts{0};
    const bool byChar = boundary == QAccessible::CharBoundary;
    // Line, paragraph and no boundary skip the finder, so the cuts are just 0 and the length: one
    // segment holding the whole text.
    if (byChar || boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary) {
        const QTextBoundaryFinder::BoundaryType type = byChar ? QTextBoundaryFinder::Grapheme
                                                       : boundary == QAccessible::WordBoundary
                                                           ? QTextBoundaryFinder::Word
                                                           : QTextBoundaryFinder::Sentence;
        // For words and sentences only positions where an item starts or ends cut, so "ab cd"
        // gives cuts 0, 2, 3, 5 and the segments "ab", " " and "cd".
        const auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        QTextBoundaryFinder finder(type, text);
        // The finder answers -1 past the last boundary: the loop ends there as at the length.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            // Graphemes cut at every boundary, so a base letter with its combining marks stays one
            // character.
            if (byChar || (finder.boundaryReasons() & itemEdge)) cuts.push_back(static_cast<int>(at));
        }
    }
    // An empty text keeps only the cut 0, so it has no segments at all.
    if (length > 0) cuts.push_back(length);
    return cuts;
}

}  // namespace

TextSegment TextSegmentNear(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                            SegmentPlace place) {
    const auto length = static_cast<int>(text.size());
    // -1 stands for the end of the text, the same as passing its length.
    if (offset == -1) offset = length;
    // The default TextSegment is empty at -1..-1.
    if (offset < 0 || offset > length) return {};
    const std::vector<int> cuts = cutsOf(text, boundary);
    const auto last = static_cast<int>(cuts.size()) - 1;  // segments are 0..last-1; `last` is none
    // Segment k; before the first, an empty one at the start; after the last, one at the end.
    const auto segment = [&](int k) {
        if (k < 0) return TextSegment{{}, 0, 0};
        if (k >= last) return TextSegment{{}, length, length};
        const int start = cuts[static_cast<std::size_t>(k)];
        const int end = cuts[static_cast<std::size_t>(k) + 1];
        return TextSegment{text.mid(start, end - start), start, end};
    };
    // upper_bound finds the first cut past `offset`, and one before it is the segment holding
    // `offset`. With cuts 0, 2, 3, 5, offset 2 gives index 1, the space at 2..3; offset 5 gives 3,
    // which is `last`, so the character there is empty at 5..5.
    int at = static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), offset) - cuts.begin()) - 1;
    // A word or sentence asked for at the end is the last one: with cuts 0, 2, 3, 5, offset 5
    // gives "cd" at 3..5, and Before then gives the space. An empty text has last 0 and keeps the
    // empty end segment.
    if (offset == length && boundary != QAccessible::CharBoundary && last > 0) at = last - 1;
    if (place == SegmentPlace::Before) return segment(at - 1);
    if (place == SegmentPlace::After) return segment(at + 1);
    return segment(at);
}

namespace {

// A line edit as Qt describes one, with segments that never leave the text. A text not shown as it
// is (a password) is not told.
class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    // The role EditableText is what assistive technology reads as a text field.
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The text and editable-text interfaces come from this object itself; anything else is left to
    // QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = edit()->isReadOnly();
        s.editable = !edit()->isReadOnly();
        // Every echo mode other than Normal is reported as a password field.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        // The value is the text as the widget shows it, masked when the echo mode masks it.
        if (t == QAccessible::Value) return edit()->displayText();
        QString s = QAccessibleWidget::text(t);
        // The placeholder stands in only when no description is set.
        if (s.isEmpty() && t == QAccessible::Description) s = edit()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        // A read-only box ignores a new value.
        if (!edit()->isReadOnly()) edit()->setText(text);
    }

    // Text
    QString text(int startOffset, int endOffset) const override {
        // told() is empty for a masked text, so every range of it reads as empty.
        return told().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(told().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return near(offset, boundary, SegmentPlace::At, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return near(offset, boundary, SegmentPlace::Before, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return near(offset, boundary, SegmentPlace::After, start, end);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText()) return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    // A line edit has one selection, so adding one replaces any that exists.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // QLineEdit takes a start and a length, so the end is turned into a length.
        if (index == 0) edit()->setSelection(start, end - start);
    }
    // The rectangle of character `offset` on the screen, measured from the caret's.
    QRect characterRect(int offset) const override {
        // Offsets here count in the shown text, masked characters included, unlike told().
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size()) return {};
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret's rectangle is the one position known on screen; the character's x is found by
        // adding the width of the text before it and taking away the width before the caret. With
        // the caret at 3 and its centre at x 100, offset 5 lies at 100 plus the advance of five
        // characters minus that of three.
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        const QRect local(x, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
        // The rectangle is measured in widget coordinates and moved to screen ones.
        return {edit()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The screen point is taken into widget coordinates, and the nearest cursor position is
        // returned.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // Moving the caret to the end and then the start makes the line edit scroll each into view
        // in turn; the caret is left at the start.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Editable text: a read-only box changes nothing.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // Offsets count in the real text, not the shown one, and are checked against its length.
        const QString old = edit()->text();
        // A reversed or out-of-range span, or a read-only box, changes nothing; "abcd" with 1..3
        // replaced by "X" becomes "aXd".
        if (edit()->isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > old.size())
            return;
        edit()->setText(old.left(startOffset) + text + old.mid(endOffset));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    QString told() const { return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString(); }
    QString near(int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place, int* start,
                 int* end) const {
        TextSegment segment = TextSegmentNear(told(), offset, boundary, place);
        *start = segment.start;
        *end = segment.end;
        return segment.text;
    }
};

QAccessibleInterface* lineEditFactory(const QString&, QObject* object) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    // Any other object gets null, so Qt makes its accessible object some other way.
    return edit ? new LineEditAccessible(edit) : nullptr;
}

}  // namespace

void InstallLineEditAccessibility() {
    QAccessible::installFactory(lineEditFactory);  // a factory installed already is not added again
}

}  // namespace voltrane
