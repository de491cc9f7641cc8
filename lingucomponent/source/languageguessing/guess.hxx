// The fingerprint guesser under the language guessing service: libexttextcat classifies, this
// keeps the fingerprints' names and enabled states and turns the library's answer into guesses.

#pragma once

#include <string>
#include <vector>

/** Language, country and encoding of one guess; all empty when nothing was recognised. */
struct LanguageGuess
{
    std::string aLanguage;
    std::string aCountry;
    std::string aEncoding;

    /** Parses a guess from a text that starts at a delimiter ("[de--utf8]" or "[de-DE-utf8"). */
    static LanguageGuess Parse(const std::string& rText);
    bool operator==(const LanguageGuess&) const = default;
};

enum FingerprintState : unsigned char
{
    FINGERPRINT_ENABLED = 0xF0,
    FINGERPRINT_DISABLED = 0x0F,
    FINGERPRINT_ANY = 0xFF
};

class FingerprintGuesser
{
public:
    FingerprintGuesser() = default;
    ~FingerprintGuesser();
    FingerprintGuesser(const FingerprintGuesser&) = delete;
    FingerprintGuesser& operator=(const FingerprintGuesser&) = delete;

    /** Loads the fingerprints the configuration file lists from the directory (ending in the
        path separator); without them the guesser has no handle and guesses nothing. */
    void SetDBPath(const std::string& rConfigFile, const std::string& rPrefix);
    bool HasHandle() const { return m_pHandle != nullptr; }

    /** Best guess first; none for a short or unknown text. */
    std::vector<LanguageGuess> GuessLanguage(const std::string& rUtf8);
    /** Sets the state of every fingerprint whose name matches the key ("en-", "zh-CN"). */
    void SetState(const std::string& rKey, FingerprintState eState);
    /** The fingerprints whose state shares a bit with the mask, in the configuration's order. */
    std::vector<LanguageGuess> GetLanguages(unsigned char nMask) const;

    /** Whether a fingerprint name matches a key over the shorter length, ASCII case ignored,
        "." on either side matching any character. */
    static bool Matches(const std::string& rName, const std::string& rKey);

private:
    struct Fingerprint
    {
        std::string aFile;
        std::string aName;
        unsigned char nState = FINGERPRINT_ENABLED;
    };

    void Release();
    void* Classifier();

    void* m_pHandle = nullptr;
    // The handle classifies with exactly the enabled fingerprints; a change of states makes a
    // new one from a configuration of those, written to a private directory.
    void* m_pEnabledHandle = nullptr;
    bool m_bEnabledCurrent = false;
    std::vector<Fingerprint> m_aFingerprints;
    std::string m_aPrefix;
    std::string m_aPrivateDir;
};
