// The checks of a block of rows the Java row reader wrote.
#include <jdbc/rowblock.hxx>

namespace connectivity
{

bool RowBlock::holds(int nRows, int nValues) const
{
    if (!hasBuffers() || nRows < 0 || nValues < 0 || m_nDataLongs < HEADER)
        return false;
    const std::size_t nCount = std::size_t(nRows) * std::size_t(nValues);
    // An unsigned product that wrapped does not divide back to nRows. Zero values a row skip the
    // division.
    if (nValues > 0 && nCount / std::size_t(nValues) != std::size_t(nRows))
        return false;
    // Each value takes two longs after the header. Dividing the room by 2 cannot overflow, as
    // doubling nCount could.
    if (nCount > (m_nDataLongs - HEADER) / 2)
        return false;
    std::size_t nEnd = 0;
    for (std::size_t i = 0; i < nCount; ++i)
    {
        // Negative ends shift into huge ones and fail here too.
        const std::size_t n = charEnd(i);
        if (m_pData[HEADER + 2 * i + 1] < 0 || n < nEnd || n > m_nTextChars)
            return false;
        nEnd = n;
    }
    return true;
}

std::u16string_view RowBlock::chars(int nRow, int nValues, int nIndex) const
{
    const std::size_t nValue = std::size_t(nRow) * std::size_t(nValues) + std::size_t(nIndex);
    // Texts lie end to end, so a value starts where the one before it ended: with 3 values a row,
    // row 1, index 0 is value 3 and starts at charEnd(2).
    const std::size_t nStart = nValue > 0 ? charEnd(nValue - 1) : 0;
    return std::u16string_view(m_pText + nStart, charEnd(nValue) - nStart);
}

rtl::OUString RowBlock::text(int nRow, int nValues, int nIndex) const
{
    const std::u16string_view aChars = chars(nRow, nValues, nIndex);
    return rtl::OUString(aChars.data(), sal_Int32(aChars.size()));
}

} // namespace connectivity
