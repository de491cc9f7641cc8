// The main window of a controller of the database front end: a filled background, an optional
// separator line at the top and the document area below it; a key bound in the frame's
// accelerator configuration runs its command, other key and mouse input passes the
// controller's interception first.

#pragma once

#include <controller/icontroller.hxx>

#include <misc/stylecolors.hxx>

#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <guikit/window.hxx>
#include <uitools/accelerator.hxx>

#include <memory>

class FixedLine;

namespace dared
{

class ODataView : public Window
{
public:
    ODataView(
        Window* pParent, IController& rController,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
        WinBits nStyle = 0);
    ~ODataView() override;

    static constexpr long SEPARATOR_HEIGHT = 2;

    /** Second-stage construction; derived views call the base first. */
    virtual void Construct();
    virtual void initialize();
    virtual void resizeControls(const Size& rDiff);

    void attachFrame(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& xFrame);
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> getFrame() const
    {
        return m_xFrame;
    }

    void enableSeparator(bool bEnable);
    bool isSeparatorEnabled() const { return m_pSeparator != nullptr; }
    FixedLine* getSeparator() const { return m_pSeparator; }

    IController& getCommandController() const { return m_rController; }
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> getORB() const
    {
        return m_xORB;
    }

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void StateChanged(StateChangedType nType) override;
    void DataChanged(const DataChangedEvent& rEvent) override;
    long PreNotify(NotifyEvent& rEvent) override;

protected:
    /** Places the separator and hands the rest to resizeDocumentView. */
    virtual void resizeAll(const Rectangle& rPlayground);
    virtual void resizeDocumentView(Rectangle& rPlayground);
    /** Whether a key bound to the command runs it; a key that does not goes on to the
        windows as a key bound to nothing does. */
    virtual bool isAcceleratorEnabled(const rtl::OUString& rCommand) const;

private:
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;
    IController& m_rController;
    // A child of the view, so the view's tree deletes it when the view goes first.
    FixedLine* m_pSeparator = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> m_xFrame;
    std::unique_ptr<qvt::AcceleratorExecute> m_pAccelExecute;
};

} // namespace dared
