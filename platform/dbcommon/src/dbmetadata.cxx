// Answers the database front end's questions about a connection from its metadata and settings.
#include <dbcommon/dbmetadata.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>

namespace dbtools
{

// Answers yes-or-no questions about a connection by asking its driver's metadata, which the
// constructor fetches once and keeps. The questions run through ask(), which turns absent metadata
// or an exception into false, so callers need no error handling of their own.
DatabaseMetaData::DatabaseMetaData() = default;

DatabaseMetaData::DatabaseMetaData(const orv::Reference<qdbc::XConnection>& xConnection)
    : m_xConnection(xConnection)
{
    // An empty connection leaves m_xMetaData empty too, the state that ask() tests for.
    if (!m_xConnection.is())
        return;
    try
    {
        m_xMetaData = m_xConnection->getMetaData();
    }
    catch (const qdbc::SQLException&)
    {
        // Without metadata every question answers false.
        cppo::logDroppedException();
    }
}

template <class F> bool DatabaseMetaData::ask(F aQuestion) const
{
    if (!m_xMetaData.is())
        return false;
    try
    {
        // The reference was tested above, so the question gets a real object.
        return aQuestion(*m_xMetaData.get());
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

bool DatabaseMetaData::supportsSubqueriesInFrom() const
{
    return ask([](qdbc::XDatabaseMetaData& r) { return r.supportsCorrelatedSubqueries(); });
}

bool DatabaseMetaData::supportsRelations() const
{
    return ask([](qdbc::XDatabaseMetaData& r) { return r.supportsIntegrityEnhancementFacility(); });
}

bool DatabaseMetaData::supportsColumnAliasInOrderBy() const
{
    return ask([](qdbc::XDatabaseMetaData& r) { return r.supportsColumnAliasing(); });
}

bool DatabaseMetaData::displayEmptyTableFolders() const
{
    // The negation sits inside the question, so a failed or impossible call still answers false,
    // not true.
    return ask([](qdbc::XDatabaseMetaData& r) { return !r.usesLocalFilePerTable(); });
}

} // namespace dbtools
