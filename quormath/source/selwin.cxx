// The selection window: the category box, the nine boxes of building blocks and their clicks.
#include <selwin.hxx>

#include <editwin.hxx>
#include <qmmod.hxx>
#include <view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/msg.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/menu.hxx>
#include <guikit/toolbox.hxx>
#include <itemstore/items.hxx>
#include <office/resource.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>

namespace
{
// The symbol boxes use child ids 1 to 9, so the category box at 10 and the separator at 21 must
// stay clear of that range.
constexpr sal_uInt16 CATEGORY_BOX = 10;
constexpr sal_uInt16 SEPARATOR = 21;
constexpr sal_uInt16 CATEGORY_BOX_LINES = 2;
constexpr sal_uInt16 ARRANGE_LINES = 5;

// These ids serve as item ids in the category box, as sub menu ids in the command menu and as
// numbers of the label strings. Their order ties them to aCategoryLines and maSymbolBoxes, so a
// change here must be made there too. The ids have a gap before the last one, so an index needs a
// search: 21117 gives 8, while 21109 gives -1.
const std::array<sal_uInt16, QmToolBoxWindow::CATEGORY_COUNT> aCategoryIds = {
    21101, 21102, 21103, 21104, 21105, 21106, 21107, 21108, 21117};
const std::array<sal_uInt16, QmToolBoxWindow::CATEGORY_COUNT> aCategoryLines = {4, 5, 5, 5, 3,
                                                                                5, 5, 3, 4};

// Shared by all selection windows of the process: the first one shown computes its position, later
// ones keep the position they were given.
bool gbFirstShow = true;

// A menu text as shown without its mnemonic marks ("~~" is a tilde).
rtl::OUString withoutMnemonics(const rtl::OUString& rText)
{
    rtl::OUStringBuffer aBuf(rText.getLength());
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        // A single mark is dropped and the second mark of a pair is kept, so "~Set" becomes "Set"
        // and "a~~b" becomes "a~b". A lone mark at the end is dropped too.
        if (rText[i] != u'~')
            aBuf.append(rText[i]);
        else if (i + 1 < rText.getLength() && rText[i + 1] == u'~')
            aBuf.append(rText[++i]);
    }
    return aBuf.makeStringAndClear();
}

// Clips each coordinate on its own: (-20, 5) becomes (0, 5).
Point nonNegative(const Point& rPos)
{
    return Point(std::max<long>(0, rPos.X()), std::max<long>(0, rPos.Y()));
}
} // namespace

const std::array<sal_uInt16, QmToolBoxWindow::CATEGORY_COUNT>& QmToolBoxWindow::CategoryIds()
{
    return aCategoryIds;
}

int QmToolBoxWindow::CategoryIndex(sal_uInt16 nCategoryId)
{
    const auto it = std::find(aCategoryIds.begin(), aCategoryIds.end(), nCategoryId);
    return it == aCategoryIds.end() ? -1 : int(it - aCategoryIds.begin());
}

// An index past the table gives 0 lines instead of reading beyond its end.
sal_uInt16 QmToolBoxWindow::CategoryLines(size_t nIndex)
{
    return nIndex < aCategoryLines.size() ? aCategoryLines[nIndex] : 0;
}

void QmToolBoxWindow::ResetFirstShowForTest()
{
    gbFirstShow = true;
}

QmToolBoxWindow::QmToolBoxWindow(QfxBindings& rBindings, QfxChildWindow*, Window* pParent)
    : FloatingWindow(pParent), mrBindings(rBindings)
{
    std::string aLabel;
    const ResId aRes = QmResId(20801);
    const rtl::OUString aText = ReadWindowResource(aRes, aLabel);
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "FloatingWindow");
    SetText(aHead.aTitle);
    SetOutputSizePixel(Size(aHead.nWidth, aHead.nHeight));
    // The cast gives null for a missing child and also for a child of another type, so the single
    // check below covers both cases.
    mpCategoryBox = dynamic_cast<ToolBox*>(FindChildById(CATEGORY_BOX));
    mpSeparator = dynamic_cast<FixedLine*>(FindChildById(SEPARATOR));
    for (size_t i = 0; i < CATEGORY_COUNT; ++i)
        maSymbolBoxes[i] = dynamic_cast<ToolBox*>(FindChildById(sal_uInt16(i + 1)));
    if (!mpCategoryBox || !mpSeparator ||
        std::find(maSymbolBoxes.begin(), maSymbolBoxes.end(), nullptr) != maSymbolBoxes.end())
        throw DialogResourceError(aLabel + ": the selection window needs tool boxes 1 to 10 "
                                           "and the fixed line 21");

    // The building blocks are the command window's context menu, one sub menu per category.
    const PopupMenu aCommands(QmResId(20701));
    // One pass per category: its button goes into the category box, its commands into the symbol
    // box with the same index. The box starts hidden, as SelectCategory() shows just the current
    // one.
    for (size_t i = 0; i < CATEGORY_COUNT; ++i)
    {
        const sal_uInt16 nCategory = aCategoryIds[i];
        const PopupMenu* pSub = aCommands.GetPopupMenu(nCategory);
        // The box shows a short label; the menu's sub menu title names the category.
        mpCategoryBox->InsertItem(nCategory,
                                  office::getResourceManager()
                                      .findString("qm", nCategory)
                                      .value_or(withoutMnemonics(aCommands.GetItemText(nCategory))),
                                  TIB_CHECKABLE);
        ToolBox& rBox = *maSymbolBoxes[i];
        // A category without a sub menu leaves its box empty, and entries with id 0 get no button.
        // The ids are kept as item ids, because OnSymbolClicked() sends them on as commands.
        for (sal_uInt16 j = 0; pSub && j < pSub->GetItemCount(); ++j)
            if (const sal_uInt16 nId = pSub->GetItemId(j))
                rBox.InsertItem(nId, withoutMnemonics(pSub->GetItemText(nId)));
        rBox.SetLineCount(aCategoryLines[i]);
        rBox.SetSelectHdl(Link(this, &QmToolBoxWindow::SymbolClickHdl));
        rBox.Hide();
    }
    mpCategoryBox->SetLineCount(CATEGORY_BOX_LINES);
    mpCategoryBox->SetSelectHdl(Link(this, &QmToolBoxWindow::CategoryClickHdl));
    // SelectCategory() hides the current box without a null check, so one has to be set before the
    // first call.
    mpCurrentBox = maSymbolBoxes[0];
    SelectCategory(aCategoryIds[0]);
}

QmToolBoxWindow::~QmToolBoxWindow() = default; // the boxes are children: the window deletes them

// The view is looked up for each use and not stored, as it can change or go while the window
// floats. Callers must expect null.
QmViewShell* QmToolBoxWindow::FindFormulaView() const
{
    return QmFormulaViewOf(mrBindings);
}

// Fits the window around the current box, so that box needs its final position and size first. A
// box at y 60 with height 110 gives a window height of 173, with 3 pixels left below the box.
void QmToolBoxWindow::SetOutputSizeForCurrentBox()
{
    // The building blocks are labelled with text, so a box may be wider than the categories.
    const Size aCategories = mpCategoryBox->CalcWindowSizePixel(CATEGORY_BOX_LINES);
    SetOutputSizePixel(
        Size(std::max(aCategories.Width(), mpCurrentBox->GetSizePixel().Width()),
             mpCurrentBox->GetPosPixel().Y() + mpCurrentBox->GetSizePixel().Height() + 3));
}

// Does nothing for the current category or for an id outside the table. Otherwise the new box is
// sized while hidden, the window is fitted to it, the check mark moves, and the box is shown last,
// at its final size.
void QmToolBoxWindow::SelectCategory(sal_uInt16 nCategoryId)
{
    if (nCategoryId == mnCurrentCategory)
        return;
    const int nIndex = CategoryIndex(nCategoryId);
    if (nIndex < 0)
        return;
    mpCurrentBox->Hide();
    mpCurrentBox = maSymbolBoxes[size_t(nIndex)];
    mpCurrentBox->SetSizePixel(mpCurrentBox->CalcWindowSizePixel(aCategoryLines[size_t(nIndex)]));
    SetOutputSizeForCurrentBox();
    // At the first selection there is no earlier button to uncheck.
    if (mnCurrentCategory != NO_CATEGORY)
        mpCategoryBox->CheckItem(mnCurrentCategory, false);
    mpCategoryBox->CheckItem(nCategoryId, true);
    mnCurrentCategory = nCategoryId;
    mpCurrentBox->Show();
}

// Stacks the parts from top to bottom. With a category box 200 wide and 50 high, the separator is
// 190 wide and starts at y 53, and the symbol boxes start at y 63. They share one place, since one
// is visible at a time.
void QmToolBoxWindow::ArrangeBoxes(bool bSetPosition)
{
    const Size aCategories = mpCategoryBox->CalcWindowSizePixel(CATEGORY_BOX_LINES);
    const Size aSymbols = mpCurrentBox->CalcWindowSizePixel(ARRANGE_LINES);
    mpCategoryBox->SetPosSizePixel(Point(0, 3), aCategories);
    mpSeparator->SetPosSizePixel(
        Point(mpSeparator->GetPosPixel().X() + 5, 3 + aCategories.Height()),
        Size(aCategories.Width() - 10, 10));
    const long nBoxTop = mpSeparator->GetPosPixel().Y() + mpSeparator->GetSizePixel().Height();
    for (ToolBox* pBox : maSymbolBoxes)
        pBox->SetPosSizePixel(Point(0, nBoxTop), aSymbols);
    SetOutputSizeForCurrentBox();
    if (!bSetPosition)
        return;
    Point aScreen(50, 75);
    if (QmViewShell* pView = FindFormulaView())
    {
        // Puts the window at the top right of the formula's graphic window: widths of 800 and 210
        // give x 590 before the conversion to screen coordinates. This reads the window's own
        // width, so the output size must be set beforehand.
        QmGraphicWindow& rGraphic = pView->GetGraphicWindow();
        aScreen = nonNegative(rGraphic.OutputToScreenPixel(
            Point(rGraphic.GetOutputSizePixel().Width() - GetOutputSizePixel().Width(), 0)));
    }
    // Positions are kept relative to the parent window.
    SetPosPixel(GetParent() ? GetParent()->ScreenToOutputPixel(aScreen) : aScreen);
}

void QmToolBoxWindow::StateChanged(StateChangedType nType)
{
    if (nType == STATE_CHANGE_INITSHOW)
    {
        // The layout is done before the base class handles the first show. The flag is cleared
        // right after, so that later windows are arranged without being moved.
        ArrangeBoxes(gbFirstShow);
        gbFirstShow = false;
        SelectCategory(aCategoryIds[0]);
    }
    FloatingWindow::StateChanged(nType);
}

bool QmToolBoxWindow::Close()
{
    // Through the view, so that its "ToolBox" state follows; this window dies on the way.
    if (QmViewShell* pView = FindFormulaView())
    {
        // The item carries the new state, false, for the slot. Since the window can be destroyed
        // inside Execute(), no member may be used after the call.
        const QfxBoolItem aOff(QM_SID_TOOLBOX, false);
        pView->GetViewFrame()->GetDispatcher()->Execute(QM_SID_TOOLBOX, QFX_CALLMODE_RECORD,
                                                        {&aOff});
    }
    return true;
}

void QmToolBoxWindow::GetFocus()
{
    mpCategoryBox->GrabFocus();
}

// Link stores plain pointers, so these static handlers cast them back. That holds as long as they
// are connected to tool boxes with this window as the instance, as the constructor does.
long QmToolBoxWindow::SymbolClickHdl(void* pThis, void* pBox)
{
    static_cast<QmToolBoxWindow*>(pThis)->OnSymbolClicked(*static_cast<ToolBox*>(pBox));
    return 0;
}

long QmToolBoxWindow::CategoryClickHdl(void* pThis, void* pBox)
{
    static_cast<QmToolBoxWindow*>(pThis)->OnCategoryClicked(*static_cast<ToolBox*>(pBox));
    return 0;
}

void QmToolBoxWindow::OnSymbolClicked(ToolBox& rBox)
{
    if (QmViewShell* pView = FindFormulaView())
    {
        // The item id of the button is the command id taken from the menu, so one handler serves
        // the nine boxes.
        const QfxUInt16Item aId(QM_SID_INSERTCOMMAND, rBox.GetCurItemId());
        pView->GetViewFrame()->GetDispatcher()->Execute(QM_SID_INSERTCOMMAND, QFX_CALLMODE_RECORD,
                                                        {&aId});
    }
}

void QmToolBoxWindow::OnCategoryClicked(ToolBox& rBox)
{
    // An id of 0 means that no item is current, so the category stays as it is.
    if (const sal_uInt16 nId = rBox.GetCurItemId())
        SelectCategory(nId);
}

// ---- child window ---------------------------------------------------------------------------

QmToolBoxWrapper::QmToolBoxWrapper(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                   QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    // The bindings are dereferenced here, so pBindings must not be null.
    auto* pWin = new QmToolBoxWindow(*pBindings, this, pParent);
    SetWindow(pWin);
    SetAlignment(QFX_ALIGN_NOALIGNMENT); // it floats
    // The stored position counts only with a stored size above zero. On the first show of the
    // process, ArrangeBoxes() replaces it.
    if (pInfo && pInfo->aSize.Width() > 0 && pInfo->aSize.Height() > 0)
        pWin->SetPosPixel(pInfo->aPos);
}

QfxChildWindow* QmToolBoxWrapper::CreateImpl(Window* pParent, sal_uInt16 nId,
                                             QfxBindings* pBindings, QfxChildWinInfo* pInfo)
{
    return new QmToolBoxWrapper(pParent, nId, pBindings, pInfo);
}
