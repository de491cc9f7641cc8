// Spelling over the system's hunspell dictionaries: which locales have one, whether a word is
// right, and proposals.
#include "hunspeller.hxx"

#include <hunspell/hunspell.hxx>
#include <lingukit/localefile.hxx>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

// A loaded hunspell dictionary with the encoding its words are in. Words must pass through encode
// on the way in and decode on the way out.
struct QlnSpellChecker::Dictionary
{
    std::unique_ptr<Hunspell> pSpeller;
    rtl_TextEncoding eEncoding = RTL_TEXTENCODING_UTF8;

    std::string encode(const rtl::OUString& word) const
    {
        rtl::OString s = rtl::OUStringToOString(word, eEncoding);
        return std::string(s.getStr(), size_t(s.getLength()));
    }
    rtl::OUString decode(const std::string& s) const
    {
        return rtl::OStringToOUString(rtl::OString(s.c_str(), sal_Int32(s.size())), eEncoding);
    }
};

QlnSpellChecker::QlnSpellChecker(std::vector<std::string> dictionaryDirs)
    : m_aDirs(std::move(dictionaryDirs))
{
}

// Defined here because Dictionary is a complete type only after the struct above.
QlnSpellChecker::~QlnSpellChecker() = default;

std::shared_ptr<QlnSpellChecker> QlnSpellChecker::createDefault()
{
    return std::make_shared<QlnSpellChecker>(std::vector<std::string>{"/usr/share/hunspell"});
}

// Loads a locale's dictionary on first request and remembers the outcome, also when nothing was
// found. Files installed later are therefore not noticed by a speller that has already looked. The
// pointer returned still belongs to m_aDicts.
QlnSpellChecker::Dictionary* QlnSpellChecker::dictionaryFor(const QlnLocale& locale)
{
    const std::string name = QlnLocaleFileStem(locale.Language, locale.Country);
    if (name.empty())
        return nullptr;
    auto it = m_aDicts.find(name);
    if (it != m_aDicts.end())
        return it->second.get();
    std::unique_ptr<Dictionary> pDict;
    for (const std::string& dir : m_aDirs)
    {
        std::error_code ec;
        std::string aff = dir + "/" + name + ".aff", dic = dir + "/" + name + ".dic";
        // Both files are needed; a directory with only one of them is passed over, and the first
        // with the pair wins.
        if (!std::filesystem::is_regular_file(aff, ec) ||
            !std::filesystem::is_regular_file(dic, ec))
            continue;
        pDict = std::make_unique<Dictionary>();
        pDict->pSpeller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
        std::string enc = pDict->pSpeller->get_dict_encoding();
        if (enc == "ISO8859-1")
            pDict->eEncoding = RTL_TEXTENCODING_ISO_8859_1;
        break;
    }
    // Taken before the move, which leaves pDict null but the object where it is.
    Dictionary* p = pDict.get();
    m_aDicts.emplace(name, std::move(pDict));
    return p;
}

bool QlnSpellChecker::hasLocale(const QlnLocale& locale)
{
    return dictionaryFor(locale);
}

bool QlnSpellChecker::isValid(const rtl::OUString& word, const QlnLocale& locale)
{
    Dictionary* pDict = dictionaryFor(locale);
    // Without data nothing can be called wrong, so every word passes, as does the empty word.
    if (!pDict || word.getLength() == 0)
        return true;
    return pDict->pSpeller->spell(pDict->encode(word));
}

std::unique_ptr<QlnSpellAlternatives> QlnSpellChecker::spell(const rtl::OUString& word,
                                                             const QlnLocale& locale)
{
    if (isValid(word, locale))
        return nullptr;
    // Cannot be null here: isValid accepts every word when there is no dictionary, so spell has
    // already returned.
    Dictionary* pDict = dictionaryFor(locale);
    auto pResult = std::make_unique<QlnSpellAlternatives>();
    pResult->Word = word;
    // hunspell may have nothing to suggest; the result then has no alternatives but still marks
    // the word as wrong.
    for (const std::string& s : pDict->pSpeller->suggest(pDict->encode(word)))
        pResult->Alternatives.push_back(pDict->decode(s));
    return pResult;
}

namespace
{
bool isLower(const std::string& s)
{
    return s.size() >= 2 && s.size() <= 3 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool isUpper(const std::string& s)
{
    return s.size() == 2 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
} // namespace

std::vector<QlnLocale> QlnSpellChecker::locales() const
{
    // Only "ll" and "ll_CC" names are locales; variants such as "en_GB-ise" are left aside.
    std::set<std::pair<std::string, std::string>> aFound;
    // Reads directory names only and loads no dictionary. A directory that cannot be opened sets
    // ec and gives an empty loop.
    for (const std::string& dir : m_aDirs)
    {
        std::error_code ec;
        for (const auto& rEntry : std::filesystem::directory_iterator(dir, ec))
        {
            const std::filesystem::path& rPath = rEntry.path();
            if (rPath.extension() != ".aff")
                continue;
            std::filesystem::path aDic = rPath;
            aDic.replace_extension(".dic");
            std::error_code ecDic;
            if (!std::filesystem::is_regular_file(aDic, ecDic))
                continue;
            const std::string aStem = rPath.stem().string();
            // "en_US" splits into "en" and "US". For "eo" there is no separator, so substr takes
            // the whole stem and the country stays empty.
            const std::string::size_type nSep = aStem.find('_');
            const std::string aLang = aStem.substr(0, nSep);
            const std::string aCountry = nSep == std::string::npos ? "" : aStem.substr(nSep + 1);
            // The separator is tested again so that "en_", whose country is empty too, is refused.
            if (isLower(aLang) && (nSep == std::string::npos || isUpper(aCountry)))
                aFound.emplace(aLang, aCountry);
        }
    }
    // The set has merged locales found in several directories and sorted them by language, then
    // country.
    std::vector<QlnLocale> aRet;
    for (const auto& [aLang, aCountry] : aFound)
        aRet.push_back({rtl::OUString::fromUtf8(aLang), rtl::OUString::fromUtf8(aCountry)});
    return aRet;
}
