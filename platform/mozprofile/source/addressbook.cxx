// The cards of an abook.sqlite through SQLite: the cards table and its name/value properties.
#include <mozprofile/addressbook.hxx>
#include <mozprofile/xpcom.hxx>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <system_error>
#include <tuple>
#include <unordered_map>

namespace mozprofile
{
namespace
{
// A prepared statement, finalized on every path.
class Statement
{
public:
    // A failed prepare, for instance because a table is missing, leaves a null statement instead
    // of reporting an error. Callers either test the object or rely on step() answering
    // SQLITE_MISUSE.
    Statement(sqlite3* pDb, const char* pSql)
    {
        if (sqlite3_prepare_v2(pDb, pSql, -1, &m_p, nullptr) != SQLITE_OK)
            m_p = nullptr;
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case here.
    ~Statement() { sqlite3_finalize(m_p); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return m_p != nullptr; }
    // Parameters count from 1, while the columns read by integer() and text() count from 0.
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go away after the call.
    // The result is the object itself so that binds can be chained.
    Statement& bind(int n, const std::string& r)
    {
        sqlite3_bind_text(m_p, n, r.data(), int(r.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_MISUSE is neither SQLITE_ROW nor SQLITE_DONE: a reading loop ends at once without
    // rows, and a write counts as failed.
    int step() { return m_p ? sqlite3_step(m_p) : SQLITE_MISUSE; }
    std::int64_t integer(int n) const { return sqlite3_column_int64(m_p, n); }
    // A text column; false for NULL.
    bool text(int n, std::string& r) const
    {
        // The text is asked for before its size, because this call may convert the column and the
        // byte count must be that of the converted text.
        const auto* p = sqlite3_column_text(m_p, n);
        if (!p)
            return false;
        // Uses the byte count instead of the terminating null, so a text with a null byte inside
        // is kept whole.
        r.assign(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(m_p, n)));
        return true;
    }

private:
    sqlite3_stmt* m_p = nullptr;
};

// A new card's uid in the form Mozilla writes (a random UUID, version 4).
std::string newUid()
{
    // Seeded once at the first call; later uids continue the same sequence.
    static std::mt19937_64 aRandom{std::random_device{}()};
    const char* const HEX = "0123456789abcdef";
    std::string a;
    for (int i = 0; i < 32; ++i)
    {
        int n = int(aRandom() & 15);
        // Digit 12 is the version, fixed at 4. Digit 16 is the variant and keeps two random bits:
        // n = 13 gives 13 & 3 = 1 and 8 | 1 = 9, so it is one of 8, 9, a or b.
        if (i == 12)
            n = 4;
        else if (i == 16)
            n = 8 | (n & 3);
        // A hyphen goes before these digits, which gives groups of 8, 4, 4, 4 and 12 digits and 36
        // characters altogether.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            a.push_back('-');
        a.push_back(HEX[n]);
    }
    return a;
}

// The name itself when no directory has it yet, else the first free numbered one.
std::string uniqueName(const std::vector<Directory>& rTaken, std::string aName)
{
    // An empty name is replaced before the search, so that it gets numbered like the others.
    if (aName.empty())
        aName = "AddressBook";
    const auto taken = [&rTaken](const std::string& r)
    {
        return std::any_of(rTaken.begin(), rTaken.end(),
                           [&r](const Directory& rDirectory) { return rDirectory.aName == r; });
    };
    if (!taken(aName))
        return aName;
    // Numbers start at 1: if "Friends" and "Friends1" are taken, the answer is "Friends2". The
    // search ends because only finitely many names are taken.
    for (int n = 1;; ++n)
        if (const std::string aNumbered = aName + std::to_string(n); !taken(aNumbered))
            return aNumbered;
}
} // namespace

namespace
{
// A book's file as the profile names it: a plain file name in the profile folder.
bool isPlainBookFile(const std::string& rFile)
{
    // Without a slash, and being neither "." nor "..", the name can't lead out of the profile
    // folder when it is appended to it.
    return !rFile.empty() && rFile.find('/') == std::string::npos && rFile != "." && rFile != "..";
}

// A book as the preferences describe it, before anyone has looked whether its file exists or its
// name is still free.
struct NamedBook
{
    std::string aName;
    std::string aFile;
};

// The books prefs.js names besides the two standard ones.
std::vector<NamedBook> otherBooks(const Preferences& rPrefs)
{
    // Looks for the preferences of the form prefix, key, suffix. "ldap_2.servers.Work.filename"
    // has 28 characters; without the 15 of the prefix and the 9 of the suffix the key "Work"
    // remains.
    const std::string aPrefix = "ldap_2.servers.";
    const std::string aSuffix = ".filename";
    // Carries the position and the key along with the book, since both are needed for sorting and
    // neither is part of the result.
    struct Found
    {
        std::int32_t nPosition;
        std::string aKey;
        NamedBook aBook;
    };
    std::vector<Found> aFound;
    for (const std::string& rName : rPrefs.names(aPrefix))
    {
        // The length test comes first and demands a key of at least one character.
        // "ldap_2.servers.filename" starts with the prefix and ends with the suffix by sharing a
        // dot; its 23 characters are fewer than 24, and the subtraction below would wrap around.
        if (rName.size() <= aPrefix.size() + aSuffix.size() ||
            rName.compare(rName.size() - aSuffix.size(), aSuffix.size(), aSuffix) != 0)
            continue;
        const std::string aKey =
            rName.substr(aPrefix.size(), rName.size() - aPrefix.size() - aSuffix.size());
        // profileDirectories adds the two standard books itself, so they would appear twice if
        // they were taken here. A key with a dot belongs to a deeper preference and not to a book.
        if (aKey == "pab" || aKey == "history" || aKey.find('.') != std::string::npos)
            continue;
        // Thunderbird's SQLite books are dirType 101; LDAP replicas and others are no book here.
        std::int32_t nType = 0;
        std::string aFile;
        if (failed(rPrefs.getIntPref(aPrefix + aKey + ".dirType", nType)) || nType != 101 ||
            failed(rPrefs.getCharPref(rName, aFile)) || !isPlainBookFile(aFile))
            continue;
        std::string aDescription;
        // A book without a description is shown under its key.
        if (failed(rPrefs.getCharPref(aPrefix + aKey + ".description", aDescription)))
            aDescription = aKey;
        // The largest 32-bit number is the starting value, so a book that keeps it is sorted
        // behind those with a smaller position.
        std::int32_t nPosition = std::numeric_limits<std::int32_t>::max();
        rPrefs.getIntPref(aPrefix + aKey + ".position", nPosition);
        aFound.push_back(Found{nPosition, aKey, NamedBook{aDescription, aFile}});
    }
    // Equal positions are ordered by key, which makes the order independent of the one in which
    // the preferences were found: "Work" and "Club", both at position 3, give Club before Work.
    std::stable_sort(aFound.begin(), aFound.end(),
                     [](const Found& a, const Found& b)
                     { return std::tie(a.nPosition, a.aKey) < std::tie(b.nPosition, b.aKey); });
    std::vector<NamedBook> aBooks;
    for (Found& r : aFound)
        aBooks.push_back(std::move(r.aBook));
    return aBooks;
}
} // namespace

// Lists the books of a profile, each followed by its mailing lists: the personal book, the
// collected addresses, then the others by position. Books and lists share one set of names, so a
// list called like an earlier book gets a number. Every call reads prefs.js and opens the books
// anew; nothing is cached.
std::vector<Directory> profileDirectories(const std::string& rProfileFolder,
                                          const StandardBookNames& rNames)
{
    const Preferences aPrefs((std::filesystem::path(rProfileFolder) / "prefs.js").string());
    std::vector<NamedBook> aBooks;
    // The standard books keep their files unless the profile moved them.
    for (const auto& [pKey, pFile, rName] :
         {std::tuple{"pab", "abook.sqlite", std::cref(rNames.aPersonal)},
          std::tuple{"history", "history.sqlite", std::cref(rNames.aCollected)}})
    {
        std::string aFile;
        // A moved standard book is accepted only under a plain file name; anything else falls back
        // to the usual file.
        if (failed(
                aPrefs.getCharPref(std::string("ldap_2.servers.") + pKey + ".filename", aFile)) ||
            !isPlainBookFile(aFile))
            aFile = pFile;
        aBooks.push_back(NamedBook{rName.get(), aFile});
    }
    for (NamedBook& r : otherBooks(aPrefs))
        aBooks.push_back(std::move(r));
    std::vector<Directory> aDirectories;
    for (const NamedBook& r : aBooks)
    {
        const std::filesystem::path aPath = std::filesystem::path(rProfileFolder) / r.aFile;
        // With an error code the test answers false for a path that can't be examined, instead of
        // throwing, and the book is left out.
        std::error_code aError;
        if (!std::filesystem::is_regular_file(aPath, aError))
            continue;
        // The first mention wins. Since the standard books are first in line, another preference
        // that names abook.sqlite adds no second entry.
        if (std::any_of(aDirectories.begin(), aDirectories.end(),
                        [&](const Directory& d) { return d.aPath == aPath.string(); }))
            continue; // a file named twice is listed once
        // The empty last field marks the book itself; the entries made for its lists carry the
        // list's uid there and the same path.
        aDirectories.push_back(Directory{uniqueName(aDirectories, r.aName), aPath.string(), {}});
        // A file that is no book has no lists; its table says why when it is used.
        std::string aOpenError;
        // The book is open only while its lists are read and is closed at the end of this
        // statement. The error text isn't used, as a file that fails to open keeps its entry.
        if (const auto pBook = AddressBook::open(aPath.string(), aOpenError))
            for (MailingList& rList : pBook->lists())
                aDirectories.push_back(Directory{uniqueName(aDirectories, std::move(rList.aName)),
                                                 aPath.string(), std::move(rList.aUid)});
    }
    return aDirectories;
}

namespace
{
// A text as a quoted string of prefs.js.
std::string prefsQuoted(const std::string& r)
{
    // Only the quote and the backslash are escaped: a"b becomes "a\"b". Control characters pass
    // unchanged, so createProfileBook turns them away before it calls this.
    std::string a = "\"";
    for (char c : r)
    {
        if (c == '"' || c == '\\')
            a += '\\';
        a += c;
    }
    return a + "\"";
}
} // namespace

// Makes an empty book and names it in prefs.js, in this order: key, file name, database,
// preferences. The file exists before the preferences mention it and is removed again if they
// can't be written. On failure rError holds the reason.
bool createProfileBook(const std::string& rProfileFolder, const std::string& rName,
                       std::string& rError)
{
    // The cast matters where char is signed: a byte of a UTF-8 letter, 0x80 or above, would be
    // negative there and pass for a control character.
    if (rName.empty() ||
        std::any_of(rName.begin(), rName.end(), [](char c) { return std::uint8_t(c) < 0x20; }))
    {
        rError = "An address book needs a name without control characters.";
        return false;
    }
    const std::filesystem::path aFolder(rProfileFolder);
    const std::filesystem::path aPrefsFile = aFolder / "prefs.js";
    const Preferences aPrefs(aPrefsFile.string());
    // The key of its preferences: the name's letters and digits, made unique.
    std::string aBase;
    // Bytes outside ASCII letters and digits are dropped, so "Work (2)" gives "Work2". This also
    // keeps dots out of the key, which otherBooks would refuse.
    for (char c : rName)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            aBase += c;
    // A name made only of other characters, such as one in Cyrillic, would leave no key at all.
    if (aBase.empty())
        aBase = "AddressBook";
    std::string aKey = aBase;
    // A key is free when no preference starts with it and a dot. The dot keeps "Work1" from
    // blocking "Work". The two standard keys are never given out, even if the profile has no
    // preferences for them.
    for (int n = 1; !aPrefs.names("ldap_2.servers." + aKey + ".").empty() || aKey == "pab" ||
                    aKey == "history";
         ++n)
        aKey = aBase + std::to_string(n);
    std::string aFile;
    std::error_code aError;
    // Takes the lowest number whose file doesn't exist yet: with abook-1.sqlite there, the new
    // file is abook-2.sqlite.
    for (int n = 1;; ++n)
    {
        aFile = "abook-" + std::to_string(n) + ".sqlite";
        if (!std::filesystem::exists(aFolder / aFile, aError))
            break;
    }
    const std::filesystem::path aPath = aFolder / aFile;
    // SQLite usually hands back a connection even when opening fails; it holds the error text and
    // must be closed all the same. It stays null only if there was no memory for it.
    sqlite3* pDb = nullptr;
    const int nOpened = sqlite3_open_v2(
        aPath.string().c_str(), &pDb,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
    char* pError = nullptr;
    // The tables are made in one transaction, and only if the file was opened. cards and
    // properties must have the columns that AddressBook::open checks, the other two those that
    // lists() and listMembers() read.
    const bool bMade =
        nOpened == SQLITE_OK &&
        sqlite3_exec(pDb,
                     "BEGIN;"
                     "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER);"
                     "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
                     "CREATE TABLE lists (uid TEXT PRIMARY KEY, localId INTEGER, name TEXT,"
                     " nickName TEXT, description TEXT);"
                     "CREATE TABLE list_cards (list TEXT, card TEXT, PRIMARY KEY(list, card));"
                     "COMMIT;",
                     nullptr, nullptr, &pError) == SQLITE_OK;
    // The message is put together before the connection is closed, because sqlite3_errmsg reads it
    // from there.
    if (!bMade)
        rError = "The address book file " + aPath.string() + " could not be made: " +
                 (pError ? pError
                  : pDb  ? sqlite3_errmsg(pDb)
                         : "out of memory");
    // The text from sqlite3_exec belongs to the caller and is released by SQLite's own function,
    // which accepts null.
    sqlite3_free(pError);
    sqlite3_close(pDb);
    if (!bMade)
    {
        std::filesystem::remove(aPath, aError);
        return false;
    }
    // Three lines are appended and the existing ones stay as they are. For "Work" the first is
    // user_pref("ldap_2.servers.Work.description", "Work"); and the dirType of 101 is what makes
    // otherBooks take the book. No position is written.
    const std::string aPrefix = "user_pref(\"ldap_2.servers." + aKey;
    std::ofstream aOut(aPrefsFile, std::ios::app | std::ios::binary);
    aOut << aPrefix << ".description\", " << prefsQuoted(rName) << ");\n"
         << aPrefix << ".dirType\", 101);\n"
         << aPrefix << ".filename\", " << prefsQuoted(aFile) << ");\n";
    // Writes out what the stream still buffers, so that a failure such as a full disk shows in the
    // test below.
    aOut.flush();
    if (!aOut)
    {
        rError = "The book could not be named in " + aPrefsFile.string() + ".";
        std::filesystem::remove(aPath, aError);
        return false;
    }
    return true;
}

// Opens an existing book for reading and writing. There is no flag to create a file, so a wrong
// path is an error and doesn't leave an empty database behind. On failure the result is null and
// rError says why.
std::unique_ptr<AddressBook> AddressBook::open(const std::string& rPath, std::string& rError)
{
    sqlite3* pDb = nullptr;
    if (sqlite3_open_v2(rPath.c_str(), &pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        rError = pDb ? sqlite3_errmsg(pDb) : "out of memory";
        sqlite3_close(pDb);
        return nullptr;
    }
    sqlite3_busy_timeout(pDb, 5000); // Thunderbird may hold the file briefly
    // From here the book owns the connection, so the early return below closes it too. The two
    // statements are declared later and thus finalized first, which sqlite3_close requires.
    std::unique_ptr<AddressBook> pBook(new AddressBook(pDb));
    // Preparing is the whole test: it fails if the table or a column is missing or the file is no
    // database. The statements are never stepped, and LIMIT 0 says that no row is wanted.
    Statement aCheck(pDb, "SELECT uid FROM cards LIMIT 0");
    Statement aCheckProperties(pDb, "SELECT card, name, value FROM properties LIMIT 0");
    if (!aCheck || !aCheckProperties)
    {
        rError = rPath + " is not an address book: " + sqlite3_errmsg(pDb);
        return nullptr;
    }
    return pBook;
}

AddressBook::~AddressBook()
{
    // sqlite3_close refuses while a statement is still open. The methods keep their statements as
    // locals, so none is left by now.
    sqlite3_close(m_pDb);
}

// Runs SQL without parameters or rows and keeps the error in m_aError. It takes no lock itself;
// the methods that call it already hold m_aMutex.
bool AddressBook::exec(const char* pSql)
{
    char* pError = nullptr;
    const bool bDone = sqlite3_exec(m_pDb, pSql, nullptr, nullptr, &pError) == SQLITE_OK;
    if (!bDone)
        m_aError = pError ? pError : sqlite3_errmsg(m_pDb);
    sqlite3_free(pError);
    return bDone;
}

// The number changes when another connection commits to the file, but not through writes made
// here; ownChangeCount covers those. -1 means that it couldn't be read.
std::int64_t AddressBook::changeCount()
{
    std::lock_guard aGuard(m_aMutex);
    Statement aVersion(m_pDb, "PRAGMA data_version");
    return aVersion.step() == SQLITE_ROW ? aVersion.integer(0) : -1;
}

// Answers a copy of the cached cards and reads the file again only if one of the two counts has
// moved. An unreadable version, -1, never trusts the cache.
std::vector<Card> AddressBook::cards()
{
    std::lock_guard aGuard(m_aMutex);
    // The data version sees other connections' commits, the change count this one's writes.
    Statement aVersion(m_pDb, "PRAGMA data_version");
    const std::int64_t nVersion = aVersion.step() == SQLITE_ROW ? aVersion.integer(0) : -1;
    // Both counts are taken before the cards are read. If another program commits during the read,
    // the next call sees a newer version and reads again.
    const std::int64_t nChanges = sqlite3_total_changes64(m_pDb);
    if (!m_bCardsRead || nVersion == -1 || nVersion != m_nCardsVersion ||
        nChanges != m_nCardsChanges)
    {
        // Cleared first, so that an exception during the read doesn't leave a cache that counts as
        // valid.
        m_bCardsRead = false;
        m_aCards = readCardsLocked(nullptr);
        m_nCardsVersion = nVersion;
        m_nCardsChanges = nChanges;
        m_bCardsRead = true;
    }
    return m_aCards;
}

// Counts the rows inserted, changed or deleted through this connection since it was opened.
std::int64_t AddressBook::ownChangeCount()
{
    std::lock_guard aGuard(m_aMutex);
    return sqlite3_total_changes64(m_pDb);
}

namespace
{
// quor_accepts(n, value): whether test n accepts the value; NULL is no value.
void acceptsFunction(sqlite3_context* pContext, int, sqlite3_value** pArguments)
{
    // SQLite passes back the pointer given at registration in cardsPassing, so the vector must
    // still exist while the query runs.
    const auto& rTests =
        *static_cast<const std::vector<PropertyTest>*>(sqlite3_user_data(pContext));
    const std::int64_t n = sqlite3_value_int64(pArguments[0]);
    const auto* p = sqlite3_value_text(pArguments[1]);
    bool bAccepted = false;
    try
    {
        // A null value or a number outside the tests is refused before a test is called.
        bAccepted =
            p && n >= 0 && size_t(n) < rTests.size() &&
            rTests[size_t(n)].aAccepts(std::string(reinterpret_cast<const char*>(p),
                                                   size_t(sqlite3_value_bytes(pArguments[1]))));
    }
    catch (...)
    {
        // Nothing may pass through SQLite: the card is read, and its own test says the rest.
        bAccepted = true;
    }
    sqlite3_result_int(pContext, bAccepted);
}
} // namespace

// Reads the cards of which at least one property passes its test, leaving the choice to SQLite.
// rNames limits the properties that are read; if it is empty, all of them are. A card that passes
// but has no property among rNames yields no row and isn't in the result.
std::vector<Card> AddressBook::cardsPassing(const std::vector<PropertyTest>& rTests,
                                            const std::vector<std::string>& rNames)
{
    std::lock_guard aGuard(m_aMutex);
    std::vector<Card> aCards;
    // Without tests no card can pass, and the OR list below would be empty, which is no valid SQL.
    if (rTests.empty())
        return aCards;
    // SQLite reads the rows of the tested names and passes the cards whose values pass; only
    // their properties are read.
    std::string aTested;
    // Test i compares its name with parameter i + 1 and calls the function with the zero-based i.
    // The names themselves are bound, never put into the SQL text.
    for (size_t i = 0; i < rTests.size(); ++i)
        aTested += std::string(i ? " OR " : "") + "(name = ?" + std::to_string(i + 1) +
                   " AND quor_accepts(" + std::to_string(i) + ", value))";
    std::string aRead;
    // The parameters of rNames continue after those of the tests: with two tests and two names
    // this gives " AND p.name IN (?3, ?4)".
    for (size_t i = 0; i < rNames.size(); ++i)
        aRead += std::string(i ? ", ?" : " AND p.name IN (?") +
                 std::to_string(rTests.size() + i + 1) + (i + 1 == rNames.size() ? ")" : "");
    // Sorting by the card's rowid gives the same order as readCardsLocked and puts the rows of one
    // card next to each other, which the loop below depends on.
    const std::string aSql = "SELECT p.card, p.name, p.value FROM properties p JOIN cards c ON"
                             " c.uid = p.card WHERE c.uid <> ''" +
                             aRead + " AND p.card IN (SELECT card FROM properties WHERE " +
                             aTested + ") ORDER BY c.rowid, p.rowid";
    // If the function can't be registered, all cards are read instead. The result is then larger
    // than asked for but lacks no card that would have passed.
    if (sqlite3_create_function_v2(m_pDb, "quor_accepts", 2, SQLITE_UTF8,
                                   const_cast<std::vector<PropertyTest>*>(&rTests), acceptsFunction,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        return readCardsLocked(nullptr);
    {
        // The inner block finalizes the statement before the function is taken away below; SQLite
        // refuses to change a function while a statement is running.
        Statement aRows(m_pDb, aSql.c_str());
        for (size_t i = 0; i < rTests.size(); ++i)
            aRows.bind(int(i) + 1, rTests[i].aName);
        for (size_t i = 0; i < rNames.size(); ++i)
            aRows.bind(int(rTests.size() + i) + 1, rNames[i]);
        std::string aUid, aName, aValue;
        while (aRows.step() == SQLITE_ROW)
        {
            if (!aRows.text(0, aUid) || !aRows.text(1, aName) || !aRows.text(2, aValue) ||
                aName.empty())
                continue; // a malformed row says nothing of its card
            // Rows of one card are adjacent, so comparing with the last card is enough to notice a
            // new one.
            if (aCards.empty() || aCards.back().aUid != aUid)
                aCards.push_back(Card{aUid, {}});
            aCards.back().aProperties.insert_or_assign(aName, aValue);
        }
    }
    // The tests live only for this read.
    sqlite3_create_function_v2(m_pDb, "quor_accepts", 2, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
    return aCards;
}

// The cards of one mailing list in the order of the book, not in the order in which they joined
// the list.
std::vector<Card> AddressBook::listCards(const std::string& rListUid)
{
    std::lock_guard aGuard(m_aMutex);
    return readCardsLocked(&rListUid);
}

// Reads all cards, or those of one list if pListUid isn't null, in two passes: first the uids,
// then every property row handed to its card. The caller holds m_aMutex.
std::vector<Card> AddressBook::readCardsLocked(const std::string* pListUid)
{
    std::vector<Card> aCards;
    // Hashed: every property row looks its card up, and ordered lookups of similar uids were
    // most of a read.
    std::unordered_map<std::string, size_t> aIndex;
    // In the list query the uid comes from cards, so a member entry whose card no longer exists
    // gives nothing.
    Statement aList(m_pDb, pListUid ? "SELECT uid FROM cards WHERE uid IN"
                                      " (SELECT card FROM list_cards WHERE list = ?1)"
                                      " ORDER BY rowid"
                                    : "SELECT uid FROM cards ORDER BY rowid");
    if (pListUid)
        aList.bind(1, *pListUid);
    while (aList.step() == SQLITE_ROW)
    {
        Card aCard;
        // The index stores the place the card is about to take, so it has to be filled before the
        // push. An empty or repeated uid is skipped.
        if (aList.text(0, aCard.aUid) && !aCard.aUid.empty() &&
            aIndex.try_emplace(aCard.aUid, aCards.size()).second)
            aCards.push_back(std::move(aCard));
    }
    Statement aProperties(m_pDb, "SELECT card, name, value FROM properties ORDER BY rowid");
    std::string aUid, aName, aValue;
    while (aProperties.step() == SQLITE_ROW)
    {
        if (!aProperties.text(0, aUid) || !aProperties.text(1, aName) ||
            !aProperties.text(2, aValue) || aName.empty())
            continue; // a malformed row says nothing of its card
        const auto it = aIndex.find(aUid);
        // Properties of cards that weren't selected are passed over. If a name occurs twice for a
        // card, the later row wins.
        if (it != aIndex.end())
            aCards[it->second].aProperties.insert_or_assign(aName, aValue);
    }
    return aCards;
}

std::vector<std::string> AddressBook::listMembers(const std::string& rListUid)
{
    std::lock_guard aGuard(m_aMutex);
    std::vector<std::string> aMembers;
    // Answers the uids as the table has them, without checking that the cards exist. If there is
    // no such table the statement isn't prepared, and the result is empty.
    Statement aList(m_pDb, "SELECT card FROM list_cards WHERE list = ?1");
    aList.bind(1, rListUid);
    std::string aUid;
    while (aList.step() == SQLITE_ROW)
        if (aList.text(0, aUid))
            aMembers.push_back(aUid);
    return aMembers;
}

std::vector<MailingList> AddressBook::lists()
{
    std::lock_guard aGuard(m_aMutex);
    std::vector<MailingList> aLists;
    // Books of older versions have no lists table: the statement is not prepared then.
    Statement aList(m_pDb, "SELECT uid, name FROM lists ORDER BY rowid");
    while (aList.step() == SQLITE_ROW)
    {
        MailingList aMailingList;
        if (aList.text(0, aMailingList.aUid) && !aMailingList.aUid.empty())
        {
            // A list without a name is kept with an empty one; profileDirectories then names it
            // through uniqueName.
            aList.text(1, aMailingList.aName);
            aLists.push_back(std::move(aMailingList));
        }
    }
    return aLists;
}

// Replaces a property by deleting its rows and inserting one, which also clears up repeated rows.
// An empty value just removes the property. Between the two steps the property is missing, so
// callers run this inside a transaction and roll back if it answers false.
bool AddressBook::setPropertyLocked(const std::string& rUid, const std::string& rName,
                                    const std::string& rValue)
{
    Statement aDelete(m_pDb, "DELETE FROM properties WHERE card = ?1 AND name = ?2");
    if (aDelete.bind(1, rUid).bind(2, rName).step() != SQLITE_DONE)
        return false;
    if (rValue.empty())
        return true;
    Statement aInsert(m_pDb, "INSERT INTO properties (card, name, value) VALUES (?1, ?2, ?3)");
    return aInsert.bind(1, rUid).bind(2, rName).bind(3, rValue).step() == SQLITE_DONE;
}

bool AddressBook::setProperty(const std::string& rUid, const std::string& rName,
                              const std::string& rValue)
{
    std::lock_guard aGuard(m_aMutex);
    // The properties table has no tie to cards, so a row for an unknown uid would be accepted; the
    // card is looked up first for that reason.
    Statement aFind(m_pDb, "SELECT uid FROM cards WHERE uid = ?1");
    if (rName.empty() || aFind.bind(1, rUid).step() != SQLITE_ROW)
    {
        m_aError = "no such card";
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a book held by another program fails here,
    // after the busy timeout, and not halfway through.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (setPropertyLocked(rUid, rName, rValue))
        return exec("COMMIT");
    // The message is fetched before the rollback, which would replace it on the connection.
    m_aError = sqlite3_errmsg(m_pDb);
    exec("ROLLBACK");
    return false;
}

// Adds a card with its properties in one transaction and answers its new uid, or an empty text if
// nothing was added.
std::string AddressBook::addCard(const std::map<std::string, std::string>& rProperties)
{
    std::lock_guard aGuard(m_aMutex);
    const std::string aUid = newUid();
    if (!exec("BEGIN IMMEDIATE"))
        return {};
    Statement aInsert(m_pDb, "INSERT INTO cards (uid) VALUES (?1)");
    bool bDone = aInsert.bind(1, aUid).step() == SQLITE_DONE;
    // The first failure ends the loop. Properties with an empty name are skipped without counting
    // as a failure, and empty values leave no row.
    for (auto it = rProperties.begin(); bDone && it != rProperties.end(); ++it)
        bDone = it->first.empty() || setPropertyLocked(aUid, it->first, it->second);
    if (bDone && exec("COMMIT"))
        return aUid;
    m_aError = sqlite3_errmsg(m_pDb);
    exec("ROLLBACK");
    return {};
}

bool AddressBook::deleteCard(const std::string& rUid)
{
    std::lock_guard aGuard(m_aMutex);
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    Statement aProperties(m_pDb, "DELETE FROM properties WHERE card = ?1");
    Statement aCard(m_pDb, "DELETE FROM cards WHERE uid = ?1");
    // sqlite3_changes tells the rows of the latest write, so the card must be deleted last. For an
    // unknown uid it is 0, and the rollback brings back any properties already deleted under that
    // uid.
    if (aProperties.bind(1, rUid).step() == SQLITE_DONE &&
        aCard.bind(1, rUid).step() == SQLITE_DONE && sqlite3_changes(m_pDb) == 1)
        return exec("COMMIT");
    m_aError = "no such card";
    exec("ROLLBACK");
    return false;
}

} // namespace mozprofile
