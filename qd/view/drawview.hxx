// The drawing views over a document shell's document that paint its pages onto a device: the
// draw view (previews, printing) and the client view (the document shell's own painting).
#pragma once

#include <view/view.hxx>

namespace qd
{
class DrawDocShell;
class ViewShell;

class DrawView : public View
{
public:
    DrawView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell = nullptr);
    ~DrawView() override;

    DrawDocShell& GetDocShell() const { return mrDocShell; }

    /** While raised, a change of the page order does not refill the view shell's page tabs;
        calls come in pairs. */
    void SuspendPageOrderHints(bool bBlock);
    bool ArePageOrderHintsSuspended() const { return mnPOCHSmph != 0; }

    /** A draw view shell's tabs follow the document: the page tabs a change of the page order,
        the layer tabs a change of the layers; a switch to a slide shows it. */
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    /** The view shell scrolls a rectangle that is not empty into view. */
    void MakeVisible(const Rectangle& rRect, ::Window& rWin) override;
    /** Style lists hear that the style sheets changed; the draw view shell follows. */
    void ModelHasChanged() override;
    /** The draw view shell lets go of the page first. */
    void HideQdrPage() override;
    /** A slide show of the document running in the device paints it; during the show's
        in-place preview nothing else of the document is painted. */
    void CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea) override;
    /** A deleted presentation object leaves an empty placeholder of its kind in its place;
        one undo step. */
    void DeleteMarked() override;
    /** In a draw view shell's master mode the attributes of the master's presentation
        objects go to the presentation style sheets. */
    bool SetAttributes(const QfxItemSet& rSet, bool bReplaceAll = false) override;
    /** In master mode a presentation object of the master keeps its style sheet: refused
        with a message. */
    bool SetStyleSheet(QfxStyleSheet* pSheet, bool bDontRemoveHardAttr) override;

protected:
    /** On a master page nothing goes below its background placeholder. */
    const QdrObject* GetMaxToBtmObj(const QdrObject* pObj) const override;
    /** The draw view shell follows the marks. */
    void MarkListHasChanged() override;

private:
    /** The draw view shell, while it edits master pages. */
    ViewShell* masterModeShell() const;
    bool setMasterTextEditAttributes(ViewShell& rShell, const QfxItemSet& rSet, bool bReplaceAll);
    bool setMasterObjectAttributes(ViewShell& rShell, const QfxItemSet& rSet);
    /** The set over the sheet's items, with undo, and the sheet's listeners told. */
    void putIntoStyleSheet(QfxStyleSheet& rSheet, const QfxItemSet& rPrepared,
                           bool bInvalidAsDefault);

    DrawDocShell& mrDocShell;
    sal_uInt16 mnPOCHSmph = 0;
};

/** A drawing view without a window, with which the document shell paints into outside
    devices and makes page previews. */
class ClientView : public DrawView
{
public:
    ClientView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell = nullptr);
    ~ClientView() override;

    /** Paint at once instead of waiting for the window's paint. */
    void InvalidateOneWin(::Window& rWin, const Rectangle& rRect) override;
    void InvalidateOneWin(::Window& rWin) override;
};
} // namespace qd
