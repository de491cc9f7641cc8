/*
 * Lets a test run a real configuration controller while the test itself controls the resources,
 * services and frame around it. startConfigurationController builds the controller and registers
 * one factory for panes and views; what that factory does lands as short strings in a vector the
 * test owns, so order can be compared directly. Services acts as component context and service
 * manager in one object, so a lookup through either role reaches the same creation code.
 * DispatchFrame hands out one EditDocDispatch, through which a test sends states to the registered
 * listeners.
 */
#pragma once

// What the drawing framework's tests share: short names of resource URLs, resource ids made
// from URLs, and a factory that logs what it makes and releases.
#include <framework/configurationcontroller.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/frameworkservices.hxx>

#include <com/tav/quor/drawing/framework/XResource.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qdtest
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dfw = com::tav::quor::drawing::framework;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
using rtl::OUString;
using FH = qd::framework::FrameworkHelper;

inline std::string str(const OUString& s)
{
    // The UTF-8 temporary lives until the end of this statement, long enough for its bytes to be
    // copied. The copy ends at the first NUL, since getStr() gives a plain character pointer.
    return std::string(s.toUtf8().getStr());
}

inline std::string name(const orv::Reference<dfw::XResourceId>& xId)
{
    return str(FH::ResourceIdToString(xId));
}

// Short names for the URLs the cases use.
inline std::string shortName(const OUString& sURL)
{
    // lastIndexOf gives -1 without a slash, and the whole string is then the name.
    // "private:resource/pane/CenterPane" becomes "CenterPane"; a URL ending in a slash gives an
    // empty name.
    const sal_Int32 n = sURL.lastIndexOf(u'/');
    return str(n < 0 ? sURL : sURL.copy(n + 1));
}

inline orv::Reference<dfw::XResourceId> id(const OUString& s)
{
    return FH::CreateResourceId(s);
}
inline orv::Reference<dfw::XResourceId> id(const OUString& s, const OUString& a)
{
    return FH::CreateResourceId(s, a);
}
inline orv::Reference<dfw::XResourceId> id(const OUString& s, const OUString& a, const OUString& b)
{
    return FH::CreateResourceId(s, a, b);
}

// Keeps the id it was made from, which is how TestFactory can still name the resource when it is
// released.
class TestResource : public cppo::WeakImplHelper<dfw::XResource>
{
public:
    TestResource(const orv::Reference<dfw::XResourceId>& xId, bool bAnchorOnly)
        : mxId(xId), mbAnchorOnly(bAnchorOnly)
    {
    }
    orv::Reference<dfw::XResourceId> getResourceId() override { return mxId; }
    bool isAnchorOnly() override { return mbAnchorOnly; }

private:
    orv::Reference<dfw::XResourceId> mxId;
    bool mbAnchorOnly;
};

// Makes resources and writes "+name" and "-name" into a shared log.
class TestFactory : public cppo::WeakImplHelper<dfw::XResourceFactory>
{
public:
    // The log is held by reference, so the vector must outlive every holder of this
    // reference-counted factory. The names in aAnchorOnly are short names as shortName gives them,
    // not whole URLs.
    explicit TestFactory(std::vector<std::string>& rLog, std::set<std::string> aAnchorOnly = {})
        : maAnchorOnly(std::move(aAnchorOnly)), mrLog(rLog)
    {
    }
    orv::Reference<dfw::XResource>
    createResource(const orv::Reference<dfw::XResourceId>& xId) override
    {
        const std::string sName = shortName(xId->getResourceURL());
        // Counted before the outcome is decided, so failed and throwing calls are attempts too.
        ++mnAttempts;
        // Planned failures come before the disposed check. With mnFailures at 2 and mbDisposed
        // set, two calls log "!name" and return nothing, and the third throws without a log entry.
        if (mnFailures > 0)
        {
            --mnFailures;
            mrLog.push_back("!" + sName);
            return {};
        }
        if (mbDisposed)
            throw lang::DisposedException(u"gone", static_cast<cppo::OWeakObject*>(this));
        mrLog.push_back("+" + sName);
        return new TestResource(xId, maAnchorOnly.count(sName) != 0);
    }
    void releaseResource(const orv::Reference<dfw::XResource>& xResource) override
    {
        // The name comes from the resource's own id, so the resource passed in must not be null.
        mrLog.push_back("-" + shortName(xResource->getResourceId()->getResourceURL()));
    }
    // How many of the next createResource calls return an empty reference; each such call lowers
    // it by one.
    int mnFailures = 0;
    int mnAttempts = 0;
    // Affects createResource only; a release is still logged while this is set.
    bool mbDisposed = false;
    // Looked up at creation and copied into the resource, so a later change leaves existing
    // resources as they were.
    std::set<std::string> maAnchorOnly;

private:
    std::vector<std::string>& mrLog;
};

// The frame's dispatch object of ".orv:EditDoc": logs registrations, reports states.
class EditDocDispatch : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    void dispatch(const com::tav::quor::util::URL&,
                  const orv::Sequence<beans::PropertyValue>&) override
    {
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>& x,
                           const com::tav::quor::util::URL& rURL) override
    {
        // Duplicates are kept: a listener added twice is told twice by report().
        maListeners.push_back(x);
        maLog.push_back("add " + str(rURL.Complete));
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>& x,
                              const com::tav::quor::util::URL& rURL) override
    {
        // Drops every entry equal to x, so one removal undoes repeated additions. The log gets its
        // line even if x was not registered.
        maListeners.erase(std::remove(maListeners.begin(), maListeners.end(), x),
                          maListeners.end());
        maLog.push_back("remove " + str(rURL.Complete));
    }
    void report(bool bEnabled, const orv::Any& rState)
    {
        frame::FeatureStateEvent aEvent;
        aEvent.FeatureURL.Complete = u".orv:EditDoc";
        aEvent.IsEnabled = bEnabled;
        aEvent.State = rState;
        // Walks a copy, because a listener may add or remove itself inside statusChanged and so
        // invalidate iterators of maListeners. The copy also holds references, and a listener
        // removed during the round is still told in it.
        for (const auto& x : std::vector(maListeners))
            x->statusChanged(aEvent);
    }
    std::vector<orv::Reference<frame::XStatusListener>> maListeners;
    std::vector<std::string> maLog;
};

// A frame whose dispatcher serves ".orv:EditDoc" (while it has one).
class DispatchFrame : public cppo::WeakImplHelper<frame::XFrame, frame::XDispatchProvider>
{
public:
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return true; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    orv::Reference<frame::XDispatch> queryDispatch(const com::tav::quor::util::URL& rURL,
                                                   const OUString&, sal_Int32) override
    {
        // The URL must match exactly; any other command gets no dispatch even while the dispatcher
        // is there.
        if (!mbHasDispatcher || rURL.Complete != u".orv:EditDoc")
            return {};
        return mxDispatch.get();
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    // Read at each query, so switching it off leaves listeners that are already registered in
    // place.
    bool mbHasDispatcher = true;
    // The same object answers every query, so a test can read its log and call report() on it
    // directly.
    rtl::Reference<EditDocDispatch> mxDispatch = new EditDocDispatch;
};

/** A configuration controller of the frame controller whose panes and views the factory
    makes. */
inline rtl::Reference<qd::framework::ConfigurationController>
startConfigurationController(const orv::Reference<dfw::XControllerManager>& xFrameController,
                             const orv::Reference<dfw::XResourceFactory>& xFactory)
{
    rtl::Reference<qd::framework::ConfigurationController> xController(
        new qd::framework::ConfigurationController);
    // The frame controller travels as the single initialization argument, wrapped in an Any.
    orv::Sequence<orv::Any> aArgs(1);
    aArgs.getArray()[0] <<= xFrameController;
    xController->initialize(aArgs);
    // The cast picks one base as the starting point of the query. QUERY_THROW turns a lacking
    // interface into an exception here instead of a null reference used below.
    const orv::Reference<dfw::XResourceFactoryManager> xFactories(
        static_cast<cppo::OWeakObject*>(xController.get()), orv::QUERY_THROW);
    // Both patterns lead to the same factory, so panes and views appear in one log in the order
    // they are made. Resources with other URL prefixes get no factory here.
    xFactories->addResourceFactory(u"private:resource/pane/*", xFactory);
    xFactories->addResourceFactory(u"private:resource/view/*", xFactory);
    return xController;
}
// Accepts any request and does nothing. It needs XInitialization because Services queries each
// object it makes for that interface with QUERY_THROW.
class NoModules : public cppo::WeakImplHelper<dfw::XModuleController, lang::XInitialization>
{
public:
    void requestResource(const OUString&) override {}
    void initialize(const orv::Sequence<orv::Any>&) override {}
};

// The services a window's controller asks for: the module's configuration controller and a
// module controller (by default one that knows no factories), or none of them.
class Services : public cppo::WeakImplHelper<lang::XMultiComponentFactory, orv::XComponentContext>
{
public:
    using ModulesMaker = std::function<orv::Reference<orv::XInterface>(Services&)>;
    // With bSupply false, requests go straight to the fallback, or yield null if there is none. An
    // empty aMakeModules selects NoModules.
    explicit Services(bool bSupply, ModulesMaker aMakeModules = {})
        : mbSupply(bSupply), maMakeModules(std::move(aMakeModules))
    {
    }
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const OUString& rsName,
                              const orv::Reference<orv::XComponentContext>& xContext) override
    {
        // Takes the same path with no arguments, so an object made this way is initialized too,
        // with an empty sequence.
        return createInstanceWithArgumentsAndContext(rsName, {}, xContext);
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const OUString& rsName,
                                          const orv::Sequence<orv::Any>& rArguments,
                                          const orv::Reference<orv::XComponentContext>&) override
    {
        orv::Reference<orv::XInterface> xObject;
        // The new controller gets this object as its context, not the one the caller passed, so
        // its own lookups come back here.
        if (mbSupply && rsName == u"com.tav.quor.drawing.framework.ConfigurationController")
            xObject = qd::framework::ConfigurationController_createInstance(this);
        else if (mbSupply && rsName == u"com.tav.quor.drawing.framework.ModuleController")
            xObject = maMakeModules ? maMakeModules(*this)
                                    : static_cast<cppo::OWeakObject*>(new NoModules);
        // Only objects made here are initialized here; the fallback's manager receives the
        // arguments itself. If maMakeModules returns null, the request also moves on to the
        // fallback.
        if (xObject.is())
            orv::Reference<lang::XInitialization>(xObject, orv::QUERY_THROW)
                ->initialize(rArguments);
        else if (mxFallback.is())
            xObject = mxFallback->getServiceManager()->createInstanceWithArgumentsAndContext(
                rsName, rArguments, mxFallback);
        return xObject;
    }
    /** What this context does not supply comes from the fallback (an office's context). */
    void SetFallback(const orv::Reference<orv::XComponentContext>& xFallback)
    {
        // Objects the fallback creates get the fallback as their context, so they do not see this
        // one.
        mxFallback = xFallback;
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
    // Answers with an empty Any even when a fallback is set; the fallback serves object creation
    // only.
    orv::Any getValueByName(const OUString&) override { return {}; }
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override { return this; }

private:
    bool mbSupply;
    ModulesMaker maMakeModules;
    orv::Reference<orv::XComponentContext> mxFallback;
};
} // namespace qdtest
