// The slide transition presets as the configuration's transition files give them, and the
// older fade effect numbers over the presets the module installs.
#include <animations/transitionpreset.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <shapekit/fmmodel.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

constexpr char ANIM_HEADER[] =
    "<anim:seq xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\""
    " xmlns:smil=\"urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0\""
    " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\">";

class TransitionPresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string aPattern = (fs::temp_directory_path() / "qd-transitions-XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(aPattern.data()));
        maDir = aPattern;
        fs::create_directories(maDir / "config" / "defaults");
    }
    void TearDown() override
    {
        office::setProcessComponentContext({});
        if (orv::Reference<com::tav::quor::lang::XComponent> x{mxContext, orv::QUERY}; x.is())
            x->dispose();
        mxContext.clear();
        qd::TransitionPreset::GetTransitionPresetList().clear();
        std::error_code ec;
        fs::remove_all(maDir, ec);
    }
    void Start(const fs::path& rConfiguration)
    {
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libanimcore.so")};
        aSetup.configuration = OUString::fromUtf8(rConfiguration.string());
        mxContext = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxContext);
    }
    // The configuration names the files; labels for the ids given.
    void Configure(const std::vector<std::string>& rFiles,
                   const std::vector<std::pair<std::string, std::string>>& rLabels)
    {
        std::ofstream aMisc(maDir / "config" / "defaults" / "org.lumivex.Office.Brevant.qcd");
        aMisc << "<config root=\"org.lumivex.Office.Brevant\"><group name=\"Misc\">"
                 "<prop name=\"TransitionFiles\" type=\"string-list\">";
        for (const std::string& r : rFiles)
            aMisc << "<it>" << r << "</it>";
        aMisc << "</prop></group></config>";
        std::ofstream aUi(maDir / "config" / "defaults" / "org.lumivex.Office.UI.Effects.qcd");
        aUi << "<config root=\"org.lumivex.Office.UI.Effects\"><group name=\"UserInterface\">"
               "<group name=\"Transitions\">";
        for (const auto& [aId, aLabel] : rLabels)
            aUi << "<group name=\"" << aId << "\"><prop name=\"Label\" type=\"string\">" << aLabel
                << "</prop></group>";
        aUi << "</group></group></config>";
    }
    std::string WriteFile(const char* pName, const std::string& rBody)
    {
        std::ofstream(maDir / pName) << ANIM_HEADER << rBody << "</anim:seq>";
        return "file://" + (maDir / pName).string();
    }
    static std::string Preset(const char* pId, const char* pFilter)
    {
        std::string a = "<anim:par";
        if (pId)
            a += std::string(" presentation:preset-id=\"") + pId + "\"";
        return a + "><anim:transitionFilter " + pFilter + "/></anim:par>";
    }

    fs::path maDir;
    orv::Reference<orv::XComponentContext> mxContext;
};

TEST_F(TransitionPresets, TheConfiguredFilesGiveThePresetsInFileOrder)
{
    const std::string aFirst = WriteFile(
        "first.xml",
        Preset("wipe-up", "smil:type=\"barWipe\" smil:subtype=\"topToBottom\" "
                          "smil:direction=\"reverse\"") +
            Preset(nullptr, "smil:type=\"barWipe\"") + // no id: not listed
            Preset("fade-through-black",
                   "smil:type=\"fade\" smil:subtype=\"fadeOverColor\" smil:fadeColor=\"#102030\"") +
            Preset("wipe-up", "smil:type=\"fade\"") + // the same id again
            "<anim:seq/>" +                           // not a parallel node: the file ends
            Preset("after-the-end", "smil:type=\"barWipe\""));
    // a file through the macro expander, a missing file and a broken one
    ::setenv("QD_TRANSITIONS_TEST_DIR", maDir.c_str(), 1);
    WriteFile("second.xml", Preset("dissolve", "smil:type=\"dissolve\""));
    std::ofstream(maDir / "broken.xml") << ANIM_HEADER << "<anim:par";
    Configure({aFirst, "file://" + (maDir / "missing.xml").string(),
               "file://" + (maDir / "broken.xml").string(),
               "vnd.tav.quor.expand:file://$QD_TRANSITIONS_TEST_DIR%2Fsecond.xml"},
              {{"wipe-up", "Wipe Up"}, {"dissolve", "Dissolve"}});
    Start(maDir / "config");

    qd::TransitionPresetList aList;
    qd::TransitionPreset::LoadTransitionFiles(aList);
    const struct
    {
        const char16_t* pId;
        sal_Int16 nType, nSubtype;
        bool bDirection;
        sal_Int32 nColor;
        const char16_t* pLabel;
    } aExpected[] = {
        {u"wipe-up", animations::TransitionType::BAR_WIPE,
         animations::TransitionSubType::TOP_TO_BOTTOM, false, 0, u"Wipe Up"},
        {u"fade-through-black", animations::TransitionType::FADE,
         animations::TransitionSubType::FADE_OVER_COLOR, true, 0x102030, u""},
        {u"wipe-up", animations::TransitionType::FADE, 0, true, 0, u"Wipe Up"},
        {u"dissolve", animations::TransitionType::DISSOLVE, 0, true, 0, u"Dissolve"},
    };
    ASSERT_EQ(std::size(aExpected), aList.size());
    auto it = aList.begin();
    for (const auto& r : aExpected)
    {
        const qd::TransitionPreset& rPreset = **it++;
        EXPECT_EQ(OUString(r.pId), rPreset.getPresetId());
        EXPECT_EQ(r.nType, rPreset.getTransition()) << OUString(r.pId);
        EXPECT_EQ(r.nSubtype, rPreset.getSubtype()) << OUString(r.pId);
        EXPECT_EQ(r.bDirection, rPreset.getDirection()) << OUString(r.pId);
        EXPECT_EQ(r.nColor, rPreset.getFadeColor()) << OUString(r.pId);
        EXPECT_EQ(OUString(r.pLabel), rPreset.getUIName()) << OUString(r.pId);
    }
    // the first of two presets with one id is found
    qd::TransitionPreset::GetTransitionPresetList() = aList;
    EXPECT_EQ(aList.front(), qd::TransitionPreset::FindTransitionPreset(u"wipe-up"));
}

TEST_F(TransitionPresets, NothingIsLoadedWithoutTheServiceFactory)
{
    qd::TransitionPresetList aList;
    qd::TransitionPreset::LoadTransitionFiles(aList);
    EXPECT_TRUE(aList.empty());
}

// The module's own presets file, found where the installed configuration says.
TEST_F(TransitionPresets, EveryFadeEffectFindsItsPresetInTheInstalledFile)
{
    Start(fs::path(QD_DEFAULTS_DIR).parent_path());
    qd::TransitionPresetList aList;
    qd::TransitionPreset::LoadTransitionFiles(aList);
    ASSERT_FALSE(aList.empty()) << "no presets in the installed transitions file";
    EXPECT_EQ(OUString(u"Wipe Right"), aList.front()->getUIName());
    qd::TransitionPreset::GetTransitionPresetList() = aList;

    FmFormModel aModel;
    QdPage* pPage = new QdPage(aModel, nullptr, false);
    aModel.InsertPage(pPage);
    for (sal_Int32 nEffect = 1; nEffect <= 56; ++nEffect)
    {
        pPage->SetFadeEffect(0);
        pPage->SetFadeEffect(nEffect);
        EXPECT_NE(0, pPage->getTransitionType()) << nEffect;
        // the later rows of the four wipes read back as their first numbers
        const sal_Int32 nRead = nEffect >= 37 && nEffect <= 40 ? nEffect - 36 : nEffect;
        EXPECT_EQ(nRead, pPage->GetFadeEffect()) << nEffect;
    }
    pPage->SetFadeEffect(0);
    EXPECT_EQ(0, pPage->getTransitionType());
    EXPECT_FALSE(pPage->getTransitionDirection());
    EXPECT_EQ(0, pPage->GetFadeEffect());
}
} // namespace
