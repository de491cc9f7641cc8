// The system's thesaurus: the meanings of a word in a locale and the synonyms of each, over
// Debian's MyThes data (/usr/share/mythes/th_ll_CC_v2.idx and .dat, mythes-en-us). A locale
// without data is not an error: it has no meanings.

#pragma once

#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <string>
#include <vector>

/** One meaning: its short description ("(noun) dwelling") and its synonyms. */
struct QlnMeaning
{
    rtl::OUString Meaning;
    std::vector<rtl::OUString> Synonyms;
};

class QlnThesaurus
{
public:
    /** Data is looked up as DIR/th_ll_CC_v2.idx and .dat in each directory in order. */
    explicit QlnThesaurus(std::vector<std::string> dataDirs);
    ~QlnThesaurus();
    QlnThesaurus(const QlnThesaurus&) = delete;
    QlnThesaurus& operator=(const QlnThesaurus&) = delete;

    /** The thesaurus over the system's data, made on first use. */
    static QlnThesaurus& System();

    bool hasLocale(const rtl::OUString& language, const rtl::OUString& country);
    /** The word's meanings as the data gives them, else those of the word in lower case;
        none for an empty word or a locale without data. */
    std::vector<QlnMeaning> queryMeanings(const rtl::OUString& word, const rtl::OUString& language,
                                          const rtl::OUString& country);

private:
    struct Data;
    Data* dataFor(const rtl::OUString& language, const rtl::OUString& country);

    std::vector<std::string> m_aDirs;
    std::map<std::string, std::unique_ptr<Data>> m_aData; // null entry: none found
};
