// The C++ side of the Python bridge benchmark: a component offering add3 through the
// component model, and the same function as a plain C export for ctypes.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/pybench/XAdder.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// C linkage keeps the exported name unmangled, so ctypes can look it up as pybench_add3.
// Adder::add3 runs this same body, so the two routes differ in the cost of the call and not in the
// work. The sum has to fit an int, since signed overflow is undefined.
extern "C" SAL_DLLPUBLIC_EXPORT int pybench_add3(int a, int b, int c)
{
    return a + b + c;
}

namespace
{
// Shared by getImplementationName and g_entries, so the object and the table report the same name.
OUString adderImplementationName()
{
    return u"com.tav.quor.comp.pybench.Adder";
}
orv::Sequence<OUString> adderServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.pybench.Adder")};
}

class Adder : public cppo::WeakImplHelper<com::tav::quor::pybench::XAdder, lang::XServiceInfo>
{
public:
    sal_Int32 SAL_CALL add3(sal_Int32 a, sal_Int32 b, sal_Int32 c) override
    {
        return pybench_add3(a, b, c);
    }
    sal_Int32 SAL_CALL one() override { return 1; }
    // Hands out a new reference to this very object; nothing is created.
    orv::Reference<com::tav::quor::pybench::XAdder> SAL_CALL same() override { return this; }
    OUString SAL_CALL getImplementationName() override { return adderImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return adderServiceNames();
    }
};

// Adder reaches XInterface through both of its interfaces, so the cast to OWeakObject picks one
// unambiguous path. The context is not used.
orv::Reference<orv::XInterface> createAdder(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Adder);
}

// The all-null entry ends the table, which carries no count.
const cppo::ImplementationEntry g_entries[] = {
    {createAdder, adderImplementationName, adderServiceNames, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_entries)
