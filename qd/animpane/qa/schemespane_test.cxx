// The animation schemes pane: its list of the catalogue's schemes, a scheme applied to the
// slide as one undo step, the five schemes used last on top, and the no-scheme entry.
#include "animpanefixture.hxx"

#include <animpane/animationschemespane.hxx>
#include <toolpanel/animationpanes.hxx>

#include <animations/animationschemes.hxx>

#include <tempdir.hxx>

namespace
{
using namespace animpanetest;
using Schemes = qd::AnimationSchemesPane2;

class SchemesPane : public AnimationPanes
{
protected:
    /** The pane remembers schemes in the configuration: a private one over the build's
        defaults, so that no test sees another's. */
    std::filesystem::path ConfigurationDir() const override
    {
        if (!std::filesystem::exists(maConfiguration.path() / "defaults"))
        {
            std::filesystem::create_directory_symlink(std::filesystem::absolute(QD_DEFAULTS_DIR),
                                                      maConfiguration.path() / "defaults");
            std::filesystem::create_directory(maConfiguration.path() / "user");
        }
        return maConfiguration.path();
    }
    /** The pane on a slide with a title and a body, which the schemes animate. */
    Schemes& OpenSchemes()
    {
        mpPage->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        mpSchemes = qd::CreateSchemesPaneWindow(&mpFrame->GetWindow(), *mpBase);
        EXPECT_NE(nullptr, mpSchemes);
        mpSchemes->SetSizePixel(Size(240, 500));
        Application::AdvanceTime(LATE_INIT_MS);
        return dynamic_cast<Schemes&>(*mpSchemes);
    }
    void TearDown() override
    {
        mpSchemes.reset();
        AnimationPanes::TearDown();
    }
    /** The list entry of the catalogue's scheme, picked as the user would. */
    static void Pick(Schemes& rPane, const qd::AnimationScheme& rScheme)
    {
        qd::SchemeListBox& rList = rPane.GetList();
        const sal_uInt16 nPos = rList.GetEntryPos(static_cast<const void*>(&rScheme));
        ASSERT_NE(LISTBOX_ENTRY_NOTFOUND, nPos) << rScheme.GetSchemeId();
        rList.SelectEntryPos(nPos);
        rList.Select();
    }
    static std::vector<qd::AnimationSchemePtr> CatalogueSchemes()
    {
        std::vector<qd::AnimationSchemePtr> aSchemes;
        for (const qd::SchemeCategoryPtr& pCategory :
             qd::AnimationSchemes::GetInstance().GetCategories())
            for (const qd::AnimationSchemePtr& p : pCategory->maSchemes)
                if (!p->GetLabel().isEmpty() &&
                    std::find(aSchemes.begin(), aSchemes.end(), p) == aSchemes.end())
                    aSchemes.push_back(p);
        return aSchemes;
    }

    static constexpr sal_uInt32 LATE_INIT_MS = 200;
    quortest::TempDir maConfiguration{"schemespane"};
    std::unique_ptr<::Window> mpSchemes;
};

TEST_F(SchemesPane, ListsTheNoSchemeEntryThenTheCategoriesFromTheLast)
{
    Schemes& rPane = OpenSchemes();
    qd::SchemeListBox& rList = rPane.GetList();
    const auto& rCategories = qd::AnimationSchemes::GetInstance().GetCategories();
    ASSERT_FALSE(rCategories.empty()) << "the installed animation schemes were not found";
    ASSERT_GT(rList.GetEntryCount(), 3);
    EXPECT_TRUE(rList.IsHeading(0));
    EXPECT_FALSE(rList.IsHeading(1));
    EXPECT_EQ(rList.GetEntry(0), rList.GetEntry(1)) << "the heading and the entry of no scheme";
    EXPECT_TRUE(rList.IsHeading(2));
    EXPECT_EQ(rCategories.back()->maLabel, rList.GetEntry(2));
    // a slide without effects shows the no-scheme entry, and the controls are on
    EXPECT_EQ(1, rList.GetSelectEntryPos());
    EXPECT_TRUE(rList.IsEnabled());
}

TEST_F(SchemesPane, APickedSchemeGoesToTheSlideInOneUndoStepAndIsRemembered)
{
    Schemes& rPane = OpenSchemes();
    const std::vector<qd::AnimationSchemePtr> aSchemes = CatalogueSchemes();
    ASSERT_GE(aSchemes.size(), Schemes::RECENT_COUNT + 1);
    const sal_uInt16 nUndo = UndoCount();
    Pick(rPane, *aSchemes[0]);
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(aSchemes[0]->GetSchemeId(), qd::AnimationSchemes::DetectPageScheme(mpPage));
    EXPECT_EQ(nUndo + 1, UndoCount());
    EXPECT_TRUE(maDocShell.IsModified());
    ASSERT_EQ(1u, rPane.GetRecentSchemes().size());
    EXPECT_TRUE(rPane.GetList().IsHeading(0));
    EXPECT_EQ(aSchemes[0]->GetLabel(), rPane.GetList().GetEntry(1));

    // picked again: nothing more is remembered
    Pick(rPane, *aSchemes[0]);
    EXPECT_EQ(1u, rPane.GetRecentSchemes().size());

    // six distinct schemes: the oldest is forgotten, the newest is on top
    for (size_t n = 1; n <= Schemes::RECENT_COUNT; ++n)
        Pick(rPane, *aSchemes[n]);
    ASSERT_EQ(Schemes::RECENT_COUNT, rPane.GetRecentSchemes().size());
    EXPECT_EQ(aSchemes[1]->GetSchemeId(), rPane.GetRecentSchemes().front().second);
    EXPECT_EQ(aSchemes[Schemes::RECENT_COUNT]->GetLabel(), rPane.GetList().GetEntry(1));
    EXPECT_NE(aSchemes[0]->GetLabel(), rPane.GetList().GetEntry(Schemes::RECENT_COUNT))
        << "the oldest left the list's section as well";

    // undo gives the slide the scheme before
    maDocShell.GetUndoManager()->Undo();
    update();
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(aSchemes[Schemes::RECENT_COUNT - 1]->GetSchemeId(),
              qd::AnimationSchemes::DetectPageScheme(mpPage));
}

TEST_F(SchemesPane, TheRememberedSchemesAreKeptForTheNextPane)
{
    const std::vector<qd::AnimationSchemePtr> aSchemes = CatalogueSchemes();
    ASSERT_GE(aSchemes.size(), 2u);
    {
        Schemes& rPane = OpenSchemes();
        Pick(rPane, *aSchemes[0]);
        Pick(rPane, *aSchemes[1]);
        mpSchemes.reset();
    }
    Schemes& rAgain = OpenSchemes();
    ASSERT_EQ(2u, rAgain.GetRecentSchemes().size());
    EXPECT_EQ(aSchemes[0]->GetSchemeId(), rAgain.GetRecentSchemes()[0].second);
    EXPECT_EQ(aSchemes[1]->GetSchemeId(), rAgain.GetRecentSchemes()[1].second);
    // newest on top, below the section's heading
    EXPECT_TRUE(rAgain.GetList().IsHeading(0));
    EXPECT_EQ(aSchemes[1]->GetLabel(), rAgain.GetList().GetEntry(1));
    EXPECT_EQ(aSchemes[0]->GetLabel(), rAgain.GetList().GetEntry(2));
}

TEST_F(SchemesPane, TheNoSchemeEntryRemovesTheEffectsInOneUndoStep)
{
    // an effect the pane's scheme did not make
    Pane& rAnimation = Open<Pane>(true);
    Mark({0});
    Add(rAnimation);
    ASSERT_EQ(1u, Effects().size());
    Schemes& rPane = OpenSchemes();
    qd::SchemeListBox& rList = rPane.GetList();
    const sal_uInt16 nUndo = UndoCount();
    rList.SelectEntryPos(1);
    rList.Select();
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(nUndo + 1, UndoCount());
    maDocShell.GetUndoManager()->Undo();
    update();
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(1u, Effects().size());

    // applying to all slides without a chosen scheme does nothing
    const sal_uInt16 nBefore = UndoCount();
    rPane.ApplySchemeToAllSlides();
    EXPECT_EQ(nBefore, UndoCount());
}
} // namespace
