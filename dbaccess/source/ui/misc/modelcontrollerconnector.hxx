// Connects a controller to its document model for as long as the connector lives; the model
// is held weakly, so the connector does not keep a closed document.

#pragma once

#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>

namespace dared
{

class ModelControllerConnector
{
public:
    ModelControllerConnector() = default;
    ModelControllerConnector(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController);
    /** A copy connects the controller once more. */
    ModelControllerConnector(const ModelControllerConnector& r);
    ModelControllerConnector& operator=(const ModelControllerConnector& r);
    ~ModelControllerConnector();

    /** Disconnects the pair held, then connects this one. */
    void
    connect(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& xModel,
            const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xController);
    void clear() { connect({}, {}); }
    bool empty() const { return !m_xController.is(); }

private:
    void impl_connect();
    void impl_disconnect();
    void impl_copyFrom(const ModelControllerConnector& r);

    com::tav::quor::orv::WeakReference<com::tav::quor::frame::XModel> m_aModel;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> m_xController;
};

} // namespace dared
