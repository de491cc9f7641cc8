// The API objects an owner handed out, held weakly so that it finds an object again while
// somebody still uses it without keeping it alive itself. Dead entries drop out as the list is
// walked. Callers hold the user-interface mutex.
#pragma once

#include <orv/WeakReference.hxx>

#include <memory>
#include <vector>

class WeakApiObjectList
{
public:
    using WeakRef = com::tav::quor::orv::WeakReferenceHelper;
    /** Answers whether the live object of the element is the one sought. */
    using Predicate = bool (*)(const WeakRef& rElement, void* pSearchData);

    WeakApiObjectList();
    ~WeakApiObjectList();
    WeakApiObjectList(const WeakApiObjectList&) = delete;
    WeakApiObjectList& operator=(const WeakApiObjectList&) = delete;

    /** Appends the object unless the list holds it already. */
    void Insert(const WeakRef& rxObject);
    /** Drops the first element of the object. */
    void Remove(const WeakRef& rxObject);
    /** The first live element the predicate accepts goes to rxFound; rxFound stays as it was
        when none does. */
    bool FindFirst(WeakRef& rxFound, void* pSearchData, Predicate pPredicate);
    /** Disposes every live object that is a component; the elements stay. */
    void DisposeAll();

    /** The number of elements, dead ones included until a walk drops them. */
    std::size_t size() const { return maList.size(); }

private:
    enum class Step
    {
        Keep,
        Drop,
        Stop,
        DropAndStop,
    };
    /** Walks the list: dead elements are dropped; the visitor decides for the live ones. */
    template <class Visitor> void Walk(Visitor aVisit);

    std::vector<std::unique_ptr<WeakRef>> maList;
};

/** Both resolve to the same object, or both to none. */
bool WeakReferencesEqual(const com::tav::quor::orv::WeakReferenceHelper& rxA,
                         const com::tav::quor::orv::WeakReferenceHelper& rxB);
