// The visitor's walk over a report definition: what it visits, in which order, and that it
// never asks for a section that is switched off.

#include "reportdefinition.hxx"

#include <reportvisitor.hxx>

#include <com/tav/quor/lang/XComponent.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{

// Records each call with the name of the group or section it got.
class Recorder : public reportdesign::ITraverseReport
{
public:
    void visitReport(const Report&) override { calls.push_back("report"); }
    void visitReportFunctions(const Functions& x) override { note("reportFunctions", x.is()); }
    void visitReportHeader(const Section& x) override { note("reportHeader", x); }
    void visitReportFooter(const Section& x) override { note("reportFooter", x); }
    void visitPageHeader(const Section& x) override { note("pageHeader", x); }
    void visitPageFooter(const Section& x) override { note("pageFooter", x); }
    void visitGroups(const Groups& x) override { note("groups", x.is()); }
    void visitGroup(const Group& x) override
    {
        calls.push_back("group " + std::string(x->getExpression().toUtf8().getStr()));
    }
    void visitGroupFunctions(const Functions& x) override { note("groupFunctions", x.is()); }
    void visitGroupHeader(const Section& x) override { note("groupHeader", x); }
    void visitGroupFooter(const Section& x) override { note("groupFooter", x); }
    void visitDetail(const Section& x) override { note("detail", x); }

    std::vector<std::string> calls;

private:
    // Takes the calls whose argument may be empty without a crash. A missing functions or groups
    // object is written down as, for example, "groups (none)", so it shows up as a difference in
    // the compared list.
    void note(const char* p, bool bGot) { calls.push_back(bGot ? p : std::string(p) + " (none)"); }
    // A section that belongs to a group is noted with that group's expression, as in "groupHeader
    // A"; a section without a group gets the bare name, as in "detail".
    void note(const char* p, const Section& x)
    {
        // A fatal assertion only returns from this helper: the test is marked as failed, getGroup
        // is not called on an empty reference, and the walk itself goes on.
        ASSERT_TRUE(x.is()) << p;
        const orv::Reference<report::XGroup> xGroup = x->getGroup();
        calls.push_back(xGroup.is()
                            ? std::string(p) + " " + xGroup->getExpression().toUtf8().getStr()
                            : std::string(p));
    }
};

class ReportVisitorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Runs after each test, also after one with a failed expectation, so the sections, groups
        // and functions are disposed along with the definition.
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
    }
    orv::Reference<report::XGroup> appendGroup(const char16_t* pExpression, bool bHeader,
                                               bool bFooter)
    {
        auto xGroups = m_xReport->getGroups();
        auto xGroup = xGroups->createGroup();
        xGroup->setExpression(pExpression);
        // The current count as index appends, so the groups stand in the order of the calls to
        // appendGroup.
        xGroups->insertByIndex(xGroups->getCount(), orv::Any(xGroup));
        xGroup->setHeaderOn(bHeader);
        xGroup->setFooterOn(bFooter);
        return xGroup;
    }
    std::vector<std::string> walk()
    {
        // A fresh recorder for each walk: the returned list holds the calls of that walk alone.
        Recorder aRecorder;
        reportdesign::OReportVisitor(&aRecorder).start(m_xReport);
        return aRecorder.calls;
    }

    // googletest builds a new fixture object for each test, so no test sees the groups or switches
    // another one has set.
    orv::Reference<report::XReportDefinition> m_xReport{
        new reportdesign::OReportDefinition(orv::Reference<orv::XComponentContext>())};
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(ReportVisitorTest, PageSectionsComeBeforeReportSectionsOnBothEnds)
{
    m_xReport->setReportHeaderOn(true);
    m_xReport->setReportFooterOn(true);
    m_xReport->setPageHeaderOn(true);
    m_xReport->setPageFooterOn(true);
    // No group was added, so "detail" follows "groups" directly. The page section comes first at
    // the top and at the bottom alike; the order is not mirrored.
    EXPECT_EQ(walk(), (Calls{"report", "reportFunctions", "pageHeader", "reportHeader", "groups",
                             "detail", "pageFooter", "reportFooter"}));
}

TEST_F(ReportVisitorTest, GroupFootersFollowTheDetailInTheOrderOfTheHeaders)
{
    // The optional sections are off: asking for them would throw, so the walk must not.
    m_xReport->setPageHeaderOn(false);
    m_xReport->setPageFooterOn(false);
    appendGroup(u"A", true, true);
    appendGroup(u"B", true, true);
    // C has neither header nor footer, yet the walk must still report the group itself and its
    // functions.
    appendGroup(u"C", false, false);
    EXPECT_EQ(walk(),
              (Calls{"report", "reportFunctions", "groups", "group A", "groupFunctions",
                     "groupHeader A", "group B", "groupFunctions", "groupHeader B", "group C",
                     "groupFunctions", "detail", "groupFooter A", "groupFooter B"}));
}

TEST_F(ReportVisitorTest, WalksOneGroupAloneAndNothingForEmptyReferences)
{
    auto xGroup = appendGroup(u"G", false, true);
    Recorder aRecorder;
    reportdesign::OReportVisitor aVisitor(&aRecorder);
    aVisitor.start(xGroup);
    // Started at a group, the walk reports nothing of the report around it, and the header that is
    // off leaves no entry.
    EXPECT_EQ(aRecorder.calls, (Calls{"group G", "groupFunctions", "groupFooter G"}));

    // The same recorder served the walk above, so its entries have to go before the list can prove
    // that nothing was called.
    aRecorder.calls.clear();
    // The typed empty references choose the overload of start, so both the report walk and the
    // group walk are tried.
    aVisitor.start(orv::Reference<report::XReportDefinition>());
    aVisitor.start(orv::Reference<report::XGroup>());
    EXPECT_TRUE(aRecorder.calls.empty());
}
