// Tab dialogs and tab pages over item sets.

#include <appframe/tabdlg.hxx>

#include <guikit/dlgres.hxx>

// Lets the user edit an item set on several tab pages and collects the result in an output set.
// The dialog stores a creator for each tab and builds the page when it is first shown, filling it
// by Reset from the dialog's own input set. Pages with exchange support pass values to one another
// through a shared exchange set when they are left and entered. OK gathers the items of the pages
// built so far, unless the current page refuses to be left.
QfxTabPage::QfxTabPage(Window* pParent, const QfxItemSet& rAttrSet, WinBits nStyle)
    : TabPage(pParent, nStyle), mrAttrSet(rAttrSet)
{
}

QfxTabPage::QfxTabPage(Window* pParent, const ResId& rResId, const QfxItemSet& rAttrSet)
    : TabPage(pParent), mrAttrSet(rAttrSet)
{
    std::string aLabel;
    // Reads the page's description as text and builds its child windows from it; the label is
    // passed on with the text to the builder. Title and size come back in the header and are
    // applied afterwards.
    rtl::OUString aText = ReadWindowResource(rResId, aLabel);
    WindowResourceHeader aHeader = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "TabPage");
    SetText(aHeader.aTitle);
    SetSizePixel(Size(aHeader.nWidth, aHeader.nHeight));
}

bool QfxTabPage::FillItemSet(QfxItemSet&)
{
    return false;
}

void QfxTabPage::Reset(const QfxItemSet&) {}

void QfxTabPage::ActivatePage(const QfxItemSet&) {}

// By default a page writes its items into the set and lets itself be left. The set is null for a
// page without exchange support, which then writes nothing here. An override returns QFX_KEEP_PAGE
// to stay.
int QfxTabPage::DeactivatePage(QfxItemSet* pSet)
{
    if (pSet)
        FillItemSet(*pSet);
    return QFX_LEAVE_PAGE;
}

void QfxTabPage::PageCreated(QfxItemSet) {}

// ---- QfxTabDialog ---------------------------------------------------------------------------

QfxTabDialog::QfxTabDialog(Window* pParent, const QfxItemSet* pItemSet, QfxItemPool& rPool)
    : TabDialog(pParent), mrPool(rPool)
{
    // The size has to be set before ImplInit, which places the buttons by it. At 400 by 300, OK
    // stands at 288, 272 and Cancel at 344, 272, leaving 6 pixels between them and to the edges.
    SetSizePixel(Size(400, 300));
    if (pItemSet)
        mpSet.reset(pItemSet->Clone());
    ImplInit();
}

QfxTabDialog::QfxTabDialog(Window* pParent, const ResId& rResId, const QfxItemSet* pItemSet,
                           QfxItemPool& rPool)
    : TabDialog(pParent, rResId), mrPool(rPool)
{
    if (pItemSet)
        mpSet.reset(pItemSet->Clone());
    ImplInit();
}

QfxTabDialog::~QfxTabDialog() = default;

// The common end of both constructors. It expects mpSet to be filled already if the caller gave a
// set, and otherwise supplies an empty one, because ImplCreate dereferences it for each page.
void QfxTabDialog::ImplInit()
{
    if (!mpSet)
        mpSet = std::make_unique<QfxAllItemSet>(mrPool);
    mpExchangeSet = std::make_unique<QfxAllItemSet>(mrPool);
    TabControl* pTabs = GetTabControl();
    pTabs->SetActivatePageHdl(Link(this, &QfxTabDialog::ActivateHdl));
    pTabs->SetDeactivatePageHdl(Link(this, &QfxTabDialog::DeactivateHdl));
    // The dialog's own OK button fills the output set; one is made when the resource has none.
    OKButton* pOK = nullptr;
    // The search ends at the first OK button among the children. If there is one, no Cancel button
    // is added either.
    for (sal_uInt16 i = 0; i < GetChildCount() && !pOK; ++i)
        pOK = dynamic_cast<OKButton*>(GetChild(i));
    if (!pOK)
    {
        pOK = new OKButton(this);
        pOK->SetPosSizePixel(Point(GetSizePixel().Width() - 112, GetSizePixel().Height() - 28),
                             Size(50, 22));
        pOK->Show();
        auto* pCancel = new CancelButton(this);
        pCancel->SetPosSizePixel(Point(GetSizePixel().Width() - 56, GetSizePixel().Height() - 28),
                                 Size(50, 22));
        pCancel->Show();
    }
    pOK->SetClickHdl(Link(this, &QfxTabDialog::OkHdl));
}

void QfxTabDialog::AddTabPage(sal_uInt16 nId, const rtl::OUString& rText, CreateTabPage pFunc)
{
    AddTabPage(nId, rText, pFunc ? PageCreator(pFunc) : PageCreator());
}

// An id that already has a tab keeps it, label included, and only the creator is replaced. A page
// already built for that id stays. An empty creator gives a tab without a page.
void QfxTabDialog::AddTabPage(sal_uInt16 nId, const rtl::OUString& rText, PageCreator aCreator)
{
    TabControl* pTabs = GetTabControl();
    if (pTabs->GetPagePos(nId) == TAB_PAGE_NOTFOUND)
        pTabs->InsertPage(nId, rText);
    maCreators[nId] = std::move(aCreator);
}

void QfxTabDialog::RemoveTabPage(sal_uInt16 nId)
{
    // The tab control lets go of the page before it is deleted, so it is not left with a pointer
    // to a dead window.
    GetTabControl()->RemovePage(nId);
    maCreators.erase(nId);
    auto it = maPages.find(nId);
    if (it != maPages.end())
    {
        delete it->second;
        maPages.erase(it);
    }
}

void QfxTabDialog::SetCurPageId(sal_uInt16 nId)
{
    GetTabControl()->SetCurPageId(nId);
}

sal_uInt16 QfxTabDialog::GetCurPageId() const
{
    return GetTabControl()->GetCurPageId();
}

QfxTabPage* QfxTabDialog::GetTabPage(sal_uInt16 nId) const
{
    auto it = maPages.find(nId);
    return it == maPages.end() ? nullptr : it->second;
}

void QfxTabDialog::PageCreated(sal_uInt16, QfxTabPage&) {}

// Returns the page for an id and builds it at the first request. Null means there is no creator or
// the creator made nothing; that is not remembered, so the next request tries again.
QfxTabPage* QfxTabDialog::ImplCreate(sal_uInt16 nId)
{
    if (QfxTabPage* pPage = GetTabPage(nId))
        return pPage;
    auto it = maCreators.find(nId);
    if (it == maCreators.end() || !it->second)
        return nullptr;
    TabControl* pTabs = GetTabControl();
    QfxTabPage* pPage = it->second(pTabs, *mpSet);
    if (!pPage)
        return nullptr;
    // The page is recorded before Reset and PageCreated run, so a GetTabPage call from either
    // already finds it. PageCreated comes last and sees a page that is filled and placed in its
    // tab.
    maPages[nId] = pPage;
    pPage->Reset(*mpSet);
    pTabs->SetTabPage(nId, pPage);
    PageCreated(nId, *pPage);
    return pPage;
}

short QfxTabDialog::Execute()
{
    // Drops the result of an earlier run, so that after a cancelled dialog no old output set is
    // taken for a new one.
    mpOutSet.reset();
    sal_uInt16 nCur = GetCurPageId();
    if (QfxTabPage* pPage = ImplCreate(nCur))
    {
        if (pPage->HasExchangeSupport())
            pPage->ActivatePage(*mpExchangeSet);
        pPage->ActivatePage();
    }
    return TabDialog::Execute();
}

// Runs when another tab has become current: it builds the page if needed and gives one with
// exchange support the values the other pages left behind.
long QfxTabDialog::ActivateHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QfxTabDialog*>(pThis);
    QfxTabPage* pPage = pDlg->ImplCreate(pDlg->GetCurPageId());
    if (pPage && pPage->HasExchangeSupport())
        pPage->ActivatePage(*pDlg->mpExchangeSet);
    return 0;
}

// Asks the current page whether it may be left, with 0 for no and 1 for yes. A tab without a built
// page has nothing to object. The exchange set goes only to pages that support it.
long QfxTabDialog::DeactivateHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QfxTabDialog*>(pThis);
    QfxTabPage* pPage = pDlg->GetTabPage(pDlg->GetCurPageId());
    if (!pPage)
        return 1;
    int nRet = pPage->HasExchangeSupport() ? pPage->DeactivatePage(pDlg->mpExchangeSet.get())
                                           : pPage->DeactivatePage(nullptr);
    return nRet == QFX_KEEP_PAGE ? 0 : 1;
}

long QfxTabDialog::OkHdl(void* pThis, void*)
{
    auto* pDlg = static_cast<QfxTabDialog*>(pThis);
    // The current page may refuse to be left, and so keeps the dialog open.
    if (QfxTabPage* pCur = pDlg->GetTabPage(pDlg->GetCurPageId()))
        if (pCur->HasExchangeSupport() &&
            pCur->DeactivatePage(pDlg->mpExchangeSet.get()) == QFX_KEEP_PAGE)
            return 0;
    // Made only after the current page has agreed, so a refusal leaves no output set.
    pDlg->mpOutSet = std::make_unique<QfxAllItemSet>(pDlg->mrPool);
    // Only pages that were built take part. A tab never opened adds nothing, so the output set may
    // lack its items.
    for (auto& [nId, pPage] : pDlg->maPages)
        pPage->FillItemSet(*pDlg->mpOutSet);
    pDlg->EndDialog(RET_OK);
    return 1;
}
