// The simple canvas as the office reaches it: loaded from its library, created with a canvas.
#pragma once

#include <canvas/cairocanvas.hxx>
#include <office/bootstrap.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/rendering/XSimpleCanvas.hxx>

#include <gtest/gtest.h>

// Gives each test a fresh office context with one component library loaded, and creates the canvas
// service through that context's service manager. createWith passes its argument sequence straight
// on, so a test can also try an empty or unsuitable one; createOver builds on it, wrapping one
// canvas as the sole argument and querying the result for the simple canvas interface. Both need
// the m_xContext that SetUp fills and TearDown disposes.
class SimpleCanvasFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components.push_back(u"libplaincanvas.so");
        m_xContext = office::createOfficeContext(aSetup);
    }
    void TearDown() override
    {
        com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent>(
            m_xContext, com::tav::quor::orv::QUERY_THROW)
            ->dispose();
    }

    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    createWith(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments)
    {
        return m_xContext->getServiceManager()->createInstanceWithArgumentsAndContext(
            u"com.tav.quor.rendering.SimpleCanvas", rArguments, m_xContext);
    }
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XSimpleCanvas>
    createOver(const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>& xCanvas)
    {
        // QUERY_THROW turns a missing interface into an exception here rather than a null
        // reference in the test.
        return com::tav::quor::orv::Reference<com::tav::quor::rendering::XSimpleCanvas>(
            createWith({com::tav::quor::orv::Any(xCanvas)}), com::tav::quor::orv::QUERY_THROW);
    }

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
};
