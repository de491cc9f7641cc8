// The component controller of a view shell base: it owns the drawing framework's
// configuration controller and module controller of the window, gives code that holds only
// the frame controller the base through its tunnel, and keeps the sub-controller of the main
// view, to which it hands the current page, the selection and the view properties. It tells
// its listeners about the visible area, the page, the modes and the selection as the view
// shells announce them.
#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/drawing/XDrawSubController.hxx>
#include <com/tav/quor/drawing/XDrawView.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/propshlp.hxx>
#include <orv/WeakReference.hxx>

#include <memory>

class QdrPage;

namespace qd
{
class ViewShellBase;

using DrawControllerBase = cppo::WeakComponentImplHelper<
    com::tav::quor::frame::XController, com::tav::quor::frame::XDispatchProvider,
    com::tav::quor::drawing::framework::XControllerManager, com::tav::quor::lang::XOrvTunnel,
    com::tav::quor::view::XSelectionSupplier, com::tav::quor::lang::XServiceInfo,
    com::tav::quor::drawing::XDrawView, com::tav::quor::view::XSelectionChangeListener>;

class DrawController : protected cppo::BaseMutex,
                       public DrawControllerBase,
                       public cppo::OPropertySetHelper
{
public:
    // the controller's properties; 0 and 1 are its own, the others the sub-controller's
    enum PropertyHandle : sal_Int32
    {
        PROPERTY_WORKAREA = 0,
        PROPERTY_SUB_CONTROLLER = 1,
        PROPERTY_CURRENTPAGE = 2,
        PROPERTY_MASTERPAGEMODE = 3,
        PROPERTY_LAYERMODE = 4,
        PROPERTY_ACTIVE_LAYER = 5,
        PROPERTY_ZOOMTYPE = 6,
        PROPERTY_ZOOMVALUE = 7,
        PROPERTY_VIEWOFFSET = 8,
    };

    explicit DrawController(ViewShellBase& rBase);
    ~DrawController() override;

    /** Makes the window's configuration controller and module controller through the
        context's service manager, each initialised with this controller. Failures, missing
        services among them, leave both empty. */
    void ProvideFrameworkControllers(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    /** Disposes the two framework objects and forgets the base: the base is going. */
    void ReleaseViewShellBase();

    static const com::tav::quor::orv::Sequence<sal_Int8>& GetTunnelId();
    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        return GetTunnelId();
    }
    ViewShellBase* GetViewShellBase() const { return mpBase; }
    /** The view shell base behind a frame controller of this module; none for another one. */
    static ViewShellBase* ViewShellBaseOf(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xController);
    /** Installs the view-specific part of the controller, from the main view shell; an empty
        reference (or one that is no sub-controller) removes it. The visible area is forgotten
        without an event, and the selection listeners hear of a changed selection. */
    void SetSubController(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSubController);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetSubController() const
    {
        return mxSubController;
    }

    // announcements of the view shells; each tells the listeners of a change only
    void NotifyVisibleAreaChanged(const ::Rectangle& rArea);
    void NotifyMasterPageModeChanged(bool bMasterPageMode);
    void NotifyLayerModeChanged(bool bLayerMode);
    /** Also for the page shown already: the listeners hear of it again. */
    void NotifyCurrentPageChanged(QdrPage* pPage);
    void NotifySelectionChanged();

    // XInterface, XTypeProvider: the component's interfaces, then the property set's
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { DrawControllerBase::acquire(); }
    void release() noexcept override { DrawControllerBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;

    void disposing() override;
    // XComponent: a disposed controller refuses new listeners
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>& x) override;

    /** The model this controller shows: the base connects it as the model's controller. */
    void AttachModel(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel)
    {
        mxModel = xModel;
    }
    // XController: the model, the frame that holds it (the view frame's, else the desktop's
    // frame whose controller this is), the view's data (as the document keeps it per view),
    // and whether the view may go (true) or comes back (false): a full-screen show started
    // from this frame keeps it; everything else lets it go
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> getModel() override;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> getFrame() override;
    com::tav::quor::orv::Any getViewData() override;
    void restoreViewData(const com::tav::quor::orv::Any& rData) override;
    bool suspend(bool bSuspend) override;
    // XDispatchProvider: the ".orv:" commands the frame's dispatcher serves, run on the main
    // loop as a menu item runs them
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTarget,
                  sal_Int32 nSearchFlags) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(const com::tav::quor::orv::Sequence<com::tav::quor::frame::DispatchDescriptor>&
                        rRequests) override;
    // XControllerManager
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
    getConfigurationController() override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XModuleController>
    getModuleController() override;
    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XSelectionSupplier: the sub-controller's selection
    bool select(const com::tav::quor::orv::Any& rSelection) override;
    com::tav::quor::orv::Any getSelection() override;
    void addSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>& x)
        override;
    void removeSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>& x)
        override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XDrawView: the sub-controller's page, else the page last announced
    void setCurrentPage(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getCurrentPage() override;

    // XSelectionChangeListener: passed on to this controller's listeners
    void selectionChanged(const com::tav::quor::lang::EventObject& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;

protected:
    // OPropertySetHelper
    void getFastPropertyValue(com::tav::quor::orv::Any& rValue, sal_Int32 nHandle) const override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;
    bool convertFastPropertyValue(com::tav::quor::orv::Any& rConvertedValue,
                                  com::tav::quor::orv::Any& rOldValue, sal_Int32 nHandle,
                                  const com::tav::quor::orv::Any& rValue) override;
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle,
                                          const com::tav::quor::orv::Any& rValue) override;
    using cppo::OPropertySetHelper::getFastPropertyValue;

private:
    void DisposeFrameworkControllers();
    void ThrowIfDisposed() const;
    void BroadcastSelectionChange(const com::tav::quor::lang::EventObject& rEvent);
    void BroadcastPropertyChange(sal_Int32 nHandle, const com::tav::quor::orv::Any& rNew,
                                 const com::tav::quor::orv::Any& rOld);
    com::tav::quor::orv::Reference<com::tav::quor::beans::XFastPropertySet>
    SubControllerProperties() const;
    com::tav::quor::awt::Rectangle VisibleArea() const;

    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> mxModel;
    ViewShellBase* mpBase;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XModuleController>
        mxModuleController;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxSubController;
    // left, top, right, bottom, inclusive; a right or bottom of -32767 is the empty area
    sal_Int32 mnLeft = 0, mnTop = 0, mnRight = -32767, mnBottom = -32767;
    com::tav::quor::orv::WeakReference<com::tav::quor::orv::XInterface> mxCurrentPage;
    bool mbMasterPageMode = false;
    bool mbLayerMode = false;
    std::unique_ptr<cppo::OPropertyArrayHelper> mpPropertyArray;
};
} // namespace qd
