#include "brwview.hxx"

#include "sbagrid.hxx"

#include <awtbridge/orvhelper.hxx>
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
}

void OrvDataBrowserView::ConstructGrid(
    const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel>& xModel)
{
    if (m_xGridControl.is())
        return;
    m_xGridControl = new QbaXGridControl(getORB());
    m_xGridControl->setModel(xModel);
    m_xGridControl->createPeer({}, ZAVOrvHelper::GetInterface(this));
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
