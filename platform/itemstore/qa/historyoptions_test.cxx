/*
 * Checks that a history list returns its entries newest first, holds a URL once and stays separate
 * from the list of the other type. Entries are written through one options object and mostly read
 * back through temporary ones, so the checks rely on the lists being shared between instances and
 * not kept in the object.
 */
#include <itemstore/historyoptions.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;

// Searches by property name, so the order of the properties inside an entry does not matter. An
// absent name gives a marker text, which keeps it distinct from a property that holds an empty
// string, as the password of the first entry does.
std::string value(const orv::Sequence<beans::PropertyValue>& rEntry, const char16_t* pName)
{
    for (const beans::PropertyValue& rProp : rEntry)
        if (rProp.Name == pName)
        {
            rtl::OUString s;
            rProp.Value >>= s;
            return s.toUtf8().getStr();
        }
    return "<missing>";
}

std::vector<std::string> urls(EHistoryType eType)
{
    std::vector<std::string> v;
    for (const auto& rEntry : QvtHistoryOptions().GetList(eType))
        v.push_back(value(rEntry, u"URL"));
    return v;
}

} // namespace

TEST(HistoryOptions, NewestFirstAndAURLListedOnce)
{
    QvtHistoryOptions aOptions;
    // The lists outlive a single options object, so both are emptied first; otherwise earlier
    // entries would upset the exact comparisons below.
    aOptions.Clear(ePICKLIST);
    aOptions.Clear(eHISTORY);
    EXPECT_EQ(aOptions.GetList(ePICKLIST).getLength(), 0);

    aOptions.AppendItem(ePICKLIST, u"file:///a.odb", u"Base", u"A", u"");
    aOptions.AppendItem(ePICKLIST, u"file:///b.odb", u"Base", u"B", u"pw");
    EXPECT_EQ(urls(ePICKLIST), (std::vector<std::string>{"file:///b.odb", "file:///a.odb"}));
    const auto aList = QvtHistoryOptions().GetList(ePICKLIST);
    EXPECT_EQ(value(aList[0], u"Filter"), "Base");
    EXPECT_EQ(value(aList[0], u"Title"), "B");
    EXPECT_EQ(value(aList[0], u"Password"), "pw");
    EXPECT_EQ(value(aList[1], u"Password"), "");

    // Appending a listed URL again moves it to the front with its new data.
    aOptions.AppendItem(ePICKLIST, u"file:///a.odb", u"Base", u"A again", u"");
    EXPECT_EQ(urls(ePICKLIST), (std::vector<std::string>{"file:///a.odb", "file:///b.odb"}));
    EXPECT_EQ(value(QvtHistoryOptions().GetList(ePICKLIST)[0], u"Title"), "A again");

    // The lists are apart.
    EXPECT_TRUE(urls(eHISTORY).empty());
    aOptions.Clear(ePICKLIST);
    EXPECT_TRUE(urls(ePICKLIST).empty());
}
