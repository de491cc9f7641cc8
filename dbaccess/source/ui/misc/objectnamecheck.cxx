// Checks whether a proposed name for a new object is free, with the error to show.
#include <misc/objectnamecheck.hxx>

#include <cppo/exception.hxx>
#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdb/tools/XConnectionTools.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <dataaccess/rowset.hxx>

namespace dared
{

namespace container = com::tav::quor::container;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Refusals come back through rErrorInfo with a false result instead of being raised. One check
// asks a hierarchical container whether the path is already there; the other leaves the verdict to
// the connection's object names tool. Both constructors raise when that source is missing, so
// validateName can use it without testing again.
HierarchicalNameCheck::HierarchicalNameCheck(
    const orv::Reference<container::XHierarchicalNameAccess>& xNames, OUString aRelativeRoot)
    : m_xNames(xNames), m_sRelativeRoot(std::move(aRelativeRoot))
{
    if (!m_xNames.is())
        throw com::tav::quor::lang::IllegalArgumentException(OUString(),
                                                             orv::Reference<orv::XInterface>(), 0);
}

bool HierarchicalNameCheck::validateName(const OUString& rName,
                                         dbtools::SQLExceptionInfo& rErrorInfo) const
{
    try
    {
        // With the root "Sales" and the name "Orders" the lookup is for "Sales/Orders"; with an
        // empty root it is for "Orders" alone.
        const OUString sFullName =
            m_sRelativeRoot.isEmpty() ? rName : m_sRelativeRoot + u"/" + rName;
        if (!m_xNames->hasByHierarchicalName(sFullName))
            return true;
    }
    catch (const orv::Exception&)
    {
        // A name that cannot be looked up is refused like one that exists.
        cppo::logDroppedException();
    }
    // Reached for a name that exists and for a lookup that raised, so both show the same message.
    // It quotes the name as proposed, without the folder path.
    rErrorInfo = com::tav::quor::qdbc::SQLException(
        ModuleResString(STR_NAME_ALREADY_EXISTS).replaceAll(u"$#$", rName),
        orv::Reference<orv::XInterface>(), OUString(), 0, orv::Any());
    return false;
}

DynamicTableOrQueryNameCheck::DynamicTableOrQueryNameCheck(
    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection, sal_Int32 nCommandType)
    : m_nCommandType(nCommandType)
{
    const orv::Reference<com::tav::quor::qdb::tools::XConnectionTools> xTools(xConnection,
                                                                              orv::QUERY);
    if (xTools.is())
        m_xObjectNames = xTools->getObjectNames();
    // m_xObjectNames is still empty when the connection has no XConnectionTools, so this one test
    // covers both a missing interface and a missing tool.
    if (!m_xObjectNames.is() || (nCommandType != sal_Int32(dataaccess::CommandType::TABLE) &&
                                 nCommandType != sal_Int32(dataaccess::CommandType::QUERY)))
        throw com::tav::quor::lang::IllegalArgumentException(OUString(),
                                                             orv::Reference<orv::XInterface>(), 0);
}

bool DynamicTableOrQueryNameCheck::validateName(const OUString& rName,
                                                dbtools::SQLExceptionInfo& rErrorInfo) const
{
    try
    {
        // A plain return means acceptance; a refusal arrives as an SQLException carrying the
        // tool's own reason.
        m_xObjectNames->checkNameForCreate(m_nCommandType, rName);
        return true;
    }
    catch (const com::tav::quor::qdbc::SQLException& e)
    {
        rErrorInfo = e;
    }
    return false;
}

} // namespace dared
