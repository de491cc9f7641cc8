// The mail model over the office's simple system mail, with a recording stand-in for xdg-email
// on PATH: what is attached and handed over, and the failures that send nothing.

#include <appframe/mailmodel.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;

std::string pathOf(const rtl::OUString& rURL)
{
    rtl::OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rURL, aPath);
    return aPath.toUtf8().getStr();
}

/** A document that writes its text to the URL it is stored to, or refuses. */
class TextDocument : public cppo::WeakImplHelper<com::tav::quor::frame::XStorable>
{
public:
    explicit TextDocument(bool bRefuse) : mbRefuse(bRefuse) {}
    bool hasLocation() override { return false; }
    rtl::OUString getLocation() override { return rtl::OUString(); }
    bool isReadonly() override { return false; }
    void store() override {}
    void storeAsURL(const rtl::OUString&,
                    const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
    }
    void storeToURL(const rtl::OUString& rURL,
                    const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        if (mbRefuse)
            throw io::IOException(u"the disk is full", nullptr);
        std::ofstream(pathOf(rURL)) << "text";
    }

private:
    bool mbRefuse;
};

class MailModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components.push_back(u"libmailsend.so");
        mxContext = office::createOfficeContext(aSetup);
        mxFactory.set(mxContext->getServiceManager(), orv::QUERY_THROW);
        maPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::filesystem::create_directories(maDir.path() / "bin");
        const std::string aProgram = maDir.file("bin/xdg-email");
        std::ofstream(aProgram) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                                << maDir.file("calls") << "'\n";
        std::filesystem::permissions(aProgram, std::filesystem::perms::owner_all);
    }
    void TearDown() override
    {
        ::setenv("PATH", maPath.c_str(), 1);
        orv::Reference<lang::XComponent>(mxContext, orv::QUERY_THROW)->dispose();
    }
    // Without it PATH holds nothing: the system's own xdg-email must not be found either.
    void mailProgramOnPath(bool bThere)
    {
        std::filesystem::create_directories(maDir.path() / "nothing");
        ::setenv("PATH",
                 (bThere ? maDir.file("bin") + ":" + maPath : maDir.file("nothing")).c_str(), 1);
    }
    std::vector<std::string> calls() const
    {
        std::vector<std::string> aLines;
        std::ifstream aIn(maDir.file("calls"));
        for (std::string s; std::getline(aIn, s);)
            aLines.push_back(s);
        return aLines;
    }
    // The mail program runs detached from the office: its record comes when it has run.
    std::vector<std::string> waitForCalls(std::size_t n) const
    {
        return quortest::waitForLines(maDir.file("calls"), n);
    }

    quortest::TempDir maDir{"mailmodel"};
    std::string maPath;
    orv::Reference<orv::XComponentContext> mxContext;
    orv::Reference<lang::XMultiServiceFactory> mxFactory;
};

// A document and a file go into one mail, each under its name in a folder only the user reads.
TEST_F(MailModelTest, AttachesCopiesUnderTheirNamesAndHandsThemOver)
{
    mailProgramOnPath(true);
    qfx2::MailModel aMail;
    ASSERT_TRUE(aMail.AttachDocument(new TextDocument(false), u"../shop \"a\".odb"))
        << aMail.GetError();
    const std::string aReport = maDir.file("made.odt");
    std::ofstream(aReport) << "report";
    rtl::OUString aReportURL;
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aReport), aReportURL);
    ASSERT_TRUE(aMail.AttachFile(aReportURL, u"By month")) << aMail.GetError();
    ASSERT_EQ(aMail.GetAttachments().size(), 2u);
    EXPECT_EQ(aMail.Send(mxFactory), qfx2::MailModel::SendResult::Ok) << aMail.GetError();

    const std::vector<std::string> aCalls = waitForCalls(5);
    ASSERT_EQ(aCalls.size(), 5u);
    EXPECT_EQ(aCalls[0], "--utf8");
    EXPECT_EQ(aCalls[1], "--attach");
    EXPECT_EQ(aCalls[3], "--attach");
    const std::filesystem::path aFirst(aCalls[2]), aSecond(aCalls[4]);
    EXPECT_EQ(aFirst.filename(), "shop \"a\".odb");
    EXPECT_EQ(aSecond.filename(), "By month.odt");
    EXPECT_NE(aFirst.parent_path(), aSecond.parent_path());
    for (const auto& rFile : {aFirst, aSecond})
    {
        EXPECT_EQ(std::filesystem::status(rFile.parent_path()).permissions() &
                      std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << rFile;
        std::filesystem::remove_all(rFile.parent_path());
    }
}

// Nothing is sent and each failure says why: a copy that cannot be stored (its folder goes
// again), a file that is not there, an empty mail, no mail program, no mail service.
TEST_F(MailModelTest, FailuresSendNothingAndSayWhy)
{
    mailProgramOnPath(true);
    qfx2::MailModel aMail;
    EXPECT_FALSE(aMail.AttachDocument(new TextDocument(true), u"full.odb"));
    EXPECT_EQ(aMail.GetError(), u"the disk is full");
    EXPECT_FALSE(aMail.AttachFile(u"file:///no/such/file.odt", u"Gone"));
    EXPECT_NE(aMail.GetError().indexOf(u"/no/such/file.odt"), -1) << aMail.GetError();
    EXPECT_TRUE(aMail.GetAttachments().empty());
    EXPECT_EQ(aMail.Send(mxFactory), qfx2::MailModel::SendResult::Error);
    EXPECT_FALSE(aMail.GetError().isEmpty());

    ASSERT_TRUE(aMail.AttachDocument(new TextDocument(false), u"kept.odb"));
    const std::filesystem::path aKept(pathOf(aMail.GetAttachments().front()));
    mailProgramOnPath(false);
    EXPECT_EQ(aMail.Send(mxFactory), qfx2::MailModel::SendResult::Error);
    EXPECT_NE(aMail.GetError().indexOf(u"xdg-email"), -1) << aMail.GetError();
    mailProgramOnPath(true);
    EXPECT_EQ(aMail.Send(nullptr), qfx2::MailModel::SendResult::Error);
    EXPECT_TRUE(calls().empty());
    std::filesystem::remove_all(aKept.parent_path());
}
} // namespace
