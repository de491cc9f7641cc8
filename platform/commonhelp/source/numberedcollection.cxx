// Leases and releases the numbers of untitled components ("Untitled 2"), lowest free number first.
#include <comphelper/numberedcollection.hxx>

#include <com/tav/quor/frame/UntitledNumbersConst.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace comphelper
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Hands out numbers from 1 upwards to components and takes them back, by number or by component.
// The table maps a number to a weak reference, so holding a number does not keep a component
// alive. Leasing first clears out the dead holders, then returns the number the component already
// has or the lowest gap. The table is read and changed under one mutex.
NumberedCollection::NumberedCollection() = default;

NumberedCollection::~NumberedCollection() = default;

void NumberedCollection::setOwner(const orv::Reference<orv::XInterface>& xOwner)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xOwner = xOwner;
}

void NumberedCollection::setUntitledPrefix(const OUString& rPrefix)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_sUntitledPrefix = rPrefix;
}

// Takes no lock itself; leaseNumber and the two release methods call it with the mutex already
// held.
orv::Reference<orv::XInterface> NumberedCollection::owner()
{
    return m_xOwner.get();
}

// The caller must hold the mutex. Going on from what erase returns keeps the iterator valid after
// a removal.
void NumberedCollection::dropDead()
{
    for (auto it = m_aNumbers.begin(); it != m_aNumbers.end();)
        it = it->second.get().is() ? std::next(it) : m_aNumbers.erase(it);
}

sal_Int32 NumberedCollection::leaseNumber(const orv::Reference<orv::XInterface>& xComponent)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Two references to one object may point to different interfaces of it; querying for
    // XInterface gives the one pointer that identifies the object.
    const orv::Reference<orv::XInterface> xSame(xComponent, orv::QUERY);
    if (!xSame.is())
        throw lang::IllegalArgumentException(u"A number is leased to a component, not to null",
                                             owner(), 1);
    dropDead();
    for (const auto& [nNumber, xHolder] : m_aNumbers)
        if (xHolder.get().get() == xSame.get())
            return nNumber;
    // Relies on the table being walked in ascending order: with 1, 2 and 4 taken, the walk stops
    // at 4 and leaves 3.
    sal_Int32 nFree = 1;
    for (const auto& rEntry : m_aNumbers)
    {
        if (rEntry.first != nFree)
            break;
        ++nFree;
    }
    m_aNumbers.emplace(nFree, orv::WeakReference<orv::XInterface>(xSame));
    return nFree;
}

void NumberedCollection::releaseNumber(sal_Int32 nNumber)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (nNumber == com::tav::quor::frame::UntitledNumbersConst::INVALID_NUMBER)
        throw lang::IllegalArgumentException(u"The invalid number is nobody's to release", owner(),
                                             1);
    // A number that is not leased is ignored.
    m_aNumbers.erase(nNumber);
}

void NumberedCollection::releaseNumberForComponent(
    const orv::Reference<orv::XInterface>& xComponent)
{
    osl::MutexGuard aGuard(m_aMutex);
    const orv::Reference<orv::XInterface> xSame(xComponent, orv::QUERY);
    if (!xSame.is())
        throw lang::IllegalArgumentException(u"Null holds no number", owner(), 1);
    for (auto it = m_aNumbers.begin(); it != m_aNumbers.end(); ++it)
        if (it->second.get().get() == xSame.get())
        {
            // A component holds at most one number, because leaseNumber returns an existing one,
            // so the search can end here.
            m_aNumbers.erase(it);
            return;
        }
}

OUString NumberedCollection::getUntitledPrefix()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sUntitledPrefix;
}

} // namespace comphelper
