// Statements of a flat-text connection and their result sets, with file positions as bookmarks.
#include "FlResultSet.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <cppo/supportsservice.hxx>

namespace connectivity::flat
{

namespace
{
// Gives flat-text statements a read-only result set whose rows can be found again by bookmark.
// Plain and prepared statements create an OFlatResultSet over their own SQL iterator; the set
// hides the update interfaces and adds XRowLocate. A bookmark is a record's file position as a
// 32-bit integer, which getBookmark hands out and the move methods use to seek. queryInterface and
// getTypes both filter with isUpdateType and have to keep agreeing.
bool isUpdateType(const orv::Type& rType)
{
    return rType == orv::typeOf<qdbcxapi::XDeleteRows>() ||
           rType == orv::typeOf<qdbc::XResultSetUpdate>() ||
           rType == orv::typeOf<qdbc::XRowUpdate>();
}

// An empty value, or one that holds no integer, yields 0, because a failed extraction leaves n as
// it was set.
sal_Int32 int32Of(const orv::Any& rAny)
{
    sal_Int32 n = 0;
    rAny >>= n;
    return n;
}
} // namespace

OFlatResultSet::OFlatResultSet(file::OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator)
    : OResultSet(pStatement, rIterator)
{
    // Registered by the address of m_bBookmarkable and as read-only, so clients can read the
    // property but not set it.
    registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_ISBOOKMARKABLE),
                     dbtools::PROPERTY_ID_ISBOOKMARKABLE,
                     ::com::tav::quor::beans::PropertyAttribute::READONLY, &m_bBookmarkable,
                     orv::typeOf<bool>());
}

orv::Any OFlatResultSet::queryInterface(const orv::Type& rType)
{
    // Tested before the base is asked, so that an update interface the base may offer is not
    // handed out for a file that is only read.
    if (isUpdateType(rType))
        return orv::Any();
    orv::Any aRet = OResultSet::queryInterface(rType);
    // XRowLocate comes from the helper class, so that class is asked when the base has no answer.
    return aRet.hasValue() ? aRet : OFlatResultSet_BASE::queryInterface(rType);
}

orv::Sequence<orv::Type> OFlatResultSet::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : OResultSet::getTypes())
        if (!isUpdateType(rType))
            aTypes.push_back(rType);
    // Added by hand because the list above comes from OResultSet alone, while XRowLocate is
    // inherited through the helper class.
    aTypes.push_back(orv::typeOf<qdbcxapi::XRowLocate>());
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

rtl::OUString OFlatResultSet::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.flat.ResultSet");
}

bool OFlatResultSet::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OFlatResultSet::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.ResultSet"),
            rtl::OUString(u"com.tav.quor.qdbcx.ResultSet")};
}

orv::Any OFlatResultSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return orv::Any(tablePositionOfCurrentRow());
}

bool OFlatResultSet::moveToBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return moveToTablePosition(int32Of(bookmark), true);
}

bool OFlatResultSet::moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The seek has to succeed before relative can count from it; if it fails, the second move is
    // not tried. osl::Mutex is recursive, so relative may lock it again while aGuard holds it.
    return moveToTablePosition(int32Of(bookmark), false) && relative(rows);
}

sal_Int32 OFlatResultSet::compareBookmarks(const orv::Any& first, const orv::Any& second)
{
    // The two values are compared for equality: 0 when they are equal, 2 when they differ. Neither
    // cursor nor file is touched, so no lock is taken.
    return first == second ? 0 : 2;
}

sal_Int32 OFlatResultSet::hashBookmark(const orv::Any& bookmark)
{
    // The position serves as its own hash, so equal bookmarks give equal hashes: position 120
    // hashes to 120.
    return int32Of(bookmark);
}

file::OResultSet* OFlatStatement::createResultSet()
{
    // This override is what gives the base statement a set with bookmarks. The iterator is the
    // statement's own and is passed by reference.
    return new OFlatResultSet(this, m_aSQLIterator);
}

rtl::OUString OFlatStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.flat.Statement");
}

bool OFlatStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OFlatStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Statement")};
}

file::OResultSet* OFlatPreparedStatement::createResultSet()
{
    // Creates the same class as a plain statement does, so bookmarks work alike for both.
    return new OFlatResultSet(this, m_aSQLIterator);
}

rtl::OUString OFlatPreparedStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.flat.PreparedStatement");
}

bool OFlatPreparedStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> OFlatPreparedStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.PreparedStatement")};
}

} // namespace connectivity::flat
