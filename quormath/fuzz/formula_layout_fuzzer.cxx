// Formula text of any shape through every walk over its tree: format, layout and painting on a
// device of fixed metrics, copying, accessible text and hit-testing must not fail, and a copy
// must regenerate the same text as its original.
#include <format.hxx>
#include <parse.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>

#include <rtl/ustrbuf.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 1 << 16)
        return 0;
    const rtl::OUString aText(reinterpret_cast<const char*>(pData), sal_Int32(nSize),
                              RTL_TEXTENCODING_UTF8);
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(aText);
    if (!pTree)
        std::abort();
    VirtualDevice aDev;
    aDev.EnableFixedMetric();
    aDev.EnableOutput(false);
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    const QmFormat aFormat;
    pTree->ApplyFormat(aFormat, nullptr);
    pTree->LayOut(aDev, aFormat);
    pTree->Paint(aDev, Point(0, 0));

    rtl::OUStringBuffer aAccessible;
    pTree->AppendAccessibleText(aAccessible);
    if (aAccessible.getLength() > 0)
        pTree->FindNodeByAccessibleIndex(aAccessible.getLength() / 2);
    pTree->FindNearestNode({pTree->GetItalicCenterX(), pTree->GetCenterY()});
    pTree->FindNearestNode({pTree->GetLeft() - 1000, pTree->GetTop() - 1000});

    QmNodePtr pCopy = pTree->Clone();
    rtl::OUStringBuffer aOriginal, aCopied;
    pTree->AppendSourceText(aOriginal);
    pCopy->AppendSourceText(aCopied);
    if (aOriginal.makeStringAndClear() != aCopied.makeStringAndClear())
        std::abort();
    return 0;
}
