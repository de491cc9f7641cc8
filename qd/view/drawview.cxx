#include <view/drawview.hxx>

#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>

namespace qd
{
DrawView::DrawView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell)
    : View(*rDocShell.GetDoc(), pOutDev, pViewShell), mrDocShell(rDocShell)
{
}

DrawView::~DrawView() = default;

void DrawView::BlockPageOrderChangedHint(bool bBlock)
{
    if (bBlock)
        ++mnPOCHSmph;
    else if (mnPOCHSmph > 0)
        --mnPOCHSmph;
}
ClientView::ClientView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell)
    : DrawView(rDocShell, pOutDev, pViewShell)
{
}

ClientView::~ClientView() = default;
} // namespace qd
