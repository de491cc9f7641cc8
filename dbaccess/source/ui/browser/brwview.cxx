#include "brwview.hxx"

#include "sbagrid.hxx"

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <guikit/treelist.hxx>

namespace dared
{

OrvDataBrowserView::OrvDataBrowserView(
    Window* pParent, IController& rController,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
    : ODataView(pParent, rController, xORB)
{
}

OrvDataBrowserView::~OrvDataBrowserView()
{
    m_pGrid = nullptr;
    if (m_xGridControl.is())
        m_xGridControl->dispose(); // the peer deletes the grid window
    if (const com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> xContainer{
            m_xControlContainer, com::tav::quor::orv::QUERY};
        xContainer.is())
        xContainer->dispose();
}

void OrvDataBrowserView::ConstructGrid(
    const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel>& xModel)
{
    if (m_xGridControl.is())
        return;
    m_xGridControl = new QbaXGridControl(getORB());
    m_xGridControl->setModel(xModel);
    m_xGridControl->createPeer({}, ZAVOrvHelper::GetInterface(this));
    m_xControlContainer = ZAVOrvHelper::CreateControlContainer();
    rtl::OUString aName;
    if (const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> xProps{
            xModel, com::tav::quor::orv::QUERY};
        xProps.is())
        xProps->getPropertyValue(u"Name") >>= aName;
    m_xControlContainer->addControl(aName, m_xGridControl.get());
    if (QbaXGridPeer* pPeer = QbaXGridPeer::peerFromInterface(m_xGridControl->getPeer()))
        m_pGrid = pPeer->GetAs<QbaGridControl>();
    Resize();
}

void OrvDataBrowserView::setTreeView(QvTreeListBox* pTree)
{
    m_pTree = pTree;
    Resize();
}

void OrvDataBrowserView::resizeDocumentView(Rectangle& rPlayground)
{
    Point aPos = rPlayground.TopLeft();
    Size aSize = rPlayground.GetSize();
    if (m_pTree && m_pTree->IsVisible())
    {
        const long nTree = std::min(TREE_WIDTH, aSize.Width());
        m_pTree->SetPosSizePixel(aPos, Size(nTree, aSize.Height()));
        aPos.X() += nTree;
        aSize.Width() -= nTree;
    }
    if (m_pGrid)
        m_pGrid->SetPosSizePixel(aPos, aSize);
}

} // namespace dared
