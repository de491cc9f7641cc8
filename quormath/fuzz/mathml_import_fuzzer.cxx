// Any byte string as a MathML document: the import either refuses it and says why, or gives a
// tree whose text the parser takes and which exports again.
#include <mathml.hxx>
#include <parse.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QmMathMLImportResult aRes;
    const bool bOk = QmImportMathML(reinterpret_cast<const char*>(pData), nSize, aRes);
    if (!bOk)
    {
        if (aRes.error.isEmpty() || aRes.tree)
            std::abort();
        return 0;
    }
    QmFormulaParser aParser;
    aParser.ParseFormula(aRes.text);
    QmExportMathML(aRes.tree.get(), aRes.text);
    return 0;
}
