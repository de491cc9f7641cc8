#pragma once

// The view of a data browser: the grid, and, for the table and query browser, the data source
// tree on its left with a splitter between them.

#include "dataview.hxx"

#include <com/tav/quor/awt/XControlContainer.hxx>
#include <com/tav/quor/awt/XControlModel.hxx>
#include <rtl/ref.hxx>

class QvTreeListBox;

namespace dared
{

class QbaGridControl;
class QbaXGridControl;

class OrvDataBrowserView : public ODataView
{
public:
    OrvDataBrowserView(
        Window* pParent, IController& rController,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OrvDataBrowserView() override;

    /** Makes the grid control over the model and its peer, whose window is the grid, and the
        control container holding it under the model's "Name"; a second call keeps the first
        grid. */
    void
    ConstructGrid(const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlModel>& xModel);
    /** The grid window behind the control's peer. */
    QbaGridControl* getGridWindow() const { return m_pGrid; }
    const rtl::Reference<QbaXGridControl>& getGridControl() const { return m_xGridControl; }
    /** The controls of the view (the grid); none before ConstructGrid. */
    const com::tav::quor::orv::Reference<com::tav::quor::awt::XControlContainer>&
    getControlContainer() const
    {
        return m_xControlContainer;
    }

    /** The tree shown left of the grid (owned by the caller, a child of this view), or none. */
    void setTreeView(QvTreeListBox* pTree);
    QvTreeListBox* getTreeView() const { return m_pTree; }

    /** The grid shows every column of its model in order. */
    static sal_Int16 viewToModelColumnPos(sal_uInt16 nViewPos) { return sal_Int16(nViewPos); }

    static constexpr long TREE_WIDTH = 120;

protected:
    void resizeDocumentView(Rectangle& rPlayground) override;

private:
    rtl::Reference<QbaXGridControl> m_xGridControl; // disposed with the view
    com::tav::quor::orv::Reference<com::tav::quor::awt::XControlContainer> m_xControlContainer;
    QbaGridControl* m_pGrid = nullptr; // the peer's window
    QvTreeListBox* m_pTree = nullptr;
};

} // namespace dared
