// The weak list of handed-out API objects: inserted, found, removed and disposed, with dead entries
// dropped as it is walked.

#include <unoapi/weakapiobjectlist.hxx>

#include <com/tav/quor/lang/XComponent.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

namespace
{
constexpr std::size_t INITIAL_SIZE = 16;
}

WeakApiObjectList::WeakApiObjectList()
{
    maList.reserve(INITIAL_SIZE);
}

WeakApiObjectList::~WeakApiObjectList() = default;

template <class Visitor> void WeakApiObjectList::Walk(Visitor aVisit)
{
    // after a removal the cursor stays: the element that moved up is the next one
    for (std::size_t i = 0; i < maList.size();)
    {
        const orv::Reference<orv::XInterface> xObject = maList[i]->get();
        const Step eStep = xObject.is() ? aVisit(*maList[i]) : Step::Drop;
        switch (eStep)
        {
        case Step::Keep:
            ++i;
            break;
        case Step::Drop:
            maList.erase(maList.begin() + i);
            break;
        case Step::Stop:
            return;
        case Step::DropAndStop:
            maList.erase(maList.begin() + i);
            return;
        }
    }
}

void WeakApiObjectList::Insert(const WeakRef& rxObject)
{
    bool bFound = false;
    Walk(
        [&](const WeakRef& rElement)
        {
            bFound = WeakReferencesEqual(rElement, rxObject);
            return bFound ? Step::Stop : Step::Keep;
        });
    if (!bFound)
        maList.push_back(std::make_unique<WeakRef>(rxObject));
}

void WeakApiObjectList::Remove(const WeakRef& rxObject)
{
    Walk([&](const WeakRef& rElement)
         { return WeakReferencesEqual(rElement, rxObject) ? Step::DropAndStop : Step::Keep; });
}

bool WeakApiObjectList::FindFirst(WeakRef& rxFound, void* pSearchData, Predicate pPredicate)
{
    bool bFound = false;
    Walk(
        [&](const WeakRef& rElement)
        {
            if (!pPredicate(WeakRef(rElement), pSearchData))
                return Step::Keep;
            rxFound = rElement;
            bFound = true;
            return Step::Stop;
        });
    return bFound;
}

void WeakApiObjectList::DisposeAll()
{
    // disposing may make an object drop out of its owner's hands: hold them all first
    std::vector<orv::Reference<lang::XComponent>> aComponents;
    for (const auto& pElement : maList)
    {
        orv::Reference<lang::XComponent> xComponent(pElement->get(), orv::QUERY);
        if (xComponent.is())
            aComponents.push_back(xComponent);
    }
    for (const auto& xComponent : aComponents)
        xComponent->dispose();
}

bool WeakReferencesEqual(const orv::WeakReferenceHelper& rxA, const orv::WeakReferenceHelper& rxB)
{
    return rxA.get() == rxB.get();
}
