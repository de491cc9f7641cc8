// Records where a painter drew a URL field, as a comment action in the metafile, and reads it back.
#include <guikit/urlfieldarea.hxx>

#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>

#include <cstring>

namespace guikit
{
namespace
{
// Packs a field's pixel rectangle and its URL into the data of a comment action, and scans a
// metafile to unpack such actions again. The data starts with the four edges as 32-bit integers,
// low byte first, in the order left, top, right, bottom; the URL follows as UTF-8 without a
// terminator. Writer and reader share this layout, so a change to one needs the same change to the
// other.
constexpr sal_uInt32 HEADER_SIZE = 16;

void putInt32(std::vector<sal_uInt8>& rData, long nValue)
{
    // Narrowing to 32 bits first fixes the stored size whatever the width of long; -2 is stored as
    // FE FF FF FF.
    const auto n = static_cast<sal_uInt32>(static_cast<sal_Int32>(nValue));
    for (int i = 0; i < 4; ++i)
        rData.push_back(sal_uInt8(n >> (8 * i)));
}

long getInt32(const sal_uInt8* p)
{
    sal_uInt32 n = 0;
    for (int i = 0; i < 4; ++i)
        n |= sal_uInt32(p[i]) << (8 * i);
    // Going through sal_Int32 restores the sign, so FE FF FF FF reads back as -2 even where long
    // is wider.
    return static_cast<sal_Int32>(n);
}
} // namespace

std::unique_ptr<MetaCommentAction> MakeURLFieldComment(const URLFieldArea& rArea)
{
    std::vector<sal_uInt8> aData;
    putInt32(aData, rArea.aPixels.Left());
    putInt32(aData, rArea.aPixels.Top());
    putInt32(aData, rArea.aPixels.Right());
    putInt32(aData, rArea.aPixels.Bottom());
    const rtl::OString aURL = rtl::OUStringToOString(rArea.aURL, RTL_TEXTENCODING_UTF8);
    aData.insert(aData.end(), aURL.getStr(), aURL.getStr() + aURL.getLength());
    return std::make_unique<MetaCommentAction>(rtl::OString(URL_FIELD_COMMENT), 0, aData.data(),
                                               sal_uInt32(aData.size()));
}

std::vector<URLFieldArea> GetURLFieldAreas(const GDIMetaFile& rMtf)
{
    std::vector<URLFieldArea> aAreas;
    for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
    {
        const auto* pComment = dynamic_cast<const MetaCommentAction*>(rMtf.GetAction(i));
        // Data of exactly 16 bytes passes and yields an empty URL; anything shorter could not hold
        // the four edges.
        if (!pComment || pComment->GetComment() != URL_FIELD_COMMENT ||
            pComment->GetDataSize() < HEADER_SIZE)
            continue;
        const sal_uInt8* p = pComment->GetData();
        const Rectangle aPixels(getInt32(p), getInt32(p + 4), getInt32(p + 8), getInt32(p + 12));
        if (aPixels.Left() > aPixels.Right() || aPixels.Top() > aPixels.Bottom())
            continue;
        const auto* pURL = reinterpret_cast<const char*>(p + HEADER_SIZE);
        aAreas.push_back({aPixels, rtl::OStringToOUString(
                                       rtl::OString(pURL, pComment->GetDataSize() - HEADER_SIZE),
                                       RTL_TEXTENCODING_UTF8)});
    }
    return aAreas;
}
} // namespace guikit
