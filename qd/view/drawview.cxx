#include <view/drawview.hxx>

#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>

#include <shapekit/svdhint.hxx>

namespace qd
{
DrawView::DrawView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell)
    : View(*rDocShell.GetDoc(), pOutDev, pViewShell), mrDocShell(rDocShell)
{
}

DrawView::~DrawView() = default;

void DrawView::SuspendPageOrderHints(bool bBlock)
{
    if (bBlock)
        ++mnPOCHSmph;
    else if (mnPOCHSmph > 0)
        --mnPOCHSmph;
}

void DrawView::MakeVisible(const Rectangle& rRect, ::Window& rWin)
{
    if (rRect.IsEmpty())
        return;
    if (auto* pShell = dynamic_cast<DrawViewShell*>(GetViewShell()))
        pShell->MakeVisible(rRect, rWin);
}

const QdrObject* DrawView::GetMaxToBtmObj(const QdrObject* pObj) const
{
    const auto* pPage = pObj ? dynamic_cast<const QdPage*>(pObj->GetPage()) : nullptr;
    if (!pPage || !pPage->IsMasterPage())
        return nullptr;
    return pPage->GetPresObj(PRESOBJ_BACKGROUND);
}

void DrawView::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    auto* pShell = dynamic_cast<DrawViewShell*>(GetViewShell());
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    if (pShell && pHint)
    {
        switch (pHint->GetKind())
        {
        case HINT_PAGEORDERCHG:
            if (mnPOCHSmph == 0)
                pShell->RebuildPageTabs();
            break;
        case HINT_LAYERCHG:
        case HINT_LAYERORDERCHG:
            pShell->RebuildLayerTabs();
            break;
        case HINT_SWITCHTOPAGE:
            // Handout first, then each slide before its notes page.
            if (const auto* pPage = dynamic_cast<const QdPage*>(pHint->GetPage());
                pPage && !pPage->IsMasterPage() && pPage != pShell->GetActualPage())
                pShell->SwitchPage(sal_uInt16((pPage->GetPageNum() - 1) / 2));
            break;
        default:
            break;
        }
    }
    View::Notify(rBC, rHint);
}
ClientView::ClientView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell)
    : DrawView(rDocShell, pOutDev, pViewShell)
{
}

ClientView::~ClientView() = default;

void ClientView::InvalidateOneWin(::Window& rWin, const Rectangle& rRect)
{
    CompleteRedraw(&rWin, rRect);
}

void ClientView::InvalidateOneWin(::Window& rWin)
{
    CompleteRedraw(&rWin, Rectangle());
}
} // namespace qd
