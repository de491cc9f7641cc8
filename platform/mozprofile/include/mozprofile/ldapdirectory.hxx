// An LDAP directory as an address book: its person entries read as cards through OpenLDAP's
// client library, and directory queries sent to the server as LDAP search filters.
#pragma once

#include <mozprofile/addressbook.hxx>
#include <mozprofile/directoryquery.hxx>
#include <mozprofile/xpcom.hxx>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct ldap LDAP;
typedef struct ldapmsg LDAPMessage;
struct berval;

namespace mozprofile
{

/** Where the directory is and who reads it; an empty bind name binds anonymously. */
struct LdapSettings
{
    std::string aHost;
    int nPort = -1; // -1: the scheme's port (389, 636 over SSL)
    std::string aBaseDn;
    std::string aBindDn;
    std::string aPassword;
    bool bUseSsl = false;
};

class Preferences;

/** The preferences key of a server: "ldap_2.servers." and the host with its dots as "_". */
std::string ldapPreferencesKey(const std::string& rHost);
/** Puts the bind name (".auth.dn", when there is one) and SSL (".UseSSL", when set) of the
    settings into the preferences under the server's key. The password is never put there: it
    stays in the directory's memory for its binds. */
NsResult setupLdapPreferences(Preferences& rPreferences, const LdapSettings& rSettings);
/** The hits a query of a read-only book may bring: nMaxHits when one is set (not -1), else the
    preference "ldap_2.servers." + the book's name + ".maxHits", else 100. */
int readOnlyBookMaxHits(const Preferences& rPreferences, const std::string& rBookName,
                        int nMaxHits);

/** The LDAP attribute a card field is kept in; null for a field no attribute holds. */
const char* ldapAttributeOf(const std::string& rCardField);

/** The search filter of a query tree: every value escaped as a filter's assertion value, so no
    value can change the filter's structure. Conditions on fields no attribute holds are false
    (DoesNotExist true), as on a card without them. None when the tree holds a RegExp, which
    LDAP filters cannot say. */
std::optional<std::string> ldapFilterOf(const QueryNode& rNode);

class LdapDirectory
{
public:
    /** Connects and binds; null with rError saying why (the password never in it). */
    static std::shared_ptr<LdapDirectory> open(const LdapSettings& rSettings, std::string& rError);
    ~LdapDirectory();
    LdapDirectory(const LdapDirectory&) = delete;
    LdapDirectory& operator=(const LdapDirectory&) = delete;

    /** The entries below the base DN that match the tree and have a mail address (the cards
        of the directory), at most nMaxHits (-1: as many as the server gives), asked for in
        pages (the simple paged results control; a server without it sends them at once). A
        card's uid is its entry's DN, its fields the first values of their attributes. A
        connection the server dropped connects and binds again once. False with rError when the
        server refuses or cannot be reached; a server's size limit ends the list. */
    bool search(const QueryNode& rExpression, int nMaxHits, std::vector<Card>& rCards,
                std::string& rError);
    /** Every card of the directory. */
    bool cards(int nMaxHits, std::vector<Card>& rCards, std::string& rError);
    /** Without the password. */
    const LdapSettings& settings() const { return m_aSettings; }

private:
    LdapDirectory(LDAP* pLdap, LdapSettings aSettings);
    static LDAP* connect(const LdapSettings& rSettings, const std::string& rPassword,
                         std::string& rError);
    bool reconnect(std::string& rError);
    // The cards of the search, page by page, until nMaxHits (-1: all) or the last page.
    int searchPaged(const std::string& rFilter, int nMaxHits, std::vector<Card>& rCards);
    // One page after the one rCookie names (none: the first), its cards added; rCookie names
    // it then, empty after the last.
    int searchPage(const std::string& rFilter, int nPageSize, berval& rCookie, int nMaxHits,
                   std::vector<Card>& rCards);

    LDAP* m_pLdap; // null after a failed reconnection
    LdapSettings m_aSettings;
    std::string m_aPassword; // for binds only
    std::mutex m_aMutex;     // one connection, callers on any thread
};

} // namespace mozprofile
