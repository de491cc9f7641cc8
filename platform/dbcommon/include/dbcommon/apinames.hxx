// Short names of the API modules used by the database helpers. The catalog API module is
// `qdbcxapi` here because `connectivity::qdbcx` is the catalog framework's own namespace.

#pragma once

namespace com::tav::quor::orv
{
}
namespace com::tav::quor::lang
{
}
namespace com::tav::quor::beans
{
}
namespace com::tav::quor::container
{
}
namespace com::tav::quor::util
{
}
namespace com::tav::quor::io
{
}
namespace com::tav::quor::qdbc
{
}
namespace com::tav::quor::qdbcx
{
}

namespace connectivity
{
namespace orv = ::com::tav::quor::orv;
namespace lang = ::com::tav::quor::lang;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;
namespace util = ::com::tav::quor::util;
namespace io = ::com::tav::quor::io;
namespace qdbc = ::com::tav::quor::qdbc;
namespace qdbcxapi = ::com::tav::quor::qdbcx;
} // namespace connectivity

namespace dbtools
{
namespace orv = ::com::tav::quor::orv;
namespace lang = ::com::tav::quor::lang;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;
namespace util = ::com::tav::quor::util;
namespace qdbc = ::com::tav::quor::qdbc;
namespace qdbcx = ::com::tav::quor::qdbcx;
} // namespace dbtools
