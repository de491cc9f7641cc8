// The graphic object bar: its command interface, graphic attributes passed to the helper, and the
// graphic filters run on a copy of the marked bitmap.

#include <view/graphicobjectbar.hxx>

#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>
#include <view/objectbarshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_GRFFILTER_FIRST = 10469;
constexpr sal_uInt16 SID_GRFFILTER_LAST = 10480;
constexpr sal_uInt16 STR_UNDO_GRAFFILTER = 20570;
constexpr sal_uInt16 HID_GRAPHIC_OBJECT_BAR = 213;

void initGraphicBarInterface()
{
    slots::BindExecMember("qd::GraphicObjectBar::Execute",
                          &ForwardExec<GraphicObjectBar, &GraphicObjectBar::Execute>);
    slots::BindStateMember("qd::GraphicObjectBar::GetAttrState",
                           &ForwardState<GraphicObjectBar, &GraphicObjectBar::GetAttrState>);
    slots::BindExecMember("qd::GraphicObjectBar::ExecuteFilter",
                          &ForwardExec<GraphicObjectBar, &GraphicObjectBar::ExecuteFilter>);
    slots::BindStateMember("qd::GraphicObjectBar::GetFilterState",
                           &ForwardState<GraphicObjectBar, &GraphicObjectBar::GetFilterState>);
}
} // namespace

TYPEINIT1(GraphicObjectBar, QfxShell);

QfxInterface* GraphicObjectBar::pInterface = nullptr;

QfxInterface* GraphicObjectBar::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "GraphicObjectBar", &initGraphicBarInterface);
}

void GraphicObjectBar::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

GraphicObjectBar::GraphicObjectBar(ViewShell* pViewShell, View* pView)
    : mpView(pView), mpViewShell(pViewShell)
{
    SetUpObjectBar(*this, pViewShell, pView, HID_GRAPHIC_OBJECT_BAR);
    SetName(rtl::OUString(u"Graphic objectbar"));
}

GraphicObjectBar::~GraphicObjectBar()
{
    SetRepeatTarget(nullptr);
}

void GraphicObjectBar::Execute(QfxRequest& rReq)
{
    if (mpView)
    {
        QvxGrafAttrHelper::ExecuteGrafAttr(rReq, *mpView);
        Invalidate();
    }
}

void GraphicObjectBar::GetAttrState(QfxItemSet& rSet)
{
    if (mpView)
        QvxGrafAttrHelper::GetGrafAttrState(rSet, *mpView);
}

QdrGrafObj* GraphicObjectBar::markedBitmap() const
{
    const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
    auto* pGraf = rMarks.GetMarkCount() == 1
                      ? dynamic_cast<QdrGrafObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
                      : nullptr;
    return pGraf && pGraf->GetGraphicType() == GRAPHIC_BITMAP ? pGraf : nullptr;
}

void GraphicObjectBar::GetFilterState(QfxItemSet& rSet)
{
    if (!mpView || !markedBitmap())
    {
        QvxGraphicFilter::DisableGraphicFilterSlots(rSet);
        return;
    }
    // A filter the drawing layer does not have is not offered.
    for (sal_uInt16 nSlot = SID_GRFFILTER_FIRST; nSlot <= SID_GRFFILTER_LAST; ++nSlot)
        if (!QvxGraphicFilter::IsGrfFilterSlotAvailable(nSlot))
            rSet.DisableItem(nSlot);
}

void GraphicObjectBar::ExecuteFilter(QfxRequest& rReq)
{
    QdrGrafObj* pObj = mpView ? markedBitmap() : nullptr;
    QdrPageView* pPageView = mpView ? mpView->GetQdrPageView() : nullptr;
    QdrModel* pModel = mpView ? mpView->GetModel() : nullptr;
    if (pObj && pModel)
    {
        Graphic aFiltered = pObj->GetGraphic();
        if (QvxGraphicFilter::ExecuteGrfFilterSlot(rReq, aFiltered) ==
                QVXGRAPHICFILTER_ERRCODE_NONE &&
            pPageView)
        {
            auto* pFilteredObj = static_cast<QdrGrafObj*>(pObj->Clone());
            const rtl::OUString aComment = mpView->GetDescriptionOfMarkedObjects() + " " +
                                           QdResId(STR_UNDO_GRAFFILTER).toString();
            pModel->BegUndo(aComment);
            pFilteredObj->SetGraphic(aFiltered);
            mpView->ReplaceObjectAtView(pObj, *pPageView, pFilteredObj);
            mpView->EndUndo();
        }
    }
    Invalidate();
}
} // namespace qd
