// The XML namespaces of foreign attributes kept in a pool, by prefix, as a name container.
#include <shapekit/unonamespacemap.hxx>

#include <shapekit/xmlcnitm.hxx>

#include <itemstore/itempool.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <map>
#include <utility>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// A fixed view of the prefixes: the map is handed over complete at construction and no method
// changes it. Attributes added to the pool later don't show up in an existing object.
class NamespaceMap : public cppo::WeakImplHelper<container::XNameAccess, lang::XServiceInfo>
{
public:
    explicit NamespaceMap(std::map<OUString, OUString> aMap) : maMap(std::move(aMap)) {}

    orv::Any getByName(const OUString& rPrefix) override
    {
        const auto it = maMap.find(rPrefix);
        // An unknown prefix is an error here and carries the prefix as its message; hasByName()
        // asks the same question without throwing.
        if (it == maMap.end())
            throw container::NoSuchElementException(rPrefix, static_cast<cppo::OWeakObject*>(this));
        return orv::Any(it->second);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        // The sequence is sized up front and filled by index. Names come out in the map's sort
        // order, not in the order they were found.
        orv::Sequence<OUString> aNames(sal_Int32(maMap.size()));
        sal_Int32 n = 0;
        for (const auto& [rPrefix, rNamespace] : maMap)
            aNames[n++] = rPrefix;
        return aNames;
    }
    bool hasByName(const OUString& rPrefix) override { return maMap.count(rPrefix) != 0; }
    orv::Type getElementType() override { return orv::typeOf<OUString>(); }
    bool hasElements() override { return !maMap.empty(); }

    OUString getImplementationName() override { return u"QvxXMLNamespaceMap"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.xml.NamespaceMap"};
    }

private:
    std::map<OUString, OUString> maMap;
};
} // namespace

namespace qvx
{
orv::Reference<orv::XInterface>
NamespaceMap_createInstance(std::initializer_list<sal_uInt16> aWhichIds, QfxItemPool& rPool)
{
    // items are walked in pool order, so the first namespace bound to a prefix stays
    std::map<OUString, OUString> aMap;
    // Ids are taken in the caller's order, so when two ids bind one prefix differently, the id
    // listed first decides.
    for (sal_uInt16 nWhich : aWhichIds)
        for (sal_uInt32 i = 0; i < rPool.GetItemCount(nWhich); ++i)
        {
            // The cast gives null both for an empty slot and for an item of another type; either
            // is skipped.
            const auto* pItem =
                dynamic_cast<const QvxXMLAttrContainerItem*>(rPool.GetItem(nWhich, i));
            if (!pItem)
                continue;
            // An attribute without a prefix has no key to be stored under. For the rest, emplace
            // leaves an existing entry alone: a prefix bound first to X and later to Y stays X.
            for (const QvxXMLAttribute& rAttr : pItem->GetAttributes())
                if (!rAttr.aPrefix.isEmpty())
                    aMap.emplace(rAttr.aPrefix, rAttr.aNamespace);
        }
    // The class implements several interfaces, each with its own XInterface base, so the cast
    // names the one path to use. The returned reference keeps the object alive.
    return static_cast<cppo::OWeakObject*>(new NamespaceMap(std::move(aMap)));
}
} // namespace qvx
