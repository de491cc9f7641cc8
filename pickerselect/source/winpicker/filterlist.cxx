// The picker's filter list and the filter text the dialog reads.

#include "filterlist.hxx"

#include <rtl/ustrbuf.hxx>

#include <cassert>

namespace
{
char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool sameTitle(const rtl::OUString& a, const rtl::OUString& b)
{
    if (a.getLength() != b.getLength())
        return false;
    for (sal_Int32 i = 0; i < a.getLength(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}
} // namespace

bool CFilterList::addFilter(const rtl::OUString& rTitle, const rtl::OUString& rPattern,
                            bool bAllowDuplicates)
{
    if (!bAllowDuplicates && getFilterPos(rTitle) >= 0)
        return false;
    m_aFilters.emplace_back(rTitle, rPattern);
    m_bCursorValid = false;
    return true;
}

sal_Int32 CFilterList::getFilterPos(const rtl::OUString& rTitle) const
{
    for (size_t i = 0; i < m_aFilters.size(); ++i)
        if (sameTitle(m_aFilters[i].first, rTitle))
            return sal_Int32(i);
    return -1;
}

const rtl::OUString& CFilterList::getFilterName(sal_Int32 nPos) const
{
    assert(nPos >= 0 && nPos < numFilter());
    return m_aFilters[size_t(nPos)].first;
}

const rtl::OUString& CFilterList::getFilterPattern(sal_Int32 nPos) const
{
    assert(nPos >= 0 && nPos < numFilter());
    return m_aFilters[size_t(nPos)].second;
}

bool CFilterList::getFilter(const rtl::OUString& rTitle, rtl::OUString& rPattern) const
{
    const sal_Int32 nPos = getFilterPos(rTitle);
    if (nPos < 0)
        return false;
    rPattern = m_aFilters[size_t(nPos)].second;
    return true;
}

void CFilterList::beginEnumFilter()
{
    m_nCursor = 0;
    m_bCursorValid = true;
}

bool CFilterList::getNextFilter(std::pair<rtl::OUString, rtl::OUString>& rFilter)
{
    if (!m_bCursorValid || m_nCursor >= m_aFilters.size())
        return false;
    rFilter = m_aFilters[m_nCursor++];
    return true;
}

rtl::OUString CFilterList::getFilterText() const
{
    if (m_aFilters.empty())
        return rtl::OUString();
    rtl::OUStringBuffer aText;
    for (const auto& [aTitle, aPattern] : m_aFilters)
    {
        aText.append(aTitle);
        aText.append(u'\0');
        aText.append(aPattern);
        aText.append(u'\0');
    }
    aText.append(u'\0');
    return aText.makeStringAndClear();
}
