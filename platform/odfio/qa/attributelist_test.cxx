// The attribute list handlers pass along and change: order, removal, copies and the tunnel.
#include <odfio/attributelist.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace sax = com::tav::quor::xml::sax;
using rtl::OUString;

TEST(QvXMLAttributeList, KeepsOrderRemovesTheFirstOfANameAndCopiesWithoutSharing)
{
    // The raw pointer reaches the methods that change the list, while the reference on the next
    // line keeps the object alive; it must not be deleted by hand.
    auto* pList = new QvXMLAttributeList;
    const orv::Reference<sax::XAttributeList> xList(pList);
    pList->AddAttribute(u"a:x", u"1");
    pList->AddAttribute(u"a:y", u"2");
    pList->AddAttribute(u"a:x", u"3");
    ASSERT_EQ(3, xList->getLength());
    // Two entries are named a:x; a lookup by name stops at the first, so it gives 1 until that
    // entry is removed and 3 afterwards.
    EXPECT_EQ(OUString(u"1"), xList->getValueByName(u"a:x"));
    EXPECT_EQ(OUString(u"CDATA"), xList->getTypeByIndex(0));
    EXPECT_EQ(OUString(), xList->getNameByIndex(3)) << "past the end";
    EXPECT_EQ(OUString(), xList->getValueByIndex(-1));

    pList->RemoveAttribute(u"a:x");
    ASSERT_EQ(2, xList->getLength());
    EXPECT_EQ(OUString(u"a:y"), xList->getNameByIndex(0));
    EXPECT_EQ(OUString(u"3"), xList->getValueByName(u"a:x"));
    pList->RemoveAttribute(u"a:missing");
    EXPECT_EQ(2, xList->getLength());

    // a copy of the list through the interface is its own list
    auto* pCopy = new QvXMLAttributeList(xList);
    const orv::Reference<sax::XAttributeList> xCopy(pCopy);
    pCopy->SetValueByIndex(0, u"changed");
    EXPECT_EQ(OUString(u"2"), xList->getValueByIndex(0));
    // Taken before Clear, so its length of 2 shows that it holds entries of its own.
    const orv::Reference<sax::XAttributeList> xClone(pList->createClone(), orv::QUERY);
    ASSERT_TRUE(xClone.is());
    pList->Clear();
    EXPECT_EQ(2, xClone->getLength());
    EXPECT_EQ(0, xList->getLength());

    // the tunnel finds the library's lists only
    EXPECT_EQ(pCopy, QvXMLAttributeList::getImplementation(xCopy));
    EXPECT_EQ(nullptr, QvXMLAttributeList::getImplementation(nullptr));
}

// The loop adds 32773 entries, and the length stops at 32767, the largest signed 16-bit number:
// the last six are dropped, and the count does not wrap to a negative one.
TEST(QvXMLAttributeList, HoldsNoMoreThanTheInterfaceCanCount)
{
    QvXMLAttributeList aList;
    for (int i = 0; i < 0x8000 + 5; ++i)
        aList.AddAttribute(u"a", u"v");
    EXPECT_EQ(0x7FFF, aList.getLength());
}
