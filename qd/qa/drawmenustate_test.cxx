// The draw view shell's menu and tool bar states, asked through the frame's dispatcher as the
// menus ask them: one table of situations and the state each command must show in it.
#include "drawediting.hxx"

#include <docmodel/qdpage.hxx>
#include <pres.hxx>
#include <view/formatclipboard.hxx>
#include <view/view.hxx>

#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/hint.hxx>
#include <shapekit/fmshell.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/langoptions.hxx>

#include <controllerframe.hxx>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace
{
namespace drawmenustatetest
{
// Folds a command's item state and its boolean value into one answer, so that a table row can name
// it with a single word.
enum class Shown
{
    Disabled,
    Enabled, // enabled, whatever its value
    On,      // enabled and checked
    Off,     // enabled and unchecked
    Unknown, // enabled, neither checked nor unchecked
};

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// one is added. The return after it serves only a value outside the enumeration.
const char* name(Shown e)
{
    switch (e)
    {
    case Shown::Disabled:
        return "disabled";
    case Shown::Enabled:
        return "enabled";
    case Shown::On:
        return "checked";
    case Shown::Off:
        return "unchecked";
    case Shown::Unknown:
        return "unknown";
    }
    return "?";
}

// Holds the set-up helpers that the situations call and the query that reads a command's state.
// The harness members are made public because the table's lambdas are not members of the class.
class DrawMenuState : public qdtest::DrawEditingFixture
{
public:
    // The situations of the table set the shell up through these.
    using DrawShellHarness::maDoc;
    using DrawShellHarness::maDocShell;
    using DrawShellHarness::page;
    using DrawShellHarness::run;
    using DrawShellHarness::view;
    using DrawShellHarness::win;

protected:
    void TearDown() override
    {
        // The language option and the format clipboard are global and would carry over into the
        // next test. The false asks for the clipboard without creating one, so it may be null.
        QvtLanguageOptions().SetAsianSupport(false);
        if (QdFormatClipboard* pClipboard = GetFormatClipboardSingleton(false))
            pClipboard->Reset();
        DrawEditingFixture::TearDown();
    }

public:
    // All rectangles share one height on the page. At 1000 and 4000 they cover 1000 to 3000 and
    // 4000 to 6000, so they do not overlap. The page takes the object over; the returned pointer
    // is for further setting up.
    QdrObject* addRect(long nX)
    {
        QdrObject* pObj = new QdrRectObj(Rectangle(Point(nX, 6000), Size(2000, 1000)));
        page().InsertObject(pObj);
        return pObj;
    }
    // A rectangle with these glue points of its own, all of them marked by the glue point tool.
    void markGluePoints(std::initializer_list<QdrGluePoint> aPoints)
    {
        // The rectangle is the first object of an otherwise empty page in the situations that call
        // this, so markAll marks nothing else.
        QdrObject* pRect = addRect(1000);
        // A failed ASSERT leaves only this helper, not the test that called it, but the failure is
        // still recorded.
        ASSERT_EQ(run(u".orv:GlueEditMode"), QfxDispatchError::None);
        markAll();
        // Creates the object's own list if it has none yet, so the result can be used without a
        // null check.
        QdrGluePointList* pList = pRect->ForceGluePointList();
        for (const QdrGluePoint& rPoint : aPoints)
            pList->Insert(rPoint);
        // The ids are read back from the list after insertion, not from the points passed in,
        // because marking goes by the id that the list holds.
        for (sal_uInt16 i = 0; i < pList->GetCount(); ++i)
            ASSERT_TRUE(view().MarkGluePoint(pRect, (*pList)[i].GetId()));
    }
    // The position is the same for every point, as the states asked for depend on the percent
    // flag, the alignment and the exit directions. nEscDir is a set of bits, so one point can have
    // several exits.
    static QdrGluePoint gluePoint(bool bPercent, sal_uInt16 nAlign, sal_uInt16 nEscDir)
    {
        QdrGluePoint aPoint(Point(1000, 1000));
        aPoint.SetPercent(bPercent);
        aPoint.SetAlign(nAlign);
        aPoint.SetEscDir(nEscDir);
        return aPoint;
    }
    void markAll()
    {
        // Starts from nothing marked, so a second call after adding an object leaves exactly the
        // page's present objects marked.
        view().UnmarkAllObj();
        for (sal_uInt32 i = 0; i < page().GetObjCount(); ++i)
            view().MarkObj(page().GetObj(i), view().GetQdrPageView());
    }

protected:
    // Asks the dispatcher afresh on each call. Commands without a boolean value, or with no item
    // at all, count as Enabled.
    Shown shown(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        const QfxItemState eState = mpDispatcher->QueryState(nSlot, pState);
        // The two special states are sorted out first, since the item is looked at only for a
        // command that has a definite value.
        if (eState == QFX_ITEM_DISABLED)
            return Shown::Disabled;
        if (eState == QFX_ITEM_DONTCARE)
            return Shown::Unknown;
        // The cast gives null both for a null item and for an item of another type, so neither
        // needs a test of its own.
        if (const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState))
            return pBool->GetValue() ? Shown::On : Shown::Off;
        return Shown::Enabled;
    }
};

// One row of a situation: a command and the state it must show.
struct Expect
{
    sal_uInt16 nSlot;
    Shown eShown;
};

// A named set-up and the states expected after it. The set-up gets the fixture of the running
// test, so it must not keep anything from another one.
struct Situation
{
    const char* pName;
    std::function<void(DrawMenuState&)> aSetUp;
    std::vector<Expect> aExpected;
};

// The test framework finds this by argument lookup and prints the name; otherwise it would dump
// the bytes of the structure.
void PrintTo(const Situation& rSituation, std::ostream* pOut)
{
    *pOut << rSituation.pName;
}

// The table asks for these commands by name and for the others by plain slot number.
constexpr sal_uInt16 THESAURUS = 10245, VERTICAL_TEXT = 10905, VERTICAL_CAPTION = 10906,
                     FONTWORK_VERTICAL = 10988, FIT_VERTICAL = 27286, MIRROR = 27085,
                     MIRROR_VERT = 27034, MIRROR_HORZ = 27035, LEAVE_GROUP = 27097,
                     LEAVE_ALL_GROUPS = 27345, SELECT_ALL = 5723, ZOOM_OPTIMAL = 10101,
                     PAINTBRUSH = 5715, CHANGE_BEZIER = 27036, CROOK_ROTATE = 27090,
                     GLUE_EDIT_MODE = 27301, BEZIER_MODE = 10126, WINDOW_3D = 10644,
                     COLOR_CONTROL = 10417, GALLERY = 5960, NAVIGATOR = 10366,
                     REVERSE_ORDER = 27117, ACTION_BUTTON = 27520, GLUE_INSERT = 27302,
                     GLUE_PERCENT = 27303, GLUE_HORZ_CENTER = 27305, GLUE_LEFT = 27306,
                     GLUE_RIGHT = 27307, GLUE_VERT_CENTER = 27308, GLUE_TOP = 27309,
                     GLUE_BOTTOM = 27310, GLUE_EXIT_LEFT = 27314, GLUE_EXIT_RIGHT = 27315,
                     GLUE_EXIT_TOP = 27316, GLUE_EXIT_BOTTOM = 27317;
// An alignment holds one horizontal and one vertical flag in the same value, and the commands for
// the two directions are checked separately.
constexpr sal_uInt16 LEFT_TOP = QDRHORZALIGN_LEFT | QDRVERTALIGN_TOP,
                     RIGHT_TOP = QDRHORZALIGN_RIGHT | QDRVERTALIGN_TOP,
                     CENTRED = QDRHORZALIGN_CENTER | QDRVERTALIGN_CENTER;

// Each entry runs as a test of its own on a fresh fixture, so entries do not build on each other
// and their order is free. A new one needs a name that stays unique when reduced to its letters
// and digits.
const Situation aSituations[] = {
    {"an empty slide",
     [](DrawMenuState&) {},
     {{SELECT_ALL, Shown::Disabled},
      {ZOOM_OPTIMAL, Shown::Disabled},
      {THESAURUS, Shown::Disabled},
      {PAINTBRUSH, Shown::Disabled},
      {CHANGE_BEZIER, Shown::Disabled},
      {CROOK_ROTATE, Shown::Disabled},
      {LEAVE_GROUP, Shown::Disabled},
      {LEAVE_ALL_GROUPS, Shown::Disabled},
      {GLUE_EDIT_MODE, Shown::Off},
      {BEZIER_MODE, Shown::Off},
      {REVERSE_ORDER, Shown::Disabled},
      {VERTICAL_TEXT, Shown::Disabled},
      {VERTICAL_CAPTION, Shown::Disabled},
      {FONTWORK_VERTICAL, Shown::Disabled},
      {FIT_VERTICAL, Shown::Disabled},
      {NAVIGATOR, Shown::Off},
      // nothing marked: no picture to crop or convert
      {27423, Shown::Disabled},
      {27378, Shown::Disabled},
      {27379, Shown::Disabled},
      // the only slide is not deleted
      {27080, Shown::Disabled},
      // the page mode, with the master page commands off
      {27049, Shown::On},
      {27053, Shown::Off},
      {27348, Shown::Off},
      {27350, Shown::Off},
      {27431, Shown::Disabled},
      {27432, Shown::Disabled},
      {27433, Shown::Disabled},
      {27434, Shown::Disabled},
      // no link at a cursor
      {13005, Shown::Disabled},
      {13006, Shown::Disabled},
      {10955, Shown::Disabled},
      // a new document has no links to manage
      {27005, Shown::Disabled},
      {27050, Shown::Off},
      {27436, Shown::On},
      {27437, Shown::On},
      // the field inserts are offered
      {27357, Shown::Enabled},
      {27358, Shown::Enabled},
      {27361, Shown::Enabled},
      {27364, Shown::Enabled},
      // no custom shape tool current
      {11047, Shown::Off},
      {11052, Shown::Off}}},
    {"the slide master shown",
     [](DrawMenuState& t)
     {
         // The layout is set before the switch, because the kind of slide decides which master
         // comes up; with a title slide it is the title master.
         t.page().SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
         ASSERT_EQ(t.run(u".orv:SlideMasterPage"), QfxDispatchError::None);
     },
     // the title slide's master is the one shown: the title master is what is checked
     {{27049, Shown::Off},
      {27053, Shown::On},
      {27348, Shown::Off},
      {27350, Shown::Off},
      {27349, Shown::Off},
      {27351, Shown::On},
      {27434, Shown::Enabled},
      {27432, Shown::Disabled},
      {27080, Shown::Disabled},
      {27014, Shown::Disabled},
      {27342, Shown::Disabled},
      {13004, Shown::Disabled}}},
    {"a line marked",
     [](DrawMenuState& t)
     {
         // Both points are set, so the path is a real slanted line and, unlike the rectangles
         // elsewhere in the table, encloses no area.
         Polygon aLine(2);
         aLine.SetPoint(Point(1000, 1000), 0);
         aLine.SetPoint(Point(5000, 3000), 1);
         t.page().InsertObject(new QdrPathObj(OBJ_LINE, PolyPolygon(aLine)));
         t.markAll();
     },
     {{10142, Shown::Disabled}, {10143, Shown::Enabled}, {27423, Shown::Disabled}}},
    {"Asian text support on",
     [](DrawMenuState&) { QvtLanguageOptions().SetAsianSupport(true); },
     {{VERTICAL_TEXT, Shown::Enabled},
      {VERTICAL_CAPTION, Shown::Enabled},
      {FIT_VERTICAL, Shown::Enabled}}},
    {"one rectangle marked",
     [](DrawMenuState& t)
     {
         t.addRect(1000);
         t.markAll();
     },
     {{SELECT_ALL, Shown::Enabled},
      {ZOOM_OPTIMAL, Shown::Enabled},
      {THESAURUS, Shown::Disabled},
      {PAINTBRUSH, Shown::Off},
      {CHANGE_BEZIER, Shown::Enabled},
      {MIRROR, Shown::Enabled},
      {MIRROR_VERT, Shown::Enabled},
      {MIRROR_HORZ, Shown::Enabled}}},
    {"two rectangles marked",
     [](DrawMenuState& t)
     {
         // Compared with the entry before, the second object turns the paintbrush off, while
         // reversing the order now has two objects to work on.
         t.addRect(1000);
         t.addRect(4000);
         t.markAll();
     },
     {{PAINTBRUSH, Shown::Disabled}, {REVERSE_ORDER, Shown::Enabled}}},
    {"two rectangles marked and formatting copied",
     [](DrawMenuState& t)
     {
         // The formatting is copied while the first rectangle alone is marked, since the command
         // is disabled for two. Once something is copied the command shows as checked even with
         // both marked. TearDown empties the clipboard again.
         t.addRect(1000);
         t.markAll();
         ASSERT_EQ(t.run(u".orv:FormatPaintbrush"), QfxDispatchError::None);
         t.addRect(4000);
         t.markAll();
     },
     {{PAINTBRUSH, Shown::On}}},
    {"a protected rectangle marked",
     [](DrawMenuState& t)
     {
         // Protecting the size alone is enough to disable all three mirror commands; the position
         // is left unprotected.
         t.addRect(1000)->SetResizeProtect(true);
         t.markAll();
     },
     {{MIRROR, Shown::Disabled}, {MIRROR_VERT, Shown::Disabled}, {MIRROR_HORZ, Shown::Disabled}}},
    {"inside an entered group",
     [](DrawMenuState& t)
     {
         // Grouping needs both rectangles marked. It leaves the new group marked, which
         // EnterMarkedGroup depends on.
         t.addRect(1000);
         t.addRect(4000);
         t.markAll();
         ASSERT_EQ(t.run(u".orv:FormatGroup"), QfxDispatchError::None);
         ASSERT_TRUE(t.view().EnterMarkedGroup());
     },
     {{LEAVE_GROUP, Shown::Enabled}, {LEAVE_ALL_GROUPS, Shown::On}}},
    {"the glue point tool current",
     [](DrawMenuState& t)
     {
         // The rectangle has no glue points of its own here, and the tool is switched on without
         // marking any.
         t.addRect(1000);
         ASSERT_EQ(t.run(u".orv:GlueEditMode"), QfxDispatchError::None);
     },
     // no glue point marked: only the insertion has something to act on
     {{GLUE_EDIT_MODE, Shown::On},
      {GLUE_INSERT, Shown::Off},
      {GLUE_PERCENT, Shown::Disabled},
      {GLUE_LEFT, Shown::Disabled},
      {GLUE_EXIT_LEFT, Shown::Disabled}}},
    {"glue point insertion on",
     [](DrawMenuState& t)
     {
         // The tool has to be current before insertion can be switched on; the entry above shows
         // insertion off with the tool alone.
         t.addRect(1000);
         ASSERT_EQ(t.run(u".orv:GlueEditMode"), QfxDispatchError::None);
         ASSERT_EQ(t.run(u".orv:GlueInsertPoint"), QfxDispatchError::None);
     },
     {{GLUE_INSERT, Shown::On}}},
    {"glue points in percent marked",
     [](DrawMenuState& t)
     {
         // Both points exit to the left, so that is checked; only the second exits at the top, so
         // that is unknown; neither exits right or at the bottom, so those are unchecked.
         t.markGluePoints({DrawMenuState::gluePoint(true, CENTRED, QDRESC_LEFT),
                           DrawMenuState::gluePoint(true, CENTRED, QDRESC_LEFT | QDRESC_TOP)});
     },
     // placed in percent they have no alignment to choose
     {{GLUE_PERCENT, Shown::On},
      {GLUE_HORZ_CENTER, Shown::Disabled},
      {GLUE_LEFT, Shown::Disabled},
      {GLUE_RIGHT, Shown::Disabled},
      {GLUE_VERT_CENTER, Shown::Disabled},
      {GLUE_TOP, Shown::Disabled},
      {GLUE_BOTTOM, Shown::Disabled},
      {GLUE_EXIT_LEFT, Shown::On},
      {GLUE_EXIT_RIGHT, Shown::Off},
      {GLUE_EXIT_TOP, Shown::Unknown},
      {GLUE_EXIT_BOTTOM, Shown::Off}}},
    {"glue points partly in percent marked",
     [](DrawMenuState& t)
     {
         // One point is in percent and one is not, so the percent state is unknown. Alignment
         // comes from the second point alone: left and top. The bottom exit belongs to the first
         // point only, so it is unknown too.
         t.markGluePoints({DrawMenuState::gluePoint(true, CENTRED, QDRESC_BOTTOM),
                           DrawMenuState::gluePoint(false, LEFT_TOP, QDRESC_SMART)});
     },
     // the one placed from an edge shows its alignment
     {{GLUE_PERCENT, Shown::Unknown},
      {GLUE_HORZ_CENTER, Shown::Off},
      {GLUE_LEFT, Shown::On},
      {GLUE_RIGHT, Shown::Off},
      {GLUE_VERT_CENTER, Shown::Off},
      {GLUE_TOP, Shown::On},
      {GLUE_BOTTOM, Shown::Off},
      {GLUE_EXIT_BOTTOM, Shown::Unknown},
      {GLUE_EXIT_LEFT, Shown::Off}}},
    {"glue points placed from different edges marked",
     [](DrawMenuState& t)
     {
         // Left and right differ, and the horizontal commands then all show unchecked rather than
         // unknown, unlike the exit directions. Top is common to both points and stays checked.
         t.markGluePoints({DrawMenuState::gluePoint(false, LEFT_TOP, QDRESC_RIGHT),
                           DrawMenuState::gluePoint(false, RIGHT_TOP, QDRESC_RIGHT)});
     },
     // no horizontal alignment is shared; the vertical one is
     {{GLUE_PERCENT, Shown::Off},
      {GLUE_HORZ_CENTER, Shown::Off},
      {GLUE_LEFT, Shown::Off},
      {GLUE_RIGHT, Shown::Off},
      {GLUE_TOP, Shown::On},
      {GLUE_VERT_CENTER, Shown::Off},
      {GLUE_EXIT_RIGHT, Shown::On}}},
    {"point handles instead of the frame's",
     [](DrawMenuState& t)
     {
         // The rectangle is marked first, so there is an object whose handles the command can
         // switch.
         t.addRect(1000);
         t.markAll();
         ASSERT_EQ(t.run(u".orv:ToggleObjectBezierMode"), QfxDispatchError::None);
     },
     {{BEZIER_MODE, Shown::On}}},
    {"a rectangle marked in a read-only document",
     [](DrawMenuState& t)
     {
         // Objects are added and marked while the document can still be changed; read-only comes
         // last, so that it affects only the states.
         t.addRect(1000);
         t.markAll();
         t.maDocShell.SetReadOnly(true);
     },
     // looked at, copied and shown, not changed
     {{5713, Shown::Disabled},
      {5710, Shown::Disabled},
      {5712, Shown::Disabled},
      {10104, Shown::Disabled},
      {PAINTBRUSH, Shown::Disabled},
      {MIRROR, Shown::Disabled},
      {27014, Shown::Disabled},
      {5711, Shown::Enabled},
      {SELECT_ALL, Shown::Enabled},
      {ZOOM_OPTIMAL, Shown::Enabled},
      {10157, Shown::Enabled},
      {NAVIGATOR, Shown::Off}}},
    {"text being edited in a language with no thesaurus",
     [](DrawMenuState& t)
     {
         // A text object is used so that the view can start editing it at once.
         QdrObject* pText =
             new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(6000, 1000)));
         t.page().InsertObject(pText);
         // The language is set on the document before editing starts, so the text being edited
         // already has it when the states are asked.
         t.maDoc.SetScriptLanguage(0x00FF, EE_CHAR_LANGUAGE);
         // Editing is still running when the states are read; the test body ends it afterwards.
         ASSERT_TRUE(t.view().QdrBeginTextEdit(pText, &t.win()));
     },
     {{THESAURUS, Shown::Disabled}, {27358, Shown::Enabled}, {27363, Shown::Enabled}}},
};

// Adds the table entry as a parameter. The single tests below use the plain fixture, so they are
// not repeated for each entry.
class DrawMenuStateIn : public DrawMenuState, public ::testing::WithParamInterface<Situation>
{
};

TEST_P(DrawMenuStateIn, EachCommandShowsWhatTheSituationAllows)
{
    GetParam().aSetUp(*this);
    // Both sides are collected as text and compared once, so a failure shows every wrong command
    // of the situation together and not just the first.
    std::string aExpected, aShown;
    for (const Expect& rExpect : GetParam().aExpected)
    {
        // An expected Enabled accepts checked, unchecked and unknown alike. It does not work the
        // other way round: if Off is expected and the command has no boolean value, the rows
        // differ.
        Shown eShown = shown(rExpect.nSlot);
        if (rExpect.eShown == Shown::Enabled && eShown != Shown::Disabled)
            eShown = Shown::Enabled;
        aExpected += std::to_string(rExpect.nSlot) + " " + name(rExpect.eShown) + "\n";
        aShown += std::to_string(rExpect.nSlot) + " " + name(eShown) + "\n";
    }
    EXPECT_EQ(aShown, aExpected);
    // Text editing ends here, while the object, the view and the window it uses still exist, and
    // not during TearDown.
    if (view().IsTextEdit())
        view().QdrEndTextEdit();
}

INSTANTIATE_TEST_SUITE_P(Situations, DrawMenuStateIn, ::testing::ValuesIn(aSituations),
                         [](const ::testing::TestParamInfo<Situation>& rInfo)
                         {
                             // Test names may not contain spaces or punctuation, so "a line
                             // marked" becomes "alinemarked". Two situations that differ only in
                             // such characters would clash.
                             std::string aName;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can have.
                             for (const char* p = rInfo.param.pName; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     aName += *p;
                             return aName;
                         });

// A document turned read-only leaves form design mode, so its controls are used rather than
// edited; turned editable it enters it again. A mode change that leaves the read-only state as
// it was switches nothing.
TEST_F(DrawMenuState, TheReadOnlySwitchTakesFormDesignModeAlong)
{
    constexpr sal_uInt16 DESIGN_MODE = FmFormShell::SID_FM_DESIGN_MODE;
    // A local form shell on the same view, pushed above the draw shell so that it answers for the
    // design mode command. It has to be popped before this function ends.
    FmFormShell aForm(mpBase.get(), &view());
    mpDispatcher->Push(aForm);
    mpDispatcher->Flush();
    auto* pControl = new QdrOrvObj(u"com.tav.quor.form.component.TextField");
    pControl->SetLogicRect(Rectangle(Point(1000, 1000), Size(4000, 1000)));
    page().InsertObject(pControl);
    view().MarkObj(pControl, view().GetQdrPageView());
    // The middle of the control, which covers 1000 to 5000 across and 1000 to 2000 down, so a miss
    // cannot come from its edge.
    const Point aInside(3000, 1500);
    // The starting point: in design mode the control can be picked and marked like any other
    // object.
    ASSERT_EQ(view().PickObj(aInside, 0), pControl);
    ASSERT_EQ(shown(DESIGN_MODE), Shown::On);

    // Nothing but the read-only state is changed. The mode must go off, the mark must be dropped,
    // and the same point must no longer pick the control.
    maDocShell.SetReadOnly(true);
    settle();
    EXPECT_EQ(shown(DESIGN_MODE), Shown::Off);
    EXPECT_FALSE(view().AreObjectsMarked());
    EXPECT_EQ(view().PickObj(aInside, 0), nullptr);

    // Design mode is forced on against the read-only state. The hint then reports a mode change
    // although read-only is as before, so the forced value has to survive.
    view().SetDesignMode(true);
    maDocShell.Broadcast(QfxSimpleHint(QFX_HINT_MODECHANGED));
    settle();
    EXPECT_TRUE(view().IsDesignMode());

    // Set back to off first; otherwise the check below would pass even if becoming editable
    // switched nothing.
    view().SetDesignMode(false);
    maDocShell.SetReadOnly(false);
    settle();
    EXPECT_EQ(shown(DESIGN_MODE), Shown::On);
    EXPECT_EQ(view().PickObj(aInside, 0), pControl);
    // The menu entry switches it over.
    mpDispatcher->Execute(DESIGN_MODE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(shown(DESIGN_MODE), Shown::Off);
    // The dispatcher must let go of the form shell before it goes out of scope, and flushing
    // carries the removal out now.
    mpDispatcher->Pop(aForm);
    mpDispatcher->Flush();
}

// The action button entry is checked while its tool bar is up; with no layout manager to ask
// it shows no state.
TEST_F(DrawMenuState, TheActionButtonEntryShowsWhetherItsBarIsUp)
{
    const rtl::OUString aBar(u"private:resource/toolbar/actionbutton");
    // The states are invalidated before each query, so the answer follows the tool bar's present
    // state and not one found earlier.
    const auto shownNow = [this]
    {
        mpFrame->GetBindings().InvalidateAll(true);
        return shown(ACTION_BUTTON);
    };
    // No frame interface has been set yet, so the command has no layout manager to ask and gives
    // no boolean value; shown() turns that into Enabled.
    EXPECT_EQ(shownNow(), Shown::Enabled);
    // The reference keeps the test frame alive to the end of the test, as its layout manager is
    // still used below.
    const rtl::Reference<quortest::TestFrame> xFrame =
        new quortest::TestFrame(&mpFrame->GetWindow());
    mpFrame->GetFrame().SetFrameInterface(xFrame.get());
    // With a layout manager but no such bar the entry has a definite value, unchecked.
    EXPECT_EQ(shownNow(), Shown::Off);
    xFrame->m_xLayouter->requestElement(aBar);
    EXPECT_EQ(shownNow(), Shown::On);
    // The bar is hidden after having been shown, so the entry has to follow whether it is visible
    // and not whether it was ever requested.
    xFrame->m_xLayouter->hideElement(aBar);
    EXPECT_EQ(shownNow(), Shown::Off);
    // The interface is taken away again, so the view frame does not hold the test frame during
    // TearDown.
    mpFrame->GetFrame().SetFrameInterface({});
}

// The child windows the frame knows show whether they are open; switching one on opens it.
TEST_F(DrawMenuState, ChildWindowsShowWhetherTheyAreOpen)
{
    // Each window goes from closed to open and back to closed, so the next one starts from the
    // same situation.
    for (const sal_uInt16 nId : {NAVIGATOR, WINDOW_3D, COLOR_CONTROL, GALLERY})
    {
        // Adds the slot number to any failure, as the checks are the same for all the windows.
        SCOPED_TRACE(nId);
        ASSERT_EQ(shown(nId), Shown::Off);
        mpDispatcher->Execute(nId, QFX_CALLMODE_SYNCHRON);
        settle();
        EXPECT_TRUE(mpFrame->HasChildWindow(nId));
        EXPECT_EQ(shown(nId), Shown::On);
        // The same command closes the window again, being a toggle. Settling lets the queued work
        // finish before the frame is asked.
        mpDispatcher->Execute(nId, QFX_CALLMODE_SYNCHRON);
        settle();
        EXPECT_FALSE(mpFrame->HasChildWindow(nId));
    }
}
} // namespace drawmenustatetest
} // namespace
