// The connector service: opens the client side of a socket or pipe connection from a
// descriptor text, and hands other descriptor kinds to a delegate connector service.

#include "connector.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/connection/ConnectionSetupException.hxx>
#include <com/tav/quor/connection/NoConnectException.hxx>
#include <com/tav/quor/connection/XConnector.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/orvurl.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/log.hxx>
#include <rtl/ref.hxx>

namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace stoc_connector
{

// Turns a descriptor text into a connection: connect parses the text, compares its kind with pipe
// and socket, and for other kinds creates a service named after the kind and passes the rest of
// the text on. Pipe and socket connections are opened before they are returned, so the caller gets
// either a connected object or an exception. The connector is created through the factory table at
// the end, and it holds the module count up for as long as it lives.
cppo::ModuleCount g_moduleCount;

namespace
{

constexpr char16_t IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.io.Connector";
constexpr char16_t SERVICE_NAME[] = u"com.tav.quor.connection.Connector";

OUString connectorImplementationName()
{
    return IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> connectorServiceNames()
{
    // Built on the first call and shared afterwards; C++ runs the initialiser of a local static
    // once even when several threads arrive together.
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(SERVICE_NAME)};
    }();
    return s_aNames;
}

class OConnector : public cppo::WeakImplHelper2<connection::XConnector, lang::XServiceInfo>
{
public:
    // The context is dereferenced at once and so must not be null. The service manager it answers
    // may be null; connectDelegate checks for that before using it.
    explicit OConnector(const orv::Reference<orv::XComponentContext>& rxContext)
        : m_xSMgr(rxContext->getServiceManager()), m_xCtx(rxContext)
    {
        g_moduleCount.acquire();
    }
    ~OConnector() override { g_moduleCount.release(); }

    orv::Reference<connection::XConnection>
        SAL_CALL connect(const OUString& sConnectionDescription) override
    {
        // A malformed descriptor reaches the caller as a ConnectionSetupException with the
        // parser's text. The NoConnectException of the two open methods is not caught here and
        // passes through unchanged.
        try
        {
            cppo::OrvUrlDescriptor aDesc(sConnectionDescription);
            if (aDesc.getName() == u"pipe")
                return connectPipe(aDesc);
            if (aDesc.getName() == u"socket")
                return connectSocket(aDesc);
            return connectDelegate(aDesc);
        }
        catch (const rtl::MalformedUriException& e)
        {
            throw connection::ConnectionSetupException(e.getMessage(), {});
        }
    }

    OUString SAL_CALL getImplementationName() override { return connectorImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return connectorServiceNames();
    }

private:
    orv::Reference<connection::XConnection> connectPipe(const cppo::OrvUrlDescriptor& rDesc)
    {
        OUString aName = rDesc.getParameter(u"name");
        // Held by a counted reference from the start, so the throw below releases the connection
        // when the pipe cannot be opened.
        rtl::Reference<PipeConnection> pConn = new PipeConnection(rDesc.getDescriptor());
        if (!pConn->open(aName))
            throw connection::NoConnectException(
                u"Connector : couldn't connect to pipe " + aName + u"(" +
                    OUString::number(sal_Int32(osl_getLastPipeError(nullptr))) + u")",
                {});
        return pConn.get();
    }

    orv::Reference<connection::XConnection> connectSocket(const cppo::OrvUrlDescriptor& rDesc)
    {
        OUString aHost =
            rDesc.hasParameter(u"host") ? rDesc.getParameter(u"host") : OUString(u"localhost");
        // The cast keeps the low 16 bits: 105536 becomes 40000. A missing port becomes 0, and the
        // connect then fails.
        sal_uInt16 nPort = sal_uInt16(rDesc.getParameter(u"port").toInt32());
        // Any non-zero number switches the option on, so 2 works like 1.
        bool bTcpNoDelay = rDesc.getParameter(u"tcpnodelay").toInt32() != 0;

        rtl::Reference<SocketConnection> pConn = new SocketConnection(rDesc.getDescriptor());
        sal_Int32 nResolveError = 0;
        // An unresolved address is not rejected here: the connect below fails on it, and
        // nResolveError then supplies the text of the exception.
        osl::SocketAddr aAddr = osl::SocketAddr::resolve(aHost, nPort, &nResolveError);
        if (!pConn->connect(aAddr))
        {
            // An unresolvable host is told by the resolver's text, a failed connect by the
            // socket's.
            OUString aError = aAddr.is() ? pConn->socket().getErrorText()
                                         : osl::Socket::getErrorText(nResolveError);
            throw connection::NoConnectException(
                u"Connector : couldn't connect to socket (" + aError + u")", {});
        }
        // Set only after connect, which may replace the socket by one of another family; an option
        // set earlier would be lost with the old socket. A failure here is logged and the
        // connection is still returned.
        if (bTcpNoDelay && !pConn->socket().setOption(osl_Socket_OptionTcpNoDelay, 1))
            osl::log(osl::LogLevel::Warning, "connector",
                     "tcpNoDelay was not set on the connection: it answers with the system's "
                     "delays");
        return pConn.get();
    }

    orv::Reference<connection::XConnection> connectDelegate(const cppo::OrvUrlDescriptor& rDesc)
    {
        // The kind becomes the last part of the service name: "xyz,a=1" asks for
        // com.tav.quor.connection.Connector.xyz.
        OUString aService = OUString(SERVICE_NAME) + u"." + rDesc.getName();
        orv::Reference<connection::XConnector> xDelegate;
        if (m_xSMgr.is())
            xDelegate.set(m_xSMgr->createInstanceWithContext(aService, m_xCtx), orv::QUERY);
        if (!xDelegate.is())
            throw connection::ConnectionSetupException(u"Connector: unknown delegatee " + aService,
                                                       {});
        // The delegate gets the text after the first comma, trimmed: "xyz,a=1, b=2 " arrives as
        // "a=1, b=2". Without a comma it gets the whole text, so " xyz " arrives as "xyz".
        const OUString& rText = rDesc.getDescriptor();
        sal_Int32 nComma = rText.indexOf(',');
        return xDelegate->connect((nComma < 0 ? rText : rText.copy(nComma + 1)).trim());
    }

    orv::Reference<lang::XMultiComponentFactory> m_xSMgr;
    orv::Reference<orv::XComponentContext> m_xCtx;
};

orv::Reference<orv::XInterface>
createConnector(const orv::Reference<orv::XComponentContext>& rxContext)
{
    return static_cast<cppo::OWeakObject*>(new OConnector(rxContext));
}

// The row of null pointers ends the table and has to stay last.
const cppo::ImplementationEntry g_entries[] = {
    {createConnector, connectorImplementationName, connectorServiceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace stoc_connector

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(stoc_connector::g_entries, stoc_connector::g_moduleCount)
