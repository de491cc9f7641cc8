// The marked objects' old-style effect and click-action settings, edited in the object effect
// dialog or given as arguments: objects drawn by events, the command dispatched, the dialog
// answered by typing and clicking, and the objects' settings and the undo stack checked.
#include "dialogtesting.hxx"
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>
#include <func/fuoaprms.hxx>

#include <basetools/poly.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/items.hxx>
#include <shapekit/attrfielddlg.hxx>
#include <shapekit/svdopath.hxx>

#include <gtest/gtest.h>

namespace
{
using qdtest::clickOn;
using qdtest::typeInto;

// The helpers separate two ways of reaching an object's settings: info() creates them when there
// are none, infoIfAny() only looks. A check that an object has no settings must use infoIfAny(),
// since info() would create what the check says is absent.
class EffectParameters : public qdtest::DrawEditingFixture
{
protected:
    void TearDown() override
    {
        // The script is shared static state. An answer that no dialog took up, such as the one in
        // the URL test, would otherwise reach the next test's dialog and run with references to
        // locals that are gone.
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    // Control ids are looked up through the dialog by the attribute's id, so the tests don't
    // depend on the layout. A dialog of another type fails the test without ending it, and gives
    // 0.
    static sal_uInt16 field(Dialog& rDlg, sal_uInt16 nWhich)
    {
        auto* pDlg = dynamic_cast<QvxAttrFieldDialog*>(&rDlg);
        EXPECT_NE(nullptr, pDlg) << "a field dialog";
        return pDlg ? pDlg->GetFieldControlId(nWhich, 0) : 0;
    }
    // A missing field gives "(none)" and not an empty text, because the tests read an empty text
    // as "the objects differ".
    static rtl::OUString text(Dialog& rDlg, sal_uInt16 nWhich)
    {
        Window* pField = rDlg.FindChildById(field(rDlg, nWhich));
        return pField ? pField->GetText() : rtl::OUString(u"(none)");
    }
    // The result is read only after settle(), so work posted by the command has run before a test
    // looks at the objects. Without arguments the effects command asks through its dialog; with
    // items it applies them directly.
    QfxDispatchError exec(sal_uInt16 nSlot, std::initializer_list<const QfxPoolItem*> aArgs = {})
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        settle();
        return mpDispatcher->GetLastError();
    }
    static QdAnimationInfo& info(QdrObject* pObj) { return *qd::FindAnimationInfo(pObj, true); }
    static const QdAnimationInfo* infoIfAny(QdrObject* pObj)
    {
        return qd::GetAnimationInfoIfAny(pObj);
    }
};

TEST_F(EffectParameters, MixedEffectsStayWhenOnlyTheSpeedIsChanged)
{
    QdrObject* pFirst = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pSecond = drawRect(Point(200, 40), Point(280, 100));
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    info(pFirst).meEffect = 3;
    info(pFirst).meSpeed = 1;
    info(pSecond).meEffect = 5;
    info(pSecond).meSpeed = 1;
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    // Drawing the rectangles may have left undo actions; with the stack emptied here, the count of
    // 1 below belongs to the dialog alone.
    maUndoManager.Clear();

    rtl::OUString aShownEffect = u"?";
    rtl::OUString aShownTextEffect = u"?";
    // The answer is queued before the command runs, because the dialog opens and closes inside the
    // synchronous call in exec().
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            aShownEffect = text(rDlg, qd::ATTR_ANIMATION_EFFECT);
            aShownTextEffect = text(rDlg, qd::ATTR_ANIMATION_TEXTEFFECT);
            auto* pSpeed = rDlg.GetControl<ListBox>(field(rDlg, qd::ATTR_ANIMATION_SPEED));
            // An ASSERT leaves only this lambda, not the test, so the checks after exec() still
            // run.
            ASSERT_NE(nullptr, pSpeed);
            // The entry's position is the value stored: position 2 comes back as meSpeed 2 on both
            // objects.
            pSpeed->SelectEntryPos(2);
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_ANIMATION_EFFECTS));
    EXPECT_EQ(u"", aShownEffect) << "the two effects differ";
    EXPECT_EQ(u"0", aShownTextEffect) << "both have no text effect";
    // The effect field showed nothing for 3 against 5 and was not touched, so OK must leave each
    // object its own effect and not write one value to both.
    EXPECT_EQ(3, info(pFirst).meEffect);
    EXPECT_EQ(5, info(pSecond).meEffect);
    EXPECT_EQ(2, info(pFirst).meSpeed);
    EXPECT_EQ(2, info(pSecond).meSpeed);
    // Two objects changed, yet one step: a single Undo below brings both speeds back to 1.
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(1, info(pFirst).meSpeed);
    EXPECT_EQ(1, info(pSecond).meSpeed);
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(2, info(pFirst).meSpeed);
    EXPECT_EQ(3, info(pFirst).meEffect) << "redo gives what the change gave";
}

TEST_F(EffectParameters, AnObjectWithoutSettingsMakesTheValuedParametersUndecided)
{
    QdrObject* pWith = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pWithout = drawRect(Point(200, 40), Point(280, 100));
    ASSERT_NE(nullptr, pWithout);
    // Writing through info() gives this object its settings; pWithout is left with none, which is
    // the case under test.
    info(pWith).meSpeed = 0;
    info(pWith).maSoundFile = u"bell.wav";
    info(pWith).mbSoundOn = true;
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    maUndoManager.Clear();

    rtl::OUString aSoundFile = u"?";
    rtl::OUString aEffect = u"?";
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            aSoundFile = text(rDlg, qd::ATTR_ANIMATION_SOUNDFILE);
            aEffect = text(rDlg, qd::ATTR_ANIMATION_EFFECT);
            clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
        });
    exec(qd::SID_ANIMATION_EFFECTS);
    // One object has "bell.wav" and the other has no settings to compare with, so the field is
    // shown empty and not with the one known name.
    EXPECT_EQ(u"", aSoundFile) << "undecided";
    // For the effect, missing settings count as 0, which agrees with the first object's untouched
    // effect, so the field is decided.
    EXPECT_EQ(u"0", aEffect) << "no effect on either";
    // Collecting the values for the dialog must not create settings as a side effect either.
    EXPECT_EQ(nullptr, infoIfAny(pWithout)) << "a cancelled dialog changes nothing";
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
}

TEST_F(EffectParameters, ThePathEffectMovesTheObjectOntoTheEndOfThePolylineInOneUndoStep)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_NE(nullptr, pRect);
    Polygon aLine(3);
    aLine[0] = Point(1000, 1000);
    aLine[1] = Point(3000, 2000);
    // The end point differs from the other two in both coordinates, so a move to the start or the
    // middle of the line would show.
    aLine[2] = Point(5001, 6003);
    PolyPolygon aPath;
    aPath.Insert(aLine);
    auto* pPolyline = new QdrPathObj(OBJ_PLIN, aPath);
    ASSERT_TRUE(view().InsertObjectAtView(pPolyline));
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    // Kept to prove that Undo reverses the move as well as the settings.
    const Rectangle aBefore = pRect->GetLogicRect();
    maUndoManager.Clear();

    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The effect is typed as its number; 23 arrives in the settings as QD_EFFECT_PATH.
            typeInto(rDlg, field(rDlg, qd::ATTR_ANIMATION_EFFECT), u"23");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_ANIMATION_EFFECTS));
    const Point aCentre = pRect->GetLogicRect().Center();
    // The rectangle's centre, not its corner, lands on the last point of the line, (5001, 6003).
    EXPECT_EQ(5001, aCentre.X());
    EXPECT_EQ(6003, aCentre.Y());
    ASSERT_NE(nullptr, infoIfAny(pRect));
    EXPECT_EQ(QD_EFFECT_PATH, infoIfAny(pRect)->meEffect);
    // Both objects were marked; the polyline is taken as the path and the rectangle refers to it
    // by pointer.
    EXPECT_EQ(pPolyline, infoIfAny(pRect)->mpPathObj);
    ASSERT_NE(nullptr, infoIfAny(pPolyline));
    EXPECT_EQ(0, infoIfAny(pPolyline)->meEffect) << "the path itself keeps no effect";
    // The move and the new settings of both objects share one action.
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(aBefore, pRect->GetLogicRect());
    EXPECT_EQ(nullptr, infoIfAny(pRect)) << "the first settings are taken away entirely";
    EXPECT_EQ(nullptr, infoIfAny(pPolyline));
}

TEST_F(EffectParameters, AnInsertedAnimationWithAUrlOpensItOnAClickWithoutADialog)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_NE(nullptr, pRect);
    maUndoManager.Clear();
    int nDialogs = 0;
    // This answer is a trap: a dialog that opened would be counted and closed. None should, so it
    // stays queued until TearDown() drops it.
    DialogScript::Push([&](Dialog& rDlg) { ++nDialogs, clickOn(rDlg, 901); });

    // The applying case comes last, because each check asks whether the rectangle has settings at
    // all, and settings from an earlier case would hide a later failure. Kind 3 does nothing even
    // with a URL, and kind 7 needs one.
    const struct
    {
        sal_uInt32 nKind;
        bool bUrl;
        bool bApplies;
    } aCases[] = {{3, true, false}, {7, false, false}, {7, true, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.nKind << " " << c.bUrl);
        const QfxUInt32Item aKind(qd::ID_VAL_ANIMATION_KIND, c.nKind);
        const QfxStringItem aUrl(qd::ID_VAL_ANIMATION_URL, u"https://example.org/next");
        if (c.bUrl)
            exec(qd::SID_INSERT_ANIMATION_PARAM, {&aKind, &aUrl});
        else
            exec(qd::SID_INSERT_ANIMATION_PARAM, {&aKind});
        EXPECT_EQ(c.bApplies, infoIfAny(pRect) != nullptr);
    }
    EXPECT_EQ(0, nDialogs);
    ASSERT_NE(nullptr, infoIfAny(pRect));
    EXPECT_EQ(6, infoIfAny(pRect)->meClickAction);
    EXPECT_EQ(u"https://example.org/next", infoIfAny(pRect)->maBookmark);
    // Three commands ran, but the two that applied nothing must leave no undo action.
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(nullptr, infoIfAny(pRect));
}

TEST_F(EffectParameters, TheVerbActionTakesItsNumberFromTheTarget)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_NE(nullptr, pRect);
    // A value other than 0, so that a command resetting the parameters it was not given would be
    // noticed.
    info(pRect).meEffect = 4;
    const QfxUInt16Item aAction(qd::ATTR_ACTION, 9);
    // The target is a string for every action; with action 9 its text "3" is read as a number and
    // ends in mnVerb.
    const QfxStringItem aTarget(qd::ATTR_ACTION_FILENAME, u"3");
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_ANIMATION_EFFECTS, {&aAction, &aTarget}));
    EXPECT_EQ(9, info(pRect).meClickAction);
    EXPECT_EQ(3, info(pRect).mnVerb);
    EXPECT_EQ(4, info(pRect).meEffect) << "not among the arguments";
}
} // namespace
