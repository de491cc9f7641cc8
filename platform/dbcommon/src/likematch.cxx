// SQL LIKE matching, greedy with one backtrack point per "%", so hostile patterns cannot exhaust
// the stack.
#include <dbcommon/likematch.hxx>

#include <vector>

namespace connectivity
{

bool match(const sal_Unicode* pPattern, sal_Int32 nPatternLength, const sal_Unicode* pText,
           sal_Int32 nTextLength, sal_Unicode cEscape)
{
    // Greedy matching with one backtrack point per "%": linear in practice, never recursive,
    // so hostile patterns cannot exhaust the stack.
    sal_Int32 p = 0, t = 0;
    sal_Int32 nStarPattern = -1, nStarText = 0;
    while (t < nTextLength)
    {
        if (p < nPatternLength)
        {
            sal_Unicode c = pPattern[p];
            if (cEscape && c == cEscape)
            {
                if (p + 1 >= nPatternLength)
                    return false;
                if (pPattern[p + 1] == pText[t])
                {
                    p += 2;
                    ++t;
                    continue;
                }
            }
            else if (c == '%')
            {
                nStarPattern = ++p;
                nStarText = t;
                continue;
            }
            else if (c == '_' || c == pText[t])
            {
                ++p;
                ++t;
                continue;
            }
        }
        if (nStarPattern < 0)
            return false;
        p = nStarPattern;
        t = ++nStarText;
    }
    while (p < nPatternLength && pPattern[p] == '%' && !(cEscape && cEscape == '%'))
        ++p;
    return p == nPatternLength;
}

bool match(const rtl::OUString& rPattern, const rtl::OUString& rText, sal_Unicode cEscape)
{
    return match(rPattern.getStr(), rPattern.getLength(), rText.getStr(), rText.getLength(),
                 cEscape);
}

} // namespace connectivity
