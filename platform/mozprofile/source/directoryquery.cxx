// Directory queries: a card matched against a tree of conditions, and the queries of a book run
// on the address book thread.
#include <mozprofile/abthread.hxx>
#include <mozprofile/directoryquery.hxx>
#include <mozprofile/ldapdirectory.hxx>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>

namespace mozprofile
{

namespace
{
// The code points of UTF-8 text; a byte that starts no valid sequence stands for itself as
// U+FFFD.
std::wstring codePoints(const std::string& rText)
{
    std::wstring aOut;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    aOut.reserve(rText.size());
    for (size_t i = 0; i < rText.size();)
    {
        const auto c = static_cast<unsigned char>(rText[i]);
        // The lead byte's high bits give the sequence length. A continuation byte, or 0xF8 and
        // above, gives 0 and is not a start.
        const size_t nLength = c < 0x80         ? 1
                               : (c >> 5) == 6  ? 2
                               : (c >> 4) == 14 ? 3
                               : (c >> 3) == 30 ? 4
                                                : 0;
        // Keeps the lead byte's payload bits; each continuation byte below adds six more. For C3
        // A9 the lead leaves 3, and (3 << 6) | 0x29 is U+00E9.
        char32_t nCode = nLength == 1   ? c
                         : nLength == 2 ? c & 0x1F
                         : nLength == 3 ? c & 0x0F
                                        : c & 0x07;
        // A sequence cut off by the end of the text is refused here, which also keeps the loop
        // below from reading past the end.
        bool bValid = nLength != 0 && i + nLength <= rText.size();
        for (size_t k = 1; bValid && k < nLength; ++k)
        {
            const auto d = static_cast<unsigned char>(rText[i + k]);
            bValid = (d >> 6) == 2;
            nCode = (nCode << 6) | (d & 0x3F);
        }
        aOut.push_back(bValid ? wchar_t(nCode) : wchar_t(0xFFFD));
        // After a bad sequence only one byte is skipped, so a good character inside it is not
        // lost: E2 82 41 gives U+FFFD, U+FFFD and "A".
        i += bValid ? nLength : 1;
    }
    return aOut;
}

// The size test must come first, since the subtraction would wrap around for a text shorter than
// the ending. An empty ending fits every text.
bool endsWith(const std::string& rText, const std::string& rEnd)
{
    return rText.size() >= rEnd.size() &&
           rText.compare(rText.size() - rEnd.size(), rEnd.size(), rEnd) == 0;
}

// Matches cards against one tree, each of its regular expressions compiled once.
class Matcher
{
public:
    explicit Matcher(const QueryNode& rRoot) : m_rRoot(rRoot) { compile(rRoot); }
    bool operator()(const Card& rCard) const { return test(m_rRoot, rCard); }
    // Whether a value of the condition's property meets the condition.
    bool accepts(const QueryNode& rCondition, const std::string& rValue) const
    {
        // The condition must be a node of the tree this matcher was built from: a regular
        // expression is looked up by the node's address, and one from elsewhere, even an equal
        // copy, meets nothing.
        return testValue(rCondition, rValue);
    }

private:
    void compile(const QueryNode& rNode)
    {
        if (rNode.bExpression)
        {
            for (const QueryNode& rChild : rNode.aChildren)
                compile(rChild);
            return;
        }
        if (rNode.eCode != ConditionCode::RegExp)
            return;
        try
        {
            // Pattern and value are both turned into code points, so that "." stands for one
            // character and not for one byte of it.
            m_aRegExps.emplace(&rNode, std::wregex(codePoints(rNode.aValue)));
        }
        catch (const std::regex_error&)
        {
            m_aRegExps.emplace(&rNode, std::nullopt); // matches nothing
        }
    }

    bool test(const QueryNode& rNode, const Card& rCard) const
    {
        if (rNode.bExpression)
        {
            // Without this test an empty And would fall through the loop and match every card.
            if (rNode.aChildren.empty())
                return false;
            const bool bAnd = rNode.eOperation == BooleanOperation::And;
            // The first child that settles the result ends the loop: a false one makes an And
            // false, a true one makes an Or true. If none does, an And is true and an Or false.
            for (const QueryNode& rChild : rNode.aChildren)
                if (test(rChild, rCard) != bAnd)
                    return !bAnd;
            return bAnd;
        }
        if (rNode.aName == WHOLE_CARD)
            return rNode.eCode == ConditionCode::Exists;
        const auto it = rCard.aProperties.find(rNode.aName);
        if (rNode.eCode == ConditionCode::DoesNotExist)
            return it == rCard.aProperties.end();
        // A card without the property fails the negative conditions too: IsNot and DoesNotContain
        // need a value to look at. necessaryConditions relies on this.
        if (it == rCard.aProperties.end())
            return false;
        return testValue(rNode, it->second);
    }

    bool testValue(const QueryNode& rNode, const std::string& rValue) const
    {
        switch (rNode.eCode)
        {
        case ConditionCode::Exists:
            return true;
        case ConditionCode::DoesNotExist:
            return false;
        case ConditionCode::Contains:
            return rValue.find(rNode.aValue) != std::string::npos;
        case ConditionCode::DoesNotContain:
            return rValue.find(rNode.aValue) == std::string::npos;
        case ConditionCode::Is:
        case ConditionCode::SoundsLike:
            // SoundsLike is plain equality for a book's cards, whereas a directory gets an
            // approximate match filter for it.
            return rValue == rNode.aValue;
        case ConditionCode::IsNot:
            return rValue != rNode.aValue;
        case ConditionCode::BeginsWith:
            // compare cuts the range at the value's end, so a value shorter than the text is
            // simply unequal.
            return rValue.compare(0, rNode.aValue.size(), rNode.aValue) == 0;
        case ConditionCode::EndsWith:
            return endsWith(rValue, rNode.aValue);
        case ConditionCode::RegExp:
            break;
        }
        const auto it = m_aRegExps.find(&rNode);
        // The whole value has to match: "ann" does not accept "joanne", but ".*ann.*" does. A
        // pattern that failed to compile has an empty entry and accepts nothing.
        return it != m_aRegExps.end() && it->second &&
               std::regex_match(codePoints(rValue), *it->second);
    }

    // Only a reference, and the map below is keyed by node addresses, so the tree must outlive the
    // matcher and must not be changed or moved meanwhile.
    const QueryNode& m_rRoot;
    std::map<const QueryNode*, std::optional<std::wregex>> m_aRegExps;
};

// Conditions of which every card the tree matches meets one: every condition but
// DoesNotExist needs the card to have its property. None when some matching card may meet
// none (DoesNotExist, the whole card).
std::optional<std::vector<const QueryNode*>> necessaryConditions(const QueryNode& rNode)
{
    if (!rNode.bExpression)
    {
        if (rNode.aName == WHOLE_CARD || rNode.eCode == ConditionCode::DoesNotExist)
            return std::nullopt;
        return std::vector<const QueryNode*>{&rNode};
    }
    // An expression without children matches no card.
    std::optional<std::vector<const QueryNode*>> aFound;
    // An empty list says that no card can match, which differs from no list at all, where nothing
    // can be said. Inside an And it is the shortest list and wins.
    if (rNode.aChildren.empty())
        aFound.emplace();
    for (const QueryNode& rChild : rNode.aChildren)
    {
        std::optional<std::vector<const QueryNode*>> aChild = necessaryConditions(rChild);
        if (rNode.eOperation == BooleanOperation::Or)
        {
            // Each alternative must say what its cards meet.
            if (!aChild)
                return std::nullopt;
            if (!aFound)
                aFound.emplace();
            // A card matching an Or matches at least one child, so the lists are joined. For an
            // And any one child's list will do and the shortest is kept: a condition on LastName
            // (1) beside an Or of two conditions (2) leaves just LastName.
            aFound->insert(aFound->end(), aChild->begin(), aChild->end());
        }
        else if (aChild && (!aFound || aChild->size() < aFound->size()))
            aFound = std::move(aChild); // one operand's conditions are enough
    }
    return aFound;
}

// Adds the names the tree's conditions test.
void conditionNames(const QueryNode& rNode, std::vector<std::string>& rNames)
{
    for (const QueryNode& rChild : rNode.aChildren)
        conditionNames(rChild, rNames);
    // Names already present, including those the caller put in, are not added twice.
    if (!rNode.bExpression && rNode.aName != WHOLE_CARD &&
        std::find(rNames.begin(), rNames.end(), rNode.aName) == rNames.end())
        rNames.push_back(rNode.aName);
}
} // namespace

QueryNode QueryNode::condition(std::string aName, ConditionCode eCode, std::string aValue)
{
    QueryNode aNode;
    aNode.aName = std::move(aName);
    aNode.eCode = eCode;
    aNode.aValue = std::move(aValue);
    return aNode;
}

QueryNode QueryNode::expression(BooleanOperation eOperation, std::vector<QueryNode> aChildren)
{
    QueryNode aNode;
    aNode.bExpression = true;
    aNode.eOperation = eOperation;
    aNode.aChildren = std::move(aChildren);
    return aNode;
}

// Compiles the tree's regular expressions on each call; to test many cards, keep one Matcher as
// scan does.
bool matches(const QueryNode& rNode, const Card& rCard)
{
    return Matcher(rNode)(rCard);
}

// Owned jointly by the DirectoryQuery and its posted scans, so a scan can still run after the
// query object is gone. The constructors set either the book or the directory.
struct DirectoryQuery::Shared
{
    std::shared_ptr<AddressBook> pBook;
    std::shared_ptr<LdapDirectory> pDirectory;
    std::mutex aMutex;
    std::map<std::int32_t, bool> aRunning; // context id -> asked to stop
    std::atomic<std::int32_t> nNextContext{1};
    std::vector<std::string> aProperties; // the properties a book's cards are built with

    bool stopped(std::int32_t nContext)
    {
        std::lock_guard aGuard(aMutex);
        // The entry exists whenever scan asks, since doQuery adds it before posting and scan asks
        // only before calling ended; operator[] would otherwise insert one.
        return aRunning[nContext];
    }
    void ended(std::int32_t nContext)
    {
        std::lock_guard aGuard(aMutex);
        aRunning.erase(nContext);
    }

    // The book's cards that may match (the others are not read), or the directory's that
    // match.
    bool readCards(const QueryNode& rExpression, const Matcher& rMatch, std::int32_t nMaxHits,
                   std::vector<Card>& rCards)
    {
        if (pDirectory)
        {
            std::string aError;
            // The error text goes no further: the listener only gets an Error result.
            return pDirectory->search(rExpression, nMaxHits, rCards, aError);
        }
        try
        {
            if (const auto aNecessary = necessaryConditions(rExpression))
            {
                std::vector<PropertyTest> aTests;
                // A card that passes is only a candidate, and scan tests it against the full tree.
                // The tests refer to the matcher and to the nodes it was built from, which scan
                // keeps alive during the read.
                for (const QueryNode* pCondition : *aNecessary)
                    aTests.push_back(PropertyTest{pCondition->aName,
                                                  [&rMatch, pCondition](const std::string& rValue)
                                                  { return rMatch.accepts(*pCondition, rValue); }});
                std::vector<std::string> aNames;
                if (!aProperties.empty())
                {
                    aNames = aProperties;
                    // The tested names must be read as well, or scan would take those properties
                    // for missing and drop the card. With DisplayName asked for and a condition on
                    // PrimaryEmail, both are read.
                    conditionNames(rExpression, aNames);
                }
                rCards = pBook->cardsPassing(aTests, aNames);
            }
            else
                rCards = pBook->cards();
        }
        catch (const std::runtime_error&)
        {
            // an unreadable book: the scan reports an error result to the listener
            return false;
        }
        return true;
    }

    // On the address book thread.
    void scan(std::int32_t nContext, const QueryNode& rExpression, QueryResultListener& rListener,
              std::int32_t nMaxHits)
    {
        // The server's answer holds only matches.
        const QueryNode aAll = QueryNode::condition(WHOLE_CARD, ConditionCode::Exists);
        // A directory's cards are all accepted instead of tested again: a card keeps just the
        // first value of an attribute and SoundsLike is equality here, so a second test could drop
        // what the server rightly found.
        const Matcher aMatch(pDirectory ? aAll : rExpression);
        std::vector<Card> aCards;
        if (!readCards(rExpression, aMatch, nMaxHits, aCards))
        {
            ended(nContext);
            rListener.onQueryItem(QueryResultType::Error, nullptr);
            return;
        }
        std::int32_t nHits = 0;
        for (const Card& rCard : aCards)
        {
            // Asked before each card, so a stop takes effect between cards, not while they are
            // being read.
            if (stopped(nContext))
            {
                ended(nContext);
                rListener.onQueryItem(QueryResultType::Stopped, nullptr);
                return;
            }
            // A negative limit means no limit; 0 reports no match and goes straight to Complete.
            if (nMaxHits >= 0 && nHits >= nMaxHits)
                break;
            if (aMatch(rCard))
            {
                ++nHits;
                // The card lives in aCards, which goes away with the scan, so a listener that
                // wants it longer has to copy it. No lock is held here, so the listener may call
                // stopQuery.
                rListener.onQueryItem(QueryResultType::Match, &rCard);
            }
        }
        // The id is retired before the last report, so a stopQuery made from that report finds
        // nothing to stop.
        ended(nContext);
        rListener.onQueryItem(QueryResultType::Complete, nullptr);
    }
};

DirectoryQuery::DirectoryQuery(std::shared_ptr<AddressBook> pBook)
    : m_pShared(std::make_shared<Shared>())
{
    m_pShared->pBook = std::move(pBook);
}

DirectoryQuery::DirectoryQuery(std::shared_ptr<LdapDirectory> pDirectory)
    : m_pShared(std::make_shared<Shared>())
{
    m_pShared->pDirectory = std::move(pDirectory);
}

// Does not stop running queries; they go on reporting to their listeners.
DirectoryQuery::~DirectoryQuery() = default;

// Returns the id for stopQuery, or -1 when there is no listener, no source or the thread does not
// take the work. The scan may report to the listener before this returns.
std::int32_t DirectoryQuery::doQuery(QueryNode aExpression,
                                     std::shared_ptr<QueryResultListener> pListener,
                                     std::int32_t nMaxHits)
{
    if (!pListener || (!m_pShared->pBook && !m_pShared->pDirectory))
        return -1;
    const std::int32_t nContext = m_pShared->nNextContext++;
    {
        // Entered before posting: the scan may finish at once, and an entry made after its ended
        // call would stay for good.
        std::lock_guard aGuard(m_pShared->aMutex);
        m_pShared->aRunning[nContext] = false;
    }
    // The query keeps the book, the listener and the tree until it has ended.
    auto pExpression = std::make_shared<QueryNode>(std::move(aExpression));
    const bool bPosted =
        AddressBookThread::post([pShared = m_pShared, nContext, pExpression, pListener, nMaxHits]
                                { pShared->scan(nContext, *pExpression, *pListener, nMaxHits); });
    if (bPosted)
        return nContext;
    m_pShared->ended(nContext);
    return -1;
}

// Call this before doQuery, since the scans read the list without taking the mutex. The names
// matter for a book only.
void DirectoryQuery::readProperties(std::vector<std::string> aNames)
{
    m_pShared->aProperties = std::move(aNames);
}

void DirectoryQuery::stopQuery(std::int32_t nContextId)
{
    std::lock_guard aGuard(m_pShared->aMutex);
    // Looked up with find, so that an unknown or ended id is ignored and leaves no entry behind.
    if (const auto it = m_pShared->aRunning.find(nContextId); it != m_pShared->aRunning.end())
        it->second = true;
}

} // namespace mozprofile
