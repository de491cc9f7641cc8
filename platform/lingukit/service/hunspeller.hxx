// Spelling data of the system: isValid / spell for a word in a locale, over hunspell
// dictionaries. A locale without a dictionary is answered as such (HasLocale false, isValid
// true and spell null, so nothing is marked), never by a crash.

#pragma once

#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <vector>

struct QlnLocale
{
    rtl::OUString Language; // "en"
    rtl::OUString Country;  // "US"
};

/** The answer of spell for a misspelt word: the word and the dictionary's proposals. */
struct QlnSpellAlternatives
{
    rtl::OUString Word;
    std::vector<rtl::OUString> Alternatives;
};

class QlnSpellChecker
{
public:
    /** Dictionaries are looked up as DIR/ll_CC.aff and .dic in each directory in order. */
    explicit QlnSpellChecker(std::vector<std::string> dictionaryDirs);
    ~QlnSpellChecker();
    QlnSpellChecker(const QlnSpellChecker&) = delete;
    QlnSpellChecker& operator=(const QlnSpellChecker&) = delete;

    /** The system's dictionaries (/usr/share/hunspell). */
    static std::shared_ptr<QlnSpellChecker> createDefault();

    bool hasLocale(const QlnLocale& locale);
    /** The locales with a dictionary in any of the directories, sorted, each once. */
    std::vector<QlnLocale> locales() const;
    /** True when the word is spelt right, or when there is no dictionary for the locale. */
    bool isValid(const rtl::OUString& word, const QlnLocale& locale);
    /** Null when the word is valid (or the locale has no dictionary). */
    std::unique_ptr<QlnSpellAlternatives> spell(const rtl::OUString& word, const QlnLocale& locale);

private:
    struct Dictionary;
    Dictionary* dictionaryFor(const QlnLocale& locale);

    std::vector<std::string> m_aDirs;
    std::map<std::string, std::unique_ptr<Dictionary>> m_aDicts; // null entry: none found
};
