// The application object and its three document commands, handed to the office host.
#include <appframe/app.hxx>

#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/request.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>

#include <iterator>

// Routes the application's new, open and open-hyperlink commands to a document host, if one is
// set. The slot table names one execute stub and one state stub for all three commands, and each
// stub casts the shell back to the application and forwards to the host. Without a host, requests
// are ignored and the commands are shown as disabled. Two pool item types carry a frame and a link
// as values.
TYPEINIT1(QfxApplication, QfxShell);
TYPEINIT1(QfxViewFrameItem, QfxPoolItem);
TYPEINIT1(QfxLinkItem, QfxPoolItem);

namespace
{
using namespace qfxapp;

QfxItemTypeInfo aVoidType{nullptr, 0, nullptr};
QfxItemTypeInfo aStringType{nullptr, 0, nullptr};

// In the order of their ids; the next-slot ring runs through all three.
QfxSlot aAppSlots[] = {
    {SID_NEWDOC, 0, SID_NEWDOC, 0, 0xFFFF, 0, &QfxApplication::ExecStub, &QfxApplication::StateStub,
     &aStringType, ".NewDoc", ".NewDoc", nullptr, &aAppSlots[1], nullptr, 0, 0, "NewDoc"},
    {SID_OPENDOC, 0, SID_OPENDOC, 0, 0xFFFF, 0, &QfxApplication::ExecStub,
     &QfxApplication::StateStub, &aVoidType, ".Open", ".Open", nullptr, &aAppSlots[2], nullptr, 0,
     0, "Open"},
    {SID_OPENHYPERLINK, 0, SID_OPENHYPERLINK, 0, 0xFFFF, 0, &QfxApplication::ExecStub,
     &QfxApplication::StateStub, &aVoidType, ".OpenHyperlink", ".OpenHyperlink", nullptr,
     &aAppSlots[0], nullptr, 0, 0, "OpenHyperlink"},
};

constexpr QfxInterfaceId APPLICATION_INTERFACE = 1;
} // namespace

QfxApplication::DocumentHost::~DocumentHost() = default;

QfxApplication::QfxApplication()
    : mpPool(std::make_unique<QfxItemPool>(rtl::OUString(u"application"), 1, 1, nullptr))
{
    SetName(rtl::OUString(u"Application"));
    // The shell gets a plain pointer; the pool stays owned by mpPool.
    SetPool(mpPool.get());
}

QfxApplication* QfxApplication::GetOrCreate()
{
    // Lives as long as the process: module shells forward to it up to their end.
    static QfxApplication* pApp = new QfxApplication;
    return pApp;
}

QfxInterface* QfxApplication::GetStaticInterface()
{
    // Built on the first call and shared from then on. The slot count is taken from the array, so
    // a new slot needs only its entry and its link in the ring.
    static QfxInterface aIF("QfxApplication", 0u, APPLICATION_INTERFACE, nullptr, aAppSlots,
                            sal_uInt16(std::size(aAppSlots)));
    return &aIF;
}

void QfxApplication::ExecStub(QfxShell* pShell, QfxRequest& rReq)
{
    // The cast holds because these slots are registered only in this class's own interface.
    auto* pApp = static_cast<QfxApplication*>(pShell);
    if (!pApp->mpHost)
    {
        rReq.Ignore();
        return;
    }
    pApp->mpHost->ExecuteDocumentCommand(rReq);
}

void QfxApplication::StateStub(QfxShell* pShell, QfxItemSet& rSet)
{
    auto* pApp = static_cast<QfxApplication*>(pShell);
    if (pApp->mpHost)
    {
        pApp->mpHost->GetDocumentCommandState(rSet);
        return;
    }
    // Only commands the set asks about are disabled: a set covering just SID_OPENDOC reports the
    // other two as unknown, and they are skipped.
    for (sal_uInt16 nId : {SID_NEWDOC, SID_OPENDOC, SID_OPENHYPERLINK})
        if (rSet.GetItemState(nId) != QFX_ITEM_UNKNOWN)
            rSet.DisableItem(nId);
}

bool QfxViewFrameItem::operator==(const QfxPoolItem& rItem) const
{
    // The base comparison comes first, so the cast is reached only once it has accepted the other
    // item. Frames are compared by identity, not by content.
    return QfxPoolItem::operator==(rItem) &&
           static_cast<const QfxViewFrameItem&>(rItem).mpFrame == mpFrame;
}

QfxPoolItem* QfxViewFrameItem::Clone(QfxItemPool*) const
{
    // The pool argument plays no part; the new item is a plain copy.
    return new QfxViewFrameItem(*this);
}

bool QfxLinkItem::operator==(const QfxPoolItem& rItem) const
{
    return QfxPoolItem::operator==(rItem) &&
           static_cast<const QfxLinkItem&>(rItem).maLink == maLink;
}

QfxPoolItem* QfxLinkItem::Clone(QfxItemPool*) const
{
    return new QfxLinkItem(*this);
}
