// The chart module's component library: the chart document, its database data provider, the
// title and its formatted strings.
#include "chartmodel.hxx"

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace
{
using namespace chartmodel;

// Offers four kinds of object to the component library: the chart, its data provider, its title
// and a formatted string. Each kind has one function that creates a new object, one that gives its
// implementation name and one that gives its services, and a row of g_aEntries joins the three. A
// new kind needs all three functions and a row of its own.
orv::Reference<orv::XInterface> createChart(const orv::Reference<orv::XComponentContext>& x)
{
    return static_cast<cppo::OWeakObject*>(new ChartModel(x));
}
orv::Reference<orv::XInterface> createProvider(const orv::Reference<orv::XComponentContext>&)
{
    // The cast settles on one base as the way to XInterface, which a class with several interfaces
    // inherits more than once.
    return static_cast<cppo::OWeakObject*>(new DatabaseDataProvider);
}
orv::Reference<orv::XInterface> createTitle(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Title);
}
orv::Reference<orv::XInterface> createString(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new FormattedString);
}

OUString chartName()
{
    return u"com.tav.quor.comp.chart2.ChartModel";
}
orv::Sequence<OUString> chartServices()
{
    return {u"com.tav.quor.chart2.ChartDocument"};
}
OUString providerName()
{
    // DatabaseDataProvider::getImplementationName returns the same text; the two have to change
    // together.
    return u"com.tav.quor.comp.chart2.data.DatabaseDataProvider";
}
orv::Sequence<OUString> providerServices()
{
    return {u"com.tav.quor.chart2.data.DatabaseDataProvider"};
}
OUString titleName()
{
    return u"com.tav.quor.comp.chart2.Title";
}
orv::Sequence<OUString> titleServices()
{
    return {u"com.tav.quor.chart2.Title"};
}
OUString stringName()
{
    return u"com.tav.quor.comp.chart2.FormattedString";
}
orv::Sequence<OUString> stringServices()
{
    return {u"com.tav.quor.chart2.FormattedString"};
}

// The row of nulls ends the table, so new rows go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {createChart, chartName, chartServices, cppo::createSingleComponentFactory, nullptr, 0},
    {createProvider, providerName, providerServices, cppo::createSingleComponentFactory, nullptr,
     0},
    {createTitle, titleName, titleServices, cppo::createSingleComponentFactory, nullptr, 0},
    {createString, stringName, stringServices, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
