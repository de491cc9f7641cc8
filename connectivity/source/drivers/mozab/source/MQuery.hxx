// The address book's query engine: a statement's condition tree sent to the book as a directory
// query on the address book thread, and the collector its matching cards arrive in.
#pragma once

#include "ABTable.hxx"

#include <mozprofile/directoryquery.hxx>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace connectivity::mozab
{

class OMozabConnection;

enum class MQueryOp : sal_Int32
{
    Exists = 0,
    DoesNotExist = 1,
    Contains = 2,
    DoesNotContain = 3,
    Is = 4,
    IsNot = 5,
    BeginsWith = 6,
    EndsWith = 7,
    SoundsLike = 8,
    RegExp = 9
};

enum class MQueryConnective : sal_Int32
{
    And = 0,
    Or = 1
};

/** The errors the engine reports (numbers of the driver's error texts). */
enum class MQueryError : sal_Int16
{
    None = 0,
    TimedOut = 1009,
    QueryFailed = 1010
};

/** A condition over a column (as the statement names it) or an expression over its children. */
struct MQueryNode
{
    bool bExpression = false;
    rtl::OUString aAttribute;
    MQueryOp eOp = MQueryOp::Is;
    rtl::OUString aValue;
    MQueryConnective eConnective = MQueryConnective::Or;
    std::vector<MQueryNode> aChildren;
};

/** The directory's condition code of an operator (an unknown one compares as Is). */
mozprofile::ConditionCode conditionCode(MQueryOp eOp);

/** One matching card as it arrived. */
struct MQueryResultEntry
{
    std::string aUid;
    std::map<std::string, std::string> aValues;
};

/** Collects the cards of one query as they arrive on the address book thread; callers wait for
    rows or for the end on their own threads. */
class MQueryHelper : public mozprofile::QueryResultListener
{
public:
    void onQueryItem(mozprofile::QueryResultType eType, const mozprofile::Card* pCard) override;

    void reset();
    void markQueryComplete();
    /** The number of entries once the query has ended, else -1. */
    sal_Int32 getResultCount() const;
    sal_Int32 getRealCount() const;
    bool isComplete() const;
    /** Row n from 1; waits for it while the query runs. Null when there is none. */
    const MQueryResultEntry* getByIndex(sal_Int32 nRow);
    bool waitForQueryComplete();
    MQueryError errorCode() const;
    /** The entries' cards, their values moved out (the entries keep their uids). */
    std::vector<mozprofile::Card> takeCards();

private:
    // Waits (the mutex held by rGuard) until something new happened; false with the error set
    // when 20 waits of a second passed without news or the query reported an error.
    bool waitForResultOrComplete(std::unique_lock<std::mutex>& rGuard);

    mutable std::mutex m_aMutex;
    std::condition_variable m_aCondition;
    bool m_bNews = false;
    std::vector<std::unique_ptr<MQueryResultEntry>> m_aEntries;
    bool m_bError = false;
    bool m_bComplete = false;
    MQueryError m_eError = MQueryError::None;
};

/** One query of a result set over one address book. */
class MQuery
{
public:
    explicit MQuery(const ColumnAliasMap& rAliases);
    ~MQuery();
    MQuery(const MQuery&) = delete;
    MQuery& operator=(const MQuery&) = delete;

    void setAddressbook(const rtl::OUString& rName);
    void setMaxNrOfReturns(sal_Int32 nCount);
    void setExpression(MQueryNode aExpression);
    /** The attributes of the columns, in column order (aliases resolved). */
    void setAttributes(const std::vector<rtl::OUString>& rColumns);
    const std::vector<std::string>& attributes() const { return m_aAttributes; }

    /** Starts the query on the address book thread; 0 when it started, -1 when not. Raises the
        connection's error when the book cannot be read. */
    sal_Int32 executeQuery(OMozabConnection& rConnection);
    bool isQueryComplete() const;
    bool waitForQueryComplete();
    sal_Int32 getResultCount() const { return m_pHelper->getResultCount(); }
    sal_Int32 getRealCount() const { return m_pHelper->getRealCount(); }
    const MQueryResultEntry* getRow(sal_Int32 nRow) { return m_pHelper->getByIndex(nRow); }
    /** The found cards of a query that has ended, their values moved out. */
    std::vector<mozprofile::Card> takeCards() { return m_pHelper->takeCards(); }
    MQueryError errorCode() const { return m_eError; }

    /** The directory's tree of the condition tree, the columns turned into card attributes. */
    mozprofile::QueryNode buildBooleanExpression(const MQueryNode& rNode) const;

private:
    sal_Int32 executeQueryProxied(OMozabConnection& rConnection);

    const ColumnAliasMap& m_rAliases;
    std::shared_ptr<MQueryHelper> m_pHelper;
    std::unique_ptr<mozprofile::DirectoryQuery> m_pDirectoryQuery;
    std::int32_t m_nContextId = -1;
    std::vector<std::string> m_aAttributes;
    rtl::OUString m_aAddressbook;
    sal_Int32 m_nMaxHits = -1;
    MQueryNode m_aExpression;
    bool m_bError = false;
    MQueryError m_eError = MQueryError::None;
    std::mutex m_aMutex;
};

/** The text of an engine error. */
rtl::OUString queryErrorText(MQueryError eError);

} // namespace connectivity::mozab
