// Between the presentation document model and the content the XML services exchange: what the
// export services write is built from the model, and what the import services read is put into
// it, in one step once every stream was read.
#pragma once

#include <odfio/presdoc.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <string>
#include <vector>

class QdDrawDocument;

namespace qd::odf
{

odfio::PresentationDocument ExportModel(QdDrawDocument& rDoc);

enum class ImportScope
{
    Everything,
    StylesOnly
};

/** Why the model cannot take that content (too many pages or masters), or empty. */
std::string CheckModelLimits(const odfio::PresentationDocument& rContent);

/** The document must be a new one with its first pages (one slide, its notes page and their
    masters). */
void ImportModel(QdDrawDocument& rDoc, const odfio::PresentationDocument& rContent,
                 ImportScope eScope);

/** The views' settings (the document model's view data) as the items of settings.xml's
    "Views", and back; values of a type settings.xml cannot hold, or that do not read as their
    type, are left out. */
std::vector<std::vector<odfio::ConfigItem>> ExportViews(
    const std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>& rViews);
std::vector<com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>>
ImportViews(const std::vector<std::vector<odfio::ConfigItem>>& rViews);

/** Style names as OpenDocument writes them: characters a name token cannot hold as "_xx_". */
std::string EncodeStyleName(const rtl::OUString& rName);
rtl::OUString DecodeStyleName(const std::string& rName);

} // namespace qd::odf
