// A block of rows as the Java row reader leaves it: in its direct data buffer, read in place, a
// header of three longs (why the block ended, the characters used, the row number before the
// block), then two longs a value (its bits; the end of its characters shifted left by one with
// the null flag in bit 0); and the strings' UTF-16 characters, copied out of its text array.
// What Java wrote is checked against the buffers' sizes before anything is read.

#pragma once

#include <jni.h>
#include <rtl/ustring.hxx>

#include <cstddef>
#include <string_view>

namespace connectivity
{

class RowBlock
{
public:
    /** The buffers, by their sizes in longs and in characters. */
    void setBuffers(const jlong* pData, std::size_t nDataLongs, const sal_Unicode* pText,
                    std::size_t nTextChars)
    {
        m_pData = pData;
        m_nDataLongs = pData ? nDataLongs : 0;
        m_pText = pText;
        m_nTextChars = pText ? nTextChars : 0;
    }
    /** The characters, after each read (the text buffer may move). */
    void setText(const sal_Unicode* pText, std::size_t nTextChars)
    {
        m_pText = pText;
        m_nTextChars = pText ? nTextChars : 0;
    }
    bool hasBuffers() const { return m_pData && m_pText; }
    /** Whether the header and nRows rows of nValues values each lie within the data buffer, and
        their characters within the text buffer, each string ending where or after the one before
        it: a block that does not is not read at all. */
    bool holds(int nRows, int nValues) const;

    jlong stop() const { return m_pData[0]; }
    /** The characters the block's strings take, as Java says (holds() checks the strings'
        ends against what setText was given); -1 without a header. */
    jlong textUsed() const { return m_pData && m_nDataLongs >= HEADER ? m_pData[1] : -1; }
    jlong rowBefore() const { return m_pData[2]; }
    /** For a block holds() accepted with nValues values a row. */
    jlong bits(int nRow, int nValues, int nIndex) const { return slot(nRow, nValues, nIndex)[0]; }
    bool isNull(int nRow, int nValues, int nIndex) const
    {
        return (slot(nRow, nValues, nIndex)[1] & 1) != 0;
    }
    rtl::OUString text(int nRow, int nValues, int nIndex) const;
    /** The characters text() makes its text of, in place. */
    std::u16string_view chars(int nRow, int nValues, int nIndex) const;

private:
    static constexpr std::size_t HEADER = 3;
    const jlong* slot(int nRow, int nValues, int nIndex) const
    {
        return m_pData + HEADER +
               2 * (std::size_t(nRow) * std::size_t(nValues) + std::size_t(nIndex));
    }
    // Where the value's characters end; a string starts where the value before it ended (the
    // first of the block at 0).
    std::size_t charEnd(std::size_t nValue) const
    {
        return std::size_t(m_pData[HEADER + 2 * nValue + 1]) >> 1;
    }

    const jlong* m_pData = nullptr;
    std::size_t m_nDataLongs = 0;
    const sal_Unicode* m_pText = nullptr;
    std::size_t m_nTextChars = 0;
};

} // namespace connectivity
