// The presentation page: its presentation objects, background, page link, text style of its
// objects, clones and transition values.

#include <docmodel/qdpage.hxx>

#include "pagerange.hxx"
#include "presobjimpl.hxx"
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <shapekit/svdhint.hxx>

#include <osl/thread.h>

namespace
{

rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// The first string comes in by value, so it is the call's own copy that grows and the caller's
// string stays as it was. Calls can be nested to join three or more parts.
rtl::OUString cat(rtl::OUString aFirst, const rtl::OUString& rSecond)
{
    aFirst += rSecond;
    return aFirst;
}

// Built on the first call and kept from then on. The constructor's default layout name and
// SetLayoutName both use it, so a name is put together and split with the same text.
const rtl::OUString& ltSeparator()
{
    static const rtl::OUString s_aSep(u"~LT~");
    return s_aSep;
}

} // namespace

// Compares all nine fields of the struct, and operator!= is its negation. A new field has to be
// added here too, or two settings that differ only in it count as equal.
bool qd::HeaderFooterSettings::operator==(const HeaderFooterSettings& rOther) const
{
    return headerVisible == rOther.headerVisible && headerText == rOther.headerText &&
           footerVisible == rOther.footerVisible && footerText == rOther.footerText &&
           pageNumberVisible == rOther.pageNumberVisible &&
           dateTimeVisible == rOther.dateTimeVisible && dateTimeFixed == rOther.dateTimeFixed &&
           dateTimeFormat == rOther.dateTimeFormat && dateTimeText == rOther.dateTimeText;
}

TYPEINIT2(QdPage, FmFormPage, QdrObjUserCall);

// The page starts with the layout name "<default name>~LT~<outline name>". Orientation is 1 only
// when the base page is wider than high, so a square page starts with 0.
QdPage::QdPage(FmFormModel& rModel, QuorBASIC* pBasic, bool bMasterPage)
    : FmFormPage(rModel, pBasic, bMasterPage),
      maLayoutName(cat(cat(res(STR_LAYOUT_DEFAULT_NAME), ltSeparator()), res(STR_LAYOUT_OUTLINE))),
      meCharSet(osl_getThreadTextEncoding()), mnOrientation(GetHgt() < GetWdt() ? 1 : 0)
{
}

// Selection, layout lock count, notes text, and the preview and precious flags are not taken over;
// the copy starts with their defaults. The animation tree is not copied here either: Clone does
// that once the copy is complete.
QdPage::QdPage(const QdPage& rSrc)
    : FmFormPage(rSrc, nullptr), QdrObjUserCall(), mePageKind(rSrc.mePageKind),
      meAutoLayout(rSrc.meAutoLayout), mePresChange(rSrc.mePresChange), mnTime(rSrc.mnTime),
      mbSoundOn(rSrc.mbSoundOn), mbExcluded(rSrc.mbExcluded), maLayoutName(rSrc.maLayoutName),
      maSoundFile(rSrc.maSoundFile), mbLoopSound(rSrc.mbLoopSound), mbStopSound(rSrc.mbStopSound),
      maFileName(rSrc.maFileName), maBookmarkName(rSrc.maBookmarkName),
      mbScaleObjects(rSrc.mbScaleObjects), mbBackgroundFullSize(rSrc.mbBackgroundFullSize),
      meCharSet(rSrc.meCharSet), mnPaperBin(rSrc.mnPaperBin), mnOrientation(rSrc.mnOrientation),
      mnTransitionType(rSrc.mnTransitionType), mnTransitionSubtype(rSrc.mnTransitionSubtype),
      mbTransitionDirection(rSrc.mbTransitionDirection),
      mnTransitionFadeColor(rSrc.mnTransitionFadeColor),
      mfTransitionDuration(rSrc.mfTransitionDuration)
{
    // The copy's objects stand in the same order as the source's: register them by position.
    // Cloned user data does not carry the kind, so it is given again.
    for (QdrObject* pObj = rSrc.maPresentationShapeList.NextObjectAfter(nullptr); pObj;
         pObj = rSrc.maPresentationShapeList.NextObjectAfter(pObj))
    {
        // An ordinal with no object in the copy is passed over, so the copy's list then has one
        // entry fewer.
        if (QdrObject* pMine = GetObj(pObj->GetOrdNum()))
            InsertPresObj(pMine, rSrc.GetPresObjKind(pObj));
    }
    setHeaderFooterSettings(rSrc.getHeaderFooterSettings());
    // The copy gets a background object of its own, because each page owns and deletes the one it
    // holds.
    if (rSrc.mpBackgroundObj)
        SetBackgroundObj(rSrc.mpBackgroundObj->Clone());
}

void QdPage::SetBackgroundObj(QdrObject* pObj)
{
    // The former background is deleted here, so a pointer obtained earlier from GetBackgroundObj
    // is no longer valid.
    mpBackgroundObj.reset(pObj);
    if (pObj)
        pObj->SetModel(GetModel());
    ActionChanged();
}

QdPage::~QdPage()
{
    // A page out of the model was disconnected when it left, and its model may be gone.
    if (IsInserted())
        DisconnectLink();
    EndListenOutlineText();
}

void QdPage::SetModel(QdrModel* pModel)
{
    // The order matters: both link calls find the document through the page's current model.
    // Disconnecting after the base call would ask the new document to drop a link that the old one
    // holds.
    DisconnectLink();
    FmFormPage::SetModel(pModel);
    ConnectLink();
}

// The document decides whether the page may link (completed document, standard page, names
// set, no link to itself) and owns the link objects.
void QdPage::ConnectLink()
{
    if (auto* pDoc = qd::presobj::docOf(*this))
        pDoc->ConnectPageLink(*this);
}

void QdPage::DisconnectLink()
{
    if (auto* pDoc = qd::presobj::docOf(*this))
        pDoc->DisconnectPageLink(*this);
}

QdPageLink* QdPage::GetLink() const
{
    auto* pDoc = qd::presobj::docOf(*this);
    return pDoc ? pDoc->GetPageLink(*this) : nullptr;
}

// A presentation object gets the sheet of its kind, even when that lookup yields null; there is no
// fallback to the base class. Only objects without a kind go to the base.
QfxStyleSheet* QdPage::GetTextStyleSheetForObject(QdrObject* pObj) const
{
    const PresObjKind eKind = GetPresObjKind(pObj);
    if (eKind != PRESOBJ_NONE)
        return GetStyleSheetForPresObj(eKind);
    return FmFormPage::GetTextStyleSheetForObject(pObj);
}

QdrPage* QdPage::Clone() const
{
    return Clone(nullptr);
}

QdrPage* QdPage::Clone(QdrModel*) const
{
    QdPage* pCopy = new QdPage(*this);
    cloneAnimations(*pCopy);
    // Both iterators go into groups and walk the pages in step, so the n-th source object is
    // paired with the n-th of the copy. The source's user call only decides whether the target
    // gets one; the target is set to report to the copy, not to this page. The walk ends with the
    // shorter list.
    QdrObjListIter aSource(*this, IM_DEEPWITHGROUPS);
    QdrObjListIter aTarget(*pCopy, IM_DEEPWITHGROUPS);
    while (aSource.IsMore() && aTarget.IsMore())
    {
        QdrObject* pSourceObj = aSource.Next();
        QdrObject* pTargetObj = aTarget.Next();
        if (pSourceObj->GetUserCall())
            pTargetObj->SetUserCall(pCopy);
    }
    return pCopy;
}

// Like the other transition setters, this notifies without comparing, so setting the value already
// held still counts as a change.
void QdPage::setTransitionType(sal_Int16 nType)
{
    mnTransitionType = nType;
    ActionChanged();
}
void QdPage::setTransitionSubtype(sal_Int16 nSubtype)
{
    mnTransitionSubtype = nSubtype;
    ActionChanged();
}
void QdPage::setTransitionDirection(bool bForward)
{
    mbTransitionDirection = bForward;
    ActionChanged();
}
void QdPage::setTransitionFadeColor(sal_Int32 nColor)
{
    mnTransitionFadeColor = nColor;
    ActionChanged();
}
void QdPage::setTransitionDuration(double fSeconds)
{
    mfTransitionDuration = fSeconds;
    ActionChanged();
}

// The result refers to a member that the next call on the same page overwrites, so a caller that
// needs the name for longer has to copy it.
const rtl::OUString& QdPage::GetName(bool bNoNumber)
{
    rtl::OUString aName;
    if (mePageKind != PK_HANDOUT && !IsMasterPage())
    {
        const sal_uInt16 nPageNum = GetPageNum();
        // Two consecutive page numbers share a slide number: 1 and 2 give 1, 3 and 4 give 2. Page
        // number 0 gives 0, and SlideAt(-1) then returns null, so no title is looked up.
        const sal_Int32 nSlideNumber = (sal_Int32(nPageNum) + 1) / 2;
        const rtl::OUString aNumber = rtl::OUString::number(nSlideNumber);
        QdrModel* pModel = GetModel();
        QdrObject* pTitle = nullptr;
        QdPage* pSlide = nullptr;
        // The cases are tried in order: page number type 5 wins over a title, and a title wins
        // over the generic names. An empty title placeholder does not count as a title. bNoNumber
        // matters only when neither of the first two cases applies.
        if (pModel && pModel->GetPageNumType() == 5)
            aName = cat(cat(res(STR_PAGE_NUMBERED), rtl::OUString(u" ")), aNumber);
        else if ((pSlide = SlideAt(nSlideNumber - 1)) &&
                 (pTitle = pSlide->GetPresObj(PRESOBJ_TITLE)) && !pTitle->IsEmptyPresObj())
        {
            aName = pSlide->GetTextForPageObj(PRESOBJ_TITLE, 0);
            sal_Int32 nStart = 0;
            // Only leading 0x0001 characters are dropped: two of them before "Intro" give nStart 2
            // and the name "Intro". Later ones stay, and a title made up of nothing else gives an
            // empty name.
            while (nStart < aName.getLength() && aName[nStart] == 0x0001)
                ++nStart;
            if (nStart > 0)
                aName = aName.copy(nStart);
        }
        else if (bNoNumber)
            aName = res(STR_PAGE_NAME);
        else
            aName = cat(cat(res(STR_PAGE), rtl::OUString(u" ")), aNumber);
    }
    else
    {
        // Reached by master pages of each kind and by handout pages. A handout page that is not a
        // master keeps the default name, even if it has a real name, and gets no suffix below.
        aName = res(STR_LAYOUT_DEFAULT_NAME);
        if (IsMasterPage() && GetRealName().getLength() > 0)
            aName = GetRealName();
    }
    if (mePageKind == PK_NOTES)
        aName = cat(cat(aName, rtl::OUString(u" ")), res(STR_NOTES));
    else if (mePageKind == PK_HANDOUT && IsMasterPage())
        aName = cat(cat(cat(aName, rtl::OUString(u" (")), res(STR_HANDOUT)), rtl::OUString(u")"));
    maCreatedPageName = aName;
    return maCreatedPageName;
}

// The document keeps its slides by index; other models are searched.
QdPage* QdPage::SlideAt(sal_Int32 nIndex) const
{
    QdrModel* pModel = GetModel();
    // The upper bound keeps the cast to 16 bits below from wrapping: index 0x10000 would otherwise
    // become 0 and return the first slide.
    if (!pModel || nIndex < 0 || nIndex > 0xFFFE)
        return nullptr;
    if (auto* pDoc = dynamic_cast<QdDrawDocument*>(pModel))
        return pDoc->GetQdPage(sal_uInt16(nIndex), PK_STANDARD);
    sal_Int32 nSeen = 0;
    // Counts only standard pages, from 0, so notes pages in between do not shift the index.
    for (QdPage* pSlide : qd::pagesOf(*pModel, PK_STANDARD))
        if (nSeen++ == nIndex)
            return pSlide;
    return nullptr;
}

void QdPage::SetSelected(bool bSel)
{
    // The document hears of real changes only. A page outside the model just stores the flag.
    if (bSel == mbSelected)
        return;
    mbSelected = bSel;
    if (auto* pDoc = dynamic_cast<QdDrawDocument*>(GetModel()); pDoc && IsInserted())
        pDoc->PageSelectionChanged(*this);
}

void QdPage::SetPageKind(PageKind eKind)
{
    if (eKind == mePageKind)
        return;
    // Stored before the document is told, so that PageKindChanged already reads the new kind from
    // the page.
    mePageKind = eKind;
    if (auto* pDoc = dynamic_cast<QdDrawDocument*>(GetModel()); pDoc && IsInserted())
        pDoc->PageKindChanged(*this);
}

void QdPage::SetName(const rtl::OUString& rName)
{
    FmFormPage::SetName(rName);
    ActionChanged();
}

void QdPage::SetLayoutName(const rtl::OUString& rName)
{
    maLayoutName = rName;
    if (IsMasterPage())
    {
        // On a master, "Blue~LT~Outline" makes the page's own name "Blue". Without the separator
        // the page keeps its name. The base SetName is called directly, so this path skips the
        // ActionChanged of QdPage::SetName.
        const sal_Int32 nSep = rName.indexOf(ltSeparator());
        if (nSep >= 0)
            FmFormPage::SetName(rName.copy(0, nSep));
    }
}

// A handout page shares its master's settings; one without a master keeps its own, so that
// what is written can be read back.
qd::HeaderFooterSettings& QdPage::HeaderFooterTarget()
{
    if (mePageKind == PK_HANDOUT && !IsMasterPage())
        if (QdPage* pMaster = dynamic_cast<QdPage*>(TRG_GetMasterPagePtr()))
            return pMaster->maHeaderFooterSettings;
    return maHeaderFooterSettings;
}

const qd::HeaderFooterSettings& QdPage::getHeaderFooterSettings() const
{
    // The cast lets reading and writing share one lookup; nothing is changed here. For a handout
    // page the reference may point into its master page.
    return const_cast<QdPage*>(this)->HeaderFooterTarget();
}

void QdPage::setHeaderFooterSettings(const qd::HeaderFooterSettings& rSettings)
{
    // For a handout page with a master this writes the master's settings, so the other handout
    // pages of that master change as well.
    HeaderFooterTarget() = rSettings;
    SetChanged();
    // The page itself looks different now: its previews are made again.
    if (QdrModel* pModel = GetModel(); pModel && IsInserted())
        pModel->Broadcast(QdrHint(HINT_OBJCHG, this));
    if (!TRG_HasMasterPage())
        return;
    QdrPage& rMaster = TRG_GetMasterPage();
    rMaster.ActionChanged();
    // The views repaint what the master's header and footer objects now show of this page.
    if (auto* pMaster = dynamic_cast<QdPage*>(&rMaster))
        for (PresObjKind eKind :
             {PRESOBJ_HEADER, PRESOBJ_FOOTER, PRESOBJ_DATETIME, PRESOBJ_SLIDENUMBER})
            if (const QdrObject* pObj = pMaster->GetPresObj(eKind))
                pObj->BroadcastObjectChange();
}

void QdPage::NbcInsertObject(QdrObject* pObj, sal_uInt32 nPos, const QdrInsertReason* pReason)
{
    FmFormPage::NbcInsertObject(pObj, nPos, pReason);
    if (!pObj)
        return;
    // The two layers swap roles between masters and other pages, so an object moved from one to
    // the other lands on the matching layer. Objects on other layers keep theirs.
    if (IsMasterPage())
    {
        if (pObj->GetLayer() == QD_LAYER_LAYOUT)
            pObj->NbcSetLayer(QD_LAYER_BACKGROUNDOBJECTS);
    }
    else if (pObj->GetLayer() == QD_LAYER_BACKGROUNDOBJECTS)
        pObj->NbcSetLayer(QD_LAYER_LAYOUT);
    if (auto* pDoc = dynamic_cast<QdDrawDocument*>(GetModel()))
        pDoc->InsertObjectForSpelling(pObj, this);
}

void QdPage::OnRemoveObject(sal_uInt32 nPos)
{
    // Must run before the base class removes or replaces the object: afterwards the position would
    // name another object or none. In a replacement the old object loses its registration, and
    // nothing here passes its kind on to the new one.
    QdrObject* pObj = GetObj(nPos);
    if (!pObj)
        return;
    RemovePresObj(pObj);
    if (auto* pDoc = dynamic_cast<QdDrawDocument*>(GetModel()))
        pDoc->RemoveObjectForSpelling(pObj, this);
    removeAnimations(pObj);
}

QdrObject* QdPage::NbcRemoveObject(sal_uInt32 nPos)
{
    OnRemoveObject(nPos);
    return FmFormPage::NbcRemoveObject(nPos);
}

QdrObject* QdPage::RemoveObject(sal_uInt32 nPos)
{
    OnRemoveObject(nPos);
    return FmFormPage::RemoveObject(nPos);
}

QdrObject* QdPage::NbcReplaceObject(QdrObject* pObj, sal_uInt32 nPos)
{
    OnRemoveObject(nPos);
    return FmFormPage::NbcReplaceObject(pObj, nPos);
}

QdrObject* QdPage::ReplaceObject(QdrObject* pObj, sal_uInt32 nPos)
{
    OnRemoveObject(nPos);
    return FmFormPage::ReplaceObject(pObj, nPos);
}

void QdPage::SetSize(const Size& rSize)
{
    const Size aOld = GetSize();
    if (rSize == aOld)
        return;
    FmFormPage::SetSize(rSize);
    AdjustBackgroundSize();
    // Orientation follows the size only when the old size was 10 by 10. From there 28000 by 21000
    // sets 1, and a later change to 21000 by 28000 leaves it at 1 until SetOrientation is called.
    // A square size gives 0.
    if (aOld.Width() == 10 && aOld.Height() == 10)
        mnOrientation = rSize.Width() > rSize.Height() ? 1 : 0;
}

void QdPage::SetBorder(sal_Int32 nLft, sal_Int32 nUpp, sal_Int32 nRgt, sal_Int32 nLwr)
{
    if (nLft == GetLftBorder() && nUpp == GetUppBorder() && nRgt == GetRgtBorder() &&
        nLwr == GetLwrBorder())
        return;
    FmFormPage::SetBorder(nLft, nUpp, nRgt, nLwr);
    // Comes after the base call, because the background may be fitted to the area inside the
    // borders and needs the new values.
    AdjustBackgroundSize();
}

// One border goes through SetBorder, so that the background is fitted once.
void QdPage::SetLftBorder(sal_Int32 nBorder)
{
    SetBorder(nBorder, GetUppBorder(), GetRgtBorder(), GetLwrBorder());
}
void QdPage::SetUppBorder(sal_Int32 nBorder)
{
    SetBorder(GetLftBorder(), nBorder, GetRgtBorder(), GetLwrBorder());
}
void QdPage::SetRgtBorder(sal_Int32 nBorder)
{
    SetBorder(GetLftBorder(), GetUppBorder(), nBorder, GetLwrBorder());
}
void QdPage::SetLwrBorder(sal_Int32 nBorder)
{
    SetBorder(GetLftBorder(), GetUppBorder(), GetRgtBorder(), nBorder);
}

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> QdPage::createOrvPage()
{
    return CreatePageApiObject(this);
}
