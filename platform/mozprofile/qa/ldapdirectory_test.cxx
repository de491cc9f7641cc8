// LDAP directories: query trees as search filters (values escaped so that none changes the
// filter), and the cards a slapd the test starts gives, compared with ldapsearch's answers to
// the same filters.
#include <mozprofile/abthread.hxx>
#include <mozprofile/ldapdirectory.hxx>

#include <gtest/gtest.h>

#include "ldaptestserver.hxx"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace
{
using namespace mozprofile;
using C = ConditionCode;

// The entries go from the base downwards, because a parent must exist before its children, and
// blank lines separate them. A double colon marks a value in base64, needed here for text that is
// not ASCII. The entries differ on purpose: only ada has a description, only ada and grace have
// givenName and l, and the sn of star consists largely of characters with a meaning in filters.
const char LDIF[] =
    "dn: dc=example,dc=org\nobjectClass: dcObject\nobjectClass: organization\n"
    "o: Example\ndc: example\n\n"
    "dn: ou=people,dc=example,dc=org\nobjectClass: organizationalUnit\nou: people\n\n"
    "dn: uid=ada,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
    "uid: ada\ncn: Ada Lovelace\ngivenName: Ada\nsn: Lovelace\n"
    "mail: ada@example.org\nl: London\ndescription: mathematician\n\n"
    "dn: uid=grace,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
    "uid: grace\ncn: Grace Hopper\ngivenName: Grace\nsn: Hopper\n"
    "mail: grace@navy.example\nl: Arlington\ntelephoneNumber: +1 555 0100\n\n"
    // "Émilie du Châtelet", "du Châtelet"
    "dn: uid=emilie,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
    "uid: emilie\ncn:: w4ltaWxpZSBkdSBDaMOidGVsZXQ=\nsn:: ZHUgQ2jDonRlbGV0\n"
    "mail: emilie@example.fr\n\n"
    "dn: uid=star,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
    "uid: star\ncn: Star\nsn: a*(b)\\c\nmail: star@example.org\n\n"
    "dn: uid=hedy,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
    "uid: hedy\ncn: Hedy Lamarr\nsn: Lamarr\nmail: hedy@example.org\n\n"
    // No mail: no card of the directory.
    "dn: uid=nomail,ou=people,dc=example,dc=org\nobjectClass: inetOrgPerson\n"
    "uid: nomail\ncn: No Mail\nsn: Lovelace\n";

// Compares only the filter text, so no server is needed. A special character becomes a backslash
// and its two hex digits, for example * becomes \2a and ( becomes \28. The value with a zero byte
// is built with its length, since the literal alone would end at "x".
TEST(LdapFilter, ValuesAreEscapedAndFieldsBecomeAttributes)
{
    // A negative condition also asks for the attribute to be present: (!(givenName=Ada)) alone
    // would match entries without any givenName. Every entry has an objectClass, so
    // (objectClass=*) serves as "all" and its negation as "none". Empty values get such forms too:
    // containing "" means having the field, and equal to "" matches nothing.
    const struct
    {
        QueryNode aNode;
        const char* pFilter; // nullptr: none
    } aCases[] = {
        {QueryNode::condition("LastName", C::Is, "Hopper"), "(sn=Hopper)"},
        {QueryNode::condition("LastName", C::Is, "a*(b)\\c"), "(sn=a\\2a\\28b\\29\\5cc)"},
        {QueryNode::condition("LastName", C::Is, std::string("x\0y", 3)), "(sn=x\\00y)"},
        {QueryNode::condition("LastName", C::Is, "*)(objectClass=*"),
         "(sn=\\2a\\29\\28objectClass=\\2a)"},
        {QueryNode::condition("DisplayName", C::Is, "Émilie"), "(cn=Émilie)"},
        {QueryNode::condition("LastName", C::Is, ""), "(!(objectClass=*))"},
        {QueryNode::condition("LastName", C::IsNot, ""), "(sn=*)"},
        {QueryNode::condition("FirstName", C::IsNot, "Ada"), "(&(givenName=*)(!(givenName=Ada)))"},
        {QueryNode::condition("WorkCity", C::Contains, "o*"), "(l=*o\\2a*)"},
        {QueryNode::condition("WorkCity", C::Contains, ""), "(l=*)"},
        {QueryNode::condition("Notes", C::DoesNotContain, "math"),
         "(&(description=*)(!(description=*math*)))"},
        {QueryNode::condition("Notes", C::DoesNotContain, ""), "(!(objectClass=*))"},
        {QueryNode::condition("PrimaryEmail", C::BeginsWith, "a("), "(mail=a\\28*)"},
        {QueryNode::condition("PrimaryEmail", C::EndsWith, ".org"), "(mail=*.org)"},
        {QueryNode::condition("WorkPhone", C::Exists), "(telephoneNumber=*)"},
        {QueryNode::condition("Company", C::DoesNotExist), "(!(o=*))"},
        {QueryNode::condition("LastName", C::SoundsLike, "Hoper"), "(sn~=Hoper)"},
        // A field no attribute holds is missing from every card.
        {QueryNode::condition("NickName", C::Is, "x"), "(!(objectClass=*))"},
        {QueryNode::condition("HomeCountry", C::DoesNotExist), "(objectClass=*)"},
        {QueryNode::condition(WHOLE_CARD, C::Exists), "(objectClass=*)"},
        {QueryNode::expression(BooleanOperation::Or), "(!(objectClass=*))"},
        {QueryNode::expression(
             BooleanOperation::Or,
             {QueryNode::expression(BooleanOperation::And,
                                    {QueryNode::condition("FirstName", C::Is, "Ada"),
                                     QueryNode::condition("WorkCity", C::Exists)}),
              QueryNode::condition("LastName", C::BeginsWith, "du ")}),
         "(|(&(givenName=Ada)(l=*))(sn=du *))"},
        {QueryNode::condition("LastName", C::RegExp, "L.*"), nullptr},
        {QueryNode::expression(BooleanOperation::And,
                               {QueryNode::condition("LastName", C::Is, "x"),
                                QueryNode::condition("LastName", C::RegExp, "L.*")}),
         nullptr},
    };
    for (const auto& c : aCases)
    {
        // One condition that no filter can express leaves the whole tree without a filter.
        // Dropping just that part from an And would find too many cards.
        const std::optional<std::string> aFilter = ldapFilterOf(c.aNode);
        // Both sides use the same text for "no filter", so a missing one is compared like any
        // other value and a null pointer never reaches the comparison.
        EXPECT_EQ(aFilter.value_or("(none)"), c.pFilter ? c.pFilter : "(none)");
    }
}

TEST(LdapPreferences, TheServersKeyHoldsTheBindNameAndSslButNeverThePassword)
{
    const struct
    {
        const char* pHost;
        const char* pBindDn;
        bool bUseSsl;
        const char* pKey;
        bool bHasName;
    } aCases[] = {
        {"ldap.example.org", "cn=reader,dc=example,dc=org", true, "ldap_2.servers.ldap_example_org",
         true},
        {"127.0.0.1", "", false, "ldap_2.servers.127_0_0_1", false},
        {"host-1_a", "cn=x", false, "ldap_2.servers.host-1_a", true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pHost);
        EXPECT_EQ(ldapPreferencesKey(c.pHost), c.pKey);
        // New preferences for each case, so that no entry of the case before can satisfy a check.
        Preferences aPreferences{std::string()};
        LdapSettings aSettings;
        aSettings.aHost = c.pHost;
        aSettings.aBindDn = c.pBindDn;
        // The password is set in each case, so the check on ".auth.pwd" shows that it is held back
        // and not merely absent.
        aSettings.aPassword = "se(cr)et";
        aSettings.bUseSsl = c.bUseSsl;
        EXPECT_EQ(setupLdapPreferences(aPreferences, aSettings), NsResult::Ok);
        const std::string aKey = c.pKey;
        std::string aName;
        EXPECT_EQ(aPreferences.getCharPref(aKey + ".auth.dn", aName) == NsResult::Ok, c.bHasName);
        // When there is no bind name the preference is missing, and the failed read must leave
        // aName empty.
        EXPECT_EQ(aName, c.bHasName ? c.pBindDn : "");
        EXPECT_FALSE(aPreferences.hasPref(aKey + ".auth.pwd"));
        // UseSSL is written only when it is true. A reader must take a missing entry as false,
        // which is why bSsl starts that way.
        bool bSsl = false;
        EXPECT_EQ(aPreferences.getBoolPref(aKey + ".UseSSL", bSsl) == NsResult::Ok, c.bUseSsl);
        EXPECT_EQ(bSsl, c.bUseSsl);
    }
    // A read-only book's limit: the one set, else its preference, else 100.
    Preferences aPreferences{std::string()};
    // A limit of -1 means that none was set for the book, and nothing is in the preferences yet.
    EXPECT_EQ(readOnlyBookMaxHits(aPreferences, "LDAP Directory", -1), 100);
    EXPECT_EQ(readOnlyBookMaxHits(aPreferences, "LDAP Directory", 7), 7);
    // The key is built from the book's name, spaces included, so this entry has no effect on the
    // book "Other" below.
    aPreferences.setIntPref("ldap_2.servers.LDAP Directory.maxHits", 3);
    EXPECT_EQ(readOnlyBookMaxHits(aPreferences, "LDAP Directory", -1), 3);
    EXPECT_EQ(readOnlyBookMaxHits(aPreferences, "Other", -1), 100);
    // Zero counts as a limit that was set: it wins over the 3 in the preferences.
    EXPECT_EQ(readOnlyBookMaxHits(aPreferences, "LDAP Directory", 0), 0);
}

// Collects an LDAP query's matches (their mail addresses) and its end.
class LdapMatchCollector : public QueryResultListener
{
public:
    // Queries deliver from the address book thread, so the state is changed under the lock. at()
    // throws if a card has no PrimaryEmail, which relies on the directory giving only entries with
    // a mail address.
    void onQueryItem(QueryResultType eType, const Card* pCard) override
    {
        std::lock_guard aGuard(m_aMutex);
        if (eType == QueryResultType::Match)
            m_aMails.push_back(pCard->aProperties.at("PrimaryEmail"));
        else
            m_eEnd = eType;
        m_aDone.notify_all();
    }
    // Blocks until something other than a match has been delivered. An end that came before the
    // call is found by the first check of the condition.
    QueryResultType waitForEnd()
    {
        std::unique_lock aGuard(m_aMutex);
        m_aDone.wait(aGuard, [this] { return m_eEnd != QueryResultType::Match; });
        return m_eEnd;
    }
    // Filled under the mutex but read without it, so read it only after waitForEnd. The order is
    // the one in which the server gave the entries.
    std::vector<std::string> m_aMails;

private:
    std::mutex m_aMutex;
    std::condition_variable m_aDone;
    // Match means that no end has come yet, as onQueryItem never stores it here.
    QueryResultType m_eEnd = QueryResultType::Match;
};

class LdapDirectoryTest : public ::testing::Test
{
protected:
    // gtest makes a new fixture for each test, so each starts its own server and may stop or
    // restart it without harm to the others. start returns the reason for a failure, or an empty
    // text. The settings name no bind DN, so tests that use them unchanged bind anonymously.
    void SetUp() override
    {
        const std::string aWhy = m_aServer.start(LDIF);
        ASSERT_EQ(aWhy, "");
        m_aSettings.aHost = "127.0.0.1";
        m_aSettings.nPort = m_aServer.port();
        m_aSettings.aBaseDn = quortest::LdapTestServer::SUFFIX;
    }

    // Takes the vector by value so that the caller's order stays as it was. LDAP promises no order
    // for the entries it returns, so both sides of a comparison are sorted first.
    static std::vector<std::string> sorted(std::vector<std::string> aValues)
    {
        std::sort(aValues.begin(), aValues.end());
        return aValues;
    }
    // Reduces cards to their addresses, which are unique in the test data and can stand for the
    // entries.
    static std::vector<std::string> mails(const std::vector<Card>& rCards)
    {
        std::vector<std::string> aMails;
        for (const Card& rCard : rCards)
            aMails.push_back(rCard.aProperties.at("PrimaryEmail"));
        return sorted(aMails);
    }
    // Adds the rule that a card needs a mail address, which the directory applies itself. A bare
    // (sn=Lovelace) would also find the entry nomail, and the comparison would fail. The filter is
    // put inside an And, so several filters in a row are accepted as well.
    std::vector<std::string> ldapsearchMails(const std::string& rFilter)
    {
        std::string aError;
        std::vector<std::string> aMails =
            m_aServer.searchValues("(&(mail=*)" + rFilter + ")", "mail", aError);
        EXPECT_EQ(aError, "") << rFilter;
        return sorted(aMails);
    }

    quortest::LdapTestServer m_aServer;
    LdapSettings m_aSettings;
};

TEST_F(LdapDirectoryTest, CardsAreTheEntriesLdapsearchFinds)
{
    // open returns null on failure and puts the reason into aError, which the assertions print.
    std::string aError;
    auto pDirectory = LdapDirectory::open(m_aSettings, aError);
    ASSERT_TRUE(pDirectory) << aError;
    // The filters are written by hand and not taken from ldapFilterOf, so an error in the
    // translation cannot appear on both sides and cancel out.
    const struct
    {
        QueryNode aNode;
        const char* pFilter; // written out for ldapsearch
    } aCases[] = {
        {QueryNode::condition(WHOLE_CARD, C::Exists), "(objectClass=*)"},
        {QueryNode::condition("LastName", C::Is, "Hopper"), "(sn=Hopper)"},
        // The server's matching rule for names ignores case.
        {QueryNode::condition("LastName", C::Is, "hopper"), "(sn=hopper)"},
        // Characters of the filter syntax match themselves.
        {QueryNode::condition("LastName", C::Is, "a*(b)\\c"), "(sn=a\\2a\\28b\\29\\5cc)"},
        {QueryNode::condition("LastName", C::Contains, "*(b)"), "(sn=*\\2a\\28b\\29*)"},
        {QueryNode::condition("LastName", C::Is, "*"), "(sn=\\2a)"},
        {QueryNode::condition("LastName", C::Is, "Lovelace)(mail=*"),
         "(sn=Lovelace\\29\\28mail=\\2a)"},
        {QueryNode::condition("LastName", C::BeginsWith, "du Ch"), "(sn=du Ch*)"},
        {QueryNode::condition("PrimaryEmail", C::EndsWith, "@example.org"), "(mail=*@example.org)"},
        {QueryNode::condition("WorkCity", C::DoesNotExist), "(!(l=*))"},
        // No entry keeps an empty value: none equals "", every one with the field differs.
        {QueryNode::condition("WorkCity", C::Is, ""), "(!(objectClass=*))"},
        {QueryNode::condition("WorkCity", C::IsNot, ""), "(l=*)"},
        {QueryNode::condition("WorkCity", C::IsNot, "London"), "(&(l=*)(!(l=London)))"},
        {QueryNode::condition("Notes", C::DoesNotContain, "math"),
         "(&(description=*)(!(description=*math*)))"},
        {QueryNode::expression(
             BooleanOperation::Or,
             {QueryNode::expression(BooleanOperation::And,
                                    {QueryNode::condition("FirstName", C::Is, "Grace"),
                                     QueryNode::condition("WorkPhone", C::Exists)}),
              QueryNode::condition("LastName", C::Is, "Lamarr")}),
         "(|(&(givenName=Grace)(telephoneNumber=*))(sn=Lamarr))"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pFilter);
        std::vector<Card> aCards;
        // The -1 asks for all matches; a limit would make the result depend on the server's order.
        ASSERT_TRUE(pDirectory->search(c.aNode, -1, aCards, aError)) << aError;
        EXPECT_EQ(mails(aCards), ldapsearchMails(c.pFilter));
    }
    // Unescaped, those values would have made filters that find cards.
    EXPECT_EQ(ldapsearchMails("(sn=*)").size(), 5u);
    // Put into the And of ldapsearchMails, this text becomes two conditions that ada's entry
    // fulfils. The escaped form in the table is a single surname that no entry has.
    EXPECT_EQ(ldapsearchMails("(sn=Lovelace)(mail=*)"),
              (std::vector<std::string>{"ada@example.org"}));

    // A card is the entry's DN and the fields of its attributes.
    std::vector<Card> aCards;
    // This entry has the base64 values, so it also shows that names arrive as UTF-8 text.
    ASSERT_TRUE(pDirectory->search(QueryNode::condition("PrimaryEmail", C::Is, "emilie@example.fr"),
                                   -1, aCards, aError));
    ASSERT_EQ(aCards.size(), 1u);
    EXPECT_EQ(aCards[0].aUid, "uid=emilie,ou=people,dc=example,dc=org");
    // The whole map is compared, so a surplus field would fail too. There is no FirstName because
    // the entry has no givenName, and uid and objectClass do not become fields.
    EXPECT_EQ(aCards[0].aProperties,
              (std::map<std::string, std::string>{{"DisplayName", "Émilie du Châtelet"},
                                                  {"LastName", "du Châtelet"},
                                                  {"PrimaryEmail", "emilie@example.fr"}}));
    // aCards still holds the card from the search above. A size of 2 and not 3 shows that the old
    // content is replaced, not added to.
    ASSERT_TRUE(pDirectory->cards(2, aCards, aError)) << aError;
    EXPECT_EQ(aCards.size(), 2u);
    // The regular expression has no filter, so the search is refused instead of returning cards
    // that were never tested against it.
    EXPECT_FALSE(
        pDirectory->search(QueryNode::condition("LastName", C::RegExp, "L.*"), -1, aCards, aError));
}

TEST_F(LdapDirectoryTest, QueriesRunOnTheAddressBookThread)
{
    bool bReady = false;
    ASSERT_TRUE(AddressBookThread::init(bReady));
    std::string aError;
    auto pDirectory = LdapDirectory::open(m_aSettings, aError);
    ASSERT_TRUE(pDirectory) << aError;
    // The query class takes an LDAP directory in the same way as a local address book.
    DirectoryQuery aQuery(pDirectory);
    auto pCollector = std::make_shared<LdapMatchCollector>();
    ASSERT_GT(
        aQuery.doQuery(QueryNode::condition("PrimaryEmail", C::EndsWith, ".org"), pCollector, -1),
        0);
    EXPECT_EQ(pCollector->waitForEnd(), QueryResultType::Complete);
    // The expected matches are ada, hedy and star. The addresses of grace and emilie end
    // differently.
    EXPECT_EQ(sorted(pCollector->m_aMails), ldapsearchMails("(mail=*.org)"));
    // What a filter cannot say ends the query with an error.
    auto pRefused = std::make_shared<LdapMatchCollector>();
    // The query still starts and gets a number. That the condition cannot be expressed is found
    // out later and reaches the listener as the end.
    ASSERT_GT(aQuery.doQuery(QueryNode::condition("LastName", C::RegExp, "L.*"), pRefused, -1), 0);
    EXPECT_EQ(pRefused->waitForEnd(), QueryResultType::Error);
    // A server gone since the bind is an error of each query, not a hang or a signal.
    m_aServer.stop();
    // The first query meets the connection that was bound before the stop, the later ones whatever
    // that failure left behind. All must end with an error, since without an end waitForEnd would
    // block the test.
    for (int i = 0; i < 3; ++i)
    {
        auto pGone = std::make_shared<LdapMatchCollector>();
        ASSERT_GT(aQuery.doQuery(QueryNode::condition(WHOLE_CARD, C::Exists), pGone, -1), 0);
        EXPECT_EQ(pGone->waitForEnd(), QueryResultType::Error);
    }
    // This fixture neither starts nor stops the thread, so the test that started it must also stop
    // it.
    AddressBookThread::term(true);
}

TEST_F(LdapDirectoryTest, ASearchAfterTheServerRestartedBindsAgain)
{
    // Bound with a name, so the search after the restart needs the password again; anonymous
    // too. The directory hands out its settings without the password.
    LdapSettings aBound = m_aSettings;
    // These settings give the directory a name and password to bind with, while the second
    // directory below uses none.
    aBound.aBindDn = quortest::LdapTestServer::ROOT_DN;
    aBound.aPassword = quortest::LdapTestServer::ROOT_PASSWORD;
    std::string aError;
    // Both connections are made before the first restart, so the searches below have to deal with
    // a connection that has been cut.
    std::shared_ptr<LdapDirectory> aDirectories[] = {LdapDirectory::open(aBound, aError),
                                                     LdapDirectory::open(m_aSettings, aError)};
    for (const auto& pDirectory : aDirectories)
    {
        ASSERT_TRUE(pDirectory) << aError;
        // The directory must still have the password internally for its new bind; only the
        // settings it hands out are without it.
        EXPECT_EQ(pDirectory->settings().aPassword, "");
    }
    const QueryNode aHopper = QueryNode::condition("LastName", C::Is, "Hopper");
    const std::vector<std::string> aExpected = ldapsearchMails("(sn=Hopper)");
    // Pins the expected result, so that two empty lists cannot count as agreement later on.
    ASSERT_EQ(aExpected, (std::vector<std::string>{"grace@navy.example"}));
    // The second round cuts a connection that was itself made by binding again, so recovery has to
    // work more than once.
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        SCOPED_TRACE(nRound);
        // The directories keep the host and port they were opened with, so the server has to come
        // back on the same port.
        ASSERT_EQ(m_aServer.restart(), "");
        for (const auto& pDirectory : aDirectories)
        {
            std::vector<Card> aCards;
            // The caller sees no error from the cut connection: a single call to search has to
            // bind again and give the full result.
            ASSERT_TRUE(pDirectory->search(aHopper, -1, aCards, aError)) << aError;
            EXPECT_EQ(mails(aCards), aExpected);
        }
    }
    // Down for good: the one new bind fails and says so; once it is back, searches work again.
    m_aServer.stop();
    std::vector<Card> aCards;
    // Here the new bind cannot succeed either, and search has to return with an error instead of
    // trying forever.
    EXPECT_FALSE(aDirectories[0]->search(aHopper, -1, aCards, aError));
    EXPECT_NE(aError.find("Can't contact LDAP server"), std::string::npos) << aError;
    // npos means that the text was not found: the password used for the failed bind must not
    // appear in the message.
    EXPECT_EQ(aError.find(quortest::LdapTestServer::ROOT_PASSWORD), std::string::npos) << aError;
    ASSERT_EQ(m_aServer.restart(), "");
    // The same object is used again, so a failed bind must not leave the directory unusable.
    ASSERT_TRUE(aDirectories[0]->search(aHopper, -1, aCards, aError)) << aError;
    EXPECT_EQ(mails(aCards), aExpected);
}

TEST_F(LdapDirectoryTest, UnusableServersAndBindsSayWhy)
{
    std::string aError;
    // A bind with the right password works; the password is in no message.
    LdapSettings aBound = m_aSettings;
    aBound.aBindDn = quortest::LdapTestServer::ROOT_DN;
    aBound.aPassword = quortest::LdapTestServer::ROOT_PASSWORD;
    EXPECT_TRUE(LdapDirectory::open(aBound, aError)) << aError;
    aBound.aPassword = "wrong-secret";
    // A rejected bind already fails open, so no directory with unusable credentials is handed out.
    // The test reuses aBound with only the password changed, which leaves that as the one possible
    // reason.
    EXPECT_FALSE(LdapDirectory::open(aBound, aError));
    EXPECT_NE(aError.find("Invalid credentials"), std::string::npos) << aError;
    EXPECT_EQ(aError.find("wrong-secret"), std::string::npos) << aError;

    LdapSettings aDown = m_aSettings;
    // Nothing listens on this port, so the connection is refused. The message has to name the
    // port, so that a reader can tell which server was meant.
    aDown.nPort = quortest::freeLoopbackPort();
    EXPECT_FALSE(LdapDirectory::open(aDown, aError));
    EXPECT_NE(aError.find("Can't contact LDAP server"), std::string::npos) << aError;
    EXPECT_NE(aError.find(std::to_string(aDown.nPort)), std::string::npos) << aError;

    // A host text that would reach into the URL is no host.
    for (const char* pHost : {"", "127.0.0.1/dc=x??sub?(cn=*)", "a b", "host?x"})
    {
        // Only the host differs from settings that work, so the host alone is the reason for the
        // failure. In an LDAP URL a slash starts the base DN and question marks separate the scope
        // and filter, so the second text would bring its own search along.
        LdapSettings aOdd = m_aSettings;
        aOdd.aHost = pHost;
        EXPECT_FALSE(LdapDirectory::open(aOdd, aError)) << pHost;
    }

    // A base the server does not hold is the search's error.
    LdapSettings aElsewhere = m_aSettings;
    // Opening binds but does not look at the base, so open succeeds here and the wrong name shows
    // only in the first search.
    aElsewhere.aBaseDn = "dc=nowhere,dc=test";
    auto pDirectory = LdapDirectory::open(aElsewhere, aError);
    ASSERT_TRUE(pDirectory) << aError;
    std::vector<Card> aCards;
    EXPECT_FALSE(pDirectory->cards(-1, aCards, aError));
    EXPECT_NE(aError.find("No such object"), std::string::npos) << aError;
}

} // namespace
