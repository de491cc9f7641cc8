// Statements of a spreadsheet connection and their result sets, with table rows as bookmarks.
#include "KResultSet.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <cppo/supportsservice.hxx>

namespace connectivity::kolv
{

namespace
{
// An Any that holds no integer leaves n at 0, so a foreign bookmark turns into position 0, one
// before the first data row, since the table counts its rows from 1.
sal_Int32 int32Of(const orv::Any& rAny)
{
    sal_Int32 n = 0;
    rAny >>= n;
    return n;
}
} // namespace

// Publishes m_bBookmarkable as a read-only property. The registration takes the member's address,
// so the member has to live as long as the property set, which it does as part of the same object.
OKolvResultSet::OKolvResultSet(file::OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator)
    : OResultSet(pStatement, rIterator)
{
    registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_ISBOOKMARKABLE),
                     dbtools::PROPERTY_ID_ISBOOKMARKABLE,
                     ::com::tav::quor::beans::PropertyAttribute::READONLY, &m_bBookmarkable,
                     orv::typeOf<bool>());
}

// The file result set is asked first; a void answer means it lacks the interface, and then the two
// bookmark interfaces get their turn.
orv::Any OKolvResultSet::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OResultSet::queryInterface(rType);
    return aRet.hasValue() ? aRet : OKolvResultSet_BASE::queryInterface(rType);
}

// Has to list the same interfaces as OKolvResultSet_BASE. One added there must be added here too,
// or clients that inspect the types miss it although queryInterface() hands it out.
orv::Sequence<orv::Type> OKolvResultSet::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : OResultSet::getTypes())
        aTypes.push_back(rType);
    aTypes.push_back(orv::typeOf<qdbcxapi::XRowLocate>());
    aTypes.push_back(orv::typeOf<qdbcxapi::XDeleteRows>());
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

rtl::OUString OKolvResultSet::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.kolv.ResultSet");
}

bool OKolvResultSet::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OKolvResultSet::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.ResultSet"),
            rtl::OUString(u"com.tav.quor.qdbcx.ResultSet")};
}

// The bookmark is the row's position in the table, not in the result, so filtering or sorting does
// not change what it names.
orv::Any OKolvResultSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return orv::Any(tablePositionOfCurrentRow());
}

bool OKolvResultSet::moveToBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return moveToTablePosition(int32Of(bookmark), true);
}

// The && matters: when the bookmarked row cannot be reached, relative() is not run and the result
// is false.
bool OKolvResultSet::moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return moveToTablePosition(int32Of(bookmark), false) && relative(rows);
}

sal_Int32 OKolvResultSet::compareBookmarks(const orv::Any& first, const orv::Any& second)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return first == second ? 0 : 2;
}

// The row number serves as its own hash, so equal bookmarks get equal hashes.
sal_Int32 OKolvResultSet::hashBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return int32Of(bookmark);
}

orv::Sequence<sal_Int32> OKolvResultSet::deleteRows(const orv::Sequence<orv::Any>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Raises on each call, even for an empty sequence, which is why no return statement follows.
    dbtools::throwFeatureNotImplementedException("XDeleteRows::deleteRows", self());
}

// Gives the file base a result set with bookmarks; the prepared statement below does the same for
// its runs.
file::OResultSet* OKolvStatement::createResultSet()
{
    return new OKolvResultSet(this, m_aSQLIterator);
}

rtl::OUString OKolvStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.kolv.Statement");
}

bool OKolvStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OKolvStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Statement")};
}

file::OResultSet* OKolvPreparedStatement::createResultSet()
{
    return new OKolvResultSet(this, m_aSQLIterator);
}

rtl::OUString OKolvPreparedStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.kolv.PreparedStatement");
}

bool OKolvPreparedStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OKolvPreparedStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.PreparedStatement")};
}

} // namespace connectivity::kolv
