// Connects a controller to its document model for as long as the connector lives.
#include <misc/modelcontrollerconnector.hxx>
#include <cppo/exception.hxx>

namespace dared
{

namespace frame = com::tav::quor::frame;
namespace orv = com::tav::quor::orv;

ModelControllerConnector::ModelControllerConnector(
    const orv::Reference<frame::XModel>& xModel,
    const orv::Reference<frame::XController>& xController)
    : m_aModel(xModel), m_xController(xController)
{
    impl_connect();
}

ModelControllerConnector::ModelControllerConnector(const ModelControllerConnector& r)
{
    impl_copyFrom(r);
}

ModelControllerConnector& ModelControllerConnector::operator=(const ModelControllerConnector& r)
{
    if (this != &r)
        impl_copyFrom(r);
    return *this;
}

ModelControllerConnector::~ModelControllerConnector()
{
    impl_disconnect();
}

void ModelControllerConnector::impl_copyFrom(const ModelControllerConnector& r)
{
    connect(r.m_aModel.get(), r.m_xController);
}

void ModelControllerConnector::connect(const orv::Reference<frame::XModel>& xModel,
                                       const orv::Reference<frame::XController>& xController)
{
    impl_disconnect();
    m_aModel = xModel;
    m_xController = xController;
    impl_connect();
}

void ModelControllerConnector::impl_connect()
{
    try
    {
        orv::Reference<frame::XModel> xModel = m_aModel.get();
        if (xModel.is() && m_xController.is())
            xModel->connectController(m_xController);
    }
    catch (const orv::Exception&)
    {
        // A model that refuses the controller leaves it unconnected; nothing else depends on it.
        cppo::logDroppedException();
    }
}

void ModelControllerConnector::impl_disconnect()
{
    try
    {
        orv::Reference<frame::XModel> xModel = m_aModel.get();
        if (xModel.is() && m_xController.is())
            xModel->disconnectController(m_xController);
    }
    catch (const orv::Exception&)
    {
        // A disposed model has let go of its controllers already.
        cppo::logDroppedException();
    }
}

} // namespace dared
