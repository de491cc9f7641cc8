// The office's automation server: the COM class through which programs outside the office
// reach its service manager and everything behind it by name. Office objects and structs are
// handed out as IDispatch objects over the office's invocation service; the few office services
// that only automation clients use (frames in a client's window, the window toolkit, the URL
// transformer, file access, temporary files, the document closer, the modules' shortcut
// configuration and the example services) are the server's own.
#pragma once

#include <comlayer/atl.hxx>

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

#include <map>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace comautomation
{
// {82154420-0FBF-11D4-8313-005004526AB4}
extern const CLSID CLSID_OfficeServiceManager;

// What the office did on behalf of its automation clients, for the host (a test) to read.
struct OfficeRecord
{
    // Commands dispatched to frames: the URL, then " name=value" per argument.
    std::vector<std::u16string> aCommands;
    // Documents loaded into frames: the URL, then " name=value" per load argument.
    std::vector<std::u16string> aLoads;
    // Toolbars by resource: "shown", "hidden"; docked ones "shown@Y".
    std::map<std::u16string, std::u16string> aToolbars;
    // Toolbars by resource: locked (true) or unlocked by the layout manager.
    std::map<std::u16string, bool> aToolbarLocks;
    // The items of toolbars whose settings were set, by resource and command: shown or not;
    // and how often a toolbar's configuration source was stored.
    std::map<std::u16string, std::map<std::u16string, bool>> aToolbarItems;
    int nToolbarStores = 0;
    // Toolbars inserted into a module's configuration, by resource: their visible name; and how
    // often a module's user-interface configuration was stored.
    std::map<std::u16string, std::u16string> aCreatedToolbars;
    int nUIConfigurationStores = 0;
    // Calls of the example services: "Service.member value".
    std::vector<std::u16string> aServiceCalls;
    // The entries of each example service's "Properties" list, by service ("Dovodidiv") and
    // name: a list written replaces the entries of its names, reading gives them all.
    std::map<std::u16string, std::map<std::u16string, CComVariant>> aProperties;
    // Frames appended to the desktop's frame list.
    int nAppendedFrames = 0;
    // Each module's shortcut bindings ("KeyCode=514 Modifiers=2" to a command), and how often
    // each module's shortcut configuration was stored.
    std::map<std::u16string, std::map<std::u16string, std::u16string>> aShortcuts;
    std::map<std::u16string, int> aShortcutStores;
};

class OfficeAutomationServer
{
public:
    explicit OfficeAutomationServer(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    ~OfficeAutomationServer();
    OfficeAutomationServer(const OfficeAutomationServer&) = delete;
    OfficeAutomationServer& operator=(const OfficeAutomationServer&) = delete;

    // Registers the class object of the service manager with COM; the office is then "running".
    HRESULT Register();
    void Revoke();
    OfficeRecord& Record();
    // A new service manager object, as CoCreateInstance gives it.
    HRESULT CreateServiceManager(IDispatch** ppDispatch);

    struct Impl;

private:
    std::shared_ptr<Impl> m_pImpl;
    DWORD m_nCookie = 0;
};
// The overall limit of one transfer of the HTTP loader ("com.tav.quor.example.HttpFileLoad"),
// ten minutes unless set: a server that trickles its answer is cut off then.
void SetHttpTransferDeadline(std::chrono::milliseconds nDeadline);
} // namespace comautomation
