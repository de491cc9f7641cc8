// Makes the two panes, each in a dialog list box that scrolls when the task pane is smaller than
// the pane's minimum size.

#include <toolpanel/animationpanes.hxx>

#include <animpane/customanimationpane.hxx>
#include <animpane/dialoglistbox.hxx>
#include <animpane/slidetransitionpane.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <guikit/mapmod.hxx>

namespace qd
{
namespace
{
// Wraps a task pane's content in a scrolling host. Both factories pass makeHost their pane's type,
// its minimum size and a lambda that constructs it; makeHost builds the host first, because the
// pane needs it as parent, and then gives the pane to it.
constexpr WinBits HOST_STYLE = 0x10000101;

template <class Pane, class Make>
std::unique_ptr<Control> makeHost(::Window* pParent, ViewShellBase& rBase, const Size& rUnits,
                                  Make aMake)
{
    // Without a document shell the caller gets null instead of a pane, and has to allow for that.
    if (!rBase.GetDocShell())
        return nullptr;
    auto pHost = std::make_unique<DialogListBox>(pParent, HOST_STYLE);
    const Point aMin =
        pHost->LogicToPixel(Point(rUnits.Width(), rUnits.Height()), MapMode(MAP_APPFONT));
    const Size aMinSize(aMin.X(), aMin.Y());
    std::unique_ptr<Pane> pPane = aMake(pHost.get(), aMinSize);
    pPane->Show();
    // The title is read before the move below, which leaves pPane empty.
    const rtl::OUString aText = pPane->GetText();
    pHost->SetChildWindow(std::move(pPane), aMinSize);
    pHost->SetText(aText);
    return pHost;
}
} // namespace

std::unique_ptr<Control> CreateCustomAnimationPane(::Window* pParent, ViewShellBase& rBase)
{
    // The size is in application-font units; makeHost turns it into pixels.
    return makeHost<CustomAnimationPane>(
        pParent, rBase, Size(80, 288),
        [&rBase](::Window* pHost, const Size& rMin)
        { return std::make_unique<CustomAnimationPane>(pHost, rBase, rMin); });
}

std::unique_ptr<Control> CreateSlideTransitionPane(::Window* pParent, ViewShellBase& rBase)
{
    return makeHost<SlideTransitionPane>(
        pParent, rBase, Size(72, 236),
        [&rBase](::Window* pHost, const Size& rMin)
        { return std::make_unique<SlideTransitionPane>(pHost, rBase, rMin, rBase.GetDocument()); });
}
} // namespace qd
