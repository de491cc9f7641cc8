// The dialog that chooses the folder of the database document a new form or report goes into and
// its name: it browses the folders, makes new ones and asks before a document is replaced.

#pragma once

#include <misc/objectnamecheck.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <basetools/link.hxx>
#include <guikit/treelist.hxx>

#include <memory>

namespace dataaccess
{
class DocumentDefinitions;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

/** A name for a new or renamed element of one folder: a name at all, and not taken there. */
class FolderNameCheck : public IObjectNameCheck
{
public:
    FolderNameCheck(const dataaccess::DocumentDefinitions& rTree, rtl::OUString aFolder,
                    rtl::OUString aOwnName);
    bool validateName(const rtl::OUString& rName, dbtools::SQLExceptionInfo& rError) const override;

private:
    const dataaccess::DocumentDefinitions& m_rTree;
    rtl::OUString m_aFolder;
    rtl::OUString m_aOwnName;
};

class OCollectionView : public ModalDialog
{
public:
    /** rTree is the forms container when bForms, else the reports container; rFolder a folder
        path in it ("" for the container itself) to start in. Folders made here stay in the
        tree whether or not the dialog is saved. */
    OCollectionView(Window* pParent, dataaccess::DocumentDefinitions& rTree, bool bForms,
                    const rtl::OUString& rFolder, const rtl::OUString& rDefaultName,
                    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OCollectionView() override;

    /** The folder path shown when the dialog ended ("" for the container). */
    const rtl::OUString& selectedFolder() const { return m_aFolder; }
    /** After a save the name alone, without any folder part. */
    rtl::OUString chosenName() const;
    /** Whether a folder was made while the dialog ran. */
    bool foldersCreated() const { return m_bFoldersCreated; }
    /** The path the identifier of the current folder shows: "/" for the container. */
    rtl::OUString currentPath() const;

    FixedText& pathText() const { return *m_pPath; }
    PushButton& newFolderButton() const { return *m_pNewFolder; }
    PushButton& upButton() const { return *m_pUp; }
    QvTreeListBox& contentView() const { return *m_pView; }
    Edit& nameEdit() const { return *m_pName; }
    PushButton& saveButton() const { return *m_pSave; }

private:
    DECL_LINK(OnEntryOpened, void*);
    DECL_LINK(OnFolderUp, void*);
    DECL_LINK(OnNewFolder, void*);
    DECL_LINK(OnSave, void*);

    void placeControls();
    void showFolder(const rtl::OUString& rFolder);
    /** Makes the folder path rRelative below the current folder current; false if none. */
    bool enterFolder(const rtl::OUString& rRelative);
    bool isFolder(const rtl::OUString& rPath) const;

    dataaccess::DocumentDefinitions& m_rTree;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    rtl::OUString m_aFolder;
    bool m_bForms;
    bool m_bFoldersCreated = false;
    std::unique_ptr<FixedText> m_pPath;
    std::unique_ptr<PushButton> m_pNewFolder;
    std::unique_ptr<PushButton> m_pUp;
    std::unique_ptr<QvTreeListBox> m_pView;
    std::unique_ptr<FixedText> m_pNameLabel;
    std::unique_ptr<Edit> m_pName;
    std::unique_ptr<FixedLine> m_pLine;
    std::unique_ptr<PushButton> m_pSave;
    std::unique_ptr<CancelButton> m_pCancel;
    std::unique_ptr<HelpButton> m_pHelp;
};

} // namespace dared
