#include "tempdir.hxx"

#include <basetools/config.hxx>
#include <basetools/date.hxx>
#include <basetools/ref.hxx>
#include <basetools/urlhistory.hxx>
#include <basetools/urlobj.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TEST(Date, CalendarQueries)
{
    struct Case
    {
        Date date;
        DayOfWeek dow;
        sal_uInt16 dayOfYear;
        sal_uInt16 isoWeek;    // Monday start, first week has 4 days
        sal_uInt16 sundayWeek; // Sunday start, first week has 4 days
    } const cases[] = {
        {Date(1, 1, 2021), FRIDAY, 1, 53, 53}, // belongs to the last week of 2020
        {Date(4, 1, 2021), MONDAY, 4, 1, 1},
        {Date(31, 12, 2024), TUESDAY, 366, 1, 1}, // leap year; in week 1 of 2025 either way
        {Date(29, 2, 2000), TUESDAY, 60, 9, 9},
        {Date(3, 1, 2021), SUNDAY, 3, 53, 1},
        {Date(28, 12, 2026), MONDAY, 362, 53, 52},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.date.IsValid()) << c.date;
        EXPECT_EQ(c.date.GetDayOfWeek(), c.dow) << c.date;
        EXPECT_EQ(c.date.GetDayOfYear(), c.dayOfYear) << c.date;
        EXPECT_EQ(c.date.GetWeekOfYear(MONDAY, 4), c.isoWeek) << c.date;
        EXPECT_EQ(c.date.GetWeekOfYear(SUNDAY, 4), c.sundayWeek) << c.date;
    }
    EXPECT_FALSE(Date(29, 2, 1900).IsValid());
    EXPECT_FALSE(Date(0, 1, 2000).IsValid());
    EXPECT_FALSE(Date(1, 13, 2000).IsValid());
    EXPECT_EQ(Date(15, 3, 2024).GetDate(), 20240315u);
}

TEST(Date, DayArithmeticCrossesMonthsAndYears)
{
    EXPECT_EQ(Date(31, 12, 1999) + 1, Date(1, 1, 2000));
    EXPECT_EQ(Date(1, 3, 2024) - 1, Date(29, 2, 2024));
    EXPECT_EQ(Date(1, 1, 2025) - Date(1, 1, 2024), 366);
    EXPECT_EQ(Date::FromDayNumber(Date(17, 8, 1969).GetDayNumber()), Date(17, 8, 1969));
}

TEST(Time, EncodingAndMilliseconds)
{
    Time t(13, 5, 9, 42);
    EXPECT_EQ(t.GetTime(), 13050942);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMin(), 5);
    EXPECT_EQ(t.GetSec(), 9);
    EXPECT_EQ(t.Get100Sec(), 42);
    EXPECT_EQ(t.GetMSFromTime(), ((13 * 60 + 5) * 60 + 9) * 1000 + 420);
    Time carried(0, 59, 59, 100);
    EXPECT_EQ(carried, Time(1, 0, 0, 0));
    Time back(Time::EMPTY);
    back.MakeTimeFromMS(-90061010);
    EXPECT_EQ(back.GetTime(), -25010101);
    EXPECT_EQ(back.GetHour(), 25);

    // The current time is a valid time of day.
    Time now;
    EXPECT_LT(now.GetHour(), 24);
    EXPECT_TRUE(Date().IsValid());
}

TEST(Config, ReadsGroupsAndKeysInFileOrderAndWritesBack)
{
    const quortest::TempDir aDir("basetools-cfg");
    const std::filesystem::path& dir = aDir.path();
    const std::filesystem::path file = dir / "t.inf";
    std::ofstream(file) << "[dBase III]\r\nNDX1=a.ndx\r\nndx2 = b.ndx\r\n\r\n[other]\nk=v\n";
    {
        Config cfg(rtl::OUString::fromUtf8(file.string()));
        EXPECT_EQ(cfg.GetGroupCount(), 2);
        cfg.SetGroup("dbase iii"); // names ignore ASCII case
        ASSERT_EQ(cfg.GetKeyCount(), 2);
        EXPECT_EQ(cfg.GetKeyName(0), rtl::OString("NDX1"));
        EXPECT_EQ(cfg.ReadKey(sal_uInt16(1)), rtl::OString("b.ndx"));
        EXPECT_EQ(cfg.ReadKey("NDX2"), rtl::OString("b.ndx"));
        EXPECT_EQ(cfg.ReadKey("NDX9", "none"), rtl::OString("none"));
        cfg.WriteKey("NDX3", "c.ndx");
        cfg.DeleteKey("NDX1");
        cfg.SetGroup("new");
        cfg.WriteKey("x", "line\nbreak");
        EXPECT_TRUE(cfg.Flush());
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "[dBase III]\nndx2=b.ndx\nNDX3=c.ndx\n\n[other]\nk=v\n\n[new]\nx=line break\n");

    // A missing file reads as empty and is not created by reading.
    Config missing(rtl::OUString::fromUtf8((dir / "none.inf").string()));
    missing.SetGroup("dBase III");
    EXPECT_EQ(missing.GetKeyCount(), 0);
}

TEST(Config, ReadsAFileOfManyGroupsAndKeys)
{
    // 300,000 groups of one key each, then one group of 300,000 keys, then the first groups
    // opened again under other cases. Finding each name by a scan would take minutes here.
    const quortest::TempDir aDir("basetools-cfg");
    const std::filesystem::path& dir = aDir.path();
    const std::filesystem::path file = dir / "many.inf";
    {
        std::ofstream out(file);
        for (int i = 0; i < 300000; ++i)
            out << "[g" << i << "]\nk=" << i << "\n";
        out << "[wide]\n";
        for (int i = 0; i < 300000; ++i)
            out << "key" << i << '=' << i << "\n";
        out << "[G0]\nK=again\n[G1]\nother=new\n";
    }
    {
        Config cfg(rtl::OUString::fromUtf8(file.string()));
        EXPECT_TRUE(cfg.HasGroup("G299999"));
        EXPECT_FALSE(cfg.HasGroup("g300000"));
        EXPECT_EQ(cfg.GetGroupName(2), rtl::OString("g2"));
        cfg.SetGroup("g0");
        ASSERT_EQ(cfg.GetKeyCount(), 1);
        EXPECT_EQ(cfg.ReadKey("k"), rtl::OString("again"));
        cfg.SetGroup("g1");
        ASSERT_EQ(cfg.GetKeyCount(), 2);
        EXPECT_EQ(cfg.GetKeyName(1), rtl::OString("other"));
        cfg.SetGroup("WIDE");
        EXPECT_EQ(cfg.ReadKey("KEY299999"), rtl::OString("299999"));
        EXPECT_EQ(cfg.GetKeyName(40000), rtl::OString("key40000"));

        // Deleting renumbers what follows, so names still find their own entries.
        cfg.DeleteGroup("g0");
        cfg.DeleteKey("key0");
        EXPECT_EQ(cfg.GetGroupName(0), rtl::OString("g1"));
        EXPECT_EQ(cfg.GetKeyName(0), rtl::OString("key1"));
        EXPECT_EQ(cfg.ReadKey("key299999"), rtl::OString("299999"));
        cfg.SetGroup("g299999");
        EXPECT_EQ(cfg.ReadKey("k"), rtl::OString("299999"));
        cfg.SetGroup("g0");
        cfg.WriteKey("k", "back");
        EXPECT_TRUE(cfg.Flush());
    }
    Config again(rtl::OUString::fromUtf8(file.string()));
    EXPECT_EQ(again.GetGroupName(0), rtl::OString("g1"));
    again.SetGroup("g0");
    EXPECT_EQ(again.ReadKey("k"), rtl::OString("back"));
    again.SetGroup("wide");
    EXPECT_EQ(again.ReadKey("key0", "gone"), rtl::OString("gone"));
    EXPECT_EQ(again.ReadKey("key1"), rtl::OString("1"));
}

TEST(INetURLObject, FileUrlsPathsAndExtensions)
{
    INetURLObject url(rtl::OUString(u"file:///tmp/my%20data/table.dbf"));
    ASSERT_FALSE(url.HasError());
    EXPECT_EQ(url.GetProtocol(), INET_PROT_FILE);
    EXPECT_EQ(url.getExtension(), rtl::OUString(u"dbf"));
    EXPECT_EQ(url.getBase(), rtl::OUString(u"table"));
    EXPECT_EQ(url.getFSysPath(), rtl::OUString(u"/tmp/my data/table.dbf"));
    EXPECT_EQ(url.getSegmentCount(), 3);
    EXPECT_EQ(url.getName(1), rtl::OUString(u"my data"));
    url.setExtension(rtl::OUString(u"inf"));
    EXPECT_EQ(url.GetMainURL(), rtl::OUString(u"file:///tmp/my%20data/table.inf"));
    url.removeSegment();
    url.Append(rtl::OUString(u"a/b \u00e4.ndx"));
    EXPECT_EQ(url.GetMainURL(), rtl::OUString(u"file:///tmp/my%20data/a%2Fb%20%C3%A4.ndx"));
    EXPECT_EQ(url.GetLastName(), rtl::OUString(u"a/b \u00e4.ndx"));

    INetURLObject smart(rtl::OUString(u"/home/u/x y.dbf"), INET_PROT_FILE);
    EXPECT_EQ(smart.GetMainURL(), rtl::OUString(u"file:///home/u/x%20y.dbf"));

    INetURLObject withPass(rtl::OUString(u"ftp://user:secret@host/dir/f.txt#part"));
    EXPECT_EQ(withPass.GetURLNoPass(), rtl::OUString(u"ftp://user@host/dir/f.txt#part"));
    EXPECT_EQ(withPass.GetMainURL(), rtl::OUString(u"ftp://user:secret@host/dir/f.txt"));
    EXPECT_EQ(withPass.GetHost(), rtl::OUString(u"host"));
    EXPECT_EQ(withPass.GetMark(), rtl::OUString(u"part"));

    for (const char16_t* bad :
         {u"", u"no scheme", u"file://otherhost/x", u"file:relative", u"1abc:x"})
        EXPECT_TRUE(INetURLObject(rtl::OUString(bad)).HasError()) << rtl::OUString(bad);
}

namespace
{
struct Page : public QvRefBase
{
    int* pDeleted;
    bool bRecycle = false;
    int nRecycled = 0;
    explicit Page(int* deleted) : pDeleted(deleted) {}
    ~Page() override { ++*pDeleted; }
    void QueryDelete() override
    {
        if (bRecycle)
            ++nRecycled;
        else
            QvRefBase::QueryDelete();
    }
};
} // namespace

TEST(QvRefBase, LastReleaseRunsQueryDelete)
{
    int deleted = 0;
    {
        tools::QvRef<Page> a(new Page(&deleted));
        tools::QvRef<Page> b = a;
        EXPECT_EQ(a->GetRefCount(), 2u);
        a.clear();
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);

    Page* kept = new Page(&deleted);
    kept->bRecycle = true;
    {
        tools::QvRef<Page> r(kept);
    }
    EXPECT_EQ(kept->nRecycled, 1);
    EXPECT_EQ(deleted, 1);
    kept->bRecycle = false;
    kept->AddRef();
    kept->ReleaseRef();
    EXPECT_EQ(deleted, 2);
}

TEST(INetURLObjectTest, SetPassPutsThePasswordIntoTheUserInformation)
{
    INetURLObject withUser(rtl::OUString(u"ftp://anna@files.example.org/db/stock.odb"));
    EXPECT_TRUE(withUser.SetPass(rtl::OUString(u"s3 cret")));
    EXPECT_EQ(withUser.GetMainURL(),
              rtl::OUString(u"ftp://anna:s3%20cret@files.example.org/db/stock.odb"));
    EXPECT_EQ(withUser.GetURLNoPass(), rtl::OUString(u"ftp://anna@files.example.org/db/stock.odb"));
    // A password already there is replaced.
    EXPECT_TRUE(withUser.SetPass(rtl::OUString(u"new")));
    EXPECT_EQ(withUser.GetMainURL(),
              rtl::OUString(u"ftp://anna:new@files.example.org/db/stock.odb"));

    INetURLObject noUser(rtl::OUString(u"http://example.org/a.odb"));
    EXPECT_TRUE(noUser.SetPass(rtl::OUString(u"pw")));
    EXPECT_EQ(noUser.GetMainURL(), rtl::OUString(u"http://:pw@example.org/a.odb"));

    INetURLObject file(rtl::OUString(u"file:///tmp/a.odb"));
    EXPECT_FALSE(file.SetPass(rtl::OUString(u"pw")));
    EXPECT_EQ(file.GetMainURL(), rtl::OUString(u"file:///tmp/a.odb"));
}

// An opened URL counts as visited with any fragment; other protocols are never kept.
TEST(INetURLHistory, KeepsOpenedUrlsWithoutTheirFragment)
{
    INetURLHistory& rHistory = INetURLHistory::GetOrCreate();
    const INetURLObject aDeck(rtl::OUString(u"file:///tmp/history-test/deck.odp"));
    EXPECT_FALSE(rHistory.QueryUrl(aDeck));
    rHistory.PutUrl(INetURLObject(rtl::OUString(u"file:///tmp/history-test/deck.odp#Slide2")));
    EXPECT_TRUE(rHistory.QueryUrl(aDeck));
    EXPECT_TRUE(
        rHistory.QueryUrl(INetURLObject(rtl::OUString(u"file:///tmp/history-test/deck.odp#x"))));
    EXPECT_FALSE(
        rHistory.QueryUrl(INetURLObject(rtl::OUString(u"file:///tmp/history-test/other.odp"))));
    const INetURLObject aMail(rtl::OUString(u"mailto:someone@example.org"));
    rHistory.PutUrl(aMail);
    EXPECT_FALSE(rHistory.QueryUrl(aMail));
    rHistory.PutUrl(INetURLObject(rtl::OUString(u"https://example.org/a")));
    EXPECT_TRUE(rHistory.QueryUrl(INetURLObject(rtl::OUString(u"https://example.org/a"))));
}
