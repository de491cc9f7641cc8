// The document's automation model: the framework's document model with the module's page and
// master page collections, the document's objects by service name, its properties, link
// targets, style families and, in presentations, its custom shows. The model registers itself
// with the drawing document, which its pages find it through.
#pragma once

#include <appframe/basemodel.hxx>
#include <itemstore/brdcst.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/document/XLinkTargetSupplier.hxx>
#include <com/tav/quor/document/XViewDataSupplier.hxx>
#include <com/tav/quor/drawing/XDrawPageDuplicator.hxx>
#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/drawing/XLayerSupplier.hxx>
#include <com/tav/quor/drawing/XMasterPagesSupplier.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/presentation/XCustomPresentationSupplier.hxx>
#include <com/tav/quor/presentation/XHandoutMasterSupplier.hxx>
#include <com/tav/quor/presentation/XPresentationSupplier.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/ucb/XAnyCompareFactory.hxx>
#include <com/tav/quor/view/XRenderable.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

#include <vector>

/** Service and shape type names of presentation objects begin with this. */
inline constexpr char16_t QD_PRESENTATION_PREFIX[] = u"com.tav.quor.presentation.";
#include <rtl/ref.hxx>

class QdDrawDocument;
class QdPage;
namespace qd
{
class DrawDocShell;
}

class QdXBrevantDocument : public QfxBaseModel,
                           public QfxListener,
                           public com::tav::quor::drawing::XDrawPagesSupplier,
                           public com::tav::quor::drawing::XMasterPagesSupplier,
                           public com::tav::quor::presentation::XCustomPresentationSupplier,
                           public com::tav::quor::presentation::XPresentationSupplier,
                           public com::tav::quor::presentation::XHandoutMasterSupplier,
                           public com::tav::quor::drawing::XDrawPageDuplicator,
                           public com::tav::quor::document::XLinkTargetSupplier,
                           public com::tav::quor::style::XStyleFamiliesSupplier,
                           public com::tav::quor::beans::XPropertySet,
                           public com::tav::quor::lang::XMultiServiceFactory,
                           public com::tav::quor::lang::XServiceInfo,
                           public com::tav::quor::drawing::XLayerSupplier,
                           public com::tav::quor::view::XRenderable,
                           public com::tav::quor::frame::XLoadable,
                           public com::tav::quor::ucb::XAnyCompareFactory,
                           public com::tav::quor::document::XViewDataSupplier
{
public:
    /** The model of the shell's document. */
    QdXBrevantDocument(qd::DrawDocShell* pShell, bool bClipboard);
    /** The model of a document without a shell (clipboard content). */
    QdXBrevantDocument(QdDrawDocument* pDoc, bool bClipboard);
    ~QdXBrevantDocument() override;

    /** Null once disposed or once the document was cleared. */
    QdDrawDocument* GetDoc() const { return mpDoc; }
    /** The shell while it lives. */
    qd::DrawDocShell* GetDocShell() const;
    bool IsImpressDocument() const { return mbImpressDoc; }
    bool IsClipboard() const { return mbClipboard; }

    /** The document changed through one of the module's automation objects. */
    void SetModified();
    /** A document without pages gets its first ones; one with a single page is clipboard
        content from then on. */
    void initializeDocument();
    /** A new slide with its notes page after the slide of that index (the last one past the
        end); the duplicate copies that slide. */
    QdPage* InsertStandardPage(sal_uInt16 nIndex, bool bDuplicate);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    /** The document model behind an interface, or null. */
    static QdXBrevantDocument*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);
    /** The model the drawing document registered, or null. */
    static rtl::Reference<QdXBrevantDocument> GetDocumentObjectOfModel(const QdDrawDocument& rDoc);
    /** The document's event listeners hear of the event, the document object as source; a
        document without its object tells nobody. */
    static void NotifyDocumentEvent(const QdDrawDocument& rDoc, const rtl::OUString& rEventName);

    /** Two document objects are equal when they wrap the same document. */
    bool operator==(const QdXBrevantDocument& rOther) const { return mpDoc == rOther.mpDoc; }
    bool operator!=(const QdXBrevantDocument& rOther) const { return mpDoc != rOther.mpDoc; }

    // XInterface, XTypeProvider
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { QfxBaseModel::acquire(); }
    /** The last release of an undisposed document disposes it first. */
    void release() noexcept override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;
    com::tav::quor::orv::Sequence<sal_Int8> getImplementationId() override;

    // XComponent
    void dispose() override;

    // XModel
    void lockControllers() override;
    void unlockControllers() override;
    bool hasControllersLocked() override;

    // XLoadable: initNew makes the first pages as first use would; load reads the package at
    // the descriptor's file URL into a document still without pages (unomodelload.cxx)
    void initNew() override;
    void
    load(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    // XViewDataSupplier: each view's settings as its frame view writes them, from the views
    // the document shows, else as they were given or loaded (unoviewdata.cxx)
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> getViewData() override;
    void setViewData(const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>&
                         xData) override;
    /** The same as lists, for the package filter. */
    std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
    GetViewDataSequences();
    void SetViewDataSequences(
        std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>> aViews);

    // XOrvTunnel: this object, the drawing document, else the base's answer
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

    // XDrawPagesSupplier, XMasterPagesSupplier
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPages>
    getPageCollection() override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPages>
    getMasterPageCollection() override;

    // XCustomPresentationSupplier (presentations only)
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameContainer>
    getCustomShows() override;

    // XPresentationSupplier (presentations only): the document's one slide show object
    com::tav::quor::orv::Reference<com::tav::quor::presentation::XPresentation2>
    getSlideShow() override;

    // XHandoutMasterSupplier: the first handout master's page object, or none
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getHandoutMaster() override;

    // XDrawPageDuplicator: a copy of one of this document's slides right after it
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>
    duplicate(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& x) override;

    // XLayerSupplier: the layer manager, kept while someone holds it
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>
    getLayerManager() override;

    // XRenderable: slides painted into the option "RenderDevice" (unorender.hxx)
    sal_Int32
    countRenderPages(const com::tav::quor::orv::Any& rSelection,
                     const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                         rOptions) override;
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    describeRenderPage(sal_Int32 nRenderer, const com::tav::quor::orv::Any& rSelection,
                       const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                           rOptions) override;
    void renderToDevice(sal_Int32 nRenderer, const com::tav::quor::orv::Any& rSelection,
                        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&
                            rOptions) override;

    // XAnyCompareFactory: the numbering rules' comparer, whatever the property
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XAnyCompare>
    createAnyCompare(const rtl::OUString& rPropertyName) override;

    // XLinkTargetSupplier: the pages by name, one object for the document's life
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> getLinks() override;

    // XStyleFamiliesSupplier: the document's style sheet pool
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>
    getStyleFamilies() override;

    // XPropertySet: the document's language, tab distance, visible area, form switches and
    // build id; the listener operations accept and ignore
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void addPropertyChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&)
        override
    {
    }
    void removePropertyChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&)
        override
    {
    }
    void addVetoableChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&)
        override
    {
    }
    void removeVetoableChangeListener(
        const rtl::OUString&,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&)
        override
    {
    }

    // XMultiServiceFactory: the document's tables (made once and kept until disposal),
    // settings, text fields and shapes by service name; a name it cannot make raises
    // ServiceNotRegisteredException naming it
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    createInstance(const rtl::OUString& rServiceName) override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createInstanceWithArguments(
        const rtl::OUString& rServiceName,
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getAvailableServiceNames() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // QfxListener: shapes inserted, removed or changed and a new order of the pages become
    // document events; a cleared document is forgotten
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    void Register();
    /** A shape of a service name under "com.tav.quor.presentation.", or of another name the
        drawing layer makes; ServiceNotRegisteredException naming it otherwise. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    CreateShape(const rtl::OUString& rServiceName);
    /** DisposedException without a document. */
    QdDrawDocument& CheckedDoc() const;

    QdDrawDocument* mpDoc;
    bool mbDisposed = false;
    bool mbImpressDoc;
    bool mbClipboard;
    com::tav::quor::orv::WeakReference<com::tav::quor::container::XNameAccess> mxLayerManager;
    com::tav::quor::orv::WeakReference<com::tav::quor::drawing::XDrawPages> mxDrawPagesAccess;
    com::tav::quor::orv::WeakReference<com::tav::quor::drawing::XDrawPages> mxMasterPagesAccess;
    com::tav::quor::orv::WeakReference<com::tav::quor::container::XNameContainer>
        mxCustomPresentationAccess;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> mxLinks;
    // the named tables, held strongly: they are the document's from their first request on
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxDashTable;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxGradientTable;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxHatchTable;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxBitmapTable;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxTransGradientTable;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxMarkerTable;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxDrawingPool;
    rtl::OUString maBuildId;
    // the views' settings as given or loaded, for the views to come and the next save
    std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>> maViewData;
};

/** The document's slides (QdDrawPagesAccess) or standard master pages (QdMasterPagesAccess);
    each operation reads the document. Disposed with the document object. */
class QdPagesAccessBase : public cppo::BaseMutex,
                          public cppo::WeakComponentImplHelper<com::tav::quor::drawing::XDrawPages,
                                                               com::tav::quor::lang::XServiceInfo>
{
public:
    explicit QdPagesAccessBase(QdXBrevantDocument* pModel);

    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;
    bool supportsService(const rtl::OUString& rName) override;

protected:
    void disposing() override;
    /** DisposedException once disposed. */
    QdXBrevantDocument& CheckedModel() const;

    QdXBrevantDocument* mpModel;
};

/** The slides, also by their API names ("page" and the number for an unnamed slide). */
class QdDrawPagesAccess : public QdPagesAccessBase, public com::tav::quor::container::XNameAccess
{
public:
    using QdPagesAccessBase::QdPagesAccessBase;

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { QdPagesAccessBase::acquire(); }
    void release() noexcept override { QdPagesAccessBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;
    com::tav::quor::orv::Type getElementType() override
    {
        return QdPagesAccessBase::getElementType();
    }
    bool hasElements() override { return QdPagesAccessBase::hasElements(); }

    // XNameAccess: an empty or unknown name raises NoSuchElementException
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;

    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>
    insertNewPageAt(sal_Int32 nIndex) override;
    /** A slide with its notes page; the last slide stays. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& x) override;
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

class QdMasterPagesAccess : public QdPagesAccessBase
{
public:
    using QdPagesAccessBase::QdPagesAccessBase;

    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>
    insertNewPageAt(sal_Int32 nIndex) override;
    /** A standard master no page uses, with its notes master. */
    void
    remove(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& x) override;
    rtl::OUString getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};
