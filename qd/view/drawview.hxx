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

    /** While raised, page order hints leave the view shell's current page alone. */
    void BlockPageOrderChangedHint(bool bBlock);
    bool IsPageOrderChangedHintBlocked() const { return mnPOCHSmph != 0; }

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
};
} // namespace qd
