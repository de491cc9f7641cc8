// The queued control commands: replay on a state, and answers to value and label queries.

#include "controlcommand.hxx"
#include "filepickerstate.hxx"

std::unique_ptr<CControlCommandResult> CControlCommand::handleRequest(const CControlCommandRequest&)
{
    return nullptr;
}

void CValueControlCommand::exec(CFilePickerState& rState)
{
    rState.setValue(getControlId(), m_nControlAction, m_aValue);
}

std::unique_ptr<CControlCommandResult>
CValueControlCommand::handleRequest(const CControlCommandRequest& rRequest)
{
    const auto* pValueRequest = dynamic_cast<const CValueControlCommandRequest*>(&rRequest);
    if (!pValueRequest || pValueRequest->getControlId() != getControlId() ||
        pValueRequest->getControlAction() != m_nControlAction)
        return nullptr;
    return std::make_unique<CValueCommandResult>(true, m_aValue);
}

void CLabelControlCommand::exec(CFilePickerState& rState)
{
    rState.setLabel(getControlId(), m_aLabel);
}

std::unique_ptr<CControlCommandResult>
CLabelControlCommand::handleRequest(const CControlCommandRequest& rRequest)
{
    if (dynamic_cast<const CValueControlCommandRequest*>(&rRequest) ||
        rRequest.getControlId() != getControlId())
        return nullptr;
    return std::make_unique<CLabelCommandResult>(true, m_aLabel);
}

void CEnableControlCommand::exec(CFilePickerState& rState)
{
    rState.enableControl(getControlId(), m_bEnable);
}
