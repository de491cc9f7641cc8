// Enumerations over an index access or a name access, for containers that offer
// XEnumerationAccess on top of their indexed or named elements.

#pragma once

#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

namespace comphelper
{

/** Walks the elements of an index access from 0 up, asking the access each time, so that
    elements added or removed meanwhile are seen; past the last one nextElement raises
    NoSuchElementException. */
class OEnumerationByIndex : public cppo::WeakImplHelper<com::tav::quor::container::XEnumeration>
{
public:
    explicit OEnumerationByIndex(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xAccess);

    bool hasMoreElements() override;
    com::tav::quor::orv::Any nextElement() override;

private:
    osl::Mutex m_aLock;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> m_xAccess;
    sal_Int32 m_nPos = 0;
};

/** Walks the names the access had when the enumeration was made, reading each element when it
    is reached; a name removed meanwhile reads as void. Past the last name nextElement raises
    NoSuchElementException. */
class OEnumerationByName : public cppo::WeakImplHelper<com::tav::quor::container::XEnumeration>
{
public:
    explicit OEnumerationByName(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& xAccess);

    bool hasMoreElements() override;
    com::tav::quor::orv::Any nextElement() override;

private:
    osl::Mutex m_aLock;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> m_xAccess;
    com::tav::quor::orv::Sequence<rtl::OUString> m_aNames;
    sal_Int32 m_nPos = 0;
};

} // namespace comphelper
