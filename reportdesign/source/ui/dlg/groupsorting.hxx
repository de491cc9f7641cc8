// The sorting and grouping window: one row per group of the report with its expression, and
// below it the current group's sort order, header, footer, group-on kind, interval and
// keep-together. New, removed and moved groups and switched sections go through the
// controller's commands (so the design view follows and they can be undone); the plain
// properties are written to the group.
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ref.hxx>
#include <uitools/transfer.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>

#include <memory>
#include <vector>

class QfxUndoManager;

namespace rptui
{
class OGroupsSortingDialog;

/** What the window asks of the report controller. */
class IGroupsSortingHost
{
public:
    virtual com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>
    groupsReport() const = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    groupsConnection() const = 0;
    virtual bool groupsEditable() const = 0;
    virtual QfxUndoManager& groupsUndoManager() = 0;
    /** Runs one of the controller's group commands. */
    virtual void groupsExecute(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) = 0;

protected:
    ~IGroupsSortingHost() = default;
};

/** The rows of the groups: Delete removes the current row's group; Ctrl+C, Ctrl+X and Ctrl+V
    copy, cut and paste it, as does the context menu; a row dragged onto another moves its
    group there. */
class OGroupRowsBox : public ListBox, public DropTargetHelper
{
public:
    OGroupRowsBox(OGroupsSortingDialog& rOwner, Window* pParent);
    void KeyInput(const KeyEvent& rKEvt) override;
    void Select() override;
    void Command(const CommandEvent& rCEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override;
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override;

private:
    OGroupsSortingDialog& m_rOwner;
    Point m_aPressPos;
    bool m_bMayDrag = false;
};

/** The expression of the current row: Return (or choosing a column) commits it. */
class OExpressionBox : public ComboBox
{
public:
    OExpressionBox(OGroupsSortingDialog& rOwner, Window* pParent);
    void KeyInput(const KeyEvent& rKEvt) override;
    void Select() override;

private:
    OGroupsSortingDialog& m_rOwner;
};

class OGroupsSortingDialog : public FloatingWindow
{
public:
    OGroupsSortingDialog(Window* pParent, bool bReadOnly, IGroupsSortingHost& rController);
    ~OGroupsSortingDialog() override;

    /** Reads the groups again and shows the current row's. */
    void refresh();
    /** Writes the expression box's text to the current row's group; on the empty row a new
        group (header on) is appended through the controller first. */
    void saveModified();
    /** Removes the current row's group through the controller. */
    void deleteCurrentGroup();
    /** Moves the current row's group one up (-1) or down (+1). */
    void moveCurrentGroup(sal_Int32 nDelta);
    /** The row became current. */
    void rowSelected();
    /** Puts the current row's group on the clipboard; false when the row has none. */
    bool copyCurrentGroup();
    /** Copies the current row's group, then removes it. */
    void cutCurrentGroup();
    /** Inserts copies of the clipboard's groups, with their sections and controls, before the
        current row's group (at the end from the empty row), as one undo step. */
    void pasteGroups();
    /** Cut, Copy, Paste and Delete for the row at rPos (pixels of the rows), or the current
        row when the menu comes from the keyboard. */
    void executeContextMenu(const Point& rPos, bool bFromMouse);
    /** Starts dragging the current row's group (the move action only). */
    void startDrag();
    /** Whether the running drag is one this window started. */
    bool isOwnDrag() const;
    sal_Int8 acceptDrop(const AcceptDropEvent& rEvt);
    sal_Int8 executeDrop(const ExecuteDropEvent& rEvt);

    ListBox& getRows() const { return *m_pRows; }
    ComboBox& getExpression() const { return *m_pExpression; }
    ListBox& getHeaderList() const { return *m_pHeader; }
    ListBox& getFooterList() const { return *m_pFooter; }
    ListBox& getSortList() const { return *m_pOrder; }
    ListBox& getGroupOnList() const { return *m_pGroupOn; }
    ListBox& getKeepTogetherList() const { return *m_pKeepTogether; }
    Edit& getIntervalField() const { return *m_pInterval; }

    void Resize() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::report::XGroup> currentGroup() const;
    sal_Int32 currentRow() const;
    void fillRows(sal_Int32 nCurrent);
    void loadColumns();
    void showGroupProperties();
    void propertySelected(ListBox* pList);
    void storeInterval();
    sal_Int32 columnType(const rtl::OUString& rName) const;
    void fillGroupOn(sal_Int32 nColumnType, sal_Int16 nGroupOn);
    /** Moves the groups, one after the other, to the row and the rows after it. */
    void relocateGroups(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rGroups,
                        sal_Int32 nRow);

    DECL_LINK(OnPropertySelected, void*);
    DECL_LINK(OnMoveClicked, void*);
    DECL_LINK(OnIntervalModified, void*);

    IGroupsSortingHost& m_rController;
    bool m_bReadOnly;
    bool m_bFilling = false;
    com::tav::quor::orv::Reference<com::tav::quor::report::XGroups> m_xGroups;
    std::vector<rtl::OUString> m_aColumns;
    std::unique_ptr<FixedText> m_pCaption;
    std::unique_ptr<OGroupRowsBox> m_pRows;
    std::unique_ptr<OExpressionBox> m_pExpression;
    std::unique_ptr<PushButton> m_pUp;
    std::unique_ptr<PushButton> m_pDown;
    std::vector<std::unique_ptr<FixedText>> m_aLabels;
    std::unique_ptr<ListBox> m_pOrder;
    std::unique_ptr<ListBox> m_pHeader;
    std::unique_ptr<ListBox> m_pFooter;
    std::unique_ptr<ListBox> m_pGroupOn;
    std::unique_ptr<Edit> m_pInterval;
    std::unique_ptr<ListBox> m_pKeepTogether;
    std::unique_ptr<FixedText> m_pHelp;
    rtl::Reference<TransferableHelper> m_xDrag;
};
} // namespace rptui
