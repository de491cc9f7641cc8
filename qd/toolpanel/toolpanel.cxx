// The tool panel: its titled controls with their focus links, and the arrangement that
// stacks the titles before the active panel at the top and those after it at the bottom.

#include <toolpanel/toolpanel.hxx>

#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/focuslinktable.hxx>
#include <toolpanel/taskpaneviewshell.hxx>

#include <guikit/wall.hxx>

namespace qd::toolpanel
{
// Keeps the titled controls of a task pane in one stack and gives the active one the room the
// other titles leave. AddControl wraps each factory in a TitledControl, ties it into the shared
// focus links and hands it to the container, whose active index drives both layout and focus. Size
// changes arrive at Resize, and requests from nodes below climb the parent chain to RequestResize;
// both end in Rearrange. PaneWrapper lets a plain window take part in such a tree as a node.
ToolPanel::ToolPanel(::Window* pParentWindow, TaskPaneViewShell* pViewShell)
    : Control(pParentWindow, WB_DIALOGCONTROL), TreeNode(nullptr), mpViewShell(pViewShell)
{
    SetAccessibleName(rtl::OUString(u"Task Pane"));
    ProvideAccessibleObject(this);
}

ToolPanel::~ToolPanel()
{
    // The children go while this object is still a whole ToolPanel, so one that calls its parent
    // on the way out still reaches the overrides here.
    GetControlContainer().DeleteChildren();
}

sal_uInt32 ToolPanel::AddControl(std::unique_ptr<ControlFactory> pFactory,
                                 const rtl::OUString& rsTitle, const std::string& rsHelpId,
                                 TitledControl::ClickHandler aClickHandler)
{
    auto pTitled = std::make_unique<TitledControl>(
        this, std::move(pFactory), rsTitle, std::move(aClickHandler), TitleBar::TBT_CONTROL_TITLE);
    ControlContainer& rContainer = GetControlContainer();
    FocusLinkTable& rLinks = FocusLinkTable::Instance();
    ::Window* pFocusWindow = GetParent() ? GetParent()->GetParent() : nullptr;
    if (pFocusWindow)
    {
        if (rContainer.GetControlCount() == 1)
            rLinks.AddDownLink(pFocusWindow, pTitled.get());
        rLinks.AddUpLink(pTitled.get(), pFocusWindow);
    }
    if (rContainer.GetControlCount() > 0)
    {
        ::Window* pFirst = rContainer.GetControl(rContainer.GetFirstIndex(true))->GetWindow();
        ::Window* pLast = rContainer.GetControl(rContainer.GetLastIndex(true))->GetWindow();
        // The new title is not in the container yet, so first and last still name the old ends.
        // With A and B present and C coming, the wrap links between A and B go, then Up on A leads
        // to C and Down on C leads to A.
        rLinks.DropLinks(pFirst, pLast);
        rLinks.DropLinks(pLast, pFirst);
        rLinks.AddLink(pFirst, pTitled.get(), KeyCode(KEY_UP));
        rLinks.AddLink(pTitled.get(), pFirst, KeyCode(KEY_DOWN));
    }
    pTitled->SetHelpId(rsHelpId);
    return rContainer.AddControl(std::move(pTitled));
}

TaskPaneShellManager* ToolPanel::GetShellManager()
{
    return mpViewShell ? mpViewShell->GetShellManager() : nullptr;
}

void ToolPanel::Resize()
{
    Control::Resize();
    Rearrange();
}

void ToolPanel::GetFocus()
{
    Control::GetFocus();
    ControlContainer& rContainer = GetControlContainer();
    TreeNode* pTarget = rContainer.GetControl(rContainer.GetActiveControlIndex());
    // Without an active control the first one stands in; an empty panel keeps the focus itself.
    if (!pTarget)
        pTarget = rContainer.GetControl(rContainer.GetFirstIndex());
    if (::Window* pWindow = pTarget ? pTarget->GetWindow() : nullptr)
        pWindow->GrabFocus();
}

void ToolPanel::RequestResize()
{
    Invalidate();
    Rearrange();
}

void ToolPanel::Rearrange()
{
    ControlContainer& rContainer = GetControlContainer();
    if (mbRearrangeActive || rContainer.GetVisibleControlCount() == 0)
    {
        SetBackground(Wallpaper(Color(guikit::look::FACE)));
        return;
    }
    // Moving a child can make it ask for a new layout, which climbs back to this method; the flag
    // ends that inner call early.
    mbRearrangeActive = true;
    SetBackground();
    Rectangle aArea(Point(0, 0), GetOutputSizePixel());
    const sal_Int32 nWidth = aArea.GetWidth();
    const sal_uInt32 nActive = rContainer.GetActiveControlIndex();
    const sal_uInt32 nCount = rContainer.GetControlCount();
    // The titles before the active panel from the top.
    for (sal_uInt32 i = rContainer.GetFirstIndex(); i < nActive && i < nCount;
         i = rContainer.GetNextIndex(i))
        if (TreeNode* pControl = rContainer.GetControl(i))
        {
            const sal_Int32 nHeight = pControl->GetPreferredHeight(nWidth);
            pControl->GetWindow()->SetPosSizePixel(aArea.TopLeft(), Size(nWidth, nHeight));
            aArea.Top() += nHeight;
        }
    // Those after it from the bottom.
    for (sal_uInt32 i = rContainer.GetLastIndex(); i < nCount && i != nActive;
         i = rContainer.GetPreviousIndex(i))
        if (TreeNode* pControl = rContainer.GetControl(i))
        {
            const sal_Int32 nHeight = pControl->GetPreferredHeight(nWidth);
            // The bottom edge is inclusive, hence the + 1. With a height of 400, titles of 20 and
            // index 2 active of five, titles 0 and 1 start at 0 and 20, titles 4 and 3 at 380 and
            // 360, and the active panel gets 320 from y 40.
            pControl->GetWindow()->SetPosSizePixel(
                Point(aArea.Left(), aArea.Bottom() - nHeight + 1), Size(nWidth, nHeight));
            aArea.Bottom() -= nHeight;
        }
    if (TreeNode* pActive = rContainer.GetControl(nActive))
        pActive->GetWindow()->SetPosSizePixel(aArea.TopLeft(),
                                              Size(nWidth, std::max<long>(0, aArea.GetHeight())));
    mbRearrangeActive = false;
}

PaneWrapper::PaneWrapper(TreeNode* pParent, std::unique_ptr<::Window> pPane,
                         const Size& rPreferredSize)
    : TreeNode(pParent), mpPane(std::move(pPane)), maPreferredSize(rPreferredSize)
{
    // Expansion is read from the window's visibility, so a wrapper with a pane counts as expanded
    // as soon as it is built.
    if (mpPane)
        mpPane->Show();
}

PaneWrapper::~PaneWrapper() = default;
} // namespace qd::toolpanel
