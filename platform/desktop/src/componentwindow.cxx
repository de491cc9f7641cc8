// The frame a loader puts a component into: the top window as its container with the bars of the
// component's module, the component's window in the rest.
#include "componentwindow.hxx"
#include "taskcreator.hxx"
#include "windowdialogs.hxx"

#include <appframe/layoutmanager.hxx>
#include <appframe/uiconfig.hxx>
#include <awtbridge/orvhelper.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <uitools/accelerator.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XDispatchProviderInterception.hxx>
#include <com/tav/quor/frame/XDispatchProviderInterceptor.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdb/application/XDatabaseDocumentUI.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <cppo/silentproperties.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace desktop
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;
namespace qdb = com::tav::quor::qdb;
namespace document = com::tav::quor::document;
using rtl::OUString;

// The commands a component frame serves itself, for a component that does not: closing the
// window (the controller is asked first, as for every close) and making a new database.
class FrameCommandDispatch : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    explicit FrameCommandDispatch(std::function<void()> aRun) : m_aRun(std::move(aRun)) {}
    // The URL and the arguments are ignored: each object stands for one command, chosen in
    // queryOwnDispatch. After Forget() a dispatch does nothing.
    void dispatch(const util::URL&, const orv::Sequence<beans::PropertyValue>&) override
    {
        if (m_aRun)
            m_aRun();
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>& xListener,
                           const util::URL& rURL) override
    {
        if (!xListener.is())
            return;
        // The state is told once, while the listener is being added, and is enabled whatever the
        // window is doing. The listener is not kept, which is why removing one has nothing to
        // undo.
        frame::FeatureStateEvent aEvent;
        aEvent.Source = static_cast<frame::XDispatch*>(this);
        aEvent.FeatureURL = rURL;
        aEvent.IsEnabled = true;
        xListener->statusChanged(aEvent);
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL&) override
    {
    }
    // A menu or a toolbar may hold this object longer than the window lives, and the callback
    // holds a bare pointer to that window. Dropping the callback turns a late command into
    // nothing.
    void Forget() { m_aRun = nullptr; }

private:
    std::function<void()> m_aRun;
};

// The end of a frame's chain of interceptors: what the frame serves itself.
class FrameOwnDispatch : public cppo::WeakImplHelper<frame::XDispatchProvider>
{
public:
    using Query = std::function<orv::Reference<frame::XDispatch>(const util::URL&, const OUString&,
                                                                 sal_Int32)>;
    // The chain ends in this separate object and not in the frame, because the frame's
    // queryDispatch starts again at the last interceptor: with the frame as the lowest slave, an
    // unserved command would go round without end.
    explicit FrameOwnDispatch(Query aQuery) : m_aQuery(std::move(aQuery)) {}
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nSearchFlags) override
    {
        return m_aQuery ? m_aQuery(rURL, rTarget, nSearchFlags) : nullptr;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests) override
    {
        // The answers keep the order of the requests, and a command nobody serves leaves an empty
        // reference at its index.
        orv::Sequence<orv::Reference<frame::XDispatch>> aDispatches(rRequests.getLength());
        for (sal_Int32 i = 0; i < rRequests.getLength(); ++i)
            aDispatches[i] = queryDispatch(rRequests[i].FeatureURL, rRequests[i].FrameName,
                                           rRequests[i].SearchFlags);
        return aDispatches;
    }
    // The query calls into the frame through a bare pointer. An interceptor that still holds this
    // object after the frame's Release() then gets an empty answer.
    void Forget() { m_aQuery = nullptr; }

private:
    Query m_aQuery;
};

// The frame a loader puts the component into: the top window as its container, the
// component's window in what the frame's bars leave of it. Commands go through the registered
// interceptors, the last one first; a controller that intercepts is the first registered, so
// it hands what it does not serve on to the frame, and an interceptor registered later sees
// every command before it. The frame closes the window itself. close() is the controller's
// own close, once it agreed: the window goes without asking it again.
class ComponentFrame
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          frame::XWindowFrame, frame::XComponentFrame, frame::XDispatchProvider,
          frame::XDispatchProviderInterception, beans::XPropertySet, util::XCloseable>>
{
public:
    // The two ways of closing differ: aClose leads to asking the controller, aCloseAgreed skips
    // the question. The lambda for the own dispatch takes a bare `this`, since a counted reference
    // would make the frame keep itself alive; Release() cuts it.
    ComponentFrame(WorkWindow& rWindow, std::function<void()> aClose,
                   std::function<void()> aCloseAgreed, std::function<void()> aNewDatabase)
        : m_pWindow(&rWindow), m_xClose(new FrameCommandDispatch(std::move(aClose))),
          m_xNewDatabase(new FrameCommandDispatch(std::move(aNewDatabase))),
          m_aCloseAgreed(std::move(aCloseAgreed)),
          m_xOwnDispatch(new FrameOwnDispatch(
              [this](const util::URL& rURL, const OUString& rTarget, sal_Int32 nFlags)
              { return queryOwnDispatch(rURL, rTarget, nFlags); }))
    {
    }

    // The ownership flag is not used. The callback only posts the end of the window, so the frame
    // and the controller calling it still exist when this returns.
    void close(bool) override
    {
        SolarMutexGuard aGuard;
        if (m_aCloseAgreed)
            m_aCloseAgreed();
    }
    void addCloseListener(const orv::Reference<util::XCloseListener>&) override {}
    void removeCloseListener(const orv::Reference<util::XCloseListener>&) override {}

    orv::Reference<frame::XController> getController() override { return m_xController; }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return m_pWindow && m_pWindow->IsActive();
    }
    // Nothing here acts on the frame: it only holds the component.
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    orv::Reference<awt::XWindow> getContainerWindow() override
    {
        SolarMutexGuard aGuard;
        return m_pWindow ? ZAVOrvHelper::GetInterface(m_pWindow) : nullptr;
    }
    orv::Reference<orv::XInterface> getCreator() override { return {}; }
    bool isTop() override { return true; }

    bool setComponent(const orv::Reference<awt::XWindow>& xWindow,
                      const orv::Reference<frame::XController>& xController) override
    {
        SolarMutexGuard aGuard;
        // The old controller leaves the chain while m_xController still names it. Its slave and
        // master are joined again, so interceptors registered by others stay in place.
        if (const orv::Reference<frame::XDispatchProviderInterceptor> xOld(m_xController,
                                                                           orv::QUERY);
            xOld.is())
            releaseDispatchProviderInterceptor(xOld);
        m_xController = xController;
        if (const orv::Reference<frame::XDispatchProviderInterceptor> xNew(m_xController,
                                                                           orv::QUERY);
            xNew.is())
            registerDispatchProviderInterceptor(xNew);
        m_pComponent = ZAVOrvHelper::GetWindow(xWindow);
        // Needs the new m_xController, whose module selects the bars, and must come before Fit(),
        // which goes through the layout manager if there is one.
        createLayoutManager();
        Fit();
        return true;
    }

    // ---- XDispatchProvider ----------------------------------------------------------------
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nSearchFlags) override
    {
        SolarMutexGuard aGuard;
        // A top frame has no parent to ask.
        if (rTarget == u"_parent")
            return {};
        // The last interceptor is asked alone; it decides whether to pass the command on to its
        // slave. An empty answer from it is final, as the frame does not try its own commands
        // afterwards.
        if (!m_aInterceptors.empty())
            return m_aInterceptors.back()->queryDispatch(rURL, rTarget, nSearchFlags);
        return queryOwnDispatch(rURL, rTarget, nSearchFlags);
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests) override
    {
        orv::Sequence<orv::Reference<frame::XDispatch>> aDispatches(rRequests.getLength());
        for (sal_Int32 i = 0; i < rRequests.getLength(); ++i)
            aDispatches[i] = queryDispatch(rRequests[i].FeatureURL, rRequests[i].FrameName,
                                           rRequests[i].SearchFlags);
        return aDispatches;
    }

    // ---- XDispatchProviderInterception ------------------------------------------------------
    void registerDispatchProviderInterceptor(
        const orv::Reference<frame::XDispatchProviderInterceptor>& xInterceptor) override
    {
        // Slaves point towards the frame's own commands, masters towards the newest interceptor.
        // Registering A and then B gives A the own dispatch as slave and B as master, and B gets A
        // as slave and the frame as master.
        SolarMutexGuard aGuard;
        if (!xInterceptor.is())
            return;
        if (m_aInterceptors.empty())
            xInterceptor->setSlaveDispatchProvider(m_xOwnDispatch.get());
        else
        {
            xInterceptor->setSlaveDispatchProvider(m_aInterceptors.back());
            m_aInterceptors.back()->setMasterDispatchProvider(xInterceptor);
        }
        xInterceptor->setMasterDispatchProvider(this);
        m_aInterceptors.push_back(xInterceptor);
    }
    void releaseDispatchProviderInterceptor(
        const orv::Reference<frame::XDispatchProviderInterceptor>& xInterceptor) override
    {
        SolarMutexGuard aGuard;
        // An interceptor that is not in the list is ignored, so releasing one a second time
        // changes nothing.
        const auto it = std::find(m_aInterceptors.begin(), m_aInterceptors.end(), xInterceptor);
        if (it == m_aInterceptors.end())
            return;
        // The neighbours are joined where the released one stood.
        const orv::Reference<frame::XDispatchProvider> xSlave =
            xInterceptor->getSlaveDispatchProvider();
        // Both neighbours are read before anything is rewired, since they are cleared at the end.
        // Releasing B from A, B, C makes A the slave of C and C the master of A. Releasing C
        // instead makes the frame the master of B, which then is the first one asked.
        const orv::Reference<frame::XDispatchProvider> xMaster =
            xInterceptor->getMasterDispatchProvider();
        if (it + 1 != m_aInterceptors.end())
            (*(it + 1))->setSlaveDispatchProvider(xSlave);
        if (it != m_aInterceptors.begin())
            (*(it - 1))->setMasterDispatchProvider(xMaster);
        m_aInterceptors.erase(it);
        // Cleared last: the released interceptor would otherwise go on holding references into a
        // chain it no longer belongs to.
        xInterceptor->setSlaveDispatchProvider({});
        xInterceptor->setMasterDispatchProvider({});
    }

private:
    // What the frame serves past its interceptors: a controller that is no interceptor, then
    // closing and a new database.
    orv::Reference<frame::XDispatch>
    queryOwnDispatch(const util::URL& rURL, const OUString& rTarget, sal_Int32 nSearchFlags)
    {
        SolarMutexGuard aGuard;
        // A controller that intercepts has already seen the command and handed it down to here;
        // asking it again would send the command back into the chain. Another controller is asked
        // first, so its own ".orv:CloseDoc" takes precedence over the frame's.
        if (const orv::Reference<frame::XDispatchProvider> xProvider{m_xController, orv::QUERY};
            xProvider.is() &&
            !orv::Reference<frame::XDispatchProviderInterceptor>(m_xController, orv::QUERY).is())
            if (orv::Reference<frame::XDispatch> xDispatch =
                    xProvider->queryDispatch(rURL, rTarget, nSearchFlags);
                xDispatch.is())
                return xDispatch;
        if (m_xClose.is() &&
            (rURL.Complete == u".orv:CloseDoc" || rURL.Complete == u".orv:CloseWin"))
            return m_xClose.get();
        if (m_xNewDatabase.is() && rURL.Complete == u".orv:DBNewDatabase")
            return m_xNewDatabase.get();
        return {};
    }

public:
    // ---- XPropertySet: "LayoutManager" (read only) -------------------------------------------
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    // Setting a property is silently ignored, and reading a name other than "LayoutManager", or
    // reading that one before the bars exist, gives an empty value.
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        if (rName == u"LayoutManager" && m_xLayoutManager.is())
            return orv::Any(orv::Reference<frame::XLayoutManager>(m_xLayoutManager.get()));
        return {};
    }

    // Borrowed: the pointer is null for a component without bars and is no longer valid after
    // Release().
    qfx::LayoutManager* GetLayoutManager() const { return m_xLayoutManager.get(); }
    ::Window* GetComponentWindow() const
    {
        return m_pComponent && ::Window::IsAlive(m_pComponent) ? m_pComponent : nullptr;
    }

    // The component's window takes what the bars leave.
    void Fit()
    {
        // With bars, the layout manager works out the remaining area and hands it to place()
        // through the handler set in createLayoutManager. Without them the component gets the
        // whole output area, and after Release() neither branch applies.
        if (m_xLayoutManager.is())
            m_xLayoutManager->Layout();
        else if (m_pWindow)
            place(Rectangle(Point(), m_pWindow->GetOutputSizePixel()));
    }
    // Takes the frame apart while its window still exists; the destructor of ComponentWindow
    // relies on that. Others may keep references to the frame, so each callback and bare pointer
    // into the window is cut here instead of being left to the frame's own destructor.
    void Release()
    {
        if (m_xLayoutManager.is())
        {
            m_xLayoutManager->dispose();
            m_xLayoutManager.clear();
        }
        for (rtl::Reference<FrameCommandDispatch>* p : {&m_xClose, &m_xNewDatabase})
        {
            // Forget() has to come before clear(): clearing drops only the frame's reference, and
            // another holder could still run the command.
            if (p->is())
                (*p)->Forget();
            p->clear();
        }
        // Dropped before the controller is disposed, so a controller that calls close() on its way
        // out does not announce the closing once more.
        m_aCloseAgreed = nullptr;
        // Interceptors hold the chain, the frame among it: each lets go of its neighbours.
        while (!m_aInterceptors.empty())
            releaseDispatchProviderInterceptor(m_aInterceptors.back());
        m_xOwnDispatch->Forget();
        // The controller goes after the bars and the chain that refer to it. While it is being
        // disposed, getController() and getContainerWindow() still answer, because the members are
        // cleared afterwards.
        if (const orv::Reference<lang::XComponent> xComponent(m_xController, orv::QUERY);
            xComponent.is())
            xComponent->dispose();
        m_xController.clear();
        m_pComponent = nullptr;
        m_pWindow = nullptr;
    }

private:
    void place(const Rectangle& rArea)
    {
        if (m_pComponent && ::Window::IsAlive(m_pComponent))
        {
            m_pComponent->SetPosSizePixel(rArea.TopLeft(), rArea.GetSize());
            m_pComponent->Show();
        }
    }
    // The bars of the controller's module, when it has a configuration; the menu bar and the
    // standard bar come before the controller asks for its own.
    void createLayoutManager()
    {
        // The bars are made once per frame: a later setComponent keeps the layout manager it
        // finds.
        if (m_xLayoutManager.is() || !m_pWindow)
            return;
        const std::string aModule = qvt::AcceleratorExecute::ModuleOfController(m_xController);
        // A controller without a known module gets no bars, and Fit() then gives its window the
        // full area. A configuration that cannot be read ends the same way, with a line in the
        // log.
        if (aModule.empty())
            return;
        qfx::UIConfiguration aConfig;
        try
        {
            aConfig = qfx::UIConfiguration::ForModule(OUString::fromUtf8(aModule));
        }
        catch (const qfx::UIConfigError& e)
        {
            osl::log(osl::LogLevel::Error, "quoroffice", "%s", e.what());
            return;
        }
        m_xLayoutManager = new qfx::LayoutManager(*m_pWindow, this, std::move(aConfig));
        // The handler is set before the default bars are requested, so that a layout caused by the
        // request already has somewhere to report the remaining area.
        m_xLayoutManager->SetComponentAreaHdl([this](const Rectangle& rArea) { place(rArea); });
        m_xLayoutManager->RequestDefaultElements();
    }

    // Borrowed from the ComponentWindow, which owns it, and null after Release().
    WorkWindow* m_pWindow;
    ::Window* m_pComponent = nullptr;
    orv::Reference<frame::XController> m_xController;
    rtl::Reference<qfx::LayoutManager> m_xLayoutManager;
    rtl::Reference<FrameCommandDispatch> m_xClose;
    rtl::Reference<FrameCommandDispatch> m_xNewDatabase;
    std::function<void()> m_aCloseAgreed;
    rtl::Reference<FrameOwnDispatch> m_xOwnDispatch;
    // In order of registration: the front one has the frame's own dispatch as slave, and the back
    // one is asked first.
    std::vector<orv::Reference<frame::XDispatchProviderInterceptor>> m_aInterceptors;
};

ComponentWindow::ComponentWindow() = default;

ComponentWindow::~ComponentWindow()
{
    // The posted event carries a bare pointer to this object, so one still waiting has to be
    // withdrawn before the object is gone.
    if (m_nTryClose)
        Application::RemoveUserEvent(m_nTryClose);
    // The controller goes with its view before the window that holds them.
    if (m_xFrame.is())
        m_xFrame->Release();
    m_pWindow.reset();
}

orv::Reference<frame::XController> ComponentWindow::GetController() const
{
    return m_xFrame.is() ? m_xFrame->getController() : nullptr;
}

namespace
{
// Reads a command's state once: a controller tells it as the listener is added.
class StateProbe : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    // The flag starts out false, so a dispatch that tells nothing while the listener is being
    // added counts as having Save disabled.
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        m_bEnabled = rEvent.IsEnabled;
    }
    void disposing(const lang::EventObject&) override {}
    bool IsEnabled() const { return m_bEnabled; }

private:
    bool m_bEnabled = false;
};

// Whether the controller has something to save, judged by its ".orv:Save" command being enabled. A
// controller that gives no dispatches, or none for this command, has nothing to save.
bool offersSave(const orv::Reference<frame::XController>& xController)
{
    const orv::Reference<frame::XDispatchProvider> xProvider(xController, orv::QUERY);
    if (!xProvider.is())
        return false;
    // The parts are filled in by hand, since no URL parser runs here: ".orv:Save" is the protocol
    // ".orv:" followed by the path "Save".
    util::URL aSave;
    aSave.Complete = u".orv:Save";
    aSave.Main = aSave.Complete;
    aSave.Protocol = u".orv:";
    aSave.Path = u"Save";
    try
    {
        const orv::Reference<frame::XDispatch> xDispatch = xProvider->queryDispatch(aSave, {}, 0);
        if (!xDispatch.is())
            return false;
        auto* pProbe = new StateProbe;
        // The reference owns the probe; the bare pointer beside it serves to read the flag
        // afterwards and is valid as long as the reference is.
        const orv::Reference<frame::XStatusListener> xProbe(pProbe);
        xDispatch->addStatusListener(xProbe, aSave);
        xDispatch->removeStatusListener(xProbe, aSave);
        return pProbe->IsEnabled();
    }
    catch (const orv::Exception&)
    {
        // A controller that cannot tell may hold changes: a copy too many loses nothing.
        cppo::logDroppedException();
        return true;
    }
}
} // namespace

// Gives the document to store, or an empty reference when nothing is unsaved. An empty answer
// makes the automatic recovery try documentFileOf next.
orv::Reference<frame::XStorable>
unsavedDocumentOf(const orv::Reference<frame::XController>& xController)
{
    if (!xController.is())
        return {};
    const orv::Reference<qdb::application::XDatabaseDocumentUI> xDatabaseUI(xController,
                                                                            orv::QUERY);
    // A database window's document holds the designs its windows show, saved or not.
    const auto designerOffersSave = [&]
    {
        // The windows the database window has opened are its designers. One with Save enabled is
        // enough: a changed table design counts even while the database window itself offers no
        // Save. They are looked up only if the controller's own Save is disabled.
        const auto aDesigners = tasksCreatedBy(xController->getFrame());
        return std::any_of(aDesigners.begin(), aDesigners.end(), offersSave);
    };
    if (!offersSave(xController) && !(xDatabaseUI.is() && designerOffersSave()))
        return {};
    // A model ends the search even if it cannot be stored; the result is then empty and the data
    // source is not consulted.
    if (const orv::Reference<frame::XModel> xModel = xController->getModel(); xModel.is())
        return orv::Reference<frame::XStorable>(xModel, orv::QUERY);
    // The database window names no model of its own: its data source gives the document.
    const orv::Reference<qdb::XDocumentDataSource> xSource(
        xDatabaseUI.is() ? xDatabaseUI->getDataSource() : nullptr, orv::QUERY);
    return xSource.is()
               ? orv::Reference<frame::XStorable>(xSource->getDatabaseDocument(), orv::QUERY)
               : nullptr;
}

// The counterpart for documents whose file only the window knows: the recovery pairs this result
// with the name from documentFileOf. Windows opened from this one are not considered.
orv::Reference<document::XStorageBasedDocument>
unsavedStorageDocumentOf(const orv::Reference<frame::XController>& xController)
{
    if (!xController.is() || !offersSave(xController))
        return {};
    return orv::Reference<document::XStorageBasedDocument>(xController->getModel(), orv::QUERY);
}

namespace
{
// Guards the list returned by documentFiles(), which does no locking of its own: hold this mutex
// for as long as the list is in use.
std::mutex& documentFilesMutex()
{
    static std::mutex aMutex;
    return aMutex;
}

// Frames held weakly: a closed window's entry goes at the next change.
std::vector<std::pair<orv::WeakReference<frame::XFrame>, OUString>>& documentFiles()
{
    static std::vector<std::pair<orv::WeakReference<frame::XFrame>, OUString>> aFiles;
    return aFiles;
}
} // namespace

OUString documentFileOf(const orv::Reference<frame::XFrame>& xFrame)
{
    const std::lock_guard aGuard(documentFilesMutex());
    // An entry whose frame is gone yields an empty reference, which would equal an empty xFrame;
    // the is() test keeps such a question from getting a closed window's file.
    for (const auto& [xKnown, aFile] : documentFiles())
        if (xFrame.is() && xKnown.get() == xFrame)
            return aFile;
    return {};
}

void ComponentWindow::SetDocumentURL(const OUString& rUrl)
{
    m_aDocumentURL = rUrl;
    const std::lock_guard aGuard(documentFilesMutex());
    auto& rFiles = documentFiles();
    // Entries of closed windows are dropped before the new one is added, which keeps the list from
    // growing with every window ever opened. The frame must exist by now, as the entry is found
    // through it.
    std::erase_if(rFiles, [](const auto& rEntry) { return !rEntry.first.get().is(); });
    rFiles.emplace_back(GetFrame(), rUrl);
}

orv::Reference<frame::XFrame> ComponentWindow::GetFrame() const
{
    // The cast picks one of the frame's interface bases. With no frame yet, the null pointer stays
    // null and the reference is empty.
    return orv::Reference<frame::XFrame>(static_cast<frame::XWindowFrame*>(m_xFrame.get()));
}

long ComponentWindow::windowEvent(void* pThis, void* pData)
{
    // Registered after a successful load, so m_xFrame is set whenever an event arrives here.
    auto* pSelf = static_cast<ComponentWindow*>(pThis);
    const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
    if (nId == VCLEVENT_WINDOW_RESIZE)
        pSelf->m_xFrame->Fit();
    else if (nId == VCLEVENT_WINDOW_CLOSE)
        pSelf->RequestClose();
    return 0;
}

// Requests made before the posted event has run become one: m_nTryClose is non-zero while it
// waits. Once the closing is settled, m_bCloseAsked stops further ones.
void ComponentWindow::RequestClose()
{
    // Asked outside the event: the controller's question is a dialog of its own.
    if (!m_bCloseAsked && !m_nTryClose)
        m_nTryClose = Application::PostUserEvent(Link(this, &ComponentWindow::tryClose));
}

void ComponentWindow::CloseAgreed()
{
    // The flag lets m_aClosed be posted once for repeated calls, and a tryClose still waiting in
    // the loop sees it and returns without asking the controller.
    if (m_bCloseAsked)
        return;
    m_bCloseAsked = true;
    // Posted and not called directly, because the receiver may destroy this window while the
    // controller's close() is still on the stack.
    Application::PostUserEvent(m_aClosed);
}

long ComponentWindow::tryClose(void* pThis, void*)
{
    auto* pSelf = static_cast<ComponentWindow*>(pThis);
    // This event is spent: its number must not be withdrawn by the destructor, and after a refusal
    // a new RequestClose() has to be able to post again.
    pSelf->m_nTryClose = 0;
    if (pSelf->m_bCloseAsked)
        return 0;
    // The controller may keep the window (a modified row the person wants to keep editing).
    bool bClose = true;
    // Without a controller nobody can object, and bClose stays true. The same holds when suspend()
    // throws: the error is logged and the window closes.
    if (const orv::Reference<frame::XController> xController = pSelf->GetController();
        xController.is())
    {
        try
        {
            bClose = xController->suspend(true);
        }
        catch (const orv::RuntimeException& e)
        {
            // A controller that is gone has nothing left to keep.
            osl::log(osl::LogLevel::Error, "quoroffice", "closing: %s",
                     e.Message.toUtf8().getStr());
        }
    }
    if (!bClose)
        return 0;
    // Set only after consent, so a window the controller wanted to keep can be asked to close
    // again later.
    pSelf->m_bCloseAsked = true;
    Application::PostUserEvent(pSelf->m_aClosed);
    return 0;
}

// Returns the shown window, owned by the caller, or null after logging the reason. aClosed is
// posted once the closing is settled; destroying the window is left to its receiver.
std::unique_ptr<ComponentWindow>
ComponentWindow::Open(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rUrl,
                      long nWidth, long nHeight, const Link& aClosed,
                      const orv::Sequence<beans::PropertyValue>& rArgs)
{
    orv::Reference<frame::XFrameLoader> xLoader;
    try
    {
        xLoader.set(xContext->getServiceManager()->createInstanceWithContext(
                        u"com.tav.quor.qdb.ContentLoader", xContext),
                    orv::QUERY);
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s", e.Message.toUtf8().getStr());
    }
    // A loader service that throws, one that is not there and one of another type all end here.
    if (!xLoader.is())
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s: no frame loader is installed",
                 rUrl.toUtf8().getStr());
        return nullptr;
    }
    std::unique_ptr<ComponentWindow> pShown(new ComponentWindow);
    pShown->m_pWindow = std::make_unique<WorkWindow>(nullptr);
    pShown->m_pWindow->SetText(rUrl.copy(rUrl.lastIndexOf('/') + 1));
    pShown->m_pWindow->SetPosSizePixel(Point(0, 0), Size(nWidth, nHeight));
    // The callbacks keep this bare pointer. It stays right when the unique_ptr is handed to the
    // caller, as the object itself does not move, and Release() drops the callbacks before the
    // object ends.
    ComponentWindow* pSelf = pShown.get();
    pShown->m_xFrame = new ComponentFrame(
        *pShown->m_pWindow, [pSelf]() { pSelf->RequestClose(); },
        [pSelf]() { pSelf->CloseAgreed(); },
        [xContext, pSelf]() { RunDatabaseWizard(xContext, pSelf->m_pWindow.get()); });
    pShown->m_aClosed = aClosed;
    try
    {
        // The loader hands its component over by calling setComponent on the frame. An exception
        // is only logged, since the controller test below decides whether the window opened.
        xLoader->load(pShown->m_xFrame.get(), rUrl, rArgs, {});
    }
    catch (const orv::Exception& e)
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s: %s", rUrl.toUtf8().getStr(),
                 e.Message.toUtf8().getStr());
    }
    if (!pShown->m_xFrame->getController().is())
    {
        osl::log(osl::LogLevel::Error, "quoroffice", "%s: no component opens it",
                 rUrl.toUtf8().getStr());
        // Leaving here destroys the unfinished ComponentWindow, whose destructor releases the
        // frame and then the window.
        return nullptr;
    }
    pShown->m_pWindow->AddEventListener(Link(pShown.get(), &ComponentWindow::windowEvent));
    pShown->m_pWindow->Show();
    // Size changes during loading reached no listener, so the layout is made once more for the
    // size the window has now.
    pShown->m_xFrame->Fit();
    // Keys belong to the component (its lists, its mnemonics) before the person clicks
    // anywhere, as they do in a document's window.
    if (::Window* pComponent = pShown->m_xFrame->GetComponentWindow())
        pComponent->GrabFocus();
    return pShown;
}
} // namespace desktop
