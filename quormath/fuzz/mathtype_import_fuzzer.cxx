// Any "Equation Native" stream: the import either gives formula text that the parser takes, or
// refuses the stream and leaves the output unchanged.
#include <mathtype.hxx>
#include <parse.hxx>

#include <storagekit/storage.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QotStorage aStorage;
    aStorage.OpenQotStream(rtl::OUString(u"Equation Native"))
        ->SetData(std::vector<sal_uInt8>(pData, pData + nSize));
    rtl::OUStringBuffer aText;
    MathTypeConverter aConverter(aText);
    const sal_Int32 n = aConverter.ReadEquation(aStorage);
    if (n != 0 && n != 1)
        std::abort();
    if (n == 0 && aText.getLength() != 0)
        std::abort();
    if (n == 1)
    {
        QmFormulaParser aParser;
        aParser.ParseFormula(aText.makeStringAndClear());
    }
    // Whole compound files too: the storage reader must refuse what it cannot read.
    std::unique_ptr<QotStorage> p;
    try
    {
        p = QotStorage::CreateFromBytes(pData, nSize);
    }
    catch (const QotStorageError&)
    {
        return 0; // refused: the other outcome allowed
    }
    rtl::OUStringBuffer aMore;
    MathTypeConverter(aMore).ReadEquation(*p);
    return 0;
}
