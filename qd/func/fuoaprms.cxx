// The object effect function: the marked objects' settings collected into the dialog or read from
// arguments, and each change applied with its undo action.

#include <func/fuoaprms.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/anmundo.hxx>
#include <docmodel/drawdoc.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/objsh.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/poly.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>

#include <array>
#include <memory>
#include <vector>

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_UNDO_ANIMATION = 20979;
/** The kind of an inserted animation that opens a document on a click. */
constexpr sal_uInt32 ANIMATION_KIND_URL = 7;
constexpr sal_Int32 CLICK_ACTION_DOCUMENT = 6;
// With this action the bookmark text holds the number of the verb, which DoExecute turns into
// mnVerb.
constexpr sal_Int32 CLICK_ACTION_VERB = 9;

using Values = QdAnimationPrmsUndoAction::Values;

// Used in two rounds: first for what the marked objects have in common, to fill the dialog, then
// for what is to be written, where only Set counts.
enum class State
{
    NotSet,
    Mixed,
    Set
};

/** One setting: its item, its field of the values (one of the four) and its default. */
struct Param
{
    // One of the four member pointers below must be given and the others be null. The helpers test
    // bool, number and colour in turn and take the text field without a test, so a row with none
    // would go through a null member pointer.
    sal_uInt16 nWhich;
    bool Values::*pBool;
    sal_Int32 Values::*pInt;
    sal_uInt32 Values::*pColour;
    rtl::OUString Values::*pString;
    // Used for the bool, number and colour fields; text fields keep the value they are constructed
    // with.
    sal_Int64 nDefault;
    // Mixed when an object without settings joins one whose value is set.
    bool bMixedWithoutInfo;
    // Shown undecided rather than as its default when no object sets it.
    bool bUndecidedWhenUnset;
};

const std::array<Param, 16>& params()
{
    // The table drives everything here: a setting's row number is also its index in the state
    // arrays. Those are declared with 16 entries too, so a new row means changing the size in each
    // place.
    static const std::array<Param, 16> aParams = {{
        {ATTR_ANIMATION_ACTIVE, &Values::bActive, nullptr, nullptr, nullptr, 0, false, false},
        {ATTR_ANIMATION_EFFECT, nullptr, &Values::eEffect, nullptr, nullptr, 0, false, false},
        {ATTR_ANIMATION_TEXTEFFECT, nullptr, &Values::eTextEffect, nullptr, nullptr, 0, false,
         false},
        {ATTR_ANIMATION_SPEED, nullptr, &Values::eSpeed, nullptr, nullptr, 1, true, true},
        {ATTR_ANIMATION_FADEOUT, &Values::bDimPrevious, nullptr, nullptr, nullptr, 0, false, false},
        {ATTR_ANIMATION_COLOR, nullptr, nullptr, &Values::aDimColor, nullptr, 0xC0C0C0, true,
         false},
        {ATTR_ANIMATION_INVISIBLE, &Values::bDimHide, nullptr, nullptr, nullptr, 0, false, false},
        {ATTR_ANIMATION_SOUNDON, &Values::bSoundOn, nullptr, nullptr, nullptr, 0, false, false},
        {ATTR_ANIMATION_SOUNDFILE, nullptr, nullptr, nullptr, &Values::aSoundFile, 0, true, true},
        {ATTR_ANIMATION_PLAYFULL, &Values::bPlayFull, nullptr, nullptr, nullptr, 0, false, false},
        {ATTR_ACTION, nullptr, &Values::eClickAction, nullptr, nullptr, 0, false, false},
        {ATTR_ACTION_FILENAME, nullptr, nullptr, nullptr, &Values::aBookmark, 0, true, true},
        {ATTR_ACTION_EFFECT, nullptr, &Values::eSecondEffect, nullptr, nullptr, 0, false, false},
        {ATTR_ACTION_EFFECTSPEED, nullptr, &Values::eSecondSpeed, nullptr, nullptr, 1, true, true},
        {ATTR_ACTION_SOUNDON, &Values::bSecondSoundOn, nullptr, nullptr, nullptr, 0, false, false},
        {ATTR_ACTION_PLAYFULL, &Values::bSecondPlayFull, nullptr, nullptr, nullptr, 0, false,
         false},
    }};
    return aParams;
}

Values defaults()
{
    // The result is also the starting content for the values in DoExecute, so a setting nobody has
    // set still has a sensible value there.
    Values aValues;
    for (const Param& r : params())
    {
        if (r.pBool)
            aValues.*r.pBool = r.nDefault != 0;
        else if (r.pInt)
            aValues.*r.pInt = sal_Int32(r.nDefault);
        else if (r.pColour)
            aValues.*r.pColour = sal_uInt32(r.nDefault);
    }
    return aValues;
}

// Compares just the one field the row names, so two objects can agree on the speed and differ in
// the sound.
bool sameValue(const Param& r, const Values& a, const Values& b)
{
    if (r.pBool)
        return a.*r.pBool == b.*r.pBool;
    if (r.pInt)
        return a.*r.pInt == b.*r.pInt;
    if (r.pColour)
        return a.*r.pColour == b.*r.pColour;
    return a.*r.pString == b.*r.pString;
}

void copyValue(const Param& r, const Values& rFrom, Values& rTo)
{
    if (r.pBool)
        rTo.*r.pBool = rFrom.*r.pBool;
    else if (r.pInt)
        rTo.*r.pInt = rFrom.*r.pInt;
    else if (r.pColour)
        rTo.*r.pColour = rFrom.*r.pColour;
    else
        rTo.*r.pString = rFrom.*r.pString;
}

// The item classes used here are those readItem looks for, so the two have to change together.
// Numbers travel as 16 bits and must lie between 0 and 65535 to come back unchanged.
void putItem(QfxItemSet& rSet, const Param& r, const Values& rValues)
{
    if (r.pBool)
        rSet.Put(QfxBoolItem(r.nWhich, rValues.*r.pBool));
    else if (r.pInt)
        rSet.Put(QfxUInt16Item(r.nWhich, sal_uInt16(rValues.*r.pInt)));
    else if (r.pColour)
        rSet.Put(QvxColorItem(Color(ColorData(rValues.*r.pColour)), r.nWhich));
    else
        rSet.Put(QfxStringItem(r.nWhich, rValues.*r.pString));
}

/** The value of the argument into the values; false when the argument is absent. */
bool readItem(const QfxItemSet& rArgs, const Param& r, Values& rValues)
{
    const QfxPoolItem* pItem = nullptr;
    if (rArgs.GetItemState(r.nWhich, false, &pItem) != QFX_ITEM_SET || !pItem)
        return false;
    // Both the item's class and the row's field must fit. An item of another class counts as
    // absent and leaves the value as it was.
    if (const auto* p = dynamic_cast<const QfxBoolItem*>(pItem); p && r.pBool)
        rValues.*r.pBool = p->GetValue();
    else if (const auto* pNumber = dynamic_cast<const QfxUInt16Item*>(pItem); pNumber && r.pInt)
        rValues.*r.pInt = pNumber->GetValue();
    else if (const auto* pColour = dynamic_cast<const QvxColorItem*>(pItem); pColour && r.pColour)
        rValues.*r.pColour = pColour->GetValue().GetColor();
    else if (const auto* pText = dynamic_cast<const QfxStringItem*>(pItem); pText && r.pString)
        rValues.*r.pString = pText->GetValue();
    else
        return false;
    return true;
}

bool isPathLine(const QdrObject* pObj)
{
    // The kinds below are numbers of QdrInventor, so the inventor is tested first: the same number
    // from another one would mean something else.
    if (!pObj || pObj->GetObjInventor() != QdrInventor)
        return false;
    const sal_uInt16 nKind = pObj->GetObjIdentifier();
    return nKind == OBJ_LINE || nKind == OBJ_PLIN || nKind == OBJ_PATHLINE;
}
/** The values the marked objects share and whether each is set, undecided or set by none. */
void collect(const std::vector<QdrObject*>& rMarked, Values& rValues,
             std::array<State, 16>& rStates)
{
    // The first object's values are the measure for the later ones. rValues must come in holding
    // the defaults, because they stay in place when the first object has no settings.
    const auto& rParams = params();
    const Values aDefaults = defaults();
    rStates.fill(State::NotSet);
    for (size_t nObj = 0; nObj < rMarked.size(); ++nObj)
    {
        const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(rMarked[nObj]);
        Values aThis;
        if (pInfo)
            aThis.ReadFrom(*pInfo);
        for (size_t i = 0; i < rParams.size(); ++i)
        {
            const Param& r = rParams[i];
            if (nObj == 0)
            {
                if (pInfo)
                {
                    copyValue(r, aThis, rValues);
                    rStates[i] = State::Set;
                }
            }
            else if (pInfo)
            {
                // Only the first object can make a state Set, so once a setting is Mixed no later
                // object that happens to agree brings it back.
                if (!sameValue(r, aThis, rValues))
                    rStates[i] = State::Mixed;
            }
            else if ((rStates[i] == State::Set && !sameValue(r, rValues, aDefaults)) ||
                     r.bMixedWithoutInfo)
                rStates[i] = State::Mixed;
        }
    }
}
} // namespace

FunctionReference FuObjectAnimationParameters::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuObjectAnimationParameters(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FunctionReference FuObjectAnimationParameters::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                      QdDrawDocument* pDoc, QfxRequest& rReq,
                                                      sal_uInt32 nKind, const rtl::OUString& rUrl)
{
    auto* pFunc = new FuObjectAnimationParameters(pViewSh, pWin, pView, pDoc, rReq);
    FunctionReference xFunc(pFunc);
    // The kind and the address must be there before DoExecute runs, since it decides by them
    // whether to open the dialog and what to set. The plain pointer is kept only for this call;
    // xFunc already holds the function.
    pFunc->SetKindAndUrl(nKind, rUrl);
    xFunc->DoExecute(rReq);
    return xFunc;
}

namespace
{
// The path effect moves the object's centre onto the end of the path.
void moveOntoPathEnd(QdDrawDocument& rDoc, const QdrObject& rPathLine, QdrObject& rAlongPath,
                     QfxUndoManager* pUndoMgr)
{
    const auto* pPath = dynamic_cast<const QdrPathObj*>(&rPathLine);
    if (!pPath || !pPath->GetPathPoly().Count())
        return;
    const PolyPolygon& rPoly = pPath->GetPathPoly();
    const Polygon& rLast = rPoly.GetObject(rPoly.Count() - 1);
    if (!rLast.GetSize())
        return;
    // The last point of the last polygon is the end of the path. With that end at (500,300) and
    // the object's centre at (200,100), the object moves by (300,200).
    const Point aEnd = rLast.GetPoint(rLast.GetSize() - 1);
    const Point aCentre = rAlongPath.GetLogicRect().Center();
    const Size aDistance(aEnd.X() - aCentre.X(), aEnd.Y() - aCentre.Y());
    rAlongPath.Move(aDistance);
    // The action gets the same distance as the move. It goes straight to the manager and so into
    // the list action DoExecute has opened; without a manager the object moves all the same.
    if (pUndoMgr)
        pUndoMgr->AddUndoAction(
            rDoc.GetQdrUndoFactory().CreateUndoMoveObject(rAlongPath, aDistance));
}

} // namespace

void FuObjectAnimationParameters::DoExecute(QfxRequest& rReq)
{
    // The marked objects' shared settings go into the dialog (unless a kind says what to set);
    // what the dialog or the arguments set is written into every marked object's settings, a
    // path effect moving the object onto its path's end, all of it one undo step.
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    // Each link may be missing. Without an undo manager the settings are still written, only no
    // undo step is recorded.
    QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr;
    QfxUndoManager* pUndoMgr =
        pFrame && pFrame->GetObjectShell() ? pFrame->GetObjectShell()->GetUndoManager() : nullptr;
    if (!pView || !pDoc)
        return;
    std::vector<QdrObject*> aMarked;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        aMarked.push_back(rMarks.GetMark(i)->GetMarkedQdrObj());
    if (aMarked.empty())
        return;

    // What the marked objects share.
    const auto& rParams = params();
    const Values aDefaults = defaults();
    // The values begin as the defaults because collect compares against them when the first object
    // has no settings.
    Values aValues = aDefaults;
    std::array<State, 16> aStates;
    collect(aMarked, aValues, aStates);

    // An object and the path it is to move along.
    QdrObject* pPathLine = nullptr;
    QdrObject* pAlongPath = nullptr;
    if (aMarked.size() == 2)
    {
        // The search stops at the first line found, so with two lines marked the first is the path
        // and the second moves along it. Both pointers are set together or not at all.
        for (size_t n = 0; n < 2 && !pPathLine; ++n)
            if (isPathLine(aMarked[n]))
            {
                pPathLine = aMarked[n];
                pAlongPath = aMarked[1 - n];
            }
        const QdAnimationInfo* pOther = pAlongPath ? GetAnimationInfoIfAny(pAlongPath) : nullptr;
        // If the object already follows a path, its own settings are shown alone. Otherwise the
        // path line, which usually has none of them, would turn them into undecided ones.
        if (pOther && pOther->meEffect == QD_EFFECT_PATH)
        {
            aValues.ReadFrom(*pOther);
            aStates.fill(State::Set);
        }
    }

    const QfxItemSet* pArgs = rReq.GetArgs();
    std::unique_ptr<QfxItemSet> pResult;
    if (!pArgs)
    {
        // The dialog's input: shared values as they are, differing ones marked as undecided, and
        // the default where no object has a setting, unless its row asks for undecided.
        QfxItemSet aSet(pDoc->GetItemPool(), ATTR_ANIMATION_START, ATTR_ACTION_END);
        for (size_t i = 0; i < rParams.size(); ++i)
        {
            const Param& r = rParams[i];
            if (aStates[i] == State::Set)
                putItem(aSet, r, aValues);
            else if (aStates[i] == State::Mixed || r.bUndecidedWhenUnset)
                aSet.InvalidateItem(r.nWhich);
            else
                putItem(aSet, r, aDefaults);
        }
        // Only kind 0 asks the user. For another kind without arguments pArgs stays null, and what
        // gets set depends on the kind alone.
        if (mnKind == 0)
        {
            QdDialogFactory* pFactory = LoadDialogFactory();
            std::unique_ptr<QdAbstractItemDialog> pDlg =
                pFactory ? pFactory->CreateObjectAnimationDialog(nullptr, aSet, pView) : nullptr;
            if (!pDlg || pDlg->Execute() != RET_OK)
                return;
            // pResult is declared outside this block because pArgs points into it and is still
            // read further down.
            pResult = std::make_unique<QfxItemSet>(pDoc->GetItemPool(), ATTR_ANIMATION_START,
                                                   ATTR_ACTION_END);
            pDlg->GetAttr(*pResult);
            rReq.Done(*pResult);
            pArgs = pResult.get();
        }
    }

    // What is to be set.
    aStates.fill(State::NotSet);
    // Only settings present in the arguments become Set. The others may still hold collected
    // values in aValues, but without that state they are not written to any object.
    if (pArgs)
        for (size_t i = 0; i < rParams.size(); ++i)
            if (readItem(*pArgs, rParams[i], aValues))
                aStates[i] = State::Set;
    // Gives a reference so that the state can be changed through it. An id without a row would end
    // up at the first setting, so callers must pass one from the table.
    auto stateOf = [&](sal_uInt16 nWhich) -> State&
    {
        for (size_t i = 0; i < rParams.size(); ++i)
            if (rParams[i].nWhich == nWhich)
                return aStates[i];
        return aStates[0];
    };
    // The document to open comes from the caller, so both the action and its file name are set
    // here, over anything the arguments gave for them.
    if (mnKind == ANIMATION_KIND_URL)
    {
        aValues.eClickAction = CLICK_ACTION_DOCUMENT;
        aValues.aBookmark = maUrl;
        stateOf(ATTR_ACTION) = State::Set;
        stateOf(ATTR_ACTION_FILENAME) = State::Set;
    }
    bool bAnySet = false;
    for (State e : aStates)
        bAnySet = bAnySet || e == State::Set;
    // Leaving before the undo list is opened means that no undo step is made and the document is
    // not marked as changed.
    if (!bAnySet)
        return;

    // From here on there must be no early return: the list action opened here is closed only at
    // the end, and the move and the settings are to fall into the same step.
    const rtl::OUString aComment = QdResId(STR_UNDO_ANIMATION).toString();
    if (pUndoMgr)
        pUndoMgr->EnterListAction(aComment, aComment);
    auto pGroup = std::make_unique<QdUndoGroup>(pDoc);
    pGroup->SetComment(aComment);

    // The move needs the path effect among the settings just given, not merely on the object from
    // before, and a line among exactly two marked objects.
    const bool bMoveAlongPath = stateOf(ATTR_ANIMATION_EFFECT) == State::Set &&
                                aValues.eEffect == QD_EFFECT_PATH && pPathLine;
    if (bMoveAlongPath)
        moveOntoPathEnd(*pDoc, *pPathLine, *pAlongPath, pUndoMgr);

    for (QdrObject* pObj : aMarked)
    {
        // This has to be asked before the next line, which creates the settings if there are none;
        // afterwards the answer would be false for each object.
        const bool bCreated = GetAnimationInfoIfAny(pObj) == nullptr;
        QdAnimationInfo* pInfo = FindAnimationInfo(pObj, true);
        // Made before the new values are written; its maNew is filled only after them.
        auto* pAction = new QdAnimationPrmsUndoAction(pDoc, pObj, bCreated);
        // The line that serves as the path is not animated itself, so it receives none of the
        // values.
        if (!(bMoveAlongPath && pObj == pPathLine))
        {
            for (size_t i = 0; i < rParams.size(); ++i)
                if (aStates[i] == State::Set)
                {
                    // The object's present values are read, one field replaced and the whole
                    // written back. Thus an object keeps its own value for each setting that is
                    // not Set, even when the marked objects differ in it.
                    Values aNow;
                    aNow.ReadFrom(*pInfo);
                    copyValue(rParams[i], aValues, aNow);
                    aNow.WriteTo(*pInfo);
                }
            if (bMoveAlongPath)
                pInfo->mpPathObj = pPathLine;
            // This follows the loop because it reads the bookmark just written, or the object's
            // own if none was given. The text "2" becomes verb 2, and text that is not a number
            // gives 0.
            if (stateOf(ATTR_ACTION) == State::Set && aValues.eClickAction == CLICK_ACTION_VERB)
                pInfo->mnVerb = sal_uInt16(pInfo->maBookmark.toInt32());
            // Redo gives what this change gave.
            pAction->maNew.ReadFrom(*pInfo);
        }
        pGroup->AddAction(pAction);
    }
    if (pUndoMgr)
    {
        // The manager takes over the group here. Without a manager it stays with pGroup and is
        // freed at the end of the method. It must be added before the list is closed, or it would
        // become a separate step from the move.
        pUndoMgr->AddUndoAction(pGroup.release());
        pUndoMgr->LeaveListAction();
    }
    pDoc->SetChanged(true);
}
} // namespace qd
