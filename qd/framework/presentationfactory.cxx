// The slide show's view factory: a view that only carries its id, and the provider that registers
// the factory.

#include <framework/presentationfactory.hxx>

#include <framework/frameworkhelper.hxx>
#include <controller/drawcontroller.hxx>
#include <slideshow/slideshow.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

namespace
{
// The view of the slide show: it carries its id and nothing else.
class PresentationView : protected cppo::BaseMutex, public cppo::WeakComponentImplHelper<dfw::XView>
{
public:
    explicit PresentationView(const orv::Reference<dfw::XResourceId>& rxViewId)
        : WeakComponentImplHelper(m_aMutex), mxResourceId(rxViewId)
    {
    }
    orv::Reference<dfw::XResourceId> getResourceId() override { return mxResourceId; }
    bool isAnchorOnly() override { return false; }

private:
    orv::Reference<dfw::XResourceId> mxResourceId;
};
} // namespace

PresentationFactory::PresentationFactory(const orv::Reference<frame::XController>& rxController)
    : WeakComponentImplHelper(m_aMutex), mxController(rxController)
{
    try
    {
        const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY_THROW);
        mxConfigurationController = xManager->getConfigurationController();
    }
    catch (const orv::RuntimeException&)
    {
        // Without a configuration controller the factory makes no views.
        cppo::logDroppedException();
    }
}

PresentationFactory::~PresentationFactory() = default;

orv::Reference<dfw::XResource>
PresentationFactory::createResource(const orv::Reference<dfw::XResourceId>& rxViewId)
{
    ThrowIfDisposed();
    if (rxViewId.is() && !rxViewId->hasAnchor() &&
        rxViewId->getResourceURL() == FrameworkHelper::SlideShowViewUrl)
        return new PresentationView(rxViewId);
    return {};
}

void PresentationFactory::releaseResource(const orv::Reference<dfw::XResource>&)
{
    ThrowIfDisposed();
    // Releasing the view stops the show of the controller's base; the view is not disposed
    // here.
    if (ViewShellBase* pBase = DrawController::ViewShellBaseOf(mxController))
        if (const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfBase(*pBase);
            xShow.is() && xShow->isShowRunning())
            xShow->endShow();
}

void PresentationFactory::ThrowIfDisposed() const
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"PresentationFactory object has already been disposed",
            static_cast<cppo::OWeakObject*>(const_cast<PresentationFactory*>(this)));
}

PresentationFactoryProvider::PresentationFactoryProvider() : WeakComponentImplHelper(m_aMutex) {}

PresentationFactoryProvider::~PresentationFactoryProvider() = default;

OUString PresentationFactoryProvider::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.framework.PresentationFactoryProvider";
}

orv::Sequence<OUString> PresentationFactoryProvider::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.framework.PresentationFactoryProvider")};
}

void PresentationFactoryProvider::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (aArguments.getLength() == 0)
        return;
    try
    {
        const orv::Reference<frame::XController> xController =
            FrameworkHelper::ControllerArgument(aArguments);
        const orv::Reference<dfw::XControllerManager> xManager(xController, orv::QUERY_THROW);
        const orv::Reference<dfw::XConfigurationController> xConfigurationController(
            xManager->getConfigurationController());
        const orv::Reference<dfw::XResourceFactoryManager> xFactories(xConfigurationController,
                                                                      orv::QUERY);
        if (xFactories.is())
            xFactories->addResourceFactory(FrameworkHelper::SlideShowViewUrl,
                                           new PresentationFactory(xController));
    }
    catch (const orv::RuntimeException&)
    {
        // The slide show resource then has no factory.
        cppo::logDroppedException();
    }
}
} // namespace qd::framework
