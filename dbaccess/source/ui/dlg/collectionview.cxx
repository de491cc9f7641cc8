// The folder and name chooser of new forms and reports: the folders of one container of the
// database document, a new folder, one folder up, and the save with its folder part and its
// question before a document is replaced.
#include <dlg/collectionview.hxx>
#include <dlg/saveas.hxx>
#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/documentdefinitions.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <guikit/msgbox.hxx>

namespace dared
{

namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using dataaccess::DocumentDefinitions;
using rtl::OUString;

namespace
{
// Lets the user browse the folders of a document tree, add folders and settle on a folder and name
// for a new document. The current folder is held in m_aFolder as a path without a leading slash,
// empty for the container itself, and showFolder is where it changes together with the list, the
// path text and the Up button. OnSave resolves a typed path against that folder, walks there
// through enterFolder, and goes back to the starting folder if the save stops. On success the
// dialog closes with the folder and the bare name left for the caller; the document itself is not
// stored here.
enum ChooserString : sal_uInt32
{
    CHOOSER_STR_ALREADYEXISTOVERWRITE = 19282,
    CHOOSER_STR_FOLDER_MISSING = 19283,
    CHOOSER_STR_NAME_TAKEN = 19597,
    CHOOSER_STR_FOLDER_LABEL = 19599,
    CHOOSER_STR_FOLDER_NOT_REPLACED = 19601,
};

constexpr long CHOOSER_DIALOG_WIDTH = 420;
constexpr long CHOOSER_MARGIN = 6;
constexpr long CHOOSER_BUTTON_WIDTH = 80;
constexpr long CHOOSER_BUTTON_HEIGHT = 24;
constexpr long CHOOSER_FIELD_HEIGHT = 22;
// The button row above ends at 6 + 24 = 30, which leaves 4 pixels before the list.
constexpr long CHOOSER_VIEW_Y = 34;
constexpr long CHOOSER_VIEW_HEIGHT = 170;

void showChooserError(Window* pParent, const OUString& rMessage)
{
    ErrorBox aBox(pParent, WB_OK, rMessage);
    aBox.Execute();
}

// Wraps a plain message as an SQL exception with the general error state S1000, the form that
// validateName reports and ShowSQLError is given.
dbtools::SQLExceptionInfo errorOf(const OUString& rMessage)
{
    return dbtools::SQLExceptionInfo(orv::Any(
        qdbc::SQLException(rMessage, orv::Reference<orv::XInterface>(), u"S1000", 0, orv::Any())));
}
} // namespace

FolderNameCheck::FolderNameCheck(const DocumentDefinitions& rTree, OUString aFolder,
                                 OUString aOwnName)
    : m_rTree(rTree), m_aFolder(std::move(aFolder)), m_aOwnName(std::move(aOwnName))
{
}

// Checks the form of the name first, so the tree is asked just about valid names. The element's
// own name is exempt, because keeping it is no clash. rError is written on failure alone.
bool FolderNameCheck::validateName(const OUString& rName, dbtools::SQLExceptionInfo& rError) const
{
    OUString aWhy;
    if (!DocumentDefinitions::isValidName(rName))
        aWhy = u"\"" + rName + u"\" cannot be a name: it is empty or holds a \"/\".";
    else if (rName != m_aOwnName &&
             m_rTree.has(dataaccess::DocumentDefinitions::pathIn(m_aFolder, rName)))
        aWhy = ModuleResString(CHOOSER_STR_NAME_TAKEN).replaceAll(u"%1", rName);
    if (aWhy.isEmpty())
        return true;
    rError = errorOf(aWhy);
    return false;
}

OCollectionView::OCollectionView(Window* pParent, DocumentDefinitions& rTree, bool bForms,
                                 const OUString& rFolder, const OUString& rDefaultName,
                                 const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ModalDialog(pParent), m_rTree(rTree), m_xORB(xORB), m_bForms(bForms)
{
    // Must come before any ModuleResString call of the dialog; the destructor gives the
    // registration back.
    RegisterResourceModuleClient();
    SetText(u"Save As");
    // The name field comes first in the tab order: the dialog opens with the focus in it.
    m_pNameLabel = std::make_unique<FixedText>(this);
    m_pName = std::make_unique<Edit>(this, WB_TABSTOP | WB_BORDER);
    m_pPath = std::make_unique<FixedText>(this);
    m_pNewFolder = std::make_unique<PushButton>(this);
    m_pUp = std::make_unique<PushButton>(this);
    m_pView = std::make_unique<QvTreeListBox>(this);
    m_pLine = std::make_unique<FixedLine>(this);
    m_pSave = std::make_unique<PushButton>(this, WB_TABSTOP | WB_DEFBUTTON);
    m_pCancel = std::make_unique<CancelButton>(this);
    m_pHelp = std::make_unique<HelpButton>(this);
    m_pNewFolder->SetText(u"New Folder");
    m_pNewFolder->SetQuickHelpText(u"Create New Directory");
    m_pUp->SetText(u"Up");
    m_pUp->SetQuickHelpText(u"Up One Level");
    m_pNameLabel->SetText(u"File ~name:");
    m_pSave->SetText(u"~Save");
    placeControls();
    m_pView->SetDoubleClickHdl(LINK(this, OCollectionView, OnEntryOpened));
    m_pUp->SetClickHdl(LINK(this, OCollectionView, OnFolderUp));
    m_pNewFolder->SetClickHdl(LINK(this, OCollectionView, OnNewFolder));
    // The handlers and all controls are in place before the first showFolder, which writes to the
    // list, the path text and the Up button.
    m_pSave->SetClickHdl(LINK(this, OCollectionView, OnSave));
    // A start folder the tree does not hold shows the container.
    showFolder(isFolder(rFolder) ? rFolder : OUString());
    m_pName->SetText(rDefaultName);
    m_pName->GrabFocus();
}

// Deletes the controls by hand because members would otherwise go after this body, and so after
// the resource module has been revoked.
OCollectionView::~OCollectionView()
{
    m_pHelp.reset();
    m_pCancel.reset();
    m_pSave.reset();
    m_pLine.reset();
    m_pName.reset();
    m_pNameLabel.reset();
    m_pView.reset();
    m_pUp.reset();
    m_pNewFolder.reset();
    m_pPath.reset();
    RevokeResourceModuleClient();
}

// Lays out from top to bottom, with nY carrying the next free row. The name field lands at 34 +
// 170 + 6 = 210, the line at 238 and the buttons at 248, which makes the dialog 278 high.
void OCollectionView::placeControls()
{
    const long nRight = CHOOSER_DIALOG_WIDTH - CHOOSER_MARGIN;
    m_pUp->SetPosSizePixel(
        Point(nRight - 2 * CHOOSER_BUTTON_WIDTH - CHOOSER_MARGIN, CHOOSER_MARGIN),
        Size(CHOOSER_BUTTON_WIDTH, CHOOSER_BUTTON_HEIGHT));
    m_pNewFolder->SetPosSizePixel(Point(nRight - CHOOSER_BUTTON_WIDTH, CHOOSER_MARGIN),
                                  Size(CHOOSER_BUTTON_WIDTH, CHOOSER_BUTTON_HEIGHT));
    // The path text is 414 - 160 - 18 = 236 wide and ends at 242, one margin before the Up button
    // at 248.
    m_pPath->SetPosSizePixel(Point(CHOOSER_MARGIN, CHOOSER_MARGIN + 4),
                             Size(nRight - 2 * CHOOSER_BUTTON_WIDTH - 3 * CHOOSER_MARGIN, 16));
    m_pView->SetPosSizePixel(Point(CHOOSER_MARGIN, CHOOSER_VIEW_Y),
                             Size(nRight - CHOOSER_MARGIN, CHOOSER_VIEW_HEIGHT));
    long nY = CHOOSER_VIEW_Y + CHOOSER_VIEW_HEIGHT + CHOOSER_MARGIN;
    m_pNameLabel->SetPosSizePixel(Point(CHOOSER_MARGIN, nY + 3), Size(90, 16));
    m_pName->SetPosSizePixel(Point(CHOOSER_MARGIN + 96, nY),
                             Size(nRight - CHOOSER_MARGIN - 96, CHOOSER_FIELD_HEIGHT));
    nY += CHOOSER_FIELD_HEIGHT + CHOOSER_MARGIN;
    m_pLine->SetPosSizePixel(Point(CHOOSER_MARGIN, nY), Size(nRight - CHOOSER_MARGIN, 4));
    nY += 4 + CHOOSER_MARGIN;
    const std::initializer_list<PushButton*> aButtons{m_pSave.get(), m_pCancel.get(),
                                                      m_pHelp.get()};
    // The added margin makes up for the one counted after the last button: 414 - 3 * 86 + 6 = 162,
    // so the third button ends exactly at 414.
    long nX =
        nRight - long(aButtons.size()) * (CHOOSER_BUTTON_WIDTH + CHOOSER_MARGIN) + CHOOSER_MARGIN;
    for (PushButton* pButton : aButtons)
    {
        pButton->SetPosSizePixel(Point(nX, nY), Size(CHOOSER_BUTTON_WIDTH, CHOOSER_BUTTON_HEIGHT));
        nX += CHOOSER_BUTTON_WIDTH + CHOOSER_MARGIN;
    }
    // A control added to the dialog has to be listed here as well, or it is never shown.
    for (Window* pWindow : std::initializer_list<Window*>{
             m_pPath.get(), m_pUp.get(), m_pNewFolder.get(), m_pView.get(), m_pNameLabel.get(),
             m_pName.get(), m_pLine.get(), m_pSave.get(), m_pCancel.get(), m_pHelp.get()})
        pWindow->Show();
    SetOutputSizePixel(Size(CHOOSER_DIALOG_WIDTH, nY + CHOOSER_BUTTON_HEIGHT + CHOOSER_MARGIN));
}

// The empty path stands for the container and counts as a folder without a lookup. A path to a
// document, or to nothing, gives false.
bool OCollectionView::isFolder(const OUString& rPath) const
{
    if (rPath.isEmpty())
        return true;
    const dataaccess::DocumentDefinition* pElement = m_rTree.find(rPath);
    return pElement && pElement->IsFolder;
}

// For display: "/" at the top, "/Reports" for the folder "Reports".
OUString OCollectionView::currentPath() const
{
    return m_aFolder.isEmpty() ? OUString(u"/") : u"/" + m_aFolder;
}

// Returns the text as it stands in the field. It is sure to be free of a folder part only after
// OnSave has accepted it.
OUString OCollectionView::chosenName() const
{
    return m_pName->GetText();
}

// Expects an empty path or one that isFolder accepts, as it does not check: for an unknown path it
// would list the container's elements under that path. Also serves to refresh the current folder
// after a change.
void OCollectionView::showFolder(const OUString& rFolder)
{
    m_aFolder = rFolder;
    m_pView->Clear();
    const dataaccess::DocumentDefinition* pFolder =
        m_aFolder.isEmpty() ? nullptr : m_rTree.find(m_aFolder);
    // Refers into the tree, so the tree must not change while the list is being filled.
    const std::vector<dataaccess::DocumentDefinition>& rElements =
        pFolder ? pFolder->Children : m_rTree.elements();
    // Folders first, as a file view lists them.
    for (const bool bFolders : {true, false})
        for (const dataaccess::DocumentDefinition& rElement : rElements)
            if (rElement.IsFolder == bFolders)
                m_pView->SetEntryBold(m_pView->InsertEntry(rElement.Name), bFolders);
    m_pPath->SetText(currentPath());
    m_pUp->Enable(!m_aFolder.isEmpty());
}

// rRelative may span several levels, such as "Reports/2020". If it leads to no folder, the view
// and m_aFolder stay untouched.
bool OCollectionView::enterFolder(const OUString& rRelative)
{
    const OUString aPath = dataaccess::DocumentDefinitions::pathIn(m_aFolder, rRelative);
    if (!isFolder(aPath))
        return false;
    showFolder(aPath);
    return true;
}

IMPL_LINK_NOARG(OCollectionView, OnEntryOpened)
{
    QvLBoxEntry* pEntry = m_pView->FirstSelected();
    // The text is copied first, because entering a folder clears the list and the entry with it.
    // Opening a document's entry does nothing, as enterFolder refuses it.
    const OUString aName = pEntry ? pEntry->GetText() : OUString();
    if (!aName.isEmpty() && enterFolder(aName))
        return 1;
    return 0;
}

IMPL_LINK_NOARG(OCollectionView, OnFolderUp)
{
    if (!m_aFolder.isEmpty())
        showFolder(dataaccess::DocumentDefinitions::folderOf(m_aFolder));
    return 0;
}

IMPL_LINK_NOARG(OCollectionView, OnNewFolder)
{
    // Bound to the folder on show, with no own name to exempt, so the name dialog can reject a
    // taken name while it is still open.
    const FolderNameCheck aCheck(m_rTree, m_aFolder, OUString());
    OSaveAsDlg aAsk(this, m_xORB, OUString(), ModuleResString(CHOOSER_STR_FOLDER_LABEL), aCheck, 0);
    if (aAsk.Execute() != RET_OK)
        return 0;
    try
    {
        // The tree can still refuse the name after the check, hence the handlers below.
        m_rTree.insertFolder(m_aFolder, aAsk.GetName());
        // Reached only when the insert did not throw, so a failed attempt does not count as a
        // created folder.
        m_bFoldersCreated = true;
    }
    catch (const container::ElementExistException&)
    {
        ShowSQLError(
            errorOf(ModuleResString(CHOOSER_STR_NAME_TAKEN).replaceAll(u"%1", aAsk.GetName())),
            this);
    }
    catch (const lang::IllegalArgumentException& e)
    {
        ShowSQLError(errorOf(e.Message), this);
    }
    catch (const container::NoSuchElementException& e)
    {
        ShowSQLError(errorOf(e.Message), this);
    }
    // Rebuilds the list after success and failure alike, so it matches the tree.
    showFolder(m_aFolder);
    return 0;
}

// Accepts a bare name, a path relative to the folder on show, or one from the top with a leading
// slash. Each way out except the last leaves the dialog open.
IMPL_LINK_NOARG(OCollectionView, OnSave)
{
    const OUString aTyped = m_pName->GetText();
    if (aTyped.isEmpty())
        return 0;
    // A save that stops shows the folder it started in again, so the name as typed still means
    // what it meant.
    const OUString aStart = m_aFolder;
    auto stop = [&]
    {
        // Skips the rebuild when no folder was entered, which also keeps the list's selection.
        if (m_aFolder != aStart)
            showFolder(aStart);
        return 0;
    };
    OUString aName = aTyped;
    // The last slash splits folder from name: "Reports/Q1" gives "Reports" and "Q1". Without a
    // slash the result is -1 and the current folder is used.
    const sal_Int32 nSlash = aName.lastIndexOf('/');
    // For "/Q1" the folder part is empty, so the block below would not move to the top by itself.
    if (nSlash == 0)
        showFolder(OUString());
    if (nSlash >= 0)
    {
        OUString aFolderPart = aName.copy(0, nSlash);
        aName = aName.copy(nSlash + 1);
        // A leading slash was the way to the top, taken above.
        if (aFolderPart.startsWith(u"/"))
        {
            // For "/Reports/Q1" the part is "/Reports": going to the top first lets the remaining
            // "Reports" be resolved from there and not from the folder on show.
            showFolder(OUString());
            aFolderPart = aFolderPart.copy(1);
        }
        if (!aFolderPart.isEmpty() && !enterFolder(aFolderPart))
        {
            // Restores the view before the message appears; for "/Missing/Q1" the top is already
            // on show by then.
            stop();
            showChooserError(
                this,
                ModuleResString(CHOOSER_STR_FOLDER_MISSING).replaceAll(u"$path$", aFolderPart));
            return 0;
        }
    }
    // "Reports/" names no document.
    if (!DocumentDefinitions::isValidName(aName))
        return stop();
    if (const dataaccess::DocumentDefinition* pOld =
            m_rTree.find(dataaccess::DocumentDefinitions::pathIn(m_aFolder, aName)))
    {
        // A document never replaces a folder with everything in it.
        if (pOld->IsFolder)
        {
            stop();
            showChooserError(
                this,
                ModuleResString(CHOOSER_STR_FOLDER_NOT_REPLACED).replaceAll(u"$name$", aName));
            return 0;
        }
        // "No" is the default button, and any answer other than yes returns to the starting folder
        // with the typed text kept.
        QueryBox aQuestion(
            this, WB_YES_NO | WB_DEF_NO,
            ModuleResString(CHOOSER_STR_ALREADYEXISTOVERWRITE).replaceAll(u"$name$", aName));
        if (aQuestion.Execute() != RET_YES)
            return stop();
    }
    // Drops the folder part before closing, since m_aFolder now holds it: "/Reports/Q1" ends as
    // folder "Reports" and name "Q1". Left in the field, the part would reach the caller twice.
    m_pName->SetText(aName);
    EndDialog(RET_OK);
    return 0;
}

} // namespace dared
