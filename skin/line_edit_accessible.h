#pragma once
// The accessible object of every line edit of the program, its own and those of the file dialogs it
// opens: its name, text, caret and selection, and the character, word, sentence and line at, before
// and after an offset, which assistive technology asks for as a person moves through the text.

#include <QAccessible>
#include <QString>

namespace voltrane {

// One stretch of a text between two boundaries: characters start..end-1.
struct TextSegment {
    QString text;
    int start = -1;
    int end = -1;
};

// Where a segment of `text` lies relative to `offset`.
enum class SegmentPlace { At, Before, After };

// The segment of `text` of kind `boundary` at, before or after `offset` (0..length, or -1 for the
// end). A word or sentence is a run of the text between two boundaries where an item starts or ends,
// so that the spaces and signs between words are segments of their own; a line, a paragraph and no
// boundary are the whole text. At the end of the text the character is empty and the word or
// sentence is the last one. A segment that does not exist is empty at the edge of the text (before
// the first, after the last); an offset outside the text gives an empty segment at -1..-1.
TextSegment TextSegmentNear(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                            SegmentPlace place);

// Lets Qt's accessibility layer build the accessible object of every QLineEdit with the segments
// above. Safe to call more than once; call it before any line edit's accessible object is made (Qt
// keeps an object's first one for the object's life).
void InstallLineEditAccessibility();

}  // namespace voltrane
