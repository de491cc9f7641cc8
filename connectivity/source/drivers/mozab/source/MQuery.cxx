// The query engine and its result collector over the directory queries of the profile layer.
#include "MQuery.hxx"

#include "ABDriver.hxx"

#include <mozprofile/abthread.hxx>
#include <mozprofile/bootstrap.hxx>

#include <chrono>

namespace connectivity::mozab
{

// Turns a condition tree into a directory query, starts it on the address book thread and hands
// the matching cards to callers on other threads. executeQuery changes threads; there
// executeQueryProxied builds the directory's tree and gives the query a fresh collector. The
// directory reports through onQueryItem, which stores cards and raises a news flag, while
// getByIndex and waitForQueryComplete sleep until a row or the end arrives. The collector's mutex
// guards its entries and flags. The book name, the expression and the limit must be set before
// executeQuery, which reads them once.
mozprofile::ConditionCode conditionCode(MQueryOp eOp)
{
    using mozprofile::ConditionCode;
    switch (eOp)
    {
    case MQueryOp::Exists:
        return ConditionCode::Exists;
    case MQueryOp::DoesNotExist:
        return ConditionCode::DoesNotExist;
    case MQueryOp::Contains:
        return ConditionCode::Contains;
    case MQueryOp::DoesNotContain:
        return ConditionCode::DoesNotContain;
    case MQueryOp::Is:
        return ConditionCode::Is;
    case MQueryOp::IsNot:
        return ConditionCode::IsNot;
    case MQueryOp::BeginsWith:
        return ConditionCode::BeginsWith;
    case MQueryOp::EndsWith:
        return ConditionCode::EndsWith;
    case MQueryOp::SoundsLike:
        return ConditionCode::SoundsLike;
    case MQueryOp::RegExp:
        return ConditionCode::RegExp;
    }
    // The switch has no default, so only a number outside the enumerators, such as a cast one,
    // gets here.
    return ConditionCode::Is;
}

rtl::OUString queryErrorText(MQueryError eError)
{
    switch (eError)
    {
    case MQueryError::TimedOut:
        return rtl::OUString(u"The address book did not answer the query in time.");
    case MQueryError::QueryFailed:
        return rtl::OUString(u"The address book could not run the query.");
    case MQueryError::None:
        break;
    }
    return rtl::OUString();
}

// ---- the collector

void MQueryHelper::onQueryItem(mozprofile::QueryResultType eType, const mozprofile::Card* pCard)
{
    {
        std::lock_guard aGuard(m_aMutex);
        if (eType == mozprofile::QueryResultType::Match)
        {
            // A match without a card adds no row but still counts as news, so it restarts the 20
            // seconds of a waiting caller.
            if (pCard)
                m_aEntries.push_back(std::make_unique<MQueryResultEntry>(
                    MQueryResultEntry{pCard->aUid, pCard->aProperties}));
        }
        else
        {
            m_bComplete = true;
            // An error once reported stays, even if a later item ends the query normally.
            m_bError |= eType == mozprofile::QueryResultType::Error;
        }
        m_bNews = true;
    }
    // Notified after the guard's scope has closed, so that a woken thread does not run straight
    // into a held mutex.
    m_aCondition.notify_all();
}

void MQueryHelper::reset()
{
    std::lock_guard aGuard(m_aMutex);
    m_bError = false;
    m_bComplete = false;
    m_bNews = false;
    m_eError = MQueryError::None;
    m_aEntries.clear();
}

void MQueryHelper::markQueryComplete()
{
    {
        std::lock_guard aGuard(m_aMutex);
        m_bComplete = true;
        m_bNews = true;
    }
    m_aCondition.notify_all();
}

sal_Int32 MQueryHelper::getResultCount() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_bComplete ? sal_Int32(m_aEntries.size()) : -1;
}

sal_Int32 MQueryHelper::getRealCount() const
{
    std::lock_guard aGuard(m_aMutex);
    return sal_Int32(m_aEntries.size());
}

bool MQueryHelper::isComplete() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_bComplete;
}

MQueryError MQueryHelper::errorCode() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_eError;
}

std::vector<mozprofile::Card> MQueryHelper::takeCards()
{
    std::lock_guard aGuard(m_aMutex);
    std::vector<mozprofile::Card> aCards;
    aCards.reserve(m_aEntries.size());
    // The pointer is const here but the entry behind it is not, so the values really are moved.
    // Call this once: a later call finds the uids but can't count on the values.
    for (const auto& pEntry : m_aEntries)
        aCards.push_back(mozprofile::Card{pEntry->aUid, std::move(pEntry->aValues)});
    return aCards;
}

bool MQueryHelper::waitForResultOrComplete(std::unique_lock<std::mutex>& rGuard)
{
    // The goal was checked and the news flag cleared under the mutex, so news that came after
    // the check is not lost.
    bool bNews = false;
    // The limit is 20 seconds of silence, not of the whole query, because the callers come back
    // here after each item. A card every 15 seconds keeps a query going.
    for (int i = 0; i < 20 && !bNews; ++i)
        bNews = m_aCondition.wait_for(rGuard, std::chrono::seconds(1), [this] { return m_bNews; });
    if (!bNews)
    {
        m_eError = MQueryError::TimedOut;
        return false;
    }
    if (m_bError)
    {
        m_eError = MQueryError::QueryFailed;
        return false;
    }
    m_eError = MQueryError::None;
    return true;
}

const MQueryResultEntry* MQueryHelper::getByIndex(sal_Int32 nRow)
{
    if (nRow < 1)
        return nullptr;
    std::unique_lock aGuard(m_aMutex);
    for (;;)
    {
        // Looked at before the end and the error, so a row that arrived is given even if the query
        // failed later. Row 3 is entry 2; with two entries the loop waits on. Entries are held by
        // pointer, so the address given out stays good while the vector grows, until the entries
        // are cleared.
        if (m_aEntries.size() >= size_t(nRow))
            return m_aEntries[size_t(nRow) - 1].get();
        if (m_bComplete)
            return nullptr;
        // A flag left over from an item already looked at would end the next wait at once and make
        // this loop spin.
        m_bNews = false;
        if (!waitForResultOrComplete(aGuard))
            return nullptr;
    }
}

bool MQueryHelper::waitForQueryComplete()
{
    std::unique_lock aGuard(m_aMutex);
    for (;;)
    {
        if (m_bComplete)
        {
            if (m_bError)
                m_eError = MQueryError::QueryFailed;
            return !m_bError;
        }
        m_bNews = false;
        if (!waitForResultOrComplete(aGuard))
            return false;
    }
}

// ---- the engine

MQuery::MQuery(const ColumnAliasMap& rAliases)
    : m_rAliases(rAliases), m_pHelper(std::make_shared<MQueryHelper>())
{
}

MQuery::~MQuery()
{
    // -1 means that no query was started, so there is nothing to stop.
    if (m_nContextId != -1 && m_pDirectoryQuery)
        m_pDirectoryQuery->stopQuery(m_nContextId);
}

void MQuery::setAddressbook(const rtl::OUString& rName)
{
    std::lock_guard aGuard(m_aMutex);
    m_aAddressbook = rName;
}

void MQuery::setMaxNrOfReturns(sal_Int32 nCount)
{
    std::lock_guard aGuard(m_aMutex);
    m_nMaxHits = nCount;
}

void MQuery::setExpression(MQueryNode aExpression)
{
    std::lock_guard aGuard(m_aMutex);
    m_aExpression = std::move(aExpression);
}

void MQuery::setAttributes(const std::vector<rtl::OUString>& rColumns)
{
    std::lock_guard aGuard(m_aMutex);
    m_aAttributes.clear();
    for (const rtl::OUString& rColumn : rColumns)
        m_aAttributes.push_back(utf8(m_rAliases.programmaticName(rColumn)));
}

mozprofile::QueryNode MQuery::buildBooleanExpression(const MQueryNode& rNode) const
{
    if (!rNode.bExpression)
    {
        // The two existence operators take no value, so a text left in the node is not passed on.
        const bool bValued = rNode.eOp != MQueryOp::Exists && rNode.eOp != MQueryOp::DoesNotExist;
        return mozprofile::QueryNode::condition(utf8(m_rAliases.programmaticName(rNode.aAttribute)),
                                                conditionCode(rNode.eOp),
                                                bValued ? utf8(rNode.aValue) : std::string());
    }
    // Nested groups keep their shape: A and (B or C) becomes an And holding a condition and an Or
    // of two.
    std::vector<mozprofile::QueryNode> aChildren;
    aChildren.reserve(rNode.aChildren.size());
    for (const MQueryNode& rChild : rNode.aChildren)
        aChildren.push_back(buildBooleanExpression(rChild));
    return mozprofile::QueryNode::expression(rNode.eConnective == MQueryConnective::And
                                                 ? mozprofile::BooleanOperation::And
                                                 : mozprofile::BooleanOperation::Or,
                                             std::move(aChildren));
}

sal_Int32 MQuery::executeQuery(OMozabConnection& rConnection)
{
    std::lock_guard aGuard(m_aMutex);
    // The lambda's result comes back here, so this waits for the start of the query, not for its
    // cards. The mutex stays held meanwhile, so executeQueryProxied reads the settings without
    // locking and must not lock again: the mutex is not recursive.
    const sal_Int32 nResult = mozprofile::AddressBookThread::run(
        [this, &rConnection] { return executeQueryProxied(rConnection); });
    return nResult == 0 ? 0 : -1;
}

sal_Int32 MQuery::executeQueryProxied(OMozabConnection& rConnection)
{
    // On the address book thread. A running query of an earlier run ends first.
    if (m_nContextId != -1 && m_pDirectoryQuery)
        m_pDirectoryQuery->stopQuery(m_nContextId);
    // Cleared before the steps that can fail, so that after an early return the stopped query is
    // not stopped again.
    m_nContextId = -1;
    sal_Int32 nMaxHits = m_nMaxHits;
    if (rConnection.isLdap())
    {
        if (!rConnection.ldapDirectory())
            return -1;
        // The server's preferences, and the limit of a book that cannot be written.
        const std::shared_ptr<mozprofile::Preferences> pPreferences =
            mozprofile::MozillaBootstrap::instance().xpcom().preferences();
        if (mozprofile::failed(mozprofile::setupLdapPreferences(
                *pPreferences, rConnection.ldapDirectory()->settings())))
            return -1;
        nMaxHits = mozprofile::readOnlyBookMaxHits(*pPreferences, utf8(m_aAddressbook), nMaxHits);
        m_pDirectoryQuery =
            std::make_unique<mozprofile::DirectoryQuery>(rConnection.ldapDirectory());
    }
    else
    {
        m_pDirectoryQuery =
            std::make_unique<mozprofile::DirectoryQuery>(rConnection.book(m_aAddressbook));
        // A card is seen only through its fields: its other properties are not read.
        static const std::vector<std::string> s_aFields = []
        {
            std::vector<std::string> aFields;
            for (const char16_t* pName : cardColumnNames())
                aFields.push_back(utf8(rtl::OUString(pName)));
            return aFields;
        }();
        m_pDirectoryQuery->readProperties(s_aFields);
    }
    // A new collector: the one of an earlier run may still hear from its stopped query.
    m_pHelper = std::make_shared<MQueryHelper>();
    // A failure left from an earlier run would make isQueryComplete say true while the new query
    // is still running.
    m_bError = false;
    m_eError = MQueryError::None;
    m_nContextId =
        m_pDirectoryQuery->doQuery(buildBooleanExpression(m_aExpression), m_pHelper, nMaxHits);
    if (m_nContextId == -1)
    {
        // No query runs, so no end item will come. Without this a caller asking for a row would
        // sit out the 20 seconds.
        m_pHelper->markQueryComplete();
        return -1;
    }
    return 0;
}

bool MQuery::isQueryComplete() const
{
    // A failed wait counts as the end: after a timeout this is true although the collector has
    // seen no end.
    return m_bError || m_pHelper->isComplete();
}

bool MQuery::waitForQueryComplete()
{
    if (m_pHelper->waitForQueryComplete())
        return true;
    m_eError = m_pHelper->errorCode();
    m_bError = true;
    return false;
}

} // namespace connectivity::mozab
