// The report navigator: a floating window with the report's structure as a tree (functions,
// page and report headers and footers, groups with their functions and sections, the detail,
// and the components of each section), its selection in step with the design view's.
#pragma once

#include <guikit/dockwin.hxx>
#include <guikit/treelist.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>

#include <rtl/ref.hxx>

#include <functional>
#include <memory>
#include <vector>

namespace rptui
{
class ONavigator;
class NavigatorWatch;

class NavigatorTree : public QvTreeListBox
{
public:
    NavigatorTree(ONavigator& rOwner, Window* pParent);
    void SelectHdl() override;
    void Command(const CommandEvent& rCEvt) override;

private:
    ONavigator& m_rOwner;
};

class ONavigator : public FloatingWindow
{
public:
    /** fSelect puts an object (a report component, a section or the report) into the design
        view's selection. */
    ONavigator(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>& x,
        std::function<void(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>&)>
            fSelect);
    ~ONavigator() override;

    /** Builds the tree again from the report and marks the entry of the selected object. The
        tree follows the report from then on, whoever changes it (insertions, removals,
        renames, texts and data fields, sections switched). */
    void refresh(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSelected);
    /** The object the entry stands for; null for the groups' and functions' headings. */
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    objectOf(QvLBoxEntry* pEntry) const;
    QvLBoxEntry*
    entryOf(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x) const;
    NavigatorTree& getTree() const { return *m_pTree; }
    void entrySelected();

    /** What the context menu asks of the controller: whether a command is enabled (and
        checked), and running one with its arguments. */
    struct Commands
    {
        std::function<bool(sal_uInt16, bool& rChecked)> fState;
        std::function<void(
            sal_uInt16, const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>&)>
            fExecute;
        bool bEditable = false;
    };
    void setCommands(Commands aCommands) { m_aCommands = std::move(aCommands); }
    /** The context menu of the entry at the point (by the keyboard: of the selected entry). */
    void executeContextMenu(const Point& rPos, bool bMouse);

    void Resize() override;
    /** A change of the report seen: the tree is built again on the next turn of the loop, its
        selection kept. */
    void reportChanged();

private:
    QvLBoxEntry* insert(const rtl::OUString& rText,
                        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x,
                        QvLBoxEntry* pParent);
    void insertFunctions(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSupplier,
        QvLBoxEntry* pParent);
    void insertSection(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& x,
                       QvLBoxEntry* pParent);
    DECL_LINK(OnReportChanged, void*);

    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    std::function<void(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>&)>
        m_fSelect;
    std::unique_ptr<NavigatorTree> m_pTree;
    /** The objects of the entries: an entry's user data is its position here. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>> m_aObjects;
    Commands m_aCommands;
    bool m_bFilling = false;
    rtl::Reference<NavigatorWatch> m_xWatch;
    sal_uInt32 m_nRefreshEvent = 0;
};
} // namespace rptui
