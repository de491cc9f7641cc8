// The insert-pages-and-objects dialog of the module's dialog library: what of a file goes into
// the document: of a document the slides chosen (all when none is, unless objects are) and
// its named objects chosen, as links or copies, and whether unused master pages go afterwards.
// For a text file it confirms the file.
#pragma once

#include <guikit/dialog.hxx>
#include <modulebase/qdabstdlg.hxx>

#include <vector>

class CheckBox;
class MultiListBox;
class QfxItemSet;

namespace qd
{
class QdInsertPagesObjsDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_FILE = 1,
        BTN_OK,
        BTN_CANCEL,
        LB_SLIDES,
        CBX_LINK,
        CBX_CHECK_MASTERS,
        LB_OBJECTS
    };

    /** pSlideNames, pObjectNames: the document's slides and named objects; null for a text
        file, which has nothing to choose. With a list maker the document's file (rFileName,
        its URL) is listed by the list it makes, its slides and shapes chosen there. */
    QdInsertPagesObjsDlg(Window* pParent, const std::vector<rtl::OUString>* pSlideNames,
                         const std::vector<rtl::OUString>* pObjectNames,
                         const rtl::OUString& rFileName,
                         QdFileContentsListMaker pListMaker = nullptr);

    void GetAttr(QfxItemSet&) const {}
    /** The slides chosen, in the document's order. */
    std::vector<rtl::OUString> GetChosenSlides() const;
    /** The objects chosen, in the list's order. */
    std::vector<rtl::OUString> GetChosenObjects() const;
    bool IsLink() const;
    bool IsRemoveUnnessesaryMasterPages() const;

private:
    void placeLinkOptions();
    QdFileContentsList* mpContents = nullptr;
    MultiListBox* mpSlides = nullptr;
    MultiListBox* mpObjects = nullptr;
    CheckBox* mpLink = nullptr;
    CheckBox* mpCheckMasters = nullptr;
};
} // namespace qd
