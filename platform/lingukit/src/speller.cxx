/*
 * Judges words and collects proposals with hunspell dictionaries that are loaded when a locale is
 * first asked for. Every query goes through dictionaryFor, which turns the locale into a file
 * name, looks in the cache and reads the files if there is no entry yet. Words are converted to
 * the dictionary's encoding on the way in, and proposals are converted back on the way out. The
 * process-wide checker is made at the first request unless one has been set before.
 */
#include <lingukit/speller.hxx>

#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <string>
#include <system_error>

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
    : maDirs(std::move(dictionaryDirs))
{
}

QlnSpellChecker::~QlnSpellChecker() = default;

std::shared_ptr<QlnSpellChecker> QlnSpellChecker::createDefault()
{
    return std::make_shared<QlnSpellChecker>(std::vector<std::string>{"/usr/share/hunspell"});
}

QlnSpellChecker::Dictionary* QlnSpellChecker::dictionaryFor(const QlnLocale& locale)
{
    // The language "en" with the country "US" gives "en_US" and so
    // "/usr/share/hunspell/en_US.aff"; without a country the name is just "en".
    std::string name = locale.Language.toUtf8().getStr();
    if (locale.Country.getLength())
        name += std::string("_") + locale.Country.toUtf8().getStr();
    // Only plain tags become file names: a locale never points outside the directories.
    if (name.empty())
        return nullptr;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'))
            return nullptr;
    auto it = maDicts.find(name);
    // The entry found may hold null, which records that an earlier search had no success. The disk
    // is not searched again, so files added later are not noticed by this checker.
    if (it != maDicts.end())
        return it->second.get();
    std::unique_ptr<Dictionary> pDict;
    for (const std::string& dir : maDirs)
    {
        // With an error code the file tests return false instead of throwing when a directory is
        // missing or cannot be read.
        std::error_code ec;
        std::string aff = dir + "/" + name + ".aff", dic = dir + "/" + name + ".dic";
        if (!std::filesystem::is_regular_file(aff, ec) ||
            !std::filesystem::is_regular_file(dic, ec))
            continue;
        pDict = std::make_unique<Dictionary>();
        pDict->pSpeller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
        std::string enc = pDict->pSpeller->get_dict_encoding();
        if (enc == "ISO8859-1")
            pDict->eEncoding = RTL_TEXTENCODING_ISO_8859_1;
        // The first directory that has both files wins; a lone .aff or .dic does not stop the
        // search.
        break;
    }
    // Taken before the move, which leaves pDict null. The map owns the dictionary from then on,
    // and its address stays the same when further entries are added.
    Dictionary* p = pDict.get();
    maDicts.emplace(name, std::move(pDict));
    return p;
}

bool QlnSpellChecker::hasLocale(const QlnLocale& locale)
{
    return dictionaryFor(locale);
}

bool QlnSpellChecker::isValid(const rtl::OUString& word, const QlnLocale& locale)
{
    Dictionary* pDict = dictionaryFor(locale);
    if (!pDict || word.getLength() == 0)
        return true;
    return pDict->pSpeller->spell(pDict->encode(word));
}

std::unique_ptr<QlnSpellAlternatives> QlnSpellChecker::spell(const rtl::OUString& word,
                                                             const QlnLocale& locale)
{
    // A false answer implies that a dictionary exists and the word is not empty, which is why
    // pDict is used below without a test.
    if (isValid(word, locale))
        return nullptr;
    Dictionary* pDict = dictionaryFor(locale);
    auto pResult = std::make_unique<QlnSpellAlternatives>();
    pResult->Word = word;
    for (const std::string& s : pDict->pSpeller->suggest(pDict->encode(word)))
        pResult->Alternatives.push_back(pDict->decode(s));
    return pResult;
}

namespace
{
struct LinguState
{
    // Kept apart from the pointer so that a checker set to null stays null and is not replaced by
    // the default one.
    bool bSet = false;
    std::shared_ptr<QlnSpellChecker> pSpeller;
};
LinguState& linguState()
{
    static LinguState aState;
    return aState;
}
} // namespace

std::shared_ptr<QlnSpellChecker> QlnLinguMgr::GetSpellChecker()
{
    LinguState& r = linguState();
    if (!r.bSet)
    {
        r.pSpeller = QlnSpellChecker::createDefault();
        r.bSet = true;
    }
    return r.pSpeller;
}

void QlnLinguMgr::SetSpellChecker(std::shared_ptr<QlnSpellChecker> speller)
{
    linguState().pSpeller = std::move(speller);
    linguState().bSet = true;
}
