// The entry points of the expand content provider library.
#include "expandprovider.hxx"

#include <cppo/factory.hxx>
#include <office/componentlibrary.hxx>

namespace
{
const cppo::ImplementationEntry g_aEntries[] = {
    {expand_provider::CreateExpandContentProviderInstance, expand_provider::implName,
     expand_provider::supportedServices, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
