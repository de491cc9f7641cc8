// The filters a picker offers: (title, pattern) pairs in the order added; a pair's position
// plus 1 is its filter index in the dialog.

#pragma once

#include <rtl/ustring.hxx>

#include <utility>
#include <vector>

class CFilterList
{
public:
    // Refuses (false, nothing changed) a title already present unless duplicates are allowed.
    bool addFilter(const rtl::OUString& rTitle, const rtl::OUString& rPattern,
                   bool bAllowDuplicates = false);
    sal_Int32 numFilter() const { return sal_Int32(m_aFilters.size()); }
    // The position of the first pair with an equal title (ASCII case ignored), or -1.
    sal_Int32 getFilterPos(const rtl::OUString& rTitle) const;
    // nPos below the count.
    const rtl::OUString& getFilterName(sal_Int32 nPos) const;
    const rtl::OUString& getFilterPattern(sal_Int32 nPos) const;
    bool getFilter(const rtl::OUString& rTitle, rtl::OUString& rPattern) const;

    // The enumeration cursor; any change resets it.
    void beginEnumFilter();
    bool getNextFilter(std::pair<rtl::OUString, rtl::OUString>& rFilter);

    // Each title and pattern followed by a zero, then a final zero; empty for no filters.
    rtl::OUString getFilterText() const;

private:
    std::vector<std::pair<rtl::OUString, rtl::OUString>> m_aFilters;
    size_t m_nCursor = 0;
    bool m_bCursorValid = false;
};
