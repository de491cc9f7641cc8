// An address book or one of its mailing lists as a table: the cards read before its first
// statement (again when the book changed), written back a field at a time when a row changes.
#include "ABTable.hxx"

#include "ABDriver.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/skipdeletedset.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>

namespace connectivity::mozab
{

namespace
{
std::u16string key(const rtl::OUString& s)
{
    return std::u16string(s.getStr(), size_t(s.getLength()));
}

// For every card field, the row slot its value is in (0: not in the row): slot k + 1 belongs to
// the column at position k of the collection given, the table's own order when none is.
std::vector<size_t> slotsOf(const orv::Reference<container::XIndexAccess>& xCols,
                            const std::vector<rtl::OUString>& rNames)
{
    std::vector<size_t> aSlots(rNames.size(), 0);
    if (!xCols.is())
    {
        for (size_t f = 0; f < rNames.size(); ++f)
            aSlots[f] = f + 1;
        return aSlots;
    }
    for (sal_Int32 k = 0; k < xCols->getCount(); ++k)
    {
        orv::Reference<beans::XPropertySet> xColumn(xCols->getByIndex(k), orv::QUERY);
        rtl::OUString aName;
        if (xColumn.is())
            xColumn->getPropertyValue(u"Name") >>= aName;
        for (size_t f = 0; f < rNames.size(); ++f)
            if (!aSlots[f] && aName.equalsIgnoreAsciiCase(rNames[f]))
                aSlots[f] = size_t(k) + 1;
    }
    return aSlots;
}

// The text a slot of the row gives a card field; empty for NULL (the field is removed).
bool fieldValue(OValueRefVector& rRow, size_t nSlot, std::string& rValue)
{
    if (!nSlot || nSlot >= rRow.get().size() || !rRow.get()[nSlot]->isBound())
        return false;
    const ORowSetValue& v = rRow.get()[nSlot]->getValue();
    rValue = v.isNull() ? std::string() : utf8(v.getString());
    return true;
}
} // namespace

ColumnAliasMap::ColumnAliasMap(const std::vector<std::pair<rtl::OUString, rtl::OUString>>& rAliases)
{
    const auto& rNames = cardColumnNames();
    for (size_t i = 0; i < rNames.size(); ++i)
        m_aEntries[rNames[i]] = Entry{rtl::OUString(rNames[i]), sal_Int32(i)};
    for (const auto& [rName, rAlias] : rAliases)
    {
        const auto it = m_aEntries.find(key(rName));
        if (it == m_aEntries.end())
            continue;
        const Entry aEntry = it->second;
        m_aEntries.erase(it);
        m_aEntries[key(rAlias.isEmpty() ? rName : rAlias)] = aEntry;
    }
}

sal_Int32 ColumnAliasMap::attributeIndex(const rtl::OUString& rAlias) const
{
    const auto it = m_aEntries.find(key(rAlias));
    return it == m_aEntries.end() ? NO_ATTRIBUTE : it->second.nIndex;
}

rtl::OUString ColumnAliasMap::programmaticName(const rtl::OUString& rAlias) const
{
    const auto it = m_aEntries.find(key(rAlias));
    return it == m_aEntries.end() ? rAlias : it->second.aName;
}

std::vector<rtl::OUString> ColumnAliasMap::columnNames() const
{
    const auto& rNames = cardColumnNames();
    std::vector<rtl::OUString> aColumns(rNames.begin(), rNames.end());
    for (const auto& [rAlias, rEntry] : m_aEntries)
        aColumns[size_t(rEntry.nIndex)] = rtl::OUString(rAlias.data(), sal_Int32(rAlias.size()));
    return aColumns;
}

std::vector<std::pair<rtl::OUString, sal_Int32>> ColumnAliasMap::entries() const
{
    std::vector<std::pair<rtl::OUString, sal_Int32>> aEntries;
    for (const auto& [rAlias, rEntry] : m_aEntries)
        aEntries.emplace_back(rtl::OUString(rAlias.data(), sal_Int32(rAlias.size())),
                              rEntry.nIndex);
    return aEntries;
}

const std::vector<const char16_t*>& cardColumnNames()
{
    static const std::vector<const char16_t*> s_aNames = {
        u"FirstName",    u"LastName",     u"DisplayName",      u"NickName",
        u"PrimaryEmail", u"SecondEmail",  u"PreferMailFormat", u"WorkPhone",
        u"HomePhone",    u"FaxNumber",    u"PagerNumber",      u"CellularNumber",
        u"HomeAddress",  u"HomeAddress2", u"HomeCity",         u"HomeState",
        u"HomeZipCode",  u"HomeCountry",  u"WorkAddress",      u"WorkAddress2",
        u"WorkCity",     u"WorkState",    u"WorkZipCode",      u"WorkCountry",
        u"JobTitle",     u"Department",   u"Company",          u"WebPage1",
        u"WebPage2",     u"BirthYear",    u"BirthMonth",       u"BirthDay",
        u"Custom1",      u"Custom2",      u"Custom3",          u"Custom4",
        u"Notes"};
    return s_aNames;
}

OMozabTable::OMozabTable(qdbcx::OCollection* pTables, OMozabConnection* pConnection,
                         const rtl::OUString& rName, const mozprofile::Directory* pDirectory)
    : OFileTable(pTables, pConnection, rName,
                 rtl::OUString(pDirectory ? tableTypeOf(*pDirectory) : u"TABLE")),
      m_aListUid(pDirectory ? pDirectory->aListUid : std::string())
{
    m_xMetaData = pConnection->getMetaData();
}

OMozabTable::~OMozabTable() = default;

OMozabConnection& OMozabTable::connection() const
{
    return *static_cast<OMozabConnection*>(m_pConnection);
}

orv::Sequence<sal_Int8> OMozabTable::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OMozabTable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 nSomething = cppo::getSomethingImpl(rId, this))
        return nSomething;
    return OFileTable::getSomething(rId);
}

void OMozabTable::construct()
{
    OMozabConnection& rConnection = connection();
    // A directory's cards are what the server answers each statement (setDirectoryCards).
    if (rConnection.isLdap())
        checkDirectoryName();
    else
        m_pBook = rConnection.book(getName());
    m_aDeleted.assign(m_aCards.size(), false);
    // A directory on a server and a mailing list are read only.
    m_bWriteable = m_pBook && m_aListUid.empty();
    m_aColumns->get().clear();
    m_aColumnNames = static_cast<OMozabConnection*>(m_pConnection)->columnAliases().columnNames();
    for (const rtl::OUString& rName : m_aColumnNames)
        m_aColumns->get().push_back(
            new qdbcx::OColumn(rName, rtl::OUString(u"VARCHAR"), rtl::OUString(), rtl::OUString(),
                               qdbc::ColumnValue::NULLABLE, CARD_FIELD_SIZE, 0,
                               qdbc::DataType::VARCHAR, false, false, false, true));
    refreshColumns();
}

void OMozabTable::readCards()
{
    // The count first: a change made while the cards are read is seen the next time.
    m_nBookChanges = m_pBook->changeCount();
    m_nOwnChanges = m_pBook->ownChangeCount();
    m_aCards = m_aListUid.empty() ? m_pBook->cards() : m_pBook->listCards(m_aListUid);
    m_aDeleted.assign(m_aCards.size(), false);
    m_bCardsRead = true;
}

void OMozabTable::refreshHeader()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Other tables of the connection (a result set's answer) change the book too.
    if (m_pBook && !m_bGivenCards &&
        (!m_bCardsRead || m_pBook->changeCount() != m_nBookChanges ||
         m_pBook->ownChangeCount() != m_nOwnChanges))
        readCards();
}

void OMozabTable::checkDirectoryName()
{
    if (getName() != rtl::OUString::fromUtf8(LDAP_TABLE_NAME))
        dbtools::throwGenericSQLException(rtl::OUString(u"There is no table \"") + getName() +
                                              u"\" in the LDAP directory.",
                                          static_cast<cppo::OWeakObject*>(this));
}

void OMozabTable::setDirectoryCards(std::vector<mozprofile::Card> aCards)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aCards = std::move(aCards);
    m_aDeleted.assign(m_aCards.size(), false);
    m_bGivenCards = true;
}

rtl::Reference<OMozabTable> OMozabTable::directoryAnswerTable()
{
    OMozabConnection& rConnection = connection();
    rtl::Reference<OMozabTable> xTable(
        new OMozabTable(nullptr, &rConnection, getName(), rConnection.directory(getName())));
    xTable->construct();
    return xTable;
}

void OMozabTable::checkWritable()
{
    if (!m_pBook)
        throwReadOnly();
    // Which change of a list means a change of its book (a card removed from the list or
    // deleted) is Thunderbird's to say: its cards are changed in the book's table.
    if (!m_aListUid.empty())
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The mailing list \"") + getName() +
                u"\" cannot be changed from here; its cards are changed in their address book.",
            static_cast<cppo::OWeakObject*>(this));
    // The program of a locked profile has its books open and may write over a change.
    if (connection().isProfileLocked())
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The address book \"") + getName() +
                u"\" cannot be changed while its profile is in use (its program holds the "
                u"profile's lock).",
            static_cast<cppo::OWeakObject*>(this));
}

void OMozabTable::throwReadOnly()
{
    dbtools::throwGenericSQLException(
        rtl::OUString(u"The LDAP directory cannot be changed from here."),
        static_cast<cppo::OWeakObject*>(this));
}

void OMozabTable::refreshColumns()
{
    refillColumns<OMozabColumns>(this);
}

void OMozabTable::disposing()
{
    OFileTable::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    m_aColumns->get().clear();
    m_pBook.reset();
}

void OMozabTable::throwBookError()
{
    dbtools::throwGenericSQLException(rtl::OUString(u"The address book \"") + getName() +
                                          u"\" refused the change: " +
                                          rtl::OUString::fromUtf8(m_pBook->lastError()),
                                      static_cast<cppo::OWeakObject*>(this));
}

bool OMozabTable::seekRow(sal_Int32 eCursorPosition, sal_Int32 nOffset, sal_Int32& nCurPos)
{
    // Relative movements start from the position the caller holds.
    const sal_Int64 nCount = sal_Int64(m_aCards.size());
    sal_Int64 nPos = nCurPos;
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        ++nPos;
        break;
    case IResultSetHelper::PRIOR:
        --nPos;
        break;
    case IResultSetHelper::FIRST:
        nPos = 1;
        break;
    case IResultSetHelper::LAST:
        nPos = nCount;
        break;
    case IResultSetHelper::RELATIVE:
        nPos += nOffset;
        break;
    case IResultSetHelper::ABSOLUTE:
    case IResultSetHelper::BOOKMARK:
        nPos = nOffset;
        break;
    default:
        break;
    }
    nPos = std::clamp<sal_Int64>(nPos, 0, nCount + 1);
    m_nFilePos = sal_Int32(nPos);
    nCurPos = m_nFilePos;
    return validRow();
}

bool OMozabTable::fetchRow(OValueRefRow& rRow, const OSQLColumns&, bool, bool bRetrieveData)
{
    if (!validRow())
        return false;
    const mozprofile::Card& rCard = m_aCards[size_t(m_nFilePos) - 1];
    auto& rValues = rRow->get();
    rRow->setDeleted(m_aDeleted[size_t(m_nFilePos) - 1]);
    rValues[0]->setValue(ORowSetValue(m_nFilePos));
    if (!bRetrieveData)
        return true;
    const auto& rNames = cardColumnNames();
    for (size_t i = 1; i < rValues.size() && i <= rNames.size(); ++i)
    {
        if (!rValues[i]->isBound())
            continue;
        const auto it = rCard.aProperties.find(utf8(rtl::OUString(rNames[i - 1])));
        if (it == rCard.aProperties.end())
            rValues[i]->setNull();
        else
            rValues[i]->setValue(ORowSetValue(rtl::OUString::fromUtf8(it->second)));
    }
    return true;
}

bool OMozabTable::InsertRow(OValueRefVector& rRow, bool,
                            const orv::Reference<container::XIndexAccess>& xCols)
{
    checkWritable();
    const auto& rNames = cardColumnNames();
    const std::vector<size_t> aSlots = slotsOf(xCols, m_aColumnNames);
    mozprofile::Card aCard;
    for (size_t f = 0; f < rNames.size(); ++f)
        if (std::string aValue; fieldValue(rRow, aSlots[f], aValue) && !aValue.empty())
            aCard.aProperties[utf8(rtl::OUString(rNames[f]))] = aValue;
    aCard.aUid = m_pBook->addCard(aCard.aProperties);
    if (aCard.aUid.empty())
        throwBookError();
    m_aCards.push_back(std::move(aCard));
    m_aDeleted.push_back(false);
    rRow.get()[0]->setValue(ORowSetValue(sal_Int32(m_aCards.size())));
    return true;
}

bool OMozabTable::UpdateRow(OValueRefVector& rRow, OValueRefRow&,
                            const orv::Reference<container::XIndexAccess>& xCols)
{
    checkWritable();
    if (!validRow() || m_aDeleted[size_t(m_nFilePos) - 1])
        return false;
    mozprofile::Card& rCard = m_aCards[size_t(m_nFilePos) - 1];
    const auto& rNames = cardColumnNames();
    const std::vector<size_t> aSlots = slotsOf(xCols, m_aColumnNames);
    for (size_t f = 0; f < rNames.size(); ++f)
    {
        std::string aValue;
        if (!fieldValue(rRow, aSlots[f], aValue))
            continue;
        const std::string aName = utf8(rtl::OUString(rNames[f]));
        const auto it = rCard.aProperties.find(aName);
        if ((it == rCard.aProperties.end() ? std::string() : it->second) == aValue)
            continue;
        if (!m_pBook->setProperty(rCard.aUid, aName, aValue))
            throwBookError();
        if (aValue.empty())
            rCard.aProperties.erase(aName);
        else
            rCard.aProperties[aName] = aValue;
    }
    return true;
}

bool OMozabTable::DeleteRow(const OSQLColumns&)
{
    checkWritable();
    if (!validRow() || m_aDeleted[size_t(m_nFilePos) - 1])
        return false;
    if (!m_pBook->deleteCard(m_aCards[size_t(m_nFilePos) - 1].aUid))
        throwBookError();
    m_aDeleted[size_t(m_nFilePos) - 1] = true;
    return true;
}

qdbcx::ObjectType OMozabColumns::createObject(const rtl::OUString& rName)
{
    return findTableColumn(rName);
}

} // namespace connectivity::mozab
