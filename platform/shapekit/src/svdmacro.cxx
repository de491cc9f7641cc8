// Objects whose application record runs a macro: a press on one begins the interaction, and
// the record's macro runs at the release when the pointer is still over the object, as a
// button's click runs only when released over it.

#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>

namespace
{
QdrObjUserData* macroRecord(const QdrObject& rObj)
{
    for (sal_uInt16 i = 0; i < rObj.GetUserDataCount(); ++i)
        if (QdrObjUserData* pData = rObj.GetUserData(i); pData && pData->HasMacro(&rObj))
            return pData;
    return nullptr;
}

QdrObjMacroHitRec hitRecord(const Point& rPos, const Point& rDownPos, long nTol, OutputDevice* pOut,
                            const QdrPageView* pPageView)
{
    QdrObjMacroHitRec aRec;
    aRec.aPos = rPos;
    aRec.aDownPos = rDownPos;
    aRec.nTol = sal_uInt16(nTol);
    aRec.pOut = pOut;
    aRec.pPageView = pPageView;
    return aRec;
}
} // namespace

QdrObject* QdrView::PickMacroObj(const Point& rPnt, long nTol) const
{
    if (!mpPageView)
        return nullptr;
    const QdrObjMacroHitRec aRec = hitRecord(rPnt, rPnt, nTol, nullptr, mpPageView.get());
    const QdrObjList* pList = mpPageView->GetObjList();
    for (sal_uInt32 n = pList->GetObjCount(); n > 0; --n)
    {
        QdrObject* pObj = pList->GetObj(n - 1);
        if (!pObj || maHiddenLayers.IsSet(pObj->GetLayer()))
            continue;
        if (QdrObjUserData* pData = macroRecord(*pObj); pData && pData->CheckMacroHit(aRec, pObj))
            return pObj;
    }
    return nullptr;
}

void QdrView::BegMacroObj(const Point& rPnt, long nTol, QdrObject* pObj, OutputDevice* pOut)
{
    BrkMacroObj();
    if (!pObj || !macroRecord(*pObj))
        return;
    mxMacroObj.reset(pObj);
    maMacroDownPos = maMacroPos = rPnt;
    mnMacroTol = nTol;
    mpMacroOut = pOut;
    mbMacroDown = true;
}

void QdrView::MovMacroObj(const Point& rPnt)
{
    QdrObject* pObj = mxMacroObj.get();
    QdrObjUserData* pData = pObj ? macroRecord(*pObj) : nullptr;
    if (!pData)
        return;
    maMacroPos = rPnt;
    mbMacroDown = pData->CheckMacroHit(hitRecord(maMacroPos, maMacroDownPos, mnMacroTol, mpMacroOut,
                                                 mpPageView.get()),
                                       pObj) != nullptr;
}

void QdrView::BrkMacroObj()
{
    mxMacroObj.reset(nullptr);
    mpMacroOut = nullptr;
    mbMacroDown = false;
}

bool QdrView::EndMacroObj()
{
    QdrObject* pObj = mxMacroObj.get();
    const bool bDown = mbMacroDown;
    QdrObjMacroHitRec aRec =
        hitRecord(maMacroPos, maMacroDownPos, mnMacroTol, mpMacroOut, mpPageView.get());
    // The macro may change the view or take the object away: nothing of the press is kept.
    BrkMacroObj();
    QdrObjUserData* pData = pObj ? macroRecord(*pObj) : nullptr;
    if (!pData || !bDown)
        return false;
    aRec.bDown = true;
    return pData->DoMacro(aRec, pObj);
}
