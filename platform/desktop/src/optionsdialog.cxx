// The options dialog: a tab dialog over the item set the document's module makes for its
// section, one tab per page the module makes, the confirmed set given back to the module.

#include "optionsdialog.hxx"

#include <appframe/interface.hxx>
#include <appframe/module.hxx>
#include <appframe/objsh.hxx>
#include <appframe/tabdlg.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/tabctrl.hxx>
#include <itemstore/itemset.hxx>

#include <memory>

// Named, so that the files of a unity batch keep their own helpers apart.
namespace optionsdialog
{
struct Page
{
    sal_uInt16 nId;
    const char16_t* pTitle;
};

struct Section
{
    const char16_t* pFactory;
    const char16_t* pTitle;
    sal_uInt16 nId;
    Page aPages[5];
};

// The sections by document kind, with their pages in the order they are shown.
const Section SECTIONS[] = {
    {u"qbrevant",
     u"Options",
     10434,
     {{16737, u"General"},
      {16732, u"View"},
      {10184, u"Grid"},
      {16736, u"Print"},
      {16734, u"Snap"}}},
    {u"qdraw",
     u"Options",
     10447,
     {{16731, u"General"},
      {16725, u"View"},
      {10184, u"Grid"},
      {16720, u"Print"},
      {16727, u"Snap"}}},
};

// Room for the longest page (a column of 14 rows) and the buttons below the tabs.
constexpr long PAGE_WIDTH = 440;
constexpr long PAGE_HEIGHT = 350;
constexpr long BUTTON_WIDTH = 64;
constexpr long BUTTON_HEIGHT = 24;

// The tabs over the page's room, OK and Cancel at the bottom right.
void layOut(QfxTabDialog& rDialog)
{
    rDialog.SetSizePixel(Size(PAGE_WIDTH + 24, PAGE_HEIGHT + 84));
    rDialog.GetTabControl()->SetPosSizePixel(Point(6, 6), Size(PAGE_WIDTH + 12, PAGE_HEIGHT + 36));
    const long nTop = PAGE_HEIGHT + 50;
    for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
    {
        ::Window* pChild = rDialog.GetChild(i);
        const long nLeft = dynamic_cast<OKButton*>(pChild)       ? PAGE_WIDTH - 128
                           : dynamic_cast<CancelButton*>(pChild) ? PAGE_WIDTH - 56
                                                                 : -1;
        if (nLeft >= 0)
            pChild->SetPosSizePixel(Point(nLeft, nTop), Size(BUTTON_WIDTH, BUTTON_HEIGHT));
    }
}

const Section* sectionOf(const rtl::OUString& rFactory)
{
    for (const Section& r : SECTIONS)
        if (rFactory == r.pFactory)
            return &r;
    return nullptr;
}

// The module the frame's view belongs to: the one its shell's interface is registered with.
QfxModule* moduleOf(const QfxViewFrame& rFrame)
{
    const QfxViewShell* pShell = rFrame.GetViewShell();
    const QfxInterface* pInterface = pShell ? pShell->GetInterface() : nullptr;
    for (; pInterface; pInterface = pInterface->GetGenoType())
        if (QfxModule* pModule = pInterface->GetModule())
            return pModule;
    return nullptr;
}

// The module's values for its section, with the view's document current.
std::unique_ptr<QfxItemSet> valuesOf(QfxModule& rModule, const QfxViewFrame& rFrame,
                                     const Section& rSection)
{
    if (QfxObjectShell* pDocShell = rFrame.GetObjectShell())
        QfxObjectShell::SetCurrent(pDocShell);
    return rModule.CreateItemSet(rSection.nId);
}
} // namespace optionsdialog

namespace desktop
{
using namespace optionsdialog;

bool HasOptionsSection(const QfxViewFrame& rFrame, const rtl::OUString& rFactory)
{
    return sectionOf(rFactory) && moduleOf(rFrame);
}

void RunOptionsDialog(QfxViewFrame& rFrame, const rtl::OUString& rFactory)
{
    const Section* pSection = sectionOf(rFactory);
    QfxModule* pModule = pSection ? moduleOf(rFrame) : nullptr;
    const std::unique_ptr<QfxItemSet> pValues =
        pModule ? valuesOf(*pModule, rFrame, *pSection) : nullptr;
    if (!pValues)
        return;
    QfxTabDialog aDialog(&rFrame.GetWindow(), pValues.get(), *pValues->GetPool());
    aDialog.SetText(rtl::OUString(pSection->pTitle));
    layOut(aDialog);
    for (const Page& rPage : pSection->aPages)
    {
        const sal_uInt16 nPage = rPage.nId;
        aDialog.AddTabPage(nPage, rtl::OUString(rPage.pTitle),
                           QfxTabDialog::PageCreator(
                               [pModule, nPage](Window* pParent, const QfxItemSet& rSet)
                               { return pModule->CreateOptionsPage(nPage, pParent, rSet); }));
    }
    aDialog.SetCurPageId(pSection->aPages[0].nId);
    if (aDialog.Execute() == RET_OK && aDialog.GetOutputItemSet())
        pModule->ApplyItemSet(pSection->nId, *aDialog.GetOutputItemSet());
}
} // namespace desktop
