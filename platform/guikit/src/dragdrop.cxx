// Drags of other programs: the handler the display asks, what it takes of a drag, and the
// dropped files and text.
#include <guikit/clipboard.hxx>
#include <guikit/dragdrop.hxx>

#include <com/tav/quor/datatransfer/UnsupportedFlavorException.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace dt = com::tav::quor::datatransfer;

namespace guikit
{
namespace
{
// Null until a handler is set. The pointer is only stored here and never deleted, so the handler
// stays its owner's and has to outlive its registration.
ForeignDropHandler* s_pForeignDropHandler = nullptr;

// Holds the dropped content as strings, so it can be fetched repeatedly and in several flavors. A
// missing moText and an empty one differ: missing offers no text flavor, empty offers one that
// yields an empty string.
class ForeignDropData final : public cppo::WeakImplHelper<dt::XTransferable>
{
public:
    ForeignDropData(std::vector<rtl::OUString> aURLs, std::optional<rtl::OUString> oText)
        : maURLs(std::move(aURLs)), moText(std::move(oText))
    {
    }
    orv::Any getTransferData(const dt::DataFlavor& rFlavor) override;
    orv::Sequence<dt::DataFlavor> getTransferDataFlavors() override;
    bool isDataFlavorSupported(const dt::DataFlavor& rFlavor) override;

private:
    bool hasFiles() const { return !maURLs.empty(); }
    std::vector<rtl::OUString> maURLs;
    std::optional<rtl::OUString> moText;
};

// The data type is a string because getTransferData hands over an OUString, not raw bytes.
dt::DataFlavor textFlavor()
{
    dt::DataFlavor aText;
    aText.MimeType = rtl::OUString(MIMETYPE_TEXT_PLAIN);
    aText.HumanPresentableName = rtl::OUString(u"Unformatted text");
    aText.DataType = orv::TypeOf<rtl::OUString>::get();
    return aText;
}

// The lead byte fixes how many continuation bytes must follow. C3 A9 passes as one character,
// while a lone E9 wants two more bytes and fails. ASCII and empty input pass.
bool isUtf8(std::string_view aBytes)
{
    for (size_t i = 0; i < aBytes.size();)
    {
        const auto c = static_cast<unsigned char>(aBytes[i]);
        size_t nMore = 0;
        if (c >= 0xC2 && c <= 0xDF)
            nMore = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            nMore = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            nMore = 3;
        else if (c >= 0x80)
            return false;
        // Catches a sequence cut off by the end of the input, before the loop below would read
        // past it.
        if (aBytes.size() - i <= nMore)
            return false;
        for (size_t k = 1; k <= nMore; ++k)
            if ((static_cast<unsigned char>(aBytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += nMore + 1;
    }
    return true;
}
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
        // The last line may lack its LF: find then gives npos, substr takes the whole rest, and
        // the emptied view ends the loop.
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

orv::Any ForeignDropData::getTransferData(const dt::DataFlavor& rFlavor)
{
    // Past this check moText has a value whenever text is asked for, which the dereference below
    // relies on.
    if (!isDataFlavorSupported(rFlavor))
        throw dt::UnsupportedFlavorException(rFlavor.MimeType,
                                             static_cast<dt::XTransferable*>(this));
    if (rFlavor.MimeType == MIMETYPE_TEXT_PLAIN)
        return orv::Any(*moText);
    // This flavor carries a single name, so of several files only the first is given; the URI list
    // below has them all, each ended by a line feed.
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

orv::Sequence<dt::DataFlavor> ForeignDropData::getTransferDataFlavors()
{
    // Goes through ForeignDragFlavors so that the flavors listed for dropped data match, in
    // content and order, those derived from an offer. The target name only has to be non-empty
    // here.
    ForeignDragOffer aOffer;
    aOffer.bFiles = hasFiles();
    if (moText)
        aOffer.aTextTarget = "text/plain";
    const std::vector<dt::DataFlavor> aFlavors = ForeignDragFlavors(aOffer);
    return orv::Sequence<dt::DataFlavor>(aFlavors.data(), sal_Int32(aFlavors.size()));
}

bool ForeignDropData::isDataFlavorSupported(const dt::DataFlavor& rFlavor)
{
    if (rFlavor.MimeType == MIMETYPE_TEXT_PLAIN)
        return moText.has_value();
    return hasFiles() &&
           (rFlavor.MimeType == MIMETYPE_URI_LIST || rFlavor.MimeType == MIMETYPE_FILE_NAME);
}

orv::Reference<dt::XTransferable> MakeFileListData(std::vector<rtl::OUString> aURLs)
{
    return new ForeignDropData(std::move(aURLs), std::nullopt);
}

orv::Reference<dt::XTransferable> MakeForeignDropData(std::vector<rtl::OUString> aURLs,
                                                      std::optional<rtl::OUString> oText)
{
    return new ForeignDropData(std::move(aURLs), std::move(oText));
}

// Names are compared exactly. The targets that state UTF-8 come before bare text/plain, which
// leaves the encoding open: of "text/plain" and "UTF8_STRING" the latter is taken, whatever order
// the sender lists them in.
ForeignDragOffer ChooseForeignDragOffer(const std::vector<std::string>& rTargets)
{
    ForeignDragOffer aOffer;
    const auto offers = [&rTargets](std::string_view aName)
    { return std::find(rTargets.begin(), rTargets.end(), aName) != rTargets.end(); };
    aOffer.bFiles = offers("text/uri-list");
    for (const char* pText : {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"})
        if (offers(pText))
        {
            aOffer.aTextTarget = pText;
            break;
        }
    return aOffer;
}

std::vector<dt::DataFlavor> ForeignDragFlavors(const ForeignDragOffer& rOffer)
{
    std::vector<dt::DataFlavor> aFlavors;
    if (rOffer.bFiles)
        aFlavors = FileListFlavors();
    if (!rOffer.aTextTarget.empty())
        aFlavors.push_back(textFlavor());
    return aFlavors;
}

// aTarget must be the name the bytes were requested under, since it decides whether the Latin-1
// fallback applies.
rtl::OUString DecodeDroppedText(std::string_view aBytes, std::string_view aTarget)
{
    while (!aBytes.empty() && aBytes.back() == '\0')
        aBytes.remove_suffix(1);
    std::string aLines;
    aLines.reserve(aBytes.size());
    for (size_t i = 0; i < aBytes.size(); ++i)
    {
        // Brings line ends to LF. A CR before an LF is dropped, a lone CR becomes an LF:
        // "a\r\nb\rc" turns into "a\nb\nc".
        if (aBytes[i] != '\r')
            aLines += aBytes[i];
        else if (i + 1 == aBytes.size() || aBytes[i + 1] != '\n')
            aLines += '\n';
    }
    // Only bare text/plain may fall back to Latin-1, and only when its bytes fail the UTF-8 check:
    // a lone E9 then reads as é.
    const bool bLatin1 = aTarget == "text/plain" && !isUtf8(aLines);
    return rtl::OStringToOUString(rtl::OString(aLines.data(), sal_Int32(aLines.size())),
                                  bLatin1 ? RTL_TEXTENCODING_ISO_8859_1 : RTL_TEXTENCODING_UTF8);
}
} // namespace guikit
