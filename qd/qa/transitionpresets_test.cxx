// The slide transition and effect presets as the configuration's files give them, and the
// older fade effect numbers over the presets the module installs.
#include <animations/customanimationpreset.hxx>
#include <animations/transitionpreset.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <odfio/animimport.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <shapekit/fmmodel.hxx>

#include <gtest/gtest.h>

#include <ownconfiguration.hxx>
#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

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

// A configuration directory of the test's own, and an office over it.
class PresetFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpTempDir = std::make_unique<quortest::TempDir>("qd-presets");
        maDir = mpTempDir->path();
        fs::create_directories(maDir / "config" / "defaults");
    }
    void TearDown() override
    {
        office::setProcessComponentContext({});
        if (orv::Reference<com::tav::quor::lang::XComponent> x{mxContext, orv::QUERY}; x.is())
            x->dispose();
        mxContext.clear();
        mpTempDir.reset();
    }
    void Start(const fs::path& rConfiguration)
    {
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libanimcore.so")};
        aSetup.configuration = OUString::fromUtf8(rConfiguration.string());
        mxContext = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxContext);
    }

    std::unique_ptr<quortest::TempDir> mpTempDir;
    fs::path maDir;
    orv::Reference<orv::XComponentContext> mxContext;
};

class TransitionPresets : public PresetFiles
{
protected:
    void TearDown() override
    {
        qd::TransitionPreset::GetTransitionPresetList().clear();
        PresetFiles::TearDown();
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
    Start(quortest::OwnConfiguration(maDir / "installed", QD_DEFAULTS_DIR));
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

// Two pages merged: what they disagree on is left alone when the settings are written back.
TEST(PageTransitionSettings, MergedPagesKeepWhatTheyDisagreeOn)
{
    FmFormModel aModel;
    QdPage* pFirst = new QdPage(aModel, nullptr, false);
    QdPage* pSecond = new QdPage(aModel, nullptr, false);
    aModel.InsertPage(pFirst);
    aModel.InsertPage(pSecond);
    for (QdPage* p : {pFirst, pSecond})
    {
        p->setTransitionType(animations::TransitionType::FADE);
        p->SetSound(true);
        p->SetTime(3);
    }
    pFirst->SetSoundFile(u"file:///a.wav");
    pSecond->SetSoundFile(u"file:///b.wav");
    pSecond->setTransitionDuration(1.0);

    qd::PageTransitionSettings aSettings(*pFirst);
    EXPECT_EQ(animations::TransitionType::FADE, aSettings.mnType);
    EXPECT_EQ(3, aSettings.mnAdvanceTime);
    aSettings.MergePage(*pSecond);
    EXPECT_FALSE(aSettings.mbEffectAmbiguous);
    EXPECT_TRUE(aSettings.mbDurationAmbiguous);
    EXPECT_FALSE(aSettings.mbAdvanceTimeAmbiguous);
    EXPECT_TRUE(aSettings.mbSoundAmbiguous); // only the files differ
    EXPECT_FALSE(aSettings.mbLoopSoundAmbiguous);

    // a third page takes the agreed values and keeps its own sound and duration
    QdPage* pThird = new QdPage(aModel, nullptr, false);
    aModel.InsertPage(pThird);
    pThird->SetSoundFile(u"file:///c.wav");
    pThird->setTransitionDuration(0.5);
    aSettings.ApplyTo(*pThird);
    EXPECT_EQ(animations::TransitionType::FADE, pThird->getTransitionType());
    EXPECT_EQ(3u, pThird->GetTime());
    EXPECT_DOUBLE_EQ(0.5, pThird->getTransitionDuration());
    EXPECT_FALSE(pThird->IsSoundOn());
    EXPECT_EQ(OUString(u"file:///c.wav"), pThird->GetSoundFile());

    // the sound files count only while no side stops the sound
    qd::PageTransitionSettings aStopping(*pFirst);
    aStopping.mbStopSound = true;
    aStopping.MergePage(*pSecond);
    EXPECT_FALSE(aStopping.mbSoundAmbiguous);
    // stopping the sound turns it off and leaves the file
    aStopping.ApplyTo(*pSecond);
    EXPECT_TRUE(pSecond->IsStopSound());
    EXPECT_FALSE(pSecond->IsSoundOn());
    EXPECT_EQ(OUString(u"file:///b.wav"), pSecond->GetSoundFile());

    // all ambiguous writes nothing; a reset keeps the effect and the file
    qd::PageTransitionSettings aNothing(animations::TransitionType::BAR_WIPE, 1, false, 0xff);
    aNothing.SetAllAmbiguous();
    aNothing.ApplyTo(*pFirst);
    EXPECT_EQ(animations::TransitionType::FADE, pFirst->getTransitionType());
    aNothing.maSoundFile = u"file:///kept.wav";
    aNothing.mfDuration = 7.0;
    aNothing.Reset();
    EXPECT_FALSE(aNothing.mbEffectAmbiguous || aNothing.mbSoundAmbiguous);
    EXPECT_DOUBLE_EQ(2.0, aNothing.mfDuration);
    EXPECT_EQ(OUString(u"file:///kept.wav"), aNothing.maSoundFile);
    EXPECT_TRUE(aNothing.SameEffect(
        qd::PageTransitionSettings(animations::TransitionType::BAR_WIPE, 1, false, 0xff)));
    EXPECT_FALSE(aNothing.SameEffect(qd::PageTransitionSettings()));
}

constexpr char EFFECTS_HEADER[] =
    "<anim:seq xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\""
    " xmlns:smil=\"urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\">"
    "<anim:par><anim:par>";
constexpr char EFFECTS_FOOTER[] = "</anim:par></anim:par></anim:seq>";

std::string PresetIdsOf(const qd::EffectDescriptorList& rList)
{
    std::string a;
    for (const auto& p : rList)
        a += (a.empty() ? "" : " ") + std::string(p->GetPresetId().toUtf8().view());
    return a;
}

std::string JoinedNames(const std::vector<OUString>& rNames)
{
    std::string a;
    for (const OUString& r : rNames)
        a += (a.empty() ? "" : "|") + std::string(r.toUtf8().view());
    return a;
}

class EffectPresets : public PresetFiles
{
protected:
    // The configuration names the files; the user-interface part is given as it is written.
    void Configure(const std::vector<std::string>& rFiles, const std::string& rUserInterface,
                   const std::string& rPresets)
    {
        std::ofstream aMisc(maDir / "config" / "defaults" / "org.lumivex.Office.Brevant.qcd");
        aMisc << "<config root=\"org.lumivex.Office.Brevant\"><group name=\"Misc\">"
                 "<prop name=\"EffectFiles\" type=\"string-list\">";
        for (const std::string& r : rFiles)
            aMisc << "<it>" << r << "</it>";
        aMisc << "</prop></group></config>";
        std::ofstream(maDir / "config" / "defaults" / "org.lumivex.Office.UI.Effects.qcd")
            << "<config root=\"org.lumivex.Office.UI.Effects\"><group name=\"UserInterface\">"
            << rUserInterface << "</group><group name=\"Presets\">" << rPresets
            << "</group></config>";
    }
    std::string WriteFile(const char* pName, const std::string& rBody)
    {
        std::ofstream(maDir / pName) << EFFECTS_HEADER << rBody << EFFECTS_FOOTER;
        return "file://" + (maDir / pName).string();
    }
    static std::string Label(const char* pName, const char* pLabel)
    {
        return std::string("<group name=\"") + pName + "\"><prop name=\"Label\" type=\"string\">" +
               pLabel + "</prop></group>";
    }
    static std::string Category(const char* pName, const char* pLabel,
                                std::initializer_list<const char*> aIds)
    {
        std::string a = std::string("<group name=\"") + pName + "\">";
        if (pLabel)
            a += std::string("<prop name=\"Label\" type=\"string\">") + pLabel + "</prop>";
        if (aIds.size())
        {
            a += "<prop name=\"Effects\" type=\"string-list\">";
            for (const char* p : aIds)
                a += std::string("<it>") + p + "</it>";
            a += "</prop>";
        }
        return a + "</group>";
    }
};

// One effect of an effect file: its attributes on the effect node, one fade of the duration.
std::string EffectElement(const std::string& rAttributes, const char* pDuration)
{
    return "<anim:par presentation:node-type=\"on-click\" " + rAttributes +
           "><anim:animate smil:dur=\"" + pDuration +
           "\" smil:attributeName=\"opacity\" smil:from=\"0\" smil:to=\"1\"/></anim:par>";
}

TEST_F(EffectPresets, TheConfiguredFilesGiveThePresetsTheirVariantsLabelsAndCategories)
{
    const std::string aFirst = WriteFile(
        "first.xml",
        EffectElement("presentation:preset-id=\"fly\" presentation:preset-class=\"entrance\" "
                      "presentation:preset-sub-type=\"from-left\" "
                      "presentation:preset-property=\"Direction;Accelerate\"",
                      "0.5s") +
            EffectElement("presentation:preset-id=\"fly\" presentation:preset-class=\"exit\" "
                          "presentation:preset-sub-type=\"from-top\"",
                          "3s") +
            // the same variant again: this one is the variant, the preset's values stay
            EffectElement(
                "presentation:preset-id=\"fly\" presentation:preset-sub-type=\"from-left\"", "7s") +
            EffectElement(
                "presentation:preset-id=\"underline\" presentation:preset-class=\"emphasis\" "
                "presentation:text-only=\"true\"",
                "1s"));
    std::ofstream(maDir / "broken.xml") << EFFECTS_HEADER << "<anim:par";
    ::setenv("QD_EFFECTS_TEST_DIR", maDir.c_str(), 1);
    WriteFile("second.xml", EffectElement("presentation:preset-id=\"path\" "
                                          "presentation:preset-class=\"motion-path\"",
                                          "2s"));
    Configure({aFirst, "file://" + (maDir / "missing.xml").string(),
               "file://" + (maDir / "broken.xml").string(),
               "vnd.tav.quor.expand:file://$QD_EFFECTS_TEST_DIR%2Fsecond.xml"},
              "<group name=\"Effects\">" + Label("fly", "Fly In") + "</group>" +
                  "<group name=\"Properties\">" + Label("Direction", "Direction") + "</group>",
              "<group name=\"Entrance\">" + Category("a", "Basic", {"fly", "unknown", "path"}) +
                  Category("b", "Unknown", {"nothing-known"}) + Category("c", nullptr, {"fly"}) +
                  Category("d", "No effects", {}) + "</group>" + "<group name=\"Emphasis\">" +
                  Category("a", "Text", {"underline"}) + "</group>");
    Start(maDir / "config");

    qd::CustomAnimationPresets aPresets;
    aPresets.LoadCatalogue();
    const qd::CustomAnimationPresetPtr pFly = aPresets.FindPresetById(u"fly");
    ASSERT_TRUE(pFly);
    EXPECT_EQ(OUString(u"Fly In"), pFly->GetLabel());
    EXPECT_EQ(OUString(u"from-left"), pFly->GetDefaultSubtype());
    EXPECT_EQ(0.5, pFly->GetDuration());
    EXPECT_EQ(1, pFly->GetPresetClass());
    EXPECT_EQ("from-left|from-top", JoinedNames(pFly->GetVariants()));
    EXPECT_EQ("Direction|Accelerate", JoinedNames(pFly->GetPropertyNames()));
    EXPECT_TRUE(pFly->HasPropertyName(u"Accelerate"));
    EXPECT_FALSE(pFly->HasPropertyName(u"Direct"));
    EXPECT_FALSE(pFly->IsTextOnly());
    // the default variant is the later effect of that subtype; an unknown one gives nothing
    for (const auto& [pSubtype, fDuration] :
         {std::pair{u"", 7.0}, std::pair{u"from-left", 7.0}, std::pair{u"from-top", 3.0}})
    {
        const auto xNode = pFly->CreateNode(pSubtype);
        ASSERT_TRUE(xNode.is()) << OUString(pSubtype);
        const auto aChildren = odfio::GetChildNodes(xNode);
        ASSERT_EQ(1u, aChildren.size());
        EXPECT_EQ(orv::Any(fDuration), aChildren[0]->getDuration()) << OUString(pSubtype);
        // a copy each time
        EXPECT_NE(xNode, pFly->CreateNode(pSubtype));
    }
    EXPECT_FALSE(pFly->CreateNode(u"from-nowhere").is());
    EXPECT_EQ(2u, pFly->GetVariants().size());

    const qd::CustomAnimationPresetPtr pUnderline = aPresets.FindPresetById(u"underline");
    ASSERT_TRUE(pUnderline);
    EXPECT_TRUE(pUnderline->IsTextOnly());
    EXPECT_TRUE(pUnderline->GetVariants().empty()); // one variant only
    EXPECT_TRUE(pUnderline->CreateNode(OUString()).is());
    EXPECT_EQ(OUString(u"underline"), aPresets.GetPresetLabel(u"underline"));
    EXPECT_EQ(OUString(u"Direction"), aPresets.GetPropertyLabel(u"Direction"));
    EXPECT_EQ(OUString(u"Zoom"), aPresets.GetPropertyLabel(u"Zoom"));
    // the expanded file was read after the broken and the missing one
    ASSERT_TRUE(aPresets.FindPresetById(u"path"));
    EXPECT_EQ(4, aPresets.FindPresetById(u"path")->GetPresetClass());

    // unknown ids are skipped, a category of unknown ones is listed, one without a label or
    // without effects is not
    const auto& rEntrance = aPresets.GetEntrancePresets();
    ASSERT_EQ(2u, rEntrance.size());
    EXPECT_EQ(OUString(u"Basic"), rEntrance[0]->maLabel);
    EXPECT_EQ("fly path", PresetIdsOf(rEntrance[0]->maEffects));
    EXPECT_EQ(OUString(u"Unknown"), rEntrance[1]->maLabel);
    EXPECT_EQ("", PresetIdsOf(rEntrance[1]->maEffects));
    ASSERT_EQ(1u, aPresets.GetEmphasisPresets().size());
    EXPECT_TRUE(aPresets.GetExitPresets().empty());
    EXPECT_TRUE(aPresets.GetMotionPathsPresets().empty());

    // a random pick of an entrance is one of the entrance presets' variants; other classes and
    // empty lists give nothing
    for (int n = 0; n < 8; ++n)
    {
        const auto xPicked = aPresets.PickRandomPreset(1);
        // the category of unknown ids is drawn half the time and gives nothing
        if (!xPicked.is())
            continue;
        const auto aChildren = odfio::GetChildNodes(xPicked);
        ASSERT_EQ(1u, aChildren.size());
        double f = 0;
        aChildren[0]->getDuration() >>= f;
        EXPECT_TRUE(f == 7.0 || f == 3.0 || f == 2.0) << f;
    }
    for (sal_Int16 nClass : {0, 2, 4, 5})
        EXPECT_FALSE(aPresets.PickRandomPreset(nClass).is()) << nClass;
}

TEST_F(EffectPresets, NothingIsLoadedWithoutTheServiceFactory)
{
    qd::CustomAnimationPresets aPresets;
    aPresets.LoadCatalogue();
    EXPECT_FALSE(aPresets.FindPresetById(u"lmx-entrance-appear"));
    EXPECT_TRUE(aPresets.GetEntrancePresets().empty());
    EXPECT_FALSE(aPresets.PickRandomPreset(1).is());
}

// The presets the old effect numbers, the animation schemes and the binary presentation import
// name are all in the module's file, with their variants, labels and categories.
TEST_F(EffectPresets, TheInstalledFileHasThePresetsTheOtherTablesName)
{
    Start(quortest::OwnConfiguration(maDir / "installed", QD_DEFAULTS_DIR));
    qd::CustomAnimationPresets aPresets;
    aPresets.LoadCatalogue();
    const struct
    {
        const char16_t* pId;
        sal_Int16 nClass;
        std::initializer_list<const char16_t*> aSubtypes;
    } aNamed[] = {
        {u"lmx-entrance-appear", 1, {}},
        {u"lmx-entrance-fly-in", 1, {u"from-left", u"from-top-left", u"from-bottom-right"}},
        {u"lmx-entrance-wheel", 1, {u"1", u"2", u"3", u"4", u"8"}},
        {u"lmx-entrance-zoom", 1, {u"in", u"in-slightly", u"out-from-screen-center"}},
        {u"lmx-entrance-stretchy", 1, {u"across", u"downward", u"from-bottom-left"}},
        {u"lmx-entrance-flash-once", 1, {}},
        {u"lmx-entrance-movie-credits", 1, {}},
        {u"lmx-exit-fly-out", 2, {u"from-top-right"}},
        {u"lmx-exit-zoom", 2, {u"out"}},
        {u"lmx-emphasis-transparency", 3, {}},
        {u"lmx-emphasis-reveal-underline", 3, {}},
        {u"lmx-motionpath-circle", 4, {}},
        {u"lmx-motionpath-neutron", 4, {}},
    };
    for (const auto& r : aNamed)
    {
        const auto pPreset = aPresets.FindPresetById(r.pId);
        ASSERT_TRUE(pPreset) << OUString(r.pId);
        EXPECT_EQ(r.nClass, pPreset->GetPresetClass()) << OUString(r.pId);
        EXPECT_NE(OUString(r.pId), pPreset->GetLabel()) << "no label for " << OUString(r.pId);
        for (const char16_t* pSubtype : r.aSubtypes)
            EXPECT_TRUE(pPreset->CreateNode(pSubtype).is())
                << OUString(r.pId) << " " << OUString(pSubtype);
    }
    EXPECT_TRUE(aPresets.FindPresetById(u"lmx-emphasis-reveal-underline")->IsTextOnly());
    // a motion path's node moves along a path
    const auto aChildren = odfio::GetChildNodes(
        aPresets.FindPresetById(u"lmx-motionpath-circle")->CreateNode(OUString()));
    ASSERT_EQ(1u, aChildren.size());
    const orv::Reference<animations::XAnimateMotion> xMotion(aChildren[0], orv::QUERY);
    ASSERT_TRUE(xMotion.is());
    EXPECT_TRUE(xMotion->getPath().hasValue());

    // every preset is listed in its class's category once
    std::set<OUString> aListed;
    for (const auto* pList : {&aPresets.GetEntrancePresets(), &aPresets.GetEmphasisPresets(),
                              &aPresets.GetExitPresets(), &aPresets.GetMotionPathsPresets()})
    {
        ASSERT_EQ(1u, pList->size());
        for (const auto& p : pList->front()->maEffects)
            EXPECT_TRUE(aListed.insert(p->GetPresetId()).second) << p->GetPresetId();
    }
    EXPECT_EQ(size_t(62), aListed.size());
    EXPECT_TRUE(aPresets.GetMiscPresets().empty());
}
} // namespace
