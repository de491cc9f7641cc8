// Reads and writes MathType equation streams in OLE compound storages.
#pragma once

#include <mtef.hxx>
#include <node.hxx>

#include <rtl/ustrbuf.hxx>
#include <rtl/ustring.hxx>

#include <cstddef>
#include <map>
#include <vector>

class QotStorage;

// Reader and writer of the MathType equation stream ("Equation Native", MTEF up to version 3)
// in an OLE compound storage. Reading turns the records into formula text; writing turns a
// formatted node tree into records.
class MathTypeConverter
{
public:
    // For reading: the text is appended to rOutput.
    explicit MathTypeConverter(rtl::OUStringBuffer& rOutput);
    // For writing: the tree of the formula (formatted, so that faces are known).
    MathTypeConverter(rtl::OUStringBuffer& rOutput, const QmNode* pTree);

    // 1 when the equation was read and its text appended; 0 when the stream is missing, of a
    // later version, malformed or truncated (the output is then unchanged).
    sal_Int32 ReadEquation(QotStorage& rStorage);
    // 1 when the whole equation object was written into the storage; 0 when there is no tree,
    // no storage, or the tree cannot be expressed (the storage is then unchanged).
    sal_Int32 WriteEquation(QotStorage* pStorage);

    void AppendTypefaceStyle(sal_uInt8 nTypeface, rtl::OUStringBuffer& rText) const;

    // Records nest at most this deep; a deeper stream is refused.
    static constexpr int MAX_RECORD_DEPTH = 64;

private:
    struct ReaderState;

    // reading
    bool ReadByte(sal_uInt8& r);
    bool ReadUInt16(sal_uInt16& r);
    bool Skip(size_t n);
    bool SkipNudge(sal_uInt8 nTag);
    int ReadRecords(int nLevel, MtefTemplate eSelector, sal_uInt8 nVariation, int nRows, int nCols);
    void CloseRun(ReaderState& s, sal_uInt8 nType);
    int ReadLine(ReaderState& s, sal_uInt8 nTag, int nLevel, MtefTemplate eSelector,
                 sal_uInt8 nVariation, int nRows, int nCols);
    void ReadFont();
    void ReadSize();
    int ReadChar(sal_Int32& rRunStart, int& rSizeWrappers, int nLevel, sal_uInt8 nTag,
                 MtefTemplate eSelector, sal_uInt8 nVariation, bool bSilent);
    int ReadCharEmbellishments(sal_Int32& rRunStart, int nLevel, MtefTemplate eSelector,
                               sal_uInt8 nVariation, bool bSilent, sal_uInt8 nOldTypeface);
    void AppendRunChar(sal_Unicode c, sal_Int32& rRunStart, int& rSizeWrappers,
                       sal_uInt8 nOldTypeface);
    void QuoteRun(sal_Int32 nRunStart, sal_Int32 nRunEnd, sal_uInt8 nTypeface);
    int ReadTemplate(int nLevel, MtefTemplate& rSelector, sal_uInt8& rVariation,
                     sal_Int32& rLastScriptBracket);
    int ReadPile(int& rAlignWrappers, int nLevel, MtefTemplate eSelector, sal_uInt8 nVariation);
    int ReadMatrix(int nLevel, MtefTemplate eSelector, sal_uInt8 nVariation);
    bool ReadEmbellishments();
    void AddPrime(sal_Int32& rPos, const char16_t* pScript, const char16_t* pPrime);
    bool ApplySize(int& rSizeWrappers);
    void AppendAlign(sal_uInt8 nAlign, int& rAlignWrappers);
    void AppendMatrixSeparator(int nRows, int nCols, int& rCol, int& rRow);
    void Fail() { mbFailed = true; }

    // writing
    void WriteByte(sal_uInt8 n) { maOut.push_back(n); }
    void WriteUInt16(sal_uInt16 n);
    void WriteChar(sal_uInt8 nTag, sal_uInt8 nTypeface, sal_Unicode c);
    void WriteNode(const QmNode* p, int nLevel);
    void WriteSlot(const QmNode* p, int nLevel, bool bNullWhenAbsent);
    void WriteTable(const QmNode* p, int nLevel);
    void WriteMatrix(const QmMatrixNode* p, int nLevel);
    void WriteRoot(const QmNode* p, int nLevel);
    void WriteFraction(const QmNode* p, int nLevel);
    void WriteVerticalBrace(const QmNode* p, int nLevel);
    sal_uInt8 WriteCenteredScripts(const QmNode* pScripts, const QmNode* pContent, int nLevel,
                                   size_t* pPos, bool bWithUpper);
    void WriteScripts(const QmNode* p, int nLevel);
    void WriteBrace(const QmNode* p, int nLevel);
    bool WriteLimit(const QmNode* p, int nLevel);
    void WriteOperator(const QmNode* p, int nLevel);
    void WriteAlign(const QmNode* p, int nLevel);
    void WriteText(const QmNode* p);
    void WriteSymbol(const QmNode* p);
    void WritePendingEmbellishments();
    void WriteTemplate(MtefTemplate eSelector, sal_uInt8 nVariation);
    int OpenTemplate(MtefTemplate eSelector, sal_uInt8 nVariation);
    void CloseTemplate(int nSaved);
    void WriteAttribute(const QmNode* p, int nLevel);

    rtl::OUStringBuffer& mrOutput;
    const QmNode* mpTree = nullptr;

    // reading state
    const std::vector<sal_uInt8>* mpIn = nullptr;
    size_t mnInPos = 0;
    bool mbEof = false;
    bool mbFailed = false;
    bool mbSilentEmbellishments = false;
    rtl::OUStringBuffer maText; // what is produced, handed to the output on success
    sal_uInt8 mnVersion = 0, mnPlatform = 0, mnProduct = 0, mnProductVersion = 0,
              mnProductSubVersion = 0;
    sal_uInt8 mnHAlign = 0, mnVAlign = 0;
    sal_Int16 maSizeTable[7] = {12, 8, 6, 24, 10, 12, 12};
    sal_Int16 mnDefaultSize = 12;
    sal_Int16 mnLSize = 0;
    sal_Int16 mnDSize = 0;
    sal_Int16 mnCurSize = 0;
    sal_Int16 mnLastSize = 0;
    rtl::OUStringBuffer maPostText;
    sal_Int32 mnPostSup = 0, mnPostLSup = 0;
    sal_uInt8 mnTypeface = 0;
    std::map<sal_uInt8, sal_uInt8> maTypefaceStyles;

    // writing state
    std::vector<sal_uInt8> maOut;
    sal_uInt8 mnWriteHAlign = 2;
    int mnPendingAttributes = 0;
    size_t mnInsertion = 0;
    sal_uInt8 mnTypefaceBias = 0;
    bool mbBraKet = false;
    bool mbWriteFailed = false;
};

// The code point a character has in a MathType font (private-use symbols to their standard
// equivalents; the divides sign to the vertical line).
sal_Unicode ConvertPrivateUseForMathType(sal_Unicode c);
sal_Unicode ConvertPrivateUseToUnicode(sal_Unicode c);
sal_Unicode ConvertSymbolForMathML(sal_Unicode c);
inline bool IsPrivateUse(sal_Unicode c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}
