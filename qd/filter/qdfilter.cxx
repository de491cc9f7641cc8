// The filter base: the document, medium and progress indicator every filter works with, and
// the outside filter libraries loaded by a short name.

#include <filter/qdfilter.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/app.hxx>
#include <appframe/docfile.hxx>
#include <appframe/unoanyitem.hxx>
#include <itemstore/pathoptions.hxx>
#include <osl/file.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/zipstorage.hxx>

#include <sys/stat.h>

namespace task = com::tav::quor::task;

namespace qd
{

// Gives filters their access to a package file and to the document. For reading, the first
// GetStorage call opens the medium's file, tries the medium's password if streams are encrypted,
// and records the outcome in flags and an error text. For writing, GetOutputStorage must create
// the package and the filter fill it before Commit encrypts and saves it; the two packages are
// separate. FilterShell's optional queries answer with nothing unless a shell overrides them.
// QdFilter keeps only references to medium and shell, so both must outlive it.
FilterShell::~FilterShell() = default;

void FilterShell::SetVisArea(const Rectangle&) {}

QdPage* FilterShell::GetShownPage()
{
    return nullptr;
}

com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
FilterShell::GetDocumentProperties()
{
    return {};
}

com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> FilterShell::GetShownSelection()
{
    return {};
}

FilterMedium::FilterMedium(QfxMedium& rMedium) : mrMedium(rMedium) {}

FilterMedium::~FilterMedium() = default;

QotZipStorage* FilterMedium::GetStorage()
{
    // The outcome of the first attempt is final: after a failure, later calls return null at once
    // and the flags and error text keep their values.
    if (mbTried)
        return mpStorage.get();
    mbTried = true;
    const rtl::OUString aPath = mrMedium.GetPhysicalName();
    struct stat aStat;
    // A missing file sets only the error text. mbBroken and mbPasswordRefused stay false, which
    // lets a caller tell it from a damaged or locked package.
    if (aPath.isEmpty() || ::stat(aPath.toUtf8().getStr(), &aStat) != 0)
    {
        maStorageError = "the file cannot be found";
        return nullptr;
    }
    // Bounds on what a package may make us inflate, so that a zip bomb stops early.
    QotZipLimits aLimits;
    // 256 << 20 is 268435456 bytes (256 MiB) for one entry, and 1 << 30 is 1 GiB for the whole
    // package.
    aLimits.nMaxEntrySize = sal_uInt64(256) << 20;
    aLimits.nMaxTotalSize = sal_uInt64(1) << 30;
    try
    {
        mpStorage = QotZipStorage::OpenFile(aPath, QotElementMode::READ, aLimits);
        if (mpStorage->HasEncryptedStreams())
            DecryptStorage();
    }
    catch (const QotWrongPasswordError& e)
    {
        // The package did open, but decryption failed, so it is dropped and the caller gets null
        // instead of unreadable streams.
        mpStorage.reset();
        mbPasswordRefused = true;
        maStorageError = e.what();
    }
    catch (const QotPackageError& e)
    {
        mpStorage.reset();
        mbBroken = true;
        maStorageError = e.what();
    }
    return mpStorage.get();
}

void FilterMedium::DecryptStorage()
{
    const QfxItemSet* pSet = mrMedium.GetItemSet();
    const auto* pPassword =
        pSet ? pSet->GetItem<QfxStringItem>(qfxapp::SID_PASSWORD, false) : nullptr;
    // Without a password the streams stay encrypted: each one read says it is protected.
    if (!pPassword || pPassword->GetValue().isEmpty())
        return;
    mpStorage->DecryptStreams(pPassword->GetValue());
    // Reached only when DecryptStreams did not throw, so a refused password leaves the flag false.
    mbDecrypted = true;
}

QotZipStorage* FilterMedium::GetOutputStorage()
{
    // Created once and then shared: all parts a filter writes must land in the one package that
    // Commit saves.
    if (!mpOutput)
        mpOutput = QotZipStorage::CreateEmpty();
    return mpOutput.get();
}

void FilterMedium::Commit(const rtl::OUString& rPassword)
{
    const rtl::OUString aPath = mrMedium.GetPhysicalName();
    if (aPath.isEmpty())
        throw QotStorageError("the medium names no file to write");
    if (!mpOutput)
        throw QotStorageError("no package was written for " + std::string(aPath.toUtf8().view()));
    const QfxItemSet* pSet = mrMedium.GetItemSet();
    const auto* pGiven = pSet ? pSet->GetItem<QfxStringItem>(qfxapp::SID_PASSWORD, false) : nullptr;
    // A password item on the medium decides even when its string is empty; rPassword counts only
    // when there is no such item.
    const rtl::OUString aPassword = pGiven ? pGiven->GetValue() : rPassword;
    if (!aPassword.isEmpty())
        mpOutput->EncryptStreams(aPassword);
    mpOutput->SaveToFile(aPath);
}

rtl::OUString FilterMedium::GetBaseURL(bool /*bForSaving*/) const
{
    return mrMedium.GetURLObject().GetMainURL();
}

} // namespace qd

QdFilter::QdFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell, bool bShowProgress)
    : mrMedium(rMedium), mrDocShell(rDocShell), mpDoc(rDocShell.GetDoc()),
      mbIsDraw(rDocShell.GetDocumentType() == DOCUMENT_TYPE_DRAW), mbShowProgress(bShowProgress)
{
}

QdFilter::~QdFilter()
{
    mxStatusIndicator.clear();
}

void QdFilter::FetchStatusIndicator()
{
    const QfxItemSet* pSet = mrMedium.GetMedium().GetItemSet();
    if (!pSet)
        return;
    const auto* pItem = pSet->GetItem<QfxUnoAnyItem>(QID_PROGRESS_STATUSBAR_CONTROL, false);
    if (!pItem)
        return;
    com::tav::quor::orv::Reference<task::XStatusIndicator> xIndicator;
    // The extraction fails when the item holds something other than a status indicator; the member
    // then keeps its former value.
    if (pItem->GetValue() >>= xIndicator)
        mxStatusIndicator = xIndicator;
}

rtl::OUString QdFilter::BuildLibraryFileName(const rtl::OUString& rLibName)
{
    // The office names its filter libraries "?mi.DLL"; here they are shared objects.
    const rtl::OUString aTemplate(u"lib?mi.so");
    // The text before and after the question mark is kept, so the name "abc" gives "libabcmi.so".
    const sal_Int32 nPos = aTemplate.indexOf('?');
    return aTemplate.copy(0, nPos) + rLibName + aTemplate.copy(nPos + 1);
}

void QdFilter::SetMasterBackgroundColor(sal_uInt32 nRgb, QdPage* pMaster)
{
    if (!pMaster)
        pMaster = mpDoc ? mpDoc->GetMasterQdPage(0, PK_STANDARD) : nullptr;
    QdrObject* pBackground = pMaster ? pMaster->GetPresObj(PRESOBJ_BACKGROUND, 1) : nullptr;
    if (!pBackground)
        return;
    QfxItemSet aSet(mpDoc->GetItemPool(), {XATTR_FILL_FIRST, XATTR_FILL_LAST});
    // The casts keep the low byte of each shift: 0x336699 gives red 0x33, green 0x66 and blue
    // 0x99.
    aSet.Put(XFillColorItem(rtl::OUString(),
                            Color(sal_uInt8(nRgb >> 16), sal_uInt8(nRgb >> 8), sal_uInt8(nRgb))));
    // The colour alone would not show on a background whose fill style is none or a gradient, so
    // the style is set with it.
    aSet.Put(XFillStyleItem(XFILL_SOLID));
    pBackground->SetMergedItemSetAndBroadcast(aSet);
}

std::unique_ptr<osl::Module> QdFilter::LoadFilterLibrary(const rtl::OUString& rLibName)
{
    const rtl::OUString aModulePath = QvtPathOptions().GetVariable(rtl::OUString(u"progpath"));
    rtl::OUString aURL;
    if (osl::FileBase::getFileURLFromSystemPath(aModulePath, aURL) != osl::FileBase::E_None)
        aURL = aModulePath;
    aURL += "/" + BuildLibraryFileName(rLibName);
    rtl::OUString aSystemPath;
    if (osl::FileBase::getSystemPathFromFileURL(aURL, aSystemPath) != osl::FileBase::E_None)
        aSystemPath = aURL;
    auto pModule = std::make_unique<osl::Module>();
    // The caller owns the module and must keep it while using the library's symbols, because
    // destroying it unloads the library.
    if (!pModule->load(aSystemPath, 0))
        return nullptr;
    return pModule;
}
