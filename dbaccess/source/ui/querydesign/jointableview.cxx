// The join view with its table windows and the connections between them.
#include <querydesign/jointableview.hxx>

namespace dared
{

OTableWindow::OTableWindow(OJoinTableView* pParent, const TTableWindowData& pData)
    : Window(pParent, 0), m_pData(pData)
{
}

OTableWindow::~OTableWindow() = default;

OJoinTableView* OTableWindow::joinView() const
{
    return static_cast<OJoinTableView*>(GetParent());
}

OTableConnection::OTableConnection(OJoinTableView* pView, const TTableConnectionData& pData)
    : m_pView(pView), m_pData(pData)
{
}

OTableConnection::~OTableConnection() = default;

OTableWindow* OTableConnection::sourceWindow() const
{
    const TTableWindowData& pData = m_pData->referencingTableData();
    return pData ? m_pView->findWindow(pData->windowName()) : nullptr;
}

OTableWindow* OTableConnection::destinationWindow() const
{
    const TTableWindowData& pData = m_pData->referencedTableData();
    return pData ? m_pView->findWindow(pData->windowName()) : nullptr;
}

OJoinTableView::OJoinTableView(Window* pParent, WinBits nStyle) : Window(pParent, nStyle) {}

OJoinTableView::~OJoinTableView()
{
    // The connections name the windows, which go with the view's children.
    m_aConnections.clear();
    m_aTableMap.clear();
}

void OJoinTableView::addTableWindow(OTableWindow* pWindow)
{
    m_aTableMap[pWindow->windowData()->windowName()] = pWindow;
}

void OJoinTableView::addConnection(std::unique_ptr<OTableConnection> pConnection)
{
    m_aConnections.push_back(std::move(pConnection));
}

OTableWindow* OJoinTableView::findWindow(const rtl::OUString& rName) const
{
    auto aFind = m_aTableMap.find(rName);
    return aFind == m_aTableMap.end() ? nullptr : aFind->second;
}

OTableConnection* OJoinTableView::findConnection(const OTableWindow* pFrom, const OTableWindow* pTo,
                                                 bool, const OTableConnection* pPrevious) const
{
    bool bFoundPrevious = pPrevious == nullptr;
    for (const std::unique_ptr<OTableConnection>& pConnection : m_aConnections)
    {
        if (!bFoundPrevious)
        {
            bFoundPrevious = pConnection.get() == pPrevious;
            continue;
        }
        const OTableWindow* pSource = pConnection->sourceWindow();
        const OTableWindow* pDest = pConnection->destinationWindow();
        const bool bForward = (!pFrom || pFrom == pSource) && (!pTo || pTo == pDest);
        const bool bBackward = (!pFrom || pFrom == pDest) && (!pTo || pTo == pSource);
        if (bForward || bBackward)
            return pConnection.get();
    }
    return nullptr;
}

} // namespace dared
