// A controller connected to its model for as long as a connector lives: copies connect again,
// each connector disconnects what it connected, and a model that is gone or refuses is left
// alone.
#include <misc/modelcontrollerconnector.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace modelcontrollerconnectortest
{

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Runs connectors against a model that keeps one log, "+name" for a connection and "-name" for a
// disconnection, so that the log shows both the balance and the order of the calls. The views
// contribute nothing but the name that the log prints; their interface methods give empty answers.
// The first test follows one model through copying, reconnecting, assigning and clearing. The
// second ends connectors whose model is disposed or already destroyed.
class View : public cppo::WeakImplHelper<frame::XController>
{
public:
    explicit View(std::string aName) : m_aName(std::move(aName)) {}
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    std::string m_aName;
};

/** Records the controllers connected and disconnected; refuses them once disposed. */
class Model : public cppo::WeakImplHelper<frame::XModel>
{
public:
    void dispose() override { m_bDisposed = true; }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    bool attachResource(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return false;
    }
    OUString getURL() override { return {}; }
    orv::Sequence<beans::PropertyValue> getArgs() override { return {}; }
    void connectController(const orv::Reference<frame::XController>& x) override { record("+", x); }
    void disconnectController(const orv::Reference<frame::XController>& x) override
    {
        record("-", x);
    }
    void lockControllers() override {}
    void unlockControllers() override {}
    bool hasControllersLocked() override { return false; }
    orv::Reference<frame::XController> getCurrentController() override { return {}; }
    void setCurrentController(const orv::Reference<frame::XController>&) override {}
    orv::Reference<orv::XInterface> getCurrentSelection() override { return {}; }

    std::vector<std::string> m_aLog;

private:
    // The cast to View is unchecked, so a test may pass in nothing but View objects; a null
    // reference would be dereferenced here.
    void record(const char* pWhat, const orv::Reference<frame::XController>& x)
    {
        // The check comes before the entry, so a refused call leaves no trace in the log.
        if (m_bDisposed)
            throw lang::DisposedException(OUString(u"model disposed"), {});
        m_aLog.push_back(pWhat + static_cast<View*>(x.get())->m_aName);
    }
    bool m_bDisposed = false;
};

using Log = std::vector<std::string>;

TEST(ModelControllerConnector, EachConnectorDisconnectsWhatItConnected)
{
    // The reference is to the concrete class because the log is read through it.
    rtl::Reference<Model> xModel = new Model;
    orv::Reference<frame::XController> xFirst(new View("first"));
    orv::Reference<frame::XController> xSecond(new View("second"));
    {
        dared::ModelControllerConnector aConnector(xModel.get(), xFirst);
        EXPECT_FALSE(aConnector.empty());
        {
            dared::ModelControllerConnector aCopy(aConnector);
            EXPECT_EQ(xModel->m_aLog, (Log{"+first", "+first"}));
        }
        EXPECT_EQ(xModel->m_aLog, (Log{"+first", "+first", "-first"}));
        // Connecting a connector that is already connected first ends the old connection: the last
        // two entries become "-first", "+second".
        aConnector.connect(xModel.get(), xSecond);
        EXPECT_EQ(xModel->m_aLog.back(), "+second");
        EXPECT_EQ(xModel->m_aLog[xModel->m_aLog.size() - 2], "-first");
        dared::ModelControllerConnector aAssigned;
        EXPECT_TRUE(aAssigned.empty());
        // The target was empty, so this adds a single "+second" and no disconnection.
        aAssigned = aConnector;
        aAssigned = aAssigned;
        EXPECT_EQ(xModel->m_aLog.back(), "+second") << "assigning to itself does nothing";
        aAssigned.clear();
        EXPECT_TRUE(aAssigned.empty());
    }
    // The complete log also proves the self-assignment: a disconnect and reconnect would have
    // ended in "+second" too, but would show here as an extra pair. The two "-second" come from
    // clear() and from the end of aConnector.
    EXPECT_EQ(xModel->m_aLog, (Log{"+first", "+first", "-first", "-first", "+second", "+second",
                                   "-second", "-second"}));
}

TEST(ModelControllerConnector, AModelThatIsGoneOrRefusesIsLeftAlone)
{
    orv::Reference<frame::XController> xView(new View("view"));
    {
        rtl::Reference<Model> xModel = new Model;
        dared::ModelControllerConnector aConnector(xModel.get(), xView);
        // The connector is declared after the model and so is destroyed first, while the model
        // still exists but throws DisposedException. An exception leaving the destructor would end
        // the program.
        xModel->dispose();
        // Disconnecting from a disposed model raises nothing out of the connector.
    }
    // Declared outside the block so that it outlives the model, whose one strong reference goes
    // with the block.
    dared::ModelControllerConnector aConnector;
    {
        rtl::Reference<Model> xModel = new Model;
        aConnector.connect(xModel.get(), xView);
        EXPECT_EQ(xModel->m_aLog, (Log{"+view"}));
    }
    // The model is gone; the connector held it weakly and ends without calling it.
    aConnector.clear();
    EXPECT_TRUE(aConnector.empty());
}
} // namespace modelcontrollerconnectortest
} // namespace
