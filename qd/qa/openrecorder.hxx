/*
 * Supplies a shell with a single slot whose handler copies the request's arguments into a log for
 * a test to read afterwards. The interface, its slot and the log are function-local statics, so
 * every instance in the process shares them. Nothing here empties the log: entries of an earlier
 * dispatch stay until a caller clears it.
 */
#pragma once
// The framework's Open as a shell pushed onto a frame's dispatcher: it records what it is asked
// to open instead of loading it.
#include <appframe/msg.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>

#include <vector>

namespace qdtest
{
class OpenRecorder : public QfxShell
{
public:
    static constexpr sal_uInt16 SID_OPENDOC = 5501;
    struct Opened
    {
        rtl::OUString aURL;
        rtl::OUString aTarget;
        rtl::OUString aReferer;
        bool bBrowse = false;
        // Whether the document frame to open in was given.
        bool bInFrame = false;
    };
    static std::vector<Opened>& Log()
    {
        static std::vector<Opened> aLog;
        return aLog;
    }
    static void Exec(QfxShell*, QfxRequest& rReq)
    {
        // An argument the request lacks leaves its field at the default, so a missing URL and an
        // empty one look the same in the log.
        Opened aOpened;
        if (const auto* p = rReq.GetArg<QfxStringItem>(5507))
            aOpened.aURL = p->GetValue();
        if (const auto* p = rReq.GetArg<QfxStringItem>(5560))
            aOpened.aTarget = p->GetValue();
        if (const auto* p = rReq.GetArg<QfxStringItem>(5654))
            aOpened.aReferer = p->GetValue();
        if (const auto* p = rReq.GetArg<QfxBoolItem>(6658))
            aOpened.bBrowse = p->GetValue();
        aOpened.bInFrame = rReq.GetArg<QfxFrameItem>(5598) != nullptr;
        Log().push_back(aOpened);
        rReq.Done();
    }
    static QfxInterface* GetStaticInterface()
    {
        static QfxItemTypeInfo aVoid{nullptr, 0, nullptr};
        // The slot's link names the array's own first element, a ring of one; the initializer may
        // use it because a static's address is already fixed.
        static QfxSlot aSlots[] = {{SID_OPENDOC, 0, SID_OPENDOC, 0, 0xFFFF, 0, &Exec,
                                    &QfxShell::EmptyStateStub, &aVoid, ".Open", ".Open", nullptr,
                                    &aSlots[0], nullptr, 0, 0, "Open"}};
        static QfxInterface aIF("OpenRecorder", 0u, 399, nullptr, aSlots, 1);
        return &aIF;
    }
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};
} // namespace qdtest
