// The accessible objects of the join view: the view as a view port whose children are its table
// windows and connections, a table window as a panel of title and field list that controls its
// connections, a connection as an object controlled by its two windows.
#pragma once

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/accessibility/XAccessibleRelationSet.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <vector>

class Window;

namespace dared
{

class OJoinTableView;
class OTableWindow;
class OTableConnection;

namespace acc = com::tav::quor::accessibility;

/** What the three objects share: a window (or none, once it went away) for parent, states and
    locale. */
class OJoinAccessBase : public cppo::WeakImplHelper<acc::XAccessible, acc::XAccessibleContext,
                                                    com::tav::quor::lang::XServiceInfo>
{
public:
    com::tav::quor::orv::Reference<acc::XAccessibleContext> getAccessibleContext() override
    {
        return this;
    }
    com::tav::quor::orv::Reference<acc::XAccessible> getAccessibleParent() override;
    rtl::OUString getAccessibleDescription() override { return rtl::OUString(); }
    rtl::OUString getAccessibleName() override { return rtl::OUString(); }
    com::tav::quor::orv::Reference<acc::XAccessibleRelationSet> getAccessibleRelationSet() override;
    com::tav::quor::orv::Reference<acc::XAccessibleStateSet> getAccessibleStateSet() override;
    com::tav::quor::lang::Locale getLocale() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** The window standing for the object (the view for a connection); null once gone. */
    virtual Window* window() const = 0;
    osl::Mutex m_aMutex;
};

class OJoinDesignViewAccess final
    : public cppo::ImplInheritanceHelper<OJoinAccessBase, acc::XAccessibleEventBroadcaster>
{
public:
    explicit OJoinDesignViewAccess(OJoinTableView* pView) : m_pView(pView) {}
    /** The view goes away: every operation answers as for no view from now on. */
    void clearTableView();
    /** Tells the listeners that a child came (xNew) or went (xOld). */
    void notifyChild(const com::tav::quor::orv::Reference<acc::XAccessible>& xNew,
                     const com::tav::quor::orv::Reference<acc::XAccessible>& xOld);
    void addEventListener(
        const com::tav::quor::orv::Reference<acc::XAccessibleEventListener>& xListener) override;
    void removeEventListener(
        const com::tav::quor::orv::Reference<acc::XAccessibleEventListener>& xListener) override;

    sal_Int32 getAccessibleChildCount() override;
    com::tav::quor::orv::Reference<acc::XAccessible> getAccessibleChild(sal_Int32 i) override;
    sal_Int32 getAccessibleIndexInParent() override;
    sal_Int16 getAccessibleRole() override;
    rtl::OUString getAccessibleName() override;
    rtl::OUString getImplementationName() override;

private:
    Window* window() const override;
    OJoinTableView* m_pView;
    std::vector<com::tav::quor::orv::Reference<acc::XAccessibleEventListener>> m_aListeners;
};

class OTableWindowAccess final
    : public cppo::ImplInheritanceHelper<OJoinAccessBase, acc::XAccessibleRelationSet>
{
public:
    explicit OTableWindowAccess(OTableWindow* pWindow) : m_pWindow(pWindow) {}
    void clearTableWindow();

    sal_Int32 getAccessibleChildCount() override;
    com::tav::quor::orv::Reference<acc::XAccessible> getAccessibleChild(sal_Int32 i) override;
    sal_Int32 getAccessibleIndexInParent() override;
    sal_Int16 getAccessibleRole() override;
    rtl::OUString getAccessibleName() override;
    com::tav::quor::orv::Reference<acc::XAccessibleRelationSet> getAccessibleRelationSet() override
    {
        return this;
    }
    rtl::OUString getImplementationName() override;
    // XAccessibleRelationSet: a controller-for relation to each connection of the window.
    sal_Int32 getRelationCount() override;
    acc::AccessibleRelation getRelation(sal_Int32 nIndex) override;
    bool containsRelation(sal_Int16 nType) override;
    acc::AccessibleRelation getRelationByType(sal_Int16 nType) override;

private:
    Window* window() const override;
    std::vector<OTableConnection*> connections() const;
    OTableWindow* m_pWindow;
};

class OConnectionLineAccess final
    : public cppo::ImplInheritanceHelper<OJoinAccessBase, acc::XAccessibleComponent,
                                         acc::XAccessibleRelationSet>
{
public:
    explicit OConnectionLineAccess(OTableConnection* pConnection) : m_pConnection(pConnection) {}
    void clearConnection();

    sal_Int32 getAccessibleChildCount() override { return 0; }
    com::tav::quor::orv::Reference<acc::XAccessible> getAccessibleChild(sal_Int32) override
    {
        return {};
    }
    sal_Int32 getAccessibleIndexInParent() override;
    sal_Int16 getAccessibleRole() override;
    rtl::OUString getAccessibleDescription() override { return u"Relation"; }
    com::tav::quor::orv::Reference<acc::XAccessibleRelationSet> getAccessibleRelationSet() override
    {
        return this;
    }
    rtl::OUString getImplementationName() override;
    // XAccessibleComponent, in the view's pixels.
    bool containsPoint(const com::tav::quor::awt::Point& rPoint) override;
    com::tav::quor::orv::Reference<acc::XAccessible>
    getAccessibleAtPoint(const com::tav::quor::awt::Point&) override
    {
        return {};
    }
    com::tav::quor::awt::Rectangle getBounds() override;
    com::tav::quor::awt::Point getLocation() override;
    com::tav::quor::awt::Point getLocationOnScreen() override;
    com::tav::quor::awt::Size getSize() override;
    void grabFocus() override {}
    sal_Int32 getForeground() override { return 0; }
    sal_Int32 getBackground() override { return 0xffffff; }
    // XAccessibleRelationSet: controlled by its source and destination windows.
    sal_Int32 getRelationCount() override { return 1; }
    acc::AccessibleRelation getRelation(sal_Int32 nIndex) override;
    bool containsRelation(sal_Int16 nType) override;
    acc::AccessibleRelation getRelationByType(sal_Int16 nType) override;

private:
    Window* window() const override;
    OTableConnection* connection() const;
    OTableConnection* m_pConnection;
};

} // namespace dared
