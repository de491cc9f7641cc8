// The relation design's drawing area: one table window per table of the connection, removed
// after a question (or without one when the table is dropped in the database), and relations
// whose removal drops their foreign key in the database first.

#pragma once

#include <querydesign/jointableview.hxx>

#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <rtl/ref.hxx>

#include <utility>

namespace dared
{

/** A table window of the relation design, shown by its table's composed name. */
class ORelationTableWindow : public OTableWindow
{
public:
    using OTableWindow::OTableWindow;
    rtl::OUString displayName() const override { return windowData()->composedName(); }
};

/** A relation as drawn: its lines, and at their ends the marks of its cardinality ("1" at a
    side whose fields are its table's primary key, "n" at the other). */
class ORelationTableConnection : public OTableConnection
{
public:
    using OTableConnection::OTableConnection;
    /** The marks at the source and at the destination end; empty for none. */
    static std::pair<rtl::OUString, rtl::OUString> marks(ERelationCardinality eCardinality);
    /** The line the marks are written at: the topmost valid one; null without one. */
    const OConnectionLine* markedLine() const;
    void draw(OutputDevice& rDevice) override;
};

class ORelationTableView : public OJoinTableView
{
public:
    static constexpr sal_uInt16 STR_QUERY_REL_DELETE_WINDOW = 19533;
    static constexpr const char* HID_CTL_RELATIONTAB = "38920";

    explicit ORelationTableView(Window* pParent);
    ~ORelationTableView() override;

    /** Listens at the connection's tables: a table dropped there leaves the design. */
    void listenToTables();
    /** Asks first (unless the database dropped the table); the undo history goes. */
    bool removeTableWindow(OTableWindow* pWindow) override;
    /** The relation's foreign key is dropped in the database first; when it refuses, the
        error is shown and the line stays. */
    bool removeConnection(OTableConnection* pConnection, bool bDelete) override;
    /** A table of that name was dropped in the database. */
    void tableDropped(const rtl::OUString& rName);
    bool canAddTable() const override;

protected:
    OTableWindow* createTableWindow(const TTableWindowData& pData) override;
    /** Delete in a window's field list: the window and its relations go, after the question. */
    void onWindowDeleteKey(OTableWindow* pWindow) override { removeTableWindow(pWindow); }
    bool allowsQueries() const override { return false; }

private:
    void clearUndoAndInvalidate();

    rtl::Reference<cppo::OWeakObject> m_pContainerListener;
    com::tav::quor::orv::Reference<com::tav::quor::container::XContainer> m_xTables;
    bool m_bInRemove = false;
};

} // namespace dared
