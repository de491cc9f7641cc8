// The component controller of a view shell base: the framework controllers it provides, its tunnel
// to the base, the sub-controller it forwards to and the events it broadcasts.

#include <controller/drawcontroller.hxx>

#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/DeploymentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <osl/mutex.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace view = com::tav::quor::view;
using rtl::OUString;

// Both bases are given one broadcast helper, the one DrawControllerBase builds on m_aMutex.
// Property listeners, selection listeners and the disposal flags tested in this class therefore
// live in a single place under a single mutex.
DrawController::DrawController(ViewShellBase& rBase)
    : DrawControllerBase(m_aMutex), OPropertySetHelper(DrawControllerBase::rBHelper), mpBase(&rBase)
{
}

DrawController::~DrawController() = default;

// Finds the base behind a controller known only by its interface. The result is null when the
// tunnel yields no DrawController, and also once ReleaseViewShellBase has cut the link, so callers
// have to test it.
ViewShellBase* DrawController::ViewShellBaseOf(const orv::Reference<orv::XInterface>& xController)
{
    DrawController* pController = cppo::getFromTunnel<DrawController>(xController);
    return pController ? pController->GetViewShellBase() : nullptr;
}

// The id by which getSomething recognises a request for the C++ object itself. It is created once,
// on the first call, and then stays the same for the life of the process; a fresh id per call
// would never match.
const orv::Sequence<sal_Int8>& DrawController::GetTunnelId()
{
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        return cppo::createTunnelId();
    }();
    return s_aId;
}

// Answers the tunnel: the implementation pointer goes out as an integer only if rId is this
// class's id, which is what ViewShellBaseOf builds on.
sal_Int64 DrawController::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Creates the configuration controller and then the module controller, both with this controller
// as their argument. Either both members are filled or a RuntimeException on the way leaves both
// empty; the caller gets no exception in that case and has to look at the getters.
void DrawController::ProvideFrameworkControllers(
    const orv::Reference<orv::XComponentContext>& xContext)
{
    SolarMutexGuard aGuard;
    try
    {
        // A null context is turned into a null manager here, so both cases end in the one
        // deployment error below.
        const orv::Reference<lang::XMultiComponentFactory> xManager(
            xContext.is() ? xContext->getServiceManager() : nullptr);
        if (!xManager.is())
            throw orv::DeploymentException(u"component context fails to supply service manager",
                                           xContext);
        // The object must already be held by a reference when this runs. Called from the
        // constructor, the release of this temporary reference would take the count back to zero
        // and delete the object.
        const orv::Reference<frame::XController> xThis(this);
        orv::Sequence<orv::Any> aArguments{orv::Any(xThis)};

        // The service, made with this controller, or a deployment error naming it and its type.
        const auto create = [&](const char16_t* pService, const char16_t* pType)
        {
            orv::Reference<orv::XInterface> xObject(
                xManager->createInstanceWithArgumentsAndContext(pService, aArguments, xContext));
            if (!xObject.is())
                throw orv::DeploymentException(u"component context fails to supply service " +
                                                   OUString(pService) + u" of type " + pType,
                                               xContext);
            return xObject;
        };
        // Stored before the module controller is created, so that a module controller asking this
        // controller for its configuration controller while it is being set up already finds it.
        mxConfigurationController.set(
            create(u"com.tav.quor.drawing.framework.ConfigurationController",
                   u"com.tav.quor.drawing.framework.XConfigurationController"),
            orv::QUERY);
        mxModuleController.set(create(u"com.tav.quor.drawing.framework.ModuleController",
                                      u"com.tav.quor.drawing.framework.XModuleController"),
                               orv::QUERY);
    }
    catch (const orv::RuntimeException&)
    {
        // A configuration controller without its module controller would be half a framework:
        // both stay empty.
        DisposeFrameworkControllers();
    }
}

// The framework controllers go first, while mpBase is still set, so whatever they do during their
// disposal can still reach the base. The controller itself may live on afterwards through outside
// references, then without a base.
void DrawController::ReleaseViewShellBase()
{
    DisposeFrameworkControllers();
    mpBase = nullptr;
}

// Swaps the object that selection, page and most properties are forwarded to, and drops what the
// previous view had announced. An object without XDrawSubController, or a null one, leaves the
// controller with no sub-controller; the forwarding methods then do nothing or return empty
// values.
void DrawController::SetSubController(const orv::Reference<orv::XInterface>& xSubController)
{
    mxSubController.set(orv::Reference<drawing::XDrawSubController>(xSubController, orv::QUERY));
    // the property array of the next request is made for the new sub-controller
    mpPropertyArray.reset();
    // A right or bottom edge of -32767 marks an empty extent, so VisibleArea gives 0, 0, 0, 0
    // until the next view announces its area.
    mnLeft = mnTop = 0;
    mnRight = mnBottom = -32767;
    // the next view announces its modes afresh
    mbMasterPageMode = mbLayerMode = false;
    // Comes last, so that a listener asking for the selection in response is already answered by
    // the new sub-controller.
    NotifySelectionChanged();
}

// The property listeners are dealt with first, then the framework controllers are disposed, and
// the sub-controller is let go last, so it is still there while the others shut down.
void DrawController::disposing()
{
    OPropertySetHelper::disposing();
    DisposeFrameworkControllers();
    mxSubController.clear();
}

// DrawControllerBase is asked first and the property set interfaces only if it has no answer, so
// an interface offered by both comes from DrawControllerBase.
orv::Any DrawController::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = DrawControllerBase::queryInterface(rType);
    if (!aRet.hasValue())
        aRet = OPropertySetHelper::queryInterface(rType);
    return aRet;
}

// Joins the type lists of the two bases; it has to cover the same bases as queryInterface, or
// callers would be told of other interfaces than they can get.
orv::Sequence<orv::Type> DrawController::getTypes()
{
    ThrowIfDisposed();
    std::vector<orv::Type> aTypes;
    for (const orv::Type& r : DrawControllerBase::getTypes())
        aTypes.push_back(r);
    for (const orv::Type& r : OPropertySetHelper::getTypes())
        aTypes.push_back(r);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

void DrawController::addEventListener(const orv::Reference<lang::XEventListener>& x)
{
    ThrowIfDisposed();
    DrawControllerBase::addEventListener(x);
}

// ---------------------------------------------------------------------------------------------
// what the view shells announce

awt::Rectangle DrawController::VisibleArea() const
{
    // Edges are inclusive, so the extent is one more than their difference: from 0 to 99 gives
    // 100. A reversed pair keeps its sign and grows away from zero in the same way: from 10 to 5
    // gives -6. The marker -32767 gives 0 whatever nFrom is.
    const auto extent = [](sal_Int32 nFrom, sal_Int32 nTo) -> sal_Int32
    {
        if (nTo == -32767)
            return 0;
        const sal_Int32 nDiff = nTo - nFrom;
        return nDiff >= 0 ? nDiff + 1 : nDiff - 1;
    };
    return awt::Rectangle(mnLeft, mnTop, extent(mnLeft, mnRight), extent(mnTop, mnBottom));
}

void DrawController::NotifyVisibleAreaChanged(const ::Rectangle& rArea)
{
    if (rArea.Left() == mnLeft && rArea.Top() == mnTop && rArea.Right() == mnRight &&
        rArea.Bottom() == mnBottom)
        return;
    // Taken before the members are overwritten, because VisibleArea computes from them and the
    // broadcast needs the old rectangle as well.
    const awt::Rectangle aOld = VisibleArea();
    mnLeft = sal_Int32(rArea.Left());
    mnTop = sal_Int32(rArea.Top());
    mnRight = sal_Int32(rArea.Right());
    mnBottom = sal_Int32(rArea.Bottom());
    BroadcastPropertyChange(PROPERTY_WORKAREA, orv::Any(VisibleArea()), orv::Any(aOld));
}

void DrawController::NotifyMasterPageModeChanged(bool bMasterPageMode)
{
    if (bMasterPageMode == mbMasterPageMode)
        return;
    mbMasterPageMode = bMasterPageMode;
    // The early return above guarantees a real change, so the old value can only be the opposite
    // of the new one.
    BroadcastPropertyChange(PROPERTY_MASTERPAGEMODE, orv::Any(bMasterPageMode),
                            orv::Any(!bMasterPageMode));
}

void DrawController::NotifyLayerModeChanged(bool bLayerMode)
{
    if (bLayerMode == mbLayerMode)
        return;
    mbLayerMode = bLayerMode;
    BroadcastPropertyChange(PROPERTY_LAYERMODE, orv::Any(bLayerMode), orv::Any(!bLayerMode));
}

// Announces the page the view now shows; null stands for no page and is sent as an empty value.
// Unlike the mode announcements it does not compare first, so the same page announced twice is
// broadcast twice.
void DrawController::NotifyCurrentPageChanged(QdrPage* pPage)
{
    try
    {
        orv::Any aNew, aOld;
        orv::Reference<orv::XInterface> xNewPage;
        if (pPage)
        {
            xNewPage = pPage->getOrvPage();
            aNew <<= orv::Reference<drawing::XDrawPage>(xNewPage, orv::QUERY);
        }
        // The last page may have been destroyed since it was announced; the reference then comes
        // back empty and the old value is sent without a page.
        if (const orv::Reference<orv::XInterface> xOld = mxCurrentPage.get(); xOld.is())
            aOld <<= orv::Reference<drawing::XDrawPage>(xOld, orv::QUERY);
        // Updated before the broadcast, so a listener calling getCurrentPage falls back to the new
        // page. If getting the page's object threw above, this line is not reached and the former
        // page is kept.
        mxCurrentPage = xNewPage;
        BroadcastPropertyChange(PROPERTY_CURRENTPAGE, aNew, aOld);
    }
    catch (const orv::RuntimeException&)
    {
        // a page being torn down has no object to announce; the view goes on
        cppo::logDroppedException();
    }
}

void DrawController::NotifySelectionChanged()
{
    // also while the views are taken down after disposal: there is no one left to tell then
    BroadcastSelectionChange(lang::EventObject(static_cast<cppo::OWeakObject*>(this)));
}

// Tells the property listeners about a change that has already happened in the view, without
// passing through the setters. Failures end here, so the announcing view shell is not interrupted.
void DrawController::BroadcastPropertyChange(sal_Int32 nHandle, const orv::Any& rNew,
                                             const orv::Any& rOld)
{
    try
    {
        // The helper takes arrays; the addresses of the three single values serve as arrays of
        // length 1. The final false marks a change that is reported, not one that listeners may
        // veto.
        fire(&nHandle, &rNew, &rOld, 1, false);
    }
    catch (const orv::RuntimeException&)
    {
        // a listener's failure is its own; the others have been told
        cppo::logDroppedException();
    }
}

// ---------------------------------------------------------------------------------------------
// selection and page: the sub-controller's

bool DrawController::select(const orv::Any& rSelection)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    const orv::Reference<view::XSelectionSupplier> xSub(mxSubController, orv::QUERY);
    return xSub.is() && xSub->select(rSelection);
}

orv::Any DrawController::getSelection()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    const orv::Reference<view::XSelectionSupplier> xSub(mxSubController, orv::QUERY);
    return xSub.is() ? xSub->getSelection() : orv::Any();
}

void DrawController::addSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>& x)
{
    if (DrawControllerBase::rBHelper.bInDispose)
        throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(this));
    DrawControllerBase::rBHelper.addListener(orv::typeOf<view::XSelectionChangeListener>(), x);
}

void DrawController::removeSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>& x)
{
    // Only bDisposed is tested, not bInDispose, so listeners can still take themselves off the
    // list while disposal is running.
    if (DrawControllerBase::rBHelper.bDisposed)
        throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(this));
    DrawControllerBase::rBHelper.removeListener(orv::typeOf<view::XSelectionChangeListener>(), x);
}

// Passes on an event from outside with its source unchanged, whereas NotifySelectionChanged names
// this controller as the source. It also throws after disposal, which NotifySelectionChanged must
// not do.
void DrawController::selectionChanged(const lang::EventObject& rEvent)
{
    ThrowIfDisposed();
    BroadcastSelectionChange(rEvent);
}

void DrawController::BroadcastSelectionChange(const lang::EventObject& rEvent)
{
    cppo::OInterfaceContainerHelper* pListeners =
        DrawControllerBase::rBHelper.getContainer(orv::typeOf<view::XSelectionChangeListener>());
    // No container exists for a listener type nobody has registered for.
    if (!pListeners)
        return;
    pListeners->forEach<view::XSelectionChangeListener>(
        [&rEvent](const orv::Reference<view::XSelectionChangeListener>& xListener)
        {
            try
            {
                xListener->selectionChanged(rEvent);
            }
            catch (const orv::RuntimeException&)
            {
                // one failing listener does not keep the others from hearing of it
                cppo::logDroppedException();
            }
        });
}

void DrawController::disposing(const lang::EventObject&)
{
    // the sub-controllers tell through the announcements, not as broadcasters
}

void DrawController::setCurrentPage(const orv::Reference<drawing::XDrawPage>& xPage)
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    if (const orv::Reference<drawing::XDrawView> xSub(mxSubController, orv::QUERY); xSub.is())
        xSub->setCurrentPage(xPage);
}

orv::Reference<drawing::XDrawPage> DrawController::getCurrentPage()
{
    ThrowIfDisposed();
    SolarMutexGuard aGuard;
    orv::Reference<drawing::XDrawPage> xPage;
    if (const orv::Reference<drawing::XDrawView> xSub(mxSubController, orv::QUERY); xSub.is())
        xPage = xSub->getCurrentPage();
    // Without a page from the sub-controller, the page last announced by NotifyCurrentPageChanged
    // is used. It may be gone by now, so the result can still be empty.
    if (!xPage.is())
        xPage.set(mxCurrentPage.get(), orv::QUERY);
    return xPage;
}

OUString DrawController::getImplementationName()
{
    return u"DrawController";
}

bool DrawController::supportsService(const OUString& rName)
{
    return rName == u"com.tav.quor.drawing.DrawingDocumentDrawView";
}

orv::Sequence<OUString> DrawController::getSupportedServiceNames()
{
    ThrowIfDisposed();
    return {u"com.tav.quor.drawing.DrawingDocumentDrawView"};
}

// ---------------------------------------------------------------------------------------------
// properties

cppo::IPropertyArrayHelper& DrawController::getInfoHelper()
{
    // getPropertySetInfo already holds this mutex when it calls here, which works because the
    // solar mutex can be taken again by the same thread.
    SolarMutexGuard aGuard;
    if (!mpPropertyArray)
    {
        using beans::PropertyAttribute::BOUND;
        using beans::PropertyAttribute::READONLY;
        // Each handle here needs an answer in getFastPropertyValue: the visible area and the
        // sub-controller are served by this class, all others are passed to the sub-controller
        // under the same handle.
        const beans::Property aProps[] = {
            {u"VisibleArea", PROPERTY_WORKAREA, orv::typeOf<awt::Rectangle>(),
             sal_Int16(BOUND | READONLY)},
            {u"SubController", PROPERTY_SUB_CONTROLLER,
             orv::typeOf<orv::Reference<drawing::XDrawSubController>>(), BOUND},
            {u"CurrentPage", PROPERTY_CURRENTPAGE,
             orv::typeOf<orv::Reference<drawing::XDrawPage>>(), BOUND},
            {u"IsLayerMode", PROPERTY_LAYERMODE, orv::typeOf<bool>(), BOUND},
            {u"IsMasterPageMode", PROPERTY_MASTERPAGEMODE, orv::typeOf<bool>(), BOUND},
            // the layer object of the view's active layer
            {u"ActiveLayer", PROPERTY_ACTIVE_LAYER, orv::typeOf<orv::Reference<orv::XInterface>>(),
             BOUND},
            {u"ZoomValue", PROPERTY_ZOOMVALUE, orv::typeOf<sal_Int16>(), BOUND},
            {u"ZoomType", PROPERTY_ZOOMTYPE, orv::typeOf<sal_Int16>(), BOUND},
            {u"ViewOffset", PROPERTY_VIEWOFFSET, orv::typeOf<awt::Point>(), BOUND},
        };
        mpPropertyArray = std::make_unique<cppo::OPropertyArrayHelper>(
            aProps, sal_Int32(std::size(aProps)), false);
    }
    return *mpPropertyArray;
}

orv::Reference<beans::XPropertySetInfo> DrawController::getPropertySetInfo()
{
    SolarMutexGuard aGuard;
    static const orv::Reference<beans::XPropertySetInfo> s_xInfo =
        createPropertySetInfo(getInfoHelper());
    return s_xInfo;
}

// Empty when there is no sub-controller or it has no fast properties; each caller tests for that.
orv::Reference<beans::XFastPropertySet> DrawController::SubControllerProperties() const
{
    return orv::Reference<beans::XFastPropertySet>(mxSubController, orv::QUERY);
}

// Layer mode, master page mode and current page are read from the sub-controller too, not from the
// members kept for announcements, which serve to detect changes and supply old values. Without a
// sub-controller rValue is left untouched.
void DrawController::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    SolarMutexGuard aGuard;
    if (nHandle == PROPERTY_WORKAREA)
        rValue <<= VisibleArea();
    else if (nHandle == PROPERTY_SUB_CONTROLLER)
        rValue <<= orv::Reference<drawing::XDrawSubController>(mxSubController, orv::QUERY);
    else if (const auto xSub = SubControllerProperties(); xSub.is())
        rValue = xSub->getFastPropertyValue(nHandle);
}

// Supplies the new and old value for a set request and returns whether they differ, so setting the
// present value again counts as no change. Without a sub-controller the forwarded properties
// report no change.
bool DrawController::convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue,
                                              sal_Int32 nHandle, const orv::Any& rValue)
{
    if (nHandle == PROPERTY_SUB_CONTROLLER)
    {
        rOldValue <<= orv::Reference<drawing::XDrawSubController>(mxSubController, orv::QUERY);
        orv::Reference<orv::XInterface> xNew;
        // A value holding no interface leaves xNew empty, so setting an empty value removes the
        // sub-controller.
        rValue >>= xNew;
        rConvertedValue <<= orv::Reference<drawing::XDrawSubController>(xNew, orv::QUERY);
        return rConvertedValue != rOldValue;
    }
    const auto xSub = SubControllerProperties();
    if (!xSub.is())
        return false;
    rConvertedValue = rValue;
    rOldValue = xSub->getFastPropertyValue(nHandle);
    return rConvertedValue != rOldValue;
}

// Setting the sub-controller goes through SetSubController, so the cached property array, area and
// modes are reset with it. Other handles go to the sub-controller, and without one the value is
// dropped.
void DrawController::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    if (nHandle == PROPERTY_SUB_CONTROLLER)
    {
        orv::Reference<orv::XInterface> xNew;
        rValue >>= xNew;
        SetSubController(xNew);
    }
    else if (const auto xSub = SubControllerProperties(); xSub.is())
        xSub->setFastPropertyValue(nHandle, rValue);
}

orv::Reference<dfw::XConfigurationController> DrawController::getConfigurationController()
{
    ThrowIfDisposed();
    return mxConfigurationController;
}

orv::Reference<dfw::XModuleController> DrawController::getModuleController()
{
    ThrowIfDisposed();
    return mxModuleController;
}

// Can be called repeatedly, as ReleaseViewShellBase and disposing both do: the second call finds
// empty members and does nothing.
void DrawController::DisposeFrameworkControllers()
{
    const orv::Reference<lang::XComponent> xModule(mxModuleController, orv::QUERY);
    const orv::Reference<lang::XComponent> xConfiguration(mxConfigurationController, orv::QUERY);
    // The members are emptied before dispose is called, so code running during the disposal gets
    // null from the getters instead of a dying controller. The local references keep both objects
    // alive until they have been disposed, the module controller before the configuration
    // controller.
    mxModuleController.clear();
    mxConfigurationController.clear();
    if (xModule.is())
        xModule->dispose();
    if (xConfiguration.is())
        xConfiguration->dispose();
}

// Rejects calls both during and after disposal. The const_cast is there because the exception
// wants a non-const object as its source while this check is also meant for const methods.
void DrawController::ThrowIfDisposed() const
{
    if (DrawControllerBase::rBHelper.bDisposed || DrawControllerBase::rBHelper.bInDispose)
        throw lang::DisposedException(
            u"DrawController object has already been disposed",
            static_cast<cppo::OWeakObject*>(const_cast<DrawController*>(this)));
}
} // namespace qd
