// An address book of a Mozilla profile: the cards of an abook.sqlite in Thunderbird's schema
// (cards, and their properties as name/value rows), read and changed through SQLite.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace mozprofile
{

struct Card
{
    std::string aUid;
    std::map<std::string, std::string> aProperties;
};

/** An address book file of a profile, or a mailing list in it, and the name it is shown
    under. */
struct Directory
{
    std::string aName;
    std::string aPath;
    std::string aListUid; // the mailing list's uid; empty for the whole book
};

/** A mailing list of a book: a name over some of its cards. */
struct MailingList
{
    std::string aUid;
    std::string aName;
};

/** A test of a card's property of one name, which the read of a book leaves to SQLite. */
struct PropertyTest
{
    std::string aName;
    std::function<bool(const std::string&)> aAccepts; // the property's value
};

/** The names the two standard books are shown under. */
struct StandardBookNames
{
    std::string aPersonal = "Personal Address Book";
    std::string aCollected = "Collected Addresses";
};

/** The address books of a profile folder that exist, each followed by its mailing lists: the
    personal one (abook.sqlite), the collected addresses (history.sqlite), then the other books
    the profile's prefs.js names (`ldap_2.servers.KEY.filename` of a book of Thunderbird's
    SQLite kind, dirType 101, in the profile folder; shown under its description, else its
    key), in the order of their position preference, then of their keys. Every name is
    unique: a name already given gets the first free number behind it ("Friends1"), an empty
    one is "AddressBook". */
std::vector<Directory> profileDirectories(const std::string& rProfileFolder,
                                          const StandardBookNames& rNames = {});

/** Makes a new, empty address book in the profile folder, as Thunderbird keeps one: the next
    free "abook-N.sqlite" with Thunderbird's tables, named in the profile's prefs.js as a book
    of Thunderbird's SQLite kind (dirType 101) with rName as its description. False with the
    reason when it cannot be made; nothing is left behind then. The profile must not be in use:
    its program writes prefs.js over when it ends. */
bool createProfileBook(const std::string& rProfileFolder, const std::string& rName,
                       std::string& rError);

class AddressBook
{
public:
    /** Opens an existing file of the schema; null with rError saying why. */
    static std::unique_ptr<AddressBook> open(const std::string& rPath, std::string& rError);
    ~AddressBook();
    AddressBook(const AddressBook&) = delete;
    AddressBook& operator=(const AddressBook&) = delete;

    /** Every card in the order they were added; malformed properties are skipped. */
    std::vector<Card> cards();
    /** The cards, in the book's order, that have a property passing one of the tests (none
        without tests): only those are built, with the properties of rNames only (all without
        names). A name given twice is tested on every row of it. */
    std::vector<Card> cardsPassing(const std::vector<PropertyTest>& rTests,
                                   const std::vector<std::string>& rNames = {});
    /** The cards of the mailing list with that uid, in the book's order. */
    std::vector<Card> listCards(const std::string& rListUid);
    /** The uids the mailing list with that uid names (cards or not). */
    std::vector<std::string> listMembers(const std::string& rListUid);
    /** The book's mailing lists in the order they were made; none in a file without lists. */
    std::vector<MailingList> lists();
    /** A number that changes whenever another connection (Thunderbird, another book object)
        commits a change to the file; this object's own changes leave it. */
    std::int64_t changeCount();
    /** A number that grows with each row this object's own changes write. */
    std::int64_t ownChangeCount();
    /** Sets (an empty value removes) a property of a card; false when there is no such card
        or the file refuses the change. */
    bool setProperty(const std::string& rUid, const std::string& rName, const std::string& rValue);
    /** A new card with these properties; its uid, empty when the file refuses it. */
    std::string addCard(const std::map<std::string, std::string>& rProperties);
    bool deleteCard(const std::string& rUid);
    const std::string& lastError() const { return m_aError; }

private:
    explicit AddressBook(sqlite3* pDb) : m_pDb(pDb) {}
    bool exec(const char* pSql);
    // The cards, only the members of the list when a uid is given.
    std::vector<Card> readCardsLocked(const std::string* pListUid);
    bool setPropertyLocked(const std::string& rUid, const std::string& rName,
                           const std::string& rValue);

    sqlite3* m_pDb;
    std::string m_aError;
    std::mutex m_aMutex; // one SQLite connection, callers on any thread
    // The last read of the whole book, at these versions: a statement's table and its
    // directory query read the book one right after the other.
    std::vector<Card> m_aCards;
    std::int64_t m_nCardsVersion = -1;
    std::int64_t m_nCardsChanges = -1;
    bool m_bCardsRead = false;
};

} // namespace mozprofile
