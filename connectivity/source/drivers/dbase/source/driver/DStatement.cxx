// Statements of a dBASE connection: dBASE result sets and the analyzer that uses indexes.
#include "DStatement.hxx"

#include "DCode.hxx"
#include "DResultSet.hxx"

#include <cppo/supportsservice.hxx>

namespace connectivity::dbase
{

// Supplies the dBASE parts of the plain and the prepared statement: the overridden factories give
// the file driver an analyzer and a result set, and both statement kinds return the same classes.
// Each create method allocates a new object and keeps no pointer to it, so the caller has to take
// it over. The analyzer is built from the statement's connection, the result set from the
// statement itself and its parsed SQL.
file::OSQLAnalyzer* ODbaseStatement::createAnalyzer()
{
    return new OFILEAnalyzer(m_pConnection.get());
}

file::OResultSet* ODbaseStatement::createResultSet()
{
    return new ODbaseResultSet(this, m_aSQLIterator);
}

rtl::OUString ODbaseStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.dbase.Statement");
}

bool ODbaseStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> ODbaseStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Statement")};
}

file::OSQLAnalyzer* ODbasePreparedStatement::createAnalyzer()
{
    return new OFILEAnalyzer(m_pConnection.get());
}

file::OResultSet* ODbasePreparedStatement::createResultSet()
{
    return new ODbaseResultSet(this, m_aSQLIterator);
}

rtl::OUString ODbasePreparedStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.dbase.PreparedStatement");
}

bool ODbasePreparedStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> ODbasePreparedStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.PreparedStatement")};
}

} // namespace connectivity::dbase
