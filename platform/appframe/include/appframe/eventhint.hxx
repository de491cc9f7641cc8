// The hint a document shell sends when something happened to the document as a whole.

#pragma once

#include <itemstore/hint.hxx>
#include <sal/types.h>

class QfxObjectShell;

/** The document is open and shown in its first window. */
inline constexpr sal_uInt16 QFX_EVENT_OPENDOC = 5003;

class QfxEventHint : public QfxHint
{
public:
    explicit QfxEventHint(sal_uInt16 nEventId, QfxObjectShell* pObjShell = nullptr)
        : mnEventId(nEventId), mpObjShell(pObjShell)
    {
    }

    sal_uInt16 GetEventId() const { return mnEventId; }
    QfxObjectShell* GetObjShell() const { return mpObjShell; }

private:
    sal_uInt16 mnEventId;
    QfxObjectShell* mpObjShell;
};
