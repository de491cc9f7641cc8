// Transliteration of text: case changes in a language's rules, half and full width, hiragana
// and katakana, over ICU.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

namespace utl
{
/** The transliterations the change-of-case commands ask for, by the numbers they give. */
enum TransliterationModules : sal_Int32
{
    TRANSLIT_UPPERCASE_LOWERCASE = 1,
    TRANSLIT_LOWERCASE_UPPERCASE = 2,
    TRANSLIT_HALFWIDTH_FULLWIDTH = 3,
    TRANSLIT_FULLWIDTH_HALFWIDTH = 4,
    TRANSLIT_KATAKANA_HIRAGANA = 5,
    TRANSLIT_HIRAGANA_KATAKANA = 6,
    // The first letter of each word upper case, its other letters lower case.
    TRANSLIT_TITLE_CASE = 14,
    // Upper case letters lower case and lower case ones upper case.
    TRANSLIT_TOGGLE_CASE = 15
};

class TransliterationWrapper
{
public:
    explicit TransliterationWrapper(TransliterationModules eMode);
    ~TransliterationWrapper();
    TransliterationWrapper(const TransliterationWrapper&) = delete;
    TransliterationWrapper& operator=(const TransliterationWrapper&) = delete;

    TransliterationModules getType() const { return meMode; }
    /** The characters [nStart, nStart + nLen) of rText transliterated in the rules of the
        language (an office language id); the text around them tells where words start. The
        result may be longer or shorter than nLen ("ß" upper case is "SS"). */
    rtl::OUString transliterate(const rtl::OUString& rText, sal_uInt16 nLanguage, sal_Int32 nStart,
                                sal_Int32 nLen) const;

private:
    struct Impl;
    TransliterationModules meMode;
    std::unique_ptr<Impl> mpImpl;
};
} // namespace utl
