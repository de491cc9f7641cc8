// Any byte string as a formula file: a failed load says why and leaves the document as it was;
// a loaded document saves and loads again.
#include <docsh.hxx>
#include <mathmodel.hxx>
#include <package.hxx>
#include <symbol.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QmSymSetManager aSymbols;
    QmDocShell aShell(aSymbols);
    QmModel& aModel = aShell.GetModel();
    QmFormulaPackage aPackage(aModel);
    const QmLoadResult aRes = aPackage.ReadFromBytes(std::vector<sal_uInt8>(pData, pData + nSize));
    if (aRes.nCode != QM_LOAD_OK)
    {
        if (aRes.aMessage.isEmpty() || !aShell.GetFormulaText().isEmpty() || aShell.IsModified())
            std::abort();
        return 0;
    }
    const std::vector<sal_uInt8> aSaved = aPackage.WriteToBytes();
    QmDocShell aAgain(aSymbols);
    QmModel& aAgainModel = aAgain.GetModel();
    if (QmFormulaPackage(aAgainModel).ReadFromBytes(aSaved).nCode != QM_LOAD_OK)
        std::abort();
    return 0;
}
