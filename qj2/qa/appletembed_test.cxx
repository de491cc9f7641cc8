// Which code bases a document's applet may load its classes from, and the parameters it starts
// with: a folder with the document, a folder below it, a folder beside it and a link from
// below it to outside.
#include "appletdocument.hxx"

#include <osl/file.hxx>

#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <filesystem>

using rtl::OUString;

namespace
{
OUString urlOf(const std::string& rPath)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aUrl);
    return aUrl;
}

TEST(AppletCodeBase, OnlyTheDocumentsFolderAndBelow)
{
    quortest::TempDir aDir{"appletembed"};
    namespace fs = std::filesystem;
    const fs::path aRoot = fs::canonical(aDir.path());
    fs::create_directories(aRoot / "deck" / "classes");
    fs::create_directories(aRoot / "beside");
    fs::create_symlink(aRoot / "beside", aRoot / "deck" / "away");
    const OUString aDoc = urlOf((aRoot / "deck" / "talk.odp").string());
    const OUString aDeck = urlOf((aRoot / "deck").string()) + u"/";
    const OUString aClasses = aDeck + u"classes/";
    struct Case
    {
        OUString aDocument, aCodeBase;
        std::optional<OUString> oAllowed;
    } aCases[] = {
        {aDoc, u"", aDeck},
        {aDoc, u".", aDeck},
        {aDoc, u"classes", aClasses},
        {aDoc, u"classes/", aClasses},
        {aDoc, u"classes/../classes", aClasses},
        {aDoc, aClasses, aClasses},
        {aDoc, u"..", std::nullopt},
        {aDoc, u"classes/../../beside", std::nullopt},
        {aDoc, urlOf((aRoot / "beside").string()), std::nullopt},
        {aDoc, u"away", std::nullopt},    // a link from the folder to outside it
        {aDoc, u"missing", std::nullopt}, // nothing to load from
        {aDoc, u"http://127.0.0.1:9/applets/", std::nullopt},
        {aDoc, u"ftp://example.org/", std::nullopt},
        {u"http://127.0.0.1:9/talk.odp", u"", std::nullopt},
        {OUString(), u"", std::nullopt}, // a document never saved has no folder
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aCodeBase.toUtf8().getStr());
        EXPECT_EQ(appletembed::AllowedCodeBase(c.aDocument, c.aCodeBase), c.oAllowed);
    }
}

TEST(AppletCodeBase, ParametersCannotNameAnotherCodeOrCodeBase)
{
    QvxApplet aApplet;
    aApplet.aCode = u"Clock";
    aApplet.aName = u"clock";
    aApplet.aParameters = {{u"colour", u"ff0000"},
                           {u"CodeBase", u"http://127.0.0.1:9/"},
                           {u"CODE", u"Other"},
                           {u"speed", u""}};
    const QvCommandList aList = appletembed::AppletParameters(aApplet, u"file:///deck/");
    std::vector<std::pair<OUString, OUString>> aGot;
    for (std::size_t i = 0; i < aList.Count(); ++i)
        aGot.emplace_back(aList[i].GetCommand(), aList[i].GetArgument());
    EXPECT_EQ(aGot, (std::vector<std::pair<OUString, OUString>>{{u"code", u"Clock"},
                                                                {u"codebase", u"file:///deck/"},
                                                                {u"name", u"clock"},
                                                                {u"colour", u"ff0000"},
                                                                {u"speed", u""}}));
}
} // namespace
