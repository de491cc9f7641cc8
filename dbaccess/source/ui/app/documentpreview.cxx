// What the preview shows of a form or report, read from its storage.
#include <app/documentpreview.hxx>

#include <misc/moduledbu.hxx>

#include <appframe/docprops.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <cppo/exception.hxx>
#include <guikit/winrender.hxx>
#include <odfio/sax.hxx>
#include <odfio/xmlimport.hxx>
#include <odfio/xmlmeta.hxx>
#include <odfio/xmltoken.hxx>

#include <cstdio>

namespace dared
{

namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// A thumbnail or a meta stream larger than this is not read.
constexpr sal_Int32 MAX_PREVIEW_STREAM = 8 << 20;

enum
{
    STR_INFO_TITLE = 19710,
    STR_INFO_SUBJECT,
    STR_INFO_KEYWORDS,
    STR_INFO_DESCRIPTION,
    STR_INFO_AUTHOR,
    STR_INFO_CREATED,
    STR_INFO_MODIFIED_BY,
    STR_INFO_MODIFIED,
    STR_INFO_PRINTED_BY,
    STR_INFO_PRINTED
};

/** The bytes of a stream of the storage; empty when it is missing or too large. */
orv::Sequence<sal_Int8> streamBytes(const orv::Reference<embed::XStorage>& xStorage,
                                    const OUString& rName)
{
    if (!xStorage.is() || !xStorage->hasByName(rName) || !xStorage->isStreamElement(rName))
        return {};
    const orv::Reference<io::XInputStream> xInput =
        xStorage->openStreamElement(rName, embed::ElementModes::READ)->getInputStream();
    orv::Sequence<sal_Int8> aBytes;
    if (!xInput.is() || xInput->readBytes(aBytes, MAX_PREVIEW_STREAM + 1) > MAX_PREVIEW_STREAM)
        return {};
    return aBytes;
}

/** Reads office:meta into the properties. */
class MetaImport : public odfio::QvXMLImport
{
public:
    explicit MetaImport(orv::Reference<document::XDocumentProperties> xProps)
        : odfio::QvXMLImport(odfio::ImportFlags::META), m_xProps(std::move(xProps))
    {
    }
    odfio::QvXMLImportContextRef CreateContext(odfio::XMLNamespaceKey n, std::string_view a,
                                               const odfio::XMLAttributeList& r) override
    {
        if (n == odfio::XML_NAMESPACE_OFFICE && odfio::IsXMLToken(a, odfio::XML_META))
            return std::make_shared<odfio::QvXMLMetaDocumentContext>(*this, n, a, m_xProps);
        return odfio::QvXMLImport::CreateContext(n, a, r);
    }

private:
    orv::Reference<document::XDocumentProperties> m_xProps;
};

OUString dateText(const util::DateTime& r)
{
    if (r.Year == 0 && r.Month == 0 && r.Day == 0)
        return OUString();
    char aText[32];
    std::snprintf(aText, sizeof aText, "%04d-%02d-%02d %02d:%02d", int(r.Year), int(r.Month),
                  int(r.Day), int(r.Hours), int(r.Minutes));
    return OUString::createFromAscii(aText);
}

} // namespace

Bitmap readDocumentThumbnail(const orv::Reference<embed::XStorage>& xStorage)
{
    Bitmap aPicture;
    try
    {
        const OUString aFolder(u"Thumbnails");
        if (!xStorage.is() || !xStorage->hasByName(aFolder) || !xStorage->isStorageElement(aFolder))
            return aPicture;
        const orv::Sequence<sal_Int8> aBytes =
            streamBytes(xStorage->openStorageElement(aFolder, embed::ElementModes::READ),
                        OUString(u"thumbnail.png"));
        if (aBytes.getLength())
            DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray()),
                              std::size_t(aBytes.getLength()), aPicture);
    }
    catch (const orv::Exception&)
    {
        // A storage that cannot be read shows no picture.
        cppo::logDroppedException();
    }
    return aPicture;
}

orv::Reference<document::XDocumentProperties>
readDocumentInfo(const orv::Reference<embed::XStorage>& xStorage)
{
    try
    {
        const orv::Sequence<sal_Int8> aBytes = streamBytes(xStorage, OUString(u"meta.xml"));
        if (!aBytes.getLength())
            return {};
        const orv::Reference<document::XDocumentProperties> xProps(new QfxDocumentProperties);
        MetaImport aImport(xProps);
        odfio::SaxParser aParser;
        aParser.setDocumentHandler(&aImport);
        aParser.parseStream(aBytes.getConstArray(), std::size_t(aBytes.getLength()), "meta.xml");
        return xProps;
    }
    catch (const orv::Exception&)
    {
        // A meta stream that cannot be read gives no properties.
        cppo::logDroppedException();
    }
    return {};
}

std::vector<OUString>
describeDocumentInfo(const orv::Reference<document::XDocumentProperties>& xInfo)
{
    std::vector<OUString> aLines;
    if (!xInfo.is())
        return aLines;
    OUString aKeywords;
    for (const OUString& rKeyword : xInfo->getKeywords())
        aKeywords += (aKeywords.isEmpty() ? OUString() : OUString(u", ")) + rKeyword;
    const std::pair<sal_uInt32, OUString> aFields[] = {
        {STR_INFO_TITLE, xInfo->getTitle()},
        {STR_INFO_SUBJECT, xInfo->getSubject()},
        {STR_INFO_KEYWORDS, aKeywords},
        {STR_INFO_DESCRIPTION, xInfo->getDescription()},
        {STR_INFO_AUTHOR, xInfo->getAuthor()},
        {STR_INFO_CREATED, dateText(xInfo->getCreationDate())},
        {STR_INFO_MODIFIED_BY, xInfo->getModifiedBy()},
        {STR_INFO_MODIFIED, dateText(xInfo->getModificationDate())},
        {STR_INFO_PRINTED_BY, xInfo->getPrintedBy()},
        {STR_INFO_PRINTED, dateText(xInfo->getPrintDate())}};
    for (const auto& [nLabel, rValue] : aFields)
        if (!rValue.isEmpty())
            aLines.push_back(ModuleResString(nLabel) + u": " + rValue);
    return aLines;
}

} // namespace dared
