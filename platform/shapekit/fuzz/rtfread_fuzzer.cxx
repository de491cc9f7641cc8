// Reads arbitrary bytes as rich text into an outliner: a read either fails and leaves the text
// as it was, or gives paragraphs within the engine's limits and depths within the mode's range.
#include <shapekit/outliner.hxx>

#include <basetools/stream.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
    aOutliner.SetText(rtl::OUString(u"before"));
    QvMemoryStream aStream(pData, nSize);
    const ErrCode nError = aOutliner.Read(aStream, rtl::OUString(), EE_FORMAT_RTF);
    if (nError != ERRCODE_NONE)
    {
        if (aOutliner.GetParagraphCount() != 1 || aOutliner.GetText(0) != u"before")
            std::abort();
        return 0;
    }
    if (aOutliner.GetParagraphCount() == 0)
        std::abort();
    for (sal_uInt16 i = 0; i < aOutliner.GetParagraphCount(); ++i)
    {
        const sal_Int16 nDepth = aOutliner.GetDepth(i);
        if (nDepth < aOutliner.GetMinDepth() || nDepth > 9 || !aOutliner.GetParagraph(i))
            std::abort();
    }
    return 0;
}
