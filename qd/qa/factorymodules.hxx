#pragma once

// A window's module controller for tests that run the real framework: it makes the module's
// pane, view, tool bar and task panel factories on demand.
#include "frameworktesting.hxx"

#include <framework/basicpanefactory.hxx>
#include <framework/basictoolbarfactory.hxx>
#include <framework/basicviewfactory.hxx>
#include <toolpanel/taskpanelfactory.hxx>

#include <orv/WeakReference.hxx>

#include <map>
#include <string>

namespace qdtest
{
// The module controller of the window: it makes the factory of a resource URL when the
// configuration controller finds none, as the configured one does, and keeps it only weakly:
// the configuration controller holds the factories and they end with it.
class FactoryModules : public cppo::WeakImplHelper<dfw::XModuleController, lang::XInitialization>
{
public:
    explicit FactoryModules(const orv::Reference<orv::XComponentContext>& xContext)
        : mxContext(xContext)
    {
    }
    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        if (rArguments.getLength() > 0)
            rArguments[0] >>= mxController;
    }
    void requestResource(const OUString& rsURL) override
    {
        const std::u16string sKind = rsURL.startsWith(FH::PaneUrlPrefix)        ? u"pane"
                                     : rsURL.startsWith(FH::ViewUrlPrefix)      ? u"view"
                                     : rsURL.startsWith(FH::ToolBarUrlPrefix)   ? u"toolbar"
                                     : rsURL.startsWith(FH::TaskPanelUrlPrefix) ? u"panel"
                                                                                : u"";
        if (sKind.empty() || orv::Reference<orv::XInterface>(maMade[sKind]).is())
            return;
        orv::Reference<lang::XInitialization> xFactory;
        if (sKind == u"pane")
            xFactory = new qd::framework::BasicPaneFactory(mxContext);
        else if (sKind == u"view")
        {
            mpViewFactory = new qd::framework::BasicViewFactory;
            xFactory = mpViewFactory;
        }
        else if (sKind == u"panel")
            xFactory = new qd::framework::TaskPanelFactory;
        else
            xFactory.set(qd::framework::BasicToolBarFactory_createInstance(mxContext), orv::QUERY);
        maMade[sKind] = orv::Reference<orv::XInterface>(xFactory);
        xFactory->initialize({orv::Any(mxController)});
    }
    /** Valid while the window's configuration controller lives. */
    qd::framework::BasicViewFactory* mpViewFactory = nullptr;

private:
    orv::Reference<orv::XComponentContext> mxContext;
    orv::Reference<frame::XController> mxController;
    std::map<std::u16string, orv::WeakReference<orv::XInterface>> maMade;
};

} // namespace qdtest
