// The in-process server: its class table, the class objects made on first request, the
// registry scripts of its classes and type library, and the four entry points.
#include "kvroffice.hxx"

#include <comlayer/registry.hxx>

#include <dlfcn.h>

#include <mutex>

namespace kvroffice
{
const GUID LIBID_KVR_OFFICELib = comlayer::guidFromString("{D051332F-28C9-4D81-A369-2D10B7DB94A9}");

namespace
{
// clang-format off
const std::vector<comlayer::RegistryRow> CONTROL_SCRIPT = {
    {"kvr_office.KVRoffice.1", "KVROffice Class", nullptr, nullptr, false},
    {"kvr_office.KVRoffice.1\\CLSID", "{88cf4cd1-38c8-418a-a8f4-a814a00b5226}", nullptr, nullptr, false},
    {"kvr_office.KVRoffice", "KVROffice Class", nullptr, nullptr, false},
    {"kvr_office.KVRoffice\\CLSID", "{88cf4cd1-38c8-418a-a8f4-a814a00b5226}", nullptr, nullptr, false},
    {"kvr_office.KVRoffice\\CurVer", "kvr_office.KVRoffice.1", nullptr, nullptr, false},
    {"CLSID", nullptr, nullptr, nullptr, false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}", "KVROffice Class", nullptr, nullptr, true},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\ProgID", "kvr_office.KVRoffice.1", nullptr, nullptr, false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\VersionIndependentProgID", "kvr_office.KVRoffice", nullptr, nullptr, false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\Programmable", nullptr, nullptr, nullptr, true},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\InprocServer32", "%MODULE%", "ThreadingModel", "Apartment", false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\Control", nullptr, nullptr, nullptr, true},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\Insertable", nullptr, nullptr, nullptr, true},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\ToolboxBitmap32", "%MODULE%, 101", nullptr, nullptr, true},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\MiscStatus", "0", nullptr, nullptr, false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\MiscStatus\\1", "131473", nullptr, nullptr, false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\TypeLib", "{d051332f-28c9-4d81-a369-2d10b7db94a9}", nullptr, nullptr, false},
    {"CLSID\\{88cf4cd1-38c8-418a-a8f4-a814a00b5226}\\Version", "1.0", nullptr, nullptr, false},
};

const std::vector<comlayer::RegistryRow> WINDOW_PEER_SCRIPT = {
    {"kvr_office.QOComWindowPeer.1", "QOComWindowPeer Class", nullptr, nullptr, false},
    {"kvr_office.QOComWindowPeer.1\\CLSID", "{fbf3f397-10a5-4c9b-b915-59f081dbe478}", nullptr, nullptr, false},
    {"kvr_office.QOComWindowPeer", "QOComWindowPeer Class", nullptr, nullptr, false},
    {"kvr_office.QOComWindowPeer\\CLSID", "{fbf3f397-10a5-4c9b-b915-59f081dbe478}", nullptr, nullptr, false},
    {"CLSID", nullptr, nullptr, nullptr, false},
    {"CLSID\\{fbf3f397-10a5-4c9b-b915-59f081dbe478}", "QOComWindowPeer Class", nullptr, nullptr, true},
    {"CLSID\\{fbf3f397-10a5-4c9b-b915-59f081dbe478}\\ProgID", "kvr_office.QOComWindowPeer.1", nullptr, nullptr, false},
    {"CLSID\\{fbf3f397-10a5-4c9b-b915-59f081dbe478}\\VersionIndependentProgID", "kvr_office.QOComWindowPeer", nullptr, nullptr, false},
    {"CLSID\\{fbf3f397-10a5-4c9b-b915-59f081dbe478}\\InprocServer32", "%MODULE%", "ThreadingModel", "Apartment", false},
    {"CLSID\\{fbf3f397-10a5-4c9b-b915-59f081dbe478}\\TypeLib", "{d051332f-28c9-4d81-a369-2d10b7db94a9}", nullptr, nullptr, false},
};

const std::vector<comlayer::RegistryRow> LISTENER_SCRIPT = {
    {"kvr_office.ContorlListener.1", "ContorlListener Class", nullptr, nullptr, false},
    {"kvr_office.ContorlListener.1\\CLSID", "{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}", nullptr, nullptr, false},
    {"kvr_office.ContorlListener", "ContorlListener Class", nullptr, nullptr, false},
    {"kvr_office.ContorlListener\\CLSID", "{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}", nullptr, nullptr, false},
    {"kvr_office.ContorlListener\\CurVer", "kvr_office.ContorlListener.1", nullptr, nullptr, false},
    {"CLSID", nullptr, nullptr, nullptr, false},
    {"CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}", "ContorlListener Class", nullptr, nullptr, true},
    {"CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}\\ProgID", "kvr_office.ContorlListener.1", nullptr, nullptr, false},
    {"CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}\\VersionIndependentProgID", "kvr_office.ContorlListener", nullptr, nullptr, false},
    {"CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}\\Programmable", nullptr, nullptr, nullptr, true},
    {"CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}\\InprocServer32", "%MODULE%", "ThreadingModel", "Apartment", false},
    {"CLSID\\{85BEC5B1-E67E-45C2-9E8A-7CAF846B54AE}\\TypeLib", "{d051332f-28c9-4d81-a369-2d10b7db94a9}", nullptr, nullptr, false},
};

const std::vector<comlayer::RegistryRow> APPROVAL_SCRIPT = {
    {"kvr_office.QOActionsApproval.1", "QOActionsApproval Class", nullptr, nullptr, false},
    {"kvr_office.QOActionsApproval.1\\CLSID", "{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}", nullptr, nullptr, false},
    {"kvr_office.QOActionsApproval", "QOActionsApproval Class", nullptr, nullptr, false},
    {"kvr_office.QOActionsApproval\\CLSID", "{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}", nullptr, nullptr, false},
    {"CLSID", nullptr, nullptr, nullptr, false},
    {"CLSID\\{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}", "QOActionsApproval Class", nullptr, nullptr, true},
    {"CLSID\\{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}\\ProgID", "kvr_office.QOActionsApproval.1", nullptr, nullptr, false},
    {"CLSID\\{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}\\VersionIndependentProgID", "kvr_office.QOActionsApproval", nullptr, nullptr, false},
    {"CLSID\\{9F3697AC-7A18-4335-AF0A-65FAC2C35CC1}\\InprocServer32", "%MODULE%", "ThreadingModel", "both", false},
};

const std::vector<comlayer::RegistryRow> INTERCEPTOR_SCRIPT = {
    {"kvr_office.QODispatchInterceptor.1", "QODispatchInterceptor Class", nullptr, nullptr, false},
    {"kvr_office.QODispatchInterceptor.1\\CLSID", "{C5D6D568-57DA-4D6C-819A-451CB565E682}", nullptr, nullptr, false},
    {"kvr_office.QODispatchInterceptor", "QODispatchInterceptor Class", nullptr, nullptr, false},
    {"kvr_office.QODispatchInterceptor\\CLSID", "{C5D6D568-57DA-4D6C-819A-451CB565E682}", nullptr, nullptr, false},
    {"CLSID", nullptr, nullptr, nullptr, false},
    {"CLSID\\{C5D6D568-57DA-4D6C-819A-451CB565E682}", "QODispatchInterceptor Class", nullptr, nullptr, true},
    {"CLSID\\{C5D6D568-57DA-4D6C-819A-451CB565E682}\\ProgID", "kvr_office.QODispatchInterceptor.1", nullptr, nullptr, false},
    {"CLSID\\{C5D6D568-57DA-4D6C-819A-451CB565E682}\\VersionIndependentProgID", "kvr_office.QODispatchInterceptor", nullptr, nullptr, false},
    {"CLSID\\{C5D6D568-57DA-4D6C-819A-451CB565E682}\\InprocServer32", "%MODULE%", "ThreadingModel", "both", false},
};

const std::vector<comlayer::RegistryRow> ADDIN_SCRIPT = {
    {"kvr_office.QcAddIn.1", "QcAddIn Class", nullptr, nullptr, false},
    {"kvr_office.QcAddIn.1\\CLSID", "{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}", nullptr, nullptr, false},
    {"kvr_office.QcAddIn", "QcAddIn Class", nullptr, nullptr, false},
    {"kvr_office.QcAddIn\\CLSID", "{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}", nullptr, nullptr, false},
    {"CLSID", nullptr, nullptr, nullptr, false},
    {"CLSID\\{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}", "QcAddIn Class", nullptr, nullptr, true},
    {"CLSID\\{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}\\ProgID", "kvr_office.QcAddIn.1", nullptr, nullptr, false},
    {"CLSID\\{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}\\VersionIndependentProgID", "kvr_office.QcAddIn", nullptr, nullptr, false},
    {"CLSID\\{2419c5a0-6d10-405c-8fdc-0187db6d6f7f}\\InprocServer32", "%MODULE%", "ThreadingModel", "both", false},
};

// The type library's registration: its identifier, version 1.0, locale 0 and the library's
// own directory as help directory.
const std::vector<comlayer::RegistryRow> TYPELIB_SCRIPT = {
    {"TypeLib\\{d051332f-28c9-4d81-a369-2d10b7db94a9}", nullptr, nullptr, nullptr, false},
    {"TypeLib\\{d051332f-28c9-4d81-a369-2d10b7db94a9}\\1.0", "KVR_OFFICELib", nullptr, nullptr, true},
    {"TypeLib\\{d051332f-28c9-4d81-a369-2d10b7db94a9}\\1.0\\0\\win32", "%MODULE%", nullptr, nullptr, false},
    {"TypeLib\\{d051332f-28c9-4d81-a369-2d10b7db94a9}\\1.0\\FLAGS", "0", nullptr, nullptr, false},
    {"TypeLib\\{d051332f-28c9-4d81-a369-2d10b7db94a9}\\1.0\\HELPDIR", "%MODULEDIR%", nullptr, nullptr, false},
};
// clang-format on

struct ClassEntry
{
    const CLSID* pClsid;
    comlayer::ObjectCreator pCreator;
    const std::vector<comlayer::RegistryRow>* pScript;
    CComPtr<IClassFactory> xFactory; // made on first request
};

std::mutex g_aFactoryMutex;

std::vector<ClassEntry>& classTable()
{
    static std::vector<ClassEntry> s_aTable = {
        {&CLSID_KVROffice, &KVROffice::Create, &CONTROL_SCRIPT, {}},
        {&CLSID_QOComWindowPeer, &CreateWindowPeerObject, &WINDOW_PEER_SCRIPT, {}},
        {&CLSID_ControlListener, &CreateControlListener, &LISTENER_SCRIPT, {}},
        {&CLSID_QOActionsApproval, &CreateActionsApproval, &APPROVAL_SCRIPT, {}},
        {&CLSID_QODispatchInterceptor, &CreateDispatchInterceptor, &INTERCEPTOR_SCRIPT, {}},
        {&CLSID_QcAddIn, &CreateAddIn, &ADDIN_SCRIPT, {}},
    };
    return s_aTable;
}

std::string modulePath()
{
    Dl_info aInfo{};
    if (!dladdr(reinterpret_cast<void*>(&modulePath), &aInfo) || !aInfo.dli_fname)
        return {};
    return aInfo.dli_fname;
}

std::vector<comlayer::RegistryRow> typeLibScript(const std::string& rDirectory,
                                                 std::vector<std::string>& rKeep)
{
    std::vector<comlayer::RegistryRow> aRows = TYPELIB_SCRIPT;
    rKeep.push_back(rDirectory);
    for (comlayer::RegistryRow& r : aRows)
        if (r.pDefault && std::string(r.pDefault) == "%MODULEDIR%")
            r.pDefault = rKeep.back().c_str();
    return aRows;
}

HRESULT runAllScripts(bool bRegister)
{
    std::string aModule = modulePath();
    for (const ClassEntry& r : classTable())
    {
        HRESULT hr = comlayer::RunRegistryScript(*r.pScript, bRegister, aModule);
        if (FAILED(hr))
            return hr;
    }
    std::vector<std::string> aKeep;
    std::string aDirectory = aModule.substr(0, aModule.rfind('/'));
    return comlayer::RunRegistryScript(typeLibScript(aDirectory, aKeep), bRegister, aModule);
}
} // namespace
} // namespace kvroffice

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return kvroffice::moduleLock().Count() == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid,
                                                                            REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (kvroffice::ClassEntry& r : kvroffice::classTable())
    {
        if (*r.pClsid != rclsid)
            continue;
        std::lock_guard aGuard(kvroffice::g_aFactoryMutex);
        if (!r.xFactory)
        {
            HRESULT hr =
                comlayer::CreateClassFactory(r.pCreator, &kvroffice::moduleLock(), &r.xFactory);
            if (FAILED(hr))
                return hr;
        }
        return r.xFactory->QueryInterface(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    return kvroffice::runAllScripts(true);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    return kvroffice::runAllScripts(false);
}
