// The graphic filter: import onto the first slide, export of a page through the graphic export
// filter service, and the reports of the graphic filter's errors.
#include <filter/grf/grffilter.hxx>

#include <docmodel/qdpage.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/unoanyitem.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/drawing/GraphicFilterRequest.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <guikit/graphic.hxx>
#include <guikit/outdev.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdograf.hxx>
#include <uitools/filter.hxx>

#include <osl/file.hxx>
#include <rtl/ref.hxx>

#include <mutex>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace task = com::tav::quor::task;

namespace qd
{
namespace
{
// The application error handler's code for a graphic filter's input/output error.
constexpr sal_uInt32 ERRCODE_GRFILTER_IO = 525;

// Guards both the reporter and the maker below. As function statics, all three are built on first
// use, so the setters also work during static initialisation.
std::mutex& grfMutex()
{
    static std::mutex aMutex;
    return aMutex;
}
// Hands out a reference to the shared object, so a caller must hold grfMutex() for as long as it
// uses it; the same goes for grfExportMaker().
GraphicFilterReporter& grfReporter()
{
    static GraphicFilterReporter aReporter;
    return aReporter;
}
GraphicExportFilterMaker& grfExportMaker()
{
    static GraphicExportFilterMaker aMaker;
    return aMaker;
}

// Sends a report to the installed reporter or, without one, to the filter error handler; with
// neither, the report is dropped.
void grfReport(const GraphicFilterReport& rReport)
{
    GraphicFilterReporter aReporter;
    {
        // The reporter is copied under the lock and called after its release. The mutex is not
        // recursive, so a reporter that called SetGraphicFilterReporter with the lock still held
        // would deadlock.
        std::lock_guard aGuard(grfMutex());
        aReporter = grfReporter();
    }
    if (aReporter)
    {
        aReporter(rReport);
        return;
    }
    // nValue is an error code only when bErrorCode is set; otherwise it is a resource id, so the
    // handler gets ERRCODE_NONE and the text.
    if (const FilterErrorHandler& rHandler = GetFilterErrorHandler())
        rHandler(FilterErrorInfo{rReport.bErrorCode ? rReport.nValue : ERRCODE_NONE,
                                 {},
                                 {},
                                 std::string(rReport.aText.toUtf8().view())});
}

// Reports a text rather than an error code: the false flag marks nValue as the resource id, and
// the resolved string travels with it.
void grfMessage(sal_uInt16 nResId)
{
    grfReport(GraphicFilterReport{false, nResId, QdResId(nResId).toString()});
}

beans::PropertyValue grfArg(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

// Empty when the medium has no filter. The format lookups in Import and ExportDocument take the
// name as it is.
rtl::OUString grfTypeName(const QfxMedium& rMedium)
{
    return rMedium.GetFilter() ? rMedium.GetFilter()->GetTypeName() : rtl::OUString();
}
} // namespace

// Defined in graphicexport.cxx; it makes the service used when no maker is installed.
orv::Reference<orv::XInterface> CreateGraphicExportFilterService();

// An empty reporter removes the installed one, and reports go to the filter error handler again.
void SetGraphicFilterReporter(GraphicFilterReporter aReporter)
{
    std::lock_guard aGuard(grfMutex());
    grfReporter() = std::move(aReporter);
}

// An empty maker brings back the built-in export service.
void SetGraphicExportFilterMaker(GraphicExportFilterMaker aMaker)
{
    std::lock_guard aGuard(grfMutex());
    grfExportMaker() = std::move(aMaker);
}

// Copies the maker under the lock and runs it outside, as grfReport does, so a maker may itself
// call the setters.
orv::Reference<orv::XInterface> CreateGraphicExportFilter()
{
    GraphicExportFilterMaker aMaker;
    {
        std::lock_guard aGuard(grfMutex());
        aMaker = grfExportMaker();
    }
    return aMaker ? aMaker() : CreateGraphicExportFilterService();
}

// Shrinks a size to fit the area with its proportions kept, and never enlarges it. In an area of
// 200 x 100, a size of 400 x 100 (ratio 4 against 2) becomes 200 x 50, and 100 x 400 (ratio 0.25)
// becomes 25 x 100. Fractions are cut off.
Size FitIntoArea(Size aSize, const Size& rArea)
{
    // A zero height on either side would divide by zero in the ratios below, so such sizes come
    // back unchanged, as do those that already fit.
    if ((aSize.Height() <= rArea.Height() && aSize.Width() <= rArea.Width()) || !aSize.Height() ||
        !rArea.Height())
        return aSize;
    const double fRatio = double(aSize.Width()) / double(aSize.Height());
    const double fAreaRatio = double(rArea.Width()) / double(rArea.Height());
    if (fRatio < fAreaRatio)
        return Size(long(fRatio * double(rArea.Height())), rArea.Height());
    // A zero width gives the ratio 0, by which the height must not be divided; with an area of
    // zero width the size is returned as it came.
    if (fRatio > 0.0)
        return Size(rArea.Width(), long(double(rArea.Width()) / fRatio));
    return aSize;
}
} // namespace qd

QdGRFFilter::QdGRFFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell)
    : QdFilter(rMedium, rDocShell, true)
{
}

QdGRFFilter::~QdGRFFilter() = default;

// A stream error takes precedence: when nStreamError is not zero, it is reported as an error code
// and nFilterError is not looked at.
void QdGRFFilter::HandleGraphicFilterError(sal_uInt16 nFilterError, sal_uInt32 nStreamError)
{
    if (nStreamError)
    {
        qd::grfReport(qd::GraphicFilterReport{true, nStreamError, {}});
        return;
    }
    switch (nFilterError)
    {
    case GRFILTER_OK:
        return;
    case GRFILTER_OPENERROR:
        qd::grfMessage(20335);
        return;
    case GRFILTER_IOERROR:
        // The one filter error reported as a code instead of a text, so that the receiver words
        // it.
        qd::grfReport(qd::GraphicFilterReport{true, qd::ERRCODE_GRFILTER_IO, {}});
        return;
    case GRFILTER_FORMATERROR:
        qd::grfMessage(20337);
        return;
    case GRFILTER_VERSIONERROR:
        qd::grfMessage(20338);
        return;
    case GRFILTER_TOOBIG:
        qd::grfMessage(20340);
        return;
    // Takes every value without a case of its own, GRFILTER_FILTERERROR among them.
    default:
        qd::grfMessage(20339);
        return;
    }
}

bool QdGRFFilter::Import()
{
    QfxMedium& rMedium = mrMedium.GetMedium();
    GraphicFilter* pFilter = GetGrfFilter();
    if (!mpDoc || !pFilter)
        return false;
    // An unknown type name does not end the import: GRFILTER_FORMAT_NOTFOUND is handed on to
    // ImportGraphic. The export, in contrast, gives up on it.
    const sal_uInt16 nFormat = pFilter->GetImportFormatNumberForTypeName(qd::grfTypeName(rMedium));
    // The import dialogs of the table's formats need a window; none asks for one yet.
    if (nFormat != GRFILTER_FORMAT_NOTFOUND && pFilter->HasImportDialog(nFormat))
        return false;
    Graphic aGraphic;
    QvStream* pStream = rMedium.GetInStream();
    const sal_uInt16 nError =
        pStream ? pFilter->ImportGraphic(aGraphic, rMedium.GetName(), *pStream, nFormat)
                : sal_uInt16(GRFILTER_OPENERROR);
    if (nError != GRFILTER_OK)
    {
        // Without a stream there is no stream error to ask for; the 0 lets GRFILTER_OPENERROR
        // decide the report.
        HandleGraphicFilterError(nError, pStream ? pStream->GetError() : 0);
        return false;
    }
    // Pages are made only once the graphic has been read, so a failed import leaves an empty
    // document without pages.
    if (mpDoc->GetQdPageCount(PK_STANDARD) == 0)
        mpDoc->CreateFirstPages();
    // The page the drawing view shows, else the first slide.
    QdPage* pPage = mrDocShell.GetShownPage();
    if (!pPage)
        pPage = mpDoc->GetQdPage(0, PK_STANDARD);
    if (!pPage)
        return false;
    const Size aPage = pPage->GetSize();
    // The preferred size is in the graphic's own map mode; it is converted to the page's 1/100 mm
    // before the two are compared.
    const Size aGraphicSize = OutputDevice::LogicToLogic(
        aGraphic.GetPrefSize(), aGraphic.GetPrefMapMode(), MapMode(MAP_100TH_MM));
    const Size aArea(aPage.Width() - pPage->GetLftBorder() - pPage->GetRgtBorder(),
                     aPage.Height() - pPage->GetUppBorder() - pPage->GetLwrBorder());
    const Size aSize = qd::FitIntoArea(aGraphicSize, aArea);
    // Centres the graphic between the borders. With borders of 1000, an area 26000 wide and a
    // graphic 10000 wide, the left edge is 1000 + 16000 / 2 = 9000.
    const Point aPos(pPage->GetLftBorder() + ((aArea.Width() - aSize.Width()) >> 1),
                     pPage->GetUppBorder() + ((aArea.Height() - aSize.Height()) >> 1));
    pPage->InsertObject(new QdrGrafObj(aGraphic, Rectangle(aPos, aSize)));
    return true;
}

/** Chooses slide 0 (the shell gives the filter no view to name another page), hands the
    medium's URL, filter data and interaction handler to the graphic export filter with the
    format's short name, and reports the recorded graphic filter error when the run fails. */
bool QdGRFFilter::ExportDocument()
{
    // Both interfaces have to come from the same object: setSourceDocument stores in it what
    // filter then writes.
    orv::Reference<orv::XInterface> xService = qd::CreateGraphicExportFilter();
    orv::Reference<com::tav::quor::document::XExporter> xExporter(xService, orv::QUERY);
    orv::Reference<com::tav::quor::document::XFilter> xFilter(xService, orv::QUERY);
    if (!xExporter.is() || !xFilter.is() || !mpDoc)
        return false;
    // The page the drawing view shows, else the first slide.
    QdPage* pPage = mrDocShell.GetShownPage();
    if (!pPage)
        pPage = mpDoc->GetQdPage(0, PK_STANDARD);
    if (!pPage)
        return false;
    // The page actually written is the one of the chosen page's kind at its slide index.
    const sal_uInt16 nNum = pPage->GetPageNum();
    // Turns the page number into an index within its kind: numbers 1 and 2 give 0, 3 and 4 give 1,
    // and 5 gives 2. Number 0 gives index 0.
    pPage = mpDoc->GetQdPage(nNum ? sal_uInt16((nNum - 1) / 2) : 0, pPage->GetPageKind());
    if (!pPage)
        return false;
    orv::Reference<com::tav::quor::lang::XComponent> xSource(pPage->getOrvPage(), orv::QUERY);
    QfxMedium& rMedium = mrMedium.GetMedium();
    GraphicFilter* pGrfFilter = GetGrfFilter();
    const QfxItemSet* pSet = rMedium.GetItemSet();
    if (!xSource.is() || !pGrfFilter)
        return false;
    const sal_uInt16 nFormat =
        pGrfFilter->GetExportFormatNumberForTypeName(qd::grfTypeName(rMedium));
    if (nFormat == GRFILTER_FORMAT_NOTFOUND)
        return false;
    // The built-in export service looks its format up by short name, not by the type name used
    // here.
    const rtl::OUString aShortName = pGrfFilter->GetExportFormatShortName(nFormat);

    // The built-in service turns the URL back into a system path and fails with GRFILTER_OPENERROR
    // if it cannot, so a plain path is converted first. If that conversion fails, the name goes on
    // unchanged.
    rtl::OUString aURL = rMedium.GetName();
    if (!aURL.startsWith(u"file:"))
    {
        rtl::OUString aFileURL;
        if (osl::FileBase::getFileURLFromSystemPath(aURL, aFileURL) == osl::FileBase::E_None)
            aURL = aFileURL;
    }
    std::vector<beans::PropertyValue> aArgs;
    aArgs.push_back(qd::grfArg(u"URL", orv::Any(aURL)));
    aArgs.push_back(qd::grfArg(u"FilterName", orv::Any(aShortName)));
    // Declared outside the block and held by reference, because its recorded error is read after
    // the filter has run. It stays empty when the medium brings no interaction handler, and a
    // failed run is then not reported here.
    rtl::Reference<QdGRFFilter_ImplInteractionHdl> xWrapper;
    if (pSet)
    {
        if (const auto* pData = pSet->GetItem<QfxUnoAnyItem>(QID_FILTER_DATA, false))
            aArgs.push_back(qd::grfArg(u"FilterData", pData->GetValue()));
        orv::Reference<task::XInteractionHandler> xHandler;
        if (const auto* pHdl = pSet->GetItem<QfxUnoAnyItem>(QID_INTERACTIONHANDLER, false))
            if ((pHdl->GetValue() >>= xHandler) && xHandler.is())
            {
                xWrapper = new QdGRFFilter_ImplInteractionHdl(xHandler);
                aArgs.push_back(qd::grfArg(
                    u"InteractionHandler",
                    orv::Any(orv::Reference<task::XInteractionHandler>(xWrapper.get()))));
            }
    }
    // The selection instead of the page when asked for and there is one.
    if (const auto* pSelection = pSet ? pSet->GetItem<QfxBoolItem>(QID_SELECTION, false) : nullptr;
        pSelection && pSelection->GetValue())
        if (orv::Reference<com::tav::quor::lang::XComponent> xSelected =
                mrDocShell.GetShownSelection();
            xSelected.is())
            xSource = xSelected;
    // The built-in service refuses a source that is neither a page nor a shape with something to
    // draw by throwing; the message is kept in maFailure and nothing is written.
    try
    {
        xExporter->setSourceDocument(xSource);
    }
    catch (const com::tav::quor::lang::IllegalArgumentException& rError)
    {
        maFailure = u"the graphic export cannot write this: " + rError.Message;
        return false;
    }
    const bool bOk =
        xFilter->filter(orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size())));
    // The shared filter's last result is no stream error (and may be another caller's): the
    // error the export filter asked about is the one reported.
    if (!bOk && xWrapper.is())
        HandleGraphicFilterError(xWrapper->GetErrorCode(), 0);
    return bOk;
}

QdGRFFilter_ImplInteractionHdl::QdGRFFilter_ImplInteractionHdl(
    const orv::Reference<task::XInteractionHandler>& xInteraction)
    : mxInteraction(xInteraction)
{
}

// Graphic filter errors stop here: the code is recorded for ExportDocument to report after the
// run, and the caller's handler does not see the request. Other requests are forwarded unchanged.
// A later error overwrites an earlier one.
void QdGRFFilter_ImplInteractionHdl::handle(
    const orv::Reference<task::XInteractionRequest>& xRequest)
{
    if (!mxInteraction.is() || !xRequest.is())
        return;
    com::tav::quor::drawing::GraphicFilterRequest aError;
    // Only the low 16 bits are kept, the width of the GRFILTER codes that HandleGraphicFilterError
    // takes.
    if (xRequest->getRequest() >>= aError)
        mnError = sal_uInt16(aError.ErrCode & 0xFFFF);
    else
        mxInteraction->handle(xRequest);
}
