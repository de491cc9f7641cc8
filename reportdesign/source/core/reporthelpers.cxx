// Finds the members of a group or report that a section belongs to.
#include "reportmodel.hxx"

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace report = com::tav::quor::report;

namespace
{
// Maps a section to the getter that returns it, so that the same section can be looked up again on
// another group or report. Sections are compared by their XInterface pointers, because references
// to one object through different interfaces may differ.
bool sameObject(const orv::Reference<report::XSection>& xA,
                const orv::Reference<report::XSection>& xB)
{
    return orv::Reference<orv::XInterface>(xA, orv::QUERY).get() ==
           orv::Reference<orv::XInterface>(xB, orv::QUERY).get();
}
} // namespace

OGroupHelper::MemberFunction
OGroupHelper::getMemberFunction(const orv::Reference<report::XSection>& xSection)
{
    orv::Reference<report::XGroup> xGroup = xSection->getGroup();
    if (xGroup->getHeaderOn() && sameObject(xGroup->getHeader(), xSection))
        return &OGroupHelper::getHeader;
    // The footer is the answer for everything that is not the active header; it is not checked.
    return &OGroupHelper::getFooter;
}

OReportHelper::MemberFunction
OReportHelper::getMemberFunction(const orv::Reference<report::XSection>& xSection)
{
    orv::Reference<report::XReportDefinition> xReport = xSection->getReportDefinition();
    if (xReport->getReportHeaderOn() && sameObject(xReport->getReportHeader(), xSection))
        return &OReportHelper::getReportHeader;
    if (xReport->getPageHeaderOn() && sameObject(xReport->getPageHeader(), xSection))
        return &OReportHelper::getPageHeader;
    if (xReport->getPageFooterOn() && sameObject(xReport->getPageFooter(), xSection))
        return &OReportHelper::getPageFooter;
    // The detail section has no on/off switch, so it is compared directly. What matches nothing
    // counts as the report footer.
    if (sameObject(xReport->getDetail(), xSection))
        return &OReportHelper::getDetail;
    return &OReportHelper::getReportFooter;
}

} // namespace rptui
