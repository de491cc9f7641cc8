// The office's macro expander over the process's bootstrap values.
#include "macroexpander.hxx"

#include <com/tav/quor/util/XMacroExpander.hxx>
#include <cppo/implbase.hxx>
#include <rtl/bootstrap.hxx>

namespace orv = com::tav::quor::orv;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace office
{
namespace
{
class MacroExpander : public cppo::WeakImplHelper<util::XMacroExpander>
{
public:
    // The values are those of the process's default ini, read by the system layer.
    OUString SAL_CALL expandMacros(const OUString& rText) override
    {
        OUString aText = rText;
        rtl::Bootstrap::expandMacros(aText);
        return aText;
    }
};
} // namespace

orv::Reference<orv::XInterface> createMacroExpander(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new MacroExpander);
}
} // namespace office
