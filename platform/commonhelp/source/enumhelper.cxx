// Enumerations over an index access or a name access.
#include <comphelper/enumhelper.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>

namespace comphelper
{
namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;

// Walks a container's elements one at a time, by position or by name, moving a cursor under a
// lock. The index walk asks the container for its count on each call and so notices when it grows
// or shrinks, while the name walk takes the list of names once, at construction. Both throw
// NoSuchElementException when the cursor has reached the end.
OEnumerationByIndex::OEnumerationByIndex(const orv::Reference<container::XIndexAccess>& xAccess)
    : m_xAccess(xAccess)
{
}

bool OEnumerationByIndex::hasMoreElements()
{
    osl::MutexGuard aGuard(m_aLock);
    return m_xAccess.is() && m_nPos < m_xAccess->getCount();
}

orv::Any OEnumerationByIndex::nextElement()
{
    osl::MutexGuard aGuard(m_aLock);
    if (!m_xAccess.is() || m_nPos >= m_xAccess->getCount())
        throw container::NoSuchElementException(u"no more elements",
                                                static_cast<container::XEnumeration*>(this));
    return m_xAccess->getByIndex(m_nPos++);
}

OEnumerationByName::OEnumerationByName(const orv::Reference<container::XNameAccess>& xAccess)
    : m_xAccess(xAccess)
{
    // A null access leaves the name list empty, so nextElement throws before it can reach the null
    // reference.
    if (m_xAccess.is())
        m_aNames = m_xAccess->getElementNames();
}

bool OEnumerationByName::hasMoreElements()
{
    osl::MutexGuard aGuard(m_aLock);
    return m_nPos < m_aNames.getLength();
}

orv::Any OEnumerationByName::nextElement()
{
    osl::MutexGuard aGuard(m_aLock);
    if (m_nPos >= m_aNames.getLength())
        throw container::NoSuchElementException(u"no more elements",
                                                static_cast<container::XEnumeration*>(this));
    const rtl::OUString& rName = m_aNames[m_nPos++];
    // A name may have left the container since the list was taken; its turn then yields a void
    // value and the walk goes on.
    return m_xAccess->hasByName(rName) ? m_xAccess->getByName(rName) : orv::Any();
}

} // namespace comphelper
