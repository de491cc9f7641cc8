#include <viewshell/outlineviewshell.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/outlineview.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <slots/slottable.hxx>

namespace qd
{
TYPEINIT1(OutlineViewShell, ViewShell);

QfxInterface* OutlineViewShell::pInterface = nullptr;

namespace
{
// The outline view's command handlers need its text editing, which is not built.
void initInterface() {}
} // namespace

QfxInterface* OutlineViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "OutlineViewShell", &initInterface);
}

OutlineViewShell::OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                   ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_OUTLINE);
    ConnectFrameView(pFrameView);
    if (DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr)
    {
        mpOutlineView = std::make_unique<OutlineView>(*pDocShell, GetContentWindow(), this);
        SetView(mpOutlineView.get());
    }
}

OutlineViewShell::~OutlineViewShell()
{
    SetView(nullptr);
}

QdPage* OutlineViewShell::GetActualPage() const
{
    return mpOutlineView ? mpOutlineView->GetActualPage() : GetFirstSlide();
}

ErrCode OutlineViewShell::ReadOutline(QvStream& rInput, const rtl::OUString& rBaseURL,
                                      EETextFormat eFormat)
{
    if (!mpOutlineView)
        return ERRCODE_IO_GENERAL;
    const ErrCode nError = mpOutlineView->GetOutliner().Read(rInput, rBaseURL, eFormat);
    if (nError != ERRCODE_NONE)
        return nError;
    mpOutlineView->UpdateDocument();
    mpOutlineView->AssignStyles();
    return ERRCODE_NONE;
}

void OutlineViewShell::UpdatePreview(QdPage* pPage, bool bForce)
{
    if (!pPage || pPage->GetPageKind() != PK_STANDARD || pPage->GetModel() != GetDoc())
        return;
    if (!bForce && pPage == mpPreviewPage)
        return;
    mpPreviewPage = pPage;
    ++mnPreviewUpdates;
}

sal_uInt16 OutlineViewShell::PrepareClose(bool bUI, bool bForBrowse)
{
    if (mpOutlineView)
        mpOutlineView->PrepareClose(bUI);
    return ViewShell::PrepareClose(bUI, bForBrowse);
}
} // namespace qd
