// The PDF export over a document's renderable interface: a borderless printer job to a file,
// one printed page per rendered page, with the export data the rendering fills.
#include <appframe/pdfexport.hxx>

#include <awtbridge/device.hxx>
#include <guikit/pdfextoutdevdata.hxx>
#include <guikit/print.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XDevice.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/orv/Exception.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
// The device stops pointing at the printer whatever ends the export.
struct DeviceRelease
{
    // Holds a reference of its own, so the device still exists when the destructor detaches it.
    // The renderer may keep the device longer than the export lasts, and it must not reach the
    // dead printer through it.
    rtl::Reference<ZAVXDevice> xDevice;
    Printer& rPrinter;
    ~DeviceRelease()
    {
        xDevice->SetOutputDevice(nullptr);
        rPrinter.SetExtOutDevData(nullptr);
    }
};
} // namespace

// Returns true once the job has ended well; each false return comes with a reason in rError. The
// selection and the same options go to every call on the renderable, so that counting, describing
// and painting agree on the pages.
bool QfxExportRenderableAsPDF(const orv::Reference<com::tav::quor::view::XRenderable>& xRenderable,
                              const orv::Any& rSelection, const OUString& rSystemPath,
                              OUString& rError)
{
    if (!xRenderable.is())
    {
        rError = u"the document paints no pages";
        return false;
    }
    Printer aPrinter;
    guikit::PDFExtOutDevData aData(aPrinter);
    aData.SetIsExportNamedDestinations(true);
    aData.SetIsExportBookmarks(true);
    aData.SetIsExportTransitionEffects(true);
    // Declared after the printer and the export data, so it is destroyed before them and its
    // destructor can still use the printer.
    const DeviceRelease aRelease{new ZAVXDevice(&aPrinter), aPrinter};
    beans::PropertyValue aDevice;
    aDevice.Name = u"RenderDevice";
    aDevice.Handle = -1;
    aDevice.Value <<= orv::Reference<awt::XDevice>(aRelease.xDevice.get());
    const orv::Sequence<beans::PropertyValue> aOptions{aDevice};
    try
    {
        // Counted before the printer is set up, so a document without pages leaves no job begun.
        const sal_Int32 nPages = xRenderable->countRenderPages(rSelection, aOptions);
        if (nPages <= 0)
        {
            rError = u"the document has no pages to export";
            return false;
        }
        awt::Size aSize;
        // The first page's size is used for the whole job. If the description has no PageSize,
        // aSize keeps its initial value and has to pass the check below.
        for (const beans::PropertyValue& r :
             xRenderable->describeRenderPage(0, rSelection, aOptions))
            if (r.Name == u"PageSize")
                r.Value >>= aSize;
        JobSetup aSetup;
        aSetup.nPaperWidth100thMM = aSize.Width;
        aSetup.nPaperHeight100thMM = aSize.Height;
        aSetup.bBorderless = true;
        if (aSize.Width <= 0 || aSize.Height <= 0 || !aPrinter.SetJobSetup(aSetup) ||
            !aPrinter.SetPrintFile(rSystemPath))
        {
            rError = u"the document's pages have no size to export";
            return false;
        }
        // Attached before the job starts, so the data is in place for the first page.
        aPrinter.SetExtOutDevData(&aData);
        if (!aPrinter.StartJob(u"PDF"))
        {
            rError = u"the export could not begin";
            return false;
        }
        for (sal_Int32 i = 0; i < nPages; ++i)
        {
            // Page numbers count from 0 here, as they do for renderToDevice, and are set before
            // the page starts so that what the rendering records falls on the right page.
            aData.SetCurrentPageNumber(i);
            aPrinter.StartPage();
            xRenderable->renderToDevice(i, rSelection, aOptions);
            aPrinter.EndPage();
        }
    }
    catch (const orv::Exception& e)
    {
        // A page that throws leaves the job open between StartPage and EndPage, so it is dropped
        // instead of ended.
        aPrinter.AbortJob();
        rError = u"the document could not paint its pages: " + e.Message;
        return false;
    }
    // Painting every page is not enough; the export succeeds only if the job also closes well.
    if (!aPrinter.EndJob())
    {
        rError = aPrinter.GetLastError();
        return false;
    }
    return true;
}
