// How the framework opens a document window: a document factory holds one view factory per
// kind of view. A view factory makes the view shell of its kind in a view frame; its view
// number orders the kinds (the first is the one a document opens in) and its description
// resource names the kind to the user.

#pragma once

#include <sal/types.h>

class QfxViewFrame;
class QfxViewShell;

typedef QfxViewShell* (*QfxViewCtor)(QfxViewFrame* pFrame, QfxViewShell* pOldShell);
typedef void (*QfxViewInit)();

class QfxViewFactory
{
public:
    QfxViewFactory(QfxViewCtor fnCreate, QfxViewInit fnInit, sal_uInt16 nOrdinal,
                   sal_uInt16 nDescrResId);

    /** A new view shell of the kind in the frame; the previous view shell is given to it. */
    QfxViewShell* CreateInstance(QfxViewFrame* pFrame, QfxViewShell* pOldShell) const;
    /** Runs the kind's init function (its registration with a document factory). */
    void InitFactory() const;
    sal_uInt16 GetOrdinal() const { return mnOrdinal; }
    sal_uInt16 GetDescrResId() const { return mnDescrResId; }

private:
    QfxViewCtor mfnCreate;
    QfxViewInit mfnInit;
    sal_uInt16 mnOrdinal;
    sal_uInt16 mnDescrResId;
};
