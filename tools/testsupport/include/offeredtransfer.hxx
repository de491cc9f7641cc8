// Another program's data on the clipboard or in a drag: a transferable offering the formats a
// test gives, in its order, each with the string, bytes, graphic or object descriptor set for
// it. A format without data is offered and then not delivered, as a failing program does.
// Needs uitools (and guikit for graphics).
#pragma once

#include <guikit/graphic.hxx>
#include <uitools/transfer.hxx>

#include <map>
#include <string>
#include <vector>

namespace quortest
{
class OfferedTransfer : public TransferableHelper
{
public:
    OfferedTransfer& Offer(sal_uInt32 nFormat)
    {
        maFormats.push_back(nFormat);
        return *this;
    }
    OfferedTransfer& String(sal_uInt32 nFormat, const rtl::OUString& rText)
    {
        maStrings[nFormat] = rText;
        return Offer(nFormat);
    }
    OfferedTransfer& Bytes(sal_uInt32 nFormat, const std::string& rBytes)
    {
        maBytes[nFormat] = std::vector<sal_Int8>(rBytes.begin(), rBytes.end());
        return Offer(nFormat);
    }
    OfferedTransfer& Bytes(sal_uInt32 nFormat, const std::vector<sal_Int8>& rBytes)
    {
        maBytes[nFormat] = rBytes;
        return Offer(nFormat);
    }
    OfferedTransfer& Picture(sal_uInt32 nFormat, const Graphic& rGraphic)
    {
        maGraphics[nFormat] = rGraphic;
        return Offer(nFormat);
    }
    OfferedTransfer& Descriptor(sal_uInt32 nFormat, const TransferableObjectDescriptor& rDesc)
    {
        maDescriptors[nFormat] = rDesc;
        return Offer(nFormat);
    }

protected:
    void AddSupportedFormats() override
    {
        for (sal_uInt32 n : maFormats)
            AddFormat(n);
    }
    bool GetData(sal_uInt32 nFormat) override
    {
        if (auto it = maStrings.find(nFormat); it != maStrings.end())
            return SetString(it->second);
        if (auto it = maBytes.find(nFormat); it != maBytes.end())
            return SetBytes(it->second);
        if (auto it = maDescriptors.find(nFormat); it != maDescriptors.end())
            return SetTransferableObjectDescriptor(it->second);
        if (auto it = maGraphics.find(nFormat); it != maGraphics.end())
        {
            if (it->second.GetType() == GRAPHIC_GDIMETAFILE)
                return SetGDIMetaFile(it->second.GetGDIMetaFile());
            return SetGraphic(it->second);
        }
        return false;
    }

private:
    std::vector<sal_uInt32> maFormats;
    std::map<sal_uInt32, rtl::OUString> maStrings;
    std::map<sal_uInt32, std::vector<sal_Int8>> maBytes;
    std::map<sal_uInt32, Graphic> maGraphics;
    std::map<sal_uInt32, TransferableObjectDescriptor> maDescriptors;
};
} // namespace quortest
