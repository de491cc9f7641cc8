// In front of or behind an object: the user points at the object the marked objects are to
// go directly in front of ("BeforeObject") or behind ("BehindObject"); a click places them
// there and the function before comes back.
#pragma once

#include <func/fupoor.hxx>

#include <basetools/weakbase.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_BEFORE_OBJ = 27326;
inline constexpr sal_uInt16 SID_BEHIND_OBJ = 27116;

class FuDisplayOrder : public FuPoor
{
public:
    /** DoExecute is not run: the function waits for the click. */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    void Activate() override;
    void Deactivate() override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;

    /** The object the pointer was last over, which a click would take. */
    QdrObject* GetReferenceObject() const { return mxRefObj.get(); }

private:
    FuDisplayOrder(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                   QfxRequest& rReq);
    QdrObject* pick(const MouseEvent& rMEvt) const;

    sal_uInt16 mnSavedPointer = 0;
    ::tools::WeakReference<QdrObject> mxRefObj;
};
} // namespace qd
