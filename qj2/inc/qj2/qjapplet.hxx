// An applet shown in a window of a document: made, initialised and driven through its life by
// the office's applet embedding.

#pragma once

#include <basetools/gen.hxx>
#include <basetools/urlobj.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <uitools/cmdlist.hxx>

#include <sal/types.h>

class Window;
class QjApplet2_Impl;

class SAL_DLLPUBLIC_EXPORT QjApplet2
{
public:
    QjApplet2();
    virtual ~QjApplet2();
    QjApplet2(const QjApplet2&) = delete;
    QjApplet2& operator=(const QjApplet2&) = delete;

    /** Starts the applet in pParentWin. A failure (a RuntimeException) leaves it inactive:
        every later call does nothing. Throws nothing else of its own. */
    void
    Init(const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext,
         Window* pParentWin, const INetURLObject& rDocUrl, const QvCommandList& rCmdList);

    void setSizePixel(const Size& rSize);
    void appletRestart();
    void appletReload();
    void appletStart();
    void appletStop();
    void appletClose();

    /** There is no script interface to an applet. */
    void* GetJScriptApplet() { return nullptr; }
    static void settingsChanged() {}

private:
    QjApplet2_Impl* _pImpl;
};
