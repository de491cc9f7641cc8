// The HTML export filter of the document shell.
#pragma once

#include <filter/html/htmlex.hxx>
#include <filter/qdfilter.hxx>

namespace qd
{
class QdHTMLFilter : public QdFilter
{
public:
    QdHTMLFilter(FilterMedium& rMedium, FilterShell& rDocShell, bool bShowProgress,
                 HtmlExportServices aServices = {});
    ~QdHTMLFilter() override;
    /** Writes the pages; false when any file could not be written, GetError saying why. */
    bool ExportDocument() override;
    const rtl::OUString& GetError() const { return maError; }

private:
    HtmlExportServices maServices;
    rtl::OUString maError;
};
} // namespace qd
