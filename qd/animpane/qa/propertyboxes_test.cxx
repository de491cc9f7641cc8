// The property sub-controls of the fonts, sizes, rotations, transparencies, scales and font
// styles: what their menus do to the value, and what the caller hears of it.
#include "animpanefixture.hxx"

#include <animpane/propertymenuboxes.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/ValuePair.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <orv/Sequence.hxx>

namespace
{
using namespace animpanetest;
namespace animations = com::tav::quor::animations;

// Adds nothing to the base fixture. Most tests here build a sub-control directly with Create(),
// and the last one reaches it through the pane's own property row.
class PropertyBoxes : public AnimationPanes
{
};

// Takes one kind of sub-control after another through its menu or typed text and compares
// GetValue() with the expected Any. The pane serves as parent window, and no effect is involved.
TEST_F(PropertyBoxes, MenuChoicesChangeTheValueAsTheUserWould)
{
    Pane& rPane = Open<Pane>(true);
    int nModified = 0;
    // A local struct cannot capture nModified, so it carries a pointer to it. It is declared
    // before the boxes and therefore outlives them, which keeps the Link valid for as long as a
    // box may call it.
    struct Counter
    {
        int* p;
        static long call(void* pThis, void*) { return ++*static_cast<Counter*>(pThis)->p; }
    } aCounter{&nModified};
    const Link aModify(&aCounter, &Counter::call);
    // The empty string and the shared aModify are the same for the boxes of this test, so a case
    // differs just in type and start value.
    const auto make = [&](sal_Int32 nType, const orv::Any& rValue)
    { return qd::PropertySubControl::Create(nType, &rPane, rValue, OUString(), aModify); };

    // rotation: the angle keeps its sign; the ways round change only the sign
    struct Rotation
    {
        double fStart;
        // The id of the menu item, not its position. Items 1 and 4 stand for the sizes 90 and 720,
        // items 5 and 6 for the ways round.
        sal_uInt16 nItem;
        double fResult;
        // How often the modify link must be called: 0 where the choice leaves the value as it was.
        int nModifies;
    };
    // -180 with the size 90 gives -90, because the sign stays. -90 with item 5 gives 90, because
    // the size stays. 0 has no sign to change, so item 6 leaves it at 0 and the caller hears
    // nothing.
    for (const Rotation& r : {Rotation{-180.0, 1, -90.0, 1}, Rotation{-90.0, 5, 90.0, 1},
                              Rotation{0.0, 6, 0.0, 0}, Rotation{360.0, 4, 720.0, 1}})
    {
        SCOPED_TRACE(r.fStart);
        auto pBox = make(qd::nPropertyTypeRotate, orv::Any(r.fStart));
        ASSERT_NE(nullptr, pBox);
        // Reset after the box is made, so that the count covers the menu choice and nothing from
        // the construction.
        nModified = 0;
        // The cast to a reference throws std::bad_cast if Create() made another kind of box, which
        // fails the test here.
        dynamic_cast<qd::MenuPropertyBox&>(*pBox).SelectMenuItem(r.nItem);
        EXPECT_EQ(orv::Any(r.fResult), pBox->GetValue());
        EXPECT_EQ(r.nModifies, nModified);
    }

    // scale: (0, 1.5) is 150 % vertical; "both" makes it (1.5, 1.5); (0, 0) is horizontal
    const auto pair = [](double x, double y)
    {
        animations::ValuePair a;
        a.First <<= x;
        a.Second <<= y;
        return orv::Any(a);
    };
    // The zero in the first place is what makes this value vertical; the 1.5 in the second gives
    // the 150 in the field.
    auto pScale = make(qd::nPropertyTypeScale, pair(0.0, 1.5));
    auto& rScale = dynamic_cast<qd::ScalePropertyBox&>(*pScale);
    EXPECT_EQ(150, rScale.GetField().GetValue());
    EXPECT_EQ(qd::ScalePropertyBox::VERTICAL, rScale.GetDirection());
    EXPECT_EQ(pair(0.0, 1.5), rScale.GetValue());
    rScale.SelectMenuItem(qd::ScalePropertyBox::BOTH);
    EXPECT_EQ(pair(1.5, 1.5), rScale.GetValue());
    // The direction was BOTH before this call. A pair of zeros names no direction, so the box has
    // to fall back to HORIZONTAL and not keep the old one.
    rScale.SetValue(pair(0.0, 0.0), OUString());
    EXPECT_EQ(0, rScale.GetField().GetValue());
    EXPECT_EQ(qd::ScalePropertyBox::HORIZONTAL, rScale.GetDirection());

    // transparency: 0.5 checks item 50; typing 60 checks none
    auto pTransparency = make(qd::nPropertyTypeTransparency, orv::Any(0.5));
    auto& rTransparency = dynamic_cast<qd::MenuPropertyBox&>(*pTransparency);
    EXPECT_EQ(50, rTransparency.GetField().GetValue());
    EXPECT_TRUE(rTransparency.GetBox().GetMenu().IsItemChecked(50));
    // The new text is followed by Modify() to give the notice that typing would give. The check
    // marks are compared after it, since the field and the menu have to agree by then.
    rTransparency.GetField().SetText(u"60%");
    rTransparency.GetField().Modify();
    EXPECT_FALSE(rTransparency.GetBox().GetMenu().IsItemChecked(50));
    EXPECT_EQ(orv::Any(0.6), rTransparency.GetValue());

    // font size: 150 %
    auto pHeight = make(qd::nPropertyTypeCharHeight, orv::Any(1.0));
    // The item id is the percentage itself: 150 becomes 150 / 100 = 1.5.
    dynamic_cast<qd::MenuPropertyBox&>(*pHeight).SelectMenuItem(150);
    EXPECT_EQ(orv::Any(1.5), pHeight->GetValue());

    // font style: bold twice is normal again; an underline of 2 shows checked, toggles to 1
    orv::Sequence<orv::Any> aStyle(3);
    aStyle[0] <<= 100.0f;
    aStyle[1] <<= com::tav::quor::awt::FontSlant_NONE;
    aStyle[2] <<= sal_Int16(2);
    auto pStyle = make(qd::nPropertyTypeCharDecoration, orv::Any(aStyle));
    auto& rStyle = dynamic_cast<qd::FontStylePropertyBox&>(*pStyle);
    EXPECT_TRUE(rStyle.GetBox().GetMenu().IsItemChecked(3));
    // Item 1 toggles the weight, so two choices must end at the 100.0f of the start. Item 3
    // toggles the underline and is chosen once.
    rStyle.SelectMenuItem(1);
    rStyle.SelectMenuItem(1);
    rStyle.SelectMenuItem(3);
    orv::Sequence<orv::Any> aResult;
    // An assertion and not an expectation, because a failed extraction would leave aResult empty
    // and the indexing below would reach past its end.
    ASSERT_TRUE(rStyle.GetValue() >>= aResult);
    EXPECT_EQ(orv::Any(100.0f), aResult[0]);
    EXPECT_EQ(orv::Any(sal_Int16(1)), aResult[2]);

    // Alt+Down in a menu box opens its menu; Down alone does not
    auto pRotation = make(qd::nPropertyTypeRotate, orv::Any(90.0));
    auto& rRotation = dynamic_cast<qd::MenuPropertyBox&>(*pRotation);
    rRotation.GetBox().SetSizePixel(Size(120, 20));
    // The menu opens inside PreNotify(), so its answer has to be waiting before the event is sent.
    // Item 2 turns the 90 into 180.
    PopupMenu::PushScriptedChoice(2);
    KeyEvent aAltDown(0, KeyCode(KEY_DOWN | KEY_MOD2));
    NotifyEvent aEvent(EVENT_KEYINPUT, &rRotation.GetField(), &aAltDown);
    // The result 1 says that the box used the key up. For the plain Down below it is 0, and the
    // key goes on to the field.
    EXPECT_EQ(1, rRotation.GetBox().PreNotify(aEvent));
    EXPECT_EQ(orv::Any(180.0), rRotation.GetValue());
    KeyEvent aDown(0, KeyCode(KEY_DOWN));
    NotifyEvent aPlain(EVENT_KEYINPUT, &rRotation.GetField(), &aDown);
    EXPECT_EQ(0, rRotation.GetBox().PreNotify(aPlain));
}

// The colour boxes offer the document's colour table by its names; a colour of another kind
// shows as its value. Without colours in the table the fixed sixteen are offered.
TEST_F(PropertyBoxes, TheColourBoxOffersTheDocumentsColours)
{
    Pane& rPane = Open<Pane>(true);
    XColorTable& rPalette = maDocShell.GetDoc()->GetColorTable();
    // Emptied first, so that the expected lists hold just the two colours entered here.
    rPalette.Clear();
    rPalette.Insert(XColorEntry(u"Sky", Color(0x87CEEB)));
    rPalette.Insert(XColorEntry(u"Moss", Color(0x8A9A5B)));
    // Reads the names through the ListBox interface, in list order, so the comparisons below check
    // the order too.
    const auto entries = [](const qd::PropertySubControl& rSub)
    {
        auto& rBox = dynamic_cast<ListBox&>(*rSub.GetControl());
        std::vector<OUString> aNames;
        for (sal_uInt16 n = 0; n < rBox.GetEntryCount(); ++n)
            aNames.push_back(rBox.GetEntry(n));
        return aNames;
    };
    // The start value is the second colour of the table, so a box that simply took its first entry
    // would return 0x87CEEB and fail.
    auto pColour = qd::PropertySubControl::Create(qd::nPropertyTypeColor, &rPane,
                                                  orv::Any(sal_Int32(0x8A9A5B)), OUString(), Link(),
                                                  &rPalette);
    ASSERT_NE(nullptr, pColour);
    EXPECT_EQ((std::vector<OUString>{u"Sky", u"Moss"}), entries(*pColour));
    EXPECT_EQ(orv::Any(sal_Int32(0x8A9A5B)), pColour->GetValue());
    // This colour is not in the table. It gets an entry of its own after the named ones, written
    // as six hexadecimal digits.
    pColour->SetValue(orv::Any(sal_Int32(0x123456)), OUString());
    EXPECT_EQ((std::vector<OUString>{u"Sky", u"Moss", u"#123456"}), entries(*pColour));
    // the effect options' dim colours are the same table
    EXPECT_EQ(2u, qd::GetColorTable(&rPalette).size());
    rPalette.Clear();
    EXPECT_EQ(16u, qd::GetColorTable(&rPalette).size());
}

// The box offers the application's fonts but is not bound to them: GetValue() returns the text as
// it stands in the field, whether or not a font has that name.
TEST_F(PropertyBoxes, TheFontBoxTakesAnyTypedName)
{
    Pane& rPane = Open<Pane>(true);
    auto pFont = qd::PropertySubControl::Create(
        qd::nPropertyTypeFont, &rPane, orv::Any(OUString(u"DejaVu Sans")), OUString(), Link());
    ASSERT_NE(nullptr, pFont);
    EXPECT_EQ(orv::Any(OUString(u"DejaVu Sans")), pFont->GetValue());
    auto& rBox = dynamic_cast<ComboBox&>(*pFont->GetControl());
    EXPECT_GT(rBox.GetEntryCount(), 0) << "the application's fonts are offered";
    rBox.SetText(u"No Such Font");
    EXPECT_EQ(orv::Any(OUString(u"No Such Font")), pFont->GetValue());
}
} // namespace

namespace
{
using namespace animpanetest;
namespace animations = com::tav::quor::animations;

// Goes the whole way of a user: add the effect in the dialog, find the matching box in the pane's
// property row, choose from its menu and look for the new value in the effect.
TEST_F(PropertyBoxes, ThePropertyRowChangesTheTransparencyOfTheEffect)
{
    Pane& rPane = Open<Pane>(true);
    const qd::CustomAnimationPresetPtr pPreset =
        qd::CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-emphasis-transparency");
    ASSERT_TRUE(pPreset);
    Mark({0});
    // Pushed before the click, because the click opens the dialog and the script has to be there
    // to work it. The reference to pPreset stays valid, since the script runs within this test.
    DialogScript::Push(
        [&pPreset](Dialog& rDialog)
        {
            auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
            rCreate.SelectCategory(qd::CustomAnimationCreateDialog::EMPHASIS);
            ListBox& rList = rCreate.GetEffectList();
            // The entries are compared trimmed, so spaces around a label in the list do not
            // matter.
            for (sal_uInt16 n = 0; n < rList.GetEntryCount(); ++n)
                if (rList.GetEntry(n).trim() == pPreset->GetLabel())
                    rList.SelectEntryPos(n);
            rDialog.EndDialog(RET_OK);
        });
    Click(rPane, Pane::PB_ADD_EFFECT);
    ASSERT_EQ(1u, Effects().size());
    const qd::CustomAnimationEffectPtr pEffect = Effects().front();
    // Had the label not been found in the list, the dialog would have added some other effect;
    // this stops the test in that case.
    ASSERT_EQ(pPreset->GetPresetId(), pEffect->getPresetId());
    EXPECT_EQ(qd::nPropertyTypeTransparency, rPane.GetPropertyType());
    // the transparency has the rotation's label
    EXPECT_EQ(qd::GetPropertyLabel(qd::nPropertyTypeRotate),
              rPane.FindChildById(Pane::FT_PROPERTY)->GetText());
    auto* pBox = dynamic_cast<qd::MenuPropertyBox*>(rPane.GetPropertyControl().GetSubControl());
    ASSERT_NE(nullptr, pBox);
    EXPECT_EQ(50, pBox->GetField().GetValue()) << "the preset's opacity of 0.5";

    // Taken after the effect was added, so that the adding is not counted with the change.
    const sal_uInt16 nUndo = UndoCount();
    pBox->SelectMenuItem(25);
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(nUndo + 1, UndoCount());
    // The list of effects is asked again after the pane's delayed rebuild. Item 25 must arrive in
    // the effect as 25 / 100 = 0.25.
    EXPECT_EQ(orv::Any(0.25),
              Effects().front()->getProperty(animations::AnimationNodeType::SET, u"Opacity",
                                             qd::CustomAnimationEffect::VALUE_TO));
}
} // namespace
