// The applet embedding's component library: what runs a document's applet objects.
#include "appletdocument.hxx"

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

// Offers AppletDocument to the component loader through a table that pairs this creating function
// with the class's own static names.
orv::Reference<orv::XInterface> createApplet(const orv::Reference<orv::XComponentContext>& x)
{
    return static_cast<cppo::OWeakObject*>(new appletembed::AppletDocument(x));
}

// The entry of nulls ends the table, so further components go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {createApplet, appletembed::AppletDocument::implementationName,
     appletembed::AppletDocument::serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
