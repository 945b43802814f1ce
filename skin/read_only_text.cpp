/*
 * Answers ReadOnlyText's text queries from ShownText() alone: offsets are clamped to the text,
 * there is never a caret or selection, and attributes are empty across the whole text.
 * Character-boundary queries go through characterAt; other boundaries give the whole text or
 * nothing.
 */
#include "skin/read_only_text.h"

#include <algorithm>

namespace voltrane {

// Any selection index reads as an empty range at 0.
void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const { *startOffset = *endOffset = 0; }

QString ReadOnlyText::text(int startOffset, int endOffset) const {
    const QString all = ShownText();
    const auto size = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, size);
    // A negative end means the end of the text: with "abcde", text(2, -1) gives "cde". An end
    // below the start clamps to the start and gives nothing.
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
    return all.mid(startOffset, endOffset - startOffset);
}

QString ReadOnlyText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString ReadOnlyText::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                       int* endOffset) const {
    // Other boundaries pass -1, which characterAt answers with an empty range at 0.
    return characterAt(type == QAccessible::CharBoundary ? offset - 1 : -1, startOffset, endOffset);
}

QString ReadOnlyText::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                      int* endOffset) const {
    // Passing characterCount() makes other boundaries answer with an empty range at the end.
    return characterAt(type == QAccessible::CharBoundary ? offset + 1 : characterCount(), startOffset,
                       endOffset);
}

QString ReadOnlyText::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                                   int* endOffset) const {
    if (type == QAccessible::CharBoundary) return characterAt(offset, startOffset, endOffset);
    *startOffset = 0;
    *endOffset = characterCount();
    return ShownText();
}

QString ReadOnlyText::characterAt(int offset, int* startOffset, int* endOffset) const {
    const QString all = ShownText();
    const auto size = static_cast<int>(all.size());
    // Out of range, the empty range sits at the nearest end: with size 3, offset 7 gives 3..3.
    if (offset < 0 || offset >= size) {
        *startOffset = *endOffset = std::clamp(offset, 0, size);
        return {};
    }
    *startOffset = offset;
    *endOffset = offset + 1;
    return all.mid(offset, 1);
}

}  // namespace voltrane
