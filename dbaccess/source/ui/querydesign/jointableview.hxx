// The view on which table windows lie and connection lines join them; the relation and query
// designs build on it. Here: the windows by name, the connections, and finding the connection
// of two windows.

#pragma once

#include <querydesign/tableconnectiondata.hxx>

#include <guikit/window.hxx>

#include <map>
#include <memory>
#include <vector>

namespace dared
{

class OJoinTableView;

/** A table window: a table of the design, shown by the name its data carries. */
class OTableWindow : public Window
{
public:
    OTableWindow(OJoinTableView* pParent, const TTableWindowData& pData);
    ~OTableWindow() override;

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> tableObject() const
    {
        return m_pData->tableObject();
    }
    /** The name the window shows. */
    virtual rtl::OUString displayName() const = 0;
    const TTableWindowData& windowData() const { return m_pData; }
    OJoinTableView* joinView() const;

private:
    TTableWindowData m_pData;
};

/** A connection line between two table windows of the view. */
class OTableConnection
{
public:
    OTableConnection(OJoinTableView* pView, const TTableConnectionData& pData);
    virtual ~OTableConnection();
    const TTableConnectionData& connectionData() const { return m_pData; }
    /** The windows of the referencing and the referenced table; null when not on the view. */
    OTableWindow* sourceWindow() const;
    OTableWindow* destinationWindow() const;

private:
    OJoinTableView* m_pView;
    TTableConnectionData m_pData;
};

class OJoinTableView : public Window
{
public:
    typedef std::map<rtl::OUString, OTableWindow*> OTableWindowMap;

    explicit OJoinTableView(Window* pParent, WinBits nStyle = 0);
    ~OJoinTableView() override;

    /** The windows by name, in name order; the view owns them. */
    const OTableWindowMap& tableWindowMap() const { return m_aTableMap; }
    OTableWindowMap* tableWindowMapPtr() { return &m_aTableMap; }
    /** Puts a window (a child of the view) on the view under the name of its data. */
    void addTableWindow(OTableWindow* pWindow);
    /** Takes the connection (the view owns it). */
    void addConnection(std::unique_ptr<OTableConnection> pConnection);
    const std::vector<std::unique_ptr<OTableConnection>>& connectionList() const
    {
        return m_aConnections;
    }

    /** The first connection after pPrevious (from the start without) joining the two windows
        in either order; a null window matches any. The relation view shows every connection
        as it is, so bSkipHidden changes nothing here. */
    OTableConnection* findConnection(const OTableWindow* pFrom, const OTableWindow* pTo,
                                     bool bSkipHidden = false,
                                     const OTableConnection* pPrevious = nullptr) const;

    OTableWindow* findWindow(const rtl::OUString& rName) const;

private:
    OTableWindowMap m_aTableMap;
    std::vector<std::unique_ptr<OTableConnection>> m_aConnections;
};

} // namespace dared
