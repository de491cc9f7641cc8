// The preview cache's tests: the virtual clock from zero, and a presentation configuration with
// chosen preview cache values, released again before the next test reads it.
#pragma once

#include "tempdir.hxx"

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <guikit/svapp.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qdtest
{
struct CacheSetting
{
    std::string aName;
    std::string aType;
    std::string aValue;
};

class PreviewCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override
    {
        ReleaseConfiguration();
        Application::ImplResetForTest();
    }

    /** An office whose presentation configuration holds these preview cache values. */
    void Configure(const std::vector<CacheSetting>& rSettings)
    {
        mpDir = std::make_unique<quortest::TempDir>("qd-previewcache");
        std::filesystem::create_directories(mpDir->path() / "defaults");
        std::string aXml =
            "<config root=\"org.lumivex.Office.Brevant\"><group name=\"MultiPaneGUI\">"
            "<group name=\"SlideSorter\"><group name=\"PreviewCache\">";
        for (const CacheSetting& r : rSettings)
            aXml +=
                "<prop name=\"" + r.aName + "\" type=\"" + r.aType + "\">" + r.aValue + "</prop>";
        aXml += "</group></group></group></config>";
        quortest::writeFile(mpDir->file("defaults/org.lumivex.Office.Brevant.qcd"), aXml);
        office::OfficeSetup aSetup;
        aSetup.configuration = rtl::OUString::fromUtf8(mpDir->path().string());
        mxContext = office::createOfficeContext(aSetup);
        ASSERT_TRUE(mxContext.is());
        office::setProcessComponentContext(mxContext);
    }

    /** The cache keeps its configuration for five seconds; after them it reads anew. */
    void ReleaseConfiguration()
    {
        Application::AdvanceTime(5000);
        office::setProcessComponentContext({});
        if (com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> x{
                mxContext, com::tav::quor::orv::QUERY};
            x.is())
            x->dispose();
        mxContext.clear();
        mpDir.reset();
    }

    std::unique_ptr<quortest::TempDir> mpDir;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxContext;
};
} // namespace qdtest
