// The fields of a column's properties as the user types into them: SQL names lose the
// characters a name may not have, the controls tell whether they changed since their value was
// saved, and a read-only control keeps its value against the user.
#include <control/propertyctrls.hxx>
#include <control/sqlnameedit.hxx>
#include <misc/stylecolors.hxx>

#include "dbfrontoffice.hxx"

#include <guikit/event.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace propertyctrlstest
{

using rtl::OUString;

// Types into property controls and compares their text, selection, saved value and colours
// afterwards. Controls are made as children of one top window and go through shown, which gives
// them the focus; type and press send keys to whatever window has it, so the control shown last
// receives them. A test must finish typing into one control before it shows the next.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

/** Types the text into the focused window, one character a key. */
void type(const OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        Window::DispatchKeyInput(KeyEvent(rText[i], KeyCode(0)));
}

void press(sal_uInt16 nCode)
{
    // Character 0 makes this a bare key such as KEY_DOWN, which inserts no text.
    Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode)));
}

class PropertyControlsTest : public ::testing::Test
{
protected:
    // Needed once for the suite: the controls load their help text by resource id, and a test
    // compares it with "Queries".
    static void SetUpTestSuite() { quortest::useProgramResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(300, 200));
        m_pTop->Show();
    }
    void TearDown() override
    {
        // The window goes while the application state it was made under still exists; only then is
        // that state reset.
        m_pTop.reset();
        Application::ImplResetForTest();
    }
    // Controls all take the same place, since only the focus decides where keys go. Focus is taken
    // last, once the control has a size and is visible, and the pointer is handed back so that
    // creation and setup fit in one expression.
    template <class T> T* shown(T* p)
    {
        p->SetPosSizePixel(Point(0, 0), Size(200, 24));
        p->Show();
        p->GrabFocus();
        return p;
    }

    std::unique_ptr<WorkWindow> m_pTop;
};

// Counts calls of a modify handler in an int owned by the test, which must outlive the control's
// use of the link.
struct ModifyCounter
{
    int* p;
    DECL_LINK(Hit, void*);
};

IMPL_LINK(ModifyCounter, Hit, void*, /*pEdit*/)
{
    ++*p;
    return 0;
}

// Any string of the module serves as a help text.
constexpr sal_uInt16 HELP_TEXT_ID = 19589; // "Queries"

TEST_F(PropertyControlsTest, TypedSqlNamesLoseWhatANameMayNotHave)
{
    struct Case
    {
        const char16_t* allowed;
        bool upperCaseOnly;
        bool check;
        const char16_t* typed;
        const char16_t* shown;
    };
    // Characters are dropped, not replaced or converted. A digit is lost only at the start: "1abc"
    // gives "abc", while "a1 b2_" loses just its blank. "AbC_d9" in upper case only gives "AC_9",
    // its small letters gone. The last case has the check off and keeps everything.
    const Case cases[] = {
        {u"", false, true, u"1abc", u"abc"},
        {u"", false, true, u"a1 b2_", u"a1b2_"},
        {u"", false, true, u"Gr\u00f6\u00dfe-X", u"GreX"},
        {u"#@", false, true, u"A#B@c", u"A#B@c"},
        {u"", true, true, u"AbC_d9", u"AC_9"},
        {u"", false, false, u"1 \u00e9-x", u"1 \u00e9-x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(utf8(c.typed));
        auto* pEdit = shown(new dared::OSQLNameEdit(m_pTop.get(), c.allowed));
        // Both switches are set before typing, because they govern how the typed characters are
        // treated.
        pEdit->setUpperCase(c.upperCaseOnly);
        pEdit->setCheck(c.check);
        type(c.typed);
        EXPECT_EQ(utf8(pEdit->GetText()), utf8(c.shown));
        if (!c.check)
        {
            // Correcting a text also saves it, so an empty saved value shows that no correction
            // took place.
            EXPECT_EQ(utf8(pEdit->GetSavedValue()), "") << "nothing corrected, nothing saved";
        }

        auto* pCombo = shown(new dared::OSQLNameComboBox(m_pTop.get(), c.allowed));
        pCombo->setUpperCase(c.upperCaseOnly);
        pCombo->setCheck(c.check);
        type(c.typed);
        EXPECT_EQ(utf8(pCombo->GetText()), utf8(c.shown));
        delete pCombo;
        delete pEdit;
    }
}

TEST_F(PropertyControlsTest, ACorrectedNameKeepsTheCursorAndCallsTheModifyHandler)
{
    auto* pEdit = shown(new dared::OSQLNameEdit(m_pTop.get(), OUString()));
    int nModified = 0;
    ModifyCounter aCounter{&nModified};
    pEdit->SetModifyHdl(LINK(&aCounter, ModifyCounter, Hit));
    type(u"abcd");
    pEdit->SetSelection(Selection(2, 2));
    type(u" ");
    EXPECT_EQ(utf8(pEdit->GetText()), "abcd");
    // The blank goes in at 2 and moves the cursor to 3. Taking it out again restores "abcd" but
    // leaves the cursor at 3, between "c" and "d".
    EXPECT_EQ(pEdit->GetSelection(), Selection(3, 3)) << "where the selection started";
    EXPECT_EQ(utf8(pEdit->GetSavedValue()), "abcd");
    // Four letters and the blank make five: the corrected key calls the handler once, not a second
    // time for the correction.
    EXPECT_EQ(nModified, 5);
}

TEST_F(PropertyControlsTest, ControlsTellChangesSinceTheSavedValue)
{
    auto* pEdit = shown(new dared::OPropEditCtrl(m_pTop.get(), HELP_TEXT_ID, 7));
    EXPECT_EQ(utf8(pEdit->GetHelp()), "Queries");
    EXPECT_EQ(pEdit->GetPos(), 7);
    EXPECT_FALSE(pEdit->IsModified());
    pEdit->SetText(u"VARCHAR");
    EXPECT_TRUE(pEdit->IsModified()) << "never saved: compared with the empty text";
    pEdit->SaveValue();
    EXPECT_FALSE(pEdit->IsModified());
    type(u"2");
    EXPECT_TRUE(pEdit->IsModified());

    auto* pNumber = shown(new dared::OPropNumericEditCtrl(m_pTop.get(), HELP_TEXT_ID));
    // No position was passed this time, and -1 is what the control then reports.
    EXPECT_EQ(pNumber->GetPos(), -1);
    pNumber->SetValue(20);
    EXPECT_TRUE(pNumber->IsModified());
    pNumber->SaveValue();
    EXPECT_FALSE(pNumber->IsModified());

    auto* pColumn = shown(new dared::OPropColumnEditCtrl(m_pTop.get(), u"$", HELP_TEXT_ID, 1));
    // The closing blank matters: removing it is a correction, which saves "price" and leaves the
    // control unmodified. The "$" typed next is allowed by the constructor's argument, so it
    // stays, nothing is saved, and the text differs from the saved one.
    type(u"9 price ");
    EXPECT_EQ(utf8(pColumn->GetText()), "price");
    EXPECT_FALSE(pColumn->IsModified()) << "a corrected text is saved";
    type(u"$");
    EXPECT_TRUE(pColumn->IsModified());

    auto* pList = shown(new dared::OPropListBoxCtrl(m_pTop.get(), HELP_TEXT_ID, 2));
    for (const char16_t* p : {u"Yes", u"No", u"Maybe"})
        pList->InsertEntry(p);
    pList->SelectEntryPos(0);
    pList->SaveValue();
    press(KEY_DOWN);
    EXPECT_EQ(pList->GetSelectEntryPos(), 1);
    EXPECT_TRUE(pList->IsSelectionChanged());
    press(KEY_UP);
    // The position is compared with the saved one, so going from 0 to 1 and back counts as no
    // change.
    EXPECT_FALSE(pList->IsSelectionChanged()) << "back at the saved position";
}

TEST_F(PropertyControlsTest, ReadOnlyControlsKeepTheirValueAndLookIt)
{
    auto* pEdit = shown(new dared::OPropEditCtrl(m_pTop.get(), HELP_TEXT_ID));
    pEdit->SetText(u"50");
    pEdit->SetSpecialReadOnly(true);
    // Read-only stops typed keys, while the text set by the program stays. Once it is lifted the
    // same key turns "50" into "500".
    type(u"0");
    EXPECT_EQ(utf8(pEdit->GetText()), "50");
    EXPECT_EQ(pEdit->GetControlBackground(), Color(dared::DATAVIEW_FACE_COLOR));
    pEdit->SetSpecialReadOnly(false);
    type(u"0");
    EXPECT_EQ(utf8(pEdit->GetText()), "500");
    EXPECT_EQ(pEdit->GetControlBackground(), Color(dared::FIELD_COLOR));

    auto* pList = shown(new dared::OPropListBoxCtrl(m_pTop.get(), HELP_TEXT_ID));
    pList->InsertEntry(u"Yes");
    pList->InsertEntry(u"No");
    pList->SelectEntryPos(0);
    pList->SetSpecialReadOnly(true);
    press(KEY_DOWN);
    // The mouse is tried as well as the Down key, since either could move the selection from "Yes"
    // to "No".
    pList->DispatchMouseButtonDown(MouseEvent(Point(5, 20), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(pList->GetSelectEntryPos(), 0);
    EXPECT_EQ(pList->GetControlBackground(), Color(dared::DATAVIEW_FACE_COLOR));
}
} // namespace propertyctrlstest
} // namespace
