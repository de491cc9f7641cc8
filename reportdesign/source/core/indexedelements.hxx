// The indexed containers of the report (functions, groups): an ordered element list with its
// index checks, the element's kind check and the container events, in one place.
#pragma once

#include "strings.hxx"

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <orv/WeakReference.hxx>
#include <orv/Any.hxx>

#include <utility>
#include <vector>

namespace reportdesign
{
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;

template <class I> class IndexedElements
{
public:
    sal_Int32 count() const { return static_cast<sal_Int32>(m_aList.size()); }
    const orv::Reference<I>& at(sal_Int32 nIndex) const
    {
        checkIndex(nIndex, count());
        return m_aList[nIndex];
    }
    /** Index = count appends; otherwise the index must address an element. */
    void insert(sal_Int32 nIndex, const orv::Reference<I>& xElement)
    {
        if (nIndex != count())
            checkIndex(nIndex, count());
        m_aList.insert(m_aList.begin() + nIndex, xElement);
    }
    orv::Reference<I> erase(sal_Int32 nIndex)
    {
        orv::Reference<I> xOld = at(nIndex);
        m_aList.erase(m_aList.begin() + nIndex);
        return xOld;
    }
    orv::Reference<I> replace(sal_Int32 nIndex, const orv::Reference<I>& xElement)
    {
        orv::Reference<I> xOld = at(nIndex);
        m_aList[nIndex] = xElement;
        return xOld;
    }
    std::vector<orv::Reference<I>> takeAll() { return std::exchange(m_aList, {}); }

    /** The element held by rValue as I; a value without an interface, or with one that is not
        an I, is refused with resource 30775, argument position 2. */
    static orv::Reference<I> elementOf(const orv::Any& rValue,
                                       const orv::Reference<orv::XInterface>& xContext)
    {
        orv::Reference<I> xElement;
        if (rValue.getValueTypeClass() == orv::TypeClass_INTERFACE)
        {
            orv::Reference<orv::XInterface> xAny;
            rValue >>= xAny;
            xElement.set(xAny, orv::QUERY);
        }
        if (!xElement.is())
            raiseWrongElement(xContext);
        return xElement;
    }

private:
    std::vector<orv::Reference<I>> m_aList;
};

/** Tells every container listener, outside the owner's mutex. */
inline void
notifyContainer(cppo::OInterfaceContainerHelper& rListeners,
                void (container::XContainerListener::*pMethod)(const container::ContainerEvent&),
                const orv::Reference<orv::XInterface>& xSource, sal_Int32 nIndex,
                const orv::Any& rElement, const orv::Any& rReplaced = orv::Any())
{
    container::ContainerEvent aEvent(xSource, orv::Any(nIndex), rElement, rReplaced);
    rListeners.notifyEach(pMethod, aEvent);
}

/** An index container of Elem, the interface Ifc, also XContainer and XChild. The owner (the
    parent) is held weakly and cannot be changed. Insertion at the count appends; events go out
    after the mutex is released. Disposing disposes every element in order. */
template <class Ifc, class Elem>
class IndexedContainer
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<Ifc, container::XContainer, container::XChild>
{
    using Base = cppo::WeakComponentImplHelper<Ifc, container::XContainer, container::XChild>;

public:
    IndexedContainer(const orv::Reference<orv::XInterface>& xParent,
                     const orv::Reference<orv::XComponentContext>& xContext)
        : Base(m_aMutex), m_aContainerListeners(m_aMutex), m_xContext(xContext), m_xParent(xParent)
    {
    }

    orv::Type getElementType() override { return orv::typeOf<orv::Reference<Elem>>(); }
    bool hasElements() override { return getCount() != 0; }
    sal_Int32 getCount() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aElements.count();
    }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return orv::Any(m_aElements.at(nIndex));
    }
    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        {
            osl::MutexGuard aGuard(m_aMutex);
            if (nIndex != m_aElements.count())
                checkIndex(nIndex, m_aElements.count());
            auto xElement = IndexedElements<Elem>::elementOf(rElement, source());
            m_aElements.insert(nIndex, xElement);
            elementAdded(xElement);
        }
        notifyContainer(m_aContainerListeners, &container::XContainerListener::elementInserted,
                        source(), nIndex, rElement);
    }
    void removeByIndex(sal_Int32 nIndex) override
    {
        orv::Reference<Elem> xOld;
        {
            osl::MutexGuard aGuard(m_aMutex);
            xOld = m_aElements.erase(nIndex);
            elementRemoved(xOld);
        }
        notifyContainer(m_aContainerListeners, &container::XContainerListener::elementRemoved,
                        source(), nIndex, orv::Any(xOld));
    }
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        orv::Reference<Elem> xOld;
        {
            osl::MutexGuard aGuard(m_aMutex);
            checkIndex(nIndex, m_aElements.count());
            xOld =
                m_aElements.replace(nIndex, IndexedElements<Elem>::elementOf(rElement, source()));
        }
        notifyContainer(m_aContainerListeners, &container::XContainerListener::elementReplaced,
                        source(), nIndex, rElement, orv::Any(xOld));
    }
    void addContainerListener(const orv::Reference<container::XContainerListener>& x) override
    {
        m_aContainerListeners.addInterface(x);
    }
    void removeContainerListener(const orv::Reference<container::XContainerListener>& x) override
    {
        m_aContainerListeners.removeInterface(x);
    }
    orv::Reference<orv::XInterface> getParent() override { return m_xParent.get(); }
    void setParent(const orv::Reference<orv::XInterface>&) override
    {
        throw lang::NoSupportException();
    }

protected:
    /** Hooks run under the mutex when an element enters or leaves by insert or remove. */
    virtual void elementAdded(const orv::Reference<Elem>&) {}
    virtual void elementRemoved(const orv::Reference<Elem>&) {}

    /** Appends without events (copies of a whole container). */
    void appendQuietly(const orv::Reference<Elem>& xElement)
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aElements.insert(m_aElements.count(), xElement);
    }
    orv::XInterface* source() { return static_cast<Ifc*>(this); }

    void disposing() override
    {
        for (const auto& xElement : m_aElements.takeAll())
            orv::Reference<lang::XComponent>(xElement, orv::QUERY_THROW)->dispose();
        m_aContainerListeners.disposeAndClear(lang::EventObject(source()));
        m_xContext.clear();
    }

    cppo::OInterfaceContainerHelper m_aContainerListeners;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::WeakReferenceHelper m_xParent;
    IndexedElements<Elem> m_aElements;
};

} // namespace reportdesign
