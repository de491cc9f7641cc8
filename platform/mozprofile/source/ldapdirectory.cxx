// An LDAP directory over OpenLDAP's client library: the connection and bind, the card fields'
// attributes, query trees as escaped search filters, and entries read as cards.
#include <mozprofile/ldapdirectory.hxx>

#include <ldap.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace mozprofile
{

namespace
{
struct FieldAttribute
{
    const char* pField;
    const char* pAttribute;
};

// The inetOrgPerson attributes of the card fields; the others have none in that schema.
constexpr FieldAttribute FIELD_ATTRIBUTES[] = {
    {"FirstName", "givenName"},
    {"LastName", "sn"},
    {"DisplayName", "cn"},
    {"PrimaryEmail", "mail"},
    {"WorkPhone", "telephoneNumber"},
    {"HomePhone", "homePhone"},
    {"FaxNumber", "facsimileTelephoneNumber"},
    {"PagerNumber", "pager"},
    {"CellularNumber", "mobile"},
    {"HomeAddress", "homePostalAddress"},
    {"WorkAddress", "street"},
    {"WorkCity", "l"},
    {"WorkState", "st"},
    {"WorkZipCode", "postalCode"},
    {"JobTitle", "title"},
    {"Department", "ou"},
    {"Company", "o"},
    {"WebPage1", "labeledURI"},
    {"Notes", "description"},
};

constexpr char TRUE_FILTER[] = "(objectClass=*)";
constexpr char FALSE_FILTER[] = "(!(objectClass=*))";
constexpr int NETWORK_TIMEOUT_SECONDS = 10;
constexpr int SEARCH_TIMEOUT_SECONDS = 60;
// The entries a server sends at a time (the simple paged results control).
constexpr int PAGE_SIZE = 500;

// The assertion value of a filter: the characters a filter gives a meaning to, and NUL, as
// a backslash and two hex digits.
std::string escaped(const std::string& rValue)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string aOut;
    aOut.reserve(rValue.size());
    for (const char c : rValue)
    {
        if (c == '*' || c == '(' || c == ')' || c == '\\' || c == '\0')
        {
            const auto u = static_cast<unsigned char>(c);
            aOut += '\\';
            aOut += HEX[u >> 4];
            aOut += HEX[u & 0xF];
        }
        else
            aOut += c;
    }
    return aOut;
}

std::string presence(const char* pAttribute)
{
    return std::string("(") + pAttribute + "=*)";
}

// A condition whose field has an attribute. An empty text is contained in every value; no
// value equals it (the directory keeps no empty values), and a filter cannot say "(a=)".
std::optional<std::string> conditionFilter(const char* pAttribute, ConditionCode eCode,
                                           const std::string& rValue)
{
    const std::string aAttribute = pAttribute;
    const std::string aValue = escaped(rValue);
    if (rValue.empty() && (eCode == ConditionCode::Is || eCode == ConditionCode::SoundsLike))
        return std::string(FALSE_FILTER);
    if (rValue.empty() && eCode == ConditionCode::IsNot)
        return presence(pAttribute);
    switch (eCode)
    {
    case ConditionCode::Exists:
        return presence(pAttribute);
    case ConditionCode::DoesNotExist:
        return "(!" + presence(pAttribute) + ")";
    case ConditionCode::Is:
        return "(" + aAttribute + "=" + aValue + ")";
    case ConditionCode::IsNot:
        return "(&" + presence(pAttribute) + "(!(" + aAttribute + "=" + aValue + ")))";
    case ConditionCode::SoundsLike:
        return "(" + aAttribute + "~=" + aValue + ")";
    case ConditionCode::Contains:
        return rValue.empty() ? presence(pAttribute) : "(" + aAttribute + "=*" + aValue + "*)";
    case ConditionCode::DoesNotContain:
        return rValue.empty()
                   ? std::string(FALSE_FILTER)
                   : "(&" + presence(pAttribute) + "(!(" + aAttribute + "=*" + aValue + "*)))";
    case ConditionCode::BeginsWith:
        return rValue.empty() ? presence(pAttribute) : "(" + aAttribute + "=" + aValue + "*)";
    case ConditionCode::EndsWith:
        return rValue.empty() ? presence(pAttribute) : "(" + aAttribute + "=*" + aValue + ")";
    case ConditionCode::RegExp:
        break;
    }
    return std::nullopt;
}

// The attributes the cards are read from, null-terminated for the library.
std::vector<char*> cardAttributes()
{
    std::vector<char*> aAttributes;
    for (const FieldAttribute& r : FIELD_ATTRIBUTES)
        aAttributes.push_back(const_cast<char*>(r.pAttribute));
    aAttributes.push_back(nullptr);
    return aAttributes;
}

std::string errorText(LDAP* pLdap, int nResult)
{
    std::string aText = ldap_err2string(nResult);
    char* pDiagnostic = nullptr;
    if (pLdap &&
        ldap_get_option(pLdap, LDAP_OPT_DIAGNOSTIC_MESSAGE, &pDiagnostic) == LDAP_OPT_SUCCESS &&
        pDiagnostic)
    {
        if (*pDiagnostic)
            aText += std::string(" (") + pDiagnostic + ")";
        ldap_memfree(pDiagnostic);
    }
    return aText;
}

// A host name or address as it may stand in an LDAP URL: nothing that would end the host part.
bool isPlainHost(const std::string& rHost)
{
    if (rHost.empty())
        return false;
    for (const char c : rHost)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr(".-_:[]", c))
            return false;
    return true;
}

Card cardOf(LDAP* pLdap, LDAPMessage* pEntry)
{
    Card aCard;
    if (char* pDn = ldap_get_dn(pLdap, pEntry))
    {
        aCard.aUid = pDn;
        ldap_memfree(pDn);
    }
    for (const FieldAttribute& r : FIELD_ATTRIBUTES)
    {
        berval** pValues = ldap_get_values_len(pLdap, pEntry, r.pAttribute);
        if (!pValues)
            continue;
        if (pValues[0])
            aCard.aProperties[r.pField] = std::string(pValues[0]->bv_val, pValues[0]->bv_len);
        ldap_value_free_len(pValues);
    }
    return aCard;
}
} // namespace

std::string ldapPreferencesKey(const std::string& rHost)
{
    std::string aKey = "ldap_2.servers." + rHost;
    std::replace(aKey.begin() + 15, aKey.end(), '.', '_');
    return aKey;
}

NsResult setupLdapPreferences(Preferences& rPreferences, const LdapSettings& rSettings)
{
    const std::string aKey = ldapPreferencesKey(rSettings.aHost);
    NsResult eResult = NsResult::Ok;
    if (!rSettings.aBindDn.empty())
        eResult = rPreferences.setCharPref(aKey + ".auth.dn", rSettings.aBindDn);
    if (failed(eResult))
        return eResult;
    if (rSettings.bUseSsl)
        eResult = rPreferences.setBoolPref(aKey + ".UseSSL", true);
    return eResult;
}

int readOnlyBookMaxHits(const Preferences& rPreferences, const std::string& rBookName, int nMaxHits)
{
    if (nMaxHits != -1)
        return nMaxHits;
    std::int32_t nPreferred = 0;
    if (failed(rPreferences.getIntPref("ldap_2.servers." + rBookName + ".maxHits", nPreferred)))
        return 100;
    return nPreferred;
}

const char* ldapAttributeOf(const std::string& rCardField)
{
    for (const FieldAttribute& r : FIELD_ATTRIBUTES)
        if (rCardField == r.pField)
            return r.pAttribute;
    return nullptr;
}

std::optional<std::string> ldapFilterOf(const QueryNode& rNode)
{
    if (rNode.bExpression)
    {
        if (rNode.aChildren.empty())
            return std::string(FALSE_FILTER);
        std::string aFilter = rNode.eOperation == BooleanOperation::And ? "(&" : "(|";
        for (const QueryNode& rChild : rNode.aChildren)
        {
            std::optional<std::string> aChild = ldapFilterOf(rChild);
            if (!aChild)
                return std::nullopt;
            aFilter += *aChild;
        }
        return aFilter + ")";
    }
    if (rNode.eCode == ConditionCode::RegExp)
        return std::nullopt;
    if (rNode.aName == WHOLE_CARD)
        return std::string(rNode.eCode == ConditionCode::Exists ? TRUE_FILTER : FALSE_FILTER);
    const char* pAttribute = ldapAttributeOf(rNode.aName);
    if (!pAttribute)
        return std::string(rNode.eCode == ConditionCode::DoesNotExist ? TRUE_FILTER : FALSE_FILTER);
    return conditionFilter(pAttribute, rNode.eCode, rNode.aValue);
}

LDAP* LdapDirectory::connect(const LdapSettings& rSettings, const std::string& rPassword,
                             std::string& rError)
{
    if (!isPlainHost(rSettings.aHost))
    {
        rError = "\"" + rSettings.aHost + "\" is no host name";
        return nullptr;
    }
    std::string aURL = (rSettings.bUseSsl ? "ldaps://" : "ldap://") + rSettings.aHost;
    if (rSettings.nPort > 0)
        aURL += ":" + std::to_string(rSettings.nPort);
    LDAP* pLdap = nullptr;
    int nResult = ldap_initialize(&pLdap, aURL.c_str());
    if (nResult != LDAP_SUCCESS || !pLdap)
    {
        rError = aURL + ": " + ldap_err2string(nResult);
        return nullptr;
    }
    const int nVersion = LDAP_VERSION3;
    timeval aNetworkTimeout{NETWORK_TIMEOUT_SECONDS, 0};
    ldap_set_option(pLdap, LDAP_OPT_PROTOCOL_VERSION, &nVersion);
    ldap_set_option(pLdap, LDAP_OPT_NETWORK_TIMEOUT, &aNetworkTimeout);
    // Referrals are not chased: a chase would bind elsewhere with these credentials.
    ldap_set_option(pLdap, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // A simple bind; without a name it is anonymous and sends no password.
    berval aCredentials{0, nullptr};
    if (!rSettings.aBindDn.empty())
        aCredentials = berval{rPassword.size(), const_cast<char*>(rPassword.data())};
    nResult =
        ldap_sasl_bind_s(pLdap, rSettings.aBindDn.empty() ? nullptr : rSettings.aBindDn.c_str(),
                         LDAP_SASL_SIMPLE, &aCredentials, nullptr, nullptr, nullptr);
    if (nResult != LDAP_SUCCESS)
    {
        rError = aURL + ": " + errorText(pLdap, nResult);
        ldap_unbind_ext_s(pLdap, nullptr, nullptr);
        return nullptr;
    }
    return pLdap;
}

std::shared_ptr<LdapDirectory> LdapDirectory::open(const LdapSettings& rSettings,
                                                   std::string& rError)
{
    LDAP* pLdap = connect(rSettings, rSettings.aPassword, rError);
    if (!pLdap)
        return nullptr;
    return std::shared_ptr<LdapDirectory>(new LdapDirectory(pLdap, rSettings));
}

LdapDirectory::LdapDirectory(LDAP* pLdap, LdapSettings aSettings)
    : m_pLdap(pLdap), m_aSettings(std::move(aSettings))
{
    // The password stays in memory for a bind again after the server went away; the settings
    // handed out do not carry it.
    m_aPassword = std::move(m_aSettings.aPassword);
    m_aSettings.aPassword.clear();
}

LdapDirectory::~LdapDirectory()
{
    if (m_pLdap)
        ldap_unbind_ext_s(m_pLdap, nullptr, nullptr);
    m_aPassword.assign(m_aPassword.size(), '\0');
}

bool LdapDirectory::reconnect(std::string& rError)
{
    if (m_pLdap)
        ldap_unbind_ext_s(m_pLdap, nullptr, nullptr);
    m_pLdap = connect(m_aSettings, m_aPassword, rError);
    return m_pLdap != nullptr;
}

int LdapDirectory::searchPage(const std::string& rFilter, int nPageSize, berval& rCookie,
                              int nMaxHits, std::vector<Card>& rCards)
{
    if (!m_pLdap)
        return LDAP_SERVER_DOWN;
    // Not critical: a server without paging sends all (up to its size limit) at once.
    LDAPControl* pPage = nullptr;
    int nResult = ldap_create_page_control(m_pLdap, nPageSize, rCookie.bv_val ? &rCookie : nullptr,
                                           0, &pPage);
    ber_memfree(rCookie.bv_val);
    rCookie = berval{0, nullptr};
    if (nResult != LDAP_SUCCESS)
        return nResult;
    LDAPControl* aControls[] = {pPage, nullptr};
    std::vector<char*> aAttributes = cardAttributes();
    timeval aTimeout{SEARCH_TIMEOUT_SECONDS, 0};
    LDAPMessage* pResult = nullptr;
    nResult =
        ldap_search_ext_s(m_pLdap, m_aSettings.aBaseDn.c_str(), LDAP_SCOPE_SUBTREE, rFilter.c_str(),
                          aAttributes.data(), 0, aControls, nullptr, &aTimeout, 0, &pResult);
    ldap_control_free(pPage);
    if (pResult && (nResult == LDAP_SUCCESS || nResult == LDAP_SIZELIMIT_EXCEEDED))
    {
        for (LDAPMessage* pEntry = ldap_first_entry(m_pLdap, pResult);
             pEntry && (nMaxHits < 0 || rCards.size() < size_t(nMaxHits));
             pEntry = ldap_next_entry(m_pLdap, pEntry))
            rCards.push_back(cardOf(m_pLdap, pEntry));
        // The cookie that asks for the next page; none after the last.
        LDAPControl** pServerControls = nullptr;
        if (ldap_parse_result(m_pLdap, pResult, nullptr, nullptr, nullptr, nullptr,
                              &pServerControls, 0) == LDAP_SUCCESS &&
            pServerControls)
        {
            if (LDAPControl* pResponse =
                    ldap_control_find(LDAP_CONTROL_PAGEDRESULTS, pServerControls, nullptr))
            {
                ber_int_t nEstimate = 0;
                if (ldap_parse_pageresponse_control(m_pLdap, pResponse, &nEstimate, &rCookie) !=
                    LDAP_SUCCESS)
                    rCookie = berval{0, nullptr};
            }
            ldap_controls_free(pServerControls);
        }
    }
    if (pResult)
        ldap_msgfree(pResult);
    return nResult;
}

int LdapDirectory::searchPaged(const std::string& rFilter, int nMaxHits, std::vector<Card>& rCards)
{
    rCards.clear();
    berval aCookie{0, nullptr};
    int nResult = LDAP_SUCCESS;
    while (nMaxHits < 0 || rCards.size() < size_t(nMaxHits))
    {
        const int nPageSize =
            nMaxHits < 0 ? PAGE_SIZE : std::min(PAGE_SIZE, nMaxHits - int(rCards.size()));
        nResult = searchPage(rFilter, nPageSize, aCookie, nMaxHits, rCards);
        if (nResult != LDAP_SUCCESS || !aCookie.bv_val || aCookie.bv_len == 0)
            break;
    }
    // Enough cards before the last page: a page of size 0 lets the server drop the search.
    if (nResult == LDAP_SUCCESS && aCookie.bv_val && aCookie.bv_len > 0)
    {
        std::vector<Card> aNone;
        (void)searchPage(rFilter, 0, aCookie, 0, aNone);
    }
    ber_memfree(aCookie.bv_val);
    return nResult;
}

bool LdapDirectory::search(const QueryNode& rExpression, int nMaxHits, std::vector<Card>& rCards,
                           std::string& rError)
{
    rCards.clear();
    const std::optional<std::string> aFilter = ldapFilterOf(rExpression);
    if (!aFilter)
    {
        rError = "an LDAP search filter has no regular expressions";
        return false;
    }
    const std::string aSearch = "(&" + presence("mail") + *aFilter + ")";
    std::lock_guard aGuard(m_aMutex);
    int nResult = searchPaged(aSearch, nMaxHits, rCards);
    // A connection the server dropped (it restarted, or went away a while) binds again once.
    if (nResult == LDAP_SERVER_DOWN || nResult == LDAP_CONNECT_ERROR)
    {
        std::string aWhy;
        if (!reconnect(aWhy))
        {
            rError = aWhy;
            return false;
        }
        nResult = searchPaged(aSearch, nMaxHits, rCards);
    }
    // A size limit (the server's) ends the list with the entries sent so far. A referral (the
    // entries are elsewhere) is refused as the library reports it.
    if (nResult != LDAP_SUCCESS && nResult != LDAP_SIZELIMIT_EXCEEDED)
    {
        rError = errorText(m_pLdap, nResult);
        rCards.clear();
        return false;
    }
    return true;
}

bool LdapDirectory::cards(int nMaxHits, std::vector<Card>& rCards, std::string& rError)
{
    return search(QueryNode::condition(WHOLE_CARD, ConditionCode::Exists), nMaxHits, rCards,
                  rError);
}

} // namespace mozprofile
