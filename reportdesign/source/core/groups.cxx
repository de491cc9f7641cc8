// Group levels of a report and their container: sorting, grouping, and the header and footer
// sections.
#include "groups.hxx"

#include "functions.hxx"
#include "section.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/report/GroupOn.hxx>
#include <com/tav/quor/report/KeepTogether.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/interlck.h>

namespace reportdesign
{
using rtl::OUString;

// Implements one group level as a component with bound properties, and the container for a
// report's levels. Plain settings are members written through set(). Header and footer have no
// flag: the section reference itself is the state, changed through switchSection(), which supplies
// the maker of a new section. The parent container is given at construction and held weakly.
// Cloning runs from OGroups::cloneGroupsFrom() into OGroup::cloneGroupFrom(), which copies the
// settings first and the section contents after them. disposing() lets go of the sections, the
// functions and the context.
OGroup::OGroup(const orv::Reference<report::XGroups>& xParent,
               const orv::Reference<orv::XComponentContext>& xContext)
    : cppo::WeakComponentImplHelper<report::XGroup, report::XFunctionsSupplier, container::XChild,
                                    lang::XServiceInfo>(m_aMutex),
      m_aProps(m_aMutex, static_cast<report::XGroup*>(this)), m_xContext(xContext),
      m_xParent(xParent)
{
    // The functions container holds this group weakly: keep the count up while it is made.
    osl_atomic_increment(&m_refCount);
    // The count starts at 0, so without the increment a temporary reference would go from 0 to 1
    // and back to 0, deleting the half-built group. With it the count goes 1, 2, 1.
    m_xFunctions = new OFunctions(static_cast<report::XGroup*>(this), m_xContext);
    // Lowered by the plain atomic call, since release() would delete the object on reaching 0.
    osl_atomic_decrement(&m_refCount);
    // clang-format off
    m_aProps.add<bool>(u"SortAscending", [this] { return getSortAscending(); }, [this](bool b) { setSortAscending(b); });
    m_aProps.add<bool>(u"HeaderOn", [this] { return getHeaderOn(); }, [this](bool b) { setHeaderOn(b); });
    m_aProps.add<bool>(u"FooterOn", [this] { return getFooterOn(); }, [this](bool b) { setFooterOn(b); });
    m_aProps.add<sal_Int16>(u"GroupOn", [this] { return getGroupOn(); }, [this](sal_Int16 n) { setGroupOn(n); });
    m_aProps.add<sal_Int32>(u"GroupInterval", [this] { return getGroupInterval(); }, [this](sal_Int32 n) { setGroupInterval(n); });
    m_aProps.add<sal_Int16>(u"KeepTogether", [this] { return getKeepTogether(); }, [this](sal_Int16 n) { setKeepTogether(n); });
    m_aProps.add<OUString>(u"Expression", [this] { return getExpression(); }, [this](OUString s) { setExpression(s); });
    m_aProps.add<bool>(u"StartNewColumn", [this] { return getStartNewColumn(); }, [this](bool b) { setStartNewColumn(b); });
    m_aProps.add<bool>(u"ResetPageNumber", [this] { return getResetPageNumber(); }, [this](bool b) { setResetPageNumber(b); });
    // Registered with an explicit type and an empty setter: the section changes through HeaderOn.
    // Reading this property while there is no header throws, because getHeader() does.
    m_aProps.add(u"Header", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getHeader()); }, {});
    m_aProps.add(u"Footer", orv::typeOf<orv::Reference<report::XSection>>(), [this] { return orv::Any(getFooter()); }, {});
    m_aProps.add(u"Groups", orv::typeOf<orv::Reference<report::XGroups>>(), [this] { return orv::Any(getGroups()); }, {});
    // clang-format on
}

template <class T> void OGroup::set(const char16_t* pName, T& rMember, const T& rValue)
{
    // Asks for a notification on a real change. On a new group setGroupInterval(1) is none, as the
    // member already holds 1.
    setBound(m_aMutex, m_aProps, pName, rMember, rValue, ChangeNotify::WhenDifferent);
}

void OGroup::switchSection(const char16_t* pName, orv::Reference<report::XSection>& rSection,
                           sal_uInt16 nNameId, bool bOn)
{
    // The qualified name is needed, because the member function hides the free one of the same
    // name. The lambda makes a section that belongs to this group.
    reportdesign::switchSection(
        m_aMutex, m_aProps, pName, rSection, nNameId, bOn,
        [this] { return new OSection(orv::Reference<report::XGroup>(this), m_xContext); });
}

bool OGroup::getSortAscending()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bSortAscending;
}
void OGroup::setSortAscending(bool b)
{
    set(u"SortAscending", m_bSortAscending, b);
}
bool OGroup::getHeaderOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Derived from the reference that switchSection() works on, so there is no separate flag that
    // could disagree with it.
    return m_xHeader.is();
}
void OGroup::setHeaderOn(bool b)
{
    switchSection(u"HeaderOn", m_xHeader, RID_STR_GROUPHEADER, b);
}
bool OGroup::getFooterOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xFooter.is();
}
void OGroup::setFooterOn(bool b)
{
    switchSection(u"FooterOn", m_xFooter, RID_STR_GROUPFOOTER, b);
}
sal_Int16 OGroup::getGroupOn()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nGroupOn;
}
void OGroup::setGroupOn(sal_Int16 n)
{
    // Tested before set(), so that the range error comes before a value is stored. Both end
    // values, DEFAULT and INTERVAL, are accepted.
    if (n < report::GroupOn::DEFAULT || n > report::GroupOn::INTERVAL)
        raiseTypeRangeError(u"com::tav::quor::report::GroupOn", static_cast<report::XGroup*>(this),
                            1);
    set(u"GroupOn", m_nGroupOn, n);
}
sal_Int32 OGroup::getGroupInterval()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nGroupInterval;
}
void OGroup::setGroupInterval(sal_Int32 n)
{
    set(u"GroupInterval", m_nGroupInterval, n);
}
sal_Int16 OGroup::getKeepTogether()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nKeepTogether;
}
void OGroup::setKeepTogether(sal_Int16 n)
{
    // The same order as in setGroupOn(): range first, then set(), with NO and WITH_FIRST_DETAIL
    // both accepted.
    if (n < report::KeepTogether::NO || n > report::KeepTogether::WITH_FIRST_DETAIL)
        raiseTypeRangeError(u"com::tav::quor::report::KeepTogether",
                            static_cast<report::XGroup*>(this), 1);
    set(u"KeepTogether", m_nKeepTogether, n);
}
OUString OGroup::getExpression()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_sExpression;
}
void OGroup::setExpression(const OUString& s)
{
    set(u"Expression", m_sExpression, s);
}
bool OGroup::getStartNewColumn()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bStartNewColumn;
}
void OGroup::setStartNewColumn(bool b)
{
    set(u"StartNewColumn", m_bStartNewColumn, b);
}
bool OGroup::getResetPageNumber()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bResetPageNumber;
}
void OGroup::setResetPageNumber(bool b)
{
    set(u"ResetPageNumber", m_bResetPageNumber, b);
}

orv::Reference<report::XSection> OGroup::getHeader()
{
    osl::MutexGuard aGuard(m_aMutex);
    // A missing header is an exception, not an empty reference, so callers ask getHeaderOn()
    // first, as cloneGroupFrom() does.
    if (!m_xHeader.is())
        throw container::NoSuchElementException();
    return m_xHeader;
}
orv::Reference<report::XSection> OGroup::getFooter()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_xFooter.is())
        throw container::NoSuchElementException();
    return m_xFooter;
}
orv::Reference<report::XGroups> OGroup::getGroups()
{
    // Needs no guard, as m_xParent is not assigned again after the constructor. The result is
    // empty once the container is gone.
    return m_xParent.get();
}
orv::Reference<report::XFunctions> OGroup::getFunctions()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xFunctions;
}
orv::Reference<orv::XInterface> OGroup::getParent()
{
    return orv::Reference<orv::XInterface>(m_xParent.get(), orv::QUERY);
}
void OGroup::setParent(const orv::Reference<orv::XInterface>&)
{
    // The parent is fixed by the constructor; a group cannot be moved to another container, and
    // even an empty reference is refused.
    throw lang::NoSupportException();
}

OUString OGroup::getImplementationName()
{
    return u"com.tav.quor.comp.report.Group";
}
bool OGroup::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}
orv::Sequence<OUString> OGroup::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.report.Group")};
}

void OGroup::dispose()
{
    // The property table is disposed first, then the helper's own disposal runs.
    m_aProps.dispose();
    WeakComponentImplHelper::dispose();
}

void OGroup::disposing()
{
    // From here on getHeaderOn() returns false and getHeader() throws.
    m_xHeader.clear();
    m_xFooter.clear();
    // The functions container is disposed explicitly, since others may still hold references to it
    // and releasing this one would not end it. The test covers a member that is already empty.
    if (m_xFunctions.is())
        orv::Reference<lang::XComponent>(m_xFunctions, orv::QUERY_THROW)->dispose();
    m_xFunctions.clear();
    m_xContext.clear();
}

void OGroup::cloneGroupFrom(const orv::Reference<report::XGroup>& xSource)
{
    copyProperties(xSource, orv::Reference<beans::XPropertySet>(this));
    // The source is asked first because its getHeader() throws when it has no header.
    if (xSource->getHeaderOn())
    {
        // The group needs a section of its own before contents can be copied into it; without one
        // the getHeader() call below would throw.
        setHeaderOn(true);
        OSection::cloneSectionInto(xSource->getHeader(), getHeader());
    }
    if (xSource->getFooterOn())
    {
        setFooterOn(true);
        OSection::cloneSectionInto(xSource->getFooter(), getFooter());
    }
}

OGroups::OGroups(const orv::Reference<report::XReportDefinition>& xParent,
                 const orv::Reference<orv::XComponentContext>& xContext)
    : IndexedContainer(xParent, xContext)
{
}

void OGroups::cloneGroupsFrom(const orv::Reference<report::XGroups>& xSource)
{
    // Read once, before anything is appended: with this container as its own source and 2 groups
    // in it, the loop still ends after 2 rounds.
    const sal_Int32 nCount = xSource->getCount();
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<report::XGroup> xSourceGroup(xSource->getByIndex(i), orv::QUERY_THROW);
        OGroup* pGroup = new OGroup(this, m_xContext);
        // Holds the new group, whose count is still 0, so that pGroup stays valid for the clone
        // call after the append.
        orv::Reference<report::XGroup> xGroup(pGroup);
        // The group joins the container with its default settings and is filled afterwards. If
        // copying throws, it and the groups before it are already in.
        appendQuietly(xGroup);
        pGroup->cloneGroupFrom(xSourceGroup);
    }
}

orv::Reference<report::XReportDefinition> OGroups::getReportDefinition()
{
    return orv::Reference<report::XReportDefinition>(getParent(), orv::QUERY);
}

orv::Reference<report::XGroup> OGroups::createGroup()
{
    // The group knows this container as its parent from the start but is not yet an element; the
    // caller has to insert it.
    return new OGroup(this, m_xContext);
}

} // namespace reportdesign
