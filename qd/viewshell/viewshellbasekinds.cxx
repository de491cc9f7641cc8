#include <ViewShellBaseKinds.hxx>

#include <UpdateLockManager.hxx>
#include <framework/FrameworkHelper.hxx>

#include <appframe/request.hxx>

using qd::framework::FrameworkHelper;

namespace qd
{
TYPEINIT1(GraphicViewShellBase, ViewShellBase);
TYPEINIT1(BrevantViewShellBase, ViewShellBase);
TYPEINIT1(OutlineViewShellBase, BrevantViewShellBase);
TYPEINIT1(SlideSorterViewShellBase, BrevantViewShellBase);
TYPEINIT1(PresentationViewShellBase, ViewShellBase);

namespace
{
constexpr sal_uInt16 SID_LEFT_PANE_DRAW = 27415;
// What a drawing document has no use for.
constexpr sal_uInt16 aPresentationOnlySlots[] = {27010, 27011, 27069, 27070,
                                                 27416, 27417, 27421, 27430};
} // namespace

GraphicViewShellBase::GraphicViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : ViewShellBase(pFrame, pDocument)
{
}

GraphicViewShellBase::~GraphicViewShellBase() = default;

void GraphicViewShellBase::Execute(QfxRequest& rRequest)
{
    for (sal_uInt16 nSlot : aPresentationOnlySlots)
        if (rRequest.GetSlot() == nSlot)
        {
            rRequest.Ignore();
            return;
        }
    ViewShellBase::Execute(rRequest);
}

rtl::OUString GraphicViewShellBase::GetFirstViewURL()
{
    return FrameworkHelper::GraphicViewUrl;
}

BrevantViewShellBase::BrevantViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : ViewShellBase(pFrame, pDocument)
{
}

BrevantViewShellBase::~BrevantViewShellBase() = default;

void BrevantViewShellBase::Execute(QfxRequest& rRequest)
{
    if (rRequest.GetSlot() == SID_LEFT_PANE_DRAW)
        rRequest.Ignore();
    else
        ViewShellBase::Execute(rRequest);
}

rtl::OUString BrevantViewShellBase::GetFirstViewURL()
{
    return rtl::OUString();
}

OutlineViewShellBase::OutlineViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : BrevantViewShellBase(pFrame, pDocument)
{
}

OutlineViewShellBase::~OutlineViewShellBase() = default;

rtl::OUString OutlineViewShellBase::GetFirstViewURL()
{
    return FrameworkHelper::OutlineViewUrl;
}

SlideSorterViewShellBase::SlideSorterViewShellBase(QfxViewFrame* pFrame, QdDrawDocument* pDocument)
    : BrevantViewShellBase(pFrame, pDocument)
{
}

SlideSorterViewShellBase::~SlideSorterViewShellBase() = default;

rtl::OUString SlideSorterViewShellBase::GetFirstViewURL()
{
    return FrameworkHelper::SlideSorterViewUrl;
}

PresentationViewShellBase::PresentationViewShellBase(QfxViewFrame* pFrame,
                                                     QdDrawDocument* pDocument)
    : ViewShellBase(pFrame, pDocument)
{
    GetUpdateLockManager()->Disable();
}

PresentationViewShellBase::~PresentationViewShellBase() = default;

rtl::OUString PresentationViewShellBase::GetFirstViewURL()
{
    return FrameworkHelper::PresentationViewUrl;
}
} // namespace qd
