// Transliteration of text: case changes by a language's rules, and width and kana changes through
// ICU.
#include <utilkit/transliteration.hxx>

#include <i18npool/mslangid.hxx>

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cassert>

namespace utl
{
namespace
{
// The ICU transliterator of a width or kana mode; the case modes need none.
const char* transliteratorId(TransliterationModules eMode)
{
    // The switch has no default, so compilers can warn when a new mode is left out. The return
    // after it serves values outside the enumeration.
    switch (eMode)
    {
    case TRANSLIT_HALFWIDTH_FULLWIDTH:
        return "Halfwidth-Fullwidth";
    case TRANSLIT_FULLWIDTH_HALFWIDTH:
        return "Fullwidth-Halfwidth";
    case TRANSLIT_KATAKANA_HIRAGANA:
        return "Katakana-Hiragana";
    case TRANSLIT_HIRAGANA_KATAKANA:
        return "Hiragana-Katakana";
    case TRANSLIT_UPPERCASE_LOWERCASE:
    case TRANSLIT_LOWERCASE_UPPERCASE:
    case TRANSLIT_TITLE_CASE:
    case TRANSLIT_TOGGLE_CASE:
        return nullptr;
    }
    return nullptr;
}

// A language without an ISO name falls back to ICU's root locale, whose case rules are not tied to
// a language.
icu::Locale localeOf(sal_uInt16 nLanguage)
{
    const rtl::OString aName = MsLangId::convertLanguageToIsoByteString(nLanguage, '_');
    return aName.isEmpty() ? icu::Locale::getRoot() : icu::Locale(aName.getStr());
}

// Copies nLen UTF-16 units from nStart. The range must already lie inside the text, as
// transliterate ensures by clamping.
icu::UnicodeString toIcu(const rtl::OUString& rText, sal_Int32 nStart, sal_Int32 nLen)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(rText.getStr()) + nStart, nLen);
}

// Letters, digits and the marks on them make words.
bool isWordChar(UChar32 c)
{
    return u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

icu::UnicodeString upper(UChar32 c, const icu::Locale& rLocale)
{
    return icu::UnicodeString(c).toUpper(rLocale);
}

// Title case differs from upper case for digraph letters: U+01C6 becomes U+01C5 here but U+01C4 in
// upper(). The options keep ICU from lowering other characters or moving on to look for a letter.
icu::UnicodeString title(UChar32 c, const icu::Locale& rLocale)
{
    return icu::UnicodeString(c).toTitle(
        nullptr, rLocale, U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
}

icu::UnicodeString lower(UChar32 c, const icu::Locale& rLocale)
{
    return icu::UnicodeString(c).toLower(rLocale);
}

/** Title or toggled case, a code point at a time; whether the first one starts a word is
    told by the character before the range. */
icu::UnicodeString caseEachCharacter(const rtl::OUString& rText, sal_Int32 nStart, sal_Int32 nLen,
                                     const icu::Locale& rLocale, bool bTitle)
{
    // The whole text is taken, not just the range, so that the character before the range can be
    // read. Output goes to a separate string, so a character that grows does not shift the
    // positions still to be read.
    const icu::UnicodeString aAll = toIcu(rText, 0, rText.getLength());
    // Stepping back by code point keeps a surrogate pair whole. For "hello world" from 2 with
    // length 6, the 'e' before the range puts it inside a word, so the result is "llo Wo".
    bool bInWord = nStart > 0 && isWordChar(aAll.char32At(aAll.moveIndex32(nStart, -1)));
    icu::UnicodeString aOut;
    for (sal_Int32 i = nStart; i < nStart + nLen;)
    {
        const UChar32 c = aAll.char32At(i);
        i += U16_LENGTH(c);
        // Digits count as part of a word, so "3d" stays as it is. An apostrophe only carries on a
        // word already begun, so "'tis" becomes "'Tis". Toggling ignores words and turns titlecase
        // letters into lower case.
        if (bTitle)
        {
            if (u_isalpha(c))
                aOut += bInWord ? lower(c, rLocale) : title(c, rLocale);
            else
                aOut += c;
            // An apostrophe inside a word ("don't") does not start another.
            bInWord = isWordChar(c) || (bInWord && (c == '\'' || c == 0x2019));
        }
        else if (u_isULowercase(c))
            aOut += upper(c, rLocale);
        else if (u_isUUppercase(c) || u_istitle(c))
            aOut += lower(c, rLocale);
        else
            aOut += c;
    }
    return aOut;
}

// The length is passed along because ICU's buffer need not end in a null character.
rtl::OUString fromIcu(const icu::UnicodeString& rText)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(rText.getBuffer()), rText.length());
}
} // namespace

// Stays empty for the case modes, which go through ICU's locale-aware string functions instead.
struct TransliterationWrapper::Impl
{
    std::unique_ptr<icu::Transliterator> pTransliterator;
};

TransliterationWrapper::TransliterationWrapper(TransliterationModules eMode)
    : meMode(eMode), mpImpl(std::make_unique<Impl>())
{
    if (const char* pId = transliteratorId(eMode))
    {
        UErrorCode nErr = U_ZERO_ERROR;
        mpImpl->pTransliterator.reset(
            icu::Transliterator::createInstance(pId, UTRANS_FORWARD, nErr));
        // ICU's data carries these rules: a failure is a broken installation.
        assert(U_SUCCESS(nErr) && mpImpl->pTransliterator);
    }
}

TransliterationWrapper::~TransliterationWrapper() = default;

// Returns only the converted range, which can be longer or shorter than nLen.
rtl::OUString TransliterationWrapper::transliterate(const rtl::OUString& rText,
                                                    sal_uInt16 nLanguage, sal_Int32 nStart,
                                                    sal_Int32 nLen) const
{
    // The start is clamped first because the room left for the length depends on it. For a text of
    // 3 units, start 5 becomes 3 and any length then becomes 0; negative values become 0.
    nStart = std::clamp<sal_Int32>(nStart, 0, rText.getLength());
    nLen = std::clamp<sal_Int32>(nLen, 0, rText.getLength() - nStart);
    const icu::Locale aLocale = localeOf(nLanguage);
    icu::UnicodeString aPiece = toIcu(rText, nStart, nLen);
    // The language matters to the case modes alone; width and kana changes ignore it.
    switch (meMode)
    {
    case TRANSLIT_UPPERCASE_LOWERCASE:
        aPiece.toLower(aLocale);
        break;
    case TRANSLIT_LOWERCASE_UPPERCASE:
        aPiece.toUpper(aLocale);
        break;
    case TRANSLIT_TITLE_CASE:
    case TRANSLIT_TOGGLE_CASE:
        // Works from rText and not from aPiece, because the piece no longer shows whether the
        // range begins inside a word.
        aPiece = caseEachCharacter(rText, nStart, nLen, aLocale, meMode == TRANSLIT_TITLE_CASE);
        break;
    case TRANSLIT_HALFWIDTH_FULLWIDTH:
    case TRANSLIT_FULLWIDTH_HALFWIDTH:
    case TRANSLIT_KATAKANA_HIRAGANA:
    case TRANSLIT_HIRAGANA_KATAKANA:
        // The assertion in the constructor is gone in builds with NDEBUG. If ICU supplied no
        // transliterator there, this test leaves the piece unchanged.
        if (mpImpl->pTransliterator)
            mpImpl->pTransliterator->transliterate(aPiece);
        break;
    }
    return fromIcu(aPiece);
}
} // namespace utl
