// The two states the picker's control operations and file queries go to: before and after the
// dialog is shown they are queued as commands and answered from the queue; while it is shown
// they work on the live controls through a table of readers and writers per control kind.

#pragma once

#include "controlcommand.hxx"

#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class CFileOpenDialog;
class Window;

// The kinds of control the readers and writers know.
enum class PickerControlType
{
    Unknown = 0,
    CheckBox = 1,
    ListBox = 2,
    PushButton = 3,
};

PickerControlType GetControlType(const Window* pControl);

class CFilePickerState
{
public:
    virtual ~CFilePickerState() = default;
    virtual void setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                          const com::tav::quor::orv::Any& rValue) = 0;
    virtual com::tav::quor::orv::Any getValue(sal_Int16 nControlId, sal_Int16 nControlAction) = 0;
    virtual void enableControl(sal_Int16 nControlId, bool bEnable) = 0;
    virtual void setLabel(sal_Int16 nControlId, const rtl::OUString& rLabel) = 0;
    virtual rtl::OUString getLabel(sal_Int16 nControlId) = 0;
    virtual com::tav::quor::orv::Sequence<rtl::OUString> getFiles(CFileOpenDialog& rDialog) = 0;
    virtual rtl::OUString getDisplayDirectory(CFileOpenDialog& rDialog) = 0;
};

class CNonExecuteFilePickerState : public CFilePickerState
{
public:
    void setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                  const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getValue(sal_Int16 nControlId, sal_Int16 nControlAction) override;
    void enableControl(sal_Int16 nControlId, bool bEnable) override;
    void setLabel(sal_Int16 nControlId, const rtl::OUString& rLabel) override;
    rtl::OUString getLabel(sal_Int16 nControlId) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getFiles(CFileOpenDialog& rDialog) override;
    rtl::OUString getDisplayDirectory(CFileOpenDialog& rDialog) override;

    void reset() { m_aCommands.clear(); }
    // Applies every queued command to the target, oldest first; the queue stays.
    void replay(CFilePickerState& rTarget);
    size_t commandCount() const { return m_aCommands.size(); }

private:
    std::unique_ptr<CControlCommandResult> ask(const CControlCommandRequest& rRequest) const;

    std::vector<std::unique_ptr<CControlCommand>> m_aCommands;
};

class CExecuteFilePickerState : public CFilePickerState
{
public:
    void setValue(sal_Int16 nControlId, sal_Int16 nControlAction,
                  const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getValue(sal_Int16 nControlId, sal_Int16 nControlAction) override;
    void enableControl(sal_Int16 nControlId, bool bEnable) override;
    void setLabel(sal_Int16 nControlId, const rtl::OUString& rLabel) override;
    rtl::OUString getLabel(sal_Int16 nControlId) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getFiles(CFileOpenDialog& rDialog) override;
    rtl::OUString getDisplayDirectory(CFileOpenDialog& rDialog) override;

    // The windows of the shown dialog: the template's (custom controls) and the dialog's own.
    void setHwnd(Window* pHookDialog, Window* pDialog)
    {
        m_pHookDialog = pHookDialog;
        m_pDialog = pDialog;
    }

    // The control of the id: the template's, else the standard element it names.
    Window* getControl(sal_Int16 nControlId) const;

private:
    Window* m_pHookDialog = nullptr;
    Window* m_pDialog = nullptr;
};
