// A control that shows one slide of a presentation or drawing as a small picture, fitted into
// it inside a frame, and plays that slide's transition in it.
#pragma once

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <itemstore/brdcst.hxx>
#include <uitools/colorcfg.hxx>

#include <memory>

class GDIMetaFile;
class OutputDevice;
class QdDrawDocument;
class QdPage;
class QfxObjectShell;

/** The slide show a preview control plays a transition through. The show lies above the views,
    so the control reaches it through the maker the show sets (`SetShowMaker`). */
class QdDocPreviewShow
{
public:
    virtual ~QdDocPreviewShow() = default;
    /** Plays the slide's transition in the window, which it fills; false when none starts. */
    virtual bool StartPreview(QdPage& rSlide, Window& rWindow) = 0;
    virtual bool IsRunning() const = 0;
    virtual void Paint() = 0;
    virtual void Resize(const Size& rSizePixel) = 0;
};

class QdDocPreviewWin : public Control, public QfxListener
{
public:
    /** The margin in pixels around the picture. */
    static constexpr long FRAME = 4;

    explicit QdDocPreviewWin(Window* pParent);
    ~QdDocPreviewWin() override;

    /** Shows the standard page of that index of the shell's document. */
    void SetObjectShell(QfxObjectShell* pObj, sal_uInt16 nShowPage = 0);
    /** Shows the picture instead, which the control owns from now on. */
    void SetGDIFile(GDIMetaFile* pFile);
    void SetClickHdl(const Link& rLink) { maClickHdl = rLink; }
    /** Plays the shown slide's transition in the control; nothing for a slide without one. */
    void startPreview();
    /** Whether a transition plays in the control now. */
    bool IsPreviewRunning() const { return mpShow && mpShow->IsRunning(); }

    using ShowMaker = std::unique_ptr<QdDocPreviewShow> (*)(QdDrawDocument& rDoc);
    /** How a show of a document is made; without a maker no transition plays. */
    static void SetShowMaker(ShowMaker pMaker);
    const Link& GetClickHdl() const { return maClickHdl; }
    const GDIMetaFile* GetGDIFile() const { return mpMetaFile.get(); }

    /** The picture's place in an area of that size: its proportions kept, centred, inside the
        frame (a missing picture counts as square). */
    static void FitSizeAndPos(const GDIMetaFile* pFile, Size& rSize, Point& rPos);
    void ImpPaint(const GDIMetaFile* pFile, OutputDevice* pOut);

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void DataChanged(const DataChangedEvent& rEvent) override;
    long Notify(NotifyEvent& rEvent) override;
    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

private:
    void updateViewSettings();

    std::unique_ptr<GDIMetaFile> mpMetaFile;
    Link maClickHdl;
    QfxObjectShell* mpObj = nullptr;
    sal_uInt16 mnShowPage = 0;
    Color maDocumentColor;
    std::unique_ptr<QdDocPreviewShow> mpShow;
    qvtools::ColorConfig maColorConfig;
};
