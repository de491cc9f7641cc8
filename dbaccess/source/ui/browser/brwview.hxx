// The view of a data browser: the grid, and, for the table and query browser, the data source
// tree on its left with a splitter between them and a status line below the tree.

#pragma once

#include <controller/dataview.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/awt/XControlContainer.hxx>
#include <com/tav/quor/awt/XControlModel.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <rtl/ref.hxx>

class FixedText;
class Splitter;

namespace dared
{

class DBTreeListBox;
class QbaGridControl;
class QbaXGridControl;

/** The window of the data source tree: it holds one list box, which fills it and takes its
    focus. */
class DBTreeView : public Window
{
public:
    DBTreeView(
        Window* pParent,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        WinBits nStyle = 0);
    ~DBTreeView() override;

    /** Asked before an entry's children are requested. */
    void setExpandingHandler(const Link& rHdl);
    /** Run from the list box's timer after the selection changed. */
    void setSelectionHandler(const Link& rHdl);
    /** Run for the copy key. */
    void setCopyRequestHandler(const Link& rHdl);
    void setPasteRequestHandler(const Link& rHdl);

    DBTreeListBox& getListBox() const { return *m_pTreeListBox; }

    void Resize() override;
    void GetFocus() override;

    static constexpr const char* HELP_ID = "38791";

private:
    DBTreeListBox* m_pTreeListBox;
};

class OrvDataBrowserView : public ODataView
{
public:
    OrvDataBrowserView(
        Window* pParent, IController& rController,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OrvDataBrowserView() override;

    /** Makes the grid control over the model, switched to design mode, and the control
        container holding it under the model's "Name"; a second call keeps the first grid. A
        failing grid is disposed and the failure passed on. */
    virtual void
    ConstructGrid(const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel>& xModel);
    /** The grid window behind the control's peer, found on first use; none once the peer is
        disposed. */
    QbaGridControl* getGridWindow() const;
    const rtl::Reference<QbaXGridControl>& getGridControl() const { return m_xGridControl; }
    /** The controls of the view (the grid); none before ConstructGrid. */
    const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlContainer>&
    getControlContainer() const
    {
        return m_xControlContainer;
    }

    /** The tree shown left of the grid, owned by the view (null: none); the one before is
        deleted. */
    void installTreeView(DBTreeView* pTree);
    DBTreeView* getTreeView() const { return m_pTreeView; }
    /** The bar between tree and grid, owned by the view; it is placed at once. */
    void installSplitter(Splitter* pSplitter);
    Splitter* getSplitter() const { return m_pSplitter; }

    /** Shows the text below the tree; an empty text hides the line. */
    void showStatusText(const rtl::OUString& rText);
    void hideStatusText();
    /** The status line, made with the first text; null before. */
    FixedText* getStatusLine() const { return m_pStatusLine; }

    /** The model position of the column shown at the view position, the grid's unsigned 16-bit
        value (0xFFFF: none); -1 without a grid. */
    sal_Int32 viewToModelColumnPos(sal_uInt16 nViewPos) const;
    /** Whether the grid may take the focus: it has it, or its rows are loaded. */
    bool isGridFocusAllowed() const;

    void GetFocus() override;
    long PreNotify(NotifyEvent& rEvent) override;

    /** The toolkit codes of the keys that move the focus between tree and grid. */
    static constexpr sal_uInt16 KEY_CTRL_SHIFT_E = 0x3204;
    static constexpr sal_uInt16 KEY_SHIFT_TAB = 0x1502;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    DECL_LINK(onSplitterMoved, Splitter*);
    /** The grid window is gone with its peer. */
    void onComponentDisposed();
    friend class GridDisposalListener;

    rtl::Reference<QbaXGridControl> m_xGridControl; // disposed with the view
    com::tav::quor::orv::Reference<com::tav::quor::awt::XControlContainer> m_xControlContainer;
    DBTreeView* m_pTreeView = nullptr;
    Splitter* m_pSplitter = nullptr;
    mutable QbaGridControl* m_pGrid = nullptr; // the peer's window, not owned
    FixedText* m_pStatusLine = nullptr;
    // Hears the grid peer's disposal.
    mutable com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener> m_xGridListener;
};

/** Shows a text in the view's status line while it lives. */
class StatusTextScope
{
public:
    StatusTextScope(OrvDataBrowserView* pView, const rtl::OUString& rText) : m_pView(pView)
    {
        if (m_pView)
            m_pView->showStatusText(rText);
    }
    ~StatusTextScope()
    {
        if (m_pView)
            m_pView->showStatusText(rtl::OUString());
    }
    StatusTextScope(const StatusTextScope&) = delete;
    StatusTextScope& operator=(const StatusTextScope&) = delete;

private:
    OrvDataBrowserView* m_pView;
};

} // namespace dared
