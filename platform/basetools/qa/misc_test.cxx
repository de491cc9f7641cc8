#include "tempdir.hxx"

#include <basetools/color.hxx>
#include <basetools/link.hxx>
#include <basetools/resid.hxx>
#include <basetools/resmgr.hxx>
#include <basetools/weakbase.hxx>
#include <basetools/wldcrd.hxx>

#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace
{

class Counter
{
public:
    int nCalls = 0;
    int* pLast = nullptr;
    DECL_LINK(Hit, int*);
    DECL_LINK(Other, int*);
    DECL_LINK(NoArg, void*);
};

IMPL_LINK(Counter, Hit, int*, pValue)
{
    ++nCalls;
    pLast = pValue;
    return pValue ? *pValue : -1;
}

IMPL_LINK(Counter, Other, int*, pValue)
{
    return pValue ? 2 * *pValue : 0;
}

IMPL_LINK_NOARG(Counter, NoArg)
{
    ++nCalls;
    return 7;
}

struct Node : public tools::WeakBase<Node>
{
    int value = 0;
};

} // namespace

TEST(Link, CallsTheMemberWithTheCallerArgument)
{
    Counter counter;
    Link link = LINK(&counter, Counter, Hit);
    EXPECT_TRUE(link.IsSet());
    int value = 42;
    EXPECT_EQ(link.Call(&value), 42);
    EXPECT_EQ(counter.nCalls, 1);
    EXPECT_EQ(counter.pLast, &value);
    EXPECT_EQ(LINK(&counter, Counter, NoArg).Call(nullptr), 7);

    Link unset;
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(unset.Call(&value), 0);
}

TEST(Link, EqualityNeedsSameObjectAndFunction)
{
    Counter a, b;
    EXPECT_EQ(LINK(&a, Counter, Hit), LINK(&a, Counter, Hit));
    EXPECT_NE(LINK(&a, Counter, Hit), LINK(&b, Counter, Hit));
    EXPECT_NE(LINK(&a, Counter, Hit), LINK(&a, Counter, Other));
    EXPECT_EQ(Link(), Link());
    // A listener list removes by equality.
    std::vector<Link> listeners{LINK(&a, Counter, Hit), LINK(&b, Counter, Hit)};
    std::erase(listeners, LINK(&a, Counter, Hit));
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners[0].GetInstance(), &b);
}

TEST(WeakReference, ReadsEmptyOnceTargetIsGone)
{
    auto node = std::make_unique<Node>();
    tools::WeakReference<Node> first(node.get());
    tools::WeakReference<Node> second;
    second = node.get();
    EXPECT_TRUE(first.is());
    EXPECT_EQ(first.get(), node.get());
    EXPECT_EQ(first, second);
    first->value = 3;
    EXPECT_EQ(node->value, 3);

    // A copy of the object is another target.
    Node copy(*node);
    tools::WeakReference<Node> toCopy(&copy);
    EXPECT_NE(toCopy, first);

    node.reset();
    EXPECT_FALSE(first.is());
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_TRUE(toCopy.is());
    EXPECT_FALSE(tools::WeakReference<Node>().is());
}

TEST(Color, ComponentsAndConstants)
{
    Color c(0x12, 0x34, 0x56);
    EXPECT_EQ(c.GetColor(), 0x00123456u);
    EXPECT_EQ(c.GetRed(), 0x12);
    EXPECT_EQ(c.GetGreen(), 0x34);
    EXPECT_EQ(c.GetBlue(), 0x56);
    EXPECT_FALSE(c.IsTransparent());
    c.SetTransparency(0x80);
    EXPECT_EQ(c.GetColor(), 0x80123456u);
    EXPECT_TRUE(c.IsRGBEqual(Color(0x12, 0x34, 0x56)));
    EXPECT_NE(c, Color(0x12, 0x34, 0x56));
    EXPECT_EQ(Color(COL_WHITE).GetLuminance(), 254); // weights sum to 255 of 256
    EXPECT_TRUE(Color(COL_BLACK).IsDark());
    EXPECT_TRUE(Color(COL_WHITE).IsBright());
    EXPECT_EQ(COL_LIGHTRED, 0xFF0000u);
    EXPECT_EQ(COL_AUTO, 0xFFFFFFFFu);
}

TEST(ResMgr, ReadsModuleStringsThroughTheOffice)
{
    const quortest::TempDir aDir("basetools-res");
    const std::filesystem::path& dir = aDir.path();
    std::filesystem::create_directories(dir / "en-US");
    std::ofstream(dir / "en-US" / "vov.res") << "100=Cannot open \"%1\"\n";
    office::setResourceDirectory(rtl::OUString::fromUtf8(dir.string()));

    std::unique_ptr<ResMgr> mgr(ResMgr::CreateResMgr("vov"));
    ASSERT_TRUE(mgr);
    bool found = false;
    EXPECT_EQ(mgr->ReadString(100, &found), rtl::OUString(u"Cannot open \"%1\""));
    EXPECT_TRUE(found);
    EXPECT_TRUE(mgr->IsAvailable(100));
    EXPECT_FALSE(mgr->IsAvailable(101));
    EXPECT_EQ(mgr->ReadString(101), rtl::OUString(u"[vov:101]"));
    EXPECT_EQ(ResId(100, *mgr).toString(), rtl::OUString(u"Cannot open \"%1\""));
    EXPECT_EQ(ResMgr::CreateResMgr(""), nullptr);

    com::tav::quor::lang::Locale locale;
    locale.Language = rtl::OUString(u"en");
    locale.Country = rtl::OUString(u"US");
    std::unique_ptr<SimpleResMgr> simple(SimpleResMgr::Create("vov", locale));
    EXPECT_EQ(simple->ReadString(100), rtl::OUString(u"Cannot open \"%1\""));
    EXPECT_TRUE(simple->IsAvailable(RSC_STRING, 100));
    EXPECT_FALSE(simple->IsAvailable(RSC_STRING, 7));

    office::setResourceDirectory(rtl::OUString());
}

#include <basetools/contnr.hxx>
#include <basetools/globname.hxx>

TEST(Container, PositionsAndCurrentEntry)
{
    int a = 1, b = 2, c = 3, d = 4;
    List list(16, 16);
    list.Insert(&a, LIST_APPEND);
    list.Insert(&c, LIST_APPEND);
    list.Insert(&b, 1);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.GetObject(1), &b);
    EXPECT_EQ(list.GetPos(&c), 2u);
    EXPECT_EQ(list.GetPos(&d), LIST_ENTRY_NOTFOUND);

    std::vector<int> seen;
    for (void* p = list.First(); p; p = list.Next())
        seen.push_back(*static_cast<int*>(p));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    list.Seek(&b);
    list.Insert(&d); // at the current position
    EXPECT_EQ(list.GetObject(1), &d);
    EXPECT_EQ(list.Remove(sal_uIntPtr(1)), &d);
    EXPECT_EQ(list.GetCurObject(), &b); // the next entry moved up
    EXPECT_EQ(list.Remove(&c), &c);
    EXPECT_EQ(list.Replace(&d, 0), &a);
    EXPECT_EQ(list.Replace(&d, 9), nullptr);
    EXPECT_EQ(list.Remove(sal_uIntPtr(7)), nullptr);
    list.Clear();
    EXPECT_EQ(list.First(), nullptr);
}

TEST(QvGlobalName, TextFormRoundTrip)
{
    const QvGlobalName id(0x0002CE02, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x46);
    EXPECT_EQ(id.GetHexName(), rtl::OUString(u"0002CE02-0000-0000-C000-000000000046"));
    QvGlobalName parsed;
    EXPECT_TRUE(parsed.IsEmpty());
    EXPECT_TRUE(parsed.MakeId(rtl::OUString(u"0002ce02-0000-0000-c000-000000000046")));
    EXPECT_EQ(parsed, id);
    for (const char16_t* bad :
         {u"", u"0002CE02-0000-0000-C000-00000000004", u"0002CE02x0000-0000-C000-000000000046",
          u"0002CE02-0000-0000-C000-00000000004G"})
        EXPECT_FALSE(parsed.MakeId(rtl::OUString(bad)));
    EXPECT_EQ(parsed, id); // unchanged by bad input
}

TEST(WildCard, MatchesStarsAndQuestionMarks)
{
    struct Case
    {
        const char16_t* pPattern;
        const char16_t* pString;
        bool bMatch;
    };
    const Case aCases[] = {
        {u"private:resource/view/*", u"private:resource/view/BrevantView", true},
        {u"private:resource/view/*", u"private:resource/pane/CenterPane", false},
        {u"*", u"", true},
        {u"", u"", true},
        {u"", u"a", false},
        {u"a?c", u"abc", true},
        {u"a?c", u"ac", false},
        {u"*pane*", u"private:resource/pane/x", true},
        {u"a*b*c", u"aXbYbZc", true},
        {u"a*b*c", u"aXbYbZ", false},
        {u"exact", u"exact", true},
        {u"exact", u"Exact", false},
        {u"**?", u"x", true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(WildCard(rtl::OUString(c.pPattern)).Matches(rtl::OUString(c.pString)), c.bMatch)
            << rtl::OUString(c.pPattern).toUtf8().getStr();
}
