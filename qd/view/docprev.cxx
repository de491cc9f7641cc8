// The document preview control: the page recorded as a picture through a drawing view of its
// document, fitted into the control inside a frame, repainted when colours or styles change.

#include <view/docprev.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/drawview.hxx>

#include <guikit/event.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/hint.hxx>

#include <algorithm>

// Shows one page as a recorded metafile and can play that page's transition in the same window.
// updateViewSettings does the recording; a new document, changed style settings and changed
// colours all lead to it, and it ends by invalidating, after which Paint draws the stored picture.
// While a show is running, Paint leaves the window to it. The show comes from a maker shared by
// all these controls.
QdDocPreviewWin::QdDocPreviewWin(Window* pParent) : Control(pParent, WB_BORDER)
{
    maDocumentColor = Color(maColorConfig.GetColorValue(qvtools::DOCCOLOR).nColor);
    StartListening(maColorConfig);
    Show();
}

namespace
{
QdDocPreviewWin::ShowMaker& Maker()
{
    // One maker for the whole program, null until SetShowMaker is called. Being local to the
    // function, it is initialised before its first use.
    static QdDocPreviewWin::ShowMaker pMaker = nullptr;
    return pMaker;
}
} // namespace

QdDocPreviewWin::~QdDocPreviewWin() = default;

void QdDocPreviewWin::SetShowMaker(ShowMaker pMaker)
{
    Maker() = pMaker;
}

void QdDocPreviewWin::SetObjectShell(QfxObjectShell* pObj, sal_uInt16 nShowPage)
{
    // the show played the document shown until now
    mpShow.reset();
    // Kept as a plain pointer and read again at every later recording, so the shell has to live
    // until another one or null is set.
    mpObj = pObj;
    mnShowPage = nShowPage;
    updateViewSettings();
}

void QdDocPreviewWin::startPreview()
{
    auto* pDocShell = dynamic_cast<qd::DrawDocShell*>(mpObj);
    QdDrawDocument* pDoc = pDocShell ? pDocShell->GetDoc() : nullptr;
    QdPage* pPage = pDoc ? pDoc->GetQdPage(mnShowPage, PK_STANDARD) : nullptr;
    // Transition type 0 means the page has none. Without a document shell or page there is nothing
    // to play either.
    if (!pPage || pPage->getTransitionType() == 0)
        return;
    // The show is made at the first preview and reused for later ones, until SetObjectShell drops
    // it.
    if (!mpShow && Maker())
        mpShow = Maker()(*pDoc);
    if (mpShow)
        mpShow->StartPreview(*pPage, *this);
}

void QdDocPreviewWin::SetGDIFile(GDIMetaFile* pFile)
{
    // Frees the picture held before. Null leaves just the background, and the next recording
    // replaces whatever was set here.
    mpMetaFile.reset(pFile);
    Invalidate();
}

void QdDocPreviewWin::FitSizeAndPos(const GDIMetaFile* pFile, Size& rSize, Point& rPos)
{
    // A picture without a positive width and height is treated as square as well, which also
    // avoids a division by zero.
    const Size aPref = pFile ? pFile->GetPrefSize() : Size(1, 1);
    const double fRatio = aPref.Width() > 0 && aPref.Height() > 0
                              ? double(aPref.Width()) / double(aPref.Height())
                              : 1.0;
    // rSize comes in as the whole area and goes out as the picture's size. At 208 x 108 the frame
    // leaves 200 x 100; a 28000 x 21000 picture has the ratio 1.33 against 2.0, so it takes the
    // full height and is 133 wide, at x = 33 (33.5 cut off). The position does not include the
    // frame.
    const long nWidth = std::max<long>(0, rSize.Width() - 2 * FRAME);
    const long nHeight = std::max<long>(0, rSize.Height() - 2 * FRAME);
    const double fWinRatio = nHeight > 0 ? double(nWidth) / double(nHeight) : 0.0;
    auto u16 = [](double f) { return long(sal_uInt16(std::clamp(f, 0.0, 65535.0))); };
    if (fRatio > fWinRatio)
    {
        // Wider than the area: full width, centred vertically.
        const long nFitted = u16(nWidth / fRatio);
        rPos = Point(0, u16((nHeight - nFitted) / 2.0));
        rSize = Size(nWidth, nFitted);
    }
    else
    {
        const long nFitted = u16(nHeight * fRatio);
        rPos = Point(u16((nWidth - nFitted) / 2.0), 0);
        rSize = Size(nFitted, nHeight);
    }
}

void QdDocPreviewWin::ImpPaint(const GDIMetaFile* pFile, OutputDevice* pOut)
{
    Point aPoint;
    Size aSize = pOut->GetOutputSize();
    FitSizeAndPos(pFile, aSize, aPoint);
    // Adds the frame that FitSizeAndPos leaves out of the position.
    aPoint += Point(FRAME, FRAME);
    pOut->SetLineColor();
    // The background covers the whole control first; what stays visible around the picture is the
    // frame.
    pOut->SetFillColor(Color(maColorConfig.GetColorValue(qvtools::APPBACKGROUND).nColor));
    pOut->DrawRect(Rectangle(Point(), pOut->GetOutputSize()));
    if (pFile)
    {
        // The recording holds no page surface, so the document colour is painted beneath it as the
        // paper.
        pOut->SetFillColor(maDocumentColor);
        pOut->DrawRect(Rectangle(aPoint, aSize));
        pFile->Play(pOut, aPoint, aSize);
    }
}

void QdDocPreviewWin::Paint(const Rectangle&)
{
    if (IsPreviewRunning())
    {
        mpShow->Paint();
        return;
    }
    SetDrawMode(0);
    ImpPaint(mpMetaFile.get(), this);
}

void QdDocPreviewWin::Resize()
{
    Invalidate();
    // The show is told the new size even when it is not running, as it may be used again.
    if (mpShow)
        mpShow->Resize(GetOutputSizePixel());
}

void QdDocPreviewWin::DataChanged(const DataChangedEvent& rEvent)
{
    Control::DataChanged(rEvent);
    if (rEvent.GetType() == DATACHANGED_SETTINGS && (rEvent.GetFlags() & SETTINGS_STYLE))
        updateViewSettings();
}

long QdDocPreviewWin::Notify(NotifyEvent& rEvent)
{
    // Reacts to the left button on this window itself. The event still goes on to the base class,
    // whose result is returned.
    if (rEvent.GetType() == EVENT_MOUSEBUTTONDOWN)
    {
        const MouseEvent* pMouse = rEvent.GetMouseEvent();
        if (pMouse && pMouse->IsLeft() && rEvent.GetWindow() == this && maClickHdl.IsSet())
            maClickHdl.Call(this);
    }
    return Control::Notify(rEvent);
}

void QdDocPreviewWin::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if (pSimple && pSimple->GetId() == QFX_HINT_COLORS_CHANGED)
        updateViewSettings();
}

void QdDocPreviewWin::updateViewSettings()
{
    auto* pDocShell = dynamic_cast<qd::DrawDocShell*>(mpObj);
    QdDrawDocument* pDoc = pDocShell ? pDocShell->GetDoc() : nullptr;
    maDocumentColor = Color(maColorConfig.GetColorValue(qvtools::DOCCOLOR).nColor);
    QdPage* pPage = pDoc ? pDoc->GetQdPage(mnShowPage, PK_STANDARD) : nullptr;
    // Stays null without a page, so the old picture is dropped at the end rather than left
    // standing.
    std::unique_ptr<GDIMetaFile> pMtf;
    if (pPage)
    {
        // The page without its borders, recorded in the document's unit.
        VirtualDevice aVDev;
        aVDev.SetMapMode(MapMode(MAP_100TH_MM));
        // Nothing is drawn on the device; it only feeds the metafile that records it.
        aVDev.EnableOutput(false);
        pMtf = std::make_unique<GDIMetaFile>();
        pMtf->Record(&aVDev);
        {
            // The extra scope ends the view while the device it paints on still exists.
            qd::DrawView aView(*pDocShell, &aVDev);
            aView.SetPageVisible(false);
            aView.ShowQdrPage(pPage);
            QdrPaintInfo aInfo;
            aInfo.bWithMasterPage = true;
            aInfo.aPaintFilter = [pPage](const QdrObject& rObj)
            { return pPage->checkVisibility(rObj, false); };
            aView.SetPaintInfo(aInfo);
            // A 28000 x 21000 page with borders of 1000 on every side gives the origin (1000,
            // 1000) and an area of 26000 x 19000. The same area clips the painting and becomes the
            // preferred size, from which FitSizeAndPos takes the proportions.
            const Point aOrigin(pPage->GetLftBorder(), pPage->GetUppBorder());
            const Size aArea(
                pPage->GetSize().Width() - pPage->GetLftBorder() - pPage->GetRgtBorder(),
                pPage->GetSize().Height() - pPage->GetUppBorder() - pPage->GetLwrBorder());
            const Rectangle aClip(aOrigin, aArea);
            aVDev.IntersectClipRegion(aClip);
            aView.CompleteRedraw(&aVDev, aClip);
            aView.HideQdrPage();
            // Recording has to stop before the rewind, and the rewind makes a later Play start at
            // the first action.
            pMtf->Stop();
            pMtf->WindStart();
            pMtf->SetPrefMapMode(MapMode(MAP_100TH_MM));
            pMtf->SetPrefSize(aArea);
        }
    }
    mpMetaFile = std::move(pMtf);
    Invalidate();
}
