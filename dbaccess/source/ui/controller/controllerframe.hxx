// The frame of a database controller and whether its window is the active one: the frame's top
// window tells of its activation, frame actions tell too, and each change moves the office's
// current component and sends "OnFocus" or "OnUnfocus" to the document's event listeners.

#pragma once

#include <com/tav/quor/frame/XFrame.hxx>
#include <orv/Reference.hxx>

#include <memory>

namespace dared
{

class IController;
struct ControllerFrame_Data;

class ControllerFrameHolder
{
public:
    explicit ControllerFrameHolder(IController& rController);
    ~ControllerFrameHolder();
    ControllerFrameHolder(const ControllerFrameHolder&) = delete;
    ControllerFrameHolder& operator=(const ControllerFrameHolder&) = delete;

    /** Holds the frame (empty: none), listens at its top window, and takes its activation. */
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>&
    attachFrame(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame);
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>&
    GetControllerFrameRef() const;
    bool isActive() const;
    /** A frame action's value (frame::FrameAction) as it says the frame became (in)active. */
    void frameAction(sal_Int32 nAction);

private:
    std::unique_ptr<ControllerFrame_Data> m_pData;
};

} // namespace dared
