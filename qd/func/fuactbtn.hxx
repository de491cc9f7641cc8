// Action buttons: custom shapes whose name also chooses the click action the button does in
// the slide show. A new button has no line; a button drawn once opens the interaction dialog.
#pragma once

#include <func/fuconcs.hxx>

namespace qd
{
class FuActButnRectangle : public FuConstructCustomShape
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent,
                                    const rtl::OUString& rButtonName);

    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;

    /** The click action (the presentation API's value) of a button of that name. */
    static sal_Int32 ClickActionOf(const rtl::OUString& rButtonName);
    const rtl::OUString& GetButtonName() const { return maButtonName; }

protected:
    FuActButnRectangle(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                       QfxRequest& rReq, const rtl::OUString& rButtonName);
    void ApplyShapeAttributes(QdrObject* pObj) override;

private:
    rtl::OUString maButtonName;
};
} // namespace qd
