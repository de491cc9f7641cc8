// The view shell of a slide show in a pane: its command interface, the show taking over the shell,
// and painting left to the show.

#include <drawviewsh/presentationviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <slideshow/slideshow.hxx>
#include <slots/slottable.hxx>
#include <viewshell/window.hxx>

namespace qd
{
TYPEINIT1(PresentationViewShell, DrawViewShell);

QfxInterface* PresentationViewShell::pInterface = nullptr;

namespace
{
// While a show runs only its own commands reach the document, so this shell binds none.
void presentationInitInterface() {}

constexpr sal_uInt16 CREATE_MODE_EMBEDDED = 0;
constexpr sal_uInt16 ASPECT_CONTENT = 1;

DrawDocShell* embeddedDocShell(const ViewShell& rShell)
{
    QdDrawDocument* pDoc = rShell.GetDoc();
    DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
    return pDocShell && pDocShell->GetCreateMode() == CREATE_MODE_EMBEDDED ? pDocShell : nullptr;
}
} // namespace

QfxInterface* PresentationViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "PresentationViewShell",
                                    &presentationInitInterface);
}

PresentationViewShell::PresentationViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                             ::Window* pParentWindow, FrameView* pFrameView)
    : DrawViewShell(pFrame, rBase, pParentWindow, PK_STANDARD, pFrameView)
{
    if (const DrawDocShell* pDocShell = embeddedDocShell(*this))
        maOldVisArea = pDocShell->GetVisArea(ASPECT_CONTENT);
    SetShellType(ST_PRESENTATION);
}

PresentationViewShell::~PresentationViewShell()
{
    if (DrawDocShell* pDocShell = embeddedDocShell(*this);
        pDocShell && maOldVisArea.Right() != RECT_EMPTY && maOldVisArea.Bottom() != RECT_EMPTY)
        pDocShell->SetVisArea(maOldVisArea);
}

void PresentationViewShell::CompleteShowSetup(FrameView* pFrameView)
{
    Init(true);
    if (pFrameView)
        ConnectFrameView(pFrameView);
    SetRulersVisible(false);
    WriteFrameViewData();
    if (::Window* pWin = GetActiveWindow())
        pWin->GrabFocus();
}

void PresentationViewShell::Paint(const Rectangle&, qd::Window*)
{
    const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(GetDoc());
    if (xShow.is() && xShow->isShowRunning())
        xShow->Paint();
}
} // namespace qd
