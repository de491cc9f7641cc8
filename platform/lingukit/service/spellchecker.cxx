// The spell checker service: the dictionary list's active dictionaries first, then hunspell, with
// proposals for a wrong word.
#include "spellchecker.hxx"

#include "dictionarylist.hxx"
#include "hunspeller.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/linguistic2/SpellFailure.hxx>
#include <com/tav/quor/linguistic2/XDictionaryList.hxx>
#include <com/tav/quor/linguistic2/XSpellAlternatives.hxx>
#include <com/tav/quor/linguistic2/XSpellChecker.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <vector>

namespace lingukit
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

// The answer for a wrong word, fixed once the constructor is done. No getter changes a field, so
// an object handed out can be read without the mutex of the checker that made it.
class SpellAlternatives final : public cppo::WeakImplHelper<linguistic2::XSpellAlternatives>
{
public:
    SpellAlternatives(const OUString& rWord, const lang::Locale& rLocale, sal_Int16 nFailure,
                      std::vector<OUString> aAlternatives)
        : m_aWord(rWord), m_aLocale(rLocale), m_nFailure(nFailure),
          m_aAlternatives(std::move(aAlternatives))
    {
        // The count is a short: more proposals than it can tell are not kept.
        if (m_aAlternatives.size() > 0x7FFF)
            m_aAlternatives.resize(0x7FFF);
    }
    OUString SAL_CALL getWord() override { return m_aWord; }
    lang::Locale SAL_CALL getLocale() override { return m_aLocale; }
    sal_Int16 SAL_CALL getFailureType() override { return m_nFailure; }
    // The cast keeps the count exact because the constructor cuts the list to 0x7FFF entries:
    // 40000 proposals are reported as 32767, and getAlternatives returns that same number.
    sal_Int16 SAL_CALL getAlternativesCount() override { return sal_Int16(m_aAlternatives.size()); }
    orv::Sequence<OUString> SAL_CALL getAlternatives() override
    {
        orv::Sequence<OUString> aRet(sal_Int32(m_aAlternatives.size()));
        for (std::size_t i = 0; i < m_aAlternatives.size(); ++i)
            aRet.getArray()[i] = m_aAlternatives[i];
        return aRet;
    }

private:
    const OUString m_aWord;
    const lang::Locale m_aLocale;
    // Tells the two sources of a refusal apart: IS_NEGATIVE_WORD comes from the dictionary list,
    // SPELLING_ERROR from hunspell.
    const sal_Int16 m_nFailure;
    // Not const like the fields above, since the constructor may have to shorten it.
    std::vector<OUString> m_aAlternatives;
};

// An entry in the dictionary list settles a word, and hunspell is asked just for words the list
// does not know. isValid and spell take the same two steps in the same order; a change to one must
// be made in the other, or a word could be called wrong and then get no answer from spell.
class SpellChecker final
    : public cppo::WeakImplHelper<linguistic2::XSpellChecker, lang::XServiceInfo>
{
public:
    SpellChecker(std::shared_ptr<QlnSpellChecker> pData,
                 const orv::Reference<linguistic2::XDictionaryList>& rList)
        : m_pData(std::move(pData)), m_xList(rList)
    {
    }

    orv::Sequence<lang::Locale> SAL_CALL getLocales() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        const std::vector<QlnLocale> aLocales = m_pData->locales();
        orv::Sequence<lang::Locale> aRet(sal_Int32(aLocales.size()));
        // QlnLocale holds a language and a country, so the third part of the locale is left empty.
        for (std::size_t i = 0; i < aLocales.size(); ++i)
            aRet.getArray()[i] =
                lang::Locale(aLocales[i].Language, aLocales[i].Country, OUString());
        return aRet;
    }
    bool SAL_CALL hasLocale(const lang::Locale& rLocale) override
    {
        // The lock is needed even for this plain question: the first request for a locale may load
        // its dictionary and add it to the map inside m_pData.
        osl::MutexGuard aGuard(m_aMutex);
        return m_pData->hasLocale(toQln(rLocale));
    }

    bool SAL_CALL isValid(const OUString& rWord, const lang::Locale& rLocale,
                          const orv::Sequence<beans::PropertyValue>&) override
    {
        // The list is searched before the mutex is taken, so the lock is not held during calls
        // into the list and its entries. A positive entry makes a word valid that hunspell would
        // refuse, and a negative one refuses a word that hunspell accepts.
        if (const auto xEntry = searchDictionaries(m_xList, rWord, rLocale); xEntry.is())
            return !xEntry->isNegative();
        osl::MutexGuard aGuard(m_aMutex);
        return m_pData->isValid(rWord, toQln(rLocale));
    }

    orv::Reference<linguistic2::XSpellAlternatives>
        SAL_CALL spell(const OUString& rWord, const lang::Locale& rLocale,
                       const orv::Sequence<beans::PropertyValue>&) override
    {
        if (const auto xEntry = searchDictionaries(m_xList, rWord, rLocale); xEntry.is())
        {
            // An empty reference means that the word is right, so a positive entry ends the search
            // here.
            if (!xEntry->isNegative())
                return {};
            // The entry's replacement text is the sole proposal. Without one the answer has a
            // count of 0 but is still returned, as the word remains wrong.
            std::vector<OUString> aProposals;
            if (const OUString aReplacement = xEntry->getReplacementText(); !aReplacement.isEmpty())
                aProposals.push_back(aReplacement);
            return orv::Reference<linguistic2::XSpellAlternatives>(
                new SpellAlternatives(rWord, rLocale, linguistic2::SpellFailure::IS_NEGATIVE_WORD,
                                      std::move(aProposals)));
        }
        // Declared outside the block so that the result outlives the lock; the answer object for
        // the caller is then built with the mutex free.
        std::unique_ptr<QlnSpellAlternatives> pAlt;
        {
            osl::MutexGuard aGuard(m_aMutex);
            pAlt = m_pData->spell(rWord, toQln(rLocale));
        }
        // Null stands for a valid word and for a locale without a dictionary alike; the caller
        // gets an empty reference in both cases.
        if (!pAlt)
            return {};
        return orv::Reference<linguistic2::XSpellAlternatives>(
            new SpellAlternatives(rWord, rLocale, linguistic2::SpellFailure::SPELLING_ERROR,
                                  std::move(pAlt->Alternatives)));
    }

    OUString SAL_CALL getImplementationName() override { return spellCheckerImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return spellCheckerServiceNames();
    }

private:
    // Locales that differ just in their third part end up with the same dictionary, because that
    // part is dropped here.
    static QlnLocale toQln(const lang::Locale& rLocale)
    {
        return QlnLocale{rLocale.Language, rLocale.Country};
    }

    // hunspell objects are not safe for concurrent use.
    osl::Mutex m_aMutex;
    // Used without a null test, so whoever creates the service has to pass an existing checker.
    std::shared_ptr<QlnSpellChecker> m_pData;
    const orv::Reference<linguistic2::XDictionaryList> m_xList;
};
} // namespace

orv::Reference<orv::XInterface>
createSpellChecker(std::shared_ptr<QlnSpellChecker> pData,
                   const orv::Reference<linguistic2::XDictionaryList>& rList)
{
    // The class reaches XInterface through more than one base, so the cast names the base to go
    // through; a direct conversion would be ambiguous. The returned reference keeps the new object
    // alive.
    return static_cast<cppo::OWeakObject*>(new SpellChecker(std::move(pData), rList));
}

orv::Reference<orv::XInterface>
createSpellCheckerService(const orv::Reference<orv::XComponentContext>& rContext)
{
    // Stays empty without a context, or when the value found is no dictionary list; the words are
    // then judged by the spelling data alone.
    orv::Reference<linguistic2::XDictionaryList> xList;
    if (rContext.is())
        xList.set(
            rContext->getValueByName(u"/singletons/com.tav.quor.linguistic2.theDictionaryList"),
            orv::QUERY);
    return createSpellChecker(QlnSpellChecker::createDefault(), xList);
}

OUString spellCheckerImplementationName()
{
    return u"com.tav.quor.comp.lingukit.SpellChecker";
}

orv::Sequence<OUString> spellCheckerServiceNames()
{
    // The name under which QlnLinguMgr::GetSpellChecker asks for the service; the two must stay
    // the same.
    return {OUString(u"com.tav.quor.linguistic2.SpellChecker")};
}
} // namespace lingukit
