// A bridge factory for the host tests, in place of the remote bridges: every bridge greets its
// peer with "bridged <protocol> <1 when the office's service manager is offered, else 0>\n",
// stays alive until disposed (as a bridge whose far side holds it), and says "disposed\n" and
// closes the connection when it is disposed.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace
{

void say(const orv::Reference<connection::XConnection>& rConnection, const std::string& rText)
{
    try
    {
        rConnection->write(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rText.data()),
                                                   sal_Int32(rText.size())));
    }
    catch (const io::IOException&)
    {
        // The peer has gone; the test that needs the words reads them while it is there.
    }
}

class TestBridge : public cppo::WeakImplHelper<bridge::XBridge, lang::XComponent>
{
public:
    TestBridge(const orv::Reference<connection::XConnection>& rConnection)
        : m_xConnection(rConnection)
    {
    }
    void start(const OUString& rProtocol,
               const orv::Reference<bridge::XInstanceProvider>& rProvider)
    {
        m_xSelf = static_cast<bridge::XBridge*>(this);
        bool bOffered = rProvider.is() && rProvider->getInstance(u"QuorOffice.ServiceManager").is();
        say(m_xConnection, "bridged " + std::string(rProtocol.toUtf8().getStr()) + " " +
                               (bOffered ? "1" : "0") + "\n");
    }

    orv::Reference<orv::XInterface> SAL_CALL getInstance(const OUString&) override { return {}; }
    OUString SAL_CALL getName() override { return {}; }
    OUString SAL_CALL getDescription() override { return m_xConnection->getDescription(); }

    void SAL_CALL dispose() override
    {
        orv::Reference<bridge::XBridge> xKeep;
        {
            osl::MutexGuard aGuard(m_mutex);
            if (!m_xSelf.is())
                return;
            xKeep = std::move(m_xSelf);
        }
        say(m_xConnection, "disposed\n");
        m_xConnection->close();
    }
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void SAL_CALL removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

private:
    osl::Mutex m_mutex;
    orv::Reference<connection::XConnection> m_xConnection;
    orv::Reference<bridge::XBridge> m_xSelf; // the far side's hold, until disposed
};

class TestBridgeFactory : public cppo::WeakImplHelper<bridge::XBridgeFactory, lang::XServiceInfo>
{
public:
    orv::Reference<bridge::XBridge>
        SAL_CALL makeBridge(const OUString&, const OUString& rProtocol,
                            const orv::Reference<connection::XConnection>& rConnection,
                            const orv::Reference<bridge::XInstanceProvider>& rProvider) override
    {
        rtl::Reference<TestBridge> pBridge = new TestBridge(rConnection);
        pBridge->start(rProtocol, rProvider);
        return pBridge.get();
    }
    orv::Reference<bridge::XBridge> SAL_CALL getBridge(const OUString&) override { return {}; }
    orv::Sequence<orv::Reference<bridge::XBridge>> SAL_CALL getExistingBridges() override
    {
        return {};
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    static OUString implementationName() { return u"com.tav.quor.comp.test.TestBridgeFactory"; }
    static orv::Sequence<OUString> serviceNames()
    {
        return {OUString(u"com.tav.quor.bridge.BridgeFactory")};
    }
};

orv::Reference<orv::XInterface> createFactory(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new TestBridgeFactory);
}

const cppo::ImplementationEntry g_entries[] = {
    {createFactory, TestBridgeFactory::implementationName, TestBridgeFactory::serviceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

OFFICE_COMPONENT_LIBRARY(g_entries)
