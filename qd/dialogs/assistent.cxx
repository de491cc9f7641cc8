// The wizard's pages: moving between the enabled pages, showing and enabling the controls of
// the page that is current.

#include <dialogs/assistent.hxx>

#include <guikit/ctrl.hxx>

#include <algorithm>

// The count is clamped: 25 gives 10 pages, -3 gives none. No control is shown here, although page
// 1 is already current.
Assistent::Assistent(int nNoOfPage)
    : mnPages(std::clamp(nNoOfPage, 0, MAX_PAGES)),
      mpPageStatus(new bool[std::size_t(std::clamp(nNoOfPage, 1, MAX_PAGES))])
{
    maPages.resize(std::size_t(mnPages));
    for (int i = 0; i < mnPages; ++i)
        mpPageStatus[i] = true;
}

// Even page 1's controls are hidden, so GotoPage(1) must follow once they are inserted. The
// control is not owned and has to outlive its use here.
bool Assistent::InsertControl(int nDestPage, Control* pUsedControl)
{
    if (!IsPage(nDestPage) || !pUsedControl)
        return false;
    maPages[nDestPage - 1].push_back(pUsedControl);
    pUsedControl->Hide();
    pUsedControl->Disable();
    return true;
}

bool Assistent::NextPage()
{
    if (mnCurrentPage >= mnPages)
        return false;
    // Disabled pages are skipped: from page 1 with page 2 disabled this goes to 3. With no enabled
    // page ahead, nothing changes.
    int nPage = mnCurrentPage + 1;
    while (nPage <= mnPages && !mpPageStatus[nPage - 1])
        ++nPage;
    return nPage <= mnPages && GotoPage(nPage);
}

bool Assistent::PreviousPage()
{
    if (mnCurrentPage <= 1)
        return false;
    int nPage = mnCurrentPage - 1;
    while (nPage >= 1 && !mpPageStatus[nPage - 1])
        --nPage;
    return nPage >= 1 && GotoPage(nPage);
}

bool Assistent::GotoPage(int nPageToGo)
{
    if (!IsPage(nPageToGo) || !mpPageStatus[nPageToGo - 1])
        return false;
    // Hiding comes before showing, so going to the current page again ends with its controls
    // visible; that is how page 1 first appears.
    if (IsPage(mnCurrentPage))
        for (Control* pControl : maPages[mnCurrentPage - 1])
        {
            pControl->Disable();
            pControl->Hide();
        }
    mnCurrentPage = nPageToGo;
    for (Control* pControl : maPages[mnCurrentPage - 1])
    {
        pControl->Enable();
        pControl->Show();
    }
    return true;
}

// Disabled pages do not count: with page 4 of 4 disabled, page 3 is the last.
bool Assistent::IsLastPage() const
{
    if (mnCurrentPage >= mnPages)
        return true;
    for (int nPage = mnCurrentPage + 1; nPage <= mnPages; ++nPage)
        if (mpPageStatus[nPage - 1])
            return false;
    return true;
}

bool Assistent::IsFirstPage() const
{
    if (mnCurrentPage <= 1)
        return true;
    for (int nPage = mnCurrentPage - 1; nPage >= 1; --nPage)
        if (mpPageStatus[nPage - 1])
            return false;
    return true;
}

bool Assistent::IsEnabled(int nPage) const
{
    return IsPage(nPage) && mpPageStatus[nPage - 1];
}

void Assistent::EnablePage(int nPage)
{
    if (IsPage(nPage))
        mpPageStatus[nPage - 1] = true;
}

void Assistent::DisablePage(int nPage)
{
    if (!IsPage(nPage))
        return;
    mpPageStatus[nPage - 1] = false;
    if (mnCurrentPage == nPage)
        GotoPage(1);
}
