#include <qdresid.hxx>

#include <qdmod.hxx>

#include <basetools/resmgr.hxx>

namespace qd
{
ResMgr& GetModuleResMgr()
{
    // The module object normally exists before any resource is asked for; code run without the
    // module's start-up (tests, tools) gets it made here.
    return *InitModuleObject()->GetResMgr();
}

DialogLibrary::DialogLibrary(std::string fileName) : maFileName(std::move(fileName)) {}

DialogLibrary::~DialogLibrary()
{
    if (mhModule)
    {
        osl_unloadModule(mhModule);
        mhModule = nullptr;
    }
}

QdDialogFactory* DialogLibrary::CreateFactory()
{
    if (!mhModule)
        mhModule = osl_loadModuleRelativeAscii(&DialogLibraryAnchor, maFileName.c_str(), 0);
    if (!mhModule)
        return nullptr;
    using CreateFn = QdDialogFactory* (*)();
    auto fn =
        reinterpret_cast<CreateFn>(osl_getAsciiFunctionSymbol(mhModule, "CreateDialogFactory"));
    return fn ? fn() : nullptr;
}
} // namespace qd

QdResId::QdResId(sal_uInt16 id) : ResId(id, qd::GetModuleResMgr()) {}

QdDialogFactory* LoadDialogFactory()
{
    static qd::DialogLibrary aLibrary("libpdmoduledlg.so");
    return aLibrary.CreateFactory();
}

extern "C" void DialogLibraryAnchor() {}
