// The custom show dialogs of the module's dialog library: the list of the document's custom
// shows (new, edit, copy, delete, which one the presentation plays, start it), and the dialog
// that defines one show's name and slides.
#pragma once

#pragma once

#include <guikit/dialog.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QdCustomShowEditing;

namespace qd
{
/** One show's name and slides (0-based indices among the slides named), picked from the
    slides into the show's list. */
class DefineCustomShowDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        ED_NAME = 1,
        LB_SLIDES,
        BTN_ADD,
        BTN_REMOVE,
        LB_SHOW_SLIDES,
        BTN_OK,
        BTN_CANCEL
    };

    DefineCustomShowDialog(::Window* pParent, std::vector<rtl::OUString> aSlideNames,
                           const rtl::OUString& rName, std::vector<sal_uInt16> aSlides);
    rtl::OUString GetName() const;
    const std::vector<sal_uInt16>& GetSlides() const { return maSlides; }
    /** The selected slides appended to the show, in slide order. */
    void AddSelected();
    /** The selected entries taken out of the show. */
    void RemoveSelected();
    /** A show needs a name and a slide. */
    void UpdateEnabling();

private:
    void fillShowList();

    std::vector<rtl::OUString> maSlideNames;
    std::vector<sal_uInt16> maSlides;
};

/** The document's custom shows; its changes go to the document as they are made. Execute
    answers RET_OK when closed, RET_START_SHOW for the start button. */
class CustomShowDialog : public ModalDialog
{
public:
    enum : sal_uInt16
    {
        LB_SHOWS = 1,
        BTN_NEW,
        BTN_EDIT,
        BTN_COPY,
        BTN_DELETE,
        CBX_USE_CUSTOM_SHOW,
        BTN_START,
        BTN_CLOSE
    };

    CustomShowDialog(::Window* pParent, QdCustomShowEditing& rShows);
    bool IsModified() const;
    bool IsCustomShow() const;
    void NewShow();
    void EditShow();
    void CopyShow();
    void DeleteShow();
    void UpdateEnabling();

private:
    void fillShowList(sal_uInt32 nSelect);
    /** The unused name "<rBase>", "<rBase> (2)" ...  */
    rtl::OUString uniqueName(const rtl::OUString& rBase) const;

    QdCustomShowEditing& mrShows;
    bool mbModified = false;
    bool mbWasCustomShow = false;
    sal_uInt32 mnWasCurrent = 0;
};
} // namespace qd
