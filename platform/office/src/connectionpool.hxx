// The database connection pool: connections of the driver manager, handed out again once their
// users closed them, for the same URL and settings.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

#include <memory>

namespace office
{
inline constexpr char16_t CONNECTION_POOL_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.ConnectionPool";
inline constexpr char16_t CONNECTION_POOL_SERVICE[] = u"com.tav.quor.qdbc.ConnectionPool";

// The idle connections, shared by every pool object of one office.
class PooledConnections;

std::shared_ptr<PooledConnections> createPooledConnections();

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createConnectionPool(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context,
    const std::shared_ptr<PooledConnections>& idle);
} // namespace office
