// One open or save dialog over the toolkit and the real file system: a folder list (entered by
// keys, clicks, the up and home buttons or a typed path), the file name box, the file type box
// and, below them, the custom controls of a template in a child window of their own (the hook
// dialog). It owns the settings that persist between runs (title, start folder, filters and
// the filter index, multiple selection) and turns the dialog's events into virtual calls.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <atomic>
#include <vector>

class Point;
class Window;
class PickerDialog;

class CFileOpenDialog
{
public:
    // Run results.
    static constexpr sal_Int16 RESULT_OK = 1;
    static constexpr sal_Int16 RESULT_CANCEL = 0;
    static constexpr sal_Int16 RESULT_ERROR = -1;

    CFileOpenDialog(bool bFileOpenDialog, sal_uInt16 nTemplateId);
    virtual ~CFileOpenDialog();
    CFileOpenDialog(const CFileOpenDialog&) = delete;
    CFileOpenDialog& operator=(const CFileOpenDialog&) = delete;

    // Whether a dialog runs now; any thread may ask.
    bool isRunning() const { return m_pRunning.load() != nullptr; }

    virtual void setTitle(const rtl::OUString& rTitle);
    // Shown in the file name box of the next run.
    virtual void setFileName(const rtl::OUString& rName);
    // A system path; empty: the working directory.
    virtual void setDisplayDirectory(const rtl::OUString& rDirectory);
    virtual rtl::OUString getLastDisplayDirectory() const { return m_aStartDirectory; }
    // The answer of the last confirmed run: one full path, or after a multiple selection the
    // folder followed by the names chosen in it.
    virtual std::vector<rtl::OUString> getFullFileName() const { return m_aResult; }

    sal_Int16 doModal();

    void setMultiSelectionMode(bool bMode) { m_bMultiSelection = bMode; }
    bool getMultiSelectionMode() const { return m_bMultiSelection; }
    bool isOpenDialog() const { return m_bFileOpenDialog; }
    // A folder picker's run: the list shows folders only and OK chooses a folder (the one
    // named, else the one shown), answered as the one full path.
    void setFolderMode(bool bFolders) { m_bFolderMode = bFolders; }
    bool isFolderMode() const { return m_bFolderMode; }
    sal_uInt16 getTemplateId() const { return m_nTemplateId; }

    // 1-based index of the current filter, 0 for none.
    sal_uInt32 getFilterIndex() const { return m_nFilterIndex; }
    void setFilterIndex(sal_uInt32 nIndex) { m_nFilterIndex = nIndex; }
    // Titles and patterns, each followed by a zero, then a final zero.
    void setFilter(const rtl::OUString& rFilterText) { m_aFilterText = rFilterText; }
    // Added to a typed name without an extension; empty for none.
    void setDefaultExtension(const rtl::OUString& rExtension) { m_aDefaultExtension = rExtension; }
    const rtl::OUString& getDefaultExtension() const { return m_aDefaultExtension; }

    // The file URL of a system path; empty for an empty path or one that is no URL.
    static rtl::OUString urlOfPath(const rtl::OUString& rPath);

    // Queries of the running dialog (system paths): the file the name box names, the folder
    // shown. Empty when no dialog runs.
    rtl::OUString getCurrentFilePath() const;
    rtl::OUString getCurrentFolderPath() const;

    // The running dialog's windows, null when none runs.
    Window* getDialogWindow() const;
    Window* getHookDialogWindow() const;

    // Ends the running dialog as its cancel button would; nothing when none runs.
    void postCancel();

protected:
    virtual bool preModal() { return true; }
    virtual void postModal(sal_Int16 nResult);
    // Answers whether the chosen file is accepted.
    virtual bool onFileOk() { return true; }
    virtual void onSelChanged() {}
    virtual void onInitDone();
    virtual void onFolderChanged() {}
    virtual void onTypeChanged(sal_uInt32 /*nFilterIndex*/) {}
    virtual void onInitDialog(Window* /*pHookDialog*/) {}
    virtual void onCtrlCommand(Window* /*pHookDialog*/, sal_uInt16 /*nCtrlId*/) {}
    // The dialog's own window events.
    virtual void onSize() {}
    virtual void onShow(bool /*bShow*/) {}
    // Help asked for the control at the position (the dialog's pixels); true when answered.
    virtual bool onHelpRequest(sal_uInt16 /*nCtrlId*/, const Point& /*rPos*/) { return false; }
    // A key or a mouse button reached the dialog.
    virtual void onInput() {}

private:
    friend class PickerDialog;

    bool m_bFileOpenDialog;
    sal_uInt16 m_nTemplateId;
    bool m_bMultiSelection = false;
    bool m_bFolderMode = false;
    sal_uInt32 m_nFilterIndex = 0;
    rtl::OUString m_aTitle;
    rtl::OUString m_aStartDirectory;
    rtl::OUString m_aFileName;
    rtl::OUString m_aFilterText;
    rtl::OUString m_aDefaultExtension;
    std::vector<rtl::OUString> m_aResult;
    // Set and cleared on the UI thread; other threads only ask whether a dialog runs.
    std::atomic<PickerDialog*> m_pRunning{nullptr};
};
