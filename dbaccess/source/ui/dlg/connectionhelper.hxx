// The settings page base of every page that edits a data source's connection URL: the URL shown
// and read back as its kind wants it, the browse button of each kind, and the check of a typed
// file or folder when the URL field is left.

#pragma once

#include <dlg/adminpages.hxx>

#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <cppo/implbase.hxx>

#include <optional>
#include <set>

namespace qfx2
{
class FileDialogHelper;
}

namespace dared
{

class OConnectionHelper : public OGenericAdministrationPage
{
public:
    enum class PathState
    {
        Missing = 0,
        Exists = 1,
        Unknown = 2
    };
    /** What confirmFolder gives: the dialog results cancel, OK and retry. */
    enum FolderAnswer : short
    {
        FolderCancelled = RET_CANCEL,
        FolderAccepted = RET_OK,
        FolderGaveUp = RET_RETRY
    };
    /** Which entries listEntryTitles gives. */
    enum class EntryKind
    {
        Folders,
        Documents
    };

    OConnectionHelper(Window* pParent, const QfxItemSet& rSet);

    long PreNotify(NotifyEvent& rNEvt) override;

    /** Access files and spreadsheets: the URL names a file that must be there. */
    static bool isFileType(dataaccess::DATASOURCE_TYPE eType);
    /** dBASE and text: the URL names a folder that may be made. */
    static bool isFolderType(dataaccess::DATASOURCE_TYPE eType);

    /** The edit's text; a system path of a file kind as a file URL. */
    rtl::OUString readURL(bool bWithPrefix = false) const;
    /** The URL into the edit; a file URL of a file kind as a system path. */
    void showURL(const rtl::OUString& rURL, bool bWithPrefix = false);
    /** The check on leaving the URL field; false keeps the user there. */
    bool acceptTypedURL();
    FolderAnswer confirmFolder(const rtl::OUString& rURL);
    /** Makes the folder and the parents it lacks, nearest the existing parent first; false
        when none of its parents is there or one could not be made. */
    static bool makeFolderPath(const rtl::OUString& rURL);
    /** Whether the file or folder is there. The content broker reports what it cannot tell
        to an OFilePickerInteractionHandler over the office's interaction handler (made by
        xORB, none without): a missing object is only noted, other failures go on to the
        office's handler. A folder whose kind cannot be told is Unknown, a file Missing. */
    static PathState
    probePath(const rtl::OUString& rURL, bool bIsFile,
              const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB = {});

    /** The answer about a folder and, when it decides it, whether the page is complete. */
    struct FolderCheck
    {
        FolderAnswer eAnswer;
        std::optional<bool> oComplete;
    };
    /** An existing folder is accepted; a missing one is made on the user's yes (retried as
        the user wants), taken as typed on no. The boxes go on pBoxParent. */
    static FolderCheck
    checkFolder(Window* pBoxParent, const rtl::OUString& rURL,
                const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB = {});
    /** False, after saying so, when the file is not there. */
    static bool
    checkFile(Window* pBoxParent, const rtl::OUString& rURL,
              const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB = {});
    /** The titles in a folder, sorted; empty when it cannot be read. */
    static std::set<rtl::OUString> listEntryTitles(const rtl::OUString& rFolderURL,
                                                   EntryKind eKind);
    /** The Adabas databases: documents of the config root's "config" folder that have a
        folder of the same name in the work root's "wrk" folder. */
    static std::set<rtl::OUString> collectAdabasNames(const rtl::OUString& rConfigRoot,
                                                      const rtl::OUString& rWorkRoot);
    void pickFile(qfx2::FileDialogHelper& rDialog);
    /** What the browse button does for the page's kind. */
    void browse();

    OConnectionURLEdit& urlEdit() { return m_aConnectionURL; }
    PushButton& browseButton() { return m_aPB_Connection; }
    bool isPageComplete() const { return m_bPageComplete; }
    dataaccess::DATASOURCE_TYPE pageType() const { return m_eType; }

    /** Derived pages enable their test button; true when the page has what it needs. */
    virtual bool updateTestState() { return true; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;
    void collectValueControls(WrapperList& rList) override;
    void collectDisableOnlyControls(WrapperList& rList) override;
    /** The URL text changed by the user or by browsing. */
    virtual void urlModified() { notifyModified(); }

    FixedText m_aFT_Connection;
    OConnectionURLEdit m_aConnectionURL;
    PushButton m_aPB_Connection;
    dataaccess::DATASOURCE_TYPE m_eType = dataaccess::DST_UNKNOWN;
    dataaccess::ODsnTypeCollection* m_pCollection = nullptr;
    bool m_bPageComplete = false;

private:
    DECL_LINK(OnBrowseConnections, PushButton*);
    /** Sets what a browse chose as the URL; the page is complete then. */
    void takeChosenURL(const rtl::OUString& rURL);
    bool browseFolder();
    /** The ODBC data sources in the selection dialog; false when none was chosen. */
    bool chooseOdbcDataSource(rtl::OUString& rName);
    void browseAdabas();
    void browseProfiles();

    // Cleared while the page shows its own boxes and moves the focus back into the field.
    bool m_bUserGrabFocus = true;
};

/** The wizard's step of a file, a folder or a data source name: complete once something is
    entered; leaving it checks what was typed. */
class OConnectionTabPageSetup : public OConnectionHelper
{
public:
    OConnectionTabPageSetup(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    bool canLeavePage() override { return acceptTypedURL(); }
    /** The URL field hidden or holding something; the wizard's pages add what they need. */
    virtual bool completeness() const;
    FixedText& urlLabel() { return m_aFT_Connection; }

protected:
    void initControlsFromSet(const QfxItemSet& rSet, bool bSaveValue) override;

private:
    DECL_LINK(OnUrlModified, Edit*);
};

/** Whether the Java virtual machine the JDBC driver uses can load the class; false for an
    empty name, without a machine and on any failure. */
bool javaDriverClassExists(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                           const rtl::OUString& rClassName);
/** The box saying whether the driver class was found. */
void showDriverClassResult(Window* pParent, bool bFound);

/** The handler the path checks use: a missing object is noted, never shown. */
class OFilePickerInteractionHandler
    : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler>
{
public:
    explicit OFilePickerInteractionHandler(
        const orv::Reference<com::tav::quor::task::XInteractionHandler>& xMaster);

    void SAL_CALL
    handle(const orv::Reference<com::tav::quor::task::XInteractionRequest>& xRequest) override;
    bool reportedMissing() const { return m_bReportedMissing; }

private:
    orv::Reference<com::tav::quor::task::XInteractionHandler> m_xMaster;
    bool m_bReportedMissing = false;
};

} // namespace dared
