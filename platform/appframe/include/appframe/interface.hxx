// A shell class's interface: its slots (sorted by id) and those of the parent interfaces, with
// the menus, object bars, status bar and child windows the class registers.

#pragma once

#include <appframe/msg.hxx>
#include <basetools/resid.hxx>

#include <map>
#include <string>
#include <vector>

class QfxModule;

typedef sal_uInt16 QfxInterfaceId;

class QfxInterface
{
public:
    struct ObjectBar
    {
        sal_uInt16 nPos;
        sal_uInt32 nResId;
        rtl::OUString aName;
    };
    struct ChildWindow
    {
        sal_uInt16 nId;
        bool bContext;
        rtl::OUString aName;
    };

    // The slots must be sorted by id without repeats (a table that is not is a programming
    // error: the constructor throws std::logic_error naming the interface). A count of one
    // all-zero or placeholder record stands for "no commands".
    QfxInterface(const char* pClassName, const ResId& rNameResId, QfxInterfaceId nId,
                 const QfxInterface* pParent, QfxSlot* pMessages, sal_uInt16 nMsgCount);
    QfxInterface(const char* pClassName, sal_uInt32 nNameResId, QfxInterfaceId nId,
                 const QfxInterface* pParent, QfxSlot* pMessages, sal_uInt16 nMsgCount);
    QfxInterface(const QfxInterface&) = delete;
    QfxInterface& operator=(const QfxInterface&) = delete;

    const char* GetClassName() const { return mpName; }
    sal_uInt32 GetNameResId() const { return mnNameResId; }
    QfxInterfaceId GetInterfaceId() const { return mnId; }
    const QfxInterface* GetGenoType() const { return mpGenoType; }
    bool HasName() const { return mpName && *mpName; }

    // The slot of an id here or in a parent interface, or null (never for id 0).
    const QfxSlot* GetSlot(sal_uInt16 nSlotId) const;
    // The slot of a bare command name or a ".orv:" command URL, here or in a parent.
    const QfxSlot* GetSlot(const rtl::OUString& rCommand) const;
    // This interface's own slots only.
    const QfxSlot* GetRealSlot(sal_uInt16 nSlotId) const;
    sal_uInt16 Count() const { return mnCount; }
    const QfxSlot* GetSlotByPos(sal_uInt16 nPos) const;
    bool ContainsSlot(const QfxSlot* pSlot) const;

    // Registers with the module (null: the application).
    void Register(QfxModule* pModule);
    QfxModule* GetModule() const { return mpModule; }
    void RegisterPopupMenu(const ResId& rResId);
    void RegisterObjectBar(sal_uInt16 nPos, const ResId& rResId, const rtl::OUString& rName);
    void RegisterStatusBar(const ResId& rResId);
    void RegisterChildWindow(sal_uInt16 nId, bool bContext = false,
                             const rtl::OUString& rName = rtl::OUString());
    sal_uInt32 GetPopupMenuResId() const { return mnPopupResId; }
    sal_uInt32 GetStatusBarResId() const { return mnStatusBarResId; }
    const std::vector<ObjectBar>& GetObjectBars() const { return maObjectBars; }
    const std::vector<ChildWindow>& GetChildWindows() const { return maChildWindows; }

    // Interfaces registered so far.
    static const std::vector<QfxInterface*>& GetRegistered();
    // A module's end: the interfaces registered with it no longer name it.
    static void ForgetModule(const QfxModule* pModule);

private:
    void ImplCheckAndIndex();

    const char* mpName;
    sal_uInt32 mnNameResId;
    QfxInterfaceId mnId;
    const QfxInterface* mpGenoType;
    QfxSlot* mpSlots;
    sal_uInt16 mnCount;
    QfxModule* mpModule = nullptr;
    sal_uInt32 mnPopupResId = 0;
    sal_uInt32 mnStatusBarResId = 0;
    std::vector<ObjectBar> maObjectBars;
    std::vector<ChildWindow> maChildWindows;
    std::map<std::u16string, const QfxSlot*, std::less<>> maByName;
};
