// The ruler with its tabs, indents, lines and borders.
#ifndef GUIKIT_RULER_HXX
#define GUIKIT_RULER_HXX

#include <guikit/field.hxx>
#include <guikit/window.hxx>

#include <vector>

// The style bit of a ruler with the field at its start (the corner between the two rulers).
#define WB_EXTRAFIELD ((WinBits)0x00004000)

// What lies under a point of a ruler: nothing of its own (the page's area or outside it), one
// of its margins, an indent or a tab.
enum RulerType
{
    RULER_TYPE_DONTKNOW = 0,
    RULER_TYPE_OUTSIDE = 1,
    RULER_TYPE_MARGIN1 = 2,
    RULER_TYPE_MARGIN2 = 3,
    RULER_TYPE_INDENT = 4,
    RULER_TYPE_TAB = 5
};

// How a tab's mark is drawn: the text after it starts, ends, is centred or has its decimal
// character there.
enum RulerTabStyle : sal_uInt16
{
    RULER_TAB_LEFT = 0,
    RULER_TAB_RIGHT = 1,
    RULER_TAB_CENTER = 2,
    RULER_TAB_DECIMAL = 3
};

// The indents of a paragraph: its first line's and its left and right ones.
enum RulerIndentStyle : sal_uInt16
{
    RULER_INDENT_FIRST = 0,
    RULER_INDENT_LEFT = 1,
    RULER_INDENT_RIGHT = 2
};

// A tab or an indent, in pixels from the ruler's zero point.
struct RulerTab
{
    long nPos = 0;
    RulerTabStyle nStyle = RULER_TAB_LEFT;
    bool operator==(const RulerTab& r) const { return nPos == r.nPos && nStyle == r.nStyle; }
};
struct RulerIndent
{
    long nPos = 0;
    RulerIndentStyle nStyle = RULER_INDENT_FIRST;
    bool operator==(const RulerIndent& r) const { return nPos == r.nPos && nStyle == r.nStyle; }
};

// A position marked across the ruler (the mouse's, or an edge of what is dragged), in pixels
// from the ruler's zero point.
struct RulerLine
{
    long nPos = 0;
    sal_uInt16 nStyle = 0;
    bool operator==(const RulerLine& r) const { return nPos == r.nPos && nStyle == r.nStyle; }
};

// A horizontal (WB_HORZ) or vertical ruler in a unit of length beside a window it measures.
// Positions are pixels along it: the measured window starts at the window offset, the page at the
// page offset past it; numbers count from the zero point, the null offset past the page offset.
// With WB_EXTRAFIELD the first square of the ruler is the extra field; a press there goes to
// ExtraDown.
class Ruler : public Window
{
public:
    explicit Ruler(Window* pParent, WinBits nStyle = WB_HORZ);

    bool IsHorizontal() const { return mbHorz; }
    /** Where the measured window starts along the ruler. */
    void SetWinPos(long nOffset);
    long GetWinOffset() const { return mnWinOffset; }
    /** The page's start (past the window offset) and width. */
    void SetPagePos(long nOffset, long nWidth);
    long GetPageOffset() const { return mnPageOffset; }
    long GetPageWidth() const { return mnPageWidth; }
    /** The zero point past the page offset. */
    void SetNullOffset(long nPos);
    long GetNullOffset() const { return mnNullOffset; }
    /** The margins, past the zero point. */
    void SetMargin1(long nPos);
    void SetMargin2(long nPos);
    long GetMargin1() const { return mnMargin1; }
    long GetMargin2() const { return mnMargin2; }
    /** Pixels of one centimetre (at least one). */
    void SetPixelsPerCm(double fPixels);
    double GetPixelsPerCm() const { return mfPixelsPerCm; }
    /** A unit of length (millimetres to kilometres, twips, points, picas, inches, feet,
        miles); other units are refused. */
    void SetUnit(FieldUnit eUnit);
    FieldUnit GetUnit() const { return meUnit; }
    /** Centimetres in one of the unit; 0 for a unit that is no length. */
    static double GetCmPerUnit(FieldUnit eUnit);

    void SetLines(sal_uInt16 nLines = 0, const RulerLine* pLines = nullptr);
    const std::vector<RulerLine>& GetLines() const { return maLines; }
    /** The tabs and indents shown and dragged (a horizontal ruler's). */
    void SetTabs(sal_uInt16 nTabs = 0, const RulerTab* pTabs = nullptr);
    const std::vector<RulerTab>& GetTabs() const { return maTabs; }
    void SetIndents(sal_uInt16 nIndents = 0, const RulerIndent* pIndents = nullptr);
    const std::vector<RulerIndent>& GetIndents() const { return maIndents; }

    /** The extra field's rectangle; empty without one. */
    Rectangle GetExtraRect() const;
    /** What lies under the point (window pixels); for a tab or an indent its index. Tabs and
        indents come before the margins. */
    RulerType GetType(const Point& rPos, sal_uInt16* pAryPos = nullptr) const;

    /** A press on the extra field. */
    virtual void ExtraDown();

    /** A margin, indent or tab pressed with the left button follows the mouse until the
        release. */
    bool IsDragging() const { return meDragType != RULER_TYPE_DONTKNOW; }
    /** What is being dragged; RULER_TYPE_DONTKNOW for none. */
    RulerType GetDragType() const { return meDragType; }
    /** The index of the tab or indent being dragged. */
    sal_uInt16 GetDragAryPos() const { return mnDragAryPos; }
    /** The dragged tab is off the ruler: released there, it goes. */
    bool IsDragDelete() const { return mbDragDelete; }
    /** A margin, indent or tab was dragged to where it stands now. */
    virtual void EndDrag();
    /** A press on the page's part of the ruler where nothing of it lies. */
    virtual void Click();
    /** Where that press was, in pixels from the zero point. */
    long GetClickPos() const { return mnClickPos; }

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;

    /** The ruler's breadth across it, in pixels. */
    static constexpr long RULER_THICKNESS = 20;

private:
    // The pixel along the ruler of a position past the zero point, and back.
    long toPixel(long nPos) const { return mnWinOffset + mnPageOffset + mnNullOffset + nPos; }
    // Where the ruler's own area starts past the extra field.
    long extraEnd() const { return GetExtraRect().IsEmpty() ? 0 : RULER_THICKNESS; }
    long along(const Point& rPos) const { return mbHorz ? rPos.X() : rPos.Y(); }
    void paintTicks();
    void paintTabsAndIndents();
    void dragTo(const Point& rPixel);

    bool mbHorz;
    long mnWinOffset = 0;
    long mnPageOffset = 0;
    long mnPageWidth = 0;
    long mnNullOffset = 0;
    long mnMargin1 = 0;
    long mnMargin2 = 0;
    double mfPixelsPerCm = 37.8;
    FieldUnit meUnit = FUNIT_CM;
    std::vector<RulerLine> maLines;
    std::vector<RulerTab> maTabs;
    std::vector<RulerIndent> maIndents;
    RulerType meDragType = RULER_TYPE_DONTKNOW;
    sal_uInt16 mnDragAryPos = 0;
    bool mbDragDelete = false;
    long mnClickPos = 0;
};

#endif
