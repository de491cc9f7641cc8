// The versions a document keeps in its package: each a whole package of the document as it was
// saved then, listed with its name, date, author and comment ("VersionList.xml" and the
// storage "Versions"), and the dialog of File ▸ Versions over them.
#pragma once

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <functional>
#include <vector>

class QotZipStorage;

namespace qd
{
class DrawDocShell;

struct DocumentVersion
{
    rtl::OUString aName; // "Version1", "Version2" ... as stored
    rtl::OUString aComment;
    rtl::OUString aAuthor;
    rtl::OUString aDate; // ISO 8601, as the list keeps it
    std::vector<sal_uInt8> aPackage;
};

/** The versions a package keeps, in their order; a list or version that cannot be read is left
    out (the document opens without it). */
std::vector<DocumentVersion> ReadVersions(const QotZipStorage& rPackage);
/** The versions of the package file at the system path, decrypted with the password when it is
    protected; none when it cannot be read. */
std::vector<DocumentVersion> ReadPackageVersions(const rtl::OUString& rSystemPath,
                                                 const rtl::OUString& rPassword);
/** Puts the versions into a package being saved (replacing what it held of them). */
void WriteVersions(const std::vector<DocumentVersion>& rVersions, QotZipStorage& rPackage);

/** File ▸ Versions: the versions listed, a new one saved with a comment, one opened (as a
    document of its own, read-only), its comment shown, one deleted. */
class VersionsDialog : public ModalDialog
{
public:
    enum : sal_uInt16
    {
        LB_VERSIONS = 1,
        BTN_SAVE,
        BTN_OPEN,
        BTN_SHOW,
        BTN_DELETE,
        BTN_CLOSE
    };
    VersionsDialog(::Window* pParent, DrawDocShell& rShell);

private:
    void Fill();
    void Enable();
    static long SaveHdl(void* pThis, void*);
    static long OpenHdl(void* pThis, void*);
    static long ShowHdl(void* pThis, void*);
    static long DeleteHdl(void* pThis, void*);
    static long SelectHdl(void* pThis, void*);
    const DocumentVersion* Selected() const;

    DrawDocShell& mrShell;
    ListBox maList;
    PushButton maSave;
    PushButton maOpen;
    PushButton maShow;
    PushButton maDelete;
    CancelButton maClose;
};

/** Asks the comment of a new version; false when cancelled. */
bool AskVersionComment(::Window* pParent, rtl::OUString& rComment);
} // namespace qd
