// The report definition as an office document: its factory and tunnel, its styles, its storage
// (store through the exporters, load through the import filter) and its document services
// (controllers, closing, events, the modified flag).
#include "reportdefinition.hxx"

#include "componenthelpers.hxx"
#include "formatcondition.hxx"
#include "groups.hxx"
#include "section.hxx"
#include "shape.hxx"
#include "strings.hxx"
#include "style.hxx"

#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/VisualRepresentation.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XActiveDataSource.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XSeekable.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/ui/XUIConfigurationStorage.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <comphelper/numberedcollection.hxx>
#include <cppo/exception.hxx>
#include <framework/titlehelper.hxx>
#include <rtl/ref.hxx>
#include <comphelper/storagehelper.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/tunnel.hxx>
#include <cppo/typeprovider.hxx>
#include <osl/interlck.h>
#include <guikit/svapp.hxx>
#include <reportmodel.hxx>
#include <rptobject.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>
#include <shapekit/unoxtable.hxx>
#include <shapekit/xmleohlp.hxx>
#include <shapekit/xmlgraphichelper.hxx>
#include <undoenv.hxx>

#include <algorithm>
#include <optional>
#include <vector>

namespace reportdesign
{
using rtl::OUString;
namespace ElementModes = embed::ElementModes;
namespace chart2 = com::tav::quor::chart2;

namespace
{
constexpr char16_t REPORT_MEDIA_TYPE[] = u"application/vnd.tav.xml.report";
constexpr char16_t PROP_MEDIA_TYPE[] = u"MediaType";
constexpr char16_t PROP_BASE_URL[] = u"DocumentBaseURL";
constexpr char16_t SERVICE_PREFIX_REPORT[] = u"com.tav.quor.report.";
constexpr char16_t SERVICE_PREFIX_FORM[] = u"com.tav.quor.form.component.";
constexpr char16_t SERVICE_PREFIX_DRAWING[] = u"com.tav.quor.drawing.";
// The full scale handed to the status indicator's start in storeToStorageLocked. The same
// indicator then goes to the exporters among their arguments, so the progress they set counts
// against this range.
constexpr sal_Int32 STATUS_RANGE = 1000000;

// Pairs a stream of the package with the service that writes it. storeToStorageLocked walks the
// table in order and keeps the result of the last entry alone, so an entry appended after
// content.xml would take over the decision whether the store commits.
struct StreamToWrite
{
    const char16_t* pName;
    const char16_t* pExporter;
};

// The content stream comes last: only its success lets the store commit.
constexpr StreamToWrite STREAMS[] = {
    {u"settings.xml", u"com.tav.quor.comp.report.XMLSettingsExporter"},
    {u"meta.xml", u"com.tav.quor.comp.report.XMLMetaExporter"},
    {u"styles.xml", u"com.tav.quor.comp.report.XMLStylesExporter"},
    {u"content.xml", u"com.tav.quor.comp.report.ExportFilter"},
};

// Read by getAvailableServiceNames, which reports these names in this order after the drawing
// shapes. createInstance does not look here but has branches of its own, so a new name needs both
// an entry and a branch.
const char16_t* const FACTORY_SERVICES[] = {
    u"com.tav.quor.form.component.FixedText",
    u"com.tav.quor.form.component.DatabaseImageControl",
    u"com.tav.quor.style.PageStyle",
    u"com.tav.quor.style.GraphicStyle",
    u"com.tav.quor.style.FrameStyle",
    u"com.tav.quor.drawing.Defaults",
    u"com.tav.quor.document.ImportEmbeddedObjectResolver",
    u"com.tav.quor.document.ExportEmbeddedObjectResolver",
    u"com.tav.quor.document.ImportGraphicObjectResolver",
    u"com.tav.quor.document.ExportGraphicObjectResolver",
    u"com.tav.quor.chart2.data.DataProvider",
    u"com.tav.quor.xml.NamespaceMap",
    u"com.tav.quor.document.Settings",
    u"com.tav.quor.drawing.GradientTable",
    u"com.tav.quor.drawing.HatchTable",
    u"com.tav.quor.drawing.BitmapTable",
    u"com.tav.quor.drawing.TransparencyGradientTable",
    u"com.tav.quor.drawing.DashTable",
    u"com.tav.quor.drawing.MarkerTable",
};

// The drawing model's tables, in the order of OReportDefinition::m_aDrawingTables.
struct DrawingTable
{
    const char16_t* pService;
    // Takes the model as a bare pointer, so createInstance calls it only while m_pReportModel is
    // set.
    orv::Reference<orv::XInterface> (*pMake)(QdrModel*);
};
// A row's index is also its slot in m_aDrawingTables, where createInstance keeps the table once it
// is made. The static_assert there compares only the number of rows and slots, so it does not
// notice rows that change places.
const DrawingTable DRAWING_TABLES[] = {
    {u"com.tav.quor.drawing.GradientTable", &QvxOrvGradientTable_createInstance},
    {u"com.tav.quor.drawing.HatchTable", &QvxOrvHatchTable_createInstance},
    {u"com.tav.quor.drawing.BitmapTable", &QvxOrvBitmapTable_createInstance},
    {u"com.tav.quor.drawing.TransparencyGradientTable", &QvxOrvTransGradientTable_createInstance},
    {u"com.tav.quor.drawing.DashTable", &QvxOrvDashTable_createInstance},
    {u"com.tav.quor.drawing.MarkerTable", &QvxOrvMarkerTable_createInstance},
};

// The components a drawing shape of their kind stands behind; a sub-report stands on an
// embedded object's shape.
const char16_t* const SHAPED_COMPONENTS[] = {
    u"com.tav.quor.report.FixedText",    u"com.tav.quor.report.FormattedField",
    u"com.tav.quor.report.ImageControl", u"com.tav.quor.report.FixedLine",
    u"com.tav.quor.report.Shape",        u"com.tav.quor.report.ReportDefinition"};

// createInstance compares this name as a whole, while createInstanceWithArguments takes it as a
// prefix, so a longer name that begins with it is accepted there too.
constexpr char16_t IMPORT_OBJECT_RESOLVER[] = u"com.tav.quor.document.ImportEmbeddedObjectResolver";
constexpr char16_t EXPORT_OBJECT_RESOLVER[] = u"com.tav.quor.document.ExportEmbeddedObjectResolver";
constexpr char16_t IMPORT_GRAPHIC_RESOLVER[] = u"com.tav.quor.document.ImportGraphicObjectResolver";
constexpr char16_t EXPORT_GRAPHIC_RESOLVER[] = u"com.tav.quor.document.ExportGraphicObjectResolver";

/** A property set of named values, all of which may be void: the export information set. */
class InfoPropertySet : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
{
public:
    // The values are sized from m_aNames and not from aNames, which has been moved from by then.
    // This holds only because m_aNames is declared before m_aValues, as members are initialized in
    // the order of their declaration.
    explicit InfoPropertySet(std::vector<OUString> aNames)
        : m_aNames(std::move(aNames)), m_aValues(m_aNames.size())
    {
    }
    // Gives no description of the properties, so a caller has to cope with a null info and ask for
    // the names it knows.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return nullptr; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // The guard covers both the lookup and the assignment. An unknown name throws out of
        // indexOf before a value is touched, so a failed call leaves the set as it was.
        osl::MutexGuard aGuard(m_aMutex);
        m_aValues[indexOf(rName)] = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aValues[indexOf(rName)];
    }

private:
    // Finds the slot that m_aNames and m_aValues share for a name. It takes no lock itself; both
    // callers hold m_aMutex. The linear search suits the three names the export uses, and the
    // first match wins should a name be listed twice.
    std::size_t indexOf(const OUString& rName) const
    {
        for (std::size_t i = 0; i < m_aNames.size(); ++i)
            if (m_aNames[i] == rName)
                return i;
        throw beans::UnknownPropertyException(rName, nullptr);
    }

    // Guards m_aValues, which change between streams during a store; the names stay as the
    // constructor got them.
    osl::Mutex m_aMutex;
    std::vector<OUString> m_aNames;
    std::vector<orv::Any> m_aValues;
};

// Copies the values whose name is not in aNames and keeps their order. With URL, Model and
// DocumentTitle given and Model to be left out, the result is URL and DocumentTitle. fillArgs uses
// it to keep objects that serve a single call out of the stored arguments.
orv::Sequence<beans::PropertyValue>
withoutEntries(const orv::Sequence<beans::PropertyValue>& rValues,
               std::initializer_list<const char16_t*> aNames)
{
    std::vector<beans::PropertyValue> aKept;
    for (const beans::PropertyValue& r : rValues)
        if (std::none_of(aNames.begin(), aNames.end(),
                         [&r](const char16_t* p) { return r.Name == p; }))
            aKept.push_back(r);
    return orv::Sequence<beans::PropertyValue>(aKept.data(), sal_Int32(aKept.size()));
}

/** Where a stored package will live: the storage's own "URL" when it offers one, else the
    descriptor's "DocumentBaseURL" or "URL"; empty when nothing says. */
OUString baseURLOf(const orv::Reference<embed::XStorage>& xStorage,
                   const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    // Filled by the first source that has an answer; the later ones are asked only while it is
    // still empty.
    OUString aBase;
    if (orv::Reference<beans::XPropertySet> xProps(xStorage, orv::QUERY); xProps.is())
    {
        try
        {
            xProps->getPropertyValue(u"URL") >>= aBase;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // A storage in memory or over a stream knows no address of its own.
            cppo::logDroppedException();
        }
    }
    const comphelper::NamedValueCollection aDescriptor(rDescriptor);
    // The order of the two names is their precedence. If the storage has no URL and the descriptor
    // holds both names, DocumentBaseURL fills aBase in the first round and URL is then passed
    // over.
    for (const char16_t* pName : {PROP_BASE_URL, u"URL"})
        if (aBase.isEmpty())
            aDescriptor.get(pName, aBase);
    return aBase;
}

/** Tells each listener through rCall; one that says it is gone itself is dropped. */
template <class L, class F> void notifyEach(cppo::OInterfaceContainerHelper& rContainer, F aCall)
{
    // A listener that lacks the interface L is skipped. Exceptions other than the one handled
    // below leave the loop, so the listeners after it are not told; close relies on this to let a
    // CloseVetoException from queryClosing reach its caller.
    for (const orv::Reference<orv::XInterface>& x : rContainer.getElements())
    {
        orv::Reference<L> xListener(x, orv::QUERY);
        if (!xListener.is())
            continue;
        try
        {
            aCall(xListener);
        }
        catch (const lang::DisposedException& e)
        {
            // The exception's context tells whose end it reports. Only if that is the listener
            // itself is it removed and the round continued; when something else the listener used
            // was disposed, the listener stays registered and the exception goes on to the caller.
            if (e.Context == x)
                rContainer.removeInterface(x);
            else
                throw;
        }
    }
}
} // namespace

// The definition as a report component ------------------------------------------------------

OReportDefinition::OReportDefinition(const orv::Reference<orv::XComponentContext>& xContext,
                                     const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                                     orv::Reference<drawing::XShape>& xShape)
    : OReportDefinition(xContext)
{
    // The factory is set before the shape, so it is in place while setShape runs.
    m_aComponent.xFactory = xFactory;
    // The object is still under construction and its count may be zero. A reference to it that
    // setShape takes and gives back would bring the count to zero again and delete the object, so
    // one count is held across the call. It is given back by a plain decrement because release
    // would delete the object.
    osl_atomic_increment(&m_refCount);
    m_aComponent.setShape(xShape, static_cast<report::XReportDefinition*>(this));
    osl_atomic_decrement(&m_refCount);
}

// The definition's own interfaces win; the aggregated shape is asked only for what they do not
// offer. A caller thus sees definition and shape as one object. getTypes joins the two type lists
// in the same way, so a change here usually concerns it too.
orv::Any OReportDefinition::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OReportDefinition_BASE::queryInterface(rType);
    // The shape's property state and multi-value access would bypass the definition's checks.
    if (!aRet.hasValue() && m_aComponent.xProxy.is() &&
        !FormatConditionList::isInterfaceForbidden(rType))
        aRet = m_aComponent.xProxy->queryAggregation(rType);
    return aRet;
}

orv::Sequence<orv::Type> OReportDefinition::getTypes()
{
    // Without a shape's type provider there is nothing to join. With one, the collection merges
    // both lists.
    if (!m_aComponent.xTypeProvider.is())
        return OReportDefinition_BASE::getTypes();
    return cppo::OTypeCollection(OReportDefinition_BASE::getTypes(),
                                 m_aComponent.xTypeProvider->getTypes())
        .getTypes();
}

// The section is simply the parent seen through XSection, so the result is null for a report
// without a parent or one whose parent is something other than a section.
orv::Reference<report::XSection> OReportDefinition::getSection()
{
    return orv::Reference<report::XSection>(getParent(), orv::QUERY);
}

OUString OReportDefinition::getShapeType()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // A report that stands on no shape, such as one that is not embedded as a sub-report, answers
    // with an empty type and no error.
    return m_aComponent.xShape.is() ? m_aComponent.xShape->getShapeType() : OUString();
}

awt::Point OReportDefinition::getPosition()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // While there is a shape, its position is the one that counts. The fields serve a report
    // without a shape, though setPosition keeps them up to date in both cases.
    if (m_aComponent.xShape.is())
        return m_aComponent.xShape->getPosition();
    return awt::Point(m_aComponent.nPositionX, m_aComponent.nPositionY);
}

void OReportDefinition::setPosition(const awt::Point& rPoint)
{
    {
        // The shape is moved first, under the mutex, and the block ends before the two calls of
        // set, which therefore run without this guard. Position is split into PositionX and
        // PositionY there, so one move passes through set twice, X before Y.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OReportDefinition");
        if (m_aComponent.xShape.is())
            m_aComponent.xShape->setPosition(rPoint);
    }
    set(u"PositionX", m_aComponent.nPositionX, rPoint.X);
    set(u"PositionY", m_aComponent.nPositionY, rPoint.Y);
}

awt::Size OReportDefinition::getSize()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // As with the position, the shape's size takes precedence and the two fields answer only in
    // its absence.
    if (m_aComponent.xShape.is())
        return m_aComponent.xShape->getSize();
    return awt::Size(m_aComponent.nWidth, m_aComponent.nHeight);
}

void OReportDefinition::setSize(const awt::Size& rSize)
{
    {
        // The same two steps as in setPosition: the shape is resized under the mutex, then set
        // gets Width and Height after the mutex is given up. If the shape refuses the size by an
        // exception, the fields keep their old values.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OReportDefinition");
        if (m_aComponent.xShape.is())
            m_aComponent.xShape->setSize(rSize);
    }
    set(u"Width", m_aComponent.nWidth, rSize.Width);
    set(u"Height", m_aComponent.nHeight, rSize.Height);
}

orv::Reference<orv::XInterface> OReportDefinition::getParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The shape's parent goes before the stored one, matching setParent, which hands the parent on
    // to the shape. There is no disposed check, so the parent can still be asked for after
    // disposing.
    if (orv::Reference<container::XChild> xChild = m_aComponent.shapeChild(); xChild.is())
        return xChild->getParent();
    return orv::Reference<orv::XInterface>(m_aComponent.xParent.get(), orv::QUERY);
}

void OReportDefinition::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Stored through XChild, so a parent without that interface leaves xParent empty. The shape
    // below still gets the reference just as it was passed, and getParent then answers from the
    // shape.
    m_aComponent.xParent = orv::Reference<container::XChild>(xParent, orv::QUERY);
    if (orv::Reference<container::XChild> xChild = m_aComponent.shapeChild(); xChild.is())
        xChild->setParent(xParent);
}

// The copy is made in two stages: cloneComponent makes a component of this report's service and
// carries the settings over, then groups and sections are filled in here. The second stage needs
// the concrete class; if the factory returned another implementation, the copy is handed back as
// cloneComponent left it.
orv::Reference<util::XCloneable> OReportDefinition::createClone()
{
    orv::Reference<report::XReportComponent> xSource(this);
    const orv::Reference<report::XReportComponent> xCopy =
        cloneComponent(xSource, m_aComponent.xFactory, getSupportedServiceNames_Static()[0]);
    // The settings switched the copy's sections on; its groups and every section's settings
    // and components follow.
    if (auto* pCopy = dynamic_cast<OReportDefinition*>(xCopy.get()))
    {
        if (auto* pGroups = dynamic_cast<OGroups*>(pCopy->getGroups().get()))
            pGroups->cloneGroupsFrom(getGroups());
        using IsOn = bool (OReportDefinition::*)();
        using Section = orv::Reference<report::XSection> (OReportDefinition::*)();
        // Member pointers let one loop call the same getter on the source and on the copy. The
        // detail section has no switch, which its null entry stands for.
        const std::pair<IsOn, Section> aSections[] = {
            {&OReportDefinition::getReportHeaderOn, &OReportDefinition::getReportHeader},
            {&OReportDefinition::getPageHeaderOn, &OReportDefinition::getPageHeader},
            {nullptr, &OReportDefinition::getDetail},
            {&OReportDefinition::getPageFooterOn, &OReportDefinition::getPageFooter},
            {&OReportDefinition::getReportFooterOn, &OReportDefinition::getReportFooter},
        };
        // A section with a switch is cloned only if it is on in both reports. With the page header
        // on here but off in the copy, the pair is skipped; the detail section passes the test by
        // its null pointer and is cloned each time.
        for (const auto& [pIsOn, pSection] : aSections)
            if (!pIsOn || ((this->*pIsOn)() && (pCopy->*pIsOn)()))
                OSection::cloneSectionInto((this->*pSection)(), (pCopy->*pSection)());
    }
    return orv::Reference<util::XCloneable>(xCopy, orv::QUERY);
}

void OReportDefinition::setVisualAreaSize(sal_Int64, const awt::Size& rSize)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // One size is kept whatever aspect the caller names, so a size set for one aspect is returned
    // for the others as well.
    m_aVisualAreaSize = rSize;
}

awt::Size OReportDefinition::getVisualAreaSize(sal_Int64)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    return m_aVisualAreaSize;
}

embed::VisualRepresentation OReportDefinition::getPreferredVisualRepresentation(sal_Int64)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // The report supplies no picture of itself; the caller gets a default-constructed
    // representation and has to handle it as empty.
    return embed::VisualRepresentation();
}

sal_Int32 OReportDefinition::getMapUnit(sal_Int64)
{
    return 0; // hundredths of a millimetre
}

// Tunnel and factory --------------------------------------------------------------------------

const orv::Sequence<sal_Int8>& OReportDefinition::getOrvTunnelImplementationId()
{
    // Made once, on the first call, and the same from then on. getSomething and getFromTunnel
    // recognize the class by comparing this id, so it must not change while the process runs.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

// Asks three holders in turn: the definition itself, its number formats supplier, and the shape it
// stands on. Zero means that the id is not known there, so the search moves on; zero as the final
// result means that none of the three knew it.
sal_Int64 OReportDefinition::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    orv::Reference<lang::XOrvTunnel> xTunnel(getNumberFormatsSupplier(), orv::QUERY);
    if (sal_Int64 n = xTunnel.is() ? xTunnel->getSomething(rId) : 0)
        return n;
    return m_aComponent.xOrvTunnel.is() ? m_aComponent.xOrvTunnel->getSomething(rId) : 0;
}

std::shared_ptr<rptui::OReportModel>
OReportDefinition::getSdrModel(const orv::Reference<report::XReportDefinition>& xReport)
{
    // The tunnel gives the implementation behind the interface, and null if the report is
    // implemented by another class or was not given. The caller then gets an empty pointer, the
    // same answer as for a report without a model.
    OReportDefinition* pReport = cppo::getFromTunnel<OReportDefinition>(xReport);
    return pReport ? pReport->getSdrModel() : nullptr;
}

// The context's service manager seen as a plain factory. It is null without a context or when the
// manager lacks that interface; getAvailableServiceNames tests for this.
orv::Reference<lang::XMultiServiceFactory> OReportDefinition::serviceFactory() const
{
    return orv::Reference<lang::XMultiServiceFactory>(
        m_xContext.is() ? m_xContext->getServiceManager() : nullptr, orv::QUERY);
}

// The common way to the office's services. A missing context or service manager gives null and no
// exception, and so the callers query the result for the interface they need and decide themselves
// whether its absence is an error, as fillArgs does, or can be borne, as getViewData does.
orv::Reference<orv::XInterface>
OReportDefinition::createByContext(const OUString& rService,
                                   const orv::Sequence<orv::Any>& rArguments) const
{
    if (!m_xContext.is())
        return nullptr;
    orv::Reference<lang::XMultiComponentFactory> xManager = m_xContext->getServiceManager();
    if (!xManager.is())
        return nullptr;
    // An empty argument list takes the plain call, so a service asked for without arguments is not
    // initialized with an empty list.
    return rArguments.getLength()
               ? xManager->createInstanceWithArgumentsAndContext(rService, rArguments, m_xContext)
               : xManager->createInstanceWithContext(rService, m_xContext);
}

// A control or shape aggregates a drawing shape of its kind, which its section's page binds
// to the component's drawing object.
orv::Reference<orv::XInterface>
OReportDefinition::createComponentWithShape(const OUString& rSpecifier)
{
    // An empty result means "not my case" and no failure: createInstance then goes on to its other
    // branches. Without a model, com.tav.quor.report.FixedText therefore ends up at the service
    // manager and comes back without a shape made here.
    if (!m_pReportModel || std::none_of(std::begin(SHAPED_COMPONENTS), std::end(SHAPED_COMPONENTS),
                                        [&](const char16_t* pName) { return rSpecifier == pName; }))
        return {};
    orv::Reference<drawing::XShape> xShape(new QvxShape(rptui::drawingShapeTypeOf(rSpecifier)));
    // a new line stands upright until it is told otherwise, as one the service manager makes
    return m_pReportModel->createShape(rSpecifier, xShape, rptui::FIXED_LINE_VERTICAL);
}

// The order of the branches matters because the prefixes overlap. The components with a shape also
// begin with the report prefix and must be tried before it; the drawing tables, Defaults and
// OLE2Shape also begin with the drawing prefix and must be met before the last branch. A name that
// no branch can serve ends in the exception at the bottom, not in null.
orv::Reference<orv::XInterface> OReportDefinition::createInstance(const OUString& rSpecifier)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    orv::Reference<orv::XInterface> xSelf(static_cast<report::XReportDefinition*>(this));
    if (orv::Reference<orv::XInterface> xComponent = createComponentWithShape(rSpecifier);
        xComponent.is())
        return xComponent;
    if (rSpecifier.startsWith(SERVICE_PREFIX_REPORT) || rSpecifier.startsWith(SERVICE_PREFIX_FORM))
    {
        // A service the office does not have is an error here, so that callers of createInstance
        // need not tell a missing component from an empty one.
        orv::Reference<orv::XInterface> x = createByContext(rSpecifier);
        if (!x.is())
            throw orv::RuntimeException(u"no component of the kind " + rSpecifier, xSelf);
        return x;
    }
    if (rSpecifier == u"com.tav.quor.style.PageStyle" ||
        rSpecifier == u"com.tav.quor.style.FrameStyle" ||
        rSpecifier == u"com.tav.quor.style.GraphicStyle")
    {
        // A new style at each request, not yet part of a family. getStyleFamilies files it under
        // the name given here, so the name has to be set before the style is returned.
        orv::Reference<style::XStyle> xStyle(new OStyle);
        xStyle->setName(u"Default");
        return xStyle;
    }
    // These are bare property sets, new at each request, so values set on one object do not show
    // in the next.
    if (rSpecifier == u"com.tav.quor.document.Settings" ||
        rSpecifier == u"com.tav.quor.drawing.Defaults")
        return orv::Reference<beans::XPropertySet>(new OStyle);
    if (rSpecifier == u"com.tav.quor.xml.NamespaceMap")
    {
        // Made once and then shared, unlike the settings above: prefixes that one caller enters
        // must be there for the next one that asks the document for its map.
        if (!m_xXMLNamespaceMap.is())
            m_xXMLNamespaceMap = new OStylesHelper(orv::typeOf<OUString>());
        return m_xXMLNamespaceMap;
    }
    static_assert(std::size(DRAWING_TABLES) == std::tuple_size_v<decltype(m_aDrawingTables)>);
    // Tables are made on first request and kept, so that later requests see the same table. The
    // loop does not run without a model: a request for the gradient table then passes the
    // remaining branches, which do not match or need the model too, and ends in the exception.
    for (std::size_t i = 0; m_pReportModel && i < std::size(DRAWING_TABLES); ++i)
        if (rSpecifier == DRAWING_TABLES[i].pService)
        {
            if (!m_aDrawingTables[i].is())
                m_aDrawingTables[i] = DRAWING_TABLES[i].pMake(m_pReportModel.get());
            return m_aDrawingTables[i];
        }
    // These resolvers work on the document's current storage. A store to another storage cannot
    // use them, so storeToStorageLocked makes its own for the target.
    if (m_pReportModel &&
        (rSpecifier == IMPORT_OBJECT_RESOLVER || rSpecifier == EXPORT_OBJECT_RESOLVER))
        return QvXMLEmbeddedObjectHelper_createInstance(rSpecifier == IMPORT_OBJECT_RESOLVER
                                                            ? QvXMLEmbeddedObjectHelperMode::Read
                                                            : QvXMLEmbeddedObjectHelperMode::Write,
                                                        *m_pReportModel, m_xStorage);
    // Unlike the object resolver, the graphic one is made even without a model; the helper then
    // gets a null model pointer.
    if (rSpecifier == IMPORT_GRAPHIC_RESOLVER || rSpecifier == EXPORT_GRAPHIC_RESOLVER)
        return QvXMLGraphicHelper_createInstance(rSpecifier == IMPORT_GRAPHIC_RESOLVER
                                                     ? QvXMLGraphicHelperMode::Read
                                                     : QvXMLGraphicHelperMode::Write,
                                                 m_xStorage, m_pReportModel.get());
    if (rSpecifier == u"com.tav.quor.drawing.OLE2Shape")
    {
        // a chart or other embedded object: the report shape over the drawing layer's OLE shape
        orv::Reference<drawing::XShape> xShape(new QvxOle2Shape);
        // The cast to report::XShape picks one of the object's several paths to the base
        // interface, and the new object is returned through it. The branch needs no model, in
        // contrast to the general one for drawing shapes below.
        return static_cast<report::XShape*>(new OShape(
            m_xContext, orv::Reference<lang::XMultiServiceFactory>(this), xShape, rSpecifier));
    }
    if (rSpecifier == u"com.tav.quor.chart2.data.DataProvider")
    {
        // A chart's rows come from the report's connection; a preview shows ten of them.
        const orv::Reference<chart2::data::XDatabaseDataProvider> xProvider(
            m_xContext->getServiceManager()->createInstanceWithArgumentsAndContext(
                u"com.tav.quor.chart2.data.DatabaseDataProvider", {orv::Any(m_xActiveConnection)},
                m_xContext),
            orv::QUERY);
        // If the provider cannot be made, the request is not answered here but runs on to the
        // exception at the end.
        if (xProvider.is())
        {
            xProvider->setRowLimit(10);
            return xProvider;
        }
    }
    // Any other drawing shape becomes a report shape over the drawing layer's shape of it; the
    // control shape, which the drawing layer makes only behind the controls, as they have it.
    if (m_pReportModel && rSpecifier.startsWith(SERVICE_PREFIX_DRAWING))
    {
        // Null means that the drawing layer does not know the name. Only the control shape is then
        // made by hand; other unknown names fall through to the exception.
        orv::Reference<drawing::XShape> xShape = QvxCreateShapeByServiceName(rSpecifier);
        if (!xShape.is() && rSpecifier == u"com.tav.quor.drawing.ControlShape")
            xShape = new QvxShape(rSpecifier);
        if (xShape.is())
            return m_pReportModel->createShape(rSpecifier, xShape, -1);
    }
    // The chart data provider needs the chart module.
    throw orv::RuntimeException(u"the report cannot make " + rSpecifier, xSelf);
}

// Returns null for a service it does not handle, where createInstance throws. The container is
// tested along with the model because both are used below.
orv::Reference<orv::XInterface>
OReportDefinition::createInstanceWithArguments(const OUString& rSpecifier,
                                               const orv::Sequence<orv::Any>& rArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // Only the embedded-object resolver takes arguments: the storage its objects come from,
    // which the document's objects then live in.
    if (!rSpecifier.startsWith(IMPORT_OBJECT_RESOLVER) || !m_pReportModel || !m_pObjectContainer)
        return nullptr;
    // Arguments of another type or name are passed over, and if Storage is given more than once
    // the last one that holds a storage counts.
    orv::Reference<embed::XStorage> xStorage;
    for (const orv::Any& rArgument : rArguments)
        if (beans::NamedValue aValue; (rArgument >>= aValue) && aValue.Name == u"Storage")
            aValue.Value >>= xStorage;
    // Without a storage given the objects stay in the document's: a container switched to none
    // could neither make nor keep an object.
    if (!xStorage.is())
        xStorage = m_xStorage;
    // The container and the helper get the same storage, so that objects the helper reads are
    // found by the container. m_xStorage is left alone: the document's own storage does not change
    // through this call.
    m_pObjectContainer->SwitchPersistence(xStorage);
    return QvXMLEmbeddedObjectHelper_createInstance(QvXMLEmbeddedObjectHelperMode::Read,
                                                    *m_pReportModel, xStorage);
}

orv::Sequence<OUString> OReportDefinition::getAvailableServiceNames()
{
    // The document's own names in their order, as far as they can be made here: the form
    // components when the office has them, never the chart's data provider.
    orv::Sequence<OUString> aOffice;
    // Without a factory the list stays empty, and the form components are then not found in it and
    // are left out of the result.
    if (orv::Reference<lang::XMultiServiceFactory> xFactory = serviceFactory(); xFactory.is())
        aOffice = xFactory->getAvailableServiceNames();
    // the drawing shapes first, as the drawing layer's factory names them
    std::vector<OUString> aNames;
    for (const OUString& rName : QvxGetShapeServiceNames())
        if (rName.startsWith(SERVICE_PREFIX_DRAWING))
            aNames.push_back(rName);
    for (const char16_t* pName : FACTORY_SERVICES)
    {
        const OUString aName(pName);
        // Form components are looked up in the office's list, and the other names count as
        // available except the chart's data provider. If the office lacks
        // com.tav.quor.form.component.FixedText, that name is missing from the result while
        // PageStyle is still reported.
        const bool bMade = aName.startsWith(SERVICE_PREFIX_FORM)
                               ? std::find(aOffice.begin(), aOffice.end(), aName) != aOffice.end()
                               : aName != u"com.tav.quor.chart2.data.DataProvider";
        if (bMade)
            aNames.push_back(aName);
    }
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}

// Styles ----------------------------------------------------------------------------------------

orv::Reference<container::XNameAccess> OReportDefinition::getStyleFamilies()
{
    // Built on the first call and kept. createInstance takes the same mutex again further down,
    // which works because osl::Mutex may be locked repeatedly by one thread.
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (m_xStyles.is())
        return m_xStyles;
    orv::Reference<container::XNameContainer> xFamilies(
        new OStylesHelper(orv::typeOf<orv::Reference<container::XNameAccess>>()));
    static const struct
    {
        const char16_t* pFamily;
        const char16_t* pService;
    } FAMILIES[] = {
        {u"PageStyles", u"com.tav.quor.style.PageStyle"},
        {u"FrameStyles", u"com.tav.quor.style.FrameStyle"},
        {u"graphics", u"com.tav.quor.style.GraphicStyle"},
    };
    for (const auto& r : FAMILIES)
    {
        orv::Reference<container::XNameContainer> xFamily(
            new OStylesHelper(orv::typeOf<orv::Reference<style::XStyle>>()));
        // The outer container was made for values of type XNameAccess, so the family is converted
        // to that type before it goes into the Any, which records the static type of the
        // reference.
        xFamilies->insertByName(r.pFamily,
                                orv::Any(orv::Reference<container::XNameAccess>(xFamily)));
        // Each family starts with one style, entered under the name createInstance gave it,
        // "Default".
        orv::Reference<style::XStyle> xStyle(createInstance(r.pService), orv::QUERY);
        xFamily->insertByName(xStyle->getName(), orv::Any(xStyle));
    }
    // Kept only once the three families are complete. If something above throws, the member is
    // still empty and the next call starts over.
    m_xStyles = xFamilies;
    return m_xStyles;
}

// Storage ---------------------------------------------------------------------------------------

void OReportDefinition::initStorage()
{
    try
    {
        // A storage that is already there is kept; a temporary one is made only if there is none.
        if (!m_xStorage.is())
            m_xStorage = comphelper::OStorageHelper::GetTemporaryStorage(serviceFactory());
        orv::Reference<beans::XPropertySet> xProps(m_xStorage, orv::QUERY);
        if (xProps.is())
        {
            OUString aType;
            xProps->getPropertyValue(PROP_MEDIA_TYPE) >>= aType;
            // Only an empty type is filled in, so a storage that already declares one keeps it. A
            // store is stricter and replaces a type that differs.
            if (aType.isEmpty())
                xProps->setPropertyValue(PROP_MEDIA_TYPE, orv::Any(OUString(REPORT_MEDIA_TYPE)));
        }
    }
    catch (const orv::Exception&)
    {
        // Without a storage factory the report simply has no document storage until one is
        // loaded or switched to; it stays usable in memory.
        cppo::logDroppedException();
    }
    // Made outside the try block, so the container exists even if no storage could be had.
    // Loading, storing and switching use m_pObjectContainer without testing it, which is why this
    // has to run before them.
    m_pObjectContainer =
        std::make_shared<comphelper::EmbeddedObjectContainer>(m_xStorage, serviceFactory());
    if (m_pReportModel)
        m_pReportModel->SetPersist(this);
}

orv::Reference<embed::XStorage> OReportDefinition::getDocumentStorage()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    return m_xStorage;
}

void OReportDefinition::addStorageChangeListener(
    const orv::Reference<document::XStorageChangeListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (xListener.is())
        m_aStorageChangeListeners.addInterface(xListener);
}

void OReportDefinition::removeStorageChangeListener(
    const orv::Reference<document::XStorageChangeListener>& xListener)
{
    // Does without the disposed check that adding makes, so a listener may still sign off after
    // the report is disposed.
    m_aStorageChangeListeners.removeInterface(xListener);
}

orv::Reference<embed::XStorage> OReportDefinition::getDocumentSubStorage(const OUString& rName,
                                                                         sal_Int32 nMode)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // A report without a storage has no sub-storages, which is reported as null; failures to open
    // an element come through as the storage's own exceptions.
    if (!m_xStorage.is())
        return nullptr;
    return m_xStorage->openStorageElement(rName, nMode);
}

orv::Sequence<OUString> OReportDefinition::getDocumentSubStoragesNames()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    orv::Reference<container::XNameAccess> xNames(m_xStorage, orv::QUERY);
    return xNames.is() ? xNames->getElementNames() : orv::Sequence<OUString>();
}

void OReportDefinition::setReadOnlyFrom(const orv::Reference<embed::XStorage>& xStorage)
{
    // Starts from the cautious answer: a storage that offers no properties, no OpenMode or a value
    // of another type counts as read only.
    sal_Int32 nMode = ElementModes::READ;
    orv::Reference<beans::XPropertySet> xProps(xStorage, orv::QUERY);
    if (xProps.is())
    {
        try
        {
            if (!(xProps->getPropertyValue(u"OpenMode") >>= nMode))
                nMode = ElementModes::READ;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // A storage without an open mode is taken as read only.
            cppo::logDroppedException();
        }
    }
    // Only the write bit decides. READWRITE contains it, so the model becomes writable; READ does
    // not, so the model becomes read only and setModified(true) is refused from then on.
    if (m_pReportModel)
        m_pReportModel->SetReadOnly((nMode & ElementModes::WRITE) == 0);
}

bool OReportDefinition::WriteThroughComponent(
    const orv::Reference<lang::XComponent>& xComponent, const OUString& rStreamName,
    const char16_t* pServiceName, const orv::Sequence<orv::Any>& rArguments,
    const orv::Sequence<beans::PropertyValue>& rDescriptor,
    const orv::Reference<embed::XStorage>& xStorage)
{
    // Truncating drops what an earlier store left in the stream, so a shorter text does not end in
    // remains of the old one.
    orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(rStreamName, ElementModes::READ | ElementModes::SEEKABLE |
                                                     ElementModes::WRITE | ElementModes::TRUNCATE);
    if (!xStream.is())
        return false;
    orv::Reference<io::XOutputStream> xOutput = xStream->getOutputStream();
    if (!xOutput.is())
        return false;
    if (orv::Reference<io::XSeekable> xSeek(xOutput, orv::QUERY); xSeek.is())
        xSeek->seek(0);
    // The stream is described before the exporter writes to it. A stream without properties is
    // written just the same.
    orv::Reference<beans::XPropertySet> xProps(xOutput, orv::QUERY);
    if (xProps.is())
    {
        xProps->setPropertyValue(u"MediaType", orv::Any(OUString(u"text/xml")));
        xProps->setPropertyValue(u"Compressed", orv::Any(false));
    }
    return WriteThroughComponent(xOutput, xComponent, pServiceName, rArguments, rDescriptor);
}

// Builds the chain for one stream: the exporter sends its events to the writer, and the writer
// puts text into xOutput. The result is false if a link cannot be made, otherwise what the filter
// returns; exceptions pass through.
bool OReportDefinition::WriteThroughComponent(
    const orv::Reference<io::XOutputStream>& xOutput,
    const orv::Reference<lang::XComponent>& xComponent, const char16_t* pServiceName,
    const orv::Sequence<orv::Any>& rArguments,
    const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    orv::Reference<io::XActiveDataSource> xWriter(createByContext(u"com.tav.quor.xml.sax.Writer"),
                                                  orv::QUERY);
    if (!xWriter.is())
        return false;
    // The sink has to be attached before the exporter runs, since the writer is also the document
    // handler that receives the events.
    xWriter->attachSink(xOutput);

    // The handler goes first, ahead of the shared arguments that storeToStorageLocked has put
    // together.
    std::vector<orv::Any> aArgs{
        orv::Any(orv::Reference<com::tav::quor::xml::sax::XDocumentHandler>(xWriter, orv::QUERY))};
    aArgs.insert(aArgs.end(), rArguments.begin(), rArguments.end());
    orv::Reference<document::XExporter> xExporter(
        createByContext(pServiceName,
                        orv::Sequence<orv::Any>(aArgs.data(), sal_Int32(aArgs.size()))),
        orv::QUERY);
    if (!xExporter.is())
        return false;
    // The filter run takes no document as a parameter, so the exporter must be told its source
    // beforehand.
    xExporter->setSourceDocument(xComponent);
    orv::Reference<document::XFilter> xFilter(xExporter, orv::QUERY);
    if (!xFilter.is())
        return false;
    return xFilter->filter(rDescriptor);
}

void OReportDefinition::storeToStorage(const orv::Reference<embed::XStorage>& xStorage,
                                       const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    if (!xStorage.is())
        throw lang::IllegalArgumentException(LoadReportString(RID_STR_ERROR_WRONG_ARGUMENT),
                                             static_cast<report::XReportDefinition*>(this), 1);
    // The solar mutex is taken before the report's own, the order close and attachResource also
    // follow; reversing it in one place could deadlock two threads.
    SolarMutexGuard aSolarGuard;
    // storeToStorageLocked has released m_aMutex when it returns, so the modify listeners are
    // called without that lock. The flag is cleared only after a store to the document's own
    // storage; a copy written elsewhere leaves the document as modified as it was.
    if (storeToStorageLocked(xStorage, rDescriptor))
        setModified(false);
}

// Returns true only if the content was written, the storage committed and the target is the
// document's own storage. False therefore also stands for a successful store to another storage,
// and must not be read as an error; failures to store objects or to commit are thrown.
bool OReportDefinition::storeToStorageLocked(const orv::Reference<embed::XStorage>& xStorage,
                                             const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");

    std::vector<orv::Any> aArgs;
    orv::Reference<com::tav::quor::task::XStatusIndicator> xStatus;
    try
    {
        comphelper::NamedValueCollection aDescriptor(rDescriptor);
        aDescriptor.get(u"StatusIndicator", xStatus);
        if (xStatus.is())
        {
            // Started before it is added to the arguments, so an indicator that fails to start
            // does not reach the exporters.
            xStatus->start(OUString(), STATUS_RANGE);
            aArgs.push_back(orv::Any(xStatus));
        }
    }
    catch (const orv::Exception&)
    {
        // The status indicator is only a courtesy; the store goes on without it.
        xStatus.clear();
    }
    // Ends the indicator on the way out of the method, whether by return or by exception. It does
    // nothing when there was no indicator or it was dropped above.
    struct StatusEnd
    {
        orv::Reference<com::tav::quor::task::XStatusIndicator> x;
        ~StatusEnd()
        {
            if (x.is())
                x->end();
        }
    } aStatusEnd{xStatus};

    if (orv::Reference<beans::XPropertySet> xProps(xStorage, orv::QUERY); xProps.is())
    {
        // The target may come from outside with another type or none; the package has to declare
        // itself a report, whatever was there before.
        OUString aType;
        xProps->getPropertyValue(PROP_MEDIA_TYPE) >>= aType;
        if (aType != REPORT_MEDIA_TYPE)
            xProps->setPropertyValue(PROP_MEDIA_TYPE, orv::Any(OUString(REPORT_MEDIA_TYPE)));
    }

    // Pretty printing comes from the user's save options, which the office does not keep: off.
    orv::Reference<beans::XPropertySet> xInfo(new InfoPropertySet(
        {OUString(u"UsePrettyPrinting"), OUString(u"StreamName"), OUString(u"BaseURI")}));
    // This set is handed to the exporters by reference, so values put in later are visible to
    // them. Only the three names given above can be set; another one throws
    // UnknownPropertyException.
    xInfo->setPropertyValue(u"UsePrettyPrinting", orv::Any(false));
    // The model keeps no URL: links are written relative to where this package goes.
    if (const OUString aBase = baseURLOf(xStorage, rDescriptor); !aBase.isEmpty())
        xInfo->setPropertyValue(u"BaseURI", orv::Any(aBase));
    aArgs.push_back(orv::Any(xInfo));
    // The exporters write the pictures and objects they link to through the target's resolvers.
    aArgs.push_back(orv::Any(QvXMLGraphicHelper_createInstance(QvXMLGraphicHelperMode::Write,
                                                               xStorage, m_pReportModel.get())));
    if (m_pReportModel)
        aArgs.push_back(orv::Any(QvXMLEmbeddedObjectHelper_createInstance(
            QvXMLEmbeddedObjectHelperMode::Write, *m_pReportModel, xStorage)));
    const orv::Sequence<orv::Any> aExportArgs(aArgs.data(), sal_Int32(aArgs.size()));

    // The cast picks the path through XModel, as the report reaches XComponent by more than one of
    // its interfaces.
    orv::Reference<lang::XComponent> xComponent(static_cast<frame::XModel*>(this));
    bool bContent = false;
    for (const StreamToWrite& r : STREAMS)
    {
        // The exporters share one argument list; only the stream name changes between rounds, and
        // it changes inside the shared set. It must be set before the exporter for that round is
        // created and run.
        xInfo->setPropertyValue(u"StreamName", orv::Any(OUString(r.pName)));
        // The result is overwritten in each round. If settings.xml fails with false and
        // content.xml succeeds, the store goes on; in the opposite case it stops below.
        bContent =
            WriteThroughComponent(xComponent, r.pName, r.pExporter, aExportArgs, {}, xStorage);
    }
    // Leaves before the commit, and the caller then keeps the modified flag.
    if (!bContent)
        return false;
    // the embedded objects' sub-storages go with the streams that name them
    const bool bObjects = xStorage == m_xStorage ? m_pObjectContainer->StoreChildren()
                                                 : m_pObjectContainer->StoreAsChildren(xStorage);
    if (!bObjects)
        throw io::IOException(u"the report's embedded objects could not be stored",
                              static_cast<report::XReportDefinition*>(this));

    // For a transacted storage the streams and objects written above take effect only with the
    // commit, so it has to come last. A storage without that interface needs no such step here.
    if (orv::Reference<embed::XTransactedObject> xTransact(xStorage, orv::QUERY); xTransact.is())
    {
        try
        {
            xTransact->commit();
        }
        catch (const orv::Exception&)
        {
            // Whatever kind of failure the commit reports, the caller sees an IOException, the
            // kind it also gets when the objects cannot be stored.
            throw io::IOException(OUString(), xComponent);
        }
    }
    return xStorage == m_xStorage;
}

void OReportDefinition::fillArgs(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    comphelper::NamedValueCollection aDescriptor(rDescriptor);
    const orv::Sequence<beans::PropertyValue> aComponentData =
        aDescriptor.getOrDefault(u"ComponentData", orv::Sequence<beans::PropertyValue>());
    // The component data is consulted only while the connection or the number formats are missing.
    // Once both are there, a connection passed in later does not replace the present one.
    if (aComponentData.getLength() && (!m_xActiveConnection.is() || !m_xNumberFormatsSupplier.is()))
    {
        comphelper::NamedValueCollection aData(aComponentData);
        aData.get(u"ActiveConnection", m_xActiveConnection);
        // The database tools have no number formats of a connection here: the supplier below
        // serves.
    }
    // From here on the report has a supplier or the call fails, so loading does not go on without
    // number formats.
    if (!m_xNumberFormatsSupplier.is())
    {
        m_xNumberFormatsSupplier.set(createByContext(u"com.tav.quor.util.NumberFormatsSupplier"),
                                     orv::QUERY);
        if (!m_xNumberFormatsSupplier.is())
            throw orv::RuntimeException(u"the office has no number formats supplier",
                                        static_cast<report::XReportDefinition*>(this));
    }
    // These entries are objects for the one call, and keeping them would hold them alive as long
    // as the report. getArgs returns what is left.
    m_aArgs = withoutEntries(rDescriptor, {u"StatusIndicator", u"InteractionHandler", u"Model"});
    const OUString aTitle = aDescriptor.getOrDefault(u"DocumentTitle", OUString());
    // Runs even without a title in the descriptor: the caption is then set to an empty text.
    setCaption(aTitle);
}

// Makes no disposed check and creates nothing; the supplier is null until fillArgs has run or
// another place has set it.
orv::Reference<util::XNumberFormatsSupplier> OReportDefinition::getNumberFormatsSupplier()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xNumberFormatsSupplier;
}

orv::Reference<util::XNumberFormats> OReportDefinition::getNumberFormats()
{
    orv::Reference<util::XNumberFormatsSupplier> xSupplier = getNumberFormatsSupplier();
    return xSupplier.is() ? xSupplier->getNumberFormats() : nullptr;
}

void OReportDefinition::setIdentifier(const OUString& rIdentifier)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_sIdentifier = rIdentifier;
}

OUString OReportDefinition::getIdentifier()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sIdentifier;
}

// Only takes over the arguments; the URL is ignored and nothing is loaded. The result is true
// unless an exception is thrown.
bool OReportDefinition::attachResource(const OUString&,
                                       const orv::Sequence<beans::PropertyValue>& rArguments)
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    fillArgs(rArguments);
    return true;
}

orv::Sequence<beans::PropertyValue> OReportDefinition::getArgs()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    return m_aArgs;
}

// Expects m_aMutex to be held, as load and loadFromStorage do, and does not check for a disposed
// report. An initialized object container is needed as well.
void OReportDefinition::impl_loadFromStorage_nolck_throw(
    const orv::Reference<embed::XStorage>& xStorage,
    const orv::Sequence<beans::PropertyValue>& rDescriptor, const OUString& rBaseURL)
{
    // The document moves to the new storage before the import, because the resolvers the filter
    // may ask createInstance for are made over m_xStorage.
    m_xStorage = xStorage;
    m_pObjectContainer->SwitchPersistence(xStorage);
    // Gets the descriptor as it came, before the base URL and the storage are added below, so
    // getArgs does not report these two.
    fillArgs(rDescriptor);

    std::vector<orv::Any> aArgs;
    for (const beans::PropertyValue& r : rDescriptor)
        aArgs.push_back(orv::Any(r));
    // A base URL already in the descriptor takes precedence over the one passed in.
    // loadFromStorage passes none, so there the entry exists only if its caller supplied it.
    if (!rBaseURL.isEmpty() && !comphelper::NamedValueCollection(rDescriptor).has(PROP_BASE_URL))
        aArgs.push_back(orv::Any(beans::PropertyValue(
            OUString(PROP_BASE_URL), 0, orv::Any(rBaseURL), beans::PropertyState_DIRECT_VALUE)));
    aArgs.push_back(orv::Any(beans::PropertyValue(OUString(u"Storage"), 0, orv::Any(xStorage),
                                                  beans::PropertyState_DIRECT_VALUE)));
    const orv::Sequence<orv::Any> aFilterArgs(aArgs.data(), sal_Int32(aArgs.size()));

    {
        // Nothing the import does is a change the user could undo.
        std::optional<rptui::UndoEnvironmentLockGuard> oLock;
        if (m_pReportModel)
            oLock.emplace(m_pReportModel->GetUndoEnv());
        orv::Reference<orv::XInterface> xFilterObject =
            createByContext(u"com.tav.quor.comp.report.OReportFilter", aFilterArgs);
        orv::Reference<document::XFilter> xFilter(xFilterObject, orv::QUERY);
        orv::Reference<document::XImporter> xImporter(xFilterObject, orv::QUERY);
        if (!xFilter.is() || !xImporter.is())
            throw orv::RuntimeException(u"the office has no report import filter",
                                        static_cast<report::XReportDefinition*>(this));
        xImporter->setTargetDocument(static_cast<frame::XModel*>(this));
        // The filter gets the same values twice, in its creation arguments and in the call of
        // filter, including the base URL and the storage added above.
        std::vector<beans::PropertyValue> aDescriptor;
        for (const orv::Any& a : aArgs)
            aDescriptor.push_back(a.get<beans::PropertyValue>());
        xFilter->filter(
            orv::Sequence<beans::PropertyValue>(aDescriptor.data(), sal_Int32(aDescriptor.size())));
    }
    // Set after the import on purpose: once the model is read only, setModified(true) throws a
    // veto, which an import still at work could run into.
    setReadOnlyFrom(xStorage);
}

void OReportDefinition::loadFromStorage(const orv::Reference<embed::XStorage>& xStorage,
                                        const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    impl_loadFromStorage_nolck_throw(xStorage, rDescriptor);
}

void OReportDefinition::load(const orv::Sequence<beans::PropertyValue>& rArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    orv::Reference<orv::XInterface> xSelf(static_cast<report::XReportDefinition*>(this));

    comphelper::NamedValueCollection aArgs(rArguments);
    orv::Reference<io::XInputStream> xInput;
    orv::Reference<io::XStream> xStream;
    // A stream goes before an input stream. The entry used is removed, so that it reaches neither
    // the filter nor the stored arguments.
    if (aArgs.has(u"Stream"))
    {
        aArgs.get(u"Stream", xStream);
        aArgs.remove(u"Stream");
    }
    else if (aArgs.has(u"InputStream"))
    {
        aArgs.get(u"InputStream", xInput);
        aArgs.remove(u"InputStream");
    }
    OUString aURL;
    // FileName goes before URL. The address is read even if a stream was found above: the stream
    // is then the source, and the address still serves as base for the links.
    if (aArgs.has(u"FileName"))
    {
        aArgs.get(u"FileName", aURL);
        aArgs.remove(u"FileName");
    }
    else if (aArgs.has(u"URL"))
    {
        aArgs.get(u"URL", aURL);
        aArgs.remove(u"URL");
    }

    orv::Any aSource;
    // The first source present is used, in the order stream, input stream, address. An entry that
    // exists but holds nothing counts as absent, and if none is left the caller gets an
    // IllegalArgumentException.
    if (xStream.is())
        aSource <<= xStream;
    else if (xInput.is())
        aSource <<= xInput;
    else if (!aURL.isEmpty())
        aSource <<= aURL;
    else
        throw lang::IllegalArgumentException(u"No input source (URL or InputStream) found.", xSelf,
                                             1);

    orv::Reference<lang::XSingleServiceFactory> xFactory(
        createByContext(u"com.tav.quor.embed.StorageFactory"), orv::QUERY);
    if (!xFactory.is())
        throw orv::RuntimeException(u"the office has no storage factory", xSelf);

    const sal_Int32 aModes[] = {ElementModes::READWRITE, ElementModes::READ};
    // An index into aModes: normally 0, so reading and writing is tried first, and 1 if ReadOnly
    // is set, which leaves only the attempt to read.
    const std::size_t nFirst = aArgs.getOrDefault(u"ReadOnly", false) ? 1 : 0;
    orv::Reference<embed::XStorage> xStorage;
    for (std::size_t i = nFirst; i < std::size(aModes) && !xStorage.is(); ++i)
    {
        try
        {
            xStorage.set(xFactory->createInstanceWithArguments({aSource, orv::Any(aModes[i])}),
                         orv::QUERY);
        }
        catch (const orv::Exception& e)
        {
            // True only in the last round. If write access fails at index 0, 0 + 1 is not 2 and
            // the loop goes on to READ; if that fails too, 1 + 1 equals 2 and the cause is passed
            // on wrapped.
            if (i + 1 == std::size(aModes))
                throw lang::WrappedTargetException(
                    u"An error occured while creating the document storage.", xSelf, orv::Any(e));
            // Write access may be refused: the next mode reads only.
        }
    }
    // Reached with no storage when the factory returned nothing usable without throwing.
    if (!xStorage.is())
        throw orv::RuntimeException(OUString(), xSelf);
    // The URL is not kept as an argument, but the package's links are relative to it.
    impl_loadFromStorage_nolck_throw(xStorage, aArgs.getPropertyValues(), aURL);
}

void OReportDefinition::switchToStorage(const orv::Reference<embed::XStorage>& xStorage)
{
    if (!xStorage.is())
        throw lang::IllegalArgumentException(LoadReportString(RID_STR_ERROR_WRONG_ARGUMENT),
                                             static_cast<report::XReportDefinition*>(this), 1);
    {
        // Only the place where the document lives changes; its content is neither read nor
        // written. The block ends before the listeners are told, so they are called without the
        // report's mutex and find the new storage already in place.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OReportDefinition");
        m_xStorage = xStorage;
        m_pObjectContainer->SwitchPersistence(xStorage);
        setReadOnlyFrom(xStorage);
    }
    orv::Reference<orv::XInterface> xSelf(static_cast<report::XReportDefinition*>(this));
    notifyEach<document::XStorageChangeListener>(
        m_aStorageChangeListeners, [&](const orv::Reference<document::XStorageChangeListener>& x)
        { x->notifyStorageChange(xSelf, xStorage); });
}

// Controllers -----------------------------------------------------------------------------------

void OReportDefinition::connectController(const orv::Reference<frame::XController>& xController)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    m_aControllers.connect(xController);
    // A new view opens where the last one stored was.
    if (xController.is() && m_xViewData.is())
        if (const sal_Int32 nCount = m_xViewData->getCount(); nCount > 0)
            xController->restoreViewData(m_xViewData->getByIndex(nCount - 1));
}

void OReportDefinition::disconnectController(const orv::Reference<frame::XController>& xController)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    m_aControllers.disconnect(xController);
}

orv::Reference<frame::XController> OReportDefinition::getCurrentController()
{
    // The answer comes from the controllers' holder under the report's mutex; the report keeps no
    // second record of the current one.
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    return m_aControllers.current();
}

void OReportDefinition::setCurrentController(const orv::Reference<frame::XController>& xController)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    m_aControllers.setCurrent(xController);
}

orv::Reference<orv::XInterface> OReportDefinition::getCurrentSelection()
{
    // The model tracks no selection of its own, so the answer is null at any time.
    return nullptr;
}

// View data and the user-interface configuration -----------------------------------------------

orv::Reference<container::XIndexAccess> OReportDefinition::getViewData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    // Gathered once and then kept: later calls return the same container even if views have come
    // or gone since. Passing null to setViewData clears it, and the next call gathers anew.
    if (m_xViewData.is())
        return m_xViewData;
    orv::Reference<container::XIndexContainer> xContainer(
        createByContext(u"com.tav.quor.document.IndexedPropertyValues"), orv::QUERY);
    if (!xContainer.is())
        return nullptr;
    m_xViewData = xContainer;
    for (const orv::Reference<frame::XController>& xController : m_aControllers.controllers())
    {
        if (!xController.is())
            continue;
        try
        {
            // Inserting at the current count appends, so the data stand in the order of the
            // controllers, and connectController takes the last of them for a new view.
            xContainer->insertByIndex(xContainer->getCount(), xController->getViewData());
        }
        catch (const orv::Exception&)
        {
            // One view that cannot tell its data does not cost the others theirs.
            cppo::logDroppedException();
        }
    }
    return m_xViewData;
}

void OReportDefinition::setViewData(const orv::Reference<container::XIndexAccess>& xData)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    m_xViewData = xData;
}

orv::Reference<ui::XUIConfigurationManager> OReportDefinition::getUIConfigurationManager()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (!m_xUIConfigurationManager.is())
    {
        m_xUIConfigurationManager.set(createByContext(u"com.tav.quor.ui.UIConfigurationManager"),
                                      orv::QUERY);
        // The manager gets a temporary storage of its own, not the document's, so changes to the
        // configuration do not go into the report's package by this path. If the manager is
        // missing, the query gives null and the step is skipped.
        orv::Reference<ui::XUIConfigurationStorage> xStorage(m_xUIConfigurationManager, orv::QUERY);
        try
        {
            if (xStorage.is())
                xStorage->setStorage(
                    comphelper::OStorageHelper::GetTemporaryStorage(serviceFactory()));
        }
        catch (const orv::Exception&)
        {
            // Without a storage factory the manager keeps what it has in memory only.
            cppo::logDroppedException();
        }
    }
    return m_xUIConfigurationManager;
}

// Document properties, title and untitled numbers ------------------------------------------------

orv::Reference<document::XDocumentProperties> OReportDefinition::getDocumentProperties()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (!m_xDocumentProperties.is())
    {
        m_xDocumentProperties.set(createByContext(u"com.tav.quor.document.DocumentProperties"),
                                  orv::QUERY);
        // Callers can count on a non-null result; the service's absence is reported as an
        // exception, and a later call tries again.
        if (!m_xDocumentProperties.is())
            throw orv::RuntimeException(u"the office has no document properties",
                                        static_cast<report::XReportDefinition*>(this));
    }
    return m_xDocumentProperties;
}

orv::Reference<frame::XTitle> OReportDefinition::impl_getTitleHelper_throw()
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (m_xTitleHelper.is())
        return m_xTitleHelper;
    // The desktop numbers untitled documents across the office, so the report must draw its number
    // from there. The views of this report are numbered separately by
    // impl_getUntitledHelper_throw.
    orv::Reference<frame::XUntitledNumbers> xDesktop(createByContext(u"com.tav.quor.frame.Desktop"),
                                                     orv::QUERY);
    if (!xDesktop.is())
        throw orv::RuntimeException(u"the office's desktop hands out no untitled numbers",
                                    static_cast<report::XReportDefinition*>(this));
    // Held by a counted reference while it is being set up, and stored in the member only when it
    // is connected. If a step throws, the member stays empty and the next call begins again.
    rtl::Reference<framework::TitleHelper> xHelper(new framework::TitleHelper(serviceFactory()));
    xHelper->setOwner(static_cast<report::XReportDefinition*>(this));
    xHelper->connectWithUntitledNumbers(xDesktop);
    m_xTitleHelper = xHelper.get();
    return m_xTitleHelper;
}

orv::Reference<frame::XUntitledNumbers> OReportDefinition::impl_getUntitledHelper_throw()
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (!m_xNumberedControllers.is())
    {
        // Numbers the components that lease from this report, with " : " as the prefix for their
        // titles. Made on the first request and kept, since a number has to be released to the
        // collection that leased it.
        rtl::Reference<comphelper::NumberedCollection> xNumbers(new comphelper::NumberedCollection);
        xNumbers->setOwner(static_cast<report::XReportDefinition*>(this));
        xNumbers->setUntitledPrefix(u" : ");
        m_xNumberedControllers = xNumbers.get();
    }
    return m_xNumberedControllers;
}

OUString OReportDefinition::getTitle()
{
    return impl_getTitleHelper_throw()->getTitle();
}

void OReportDefinition::setTitle(const OUString& rTitle)
{
    impl_getTitleHelper_throw()->setTitle(rTitle);
}

void OReportDefinition::addTitleChangeListener(
    const orv::Reference<frame::XTitleChangeListener>& xListener)
{
    // The helper is held as XTitle, which has no listeners; QUERY_THROW turns a helper without a
    // broadcaster into an exception instead of a null call.
    orv::Reference<frame::XTitleChangeBroadcaster>(impl_getTitleHelper_throw(), orv::QUERY_THROW)
        ->addTitleChangeListener(xListener);
}

void OReportDefinition::removeTitleChangeListener(
    const orv::Reference<frame::XTitleChangeListener>& xListener)
{
    orv::Reference<frame::XTitleChangeBroadcaster>(impl_getTitleHelper_throw(), orv::QUERY_THROW)
        ->removeTitleChangeListener(xListener);
}

sal_Int32 OReportDefinition::leaseNumber(const orv::Reference<orv::XInterface>& xComponent)
{
    return impl_getUntitledHelper_throw()->leaseNumber(xComponent);
}

void OReportDefinition::releaseNumber(sal_Int32 nNumber)
{
    impl_getUntitledHelper_throw()->releaseNumber(nNumber);
}

void OReportDefinition::releaseNumberForComponent(const orv::Reference<orv::XInterface>& xComponent)
{
    impl_getUntitledHelper_throw()->releaseNumberForComponent(xComponent);
}

OUString OReportDefinition::getUntitledPrefix()
{
    return impl_getUntitledHelper_throw()->getUntitledPrefix();
}

// Closing and events ----------------------------------------------------------------------------

void OReportDefinition::addCloseListener(const orv::Reference<util::XCloseListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OReportDefinition");
    if (xListener.is())
        m_aCloseListeners.addInterface(xListener);
}

void OReportDefinition::removeCloseListener(const orv::Reference<util::XCloseListener>& xListener)
{
    m_aCloseListeners.removeInterface(xListener);
}

// Closing goes in four steps: ask the listeners, close the frames, announce the closing, dispose.
// A veto in the first two steps ends the call with the report still alive, and notifyClosing is
// not sent.
void OReportDefinition::close(bool bDeliverOwnership)
{
    SolarMutexGuard aSolarGuard;
    std::vector<orv::Reference<frame::XController>> aControllers;
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OReportDefinition");
    }
    // Holds the report alive until the method is done, since closing the frames may release the
    // last other references to it.
    orv::Reference<report::XReportDefinition> xSelf(this);
    const lang::EventObject aEvent(xSelf);
    notifyEach<util::XCloseListener>(m_aCloseListeners,
                                     [&](const orv::Reference<util::XCloseListener>& x)
                                     { x->queryClosing(aEvent, bDeliverOwnership); });
    {
        // The list is copied under the mutex and walked without it, so controllers can disconnect
        // from the report while their frames close.
        osl::MutexGuard aGuard(m_aMutex);
        aControllers = m_aControllers.controllers();
    }
    for (const orv::Reference<frame::XController>& xController : aControllers)
    {
        if (!xController.is())
            continue;
        try
        {
            orv::Reference<util::XCloseable> xFrame(xController->getFrame(), orv::QUERY);
            if (xFrame.is())
                xFrame->close(bDeliverOwnership);
        }
        catch (const util::CloseVetoException&)
        {
            // Passed on explicitly, as the general handler below would otherwise swallow the veto
            // and the report would be disposed. Frames closed earlier in the loop are not
            // reopened.
            throw;
        }
        catch (const orv::Exception&)
        {
            // A frame that fails otherwise does not keep the report open.
            cppo::logDroppedException();
        }
    }
    notifyEach<util::XCloseListener>(m_aCloseListeners,
                                     [&](const orv::Reference<util::XCloseListener>& x)
                                     { x->notifyClosing(aEvent); });
    // Comes last, so the listeners told of the closing can still use the report.
    dispose();
}

void OReportDefinition::addEventListener(const orv::Reference<document::XEventListener>& xListener)
{
    if (xListener.is())
        m_aDocEventListeners.addInterface(xListener);
}

void OReportDefinition::removeEventListener(
    const orv::Reference<document::XEventListener>& xListener)
{
    m_aDocEventListeners.removeInterface(xListener);
}

void OReportDefinition::notifyEvent(const OUString& rEventName)
{
    {
        // The mutex is held for the check only; the listeners are called after it is released.
        // sendEvent itself does not check, so the test has to stay here.
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OReportDefinition");
    }
    sendEvent(rEventName);
}

void OReportDefinition::sendEvent(const OUString& rEventName)
{
    document::EventObject aEvent;
    aEvent.Source = static_cast<report::XReportDefinition*>(this);
    aEvent.EventName = rEventName;
    // Events are only notices, so a listener's failure does not reach the code that caused the
    // event. In close and setModified, by contrast, exceptions from close and modify listeners are
    // passed on.
    try
    {
        notifyEach<document::XEventListener>(m_aDocEventListeners,
                                             [&](const orv::Reference<document::XEventListener>& x)
                                             { x->notifyEvent(aEvent); });
    }
    catch (const orv::Exception&)
    {
        // A failing listener ends the round; the event itself has happened.
        cppo::logDroppedException();
    }
}

void OReportDefinition::notifyEvent(const document::EventObject& rEvent)
{
    // Only the name is taken over. The listeners see this report as the source, whatever source
    // the caller's event named.
    notifyEvent(rEvent.EventName);
}

// Modified flag ---------------------------------------------------------------------------------

void OReportDefinition::setModified(bool b)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkDisposed("OReportDefinition");
        // Tested before the comparison below, so setting the flag on a read-only model throws even
        // if it is set already. Clearing it is allowed there.
        if (b && m_pReportModel && m_pReportModel->IsReadOnly())
            throw beans::PropertyVetoException();
        // Only a real change is announced: a second setModified(true) in a row ends here, and
        // neither the listeners nor OnModifyChanged hear of it.
        if (m_bModified == b)
            return;
        m_bModified = b;
    }
    // From here on the mutex is free, so a listener may call back into the report and reads the
    // new value. The modify listeners come first; if one of them throws, the document event is not
    // sent.
    const lang::EventObject aEvent(static_cast<report::XReportDefinition*>(this));
    notifyEach<util::XModifyListener>(m_aModifyListeners,
                                      [&](const orv::Reference<util::XModifyListener>& x)
                                      { x->modified(aEvent); });
    notifyEvent(u"OnModifyChanged");
}

} // namespace reportdesign
