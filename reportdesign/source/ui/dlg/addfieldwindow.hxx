// The field list: a floating window listing the columns of the report's command, from which
// a double-click, Return or the Insert button inserts the selected fields into the report, or
// a field is dragged into a section.
#pragma once

#include <guikit/button.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/toolbox.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>

#include <functional>
#include <memory>
#include <vector>

namespace rptui
{
class OAddFieldWindow;

/** The items of the field list's tool box. */
enum FieldListItem : sal_uInt16
{
    FIELD_LIST_REMOVE_SORT = 10711,
    FIELD_LIST_SORT_ASCENDING = 10712,
    FIELD_LIST_SORT_DESCENDING = 10713,
    FIELD_LIST_INSERT = 12474,
};

class OAddFieldWindowListBox : public ListBox
{
public:
    OAddFieldWindowListBox(OAddFieldWindow& rOwner, Window* pParent);
    void DoubleClick() override;
    void Select() override;
    void KeyInput(const KeyEvent& rKEvt) override;
    // A press on a field and a move of a few pixels drag the field; the release ends the drag
    // wherever the pointer is, in this window or another.
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;

private:
    OAddFieldWindow& m_rOwner;
    Point m_aPressPos;
    bool m_bMayDrag = false;
    bool m_bDragging = false;
};

class OAddFieldWindow : public FloatingWindow
{
public:
    /** The row set is a property set with Command, CommandType and ActiveConnection (the
        report definition serves). */
    OAddFieldWindow(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet);
    ~OAddFieldWindow() override;

    void setInsertHandler(std::function<void()> fInsert) { m_fInsert = std::move(fInsert); }
    /** Told where (screen pixels) a field dragged from the list was let go and with which
        action the keys held chose; it drops the running drag on the window there, or ends it. */
    void setDropHandler(std::function<void(const Point&, sal_Int8)> fDrop)
    {
        m_fDrop = std::move(fDrop);
    }
    /** The connection the fields are read on; the row set's own when none is given. */
    void setConnection(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& x)
    {
        m_xConnection = x;
    }
    /** Reads the row set's command and lists the fields of its result. */
    void reloadFields();
    /** One element per selected field, its value the field's descriptor (ColumnName,
        Command, CommandType, EscapeProcessing, ActiveConnection). */
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    collectFieldDescriptors() const;

    /** Calls the insert handler, when one is set; false otherwise. */
    bool insertSelection();
    ListBox& getListBox() const { return *m_pListBox; }
    ToolBox& getToolBox() const { return *m_pToolBox; }
    /** As a click on the tool box's item. */
    void selectToolBoxItem(sal_uInt16 nItemId);
    /** The insert item follows the list's selection. */
    void selectionChanged();
    /** Starts dragging the field at the list's position as a column of the report's data. */
    bool startDrag(sal_uInt16 nPos);
    /** The dragged field was let go at the point (screen pixels). */
    void dragEnded(const Point& rScreen, sal_Int8 nAction);

    void Resize() override;
    void GetFocus() override;

private:
    /** The command's columns, then the names of its parameters (a name among them once). */
    void appendColumnsAndParameters(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        sal_Int32 nCommandType, const rtl::OUString& rCommand);
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xRowSet;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    enum SortMode
    {
        SORT_ASCENDING,
        SORT_DESCENDING,
        SORT_NONE,
    };
    void fillList();

    std::unique_ptr<OAddFieldWindowListBox> m_pListBox;
    std::unique_ptr<ToolBox> m_pToolBox;
    /** The fields in the order the data source gives them. */
    std::vector<rtl::OUString> m_aFields;
    SortMode m_eSortMode = SORT_ASCENDING;
    std::function<void()> m_fInsert;
    std::function<void(const Point&, sal_Int8)> m_fDrop;
    rtl::OUString m_sCommand;
    sal_Int32 m_nCommandType = 0;
    bool m_bEscapeProcessing = true;

    DECL_LINK(OnToolBoxSelect, void*);
};
} // namespace rptui
