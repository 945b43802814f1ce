// A list row draws its text at the same place whatever the process drew or measured before: each case
// runs in a fresh process of this test, which first draws the case's other rows and then the row under
// test, and hands that row's pixels back to compare with those of a process that drew nothing before.
//
//   test_row_placement --paint-row CASE FILE   draws as CASE says and writes the row to FILE (PNG)

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <utility>

#include "settings/languages.h"
#include "settings/macro_store.h"
#include "skin/fitted_text.h"
#include "skin/skin_fonts.h"

using namespace voltrane;

namespace {

const QString kName = QStringLiteral("Combo1");
constexpr int kRowWidth = 160;

// Draws `text` in a list row `height` high, in `font`, at the top of `painter`'s device.
void drawRow(QPainter& painter, const QFont& font, int height, const QString& text) {
    painter.setFont(font);
    DrawRowFittedText(painter, QRect(0, 0, kRowWidth, height), text);
}

void forEachLanguage(const std::function<void(int)>& draw) {
    for (int language = 0; language < kLanguageCount; ++language) draw(language);
}

// What a process draws before the row under test, by case name.
const std::map<QString, std::function<void(QPainter&)>>& drawnBefore() {
    static const std::map<QString, std::function<void(QPainter&)>> cases = {
        {QStringLiteral("nothing"), [](QPainter&) {}},
        {QStringLiteral("other names"),
         [](QPainter& p) {
             for (const char* name : {"<New Macro>", "Combo2", "Jump gj", "Reload ÄÖÜ"})
                 drawRow(p, SmallFont(kEnglish), kMacroRowHeight, QString::fromUtf8(name));
         }},
        {QStringLiteral("the same name in every language"),
         [](QPainter& p) {
             forEachLanguage([&p](int l) { drawRow(p, SmallFont(l), kMacroRowHeight, kName); });
         }},
        {QStringLiteral("names that shrink the font"),
         [](QPainter& p) {
             forEachLanguage([&p](int l) {
                 drawRow(p, SmallFont(l), kMacroRowHeight, QStringLiteral("宏一 マクロ 매크로 ") + kName);
             });
         }},
        {QStringLiteral("the same name in the large font"),
         [](QPainter& p) { drawRow(p, LargeFont(kEnglish), kMacroRowHeight, kName); }},
        {QStringLiteral("the same name in a taller row"),
         [](QPainter& p) { drawRow(p, SmallFont(kEnglish), 2 * kMacroRowHeight, kName); }},
        {QStringLiteral("the same name without full hinting"),
         [](QPainter& p) {
             QFont font = SmallFont(kEnglish);
             font.setHintingPreference(QFont::PreferNoHinting);
             drawRow(p, font, kMacroRowHeight, kName);
         }},
    };
    return cases;
}

// The child's part: draws the case's rows, then the macro list's row of kName in English.
int paintRow(const QString& name, const QString& file) {
    const auto found = drawnBefore().find(name);
    if (found == drawnBefore().end()) return 2;
    CreateInterfaceFonts();
    QImage scratch(kRowWidth, 4 * kMacroRowHeight, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::black);
    QPainter before(&scratch);
    before.setPen(Qt::white);
    found->second(before);
    before.end();
    QImage row(kRowWidth, kMacroRowHeight, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::black);
    QPainter painter(&row);
    painter.setPen(Qt::white);
    drawRow(painter, SmallFont(kEnglish), kMacroRowHeight, kName);
    painter.end();
    return row.save(file, "PNG") ? 0 : 1;
}

// The first and last pixel line of `image` with any ink; -1 for both when there is none.
std::pair<int, int> inkLines(const QImage& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) == 0) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return {first, last};
}

QString inkText(const QImage& image) {
    const auto [first, last] = inkLines(image);
    return QStringLiteral("ink on lines %1 to %2").arg(first).arg(last);
}

}  // namespace

class TestRowPlacement : public QObject {
    Q_OBJECT

private slots:
    void rowIsDrawnAlikeWhateverWasDrawnBefore_data();
    void rowIsDrawnAlikeWhateverWasDrawnBefore();

private:
    // The row as a fresh process draws it after `name`'s rows; a null image when the process failed.
    QImage rowAfter(const QString& name);

    QTemporaryDir m_dir;
};

QImage TestRowPlacement::rowAfter(const QString& name) {
    const QString file = m_dir.filePath(QString::number(qHash(name)) + QStringLiteral(".png"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--paint-row"), name, file});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

void TestRowPlacement::rowIsDrawnAlikeWhateverWasDrawnBefore_data() {
    QTest::addColumn<QString>("before");
    for (const auto& [name, draw] : drawnBefore()) {
        if (name != QStringLiteral("nothing")) QTest::newRow(qPrintable(name)) << name;
    }
}

void TestRowPlacement::rowIsDrawnAlikeWhateverWasDrawnBefore() {
    QFETCH(QString, before);
    QVERIFY(m_dir.isValid());
    const QImage fresh = rowAfter(QStringLiteral("nothing"));
    const QImage after = rowAfter(before);
    QVERIFY(!fresh.isNull());
    QVERIFY(!after.isNull());
    QVERIFY2(inkLines(fresh).first >= 0, "the fresh row shows no text");
    QVERIFY2(
        after == fresh,
        qPrintable(QStringLiteral("fresh: %1; after %2: %3").arg(inkText(fresh), before, inkText(after))));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--paint-row")
        return paintRow(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestRowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_row_placement.moc"
