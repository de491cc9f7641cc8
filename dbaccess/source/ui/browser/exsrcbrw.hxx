// The form grid view: a grid browser that owns no data of its own. It shows the rows of a form
// another party attaches through the form slot commands, behind a form adapter, so that the
// grid keeps one row set while the attached form changes.

#pragma once

#include <browser/brwctrlr.hxx>
#include <browser/formadapter.hxx>

#include <com/tav/quor/form/XLoadListener.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XModifyBroadcaster.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/interfacecontainer.hxx>

namespace dared
{

class QbaExternalSourceBrowser
    : public cppo::ImplInheritanceHelper<QbaXDataBrowserController, util::XModifyBroadcaster,
                                         form::XLoadListener, lang::XServiceInfo,
                                         frame::XController2>
{
public:
    explicit QbaExternalSourceBrowser(const orv::Reference<lang::XMultiServiceFactory>& xORB);
    ~QbaExternalSourceBrowser() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<lang::XMultiServiceFactory>& xORB);

    /** Tells the modify listeners the source is going, stops listening to the form, then the
        base's disposal. */
    void dispose() override;

    // XDispatchProvider: the three own commands, the record commands through the frame's
    // provider (marked "DB/FormGridView"), the rest the base's.
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL,
                                                   const rtl::OUString& rTargetFrameName,
                                                   sal_Int32 nSearchFlags) override;
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rDescriptors) override;
    // XDispatch: "AttachToForm", "AddGridColumn", "ClearView"; the rest the base's.
    void dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override;

    // XModifyBroadcaster: told after the base's handling of each modification.
    void addModifyListener(const orv::Reference<util::XModifyListener>& xListener) override;
    void removeModifyListener(const orv::Reference<util::XModifyListener>& xListener) override;
    void modified() override;

    // XLoadListener: an attached form about to unload leaves the grid empty.
    void loaded(const lang::EventObject&) override {}
    void unloading(const lang::EventObject& rEvent) override;
    void unloaded(const lang::EventObject&) override {}
    void reloading(const lang::EventObject&) override {}
    void reloaded(const lang::EventObject&) override {}
    // XEventListener (every listener role): an attached form that goes leaves the grid empty.
    void disposing(const lang::EventObject& rSource) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    bool suspend(bool bSuspend) override { return QbaXDataBrowserController::suspend(bSuspend); }
    // XController2: the frame loader puts the browser's window into its frame.
    orv::Reference<frame::XModel> getModel() override
    {
        return QbaXDataBrowserController::getModel();
    }
    orv::Reference<frame::XFrame> getFrame() override
    {
        return QbaXDataBrowserController::getFrame();
    }
    orv::Any getViewData() override { return QbaXDataBrowserController::getViewData(); }
    void restoreViewData(const orv::Any& rData) override
    {
        QbaXDataBrowserController::restoreViewData(rData);
    }
    orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override;
    void attachFrame(const orv::Reference<frame::XFrame>& xFrame) override
    {
        QbaXDataBrowserController::attachFrame(xFrame);
    }
    bool attachModel(const orv::Reference<frame::XModel>& xModel) override
    {
        return QbaXDataBrowserController::attachModel(xModel);
    }
    QbaXFormAdapter* getFormAdapter() const { return m_xDataSourceImpl.get(); }

protected:
    orv::Reference<qdbc::XRowSet> createRowSetComponent() override;
    bool prepareRowSet(const orv::Reference<qdbc::XRowSet>&) override { return true; }
    bool loadRowSetAtStart() override { return true; }

private:
    void attachMasterForm(const orv::Reference<qdbc::XRowSet>& xMaster);
    void clearGrid();
    void addGridColumn(const orv::Sequence<beans::PropertyValue>& rArgs);
    void startFormListening();
    void stopFormListening();
    bool isAttachedForm(const orv::Reference<orv::XInterface>& xSource) const;

    cppo::OInterfaceContainerHelper m_aModifyListeners;
    // The base holds the counted reference, as its row set.
    rtl::Reference<QbaXFormAdapter> m_xDataSourceImpl;
    bool m_bInQueryDispatch = false;
};

} // namespace dared
