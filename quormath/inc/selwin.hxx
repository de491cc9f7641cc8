// The selection window of a formula view: a floating window with a box of categories and one
// box of formula building blocks per category. A click on a building block inserts its command
// text into the command window (through the view's "InsertCommand"). The building blocks are
// the items of the command window's context menu (resource 20701), one sub menu per category,
// so that both offer the same command texts.

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/dockwin.hxx>

#include <array>

class FixedLine;
class QfxBindings;
class QmViewShell;
class ToolBox;

class QmToolBoxWindow : public FloatingWindow
{
public:
    static constexpr sal_uInt16 NO_CATEGORY = 0xFFFF;
    static constexpr size_t CATEGORY_COUNT = 9;

    QmToolBoxWindow(QfxBindings& rBindings, QfxChildWindow* pChildWin, Window* pParent);
    ~QmToolBoxWindow() override;

    // The category ids in box order, and the number of lines of each category's box.
    static const std::array<sal_uInt16, CATEGORY_COUNT>& CategoryIds();
    // The index of a category id, or -1.
    static int CategoryIndex(sal_uInt16 nCategoryId);
    static sal_uInt16 CategoryLines(size_t nIndex);

    void SelectCategory(sal_uInt16 nCategoryId);
    void ArrangeBoxes(bool bSetPosition);
    sal_uInt16 GetCurrentCategory() const { return mnCurrentCategory; }
    ToolBox& GetCategoryBox() const { return *mpCategoryBox; }
    ToolBox& GetSymbolBox(size_t nIndex) const { return *maSymbolBoxes[nIndex]; }
    ToolBox& GetCurrentBox() const { return *mpCurrentBox; }
    QmViewShell* FindFormulaView() const;

    void GetFocus() override;
    void StateChanged(StateChangedType nType) override;
    bool Close() override;

    // Only the first selection window of the process is placed beside the formula.
    static void ResetFirstShowForTest();

private:
    static long SymbolClickHdl(void* pThis, void* pBox);
    static long CategoryClickHdl(void* pThis, void* pBox);
    void OnSymbolClicked(ToolBox& rBox);
    void OnCategoryClicked(ToolBox& rBox);
    void SetOutputSizeForCurrentBox();

    QfxBindings& mrBindings;
    ToolBox* mpCategoryBox = nullptr; // children of this window, which owns them
    FixedLine* mpSeparator = nullptr;
    std::array<ToolBox*, CATEGORY_COUNT> maSymbolBoxes{};
    ToolBox* mpCurrentBox = nullptr;
    sal_uInt16 mnCurrentCategory = NO_CATEGORY;
};

class QmToolBoxWrapper : public QfxChildWindow
{
public:
    QmToolBoxWrapper(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                     QfxChildWinInfo* pInfo);
    static QfxChildWindow* CreateImpl(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                      QfxChildWinInfo* pInfo);
    QmToolBoxWindow& GetToolBoxWindow() const
    {
        return *static_cast<QmToolBoxWindow*>(GetWindow());
    }
};
