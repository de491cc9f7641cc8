// Fill exchange data: a tag, a record count, then per record its item id, its length and its
// bytes. Strings are UTF-8 with their length in front.
#include <shapekit/xexch.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/xitems.hxx>

#include <basetools/stream.hxx>

#include <vector>

namespace
{
// Carries the fill style, fill colour and fill transparence of an item set through a stream and
// back. Write builds each record's body in memory first, because the record count and each length
// stand in front of the bytes they describe. Read checks the tag and the count, cuts out each body
// by its length and lets readItem turn it into an item. Both directions must agree on the ids and
// on the layout of each body, so a new attribute needs a branch in Write and a case in readItem.
constexpr sal_uInt32 FILL_EXCHANGE_TAG = 0x58464558; // "XFEX"
// More records than a fill has attributes is no fill exchange data.
constexpr sal_uInt16 MAX_RECORDS = 64;

void writeRecord(QvStream& rStream, sal_uInt16 nWhich, const QvMemoryStream& rBody)
{
    rStream << nWhich << sal_uInt32(rBody.GetSize());
    rStream.Write(rBody.GetData(), rBody.GetSize());
}

// The item of the record, or null for a record of an id this reader does not know.
std::unique_ptr<QfxPoolItem> readItem(sal_uInt16 nWhich, QvMemoryStream& rBody)
{
    switch (nWhich)
    {
    case XATTR_FILLSTYLE:
    {
        sal_uInt16 nStyle = 0;
        rBody >> nStyle;
        // The range is checked before the cast, so no number above XFILL_BITMAP becomes a fill
        // style.
        if (!rBody.good() || nStyle > XFILL_BITMAP)
            return nullptr;
        return std::make_unique<XFillStyleItem>(XFillStyle(nStyle));
    }
    case XATTR_FILLCOLOR:
    {
        sal_uInt32 nColor = 0;
        rtl::OUString aName;
        rBody >> nColor;
        // Colour first, then name, in the order Write puts them; a body that ends early gives no
        // item.
        if (!rBody.good() || !rBody.ReadByteString(aName, RTL_TEXTENCODING_UTF8))
            return nullptr;
        return std::make_unique<XFillColorItem>(aName, Color(ColorData(nColor)));
    }
    case XATTR_FILLTRANSPARENCE:
    {
        sal_uInt16 nPercent = 0;
        rBody >> nPercent;
        if (!rBody.good() || nPercent > 100)
            return nullptr;
        return std::make_unique<XFillTransparenceItem>(nPercent);
    }
    default:
        return nullptr;
    }
}
} // namespace

XFillExchangeData::XFillExchangeData(QfxItemPool& rPool)
    : mpSet(std::make_unique<QfxItemSet>(rPool, XATTR_FILL_FIRST, XATTR_FILL_LAST))
{
}

// Takes the pool of the source set, and copies only attributes that are set there; the others stay
// unset and are not written.
XFillExchangeData::XFillExchangeData(const QfxItemSet& rSet) : XFillExchangeData(*rSet.GetPool())
{
    for (sal_uInt16 nWhich = XATTR_FILL_FIRST; nWhich <= XATTR_FILL_LAST; ++nWhich)
    {
        const QfxPoolItem* pItem = nullptr;
        if (rSet.GetItemState(nWhich, false, &pItem) == QFX_ITEM_SET && pItem)
            mpSet->Put(*pItem);
    }
}

void XFillExchangeData::Write(QvStream& rStream) const
{
    // The bodies sit behind pointers, so the stream that record returns stays where it is when the
    // vector grows.
    std::vector<std::pair<sal_uInt16, std::unique_ptr<QvMemoryStream>>> aRecords;
    const auto record = [&aRecords](sal_uInt16 nWhich)
    {
        aRecords.emplace_back(nWhich, std::make_unique<QvMemoryStream>());
        return aRecords.back().second.get();
    };
    const QfxPoolItem* pItem = nullptr;
    if (mpSet->GetItemState(XATTR_FILLSTYLE, false, &pItem) == QFX_ITEM_SET)
        *record(XATTR_FILLSTYLE) << sal_uInt16(
            static_cast<const XFillStyleItem*>(pItem)->GetValue());
    if (mpSet->GetItemState(XATTR_FILLCOLOR, false, &pItem) == QFX_ITEM_SET)
    {
        const auto* pColor = static_cast<const XFillColorItem*>(pItem);
        QvMemoryStream* pBody = record(XATTR_FILLCOLOR);
        *pBody << sal_uInt32(pColor->GetColorValue().GetColor());
        pBody->WriteByteString(pColor->GetName(), RTL_TEXTENCODING_UTF8);
    }
    if (mpSet->GetItemState(XATTR_FILLTRANSPARENCE, false, &pItem) == QFX_ITEM_SET)
        *record(XATTR_FILLTRANSPARENCE)
            << static_cast<const XFillTransparenceItem*>(pItem)->GetValue();
    rStream << FILL_EXCHANGE_TAG << sal_uInt16(aRecords.size());
    for (const auto& [nWhich, pBody] : aRecords)
        writeRecord(rStream, nWhich, *pBody);
}

bool XFillExchangeData::Read(QvStream& rStream)
{
    // Cleared before anything is checked, so a failed read leaves an empty set and not the former
    // fill.
    mpSet->ClearItem();
    sal_uInt32 nTag = 0;
    sal_uInt16 nRecords = 0;
    rStream >> nTag >> nRecords;
    if (!rStream.good() || nTag != FILL_EXCHANGE_TAG || nRecords > MAX_RECORDS)
        return false;
    // Items gather in a copy of the emptied set and reach mpSet only after the last record, so
    // data cut off in the middle yields no half fill.
    QfxItemSet aRead(*mpSet);
    for (sal_uInt16 n = 0; n < nRecords; ++n)
    {
        sal_uInt16 nWhich = 0;
        sal_uInt32 nLength = 0;
        rStream >> nWhich >> nLength;
        // Checked before the buffer is made: a length of 4000000000 with 20 bytes left ends here
        // and allocates nothing.
        if (!rStream.good() || nLength > rStream.remainingSize())
            return false;
        std::vector<char> aBytes(nLength);
        if (nLength && rStream.Read(aBytes.data(), nLength) != nLength)
            return false;
        // Each body gets its own stream, so readItem cannot run into the next record, and an
        // unknown id is skipped whole.
        QvMemoryStream aBody;
        aBody.Write(aBytes.data(), aBytes.size());
        aBody.Seek(0);
        // A record without a usable item, such as a transparence of 101, is passed over and the
        // read still succeeds.
        if (std::unique_ptr<QfxPoolItem> pItem = readItem(nWhich, aBody))
            aRead.Put(*pItem);
    }
    mpSet->Put(aRead);
    return true;
}
