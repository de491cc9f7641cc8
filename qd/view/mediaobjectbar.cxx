// The media object bar: its command interface and the media tool box's state and commands on the
// one marked media object.

#include "mediaobjectbar.hxx"

#include "view.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <mediakit/mediaitem.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_VIDEVUR_TOOLBOX = 6693;
constexpr sal_uInt16 RID_MEDIA_OBJECTBAR_NAME = 23031;
constexpr sal_uInt32 HID_MEDIA_OBJECTBAR = 223;

// The media tool box works on one object only.
QdrMediaObj* singleMarkedMedia(const View* pView)
{
    if (!pView)
        return nullptr;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1)
        return nullptr;
    return dynamic_cast<QdrMediaObj*>(rMarks.GetMark(0)->GetMarkedQdrObj());
}

void execute(QfxShell& rShell, QfxRequest& rReq)
{
    if (auto* pBar = dynamic_cast<MediaObjectBar*>(&rShell))
        pBar->Execute(rReq);
}

void getState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (auto* pBar = dynamic_cast<MediaObjectBar*>(&rShell))
        pBar->GetState(rSet);
    else
        slots::DisableAll(rSet);
}
} // namespace

TYPEINIT1(MediaObjectBar, QfxShell);

QfxInterface* MediaObjectBar::pInterface = nullptr;

MediaObjectBar::MediaObjectBar(ViewShell* pViewShell, View* pView)
    : mpView(pView), mpViewShell(pViewShell)
{
    DrawDocShell* pDocShell =
        pViewShell && pViewShell->GetDoc() ? pViewShell->GetDoc()->GetDocSh() : nullptr;
    SetUndoManager(pDocShell ? pDocShell->GetUndoManager() : nullptr);
    SetRepeatTarget(pView);
    SetHelpId(HID_MEDIA_OBJECTBAR);
    SetName(QdResId(RID_MEDIA_OBJECTBAR_NAME).toString());
}

MediaObjectBar::~MediaObjectBar()
{
    SetRepeatTarget(nullptr);
}

void MediaObjectBar::InitInterface_Impl()
{
    slots::BindExecMember("qd::MediaObjectBar::Execute", &execute);
    slots::BindStateMember("qd::MediaObjectBar::GetState", &getState);
}

QfxInterface* MediaObjectBar::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "MediaObjectBar", &InitInterface_Impl);
}

void MediaObjectBar::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

QfxInterfaceId MediaObjectBar::GetInterfaceId()
{
    return 223;
}

void MediaObjectBar::GetState(QfxItemSet& rSet)
{
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        if (nWhich != SID_VIDEVUR_TOOLBOX)
            continue;
        if (QdrMediaObj* pMedia = singleMarkedMedia(mpView))
        {
            videvur::MediaItem aItem(SID_VIDEVUR_TOOLBOX);
            pMedia->GetViewContact().updateMediaItem(aItem);
            rSet.Put(aItem);
        }
        else
            rSet.DisableItem(SID_VIDEVUR_TOOLBOX);
    }
}

void MediaObjectBar::Execute(QfxRequest& rReq)
{
    if (rReq.GetSlot() != SID_VIDEVUR_TOOLBOX)
        return;
    const QfxItemSet* pArgs = rReq.GetArgs();
    const auto* pItem =
        pArgs ? pArgs->GetItem<videvur::MediaItem>(SID_VIDEVUR_TOOLBOX, false) : nullptr;
    if (QdrMediaObj* pMedia = pItem ? singleMarkedMedia(mpView) : nullptr)
        mpView->ExecuteMediaItem(*pMedia, *pItem,
                                 mpViewShell ? mpViewShell->GetActiveWindow() : nullptr);
}
} // namespace qd
