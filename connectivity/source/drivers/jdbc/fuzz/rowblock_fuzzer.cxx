// A block of rows as the Java side could leave it, from arbitrary bytes: the row and value
// counts, the data buffer's longs and the text buffer's characters. A block that does not fit
// its buffers must be refused; of one that does, every value is read, and its text taken as a
// driver's date, time, timestamp and decimal text: what parses comes back the same.
#include <jdbc/rowblock.hxx>
#include <jdbc/valuetext.hxx>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void check(bool b)
{
    if (!b)
        std::abort();
}

void valueTexts(const rtl::OUString& rText)
{
    using namespace connectivity;
    const rtl::OUString aPlain = plainDecimalText(rText);
    if (aPlain != rText)
    {
        for (sal_Int32 i = 0; i < aPlain.getLength(); ++i)
            check((aPlain[i] >= '0' && aPlain[i] <= '9') || aPlain[i] == '.' ||
                  (i == 0 && aPlain[i] == '-'));
        check(plainDecimalText(aPlain) == aPlain);
    }
    const util::Date aDate = dateFromJavaText(rText);
    if (aDate.Year || aDate.Month || aDate.Day)
    {
        const util::Date aAgain = dateFromJavaText(dateToJavaText(aDate));
        check(aAgain.Year == aDate.Year && aAgain.Month == aDate.Month && aAgain.Day == aDate.Day);
    }
    const util::Time aTime = timeFromJavaText(rText);
    const util::Time aTimeAgain = timeFromJavaText(timeToJavaText(aTime));
    check(aTimeAgain.Hours == aTime.Hours && aTimeAgain.Minutes == aTime.Minutes &&
          aTimeAgain.Seconds == aTime.Seconds);
    const util::DateTime aStamp = dateTimeFromJavaText(rText);
    const util::DateTime aStampAgain = dateTimeFromJavaText(dateTimeToJavaText(aStamp));
    if (aStamp.Year || aStamp.Month || aStamp.Day)
        check(aStampAgain.Year == aStamp.Year && aStampAgain.Month == aStamp.Month &&
              aStampAgain.Day == aStamp.Day && aStampAgain.Hours == aStamp.Hours &&
              aStampAgain.Minutes == aStamp.Minutes && aStampAgain.Seconds == aStamp.Seconds &&
              aStampAgain.HundredthSeconds == aStamp.HundredthSeconds);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const sal_uInt8* pData, size_t nSize)
{
    if (nSize < 4)
        return 0;
    // Counts as the reader could answer them: up to 256 rows of up to 64 values, and a few
    // beyond.
    const int nRows = pData[0] > 250 ? -1 : pData[0] + 0;
    const int nValues = pData[1] % 70;
    const size_t nDataLongs = size_t(pData[2] | pData[3] << 8);
    pData += 4;
    nSize -= 4;
    const size_t nDataBytes = std::min(nSize, nDataLongs * sizeof(jlong)) / sizeof(jlong) * 8;
    std::vector<jlong> aData(nDataBytes / sizeof(jlong));
    if (nDataBytes)
        std::memcpy(aData.data(), pData, nDataBytes);
    std::vector<sal_Unicode> aText((nSize - nDataBytes) / sizeof(sal_Unicode));
    if (!aText.empty())
        std::memcpy(aText.data(), pData + nDataBytes, aText.size() * sizeof(sal_Unicode));
    connectivity::RowBlock aBlock;
    aBlock.setBuffers(aData.empty() ? nullptr : aData.data(), aData.size(),
                      aText.empty() ? nullptr : aText.data(), aText.size());
    if (!aBlock.holds(nRows, nValues))
        return 0;
    aBlock.stop();
    aBlock.rowBefore();
    for (int nRow = 0; nRow < nRows; ++nRow)
        for (int i = 0; i < nValues; ++i)
        {
            aBlock.bits(nRow, nValues, i);
            aBlock.isNull(nRow, nValues, i);
            valueTexts(aBlock.text(nRow, nValues, i));
        }
    return 0;
}
