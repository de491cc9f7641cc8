// The pool defaults object: the graphic style properties the pool keeps defaults for, read and set,
// with the default languages passed to the document.

#include <unoapi/unodefaults.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/stlsheet.hxx>
#include <unoapi/unomodel.hxx>

#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itempropset.hxx>
#include <shapekit/textitems.hxx>

#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>

#include <memory>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// the default languages of western, Asian and complex text
constexpr sal_uInt16 WHICH_LANGUAGE_WESTERN = 4019;
// The upper end of a range: isLanguage takes every id from 4019 to 4021, so 4020 is covered as
// well.
constexpr sal_uInt16 WHICH_LANGUAGE_COMPLEX = 4021;
constexpr LanguageType LANGUAGE_SYSTEM_UNKNOWN = 255;

/** The graphic styles' properties that the pool keeps a default for; made once. */
const std::vector<QfxItemPropertyMap>& poolMap(const QfxItemPool& rPool)
{
    static const std::vector<QfxItemPropertyMap> s_aMap = [&rPool]
    {
        // Keeps only entries whose id is a real which id and belongs to the pool's chain; the
        // others have no pool default to read or set.
        std::vector<QfxItemPropertyMap> aMap;
        // The table ends with an empty name, as the item property set reads it.
        for (const QfxItemPropertyMap* p = QdStyleSheet::GetStylePropertyMap();
             p->pName && *p->pName; ++p)
            if (QfxItemPool::IsWhich(p->nWID) && rPool.IsInChain(p->nWID))
                aMap.push_back(*p);
        // The copy needs the closing entry too, because the item property set gets a bare pointer
        // without a length and stops at the missing name.
        aMap.push_back({nullptr, 0, 0, orv::Type(), 0, 0});
        return aMap;
    }();
    return s_aMap;
}

// The set points into the vector of poolMap. That is static and not changed after it is built, so
// the data and the entries found in it stay valid.
QvxItemPropertySet& poolPropertySet(const QfxItemPool& rPool)
{
    static QvxItemPropertySet s_aSet(poolMap(rPool).data());
    return s_aSet;
}

bool isLanguage(const QfxItemPropertyMap& rEntry)
{
    return rEntry.nWID >= WHICH_LANGUAGE_WESTERN && rEntry.nWID <= WHICH_LANGUAGE_COMPLEX;
}

/** The language id of a locale: none (0) for an empty language. */
LanguageType localeToScriptLanguage(const lang::Locale& rLocale)
{
    // Two cases end as 0: a locale without language, and one the conversion answers with 255. Any
    // other id is passed on as it is.
    if (rLocale.Language.isEmpty())
        return 0;
    const LanguageType nLanguage = MsLangId::convertLocaleToLanguage(rLocale);
    return nLanguage == LANGUAGE_SYSTEM_UNKNOWN ? 0 : nLanguage;
}
} // namespace

QdOrvDrawPool::QdOrvDrawPool(QdXBrevantDocument& rModel) : mxModel(&rModel) {}

// Each access to the document goes through here, so a model that has lost its document gives a
// DisposedException instead of a null pointer.
QdDrawDocument& QdOrvDrawPool::Doc() const
{
    QdDrawDocument* pDoc = mxModel->GetDoc();
    if (!pDoc)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QdOrvDrawPool*>(this)));
    return *pDoc;
}

// Turns a name into its map entry, or raises the error for an unknown one. The reference stays
// valid after the call, since the map is static.
const QfxItemPropertyMap& QdOrvDrawPool::Entry(const OUString& rName) const
{
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(const_cast<QdOrvDrawPool*>(this));
    const QfxItemPropertyMap* pEntry =
        poolPropertySet(Doc().GetItemPool()).getPropertyMapEntry(rName);
    if (!pEntry)
        throw beans::UnknownPropertyException(rName, pThis);
    return *pEntry;
}

// Has two ways to store a value: a locale for a language property goes to the document, anything
// else through a temporary item set into the pool.
void QdOrvDrawPool::PutAny(const QfxItemPropertyMap& rEntry, const orv::Any& rValue)
{
    QdDrawDocument& rDoc = Doc();
    QfxItemPool& rPool = rDoc.GetItemPool();
    lang::Locale aLocale;
    // Both conditions count: a language property given something other than a locale takes the
    // general way below.
    if (isLanguage(rEntry) && (rValue >>= aLocale))
    {
        // the document keeps the language and puts it into the pool's default itself
        rDoc.SetScriptLanguage(localeToScriptLanguage(aLocale), rEntry.nWID);
        return;
    }
    // The set spans just the one id, so the value is converted to an item there without touching
    // other defaults.
    QfxItemSet aSet(rPool, rEntry.nWID, rEntry.nWID);
    poolPropertySet(rPool).setPropertyValue(rEntry, rValue, aSet);
    // The item read back from the set becomes the pool's new default for this id.
    rPool.SetPoolDefaultItem(aSet.Get(rEntry.nWID));
}

// Languages are read straight from the pool's default item and turned back into a locale, the
// counterpart of what PutAny accepts. If the item is of another type, the general way below
// answers.
orv::Any QdOrvDrawPool::GetAny(const QfxItemPropertyMap& rEntry) const
{
    QfxItemPool& rPool = Doc().GetItemPool();
    if (isLanguage(rEntry))
        if (const auto* pLanguage =
                dynamic_cast<const QvxLanguageItem*>(&rPool.GetDefaultItem(rEntry.nWID)))
            return orv::Any(MsLangId::convertLanguageToLocale(pLanguage->GetLanguage()));
    // an empty set answers with the pool's default
    const QfxItemSet aEmpty(rPool, rEntry.nWID, rEntry.nWID);
    return poolPropertySet(rPool).getPropertyValue(rEntry, aEmpty);
}

orv::Reference<beans::XPropertySetInfo> QdOrvDrawPool::getPropertySetInfo()
{
    SolarMutexGuard aGuard;
    return poolPropertySet(Doc().GetItemPool()).getPropertySetInfo();
}

void QdOrvDrawPool::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    SolarMutexGuard aGuard;
    PutAny(Entry(rName), rValue);
}

orv::Any QdOrvDrawPool::getPropertyValue(const OUString& rName)
{
    SolarMutexGuard aGuard;
    return GetAny(Entry(rName));
}

// Names and values are matched by position, so the two sequences must have the same length; two
// empty ones do nothing.
void QdOrvDrawPool::setPropertyValues(const orv::Sequence<OUString>& rNames,
                                      const orv::Sequence<orv::Any>& rValues)
{
    SolarMutexGuard aGuard;
    if (rNames.getLength() != rValues.getLength())
        throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 1);
    // All names are looked up before the first value is set, so an unknown name raises its error
    // while the defaults are still unchanged. Keeping pointers is fine because the map entries are
    // static.
    std::vector<const QfxItemPropertyMap*> aEntries;
    for (const OUString& rName : rNames)
        aEntries.push_back(&Entry(rName));
    for (std::size_t i = 0; i < aEntries.size(); ++i)
        PutAny(*aEntries[i], rValues[sal_Int32(i)]);
}

// One unknown name ends the whole call with the error of the single read; no partial result is
// returned.
orv::Sequence<orv::Any> QdOrvDrawPool::getPropertyValues(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<orv::Any> aValues(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aValues.getArray()[i] = getPropertyValue(rNames[i]);
    return aValues;
}

// The pool returns an item here only when a default was set over the static one; null therefore
// means the property stands at its default.
beans::PropertyState QdOrvDrawPool::getPropertyState(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    return Doc().GetItemPool().GetPoolDefaultItem(rEntry.nWID) ? beans::PropertyState_DIRECT_VALUE
                                                               : beans::PropertyState_DEFAULT_VALUE;
}

orv::Sequence<beans::PropertyState>
QdOrvDrawPool::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aStates.getArray()[i] = getPropertyState(rNames[i]);
    return aStates;
}

// Drops the default set in the pool, so that the static one applies again and getPropertyState
// reports a default value.
void QdOrvDrawPool::setPropertyToDefault(const OUString& rName)
{
    SolarMutexGuard aGuard;
    Doc().GetItemPool().ResetPoolDefaultItem(Entry(rName).nWID);
}

// Finds the static default by taking the set one away for a moment, reading through GetAny and
// putting it back. The solar mutex is held throughout, so other holders of it do not see the state
// in between.
orv::Any QdOrvDrawPool::getPropertyDefault(const OUString& rName)
{
    SolarMutexGuard aGuard;
    const QfxItemPropertyMap& rEntry = Entry(rName);
    QfxItemPool& rPool = Doc().GetItemPool();
    // the static default, as if the document had set none
    const QfxPoolItem* pSet = rPool.GetPoolDefaultItem(rEntry.nWID);
    // Copied before the reset, because the pool's own item cannot be relied on after it. Null
    // records that none was set.
    std::unique_ptr<QfxPoolItem> pKept(pSet ? pSet->Clone() : nullptr);
    rPool.ResetPoolDefaultItem(rEntry.nWID);
    orv::Any aDefault = GetAny(rEntry);
    // Without a kept item nothing is restored, so a property that stood at its default still does
    // so afterwards.
    if (pKept)
        rPool.SetPoolDefaultItem(*pKept);
    return aDefault;
}

OUString QdOrvDrawPool::getImplementationName()
{
    return u"QdOrvDrawPool";
}

bool QdOrvDrawPool::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdOrvDrawPool::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.Defaults"};
}
