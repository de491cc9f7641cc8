#include <module/qdresid.hxx>

#include <module/qdmod.hxx>

#include <basetools/resmgr.hxx>

namespace qd
{
ResMgr& GetModuleResMgr()
{
    // The module object normally exists before any resource is asked for; code run without the
    // module's start-up (tests, tools) gets it made here.
    return *InitModuleObject()->GetResMgr();
}

DialogLibrary::DialogLibrary(std::string sFileName) : m_aFileName(std::move(sFileName)) {}

DialogLibrary::~DialogLibrary()
{
    if (m_pModule)
    {
        osl_unloadModule(m_pModule);
        m_pModule = nullptr;
    }
}

QdDialogFactory* DialogLibrary::CreateFactory()
{
    if (!m_pModule)
        m_pModule = osl_loadModuleRelativeAscii(&DialogLibraryAnchor, m_aFileName.c_str(), 0);
    if (!m_pModule)
        return nullptr;
    using CreateFn = QdDialogFactory* (*)();
    auto pFn =
        reinterpret_cast<CreateFn>(osl_getAsciiFunctionSymbol(m_pModule, "CreateDialogFactory"));
    return pFn ? pFn() : nullptr;
}
} // namespace qd

QdResId::QdResId(sal_uInt16 nId) : ResId(nId, qd::GetModuleResMgr()) {}

QdDialogFactory* LoadDialogFactory()
{
    static qd::DialogLibrary s_aLibrary("libpdmoduledlg.so");
    return s_aLibrary.CreateFactory();
}

extern "C" void DialogLibraryAnchor() {}
