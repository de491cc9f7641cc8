// The Adabas creation dialog's logic: what it proposes, what it accepts while the user types,
// and the request that the creator thread hands to the real Adabas driver (whose tools are the
// recording stand-ins of the driver's tests).

#include <adabasui/newdbstate.hxx>

#include "adabastest.hxx"

#include <osl/file.hxx>

using namespace adabastest;
using namespace adabasui;

namespace
{

// Gives each test its own DBCONFIG below the fixture's directory, so the database names that one
// test proposes are not found by the next. Tests that need short devspace paths set DBWORK
// themselves, before they call initialize().
class NewDbStateTest : public AdabasFixture
{
protected:
    void SetUp() override
    {
        AdabasFixture::SetUp();
        config_ = dir + "/cfg";
        ::setenv("DBCONFIG", config_.c_str(), 1);
    }

    // Returns a state that passes recheck() as it stands: initialize() supplies the database name,
    // the paths and the control user, and only the user name and one password are added. One
    // password is enough because the control and domain passwords follow it until they get their
    // own.
    ONewDbState ready()
    {
        ONewDbState s;
        std::vector<NewDbMessage> messages;
        s.initialize(messages);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a state, so a failure here is only recorded.
        EXPECT_TRUE(messages.empty());
        s.aUserName = u"admin";
        s.setPassword(PasswordKind::User, u"secret");
        return s;
    }

    std::string config_;
};

TEST(NewDbNames, KeepOnlyLettersDigitsAndUnderscore)
{
    // The last column tells whether something was dropped. An accented letter counts as foreign,
    // so three characters shrink to "t", while an empty name comes back unchanged and is not
    // reported.
    const std::tuple<const char16_t*, const char16_t*, bool> cases[] = {
        {u"SHOP_1", u"SHOP_1", false},
        {u"my db", u"mydb", true},
        {u"a-b.c;d", u"abcd", true},
        {u"\u00e9t\u00e9", u"t", true},
        {u"", u"", false}};
    for (const auto& [in, out, changed] : cases)
    {
        // Starts false for each case, so a result from the case before cannot pass for this one.
        bool bChanged = false;
        EXPECT_EQ(checkSQLName(in, bChanged), rtl::OUString(out));
        EXPECT_EQ(bChanged, changed);
    }
}

// The steps build on each other: the second state gets MYDB2 only because the first has already
// taken MYDB1 in the same config directory.
TEST_F(NewDbStateTest, ProposesANewNameAndItsDevspaces)
{
    // A short work directory keeps the proposed paths within the 40 characters.
    const quortest::TempDir aShort("adb");
    // A proposed file adds ten characters, as in "/MYDB1.sys", so the directory itself may take up
    // at most 30 of the 40.
    const std::string shortWork = aShort.file("w");
    ::setenv("DBWORK", shortWork.c_str(), 1);
    ONewDbState s;
    std::vector<NewDbMessage> messages;
    s.initialize(messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(utf8(s.aDatabaseNameText), "MYDB1");
    // The proposed name has an entry in the config directory by now, before any database is
    // created; a second state on the same DBCONFIG therefore moves on to the next number.
    EXPECT_TRUE(fs::exists(config_ + "/config/MYDB1"));
    EXPECT_EQ(utf8(s.aSysDevSpacePath), shortWork + "/MYDB1.sys");
    EXPECT_EQ(utf8(s.aTransactionLogPath), shortWork + "/MYDB1.trs");
    EXPECT_EQ(utf8(s.aDataDevSpacePath), shortWork + "/MYDB1.dat");
    EXPECT_EQ(utf8(s.aControlUserName), "CONTROL");

    // The next dialog proposes another name; an existing one is refused when typed.
    ONewDbState next;
    next.initialize(messages);
    EXPECT_EQ(utf8(next.aDatabaseNameText), "MYDB2");
    ASSERT_TRUE(next.databaseNameChanged(u"MYDB1").has_value());
    // A refused name leaves the state without a database name instead of keeping the previous
    // proposal, and recheck() does not enable OK without one.
    EXPECT_TRUE(next.getDatabaseName().isEmpty());
    EXPECT_FALSE(next.databaseNameChanged(u"SHOP").has_value());
    EXPECT_EQ(utf8(next.getDatabaseName()), "SHOP");
    fs::remove_all(shortWork);

    // Paths longer than 40 characters are not proposed at all.
    ::setenv("DBWORK", (dir + "/a-rather-long-work-directory").c_str(), 1);
    ONewDbState longer;
    // Makes the count below independent of what next.initialize() may have left in the vector.
    messages.clear();
    longer.initialize(messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].eId, NewDbResource::ErrorPathsTooLong);
    // The subdirectory and the file name come to 29 + 10 = 39 characters, so with the fixture's
    // directory in front the limit is passed. The paths then stay empty and are not cut to fit.
    EXPECT_TRUE(longer.aSysDevSpacePath.isEmpty());
    EXPECT_TRUE(longer.aDataDevSpacePath.isEmpty());

    // Without DBWORK and DBCONFIG both fall back to DBROOT.
    ::unsetenv("DBWORK");
    ::unsetenv("DBCONFIG");
    ONewDbState fallback;
    fallback.initialize(messages);
    rtl::OUString rootURL;
    // Both getters return file URLs with a closing slash, so the system path of DBROOT is
    // converted before it is compared.
    osl::FileBase::getFileURLFromSystemPath(ou(root), rootURL);
    EXPECT_EQ(fallback.getWorkDirectory(), rootURL + u"/");
    EXPECT_EQ(fallback.getConfigDirectory(), rootURL + u"/");
}

TEST_F(NewDbStateTest, PasswordsAreCheckedUpperCasedAndShared)
{
    ONewDbState s;
    // An empty password and one with a space are refused with the same message; a password that is
    // accepted yields no message at all.
    EXPECT_EQ(s.setPassword(PasswordKind::User, u"")->eId, NewDbResource::ErrorBadPassword);
    EXPECT_EQ(s.setPassword(PasswordKind::User, u"two words")->eId,
              NewDbResource::ErrorBadPassword);
    EXPECT_FALSE(s.setPassword(PasswordKind::User, u"secret").has_value());
    EXPECT_EQ(utf8(s.getUserPassword()), "SECRET");
    // Only the user's password was given. The domain and control passwords borrow it, in upper
    // case as well, and recheck() marks the two as copied rather than ready.
    EXPECT_EQ(utf8(s.getDomainPassword()), "SECRET");
    EXPECT_EQ(utf8(s.getControlPassword()), "SECRET");
    s.aUserName = u"admin";
    ONewDbState::Check c = s.recheck();
    EXPECT_EQ(c.eControlImage, NewDbResource::ImageCopied);
    EXPECT_EQ(c.eDomainImage, NewDbResource::ImageCopied);
    EXPECT_EQ(c.eUserImage, NewDbResource::ImageReady);

    s.setPassword(PasswordKind::Control, u"ctl");
    s.setPassword(PasswordKind::Domain, u"dom");
    // The user's password is changed last on purpose of the check: once control and domain have
    // their own, a later user password must not overwrite them.
    s.setPassword(PasswordKind::User, u"other");
    c = s.recheck();
    EXPECT_EQ(c.eControlImage, NewDbResource::ImageReady);
    EXPECT_EQ(c.eDomainImage, NewDbResource::ImageReady);
    EXPECT_EQ(utf8(s.getControlPassword()), "CTL");
    EXPECT_EQ(utf8(s.getDomainPassword()), "DOM");
}

// Each case starts from a complete state and spoils one entry. The first case spoils nothing and
// so proves that a disabled OK in the others comes from the spoiled entry alone.
TEST_F(NewDbStateTest, OkNeedsEveryEntry)
{
    struct Case
    {
        const char* what;
        std::function<void(ONewDbState&)> spoil;
    };
    const Case cases[] = {
        {"nothing missing", [](ONewDbState&) {}},
        {"no user", [](ONewDbState& s) { s.aUserName = rtl::OUString(); }},
        {"no control user", [](ONewDbState& s) { s.aControlUserName = rtl::OUString(); }},
        {"a path missing", [](ONewDbState& s) { s.aDataDevSpacePath = rtl::OUString(); }},
        {"two equal paths", [](ONewDbState& s) { s.aDataDevSpacePath = s.aSysDevSpacePath; }},
        {"no database name", [](ONewDbState& s) { s.databaseNameChanged(u""); }},
    };
    for (const Case& c : cases)
    {
        ONewDbState s = ready();
        c.spoil(s);
        // The label doubles as the expected result: only the case named exactly "nothing missing"
        // may enable OK, so that text has to match the table.
        EXPECT_EQ(s.recheck().bOkEnabled, std::string(c.what) == "nothing missing") << c.what;
    }

    ONewDbState s = ready();
    // CONTROL is the control user that initialize() proposes, so both users now have the same
    // name.
    s.aUserName = u"CONTROL";
    EXPECT_EQ(s.checkForCreation()->eId, NewDbResource::ErrorSameUser);
    s = ready();
    s.aTransactionLogPath = rtl::OUString();
    std::optional<NewDbMessage> m = s.checkForCreation();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->eId, NewDbResource::ErrorMissingPath);
    // The message carries the name of the missing devspace, which is put into the text in place of
    // the placeholder.
    EXPECT_EQ(utf8(m->aValue), "TRANSACTIONLOG");
    s = ready();
    // One character over the limit. The message reports the limit, 40, and not the length that was
    // found.
    s.aSysDevSpacePath = ou(std::string(41, 'x'));
    m = s.checkForCreation();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->eId, NewDbResource::InfoPathTooLong);
    EXPECT_EQ(utf8(m->aValue), "40");
}

// The request goes through the creator thread to the real driver, which creates the
// database with the tools.
TEST_F(NewDbStateTest, RequestCreatesTheDatabaseThroughTheDriver)
{
    const quortest::TempDir aShort("adc");
    const std::string shortWork = aShort.file("w");
    ::setenv("DBWORK", shortWork.c_str(), 1);
    ONewDbState s = ready();
    // The devspace paths were proposed for MYDB1 and do not follow the new name, which is why the
    // files checked below are still called MYDB1.
    s.aDatabaseNameText = u"shop";
    s.databaseNameChanged(u"shop");
    // The window's fields start at 10 for both sizes, but the state accepts 1, which keeps the
    // files small.
    s.nDataSize = 1;
    s.nLogSize = 1;
    s.nCacheSize = 4;
    ASSERT_TRUE(s.recheck().bOkEnabled);
    ASSERT_FALSE(s.checkForCreation().has_value());
    orv::Sequence<beans::PropertyValue> request = s.buildRequest();
    const char* const order[] = {"ControlUser",     "ControlPassword", "User",
                                 "Password",        "DomainPassword",  "CacheSize",
                                 "DatabaseName",    "DataDevSpace",    "SYSDEVSPACE",
                                 "TRANSACTION_LOG", "DataDevSize",     "LogDevSize"};
    // The names are compared by position, so the order of the request is fixed along with its
    // contents. The length must be right before the loop may index up to 11.
    ASSERT_EQ(request.getLength(), 12);
    for (sal_Int32 i = 0; i < 12; ++i)
        EXPECT_EQ(utf8(request[i].Name), order[i]);

    openOffice();
    ODatabaseCreator creator(orv::Reference<qdbcxapi::XCreateCatalog>(driver, orv::QUERY_THROW),
                             request);
    // A plain bool is enough, although the creator's thread sets it: it is read only after join(),
    // when that thread has ended.
    bool ended = false;
    creator.setTerminateHandler([&ended] { ended = true; });
    ASSERT_TRUE(creator.create());
    creator.join();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(creator.getError().has_value()) << utf8(*creator.getError());

    // One megabyte is 256 pages: the data devspace has 128 steps of 8192 bytes.
    EXPECT_EQ(fs::file_size(shortWork + "/MYDB1.dat"), 128u * 8192u);
    EXPECT_EQ(fs::file_size(shortWork + "/MYDB1.trs"), 128u * 8192u);
    // The system devspace has a fixed size of two steps; the request has entries for the data and
    // log sizes only.
    EXPECT_EQ(fs::file_size(shortWork + "/MYDB1.sys"), 2u * 8192u);
    const std::vector<std::string> r = runs();
    // Stops the test before the first two runs are indexed if the driver recorded fewer.
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0], "x_cons|SHOP|stop");
    EXPECT_EQ(r[1], "x_param|-d|SHOP|-u|CONTROL|BINIT");
    // The cache size is given in megabytes and handed on in pages: 4 * 256 = 1024.
    EXPECT_NE(std::find(r.begin(), r.end(), "putparam|SHOP|DATA_CACHE_PAGES|1024"), r.end());
    // The password is not among the arguments in r[1] and is looked up in the run's details. It is
    // the control user's, which was copied from "secret" and upper-cased.
    EXPECT_EQ(runDetails()[1][1], "SECRET~~");
}

// The state is never initialized, so its request names no database. create() still succeeds,
// because it only starts the thread; the driver's refusal shows up in getError() after join(). No
// terminate handler is set, so the creator has to manage without one.
TEST_F(NewDbStateTest, CreatorKeepsTheDriversError)
{
    openOffice();
    ONewDbState s;
    ODatabaseCreator creator(orv::Reference<qdbcxapi::XCreateCatalog>(driver, orv::QUERY_THROW),
                             s.buildRequest());
    ASSERT_TRUE(creator.create());
    creator.join();
    ASSERT_TRUE(creator.getError().has_value());
    EXPECT_NE(utf8(*creator.getError()).find("database name"), std::string::npos)
        << utf8(*creator.getError());
}

} // namespace
