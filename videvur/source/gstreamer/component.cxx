// The component entry of the media player library: one factory, a new manager per request.
#include "player.hxx"

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

rtl::OUString managerImplementationName()
{
    return u"com.tav.quor.comp.media.Manager_DirectX";
}

orv::Sequence<rtl::OUString> managerServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.media.Manager_DirectX")};
}

// Each call makes a new Manager and shares nothing between callers. The cast settles which base
// the returned reference points to.
orv::Reference<orv::XInterface>
CreateMediaManagerInstance(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new videvur::gst::Manager(xContext));
}

// The table carries no count, so the all-null row marks its end; a further component goes in above
// that row.
const cppo::ImplementationEntry g_entries[] = {
    {CreateMediaManagerInstance, managerImplementationName, managerServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_entries)
