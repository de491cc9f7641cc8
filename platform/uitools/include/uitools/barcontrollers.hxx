// The bases of the controllers the frame's tool bars and status bars make for their buttons and
// cells: initialised with the frame's arguments ("Frame", "CommandURL", "ServiceManager",
// "ParentWindow" as property values), they keep one dispatch per command they listen to, taken
// from the frame's dispatch provider, and register as status listener with it.

#pragma once

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XStatusbarController.hxx>
#include <com/tav/quor/frame/XToolbarController.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XURLTransformer.hxx>
#include <com/tav/quor/util/XUpdatable.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <vector>

class Window;

namespace qvt
{

namespace orv = com::tav::quor::orv;

/** What both controller bases keep and how they bind their commands to the frame. */
class FrameCommandBinding
{
protected:
    FrameCommandBinding() = default;
    ~FrameCommandBinding() = default;

    /** Once: takes the arguments and binds the commands (the members' mutex is taken by the
        functions down to dispatchCommand). */
    void initializeBinding(const orv::Sequence<orv::Any>& rArguments,
                           const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener);
    void updateBinding(const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener);
    void dispatchCurrentCommand();
    /** Takes the frame's arguments; the URL transformer comes from the service manager. */
    void takeArguments(const orv::Sequence<orv::Any>& rArguments);
    /** Adds the command; once initialised it is bound at once. */
    void addCommand(const rtl::OUString& rCommandURL,
                    const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener);
    /** Asks the frame again for the dispatch of every command and listens to the new ones. */
    void bindCommands(const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener);
    void unbindCommands(const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener);
    /** The command as a URL, parsed strictly when there is a URL transformer. */
    com::tav::quor::util::URL makeURL(const rtl::OUString& rCommandURL) const;
    /** Dispatches the command through its dispatch of the listener map; false when it has
        none. */
    bool dispatchCommand(const rtl::OUString& rCommandURL,
                         const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** A dispatch (or the frame) that goes is dropped from the map. */
    void sourceDisposed(const com::tav::quor::lang::EventObject& rSource);
    void disposeBinding(const orv::Reference<com::tav::quor::frame::XStatusListener>& xListener,
                        const orv::Reference<orv::XInterface>& xSelf);
    void addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x);
    void removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x);

    osl::Mutex maMutex;
    bool mbInitialized = false;
    bool mbDisposed = false;
    orv::Reference<com::tav::quor::frame::XFrame> mxFrame;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> mxServiceManager;
    rtl::OUString maCommandURL;
    orv::Reference<com::tav::quor::awt::XWindow> mxParentWindow;
    orv::Reference<com::tav::quor::util::XURLTransformer> mxURLTransformer;
    /** Command URL to its dispatch (empty while unbound). */
    std::map<rtl::OUString, orv::Reference<com::tav::quor::frame::XDispatch>> maListenerMap;

private:
    std::vector<orv::Reference<com::tav::quor::lang::XEventListener>> maEventListeners;
};

/** The component part both controllers share: their interfaces around the controller interface
    Ifc, initialisation, status listening, update and disposal. */
template <class Ifc>
class FrameController
    : public cppo::WeakImplHelper<
          com::tav::quor::frame::XStatusListener, Ifc, com::tav::quor::lang::XInitialization,
          com::tav::quor::util::XUpdatable, com::tav::quor::lang::XComponent>,
      protected FrameCommandBinding
{
public:
    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        initializeBinding(rArguments, this);
    }
    void statusChanged(const com::tav::quor::frame::FeatureStateEvent&) override {}
    void disposing(const com::tav::quor::lang::EventObject& rSource) override
    {
        sourceDisposed(rSource);
    }
    void update() override { updateBinding(this); }
    void dispose() override { disposeBinding(this, static_cast<Ifc*>(this)); }
    void addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x) override
    {
        FrameCommandBinding::addEventListener(x);
    }
    void removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>& x) override
    {
        FrameCommandBinding::removeEventListener(x);
    }

protected:
    FrameController() = default;
    void addStatusListener(const rtl::OUString& rCommandURL) { addCommand(rCommandURL, this); }
    /** Runs the current command, the controller kept alive meanwhile. */
    void executeCurrentCommand()
    {
        orv::Reference<orv::XInterface> xKeepAlive(static_cast<Ifc*>(this));
        dispatchCurrentCommand();
    }
};

/** A tool bar button's controller: a plain click dispatches the current command; the rest is
    left to the derived class. */
class ToolboxController : public FrameController<com::tav::quor::frame::XToolbarController>
{
public:
    void execute(sal_Int16 nKeyModifier) override;
    void click() override;
    void doubleClick() override;
    orv::Reference<com::tav::quor::awt::XWindow> createPopupWindow() override;
    orv::Reference<com::tav::quor::awt::XWindow>
    createItemWindow(const orv::Reference<com::tav::quor::awt::XWindow>& xParent) override;

protected:
    ToolboxController() = default;
    /** The toolkit window of the parent; the component windows are the bridge's, so the derived
        class that links it answers. */
    virtual Window* getParentToolkitWindow() const { return nullptr; }
    /** Whether the parent shows on a dark background. */
    bool isHighContrast() const;
    /** Whether tool boxes show large symbols. */
    bool isBigImage() const;
};

/** A status bar cell's controller: a double click dispatches its command; mouse, command and
    paint leave the cell as it is. */
class StatusbarController : public FrameController<com::tav::quor::frame::XStatusbarController>
{
public:
    bool mouseButtonDown(const com::tav::quor::awt::MouseEvent& rEvent) override;
    bool mouseMove(const com::tav::quor::awt::MouseEvent& rEvent) override;
    bool mouseButtonUp(const com::tav::quor::awt::MouseEvent& rEvent) override;
    void command(const com::tav::quor::awt::Point& rPos, sal_Int32 nCommand, bool bMouseEvent,
                 const orv::Any& rData) override;
    void paint(const orv::Reference<com::tav::quor::awt::XDevice>& xDevice,
               const com::tav::quor::awt::Rectangle& rOutputRectangle, sal_Int32 nStyle) override;
    void click() override;
    void doubleClick() override;

protected:
    StatusbarController() = default;
};

} // namespace qvt
