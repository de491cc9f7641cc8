// The meta stream of a component document: its document properties written as the meta
// element's children and read back from them.
#pragma once

#include <odfio/xmlexport.hxx>
#include <odfio/xmlimport.hxx>

#include <com/tav/quor/document/XDocumentProperties.hxx>
#include <com/tav/quor/util/DateTime.hxx>

#include <optional>
#include <string>
#include <string_view>

namespace odfio
{

// "YYYY-MM-DDThh:mm:ss" (with ".hh" hundredths when there are any); the empty date (all zero)
// is the empty text.
std::string ExportDateTime(const com::tav::quor::util::DateTime& rDate);
// A date with or without time, fractions and a zone suffix (which is dropped); none for text
// that is no date or a date out of range.
std::optional<com::tav::quor::util::DateTime> ImportDateTime(std::string_view aText);
// Seconds as "PThhHmmMssS"; reading also takes days ("P1DT2H") and fractions of seconds (cut).
std::string ExportDuration(sal_Int32 nSeconds);
std::optional<sal_Int32> ImportDuration(std::string_view aText);

// Writes the properties as the children of the meta element that is open. Empty values and
// dates are left out; user-defined properties of other types than text, number, boolean and
// date are left out.
void ExportDocumentProperties(
    QvXMLExport& rExport,
    const orv::Reference<com::tav::quor::document::XDocumentProperties>& xProps);

// The context of office:meta (or of the office:document-meta root, whose office:meta child it
// reads the same way). What the element holds replaces the properties when it ends, whole:
// a stream that fails before then changes nothing.
class QvXMLMetaDocumentContext : public QvXMLImportContext
{
public:
    struct MetaData;

    QvXMLMetaDocumentContext(
        QvXMLImport& rImport, XMLNamespaceKey nPrefix, std::string_view aLocalName,
        const orv::Reference<com::tav::quor::document::XDocumentProperties>& xProps);
    ~QvXMLMetaDocumentContext() override;

    QvXMLImportContextRef CreateChildContext(XMLNamespaceKey nPrefix, std::string_view aLocalName,
                                             const XMLAttributeList& rAttribs) override;
    void EndElement() override;

private:
    QvXMLMetaDocumentContext(QvXMLImport& rImport, XMLNamespaceKey nPrefix,
                             std::string_view aLocalName, std::shared_ptr<MetaData> pData);

    orv::Reference<com::tav::quor::document::XDocumentProperties> mxProps;
    std::shared_ptr<MetaData> mpData;
    bool mbRoot;
};

} // namespace odfio
