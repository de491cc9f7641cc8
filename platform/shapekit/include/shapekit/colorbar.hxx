// The colour bar, a child window of the view frame: the document's colour table as a row of
// swatches; a click on one fills the marked objects with its colour, and one dragged out of the
// bar is a solid fill (fill exchange data) dropped where it is let go. The view shell gives it
// the table, as it gives the bitmap mask its own.

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/window.hxx>
#include <itemstore/poolitem.hxx>
#include <shapekit/xtable.hxx>

#include <optional>

class DropTargetHelper;
class QfxBindings;
class QfxModule;

/** The colour table a document shell answers ".orv:GetColorTable" with; it points into the
    document, which outlives the answer's use. */
class QvxColorTableItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    QvxColorTableItem(sal_uInt16 nWhich, const XColorTable* pTable)
        : QfxPoolItem(nWhich), mpTable(pTable)
    {
    }
    const XColorTable* GetColorTable() const { return mpTable; }
    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    const XColorTable* mpTable;
};

class QvxColorBar : public Window
{
public:
    static constexpr sal_uInt16 SID_ATTR_FILL_COLOR = 10165;

    QvxColorBar(Window* pParent, QfxBindings* pBindings);

    /** The table shown; none before the document gave one. */
    const XColorTable* GetColorTable() const { return maColorTable ? &*maColorTable : nullptr; }
    bool NeedsColorTable() const { return !maColorTable.has_value(); }
    void SetColorTable(const XColorTable& rTable);
    /** Where the table's colour of the index is shown, in pixels. */
    static Rectangle GetColorArea(sal_Int32 nIndex);

    void Paint(const Rectangle& rRect) override;
    /** A click on a swatch (pressed and let go on it) fills the marked objects with its
        colour; pressed and dragged out of the bar, the swatch's solid fill is dragged and
        dropped on the target under the pointer where it is let go. */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;

private:
    sal_Int32 swatchAt(const Point& rPos) const;
    // The drop target under the pointer (pixels of the bar), and the pointer in its window.
    DropTargetHelper* targetAt(const Point& rPos, Point& rInTarget);
    void leaveTarget();

    QfxBindings* mpBindings;
    std::optional<XColorTable> maColorTable;
    sal_Int32 mnPressed = -1;
    bool mbDragging = false;
    DropTargetHelper* mpOver = nullptr;
};

class QvxColorChildWindow : public QfxChildWindow
{
public:
    static constexpr sal_uInt16 ID = 10417;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);

    QvxColorChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                        QfxChildWinInfo* pInfo);

    QvxColorBar* GetColorBar() const { return static_cast<QvxColorBar*>(GetWindow()); }
};
