#pragma once

// The drawing layer's ruler: a toolkit ruler beside the window it measures, placed from that
// window's geometry and logical positions, with a context menu of units and an extra field that
// chooses the kind of new tab stops.

#include <guikit/ruler.hxx>
#include <itemstore/brdcst.hxx>
#include <sal/types.h>

class QfxBindings;

/** The kinds the extra field offers for new tab stops, in the order a press steps through. */
enum QvxRulerTabKind : sal_uInt16
{
    QVX_RULER_TAB_LEFT = 0,
    QVX_RULER_TAB_RIGHT = 1,
    QVX_RULER_TAB_CENTER = 2,
    QVX_RULER_TAB_DECIMAL = 3
};

class QvxRuler : public Ruler, public QfxListener
{
public:
    /** The ruler over the parent measures the window; the flags say what it may edit. */
    QvxRuler(::Window* pParent, ::Window* pEditWin, sal_uInt16 nRulerFlags, QfxBindings& rBindings,
             WinBits nStyle);

    ::Window* GetEditWin() const { return mpEditWin; }
    sal_uInt16 GetRulerFlags() const { return mnRulerFlags; }
    QfxBindings& GetBindings() const { return mrBindings; }

    /** The zero point at a logical position of the measured window along the ruler. */
    void SetNullOffsetLogic(long nLogic);
    long GetNullOffsetLogic() const { return mnNullLogic; }
    /** The page from a logical position of the measured window for a logical length. */
    void SetPagePosLogic(long nStart, long nLength);
    /** Pixel positions and scale anew from the measured window's place and mapping. */
    void Update();

    QvxRulerTabKind GetExtraTabKind() const { return meTabKind; }

    /** The context menu chooses the unit: centimetres or inches. */
    void Command(const CommandEvent& rCEvt) override;
    /** Steps to the next kind of tab stop. */
    void ExtraDown() override;

    static constexpr sal_uInt16 MENU_CM = 1;
    static constexpr sal_uInt16 MENU_INCH = 2;

private:
    long alongPixel(const Point& rPixel) const { return IsHorizontal() ? rPixel.X() : rPixel.Y(); }

    ::Window* mpEditWin;
    sal_uInt16 mnRulerFlags;
    QfxBindings& mrBindings;
    long mnNullLogic = 0;
    long mnPageStartLogic = 0;
    long mnPageLengthLogic = 0;
    QvxRulerTabKind meTabKind = QVX_RULER_TAB_LEFT;
};
