// The versions of a document in its package, and the dialog of File ▸ Versions. The list is
// "VersionList.xml" at the package's root; each version is a stream of the storage "Versions"
// holding the whole package of the document as it was when the version was saved.
#include <docshell/versions.hxx>
#include <docshell/drawdocshell.hxx>

#include <appframe/app.hxx>
#include <appframe/docfile.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/useroptions.hxx>
#include <storagekit/packagexml.hxx>
#include <storagekit/zipstorage.hxx>

#include <osl/file.h>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace qd
{
namespace
{
// Keeps earlier states of a document inside its own package and lets the user save, open, show and
// delete them in a dialog. Reading turns the list and its streams into a vector of versions, each
// with its whole package in memory; writing replaces both from such a vector. The dialog works on
// the shell's vector, and a row's position is the index into it, so the list is filled again after
// a save or a delete. Saving and opening a version both pass through a temporary file, because the
// shell saves to a path and loads from a medium.
constexpr char LIST_STREAM[] = "VersionList.xml";
constexpr char VERSIONS_STORAGE[] = "Versions";
// WriteVersions spells this namespace and the next one out again in its XML text. They must stay
// equal, or isEntry and attribute no longer find what was written.
constexpr char LIST_NS[] = "http://openoffice.org/2001/versions";
constexpr char DC_NS[] = "http://purl.org/dc/elements/1.1/";
constexpr long VERSIONS_WIDTH = 460;
constexpr long VERSIONS_ROW = 26;
constexpr long VERSIONS_LIST_HEIGHT = 160;

std::string utf8(const rtl::OUString& r)
{
    return std::string(r.toUtf8().getStr());
}

// Makes text fit for a double-quoted XML attribute in one pass, so the ampersands it adds are not
// escaped again: R&D becomes R&amp;D. Going byte by byte is enough, since the bytes of a multibyte
// UTF-8 character never equal these ASCII characters.
std::string escaped(const rtl::OUString& r)
{
    std::string aOut;
    for (char c : utf8(r))
        switch (c)
        {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        // An XML parser turns a raw line break in an attribute into a space; the character
        // reference keeps a comment's lines apart when it is read back.
        case '\n':
            aOut += "&#10;";
            break;
        default:
            aOut += c;
        }
    return aOut;
}

// A missing attribute gives an empty string. libxml2 returns an allocated copy, which has to be
// freed once it is converted.
rtl::OUString attribute(const xmlNode* pNode, const char* pName, const char* pNs)
{
    xmlChar* p = xmlGetNsProp(pNode, reinterpret_cast<const xmlChar*>(pName),
                              reinterpret_cast<const xmlChar*>(pNs));
    const rtl::OUString a =
        p ? rtl::OUString::fromUtf8(reinterpret_cast<const char*>(p)) : rtl::OUString();
    xmlFree(p);
    return a;
}

// Rejects the whitespace text nodes between the entries and elements without a namespace before
// href is read. The prefix doesn't matter, only the namespace it stands for.
bool isEntry(const xmlNode* p)
{
    return p->type == XML_ELEMENT_NODE && p->ns &&
           std::strcmp(reinterpret_cast<const char*>(p->ns->href), LIST_NS) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(p->name), "version-entry") == 0;
}

// A version's line in the list: date and time, author, comment.
rtl::OUString lineOf(const DocumentVersion& r)
{
    // nowIso writes 19 characters; the first 16 are ten for the day, a blank and five for hours
    // and minutes, so the cut drops the seconds. A shorter stamp stays whole.
    rtl::OUString aDate = r.aDate.replace('T', ' ');
    if (aDate.getLength() > 16)
        aDate = aDate.copy(0, 16);
    rtl::OUString aComment = r.aComment.replace('\n', ' ');
    return aDate + u"  " + r.aAuthor + u"  " + aComment;
}
} // namespace

// Returns the versions in the order of the list, and nothing when the list or the storage is
// absent. An error on the way discards the entries already read too, so the caller gets the full
// result or none.
std::vector<DocumentVersion> ReadVersions(const QotZipStorage& rPackage)
{
    std::vector<DocumentVersion> aVersions;
    // The storage's element calls are not const, though this function opens elements for reading
    // only.
    auto& rStorage = const_cast<QotZipStorage&>(rPackage);
    if (!rStorage.IsStreamElement(rtl::OUString::fromUtf8(LIST_STREAM)) ||
        !rStorage.IsStorageElement(rtl::OUString::fromUtf8(VERSIONS_STORAGE)))
        return aVersions;
    try
    {
        const QotZipStream* pList =
            rStorage.OpenStreamElement(rtl::OUString::fromUtf8(LIST_STREAM), QotElementMode::READ);
        QotZipStorage* pStore = rStorage.OpenStorageElement(
            rtl::OUString::fromUtf8(VERSIONS_STORAGE), QotElementMode::READ);
        const storagekit::PackageXml<QotPackageError> aXml(pList->GetData(), LIST_STREAM);
        for (const xmlNode* p = aXml.root() ? aXml.root()->children : nullptr; p; p = p->next)
        {
            if (!isEntry(p))
                continue;
            DocumentVersion aVersion;
            // The title is also the name of the version's stream in the storage, so it ties the
            // entry to its package.
            aVersion.aName = attribute(p, "title", LIST_NS);
            aVersion.aComment = attribute(p, "comment", LIST_NS);
            aVersion.aAuthor = attribute(p, "creator", LIST_NS);
            aVersion.aDate = attribute(p, "creation-date", DC_NS);
            if (aVersion.aName.isEmpty() || !pStore->IsStreamElement(aVersion.aName))
                continue; // listed but not kept: nothing to open
            aVersion.aPackage =
                pStore->OpenStreamElement(aVersion.aName, QotElementMode::READ)->GetData();
            aVersions.push_back(std::move(aVersion));
        }
    }
    catch (const QotPackageError& e)
    {
        // The document itself is sound; only its versions are lost to it.
        osl::log(osl::LogLevel::Warning, "qd", "the versions cannot be read: %s", e.what());
        aVersions.clear();
    }
    return aVersions;
}

// Opens the package by path for this one read and closes it on return. Streams are decrypted
// before ReadVersions looks at them, and a package error here gives an empty list rather than a
// failed load.
std::vector<DocumentVersion> ReadPackageVersions(const rtl::OUString& rSystemPath,
                                                 const rtl::OUString& rPassword)
{
    try
    {
        const std::unique_ptr<QotZipStorage> pPackage =
            QotZipStorage::OpenFile(rSystemPath, QotElementMode::READ);
        if (pPackage->HasEncryptedStreams())
            pPackage->DecryptStreams(rPassword);
        return ReadVersions(*pPackage);
    }
    catch (const QotPackageError& e)
    {
        // The document was read; only its versions are lost to it.
        osl::log(osl::LogLevel::Warning, "qd", "the versions cannot be read: %s", e.what());
        return {};
    }
}

// Replaces whatever versions the package holds with the given ones. The old list and storage go
// first, so a deleted version leaves no stream behind, and an empty vector leaves neither element
// in the package.
void WriteVersions(const std::vector<DocumentVersion>& rVersions, QotZipStorage& rPackage)
{
    const rtl::OUString aList = rtl::OUString::fromUtf8(LIST_STREAM);
    const rtl::OUString aStore = rtl::OUString::fromUtf8(VERSIONS_STORAGE);
    if (rPackage.HasByName(aList))
        rPackage.RemoveElement(aList);
    if (rPackage.HasByName(aStore))
        rPackage.RemoveElement(aStore);
    if (rVersions.empty())
        return;
    std::string aXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<VL:version-list xmlns:VL=\"http://openoffice.org/2001/versions\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    QotZipStorage* pStore = rPackage.OpenStorageElement(aStore, QotElementMode::READWRITE);
    for (const DocumentVersion& r : rVersions)
    {
        // The name is written as the title and used again below as the stream name; ReadVersions
        // skips an entry whose two names differ.
        aXml.append(" <VL:version-entry VL:title=\"").append(escaped(r.aName));
        aXml.append("\" VL:comment=\"").append(escaped(r.aComment));
        aXml.append("\" VL:creator=\"").append(escaped(r.aAuthor));
        aXml.append("\" dc:creation-date=\"").append(escaped(r.aDate)).append("\"/>\n");
        QotZipStream* pStream = pStore->OpenStreamElement(r.aName, QotElementMode::READWRITE |
                                                                       QotElementMode::TRUNCATE);
        pStream->Write(r.aPackage.data(), r.aPackage.size());
        // A package does not shrink.
        pStream->SetCompressed(false);
    }
    aXml += "</VL:version-list>\n";
    QotZipStream* pList =
        rPackage.OpenStreamElement(aList, QotElementMode::READWRITE | QotElementMode::TRUNCATE);
    pList->Write(aXml.data(), aXml.size());
    pList->SetMediaType(u"text/xml");
}

VersionsDialog::VersionsDialog(::Window* pParent, DrawDocShell& rShell)
    : ModalDialog(pParent), mrShell(rShell), maList(this, WB_BORDER | WB_TABSTOP), maSave(this),
      maOpen(this), maShow(this), maDelete(this), maClose(this)
{
    // Titled as its menu item (over the document's window).
    SetText(u"Versions");
    // The height is 160 + 3 * 26 + 24 = 262 pixels: the list, the row of four buttons and the row
    // with Close, with the gaps between them.
    SetSizePixel(Size(VERSIONS_WIDTH, VERSIONS_LIST_HEIGHT + 3 * VERSIONS_ROW + 24));
    maList.SetId(LB_VERSIONS);
    maList.SetPosSizePixel(Point(8, 8), Size(VERSIONS_WIDTH - 16, VERSIONS_LIST_HEIGHT));
    maList.SetSelectHdl(Link(this, &VersionsDialog::SelectHdl));
    // One row per button keeps its id, text and handler together. The handlers are static
    // functions, and Link hands them the dialog as pThis.
    const struct
    {
        PushButton* pButton;
        sal_uInt16 nId;
        const char16_t* pText;
        PSTUB pHdl;
    } aButtons[] = {{&maSave, BTN_SAVE, u"~Save New Version...", &VersionsDialog::SaveHdl},
                    {&maOpen, BTN_OPEN, u"~Open", &VersionsDialog::OpenHdl},
                    {&maShow, BTN_SHOW, u"Sho~w...", &VersionsDialog::ShowHdl},
                    {&maDelete, BTN_DELETE, u"~Delete", &VersionsDialog::DeleteHdl}};
    long nX = 8;
    const long nY = 16 + VERSIONS_LIST_HEIGHT;
    for (const auto& r : aButtons)
    {
        // The wider first button makes the row start at 8, 164, 250 and 336; the last one ends at
        // 416, inside the width of 460.
        const long nWidth = r.nId == BTN_SAVE ? 150 : 80;
        r.pButton->SetId(r.nId);
        r.pButton->SetText(rtl::OUString(r.pText));
        r.pButton->SetPosSizePixel(Point(nX, nY), Size(nWidth, VERSIONS_ROW - 2));
        r.pButton->SetClickHdl(Link(this, r.pHdl));
        r.pButton->Show();
        nX += nWidth + 6;
    }
    maClose.SetId(BTN_CLOSE);
    maClose.SetText(u"Close");
    maClose.SetPosSizePixel(Point(VERSIONS_WIDTH - 88, nY + VERSIONS_ROW + 8),
                            Size(80, VERSIONS_ROW - 2));
    maClose.Show();
    maList.Show();
    // Comes last because it fills the list and switches the buttons set up above.
    Fill();
}

// Rebuilds the rows from the shell's versions in the same order, which Selected relies on. The
// last row is selected, which after a successful save is the new version, as SaveVersion appends.
void VersionsDialog::Fill()
{
    maList.Clear();
    for (const DocumentVersion& r : mrShell.GetVersions())
        maList.InsertEntry(lineOf(r));
    if (maList.GetEntryCount())
        maList.SelectEntryPos(maList.GetEntryCount() - 1);
    Enable();
}

// Has to run whenever the selection or the list changes. A read-only document still lets its
// versions be opened and shown, but not saved or deleted.
void VersionsDialog::Enable()
{
    const bool bSelected = Selected() != nullptr;
    maOpen.Enable(bSelected);
    maShow.Enable(bSelected);
    maDelete.Enable(bSelected && !mrShell.IsReadOnly());
    maSave.Enable(!mrShell.IsReadOnly());
}

// The range check turns a position without a version into null. The pointer leads into the shell's
// vector, so it must not be used after a version is added or deleted.
const DocumentVersion* VersionsDialog::Selected() const
{
    const sal_uInt16 nPos = maList.GetSelectEntryPos();
    const std::vector<DocumentVersion>& rVersions = mrShell.GetVersions();
    return nPos < rVersions.size() ? &rVersions[nPos] : nullptr;
}

long VersionsDialog::SelectHdl(void* pThis, void*)
{
    static_cast<VersionsDialog*>(pThis)->Enable();
    return 0;
}

// Cancelling the comment changes nothing. The list is filled again after a failure as well, so it
// shows what the shell really holds.
long VersionsDialog::SaveHdl(void* pThis, void*)
{
    auto& rSelf = *static_cast<VersionsDialog*>(pThis);
    rtl::OUString aComment;
    if (!AskVersionComment(&rSelf, aComment))
        return 0;
    if (!rSelf.mrShell.SaveVersion(aComment))
        ErrorBox(&rSelf, WB_OK,
                 u"The version could not be saved: " + rSelf.mrShell.GetSaveFailure())
            .Execute();
    rSelf.Fill();
    return 0;
}

// The dialog closes only when the version has opened; after an error it stays, so another one can
// be chosen.
long VersionsDialog::OpenHdl(void* pThis, void*)
{
    auto& rSelf = *static_cast<VersionsDialog*>(pThis);
    const DocumentVersion* pVersion = rSelf.Selected();
    if (!pVersion)
        return 0;
    if (!rSelf.mrShell.OpenVersion(*pVersion))
    {
        ErrorBox(&rSelf, WB_OK, rtl::OUString(u"The version could not be opened.")).Execute();
        return 0;
    }
    rSelf.EndDialog(RET_OK);
    return 0;
}

// Shows the comment with its line breaks, which the row in the list replaces by blanks.
long VersionsDialog::ShowHdl(void* pThis, void*)
{
    auto& rSelf = *static_cast<VersionsDialog*>(pThis);
    if (const DocumentVersion* pVersion = rSelf.Selected())
        InfoBox(&rSelf, lineOf(*pVersion).copy(0, 16) + u", " + pVersion->aAuthor + u"\n\n" +
                            pVersion->aComment)
            .Execute();
    return 0;
}

// Needs no check of its own for a missing selection, since DeleteVersion ignores a position past
// the end.
long VersionsDialog::DeleteHdl(void* pThis, void*)
{
    auto& rSelf = *static_cast<VersionsDialog*>(pThis);
    const sal_uInt16 nPos = rSelf.maList.GetSelectEntryPos();
    rSelf.mrShell.DeleteVersion(nPos);
    rSelf.Fill();
    return 0;
}

// Sets rComment only on OK and leaves it untouched on cancel. An empty comment confirmed with OK
// counts as an answer and returns true.
bool AskVersionComment(::Window* pParent, rtl::OUString& rComment)
{
    ModalDialog aDialog(pParent);
    aDialog.SetText(u"Insert Version Comment");
    aDialog.SetSizePixel(Size(VERSIONS_WIDTH, 5 * VERSIONS_ROW + 16));
    MultiLineEdit aEdit(&aDialog, WB_BORDER | WB_TABSTOP);
    aEdit.SetId(1);
    aEdit.SetPosSizePixel(Point(8, 8), Size(VERSIONS_WIDTH - 16, 3 * VERSIONS_ROW));
    OKButton aOK(&aDialog);
    aOK.SetPosSizePixel(Point(VERSIONS_WIDTH - 176, 16 + 3 * VERSIONS_ROW),
                        Size(80, VERSIONS_ROW - 2));
    CancelButton aCancel(&aDialog);
    aCancel.SetPosSizePixel(Point(VERSIONS_WIDTH - 88, 16 + 3 * VERSIONS_ROW),
                            Size(80, VERSIONS_ROW - 2));
    for (::Window* p : std::initializer_list<::Window*>{&aEdit, &aOK, &aCancel})
        p->Show();
    aEdit.GrabFocus();
    if (aDialog.Execute() != RET_OK)
        return false;
    rComment = aEdit.GetText();
    return true;
}
} // namespace qd

namespace qd
{
namespace
{
// A file of its own below the temporary folder for the package bytes; removed with it.
struct TemporaryPackage
{
    // mkdtemp fills in the X characters in place and creates the folder. On failure maDir stays
    // empty, which users must test before they call Path.
    TemporaryPackage()
    {
        char aTemplate[] = "/tmp/qdversionXXXXXX";
        if (const char* pDir = ::mkdtemp(aTemplate))
            maDir = pDir;
    }
    ~TemporaryPackage()
    {
        if (!maDir.empty())
        {
            std::error_code aError; // a leftover in the temporary folder harms nothing
            std::filesystem::remove_all(maDir, aError);
        }
    }
    rtl::OUString Path() const { return rtl::OUString::fromUtf8(maDir + "/version.odp"); }
    std::string maDir;
};

// Local time without a zone, in the form lineOf shortens for the list. The 19 characters and the
// terminating null fit the buffer.
rtl::OUString nowIso()
{
    const std::time_t nNow = std::time(nullptr);
    std::tm aTm{};
    localtime_r(&nNow, &aTm);
    char aBuf[32];
    std::strftime(aBuf, sizeof aBuf, "%Y-%m-%dT%H:%M:%S", &aTm);
    return rtl::OUString::fromUtf8(aBuf);
}
} // namespace

// Saves the document to a temporary package, takes its bytes into a new version, then writes the
// document itself so that the version lands in its file. A false return leaves the list of
// versions as it was.
bool DrawDocShell::SaveVersion(const rtl::OUString& rComment)
{
    TemporaryPackage aTemp;
    if (aTemp.maDir.empty())
    {
        maSaveFailure = u"no temporary folder for the version";
        return false;
    }
    // The version is the document's own package as it is now, without the versions.
    mbMakingVersion = true;
    // The flag is set for this save alone and cleared before the result is checked, so a failure
    // does not leave it on for the next save.
    const bool bMade = SaveDocumentTo(aTemp.Path(), rtl::OUString(), false, {});
    mbMakingVersion = false;
    if (!bMade)
        return false;
    std::vector<sal_uInt8> aBytes;
    if (osl::readFileBytes(utf8(aTemp.Path()), aBytes, std::size_t(1) << 30).eError !=
        osl::FileReadError::None)
    {
        maSaveFailure = u"the version could not be read back";
        return false;
    }
    // The new number is one above the highest in use: with Version1 and Version3 it is 4, so the
    // gap is not filled. Names are stream names in the package and must not repeat. Names with
    // another beginning don't count, and copy(7) skips the word Version.
    sal_Int32 nLast = 0;
    for (const DocumentVersion& r : maVersions)
        if (r.aName.startsWith(u"Version"))
            nLast = std::max(nLast, r.aName.copy(7).toInt32());
    maVersions.push_back({u"Version" + rtl::OUString::number(nLast + 1), rComment,
                          QvtUserOptions().GetFullName(), nowIso(), std::move(aBytes)});
    rtl::OUString aPath;
    // Without a local file to write to, the version exists only in memory. The document is marked
    // modified, and this still counts as success.
    if (!maOrigURL.startsWith(u"file:") ||
        osl::FileBase::getSystemPathFromFileURL(maOrigURL, aPath) != osl::FileBase::E_None)
    {
        SetModified(true);
        return true;
    }
    // The graphics stay loaded while the document writes itself.
    const sal_uInt32 nSwap = mpDoc->GetSwapGraphicsMode();
    mpDoc->SetSwapGraphicsMode(1);
    const bool bSaved = SaveDocumentTo(aPath, rtl::OUString(), true, {});
    // The earlier mode comes back before the result is looked at, so it is restored after a failed
    // save too.
    mpDoc->SetSwapGraphicsMode(nSwap);
    // Takes back the version just appended, because the file did not receive it.
    if (!bSaved)
        maVersions.pop_back();
    return bSaved;
}

// Writes the version's bytes to a temporary file and loads them into a new shell of the same
// document type, leaving this document untouched.
bool DrawDocShell::OpenVersion(const DocumentVersion& rVersion)
{
    // Declared before the medium, so the folder is removed only after the medium is destroyed.
    TemporaryPackage aTemp;
    if (aTemp.maDir.empty() ||
        osl_replaceFileContents(utf8(aTemp.Path()).c_str(), rVersion.aPackage.data(),
                                rVersion.aPackage.size()) != 0)
        return false;
    auto pShell = std::make_unique<DrawDocShell>(0, false, GetDocumentType());
    auto* pSet = new QfxAllItemSet(pShell->GetDoc()->GetItemPool());
    // The document's password travels with the medium as an item for the load.
    if (!maPassword.isEmpty())
        pSet->Put(QfxStringItem(qfxapp::SID_PASSWORD, maPassword));
    QfxMedium aMedium(aTemp.Path(), STREAM_STD_READ, false, nullptr, pSet);
    if (!pShell->Load(aMedium))
        return false;
    // An old state to look at: saving it would overwrite the document with it.
    pShell->SetReadOnly(true);
    // Version2 of a document named Talk appears as "Talk (Version2)", which tells the two windows
    // apart.
    pShell->SetName(GetName() + u" (" + rVersion.aName + u")");
    pShell->SetModified(false);
    // The frame call takes over the shell. On the earlier returns the unique pointer still owns it
    // and deletes it.
    return QfxViewFrame::CreateViewFrame(std::move(pShell), 0, false) != nullptr;
}

// Removes the version from memory only and marks the document modified; no file is written here.
// Later versions move up one index, so positions and pointers taken before the call no longer
// hold.
void DrawDocShell::DeleteVersion(size_t nPos)
{
    if (nPos >= maVersions.size())
        return;
    maVersions.erase(maVersions.begin() + std::ptrdiff_t(nPos));
    SetModified(true);
}
} // namespace qd
