// A line end from the marked object: its outline goes into the document's line end list under
// a name the user gives, which no line end may have already.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_LINEEND_POLYGON = 27071; // "LineEndPolygon"

class FuLineEnd : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** Only a path object gives its outline: other kinds are not turned into paths here. */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuLineEnd(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
              QfxRequest& rReq);
};
} // namespace qd
