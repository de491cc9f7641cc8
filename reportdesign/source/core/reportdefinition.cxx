// The report definition: its settings, sections, groups, functions, styles and the drawing model
// behind them.
#include "reportdefinition.hxx"

#include "functions.hxx"
#include "groups.hxx"
#include "section.hxx"
#include "strings.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/report/GroupKeepTogether.hxx>
#include <com/tav/quor/report/ReportPrintOption.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/supportsservice.hxx>
#include <reportmodel.hxx>
#include <osl/interlck.h>

namespace reportdesign
{
using rtl::OUString;

namespace
{
// The two types setMimeType accepts. A new definition starts with the text type.
constexpr char16_t MIMETYPE_TEXT[] = u"application/vnd.oasis.opendocument.text";
constexpr char16_t MIMETYPE_SPREADSHEET[] = u"application/vnd.oasis.opendocument.spreadsheet";
// The command types of a data source: table, query, command.
constexpr sal_Int32 COMMAND_TYPE_LAST = 2;
} // namespace

OReportDefinition::OReportDefinition(const orv::Reference<orv::XComponentContext>& xContext)
    : OReportDefinition_BASE(m_aMutex),
      m_aProps(m_aMutex, static_cast<report::XReportDefinition*>(this)), m_aComponent(xContext),
      m_aModifyListeners(m_aMutex), m_xContext(xContext), m_aStorageChangeListeners(m_aMutex),
      m_aCloseListeners(m_aMutex), m_aDocEventListeners(m_aMutex), m_sMimeType(MIMETYPE_TEXT)
{
    // Goes straight into the field, so nothing is announced for the default name.
    m_aComponent.sName = LoadReportString(RID_STR_REPORT);
    // The parts made here hold the definition weakly: keep the count up while they are made.
    osl_atomic_increment(&m_refCount);
    {
        // With the raised count at 1, this reference makes it 2, and the parts can take and
        // release further references without reaching 0, which would destroy the definition in the
        // middle of its construction.
        orv::Reference<report::XReportDefinition> xThis(this);
        // The model gets the bare pointer to the definition. The definition owns a share in the
        // model and detaches and drops it in disposing.
        m_pReportModel = std::make_shared<rptui::OReportModel>(this);
        m_xFunctions = new OFunctions(xThis, m_xContext);
        initStorage();
        m_xGroups = new OGroups(xThis, m_xContext);
        // The detail is the one section made here, and it stays until disposing. The four optional
        // sections exist only while they are switched on.
        m_xDetail = new OSection(xThis, m_xContext, false);
        m_xDetail->setName(LoadReportString(RID_STR_DETAIL));
        // Released while the count is still raised: it falls from 2 to 1 here and to 0 with the
        // decrement below.
        xThis.clear();
    }
    // A bare decrement and not release(), which would delete the object on reaching 0. The first
    // reference of the creator then takes the count to 1.
    osl_atomic_decrement(&m_refCount);

    using S = OUString;
    using SS = orv::Sequence<OUString>;
    // clang-format off
    m_aProps.add<S>(u"Caption", [this] { return getCaption(); }, [this](S s) { setCaption(s); });
    m_aProps.add<S>(u"Command", [this] { return getCommand(); }, [this](S s) { setCommand(s); });
    m_aProps.add<S>(u"Filter", [this] { return getFilter(); }, [this](S s) { setFilter(s); });
    m_aProps.add<S>(u"DataSourceName", [this] { return getDataSourceName(); }, [this](S s) { setDataSourceName(s); });
    m_aProps.add<S>(u"Name", [this] { return getName(); }, [this](S s) { setName(s); });
    // The entries call the public accessors instead of the fields, so a set by name runs into the
    // same checks: a CommandType of 3 is refused either way.
    m_aProps.add<sal_Int32>(u"CommandType", [this] { return getCommandType(); }, [this](sal_Int32 n) { setCommandType(n); });
    m_aProps.add<sal_Int16>(u"GroupKeepTogether", [this] { return getGroupKeepTogether(); }, [this](sal_Int16 n) { setGroupKeepTogether(n); });
    m_aProps.add<sal_Int16>(u"PageHeaderOption", [this] { return getPageHeaderOption(); }, [this](sal_Int16 n) { setPageHeaderOption(n); });
    m_aProps.add<sal_Int16>(u"PageFooterOption", [this] { return getPageFooterOption(); }, [this](sal_Int16 n) { setPageFooterOption(n); });
    m_aProps.add<bool>(u"EscapeProcessing", [this] { return getEscapeProcessing(); }, [this](bool b) { setEscapeProcessing(b); });
    m_aProps.add<bool>(u"PrintRepeatedValues", [this] { return getPrintRepeatedValues(); }, [this](bool b) { setPrintRepeatedValues(b); });
    m_aProps.add<sal_Int16>(u"ControlBorder", [this] { return getControlBorder(); }, [this](sal_Int16 n) { setControlBorder(n); });
    m_aProps.add<sal_Int32>(u"ControlBorderColor", [this] { return getControlBorderColor(); }, [this](sal_Int32 n) { setControlBorderColor(n); });
    m_aProps.add<SS>(u"MasterFields", [this] { return getMasterFields(); }, [this](SS a) { setMasterFields(a); });
    m_aProps.add<SS>(u"DetailFields", [this] { return getDetailFields(); }, [this](SS a) { setDetailFields(a); });
    // Has a setter of its own because the value may be empty. Empty is accepted while no
    // connection is set; once there is one, the empty value reaches setActiveConnection, which
    // refuses it.
    m_aProps.add(u"ActiveConnection", orv::typeOf<orv::Reference<qdbc::XConnection>>(),
                 [this] { return orv::Any(getActiveConnection()); },
                 [this](const orv::Any& a)
                 {
                     orv::Reference<qdbc::XConnection> x;
                     if (a.hasValue())
                         x.set(a, orv::QUERY);
                     // A value that is no interface at all, such as a string, is an error even
                     // when no connection is set. An empty interface reference passes on to the
                     // next test.
                     if (a.hasValue() && !x.is() && a.getValueTypeClass() != orv::TypeClass_INTERFACE)
                         throw lang::IllegalArgumentException(u"not a connection", static_cast<report::XReportDefinition*>(this), 1);
                     // No connection where there is none is no change (a clone copies it so).
                     if (!x.is() && !getActiveConnection().is())
                         return;
                     setActiveConnection(x);
                 },
                 true);
    m_aProps.add<bool>(u"ReportHeaderOn", [this] { return getReportHeaderOn(); }, [this](bool b) { setReportHeaderOn(b); });
    m_aProps.add<bool>(u"ReportFooterOn", [this] { return getReportFooterOn(); }, [this](bool b) { setReportFooterOn(b); });
    m_aProps.add<bool>(u"PageHeaderOn", [this] { return getPageHeaderOn(); }, [this](bool b) { setPageHeaderOn(b); });
    m_aProps.add<bool>(u"PageFooterOn", [this] { return getPageFooterOn(); }, [this](bool b) { setPageFooterOn(b); });
    m_aProps.add<sal_Int32>(u"Width", [this] { return getWidth(); }, [this](sal_Int32 n) { setWidth(n); });
    m_aProps.add<sal_Int32>(u"Height", [this] { return getHeight(); }, [this](sal_Int32 n) { setHeight(n); });
    m_aProps.add<sal_Int32>(u"PositionX", [this] { return getPositionX(); }, [this](sal_Int32 n) { setPositionX(n); });
    m_aProps.add<sal_Int32>(u"PositionY", [this] { return getPositionY(); }, [this](sal_Int32 n) { setPositionY(n); });
    m_aProps.add<S>(u"MimeType", [this] { return getMimeType(); }, [this](S s) { setMimeType(s); });
    // Groups and the five sections have no setter: which sections exist is decided by the switches
    // above, and the groups are changed through their own container.
    m_aProps.add(u"Groups", orv::typeOf<orv::Reference<report::XGroups>>(), [this] { return orv::Any(getGroups()); }, {});
    // Reading an optional section by name also ends in held, so it throws NoSuchElementException
    // while the section is off. Code that walks over the properties by name has to expect that.
    m_aProps.add(u"ReportHeader", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getReportHeader()); }, {});
    m_aProps.add(u"PageHeader", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getPageHeader()); }, {});
    m_aProps.add(u"Detail", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getDetail()); }, {});
    m_aProps.add(u"PageFooter", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getPageFooter()); }, {});
    m_aProps.add(u"ReportFooter", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getReportFooter()); }, {});
    // clang-format on
}

OUString OReportDefinition::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OReportDefinition";
}

orv::Sequence<OUString> OReportDefinition::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.report.ReportDefinition")};
}

orv::Reference<orv::XInterface>
OReportDefinition::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class reaches XInterface through several bases, so the cast to OWeakObject names one of
    // them. The returned reference is the first owner of the new object.
    return static_cast<cppo::OWeakObject*>(new OReportDefinition(xContext));
}

// Copies the member under the lock. A returned reference or string therefore stays valid even if
// another thread replaces the member right after.
#define RPT_VALUE_GETTER(T, name, member)                                                          \
    T OReportDefinition::get##name()                                                               \
    {                                                                                              \
        osl::MutexGuard aGuard(m_aMutex);                                                          \
        return member;                                                                             \
    }
// Caption gives getCaption and setCaption, and the name reported on a change is u"Caption", made
// from the same word. The accessor name therefore has to match the entry in the property table.
#define RPT_VALUE_ACCESS(T, name, member)                                                          \
    RPT_VALUE_GETTER(T, name, member)                                                              \
    void OReportDefinition::set##name(const T& rValue)                                             \
    {                                                                                              \
        set(u"" #name, member, rValue);                                                            \
    }
// The same pair with the setter taking its value by copy. It is a macro of its own because an
// overriding setter must have exactly the parameter type the interface declares.
#define RPT_SCALAR_ACCESS(T, name, member)                                                         \
    RPT_VALUE_GETTER(T, name, member)                                                              \
    void OReportDefinition::set##name(T nValue)                                                    \
    {                                                                                              \
        set(u"" #name, member, nValue);                                                            \
    }

RPT_VALUE_ACCESS(OUString, Caption, m_sCaption)
RPT_VALUE_ACCESS(OUString, Command, m_sCommand)
RPT_VALUE_ACCESS(OUString, Filter, m_sFilter)
RPT_VALUE_ACCESS(OUString, DataSourceName, m_sDataSourceName)
RPT_VALUE_ACCESS(OUString, Name, m_aComponent.sName)
RPT_VALUE_ACCESS(orv::Sequence<OUString>, MasterFields, m_aComponent.aMasterFields)
RPT_VALUE_ACCESS(orv::Sequence<OUString>, DetailFields, m_aComponent.aDetailFields)
RPT_VALUE_GETTER(orv::Reference<qdbc::XConnection>, ActiveConnection, m_xActiveConnection)

void OReportDefinition::setActiveConnection(const orv::Reference<qdbc::XConnection>& x)
{
    // A connection can be replaced but not taken away through this setter; disposing is where the
    // definition lets go of it.
    if (!x.is())
        throw lang::IllegalArgumentException(OUString(),
                                             static_cast<report::XReportDefinition*>(this), 1);
    set(u"ActiveConnection", m_xActiveConnection, x);
}
RPT_SCALAR_ACCESS(bool, EscapeProcessing, m_bEscapeProcessing)
RPT_SCALAR_ACCESS(bool, PrintRepeatedValues, m_aComponent.bPrintRepeatedValues)
RPT_SCALAR_ACCESS(sal_Int16, ControlBorder, m_aComponent.nBorder)
RPT_SCALAR_ACCESS(sal_Int32, ControlBorderColor, m_aComponent.nBorderColor)

// Place and size go through the shape's accessors, so an aggregated shape stays the authority.
sal_Int32 OReportDefinition::getWidth()
{
    return getSize().Width;
}
// Reads the current height and sets both together: with a size of 15000 x 500, setWidth(21000)
// ends in setSize(21000 x 500). The other three setters for place and size work the same way.
void OReportDefinition::setWidth(sal_Int32 n)
{
    setSize(awt::Size(n, getSize().Height));
}
sal_Int32 OReportDefinition::getHeight()
{
    return getSize().Height;
}
void OReportDefinition::setHeight(sal_Int32 n)
{
    setSize(awt::Size(getSize().Width, n));
}
sal_Int32 OReportDefinition::getPositionX()
{
    return getPosition().X;
}
void OReportDefinition::setPositionX(sal_Int32 n)
{
    setPosition(awt::Point(n, getPosition().Y));
}
sal_Int32 OReportDefinition::getPositionY()
{
    return getPosition().Y;
}
void OReportDefinition::setPositionY(sal_Int32 n)
{
    setPosition(awt::Point(getPosition().X, n));
}
// Only the getters come from the macro; the setters of these five check the value first and are
// written out below.
RPT_VALUE_GETTER(sal_Int32, CommandType, m_nCommandType)
RPT_VALUE_GETTER(sal_Int16, GroupKeepTogether, m_nGroupKeepTogether)
RPT_VALUE_GETTER(sal_Int16, PageHeaderOption, m_nPageHeaderOption)
RPT_VALUE_GETTER(sal_Int16, PageFooterOption, m_nPageFooterOption)
RPT_VALUE_GETTER(OUString, MimeType, m_sMimeType)

void OReportDefinition::setCommandType(sal_Int32 n)
{
    // Accepts 0, 1 and 2, while -1 and 3 raise. The check stands before set, so a refused value is
    // neither stored nor announced; the setters below keep the same order.
    if (n < 0 || n > COMMAND_TYPE_LAST)
        raiseTypeRangeError(u"com::tav::quor::qdb::CommandType",
                            static_cast<report::XReportDefinition*>(this), 1);
    set(u"CommandType", m_nCommandType, n);
}

void OReportDefinition::setGroupKeepTogether(sal_Int16 n)
{
    // Compares with the two ends only, which relies on PER_PAGE being the lowest and PER_COLUMN
    // the highest constant of the group. A constant added outside that range would be refused
    // here.
    if (n < report::GroupKeepTogether::PER_PAGE || n > report::GroupKeepTogether::PER_COLUMN)
        raiseTypeRangeError(u"com::tav::quor::report::GroupKeepTogether",
                            static_cast<report::XReportDefinition*>(this), 1);
    set(u"GroupKeepTogether", m_nGroupKeepTogether, n);
}

void OReportDefinition::setPageHeaderOption(sal_Int16 n)
{
    // Has the same bounds as setPageFooterOption; a change to the allowed range belongs in both.
    if (n < report::ReportPrintOption::ALL_PAGES ||
        n > report::ReportPrintOption::NOT_WITH_REPORT_HEADER_FOOTER)
        raiseTypeRangeError(u"com::tav::quor::report::ReportPrintOption",
                            static_cast<report::XReportDefinition*>(this), 1);
    set(u"PageHeaderOption", m_nPageHeaderOption, n);
}

void OReportDefinition::setPageFooterOption(sal_Int16 n)
{
    if (n < report::ReportPrintOption::ALL_PAGES ||
        n > report::ReportPrintOption::NOT_WITH_REPORT_HEADER_FOOTER)
        raiseTypeRangeError(u"com::tav::quor::report::ReportPrintOption",
                            static_cast<report::XReportDefinition*>(this), 1);
    set(u"PageFooterOption", m_nPageFooterOption, n);
}

void OReportDefinition::setMimeType(const OUString& s)
{
    // Checks against the very list that callers are offered, so a type added to
    // getAvailableMimeTypes is accepted here at once. The comparison is exact, and a different
    // case or an added parameter is refused.
    const orv::Sequence<OUString> aTypes = getAvailableMimeTypes();
    if (std::find(aTypes.begin(), aTypes.end(), s) == aTypes.end())
        raiseTypeRangeError(u"getAvailableMimeTypes()",
                            static_cast<report::XReportDefinition*>(this), 1);
    set(u"MimeType", m_sMimeType, s);
}

orv::Sequence<OUString> OReportDefinition::getAvailableMimeTypes()
{
    return {OUString(MIMETYPE_TEXT), OUString(MIMETYPE_SPREADSHEET)};
}

// Ties the shared switching function to this definition: its mutex, its property table, a way to
// make a section and the check for disposal. rSection is the member itself, passed by reference so
// that switching can fill or empty it.
void OReportDefinition::switchSection(const char16_t* pName,
                                      orv::Reference<report::XSection>& rSection,
                                      sal_uInt16 nNameId, bool bPageSection, bool bOn)
{
    // The namespace has to be written out, because inside the class the plain name finds this
    // member and not the free function.
    reportdesign::switchSection(
        m_aMutex, m_aProps, pName, rSection, nNameId, bOn,
        [this, bPageSection] {
            // The new section gets this definition as its owner. bPageSection is true for the page
            // header and footer and false for the report header and footer.
            return new OSection(orv::Reference<report::XReportDefinition>(this), m_xContext,
                                bPageSection);
        },
        [this] { checkDisposed("OReportDefinition"); });
}

bool OReportDefinition::getReportHeaderOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    // There is no separate flag: a section is on exactly when its reference is set, so the switch
    // and the section cannot disagree. The other three queries are built the same way.
    return m_xReportHeader.is();
}
void OReportDefinition::setReportHeaderOn(bool b)
{
    switchSection(u"ReportHeaderOn", m_xReportHeader, RID_STR_REPORT_HEADER, false, b);
}
bool OReportDefinition::getReportFooterOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xReportFooter.is();
}
void OReportDefinition::setReportFooterOn(bool b)
{
    switchSection(u"ReportFooterOn", m_xReportFooter, RID_STR_REPORT_FOOTER, false, b);
}
bool OReportDefinition::getPageHeaderOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xPageHeader.is();
}
void OReportDefinition::setPageHeaderOn(bool b)
{
    switchSection(u"PageHeaderOn", m_xPageHeader, RID_STR_PAGE_HEADER, true, b);
}
bool OReportDefinition::getPageFooterOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xPageFooter.is();
}
void OReportDefinition::setPageFooterOn(bool b)
{
    switchSection(u"PageFooterOn", m_xPageFooter, RID_STR_PAGE_FOOTER, true, b);
}

// Common path of the four getters for optional sections. The parameter refers to the member, so
// test and copy both happen under the lock; passing a copy would read the member before it.
orv::Reference<report::XSection>
OReportDefinition::held(const orv::Reference<report::XSection>& rSection)
{
    osl::MutexGuard aGuard(m_aMutex);
    // A section that is off is an error and not an empty result, so callers ask the matching
    // getter, such as getPageHeaderOn, first.
    if (!rSection.is())
        throw container::NoSuchElementException();
    return rSection;
}

orv::Reference<report::XSection> OReportDefinition::getReportHeader()
{
    return held(m_xReportHeader);
}
orv::Reference<report::XSection> OReportDefinition::getPageHeader()
{
    return held(m_xPageHeader);
}
orv::Reference<report::XSection> OReportDefinition::getPageFooter()
{
    return held(m_xPageFooter);
}
orv::Reference<report::XSection> OReportDefinition::getReportFooter()
{
    return held(m_xReportFooter);
}
orv::Reference<report::XSection> OReportDefinition::getDetail()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Does not throw, unlike the optional sections. After disposing the reference is empty.
    return m_xDetail;
}
orv::Reference<report::XGroups> OReportDefinition::getGroups()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xGroups;
}
orv::Reference<report::XFunctions> OReportDefinition::getFunctions()
{
    osl::MutexGuard aGuard(m_aMutex);
    // disposing clears m_xFunctions, so the check comes before the member is handed out.
    checkDisposed("OReportDefinition");
    return m_xFunctions;
}

// Sets up a new report beyond what the constructor does: the page header and footer are added,
// while the report header and footer stay off. Both go through the public switches, so listeners
// learn of them.
void OReportDefinition::initNew()
{
    setPageHeaderOn(true);
    setPageFooterOn(true);
}

void OReportDefinition::lockControllers()
{
    osl::MutexGuard aGuard(m_aMutex);
    // A flag and not a count: one unlockControllers ends the lock however often it was set.
    m_bControllersLocked = true;
}
void OReportDefinition::unlockControllers()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_bControllersLocked = false;
}
bool OReportDefinition::hasControllersLocked()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bControllersLocked;
}
OUString OReportDefinition::getURL()
{
    return OUString();
}

bool OReportDefinition::isModified()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bModified;
}

void OReportDefinition::addModifyListener(const orv::Reference<util::XModifyListener>& x)
{
    // An empty reference is ignored without an error, so the list does not hold entries that could
    // not be called.
    if (x.is())
        m_aModifyListeners.addInterface(x);
}
void OReportDefinition::removeModifyListener(const orv::Reference<util::XModifyListener>& x)
{
    m_aModifyListeners.removeInterface(x);
}

OUString OReportDefinition::getImplementationName()
{
    return getImplementationName_Static();
}
bool OReportDefinition::supportsService(const OUString& rName)
{
    // Looks the name up in getSupportedServiceNames, so the services of an aggregated shape are
    // supported as well.
    return cppo::supportsService(this, rName);
}
orv::Sequence<OUString> OReportDefinition::getSupportedServiceNames()
{
    // A definition made as a shape is also what its shape is.
    if (!m_aComponent.xServiceInfo.is())
        return getSupportedServiceNames_Static();
    // The shape's services come first, and the definition's own name is added at the end unless
    // the shape already lists it. A shape with two other services gives three names.
    std::vector<OUString> aNames;
    for (const OUString& r : m_aComponent.xServiceInfo->getSupportedServiceNames())
        aNames.push_back(r);
    // The static list has a single entry, so the first one is the whole of it.
    const OUString aOwn = getSupportedServiceNames_Static()[0];
    if (std::find(aNames.begin(), aNames.end(), aOwn) == aNames.end())
        aNames.push_back(aOwn);
    return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
}

void OReportDefinition::dispose()
{
    // The property table is closed before the helper's dispose, which is what calls disposing
    // below.
    m_aProps.dispose();
    WeakComponentImplHelper::dispose();
}

void OReportDefinition::disposing()
{
    m_aControllers.clear();
    // Sent before the listener lists are emptied: further down, m_aDocEventListeners has nobody
    // left to hear it.
    sendEvent(u"OnUnload");
    // The cast picks the interface under which listeners see the definition as the source, and the
    // same event serves the four lists.
    const lang::EventObject aEvent(static_cast<report::XReportDefinition*>(this));
    m_aModifyListeners.disposeAndClear(aEvent);
    m_aCloseListeners.disposeAndClear(aEvent);
    m_aDocEventListeners.disposeAndClear(aEvent);
    m_aStorageChangeListeners.disposeAndClear(aEvent);
    // Goes over the addresses of the members, so clear() below empties the members themselves. A
    // loop over the references would only empty copies.
    for (auto* pSection :
         {&m_xReportHeader, &m_xReportFooter, &m_xPageHeader, &m_xPageFooter, &m_xDetail})
    {
        // An optional section that is off is empty and is skipped. One that exists has to be an
        // XComponent, or the query throws.
        if (pSection->is())
            orv::Reference<lang::XComponent>(*pSection, orv::QUERY_THROW)->dispose();
        pSection->clear();
    }
    // A plain query here: a part that is missing or offers no XComponent gives an empty reference
    // and is passed over. The loop works on copies, which is why the two members are cleared
    // separately afterwards.
    for (orv::Reference<lang::XComponent> xPart :
         {orv::Reference<lang::XComponent>(m_xGroups, orv::QUERY),
          orv::Reference<lang::XComponent>(m_xFunctions, orv::QUERY)})
        if (xPart.is())
            xPart->dispose();
    m_xGroups.clear();
    m_xFunctions.clear();
    // Only the reference is dropped; the connection is not closed, so others who hold it can go on
    // using it.
    m_xActiveConnection.clear();
    m_xStorage.clear();
    m_xNumberFormatsSupplier.clear();
    m_xStyles.clear();
    m_xXMLNamespaceMap.clear();
    m_xViewData.clear();
    m_xUIConfigurationManager.clear();
    // The model is shared, so somebody else may keep it beyond the reset below. Taking away its
    // persist first leaves such a model without a tie to the storage the definition has just let
    // go.
    if (m_pReportModel)
        m_pReportModel->SetPersist(nullptr);
    m_pReportModel.reset();
    m_aArgs = orv::Sequence<beans::PropertyValue>();
    // The title helper gives the desktop its number back as it goes; the document properties
    // stay with the definition until it is destroyed.
    m_xTitleHelper.clear();
    m_xNumberedControllers.clear();
    m_xContext.clear();
}

} // namespace reportdesign
