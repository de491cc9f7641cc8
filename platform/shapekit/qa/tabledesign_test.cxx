// The table design family: designs by name and index, their areas, and what both refuse.
#include <shapekit/tabledesign.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/style/XStyle.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace style = com::tav::quor::style;

struct TableDesigns : ::testing::Test
{
    orv::Reference<container::XNameContainer> m_xFamily{qdr::table::CreateTableDesignFamily(),
                                                        orv::QUERY};
    orv::Reference<style::XStyle> newDesign()
    {
        orv::Reference<lang::XSingleServiceFactory> xFactory(m_xFamily, orv::QUERY);
        return orv::Reference<style::XStyle>(xFactory->createInstance(), orv::QUERY);
    }
};

TEST_F(TableDesigns, DesignsAreFoundByNameAndIndexInInsertionOrder)
{
    ASSERT_TRUE(m_xFamily.is());
    EXPECT_EQ(orv::Reference<container::XNamed>(m_xFamily, orv::QUERY)->getName(),
              rtl::OUString(u"table"));
    EXPECT_FALSE(m_xFamily->hasElements());
    auto xFirst = newDesign(), xSecond = newDesign();
    ASSERT_TRUE(xFirst.is());
    m_xFamily->insertByName(u"zeta", orv::makeAny(xFirst));
    m_xFamily->insertByName(u"alpha", orv::makeAny(xSecond));
    EXPECT_EQ(xFirst->getName(), rtl::OUString(u"zeta"));
    orv::Reference<container::XIndexAccess> xIndexed(m_xFamily, orv::QUERY);
    EXPECT_EQ(xIndexed->getCount(), 2);
    EXPECT_EQ(orv::Reference<style::XStyle>(xIndexed->getByIndex(1), orv::QUERY).get(),
              xSecond.get());
    auto aNames = m_xFamily->getElementNames();
    ASSERT_EQ(aNames.getLength(), 2);
    EXPECT_EQ(aNames[0], rtl::OUString(u"zeta"));

    // a replacement takes the name and the place
    auto xThird = newDesign();
    m_xFamily->replaceByName(u"zeta", orv::makeAny(xThird));
    EXPECT_EQ(orv::Reference<style::XStyle>(xIndexed->getByIndex(0), orv::QUERY).get(),
              xThird.get());
    m_xFamily->removeByName(u"alpha");
    EXPECT_FALSE(m_xFamily->hasByName(u"alpha"));
}

TEST_F(TableDesigns, FamilyAndDesignRefuseWhatTheyCannotHold)
{
    auto xDesign = newDesign();
    m_xFamily->insertByName(u"one", orv::makeAny(xDesign));
    orv::Reference<container::XIndexAccess> xIndexed(m_xFamily, orv::QUERY);
    EXPECT_THROW(m_xFamily->insertByName(u"one", orv::makeAny(newDesign())),
                 container::ElementExistException);
    EXPECT_THROW(m_xFamily->insertByName(u"", orv::makeAny(newDesign())),
                 lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->insertByName(u"two", orv::Any()), lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->insertByName(u"two", orv::makeAny(rtl::OUString(u"x"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(m_xFamily->getByName(u"two"), container::NoSuchElementException);
    EXPECT_THROW(m_xFamily->replaceByName(u"two", orv::makeAny(newDesign())),
                 container::NoSuchElementException);
    EXPECT_THROW(m_xFamily->removeByName(u"two"), container::NoSuchElementException);
    for (sal_Int32 i : {-1, 1})
        EXPECT_THROW(xIndexed->getByIndex(i), lang::IndexOutOfBoundsException) << i;

    orv::Reference<container::XNameReplace> xAreas(xDesign, orv::QUERY);
    EXPECT_EQ(xAreas->getElementNames().getLength(), 7);
    EXPECT_THROW(xAreas->replaceByName(u"header", orv::makeAny(newDesign())),
                 container::NoSuchElementException);
    EXPECT_THROW(xAreas->replaceByName(u"body", orv::makeAny(sal_Int32(3))),
                 lang::IllegalArgumentException);
    auto xCell = newDesign();
    xAreas->replaceByName(u"body", orv::makeAny(xCell));
    EXPECT_EQ(orv::Reference<style::XStyle>(xAreas->getByName(u"body"), orv::QUERY).get(),
              xCell.get());
    // an area can be emptied again
    xAreas->replaceByName(u"body", orv::Any());
    EXPECT_FALSE(orv::Reference<style::XStyle>(xAreas->getByName(u"body"), orv::QUERY).is());

    orv::Reference<lang::XComponent>(m_xFamily, orv::QUERY)->dispose();
    EXPECT_THROW(m_xFamily->getElementNames(), lang::DisposedException);
    EXPECT_THROW(xIndexed->getCount(), lang::DisposedException);
}

} // namespace
