// Child windows of a view frame (navigator, search, gallery, ...): created by their registered
// factories when switched on, deleted (or hidden, if they ask for it) when switched off.

#pragma once

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <vector>

class QfxBindings;
class QfxModule;
class Window;

// What a child window saved of itself, and what it starts from.
struct QfxChildWinInfo
{
    bool bVisible = false;
    Point aPos;
    Size aSize;
    sal_uInt16 nFlags = 0;
    rtl::OUString aExtraString;
};

class QfxChildWindow;
typedef QfxChildWindow* (*QfxChildWinCtor)(Window* pParentWindow, sal_uInt16 nId,
                                           QfxBindings* pBindings, QfxChildWinInfo* pInfo);

struct QfxChildWinFactory
{
    QfxChildWinCtor pCtor;
    sal_uInt16 nId;
    sal_uInt16 nPos;
    sal_uInt16 nFlags = 0;
    QfxChildWinInfo aInfo;
};

// Child window alignments.
enum QfxChildAlignment : sal_uInt16
{
    QFX_ALIGN_NOALIGNMENT = 0,
    QFX_ALIGN_TOP = 1,
    QFX_ALIGN_BOTTOM = 2,
    QFX_ALIGN_LEFT = 9,
    QFX_ALIGN_RIGHT = 16
};

class QfxChildWindow
{
public:
    QfxChildWindow(Window* pParentWindow, sal_uInt16 nId);
    virtual ~QfxChildWindow();
    QfxChildWindow(const QfxChildWindow&) = delete;
    QfxChildWindow& operator=(const QfxChildWindow&) = delete;

    sal_uInt16 GetType() const { return mnType; }
    Window* GetWindow() const { return mpWindow; }
    Window* GetParent() const { return mpParent; }
    void SetAlignment(QfxChildAlignment eAlign) { meAlignment = eAlign; }
    QfxChildAlignment GetAlignment() const { return meAlignment; }
    void SetHideNotDelete(bool bOn) { mbHideNotDelete = bOn; }
    bool IsHideNotDelete() const { return mbHideNotDelete; }
    virtual bool QueryClose() { return true; }
    /** Whether showing it with the focus asked for gives its window the focus. */
    virtual bool WantsFocus() const { return true; }
    virtual QfxChildWinInfo GetInfo() const;

    // Registers a factory for the module (null: the application); the last one for an id wins.
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                    const QfxChildWinFactory& rFact);
    static const QfxChildWinFactory* GetFactory(sal_uInt16 nId);
    static void ImplResetFactoriesForTest();

protected:
    // The child window owns the window given here (deleted with it).
    void SetWindow(Window* pWindow) { mpWindow = pWindow; }

private:
    Window* mpParent;
    Window* mpWindow = nullptr;
    sal_uInt16 mnType;
    QfxChildAlignment meAlignment = QFX_ALIGN_NOALIGNMENT;
    bool mbHideNotDelete = false;
};

// The context a child window serves for an interface (the navigator for view shells).
class QfxChildWindowContext
{
public:
    static void RegisterChildWindowContext(sal_uInt16 nInterfaceId, QfxModule* pModule,
                                           sal_uInt16 nChildWindowId);
    // The child window ids registered as contexts of an interface.
    static std::vector<sal_uInt16> GetContexts(sal_uInt16 nInterfaceId);
};
