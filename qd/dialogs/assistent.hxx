// The pages of a wizard: which controls belong to which page, which pages are enabled, and
// which one shows; going to a page hides the old page's controls and shows the new one's.
#pragma once

#include <sal/types.h>

#include <memory>
#include <vector>

class Control;

class Assistent
{
public:
    static constexpr int MAX_PAGES = 10;

    /** At most MAX_PAGES pages, all enabled; page 1 is current. */
    explicit Assistent(int nNoOfPage);

    /** Adds the control, hidden and disabled, to the page (1 to the page count). */
    bool InsertControl(int nDestPage, Control* pUsedControl);
    bool NextPage();
    bool PreviousPage();
    /** Shows the page's controls instead of the current page's; false for a page outside the
        count or a disabled one. */
    bool GotoPage(int nPageToGo);
    bool IsLastPage() const;
    bool IsFirstPage() const;
    int GetCurrentPage() const { return mnCurrentPage; }
    bool IsEnabled(int nPage) const;
    void EnablePage(int nPage);
    /** A disabled current page gives way to page 1. */
    void DisablePage(int nPage);

private:
    bool IsPage(int nPage) const { return nPage >= 1 && nPage <= mnPages; }

    std::vector<std::vector<Control*>> maPages; // not owned
    int mnPages;
    int mnCurrentPage = 1;
    std::shared_ptr<bool[]> mpPageStatus;
};
