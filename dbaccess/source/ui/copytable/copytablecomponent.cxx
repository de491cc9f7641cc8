// The copy-table component: descriptors read from property sets, the listeners of the component
// API adapted to the service's, errors and row questions through the interaction handler.
#include <misc/moduledbu.hxx>
#include <copytable/copytablecomponent.hxx>
#include <copytable/interactionrequest.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdb/application/CopyTableContinuation.hxx>
#include <com/tav/quor/qdb/application/CopyTableRowEvent.hxx>
#include <com/tav/quor/qdb/application/NotInitializedException.hxx>
#include <com/tav/quor/qdb/application/XCopyTableListener.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>

#include <cppo/exception.hxx>

#include <algorithm>

namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace application = com::tav::quor::qdb::application;
namespace qdbc = com::tav::quor::qdbc;
namespace task = com::tav::quor::task;
using rtl::OUString;

namespace dared
{

namespace
{

// Adapts the component API to one CopyTableService, which does the actual work. Create makes the
// object, and initialize checks the arguments, turns the two property sets into descriptors and
// hands them to the service; the dialog, operation, table name, key and listener methods then lock
// the mutex, call checkInitialized and pass on to the service. During execute control comes back
// the other way: the service calls the ListenerAdapter objects for its rows, and showError and
// askGoOn when there is a handler. The component owns the service, the database context and the
// adapters, and the service holds plain pointers to the latter two.
constexpr char16_t IMPLEMENTATION_NAME[] = u"org.lumivex.comp.vov.CopyTableWizard";
constexpr char16_t SERVICE_NAME[] = u"com.tav.quor.qdb.application.CopyTableWizard";
constexpr char16_t DESCRIPTOR_SERVICE[] = u"com.tav.quor.qdb.DataAccessDescriptor";
constexpr char16_t STR_ARGUMENT_COUNT[] =
    u"The copy-table service takes a source and a destination descriptor and, optionally, an "
    u"interaction handler.";
constexpr char16_t STR_INVALID_HANDLER[] = u"The given interaction handler is invalid.";
constexpr char16_t STR_NOT_A_DESCRIPTOR[] =
    u"The argument is no data access descriptor with a connection to a database.";

// The descriptor properties the service reads, by the names a descriptor's property set has.
const char16_t* const DESCRIPTOR_PROPERTIES[] = {u"ActiveConnection",
                                                 u"DataSourceName",
                                                 u"DatabaseLocation",
                                                 u"ConnectionResource",
                                                 u"ConnectionInfo",
                                                 u"Command",
                                                 u"CommandType",
                                                 u"ResultSet",
                                                 u"Cursor",
                                                 u"Filter",
                                                 u"Order",
                                                 u"HavingClause",
                                                 u"GroupBy"};

// Both queries and the service name must succeed, otherwise the error carries nPosition, the place
// of the argument in initialize counted from 1.
qvx::ODataAccessDescriptor descriptorOf(const orv::Any& rArgument, sal_Int16 nPosition)
{
    const orv::Reference<beans::XPropertySet> xSet(rArgument, orv::QUERY);
    const orv::Reference<lang::XServiceInfo> xInfo(rArgument, orv::QUERY);
    if (!xSet.is() || !xInfo.is() || !xInfo->supportsService(DESCRIPTOR_SERVICE))
        throw lang::IllegalArgumentException(STR_NOT_A_DESCRIPTOR, nullptr, nPosition);
    const orv::Reference<beans::XPropertySetInfo> xProperties = xSet->getPropertySetInfo();
    std::vector<beans::PropertyValue> aValues;
    // A set may lack some of these names, so each is read only after hasPropertyByName. What it
    // lacks is left out instead of being added as an empty value; without property info the
    // descriptor stays empty, and extractConnection then refuses it.
    for (const char16_t* pName : DESCRIPTOR_PROPERTIES)
        if (xProperties.is() && xProperties->hasPropertyByName(pName))
            aValues.push_back(beans::PropertyValue(pName, 0, xSet->getPropertyValue(pName),
                                                   beans::PropertyState_DIRECT_VALUE));
    qvx::ODataAccessDescriptor aDescriptor;
    aDescriptor.initializeFrom(
        orv::Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size())));
    return aDescriptor;
}

// The settings for a connection the descriptor names by its URL.
ConnectionInfo connectionInfoOf(const orv::Any& rArgument)
{
    const orv::Reference<beans::XPropertySet> xSet(rArgument, orv::QUERY);
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xSet.is() ? xSet->getPropertySetInfo() : nullptr;
    ConnectionInfo aInfo;
    // A property that is absent or holds another type leaves the list empty, and with an empty
    // list extractConnection asks the driver manager by the URL alone.
    if (xInfo.is() && xInfo->hasPropertyByName(u"ConnectionInfo"))
        xSet->getPropertyValue(u"ConnectionInfo") >>= aInfo;
    return aInfo;
}

// A source setting the copy cannot honour: a result set of its own, or a filter, order, having
// clause or grouping (the first of these, in that order); empty when there is none.
OUString unsupportedSetting(const orv::Any& rSource)
{
    const orv::Reference<beans::XPropertySet> xSet(rSource, orv::QUERY);
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xSet.is() ? xSet->getPropertySetInfo() : nullptr;
    if (!xInfo.is())
        return OUString();
    orv::Reference<qdbc::XResultSet> xRows;
    // A ResultSet property that exists but is void or null does not count; it takes a real result
    // set to be refused.
    if (xInfo->hasPropertyByName(u"ResultSet") &&
        (xSet->getPropertyValue(u"ResultSet") >>= xRows) && xRows.is())
        return u"ResultSet";
    // Example: an empty Filter, Order set to NAME and GroupBy set to CITY give Order, since empty
    // strings are passed over and the first one with text ends the loop.
    for (const char16_t* pName : {u"Filter", u"Order", u"HavingClause", u"GroupBy"})
    {
        OUString aValue;
        if (xInfo->hasPropertyByName(pName) && (xSet->getPropertyValue(pName) >>= aValue) &&
            !aValue.isEmpty())
            return pName;
    }
    return OUString();
}

} // namespace

// A listener of the component API as the service's listener; one that says it is disposed
// (a disposed error naming itself) is asked no more.
class CopyTableWizardComponent::ListenerAdapter final : public ICopyTableListener
{
public:
    // The owner is kept as a plain reference, which holds because the owner keeps this adapter in
    // m_aListeners and so outlives it.
    ListenerAdapter(CopyTableWizardComponent& rOwner,
                    orv::Reference<application::XCopyTableListener> xListener)
        : m_rOwner(rOwner), m_xListener(std::move(xListener))
    {
    }
    const orv::Reference<application::XCopyTableListener>& listener() const { return m_xListener; }

    void beforeRowCopy(const CopyTableRowEvent& rEvent) override
    {
        call([&] { m_xListener->beforeRowCopy(convert(rEvent)); });
    }
    void afterRowCopy(const CopyTableRowEvent& rEvent) override
    {
        call([&] { m_xListener->afterRowCopy(convert(rEvent)); });
    }
    CopyTableContinuation rowCopyError(const CopyTableRowEvent& rEvent) override
    {
        // Preset to the neutral answer, so a listener that is gone, or says so in this very call,
        // leaves the decision to the next one.
        sal_Int16 nDecision = application::CopyTableContinuation::CallNextHandler;
        call([&] { nDecision = m_xListener->rowCopyError(convert(rEvent)); });
        switch (nDecision)
        {
        case application::CopyTableContinuation::Proceed:
            return CopyTableContinuation::PROCEED;
        case application::CopyTableContinuation::Cancel:
            return CopyTableContinuation::CANCEL;
        // Numbers other than Proceed and Cancel count as no decision: an unknown answer neither
        // stops the copy nor skips the question in processRowError.
        default:
            return CopyTableContinuation::CALL_NEXT_HANDLER;
        }
    }

private:
    application::CopyTableRowEvent convert(const CopyTableRowEvent& rEvent) const
    {
        application::CopyTableRowEvent aEvent;
        // Listeners see the component as the source of the event, not the inner service. The
        // source data is the running result set itself, standing at the row in question, so a
        // listener that moves its cursor moves that of the copy too.
        aEvent.Source = static_cast<cppo::OWeakObject*>(&m_rOwner);
        aEvent.SourceData = rEvent.xSourceData;
        aEvent.Error = rEvent.aError;
        return aEvent;
    }
    template <class Call> void call(Call aCall)
    {
        if (m_bGone)
            return;
        try
        {
            aCall();
        }
        catch (const lang::DisposedException& e)
        {
            // A disposed error may also come from some other object the listener uses. Only one
            // whose context is the listener itself retires it; the others go on to the caller.
            if (e.Context != orv::Reference<orv::XInterface>(m_xListener, orv::QUERY))
                throw;
            m_bGone = true;
        }
    }

    CopyTableWizardComponent& m_rOwner;
    orv::Reference<application::XCopyTableListener> m_xListener;
    // Goes from false to true once and is not set back. The adapter stays registered with the
    // service all the same, and its calls then return at once.
    bool m_bGone = false;
};

// The context is made before the service, which takes it as a plain pointer, possibly null. The
// class declares m_pContext ahead of m_pService, so on destruction the service goes first and does
// not see a deleted context.
CopyTableWizardComponent::CopyTableWizardComponent(
    const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_xFactory(xFactory)
{
    const orv::Reference<orv::XComponentContext> xContext = componentContextOf(xFactory);
    // Without a context only descriptors with a connection can be used.
    if (xContext.is())
        m_pContext = std::make_unique<dataaccess::ODatabaseContext>(xContext);
    m_pService = std::make_unique<CopyTableService>(xFactory, m_pContext.get());
}

// Defined here because m_aListeners deletes ListenerAdapter objects through unique_ptr, and the
// class declaration knows that type only by name.
CopyTableWizardComponent::~CopyTableWizardComponent() = default;

OUString CopyTableWizardComponent::getImplementationName_Static()
{
    return IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> CopyTableWizardComponent::getSupportedServiceNames_Static()
{
    return {OUString(SERVICE_NAME)};
}

orv::Reference<orv::XInterface>
CopyTableWizardComponent::Create(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    // The cast picks OWeakObject as the one path to XInterface, which the class inherits through
    // several interfaces. The returned reference keeps the new object alive.
    return static_cast<cppo::OWeakObject*>(new CopyTableWizardComponent(xFactory));
}

OUString CopyTableWizardComponent::getImplementationName()
{
    return getImplementationName_Static();
}

bool CopyTableWizardComponent::supportsService(const OUString& rName)
{
    return rName == SERVICE_NAME;
}

orv::Sequence<OUString> CopyTableWizardComponent::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

orv::Reference<beans::XPropertySetInfo> CopyTableWizardComponent::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

cppo::IPropertyArrayHelper& CopyTableWizardComponent::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Built at the first request and then kept, so the returned reference stays valid as long as
    // the component. The guard stops two threads from building it at once.
    if (!m_pProperties)
    {
        orv::Sequence<beans::Property> aProperties;
        describeProperties(aProperties);
        m_pProperties = std::make_unique<cppo::OPropertyArrayHelper>(aProperties);
    }
    return *m_pProperties;
}

// To be called with the mutex held, since m_bInitialized is written under it.
void CopyTableWizardComponent::checkInitialized() const
{
    if (!m_bInitialized)
        throw application::NotInitializedException(OUString(), nullptr);
}

// The handler is settled first, then both descriptors and the source's settings are checked, and
// only then does the service open connections, so a source that cannot be copied costs no login.
// m_bInitialized is set last: when a step throws, the other methods go on refusing.
void CopyTableWizardComponent::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_bInitialized)
        throw orv::RuntimeException(u"The copy-table service is initialised already.", nullptr);
    if (rArguments.getLength() != 2 && rArguments.getLength() != 3)
        throw lang::IllegalArgumentException(STR_ARGUMENT_COUNT, nullptr, 1);
    if (rArguments.getLength() == 3)
    {
        // A third argument must be a real handler; a null one is refused and not replaced by the
        // default handler, which is made only when two arguments are given. Error positions count
        // from 1, so element 2 is reported as 3.
        if (!(rArguments[2] >>= m_xHandler) || !m_xHandler.is())
            throw lang::IllegalArgumentException(STR_INVALID_HANDLER, nullptr, 3);
    }
    else if (m_xFactory.is())
        m_xHandler.set(m_xFactory->createInstance(u"com.tav.quor.qdb.InteractionHandler"),
                       orv::QUERY);
    const qvx::ODataAccessDescriptor aSource = descriptorOf(rArguments[0], 1);
    const qvx::ODataAccessDescriptor aDestination = descriptorOf(rArguments[1], 2);
    // Needed beside the service's own check: extractSourceObject refuses a cursor or a filter, but
    // does not look at order, having clause or grouping.
    const OUString aUnsupported = unsupportedSetting(rArguments[0]);
    if (!aUnsupported.isEmpty())
        throw lang::IllegalArgumentException(
            OUString(u"Unsupported setting in the copy source descriptor: $name$.")
                .replaceFirst(u"$name$", aUnsupported),
            nullptr, 1);
    m_pService->initialize(aSource, aDestination, connectionInfoOf(rArguments[0]),
                           connectionInfoOf(rArguments[1]));
    // Without a handler the service's own error box and question are used.
    if (m_xHandler.is())
    {
        m_pService->setInteractionHandler(m_xHandler);
        // Both lambdas keep a plain this, which holds because the component owns the service that
        // stores them.
        m_pService->setErrorDisplay([this](const dbtools::SQLExceptionInfo& r) { showError(r); });
        m_pService->setRowErrorQuestion([this](const dbtools::SQLExceptionInfo& r)
                                        { return askGoOn(r); });
    }
    m_bInitialized = true;
}

// The service calls this when an SQL error has ended the copy. The request offers no
// continuations, as there is nothing left to choose. m_xHandler is not null here, because
// initialize installs the callback only when there is a handler.
void CopyTableWizardComponent::showError(const dbtools::SQLExceptionInfo& rError)
{
    try
    {
        m_xHandler->handle(new InteractionRequest(rError.get(), {}));
    }
    catch (const orv::RuntimeException&)
    {
        // The copy is over either way; a handler that fails shows nothing more.
        cppo::logDroppedException();
    }
}

// Offers approve and disapprove but reads approve alone: a handler that selects disapprove, or
// returns without selecting, stops the copy. The references held here keep the answers alive, so
// the selection can be read after handle has returned.
bool CopyTableWizardComponent::askGoOn(const dbtools::SQLExceptionInfo& rError)
{
    const rtl::Reference<InteractionAnswer<task::XInteractionApprove>> xApprove =
        new InteractionAnswer<task::XInteractionApprove>;
    const rtl::Reference<InteractionAnswer<task::XInteractionDisapprove>> xDisapprove =
        new InteractionAnswer<task::XInteractionDisapprove>;
    try
    {
        m_xHandler->handle(
            new InteractionRequest(rError.get(), {xApprove.get(), xDisapprove.get()}));
    }
    catch (const orv::RuntimeException&)
    {
        // No answer: the copy stops.
        cppo::logDroppedException();
        return false;
    }
    return xApprove->isSelected();
}

void CopyTableWizardComponent::setTitle(const OUString& rTitle)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    OGenericOrvDialog::setTitle(rTitle);
}

sal_Int16 CopyTableWizardComponent::execute()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    // A result other than RET_OK becomes CANCEL. That includes the RET_CANCEL which the service
    // puts in place of the wizard's OK when the parameter values of a query were not given.
    return m_pService->execute(nullptr) == RET_OK
               ? com::tav::quor::ui::dialogs::ExecutableDialogResults::OK
               : com::tav::quor::ui::dialogs::ExecutableDialogResults::CANCEL;
}

sal_Int16 CopyTableWizardComponent::getOperation()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    return m_pService->getOperation();
}

void CopyTableWizardComponent::setOperation(sal_Int16 nOperation)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    // The service checks the number: an unknown operation, or a view where the destination
    // supports none, comes out as IllegalArgumentException and leaves the old operation in place.
    m_pService->setOperation(nOperation);
}

OUString CopyTableWizardComponent::getDestinationTableName()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    return m_pService->getDestinationTableName();
}

void CopyTableWizardComponent::setDestinationTableName(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    m_pService->setDestinationTableName(rName);
}

// Tells apart two cases for which getPrimaryKeyName gives an empty string: no key asked for, and a
// key asked for with an empty name.
bool CopyTableWizardComponent::hasPrimaryKeyRequest()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    return m_pService->getPrimaryKeyRequest().has_value();
}

OUString CopyTableWizardComponent::getPrimaryKeyName()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    return m_pService->getPrimaryKeyRequest().value_or(OUString());
}

void CopyTableWizardComponent::setPrimaryKeyRequest(bool bPresent, const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    // Without bPresent the name is ignored and the request withdrawn, which the service accepts
    // even where the destination has no primary keys.
    m_pService->setPrimaryKeyRequest(bPresent ? std::optional<OUString>(rName) : std::nullopt);
}

void CopyTableWizardComponent::addCopyTableListener(
    const orv::Reference<application::XCopyTableListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    if (!xListener.is())
        return;
    // The adapter must stay in m_aListeners as long as the service has its pointer; the unique_ptr
    // keeps its address the same when the vector grows. A listener added twice gets two adapters
    // and is called twice for an event.
    m_aListeners.push_back(std::make_unique<ListenerAdapter>(*this, xListener));
    m_pService->addCopyListener(m_aListeners.back().get());
}

void CopyTableWizardComponent::removeCopyTableListener(
    const orv::Reference<application::XCopyTableListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkInitialized();
    // Takes away one registration: of two for the same listener the older goes and the other
    // stays. An unknown listener is ignored.
    const auto it = std::find_if(m_aListeners.begin(), m_aListeners.end(),
                                 [&](const std::unique_ptr<ListenerAdapter>& p)
                                 { return p->listener() == xListener; });
    if (it == m_aListeners.end())
        return;
    // The service must drop the pointer before erase deletes the adapter, otherwise it would go on
    // calling a destroyed object.
    m_pService->removeCopyListener(it->get());
    m_aListeners.erase(it);
}

} // namespace dared
