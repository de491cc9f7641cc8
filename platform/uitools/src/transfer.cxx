#include <uitools/transfer.hxx>

#include <uitools/imap.hxx>

#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>

#include <algorithm>

TransferableHelper::TransferableHelper() = default;

TransferableHelper::~TransferableHelper() = default;

const std::vector<sal_uInt32>& TransferableHelper::GetTransferDataFormats()
{
    if (!mbFormatsAsked)
    {
        mbFormatsAsked = true;
        AddSupportedFormats();
    }
    return maFormats;
}

bool TransferableHelper::IsDataFormatSupported(sal_uInt32 nFormat)
{
    GetTransferDataFormats();
    return HasFormat(nFormat);
}

TransferData TransferableHelper::GetTransferData(sal_uInt32 nFormat)
{
    maData = TransferData();
    if (IsDataFormatSupported(nFormat) && GetData(nFormat))
        return std::move(maData);
    maData = TransferData();
    return TransferData();
}

bool TransferableHelper::WriteObject(QvStream&, void*, sal_uInt32, sal_uInt32)
{
    return false;
}

void TransferableHelper::DragFinished(sal_Int8) {}

void TransferableHelper::ObjectReleased() {}

void TransferableHelper::AddFormat(sal_uInt32 nFormat)
{
    if (!HasFormat(nFormat))
        maFormats.push_back(nFormat);
}

void TransferableHelper::RemoveFormat(sal_uInt32 nFormat)
{
    maFormats.erase(std::remove(maFormats.begin(), maFormats.end(), nFormat), maFormats.end());
}

bool TransferableHelper::HasFormat(sal_uInt32 nFormat) const
{
    return std::find(maFormats.begin(), maFormats.end(), nFormat) != maFormats.end();
}

void TransferableHelper::ClearFormats()
{
    maFormats.clear();
    mbFormatsAsked = false;
}

bool TransferableHelper::SetString(const rtl::OUString& rString)
{
    maData.maString = rString;
    return maData.mbSet = true;
}

bool TransferableHelper::SetBytes(std::vector<sal_Int8> aBytes)
{
    maData.maBytes = std::move(aBytes);
    return maData.mbSet = true;
}

bool TransferableHelper::SetGraphic(const Graphic& rGraphic)
{
    maData.mpGraphic = std::make_shared<Graphic>(rGraphic);
    return maData.mbSet = true;
}

bool TransferableHelper::SetImageMap(const ImageMap& rImageMap)
{
    maData.mpImageMap = std::make_shared<ImageMap>(rImageMap);
    return maData.mbSet = true;
}

bool TransferableHelper::SetINetBookmark(const INetBookmark& rBookmark)
{
    maData.mpBookmark = std::make_shared<INetBookmark>(rBookmark);
    return maData.mbSet = true;
}

bool TransferableHelper::SetTransferableObjectDescriptor(const TransferableObjectDescriptor& rDesc)
{
    maData.mpDescriptor = std::make_shared<TransferableObjectDescriptor>(rDesc);
    return maData.mbSet = true;
}

bool TransferableHelper::SetObject(void* pUserObject, sal_uInt32 nUserObjectId, sal_uInt32 nFormat)
{
    QvMemoryStream aStream;
    if (!WriteObject(aStream, pUserObject, nUserObjectId, nFormat))
        return false;
    const auto* pData = static_cast<const sal_Int8*>(aStream.GetData());
    return SetBytes(std::vector<sal_Int8>(pData, pData + aStream.GetEndOfData()));
}
