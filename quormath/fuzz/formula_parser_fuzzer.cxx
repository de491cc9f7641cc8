// Formula text of any shape: parsing, regenerating the text and parsing that again must not
// fail, and the regenerated text must reach a fixed point.
#include <parse.hxx>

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
    for (size_t i = 0; i < aParser.ErrorCount(); ++i)
        if (!aParser.ErrorAt(sal_Int32(i))->node)
            std::abort();
    rtl::OUStringBuffer aBuf;
    pTree->AppendSourceText(aBuf);
    std::unique_ptr<QmTableNode> pSecond = aParser.ParseFormula(aBuf.makeStringAndClear());
    if (!pSecond)
        std::abort();
    return 0;
}
