// Copying groups, as the report definition's copy calls it: settings copied, sections fresh.

#include "groups.hxx"
#include "reportdefinition.hxx"
#include "section.hxx"

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/report/GroupOn.hxx>
#include <com/tav/quor/report/KeepTogether.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
namespace groupcopytest
{
// Converts to UTF-8 so that expected names can be written as plain literals and a failure prints
// readable text.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// QUERY_THROW turns an object without XComponent into an exception, so a failed query cannot pass
// unnoticed.
void dispose(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
}

TEST(GroupCopy, CopiesSettingsAndMakesFreshSections)
{
    const orv::Reference<orv::XComponentContext> xNoContext;
    orv::Reference<report::XReportDefinition> xSourceReport(
        new reportdesign::OReportDefinition(xNoContext));
    orv::Reference<report::XReportDefinition> xTargetReport(
        new reportdesign::OReportDefinition(xNoContext));
    auto xSourceGroups = xSourceReport->getGroups();

    auto a = xSourceGroups->createGroup();
    a->setExpression(u"region");
    a->setGroupOn(report::GroupOn::PREFIX_CHARACTERS);
    a->setGroupInterval(3);
    a->setKeepTogether(report::KeepTogether::WITH_FIRST_DETAIL);
    a->setSortAscending(false);
    // The header is switched on first, because the next lines write to the section that
    // getHeader() returns.
    a->setHeaderOn(true);
    a->getHeader()->setHeight(1234);
    a->getHeader()->setBackColor(0xff0000);
    a->getHeader()->setRepeatSection(true);
    auto b = xSourceGroups->createGroup();
    b->setFooterOn(true);
    b->getFooter()->setVisible(false);
    xSourceGroups->insertByIndex(0, orv::Any(a));
    xSourceGroups->insertByIndex(1, orv::Any(b));

    // cloneGroupsFrom() is called on the implementation class, hence the cast. The raw pointer
    // holds no count of its own, so it is usable only while the collection is kept alive
    // elsewhere.
    auto* pTarget = dynamic_cast<reportdesign::OGroups*>(xTargetReport->getGroups().get());
    ASSERT_TRUE(pTarget);
    pTarget->cloneGroupsFrom(xSourceGroups);
    ASSERT_EQ(pTarget->getCount(), 2);

    orv::Reference<report::XGroup> ca(pTarget->getByIndex(0), orv::QUERY_THROW);
    orv::Reference<report::XGroup> cb(pTarget->getByIndex(1), orv::QUERY_THROW);
    // Comparing references compares object identity: equal settings are not enough, the group has
    // to be a new object.
    EXPECT_FALSE(ca == a);
    EXPECT_EQ(str(ca->getExpression()), "region");
    EXPECT_EQ(ca->getGroupOn(), report::GroupOn::PREFIX_CHARACTERS);
    EXPECT_EQ(ca->getGroupInterval(), 3);
    EXPECT_EQ(ca->getKeepTogether(), report::KeepTogether::WITH_FIRST_DETAIL);
    EXPECT_FALSE(ca->getSortAscending());
    // Fatal on failure, since the checks below call through getHeader().
    ASSERT_TRUE(ca->getHeaderOn());
    EXPECT_FALSE(ca->getFooterOn());
    EXPECT_FALSE(ca->getHeader() == a->getHeader());
    EXPECT_EQ(ca->getHeader()->getHeight(), 1234);
    EXPECT_EQ(ca->getHeader()->getBackColor(), 0xff0000);
    // The source header was only given a colour; the copy has to show that colour as a
    // non-transparent background too.
    EXPECT_FALSE(ca->getHeader()->getBackTransparent());
    EXPECT_TRUE(ca->getHeader()->getRepeatSection());
    EXPECT_EQ(str(ca->getHeader()->getName()), "Group Header");
    // The fresh section and its group must lead to the target report and its collection, not back
    // to the source they were copied from.
    EXPECT_TRUE(ca->getHeader()->getReportDefinition() == xTargetReport);
    EXPECT_TRUE(ca->getGroups() == xTargetReport->getGroups());
    // The second group is the opposite case, footer without header, so a copy that mixed up the
    // two flags or sections would fail here.
    ASSERT_TRUE(cb->getFooterOn());
    EXPECT_FALSE(cb->getFooter()->getVisible());
    EXPECT_FALSE(cb->getHeaderOn());

    // An empty source copies nothing.
    reportdesign::OSection::cloneSectionInto(orv::Reference<report::XSection>(),
                                             xTargetReport->getDetail());
    // The detail section was never given a height in this test, so 3000 is the height it had
    // before the call.
    EXPECT_EQ(xTargetReport->getDetail()->getHeight(), 3000);

    dispose(xSourceReport);
    dispose(xTargetReport);
}
} // namespace groupcopytest
} // namespace
