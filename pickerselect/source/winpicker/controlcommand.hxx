// The commands the picker queues while its dialog is not shown: each records one control
// change, is replayed on the live controls when the dialog is ready, and answers the queries
// made in the meantime (the state asks them oldest first; the first that answers wins).

#pragma once

#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

#include <memory>

class CFilePickerState;

class CControlCommandRequest
{
public:
    explicit CControlCommandRequest(sal_Int16 nControlId) : m_nControlId(nControlId) {}
    virtual ~CControlCommandRequest() = default;
    sal_Int16 getControlId() const { return m_nControlId; }

private:
    sal_Int16 m_nControlId;
};

class CValueControlCommandRequest : public CControlCommandRequest
{
public:
    CValueControlCommandRequest(sal_Int16 nControlId, sal_Int16 nControlAction)
        : CControlCommandRequest(nControlId), m_nControlAction(nControlAction)
    {
    }
    sal_Int16 getControlAction() const { return m_nControlAction; }

private:
    sal_Int16 m_nControlAction;
};

class CControlCommandResult
{
public:
    explicit CControlCommandResult(bool bResult = false) : m_bResult(bResult) {}
    virtual ~CControlCommandResult() = default;
    bool hasResult() const { return m_bResult; }

private:
    bool m_bResult;
};

class CValueCommandResult : public CControlCommandResult
{
public:
    CValueCommandResult(bool bResult, const com::tav::quor::orv::Any& rValue)
        : CControlCommandResult(bResult), m_aValue(rValue)
    {
    }
    const com::tav::quor::orv::Any& getValue() const { return m_aValue; }

private:
    com::tav::quor::orv::Any m_aValue;
};

class CLabelCommandResult : public CControlCommandResult
{
public:
    CLabelCommandResult(bool bResult, const rtl::OUString& rLabel)
        : CControlCommandResult(bResult), m_aLabel(rLabel)
    {
    }
    const rtl::OUString& getLabel() const { return m_aLabel; }

private:
    rtl::OUString m_aLabel;
};

class CControlCommand
{
public:
    explicit CControlCommand(sal_Int16 nControlId) : m_nControlId(nControlId) {}
    virtual ~CControlCommand() = default;
    CControlCommand(const CControlCommand&) = delete;
    CControlCommand& operator=(const CControlCommand&) = delete;

    virtual void exec(CFilePickerState& rState) = 0;
    // This command's answer to the request, null when it does not answer it.
    virtual std::unique_ptr<CControlCommandResult>
    handleRequest(const CControlCommandRequest& rRequest);

    sal_Int16 getControlId() const { return m_nControlId; }

private:
    sal_Int16 m_nControlId;
};

class CValueControlCommand : public CControlCommand
{
public:
    CValueControlCommand(sal_Int16 nControlId, sal_Int16 nControlAction,
                         const com::tav::quor::orv::Any& rValue)
        : CControlCommand(nControlId), m_nControlAction(nControlAction), m_aValue(rValue)
    {
    }
    void exec(CFilePickerState& rState) override;
    std::unique_ptr<CControlCommandResult>
    handleRequest(const CControlCommandRequest& rRequest) override;

private:
    sal_Int16 m_nControlAction;
    com::tav::quor::orv::Any m_aValue;
};

class CLabelControlCommand : public CControlCommand
{
public:
    CLabelControlCommand(sal_Int16 nControlId, const rtl::OUString& rLabel)
        : CControlCommand(nControlId), m_aLabel(rLabel)
    {
    }
    void exec(CFilePickerState& rState) override;
    std::unique_ptr<CControlCommandResult>
    handleRequest(const CControlCommandRequest& rRequest) override;

private:
    rtl::OUString m_aLabel;
};

class CEnableControlCommand : public CControlCommand
{
public:
    CEnableControlCommand(sal_Int16 nControlId, bool bEnable)
        : CControlCommand(nControlId), m_bEnable(bEnable)
    {
    }
    void exec(CFilePickerState& rState) override;

private:
    bool m_bEnable;
};
