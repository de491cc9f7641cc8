// The toolkit window of a picker run: the standard controls by their ids (templates.hxx), the
// folder list of the real file system, and the hook dialog holding the template's controls.

#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class CFileOpenDialog;

class PickerDialog : public ModalDialog
{
public:
    // Sizes in pixels.
    static constexpr long WIDTH = 600;
    static constexpr long MARGIN = 10;
    static constexpr long LINE = 24;
    static constexpr long BUTTON_WIDTH = 100;
    static constexpr long BUTTON_HEIGHT = 28;
    static constexpr long LABEL_WIDTH = 110;
    static constexpr long LIST_HEIGHT = 240;

    PickerDialog(CFileOpenDialog& rOwner, Window* pParent);
    ~PickerDialog() override;

    // The window of the process that has the focus (or the application's), to own the dialog.
    static Window* findOwner();

    void start(const rtl::OUString& rTitle, const rtl::OUString& rStartFolder,
               const rtl::OUString& rFileName, const rtl::OUString& rFilterText,
               sal_uInt32 nFilterIndex);
    Window* hookDialog() const { return m_pHook.get(); }
    void centreOverOwner();
    void setFileName(const rtl::OUString& rName);

    rtl::OUString currentFolder() const { return m_aFolder; }
    rtl::OUString currentFilePath() const;
    sal_uInt32 filterIndex() const;
    const std::vector<rtl::OUString>& result() const { return m_aResult; }

    // Shows the folder (a system path) when it can be read; else says why in the status line
    // and stays where it is. Answers whether it went there.
    bool navigateTo(const rtl::OUString& rFolder);
    void goUp();
    void goHome();
    // What OK does: enters a folder named or selected, or accepts the file(s) chosen.
    void accept();
    // The list's entry was chosen (Return, double click): a folder is entered, a file accepted.
    void chooseListEntry();
    void listSelectionChanged();
    void typeChanged();
    void controlCommand(sal_uInt16 nId);
    const rtl::OUString& statusText() const { return m_aStatusText; }

    void Resize() override;
    long PreNotify(NotifyEvent& rNEvt) override;

private:
    struct Entry
    {
        rtl::OUString aName;
        bool bFolder;
    };
    void buildStandardControls();
    void buildHookDialog();
    void layout();
    void fillList();
    void setStatus(const rtl::OUString& rText);
    std::vector<rtl::OUString> currentPatterns() const;
    rtl::OUString resolve(const rtl::OUString& rTyped) const;
    bool acceptPath(const rtl::OUString& rPath);
    void acceptFolder(const rtl::OUString& rPath);
    std::vector<sal_uInt16> selectedFiles() const;

    CFileOpenDialog& m_rOwner;
    rtl::OUString m_aFolder;
    rtl::OUString m_aStatusText;
    std::vector<Entry> m_aEntries;
    std::vector<std::pair<rtl::OUString, rtl::OUString>> m_aFilters;
    std::vector<rtl::OUString> m_aResult;
    long m_nHookHeight = 0;

    std::vector<std::unique_ptr<Window>> m_aOwned;
    std::unique_ptr<Window> m_pHook;
    std::vector<std::unique_ptr<Window>> m_aHookControls;
    Edit* m_pNameBox = nullptr;
    ListBox* m_pTypeBox = nullptr;
    ListBox* m_pList = nullptr;
    Edit* m_pLookIn = nullptr;
    FixedText* m_pStatus = nullptr;
};
