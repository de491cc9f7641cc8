// A database connection that answers every call with nothing, for tests of code that asks a
// connection for further interfaces (the extra interfaces given) and never runs a statement.

#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/implbase.hxx>

namespace quortest
{

template <class... Interfaces>
class StubConnection : public cppo::WeakImplHelper<com::tav::quor::qdbc::XConnection, Interfaces...>
{

public:
    void close() override {}
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XStatement> createStatement() override
    {
        return {};
    }
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement>
    prepareStatement(const rtl::OUString&) override
    {
        return {};
    }
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement>
    prepareCall(const rtl::OUString&) override
    {
        return {};
    }
    rtl::OUString nativeSQL(const rtl::OUString& s) override { return s; }
    void setAutoCommit(bool) override {}
    bool getAutoCommit() override { return true; }
    void commit() override {}
    void rollback() override {}
    bool isClosed() override { return false; }
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XDatabaseMetaData> getMetaData() override
    {
        return {};
    }
    void setReadOnly(bool) override {}
    bool isReadOnly() override { return false; }
    void setCatalog(const rtl::OUString&) override {}
    rtl::OUString getCatalog() override { return {}; }
    void setTransactionIsolation(sal_Int32) override {}
    sal_Int32 getTransactionIsolation() override { return 0; }
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> getTypeMap() override
    {
        return {};
    }
    void setTypeMap(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>&) override
    {
    }
};

} // namespace quortest
