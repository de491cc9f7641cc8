// The concrete view shells' accessible document views: the objects of the views below them,
// made for a content window on a client's first request.
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/outlineviewshell.hxx>

#include <controller/drawcontroller.hxx>
#include <view/accdrawdocview.hxx>
#include <view/accoutlineview.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <awtbridge/accwindow.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/frame/XController.hxx>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace frame = com::tav::quor::frame;

namespace qd
{
// Returns an empty reference without a window or a controller, since the view's constructor is
// given both.
orv::Reference<orv::XInterface> DrawViewShell::CreateAccessibleDocumentView(qd::Window* pWindow)
{
    DrawController* pController = GetViewShellBase().GetDrawController();
    if (!pWindow || !pController)
        return nullptr;
    // The counted reference takes hold before Init runs, so references taken and released during
    // initialisation cannot bring the count to zero and destroy the object.
    rtl::Reference<accessibility::AccessibleDrawDocumentView> xView(
        new accessibility::AccessibleDrawDocumentView(
            pWindow, this, orv::Reference<frame::XController>(pController),
            awtbridge::GetAccessibleOfWindow(pWindow->GetAccessibleParentWindow())));
    xView->Init();
    // Going through XAccessible names one base for the conversion to XInterface. The returned
    // reference takes its own count before xView gives up its hold.
    return static_cast<acc::XAccessible*>(xView.get());
}

// Follows the same steps as the draw view's, including holding the object before Init, but makes
// the outline view's object. A change to the order there belongs here too.
orv::Reference<orv::XInterface> OutlineViewShell::CreateAccessibleDocumentView(qd::Window* pWindow)
{
    DrawController* pController = GetViewShellBase().GetDrawController();
    if (!pWindow || !pController)
        return nullptr;
    rtl::Reference<accessibility::AccessibleOutlineView> xView(
        new accessibility::AccessibleOutlineView(
            pWindow, this, orv::Reference<frame::XController>(pController),
            awtbridge::GetAccessibleOfWindow(pWindow->GetAccessibleParentWindow())));
    xView->Init();
    return static_cast<acc::XAccessible*>(xView.get());
}
} // namespace qd
