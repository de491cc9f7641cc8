// The old-style effect and click-action settings of the marked objects, edited at once in the
// object effect dialog or given by the request's arguments, each object's change one undo
// action of a single step.
#pragma once

#include <func/fupoor.hxx>
#include <slots/animationattrs.hxx>

#include <rtl/ustring.hxx>

namespace qd
{
class FuObjectAnimationParameters : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** With a kind and a URL (the settings an inserted animation brings). */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, sal_uInt32 nKind,
                                    const rtl::OUString& rUrl);
    void DoExecute(QfxRequest& rReq) override;
    void SetKindAndUrl(sal_uInt32 nKind, const rtl::OUString& rUrl)
    {
        mnKind = nKind;
        maUrl = rUrl;
    }

private:
    using FuPoor::FuPoor;
    sal_uInt32 mnKind = 0;
    rtl::OUString maUrl;
};
} // namespace qd
