// The main window for a person without a pointer or without sight, on the offscreen platform: every
// control in the accessible tree with its role, its name in English, German and Japanese, its states,
// value and actions; and the keyboard focus moved and used by key presses only.

#include <QAbstractItemView>
#include <QAccessible>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "accessible_event_spy.h"
#include "app/qt_menus.h"
#include "control/menu_commands.h"
#include "settings/text_tables.h"
#include "skin/item_qrect.h"
#include "skin/msg_box_dlg.h"
#include "skin/my_combo_box.h"
#include "when_shown.h"
#include "window_rig.h"

using namespace voltrane;

namespace {

constexpr int kGerman = 3;
constexpr int kJapanese = 4;
constexpr int kBothPages = -1;
// Stops that are child widgets, not items.
constexpr int kComboStop = -1;
constexpr int kNameBoxStop = -2;

// Where each control of the main window is drawn: its item's rectangle (kComboStop and kNameBoxStop
// for the child boxes) and the page it is on. What a screen reader hears of it, its role and its
// names in English, German and Japanese, is the screen reader's own table, a11y/accessible_tree.tsv,
// which the accessibility bus test reads too.
struct ControlPlace {
    int item;
    int page;
};

// clang-format off
const ControlPlace kPlaces[] = {
    {125, kBothPages}, {126, kBothPages}, {kComboStop, kBothPages}, {123, kBothPages},
    {124, kBothPages}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {14, 0}, {15, 0},
    {16, 0}, {17, 0}, {24, 0}, {25, 0}, {26, 0}, {28, 0}, {29, 0}, {30, 0}, {32, 0}, {33, 0}, {34, 0},
    {20, 0}, {21, 0}, {22, 0}, {23, 0}, {51, 0}, {46, 0}, {78, 1}, {69, 1}, {70, 1}, {71, 1}, {79, 1},
    {80, 1}, {kNameBoxStop, 1}, {61, 1}, {86, 1}, {64, 1}, {65, 1}, {66, 1}, {67, 1}, {68, 1},
    {115, kBothPages}, {116, kBothPages}, {117, kBothPages}, {118, kBothPages}, {119, kBothPages},
    {120, kBothPages}, {121, kBothPages}, {122, kBothPages}, {128, kBothPages}, {129, kBothPages},
    {130, kBothPages},
};
// clang-format on

// A row of the screen reader's table.
struct HeardControl {
    QString role;  // as AT-SPI names it
    QString english;
    QString german;
    QString japanese;
};

// The main window's controls in the screen reader's table (its first row, the window, apart).
const QList<HeardControl>& heardControls() {
    static const QList<HeardControl> controls = [] {
        QList<HeardControl> rows;
        QFile file(QStringLiteral(VOLTRANE_ACCESSIBLE_TREE));
        if (!file.open(QIODevice::ReadOnly)) return rows;
        bool window = true;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QStringList fields = line.split(u'\t');
            if (line.startsWith(u'#') || fields.size() < 5 || fields[0] != QLatin1String("main-window"))
                continue;
            if (!std::exchange(window, false)) rows.append({fields[1], fields[2], fields[3], fields[4]});
        }
        return rows;
    }();
    return controls;
}

const HeardControl* heardAs(const QString& english) {
    for (const HeardControl& control : heardControls()) {
        if (control.english == english) return &control;
    }
    return nullptr;
}

// The kind of control a screen reader is told `control` is, spelt as the screen reader's table spells
// it: a button that opens a menu is a "push button menu", whether by its role or by its pop-up state.
QString atSpiKind(QAccessibleInterface* control) {
    switch (control->role()) {
        case QAccessible::ButtonMenu:
            return QStringLiteral("push button menu");
        case QAccessible::PushButton:
            return control->state().hasPopup ? QStringLiteral("push button menu") : QStringLiteral("push button");
        case QAccessible::RadioButton:
            return QStringLiteral("radio button");
        case QAccessible::CheckBox:
            return QStringLiteral("check box");
        case QAccessible::SpinBox:
            return QStringLiteral("spin button");
        case QAccessible::PageTab:
            return QStringLiteral("page tab");
        case QAccessible::Slider:
            return QStringLiteral("slider");
        case QAccessible::ComboBox:
            return QStringLiteral("combo box");
        case QAccessible::EditableText:
            return QStringLiteral("text");
        case QAccessible::List:
            return QStringLiteral("list");
        default:
            return QStringLiteral("role %1").arg(int(control->role()));
    }
}

QAccessibleInterface* windowInterface(WindowRig& rig) {
    return QAccessible::queryAccessibleInterface(rig.window.get());
}

// The child of the window named `name`, or null.
QAccessibleInterface* childNamed(WindowRig& rig, const QString& name) {
    QAccessibleInterface* window = windowInterface(rig);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child && child->text(QAccessible::Name) == name) return child;
    }
    return nullptr;
}

void showPage(WindowRig& rig, int page) {
    if (rig.window->GetMainController().m_nPage != page)
        rig.window->GetMainController().ActivateItem(kItemBasicTab + page);
}

// The control drawn at `place`, its page shown: the one whose rectangle is its item's, or the child
// box.
QAccessibleInterface* controlAt(WindowRig& rig, const ControlPlace& place) {
    showPage(rig, place.page == 1 ? 1 : 0);
    QAccessibleInterface* window = windowInterface(rig);
    const QRect drawn = place.item >= 0 ? ItemQRect(place.item) : QRect();
    const QRect global(rig.window->mapToGlobal(drawn.topLeft()), drawn.size());
    const QAccessible::Role boxRole =
        place.item == kComboStop ? QAccessible::ComboBox : QAccessible::EditableText;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child->state().invisible) continue;
        if (place.item >= 0 ? child->rect() == global : child->role() == boxRole) return child;
    }
    return nullptr;
}

bool openActive(WindowRig& rig) {
    if (!rig.Open()) return false;
    rig.window->activateWindow();
    return QTest::qWaitForWindowActive(rig.window.get());
}

void key(WindowRig& rig, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : rig.window.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Where the keyboard focus is: an item, or one of the child boxes.
int focusStop(WindowRig& rig) {
    if (rig.window->LanguageBox()->hasFocus()) return kComboStop;
    if (rig.window->MacroNameEdit()->hasFocus()) return kNameBoxStop;
    return rig.window->hasFocus() ? rig.window->FocusItem() : kNoItem;
}

// Tabs until the focus is on `item`, at most once round the window.
bool tabTo(WindowRig& rig, int item) {
    for (int i = 0; i < 40; ++i) {
        key(rig, Qt::Key_Tab);
        if (focusStop(rig) == item) return true;
    }
    return false;
}

double luminance(QRgb rgb) {
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The smallest rectangle holding every pixel that differs between two pictures of one size.
QRect changedArea(const QImage& a, const QImage& b) {
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Three stored macros, "M1" to "M3".
void storeThreeMacros(WindowRig& rig) {
    MacroStore& store = rig.window->GetController().Store();
    for (int slot = 0; slot < 3; ++slot) {
        store.m_Macro[slot].count = 1;
        store.m_strMacroNames[slot] = u"M" + std::u16string(1, char16_t(u'1' + slot));
    }
    store.m_nMacroCount = 3;
}

}  // namespace

class TestWindowAccess : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasRoleNameAndStates_data();
    void everyControlHasRoleNameAndStates();
    void fiftySixControlsOverBothPages();
    void pressAndValuesReachTheSetting();
    void whatIsAtAPointIsTheControlThere();
    void focusIsTheControlActivatedLast();
    void listRowsAreItsChildren();
    void arrowsSelectMacroRows();
    void ledsAreNamedInTheirTooltips_data();
    void ledsAreNamedInTheirTooltips();
    void tabVisitsTheGroupsInReadingOrder_data();
    void tabVisitsTheGroupsInReadingOrder();
    void keysWithinAGroup_data();
    void keysWithinAGroup();
    void controlTabSwitchesPages_data();
    void controlTabSwitchesPages();
    void menuKeysOpenTheFunctionMenu_data();
    void menuKeysOpenTheFunctionMenu();
    void focusRingOnlyFromTheKeyboard_data();
    void focusRingOnlyFromTheKeyboard();
    void languageBoxFitsALargeFont();
    void valuesAreTextsAsShown_data();
    void valuesAreTextsAsShown();
    void titleAndLanguageBoxSayTheLanguage();
    void submenuItemsAreMarked_data();
    void submenuItemsAreMarked();
    void focusReturnIsTheControlNotTheWindow();
    void boxesAreNamedInTheirLanguage_data();
    void boxesAreNamedInTheirLanguage();
    void controlsNotShownDoNotAct_data();
    void controlsNotShownDoNotAct();
    void vanishedRowsAreAnnouncedAndRemoved();
    void ledLevelStepsOnlyWhileOn();
    void minimisedWindowKeepsItsName();
};

void TestWindowAccess::everyControlHasRoleNameAndStates_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        QTest::newRow(qPrintable(QStringLiteral("item %1").arg(kPlaces[i].item))) << static_cast<int>(i);
    }
}

// Each place holds a control whose rectangle is the one it is drawn in, a row of the screen reader's
// table with that row's role; the same object then answers in German and Japanese; visible only on
// its own page.
void TestWindowAccess::everyControlHasRoleNameAndStates() {
    QFETCH(int, row);
    const ControlPlace& place = kPlaces[row];
    WindowRig rig;
    QVERIFY(rig.Open());
    QVERIFY2(!heardControls().isEmpty(), "the screen reader's table was not read");
    QAccessibleInterface* control = controlAt(rig, place);
    QVERIFY2(control, "no control there");
    const HeardControl* heard = heardAs(control->text(QAccessible::Name));
    QVERIFY2(heard, qPrintable(control->text(QAccessible::Name) + QStringLiteral(": not in the table")));
    QCOMPARE(atSpiKind(control), heard->role);
    if (place.item >= 0) QVERIFY(control->state().focusable);
    for (int page : {0, 1}) {
        showPage(rig, page);
        const bool shown = place.page == kBothPages || place.page == page;
        QCOMPARE(bool(control->state().invisible), !shown);
    }
    rig.window->OnLanguageChange(kGerman);
    QCOMPARE(control->text(QAccessible::Name), heard->german);
    rig.window->OnLanguageChange(kJapanese);
    QCOMPARE(control->text(QAccessible::Name), heard->japanese);
}

// Every control of either page is an object of its own, no two share a name, and each is a row of
// the screen reader's table, which holds no other.
void TestWindowAccess::fiftySixControlsOverBothPages() {
    WindowRig rig;
    QVERIFY(rig.Open());
    std::set<QString> names;
    for (int page : {0, 1}) {
        showPage(rig, page);
        QAccessibleInterface* window = windowInterface(rig);
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            if (child->state().invisible || child->role() == QAccessible::StaticText) continue;
            QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(heardAs(child->text(QAccessible::Name)), qPrintable(child->text(QAccessible::Name)));
            names.insert(child->text(QAccessible::Name));
        }
    }
    QCOMPARE(names.size(), std::size_t(heardControls().size()));
    QCOMPARE(names.size(), std::size(kPlaces));
    QCOMPARE(names.size(), std::size_t{56});  // each stepper is one control
}

void TestWindowAccess::pressAndValuesReachTheSetting() {
    WindowRig rig;
    QVERIFY(rig.Open());
    QAccessibleInterface* single = childNamed(rig, QStringLiteral("Single"));
    QAccessibleInterface* shift = childNamed(rig, QStringLiteral("Colorshift"));
    QAccessibleInterface* breathing = childNamed(rig, QStringLiteral("Breathing"));
    QVERIFY(single && shift && breathing);
    QVERIFY(single->state().checked);
    QVERIFY(!breathing->state().checked);
    shift->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(rig.Items()[kItemColorShift], 1);
    QVERIFY(shift->state().checked);
    QVERIFY(!single->state().checked);
    QVERIFY(breathing->state().checked);  // colour shift always breathes

    QAccessibleInterface* dpi = childNamed(rig, QStringLiteral("DPI level"));
    QAccessibleValueInterface* value = dpi->valueInterface();
    QVERIFY(value);
    // Values are numbers as the window shows them (DPI, not the level), their text with the unit.
    QCOMPARE(rig.Items()[kItemDpi], 1);
    QCOMPARE(value->currentValue().toInt(), 1000);
    QCOMPARE(value->minimumValue().toInt(), 500);
    QCOMPARE(value->maximumValue().toInt(), 4000);
    QCOMPARE(dpi->text(QAccessible::Value), QStringLiteral("1000 DPI"));
    dpi->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(rig.Items()[kItemDpi], 2);
    QCOMPARE(dpi->text(QAccessible::Value), QStringLiteral("2000 DPI"));
    value->setCurrentValue(3900);  // the nearest DPI the mouse has
    QCOMPARE(rig.Items()[kItemDpi], 4);

    // A stepper is one control named after its number, which increase and decrease step, and whose
    // text is the number shown.
    QAccessibleInterface* shine = childNamed(rig, QStringLiteral("Lighting step"));
    QCOMPARE(shine->valueInterface()->currentValue().toInt(), rig.Items()[kItemShine]);
    shine->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(rig.Items()[kItemShine], 2);
    QCOMPARE(shine->textInterface()->text(0, -1), QStringLiteral("2"));
    shine->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(rig.Items()[kItemShine], 1);
    QVERIFY(!childNamed(rig, QStringLiteral("Lighting step down")));

    // The tabs of the page and of the profile shown are the selected ones.
    QVERIFY(childNamed(rig, QStringLiteral("Basic config"))->state().selected);
    QVERIFY(!childNamed(rig, QStringLiteral("Advanced config"))->state().selected);
    QVERIFY(childNamed(rig, QStringLiteral("Setting1"))->state().selected);

    QAccessibleInterface* button4 = childNamed(rig, QStringLiteral("Button 4"));
    QVERIFY(
        button4->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    QCOMPARE(button4->text(QAccessible::Description), QStringLiteral("FORWARD, opens a menu"));
    QVERIFY(button4->state().hasPopup);
}

// The control found at the centre of an item of the basic page is the one drawn there.
void TestWindowAccess::whatIsAtAPointIsTheControlThere() {
    WindowRig rig;
    QVERIFY(rig.Open());
    for (const ControlPlace& place : kPlaces) {
        if (place.item < 0 || place.page == 1) continue;
        QAccessibleInterface* drawn = controlAt(rig, place);
        QVERIFY2(drawn, qPrintable(QString::number(place.item)));
        const QPoint centre = rig.window->mapToGlobal(ItemQRect(place.item).center());
        QAccessibleInterface* at = windowInterface(rig)->childAt(centre.x(), centre.y());
        QVERIFY2(at, qPrintable(drawn->text(QAccessible::Name)));
        QCOMPARE(at->text(QAccessible::Name), drawn->text(QAccessible::Name));
    }
}

void TestWindowAccess::focusIsTheControlActivatedLast() {
    WindowRig rig;
    QVERIFY(openActive(rig));
    QVERIFY(tabTo(rig, kItemOk));
    QAccessibleInterface* focus = windowInterface(rig)->focusChild();
    QVERIFY(focus);
    QCOMPARE(focus->text(QAccessible::Name), QStringLiteral("OK"));
    QVERIFY(focus->state().focused);
    QVERIFY(!childNamed(rig, QStringLiteral("Apply"))->state().focused);
}

void TestWindowAccess::listRowsAreItsChildren() {
    WindowRig rig;
    QVERIFY(rig.Open());
    showPage(rig, kAdvancedPage);
    QAccessibleInterface* list = childNamed(rig, QStringLiteral("Macro list"));
    QVERIFY(list);
    QCOMPARE(list->childCount(), 1);  // no macro yet: the row that makes one
    QAccessibleInterface* row = list->child(0);
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("<New Macro>"));
    QVERIFY(row->state().selected);
    QCOMPARE(row->parent(), list);
    QCOMPARE(list->indexOfChild(row), 0);
}

// Up and Down select the row above or below, "<New Macro>" the last; the rows follow.
void TestWindowAccess::arrowsSelectMacroRows() {
    WindowRig rig;
    QVERIFY(openActive(rig));
    storeThreeMacros(rig);
    showPage(rig, kAdvancedPage);
    QVERIFY(tabTo(rig, kItemMacroList));
    const MacroStore& store = rig.window->GetController().Store();
    QCOMPARE(store.m_nMacroSel, 0);
    const QList<QPair<int, int>> steps = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}};
    for (const auto& [k, selected] : steps) {
        key(rig, k);
        QCOMPARE(store.m_nMacroSel, selected);
        QCOMPARE(focusStop(rig), int(kItemMacroList));
    }
    QAccessibleInterface* list = childNamed(rig, QStringLiteral("Macro list"));
    QCOMPARE(list->childCount(), 4);
    QVERIFY(list->child(2)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
}

void TestWindowAccess::ledsAreNamedInTheirTooltips_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tip");
    QTest::newRow("red Off") << kLampItems[0].off << kEnglish << QStringLiteral("Red LED");
    QTest::newRow("yellow level up") << kLampItems[1].up << kEnglish << QStringLiteral("Yellow LED");
    QTest::newRow("green On, German") << kLampItems[2].on << kGerman << QStringLiteral("Grüne LED");
    QTest::newRow("green On, Japanese") << kLampItems[2].on << kJapanese << QStringLiteral("緑色LED");
}

void TestWindowAccess::ledsAreNamedInTheirTooltips() {
    QFETCH(int, item);
    QFETCH(int, language);
    QFETCH(QString, tip);
    WindowRig rig;
    QVERIFY(rig.Open());
    rig.window->OnLanguageChange(language);
    const QPoint point = ItemQRect(item).center();
    QHelpEvent event(QEvent::ToolTip, point, rig.window->mapToGlobal(point));
    QApplication::sendEvent(rig.window.get(), &event);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
}

void TestWindowAccess::tabVisitsTheGroupsInReadingOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QList<int>>("stops");
    // On a radio set or a tab row Tab lands on the checked control (a factory-new mouse: Single,
    // every LED off, 500Hz; profile 1 highlighted).
    const QList<int> basic = {125, kComboStop, 123, 0,  14, 17, 24,  26,  28,
                              30,  32,         34,  22, 51, 46, 115, 120, 128};
    const QList<int> advanced = {126, kComboStop, 123, 78, 69, 70, 79, 80, 61, 86, 64, 115, 120, 128};
    QList<int> basicBack(basic.rbegin(), basic.rend());
    QList<int> advancedBack(advanced.rbegin(), advanced.rend());
    QTest::newRow("basic page, Tab") << 0 << true << basic;
    QTest::newRow("basic page, Shift+Tab") << 0 << false << basicBack;
    QTest::newRow("advanced page, Tab") << 1 << true << advanced;
    QTest::newRow("advanced page, Shift+Tab") << 1 << false << advancedBack;
}

// From the start, where the window holds the focus (not the language box, which would take a typed
// letter for a language), round the whole window and back.
void TestWindowAccess::tabVisitsTheGroupsInReadingOrder() {
    QFETCH(int, page);
    QFETCH(bool, forward);
    QFETCH(QList<int>, stops);
    WindowRig rig;
    QVERIFY(openActive(rig));
    showPage(rig, page);
    rig.window->GetMainController().m_nFocusItem = kNoItem;
    QList<int> seen;
    for (qsizetype i = 0; i <= stops.size(); ++i) {
        key(rig, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        seen << focusStop(rig);
    }
    QCOMPARE(seen.mid(0, stops.size()), stops);
    QCOMPARE(seen.back(), stops.front());
}

void TestWindowAccess::keysWithinAGroup_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    QTest::newRow("Down to the next button row") << 0 << QList<int>{Qt::Key_Down} << 1 << 0 << 1;
    QTest::newRow("Up wraps to the last button row") << 0 << QList<int>{Qt::Key_Up} << 6 << 0 << 1;
    QTest::newRow("Right moves along the rates, not choosing")
        << 22 << QList<int>{Qt::Key_Right} << 23 << int(kItemRate1000) << 0;
    QTest::newRow("Right wraps to the first rate")
        << 22 << QList<int>{Qt::Key_Right, Qt::Key_Right} << 20 << int(kItemRate125) << 0;
    QTest::newRow("Enter chooses the rate")
        << 22 << QList<int>{Qt::Key_Right, Qt::Key_Return} << 23 << int(kItemRate1000) << 1;
    QTest::newRow("Space chooses the rate")
        << 22 << QList<int>{Qt::Key_Left, Qt::Key_Space} << 21 << int(kItemRate125 + 1) << 1;
    QTest::newRow("keypad Enter turns the LED on")
        << 24 << QList<int>{Qt::Key_Right, Qt::Key_Enter} << 25 << int(kLampItems[0].on) << 1;
    QTest::newRow("Right raises the DPI slider")
        << 51 << QList<int>{Qt::Key_Right} << 51 << int(kItemDpi) << 2;
    QTest::newRow("Down lowers the DPI slider")
        << 51 << QList<int>{Qt::Key_Down} << 51 << int(kItemDpi) << 0;
    QTest::newRow("Down steps the DPI stepper down")
        << 46 << QList<int>{Qt::Key_Down} << 47 << int(kItemDpi) << 0;
    QTest::newRow("Up, Right, Left on the DPI stepper")
        << 46 << QList<int>{Qt::Key_Up, Qt::Key_Right, Qt::Key_Left} << 47 << int(kItemDpi) << 2;
    QTest::newRow("Enter on the lighting step steps it up")
        << 17 << QList<int>{Qt::Key_Return} << 17 << int(kItemShine) << 2;
    QTest::newRow("Down on the lighting step")
        << 17 << QList<int>{Qt::Key_Down} << 18 << int(kItemShine) << 0;
    QTest::newRow("Left along the profile tabs") << 115 << QList<int>{Qt::Key_Left} << 119 << 119 << 0;
}

void TestWindowAccess::keysWithinAGroup() {
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, focus);
    QFETCH(int, item);
    QFETCH(int, value);
    WindowRig rig;
    QVERIFY(openActive(rig));
    QVERIFY(tabTo(rig, start));
    for (int k : keys) key(rig, k);
    QCOMPARE(focusStop(rig), focus);
    QCOMPARE(rig.Items()[item], value);
}

void TestWindowAccess::controlTabSwitchesPages_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("fromComboBox");
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << false;
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << false;
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << false;
    QTest::newRow("Ctrl+Tab in the language box") << int(Qt::Key_Tab) << true;
}

void TestWindowAccess::controlTabSwitchesPages() {
    QFETCH(int, key);
    QFETCH(bool, fromComboBox);
    WindowRig rig;
    QVERIFY(openActive(rig));
    QVERIFY(fromComboBox ? tabTo(rig, kComboStop) : tabTo(rig, kItemOk));
    ::key(rig, key, Qt::ControlModifier);
    QCOMPARE(rig.window->GetMainController().m_nPage, kAdvancedPage);
    QCOMPARE(focusStop(rig), kItemAdvancedTab);
    QVERIFY(!rig.window->MacroNameEdit()->isHidden());
    ::key(rig, key, Qt::ControlModifier);
    QCOMPARE(rig.window->GetMainController().m_nPage, kBasicPage);
    QCOMPARE(focusStop(rig), kItemBasicTab);
}

void TestWindowAccess::menuKeysOpenTheFunctionMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

// The menu is named after its button, checks the button's function and starts on it; Up goes to the
// function above, which Enter chooses.
void TestWindowAccess::menuKeysOpenTheFunctionMenu() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowRig rig;
    QVERIFY(openActive(rig));
    QVERIFY(tabTo(rig, 0));
    for (int i = 0; i < 3; ++i) ::key(rig, Qt::Key_Down);
    QCOMPARE(focusStop(rig), 3);
    const int function = rig.Items()[3];
    QString name;
    QList<int> checked;
    QVariant start;
    WhenShown<QMenu>([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                     [&](QMenu* menu) {
                         name = QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name);
                         for (QAction* action : menu->actions()) {
                             if (action->isChecked()) checked << action->data().toInt();
                         }
                         WhenShown<QAction>([menu] { return menu->activeAction(); },
                                            [&, menu](QAction* active) {
                                                start = active->data();
                                                QTest::keyClick(menu, Qt::Key_Up);
                                                QTest::keyClick(menu, Qt::Key_Return);
                                            },
                                            [menu] { menu->close(); });
                     });
    ::key(rig, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(name, QStringLiteral("Button 4"));
    QCOMPARE(checked, QList<int>{CommandOfFunction(function)});
    QCOMPARE(start, QVariant(CommandOfFunction(function)));
    QCOMPARE(rig.Items()[3], function - 1);
}

void TestWindowAccess::focusRingOnlyFromTheKeyboard_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("keepClear");  // an item the ring must leave uncovered
    QTest::newRow("OK") << 0 << int(kItemOk) << kNoItem;
    QTest::newRow("Single") << 0 << int(kItemSingle) << kNoItem;
    QTest::newRow("DPI slider, its number clear") << 0 << int(kItemDpiSlider) << int(kItemDpi);
    QTest::newRow("cursor speed") << 1 << int(kItemSpeedSlider) << kNoItem;
    QTest::newRow("Import") << 1 << int(kItemImport) << kNoItem;
}

// The ring (all that changes) goes round the control and stands out at least 3:1 from what it covers
// all round; a click hides it and the picture is the one without focus again.
void TestWindowAccess::focusRingOnlyFromTheKeyboard() {
    QFETCH(int, page);
    QFETCH(int, item);
    QFETCH(int, keepClear);
    WindowRig rig;
    QVERIFY(openActive(rig));
    showPage(rig, page);
    const QImage before = rig.window->grab().toImage();
    QVERIFY(tabTo(rig, item));
    QVERIFY(rig.window->ShowsFocusRing());
    const QImage ringed = rig.window->grab().toImage();
    const QString folder = QStringLiteral(VOLTRANE_SCREENSHOT_DIR) + "/";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(ringed.save(folder + QStringLiteral("focus-ring-%1.png").arg(item)));
    // Across the ring's width at every point of its sides, some pixel stands out from what was there.
    const QRect ring = changedArea(before, ringed);
    QVERIFY(ring.contains(ItemQRect(item).center()));
    if (keepClear != kNoItem) QVERIFY(!ring.intersects(ItemQRect(keepClear)));
    const auto standsOut = [&](QPoint edge, QPoint inward) {
        double best = 0;
        for (int depth = 0; depth < 3; ++depth) {
            const QPoint p = edge + inward * depth;
            best = std::max(best, contrast(ringed.pixel(p), before.pixel(p)));
        }
        return best >= 3.0;
    };
    int weak = 0;
    for (int x = ring.left() + 3; x <= ring.right() - 3; ++x) {
        weak += !standsOut({x, ring.top()}, {0, 1}) + !standsOut({x, ring.bottom()}, {0, -1});
    }
    for (int y = ring.top() + 3; y <= ring.bottom() - 3; ++y) {
        weak += !standsOut({ring.left(), y}, {1, 0}) + !standsOut({ring.right(), y}, {-1, 0});
    }
    QCOMPARE(weak, 0);
    const QPoint background(400, 40);
    QTest::mouseClick(rig.window.get(), Qt::LeftButton, Qt::NoModifier, background);
    QVERIFY(!rig.window->ShowsFocusRing());
    QCOMPARE(rig.window->grab().toImage(), before);
}

void TestWindowAccess::languageBoxFitsALargeFont() {
    WindowRig rig;
    QVERIFY(rig.Open());
    CMyComboBox* box = rig.window->LanguageBox();
    QFont large = box->font();
    large.setPointSize(large.pointSize() * 2);
    box->setFont(large);
    rig.window->OnLanguageChange(kGerman);
    QVERIFY(box->width() >= box->ShownSizeHint().width());
    QVERIFY(box->height() >= box->ShownSizeHint().height());
    QCOMPARE(box->geometry().right(), kLanguageBoxRect.right() - 1);
    QCOMPARE(box->accessibleName(), QStringLiteral("Sprache"));
    // The open list holds every name whole, however wide the closed box is.
    box->showPopup();
    QVERIFY(box->view()->isVisible());
    QVERIFY(box->view()->viewport()->width() >= box->view()->sizeHintForColumn(0));
    box->hidePopup();
}

void TestWindowAccess::valuesAreTextsAsShown_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("control");  // its English name
    QTest::addColumn<int>("steps");        // decrease (< 0) or increase (> 0) steps from the default
    QTest::addColumn<int>("current");      // the value as the window shows it
    QTest::addColumn<QString>("text");
    QTest::newRow("DPI slider") << kEnglish << QStringLiteral("DPI level") << 0 << 1000
                                << QStringLiteral("1000 DPI");
    QTest::newRow("DPI stepper at its top, Korean") << 5 << QStringLiteral("DPI") << 5 << 4000
                                                    << QStringLiteral("4000 DPI");
    QTest::newRow("lighting step") << kEnglish << QStringLiteral("Lighting step") << 1 << 2 << QStringLiteral("2");
    QTest::newRow("pointer speed") << kEnglish << QStringLiteral("Cursor Speed") << 0 << 5
                                   << QStringLiteral("Level 5 of 10");
    QTest::newRow("pointer speed at its lowest, German")
        << kGerman << QStringLiteral("Cursor Speed") << -9 << 1 << QStringLiteral("Stufe 1 von 10");
    QTest::newRow("wheel lines") << kEnglish << QStringLiteral("Vertical Scrolling") << 0 << 3
                                 << QStringLiteral("3 lines");
    QTest::newRow("one wheel line") << kEnglish << QStringLiteral("Vertical Scrolling") << -2 << 1
                                    << QStringLiteral("1 line");
    QTest::newRow("wheel lines, German") << kGerman << QStringLiteral("Vertical Scrolling") << 7 << 10
                                         << QStringLiteral("10 Zeilen");
    QTest::newRow("double-click speed at its lowest, Japanese")
        << kJapanese << QStringLiteral("Double-click speed") << -9 << 1 << QStringLiteral("1 / 10 段階");
}

// Values are numbers as the window shows them, and their text carries the unit in the window's
// language, also as the control's text (which a screen reader speaks for a spin button).
void TestWindowAccess::valuesAreTextsAsShown() {
    QFETCH(int, language);
    QFETCH(QString, control);
    QFETCH(int, steps);
    QFETCH(int, current);
    QFETCH(QString, text);
    WindowRig rig;
    QVERIFY(rig.Open());
    QAccessibleInterface* access = childNamed(rig, control);
    QVERIFY(access);
    if (access->state().invisible) showPage(rig, kAdvancedPage);
    const QString action = steps < 0 ? QAccessibleActionInterface::decreaseAction()
                                     : QAccessibleActionInterface::increaseAction();
    for (int i = 0; i < std::abs(steps); ++i) access->actionInterface()->doAction(action);
    rig.window->OnLanguageChange(language);
    QCOMPARE(access->valueInterface()->currentValue().toInt(), current);
    QCOMPARE(access->text(QAccessible::Value), text);
    QCOMPARE(access->textInterface()->text(0, access->textInterface()->characterCount()), text);
    int start = -1;
    int end = -1;
    QCOMPARE(access->textInterface()->textAtOffset(static_cast<int>(text.size()), QAccessible::WordBoundary,
                                                   &start, &end),
             text);
    QCOMPARE(end, text.size());
}

void TestWindowAccess::titleAndLanguageBoxSayTheLanguage() {
    WindowRig rig;
    QVERIFY(rig.Open());
    QCOMPARE(rig.window->windowTitle(), QStringLiteral("Tarnhollow GamingMouse Driver Setting"));
    rig.window->LanguageBox()->setCurrentIndex(kGerman);
    QCOMPARE(rig.window->windowTitle(), QStringLiteral("Tarnhollow GamingMouse Einstellungen"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(rig.window->LanguageBox());
    QVERIFY(box->textInterface());
    QCOMPARE(box->textInterface()->text(0, -1), QStringLiteral("Deutsch"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Deutsch"));
}

void TestWindowAccess::submenuItemsAreMarked_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("submenu");
    QTest::newRow("English") << kEnglish << QStringLiteral("submenu");
    QTest::newRow("German") << kGerman << QStringLiteral("Untermenü");
    QTest::newRow("Korean") << 5 << QStringLiteral("하위 메뉴");
}

// An item that opens a submenu is marked as a popup, described as a submenu and holds it as its child;
// a plain item is neither.
void TestWindowAccess::submenuItemsAreMarked() {
    QFETCH(int, language);
    QFETCH(QString, submenu);
    const std::unique_ptr<CMyMenu> menu = BuildFunctionMenu(language, 0, nullptr);
    int submenus = 0;
    for (QAction* action : menu->actions()) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), action->text());
        QCOMPARE(item->state().hasPopup, action->menu() != nullptr);
        QCOMPARE(item->text(QAccessible::Description), action->menu() ? submenu : QString());
        QCOMPARE(item->childCount(), action->menu() ? 1 : 0);
        if (!action->menu()) continue;
        ++submenus;
        QCOMPARE(item->child(0)->object(), action->menu());
    }
    QCOMPARE(submenus, 3);
}

// Back from a menu, a dialog or a message box, Qt tells assistive technology that the window is
// focused; the control that holds the focus is told after it, so that a screen reader ends on it.
void TestWindowAccess::focusReturnIsTheControlNotTheWindow() {
    WindowRig rig;
    QVERIFY(openActive(rig));
    QVERIFY(tabTo(rig, kItemOk));
    key(rig, Qt::Key_Right);
    QCOMPARE(focusStop(rig), int(kItemApply));
    QVERIFY(AccessibleEventSpy::Available());
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!rig.window->hasFocus());
    AccessibleEventSpy spy;
    rig.window->activateWindow();
    QTRY_VERIFY(rig.window->hasFocus());
    const QAccessible::Id apply = QAccessible::uniqueId(childNamed(rig, QStringLiteral("Apply")));
    QTRY_VERIFY(spy.Saw(QAccessible::Focus, apply));
}

void TestWindowAccess::boxesAreNamedInTheirLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("name");
    QTest::newRow("Simplified Chinese message") << 0 << QString() << 1 << QStringLiteral("消息");
    QTest::newRow("Traditional Chinese message") << 1 << QString() << 1 << QStringLiteral("訊息");
    QTest::newRow("English message") << 2 << QString() << 1 << QStringLiteral("Message");
    QTest::newRow("German message") << 3 << QString() << 1 << QStringLiteral("Meldung");
    QTest::newRow("Japanese message") << 4 << QString() << 1 << QStringLiteral("メッセージ");
    QTest::newRow("Korean message") << 5 << QString() << 1 << QStringLiteral("메시지");
    QTest::newRow("unknown language") << 9 << QString() << 1 << QStringLiteral("Message");
    QTest::newRow("English question") << 2 << QString() << 2 << QStringLiteral("Question");
    QTest::newRow("German question") << 3 << QString() << 2 << QStringLiteral("Frage");
    QTest::newRow("Korean question") << 5 << QString() << 2 << QStringLiteral("질문");
    QTest::newRow("message with a caption")
        << 3 << QStringLiteral("Fehler") << 1 << QStringLiteral("Fehler");
    QTest::newRow("question with a caption") << 2 << QStringLiteral("Save") << 2 << QStringLiteral("Save");
}

// A box is read by its caption, or without one (the caption stays blank) by its kind in its language;
// its text is the description.
void TestWindowAccess::boxesAreNamedInTheirLanguage() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(int, answers);
    QFETCH(QString, name);
    const QString message = QStringLiteral("The files have been saved\nin the program folder");
    const QStringList labels = QStringList{QStringLiteral("A"), QStringLiteral("B")}.mid(0, answers);
    CMsgBoxDlg box(message, title, labels, language, QFont());
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Dialog);
    QCOMPARE(access->text(QAccessible::Name), name);
    QCOMPARE(access->text(QAccessible::Description), message);
    QCOMPARE(box.windowTitle(), title);
}

void TestWindowAccess::controlsNotShownDoNotAct_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("page");  // the page shown, where the control is not
    QTest::addColumn<QString>("action");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString focusThenSpace = QAccessibleActionInterface::setFocusAction();
    const QString increase = QAccessibleActionInterface::increaseAction();
    const QString newValue = QStringLiteral("new value");
    QTest::newRow("Delete pressed") << "Delete" << 0 << press;
    QTest::newRow("Delete focused, then Space") << "Delete" << 0 << focusThenSpace;
    QTest::newRow("Edit pressed") << "Edit" << 0 << press;
    QTest::newRow("Cursor Speed increased") << "Cursor Speed" << 0 << increase;
    QTest::newRow("Cursor Speed given a value") << "Cursor Speed" << 0 << newValue;
    QTest::newRow("Double-click speed focused, then Space") << "Double-click speed" << 0 << focusThenSpace;
    QTest::newRow("DPI level given a value") << "DPI level" << 1 << newValue;
    QTest::newRow("DPI stepper increased") << "DPI" << 1 << increase;
    QTest::newRow("Colorshift pressed") << "Colorshift" << 1 << press;
    QTest::newRow("Button 4 menu") << "Button 4" << 1 << QAccessibleActionInterface::showMenuAction();
    QTest::newRow("Macro row pressed") << "M3" << 0 << press;
}

// A control of the page not shown is marked invisible and takes no action of assistive technology,
// nor Space after its focus request: the macros, the setting and the focus stay as they were. On its
// own page the same action acts.
void TestWindowAccess::controlsNotShownDoNotAct() {
    QFETCH(QString, control);
    QFETCH(int, page);
    QFETCH(QString, action);
    WindowRig rig;
    QVERIFY(openActive(rig));
    storeThreeMacros(rig);
    rig.window->GetController().Store().m_nMacroSel = 1;
    showPage(rig, kAdvancedPage);  // the list's rows as they stand
    showPage(rig, page);
    QAccessibleInterface* target = childNamed(rig, control);
    if (!target) {
        QAccessibleInterface* list = childNamed(rig, QStringLiteral("Macro list"));
        for (int i = 0; list && i < list->childCount(); ++i) {
            if (list->child(i)->text(QAccessible::Name) == control) target = list->child(i);
        }
    }
    QVERIFY(target);
    QVERIFY(target->state().invisible);
    bool menuOpened = false;
    const auto act = [&] {
        // A menu that opens is noted and closed, so that the test goes on.
        QTimer::singleShot(0, [&menuOpened] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menuOpened = true;
                menu->close();
            }
        });
        if (action == QLatin1String("new value")) {
            target->valueInterface()->setCurrentValue(target->valueInterface()->currentValue().toInt() + 1);
        } else {
            target->actionInterface()->doAction(action);
        }
        if (action == QAccessibleActionInterface::setFocusAction()) key(rig, Qt::Key_Space);
        QCoreApplication::processEvents();
    };
    const MouseSetting before = rig.window->GetController().Setting();
    const int focusBefore = rig.window->FocusItem();
    act();
    QVERIFY(!menuOpened);
    const MacroStore& store = rig.window->GetController().Store();
    QCOMPARE(store.m_nMacroCount, 3);
    QCOMPARE(store.m_nMacroSel, 1);
    QCOMPARE(rig.window->FocusItem(), focusBefore);
    QCOMPARE(rig.window->GetMainController().m_nPage, page);
    for (int item = 0; item < kItemCount; ++item) QCOMPARE(rig.Items()[item], before.m_nItem[item]);
    showPage(rig, 1 - page);
    QVERIFY(!target->state().invisible);
    act();
    const bool acted = menuOpened || store.m_nMacroCount != 3 || store.m_nMacroSel != 1 ||
                       rig.window->FocusItem() != focusBefore ||
                       !std::equal(std::begin(before.m_nItem), std::end(before.m_nItem), rig.Items());
    QVERIFY2(acted, "the control shown did not act either");
}

// Deleting a macro takes the last row away: it is announced as gone and its object no longer exists;
// the rows that now show another macro are announced renamed.
void TestWindowAccess::vanishedRowsAreAnnouncedAndRemoved() {
    WindowRig rig;
    QVERIFY(rig.Open());
    storeThreeMacros(rig);
    rig.window->GetController().Store().m_nMacroSel = 1;
    showPage(rig, kAdvancedPage);
    QAccessibleInterface* list = childNamed(rig, QStringLiteral("Macro list"));
    QCOMPARE(list->childCount(), 4);
    QStringList names;
    QList<QAccessible::Id> ids;
    for (int i = 0; i < list->childCount(); ++i) {
        names << list->child(i)->text(QAccessible::Name);
        ids << QAccessible::uniqueId(list->child(i));
    }
    QVERIFY(AccessibleEventSpy::Available());
    AccessibleEventSpy spy;
    childNamed(rig, QStringLiteral("Delete"))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCOMPARE(rig.window->GetController().Store().m_nMacroCount, 2);

    QCOMPARE(list->childCount(), 3);
    QVERIFY(spy.Saw(QAccessible::ObjectDestroyed, ids[3]));
    QVERIFY(!QAccessible::accessibleInterface(ids[3]));
    QVERIFY(!spy.Saw(QAccessible::NameChanged, ids[0]));
    for (int row : {1, 2}) QVERIFY2(spy.Saw(QAccessible::NameChanged, ids[row]), qPrintable(names[row]));
    const QStringList after = {names[0], names[2], names[3]};
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        QVERIFY(row->isValid());
        QCOMPARE(row->text(QAccessible::Name), after[i]);
        QCOMPARE(QAccessible::uniqueId(row), ids[i]);
    }

    // A macro stored again brings a row back, announced as a new object.
    spy.Clear();
    storeThreeMacros(rig);
    rig.window->ItemsChanged(std::vector<int>{kItemMacroList});
    QCOMPARE(list->childCount(), 4);
    const QAccessible::Id back = QAccessible::uniqueId(list->child(3));
    QVERIFY(back != ids[3]);
    QVERIFY(spy.Saw(QAccessible::ObjectCreated, back));
}

// An LED's level stepper is insensitive while the LED is off, take no step then, and say when the
// LED's switch makes them sensitive.
void TestWindowAccess::ledLevelStepsOnlyWhileOn() {
    WindowRig rig;
    QVERIFY(rig.Open());
    const LampItems& red = kLampItems[0];
    QCOMPARE(rig.Items()[red.on], 0);
    QAccessibleInterface* up = childNamed(rig, QStringLiteral("Red LED level"));
    QVERIFY(up);
    QVERIFY(up->state().disabled);
    QVERIFY(!childNamed(rig, QStringLiteral("Red LED On"))->state().disabled);
    up->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    up->valueInterface()->setCurrentValue(2);
    QCOMPARE(rig.Items()[red.level], 0);
    QCOMPARE(rig.Items()[red.on], 0);

    QVERIFY(AccessibleEventSpy::Available());
    AccessibleEventSpy spy;
    childNamed(rig, QStringLiteral("Red LED On"))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QVERIFY(!up->state().disabled);
    bool told = false;
    for (const CaughtEvent& event : spy.Events())
        told = told || (event.type == QAccessible::StateChanged && event.id == QAccessible::uniqueId(up) &&
                        event.changed.disabled);
    QVERIFY2(told, "no state change of the stepper");
    up->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(rig.Items()[red.level], 1);
}

void TestWindowAccess::minimisedWindowKeepsItsName() {
    WindowRig rig;
    QVERIFY(rig.Open());
    const QString name = windowInterface(rig)->text(QAccessible::Name);
    QVERIFY(!name.isEmpty());
    rig.window->showMinimized();
    QVERIFY(rig.window->isMinimized());
    QCOMPARE(windowInterface(rig)->text(QAccessible::Name), name);
}

QTEST_MAIN(TestWindowAccess)
#include "test_window_access.moc"
