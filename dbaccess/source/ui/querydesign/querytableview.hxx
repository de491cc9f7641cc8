// The query design's table view: a field dragged onto a field of another table window joins
// the two tables (or adds the pair to the join they have), and joins added and removed are
// recorded as undo actions that move the connection in and out of the design.

#pragma once

#include <querydesign/jointableview.hxx>

#include <querydesign/joinundo.hxx>

#include <memory>
#include <vector>

namespace dared
{

/** A connection moved in and out of the design; while out, the action holds it. */
class OQueryTabConnUndoAction : public OQueryDesignUndoAction
{
public:
    OQueryTabConnUndoAction(OJoinTableView* pOwner, sal_uInt16 nCommentId,
                            OTableConnection* pConnection)
        : OQueryDesignUndoAction(pOwner, nCommentId), m_pConnection(pConnection)
    {
    }
    ~OQueryTabConnUndoAction() override;
    void setOwnership(bool bOwns) { m_bOwnerOfObjects = bOwns; }

protected:
    /** Out of the view (its data out of the design); the action holds it. */
    void takeOut();
    /** Back on the view with its data. */
    void putBack();

private:
    OTableConnection* m_pConnection;
    bool m_bOwnerOfObjects = false;
};

class OQueryAddTabConnUndoAction : public OQueryTabConnUndoAction
{
public:
    static constexpr sal_uInt16 STR_QUERY_UNDO_INSERTCONNECTION = 19374;
    OQueryAddTabConnUndoAction(OJoinTableView* pOwner, OTableConnection* pConnection)
        : OQueryTabConnUndoAction(pOwner, STR_QUERY_UNDO_INSERTCONNECTION, pConnection)
    {
    }
    void Undo() override { takeOut(); }
    void Redo() override { putBack(); }
};

class OQueryDelTabConnUndoAction : public OQueryTabConnUndoAction
{
public:
    static constexpr sal_uInt16 STR_QUERY_UNDO_REMOVECONNECTION = 19375;
    OQueryDelTabConnUndoAction(OJoinTableView* pOwner, OTableConnection* pConnection)
        : OQueryTabConnUndoAction(pOwner, STR_QUERY_UNDO_REMOVECONNECTION, pConnection)
    {
    }
    void Undo() override { putBack(); }
    void Redo() override { takeOut(); }
};

/** A table window moved in and out of the design with its connections; while out, the action
    holds them. */
class OQueryTabWinUndoAct : public OQueryDesignUndoAction
{
public:
    OQueryTabWinUndoAct(OJoinTableView* pOwner, sal_uInt16 nCommentId, OTableWindow* pWindow)
        : OQueryDesignUndoAction(pOwner, nCommentId), m_pWindow(pWindow)
    {
    }
    ~OQueryTabWinUndoAct() override;

protected:
    /** Off the view, its data out of the design, its connections into the action. */
    void takeOut();
    /** Back on the view where it was, with its data and its connections. */
    void putBack();

private:
    OTableWindow* m_pWindow;
    std::vector<OTableConnection*> m_aConnections;
    bool m_bOwnerOfObjects = false;
};

class OQueryTabWinShowUndoAct : public OQueryTabWinUndoAct
{
public:
    static constexpr sal_uInt16 STR_QUERY_UNDO_TABWINSHOW = 19376;
    OQueryTabWinShowUndoAct(OJoinTableView* pOwner, OTableWindow* pWindow)
        : OQueryTabWinUndoAct(pOwner, STR_QUERY_UNDO_TABWINSHOW, pWindow)
    {
    }
    void Undo() override { takeOut(); }
    void Redo() override { putBack(); }
};

class OQueryTabWinDelUndoAct : public OQueryTabWinUndoAct
{
public:
    static constexpr sal_uInt16 STR_QUERY_UNDO_TABWINDELETE = 19377;
    OQueryTabWinDelUndoAct(OJoinTableView* pOwner, OTableWindow* pWindow)
        : OQueryTabWinUndoAct(pOwner, STR_QUERY_UNDO_TABWINDELETE, pWindow)
    {
    }
    /** Done at once: the window goes out of the design into the action. */
    void takeOutNow() { takeOut(); }
    void Undo() override { putBack(); }
    void Redo() override { takeOut(); }
};

/** A table window of the query design, shown by its window name (the table's alias). */
class OQueryTableWindow : public OTableWindow
{
public:
    using OTableWindow::OTableWindow;
    rtl::OUString displayName() const override { return windowData()->windowName(); }
};

class OQueryTableConnection : public OTableConnection
{
public:
    using OTableConnection::OTableConnection;
};

class OQueryTableView : public OJoinTableView
{
public:
    using OJoinTableView::OJoinTableView;

    /** Joins the dragged field to the one it was dropped on. */
    void addConnection(const OJoinDragInfo& rSource, const OJoinDragInfo& rDest) override;
    /** The removal is recorded: undo puts the join back. */
    bool removeConnection(OTableConnection* pConnection, bool bDelete) override;
    /** A new window for the table, joined along the foreign keys between its table and those
        shown already; recorded: undo takes it out again, with those joins. */
    OTableWindow* addTableWindow(const rtl::OUString& rComposedName,
                                 const rtl::OUString& rWindowName) override;
    using OJoinTableView::addTableWindow;
    /** The window goes with its joins into an undo action that can put them back. */
    bool removeTableWindow(OTableWindow* pWindow) override;
    void onWindowDeleteKey(OTableWindow* pWindow) override { removeTableWindow(pWindow); }

protected:
    TTableWindowData createWindowData(const rtl::OUString& rComposedName,
                                      const rtl::OUString& rTableName,
                                      const rtl::OUString& rWindowName) override;
    OTableWindow* createTableWindow(const TTableWindowData& pData) override;

private:
    /** A join of the two windows for each foreign key of pReferencing's table on
        pReferenced's table, unless the two are joined already. */
    void joinAlongKeys(OTableWindow* pReferencing, OTableWindow* pReferenced);
};

} // namespace dared
