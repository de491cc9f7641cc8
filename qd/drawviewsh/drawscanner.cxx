// The draw view shell's scanner commands: the choice of the scanner's source, a scan, and the
// scanned picture put onto the page (into an empty picture placeholder when one is marked).

#include <drawviewsh/drawviewshell.hxx>

#include <modulebase/qdresid.hxx>
#include <docmodel/drawdoc.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/awt/XBitmap.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/scanner/ScannerContext.hxx>
#include <com/tav/quor/scanner/ScannerException.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <uitools/dibreader.hxx>

#include <cmath>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace scanner = com::tav::quor::scanner;

namespace
{
constexpr sal_uInt16 SID_TWAIN_SELECT = 10331;   // "TwainSelect"
constexpr sal_uInt16 SID_TWAIN_TRANSFER = 10332; // "TwainTransfer"
constexpr sal_uInt16 STR_SCAN_NOT_STARTED = 20670;
constexpr sal_Int32 BMP_FILE_HEADER = 14;
constexpr sal_Int64 HUNDREDTH_MM_PER_METRE = 100000;
} // namespace

// Hears the end of a scan for its shell, which it lets go of when the shell dies.
class ScannerEventListener : public cppo::WeakImplHelper<com::tav::quor::lang::XEventListener>
{
public:
    explicit ScannerEventListener(DrawViewShell& rShell) : mpShell(&rShell) {}
    void ShellGone() { mpShell = nullptr; }
    void SAL_CALL disposing(const com::tav::quor::lang::EventObject&) override
    {
        if (mpShell)
            mpShell->OnScannerEvent();
    }

private:
    DrawViewShell* mpShell;
};

namespace
{
// Whether the scanner service says there is no scanner to use (missing, failed, gone), as
// opposed to a choice or scan the person cancelled.
bool noScanner(const orv::Reference<scanner::XScannerManager>& xManager,
               const scanner::ScannerContext& rContext)
{
    const scanner::ScanError eError = xManager->getError(rContext);
    return eError == scanner::ScanError_ScanFailed ||
           eError == scanner::ScanError_ScannerNotAvailable;
}
} // namespace

void DrawViewShell::TellNoScanner()
{
    InfoBox(GetActiveWindow(), QdResId(STR_SCAN_NOT_STARTED).toString()).Execute();
}

bool DrawViewShell::IsScannerCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_TWAIN_SELECT || nSlot == SID_TWAIN_TRANSFER;
}

void DrawViewShell::DetachScanner()
{
    if (mxScannerListener.is())
        static_cast<ScannerEventListener*>(mxScannerListener.get())->ShellGone();
    mxScannerListener.clear();
    mxScannerManager.clear();
}

// The office's scanner manager, asked for once per shell; none without the component.
bool DrawViewShell::HasScannerManager()
{
    if (mxScannerManager.is() || mbScannerAsked)
        return mxScannerManager.is();
    mbScannerAsked = true;
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (xContext.is() && xContext->getServiceManager().is())
            mxScannerManager.set(xContext->getServiceManager()->createInstanceWithContext(
                                     u"com.tav.quor.scanner.ScannerManager", xContext),
                                 orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // without the scanner component there is nothing to scan with
        cppo::logDroppedException();
    }
    if (mxScannerManager.is() && !mxScannerListener.is())
        mxScannerListener = new ScannerEventListener(*this);
    return mxScannerManager.is();
}

void DrawViewShell::ExecuteScannerCommand(QfxRequest& rReq)
{
    if (rReq.GetSlot() == SID_TWAIN_SELECT)
    {
        // Without a scanner to choose from nothing else would show: the person is told.
        bool bMissing = true;
        try
        {
            if (HasScannerManager())
                if (auto aContexts = mxScannerManager->getAvailableScanners();
                    aContexts.getLength() > 0)
                    bMissing = !mxScannerManager->configureScanner(aContexts.getArray()[0]) &&
                               noScanner(mxScannerManager, aContexts[0]);
        }
        catch (const orv::Exception&)
        {
            // a scanner that cannot be set up keeps its settings
            cppo::logDroppedException();
            bMissing = false;
        }
        if (bMissing)
            TellNoScanner();
        rReq.Done();
        return;
    }
    bool bStarted = false;
    try
    {
        if (HasScannerManager())
            if (const auto aContexts = mxScannerManager->getAvailableScanners();
                aContexts.getLength() > 0)
            {
                mxScannerManager->startScan(aContexts[0], mxScannerListener);
                bStarted = true;
            }
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    if (bStarted)
    {
        if (QfxViewFrame* pFrame = GetViewFrame())
        {
            pFrame->GetBindings().Invalidate(SID_TWAIN_SELECT);
            pFrame->GetBindings().Invalidate(SID_TWAIN_TRANSFER);
        }
    }
    else
        TellNoScanner();
    rReq.Done();
}

namespace
{
// The scanned picture, empty when there is none.
Graphic scannedGraphic(const orv::Reference<scanner::XScannerManager>& xManager,
                       const scanner::ScannerContext& rContext)
{
    if (xManager->getError(rContext) != scanner::ScanError_ScanErrorNone)
        return Graphic();
    const orv::Reference<com::tav::quor::awt::XBitmap> xBitmap = xManager->getBitmap(rContext);
    const orv::Sequence<sal_Int8> aStream =
        xBitmap.is() ? xBitmap->getDIB() : orv::Sequence<sal_Int8>();
    Bitmap aBitmap;
    if (aStream.getLength() <= BMP_FILE_HEADER ||
        !DecodeDIBToBitmap(reinterpret_cast<const sal_uInt8*>(aStream.getConstArray()) +
                               BMP_FILE_HEADER,
                           size_t(aStream.getLength() - BMP_FILE_HEADER), aBitmap))
        return Graphic();
    // A scan keeps its size on paper: the header's pixels per metre give it in 1/100 mm.
    const auto* pHeader =
        reinterpret_cast<const sal_uInt8*>(aStream.getConstArray()) + BMP_FILE_HEADER;
    const auto perMetre = [pHeader](int n)
    {
        return sal_Int64(pHeader[n]) | sal_Int64(pHeader[n + 1]) << 8 |
               sal_Int64(pHeader[n + 2]) << 16 | sal_Int64(pHeader[n + 3] & 0x7f) << 24;
    };
    const sal_Int64 nXPerMetre = aStream.getLength() >= BMP_FILE_HEADER + 32 ? perMetre(24) : 0;
    const sal_Int64 nYPerMetre = aStream.getLength() >= BMP_FILE_HEADER + 32 ? perMetre(28) : 0;
    if (nXPerMetre > 0 && nYPerMetre > 0)
    {
        const Size aPixels = aBitmap.GetSizePixel();
        aBitmap.SetPrefMapMode(MapMode(MAP_100TH_MM));
        aBitmap.SetPrefSize(Size(long(aPixels.Width() * HUNDREDTH_MM_PER_METRE / nXPerMetre),
                                 long(aPixels.Height() * HUNDREDTH_MM_PER_METRE / nYPerMetre)));
    }
    return Graphic(aBitmap);
}

// The picture's size shrunk into the area, keeping its aspect.
Size fitInto(Size aSize, const Size& rArea)
{
    if ((aSize.Height() <= rArea.Height() && aSize.Width() <= rArea.Width()) ||
        aSize.Height() == 0 || rArea.Height() == 0)
        return aSize;
    const double fRatio = double(aSize.Width()) / double(aSize.Height());
    if (fRatio < double(rArea.Width()) / double(rArea.Height()))
        return Size(std::lround(fRatio * double(rArea.Height())), rArea.Height());
    if (fRatio > 0)
        return Size(rArea.Width(), std::lround(double(rArea.Width()) / fRatio));
    return aSize;
}
} // namespace

void DrawViewShell::OnScannerEvent()
{
    Graphic aGraphic;
    bool bMissing = false;
    try
    {
        if (mxScannerManager.is())
            if (const auto aContexts = mxScannerManager->getAvailableScanners();
                aContexts.getLength() > 0)
            {
                aGraphic = scannedGraphic(mxScannerManager, aContexts[0]);
                bMissing = noScanner(mxScannerManager, aContexts[0]);
            }
    }
    catch (const orv::Exception&)
    {
        // a picture that cannot be had is dropped
        cppo::logDroppedException();
    }
    View* pView = GetView();
    QdrPageView* pPV = pView ? pView->GetQdrPageView() : nullptr;
    if (aGraphic.GetType() != GRAPHIC_NONE && pPV && pPV->GetPage())
    {
        SolarMutexGuard aGuard;
        const QdrPage& rPage = *pPV->GetPage();
        const Size aArea(rPage.GetSize().Width() - rPage.GetLftBorder() - rPage.GetRgtBorder(),
                         rPage.GetSize().Height() - rPage.GetUppBorder() - rPage.GetLwrBorder());
        const ::Window* pWin = GetActiveWindow();
        const OutputDevice* pDev = pWin ? pWin : OutputDevice::GetDefaultDevice();
        const Size aSize = fitInto(View::PreferredSize(aGraphic, *pDev), aArea);
        const Point aPos(((aArea.Width() - aSize.Width()) >> 1) + rPage.GetLftBorder(),
                         ((aArea.Height() - aSize.Height()) >> 1) + rPage.GetUppBorder());
        const QdrMarkList& rMarks = pView->GetMarkedObjectList();
        auto* pPlaceholder = rMarks.GetMarkCount() == 1
                                 ? dynamic_cast<QdrGrafObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
                                 : nullptr;
        if (pPlaceholder && pPlaceholder->IsEmptyPresObj())
        {
            pPlaceholder->SetEmptyPresObj(false);
            pPlaceholder->SetOutlinerParaObject(nullptr);
            pPlaceholder->SetGraphic(aGraphic);
        }
        else
        {
            auto* pNew = new QdrGrafObj(aGraphic, Rectangle(aPos, aSize));
            pNew->SetModel(GetDoc());
            pView->InsertObjectAtView(pNew); // deletes it without a page
        }
    }
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        pFrame->GetBindings().Invalidate(SID_TWAIN_SELECT);
        pFrame->GetBindings().Invalidate(SID_TWAIN_TRANSFER);
    }
    // A scan that ended for want of a scanner would otherwise look like one that was cancelled.
    if (bMissing)
        TellNoScanner();
}
} // namespace qd
