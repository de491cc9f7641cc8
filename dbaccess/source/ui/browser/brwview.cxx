#include "brwview.hxx"

#include "sbagrid.hxx"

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
    delete m_pGrid;
}

void OrvDataBrowserView::ConstructGrid()
{
    if (m_pGrid)
        return;
    m_pGrid = new QbaGridControl(this);
    m_pGrid->Show();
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
