/*
 * Runs the wrapper over a table of texts, each with a mode, a language and a range, and compares
 * the UTF-8 form of what comes back with the expected text. The table covers case changes under
 * several languages, width and kana conversion, and title and toggled case. A second test hands
 * over ranges that reach past the text and expects them to be cut down. Only the converted range
 * is expected back, not the text around it.
 */
#include <utilkit/transliteration.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace transliterationtest
{
constexpr sal_uInt16 LANGUAGE_ENGLISH_US = 0x0409;
constexpr sal_uInt16 LANGUAGE_TURKISH = 0x041F;
constexpr sal_uInt16 LANGUAGE_GERMAN = 0x0407;
constexpr sal_uInt16 LANGUAGE_JAPANESE = 0x0411;
constexpr sal_uInt16 LANGUAGE_NONE = 0x00FF;

// The view points into the temporary made by toUtf8(), so its bytes are copied into the returned
// string before that temporary goes away.
std::string utf8(const rtl::OUString& s)
{
    return std::string(s.toUtf8().view());
}

struct Case
{
    utl::TransliterationModules eMode;
    sal_uInt16 nLanguage;
    const char* pText;
    sal_Int32 nStart;
    sal_Int32 nLen; // -1: to the end
    const char* pExpected;
};

TEST(TransliterationWrapper, ChangesTheRangeInTheLanguagesRules)
{
    using namespace utl;
    // Offsets and lengths count UTF-16 units of the converted text, not bytes of the UTF-8
    // literal. The expected text may differ in length from the input: "straße" has 6 units and
    // "STRASSE" 7, and a halfwidth kana with its separate voicing mark becomes one fullwidth
    // character.
    const Case aCases[] = {
        {TRANSLIT_LOWERCASE_UPPERCASE, LANGUAGE_ENGLISH_US, "hello world", 0, -1, "HELLO WORLD"},
        {TRANSLIT_LOWERCASE_UPPERCASE, LANGUAGE_ENGLISH_US, "hello world", 6, 5, "WORLD"},
        // The language's own rules: a dotted capital I in Turkish, the sharp s grows.
        {TRANSLIT_LOWERCASE_UPPERCASE, LANGUAGE_TURKISH, "istanbul", 0, -1, "İSTANBUL"},
        {TRANSLIT_LOWERCASE_UPPERCASE, LANGUAGE_ENGLISH_US, "istanbul", 0, -1, "ISTANBUL"},
        {TRANSLIT_LOWERCASE_UPPERCASE, LANGUAGE_GERMAN, "straße", 0, -1, "STRASSE"},
        {TRANSLIT_UPPERCASE_LOWERCASE, LANGUAGE_TURKISH, "KIZ", 0, -1, "kız"},
        {TRANSLIT_UPPERCASE_LOWERCASE, LANGUAGE_NONE, "MiXeD 12", 0, -1, "mixed 12"},
        {TRANSLIT_HALFWIDTH_FULLWIDTH, LANGUAGE_JAPANESE, "ab 12 ｶﾞｷﾞｯ", 0, -1,
         "ａｂ　１２　ガギッ"},
        {TRANSLIT_FULLWIDTH_HALFWIDTH, LANGUAGE_JAPANESE, "ＡＢ　１２ ガギッ", 0, -1,
         "AB 12 ｶﾞｷﾞｯ"},
        {TRANSLIT_HIRAGANA_KATAKANA, LANGUAGE_JAPANESE, "ひらがな ゝ abc", 0, -1,
         "ヒラガナ ヽ abc"},
        {TRANSLIT_KATAKANA_HIRAGANA, LANGUAGE_JAPANESE, "カタカナ ヴ", 0, -1, "かたかな ゔ"},
        {TRANSLIT_TITLE_CASE, LANGUAGE_ENGLISH_US, "the QUICK brown-fox don't", 0, -1,
         "The Quick Brown-Fox Don't"},
        // A range inside a word continues it: no capital in the middle.
        {TRANSLIT_TITLE_CASE, LANGUAGE_ENGLISH_US, "hello world", 2, 6, "llo Wo"},
        {TRANSLIT_TOGGLE_CASE, LANGUAGE_ENGLISH_US, "Hello World 42", 0, -1, "hELLO wORLD 42"},
        {TRANSLIT_TOGGLE_CASE, LANGUAGE_TURKISH, "iI", 0, -1, "İı"},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(std::string(r.pText) + " mode " + std::to_string(r.eMode));
        const rtl::OUString aText = rtl::OUString::fromUtf8(r.pText);
        const TransliterationWrapper aTrans(r.eMode);
        EXPECT_EQ(aTrans.getType(), r.eMode);
        EXPECT_EQ(utf8(aTrans.transliterate(aText, r.nLanguage, r.nStart,
                                            r.nLen < 0 ? aText.getLength() - r.nStart : r.nLen)),
                  r.pExpected);
    }
}

// Length 100 from offset 1 of "abc" leaves the two characters "bc". Offset 5 is pulled back to the
// end, where nothing is left to convert.
TEST(TransliterationWrapper, ARangeBeyondTheTextIsClamped)
{
    const utl::TransliterationWrapper aTrans(utl::TRANSLIT_LOWERCASE_UPPERCASE);
    const rtl::OUString aText(u"abc");
    EXPECT_EQ(utf8(aTrans.transliterate(aText, LANGUAGE_ENGLISH_US, 1, 100)), "BC");
    EXPECT_EQ(utf8(aTrans.transliterate(aText, LANGUAGE_ENGLISH_US, 5, 2)), "");
    EXPECT_EQ(utf8(aTrans.transliterate(rtl::OUString(), LANGUAGE_ENGLISH_US, 0, 0)), "");
}
} // namespace transliterationtest
} // namespace
