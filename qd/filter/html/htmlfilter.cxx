// The HTML export as a filter of the document shell: the medium's filter data handed to the
// export, which writes its pages beside the medium's file.
#include <filter/html/htmlfilter.hxx>

#include <filter/html/htmlex.hxx>

#include <appframe/docfile.hxx>
#include <appframe/unoanyitem.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>

namespace qd
{
QdHTMLFilter::QdHTMLFilter(FilterMedium& rMedium, FilterShell& rDocShell, bool bShowProgress,
                           HtmlExportServices aServices)
    : QdFilter(rMedium, rDocShell, bShowProgress), maServices(std::move(aServices))
{
}

QdHTMLFilter::~QdHTMLFilter() = default;

bool QdHTMLFilter::ExportDocument()
{
    QfxMedium& rMedium = mrMedium.GetMedium();
    HtmlExport::FilterData aFilterData;
    if (const QfxItemSet* pSet = rMedium.GetItemSet())
        if (const auto* pItem = pSet->GetItem<QfxUnoAnyItem>(QID_FILTER_DATA, false))
            pItem->GetValue() >>= aFilterData;
    rtl::OUString aURL = rMedium.GetName();
    if (!aURL.startsWith(u"file:"))
    {
        rtl::OUString aFileURL;
        if (osl::FileBase::getFileURLFromSystemPath(aURL, aFileURL) == osl::FileBase::E_None)
            aURL = aFileURL;
    }
    FetchStatusIndicator();
    if (mbShowProgress && mxStatusIndicator.is() && !maServices.xProgress.is())
        maServices.xProgress = mxStatusIndicator;
    if (!mpDoc)
    {
        maError = u"there is no document to export";
        return false;
    }
    HtmlExport aExport(aURL, aFilterData, *mpDoc, maServices);
    // The export's own failure is the filter's: a half-written set of pages is no success.
    maError = aExport.GetError();
    return aExport.Succeeded();
}

} // namespace qd
