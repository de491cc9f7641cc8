// Address books in Thunderbird's abook.sqlite schema written by the sqlite3 client, read and
// changed here, and the changes read back by sqlite3.
#include <mozprofile/addressbook.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;
using mozprofile::AddressBook;
using mozprofile::Card;
using mozprofile::PropertyTest;

const char* const SQLITE3 = "/usr/bin/sqlite3";

const char* const SCHEMA = "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
                           "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
                           "CREATE TABLE lists (uid TEXT PRIMARY KEY, localId INTEGER, name TEXT,"
                           " nickName TEXT, description TEXT);"
                           "CREATE TABLE list_cards (list TEXT, card TEXT,"
                           " PRIMARY KEY(list, card));";

// What sqlite3 answers to a query on the file, rows as lines of "|"-joined values.
std::string sqlite(const fs::path& rFile, const std::string& rSql)
{
    std::string aOut;
    EXPECT_EQ(quortest::run({SQLITE3, rFile.string(), rSql}, &aOut), 0) << aOut;
    return aOut;
}

class AddressBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(SQLITE3)) << "install sqlite3 (the command-line client)";
        m_pDir = std::make_unique<quortest::TempDir>("abook");
        m_aFile = m_pDir->path() / "abook.sqlite";
        sqlite(m_aFile,
               std::string(SCHEMA) +
                   "INSERT INTO cards VALUES ('u1', 1), ('u2', 2), ('u3', 3);"
                   "INSERT INTO properties VALUES ('u1', 'FirstName', 'Ada'),"
                   " ('u1', 'LastName', 'Lovelace'), ('u1', 'PrimaryEmail', 'ada@example.org'),"
                   " ('u2', 'DisplayName', 'Grace H'), ('u2', 'Notes', 'line 1\nline 2'),"
                   " ('u3', 'FirstName', 'Émile'),"
                   // malformed rows: no name, no value, a card that is not there
                   " ('u3', NULL, 'x'), ('u3', 'Company', NULL), ('u9', 'FirstName', 'Nobody');");
    }

    std::unique_ptr<quortest::TempDir> m_pDir;
    fs::path m_aFile;
};

TEST_F(AddressBookTest, CardsAreTheRowsSqliteHolds)
{
    std::string aError;
    auto pBook = AddressBook::open(m_aFile.string(), aError);
    ASSERT_TRUE(pBook) << aError;
    const auto aCards = pBook->cards();
    ASSERT_EQ(aCards.size(), 3u);
    // The same properties as sqlite3 lists for the cards, malformed rows left out.
    std::string aMine;
    for (const auto& rCard : aCards)
        for (const auto& [rName, rValue] : rCard.aProperties)
            aMine += rCard.aUid + "|" + rName + "|" + rValue + "\n";
    EXPECT_EQ(aMine, sqlite(m_aFile, "SELECT card, name, value FROM properties"
                                     " WHERE card IN (SELECT uid FROM cards) AND name IS NOT NULL"
                                     " AND value IS NOT NULL ORDER BY card, name"));
    EXPECT_EQ(aCards[2].aProperties.at("FirstName"), "Émile");
}

TEST_F(AddressBookTest, ChangesAreWhatSqliteReadsBack)
{
    std::string aError;
    auto pBook = AddressBook::open(m_aFile.string(), aError);
    ASSERT_TRUE(pBook) << aError;
    EXPECT_TRUE(pBook->setProperty("u1", "PrimaryEmail", "ada@analytical.example"));
    EXPECT_TRUE(pBook->setProperty("u2", "Notes", "")); // removed
    EXPECT_TRUE(pBook->setProperty("u3", "Company", "O'Brien & Co"));
    EXPECT_FALSE(pBook->setProperty("u9", "FirstName", "x"));
    EXPECT_FALSE(pBook->setProperty("u1", "", "x"));
    const std::string aUid = pBook->addCard({{"FirstName", "Alan"}, {"LastName", "Turing"}});
    ASSERT_EQ(aUid.size(), 36u);
    EXPECT_EQ(sqlite(m_aFile, "SELECT value FROM properties WHERE card = 'u1' AND"
                              " name = 'PrimaryEmail'"),
              "ada@analytical.example\n");
    EXPECT_EQ(sqlite(m_aFile, "SELECT count(*) FROM properties WHERE card = 'u2' AND"
                              " name = 'Notes'"),
              "0\n");
    EXPECT_EQ(sqlite(m_aFile, "SELECT value FROM properties WHERE card = 'u3' AND"
                              " name = 'Company' AND value IS NOT NULL"),
              "O'Brien & Co\n");
    EXPECT_EQ(sqlite(m_aFile, "SELECT group_concat(value, ' ') FROM (SELECT value FROM properties"
                              " WHERE card = '" +
                                  aUid + "' ORDER BY name)"),
              "Alan Turing\n");
    EXPECT_TRUE(pBook->deleteCard("u2"));
    EXPECT_FALSE(pBook->deleteCard("u2"));
    EXPECT_EQ(sqlite(m_aFile, "SELECT group_concat(uid) FROM cards WHERE uid LIKE 'u%'"),
              "u1,u3\n");
    EXPECT_EQ(pBook->cards().size(), 3u);
}

// Every read of the cards shows the file as it is now, after this object's own changes and
// after another program's, however often the unchanged book was read before.
TEST_F(AddressBookTest, CardsPassingATestAreTheOnlyOnesRead)
{
    std::string aError;
    auto pBook = AddressBook::open(m_aFile.string(), aError);
    ASSERT_TRUE(pBook) << aError;
    const auto uids = [](const std::vector<Card>& rCards)
    {
        std::string aUids;
        for (const Card& rCard : rCards)
            aUids += rCard.aUid + " ";
        return aUids;
    };
    const auto starts = [](const char* pStart)
    {
        return [aStart = std::string(pStart)](const std::string& r)
        { return r.rfind(aStart, 0) == 0; };
    };
    // Whole cards in the book's order; a row without value, and a card that is not there,
    // pass no test.
    const auto aAda = pBook->cardsPassing({PropertyTest{"LastName", starts("Love")}});
    EXPECT_EQ(uids(aAda), "u1 ");
    ASSERT_EQ(aAda.size(), 1u);
    EXPECT_EQ(aAda[0].aProperties, pBook->cards()[0].aProperties);
    EXPECT_EQ(uids(pBook->cardsPassing(
                  {PropertyTest{"FirstName", starts("")}, PropertyTest{"Notes", starts("line")}})),
              "u1 u2 u3 ");
    EXPECT_EQ(uids(pBook->cardsPassing(
                  {PropertyTest{"FirstName", starts("N")}, PropertyTest{"Company", starts("")}})),
              "");
    EXPECT_EQ(uids(pBook->cardsPassing({})), "");
    // Only the properties named are built.
    const auto aNamed =
        pBook->cardsPassing({PropertyTest{"FirstName", starts("")}}, {"FirstName", "Notes"});
    EXPECT_EQ(uids(aNamed), "u1 u3 ");
    ASSERT_EQ(aNamed.size(), 2u);
    EXPECT_EQ(aNamed[0].aProperties, (std::map<std::string, std::string>{{"FirstName", "Ada"}}));
    // A test that raises passes its card: nothing crosses SQLite.
    EXPECT_EQ(
        uids(pBook->cardsPassing({PropertyTest{
            "DisplayName", [](const std::string&) -> bool { throw std::runtime_error("x"); }}})),
        "u2 ");
}

TEST_F(AddressBookTest, CardsReadAgainShowEveryChange)
{
    std::string aError;
    auto pBook = AddressBook::open(m_aFile.string(), aError);
    ASSERT_TRUE(pBook) << aError;
    const auto listed = [&]
    {
        std::string aMine;
        for (const auto& rCard : pBook->cards())
            for (const auto& [rName, rValue] : rCard.aProperties)
                aMine += rCard.aUid + "|" + rName + "|" + rValue + "\n";
        return aMine;
    };
    const std::function<void()> aChanges[] = {
        [&] { EXPECT_TRUE(pBook->setProperty("u1", "Nickname", "Ada")); },
        [&] { EXPECT_TRUE(pBook->setProperty("u1", "Nickname", "")); },
        [&] { EXPECT_TRUE(pBook->deleteCard("u2")); },
        [&] {
            EXPECT_FALSE(pBook->addCard({{"FirstName", "Alan"}}).empty());
        },
        [&] { sqlite(m_aFile, "UPDATE properties SET value = 'Byron' WHERE name = 'LastName'"); },
        [&] { sqlite(m_aFile, "DELETE FROM cards WHERE uid = 'u3'"); },
    };
    for (size_t i = 0; i < std::size(aChanges); ++i)
    {
        listed();
        aChanges[i]();
        EXPECT_EQ(listed(),
                  sqlite(m_aFile, "SELECT p.card, p.name, p.value FROM properties p JOIN cards c"
                                  " ON c.uid = p.card WHERE p.name IS NOT NULL AND p.value IS NOT"
                                  " NULL ORDER BY c.rowid, p.name"))
            << "after change " << i;
    }
}

TEST_F(AddressBookTest, FilesThatAreNoAddressBookAreRefused)
{
    const fs::path aOther = m_pDir->path() / "other.sqlite";
    sqlite(aOther, "CREATE TABLE cards (x TEXT);");
    const fs::path aText = m_pDir->path() / "text.sqlite";
    std::ofstream(aText) << "not a database at all, but long enough to be looked at........";
    for (const fs::path& rPath : {aOther, aText, m_pDir->path() / "missing.sqlite"})
    {
        std::string aError;
        EXPECT_FALSE(AddressBook::open(rPath.string(), aError)) << rPath;
        EXPECT_FALSE(aError.empty()) << rPath;
    }
    EXPECT_FALSE(fs::exists(m_pDir->path() / "missing.sqlite")); // never created

    const auto aDirectories = mozprofile::profileDirectories(m_pDir->path().string());
    ASSERT_EQ(aDirectories.size(), 1u);
    EXPECT_EQ(aDirectories[0].aName, "Personal Address Book");
    sqlite(m_pDir->path() / "history.sqlite", SCHEMA);
    EXPECT_EQ(mozprofile::profileDirectories(m_pDir->path().string()).size(), 2u);
}

// The books a profile's prefs.js names are listed after the standard ones, by position; the
// standard books are shown under the names given; what is no SQLite book of the profile folder
// is left out.
TEST_F(AddressBookTest, BooksThePreferencesNameAreListed)
{
    for (const char* pFile :
         {"abook-1.sqlite", "abook-2.sqlite", "abook-3.sqlite", "ldap_2.sqlite"})
        sqlite(m_pDir->path() / pFile, SCHEMA);
    sqlite(m_pDir->path() / "abook-2.sqlite",
           "INSERT INTO lists (uid, name) VALUES ('l1', 'Team');");
    std::ofstream(m_pDir->path() / "prefs.js")
        << "// Mozilla User Preferences\n"
           "user_pref(\"ldap_2.servers.Friends.description\", \"Friends\");\n"
           "user_pref(\"ldap_2.servers.Friends.dirType\", 101);\n"
           "user_pref(\"ldap_2.servers.Friends.filename\", \"abook-1.sqlite\");\n"
           "user_pref(\"ldap_2.servers.Friends.position\", 5);\n"
           "user_pref(\"ldap_2.servers.Work.description\", \"Personal Address Book\");\n"
           "user_pref(\"ldap_2.servers.Work.dirType\", 101);\n"
           "user_pref(\"ldap_2.servers.Work.filename\", \"abook-2.sqlite\");\n"
           "user_pref(\"ldap_2.servers.Work.position\", 2);\n"
           "user_pref(\"ldap_2.servers.Nameless.dirType\", 101);\n"
           "user_pref(\"ldap_2.servers.Nameless.filename\", \"abook-3.sqlite\");\n"
           // An LDAP directory's offline copy, a book outside the folder, a missing one and the
           // personal book named twice: none is listed (again).
           "user_pref(\"ldap_2.servers.Corp.dirType\", 0);\n"
           "user_pref(\"ldap_2.servers.Corp.filename\", \"ldap_2.sqlite\");\n"
           "user_pref(\"ldap_2.servers.Out.dirType\", 101);\n"
           "user_pref(\"ldap_2.servers.Out.filename\", \"../abook.sqlite\");\n"
           "user_pref(\"ldap_2.servers.Gone.dirType\", 101);\n"
           "user_pref(\"ldap_2.servers.Gone.filename\", \"abook-9.sqlite\");\n"
           "user_pref(\"ldap_2.servers.Again.dirType\", 101);\n"
           "user_pref(\"ldap_2.servers.Again.filename\", \"abook.sqlite\");\n";
    sqlite(m_pDir->path() / "history.sqlite", SCHEMA);
    mozprofile::StandardBookNames aNames;
    aNames.aPersonal = "Persönliches Adressbuch";
    std::vector<std::string> aListed;
    for (const mozprofile::Directory& r :
         mozprofile::profileDirectories(m_pDir->path().string(), aNames))
        aListed.push_back(r.aName + "|" + fs::path(r.aPath).filename().string() + "|" + r.aListUid);
    EXPECT_EQ(aListed,
              (std::vector<std::string>{
                  "Persönliches Adressbuch|abook.sqlite|", "Collected Addresses|history.sqlite|",
                  "Personal Address Book|abook-2.sqlite|", "Team|abook-2.sqlite|l1",
                  "Friends|abook-1.sqlite|", "Nameless|abook-3.sqlite|"}));
}

} // namespace
