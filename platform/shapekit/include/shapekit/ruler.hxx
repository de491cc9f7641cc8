// The drawing layer's ruler: a toolkit ruler beside the window it measures, placed from that
// window's geometry and logical positions, with a context menu of units and an extra field that
// chooses the kind of new tab stops. Its page, margins and the marked object's edges come from
// the ruler commands' states in the bindings.

#pragma once

#include <guikit/ruler.hxx>
#include <itemstore/brdcst.hxx>
#include <sal/types.h>

#include <memory>
#include <optional>
#include <vector>

class QfxBindings;
class QfxControllerItem;
class QfxPoolItem;
class QvxLRSpaceItem;
class QvxTabStopItem;

class QvxRuler : public Ruler, public QfxListener
{
public:
    /** The ruler over the parent measures the window; the flags say what it may edit. It
        watches the page position, its long margins (left and right when horizontal, upper and
        lower when vertical) and the marked object in the bindings; a horizontal one the edited
        paragraph's tab stops (".orv:Tabstops", 10002) and indents (10043) too. */
    QvxRuler(::Window* pParent, ::Window* pEditWin, sal_uInt16 nRulerFlags, QfxBindings& rBindings,
             WinBits nStyle);
    ~QvxRuler() override;

    ::Window* GetEditWin() const { return mpEditWin; }
    sal_uInt16 GetRulerFlags() const { return mnRulerFlags; }
    QfxBindings& GetBindings() const { return mrBindings; }

    /** The zero point, a logical distance past the page's start. */
    void SetNullOffsetLogic(long nLogic);
    long GetNullOffsetLogic() const { return mnNullLogic; }
    /** The page from a logical position of the measured window for a logical length. */
    void SetPagePosLogic(long nStart, long nLength);
    long GetPageStartLogic() const { return mnPageStartLogic; }
    long GetPageLengthLogic() const { return mnPageLengthLogic; }
    /** The margins as logical distances from the page's start and from its end. */
    void SetMarginsLogic(long nFromStart, long nFromEnd);
    /** The marked object's edges, logical distances past the page's start; none for the page's
        margins again. */
    void SetObjectLogic(std::optional<std::pair<long, long>> oEdges);
    /** Pixel positions and scale anew from the measured window's place and mapping. */
    void Update();
    /** The ruler commands' states asked of the shells now, then placed. */
    void ForceUpdate();

    /** The kind of tab stop the extra field offers, in the order a press steps through. */
    RulerTabStyle GetExtraTabKind() const { return meTabKind; }

    /** The context menu chooses the unit: millimetres, centimetres, metres, kilometres,
        inches, feet, miles, points or picas. */
    void Command(const CommandEvent& rCEvt) override;
    /** Steps to the next kind of tab stop. */
    void ExtraDown() override;
    /** A dragged margin is sent as the long margins (the marked object's edges while objects
        are marked) through the bindings' dispatcher; a dragged tab as the tab stops (without it
        when dragged off the ruler), a dragged indent as the paragraph's indents. */
    void EndDrag() override;
    /** While a paragraph's tab stops are shown, a press on the ruler adds one of the extra
        field's kind there. */
    void Click() override;

    /** The menu's items are the units' values. */
    static constexpr sal_uInt16 MENU_MM = FUNIT_MM;
    static constexpr sal_uInt16 MENU_CM = FUNIT_CM;
    static constexpr sal_uInt16 MENU_INCH = FUNIT_INCH;
    static constexpr sal_uInt16 MENU_POINT = FUNIT_POINT;

    /** A state of one of the watched commands. */
    void StateChanged(sal_uInt16 nSID, const QfxPoolItem* pState);

private:
    long alongPixel(const Point& rPixel) const { return IsHorizontal() ? rPixel.X() : rPixel.Y(); }
    long toPixel(long nLogic) const;
    /** The logical position along the ruler of a pixel past the zero point. */
    long toLogic(long nPastZero) const;

    ::Window* mpEditWin;
    sal_uInt16 mnRulerFlags;
    QfxBindings& mrBindings;
    long mnNullLogic = 0;
    long mnPageStartLogic = 0;
    long mnPageLengthLogic = 0;
    long mnMarginStartLogic = 0;
    long mnMarginEndLogic = 0;
    std::optional<std::pair<long, long>> moObject;
    RulerTabStyle meTabKind = RULER_TAB_LEFT;
    std::unique_ptr<QvxTabStopItem> mpTabs;    // the edited paragraph's, else none
    std::unique_ptr<QvxLRSpaceItem> mpIndents; // likewise
    std::vector<std::unique_ptr<QfxControllerItem>> maItems;

    /** A logical position along the ruler, past the zero point, in its pixels and back. */
    long pastZeroPixel(long nLogic) const;
    long pastZeroLogic(long nPixel) const;
    void updateTabsAndIndents();
    void sendTabs(const QvxTabStopItem& rTabs);
};
