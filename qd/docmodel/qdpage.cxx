#include <qdpage.hxx>

#include "presobjimpl.hxx"
#include <qdglob.hxx>
#include <qdresid.hxx>

#include <osl/thread.h>

namespace
{

rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

rtl::OUString cat(rtl::OUString a, const rtl::OUString& b)
{
    a += b;
    return a;
}

const rtl::OUString& ltSeparator()
{
    static const rtl::OUString sep(u"~LT~");
    return sep;
}

} // namespace

bool qd::HeaderFooterSettings::operator==(const HeaderFooterSettings& o) const
{
    return headerVisible == o.headerVisible && headerText == o.headerText &&
           footerVisible == o.footerVisible && footerText == o.footerText &&
           pageNumberVisible == o.pageNumberVisible && dateTimeVisible == o.dateTimeVisible &&
           dateTimeFixed == o.dateTimeFixed && dateTimeFormat == o.dateTimeFormat &&
           dateTimeText == o.dateTimeText;
}

TYPEINIT2(QdPage, FmFormPage, QdrObjUserCall);

QdPage::QdPage(FmFormModel& model, QuorBASIC* basic, bool masterPage)
    : FmFormPage(model, basic, masterPage),
      maLayoutName(cat(cat(res(STR_LAYOUT_DEFAULT_NAME), ltSeparator()), res(STR_LAYOUT_OUTLINE))),
      meCharSet(osl_getThreadTextEncoding()), mnOrientation(GetHgt() < GetWdt() ? 1 : 0)
{
}

QdPage::QdPage(const QdPage& src)
    : FmFormPage(src, nullptr), QdrObjUserCall(), mePageKind(src.mePageKind),
      meAutoLayout(src.meAutoLayout), mePresChange(src.mePresChange), mnTime(src.mnTime),
      mbSoundOn(src.mbSoundOn), mbExcluded(src.mbExcluded), maLayoutName(src.maLayoutName),
      maSoundFile(src.maSoundFile), mbLoopSound(src.mbLoopSound), mbStopSound(src.mbStopSound),
      maFileName(src.maFileName), maBookmarkName(src.maBookmarkName),
      mbScaleObjects(src.mbScaleObjects), mbBackgroundFullSize(src.mbBackgroundFullSize),
      meCharSet(src.meCharSet), mnPaperBin(src.mnPaperBin), mnOrientation(src.mnOrientation),
      mnTransitionType(src.mnTransitionType), mnTransitionSubtype(src.mnTransitionSubtype),
      mbTransitionDirection(src.mbTransitionDirection),
      mnTransitionFadeColor(src.mnTransitionFadeColor),
      mfTransitionDuration(src.mfTransitionDuration)
{
    // The copy's objects stand in the same order as the source's: register them by position.
    // Cloned user data does not carry the kind, so it is given again.
    for (QdrObject* obj = src.maPresentationShapeList.NextObjectAfter(nullptr); obj;
         obj = src.maPresentationShapeList.NextObjectAfter(obj))
    {
        if (QdrObject* mine = GetObj(obj->GetOrdNum()))
            InsertPresObj(mine, src.GetPresObjKind(obj));
    }
    setHeaderFooterSettings(src.getHeaderFooterSettings());
}

QdPage::~QdPage()
{
    // A page out of the model was disconnected when it left, and its model may be gone.
    if (IsInserted())
        DisconnectLink();
    EndListenOutlineText();
}

void QdPage::SetModel(QdrModel* model)
{
    DisconnectLink();
    FmFormPage::SetModel(model);
    ConnectLink();
}

// The document decides whether the page may link (completed document, standard page, names
// set, no link to itself) and owns the link objects.
void QdPage::ConnectLink()
{
    if (auto* doc = qd::presobj::docOf(*this))
        doc->ConnectPageLink(*this);
}

void QdPage::DisconnectLink()
{
    if (auto* doc = qd::presobj::docOf(*this))
        doc->DisconnectPageLink(*this);
}

QdPageLink* QdPage::GetLink() const
{
    auto* doc = qd::presobj::docOf(*this);
    return doc ? doc->GetPageLink(*this) : nullptr;
}

QfxStyleSheet* QdPage::GetTextStyleSheetForObject(QdrObject* obj) const
{
    const PresObjKind kind = GetPresObjKind(obj);
    if (kind != PRESOBJ_NONE)
        return GetStyleSheetForPresObj(kind);
    return FmFormPage::GetTextStyleSheetForObject(obj);
}

QdrPage* QdPage::Clone() const
{
    return Clone(nullptr);
}

QdrPage* QdPage::Clone(QdrModel*) const
{
    QdPage* copy = new QdPage(*this);
    QdrObjListIter source(*this, IM_DEEPWITHGROUPS);
    QdrObjListIter target(*copy, IM_DEEPWITHGROUPS);
    while (source.IsMore() && target.IsMore())
    {
        QdrObject* s = source.Next();
        QdrObject* t = target.Next();
        if (s->GetUserCall())
            t->SetUserCall(copy);
    }
    return copy;
}

void QdPage::setTransitionType(sal_Int16 type)
{
    mnTransitionType = type;
    ActionChanged();
}
void QdPage::setTransitionSubtype(sal_Int16 subtype)
{
    mnTransitionSubtype = subtype;
    ActionChanged();
}
void QdPage::setTransitionDirection(bool forward)
{
    mbTransitionDirection = forward;
    ActionChanged();
}
void QdPage::setTransitionFadeColor(sal_Int32 color)
{
    mnTransitionFadeColor = color;
    ActionChanged();
}
void QdPage::setTransitionDuration(double seconds)
{
    mfTransitionDuration = seconds;
    ActionChanged();
}

const rtl::OUString& QdPage::GetName(bool noNumber)
{
    rtl::OUString name;
    if (mePageKind != PK_HANDOUT && !IsMasterPage())
    {
        const sal_uInt16 pageNum = GetPageNum();
        const sal_Int32 n = (sal_Int32(pageNum) + 1) / 2;
        const rtl::OUString number = rtl::OUString::number(n);
        QdrModel* model = GetModel();
        QdrObject* title = nullptr;
        QdPage* slide = nullptr;
        if (model && model->GetPageNumType() == 5)
            name = cat(cat(res(STR_PAGE_NUMBERED), rtl::OUString(u" ")), number);
        else if ((slide = slideAt(n - 1)) && (title = slide->GetPresObj(PRESOBJ_TITLE)) &&
                 !title->IsEmptyPresObj())
        {
            name = slide->GetTextForPageObj(PRESOBJ_TITLE, 0);
            sal_Int32 start = 0;
            while (start < name.getLength() && name[start] == 0x0001)
                ++start;
            if (start > 0)
                name = name.copy(start);
        }
        else if (noNumber)
            name = res(STR_PAGE_NAME);
        else
            name = cat(cat(res(STR_PAGE), rtl::OUString(u" ")), number);
    }
    else
    {
        name = res(STR_LAYOUT_DEFAULT_NAME);
        if (IsMasterPage() && GetRealName().getLength() > 0)
            name = GetRealName();
    }
    if (mePageKind == PK_NOTES)
        name = cat(cat(name, rtl::OUString(u" ")), res(STR_NOTES));
    else if (mePageKind == PK_HANDOUT && IsMasterPage())
        name = cat(cat(cat(name, rtl::OUString(u" (")), res(STR_HANDOUT)), rtl::OUString(u")"));
    maCreatedPageName = name;
    return maCreatedPageName;
}

// The document keeps its slides by index; other models are searched.
QdPage* QdPage::slideAt(sal_Int32 index) const
{
    QdrModel* model = GetModel();
    if (!model || index < 0 || index > 0xFFFE)
        return nullptr;
    if (auto* doc = dynamic_cast<QdDrawDocument*>(model))
        return doc->GetQdPage(sal_uInt16(index), PK_STANDARD);
    sal_Int32 seen = 0;
    for (sal_uInt16 i = 0; i < model->GetPageCount(); ++i)
    {
        auto* page = dynamic_cast<QdPage*>(model->GetPage(i));
        if (page && page->GetPageKind() == PK_STANDARD && seen++ == index)
            return page;
    }
    return nullptr;
}

void QdPage::SetName(const rtl::OUString& name)
{
    FmFormPage::SetName(name);
    ActionChanged();
}

void QdPage::SetLayoutName(const rtl::OUString& name)
{
    maLayoutName = name;
    if (IsMasterPage())
    {
        const sal_Int32 sep = name.indexOf(ltSeparator());
        if (sep >= 0)
            FmFormPage::SetName(name.copy(0, sep));
    }
}

// A handout page shares its master's settings; one without a master keeps its own, so that
// what is written can be read back.
qd::HeaderFooterSettings& QdPage::headerFooterTarget()
{
    if (mePageKind == PK_HANDOUT && !IsMasterPage())
        if (QdPage* master = dynamic_cast<QdPage*>(TRG_GetMasterPagePtr()))
            return master->maHeaderFooterSettings;
    return maHeaderFooterSettings;
}

const qd::HeaderFooterSettings& QdPage::getHeaderFooterSettings() const
{
    return const_cast<QdPage*>(this)->headerFooterTarget();
}

void QdPage::setHeaderFooterSettings(const qd::HeaderFooterSettings& settings)
{
    headerFooterTarget() = settings;
    SetChanged();
    if (TRG_HasMasterPage())
        TRG_GetMasterPage().ActionChanged();
}

void QdPage::NbcInsertObject(QdrObject* obj, sal_uInt32 pos, const QdrInsertReason* reason)
{
    FmFormPage::NbcInsertObject(obj, pos, reason);
    if (!obj)
        return;
    if (IsMasterPage())
    {
        if (obj->GetLayer() == QD_LAYER_LAYOUT)
            obj->NbcSetLayer(QD_LAYER_BACKGROUNDOBJECTS);
    }
    else if (obj->GetLayer() == QD_LAYER_BACKGROUNDOBJECTS)
        obj->NbcSetLayer(QD_LAYER_LAYOUT);
}

void QdPage::onRemoveObject(sal_uInt32 pos)
{
    QdrObject* obj = GetObj(pos);
    if (!obj)
        return;
    RemovePresObj(obj);
}

QdrObject* QdPage::NbcRemoveObject(sal_uInt32 pos)
{
    onRemoveObject(pos);
    return FmFormPage::NbcRemoveObject(pos);
}

QdrObject* QdPage::RemoveObject(sal_uInt32 pos)
{
    onRemoveObject(pos);
    return FmFormPage::RemoveObject(pos);
}

QdrObject* QdPage::NbcReplaceObject(QdrObject* obj, sal_uInt32 pos)
{
    onRemoveObject(pos);
    return FmFormPage::NbcReplaceObject(obj, pos);
}

QdrObject* QdPage::ReplaceObject(QdrObject* obj, sal_uInt32 pos)
{
    onRemoveObject(pos);
    return FmFormPage::ReplaceObject(obj, pos);
}

void QdPage::SetSize(const Size& size)
{
    const Size old = GetSize();
    if (size == old)
        return;
    FmFormPage::SetSize(size);
    AdjustBackgroundSize();
    if (old.Width() == 10 && old.Height() == 10)
        mnOrientation = size.Width() > size.Height() ? 1 : 0;
}

void QdPage::SetBorder(sal_Int32 lft, sal_Int32 upp, sal_Int32 rgt, sal_Int32 lwr)
{
    if (lft == GetLftBorder() && upp == GetUppBorder() && rgt == GetRgtBorder() &&
        lwr == GetLwrBorder())
        return;
    FmFormPage::SetBorder(lft, upp, rgt, lwr);
    AdjustBackgroundSize();
}

// One border goes through SetBorder, so that the background is fitted once.
void QdPage::SetLftBorder(sal_Int32 b)
{
    SetBorder(b, GetUppBorder(), GetRgtBorder(), GetLwrBorder());
}
void QdPage::SetUppBorder(sal_Int32 b)
{
    SetBorder(GetLftBorder(), b, GetRgtBorder(), GetLwrBorder());
}
void QdPage::SetRgtBorder(sal_Int32 b)
{
    SetBorder(GetLftBorder(), GetUppBorder(), b, GetLwrBorder());
}
void QdPage::SetLwrBorder(sal_Int32 b)
{
    SetBorder(GetLftBorder(), GetUppBorder(), GetRgtBorder(), b);
}
