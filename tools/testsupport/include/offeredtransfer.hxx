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
        m_aFormats.push_back(nFormat);
        return *this;
    }
    OfferedTransfer& String(sal_uInt32 nFormat, const rtl::OUString& rText)
    {
        m_aStrings[nFormat] = rText;
        return Offer(nFormat);
    }
    OfferedTransfer& Bytes(sal_uInt32 nFormat, const std::string& rBytes)
    {
        m_aBytes[nFormat] = std::vector<sal_Int8>(rBytes.begin(), rBytes.end());
        return Offer(nFormat);
    }
    OfferedTransfer& Bytes(sal_uInt32 nFormat, const std::vector<sal_Int8>& rBytes)
    {
        m_aBytes[nFormat] = rBytes;
        return Offer(nFormat);
    }
    OfferedTransfer& Picture(sal_uInt32 nFormat, const Graphic& rGraphic)
    {
        m_aGraphics[nFormat] = rGraphic;
        return Offer(nFormat);
    }
    OfferedTransfer& Descriptor(sal_uInt32 nFormat, const TransferableObjectDescriptor& rDesc)
    {
        m_aDescriptors[nFormat] = rDesc;
        return Offer(nFormat);
    }

protected:
    void AddSupportedFormats() override
    {
        for (sal_uInt32 n : m_aFormats)
            AddFormat(n);
    }
    bool GetData(sal_uInt32 nFormat) override
    {
        if (auto it = m_aStrings.find(nFormat); it != m_aStrings.end())
            return SetString(it->second);
        if (auto it = m_aBytes.find(nFormat); it != m_aBytes.end())
            return SetBytes(it->second);
        if (auto it = m_aDescriptors.find(nFormat); it != m_aDescriptors.end())
            return SetTransferableObjectDescriptor(it->second);
        if (auto it = m_aGraphics.find(nFormat); it != m_aGraphics.end())
        {
            if (it->second.GetType() == GRAPHIC_GDIMETAFILE)
                return SetGDIMetaFile(it->second.GetGDIMetaFile());
            return SetGraphic(it->second);
        }
        return false;
    }

private:
    std::vector<sal_uInt32> m_aFormats;
    std::map<sal_uInt32, rtl::OUString> m_aStrings;
    std::map<sal_uInt32, std::vector<sal_Int8>> m_aBytes;
    std::map<sal_uInt32, Graphic> m_aGraphics;
    std::map<sal_uInt32, TransferableObjectDescriptor> m_aDescriptors;
};
} // namespace quortest
