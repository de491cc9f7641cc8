// The graphic filter of the document shell: a graphic file read onto the first slide, and a page
// written as a graphic file through the graphic export filter service.
#pragma once

#include <docmodel/filterservices.hxx>
#include <filter/qdfilter.hxx>

#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <cppo/implbase.hxx>

#include <functional>

namespace qd
{
/** What the graphic filter reports to the user: a message of the module's resources, or an
    error code for the application's error handler. */
struct GraphicFilterReport
{
    bool bErrorCode = false;
    sal_uInt32 nValue = 0;
    rtl::OUString aText; // the message's text; empty for an error code
};
/** Where the reports go; the document shell's handler of filter errors unless a test sets its
    own (empty restores that). */
using GraphicFilterReporter = std::function<void(const GraphicFilterReport&)>;
void SetGraphicFilterReporter(GraphicFilterReporter aReporter);

/** Creates the graphic export filter service ("com.tav.quor.drawing.GraphicExportFilter"); a
    test may put its own maker in place (empty restores the module's). */
using GraphicExportFilterMaker =
    std::function<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>()>;
void SetGraphicExportFilterMaker(GraphicExportFilterMaker aMaker);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateGraphicExportFilter();

} // namespace qd

/** Which id of the medium's item holding the export's interaction handler. */
inline constexpr sal_uInt16 QID_INTERACTIONHANDLER = 6528;

class QdGRFFilter : public QdFilter
{
public:
    QdGRFFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell);
    ~QdGRFFilter() override;

    /** Reads the medium's graphic onto slide 0, scaled into the page's area and centred. */
    bool Import();
    /** Writes the page the drawing view shows (without one, slide 0), or with the medium's
        selection flag what the view has selected, in the format of the medium's filter. */
    bool ExportDocument() override;
    /** Why the export wrote nothing, when the graphic export refused its source; else empty. */
    const rtl::OUString& GetFailure() const { return maFailure; }

    /** Reports a stream error, else a graphic filter error (0 reports nothing). */
    static void HandleGraphicFilterError(sal_uInt16 nFilterError, sal_uInt32 nStreamError);
    /** Asks for a file and writes the graphic shape's graphic to it: the graphic's own bytes
        when the chosen format is its own, else converted by the graphic provider. Reports
        nothing. */
    static void
    SaveGraphic(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);

private:
    rtl::OUString maFailure;
};

/** Keeps the graphic filter's own requests from the caller's handler, recording their error
    code; every other request goes to the wrapped handler. */
class QdGRFFilter_ImplInteractionHdl
    : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler>
{
public:
    explicit QdGRFFilter_ImplInteractionHdl(
        const com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler>&
            xInteraction);
    void handle(const com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionRequest>&
                    xRequest) override;
    sal_uInt16 GetErrorCode() const { return mnError; }

private:
    com::tav::quor::orv::Reference<com::tav::quor::task::XInteractionHandler> mxInteraction;
    sal_uInt16 mnError = 0;
};
