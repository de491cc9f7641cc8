// Walks a report definition, or one group, in print order.
#include <reportvisitor.hxx>

#include <com/tav/quor/report/XFunctionsSupplier.hxx>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

// Just the pointer is stored, and both start methods call through it without a test. It must be
// valid and outlive the walk.
OReportVisitor::OReportVisitor(ITraverseReport* pTraverseReport)
    : m_pTraverseReport(pTraverseReport)
{
}

void OReportVisitor::start(const ITraverseReport::Report& xReportDefinition)
{
    if (!xReportDefinition.is())
        return;
    m_pTraverseReport->visitReport(xReportDefinition);
    // QUERY_THROW ends the walk with an exception if the report does not supply functions;
    // visitReport has been called by then.
    m_pTraverseReport->visitReportFunctions(
        orv::Reference<report::XFunctionsSupplier>(xReportDefinition, orv::QUERY_THROW)
            ->getFunctions());
    // A section is fetched only after its switch is found on, so callbacks never receive a section
    // that is switched off.
    if (xReportDefinition->getPageHeaderOn())
        m_pTraverseReport->visitPageHeader(xReportDefinition->getPageHeader());
    if (xReportDefinition->getReportHeaderOn())
        m_pTraverseReport->visitReportHeader(xReportDefinition->getReportHeader());

    const orv::Reference<report::XGroups> xGroups = xReportDefinition->getGroups();
    m_pTraverseReport->visitGroups(xGroups);
    // The count is read once and serves both group loops, so callbacks must not add or remove
    // groups. With two groups, the headers of group 0 and group 1 are both visited before the
    // detail section.
    const sal_Int32 nCount = xGroups->getCount();
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY_THROW);
        m_pTraverseReport->visitGroup(xGroup);
        m_pTraverseReport->visitGroupFunctions(
            orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY_THROW)->getFunctions());
        if (xGroup->getHeaderOn())
            m_pTraverseReport->visitGroupHeader(xGroup->getHeader());
    }

    m_pTraverseReport->visitDetail(xReportDefinition->getDetail());

    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY_THROW);
        if (xGroup->getFooterOn())
            m_pTraverseReport->visitGroupFooter(xGroup->getFooter());
    }
    if (xReportDefinition->getPageFooterOn())
        m_pTraverseReport->visitPageFooter(xReportDefinition->getPageFooter());
    if (xReportDefinition->getReportFooterOn())
        m_pTraverseReport->visitReportFooter(xReportDefinition->getReportFooter());
}

// Walking a single group reports its functions, header and footer, but neither the detail section
// nor any other group.
void OReportVisitor::start(const ITraverseReport::Group& xGroup)
{
    if (!xGroup.is())
        return;
    m_pTraverseReport->visitGroup(xGroup);
    m_pTraverseReport->visitGroupFunctions(
        orv::Reference<report::XFunctionsSupplier>(xGroup, orv::QUERY_THROW)->getFunctions());
    if (xGroup->getHeaderOn())
        m_pTraverseReport->visitGroupHeader(xGroup->getHeader());
    if (xGroup->getFooterOn())
        m_pTraverseReport->visitGroupFooter(xGroup->getFooter());
}

} // namespace reportdesign
