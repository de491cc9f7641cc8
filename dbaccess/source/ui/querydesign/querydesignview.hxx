// The windows of the query designer: the design view (table windows above the selection grid),
// the SQL text view, the switch between them, the preview of the statement's rows, and the
// container window the controller shows them in.

#pragma once

#include <controller/dataview.hxx>
#include <control/sqledit.hxx>
#include <querydesign/querydesign.hxx>
#include <querydesign/querytableview.hxx>
#include <querydesign/selectionbrowsebox.hxx>

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <guikit/split.hxx>

#include <vector>

namespace dared
{

class OQueryController;

/** The query table view of the designer: a double click on a field puts it into the grid, a
    removed window takes its fields along, a double click on a join line opens its
    properties. */
class OQueryDesignTableView : public OQueryTableView
{
public:
    OQueryDesignTableView(Window* pParent, OQueryController& rController);

    void setGrid(OSelectionBrowseBox* pGrid) { m_pGrid = pGrid; }
    bool removeTableWindow(OTableWindow* pWindow) override;
    /** Windows and join lines for the controller's data, the ones shown before gone. */
    void rebuildFromData();
    /** Removes every window and line without undo actions. */
    void clearWindows();
    void onFieldDoubleClicked(OTableWindowListBox* pListBox, QvLBoxEntry* pEntry) override;
    /** A field let go over the grid goes into the column under the pointer. */
    /** The join properties dialog on a new join between two of the view's windows. */
    void addNewJoin();

protected:
    void onConnectionActivated(OTableConnection* pConnection) override;

private:
    OQueryController& m_rController;
    OSelectionBrowseBox* m_pGrid = nullptr;
};

/** The table view above, the grid below, a splitter between them. */
class OQueryDesignView : public Window
{
public:
    OQueryDesignView(Window* pParent, OQueryController& rController);
    ~OQueryDesignView() override;

    OQueryDesignTableView* tableView() const { return m_pTableView; }
    OSelectionBrowseBox* grid() const { return m_pGrid; }
    void initialize();
    /** The windows and the grid made again from the controller's design. */
    void rebuild();
    void Resize() override;

private:
    DECL_LINK(SplitHdl, void*);

    OQueryController& m_rController;
    OScrollWindowHelper* m_pScroll;
    OQueryDesignTableView* m_pTableView;
    OSelectionBrowseBox* m_pGrid;
    Splitter* m_pSplitter;
    bool m_bInSplitHandler = false;
};

/** The statement as text. */
class OQueryTextView : public Window
{
public:
    OQueryTextView(Window* pParent, OQueryController& rController);
    ~OQueryTextView() override;
    OSqlEdit* edit() const { return m_pEdit; }
    rtl::OUString statement() const;
    void setStatement(const rtl::OUString& rText);
    void Resize() override;
    void GetFocus() override;

private:
    OSqlEdit* m_pEdit;
};

/** The rows of the statement when it runs: the column labels and the first PAGE_ROWS rows,
    then a page more each time the last row read is reached (scrolled to, or End), so a large
    result is all there to see without being held at once. */
class OQueryPreview : public BrowseBox
{
public:
    explicit OQueryPreview(Window* pParent);
    ~OQueryPreview() override;
    void showRows(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet>& xRows);
    static constexpr size_t PAGE_ROWS = 10000;
    /** The rows read so far. */
    long rowCount() const { return long(m_aRows.size()); }
    rtl::OUString GetCellText(long nRow, sal_uInt16 nColId) const override;

protected:
    bool SeekRow(long nRow) override;
    void PaintCell(OutputDevice& rDev, const Rectangle& rRect, sal_uInt16 nColId) const override;

private:
    /** Reads up to PAGE_ROWS rows more; the result set is let go once it has none left. */
    void readPage();
    DECL_LINK(ReadMoreHdl, void*);

    std::vector<std::vector<rtl::OUString>> m_aRows;
    long m_nSeekRow = 0;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> m_xRows;
    sal_Int32 m_nColumns = 0;
    sal_uInt32 m_nReadEvent = 0; // the posted read of the next page, 0 when none
};

/** The controller's window: the design or the text above, the preview below when shown. */
class OQueryContainerWindow : public ODataView
{
public:
    OQueryContainerWindow(Window* pParent, OQueryController& rController,
                          const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OQueryContainerWindow() override;

    OQueryDesignView* designView() const { return m_pDesignView; }
    OQueryTextView* textView() const { return m_pTextView; }
    OQueryPreview* preview() const { return m_pPreview; }
    bool isGraphical() const { return m_bGraphical; }
    /** Shows the design (filled from the controller's statement) or the text; false when the
        design cannot show the statement (the reasons in pErrors, else shown). */
    bool showMode(bool bGraphical, std::vector<DesignMessage>* pErrors);
    /** The statement of the view shown: made from the design, or the text. */
    rtl::OUString currentStatement();
    /** Writes the cell being edited into the design; false when it was refused. */
    bool commitPendingEdit();
    /** The text field that has the focus: the SQL text, or the grid's cell being typed in. */
    Edit* focusedEdit() const;
    /** The SQL text and the grid follow the controller's edit mode. */
    void applyReadOnly(bool bReadOnly);
    void showPreview(bool bShow);
    bool hasPreview() const { return m_bPreviewShown; }
    void initialize() override;
    void GetFocus() override;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    OQueryController& m_rController;
    OQueryDesignView* m_pDesignView;
    OQueryTextView* m_pTextView;
    OQueryPreview* m_pPreview;
    bool m_bGraphical = false;
    bool m_bPreviewShown = false;
};

} // namespace dared
