// The notification area on the toolkit: icon windows, balloons, and the area that holds them.
#pragma once

#include "trayicon.hxx"

#include <guikit/ctrl.hxx>
#include <guikit/timer.hxx>
#include <guikit/window.hxx>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

constexpr sal_uInt32 WM_LBUTTONDOWN = 513;
constexpr sal_uInt32 WM_RBUTTONDOWN = 516;
constexpr sal_uInt32 WM_MBUTTONDOWN = 519;
constexpr sal_uInt32 WM_MBUTTONUP = 520;

class TrayArea;

/** One icon in the area: a small window that reports the mouse to the icon's window. */
class TrayIconWindow : public Control
{
public:
    TrayIconWindow(Window* pParent, TrayArea& rArea, void* pOwner, sal_uInt32 nId);

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;

    void* GetOwner() const { return m_pOwner; }
    sal_uInt32 GetIconId() const { return m_nId; }
    int m_nIcon = 0;
    sal_uInt32 m_nCallbackMessage = 0; // 0: the owner hears nothing

private:
    void report(sal_uInt32 nMouseMessage);

    TrayArea& m_rArea;
    void* m_pOwner;
    sal_uInt32 m_nId;
};

/** The balloon of an icon: a top window with title and text that closes after its time-out
    (on the toolkit's clock) or when clicked. */
class TrayBalloonWindow : public WorkWindow
{
public:
    TrayBalloonWindow(const std::string& rTitle, const std::string& rText, sal_uInt32 nTimeoutMs);

    void MouseButtonUp(const MouseEvent& rMEvt) override;
    FixedText& GetTitle() const { return *m_pTitle; }
    FixedText& GetMessage() const { return *m_pText; }

private:
    DECL_LINK(TimeoutHdl, Timer*);

    FixedText* m_pTitle;
    FixedText* m_pText;
    Timer m_aTimer;
};

/** The desktop's notification area, which this system has no real counterpart of, as a toolkit
    window: a strip holding one window per icon, a balloon window per icon, and the icon's menu
    as a toolkit popup menu. Calls fail as the shell's do: adding an icon twice, modifying or
    deleting one that is not there. All calls take the user-interface mutex, so a worker thread
    may make them. */
class TrayArea
{
public:
    /** How a message reaches the window that owns an icon (posted, as the shell does). */
    using PostFn = std::function<void(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                                      sal_IntPtr nLParam)>;

    explicit TrayArea(PostFn aPost);
    ~TrayArea();

    bool NotifyIcon(NotifyOperation eOperation, const NotifyIconData& rData);
    /** Shows the menu (items with their texts, 0 for a separator) at the pointer and returns the
        chosen command, 0 when the menu was closed without one. */
    sal_uInt32 TrackPopupMenu(const std::vector<sal_uInt32>& rItems);
    /** The desktop restarted its notification area: every icon is gone, and every window that
        had one hears the "TaskbarCreated" message. */
    void Recreate();

    WorkWindow& GetAreaWindow() { return *m_pArea; }
    TrayIconWindow* GetIconWindow(void* pOwner, sal_uInt32 nId) const;
    /** The balloon shown for the icon, or null. */
    TrayBalloonWindow* GetBalloon(void* pOwner, sal_uInt32 nId) const;

    void Post(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam);

private:
    using Key = std::pair<void*, sal_uInt32>;
    struct Entry
    {
        TrayIconWindow* pWindow; // owned by the area window
        std::unique_ptr<TrayBalloonWindow> pBalloon;
    };
    void apply(Entry& rEntry, const NotifyIconData& rData);
    void layout();

    PostFn m_aPost;
    std::unique_ptr<WorkWindow> m_pArea;
    std::map<Key, Entry> m_aIcons;
};
