// The template scanner: walks the office's template folders in steps and collects the
// presentation templates in them, folder by folder, in the folders' order of priority.
#pragma once

#include <tools/asynchronoustask.hxx>

#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/ucb/XCommandEnvironment.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <ucbhelper/content.hxx>

#include <memory>
#include <vector>

namespace qd
{
/** One template document. */
class TemplateEntry
{
public:
    TemplateEntry(const rtl::OUString& rsTitle, const rtl::OUString& rsPath)
        : msTitle(rsTitle), msPath(rsPath)
    {
    }
    rtl::OUString msTitle; // the title the document gives itself, else its file name
    rtl::OUString msPath;  // its "TargetURL", where it is loaded from
};

/** One scanned template folder and the entries found in it, in the order found. */
class TemplateDir
{
public:
    TemplateDir(const rtl::OUString& rsTitle, const rtl::OUString& rsUrl)
        : msTitle(rsTitle), msUrl(rsUrl)
    {
    }
    ~TemplateDir();
    rtl::OUString msTitle;
    rtl::OUString msUrl;
    std::vector<TemplateEntry*> maEntries; // owned
};

class TemplateScanner : public tools::AsynchronousTask
{
public:
    enum State
    {
        INITIALIZE_SCANNING,
        INITIALIZE_FOLDER_SCANNING,
        GATHER_FOLDER_LIST,
        SCAN_FOLDER,
        INITIALIZE_ENTRY_SCANNING,
        SCAN_ENTRY,
        DONE,
        ERROR
    };

    TemplateScanner();
    ~TemplateScanner() override;

    /** One bounded step of the scan; in DONE and ERROR it only releases the scan's resources. */
    void RunNextStep() override;
    bool HasNextStep() override;
    /** The whole scan in one call. */
    void Scan();

    /** The finished folders with at least one entry. A caller may take a folder over by
        setting its slot to null. */
    std::vector<TemplateDir*>& GetFolderList() { return maFolderList; }
    /** The entry added most recently; a step that adds none keeps it. Null before the first
        entry and after the scan ended. */
    const TemplateEntry* GetLastAddedEntry() const { return mpLastAddedEntry; }
    State GetState() const { return meState; }

    /** The folder's scanning priority from its URL alone: smaller is earlier. */
    static sal_Int32 ClassifyFolder(const rtl::OUString& rsTitle, const rtl::OUString& rsUrl);

private:
    struct FolderCandidate;
    struct FolderCandidates;

    State GetTemplateRoot();
    State InitializeFolderScanning();
    State GatherFolderList();
    State ScanFolder();
    State InitializeEntryScanning();
    State ScanEntry();
    void ReleaseResources();

    State meState = INITIALIZE_SCANNING;
    ucbhelper::Content maFolderContent;
    TemplateDir* mpTemplateDirectory = nullptr;
    std::vector<TemplateDir*> maFolderList;
    TemplateEntry* mpLastAddedEntry = nullptr;
    std::unique_ptr<FolderCandidates> mpFolderDescriptors;
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent> mxTemplateRoot;
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XCommandEnvironment> mxFolderEnvironment;
    com::tav::quor::orv::Reference<com::tav::quor::ucb::XCommandEnvironment> mxEntryEnvironment;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> mxFolderResultSet;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XResultSet> mxEntryResultSet;
};
} // namespace qd
