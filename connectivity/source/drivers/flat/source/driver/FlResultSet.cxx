#include "FlResultSet.hxx"

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace connectivity::flat
{

namespace
{
bool isUpdateType(const orv::Type& rType)
{
    return rType == orv::typeOf<qdbcxapi::XDeleteRows>() ||
           rType == orv::typeOf<qdbc::XResultSetUpdate>() ||
           rType == orv::typeOf<qdbc::XRowUpdate>();
}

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
    registerProperty(dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_ISBOOKMARKABLE),
                     dbtools::PROPERTY_ID_ISBOOKMARKABLE,
                     ::com::tav::quor::beans::PropertyAttribute::READONLY, &m_bBookmarkable,
                     orv::typeOf<bool>());
}

orv::Any OFlatResultSet::queryInterface(const orv::Type& rType)
{
    if (isUpdateType(rType))
        return orv::Any();
    orv::Any aRet = OResultSet::queryInterface(rType);
    return aRet.hasValue() ? aRet : OFlatResultSet_BASE::queryInterface(rType);
}

orv::Sequence<orv::Type> OFlatResultSet::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : OResultSet::getTypes())
        if (!isUpdateType(rType))
            aTypes.push_back(rType);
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

sal_Int32 OFlatResultSet::positionOf(sal_Int32 nFilePos)
{
    if (!m_pFileSet.is())
        return -1;
    // The rows not read yet may hold it: read to the end once.
    if (!m_pFileSet->isFrozen())
        m_aSkipDeletedSet.skipDeleted(IResultSetHelper::LAST, 1, false);
    const auto& rSet = m_pFileSet->get();
    auto it = std::find(rSet.begin(), rSet.end(), nFilePos);
    return it == rSet.end() ? -1 : sal_Int32(it - rSet.begin());
}

orv::Any OFlatResultSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The result keeps the file position of each of its rows; the cursor's row entry holds
    // its place in the result instead.
    if (m_pFileSet.is() && m_nRowPos >= 0 && m_nRowPos < sal_Int32(m_pFileSet->get().size()))
        return orv::Any(m_pFileSet->get()[std::size_t(m_nRowPos)]);
    return orv::Any(sal_Int32(0));
}

bool OFlatResultSet::moveToBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_bRowUpdated = m_bRowInserted = m_bRowDeleted = false;
    const sal_Int32 nPos = positionOf(int32Of(bookmark));
    return nPos >= 0 && Move(IResultSetHelper::BOOKMARK, nPos + 1, true);
}

bool OFlatResultSet::moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_bRowUpdated = m_bRowInserted = m_bRowDeleted = false;
    const sal_Int32 nPos = positionOf(int32Of(bookmark));
    if (nPos < 0 || !Move(IResultSetHelper::BOOKMARK, nPos + 1, false))
        return false;
    return relative(rows);
}

sal_Int32 OFlatResultSet::compareBookmarks(const orv::Any& first, const orv::Any& second)
{
    return first == second ? 0 : 2;
}

sal_Int32 OFlatResultSet::hashBookmark(const orv::Any& bookmark)
{
    return int32Of(bookmark);
}

file::OResultSet* OFlatStatement::createResultSet()
{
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
