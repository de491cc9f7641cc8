// The report document: its settings, its five sections, its groups and functions, its styles,
// its drawing model, the storage it lives in and the controllers that show it.
#pragma once

#include "propertytable.hxx"
#include "reportcomponent.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/document/EventObject.hxx>
#include <com/tav/quor/document/XEventBroadcaster.hxx>
#include <com/tav/quor/document/XEventListener.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/document/XStorageChangeListener.hxx>
#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/document/XViewDataSupplier.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/frame/XTitleChangeBroadcaster.hxx>
#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <com/tav/quor/ui/XUIConfigurationManagerSupplier.hxx>
#include <com/tav/quor/embed/XDocumentSubStorageSupplier.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XModule.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <comphelper/modelcontrollers.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <array>
#include <memory>

namespace rptui
{
class OReportModel;
}

namespace reportdesign
{
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
namespace qdbc = com::tav::quor::qdbc;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace style = com::tav::quor::style;
namespace ui = com::tav::quor::ui;

using OReportDefinition_BASE = cppo::WeakComponentImplHelper<
    report::XReportDefinition, report::XFunctionsSupplier, util::XModifiable, lang::XServiceInfo,
    frame::XModel, frame::XLoadable, document::XStorageBasedDocument,
    embed::XDocumentSubStorageSupplier, style::XStyleFamiliesSupplier, util::XCloseable,
    lang::XMultiServiceFactory, lang::XOrvTunnel, document::XEventBroadcaster,
    util::XNumberFormatsSupplier, frame::XModule, report::XReportComponent, container::XChild,
    util::XCloneable, embed::XVisualObject, frame::XTitle, frame::XTitleChangeBroadcaster,
    frame::XUntitledNumbers, document::XDocumentPropertiesSupplier, document::XViewDataSupplier,
    ui::XUIConfigurationManagerSupplier>;

class OReportDefinition : public cppo::BaseMutex,
                          public OReportDefinition_BASE,
                          public comphelper::IEmbeddedHelper
{
public:
    explicit OReportDefinition(const orv::Reference<orv::XComponentContext>& xContext);
    /** A definition inside another report: it aggregates the drawing shape it is made with
        (xShape is empty afterwards) and clones through xFactory. */
    OReportDefinition(const orv::Reference<orv::XComponentContext>& xContext,
                      const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                      orv::Reference<drawing::XShape>& xShape);

    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    /** The drawing model of a definition reached through its tunnel; none for other objects. */
    static std::shared_ptr<rptui::OReportModel>
    getSdrModel(const orv::Reference<report::XReportDefinition>& xReport);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);

    RPT_FORWARD_PROPERTYSET(m_aProps)

    // IEmbeddedHelper: the charts and other embedded objects of the document storage
    comphelper::EmbeddedObjectContainer& getEmbeddedObjectContainer() const override
    {
        return *m_pObjectContainer;
    }
    orv::Reference<embed::XStorage> getStorage() const override { return m_xStorage; }

    const orv::Reference<orv::XComponentContext>& getContext() const { return m_xContext; }

    /** The drawing model that holds a page for each section; none once disposed. */
    std::shared_ptr<rptui::OReportModel> getSdrModel() const { return m_pReportModel; }

    rtl::OUString getCaption() override;
    void setCaption(const rtl::OUString& s) override;
    rtl::OUString getCommand() override;
    void setCommand(const rtl::OUString& s) override;
    rtl::OUString getFilter() override;
    void setFilter(const rtl::OUString& s) override;
    rtl::OUString getDataSourceName() override;
    void setDataSourceName(const rtl::OUString& s) override;
    rtl::OUString getName() override;
    void setName(const rtl::OUString& s) override;
    sal_Int32 getCommandType() override;
    void setCommandType(sal_Int32 n) override;
    sal_Int16 getGroupKeepTogether() override;
    void setGroupKeepTogether(sal_Int16 n) override;
    sal_Int16 getPageHeaderOption() override;
    void setPageHeaderOption(sal_Int16 n) override;
    sal_Int16 getPageFooterOption() override;
    void setPageFooterOption(sal_Int16 n) override;
    bool getEscapeProcessing() override;
    void setEscapeProcessing(bool b) override;
    bool getPrintRepeatedValues() override;
    void setPrintRepeatedValues(bool b) override;
    sal_Int16 getControlBorder() override;
    void setControlBorder(sal_Int16 n) override;
    sal_Int32 getControlBorderColor() override;
    void setControlBorderColor(sal_Int32 n) override;
    orv::Sequence<rtl::OUString> getMasterFields() override;
    void setMasterFields(const orv::Sequence<rtl::OUString>& a) override;
    orv::Sequence<rtl::OUString> getDetailFields() override;
    void setDetailFields(const orv::Sequence<rtl::OUString>& a) override;
    orv::Reference<qdbc::XConnection> getActiveConnection() override;
    void setActiveConnection(const orv::Reference<qdbc::XConnection>& x) override;
    bool getReportHeaderOn() override;
    void setReportHeaderOn(bool b) override;
    bool getReportFooterOn() override;
    void setReportFooterOn(bool b) override;
    bool getPageHeaderOn() override;
    void setPageHeaderOn(bool b) override;
    bool getPageFooterOn() override;
    void setPageFooterOn(bool b) override;
    sal_Int32 getWidth() override;
    void setWidth(sal_Int32 n) override;
    sal_Int32 getHeight() override;
    void setHeight(sal_Int32 n) override;
    sal_Int32 getPositionX() override;
    void setPositionX(sal_Int32 n) override;
    sal_Int32 getPositionY() override;
    void setPositionY(sal_Int32 n) override;
    rtl::OUString getMimeType() override;
    void setMimeType(const rtl::OUString& s) override;
    orv::Reference<report::XGroups> getGroups() override;
    orv::Reference<report::XSection> getReportHeader() override;
    orv::Reference<report::XSection> getPageHeader() override;
    orv::Reference<report::XSection> getDetail() override;
    orv::Reference<report::XSection> getPageFooter() override;
    orv::Reference<report::XSection> getReportFooter() override;
    void initNew() override;
    void lockControllers() override;
    void unlockControllers() override;
    bool hasControllersLocked() override;
    rtl::OUString getURL() override;
    orv::Sequence<rtl::OUString> getAvailableMimeTypes() override;

    // XModel
    bool attachResource(const rtl::OUString& rURL,
                        const orv::Sequence<beans::PropertyValue>& rArguments) override;
    orv::Sequence<beans::PropertyValue> getArgs() override;
    void connectController(const orv::Reference<frame::XController>& xController) override;
    void disconnectController(const orv::Reference<frame::XController>& xController) override;
    orv::Reference<frame::XController> getCurrentController() override;
    void setCurrentController(const orv::Reference<frame::XController>& xController) override;
    orv::Reference<orv::XInterface> getCurrentSelection() override;

    // XLoadable
    void load(const orv::Sequence<beans::PropertyValue>& rArguments) override;

    // XStorageBasedDocument
    void loadFromStorage(const orv::Reference<embed::XStorage>& xStorage,
                         const orv::Sequence<beans::PropertyValue>& rDescriptor) override;
    void storeToStorage(const orv::Reference<embed::XStorage>& xStorage,
                        const orv::Sequence<beans::PropertyValue>& rDescriptor) override;
    void switchToStorage(const orv::Reference<embed::XStorage>& xStorage) override;
    orv::Reference<embed::XStorage> getDocumentStorage() override;
    void addStorageChangeListener(
        const orv::Reference<document::XStorageChangeListener>& xListener) override;
    void removeStorageChangeListener(
        const orv::Reference<document::XStorageChangeListener>& xListener) override;

    // XDocumentSubStorageSupplier
    orv::Reference<embed::XStorage> getDocumentSubStorage(const rtl::OUString& rName,
                                                          sal_Int32 nMode) override;
    orv::Sequence<rtl::OUString> getDocumentSubStoragesNames() override;

    // XStyleFamiliesSupplier
    orv::Reference<container::XNameAccess> getStyleFamilies() override;

    // XCloseable
    void close(bool bDeliverOwnership) override;
    void addCloseListener(const orv::Reference<util::XCloseListener>& xListener) override;
    void removeCloseListener(const orv::Reference<util::XCloseListener>& xListener) override;

    // XMultiServiceFactory
    orv::Reference<orv::XInterface> createInstance(const rtl::OUString& rSpecifier) override;
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const rtl::OUString& rSpecifier,
                                const orv::Sequence<orv::Any>& rArguments) override;
    orv::Sequence<rtl::OUString> getAvailableServiceNames() override;

    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;

    // XEventBroadcaster; the component's own listeners stay reachable beside them.
    using OReportDefinition_BASE::addEventListener;
    using OReportDefinition_BASE::removeEventListener;
    void addEventListener(const orv::Reference<document::XEventListener>& xListener) override;
    void removeEventListener(const orv::Reference<document::XEventListener>& xListener) override;

    /** Tells the document-event listeners of the event, without the mutex held. */
    void notifyEvent(const rtl::OUString& rEventName);
    void notifyEvent(const document::EventObject& rEvent);

    /** The number formats of the report's connection, set by loading or attaching. */
    orv::Reference<util::XNumberFormatsSupplier> getNumberFormatsSupplier();
    // XNumberFormatsSupplier: those of that supplier, none while there is none.
    orv::Reference<util::XNumberFormats> getNumberFormats() override;

    // XModule
    void setIdentifier(const rtl::OUString& rIdentifier) override;
    rtl::OUString getIdentifier() override;

    orv::Reference<report::XFunctions> getFunctions() override;

    bool isModified() override;
    void setModified(bool b) override;
    void addModifyListener(const orv::Reference<util::XModifyListener>& x) override;
    void removeModifyListener(const orv::Reference<util::XModifyListener>& x) override;

    // The aggregated shape answers what the definition lacks.
    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OReportDefinition_BASE::acquire(); }
    void release() noexcept override { OReportDefinition_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;

    // XReportComponent, XShape
    orv::Reference<report::XSection> getSection() override;
    rtl::OUString getShapeType() override;
    awt::Point getPosition() override;
    void setPosition(const awt::Point& rPoint) override;
    awt::Size getSize() override;
    void setSize(const awt::Size& rSize) override;

    // XChild
    orv::Reference<orv::XInterface> getParent() override;
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;

    // XCloneable
    orv::Reference<util::XCloneable> createClone() override;

    // XVisualObject: one size for every aspect, in hundredths of a millimetre.
    void setVisualAreaSize(sal_Int64 nAspect, const awt::Size& rSize) override;
    awt::Size getVisualAreaSize(sal_Int64 nAspect) override;
    embed::VisualRepresentation getPreferredVisualRepresentation(sal_Int64 nAspect) override;
    sal_Int32 getMapUnit(sal_Int64 nAspect) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XTitle, XTitleChangeBroadcaster: through the title helper, numbered by the desktop.
    rtl::OUString getTitle() override;
    void setTitle(const rtl::OUString& rTitle) override;
    void
    addTitleChangeListener(const orv::Reference<frame::XTitleChangeListener>& xListener) override;
    void removeTitleChangeListener(
        const orv::Reference<frame::XTitleChangeListener>& xListener) override;

    // XUntitledNumbers: the numbers of the report's own controllers, prefix " : ".
    sal_Int32 leaseNumber(const orv::Reference<orv::XInterface>& xComponent) override;
    void releaseNumber(sal_Int32 nNumber) override;
    void releaseNumberForComponent(const orv::Reference<orv::XInterface>& xComponent) override;
    rtl::OUString getUntitledPrefix() override;

    // XDocumentPropertiesSupplier: the office's document properties, made on first request.
    orv::Reference<document::XDocumentProperties> getDocumentProperties() override;

    // XViewDataSupplier
    /** The stored view data; without any, a new container of each connected controller's view
        data in connection order (kept, so it is collected once). */
    orv::Reference<container::XIndexAccess> getViewData() override;
    void setViewData(const orv::Reference<container::XIndexAccess>& xData) override;

    // XUIConfigurationManagerSupplier: the office's manager, made on first request with an
    // empty storage.
    orv::Reference<ui::XUIConfigurationManager> getUIConfigurationManager() override;

    void dispose() override;

private:
    void disposing() override;
    /** A temporary document storage that declares the report media type; none when the office
        has no storage factory. */
    void initStorage();
    /** Tells the document-event listeners of the event; no disposed check (disposing sends one). */
    void sendEvent(const rtl::OUString& rEventName);
    /** The store's work under the mutex; true when the document storage was written. */
    bool storeToStorageLocked(const orv::Reference<embed::XStorage>& xStorage,
                              const orv::Sequence<beans::PropertyValue>& rDescriptor);
    void fillArgs(const orv::Sequence<beans::PropertyValue>& rDescriptor);
    /** rBaseURL, when not empty, is given to the filter as "DocumentBaseURL" unless the
        descriptor names one: the address the package's links are relative to. */
    void impl_loadFromStorage_nolck_throw(const orv::Reference<embed::XStorage>& xStorage,
                                          const orv::Sequence<beans::PropertyValue>& rDescriptor,
                                          const rtl::OUString& rBaseURL = rtl::OUString());
    bool WriteThroughComponent(const orv::Reference<lang::XComponent>& xComponent,
                               const rtl::OUString& rStreamName, const char16_t* pServiceName,
                               const orv::Sequence<orv::Any>& rArguments,
                               const orv::Sequence<beans::PropertyValue>& rDescriptor,
                               const orv::Reference<embed::XStorage>& xStorage);
    bool WriteThroughComponent(const orv::Reference<io::XOutputStream>& xOutput,
                               const orv::Reference<lang::XComponent>& xComponent,
                               const char16_t* pServiceName,
                               const orv::Sequence<orv::Any>& rArguments,
                               const orv::Sequence<beans::PropertyValue>& rDescriptor);
    /** The drawing model follows the storage's write access; read-only without one. */
    void setReadOnlyFrom(const orv::Reference<embed::XStorage>& xStorage);
    orv::Reference<lang::XMultiServiceFactory> serviceFactory() const;
    /** A report control or shape over a drawing shape of its kind, made by the drawing
        model; empty for other services or without a model. */
    orv::Reference<orv::XInterface> createComponentWithShape(const rtl::OUString& rSpecifier);
    orv::Reference<orv::XInterface>
    createByContext(const rtl::OUString& rService,
                    const orv::Sequence<orv::Any>& rArguments = {}) const;
    template <class T> void set(const char16_t* pName, T& rMember, const T& rValue)
    {
        // Every write is told, also of the value already there.
        setBound(m_aMutex, m_aProps, pName, rMember, rValue, ChangeNotify::Always,
                 [this] { checkDisposed("OReportDefinition"); });
    }
    void switchSection(const char16_t* pName, orv::Reference<report::XSection>& rSection,
                       sal_uInt16 nNameId, bool bPageSection, bool bOn);
    orv::Reference<report::XSection> held(const orv::Reference<report::XSection>& rSection);
    /** Made on first use under the user-interface mutex and the definition's. */
    orv::Reference<frame::XTitle> impl_getTitleHelper_throw();
    orv::Reference<frame::XUntitledNumbers> impl_getUntitledHelper_throw();

    PropertyTable m_aProps;
    OReportComponentProperties m_aComponent;
    std::shared_ptr<rptui::OReportModel> m_pReportModel;
    cppo::OInterfaceContainerHelper m_aModifyListeners;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<report::XSection> m_xReportHeader;
    orv::Reference<report::XSection> m_xReportFooter;
    orv::Reference<report::XSection> m_xPageHeader;
    orv::Reference<report::XSection> m_xPageFooter;
    orv::Reference<report::XSection> m_xDetail;
    orv::Reference<report::XGroups> m_xGroups;
    orv::Reference<report::XFunctions> m_xFunctions;
    orv::Reference<qdbc::XConnection> m_xActiveConnection;
    orv::Reference<embed::XStorage> m_xStorage;
    // never null: made with the definition, switched with its storage
    std::shared_ptr<comphelper::EmbeddedObjectContainer> m_pObjectContainer;
    awt::Size m_aVisualAreaSize;
    comphelper::ModelControllers m_aControllers;
    orv::Sequence<beans::PropertyValue> m_aArgs;
    orv::Reference<container::XNameAccess> m_xStyles;
    orv::Reference<container::XNameAccess> m_xXMLNamespaceMap;
    // The drawing model's named tables (dashes, gradients, ...), each made at its first
    // request and kept, in the order of the factory's table names.
    std::array<orv::Reference<orv::XInterface>, 6> m_aDrawingTables;
    orv::Reference<util::XNumberFormatsSupplier> m_xNumberFormatsSupplier;
    cppo::OInterfaceContainerHelper m_aStorageChangeListeners;
    cppo::OInterfaceContainerHelper m_aCloseListeners;
    cppo::OInterfaceContainerHelper m_aDocEventListeners;
    orv::Reference<container::XIndexAccess> m_xViewData;
    orv::Reference<ui::XUIConfigurationManager> m_xUIConfigurationManager;
    orv::Reference<frame::XTitle> m_xTitleHelper;
    orv::Reference<frame::XUntitledNumbers> m_xNumberedControllers;
    orv::Reference<document::XDocumentProperties> m_xDocumentProperties;
    rtl::OUString m_sCaption;
    rtl::OUString m_sCommand;
    rtl::OUString m_sFilter;
    rtl::OUString m_sDataSourceName;
    rtl::OUString m_sMimeType;
    rtl::OUString m_sIdentifier = u"com.tav.quor.report.ReportDefinition";
    sal_Int32 m_nCommandType = 0;
    sal_Int16 m_nGroupKeepTogether = 0;
    sal_Int16 m_nPageHeaderOption = 0;
    sal_Int16 m_nPageFooterOption = 0;
    bool m_bEscapeProcessing = true;
    bool m_bControllersLocked = false;
    bool m_bModified = false;
};

} // namespace reportdesign
