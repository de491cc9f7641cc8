// Opens a connection to a data source for a window: the login from the data source's
// settings (a password it asks for and does not keep asked through the interaction handler's
// login dialog), warnings of the driver turned into a message the user can expand, and errors
// handed back to the caller or shown over the window.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class Window;

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

class ODataSourceConnectHelper
{
public:
    /** Valid only with a service factory. pContext is where names are looked up. */
    ODataSourceConnectHelper(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                             Window* pMessageParent, rtl::OUString aContextInformation = {},
                             dataaccess::ODatabaseContext* pContext = nullptr);

    /** The new connection, or an empty one. An error, and warnings of a connection that was
        made, go to pErrorInfo when given, else to the error dialog; with context information
        the error comes second, after that text. */
    orv::Reference<com::tav::quor::qdbc::XConnection>
    connect(const orv::Reference<com::tav::quor::qdbc::XDataSource>& xDataSource,
            dbtools::SQLExceptionInfo* pErrorInfo) const;
    orv::Reference<com::tav::quor::qdbc::XConnection>
    connect(const rtl::OUString& rDataSourceName, dbtools::SQLExceptionInfo* pErrorInfo) const;

private:
    Window* m_pErrorMessageParent;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    rtl::OUString m_sContextInformation;
    dataaccess::ODatabaseContext* m_pContext;
};

} // namespace dared
