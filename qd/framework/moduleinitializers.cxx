// The modules each kind of document window starts on its drawing framework: drawing, normal
// presentation and slide show windows.

#include <viewshell/frameworkaccess.hxx>

#include <framework/centerviewfocusmodule.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/readonlymodeobserver.hxx>
#include <framework/resourcemanager.hxx>
#include <framework/shellstackguard.hxx>
#include <framework/toolbarmodule.hxx>
#include <framework/viewtabbarmodule.hxx>

#include <rtl/ref.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;

namespace
{
// A module lives on as a listener of the configuration controller; one that registered
// nothing goes with this reference.
void start(cppo::OWeakObject* pModule)
{
    // A new module has a reference count of zero. This reference raises it to one and drops it
    // again at the end of the function, which deletes the module unless something else acquired it
    // meanwhile. Callers must therefore not use the pointer after start().
    const orv::Reference<orv::XInterface> xModule(pModule);
}
} // namespace

void InitializeDrawModules(const orv::Reference<frame::XController>& rxController)
{
    start(new CenterViewFocusModule(rxController));
    start(new SlideSorterModule(rxController, FrameworkHelper::LeftDrawPaneUrl));
    start(new ToolBarModule(rxController));
}

void InitializeBrevantModules(const orv::Reference<frame::XController>& rxController)
{
    start(new CenterViewFocusModule(rxController));
    start(new ViewTabBarModule(rxController,
                               FrameworkHelper::CreateResourceId(FrameworkHelper::ViewTabBarUrl,
                                                                 FrameworkHelper::CenterPaneUrl)));
    // The same module class serves drawings too; only the pane URL differs, so the sorter goes to
    // the pane of this kind of window.
    start(new SlideSorterModule(rxController, FrameworkHelper::LeftBrevantPaneUrl));

    // Held by a named reference instead of start(), because the manager is still needed below: it
    // is given its main views and then handed to the read-only observer.
    const rtl::Reference<ResourceManager> xTaskPaneManager(new ResourceManager(
        rxController, FrameworkHelper::CreateResourceId(FrameworkHelper::TaskPaneViewUrl,
                                                        FrameworkHelper::RightPaneUrl)));
    // Each of these four main views is registered with the manager of the task pane. The loop runs
    // over pointers, so the URL strings are not copied.
    for (const rtl::OUString* pURL :
         {&FrameworkHelper::BrevantViewUrl, &FrameworkHelper::NotesViewUrl,
          &FrameworkHelper::HandoutViewUrl, &FrameworkHelper::SlideSorterViewUrl})
        xTaskPaneManager->AddActiveMainView(*pURL);
    start(new LocalReadOnlyModeObserver(rxController, xTaskPaneManager));

    start(new ToolBarModule(rxController));
    start(new ShellStackGuard(rxController));
}

void InitializePresentationModules(const orv::Reference<frame::XController>& rxController)
{
    start(new CenterViewFocusModule(rxController));
}
} // namespace qd::framework
