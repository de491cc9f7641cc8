// The controller as its frame and other programs see it: the model it shows, the frame that
// holds it, the view's data, whether the view may go, and the frame's commands.
#include <controller/drawcontroller.hxx>

#include <controller/viewbaseservices.hxx>

#include <cppo/exception.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/shell.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrames.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
// One command of a frame, run through the frame's dispatcher as the frame's own input runs
// it: queued on the main loop, so a caller on another thread never runs view code itself.
class FrameCommand : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    FrameCommand(DrawController& rController, const OUString& rCommand)
        : mxController(&rController), maCommand(rCommand)
    {
    }
    void dispatch(const com::tav::quor::util::URL&,
                  const orv::Sequence<beans::PropertyValue>&) override
    {
        SolarMutexGuard aGuard;
        ViewShellBase* pBase = mxController->GetViewShellBase();
        QfxViewFrame* pFrame = pBase ? base::GetViewFrame(*pBase) : nullptr;
        if (pFrame && pFrame->GetDispatcher())
            pFrame->GetDispatcher()->Execute(maCommand, QFX_CALLMODE_ASYNCHRON);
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
    rtl::Reference<DrawController> mxController;
    OUString maCommand;
};

bool DispatcherKnows(QfxDispatcher& rDispatcher, const OUString& rCommand)
{
    rDispatcher.Flush();
    for (sal_uInt16 i = 0; i < rDispatcher.GetShellCount(); ++i)
        if (QfxShell* pShell = rDispatcher.GetShell(i))
            if (const QfxInterface* pInterface = pShell->GetInterface();
                pInterface && pInterface->GetSlot(rCommand))
                return true;
    return false;
}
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
        !DispatcherKnows(*pFrame->GetDispatcher(), rURL.Complete))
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
