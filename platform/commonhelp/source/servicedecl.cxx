// A component's implementation declared once: its name, services and factory, and the registry
// entries written from them.
#include <comphelper/servicedecl.hxx>

#include <cppo/factory.hxx>

#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

namespace comphelper::service_decl
{
namespace
{
// Turns one component declaration into the two things asked of it by name: a factory that creates
// the component, and the registry keys that list its services. The Factory holds no data of its
// own, only a reference to its ServiceDecl to which it forwards each call, so the declaration must
// outlive the factories made from it. The service names are kept as one delimited string and split
// afresh on each request; the service test and the registry writing both rely on that split.
class Factory : public cppo::WeakImplHelper<lang::XSingleComponentFactory, lang::XServiceInfo>
{
public:
    explicit Factory(const ServiceDecl& rDecl) : m_rDecl(rDecl) {}

    orv::Reference<orv::XInterface> SAL_CALL
    createInstanceWithContext(const orv::Reference<orv::XComponentContext>& rContext) override
    {
        return m_rDecl.create({}, rContext);
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>& rArguments,
        const orv::Reference<orv::XComponentContext>& rContext) override
    {
        return m_rDecl.create(rArguments, rContext);
    }

    rtl::OUString SAL_CALL getImplementationName() override
    {
        return m_rDecl.getImplementationName();
    }
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override
    {
        return m_rDecl.supportsService(rServiceName);
    }
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override
    {
        return m_rDecl.getSupportedServiceNames();
    }

private:
    const ServiceDecl& m_rDecl;
};
} // namespace

rtl::OUString ServiceDecl::getImplementationName() const
{
    return rtl::OUString::createFromAscii(m_pImplementationName);
}

orv::Sequence<rtl::OUString> ServiceDecl::getSupportedServiceNames() const
{
    orv::Sequence<rtl::OUString> aNames;
    const std::string aAll(m_pServiceNames);
    std::string::size_type nStart = 0;
    // The bound is <= so that the last name, which has no delimiter after it, ends the loop
    // cleanly. With ';' as delimiter, "a;b" gives "a" from 0 to 1, then "b" from 2 to 3, and
    // nStart becomes 4, past the size of 3.
    while (nStart <= aAll.size())
    {
        std::string::size_type nEnd = aAll.find(m_cDelimiter, nStart);
        if (nEnd == std::string::npos)
            nEnd = aAll.size();
        // Empty pieces are dropped, so a doubled or trailing delimiter adds no empty service name.
        if (nEnd > nStart)
        {
            aNames.realloc(aNames.getLength() + 1);
            aNames[aNames.getLength() - 1] =
                rtl::OUString::createFromAscii(aAll.substr(nStart, nEnd - nStart).c_str());
        }
        nStart = nEnd + 1;
    }
    return aNames;
}

bool ServiceDecl::supportsService(const rtl::OUString& rServiceName) const
{
    for (const rtl::OUString& rName : getSupportedServiceNames())
        if (rName == rServiceName)
            return true;
    return false;
}

void* ServiceDecl::getFactory(const char* pImplementationName) const
{
    // The names are compared by content, not by pointer. Null or another component's name gives
    // null, so a caller can try several declarations in turn.
    if (!pImplementationName || std::string(pImplementationName) != m_pImplementationName)
        return nullptr;
    // The cast picks one of the base paths that lead to XInterface. As the result travels as
    // void*, the receiver has to cast it back to exactly XInterface*.
    orv::XInterface* pFactory = static_cast<lang::XSingleComponentFactory*>(new Factory(*this));
    // A new object starts without references; this one belongs to the caller, who has to release
    // it.
    pFactory->acquire();
    return pFactory;
}

bool ServiceDecl::writeInfo(void* pRegistryKey) const
{
    // One key is written per service, in the form "/<implementation name>/ORV/SERVICES/<service>".
    // The first failure ends the loop, and keys written before it are not taken back here; a
    // declaration without services writes nothing and succeeds.
    for (const rtl::OUString& rService : getSupportedServiceNames())
    {
        const std::string aPath = std::string("/") + m_pImplementationName + "/ORV/SERVICES/" +
                                  rService.toUtf8().getStr();
        if (!cppo::component_writeKeyHelper(pRegistryKey, aPath.c_str()))
            return false;
    }
    return true;
}
} // namespace comphelper::service_decl
