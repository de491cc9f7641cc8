// The windows of the query designer: the design view (table windows above the selection grid),
// the SQL text view, the switch between them, the preview of the statement's rows, and the
// container window the controller shows them in.

#pragma once

#include <controller/dataview.hxx>
#include <control/sqledit.hxx>
#include <querydesign/querydesign.hxx>
#include <querydesign/querytableview.hxx>
#include <querydesign/selectionbrowsebox.hxx>

#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <guikit/split.hxx>
#include <rtl/ref.hxx>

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
    /** Below the preview's rows the split is laid out for the smaller height without
        becoming the one the query keeps. */
    void setBelowPreview(bool bBelow) { m_bBelowPreview = bBelow; }

private:
    DECL_LINK(SplitHdl, void*);

    OQueryController& m_rController;
    OScrollWindowHelper* m_pScroll;
    OQueryDesignTableView* m_pTableView;
    OSelectionBrowseBox* m_pGrid;
    Splitter* m_pSplitter;
    bool m_bInSplitHandler = false;
    bool m_bBelowPreview = false;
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

/** The controller's window: the design or the text, and above them, once the statement ran,
    the preview: a frame in which the data browser shows the statement's rows. */
class OQueryContainerWindow : public ODataView
{
public:
    /** The name of the preview's frame among the designer frame's own. */
    static constexpr char16_t PREVIEW_FRAME_NAME[] = u"QueryPreview";

    OQueryContainerWindow(Window* pParent, OQueryController& rController,
                          const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OQueryContainerWindow() override;

    OQueryDesignView* designView() const { return m_pDesignView; }
    OQueryTextView* textView() const { return m_pTextView; }
    /** The frame of the preview, empty while there is none. */
    const orv::Reference<com::tav::quor::frame::XComponentLoader>& previewFrame() const
    {
        return m_xPreviewFrame;
    }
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
    /** The preview's frame (the office's frame service), made with its window above the views
        when there is none; empty when the office makes no frame. */
    orv::Reference<com::tav::quor::frame::XComponentLoader>
    openPreview(const orv::Reference<orv::XInterface>& xCreator);
    /** The preview's frame is closed and its window goes; the views take the whole window. */
    void forgetPreview();
    /** The preview's frame was disposed from elsewhere: the preview goes, and the commands
        that show it are told. */
    void previewFrameGone();
    bool hasPreview() const { return m_xPreviewFrame.is(); }
    /** The window the preview's frame shows in, null while there is none. */
    Window* previewWindow() const { return m_pBeamer; }
    Splitter& previewSplitter() const { return *m_pPreviewSplitter; }
    void initialize() override;
    void GetFocus() override;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    void dropPreview();
    DECL_LINK(PreviewSplitHdl, void*);

    OQueryController& m_rController;
    OQueryDesignView* m_pDesignView;
    OQueryTextView* m_pTextView;
    Window* m_pBeamer = nullptr;
    /** Between the preview and the views; its position is the preview's height (0: a third
        of the window's when the preview opens). */
    Splitter* m_pPreviewSplitter;
    long m_nPreviewHeight = 0;
    orv::Reference<com::tav::quor::frame::XComponentLoader> m_xPreviewFrame;
    /** Hears the preview's frame go, by whomever it is disposed. */
    orv::Reference<com::tav::quor::lang::XEventListener> m_xPreviewListener;
    bool m_bGraphical = false;
};

} // namespace dared
