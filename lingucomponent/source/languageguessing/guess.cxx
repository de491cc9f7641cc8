// The fingerprint guesser: loads libexttextcat's fingerprints, keeps their enabled states and
// parses the library's answer into guesses.
#include "guess.hxx"

#include <libexttextcat/textcat.h>
#include <libexttextcat/utf8misc.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{

// Upper limit on the length handed to the classifier, however long the text is.
constexpr int MAX_CLASSIFIED_CHARACTERS = 200;

bool isDelimiter(char c)
{
    return c == '[' || c == ']' || c == '-';
}

// Changes only a to z and does not depend on the locale, so bytes of other characters are compared
// as they are.
char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

LanguageGuess LanguageGuess::Parse(const std::string& rText)
{
    LanguageGuess aGuess;
    // The size test comes first because compare throws when its start lies beyond the end, as
    // position 1 does in an empty string.
    if (rText.size() > 1 && (rText.compare(1, std::string::npos, "UNKNOWN") == 0 ||
                             rText.compare(1, std::string::npos, "SHORT") == 0))
        return aGuess;
    std::size_t nPos = 0;
    // Past the first delimiter (the text starts at one), then one field per delimiter.
    while (nPos < rText.size() && !isDelimiter(rText[nPos]))
        ++nPos;
    if (nPos < rText.size())
        ++nPos;
    // Reads up to the next delimiter and steps over it. "[de--utf8]" gives "de", then an empty
    // field between the two hyphens, then "utf8"; at the end of the text it keeps giving empty
    // fields, so "[en" has no country or encoding.
    auto field = [&]
    {
        const std::size_t nStart = nPos;
        while (nPos < rText.size() && !isDelimiter(rText[nPos]))
            ++nPos;
        std::string aField = rText.substr(nStart, nPos - nStart);
        if (nPos < rText.size())
            ++nPos;
        return aField;
    };
    const std::string aLanguage = field();
    aGuess.aCountry = field();
    const std::string aEncoding = field();
    if (!aLanguage.empty())
        aGuess.aLanguage = aLanguage;
    if (!aEncoding.empty())
        aGuess.aEncoding = aEncoding;
    return aGuess;
}

FingerprintGuesser::~FingerprintGuesser()
{
    Release();
}

void FingerprintGuesser::Release()
{
    // Both members may hold the same handle, which must be freed only once.
    if (m_pEnabledHandle && m_pEnabledHandle != m_pHandle)
        textcat_Done(m_pEnabledHandle);
    m_pEnabledHandle = nullptr;
    if (m_pHandle)
        textcat_Done(m_pHandle);
    m_pHandle = nullptr;
    m_bEnabledCurrent = false;
    m_aFingerprints.clear();
    if (!m_aPrivateDir.empty())
    {
        // rmdir removes only an empty directory, so the configuration has to go first.
        std::remove((m_aPrivateDir + "/fpdb.conf").c_str());
        ::rmdir(m_aPrivateDir.c_str());
        m_aPrivateDir.clear();
    }
}

// The configuration lists one fingerprint per line: its file and its name; "#" starts a
// comment. The library reads the same file; this reading keeps the names and their order.
void FingerprintGuesser::SetDBPath(const std::string& rConfigFile, const std::string& rPrefix)
{
    // Frees the handles and empties the list, so a second call replaces the first set and does not
    // add to it.
    Release();
    m_pHandle = special_textcat_Init(rConfigFile.c_str(), rPrefix.c_str());
    if (!m_pHandle)
        return;
    m_aPrefix = rPrefix;
    std::ifstream aConf(rConfigFile);
    std::string aLine;
    while (std::getline(aConf, aLine))
    {
        // Without a "#", find gives npos and substr keeps the whole line. Blank or comment lines
        // then yield no two fields and are passed over.
        aLine = aLine.substr(0, aLine.find('#'));
        std::istringstream aFields(aLine);
        Fingerprint aPrint;
        if (aFields >> aPrint.aFile >> aPrint.aName)
            m_aFingerprints.push_back(aPrint);
    }
    // New entries start as enabled, so the full handle is already the right one.
    m_pEnabledHandle = m_pHandle;
    m_bEnabledCurrent = true;
}

// Gives the handle for the current states, rebuilding it only after a change. The result may be
// null, and stays so until a state changes again.
void* FingerprintGuesser::Classifier()
{
    if (m_bEnabledCurrent)
        return m_pEnabledHandle;
    if (m_pEnabledHandle && m_pEnabledHandle != m_pHandle)
        textcat_Done(m_pEnabledHandle);
    m_pEnabledHandle = nullptr;
    m_bEnabledCurrent = true;
    // The low four bits mark a disabled entry: 0xF0 & 0x0F is 0, while 0x0F & 0x0F is not.
    const bool bAll = std::all_of(m_aFingerprints.begin(), m_aFingerprints.end(),
                                  [](const Fingerprint& r) { return !(r.nState & 0x0F); });
    if (bAll)
        return m_pEnabledHandle = m_pHandle;
    if (m_aPrivateDir.empty())
    {
        const char* pTmp = std::getenv("TMPDIR");
        std::string aTemplate = std::string(pTmp && *pTmp ? pTmp : "/tmp") + "/langguess.XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so the string holds the real path
        // afterwards. The directory is kept for later rebuilds until Release.
        if (!::mkdtemp(aTemplate.data()))
            return nullptr;
        m_aPrivateDir = aTemplate;
    }
    const std::string aConf = m_aPrivateDir + "/fpdb.conf";
    {
        // The inner block closes the stream, so that the file is written out before the library
        // reads it.
        std::ofstream aOut(aConf, std::ios::trunc);
        for (const auto& r : m_aFingerprints)
            if (!(r.nState & 0x0F))
                aOut << r.aFile << ' ' << r.aName << '\n';
        if (!aOut)
            return nullptr;
    }
    // The prefix is still the original directory, because only the configuration is private; the
    // fingerprint files are not copied.
    return m_pEnabledHandle = special_textcat_Init(aConf.c_str(), m_aPrefix.c_str());
}

std::vector<LanguageGuess> FingerprintGuesser::GuessLanguage(const std::string& rUtf8)
{
    std::vector<LanguageGuess> aGuesses;
    void* pHandle = m_pHandle ? Classifier() : nullptr;
    if (!pHandle)
        return aGuesses;
    // utf8_strlen counts characters, not bytes: a two-byte letter counts as one.
    const int nLength = std::min(utf8_strlen(rUtf8.c_str()), MAX_CLASSIFIED_CHARACTERS);
    const char* pAnswer = textcat_Classify(pHandle, rUtf8.c_str(), std::size_t(nLength));
    if (!pAnswer)
        return aGuesses;
    const std::string aAnswer = pAnswer;
    if (aAnswer.empty() || aAnswer == TEXTCAT_RESULT_SHORT_STR)
        return aGuesses;
    // Each "[" starts a guess. Parse gets the rest of the answer but stops after three fields, so
    // "[de--utf8][nl--utf8]" gives de, then nl. An answer without a bracket gives no guesses.
    for (std::size_t nPos = aAnswer.find('['); nPos != std::string::npos;
         nPos = aAnswer.find('[', nPos + 1))
        aGuesses.push_back(LanguageGuess::Parse(aAnswer.substr(nPos)));
    return aGuesses;
}

bool FingerprintGuesser::Matches(const std::string& rName, const std::string& rKey)
{
    // Only the common length counts: "en" matches "en-US" after two characters, and an empty name
    // matches any key. "en--utf8" fails against "en-US" at the fourth character, "-" against "U".
    const std::size_t n = std::min(rName.size(), rKey.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        if (rName[i] == '\0' || rKey[i] == '\0')
            break;
        if (rName[i] == '.' || rKey[i] == '.')
            continue;
        if (asciiUpper(rName[i]) != asciiUpper(rKey[i]))
            return false;
    }
    return true;
}

void FingerprintGuesser::SetState(const std::string& rKey, FingerprintState eState)
{
    if (!m_pHandle)
        return;
    // Only a real change makes the handle outdated, and it is rebuilt at the next guess, so a run
    // of calls costs one rebuild.
    for (auto& r : m_aFingerprints)
        if (Matches(r.aName, rKey) && r.nState != eState)
        {
            r.nState = eState;
            m_bEnabledCurrent = false;
        }
}

std::vector<LanguageGuess> FingerprintGuesser::GetLanguages(unsigned char nMask) const
{
    std::vector<LanguageGuess> aLanguages;
    if (!m_pHandle)
        return aLanguages;
    // The bracket supplies the delimiter Parse expects. From a bare "de--utf8" it would skip past
    // "de-" and read an empty language with the country "utf8".
    for (const auto& r : m_aFingerprints)
        if (r.nState & nMask)
            aLanguages.push_back(LanguageGuess::Parse("[" + r.aName));
    return aLanguages;
}
