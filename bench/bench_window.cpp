// Painting the main window: a full repaint, the repaint a hover change asks for (the old and the new
// hot item's rectangles), and the macro list of the advanced page full of named macros. Then what the
// program does the first time it shows what its first frame did not: the advanced page, and each of
// the three capture dialogs made and painted over the window. These are measured once each (their
// pictures are decoded on first use), so run each alone for a figure of its own, for instance
//   QT_QPA_PLATFORM=offscreen build/bench/bench_window firstSwitchToAdvancedPage
// (add -callgrind, under valgrind, for a count of instructions that the machine's load leaves alone).

#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include "dialogs/choice_dlg.h"
#include "dialogs/macro_dlg.h"
#include "dialogs/single_key_dlg.h"
#include "skin/item_rects.h"
#include "skin/skin_images.h"
#include "window_rig.h"

using namespace voltrane;

class BenchWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_rig.Open()); }
    void fullRepaint();
    void hoverRepaint();
    void macroListRepaint();
    void firstSwitchToAdvancedPage();
    void firstOpenOfSingleKeyDialog();
    void firstOpenOfMacroChoiceDialog();
    void firstOpenOfMacroEditor();

private:
    // Makes and paints the dialog `make` returns, once: the first open of the dialog in this process.
    template <typename Make>
    void firstOpen(Make make);

    WindowRig m_rig;
};

void BenchWindow::fullRepaint() {
    QPixmap target;
    QBENCHMARK { target = m_rig.window->grab(); }
    QCOMPARE(target.size(), m_rig.window->size());
    QVERIFY(target.toImage().pixel(400, 300) != 0);  // the picture was really painted
}

void BenchWindow::hoverRepaint() {
    QPixmap target(m_rig.window->size());
    target.fill(Qt::transparent);
    QRegion changed;
    for (int item : {120, 121}) {
        const SkinRect& r = kItemRects[static_cast<std::size_t>(item)];
        changed += QRect(r.x, r.y, r.w, r.h);
    }
    QBENCHMARK { m_rig.window->render(&target, changed.boundingRect().topLeft(), changed); }
    QVERIFY(target.toImage().pixel(kItemRects[120].x + 2, kItemRects[120].y + 2) != 0);
}

void BenchWindow::macroListRepaint() {
    const SkinRect& tab = kItemRects[static_cast<std::size_t>(kItemAdvancedTab)];
    QTest::mouseClick(m_rig.window.get(), Qt::LeftButton, {}, QPoint(tab.x + tab.w / 2, tab.y + tab.h / 2));
    MacroStore& store = m_rig.window->GetController().Store();
    const char16_t* names[] = {u"Quick Jump", u"连招一號", u"マクロ連続", u"매크로 점프"};
    for (int slot = 0; slot < 24; ++slot) {
        store.m_Macro[slot].count = 1;
        store.m_strMacroNames[slot] = std::u16string(names[slot % 4]) + char16_t(u'A' + slot);
    }
    store.m_nMacroCount = 24;
    const SkinRect& r = kItemRects[static_cast<std::size_t>(kItemMacroList)];
    const QRect list(r.x, r.y, r.w, r.h);
    QPixmap target(list.size());
    QBENCHMARK { m_rig.window->render(&target, {}, QRegion(list)); }
    QVERIFY(target.toImage().pixel(4, 4) != 0);
    store = MacroStore{};
}

void BenchWindow::firstSwitchToAdvancedPage() {
    const SkinRect& tab = kItemRects[static_cast<std::size_t>(kItemAdvancedTab)];
    QPixmap target;
    QBENCHMARK_ONCE {
        QTest::mouseClick(m_rig.window.get(), Qt::LeftButton, {},
                          QPoint(tab.x + tab.w / 2, tab.y + tab.h / 2));
        target = m_rig.window->grab();
    }
    QCOMPARE(m_rig.window->GetMainController().m_nPage, kAdvancedPage);
    QVERIFY(target.toImage().pixel(400, 300) != 0);
}

template <typename Make>
void BenchWindow::firstOpen(Make make) {
    QPixmap target;
    QBENCHMARK_ONCE {
        const std::unique_ptr<QDialog> dialog = make();
        target = dialog->grab();
    }
    QVERIFY(!target.isNull());
    QVERIFY(target.toImage().pixel(target.width() / 2, target.height() / 2) != 0);
}

void BenchWindow::firstOpenOfSingleKeyDialog() {
    firstOpen([this] { return std::make_unique<CSingleKey>(g_imgSkin, kEnglish, m_rig.window.get()); });
}

void BenchWindow::firstOpenOfMacroChoiceDialog() {
    firstOpen([this] {
        return std::make_unique<CChoice>(g_imgSkin, m_rig.window->GetController().Store(), kEnglish,
                                         m_rig.window.get());
    });
}

void BenchWindow::firstOpenOfMacroEditor() {
    firstOpen([this] {
        return std::make_unique<CMacro>(g_imgSkin, MacroRecord{}, kEnglish, m_rig.window.get());
    });
}

QTEST_MAIN(BenchWindow)
#include "bench_window.moc"
