// The program's line edits for assistive technology, on the offscreen platform: the character, word,
// sentence and line at, before and after each offset of a text, as a screen reader asks while a person
// moves through it; the texts the program's boxes hold among them. A query that never returned would
// hang this test until ctest's timeout ends it.

#include <QAccessible>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/safe_file_dialog.h"
#include "control/macro_actions.h"
#include "skin/line_edit_accessible.h"
#include "window_rig.h"

using namespace voltrane;

// Registers both types with Qt's meta-type system so that they can serve as table columns and be
// read back with QFETCH.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(voltrane::SegmentPlace)

namespace {

// Short aliases keep each table row on one line. kWhole is NoBoundary, which asks for the whole
// text as one segment.
constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;
constexpr auto kLine = QAccessible::LineBoundary;
constexpr auto kParagraph = QAccessible::ParagraphBoundary;
constexpr auto kWhole = QAccessible::NoBoundary;
constexpr SegmentPlace kAt = SegmentPlace::At;
constexpr SegmentPlace kBefore = SegmentPlace::Before;
constexpr SegmentPlace kAfter = SegmentPlace::After;

// Returns null when the line edit has no accessible object or that object offers no text
// interface. Every caller checks the result with QVERIFY before using it.
QAccessibleTextInterface* textOf(QLineEdit& edit) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&edit);
    return object ? object->textInterface() : nullptr;
}

// Sends one of the three queries, chosen by place. Each query fills the segment's start and end
// through out-parameters, next to the text it returns.
TextSegment ask(QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType boundary,
                SegmentPlace place) {
    TextSegment segment;
    switch (place) {
        case SegmentPlace::At:
            segment.text = text.textAtOffset(offset, boundary, &segment.start, &segment.end);
            break;
        case SegmentPlace::Before:
            segment.text = text.textBeforeOffset(offset, boundary, &segment.start, &segment.end);
            break;
        case SegmentPlace::After:
            segment.text = text.textAfterOffset(offset, boundary, &segment.start, &segment.end);
            break;
    }
    return segment;
}

// Puts the text and both ends into one string. Comparing two described segments then checks all
// three at once, and a failure message shows them all.
QString describe(const TextSegment& s) {
    return QStringLiteral("'%1' %2..%3").arg(s.text).arg(s.start).arg(s.end);
}

}  // namespace

class TestLineEditAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // segments runs once for each row that segments_data adds, each time with a fresh line edit.
    void segments_data();
    void segments();
    void everyOffsetHasAdjoiningSegments();
    void textCaretAndSelection();
    void readOnlyBoxKeepsItsText();
    void windowNameBoxAnswers();
    void fileDialogNameFieldAnswers();
};

// As the program does at start, before any line edit's accessible object is made.
void TestLineEditAccessible::initTestCase() { InstallLineEditAccessibility(); }

// Rows hold UTF-16 literals so that texts outside Latin-1, such as a surrogate pair, go in
// unchanged. The column order here must match the order in which values are streamed in below.
void TestLineEditAccessible::segments_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<SegmentPlace>("place");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    struct Row {
        const char* name;
        const char16_t* text;
        int offset;
        QAccessible::TextBoundaryType boundary;
        SegmentPlace place;
        const char16_t* expected;
        int start;
        int end;
    };
    // clang-format off
    const Row rows[] = {
        // The end of a text: the last word or sentence; no character there.
        {"abc word at end", u"abc", 3, kWord, kAt, u"abc", 0, 3},
        {"abc sentence at end", u"abc", 3, kSentence, kAt, u"abc", 0, 3},
        {"abc char at end", u"abc", 3, kChar, kAt, u"", 3, 3},
        {"abc char before end", u"abc", 3, kChar, kBefore, u"c", 2, 3},
        {"abc char after end", u"abc", 3, kChar, kAfter, u"", 3, 3},
        {"abc word before end", u"abc", 3, kWord, kBefore, u"", 0, 0},
        {"abc word after end", u"abc", 3, kWord, kAfter, u"", 3, 3},
        {"abc word at -1", u"abc", -1, kWord, kAt, u"abc", 0, 3},
        {"abc word inside", u"abc", 1, kWord, kAt, u"abc", 0, 3},
        {"abc line at end", u"abc", 3, kLine, kAt, u"abc", 0, 3},
        // Texts that start with neither a letter nor a digit: the signs are a segment of their own.
        {"<New Macro> word at 0", u"<New Macro>", 0, kWord, kAt, u"<", 0, 1},
        {"<New Macro> word after 0", u"<New Macro>", 0, kWord, kAfter, u"New", 1, 4},
        {"<New Macro> word in New", u"<New Macro>", 2, kWord, kAt, u"New", 1, 4},
        {"<New Macro> space", u"<New Macro>", 4, kWord, kAt, u" ", 4, 5},
        {"<New Macro> word before Macro", u"<New Macro>", 5, kWord, kBefore, u" ", 4, 5},
        {"<New Macro> word at end", u"<New Macro>", 11, kWord, kAt, u">", 10, 11},
        {"<New Macro> sentence at 0", u"<New Macro>", 0, kSentence, kAt, u"<New Macro>", 0, 11},
        {"<New Macro> char at 0", u"<New Macro>", 0, kChar, kAt, u"<", 0, 1},
        {"<New Macro> char after 0", u"<New Macro>", 0, kChar, kAfter, u"N", 1, 2},
        {"<New Macro> char before 0", u"<New Macro>", 0, kChar, kBefore, u"", 0, 0},
        {"*.mac word at 0", u"*.mac", 0, kWord, kAt, u"*.", 0, 2},
        {"*.mac word at 1", u"*.mac", 1, kWord, kAt, u"*.", 0, 2},
        {"*.mac word after 0", u"*.mac", 0, kWord, kAfter, u"mac", 2, 5},
        {"*.mac word before mac", u"*.mac", 3, kWord, kBefore, u"*.", 0, 2},
        {"*.mac paragraph", u"*.mac", 0, kParagraph, kAt, u"*.mac", 0, 5},
        {"*.mac whole", u"*.mac", 2, kWhole, kAt, u"*.mac", 0, 5},
        {"' x' word at 0", u" x", 0, kWord, kAt, u" ", 0, 1},
        {"' x' word after 0", u" x", 0, kWord, kAfter, u"x", 1, 2},
        {"' x' word at end", u" x", 2, kWord, kAt, u"x", 1, 2},
        // Two sentences, and a character of two UTF-16 units.
        {"sentences second", u"Hi there. Bye.", 11, kSentence, kAt, u"Bye.", 10, 14},
        {"sentences before second", u"Hi there. Bye.", 11, kSentence, kBefore, u"Hi there. ", 0, 10},
        {"sentences after first", u"Hi there. Bye.", 0, kSentence, kAfter, u"Bye.", 10, 14},
        {"pair char at its second unit", u"a\U0001F600b", 2, kChar, kAt, u"\U0001F600", 1, 3},
        {"pair char after", u"a\U0001F600b", 1, kChar, kAfter, u"b", 3, 4},
        // No text at all, and offsets outside the text.
        {"empty word", u"", 0, kWord, kAt, u"", 0, 0},
        {"empty char after", u"", 0, kChar, kAfter, u"", 0, 0},
        {"empty line before", u"", 0, kLine, kBefore, u"", 0, 0},
        {"past the end", u"abc", 4, kWord, kAt, u"", -1, -1},
        {"below -1", u"abc", -2, kChar, kBefore, u"", -1, -1},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Values are streamed in addColumn order: text, offset, boundary, place, expected text,
        // start, end.
        QTest::newRow(row.name) << QString::fromUtf16(row.text) << row.offset << row.boundary << row.place
                                << QString::fromUtf16(row.expected) << row.start << row.end;
    }
}

// As the table expects: offset -1 answers like the end offset 3. An offset past the end, or below
// -1, gives an empty text at -1..-1. A character query at the end gives the empty segment 3..3.
void TestLineEditAccessible::segments() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(SegmentPlace, place);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    QLineEdit edit(text);
    QAccessibleTextInterface* accessible = textOf(edit);
    QVERIFY(accessible);
    // Makes exactly one query per row, then compares text, start and end separately so a failure
    // names the field that differs.
    const TextSegment got = ask(*accessible, offset, boundary, place);
    QCOMPARE(got.text, expected);
    QCOMPARE(got.start, start);
    QCOMPARE(got.end, end);
}

// Over every offset and boundary of texts in several scripts: the segment at an offset holds it, the
// one before ends where it starts and the one after starts where it ends, each as the text has it.
void TestLineEditAccessible::everyOffsetHasAdjoiningSegments() {
    // The texts mix empty input, signs only, spaces and dots only, Chinese and Japanese, and a
    // surrogate pair. In the surrogate-pair text, offset 2 lies inside one character.
    const char16_t* const texts[] = {u"",     u"abc",          u"<New Macro>", u"*.mac",        u" x",
                                     u"中文", u"新しいマクロ", u"Makro 1",     u"a\U0001F600b", u"  .. "};
    const QAccessible::TextBoundaryType boundaries[] = {kChar, kWord, kSentence, kLine, kParagraph, kWhole};
    for (const char16_t* characters : texts) {
        const QString text = QString::fromUtf16(characters);
        QLineEdit edit(text);
        QAccessibleTextInterface* accessible = textOf(edit);
        QVERIFY(accessible);
        // Length is in UTF-16 units, the unit that every offset and segment end uses. Offsets run
        // from 0 through length inclusive, so the end offset is asked too.
        const auto length = static_cast<int>(text.size());
        for (QAccessible::TextBoundaryType boundary : boundaries) {
            for (int offset = 0; offset <= length; ++offset) {
                const QString where =
                    QStringLiteral("'%1' offset %2 boundary %3").arg(text).arg(offset).arg(boundary);
                const TextSegment at = ask(*accessible, offset, boundary, kAt);
                const TextSegment before = ask(*accessible, offset, boundary, kBefore);
                const TextSegment after = ask(*accessible, offset, boundary, kAfter);
                // Each of the three segments must lie within the text, and its text must be
                // exactly the slice that its ends name.
                for (const TextSegment& s : {at, before, after}) {
                    QVERIFY2(0 <= s.start && s.start <= s.end && s.end <= length,
                             qPrintable(where + describe(s)));
                    QVERIFY2(s.text == text.mid(s.start, s.end - s.start), qPrintable(where + describe(s)));
                }
                // The at-segment contains the offset. Except at the end, it also extends past the
                // offset, so it is never an empty segment that stops there.
                QVERIFY2(at.start <= offset && offset <= at.end, qPrintable(where + describe(at)));
                QVERIFY2(offset == length || offset < at.end, qPrintable(where + describe(at)));
                // Only character queries may give an empty at-segment on non-empty text. This
                // happens at the end, where no character lies.
                QVERIFY2(boundary == kChar || length == 0 || !at.text.isEmpty(),
                         qPrintable(where + describe(at)));
                // The before-segment ends exactly where the at-segment starts. It may be empty
                // only when the at-segment starts at 0, so stepping back always moves.
                QVERIFY2(before.end == at.start && (at.start == 0 || !before.text.isEmpty()),
                         qPrintable(where + describe(before)));
                // The after-segment starts exactly where the at-segment ends. It may be empty only
                // when the at-segment reaches the end, so stepping forward always moves.
                QVERIFY2(after.start == at.end && (at.end == length || !after.text.isEmpty()),
                         qPrintable(where + describe(after)));
            }
        }
    }
}

// Name and value must come from the accessible name and the box's text. Later, setSelection(0, 1,
// 4) selects units 1 to 4 of "Makro 1", which is "akr".
void TestLineEditAccessible::textCaretAndSelection() {
    QLineEdit edit(QStringLiteral("Makro 1"));
    edit.setAccessibleName(QStringLiteral("Macro name"));
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(object);
    QCOMPARE(object->role(), QAccessible::EditableText);
    QCOMPARE(object->text(QAccessible::Name), QStringLiteral("Macro name"));
    QCOMPARE(object->text(QAccessible::Value), QStringLiteral("Makro 1"));
    QVERIFY(object->state().editable);
    QVERIFY(!object->state().readOnly);
    QAccessibleTextInterface* text = object->textInterface();
    QCOMPARE(text->characterCount(), 7);
    QCOMPARE(text->text(0, 5), QStringLiteral("Makro"));
    text->setCursorPosition(3);
    QCOMPARE(edit.cursorPosition(), 3);
    QCOMPARE(text->cursorPosition(), 3);
    text->setSelection(0, 1, 4);
    QCOMPARE(edit.selectedText(), QStringLiteral("akr"));
    int start = -1;
    int end = -1;
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(1, 4));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QAccessibleEditableTextInterface* editable = object->editableTextInterface();
    QVERIFY(editable);
    // Traced: replacing 6..7 gives "Makro 2", inserting at 0 gives "Mein Makro 2", and deleting
    // 5..6 removes the M, leaving "Mein akro 2".
    editable->replaceText(6, 7, QStringLiteral("2"));
    editable->insertText(0, QStringLiteral("Mein "));
    editable->deleteText(5, 6);
    QCOMPARE(edit.text(), QStringLiteral("Mein akro 2"));
    editable->deleteText(5, 99);  // past the end: nothing
    QCOMPARE(edit.text(), QStringLiteral("Mein akro 2"));

    // A text not shown as it is is not told.
    edit.setEchoMode(QLineEdit::Password);
    // In password mode the interface reports no characters and answers queries with an empty text.
    // The typed text is also left out of the value.
    QVERIFY(object->state().passwordEdit);
    QCOMPARE(text->characterCount(), 0);
    QCOMPARE(ask(*text, 0, kWord, kAt).text, QString());
    QVERIFY(!object->text(QAccessible::Value).contains(QStringLiteral("akro")));
}

// Neither editing path, the editable text interface or setText on the value, may change a
// read-only box.
void TestLineEditAccessible::readOnlyBoxKeepsItsText() {
    QLineEdit edit(QStringLiteral("*.mac"));
    edit.setReadOnly(true);
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(object->state().readOnly);
    QVERIFY(!object->state().editable);
    object->editableTextInterface()->insertText(0, QStringLiteral("x"));
    object->setText(QAccessible::Value, QStringLiteral("y"));
    QCOMPARE(edit.text(), QStringLiteral("*.mac"));
}

// The main window's macro name box, holding "<New Macro>" once the list's row of that name is chosen.
void TestLineEditAccessible::windowNameBoxAnswers() {
    // Opens the program's main window through the test rig and activates the advanced tab item
    // before looking for lists.
    WindowRig rig;
    QVERIFY(rig.Open());
    rig.window->GetMainController().ActivateItem(kItemAdvancedTab);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(rig.window.get());
    // Walks the window's accessible children and presses the first row of each list. It uses the
    // press action, the same one a screen reader sends.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* list = window->child(i);
        if (list->role() == QAccessible::List)
            list->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QLineEdit* box = rig.window->MacroNameEdit();
    QCOMPARE(box->text(), QStringLiteral("<New Macro>"));
    QAccessibleTextInterface* text = textOf(*box);
    QVERIFY(text);
    // Word queries at both ends of "<New Macro>" must give the lone signs: "<" at 0..1 and ">" at
    // 10..11. These match the table rows for that text.
    const TextSegment first = ask(*text, 0, kWord, kAt);
    QCOMPARE(describe(first), describe(TextSegment{QStringLiteral("<"), 0, 1}));
    const TextSegment last = ask(*text, 11, kWord, kAt);
    QCOMPARE(describe(last), describe(TextSegment{QStringLiteral(">"), 10, 11}));
}

// Import's dialog opens with "*.mac" in its name field.
void TestLineEditAccessible::fileDialogNameFieldAnswers() {
    // An empty temporary directory gives the dialog a folder to open that exists only for this
    // test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SafeFileDialog dialog(nullptr, dir.path().toStdString(), kMacroFileFilter, QFileDialog::AcceptOpen);
    dialog.show();
    // The name field is found by its object name. The test fails if the dialog has no such child.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("*.mac"));
    QAccessibleTextInterface* text = textOf(*name);
    QVERIFY(text);
    // At offset 0 the leading signs form the word "*." (0..2). At the end offset 5 the word is
    // "mac" (2..5).
    QCOMPARE(describe(ask(*text, 0, kWord, kAt)), describe(TextSegment{QStringLiteral("*."), 0, 2}));
    QCOMPARE(describe(ask(*text, 5, kWord, kAt)), describe(TextSegment{QStringLiteral("mac"), 2, 5}));
    // Closes the dialog it showed.
    dialog.reject();
}

// Builds the application object that the widgets need and runs every private slot in order.
QTEST_MAIN(TestLineEditAccessible)
#include "test_line_edit_accessible.moc"
