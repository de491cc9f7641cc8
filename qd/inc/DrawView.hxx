#pragma once

// The drawing view over a document shell's document that paints its pages onto a device; the
// preview renderer and printing use it without a view shell.

#include <View.hxx>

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
} // namespace qd
