// New top frames over top windows of their own. A frame lives until it is closed (by a call or
// by the window manager): the office's list of open tasks holds it meanwhile. Its window shows
// only once a component was loaded into it, so a failed load leaves nothing on the screen.
#include "taskcreator.hxx"
#include "framehelpers.hxx"

#include <appframe/layoutmanager.hxx>
#include <appframe/uiconfig.hxx>
#include <awtbridge/orvhelper.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <uitools/accelerator.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XComponentFrame.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrameLoader.hxx>
#include <com/tav/quor/frame/XLoadEventListener.hxx>
#include <com/tav/quor/frame/TitleChangedEvent.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/frame/XTitleChangeBroadcaster.hxx>
#include <com/tav/quor/frame/XTitleChangeListener.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/supportsservice.hxx>
#include <rtl/ref.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace desktop
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;
using rtl::OUString;

constexpr long TASK_WIDTH = 1024;
constexpr long TASK_HEIGHT = 768;

class TaskFrame;

// The open tasks: a task frame is held here from its creation until it is closed.
std::vector<rtl::Reference<TaskFrame>>& openTasks()
{
    static auto* s_pTasks = new std::vector<rtl::Reference<TaskFrame>>;
    return *s_pTasks;
}

// Shows the controller's title as the window's, from the load on and whenever it changes.
class TitleFollower : public cppo::WeakImplHelper<frame::XTitleChangeListener>
{
public:
    explicit TitleFollower(WorkWindow& rWindow) : m_pWindow(&rWindow) {}
    void titleChanged(const frame::TitleChangedEvent& rEvent) override
    {
        SolarMutexGuard aGuard;
        if (m_pWindow && !rEvent.Title.isEmpty())
            m_pWindow->SetText(rEvent.Title);
    }
    void disposing(const lang::EventObject&) override {}
    void detach() { m_pWindow = nullptr; }

private:
    WorkWindow* m_pWindow;
};

class TaskFrame : public TreeFrame<ListenedFrame<cppo::SilentProperties<cppo::WeakImplHelper<
                      frame::XWindowFrame, frame::XComponentFrame, frame::XComponentLoader,
                      lang::XComponent, util::XCloseable, beans::XPropertySet, frame::XFrameTree>>>>
{
public:
    TaskFrame(const orv::Reference<orv::XComponentContext>& xContext,
              const orv::Reference<orv::XInterface>& xCreator)
        : m_xContext(xContext), m_xCreator(xCreator), m_pWindow(std::make_unique<WorkWindow>())
    {
        m_pWindow->SetPosSizePixel(Point(0, 0), Size(TASK_WIDTH, TASK_HEIGHT));
        m_pWindow->AddEventListener(Link(this, &TaskFrame::windowEvent));
    }

    // XFrame
    orv::Reference<frame::XController> getController() override { return m_xController; }
    bool isActive() override
    {
        SolarMutexGuard aGuard;
        return m_pWindow && m_pWindow->IsActive();
    }
    // The frame itself reports no actions: its top window tells of activation.
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    orv::Reference<awt::XWindow> getContainerWindow() override
    {
        SolarMutexGuard aGuard;
        return m_pWindow ? ZAVOrvHelper::GetInterface(m_pWindow.get()) : nullptr;
    }
    orv::Reference<orv::XInterface> getCreator() override { return m_xCreator; }
    bool isTop() override { return true; }

    bool setComponent(const orv::Reference<awt::XWindow>& xWindow,
                      const orv::Reference<frame::XController>& xController) override
    {
        SolarMutexGuard aGuard;
        m_xController = xController;
        m_pComponent = ZAVOrvHelper::GetWindow(xWindow);
        createLayoutManager();
        fit();
        return true;
    }

    // XPropertySet: "LayoutManager" (read only), the bars of the controller's module.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        SolarMutexGuard aGuard;
        if (rName == u"LayoutManager" && m_xLayoutManager.is())
            return orv::Any(orv::Reference<frame::XLayoutManager>(m_xLayoutManager.get()));
        return {};
    }

    // XComponentLoader: the component of a ".component:" URL into this frame, replacing the
    // one it shows.
    orv::Reference<lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString&, sal_Int32,
                         const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        SolarMutexGuard aGuard;
        if (!m_pWindow)
            return {};
        requireComponentURL(rURL, static_cast<cppo::OWeakObject*>(this));
        releaseComponent();
        // The component's name is the window's title until its controller gives another (the
        // database window names its document) while it is attached.
        m_pWindow->SetText(rURL.copy(rURL.lastIndexOf('/') + 1));
        if (!loadComponentInto(m_xContext, this, rURL, rArgs) || !m_xController.is())
            return {};
        followTitle();
        m_pWindow->Show();
        fit();
        // The new window's keys go to its component (whose keys run the module's commands),
        // not to the frame window around it.
        if (m_pComponent && ::Window::IsAlive(m_pComponent))
            m_pComponent->GrabFocus();
        return this;
    }

    // XComponent, XCloseable: the component and the window go, the task leaves the list.
    void dispose() override
    {
        const rtl::Reference<TaskFrame> xKeep(this);
        {
            SolarMutexGuard aGuard;
            if (!m_pWindow)
                return;
            releaseComponent();
            m_pWindow.reset();
            std::erase(openTasks(), xKeep);
        }
        this->tellDisposed(static_cast<cppo::OWeakObject*>(this));
    }

private:
    void fit()
    {
        if (m_xLayoutManager.is())
            m_xLayoutManager->Layout();
        else if (m_pWindow)
            place(Rectangle(Point(), m_pWindow->GetOutputSizePixel()));
    }
    void place(const Rectangle& rArea)
    {
        if (m_pComponent && ::Window::IsAlive(m_pComponent))
        {
            m_pComponent->SetPosSizePixel(rArea.TopLeft(), rArea.GetSize());
            m_pComponent->Show();
        }
    }
    // The menus and bars of the controller's module, when it has a configuration; their
    // commands go to the controller.
    void createLayoutManager()
    {
        if (m_xLayoutManager.is() || !m_pWindow)
            return;
        const std::string aModule = qvt::AcceleratorExecute::ModuleOfController(m_xController);
        const orv::Reference<frame::XDispatchProvider> xProvider(m_xController, orv::QUERY);
        if (aModule.empty() || !xProvider.is())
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
        if (aConfig.GetElements().empty())
            return;
        m_xLayoutManager = new qfx::LayoutManager(*m_pWindow, xProvider, std::move(aConfig));
        m_xLayoutManager->SetComponentAreaHdl([this](const Rectangle& rArea) { place(rArea); });
        m_xLayoutManager->RequestDefaultElements();
    }
    // A controller without a title of its own (an empty one) leaves the component's name.
    void followTitle()
    {
        try
        {
            if (const orv::Reference<frame::XTitle> xTitle(m_xController, orv::QUERY); xTitle.is())
                if (const OUString aTitle = xTitle->getTitle(); !aTitle.isEmpty())
                    m_pWindow->SetText(aTitle);
            if (const orv::Reference<frame::XTitleChangeBroadcaster> xTitles(m_xController,
                                                                             orv::QUERY);
                xTitles.is())
            {
                m_xTitleFollower = new TitleFollower(*m_pWindow);
                xTitles->addTitleChangeListener(m_xTitleFollower.get());
            }
        }
        catch (const orv::RuntimeException&)
        {
            // A controller that cannot tell its title keeps the component's name on the window.
            cppo::logDroppedException();
        }
    }
    void releaseComponent()
    {
        if (m_xTitleFollower.is())
        {
            // The follower stops showing titles whether or not the controller still takes calls.
            m_xTitleFollower->detach();
            try
            {
                if (const orv::Reference<frame::XTitleChangeBroadcaster> xTitles(m_xController,
                                                                                 orv::QUERY);
                    xTitles.is())
                    xTitles->removeTitleChangeListener(m_xTitleFollower.get());
            }
            catch (const orv::RuntimeException&)
            {
                // a controller that is gone holds no listener either
                cppo::logDroppedException();
            }
            m_xTitleFollower.clear();
        }
        if (m_xLayoutManager.is())
        {
            m_xLayoutManager->dispose();
            m_xLayoutManager.clear();
        }
        const orv::Reference<lang::XComponent> xComponent(m_xController, orv::QUERY);
        m_xController.clear();
        m_pComponent = nullptr;
        if (xComponent.is())
            xComponent->dispose();
    }
    static long windowEvent(void* pThis, void* pData)
    {
        auto* pSelf = static_cast<TaskFrame*>(pThis);
        const sal_uInt32 nId = static_cast<VclWindowEvent*>(pData)->GetId();
        if (nId == VCLEVENT_WINDOW_RESIZE)
            pSelf->fit();
        else if (nId == VCLEVENT_WINDOW_CLOSE && !pSelf->m_bClosePosted)
        {
            // The window ends outside its own event.
            pSelf->m_bClosePosted = true;
            pSelf->acquire();
            Application::PostUserEvent(Link(pSelf, &TaskFrame::closeLater));
        }
        return 0;
    }
    static long closeLater(void* pThis, void*)
    {
        auto* pSelf = static_cast<TaskFrame*>(pThis);
        // The controller may keep its window: changes the person has not saved yet, asked about.
        bool bClose = true;
        if (const orv::Reference<frame::XController> xController = pSelf->m_xController;
            xController.is())
        {
            try
            {
                bClose = xController->suspend(true);
            }
            catch (const orv::RuntimeException&)
            {
                // A controller that is gone has nothing left to keep.
                cppo::logDroppedException();
            }
        }
        if (bClose)
            pSelf->dispose();
        else
            pSelf->m_bClosePosted = false;
        pSelf->release();
        return 0;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<orv::XInterface> m_xCreator;
    std::unique_ptr<WorkWindow> m_pWindow;
    ::Window* m_pComponent = nullptr;
    orv::Reference<frame::XController> m_xController;
    rtl::Reference<qfx::LayoutManager> m_xLayoutManager;
    rtl::Reference<TitleFollower> m_xTitleFollower;
    bool m_bClosePosted = false;
};

class TaskCreator : public cppo::WeakImplHelper<lang::XSingleServiceFactory, lang::XServiceInfo>
{
public:
    explicit TaskCreator(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
    }

    orv::Reference<orv::XInterface> createInstance() override
    {
        return createInstanceWithArguments({});
    }
    // "ParentFrame" becomes the new frame's creator; every task is a top frame.
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const orv::Sequence<orv::Any>& rArguments) override
    {
        SolarMutexGuard aGuard;
        orv::Reference<orv::XInterface> xParent;
        for (const orv::Any& rArgument : rArguments)
        {
            beans::NamedValue aValue;
            if ((rArgument >>= aValue) && aValue.Name == u"ParentFrame")
                xParent.set(aValue.Value, orv::QUERY);
        }
        const rtl::Reference<TaskFrame> xFrame = new TaskFrame(m_xContext, xParent);
        openTasks().push_back(xFrame);
        return static_cast<frame::XWindowFrame*>(xFrame.get());
    }

    OUString getImplementationName() override { return TASK_CREATOR_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(TASK_CREATOR_SERVICE_NAME)};
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

std::vector<orv::Reference<frame::XController>>
tasksCreatedBy(const orv::Reference<orv::XInterface>& xCreator)
{
    SolarMutexGuard aGuard;
    const orv::Reference<orv::XInterface> xWanted(xCreator, orv::QUERY);
    std::vector<orv::Reference<frame::XController>> aControllers;
    for (const rtl::Reference<TaskFrame>& xTask : openTasks())
        if (const orv::Reference<orv::XInterface> xMadeBy(xTask->getCreator(), orv::QUERY);
            xWanted.is() && xMadeBy == xWanted)
            if (const orv::Reference<frame::XController> xController = xTask->getController();
                xController.is())
                aControllers.push_back(xController);
    return aControllers;
}

orv::Reference<orv::XInterface>
createTaskCreator(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new TaskCreator(xContext));
}
} // namespace desktop
