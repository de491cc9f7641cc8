#pragma once

// The drawing views over a document shell's document that paint its pages onto a device: the
// draw view (previews, printing) and the client view (the document shell's own painting).

#include <view/view.hxx>

namespace qd
{
class DrawDocShell;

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

protected:
    /** On a master page nothing goes below its background placeholder. */
    const QdrObject* GetMaxToBtmObj(const QdrObject* pObj) const override;

private:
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
