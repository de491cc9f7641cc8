/*
 * Checks the option groups against a configuration provider that works on files in a temporary
 * directory, then the pool items, frame views and documents that take values from those groups. A
 * group reads its node at the first access, not when it is constructed, so the order of sets,
 * reads and stores matters throughout. Values put straight into a node must be there before the
 * group or module under test first reads it. The provider is process-wide state, and replacing it
 * over the same files plays the part of the next session.
 */
#include "freshmodule.hxx"

#include <viewshell/frameview.hxx>
#include <docmodel/drawdoc.hxx>
#include <viewshell/optpoolitems.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>

#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <shapekit/outliner.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <shapekit/dlgutil.hxx>
#include <office/configuration.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// A configuration directory with the installed defaults of both document types, the office's
// provider while the test runs.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpTempDir = std::make_unique<quortest::TempDir>("qd-options");
        maDir = mpTempDir->path();
        fs::create_directories(maDir / "defaults");
        // The installed layer is read from "defaults" and changes go to "user" beside it, so both
        // files must be in place before Reopen creates the provider.
        for (const char* pRoot : {"org.lumivex.Office.Brevant.qcd", "Office.Draw.qcd"})
            fs::copy_file(fs::path(QD_DEFAULTS_DIR) / pRoot, maDir / "defaults" / pRoot);
        Reopen();
    }
    void TearDown() override
    {
        // The provider is uninstalled before its directory is deleted, so that nothing later in
        // the process reads through one whose files are gone.
        utl::ConfigManager::SetConfigurationProvider({});
        mpTempDir.reset();
    }
    // A new provider over the same files: what the next office session reads.
    void Reopen()
    {
        // The old provider is dropped before the new one is created, so the values come from the
        // files and not from what the old one held in memory; a change that was never stored is
        // lost here.
        utl::ConfigManager::SetConfigurationProvider({});
        utl::ConfigManager::SetConfigurationProvider(
            office::createConfigurationProvider(OUString::fromUtf8(maDir.string())));
    }
    // Sets one value of a node directly, as another office session would have left it.
    void SetNodeValue(const OUString& rNode, const OUString& rKey, const orv::Any& rValue)
    {
        // The value bypasses the option groups, and with them their change marking. Commit passes
        // straight on to CommitChanges, so the value is in the node when the helper returns.
        struct Writer : utl::ConfigItem
        {
            using utl::ConfigItem::ConfigItem;
            void Commit() override { CommitChanges(); }
        } aItem(rNode);
        // A fatal assertion leaves only this helper: the commit is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(aItem.PutProperties({rKey}, {rValue}));
        aItem.Commit();
    }
    orv::Any NodeValue(const OUString& rNode, const OUString& rKey)
    {
        utl::ConfigItem aItem(rNode);
        // GetProperties answers with one value per key, hence index 0. A key without a value gives
        // an empty Any, which callers test with hasValue().
        return aItem.GetProperties({rKey})[0];
    }
    std::string UserFile(const char* pRoot) const
    {
        // A file that does not exist gives an empty string, so a search for a key that finds
        // nothing also holds when no user file was written at all.
        std::ifstream aIn(maDir / "user" / (std::string(pRoot) + ".qcu"));
        std::stringstream aText;
        aText << aIn.rdbuf();
        return aText.str();
    }

    // Owns the directory on disk; maDir is only its path and is of use between SetUp and TearDown.
    std::unique_ptr<quortest::TempDir> mpTempDir;
    fs::path maDir;
};

// Exposes the key tables and the read step of the groups.
template <typename Group> struct Exposed : Group
{
    using Group::Group;
    // The names are copied into strings, so the result outlives the group; KeyTablesByDocumentType
    // calls this on temporaries. A group without keys gives an empty vector.
    std::vector<std::string> Keys() const
    {
        const char** ppNames = nullptr;
        sal_uInt32 nCount = 0;
        this->GetPropNameArray(ppNames, nCount);
        return std::vector<std::string>(ppNames, ppNames + nCount);
    }
    // ReadData gets a bare pointer without a count, so the caller must pass one value for each
    // key, in the order of Keys(). An empty Any stands for a key that is absent from the node.
    bool Read(std::vector<orv::Any> aValues) { return this->ReadData(aValues.data()); }
    std::vector<orv::Any> Written() const
    {
        // WriteData fills the array by position and cannot see its size, so the vector is sized
        // from the key table first. An index into the result is therefore an index into Keys().
        std::vector<orv::Any> aValues(Keys().size());
        this->WriteData(aValues.data());
        return aValues;
    }
};

TEST_F(OptionsTest, FreshGroupsHoldTheirDefaults)
{
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    // The default unit depends on the measurement system of the machine, so it is chosen at run
    // time; the numbers below are the same in both systems.
    const bool bMetric = QdOptionsGeneric::isMetricSystem();
    EXPECT_EQ(bMetric ? FUNIT_CM : FUNIT_INCH, aOptions.GetMetric());
    EXPECT_EQ(1250, aOptions.GetDefTab());
    EXPECT_TRUE(aOptions.IsRulerVisible() && aOptions.IsMoveOutline() && aOptions.IsHelplines());
    EXPECT_FALSE(aOptions.IsDragStripes() || aOptions.IsHandlesBezier());
    EXPECT_TRUE(aOptions.IsQuickEdit());
    EXPECT_EQ(1, aOptions.GetPrinterIndependentLayout());
    EXPECT_EQ(8000u, aOptions.GetDefaultObjectSizeWidth());
    EXPECT_EQ(5000u, aOptions.GetDefaultObjectSizeHeight());
    EXPECT_FALSE(aOptions.IsSummationOfParagraphs());
    EXPECT_EQ(5, aOptions.GetSnapArea());
    EXPECT_EQ(1500, aOptions.GetAngle());
    EXPECT_TRUE(aOptions.IsSnapHelplines() && aOptions.IsSnapBorder() && aOptions.IsBigOrtho());
    // The fine distances equal the coarse ones, which means no subdivision: 1000 / 1000 - 1 = 0.
    for (sal_uInt32 n :
         {aOptions.GetFldDrawX(), aOptions.GetFldDrawY(), aOptions.GetFldDivisionX(),
          aOptions.GetFldDivisionY(), aOptions.GetFldSnapX(), aOptions.GetFldSnapY()})
        EXPECT_EQ(1000u, n);
    EXPECT_FALSE(aOptions.GetUseGridSnap() || aOptions.GetGridVisible());
    EXPECT_TRUE(aOptions.GetSynchronize() && aOptions.GetEqualGrid());
    EXPECT_TRUE(aOptions.IsDraw() && aOptions.IsHiddenPages() && aOptions.IsWarningPrinter());
    EXPECT_FALSE(aOptions.IsWarningSize() || aOptions.IsWarningOrientation());
    EXPECT_TRUE(aOptions.IsFrontPage() && aOptions.IsBackPage() && aOptions.IsHandoutHorizontal());
    EXPECT_EQ(6, aOptions.GetHandoutPages());

    // The same class over the other root. Quick edit is off here and on for presentations, and
    // only a drawing has a node for its zoom; the empty subtree of the presentation's zoom is why
    // that zoom is never stored.
    QdOptions aDraw(QD_OPTION_DRAW);
    EXPECT_FALSE(aDraw.IsQuickEdit());
    EXPECT_EQ(OUString(u"Office.Draw/Zoom"), aDraw.QdOptionsZoom::GetSubTree());
    EXPECT_TRUE(aOptions.QdOptionsZoom::GetSubTree().isEmpty());
    EXPECT_EQ(OUString(u"Office.Brevant/Misc"), aOptions.QdOptionsMisc::GetSubTree());
    // Reading the installed defaults marks nothing and writes nothing.
    aOptions.StoreGroups(QD_OPTIONS_ALL);
    aDraw.StoreGroups(QD_OPTIONS_ALL);
    // The user directory appears only with the first write, so its absence shows that neither
    // store touched the disk.
    EXPECT_FALSE(fs::exists(maDir / "user"));
}

TEST_F(OptionsTest, StoredChangesReachTheNextSession)
{
    {
        QdOptions aOptions(QD_OPTION_PRESENTATION);
        aOptions.SetDefTab(2000);
        EXPECT_EQ(2000, aOptions.GetDefTab()); // a set before the first read wins over the load
        aOptions.SetDefTab(2000);
        // Groups read before their sets.
        aOptions.IsSummationOfParagraphs();
        // These getters are called for their side effect: each loads its group, so the sets below
        // are compared with the loaded values. Together with the tab width, set on an unread
        // group, both orders are covered.
        aOptions.GetSnapArea();
        aOptions.GetOutputQuality();
        aOptions.GetFldDrawX();
        aOptions.SetSummationOfParagraphs(true);
        aOptions.SetPrinterIndependentLayout(2);
        // A negative range has to survive the round trip; it is stored as a signed 32-bit number
        // and read back as -3.
        aOptions.SetSnapArea(-3);
        // The largest 16-bit value must arrive in the node as 65535 and not as -1, so the group
        // has to widen it without a sign.
        aOptions.SetOutputQuality(0xFFFF);
        aOptions.SetFldDrawX(1000);
        // The node does not hold the fine distance but the number of subdivisions: 1000 / 250 - 1
        // = 3.0. The next session computes 1000 / (3 + 1) = 250 from it, so the result depends on
        // the coarse distance as well.
        aOptions.SetFldDivisionX(250);
        aOptions.SetHandoutPages(4);
        aOptions.SetWarningSize(true); // kept in memory only
        aOptions.StoreGroups(QD_OPTIONS_ALL);
    }
    EXPECT_EQ(-3, NodeValue(u"org.lumivex.Office.Brevant/Snap", u"Object/Range").get<sal_Int32>());
    EXPECT_EQ(65535,
              NodeValue(u"org.lumivex.Office.Brevant/Print", u"Other/Quality").get<sal_Int32>());
    EXPECT_DOUBLE_EQ(
        3.0, NodeValue(u"org.lumivex.Office.Brevant/Grid", u"Subdivision/XAxis").get<double>());
    Reopen();
    QdOptions aNext(QD_OPTION_PRESENTATION);
    EXPECT_EQ(2000, aNext.GetDefTab());
    EXPECT_TRUE(aNext.IsSummationOfParagraphs());
    EXPECT_EQ(2, aNext.GetPrinterIndependentLayout());
    EXPECT_EQ(-3, aNext.GetSnapArea());
    EXPECT_EQ(0xFFFF, aNext.GetOutputQuality());
    EXPECT_EQ(250u, aNext.GetFldDivisionX());
    EXPECT_EQ(4, aNext.GetHandoutPages());
    // The value set to true above has no place in the node, so the next session shows the default
    // again.
    EXPECT_FALSE(aNext.IsWarningSize());
    // The drawing's node was never touched.
    QdOptions aDraw(QD_OPTION_DRAW);
    // Both document types have a tab width of their own: the 2000 went to the presentation's root,
    // and the drawing still reads its installed 1250.
    EXPECT_EQ(1250, aDraw.GetDefTab());
    EXPECT_EQ(std::string::npos, UserFile("Office.Draw").find("TabStop"));
}

// The option groups of presentations and the drawing framework's data are one root: a stored
// option is read back beside the transition files.
TEST_F(OptionsTest, PresentationOptionsLiveInTheModulesOneRoot)
{
    // A group can be used without QdOptions around it. The second constructor argument binds it to
    // its node; with false it lives in memory only.
    QdOptionsSnap aSnap(QD_OPTION_PRESENTATION, true);
    aSnap.SetSnapArea(11);
    aSnap.Store();
    Reopen();
    EXPECT_EQ(11, NodeValue(u"org.lumivex.Office.Brevant/Snap", u"Object/Range").get<sal_Int32>());
    // Storing one value into the user layer must leave the other keys of the root readable, here
    // two that come with the installed defaults.
    EXPECT_TRUE(NodeValue(u"org.lumivex.Office.Brevant/Misc", u"TransitionFiles").hasValue());
    EXPECT_TRUE(NodeValue(u"org.lumivex.Office.Brevant/Misc", u"Display").hasValue());
    EXPECT_NE(std::string::npos, UserFile("org.lumivex.Office.Brevant").find("Range"));
}

TEST_F(OptionsTest, ChangeMarkingFollowsTheLoad)
{
    // The 9 makes the later 7 a real change. Were 7 in the node already, the set would load it,
    // find an equal value and mark nothing.
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Object/Range", orv::Any(sal_Int32(9)));
    QdOptionsSnap aSnap(QD_OPTION_PRESENTATION, true);
    // A set before the first read loads the group first, then counts as a change of its own.
    aSnap.SetSnapArea(7);
    EXPECT_TRUE(aSnap.IsConfigModified());
    EXPECT_EQ(7, aSnap.GetSnapArea());
    aSnap.Store();
    EXPECT_FALSE(aSnap.IsConfigModified());
    EXPECT_EQ(7, NodeValue(u"org.lumivex.Office.Brevant/Snap", u"Object/Range").get<sal_Int32>());
    // A second group over the same node sees the stored 7 without a Reopen, because the store went
    // through the provider both of them use.
    QdOptionsSnap aRead(QD_OPTION_PRESENTATION, true);
    EXPECT_EQ(7, aRead.GetSnapArea());
    EXPECT_FALSE(aRead.IsConfigModified()); // loading marks nothing
    aSnap.SetSnapArea(7);
    EXPECT_FALSE(aSnap.IsConfigModified()); // an equal value marks nothing
    // A modified group stays marked until Store, which writes the values and clears the mark; this
    // second round shows that marking works again after a store.
    aSnap.SetRotate(true);
    EXPECT_TRUE(aSnap.IsConfigModified());
    aSnap.Store();
    EXPECT_FALSE(aSnap.IsConfigModified());
    EXPECT_TRUE(NodeValue(u"org.lumivex.Office.Brevant/Snap", u"Position/Rotating").get<bool>());

    // A group inside a pool item has no node at all.
    QdOptionsSnap aUnbound(0, false);
    aUnbound.SetSnapArea(11);
    EXPECT_EQ(11, aUnbound.GetSnapArea());
    aUnbound.Store();
    EXPECT_FALSE(aUnbound.IsConfigModified());
    // The copy takes the values along, and the comparison looks at those values.
    QdOptionsSnap aCopy(aUnbound);
    EXPECT_TRUE(aCopy == aUnbound);
}

// Each group kind: a value set on a fresh group, before anything read it, is neither replaced
// by the load nor lost at the store, although the node holds another value.
TEST_F(OptionsTest, ValueSetBeforeTheFirstReadWins)
{
    // Each node gets the opposite of what is set below. Ruler, quick edit and grid are then set to
    // the value the installed defaults have, so a set that compared with the defaults instead of
    // the node would see no change, and the node's value would survive the store.
    SetNodeValue(u"org.lumivex.Office.Brevant/Layout", u"Display/Ruler", orv::Any(false));
    SetNodeValue(u"org.lumivex.Office.Brevant/Misc", u"TextObject/QuickEditing", orv::Any(false));
    SetNodeValue(u"org.lumivex.Office.Brevant/Print", u"Other/Quality", orv::Any(sal_Int32(1)));
    SetNodeValue(u"org.lumivex.Office.Brevant/Grid", u"Option/VisibleGrid", orv::Any(true));
    SetNodeValue(u"Office.Draw/Zoom", u"ScaleX", orv::Any(sal_Int32(3)));
    {
        QdOptions aOptions(QD_OPTION_PRESENTATION);
        aOptions.SetRulerVisible(true);
        aOptions.SetQuickEdit(true);
        aOptions.SetOutputQuality(2);
        aOptions.SetGridVisible(false);
        EXPECT_TRUE(aOptions.IsRulerVisible());
        EXPECT_TRUE(aOptions.IsQuickEdit());
        EXPECT_EQ(2, aOptions.GetOutputQuality());
        EXPECT_FALSE(aOptions.GetGridVisible());
        aOptions.StoreGroups(QD_OPTIONS_ALL);

        QdOptions aDraw(QD_OPTION_DRAW);
        // The node holds 3 for X when the fresh group is set to 5/4. Both parts are read back,
        // since the load fills both and could replace either.
        aDraw.SetZoomScale(5, 4);
        sal_Int32 nX = 0, nY = 0;
        aDraw.GetZoomScale(nX, nY);
        EXPECT_EQ(5, nX);
        EXPECT_EQ(4, nY);
        aDraw.StoreGroups(QD_OPTIONS_ALL);

        // Printer settings taken over by a fresh group are not replaced by its load.
        QdOptionsPrint aSource(QD_OPTION_PRESENTATION, false);
        aSource.SetOutputQuality(0);
        // The node holds 2 by now, from the store above, so reading 0 proves that the copy came
        // after the load. The target is never stored, which is why the next session still finds 2.
        QdOptionsPrint aTarget(QD_OPTION_PRESENTATION, true);
        aTarget.SetPrinterOptions(&aSource);
        EXPECT_EQ(0, aTarget.GetOutputQuality());
    }
    // The groups of the first session went out of scope before the provider is replaced, so what
    // follows can come only from the files.
    Reopen();
    QdOptions aNext(QD_OPTION_PRESENTATION);
    EXPECT_TRUE(aNext.IsRulerVisible());
    EXPECT_TRUE(aNext.IsQuickEdit());
    EXPECT_EQ(2, aNext.GetOutputQuality());
    EXPECT_FALSE(aNext.GetGridVisible());
    QdOptions aDraw(QD_OPTION_DRAW);
    sal_Int32 nX = 0, nY = 0;
    aDraw.GetZoomScale(nX, nY);
    EXPECT_EQ(5, nX);
    EXPECT_EQ(4, nY);
}

TEST_F(OptionsTest, KeyTablesByDocumentType)
{
    // ReadData and WriteData work by position, so both the length of a table and the place of a
    // key in it matter. The probe is a key whose index shifts when an entry before it is added or
    // removed; the count catches changes behind it.
    struct Case
    {
        std::vector<std::string> aKeys;
        size_t nCount;
        size_t nProbe;
        const char* pProbe;
    };
    const bool bMetric = QdOptionsGeneric::isMetricSystem();
    // Presentations have more keys than drawings in Misc (25 against 15) and Print (17 against
    // 12). Names that end in Metric or NonMetric follow the measurement system, so their probes
    // are chosen at run time.
    const Case aCases[] = {
        {Exposed<QdOptionsMisc>(QD_OPTION_PRESENTATION, true).Keys(), 25, 24, "Display"},
        {Exposed<QdOptionsMisc>(QD_OPTION_DRAW, true).Keys(), 15, 14,
         "Compatibility/PrinterIndependentLayout"},
        {Exposed<QdOptionsPrint>(QD_OPTION_PRESENTATION, true).Keys(), 17, 11,
         "Content/Presentation"},
        {Exposed<QdOptionsPrint>(QD_OPTION_DRAW, true).Keys(), 12, 11, "Content/Drawing"},
        {Exposed<QdOptionsZoom>(QD_OPTION_DRAW, true).Keys(), 2, 1, "ScaleY"},
        {Exposed<QdOptionsLayout>(QD_OPTION_DRAW, true).Keys(), 7, 5,
         bMetric ? "Other/MeasureUnit/Metric" : "Other/MeasureUnit/NonMetric"},
        {Exposed<QdOptionsGrid>(QD_OPTION_DRAW, true).Keys(), 10, 4,
         bMetric ? "SnapGrid/XAxis/Metric" : "SnapGrid/XAxis/NonMetric"},
        {Exposed<QdOptionsSnap>(QD_OPTION_DRAW, true).Keys(), 10, 9, "Position/PointReduction"},
        {Exposed<QdOptionsContents>(QD_OPTION_DRAW, true).Keys(), 4, 3, "Display/TextPlaceholder"},
    };
    for (const Case& rCase : aCases)
    {
        // The size is asserted before the probe is read, since an index past the end of a short
        // table would be undefined behaviour.
        ASSERT_EQ(rCase.nCount, rCase.aKeys.size()) << rCase.pProbe;
        EXPECT_EQ(rCase.pProbe, rCase.aKeys[rCase.nProbe]);
    }
    // No keys goes with the empty subtree of this group: a presentation's zoom has nothing to read
    // or write.
    EXPECT_TRUE(Exposed<QdOptionsZoom>(QD_OPTION_PRESENTATION, true).Keys().empty());
    // "Preview" is written as 0.0 whatever the group holds.
    EXPECT_DOUBLE_EQ(0.0, Exposed<QdOptionsMisc>(QD_OPTION_DRAW, true).Written()[9].get<double>());
}

TEST_F(OptionsTest, DrawingKeepsPresentationOnlyValuesOutOfItsNode)
{
    QdOptionsMisc aMisc(QD_OPTION_DRAW, true);
    EXPECT_TRUE(aMisc.IsStartWithTemplate());
    aMisc.SetStartWithTemplate(false);
    // The set marks the group although a drawing has no key for this value. Store then writes only
    // what the key table names, so the node stays without it and a new session is back at true.
    EXPECT_TRUE(aMisc.IsConfigModified());
    aMisc.Store();
    EXPECT_FALSE(NodeValue(u"Office.Draw/Misc", u"NewDoc/AutoPilot").hasValue());
    Reopen();
    QdOptionsMisc aNext(QD_OPTION_DRAW, true);
    EXPECT_TRUE(aNext.IsStartWithTemplate());
}

TEST_F(OptionsTest, GridSubdivisions)
{
    // The stored number is rounded to a whole count before use: 3.0 gives 1000 / 4 = 250, 2.333
    // becomes 2 and gives 1000 / 3 = 333, 2.5 becomes 3 and gives 250. A negative count leaves the
    // coarse distance, which also keeps -1.0 from dividing by zero.
    struct Case
    {
        double fStored;
        sal_uInt32 nFine;
    };
    // Coarse distance 1000 in every case.
    for (const Case& rCase : {Case{3.0, 250}, Case{2.333, 333}, Case{0.0, 1000}, Case{2.5, 250},
                              Case{-1.0, 1000}, Case{-7.6, 1000}})
    {
        Exposed<QdOptionsGrid> aGrid(0, false);
        // Ten entries to match the key table. Coarse X and Y come first, then the two subdivision
        // counts; the other six stay empty, and the read must still succeed.
        std::vector<orv::Any> aValues(10);
        aValues[0] <<= sal_Int32(1000);
        aValues[1] <<= sal_Int32(1000);
        aValues[2] <<= rCase.fStored;
        aValues[3] <<= rCase.fStored;
        ASSERT_TRUE(aGrid.Read(aValues));
        EXPECT_EQ(rCase.nFine, aGrid.GetFldDivisionX()) << rCase.fStored;
        EXPECT_EQ(rCase.nFine, aGrid.GetFldDivisionY()) << rCase.fStored;
    }
    // Writing does not round: 300 is stored as 1000 / 300 - 1 = 2.333, which the read above turns
    // into 333. A fine distance of 0 is written as no subdivision instead of being divided by.
    struct Written
    {
        sal_uInt32 nFine;
        double fSubdivision;
    };
    for (const Written& rCase :
         {Written{250, 3.0}, Written{300, 1000.0 / 300 - 1}, Written{0, 0.0}, Written{1000, 0.0}})
    {
        Exposed<QdOptionsGrid> aGrid(0, false);
        aGrid.SetFldDrawX(1000);
        aGrid.SetFldDivisionX(rCase.nFine);
        EXPECT_DOUBLE_EQ(rCase.fSubdivision, aGrid.Written()[2].get<double>()) << rCase.nFine;
    }
}

TEST_F(OptionsTest, LayoutModuleUnitAndZoomScale)
{
    Exposed<QdOptionsLayout> aLayout(0, false);
    // 0xFFFF stands for the module's unit. The getter, the written value and the comparison must
    // all show the unit it resolves to, never the marker itself.
    aLayout.SetMetric(0xFFFF);
    EXPECT_EQ(sal_uInt16(GetModuleFieldUnit()), aLayout.GetMetric());
    EXPECT_EQ(sal_Int32(GetModuleFieldUnit()), aLayout.Written()[5].get<sal_Int32>());
    Exposed<QdOptionsLayout> aOther(0, false);
    aOther.SetMetric(sal_uInt16(GetModuleFieldUnit()));
    EXPECT_TRUE(aLayout == aOther);

    Exposed<QdOptionsZoom> aZoom(QD_OPTION_DRAW, false);
    // The 4 is there to be told apart from the fallback: had the read kept the old value for the
    // absent Y, the result would be 4 and not 1.
    aZoom.SetZoomScale(3, 4);
    ASSERT_TRUE(aZoom.Read({orv::Any(sal_Int32(5)), orv::Any()}));
    sal_Int32 nX = 0, nY = 0;
    aZoom.GetZoomScale(nX, nY);
    EXPECT_EQ(5, nX);
    EXPECT_EQ(1, nY); // absent counts as 1, not as the value before

    // A presentation keeps its zoom in memory only.
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    aOptions.SetZoomScale(2, 3);
    aOptions.StoreGroups(QD_OPTIONS_ZOOM);
    EXPECT_FALSE(fs::exists(maDir / "user" / "org.lumivex.Office.Brevant.qcu"));
}

TEST_F(OptionsTest, DefaultsAndPrinterOptions)
{
    // One value each of Misc, Layout and Grid is read first, so the groups are loaded before the
    // sets and the reset works on changed values, not on a pending load.
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    aOptions.GetDisplay();
    aOptions.GetDefTab();
    aOptions.GetFldSnapY();
    aOptions.SetSlideshowRespectZOrder(false);
    aOptions.SetDisplay(3);
    aOptions.SetDefTab(99);
    aOptions.SetFldSnapY(7);
    aOptions.ResetGroupsToDefaults(QD_OPTIONS_ALL);
    // The z-order switch is expected to read false after the reset, as it was set, while display,
    // tab width and snap distance return to 0, 1250 and 1000.
    EXPECT_FALSE(aOptions.IsSlideshowRespectZOrder());
    EXPECT_EQ(0, aOptions.GetDisplay());
    EXPECT_EQ(1250, aOptions.GetDefTab());
    EXPECT_EQ(1000u, aOptions.GetFldSnapY());

    SetNodeValue(u"org.lumivex.Office.Brevant/Print", u"Other/Date", orv::Any(true));
    // The source is bound to no node, so it carries exactly the three values set here on top of
    // its initial ones.
    QdOptionsPrint aSource(0, false);
    aSource.SetDate(false);
    aSource.SetNotes(true);
    aSource.SetWarningOrientation(true);
    QdOptionsPrint aBound(QD_OPTION_PRESENTATION, true);
    aBound.SetPrinterOptions(&aSource);
    // The group loads before it takes the copy: the copy wins over what the node holds.
    EXPECT_FALSE(aBound.IsDate());
    EXPECT_TRUE(aBound.IsWarningOrientation());
    EXPECT_TRUE(aBound.IsNotes()); // the node holds "Content/Note" false
    // Taking over printer settings is not a change to the configuration: the group stays unmarked
    // although notes and date now differ from the node.
    EXPECT_FALSE(aBound.IsConfigModified());
}

// A new view of a document starts with the module's options for its kind: a presentation's
// text opens at a click (quick edit), a drawing's only when its own option says so.
TEST_F(OptionsTest, ANewFrameViewTakesTheOptionsOfItsKind)
{
    // Quick edit is off in a drawing's installed defaults, so finding it on in the view below
    // proves that the view asked for the drawing's own node.
    SetNodeValue(u"Office.Draw/Misc", u"TextObject/QuickEditing", orv::Any(true));
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Position/CreatingMoving", orv::Any(true));
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Position/Rotating", orv::Any(true));
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Object/Range", orv::Any(sal_Int32(7)));
    // The module is started after the nodes were set, so its options load these values. Declared
    // before the documents and views, it is also destroyed after them.
    const qdtest::FreshModule aModule;
    ASSERT_NE(nullptr, QdModule::Get());
    QdDrawDocument aPresentation(DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument aDrawing(DOCUMENT_TYPE_DRAW);
    const qd::FrameView aPresentationView(&aPresentation);
    const qd::FrameView aDrawingView(&aDrawing);
    EXPECT_TRUE(aPresentationView.IsQuickEdit());
    EXPECT_TRUE(aDrawingView.IsQuickEdit()) << "as the drawing's option was set";
    // The snap options: orthogonal moves, angle snapping, the snap range in pixels.
    qd::FrameView aSnapping(&aPresentation);
    EXPECT_TRUE(aSnapping.GetSettings().bOrtho);
    EXPECT_TRUE(aSnapping.GetSettings().bAngleSnapEnabled);
    EXPECT_EQ(aSnapping.GetSettings().nSnapMagneticPixel, 7);
    // Only the presentation's snap node was changed, so a drawing's view must not pick up
    // orthogonal moves from it.
    EXPECT_FALSE(qd::FrameView(&aDrawing).GetSettings().bOrtho);
    SetNodeValue(u"Office.Draw/Misc", u"TextObject/QuickEditing", orv::Any(false));
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Position/CreatingMoving", orv::Any(false));
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Position/Rotating", orv::Any(false));
    SetNodeValue(u"org.lumivex.Office.Brevant/Snap", u"Object/Range", orv::Any(sal_Int32(5)));
}

// The document model takes its tab width, paragraph summation, printer-independent layout,
// unit and drawing scale from the module's options, which read the configuration.
TEST_F(OptionsTest, NewDocumentsFollowTheOptions)
{
    office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    // Tab width and unit have one key per measurement system, and only the key of the running
    // system is in the group's table; a value under the other name would never be read.
    const OUString aOther =
        QdOptionsGeneric::isMetricSystem() ? OUString(u"Metric") : OUString(u"NonMetric");
    SetNodeValue(u"org.lumivex.Office.Brevant/Layout", u"Other/TabStop/" + aOther,
                 orv::Any(sal_Int32(2000)));
    SetNodeValue(u"org.lumivex.Office.Brevant/Layout", u"Other/MeasureUnit/" + aOther,
                 orv::Any(sal_Int32(FUNIT_MM)));
    SetNodeValue(u"org.lumivex.Office.Brevant/Misc", u"Compatibility/AddBetween", orv::Any(true));
    SetNodeValue(u"org.lumivex.Office.Brevant/Misc", u"Compatibility/PrinterIndependentLayout",
                 orv::Any(sal_Int16(2)));
    // Only a drawing stores a scale. The drawing below must come out at 2/3, while the
    // presentation, without a zoom node, stays at 1/1.
    SetNodeValue(u"Office.Draw/Zoom", u"ScaleX", orv::Any(sal_Int32(2)));
    SetNodeValue(u"Office.Draw/Zoom", u"ScaleY", orv::Any(sal_Int32(3)));
    SetNodeValue(u"Office.Draw/Layout", u"Other/TabStop/" + aOther, orv::Any(sal_Int32(900)));

    // Started now, the module reads the options set above.
    const qdtest::FreshModule aModule;
    ASSERT_NE(nullptr, QdModule::Get());
    QdDrawDocument aPresentation(DOCUMENT_TYPE_IMPRESS);
    EXPECT_EQ(2000, aPresentation.GetDefaultTabulator());
    EXPECT_EQ(FUNIT_MM, aPresentation.GetUIUnit());
    EXPECT_EQ(2, aPresentation.GetPrinterIndependentLayoutMode());
    EXPECT_TRUE(aPresentation.GetDrawOutliner().GetControlWord() & EE_CNTRL_ULSPACESUMMATION);
    EXPECT_EQ(Fraction(1, 1), aPresentation.GetUIScale());

    QdDrawDocument aDrawing(DOCUMENT_TYPE_DRAW);
    EXPECT_EQ(900, aDrawing.GetDefaultTabulator());
    EXPECT_EQ(Fraction(2, 3), aDrawing.GetUIScale());
    // The 2 was put into the presentation's node alone, so the drawing keeps its default of 1.
    EXPECT_EQ(1, aDrawing.GetPrinterIndependentLayoutMode());
    // A drawing's draw outliner never sums; summation is the presentation's option.
    EXPECT_FALSE(aDrawing.GetDrawOutliner().GetControlWord() & EE_CNTRL_ULSPACESUMMATION);

    // The shut-down hint drops the options; the next request reads the node afresh.
    QdOptions* pBefore = QdModule::Get()->GetOptionsOfDocType(1);
    EXPECT_EQ(pBefore, QdModule::Get()->GetOptionsOfDocType(1));
    EXPECT_EQ(nullptr, QdModule::Get()->GetOptionsOfDocType(2));
    QfxBroadcaster aApplication;
    // The hint destroys the options, so pBefore must not be used from here on.
    QdModule::Get()->Notify(aApplication, QfxSimpleHint(0x40));
    EXPECT_EQ(900, QdModule::Get()->GetOptionsOfDocType(1)->GetDefTab());
}

TEST(OptionsFlag, SearchDialogFlag)
{
    // The flag is global to the process and needs no configuration, hence no fixture. It is put
    // back to false at the end, since this first check relies on nobody having left it set.
    EXPECT_FALSE(GetSearchDialogFlag());
    SetSearchDialogFlag(true);
    EXPECT_TRUE(GetSearchDialogFlag());
    SetSearchDialogFlag(false);
}

// ---- the groups as pool items -------------------------------------------------------------

// Reads one value of each group, so that the group is loaded before a test sets values (a
// later first read would load over them).
void loadGroups(const QdOptions& rOptions)
{
    (void)rOptions.GetDefTab();
    (void)rOptions.GetDisplay();
    (void)rOptions.GetSnapArea();
    // The zoom getter returns through its arguments; the numbers are thrown away, as only the load
    // matters.
    sal_Int32 nX = 0;
    sal_Int32 nY = 0;
    rOptions.GetZoomScale(nX, nY);
    (void)rOptions.GetFldDrawX();
    (void)rOptions.GetHandoutPages();
}

TEST_F(OptionsTest, ItemsWrittenBackUnchangedMarkNothing)
{
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    loadGroups(aOptions);
    aOptions.SetHandoutPages(4);
    aOptions.SetPreviewAnimationSchemes(false);
    // Storing clears the marks left by the two sets, so a mark found further down can only come
    // from writing an item back.
    aOptions.StoreGroups(QD_OPTIONS_ALL);

    const QdOptionsPrintItem aPrint(ATTR_OPTIONS_PRINT, &aOptions);
    // The item starts from a fresh print group with 6 handout pages and does not copy the 4.
    // SetOptions leaves that field out as well, otherwise the 6 would overwrite the 4 and mark the
    // group.
    EXPECT_EQ(6, aPrint.GetOptionsPrint().GetHandoutPages()); // not carried
    const QdOptionsMiscItem aMisc(ATTR_OPTIONS_MISC, &aOptions);
    EXPECT_FALSE(aMisc.GetOptionsMisc().IsPreviewAnimationSchemes());
    const QdOptionsLayoutItem aLayout(ATTR_OPTIONS_LAYOUT, &aOptions);
    const QdOptionsSnapItem aSnap(ATTR_OPTIONS_SNAP, &aOptions);
    const QdOptionsZoomItem aZoom(0, &aOptions);
    const QdOptionsGridItem aGrid(ATTR_OPTIONS_GRID, aOptions);
    aPrint.SetOptions(&aOptions);
    aMisc.SetOptions(&aOptions);
    aLayout.SetOptions(&aOptions);
    aSnap.SetOptions(&aOptions);
    aZoom.SetOptions(&aOptions);
    // The grid item converts in both directions, so an unmarked group also shows that the
    // conversion is exact here: 1000 / 1000 - 1 = 0 subdivisions, and back 1000 / (0 + 1) = 1000.
    aGrid.SetOptions(aOptions);
    EXPECT_EQ(4, aOptions.GetHandoutPages());
    EXPECT_FALSE(aOptions.QdOptionsPrint::IsConfigModified());
    EXPECT_FALSE(aOptions.QdOptionsMisc::IsConfigModified());
    EXPECT_FALSE(aOptions.QdOptionsLayout::IsConfigModified());
    EXPECT_FALSE(aOptions.QdOptionsSnap::IsConfigModified());
    EXPECT_FALSE(aOptions.QdOptionsZoom::IsConfigModified());
    EXPECT_FALSE(aOptions.QdOptionsGrid::IsConfigModified());

    // A value changed in the item marks its group only.
    QdOptionsPrintItem aChanged(aPrint);
    aChanged.GetOptionsPrint().SetNotes(true);
    aChanged.GetOptionsPrint().SetHandoutPages(2); // not written back
    aChanged.SetOptions(&aOptions);
    EXPECT_TRUE(aOptions.IsNotes());
    EXPECT_EQ(4, aOptions.GetHandoutPages());
    EXPECT_TRUE(aOptions.QdOptionsPrint::IsConfigModified());
    EXPECT_FALSE(aOptions.QdOptionsMisc::IsConfigModified());

    aChanged.SetOptions(nullptr); // nothing to write to
}

TEST_F(OptionsTest, FrameViewSuppliesTheViewSwitches)
{
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    loadGroups(aOptions);
    aOptions.SetDefTab(900);
    // The options get the opposite of what the view is given below (ruler on against off, range 5
    // against 9), so each check tells which of the two supplied the value.
    aOptions.SetRulerVisible(true);
    aOptions.SetSnapArea(5);
    aOptions.SetOrtho(false);
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.SetPickThroughTransparentTextFrames(true);
    qd::FrameView aView(&aDoc);
    aView.SetRuler(false);
    qd::FrameView::DrawSettings& r = aView.GetSettings();
    // This switch is inverted on its way into the item: true here means that IsMoveOutline() is
    // false.
    r.bNoDragXorPolys = true;
    r.bDragStripes = true;
    r.bHlplVisible = false;
    r.bSolidDragging = true;
    r.bOrtho = true;
    r.nSnapMagneticPixel = 9;
    // 0x12345 cut to 16 bits is 0x2345, the value the snap item shows.
    r.nSnapAngle = 0x12345; // only the low 16 bits travel
    aView.SetQuickEdit(false);

    const QdOptionsLayoutItem aLayout(ATTR_OPTIONS_LAYOUT, &aOptions, &aView);
    // The view is no source for tab width and unit, so the item takes them from the options even
    // when a view is given; the default object size below works the same way.
    EXPECT_EQ(900, aLayout.GetOptionsLayout().GetDefTab());
    EXPECT_EQ(aOptions.GetMetric(), aLayout.GetOptionsLayout().GetMetric());
    EXPECT_FALSE(aLayout.GetOptionsLayout().IsRulerVisible());
    EXPECT_FALSE(aLayout.GetOptionsLayout().IsMoveOutline());
    EXPECT_TRUE(aLayout.GetOptionsLayout().IsDragStripes());
    EXPECT_FALSE(aLayout.GetOptionsLayout().IsHelplines());

    QdOptionsMiscItem aMisc(ATTR_OPTIONS_MISC, &aOptions, &aView);
    EXPECT_TRUE(aMisc.GetOptionsMisc().IsSolidDragging());
    EXPECT_TRUE(aMisc.GetOptionsMisc().IsPickThrough()); // from the view's document
    EXPECT_FALSE(aMisc.GetOptionsMisc().IsQuickEdit());
    EXPECT_EQ(aOptions.GetDefaultObjectSizeWidth(),
              aMisc.GetOptionsMisc().GetDefaultObjectSizeWidth());

    QdOptionsSnapItem aSnap(ATTR_OPTIONS_SNAP, &aOptions, &aView);
    EXPECT_TRUE(aSnap.GetOptionsSnap().IsOrtho());
    EXPECT_EQ(9, aSnap.GetOptionsSnap().GetSnapArea());
    EXPECT_EQ(0x2345, aSnap.GetOptionsSnap().GetAngle());
}

TEST_F(OptionsTest, GridItemCountsSubdivisions)
{
    // Options hold a fine distance, the item shows a count: 1000 / 250 - 1 = 3, and back 1000 / (3
    // + 1) = 250. Where the fine distance is 0 or not below the coarse one, the count is 0, since
    // 100 / 250 - 1 would wrap in unsigned arithmetic; writing that back makes the fine distance
    // equal to the coarse one.
    struct Case
    {
        sal_uInt32 nCoarse, nFine;
        sal_uInt32 nSubdivisions; // shown
        sal_uInt32 nFineBack;     // written back
    };
    for (const Case& c : {Case{1000, 250, 3, 250}, Case{1000, 0, 0, 1000},
                          Case{1000, 1000, 0, 1000}, Case{100, 250, 0, 100}})
    {
        QdOptions aOptions(QD_OPTION_PRESENTATION);
        loadGroups(aOptions);
        aOptions.SetFldDrawX(c.nCoarse);
        aOptions.SetFldDivisionX(c.nFine);
        const QdOptionsGridItem aItem(ATTR_OPTIONS_GRID, aOptions);
        EXPECT_EQ(c.nSubdivisions, aItem.GetFldDivisionX()) << c.nCoarse << "/" << c.nFine;
        aItem.SetOptions(aOptions);
        EXPECT_EQ(c.nFineBack, aOptions.GetFldDivisionX()) << c.nCoarse << "/" << c.nFine;
    }

    // From a frame view: its grid sizes, in whole numbers.
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    qd::FrameView aView(&aDoc);
    aView.GetSettings().aGridCoarse = Size(2000, 1200);
    // X gives 2000 / 500 - 1 = 3 subdivisions; Y has a fine size of 0 and must give 0 without
    // dividing by it.
    aView.GetSettings().aGridFine = Size(500, 0);
    // 1001 / 2 is 500.5, and the item cuts it to 500.
    aView.GetSettings().aSnapGridWidthX = Fraction(1001, 2);
    aView.GetSettings().bGridVisible = true;
    QdOptionsGridItem aItem(ATTR_OPTIONS_GRID, aOptions, &aView);
    EXPECT_EQ(2000u, aItem.GetFldDrawX());
    EXPECT_EQ(3u, aItem.GetFldDivisionX());
    EXPECT_EQ(0u, aItem.GetFldDivisionY());
    EXPECT_EQ(500u, aItem.GetFldSnapX());
    EXPECT_TRUE(aItem.GetGridVisible());

    // So many subdivisions that one more does not fit: no division by zero.
    aItem.SetFldDivisionX(0xFFFFFFFF);
    aItem.SetOptions(aOptions);
    EXPECT_EQ(2000u, aOptions.GetFldDivisionX());

    // A clone keeps the class, so it can still be written back.
    std::unique_ptr<QfxPoolItem> pClone(aItem.Clone());
    EXPECT_NE(PtrCast<QdOptionsGridItem>(pClone.get()), nullptr);
    EXPECT_TRUE(*pClone == static_cast<const QfxPoolItem&>(aItem));
}

TEST_F(OptionsTest, ItemsCompareByClassAndGroup)
{
    QdOptions aOptions(QD_OPTION_PRESENTATION);
    const QdOptionsSnapItem aSnap(ATTR_OPTIONS_SNAP, &aOptions);
    std::unique_ptr<QfxPoolItem> pClone(aSnap.Clone());
    EXPECT_EQ(ATTR_OPTIONS_SNAP, pClone->Which());
    EXPECT_TRUE(*pClone == static_cast<const QfxPoolItem&>(aSnap));
    // The clone has its own group: changing it must not reach the original, and one differing
    // value is enough to make the items unequal.
    static_cast<QdOptionsSnapItem&>(*pClone).GetOptionsSnap().SetSnapArea(77);
    EXPECT_FALSE(*pClone == static_cast<const QfxPoolItem&>(aSnap));

    // The contents group has no values: its items are all equal.
    const QdOptionsContentsItem aContents(ATTR_OPTIONS_CONTENTS, &aOptions);
    // Built without any options, yet equal to the item that was given some.
    const QdOptionsContentsItem aOther(ATTR_OPTIONS_CONTENTS);
    EXPECT_TRUE(static_cast<const QfxPoolItem&>(aContents) == aOther);
    // Items of different classes never are.
    const QdOptionsZoomItem aZoom(ATTR_OPTIONS_SNAP);
    EXPECT_FALSE(static_cast<const QfxPoolItem&>(aZoom) == aSnap);
}
} // namespace
