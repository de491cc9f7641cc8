#pragma once

// The data grid of the data source browser: the platform's form grid with one master listener
// (the browser's controller) that hears of row, column, selection and cell changes. Rows are
// dragged out of it; a table, query or command dropped on it has its rows appended.

#include <basetools/link.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/gridctrl.hxx>
#include <uitools/transfer.hxx>

#include <functional>
#include <vector>

namespace dared
{

class QbaGridListener
{
public:
    virtual void currentRowMoved() = 0;
    virtual void currentColumnMoved() = 0;
    virtual void rowSelectionChanged() = 0;
    virtual void cellEditStarted() = 0;
    virtual void cellEditEnded() = 0;
    virtual void dropImportStarting() = 0;
    virtual void dropImportFinished() = 0;

protected:
    ~QbaGridListener() = default;
};

class QbaGridControl : public DbGridControl, public DropTargetHelper
{
public:
    /** The message of a dropped object none of whose columns the grid has. */
    /** The grid's accessible description. */
    static constexpr sal_uInt16 STR_DATASOURCE_GRIDCONTROL_DESC = 19204;
    static constexpr sal_uInt16 STR_NO_COLUMNNAME_MATCHING = 19206;

    explicit QbaGridControl(Window* pParent, WinBits nStyle = 0);
    ~QbaGridControl() override;

    /** Replaces the master listener; the old one is told nothing. */
    void attachGridListener(QbaGridListener* pListener) { m_pMasterListener = pListener; }
    /** Called when a cell's text went into the row (the grid component's modification). */
    void setModifyHdl(std::function<void()> aHdl) { m_aModifyHdl = std::move(aHdl); }
    /** Asked before rows are deleted; without one they are. */
    void setConfirmDeleteHdl(std::function<bool()> aHdl) { m_aConfirmDeleteHdl = std::move(aHdl); }
    /** Told when the cursor refused a change. */
    void setErrorHdl(std::function<void(const com::tav::quor::qdbc::SQLException&)> aHdl)
    {
        m_aErrorHdl = std::move(aHdl);
    }

    /** Drags records as a data clipboard object (copy or link): the selected rows when some
        but not all are, the row nRow (from 0) when none is, else the whole result. The object
        carries a cursor of its own over the same rows. Nothing is dragged when the rows cannot
        be read again. */
    void startRowDrag(sal_Int32 nRow);
    /** The numbers (from 1, ascending) of the rows selected; none when no row or every row is
        selected. */
    std::vector<com::tav::quor::orv::Any> getSelectedRowNumbers() const;

    /** Starts what the pointer picks: rows from the handle column (the selected rows; with
        none, every row), a column from its header (but near a divider, where the header
        resizes), a cell's text from the cell. Nothing below the rows, right of the columns or
        from the handle of a new record being typed. */
    void StartDrag(sal_Int8 nAction, const Point& rPosPixel);
    /** Drags the column as a column transferable (copy or link): its descriptor with the
        column object and the connection; nothing for an unbound column. */
    void startColumnDrag(sal_uInt16 nViewPos);
    /** A start-drag command starts a drag at its position. */
    void Command(const CommandEvent& rCEvt) override;
    /** A Ctrl double click on no row or column (below the rows, on the handle) is not the
        grid's: the window handles it plainly. */
    void MouseButtonDown(const MouseEvent& rMEvt) override;

    /** Drags the text of a cell (copy); nothing off the rows or for an unbound column. */
    void startCellDrag(sal_uInt16 nViewPos, sal_Int32 nRow);
    /** Whether the cell is on the page shown or the current row (not the insert row), in a
        bound column. */
    bool canCopyCellText(sal_Int32 nRow, sal_uInt16 nViewPos) const;
    /** Puts the cell's text on the clipboard. */
    void copyCellText(sal_Int32 nRow, sal_uInt16 nViewPos);

    /** Text over a text cell of a grid that inserts (the cell becomes the current one), or a
        table, query or command while the grid shows its insert row: copy. */
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    /** Text goes into the editor of the cell under the pointer. For a database object the
        descriptor is kept and its rows appended later, from a posted event (a second drop
        before it ran replaces the first). */
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

protected:
    void onRowChange() override;
    void onColumnChange() override;
    void Select() override;
    void CellEditStarted() override;
    void CellEditEnded() override;
    void CellModified() override;
    bool ConfirmDelete() override;
    void CursorFailed(const com::tav::quor::qdbc::SQLException& e) override;

private:
    bool offersDatabaseObject(const std::vector<sal_uInt32>& rFormats) const;
    bool acceptsTextAt(const Point& rPos) const;
    bool formHasConnection() const;
    DECL_LINK(OnAsyncDrop, void*);

    QbaGridListener* m_pMasterListener = nullptr;
    qvx::ODataAccessDescriptor m_aDataDescriptor;
    sal_uInt32 m_nAsyncDropEvent = 0;
    std::function<void()> m_aModifyHdl;
    std::function<bool()> m_aConfirmDeleteHdl;
    std::function<void(const com::tav::quor::qdbc::SQLException&)> m_aErrorHdl;
};

} // namespace dared
