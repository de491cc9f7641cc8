// The data grid of the data source browser: the platform's form grid with one master listener
// (the browser's controller) that hears of row, column, selection and cell changes. Rows are
// dragged out of it; a table, query or command dropped on it has its rows appended.

#pragma once

#include <basetools/link.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <cppo/interfacecontainer.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/fmgridcl.hxx>
#include <shapekit/fmgridif.hxx>
#include <uitools/transfer.hxx>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class QvNumberFormatter;

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;

class QbaGridListener
{
public:
    virtual void currentRowMoved() = 0;
    virtual void currentColumnMoved() = 0;
    virtual void rowSelectionChanged() = 0;
    virtual void cellEditStarted() = 0;
    virtual void cellEditEnded() = 0;
    /** A key or click in the edited cell may have changed its selection. */
    virtual void cellSelectionMayHaveChanged() {}
    virtual void dropImportStarting() = 0;
    virtual void dropImportFinished() = 0;

protected:
    ~QbaGridListener() = default;
};

class QbaGridControl;
class QbaXStatusMultiplexer;

/** The column header of the browser's grid: its menu offers a column's format and width. */
class QbaGridHeader : public FmGridHeader
{
public:
    /** The toolkit's standard header bar style with dragging. */
    static constexpr WinBits HEADERBAR_STYLE = 0x100C00;

    explicit QbaGridHeader(QbaGridControl& rGrid);

protected:
    /** Read-only sources disable hiding and showing; other sources get the column format
        (not for binary, null, object, LOB and ref columns) and width entries at the top. */
    void PreExecuteColumnContextMenu(sal_uInt16 nColId, PopupMenu& rMenu) override;
    void PostExecuteColumnContextMenu(sal_uInt16 nColId, const PopupMenu& rMenu,
                                      sal_uInt16 nExecutionResult) override;

private:
    QbaGridControl& m_rGrid;
};

class QbaGridControl : public FmGridControl, public DropTargetHelper
{
public:
    // The entries the browser adds to the column and row menus.
    static constexpr sal_uInt16 ID_BROWSER_COLATTRSET = 20;
    static constexpr sal_uInt16 ID_BROWSER_COLWIDTH = 21;
    static constexpr sal_uInt16 ID_BROWSER_TABLEATTR = 22;
    static constexpr sal_uInt16 ID_BROWSER_ROWHEIGHT = 23;
    static constexpr sal_uInt16 ID_BROWSER_COLUMNINFO = 24;
    static constexpr sal_uInt16 RID_SBA_GRID_COLCTXMENU = 19278;
    static constexpr sal_uInt16 RID_SBA_GRID_ROWCTXMENU = 19279;
    static constexpr sal_uInt16 NO_COLUMN_ID = 0xFFFF;

    /** The message of a dropped object none of whose columns the grid has. */
    /** The grid's accessible description. */
    static constexpr sal_uInt16 STR_DATASOURCE_GRIDCONTROL_DESC = 19204;
    static constexpr sal_uInt16 STR_NO_COLUMNNAME_MATCHING = 19206;

    /** Only the grid peer makes one. */
    QbaGridControl(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   Window* pParent, FmXGridPeer* pPeer, WinBits nStyle = 0);
    ~QbaGridControl() override;

    /** The form's column shown at the model position, or none. */
    orv::Reference<com::tav::quor::beans::XPropertySet> getBoundField(sal_uInt16 nModelPos) const;
    /** True unless the form's data source says it is writable ("IsReadOnly" false). */
    bool isDataSourceReadOnly() const;
    /** The form the grid shows (the grid model's parent), or none. */
    orv::Reference<com::tav::quor::beans::XPropertySet> getFormRowSet() const;
    /** The number formatter of the form's connection, or none. */
    QvNumberFormatter* getNumberFormatter() const;

    // The dialog commands of the menus and of the peer's dispatch.
    /** The control font dialog service on the grid model. */
    void editGridAttributes();
    /** The size dialog on the model's "RowHeight". */
    void editRowHeight();
    /** The column format dialog on the column; it needs the form's number formatter. */
    void editColumnFormat(sal_uInt16 nColId);
    /** Puts the column's bound field on the clipboard as a row of the table design. */
    void copyColumnInfo(sal_uInt16 nColId);
    /** The size dialog on the column's "Width". */
    void editColumnWidth(sal_uInt16 nColId);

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
    std::unique_ptr<FmGridHeader> imp_CreateHeaderBar() override;
    /** Writable sources get the table format and row height entries at the top. */
    void PreExecuteRowContextMenu(sal_uInt16 nColId, PopupMenu& rMenu) override;
    void PostExecuteRowContextMenu(sal_uInt16 nColId, const PopupMenu& rMenu,
                                   sal_uInt16 nExecutionResult) override;
    void onRowChange() override;
    void onColumnChange() override;
    void Select() override;
    void CellEditStarted() override;
    void CellEditEnded() override;
    void CellModified() override;
    long PreNotify(NotifyEvent& rEvent) override;
    bool ConfirmDelete() override;
    void CursorFailed(const com::tav::quor::qdbc::SQLException& e) override;

private:
    bool offersDatabaseObject(const std::vector<sal_uInt32>& rFormats) const;
    bool acceptsTextAt(const Point& rPos) const;
    bool formHasConnection() const;
    DECL_LINK(OnAsyncDrop, void*);
    /** The size dialog on the property (row or column mode); -1 from the dialog sets the
        property's default. */
    void editSizeProperty(const orv::Reference<com::tav::quor::beans::XPropertySet>& xModel,
                          const rtl::OUString& rProperty, bool bRow);
    orv::Reference<com::tav::quor::beans::XPropertySet> getColumnModel(sal_uInt16 nColId) const;

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;

    QbaGridListener* m_pMasterListener = nullptr;
    qvx::ODataAccessDescriptor m_aDataDescriptor;
    sal_uInt32 m_nAsyncDropEvent = 0;
    std::function<void()> m_aModifyHdl;
    std::function<bool()> m_aConfirmDeleteHdl;
    std::function<void(const com::tav::quor::qdbc::SQLException&)> m_aErrorHdl;
};

/** The grid's peer: it owns the grid window and serves the grid commands
    ".orv:GridSlots/BrowserAttribs", "/RowHeight", "/ColumnAttribs" and "/ColumnWidth",
    telling status listeners per URL whether the command is enabled and whether it runs. */
class QbaXGridPeer : public cppo::ImplInheritanceHelper<FmXGridPeer, frame::XDispatch>
{
public:
    enum class GridSlotKind
    {
        BrowserAttribs,
        RowHeight,
        ColumnAttribs,
        ColumnWidth,
        Unknown
    };
    static GridSlotKind classifyDispatchURL(const com::tav::quor::util::URL& rURL);

    /** Made on the main thread: requests from other threads run there later. */
    explicit QbaXGridPeer(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~QbaXGridPeer() override;

    /** The peer behind an interface of it, or null. */
    static QbaXGridPeer* peerFromInterface(const orv::Reference<orv::XInterface>& xPeer);
    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();

    orv::Sequence<orv::Type> getTypes() override;
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    /** The four grid commands are served here; others as the platform serves them. */
    orv::Reference<frame::XDispatch> queryDispatch(const com::tav::quor::util::URL& rURL,
                                                   const rtl::OUString& rTargetFrameName,
                                                   sal_Int32 nSearchFlags) override;
    /** Off the main thread the request is queued and runs on it later, one per call, in call
        order. Column commands need "ColumnViewPos", "ColumnModelPos" or "ColumnId" (the first
        of them given decides). */
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    /** The new listener is told the URL's status at once. */
    void addStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                           const com::tav::quor::util::URL& rURL) override;
    void removeStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                              const com::tav::quor::util::URL& rURL) override;
    /** Status listeners are told disposing; queued requests never run. */
    void dispose() override;

protected:
    FmGridControl* imp_CreateControl(Window* pParent, WinBits nStyle) override;

private:
    struct DispatchArgs
    {
        com::tav::quor::util::URL aURL;
        orv::Sequence<com::tav::quor::beans::PropertyValue> aArgs;
    };
    /** Tells the listener, or every listener of the URL, the URL's status. */
    void NotifyStatusChanged(const com::tav::quor::util::URL& rURL,
                             const orv::Reference<frame::XStatusListener>& xListener);
    bool isMainThread() const { return std::this_thread::get_id() == m_aMainThread; }
    DECL_LINK(OnDispatchEvent, void*);

    cppo::OMultiTypeInterfaceContainerHelperVar<rtl::OUString> m_aStatusListeners;
    std::mutex m_aQueueMutex;
    std::deque<DispatchArgs> m_aDispatchArgs;
    std::map<GridSlotKind, bool> m_aDispatchStates;
    std::thread::id m_aMainThread;
};

/** The browser's grid as a control service: it passes the grid commands to its peer and keeps
    their status listeners across new peers through one status multiplexer per URL. */
class QbaXGridControl : public FmXGridControl, public frame::XDispatch
{
public:
    explicit QbaXGridControl(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~QbaXGridControl() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { FmXGridControl::acquire(); }
    void release() noexcept override { FmXGridControl::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override;

    /** The listeners with a multiplexer are registered at the new peer. */
    void createPeer(const orv::Reference<com::tav::quor::awt::XToolkit>& xToolkit,
                    const orv::Reference<com::tav::quor::awt::XWindow>& xParent) override;
    void dispose() override;
    rtl::OUString getImplementationName() override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    /** Passed to the peer; nothing without one. */
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void addStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                           const com::tav::quor::util::URL& rURL) override;
    void removeStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                              const com::tav::quor::util::URL& rURL) override;

protected:
    rtl::Reference<FmXGridPeer> imp_CreatePeer(Window* pParent) override;

private:
    QbaXStatusMultiplexer& multiplexerOf(const rtl::OUString& rURL);
    orv::Reference<frame::XDispatch> peerDispatch();

    // Members of the control: their references count on it.
    std::map<rtl::OUString, std::unique_ptr<QbaXStatusMultiplexer>> m_aStatusMultiplexer;
};

} // namespace dared
