// The bases of the tool bar and status bar controllers: their command bindings, status updates and
// dispatches.
#include <uitools/barcontrollers.hxx>

#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <cppo/exception.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/miscoptions.hxx>

#include <algorithm>

namespace qvt
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

// ---- FrameCommandBinding ----------------------------------------------------------------------

void FrameCommandBinding::initializeBinding(const orv::Sequence<orv::Any>& rArguments,
                                            const orv::Reference<frame::XStatusListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    if (mbInitialized || mbDisposed)
        return;
    takeArguments(rArguments);
    mbInitialized = true;
    bindCommands(xListener);
}

void FrameCommandBinding::updateBinding(const orv::Reference<frame::XStatusListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    if (mbInitialized && !mbDisposed)
        bindCommands(xListener);
}

void FrameCommandBinding::dispatchCurrentCommand()
{
    osl::MutexGuard aGuard(maMutex);
    dispatchCommand(maCommandURL, {});
}

void FrameCommandBinding::takeArguments(const orv::Sequence<orv::Any>& rArguments)
{
    for (const orv::Any& rArg : rArguments)
    {
        beans::PropertyValue aValue;
        if (!(rArg >>= aValue))
            continue;
        if (aValue.Name == u"Frame")
            aValue.Value >>= mxFrame;
        else if (aValue.Name == u"CommandURL")
            aValue.Value >>= maCommandURL;
        else if (aValue.Name == u"ServiceManager")
            aValue.Value >>= mxServiceManager;
        else if (aValue.Name == u"ParentWindow")
            aValue.Value >>= mxParentWindow;
    }
    if (mxServiceManager.is() && !mxURLTransformer.is())
    {
        try
        {
            mxURLTransformer.set(
                mxServiceManager->createInstance(u"com.tav.quor.util.URLTransformer"), orv::QUERY);
        }
        catch (const orv::Exception&)
        {
            // Without a transformer commands go out as their complete text.
            cppo::logDroppedException();
        }
    }
    if (!maCommandURL.isEmpty())
        maListenerMap.emplace(maCommandURL, orv::Reference<frame::XDispatch>());
}

util::URL FrameCommandBinding::makeURL(const OUString& rCommandURL) const
{
    util::URL aURL;
    aURL.Complete = rCommandURL;
    if (mxURLTransformer.is())
        mxURLTransformer->parseStrict(aURL);
    return aURL;
}

void FrameCommandBinding::addCommand(const OUString& rCommandURL,
                                     const orv::Reference<frame::XStatusListener>& xListener)
{
    osl::MutexGuard aGuard(maMutex);
    auto it = maListenerMap.find(rCommandURL);
    if (it == maListenerMap.end())
        it = maListenerMap.emplace(rCommandURL, orv::Reference<frame::XDispatch>()).first;
    if (!mbInitialized || it->second.is())
        return;
    orv::Reference<frame::XDispatchProvider> xProvider(mxFrame, orv::QUERY);
    if (!xProvider.is())
        return;
    const util::URL aURL = makeURL(rCommandURL);
    try
    {
        it->second = xProvider->queryDispatch(aURL, OUString(), 0);
        if (it->second.is())
            it->second->addStatusListener(xListener, aURL);
    }
    catch (const orv::Exception&)
    {
        // The command stays unbound: its button or cell dispatches nothing.
        cppo::logDroppedException();
    }
}

void FrameCommandBinding::unbindCommands(const orv::Reference<frame::XStatusListener>& xListener)
{
    for (auto& [rCommand, xDispatch] : maListenerMap)
    {
        if (!xDispatch.is())
            continue;
        try
        {
            xDispatch->removeStatusListener(xListener, makeURL(rCommand));
        }
        catch (const orv::Exception&)
        {
            // A dispatch that fails here has gone; it sends nothing more.
            cppo::logDroppedException();
        }
        xDispatch.clear();
    }
}

void FrameCommandBinding::bindCommands(const orv::Reference<frame::XStatusListener>& xListener)
{
    unbindCommands(xListener);
    std::vector<OUString> aCommands;
    for (const auto& rEntry : maListenerMap)
        aCommands.push_back(rEntry.first);
    for (const OUString& rCommand : aCommands)
        addCommand(rCommand, xListener);
}

bool FrameCommandBinding::dispatchCommand(const OUString& rCommandURL,
                                          const orv::Sequence<beans::PropertyValue>& rArgs)
{
    auto it = maListenerMap.find(rCommandURL);
    if (it == maListenerMap.end() || !it->second.is())
        return false;
    orv::Reference<frame::XDispatch> xDispatch = it->second;
    xDispatch->dispatch(makeURL(rCommandURL), rArgs);
    return true;
}

void FrameCommandBinding::sourceDisposed(const lang::EventObject& rSource)
{
    osl::MutexGuard aGuard(maMutex);
    const orv::Reference<orv::XInterface> xSource(rSource.Source, orv::QUERY);
    for (auto& rEntry : maListenerMap)
    {
        orv::Reference<orv::XInterface> xDispatch(rEntry.second, orv::QUERY);
        if (xDispatch.is() && xDispatch == xSource)
            rEntry.second.clear();
    }
    orv::Reference<orv::XInterface> xFrame(mxFrame, orv::QUERY);
    if (xFrame.is() && xFrame == xSource)
        mxFrame.clear();
}

void FrameCommandBinding::disposeBinding(const orv::Reference<frame::XStatusListener>& xListener,
                                         const orv::Reference<orv::XInterface>& xSelf)
{
    osl::MutexGuard aGuard(maMutex);
    if (mbDisposed)
        return;
    mbDisposed = true;
    const lang::EventObject aEvent(xSelf);
    std::vector<orv::Reference<lang::XEventListener>> aListeners;
    aListeners.swap(maEventListeners);
    for (const auto& xEventListener : aListeners)
    {
        try
        {
            xEventListener->disposing(aEvent);
        }
        catch (const orv::Exception&)
        {
            // One listener's failure keeps no other from hearing of the end.
            cppo::logDroppedException();
        }
    }
    unbindCommands(xListener);
    maListenerMap.clear();
    mxFrame.clear();
    mxServiceManager.clear();
    mxParentWindow.clear();
    mxURLTransformer.clear();
}

void FrameCommandBinding::addEventListener(const orv::Reference<lang::XEventListener>& x)
{
    osl::MutexGuard aGuard(maMutex);
    if (x.is() && !mbDisposed)
        maEventListeners.push_back(x);
}

void FrameCommandBinding::removeEventListener(const orv::Reference<lang::XEventListener>& x)
{
    osl::MutexGuard aGuard(maMutex);
    auto it = std::find(maEventListeners.begin(), maEventListeners.end(), x);
    if (it != maEventListeners.end())
        maEventListeners.erase(it);
}

// ---- ToolboxController ------------------------------------------------------------------------

void ToolboxController::execute(sal_Int16)
{
    executeCurrentCommand();
}

void ToolboxController::click() {}

void ToolboxController::doubleClick() {}

orv::Reference<awt::XWindow> ToolboxController::createPopupWindow()
{
    return {};
}

orv::Reference<awt::XWindow>
ToolboxController::createItemWindow(const orv::Reference<awt::XWindow>&)
{
    return {};
}

bool ToolboxController::isHighContrast() const
{
    SolarMutexGuard aSolarGuard;
    const Window* pParent = getParentToolkitWindow();
    return pParent && pParent->GetBackground().GetColor().IsDark();
}

bool ToolboxController::isBigImage() const
{
    return QvtMiscOptions().GetCurrentSymbolsSize() == QFX_SYMBOLS_SIZE_LARGE;
}

// ---- StatusbarController ----------------------------------------------------------------------

bool StatusbarController::mouseButtonDown(const awt::MouseEvent&)
{
    return false;
}

bool StatusbarController::mouseMove(const awt::MouseEvent&)
{
    return false;
}

bool StatusbarController::mouseButtonUp(const awt::MouseEvent&)
{
    return false;
}

void StatusbarController::command(const awt::Point&, sal_Int32, bool, const orv::Any&) {}

void StatusbarController::paint(const orv::Reference<awt::XDevice>&, const awt::Rectangle&,
                                sal_Int32)
{
}

void StatusbarController::click() {}

void StatusbarController::doubleClick()
{
    executeCurrentCommand();
}

} // namespace qvt
