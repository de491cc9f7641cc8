// A report's group levels and their ordered container.
#pragma once

#include "indexedelements.hxx"
#include "propertytable.hxx"

#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>

namespace reportdesign
{
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;

// Declares one group level of a report and the ordered container that makes and clones such
// levels. The typed accessors and the property table work on the same members, with two exceptions
// in kind: whether header and footer are on is read from the section references, and the parent
// container is a weak link fixed at construction. BaseMutex stands first among the bases so that
// m_aMutex exists before the component helper is constructed with it. Groups get their parent from
// the constructor, so the container needs no hooks to link them.
class OGroup : public cppo::BaseMutex,
               public cppo::WeakComponentImplHelper<report::XGroup, report::XFunctionsSupplier,
                                                    container::XChild, lang::XServiceInfo>
{
public:
    OGroup(const orv::Reference<report::XGroups>& xParent,
           const orv::Reference<orv::XComponentContext>& xContext);

    /** Takes the settings of xSource and copies of its header and footer. */
    void cloneGroupFrom(const orv::Reference<report::XGroup>& xSource);

    RPT_FORWARD_PROPERTYSET(m_aProps)

    bool getSortAscending() override;
    void setSortAscending(bool b) override;
    bool getHeaderOn() override;
    void setHeaderOn(bool b) override;
    bool getFooterOn() override;
    void setFooterOn(bool b) override;
    sal_Int16 getGroupOn() override;
    void setGroupOn(sal_Int16 n) override;
    sal_Int32 getGroupInterval() override;
    void setGroupInterval(sal_Int32 n) override;
    sal_Int16 getKeepTogether() override;
    void setKeepTogether(sal_Int16 n) override;
    rtl::OUString getExpression() override;
    void setExpression(const rtl::OUString& s) override;
    bool getStartNewColumn() override;
    void setStartNewColumn(bool b) override;
    bool getResetPageNumber() override;
    void setResetPageNumber(bool b) override;
    // Throws NoSuchElementException while the header is off, and getFooter() does the same for the
    // footer.
    orv::Reference<report::XSection> getHeader() override;
    orv::Reference<report::XSection> getFooter() override;
    orv::Reference<report::XGroups> getGroups() override;
    orv::Reference<report::XFunctions> getFunctions() override;

    orv::Reference<orv::XInterface> getParent() override;
    // Refuses each call with NoSupportException.
    void setParent(const orv::Reference<orv::XInterface>& xParent) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

private:
    // Releases the sections and the context, and disposes the functions container before letting
    // it go.
    void disposing() override;
    // Defined in groups.cxx, so it can be instantiated there alone.
    template <class T> void set(const char16_t* pName, T& rMember, const T& rValue);
    void switchSection(const char16_t* pName, orv::Reference<report::XSection>& rSection,
                       sal_uInt16 nNameId, bool bOn);

    PropertyTable m_aProps;
    orv::Reference<orv::XComponentContext> m_xContext;
    // Weak, so that a group does not keep its container alive.
    orv::WeakReference<report::XGroups> m_xParent;
    // Empty means that the header is off; m_xFooter follows the same rule.
    orv::Reference<report::XSection> m_xHeader;
    orv::Reference<report::XSection> m_xFooter;
    // Created in the constructor and set until disposing() clears it, after which getFunctions()
    // returns an empty reference.
    orv::Reference<report::XFunctions> m_xFunctions;
    rtl::OUString m_sExpression;
    sal_Int32 m_nGroupInterval = 1;
    sal_Int16 m_nGroupOn = 0;
    sal_Int16 m_nKeepTogether = 0;
    bool m_bSortAscending = true;
    bool m_bStartNewColumn = false;
    bool m_bResetPageNumber = false;
};

// Passes itself as the parent of each group it makes, both in createGroup() and when cloning.
class OGroups : public IndexedContainer<report::XGroups, report::XGroup>
{
public:
    OGroups(const orv::Reference<report::XReportDefinition>& xParent,
            const orv::Reference<orv::XComponentContext>& xContext);

    /** Appends a copy of every group of xSource, without container events. */
    void cloneGroupsFrom(const orv::Reference<report::XGroups>& xSource);

    // Queried from the parent given at construction, and empty if that no longer yields a report
    // definition.
    orv::Reference<report::XReportDefinition> getReportDefinition() override;
    orv::Reference<report::XGroup> createGroup() override;
};

} // namespace reportdesign
