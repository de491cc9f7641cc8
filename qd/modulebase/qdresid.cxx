// The module's resources: resource ids over the module object's resource manager, and the outside
// dialog library loaded for its factory.

#include <modulebase/qdresid.hxx>
#include <modulebase/qdabstdlg.hxx>

#include <basetools/resmgr.hxx>

namespace qd
{
DialogLibrary::DialogLibrary(std::string sFileName) : maFileName(std::move(sFileName)) {}

DialogLibrary::~DialogLibrary()
{
    if (mpModule)
    {
        osl_unloadModule(mpModule);
        mpModule = nullptr;
    }
}

QdDialogFactory* DialogLibrary::CreateFactory()
{
    if (!mpModule)
        mpModule = osl_loadModuleRelativeAscii(&DialogLibraryAnchor, maFileName.c_str(), 0);
    if (!mpModule)
        return nullptr;
    using CreateFn = QdDialogFactory* (*)();
    auto pFn =
        reinterpret_cast<CreateFn>(osl_getAsciiFunctionSymbol(mpModule, "CreateDialogFactory"));
    return pFn ? pFn() : nullptr;
}
} // namespace qd

QdResId::QdResId(sal_uInt16 nId) : ResId(nId, qd::GetModuleResMgr()) {}

QdDialogFactory* LoadDialogFactory()
{
    static qd::DialogLibrary s_aLibrary("libpdmoduledlg.so");
    return s_aLibrary.CreateFactory();
}

namespace
{
QdFileContentsListMaker g_pFileContentsListMaker = nullptr;
} // namespace

void SetFileContentsListMaker(QdFileContentsListMaker pMaker)
{
    g_pFileContentsListMaker = pMaker;
}

QdFileContentsListMaker GetFileContentsListMaker()
{
    return g_pFileContentsListMaker;
}

extern "C" void DialogLibraryAnchor() {}
