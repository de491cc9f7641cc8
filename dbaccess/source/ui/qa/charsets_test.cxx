// The character sets a data source may use, as the administration pages show them: display
// names from the encoding table, the system's entry first, and the list box that stores the
// IANA name of the one chosen.
#include <control/charsetlistbox.hxx>
#include <misc/charsets.hxx>

#include "dbfrontoffice.hxx"

#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace charsetstest
{

using quortest::utf8;
using rtl::OUString;

// The resources are set up once for the suite, while the application is reset before and after
// each test, so that no test starts with what an earlier one left behind.
class CharsetsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }
};

TEST_F(CharsetsTest, TheSystemsEntryFirstThenTheNamedEncodings)
{
    const dared::OCharsetDisplay aDisplay;
    auto it = aDisplay.begin();
    EXPECT_EQ(it->eEncoding, RTL_TEXTENCODING_DONTKNOW);
    EXPECT_EQ(utf8(it->sDisplayName), "System");
    // Stepping back from begin() is undefined for a standard container's iterator; this one has to
    // stay where it is, and aEnd below likewise at the other end.
    --it;
    EXPECT_TRUE(it == aDisplay.begin()) << "nothing before the first";

    const auto aUtf8 = aDisplay.find(RTL_TEXTENCODING_UTF8);
    ASSERT_FALSE(aUtf8 == aDisplay.end());
    EXPECT_EQ(utf8(aUtf8->sDisplayName), "UTF-8, Unicode");
    EXPECT_FALSE(aUtf8->sIanaName.isEmpty());
    // Round trip: the IANA name and the display name of the entry found by its encoding must lead
    // back to that same entry.
    EXPECT_TRUE(aDisplay.findIanaName(aUtf8->sIanaName) == aUtf8);
    EXPECT_TRUE(aDisplay.findDisplayName(u"UTF-8, Unicode") == aUtf8);
    EXPECT_TRUE(aDisplay.findDisplayName(u"System") == aDisplay.begin());
    EXPECT_TRUE(aDisplay.findDisplayName(u"Klingon") == aDisplay.begin())
        << "a name the table does not know is no encoding: the system's";
    // The tools know DOS 775, the encoding table has no name for it: left out.
    EXPECT_TRUE(aDisplay.find(RTL_TEXTENCODING_IBM_775) == aDisplay.end());

    auto aEnd = aDisplay.end();
    ++aEnd;
    EXPECT_TRUE(aEnd == aDisplay.end()) << "nothing after the last";
    // The count is a lower bound, so a few more encodings in the table do not break the test.
    std::size_t nCount = 0;
    for (auto i = aDisplay.begin(); i != aDisplay.end(); ++i)
        ++nCount;
    EXPECT_GT(nCount, 30u);
}

TEST_F(CharsetsTest, TheListBoxStoresTheIanaNameOfANewChoice)
{
    auto pTop = std::make_unique<WorkWindow>(nullptr);
    auto* pList = new dared::CharSetListBox(pTop.get());
    const dared::OCharsetDisplay aDisplay;
    EXPECT_EQ(pList->GetDropDownLineCount(), 20);
    EXPECT_EQ(utf8(pList->GetEntry(0)), "System");

    // The IANA name comes from the table, so the test does not depend on how it is spelt there.
    const OUString sLatin1 = aDisplay.find(RTL_TEXTENCODING_ISO_8859_1)->sIanaName;
    pList->SelectEntryByIanaName(sLatin1);
    EXPECT_EQ(utf8(pList->GetSelectEntry()), "ISO-8859-1, Western European");
    pList->SelectEntryByIanaName(u"x-no-such-charset");
    EXPECT_EQ(utf8(pList->GetSelectEntry()), "System") << "the system's entry stands in";

    // The pool covers the ids 1 to 1, so it needs exactly one info and one default.
    QfxItemInfo aInfos[1] = {{0, 0}};
    QfxPoolItem* aDefaults[1] = {new QfxStringItem(1)};
    {
        QfxItemPool aPool(u"CharSets", 1, 1, aInfos, aDefaults);
        QfxItemSet aSet(aPool, 1, 1);
        pList->SelectEntryByIanaName(sLatin1);
        // Latin-1 becomes the saved value that StoreSelectedCharSet compares the selection with.
        pList->SaveValue();
        // Chosen again, the saved one: nothing to store.
        pList->SelectEntryByIanaName(sLatin1);
        EXPECT_FALSE(pList->StoreSelectedCharSet(aSet, 1));
        EXPECT_FALSE(aSet.HasItem(1));

        const OUString sUtf8 = aDisplay.find(RTL_TEXTENCODING_UTF8)->sIanaName;
        pList->SelectEntryByIanaName(sUtf8);
        // UTF-8 differs from the saved Latin-1, so the call returns true and puts an item holding
        // the IANA name, not the display name, under id 1.
        EXPECT_TRUE(pList->StoreSelectedCharSet(aSet, 1));
        ASSERT_TRUE(aSet.HasItem(1));
        EXPECT_EQ(aSet.GetItem<QfxStringItem>(1)->GetValue(), sUtf8);
        // Emptied first, so that the set holds no item when the pool gives up its defaults.
        aSet.ClearItem();
        aPool.ReleaseDefaults(true);
    }
}
} // namespace charsetstest
} // namespace
