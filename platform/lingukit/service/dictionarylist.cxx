// The dictionary list and its in-memory dictionaries of words the spell checker accepts or refuses.
#include "dictionarylist.hxx"

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/linguistic2/XDictionary.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <map>
#include <vector>

namespace lingukit
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

// One word with its sign and replacement text. All fields are const, so entries need no mutex and
// can be read by callers while the dictionary that holds them changes.
class DictionaryEntry final : public cppo::WeakImplHelper<linguistic2::XDictionaryEntry>
{
public:
    DictionaryEntry(const OUString& rWord, bool bNegative, const OUString& rReplacement)
        : m_aWord(rWord), m_bNegative(bNegative), m_aReplacement(rReplacement)
    {
    }
    OUString SAL_CALL getDictionaryWord() override { return m_aWord; }
    bool SAL_CALL isNegative() override { return m_bNegative; }
    OUString SAL_CALL getReplacementText() override { return m_aReplacement; }

private:
    const OUString m_aWord;
    const bool m_bNegative;
    const OUString m_aReplacement;
};

// Words of one type for one locale, keyed by the word as written. Each method that touches
// changeable state takes m_aMutex for its own duration only, so two calls in a row may see
// different states.
class Dictionary final : public cppo::WeakImplHelper<linguistic2::XDictionary>
{
public:
    Dictionary(const OUString& rName, const lang::Locale& rLocale,
               linguistic2::DictionaryType eType)
        : m_aName(rName), m_aLocale(rLocale), m_eType(eType)
    {
    }

    OUString SAL_CALL getName() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aName;
    }
    void SAL_CALL setName(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aName = rName;
    }
    // Needs no guard, because the type is fixed at construction.
    linguistic2::DictionaryType SAL_CALL getDictionaryType() override { return m_eType; }
    void SAL_CALL setActive(bool bActivate) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_bActive = bActivate;
    }
    bool SAL_CALL isActive() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_bActive;
    }
    sal_Int32 SAL_CALL getCount() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return sal_Int32(m_aEntries.size());
    }
    lang::Locale SAL_CALL getLocale() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aLocale;
    }
    void SAL_CALL setLocale(const lang::Locale& rLocale) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aLocale = rLocale;
    }
    // Matches the exact spelling: with "qwzxv" stored, "Qwzxv" gives null. Inactive dictionaries
    // answer too; leaving them out is up to searchDictionaries.
    orv::Reference<linguistic2::XDictionaryEntry> SAL_CALL getEntry(const OUString& rWord) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        auto it = m_aEntries.find(rWord);
        return it == m_aEntries.end() ? orv::Reference<linguistic2::XDictionaryEntry>()
                                      : it->second;
    }
    bool SAL_CALL addEntry(const orv::Reference<linguistic2::XDictionaryEntry>& xEntry) override
    {
        if (!xEntry.is())
            return false;
        // The entry may be another implementation of the interface, so it is questioned before the
        // mutex is taken and its code does not run under the lock.
        const OUString aWord = xEntry->getDictionaryWord();
        if (aWord.isEmpty() || !fitsType(xEntry->isNegative()))
            return false;
        osl::MutexGuard aGuard(m_aMutex);
        // emplace leaves an existing entry as it is and reports false. To change a word's sign or
        // replacement text, remove it first and add it again.
        return m_aEntries.emplace(aWord, xEntry).second;
    }
    // The temporary reference owns the new entry, so one that addEntry refuses is freed on return.
    bool SAL_CALL add(const OUString& rWord, bool bIsNegative, const OUString& rRplcText) override
    {
        return addEntry(new DictionaryEntry(rWord, bIsNegative, rRplcText));
    }
    bool SAL_CALL remove(const OUString& rWord) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aEntries.erase(rWord) != 0;
    }
    // Kept in memory without a fixed bound.
    bool SAL_CALL isFull() override { return false; }
    orv::Sequence<orv::Reference<linguistic2::XDictionaryEntry>> SAL_CALL getEntries() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Size and contents are read under one guard, so the loop fills exactly the slots
        // allocated. Entries come in the order of the map's keys, not in the order they were
        // added.
        orv::Sequence<orv::Reference<linguistic2::XDictionaryEntry>> aRet(
            sal_Int32(m_aEntries.size()));
        sal_Int32 n = 0;
        for (const auto& rEntry : m_aEntries)
            aRet.getArray()[n++] = rEntry.second;
        return aRet;
    }
    void SAL_CALL clear() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aEntries.clear();
    }

private:
    // Keeps the rule that a positive dictionary holds no negative word and the reverse; a mixed
    // one takes either.
    bool fitsType(bool bNegative) const
    {
        switch (m_eType)
        {
        case linguistic2::DictionaryType_POSITIVE:
            return !bNegative;
        case linguistic2::DictionaryType_NEGATIVE:
            return bNegative;
        case linguistic2::DictionaryType_MIXED:
            return true;
        }
        // Reached only for a value outside the three enumerators. createDictionary does not check
        // the type, so such a dictionary can exist but takes no entries.
        return false;
    }

    // Guards the name, the locale, the active flag and the entries.
    osl::Mutex m_aMutex;
    OUString m_aName;
    lang::Locale m_aLocale;
    const linguistic2::DictionaryType m_eType;
    bool m_bActive = true;
    // A word is here at most once, so even a mixed dictionary cannot hold it as both positive and
    // negative.
    std::map<OUString, orv::Reference<linguistic2::XDictionaryEntry>> m_aEntries;
};

// The dictionaries in the order they were added. The mutex guards the vector, not the
// dictionaries, which have their own. Locks are taken list first, then dictionary; Dictionary
// never calls back into the list, and that has to stay so to rule out a deadlock.
class DictionaryList final
    : public cppo::WeakImplHelper<linguistic2::XDictionaryList, lang::XServiceInfo>
{
public:
    sal_Int16 SAL_CALL getCount() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Capped at the largest sal_Int16: 40000 dictionaries give 32767, where a bare cast would
        // give -25536.
        return sal_Int16(std::min<std::size_t>(m_aDictionaries.size(), 0x7FFF));
    }
    // Returns a snapshot: later additions and removals do not show in it, but the dictionaries it
    // refers to are the live ones.
    orv::Sequence<orv::Reference<linguistic2::XDictionary>> SAL_CALL getDictionaries() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        orv::Sequence<orv::Reference<linguistic2::XDictionary>> aRet(
            sal_Int32(m_aDictionaries.size()));
        std::copy(m_aDictionaries.begin(), m_aDictionaries.end(), aRet.getArray());
        return aRet;
    }
    orv::Reference<linguistic2::XDictionary>
        SAL_CALL getDictionaryByName(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        for (const auto& xDic : m_aDictionaries)
            if (xDic->getName() == rName)
                return xDic;
        return {};
    }
    // Refuses null, a dictionary already listed, and a name already in use. The other methods can
    // therefore call into each element without a null check.
    bool SAL_CALL addDictionary(const orv::Reference<linguistic2::XDictionary>& xDic) override
    {
        if (!xDic.is())
            return false;
        const OUString aName = xDic->getName();
        osl::MutexGuard aGuard(m_aMutex);
        for (const auto& x : m_aDictionaries)
            if (x == xDic || x->getName() == aName)
                return false;
        m_aDictionaries.push_back(xDic);
        return true;
    }
    bool SAL_CALL removeDictionary(const orv::Reference<linguistic2::XDictionary>& xDic) override
    {
        // Null is never in the list, so asking to remove it ends in false like any unknown
        // dictionary.
        osl::MutexGuard aGuard(m_aMutex);
        auto it = std::find(m_aDictionaries.begin(), m_aDictionaries.end(), xDic);
        if (it == m_aDictionaries.end())
            return false;
        m_aDictionaries.erase(it);
        return true;
    }
    // Only makes the dictionary; it has no effect on spelling until addDictionary lists it. The
    // numbers given to the exceptions are the zero-based positions of the argument at fault: 0 for
    // rName, 3 for rURL.
    orv::Reference<linguistic2::XDictionary>
        SAL_CALL createDictionary(const OUString& rName, const lang::Locale& rLocale,
                                  linguistic2::DictionaryType eDicType,
                                  const OUString& rURL) override
    {
        if (rName.isEmpty())
            throw lang::IllegalArgumentException(u"a dictionary needs a name",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        // Nothing writes a dictionary to a file: refuse a location rather than lose its words.
        if (!rURL.isEmpty())
            throw lang::IllegalArgumentException(
                u"dictionaries are kept in memory only; no file can be given",
                static_cast<cppo::OWeakObject*>(this), 3);
        return new Dictionary(rName, rLocale, eDicType);
    }

    OUString SAL_CALL getImplementationName() override
    {
        return dictionaryListImplementationName();
    }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return dictionaryListServiceNames();
    }

private:
    osl::Mutex m_aMutex;
    // Searched from front to back, so the order decides which of several positive entries is
    // returned.
    std::vector<orv::Reference<linguistic2::XDictionary>> m_aDictionaries;
};

// An empty field in the dictionary's locale matches anything: "en" without country applies to
// en_US and en_GB, while "en_GB" does not apply to en_US. Variant is not compared.
bool appliesTo(const lang::Locale& rDic, const lang::Locale& rWord)
{
    if (rDic.Language.isEmpty())
        return true;
    return rDic.Language == rWord.Language &&
           (rDic.Country.isEmpty() || rDic.Country == rWord.Country);
}
} // namespace

orv::Reference<linguistic2::XDictionaryEntry>
searchDictionaries(const orv::Reference<linguistic2::XDictionaryList>& rList, const OUString& rWord,
                   const lang::Locale& rLocale)
{
    orv::Reference<linguistic2::XDictionaryEntry> xPositive;
    if (!rList.is() || rWord.isEmpty())
        return xPositive;
    // Works on a snapshot, so the list's mutex is not held while the dictionaries are questioned.
    const auto aDics = rList->getDictionaries();
    for (const auto& xDic : aDics)
    {
        if (!xDic.is() || !xDic->isActive() || !appliesTo(xDic->getLocale(), rLocale))
            continue;
        orv::Reference<linguistic2::XDictionaryEntry> xEntry = xDic->getEntry(rWord);
        if (!xEntry.is())
            continue;
        // A negative entry ends the search at once. A positive one is only remembered, since a
        // later dictionary may still refuse the word.
        if (xEntry->isNegative())
            return xEntry;
        if (!xPositive.is())
            xPositive = xEntry;
    }
    return xPositive;
}

orv::Reference<orv::XInterface> createDictionaryList(const orv::Reference<orv::XComponentContext>&)
{
    // The class reaches XInterface through several bases; the cast picks one of them, without
    // which the conversion would be ambiguous.
    return static_cast<cppo::OWeakObject*>(new DictionaryList);
}

OUString dictionaryListImplementationName()
{
    // DICTIONARY_LIST_SINGLETON_KEY spells out this name as well, so the two have to change
    // together.
    return u"com.tav.quor.comp.lingukit.DictionaryList";
}

orv::Sequence<OUString> dictionaryListServiceNames()
{
    return {OUString(u"com.tav.quor.linguistic2.DictionaryList")};
}
} // namespace lingukit
