// The options dialog's pages of the presentation and drawing sections. Each page is a column of
// rows; a row shows one value of one item of the dialog's set (a switch, a number or a choice)
// and writes it back into a copy of that item, so that the values a page does not show travel
// back unchanged.

#include <module/optionpages.hxx>

#include <viewshell/optpoolitems.hxx>
#include <module/qdmod.hxx>

#include <appframe/tabdlg.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using rtl::OUString;

namespace qd
{
namespace
{
constexpr sal_uInt16 WHICH_METRIC = QD_SID_ATTR_METRIC;
constexpr sal_uInt16 WHICH_DEFTAB = 12014;
constexpr sal_uInt16 WHICH_SCALE_X = 28337;
constexpr sal_uInt16 WHICH_SCALE_Y = 28338;

constexpr long ROW_HEIGHT = 24;
constexpr long MARGIN = 8;
constexpr long LABEL_WIDTH = 220;
constexpr long FIELD_WIDTH = 90;
constexpr long CHECK_WIDTH = 380;

using Getter = std::function<sal_Int64(const QfxPoolItem&)>;
using Setter = std::function<void(QfxPoolItem&, sal_Int64)>;

// A switch or a value of an option group that an item carries, through the group's own
// accessors.
template <class Item, class Group, class T>
std::pair<Getter, Setter> groupValue(Group& (Item::*fnGroup)(), T (Group::*fnGet)() const,
                                     void (Group::*fnSet)(T))
{
    Getter aGet = [=](const QfxPoolItem& r)
    {
        Group& rGroup = (const_cast<Item&>(static_cast<const Item&>(r)).*fnGroup)();
        return sal_Int64((rGroup.*fnGet)());
    };
    Setter aSet = [=](QfxPoolItem& r, sal_Int64 n)
    {
        Group& rGroup = (static_cast<Item&>(r).*fnGroup)();
        (rGroup.*fnSet)(T(n));
    };
    return {std::move(aGet), std::move(aSet)};
}

template <class Item, class Group>
std::pair<Getter, Setter> groupFlag(Group& (Item::*fnGroup)(), bool (Group::*fnGet)() const,
                                    void (Group::*fnSet)(bool))
{
    return groupValue<Item, Group, bool>(fnGroup, fnGet, fnSet);
}

// The grid item is the grid group itself.
template <class T>
std::pair<Getter, Setter> gridValue(T (QvxOptionsGrid::*fnGet)() const,
                                    void (QvxOptionsGrid::*fnSet)(T))
{
    Getter aGet = [=](const QfxPoolItem& r)
    { return sal_Int64((static_cast<const QdOptionsGridItem&>(r).*fnGet)()); };
    Setter aSet = [=](QfxPoolItem& r, sal_Int64 n)
    { (static_cast<QdOptionsGridItem&>(r).*fnSet)(T(n)); };
    return {std::move(aGet), std::move(aSet)};
}

// A plain integer item of the set.
template <class IntItem, class T> std::pair<Getter, Setter> plainValue()
{
    Getter aGet = [](const QfxPoolItem& r)
    { return sal_Int64(static_cast<const IntItem&>(r).GetValue()); };
    Setter aSet = [](QfxPoolItem& r, sal_Int64 n) { static_cast<IntItem&>(r).SetValue(T(n)); };
    return {std::move(aGet), std::move(aSet)};
}

/** A page of rows. Reset shows the set's values and remembers them; FillItemSet puts a changed
    copy of each item whose rows the person changed. */
class OptionsPage : public QfxTabPage
{
public:
    OptionsPage(::Window* pParent, const QfxItemSet& rSet) : QfxTabPage(pParent, rSet) {}

    void Flag(const char16_t* pText, sal_uInt16 nWhich, std::pair<Getter, Setter> aAccess,
              bool bPresentationOnly = false)
    {
        Row& r = addRow(nWhich, std::move(aAccess), bPresentationOnly);
        r.pBox = std::make_unique<CheckBox>(this);
        r.pBox->SetText(OUString(pText));
        r.pBox->SetPosSizePixel(Point(MARGIN, r.nTop), Size(CHECK_WIDTH, ROW_HEIGHT - 2));
        r.pBox->Show();
    }

    // A number between nMin and nMax shown with nDigits decimals and the unit after it.
    void Number(const char16_t* pText, sal_uInt16 nWhich, std::pair<Getter, Setter> aAccess,
                sal_Int64 nMin, sal_Int64 nMax, sal_uInt16 nDigits = 0, const char16_t* pUnit = u"")
    {
        Row& r = addRow(nWhich, std::move(aAccess), false);
        addLabel(r, pText);
        r.pField = std::make_unique<NumericField>(this);
        r.pField->SetMin(nMin);
        r.pField->SetMax(nMax);
        r.pField->SetDecimalDigits(nDigits);
        r.pField->SetPosSizePixel(Point(MARGIN + LABEL_WIDTH, r.nTop),
                                  Size(FIELD_WIDTH, ROW_HEIGHT - 2));
        r.pField->Show();
        r.pUnit = std::make_unique<FixedText>(this);
        r.pUnit->SetText(OUString(pUnit));
        r.pUnit->SetPosSizePixel(Point(MARGIN + LABEL_WIDTH + FIELD_WIDTH + 4, r.nTop + 3),
                                 Size(60, ROW_HEIGHT - 6));
        r.pUnit->Show();
    }

    // One of the named values.
    void Choice(const char16_t* pText, sal_uInt16 nWhich, std::pair<Getter, Setter> aAccess,
                std::vector<std::pair<const char16_t*, sal_Int64>> aChoices)
    {
        Row& r = addRow(nWhich, std::move(aAccess), false);
        addLabel(r, pText);
        r.pList = std::make_unique<ListBox>(this, WB_DROPDOWN | WB_TABSTOP | WB_BORDER);
        for (const auto& [pName, nValue] : aChoices)
        {
            r.pList->InsertEntry(OUString(pName));
            r.aChoices.push_back(nValue);
        }
        r.pList->SetPosSizePixel(Point(MARGIN + LABEL_WIDTH, r.nTop),
                                 Size(FIELD_WIDTH + 40, ROW_HEIGHT - 2));
        r.pList->Show();
    }

    void PageCreated(QfxItemSet aSet) override
    {
        const auto* pMode = aSet.GetItem<QfxUInt32Item>(ATTR_OPTIONS_PAGE_MODE);
        mbDraw = pMode && pMode->GetValue() == OPTIONS_PAGE_DRAW;
        // The drawing's variant leaves out what only a presentation has, closing the gaps.
        long nTop = MARGIN;
        for (Row& r : maRows)
        {
            const bool bShown = !(mbDraw && r.bPresentationOnly);
            for (::Window* pWindow : r.windows())
            {
                pWindow->Show(bShown);
                const Point aPos = pWindow->GetPosPixel();
                pWindow->SetPosPixel(Point(aPos.X(), aPos.Y() - r.nTop + nTop));
            }
            r.nTop = nTop;
            if (bShown)
                nTop += ROW_HEIGHT;
        }
    }

    void Reset(const QfxItemSet& rSet) override
    {
        for (Row& r : maRows)
        {
            const QfxPoolItem* pItem = nullptr;
            if (rSet.GetItemState(r.nWhich, true, &pItem) < QFX_ITEM_DEFAULT || !pItem)
                continue;
            r.nSaved = r.aGet(*pItem);
            r.show(r.nSaved);
        }
    }

    bool FillItemSet(QfxItemSet& rSet) override
    {
        std::map<sal_uInt16, std::unique_ptr<QfxPoolItem>> aChanged;
        for (Row& r : maRows)
        {
            if (r.value() == r.nSaved || (mbDraw && r.bPresentationOnly))
                continue;
            const QfxPoolItem* pItem = nullptr;
            if (GetItemSet().GetItemState(r.nWhich, true, &pItem) < QFX_ITEM_DEFAULT || !pItem)
                continue;
            std::unique_ptr<QfxPoolItem>& rCopy = aChanged[r.nWhich];
            if (!rCopy)
                rCopy.reset(pItem->Clone());
        }
        // Every row of a changed item writes its value: rows of one item share the copy.
        for (Row& r : maRows)
            if (auto it = aChanged.find(r.nWhich); it != aChanged.end())
                if (!(mbDraw && r.bPresentationOnly))
                    r.aSet(*it->second, r.value());
        for (const auto& [nWhich, pItem] : aChanged)
            rSet.Put(*pItem);
        return !aChanged.empty();
    }

private:
    struct Row
    {
        sal_uInt16 nWhich = 0;
        Getter aGet;
        Setter aSet;
        bool bPresentationOnly = false;
        long nTop = 0;
        sal_Int64 nSaved = 0;
        std::unique_ptr<FixedText> pLabel;
        std::unique_ptr<CheckBox> pBox;
        std::unique_ptr<NumericField> pField;
        std::unique_ptr<FixedText> pUnit;
        std::unique_ptr<ListBox> pList;
        std::vector<sal_Int64> aChoices;

        std::vector<::Window*> windows() const
        {
            std::vector<::Window*> aWindows;
            for (::Window* p : std::initializer_list<::Window*>{
                     pLabel.get(), pBox.get(), pField.get(), pUnit.get(), pList.get()})
                if (p)
                    aWindows.push_back(p);
            return aWindows;
        }
        sal_Int64 value() const
        {
            if (pBox)
                return pBox->IsChecked() ? 1 : 0;
            if (pField)
            {
                pField->Reformat();
                return pField->GetValue();
            }
            const sal_Int32 nPos = pList ? pList->GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
            return nPos >= 0 && size_t(nPos) < aChoices.size() ? aChoices[nPos] : nSaved;
        }
        void show(sal_Int64 n)
        {
            if (pBox)
                pBox->Check(n != 0);
            if (pField)
                pField->SetValue(n);
            if (pList)
                for (size_t i = 0; i < aChoices.size(); ++i)
                    if (aChoices[i] == n)
                        pList->SelectEntryPos(sal_uInt16(i));
        }
    };

    Row& addRow(sal_uInt16 nWhich, std::pair<Getter, Setter> aAccess, bool bPresentationOnly)
    {
        Row& r = maRows.emplace_back();
        r.nWhich = nWhich;
        r.aGet = std::move(aAccess.first);
        r.aSet = std::move(aAccess.second);
        r.bPresentationOnly = bPresentationOnly;
        r.nTop = MARGIN + long(maRows.size() - 1) * ROW_HEIGHT;
        return r;
    }

    void addLabel(Row& r, const char16_t* pText)
    {
        r.pLabel = std::make_unique<FixedText>(this);
        r.pLabel->SetText(OUString(pText));
        r.pLabel->SetPosSizePixel(Point(MARGIN, r.nTop + 3), Size(LABEL_WIDTH - 4, ROW_HEIGHT - 6));
        r.pLabel->Show();
    }

    std::vector<Row> maRows;
    bool mbDraw = false;
};

using L = QdOptionsLayout;
using Mi = QdOptionsMisc;
using Sn = QdOptionsSnap;
using Pr = QdOptionsPrint;
using G = QvxOptionsGrid;

void fillView(OptionsPage& r)
{
    QdOptionsLayout& (QdOptionsLayoutItem::*fnGroup)() = &QdOptionsLayoutItem::GetOptionsLayout;
    using Item = QdOptionsLayoutItem;
    r.Flag(u"~Rulers visible", ATTR_OPTIONS_LAYOUT,
           groupFlag<Item, L>(fnGroup, &L::IsRulerVisible, &L::SetRulerVisible));
    r.Flag(u"~Guides when moving", ATTR_OPTIONS_LAYOUT,
           groupFlag<Item, L>(fnGroup, &L::IsDragStripes, &L::SetDragStripes));
    r.Flag(u"~All control points in Bézier editor", ATTR_OPTIONS_LAYOUT,
           groupFlag<Item, L>(fnGroup, &L::IsHandlesBezier, &L::SetHandlesBezier));
    r.Flag(u"~Contour of each individual object", ATTR_OPTIONS_LAYOUT,
           groupFlag<Item, L>(fnGroup, &L::IsMoveOutline, &L::SetMoveOutline));
    r.Flag(u"Snap lines ~visible", ATTR_OPTIONS_LAYOUT,
           groupFlag<Item, L>(fnGroup, &L::IsHelplines, &L::SetHelplines));
}

void fillGrid(OptionsPage& r)
{
    r.Flag(u"Snap to ~grid", ATTR_OPTIONS_GRID,
           gridValue<bool>(&G::GetUseGridSnap, &G::SetUseGridSnap));
    r.Flag(u"~Visible grid", ATTR_OPTIONS_GRID,
           gridValue<bool>(&G::GetGridVisible, &G::SetGridVisible));
    r.Number(u"~Horizontal resolution", ATTR_OPTIONS_GRID,
             gridValue<sal_uInt32>(&G::GetFldDrawX, &G::SetFldDrawX), 1, 100000, 2, u"mm");
    r.Number(u"~Vertical resolution", ATTR_OPTIONS_GRID,
             gridValue<sal_uInt32>(&G::GetFldDrawY, &G::SetFldDrawY), 1, 100000, 2, u"mm");
    r.Number(u"Horizontal ~subdivision", ATTR_OPTIONS_GRID,
             gridValue<sal_uInt32>(&G::GetFldDivisionX, &G::SetFldDivisionX), 0, 99, 0, u"spaces");
    r.Number(u"Vertical s~ubdivision", ATTR_OPTIONS_GRID,
             gridValue<sal_uInt32>(&G::GetFldDivisionY, &G::SetFldDivisionY), 0, 99, 0, u"spaces");
    r.Flag(u"Synchronize a~xes", ATTR_OPTIONS_GRID,
           gridValue<bool>(&G::GetSynchronize, &G::SetSynchronize));
}

void fillGeneral(OptionsPage& r)
{
    QdOptionsMisc& (QdOptionsMiscItem::*fnGroup)() = &QdOptionsMiscItem::GetOptionsMisc;
    using Item = QdOptionsMiscItem;
    r.Flag(u"Start with the ~wizard", ATTR_OPTIONS_MISC,
           groupFlag<Item, Mi>(fnGroup, &Mi::IsStartWithTemplate, &Mi::SetStartWithTemplate), true);
    r.Flag(u"Allow ~quick editing", ATTR_OPTIONS_MISC,
           groupFlag<Item, Mi>(fnGroup, &Mi::IsQuickEdit, &Mi::SetQuickEdit));
    r.Flag(u"Only text area ~selectable", ATTR_OPTIONS_MISC,
           groupFlag<Item, Mi>(fnGroup, &Mi::IsPickThrough, &Mi::SetPickThrough));
    r.Flag(u"Copy when ~moving", ATTR_OPTIONS_MISC,
           groupFlag<Item, Mi>(fnGroup, &Mi::IsDragWithCopy, &Mi::SetDragWithCopy));
    r.Flag(u"Objects always ~moveable", ATTR_OPTIONS_MISC,
           groupFlag<Item, Mi>(fnGroup, &Mi::IsMarkedHitMovesAlways, &Mi::SetMarkedHitMovesAlways));
    r.Flag(u"Do not ~distort objects in curve", ATTR_OPTIONS_MISC,
           groupFlag<Item, Mi>(fnGroup, &Mi::IsCrookNoContortion, &Mi::SetCrookNoContortion));
    r.Flag(
        u"Add ~spacing between paragraphs", ATTR_OPTIONS_MISC,
        groupFlag<Item, Mi>(fnGroup, &Mi::IsSummationOfParagraphs, &Mi::SetSummationOfParagraphs));
    // 1 lays text out for the printer, 2 for no device but the module's own.
    r.Choice(u"Text ~formatting", ATTR_OPTIONS_MISC,
             groupValue<Item, Mi, sal_uInt16>(fnGroup, &Mi::GetPrinterIndependentLayout,
                                              &Mi::SetPrinterIndependentLayout),
             {{u"Printer metrics", 1}, {u"Independent", 2}});
    r.Choice(u"~Unit of measurement", WHICH_METRIC, plainValue<QfxUInt16Item, sal_uInt16>(),
             {{u"Millimeter", 1}, {u"Centimeter", 2}, {u"Point", 6}, {u"Pica", 7}, {u"Inch", 8}});
    r.Number(u"~Tab stops", WHICH_DEFTAB, plainValue<QfxUInt16Item, sal_uInt16>(), 0, 60000, 3,
             u"cm");
    r.Number(u"Drawing scale ~numerator", WHICH_SCALE_X, plainValue<QfxInt32Item, sal_Int32>(), 1,
             100000);
    r.Number(u"Drawing scale d~enominator", WHICH_SCALE_Y, plainValue<QfxInt32Item, sal_Int32>(), 1,
             100000);
}

void fillPrint(OptionsPage& r)
{
    QdOptionsPrint& (QdOptionsPrintItem::*fnGroup)() = &QdOptionsPrintItem::GetOptionsPrint;
    using Item = QdOptionsPrintItem;
    const struct
    {
        const char16_t* pText;
        bool (Pr::*fnGet)() const;
        void (Pr::*fnSet)(bool);
        bool bPresentationOnly;
    } aFlags[] = {
        {u"~Drawing", &Pr::IsDraw, &Pr::SetDraw, true},
        {u"~Notes", &Pr::IsNotes, &Pr::SetNotes, true},
        {u"~Handouts", &Pr::IsHandout, &Pr::SetHandout, true},
        {u"~Outline", &Pr::IsOutline, &Pr::SetOutline, true},
        {u"~Page name", &Pr::IsPagename, &Pr::SetPagename, false},
        {u"D~ate", &Pr::IsDate, &Pr::SetDate, false},
        {u"T~ime", &Pr::IsTime, &Pr::SetTime, false},
        {u"Hidden pa~ges", &Pr::IsHiddenPages, &Pr::SetHiddenPages, true},
        {u"~Fit to page", &Pr::IsPagesize, &Pr::SetPagesize, false},
        {u"~Tile pages", &Pr::IsPagetile, &Pr::SetPagetile, false},
        {u"~Brochure", &Pr::IsBooklet, &Pr::SetBooklet, false},
        {u"Paper tray ~from printer settings", &Pr::IsPaperbin, &Pr::SetPaperbin, false},
    };
    for (const auto& f : aFlags)
        r.Flag(f.pText, ATTR_OPTIONS_PRINT, groupFlag<Item, Pr>(fnGroup, f.fnGet, f.fnSet),
               f.bPresentationOnly);
    r.Choice(
        u"~Quality", ATTR_OPTIONS_PRINT,
        groupValue<Item, Pr, sal_uInt16>(fnGroup, &Pr::GetOutputQuality, &Pr::SetOutputQuality),
        {{u"Default", 0}, {u"Grayscale", 1}, {u"Black & white", 2}});
}

void fillSnap(OptionsPage& r)
{
    QdOptionsSnap& (QdOptionsSnapItem::*fnGroup)() = &QdOptionsSnapItem::GetOptionsSnap;
    using Item = QdOptionsSnapItem;
    r.Flag(u"To snap ~lines", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsSnapHelplines, &Sn::SetSnapHelplines));
    r.Flag(u"To page ~margins", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsSnapBorder, &Sn::SetSnapBorder));
    r.Flag(u"To object ~frame", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsSnapFrame, &Sn::SetSnapFrame));
    r.Flag(u"To object ~points", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsSnapPoints, &Sn::SetSnapPoints));
    r.Number(u"~Snap range", ATTR_OPTIONS_SNAP,
             groupValue<Item, Sn, sal_Int16>(fnGroup, &Sn::GetSnapArea, &Sn::SetSnapArea), 1, 50, 0,
             u"pixels");
    r.Flag(u"When ~creating or moving objects", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsOrtho, &Sn::SetOrtho));
    r.Flag(u"~Extend edges", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsBigOrtho, &Sn::SetBigOrtho));
    r.Flag(u"When ~rotating", ATTR_OPTIONS_SNAP,
           groupFlag<Item, Sn>(fnGroup, &Sn::IsRotate, &Sn::SetRotate));
    r.Number(u"Rotation ~angle", ATTR_OPTIONS_SNAP,
             groupValue<Item, Sn, sal_Int16>(fnGroup, &Sn::GetAngle, &Sn::SetAngle), 1, 9000, 2,
             u"degrees");
    r.Number(u"Point reducti~on", ATTR_OPTIONS_SNAP,
             groupValue<Item, Sn, sal_Int16>(fnGroup, &Sn::GetEliminatePolyPointLimitAngle,
                                             &Sn::SetEliminatePolyPointLimitAngle),
             1, 9000, 2, u"degrees");
}
} // namespace

QfxTabPage* CreateOptionsTabPage(OptionsPageKind eKind, ::Window* pParent, const QfxItemSet& rSet)
{
    auto* pPage = new OptionsPage(pParent, rSet);
    switch (eKind)
    {
    case OptionsPageKind::View:
        fillView(*pPage);
        break;
    case OptionsPageKind::Grid:
        fillGrid(*pPage);
        break;
    case OptionsPageKind::General:
        fillGeneral(*pPage);
        break;
    case OptionsPageKind::Print:
        fillPrint(*pPage);
        break;
    case OptionsPageKind::Snap:
        fillSnap(*pPage);
        break;
    }
    return pPage;
}
} // namespace qd
