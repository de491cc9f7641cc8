// What the picker component hands every dialog operation to: the filter list, the control
// states with their command queue, the custom control wrappers, the preview and the help tip,
// kept in step with the running dialog, whose events become the picker's notifications.

#pragma once

#include "customcontrols.hxx"
#include "fileopendialog.hxx"
#include "filepickerstate.hxx"
#include "filterlist.hxx"
#include "helptip.hxx"
#include "preview.hxx"
#include "templates.hxx"

#include <com/tav/quor/beans/StringPair.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

#include <memory>

// A forward declaration is enough because the class below holds just a reference to it.
class CFilePicker;

// Keeps two state objects and one pointer that selects between them. Calls such as setValue or
// getFiles go through the pointer, so the component can make them before, during and after a run
// without knowing which applies.
class CWinFileOpenImpl : public CFileOpenDialog
{
public:
    // The element id controlChanged carries when the filter changed.
    static constexpr sal_Int16 FILTER_ELEMENT_ID = 3;
    // The entry addFilterGroup puts between groups.
    static constexpr char16_t SEPARATOR_TITLE[] = u"------------------------------------------";

    CWinFileOpenImpl(CFilePicker& rFilePicker, bool bFileOpenDialog, sal_uInt16 nTemplateId);
    ~CWinFileOpenImpl() override;

    sal_Int16 execute();
    com::tav::quor::orv::Sequence<rtl::OUString> getFiles();
    rtl::OUString getDisplayDirectory();
    void setDisplayDirectoryUrl(const rtl::OUString& rUrl);
    // Only stored here; the dialog receives it at the first selection change.
    void setDefaultName(const rtl::OUString& rName) { m_aDefaultName = rName; }

    void appendFilter(const rtl::OUString& rTitle, const rtl::OUString& rPattern);
    void setCurrentFilter(const rtl::OUString& rTitle);
    rtl::OUString getCurrentFilter() const;
    void appendFilterGroup(
        const rtl::OUString& rGroupTitle,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::StringPair>& rFilters);

    void setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                  const com::tav::quor::orv::Any& rValue);
    com::tav::quor::orv::Any getValue(sal_Int16 nControlId, sal_Int16 nControlAction);
    void enableControl(sal_Int16 nControlId, bool bEnable);
    void setLabel(sal_Int16 nControlId, const rtl::OUString& rLabel);
    rtl::OUString getLabel(sal_Int16 nControlId);

    CPreviewAdapterHolder& preview() { return m_aPreview; }
    void cancel() { postCancel(); }

    const CFilterList& filterList() const { return m_aFilters; }
    const CHelpTipWindow& helpTip() const { return m_aHelpTip; }

protected:
    bool preModal() override;
    void postModal(sal_Int16 nResult) override;
    bool onFileOk() override;
    void onSelChanged() override;
    void onInitDone() override;
    void onFolderChanged() override;
    void onTypeChanged(sal_uInt32 nFilterIndex) override;
    void onInitDialog(Window* pHookDialog) override;
    void onCtrlCommand(Window* pHookDialog, sal_uInt16 nCtrlId) override;
    void onSize() override;
    void onShow(bool bShow) override;
    bool onHelpRequest(sal_uInt16 nCtrlId, const Point& rPos) override;
    // Typing or clicking takes down a help tip that onHelpRequest put up.
    void onInput() override { m_aHelpTip.close(); }

private:
    void updateDefaultExtension();
    void applyLabelsAndWrappers(Window& rWindow);
    void storeControlValues(Window& rWindow);

    // Positions in this list count from 0, while the dialog's filter index counts from 1.
    CFilterList m_aFilters;
    CPreviewAdapterHolder m_aPreview;
    // Must stay declared before m_pControls, which the constructor creates through it.
    CCustomControlFactory m_aControlFactory;
    std::unique_ptr<CCustomControlContainer> m_pControls;
    // Not owned; the picker has to outlive this object.
    CFilePicker& m_rFilePicker;
    rtl::OUString m_aDefaultName;
    // True until the first onSelChanged, which uses it to apply m_aDefaultName once.
    bool m_bInitialSelChanged = true;
    CHelpTipWindow m_aHelpTip;
    // Points at one of the two state members below and is never null; it owns nothing.
    CFilePickerState* m_pCurrentState;
    CExecuteFilePickerState m_aExecuteState;
    // Holds what was set before a run and, once the user confirms, the control values read from
    // the dialog.
    CNonExecuteFilePickerState m_aNonExecuteState;
    CLabelResources m_aLabels;
    // Set by onInitDialog and null again after postModal. Not owned, and tested before use because
    // a run may have no hook window.
    Window* m_pHookDialog = nullptr;
};
