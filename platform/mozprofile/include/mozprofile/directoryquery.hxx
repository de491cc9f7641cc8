// A query of an address book directory: a tree of boolean conditions over card properties, run
// on the address book thread, whose matches reach a listener one card at a time.
#pragma once

#include <mozprofile/addressbook.hxx>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mozprofile
{

/** The condition codes of a directory query (Mozilla's numbers). */
enum class ConditionCode : std::int32_t
{
    Exists = 0,
    DoesNotExist = 1,
    Contains = 2,
    DoesNotContain = 3,
    Is = 4,
    IsNot = 5,
    BeginsWith = 6,
    EndsWith = 7,
    SoundsLike = 10,
    RegExp = 11
};

enum class BooleanOperation : std::int32_t
{
    And = 0,
    Or = 1
};

/** The name that stands for the whole card: Exists of it holds for every card. */
inline constexpr char WHOLE_CARD[] = "card:nsIAbCard";

/** A condition (no children) or an expression over its children. Conditions hold only for a
    card that has the property, except DoesNotExist: a card without a value for the name is
    never Is, IsNot, Contains or DoesNotContain anything, as SQL's NULL. Texts compare by their
    code points exactly; RegExp matches the whole value (ECMAScript syntax over code points);
    SoundsLike has no phonetic index here and compares as Is. */
struct QueryNode
{
    bool bExpression = false;
    // a condition
    std::string aName;
    ConditionCode eCode = ConditionCode::Is;
    std::string aValue;
    // an expression
    BooleanOperation eOperation = BooleanOperation::Or;
    std::vector<QueryNode> aChildren;

    static QueryNode condition(std::string aName, ConditionCode eCode, std::string aValue = {});
    static QueryNode expression(BooleanOperation eOperation, std::vector<QueryNode> aChildren = {});
};

/** Whether the card matches; false for an expression without children. A RegExp that is no
    valid expression matches nothing. */
bool matches(const QueryNode& rNode, const Card& rCard);

enum class QueryResultType : std::int32_t
{
    Match = 0,
    Complete = 1,
    Stopped = 2,
    Error = 3
};

class LdapDirectory;

class QueryResultListener
{
public:
    virtual ~QueryResultListener() = default;
    /** One call per matching card (Match), then one that ends the query. Runs on the address
        book thread; pCard lives only for the call. */
    virtual void onQueryItem(QueryResultType eType, const Card* pCard) = 0;
};

/** Queries of one address book; each query runs on the address book thread. */
class DirectoryQuery
{
public:
    explicit DirectoryQuery(std::shared_ptr<AddressBook> pBook);
    /** Queries an LDAP directory: the server matches the tree (by its attributes' matching
        rules), a tree with a RegExp ends in Error. */
    explicit DirectoryQuery(std::shared_ptr<LdapDirectory> pDirectory);
    ~DirectoryQuery();
    DirectoryQuery(const DirectoryQuery&) = delete;
    DirectoryQuery& operator=(const DirectoryQuery&) = delete;

    /** Starts a query: the cards are read and matched on the address book thread, at most
        nMaxHits matches (-1 for all) reach the listener, then Complete (Stopped after
        stopQuery, Error when the book cannot be read). Returns the query's context id, or -1
        when the thread does not run. */
    std::int32_t doQuery(QueryNode aExpression, std::shared_ptr<QueryResultListener> pListener,
                         std::int32_t nMaxHits);
    /** Ends the query of that context id before its next card. */
    void stopQuery(std::int32_t nContextId);
    /** A book's later queries build the cards they may match with only the properties of
        these names and those their conditions name (all without names). */
    void readProperties(std::vector<std::string> aNames);

private:
    struct Shared;
    std::shared_ptr<Shared> m_pShared;
};

} // namespace mozprofile
