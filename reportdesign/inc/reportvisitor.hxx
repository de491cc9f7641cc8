// Walks a report definition, or one group, in print order and tells a callback of each part it
// meets. The designer's navigator builds its tree of the report from these calls.
#pragma once

#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <orv/Reference.hxx>

namespace reportdesign
{

class ITraverseReport
{
public:
    using Report = com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>;
    using Functions = com::tav::quor::orv::Reference<com::tav::quor::report::XFunctions>;
    using Section = com::tav::quor::orv::Reference<com::tav::quor::report::XSection>;
    using Groups = com::tav::quor::orv::Reference<com::tav::quor::report::XGroups>;
    using Group = com::tav::quor::orv::Reference<com::tav::quor::report::XGroup>;

    virtual void visitReport(const Report& xReport) = 0;
    virtual void visitReportFunctions(const Functions& xFunctions) = 0;
    virtual void visitReportHeader(const Section& xSection) = 0;
    virtual void visitReportFooter(const Section& xSection) = 0;
    virtual void visitPageHeader(const Section& xSection) = 0;
    virtual void visitPageFooter(const Section& xSection) = 0;
    virtual void visitGroups(const Groups& xGroups) = 0;
    virtual void visitGroup(const Group& xGroup) = 0;
    virtual void visitGroupFunctions(const Functions& xFunctions) = 0;
    virtual void visitGroupHeader(const Section& xSection) = 0;
    virtual void visitGroupFooter(const Section& xSection) = 0;
    virtual void visitDetail(const Section& xSection) = 0;

protected:
    ~ITraverseReport() = default;
};

/** Reads the report only through its interfaces, changes nothing and catches nothing: an error
    of the report or of the callback ends the walk. A section is fetched only when its switch is
    on, since the definition refuses the switched-off optional sections. */
class OReportVisitor
{
public:
    explicit OReportVisitor(ITraverseReport* pTraverseReport);
    OReportVisitor& operator=(const OReportVisitor&) = default;

    void start(const ITraverseReport::Report& xReportDefinition);
    void start(const ITraverseReport::Group& xGroup);

private:
    ITraverseReport* m_pTraverseReport;
};

} // namespace reportdesign
