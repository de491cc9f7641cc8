// The form grid window of a grid peer: it shows the peer's column models (without the hidden
// ones) and offers a context menu on its rows and, through its header, on its column headers.

#pragma once

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <guikit/menu.hxx>
#include <shapekit/gridctrl.hxx>

#include <memory>
#include <vector>

class FmXGridPeer;
class FmGridControl;

/** The column header row of a form grid. Its context menu offers hiding the column and
    showing hidden ones again; a derived header adds its own entries. */
class FmGridHeader
{
public:
    // The entries of the column menu.
    static constexpr sal_uInt16 SID_FM_HIDECOL = 10753;
    static constexpr sal_uInt16 SID_FM_SHOWCOLS = 10754;
    static constexpr sal_uInt16 SID_FM_SHOWCOLS_MORE = 10755;
    static constexpr sal_uInt16 SID_FM_SHOWALLCOLS = 10756;
    /** The show submenu lists at most this many hidden columns, from entry 1 on. */
    static constexpr sal_uInt16 MAX_LISTED_HIDDEN = 15;

    FmGridHeader(FmGridControl& rGrid, WinBits nStyle) : mrGrid(rGrid), mnStyle(nStyle) {}
    virtual ~FmGridHeader() = default;

    FmGridControl& GetParent() const { return mrGrid; }
    WinBits GetStyle() const { return mnStyle; }

    /** Opens the column menu at the position (the grid's pixels) for the column id (0: the
        handle column, 0xFFFF: none) and runs the chosen entry. */
    void ExecuteColumnContextMenu(sal_uInt16 nColId, const Point& rPos);

protected:
    virtual void PreExecuteColumnContextMenu(sal_uInt16 nColId, PopupMenu& rMenu);
    virtual void PostExecuteColumnContextMenu(sal_uInt16 nColId, const PopupMenu& rMenu,
                                              sal_uInt16 nExecutionResult);

private:
    FmGridControl& mrGrid;
    WinBits mnStyle;
    PopupMenu maShowColumns;
};

class FmGridControl : public DbGridControl
{
public:
    /** The entry of the row menu that deletes the selected rows. */
    static constexpr sal_uInt16 SID_FM_DELETEROWS = 10516;

    FmGridControl(Window* pParent, FmXGridPeer* pPeer, WinBits nStyle);
    ~FmGridControl() override;

    FmXGridPeer* GetPeer() const { return mpPeer; }
    /** Pixels of a model size in tenths of a millimetre; nStandard for void or none. */
    static long pixelsOf(const com::tav::quor::orv::Any& rTenthMM, long nStandard);
    /** The peer's column models (the grid model), or none. */
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> getColumns() const;
    /** Shows the column models again: labels, widths, the form's columns, hidden ones left
        out. The peer calls it when they change. */
    void columnsChanged();

    // Column ids: a model column's position + 1; 0 the handle column, 0xFFFF none.
    static constexpr sal_uInt16 HANDLE_ID = 0;
    sal_uInt16 GetColumnIdFromViewPos(sal_uInt16 nViewPos) const;
    /** The model position of the column id; 0xFFFF for none or the handle. */
    sal_uInt16 GetModelColumnPos(sal_uInt16 nId) const;
    /** The view position of the column id; 0xFFFF when it is not shown. */
    sal_uInt16 GetViewColumnPos(sal_uInt16 nId) const;
    /** The column id at the x position: the handle, a column, or none. */
    sal_uInt16 GetColumnIdAtXPosPixel(long nX) const;

    /** Hides or shows the model column. */
    void setColumnHidden(sal_uInt16 nModelPos, bool bHidden);
    /** The model positions of the hidden columns, in model order. */
    std::vector<sal_uInt16> getHiddenColumns() const;

    /** The header, made at the first call. */
    FmGridHeader* GetHeaderBar();

    /** A context menu on the header row goes to the header; elsewhere the row menu opens. */
    void Command(const CommandEvent& rCEvt) override;
    /** Opens the row menu at the position for the column id and runs the chosen entry. */
    void ExecuteRowContextMenu(sal_uInt16 nColId, const Point& rPos);

protected:
    /** Makes the header; a derived grid makes its own kind. Called once, at the first use. */
    virtual std::unique_ptr<FmGridHeader> imp_CreateHeaderBar();
    virtual void PreExecuteRowContextMenu(sal_uInt16 nColId, PopupMenu& rMenu);
    virtual void PostExecuteRowContextMenu(sal_uInt16 nColId, const PopupMenu& rMenu,
                                           sal_uInt16 nExecutionResult);

private:
    FmXGridPeer* mpPeer;
    std::unique_ptr<FmGridHeader> mpHeader;
    std::vector<sal_uInt16> maModelPosOfView;
};
