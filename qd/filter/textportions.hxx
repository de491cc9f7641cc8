// The portions of a paragraph the filters write one at a time.
#pragma once

#include <shapekit/editeng.hxx>

#include <algorithm>
#include <vector>

namespace qd
{
/** The paragraph's text cut wherever a character attribute starts or ends: 0, every cut and
    the text's length, in order, each once. */
inline std::vector<sal_Int32> PortionCuts(const EEParaData& rPara)
{
    const sal_Int32 nLen = rPara.aText.getLength();
    std::vector<sal_Int32> aCuts = {0, nLen};
    for (const EECharAttrib& a : rPara.aCharAttribs)
    {
        aCuts.push_back(std::min<sal_Int32>(a.nStart, nLen));
        aCuts.push_back(std::min<sal_Int32>(a.nEnd, nLen));
    }
    std::sort(aCuts.begin(), aCuts.end());
    aCuts.erase(std::unique(aCuts.begin(), aCuts.end()), aCuts.end());
    return aCuts;
}
} // namespace qd
