// Resource ids of the presentation module and its outside dialog library.
#pragma once

#include <basetools/resid.hxx>
#include <osl/module.h>
#include <sal/types.h>

#include <string>

class ResMgr;

namespace qd
{
/** The resource manager (prefix "qd") of the module object in application data slot 46, which
    is made on first use. Defined with the module object (module/qdmod.cxx). */
ResMgr& GetModuleResMgr();
} // namespace qd

/** A resource of the module's resource file, by number. */
class QdResId : public ResId
{
public:
    explicit QdResId(sal_uInt16 nId);
};

/** The dialog library's factory; its operations are the library's to define. */
class QdDialogFactory;

namespace qd
{
/** One outside library loaded next to the module's own file on the first successful load and
    kept until the holder goes. A failed load leaves it unloaded, so the next call tries again. */
class DialogLibrary
{
public:
    explicit DialogLibrary(std::string sFileName);
    ~DialogLibrary();
    DialogLibrary(const DialogLibrary&) = delete;
    DialogLibrary& operator=(const DialogLibrary&) = delete;

    /** The entry "CreateDialogFactory" called afresh each time, or null without library or entry.
     */
    QdDialogFactory* CreateFactory();
    bool IsLoaded() const { return mpModule != nullptr; }

private:
    std::string maFileName;
    oslModule mpModule = nullptr;
};
} // namespace qd

/** The module's dialog factory from "libpdmoduledlg.so", or null when it cannot be had. */
QdDialogFactory* LoadDialogFactory();

/** Its address tells the system layer which folder the dialog library lies in. */
extern "C" void DialogLibraryAnchor();
