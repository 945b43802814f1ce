/*
 * Paints the main window from its state: the page background over the dirty rectangle, then each
 * item of the page that meets that rectangle, then the outline. Each item gets its state picture
 * and text colour from drawState, and then its own drawing: the macro panel's parts, a slider
 * thumb, or the text chosen by itemText. The same itemText also feeds ItemValueText and
 * ItemToolTip, so the text read out and the text of a tip are the ones drawn. ShownNumber turns
 * stored values into the numbers shown, and ShownMacroRows counts rows the way drawMacroList draws
 * them.
 */
#include "skin/main_painter.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

#include "settings/button_records.h"
#include "settings/key_table.h"
#include "settings/text_tables.h"
#include "skin/fitted_text.h"
#include "skin/hit_test.h"
#include "skin/item_qrect.h"
#include "skin/main_controls.h"
#include "skin/qt_text.h"
#include "skin/skin_colours.h"

namespace voltrane {

namespace {

// Items up to this one are the button rows, whose value is a function rather than an on or off
// flag.
constexpr int kLastButtonItem = kItemButton7;
// Items numbered below this one are drawn in the small font.
constexpr int kFirstLargeItem = kItemBasicTab;  // the tabs and the buttons under them
constexpr int kDpiValues[] = {500, 1000, 2000, 3000, 4000};
constexpr int kLastDpiLevel = static_cast<int>(std::size(kDpiValues)) - 1;
// The radio buttons and check boxes whose caption stands right of the box drawn on the skin.
constexpr int kBoxedItems[] = {kItemSingle,      kItemColorShift,   kItemBreathing,   kLampItems[0].off,
                               kLampItems[0].on, kLampItems[1].off, kLampItems[1].on, kLampItems[2].off,
                               kLampItems[2].on, kItemPrecision,    kItemScrollScreen};
// The width of the box drawn on the skin, which the caption starts after.
constexpr int kBoxWidth = 18;

int value(const MainWindowState& state, int item) { return state.setting.m_nItem[item]; }

// The three images of the page shown: background, items that are on, item under the cursor. Each is
// decoded when first drawn: a frame without a hot item needs no "down" picture.
struct PageImages {
    const SkinImages& skins;
    int normal;
    int over;
    int down;
};

PageImages pageImages(const MainWindowState& state, const SkinImages& skins) {
    // The advanced page has one set of pictures; the basic page picks its background by sideView.
    if (state.page == kAdvancedPage) return {skins, kAdvancedNormal, kAdvancedOver, kAdvancedDown};
    return {skins, state.sideView ? kMainNormalSide : kMainNormal, kMainOver, kMainDown};
}

// "Load setting", " Save setting", "Default", "OK", "Apply" and " Cancel" are white at rest too.
bool alwaysWhite(int item) {
    // The two ranges rely on these items being numbered one after another.
    return (item >= kItemLoadSetting && item <= kItemDefault) || (item >= kItemOk && item <= kItemCancel);
}

// Copies the item's state picture and returns the colour of its text.
QColor drawState(QPainter& painter, int item, const MainWindowState& state, const PageImages& page) {
    // An item past the button rows with a nonzero value is on and takes the "over" picture, even
    // when it is also the hot item; the button rows never do, since their value is a function.
    if (item > kLastButtonItem && value(state, item) != 0) {
        CopySkinRect(painter, page.skins[page.over], ItemQRect(item));
        return kWhiteText;
    }
    // The hot item takes the "down" picture.
    if (item == state.hotItem) {
        CopySkinRect(painter, page.skins[page.down], ItemQRect(item));
        return kWhiteText;
    }
    return alwaysWhite(item) ? kWhiteText : kGreyText;
}

constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;

QString buttonText(int item, const MainWindowState& state) {
    const MouseSetting& s = state.setting;
    const int function = value(state, item);
    // A keyboard function shows its key combination, a macro function its macro name when one is
    // set; any other function, or a macro without a name, shows the function's name.
    if (function == kFunctionKeyboard) return ToQString(state.keyNames.ComboText(s.m_KeyData[item]));
    if (function == kFunctionMacro && !s.m_strButtonMacro[item].empty())
        return ToQString(s.m_strButtonMacro[item]);
    return ToQString(GetText(TextTable::ButtonFunction, function, state.language));
}

void drawSlider(QPainter& painter, int item, const MainWindowState& state, const SkinImages& skins) {
    const std::optional<SliderGeometry> slider = SliderOf(item);
    if (!slider) return;
    const QRect track = ItemQRect(item);
    // The thumb moves one step per value: with a thumb offset of 4, a step of 10 and a value of 3
    // it stands 34 pixels right of the track's left edge.
    const int x = track.left() + slider->thumbOffset + slider->step * value(state, slider->valueItem);
    painter.drawImage(QRect(x, track.top(), kThumbWidth, kThumbHeight), skins.thumb);
}

void drawMacroInfo(QPainter& painter, const MainWindowState& state) {
    const MacroStore& store = state.store;
    // The selection is clamped only to index the macro, while the index shown is the stored
    // selection plus one.
    const int selected = std::clamp(store.m_nMacroSel, 0, kMacroStoreSlots - 1);
    const QString text = QStringLiteral("Index: %1\nNumber:%2\nFile:%3")
                             .arg(store.m_nMacroSel + 1)
                             .arg(store.m_Macro[selected].count)
                             .arg(state.macroFileName);
    painter.drawText(ItemQRect(kItemMacroInfo), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

QColor rowColour(const MacroStore& store, int row) {
    // The selected row keeps its colour even under the cursor.
    if (row == store.m_nMacroSel) return kSelectedRow;
    return row == store.m_nMacroHoverRow ? kWhiteText : kGreyText;
}

// The selected row is framed as well as coloured, so that it stands out without telling colours apart.
void drawMacroList(QPainter& painter, const MainWindowState& state) {
    const MacroStore& store = state.store;
    const QRect list = ItemQRect(kItemMacroList);
    QRect row = FirstListRow(list, kMacroRowHeight);
    // Rows are drawn from the top row shown, at most kMacroListRows of them and never past the
    // last slot.
    for (int r = store.m_nMacroTop; r < store.m_nMacroTop + kMacroListRows && r < kMacroStoreSlots; ++r) {
        painter.setPen(rowColour(store, r));
        if (r == store.m_nMacroSel) painter.drawRect(SelectedRowFrame(row));
        // The first empty slot ends the list: it shows "<New Macro>" only while there is room for
        // another macro, and no row after it is drawn.
        if (store.m_Macro[r].count != 0) {
            DrawRowFittedText(painter, row,
                              ToQString(MacroListName(store.m_strMacroNames[r], store.m_Macro[r])));
        } else {
            if (store.m_nMacroCount < kMaxMacros)
                DrawRowFittedText(painter, row, QStringLiteral("<New Macro>"));
            return;
        }
        row.translate(0, kMacroRowHeight);
    }
}

// A text of an item, in its rectangle, aligned as drawn.
struct ItemText {
    QRect rect;
    QString text;
    int flags;
};

ItemText captionText(int item, const QString& caption, const MainWindowState& state) {
    const QRect rect = ItemQRect(item);
    const QString text = caption.trimmed();
    // The macro count shows its caption, then the number of macros, a slash and kMaxMacros.
    if (item == kItemMacroCount)
        return {rect, QStringLiteral("%1 %2/%3").arg(text).arg(state.store.m_nMacroCount).arg(kMaxMacros),
                kLeft};
    // A boxed item's caption is moved right by the box's width so that it starts after the box.
    if (std::find(std::begin(kBoxedItems), std::end(kBoxedItems), item) != std::end(kBoxedItems))
        return {rect.adjusted(kBoxWidth, 0, 0, 0), text, kLeft};
    return {rect, text, item == kItemProfileLabel ? kLeft : kCentre};
}

// The text of one item, chosen by what kind of item it is: a button row shows its function, a stepped
// number its value, a slider and an item without a caption nothing, any other item its caption.
std::optional<ItemText> itemText(int item, const MainWindowState& state) {
    const std::optional<ControlKind> kind = KindOf(item);
    // A slider shows its thumb, not text.
    if (kind == ControlKind::Slider) return std::nullopt;
    // Stepped numbers are handled before the caption lookup, so they show even when no caption
    // exists.
    if (IsSteppedNumber(item))
        return ItemText{ItemQRect(item), QString::number(ShownNumber(item, value(state, item))), kCentre};
    const QString caption = ToQString(GetText(TextTable::Main, item, state.language));
    if (caption.isEmpty()) return std::nullopt;
    // A button row with a caption shows its function instead, left-aligned; one without a caption
    // shows nothing.
    if (item <= kLastButtonItem && (kind == ControlKind::Button || kind == ControlKind::ButtonWithMenu))
        return ItemText{ItemQRect(item), buttonText(item, state), kLeft};
    return captionText(item, caption, state);
}

const QFont& fontOf(int item, const MainWindowFonts& fonts) {
    return item < kFirstLargeItem ? fonts.small : fonts.large;
}

bool ownPicture(int item) {
    // These items are drawn by their own code or widget and get no tooltip.
    return item == kItemMacroNameBox || item == kItemMacroInfo || item == kItemMacroList;
}

void drawItem(QPainter& painter, int item, const MainWindowState& state, const SkinImages& skins,
              const MainWindowFonts& fonts, const PageImages& page) {
    painter.setFont(fontOf(item, fonts));
    painter.setPen(drawState(painter, item, state, page));
    // The macro-name box is a child widget; only its state picture is drawn here.
    if (item == kItemMacroNameBox) return;
    if (item == kItemMacroInfo) return drawMacroInfo(painter, state);
    if (item == kItemMacroList) return drawMacroList(painter, state);
    // drawSlider draws nothing for other items, and itemText gives a slider no text, so each item
    // gets either a thumb or a text.
    drawSlider(painter, item, state, skins);
    if (const std::optional<ItemText> text = itemText(item, state))
        DrawFittedText(painter, text->rect, text->text, text->flags);
}

}  // namespace

void PaintMainWindow(QPainter& painter, const QRect& dirty, const MainWindowState& state,
                     const SkinImages& skins, const MainWindowFonts& fonts) {
    const PageImages page = pageImages(state, skins);
    // The background is copied over the whole dirty rectangle first, so that items draw on top of
    // it and the outline is drawn last over them.
    CopySkinRect(painter, skins[page.normal], dirty);
    for (int item = 0; item < kItemCount; ++item) {
        // Items of the other page and items outside the dirty rectangle are skipped.
        if (!ItemOnPage(item, state.page) || !ItemQRect(item).intersects(dirty)) continue;
        drawItem(painter, item, state, skins, fonts, page);
    }
    CopyMainOutline(painter, skins, dirty);
}

int ShownNumber(int item, int value) {
    // A DPI level is clamped into kDpiValues: level 2 shows 2000, level 9 shows 4000.
    if (item == kItemDpi) return kDpiValues[std::clamp(value, 0, kLastDpiLevel)];
    // The lighting step and the LED levels show their stored value; other stepped numbers count
    // from 1, so a value of 0 shows 1. The range relies on kItemShine to the last LED level being
    // numbered one after another.
    const bool lamp = item >= kItemShine && item <= kLampItems[std::size(kLampItems) - 1].level;
    return value + (lamp ? 0 : 1);
}

QString ItemValueText(int item, const MainWindowState& state) {
    const std::optional<ItemText> text = itemText(item, state);
    // An item without text answers an empty string.
    return text ? text->text : QString();
}

int ShownMacroRows(const MacroStore& store) {
    int shown = 0;
    for (int r = store.m_nMacroTop; r < store.m_nMacroTop + kMacroListRows && r < kMacroStoreSlots; ++r) {
        // The empty slot counts as a row only while "<New Macro>" is drawn in it.
        if (store.m_Macro[r].count == 0) return store.m_nMacroCount < kMaxMacros ? shown + 1 : shown;
        ++shown;
    }
    return shown;
}

QString ItemToolTip(int item, const MainWindowState& state, const MainWindowFonts& fonts) {
    if (!ItemOnPage(item, state.page) || ownPicture(item) || ItemQRect(item).isEmpty()) return {};
    const std::optional<ItemText> text = itemText(item, state);
    // A tip is given only when the text has to be cut short to fit, so the tip shows it in full.
    if (!text || !FitText(fontOf(item, fonts), text->rect, text->text, text->flags).elided) return {};
    return text->text;
}

}  // namespace voltrane
