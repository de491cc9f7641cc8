// The controller as its frame and other programs see it: the model it shows, the frame that
// holds it, the view's data, whether the view may go, and the frame's commands.
#include <controller/drawcontroller.hxx>

#include <controller/viewbaseservices.hxx>
#include <tools/slotarguments.hxx>

#include <cppo/exception.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/shell.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <office/context.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/DispatchResultState.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrames.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <memory>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
/** The slot of the command that the topmost shell knowing it serves, or null. */
const QfxSlot* FrameSlot(QfxDispatcher& rDispatcher, const OUString& rCommand)
{
    rDispatcher.Flush();
    for (sal_uInt16 i = 0; i < rDispatcher.GetShellCount(); ++i)
        if (QfxShell* pShell = rDispatcher.GetShell(i))
            if (const QfxInterface* pInterface = pShell->GetInterface())
                if (const QfxSlot* pSlot = pInterface->GetSlot(rCommand))
                    return pSlot;
    return nullptr;
}

// One command of a frame, run through the frame's dispatcher with the caller's arguments. It
// runs later on the main loop, so a caller on another thread never runs view code itself;
// a result listener hears then whether the dispatcher ran it or refused it.
class FrameCommand : public cppo::WeakImplHelper<frame::XNotifyingDispatch>
{
public:
    FrameCommand(DrawController& rController, const OUString& rCommand)
        : mxController(&rController), maCommand(rCommand)
    {
    }
    void dispatch(const com::tav::quor::util::URL& rURL,
                  const orv::Sequence<beans::PropertyValue>& rArguments) override
    {
        dispatchWithNotification(rURL, rArguments, {});
    }
    void dispatchWithNotification(
        const com::tav::quor::util::URL&, const orv::Sequence<beans::PropertyValue>& rArguments,
        const orv::Reference<frame::XDispatchResultListener>& xListener) override
    {
        auto* pCall = new Call{this, rArguments, xListener};
        Application::PostUserEvent(Link(pCall, &FrameCommand::RunCall));
    }
    // The command's state is the frame's: no listener is told of it here.
    void addStatusListener(const orv::Reference<frame::XStatusListener>&,
                           const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const com::tav::quor::util::URL&) override
    {
    }

private:
    struct Call
    {
        rtl::Reference<FrameCommand> mxCommand;
        orv::Sequence<beans::PropertyValue> maArguments;
        orv::Reference<frame::XDispatchResultListener> mxListener;
    };

    static long RunCall(void* pCallData, void*)
    {
        const std::unique_ptr<Call> pCall(static_cast<Call*>(pCallData));
        frame::DispatchResultEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(pCall->mxCommand.get());
        aEvent.State = pCall->mxCommand->Run(pCall->maArguments, aEvent.Result)
                           ? frame::DispatchResultState::SUCCESS
                           : frame::DispatchResultState::FAILURE;
        if (pCall->mxListener.is())
            pCall->mxListener->dispatchFinished(aEvent);
        return 0;
    }

    /** Runs the command now; false when the frame is gone or its dispatcher did not run the
        command, or one of the arguments is none the command takes. rError gets the error a
        handler refused the call with. */
    bool Run(const orv::Sequence<beans::PropertyValue>& rArguments, orv::Any& rError)
    {
        SolarMutexGuard aGuard;
        ViewShellBase* pBase = mxController->GetViewShellBase();
        QfxViewFrame* pFrame = pBase ? base::GetViewFrame(*pBase) : nullptr;
        QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr;
        const QfxSlot* pSlot = pDispatcher ? FrameSlot(*pDispatcher, maCommand) : nullptr;
        if (!pSlot)
            return false;
        QfxAllItemSet aArguments(pDispatcher->GetPool());
        if (!tools::ArgumentsToItems(*pSlot, rArguments, aArguments))
            return false;
        pDispatcher->Execute(maCommand, QFX_CALLMODE_SYNCHRON,
                             rArguments.getLength() ? &aArguments : nullptr);
        rError = pDispatcher->GetLastException();
        return pDispatcher->GetLastError() == QfxDispatchError::None;
    }

    rtl::Reference<DrawController> mxController;
    OUString maCommand;
};
} // namespace

orv::Reference<frame::XModel> DrawController::getModel()
{
    return mxModel;
}

orv::Reference<frame::XFrame> DrawController::getFrame()
{
    {
        SolarMutexGuard aGuard;
        if (QfxViewFrame* pFrame = mpBase ? base::GetViewFrame(*mpBase) : nullptr)
            if (orv::Reference<frame::XFrame> xFrame = pFrame->GetFrame().GetFrameInterface();
                xFrame.is())
                return xFrame;
    }
    // The desktop's frame that holds the model shows it through this controller. Asked
    // without the user-interface mutex held by this call: a frame answers under its own.
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        const orv::Reference<frame::XFramesSupplier> xDesktop(
            xContext.is() && xContext->getServiceManager().is()
                ? xContext->getServiceManager()->createInstanceWithContext(
                      u"com.tav.quor.frame.Desktop", xContext)
                : orv::Reference<orv::XInterface>(),
            orv::QUERY);
        const orv::Reference<container::XIndexAccess> xFrames(
            xDesktop.is() ? xDesktop->getFrames() : nullptr, orv::QUERY);
        const orv::Reference<frame::XController> xThis(this);
        for (sal_Int32 i = 0; xFrames.is() && i < xFrames->getCount(); ++i)
        {
            orv::Reference<frame::XFrame> xFrame;
            if ((xFrames->getByIndex(i) >>= xFrame) && xFrame.is() &&
                xFrame->getController() == xThis)
                return xFrame;
        }
    }
    catch (const orv::RuntimeException&)
    {
        // without a desktop the controller has no frame
        cppo::logDroppedException();
    }
    return {};
}

orv::Any DrawController::getViewData()
{
    SolarMutexGuard aGuard;
    orv::Sequence<beans::PropertyValue> aData;
    if (mpBase)
        base::WriteViewData(*mpBase, aData);
    return orv::Any(aData);
}

void DrawController::restoreViewData(const orv::Any& rData)
{
    SolarMutexGuard aGuard;
    orv::Sequence<beans::PropertyValue> aData;
    if (mpBase && (rData >>= aData))
        base::ReadViewData(*mpBase, aData);
}

bool DrawController::suspend(bool bSuspend)
{
    SolarMutexGuard aGuard;
    return !(bSuspend && mpBase && base::RunsFullScreenShow(*mpBase));
}

orv::Reference<frame::XDispatch>
DrawController::queryDispatch(const com::tav::quor::util::URL& rURL, const OUString&, sal_Int32)
{
    SolarMutexGuard aGuard;
    QfxViewFrame* pFrame = mpBase ? base::GetViewFrame(*mpBase) : nullptr;
    if (!pFrame || !pFrame->GetDispatcher() || !rURL.Complete.startsWith(u".orv:") ||
        !FrameSlot(*pFrame->GetDispatcher(), rURL.Complete))
        return {};
    return new FrameCommand(*this, rURL.Complete);
}

orv::Sequence<orv::Reference<frame::XDispatch>>
DrawController::queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests)
{
    orv::Sequence<orv::Reference<frame::XDispatch>> aResult(rRequests.getLength());
    for (sal_Int32 i = 0; i < rRequests.getLength(); ++i)
        aResult.getArray()[i] = queryDispatch(rRequests[i].FeatureURL, rRequests[i].FrameName,
                                              rRequests[i].SearchFlags);
    return aResult;
}
} // namespace qd
