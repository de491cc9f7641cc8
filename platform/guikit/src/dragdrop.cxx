// Drags of other programs: the handler the display asks, and the dropped file list.
#include <guikit/dragdrop.hxx>

#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <cppo/implbase.hxx>

namespace orv = com::tav::quor::orv;
namespace dt = com::tav::quor::datatransfer;

namespace guikit
{
namespace
{
ForeignDropHandler* s_pForeignDropHandler = nullptr;

class FileListData final : public cppo::WeakImplHelper<dt::XTransferable>
{
public:
    explicit FileListData(std::vector<rtl::OUString> aURLs) : maURLs(std::move(aURLs)) {}
    orv::Any getTransferData(const dt::DataFlavor& rFlavor) override;
    orv::Sequence<dt::DataFlavor> getTransferDataFlavors() override;
    bool isDataFlavorSupported(const dt::DataFlavor& rFlavor) override;

private:
    std::vector<rtl::OUString> maURLs;
};
} // namespace

void SetForeignDropHandler(ForeignDropHandler* pHandler)
{
    s_pForeignDropHandler = pHandler;
}

ForeignDropHandler* GetForeignDropHandler()
{
    return s_pForeignDropHandler;
}

std::vector<rtl::OUString> ParseUriList(std::string_view aBytes)
{
    std::vector<rtl::OUString> aURLs;
    while (!aBytes.empty())
    {
        const size_t nEnd = aBytes.find('\n');
        std::string_view aLine = aBytes.substr(0, nEnd);
        aBytes = nEnd == std::string_view::npos ? std::string_view() : aBytes.substr(nEnd + 1);
        if (!aLine.empty() && aLine.back() == '\r')
            aLine.remove_suffix(1);
        // Some senders end the list with a NUL.
        while (!aLine.empty() && aLine.back() == '\0')
            aLine.remove_suffix(1);
        if (aLine.empty() || aLine.front() == '#')
            continue;
        aURLs.push_back(rtl::OUString::fromUtf8(aLine));
    }
    return aURLs;
}

orv::Any FileListData::getTransferData(const dt::DataFlavor& rFlavor)
{
    if (!isDataFlavorSupported(rFlavor))
        throw dt::UnsupportedFlavorException(rFlavor.MimeType,
                                             static_cast<dt::XTransferable*>(this));
    if (rFlavor.MimeType == MIMETYPE_FILE_NAME)
        return orv::Any(maURLs.empty() ? rtl::OUString() : maURLs.front());
    rtl::OUString aText;
    for (const rtl::OUString& rURL : maURLs)
        aText += rURL + u"\n";
    return orv::Any(aText);
}

std::vector<dt::DataFlavor> FileListFlavors()
{
    dt::DataFlavor aList;
    aList.MimeType = rtl::OUString(MIMETYPE_URI_LIST);
    aList.HumanPresentableName = rtl::OUString(u"File list");
    aList.DataType = orv::TypeOf<rtl::OUString>::get();
    dt::DataFlavor aFile = aList;
    aFile.MimeType = rtl::OUString(MIMETYPE_FILE_NAME);
    aFile.HumanPresentableName = rtl::OUString(u"File name");
    return {aList, aFile};
}

orv::Sequence<dt::DataFlavor> FileListData::getTransferDataFlavors()
{
    const std::vector<dt::DataFlavor> aFlavors = FileListFlavors();
    return orv::Sequence<dt::DataFlavor>(aFlavors.data(), sal_Int32(aFlavors.size()));
}

bool FileListData::isDataFlavorSupported(const dt::DataFlavor& rFlavor)
{
    return rFlavor.MimeType == MIMETYPE_URI_LIST || rFlavor.MimeType == MIMETYPE_FILE_NAME;
}
orv::Reference<dt::XTransferable> MakeFileListData(std::vector<rtl::OUString> aURLs)
{
    return new FileListData(std::move(aURLs));
}
} // namespace guikit
