// The guesser's own logic: reading the library's answers, matching locale keys, and what it
// does without fingerprints.

#include "guess.hxx"

#include <gtest/gtest.h>

TEST(LanguageGuess, ParsesAnswers)
{
    // The second case shows that parsing stops after the first guess. Those with a missing bracket
    // or field check that the rest is left empty, and the last that an empty text does not throw.
    const struct
    {
        const char* text;
        LanguageGuess guess;
    } aCases[] = {
        {"[de--utf8]", {"de", "", "utf8"}},
        {"[de--utf8][nl--utf8]", {"de", "", "utf8"}},
        {"[zh-CN-utf8]", {"zh", "CN", "utf8"}},
        {"[sr-Latn-utf8]", {"sr", "Latn", "utf8"}},
        {"[en", {"en", "", ""}},
        {"[en-GB", {"en", "GB", ""}},
        {"[UNKNOWN", {"", "", ""}},
        {"[SHORT", {"", "", ""}},
        {"[", {"", "", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.guess, LanguageGuess::Parse(c.text)) << c.text;
}

TEST(FingerprintGuesser, KeysMatchOverTheShorterLength)
{
    // The pairs cover both lengths: "en" matches "en-US" because only two characters are compared,
    // while "jav--utf8" fails against "ja-" at the third, "v" against "-". A dot is tried on each
    // side.
    const struct
    {
        const char* name;
        const char* key;
        bool matches;
    } aCases[] = {
        {"en--utf8", "en-", true},
        {"en--utf8", "en-US", false},
        {"en", "en-US", true},
        {"en-US-utf8", "en-US", true},
        {"EN-gb-utf8", "en-GB", true},
        {"zh-TW-utf8", "zh-CN", false},
        {"sco--utf8", "sc-", false},
        {"e.--utf8", "ex-", true},
        {"en--utf8", "e.-", true},
        {"ja--utf8", "ja-", true},
        {"", "ja-", true},
        {"jav--utf8", "ja-", false},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.matches, FingerprintGuesser::Matches(c.name, c.key)) << c.name << " " << c.key;
}

TEST(FingerprintGuesser, WithoutFingerprintsGuessesNothing)
{
    FingerprintGuesser aGuesser;
    // The missing configuration gives a null handle, and the calls after it must cope with that.
    aGuesser.SetDBPath("/nonexistent/fpdb.conf", "/nonexistent/");
    EXPECT_FALSE(aGuesser.HasHandle());
    EXPECT_TRUE(aGuesser.GuessLanguage("The weather was fine and we walked to the mill.").empty());
    // With no handle this returns at once and must not crash or invent an entry.
    aGuesser.SetState("en-", FINGERPRINT_DISABLED);
    EXPECT_TRUE(aGuesser.GetLanguages(FINGERPRINT_ANY).empty());
}

TEST(FingerprintGuesser, DisablingEveryLanguageLeavesNoGuess)
{
    FingerprintGuesser aGuesser;
    // Used directly, the guesser has every fingerprint enabled; the list of languages disabled by
    // default belongs to the service.
    aGuesser.SetDBPath("/usr/share/libexttextcat/fpdb.conf", "/usr/share/libexttextcat/");
    ASSERT_TRUE(aGuesser.HasHandle())
        << "the fingerprints come with libexttextcat-data (apt-get install libexttextcat-data)";
    const std::string aText = "Gestern Abend sind wir nach dem Essen noch lange am See spazieren "
                              "gegangen, weil das Wetter so warm war.";
    ASSERT_FALSE(aGuesser.GuessLanguage(aText).empty());
    // The key is one character long and the dot matches anything, so every fingerprint is
    // disabled.
    aGuesser.SetState(".", FINGERPRINT_DISABLED);
    EXPECT_TRUE(aGuesser.GuessLanguage(aText).empty());
    EXPECT_TRUE(aGuesser.GetLanguages(FINGERPRINT_ENABLED).empty());
    aGuesser.SetState("de-", FINGERPRINT_ENABLED);
    const std::vector<LanguageGuess> aGuesses = aGuesser.GuessLanguage(aText);
    // Exactly one guess, because the rebuilt configuration lists only the fingerprints that match
    // "de-".
    ASSERT_EQ(1u, aGuesses.size());
    EXPECT_EQ("de", aGuesses[0].aLanguage);
}
