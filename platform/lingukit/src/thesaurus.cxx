// The system's thesaurus over MyThes: the meanings of a word in a locale and their synonyms.
#include <lingukit/thesaurus.hxx>

#include <lingukit/localefile.hxx>

#include <mythes.hxx>

#include <filesystem>
#include <system_error>

// One loaded thesaurus with the encoding of its texts, which stays UTF-8 unless the file names
// ISO8859-1.
struct QlnThesaurus::Data
{
    std::unique_ptr<MyThes> pThes;
    rtl_TextEncoding eEncoding = RTL_TEXTENCODING_UTF8;

    rtl::OUString decode(const char* p) const
    {
        return p ? rtl::OStringToOUString(rtl::OString(p), eEncoding) : rtl::OUString();
    }
    std::vector<QlnMeaning> lookup(const rtl::OUString& word) const
    {
        const rtl::OString s = rtl::OUStringToOString(word, eEncoding);
        mentry* pMeanings = nullptr;
        // The length counts encoded bytes, not characters: "é" is one character in the OUString
        // but two bytes in UTF-8. The call points pMeanings to an array of MyThes and returns its
        // number of entries.
        const int nCount = pThes->Lookup(s.getStr(), int(s.getLength()), &pMeanings);
        std::vector<QlnMeaning> aRet;
        for (int i = 0; i < nCount && pMeanings; ++i)
        {
            // decode copies the texts, so the result does not depend on the array that is released
            // below.
            QlnMeaning aMeaning{decode(pMeanings[i].defn), {}};
            for (int k = 0; k < pMeanings[i].count; ++k)
                aMeaning.Synonyms.push_back(decode(pMeanings[i].psyns[k]));
            aRet.push_back(std::move(aMeaning));
        }
        // MyThes has to release what it allocated, and it needs the unchanged count to do so. This
        // must come after the loop, which still reads the array.
        if (pMeanings)
            pThes->CleanUpAfterLookup(&pMeanings, nCount);
        return aRet;
    }
};

QlnThesaurus::QlnThesaurus(std::vector<std::string> dataDirs) : m_aDirs(std::move(dataDirs)) {}

QlnThesaurus::~QlnThesaurus() = default;

QlnThesaurus& QlnThesaurus::System()
{
    static QlnThesaurus aSystem({"/usr/share/mythes"});
    return aSystem;
}

QlnThesaurus::Data* QlnThesaurus::dataFor(const rtl::OUString& language,
                                          const rtl::OUString& country)
{
    const std::string name = QlnLocaleFileStem(language, country);
    // A locale that gives no file stem is refused before the cache, so no entry is stored for it.
    if (name.empty())
        return nullptr;
    auto it = m_aData.find(name);
    // Null here means that an earlier search found no files; it is not repeated.
    if (it != m_aData.end())
        return it->second.get();
    std::unique_ptr<Data> pData;
    for (const std::string& dir : m_aDirs)
    {
        std::error_code ec;
        // The stem "en_US" leads to "th_en_US_v2.idx" and "th_en_US_v2.dat". Both must be in the
        // same directory, otherwise the next one is tried.
        const std::string idx = dir + "/th_" + name + "_v2.idx";
        const std::string dat = dir + "/th_" + name + "_v2.dat";
        if (!std::filesystem::is_regular_file(idx, ec) ||
            !std::filesystem::is_regular_file(dat, ec))
            continue;
        pData = std::make_unique<Data>();
        pData->pThes = std::make_unique<MyThes>(idx.c_str(), dat.c_str());
        const char* pEncoding = pData->pThes->get_th_encoding();
        if (pEncoding && std::string(pEncoding) == "ISO8859-1")
            pData->eEncoding = RTL_TEXTENCODING_ISO_8859_1;
        break;
    }
    // The plain pointer is taken first because the move empties pData; the object itself stays
    // where it is, owned by the map.
    Data* p = pData.get();
    m_aData.emplace(name, std::move(pData));
    return p;
}

bool QlnThesaurus::hasLocale(const rtl::OUString& language, const rtl::OUString& country)
{
    // Loads the thesaurus if it is there, so the first question for a locale costs as much as a
    // lookup.
    return dataFor(language, country);
}

std::vector<QlnMeaning> QlnThesaurus::queryMeanings(const rtl::OUString& word,
                                                    const rtl::OUString& language,
                                                    const rtl::OUString& country)
{
    Data* pData = dataFor(language, country);
    if (!pData || word.isEmpty())
        return {};
    std::vector<QlnMeaning> aRet = pData->lookup(word);
    // A capitalised word such as "House" is tried as written first, then as "house". The
    // comparison saves a second, identical search for a word without capitals from A to Z.
    if (aRet.empty() && word.toAsciiLowerCase() != word)
        aRet = pData->lookup(word.toAsciiLowerCase());
    return aRet;
}
