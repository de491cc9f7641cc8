// The parameter input dialog: values checked against their parameters' types, the travelling
// Next button, OK becoming the default once every parameter was shown, the error shown once per
// change, and the values handed on in their types' form.
#include <dlg/paramdialog.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
namespace paramtest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace DataType = com::tav::quor::qdbc::DataType;
using dared::OParameterDialog;
using rtl::OUString;

// Drives OParameterDialog without a person: Parameter and Parameters play the statement's
// parameters, typeOver and choose work the controls, and the tests advance the application's clock
// themselves. Boxes and modal runs are answered from static scripts, so an answer has to be pushed
// before the step that raises its box, and a dialog's callback before Execute. The fixture empties
// these scripts before a test and checks afterwards that no dialog callback was left over. Texts
// are compared as UTF-8 std::string values.
std::string utf8(const OUString& r)
{
    return r.toUtf8().getStr();
}

// A parameter with a name, a data type and a value, and the information that it has them.
class Parameter : public cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    Parameter(OUString aName, sal_Int32 nType, orv::Any aValue = {})
        : m_aName(std::move(aName)), m_nType(nType), m_aValue(std::move(aValue))
    {
    }
    // One object is both the property set and its own info, so handing out this is enough; the
    // returned reference keeps the object alive.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Names other than "Value" are ignored without an exception, so the name and type stay as
        // constructed.
        if (rName == u"Value")
            m_aValue = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName == u"Name")
            return orv::Any(m_aName);
        if (rName == u"Type")
            return orv::Any(m_nType);
        // The fall-through serves "Value" and also any unknown name: no UnknownPropertyException
        // comes from here. An Any left empty by the constructor stands for a parameter without a
        // value.
        return m_aValue;
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    orv::Sequence<beans::Property> getProperties() override { return {}; }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        // Only the name is filled in; type and attributes keep their defaults, whether or not
        // hasPropertyByName knows the name.
        beans::Property aProperty;
        aProperty.Name = rName;
        return aProperty;
    }
    bool hasPropertyByName(const OUString& rName) override
    {
        return rName == u"Name" || rName == u"Type" || rName == u"Value";
    }

private:
    OUString m_aName;
    sal_Int32 m_nType;
    orv::Any m_aValue;
};

// The parameters of a statement; a negative break position lists them all.
class Parameters : public cppo::WeakImplHelper<container::XIndexAccess>
{
public:
    Parameters(std::vector<orv::Reference<beans::XPropertySet>> aAll, sal_Int32 nBreakAt = -1)
        : m_aAll(std::move(aAll)), m_nBreakAt(nBreakAt)
    {
    }
    // The parameter at the break position is counted too. With two parameters and a break at 1 the
    // count is 2, index 0 can be read and index 1 throws, so a reader can't tell from the count
    // that the listing will fail.
    sal_Int32 getCount() override { return sal_Int32(m_aAll.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // Tested before the range, so the break position throws WrappedTargetException, the
        // failure of a parameter that exists, and not the exception for a bad index. The default
        // of -1 matches no valid index.
        if (nIndex == m_nBreakAt)
            throw lang::WrappedTargetException(u"the parameter cannot be read", *this, {});
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(u"no such parameter", *this);
        return orv::Any(m_aAll[size_t(nIndex)]);
    }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aAll.empty(); }

private:
    std::vector<orv::Reference<beans::XPropertySet>> m_aAll;
    sal_Int32 m_nBreakAt;
};

orv::Reference<container::XIndexAccess>
params(std::initializer_list<std::pair<const char16_t*, sal_Int32>> aList, sal_Int32 nBreak = -1)
{
    std::vector<orv::Reference<beans::XPropertySet>> aAll;
    // The vector's references take hold of the new objects at once, so nothing has to be deleted
    // by hand. Parameters made here have no value; a test that needs one builds its Parameter
    // itself.
    for (const auto& r : aList)
        aAll.push_back(new Parameter(r.first, r.second));
    return new Parameters(std::move(aAll), nBreak);
}

/** Types the text over the field's contents key by key, as a person does. */
void typeOver(Edit& rEdit, const std::u16string& rText)
{
    // The whole text is selected and removed with one Delete key, then each character goes in as a
    // key event. Using KeyInput instead of SetText sends the change through the field's own key
    // handling, which is what the dialog's checks on edited values are tested with.
    rEdit.GrabFocus();
    rEdit.SetSelection(Selection(0, rEdit.GetText().getLength()));
    rEdit.KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
    for (char16_t c : rText)
        rEdit.KeyInput(KeyEvent(c, KeyCode(0)));
}

/** Chooses a list entry as a person does. */
void choose(ListBox& rList, sal_uInt16 nPos)
{
    // Taking the focus comes first because a person's click does so too: a value field that had it
    // loses it, and that alone can check an edited value. SelectEntryPos then sets the position
    // and Select tells the dialog about it. The dialog may put the old entry back, so callers read
    // the selection again afterwards.
    rList.GrabFocus();
    rList.SelectEntryPos(nPos);
    rList.Select();
}

std::vector<std::string> errorsShown()
{
    // Lists what was shown since ModalScript was last reset, oldest first, as "kind: message". The
    // list grows through a test, so a second error is seen as a size of 2.
    std::vector<std::string> aErrors;
    for (const ModalRecord& r : ModalScript::GetShown())
        aErrors.push_back(utf8(r.aKind) + ": " + utf8(r.aMessage));
    return aErrors;
}

class ParameterDialogTest : public ::testing::Test
{
protected:
    // The application, the box answers and the dialog callbacks are static and would carry over
    // from one test to the next.
    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        // A callback still pending means that a dialog the test expected was never run; without
        // this check such a test could pass unnoticed.
        EXPECT_FALSE(DialogScript::HasPending());
        Application::ImplResetForTest();
    }
};

// Calls normalizeParameterValue directly, so it needs neither a dialog nor the fixture. A result
// without a value means refused, which differs from an accepted empty text.
TEST(ParameterValueTest, ValuesTakeTheFormOfTheirParametersTypes)
{
    struct Case
    {
        sal_Int32 nType;
        const char16_t* pText;
        std::optional<std::u16string> aExpected; // none: refused
    };
    // The cases sit at the edges of the types: -2147483648 is the lowest 32-bit integer and is
    // taken, 2147483648 is one above the highest and is refused, and 40000 would fit an INTEGER
    // but not a SMALLINT, which ends at 32767. 2024 is a leap year and 2023 is not, so the 29th of
    // February is taken once. Blanks alone become the empty text for an INTEGER, while a VARCHAR
    // keeps its blanks.
    const Case aCases[] = {
        {DataType::INTEGER, u" +42 ", u"42"},
        {DataType::INTEGER, u"-2147483648", u"-2147483648"},
        {DataType::INTEGER, u"2147483648", std::nullopt},
        {DataType::SMALLINT, u"40000", std::nullopt},
        {DataType::BIGINT, u"12a", std::nullopt},
        {DataType::DECIMAL, u"3,50", u"3.50"},
        {DataType::DECIMAL, u"1e3", std::nullopt},
        {DataType::DOUBLE, u"-1.5e-3", u"-1.5E-3"},
        {DataType::DOUBLE, u"1.2.3", std::nullopt},
        {DataType::DATE, u"2024-2-29", u"2024-02-29"},
        {DataType::DATE, u"2023-02-29", std::nullopt},
        {DataType::DATE, u"yesterday", std::nullopt},
        {DataType::TIME, u"9:05", u"09:05:00"},
        {DataType::TIME, u"24:00", std::nullopt},
        {DataType::TIMESTAMP, u"2024-03-01T08:30:15.25", u"2024-03-01 08:30:15.25"},
        {DataType::TIMESTAMP, u"2024-03-01", u"2024-03-01 00:00:00"},
        {DataType::BOOLEAN, u"True", u"1"},
        {DataType::BIT, u"maybe", std::nullopt},
        {DataType::INTEGER, u"  ", u""},
        {DataType::VARCHAR, u" two words ", u" two words "},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(utf8(r.pText));
        const std::optional<OUString> aGot =
            dared::normalizeParameterValue(new Parameter(u"p", r.nType), r.pText);
        // Has to be an ASSERT: the comparison below looks at aGot alone before it reads both
        // optionals, so the two must agree by then.
        ASSERT_EQ(aGot.has_value(), r.aExpected.has_value());
        if (aGot)
        {
            EXPECT_EQ(utf8(*aGot), utf8(OUString(r.aExpected->c_str())));
        }
    }
    // A parameter that tells no type takes every text.
    EXPECT_EQ(utf8(*dared::normalizeParameterValue({}, u"anything")), "anything");
}

TEST_F(ParameterDialogTest, OneParameterHasNoNextAndOkStaysTheDefault)
{
    // With a single parameter there is nothing left to see, so OK is the default from the start.
    // The delay runs all the same, and its end must change nothing.
    OParameterDialog aDialog(nullptr, params({{u"colour", DataType::VARCHAR}}), {}, {});
    EXPECT_EQ(aDialog.parameterList().GetEntryCount(), 1u);
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "colour");
    EXPECT_FALSE(aDialog.nextButton().IsEnabled());
    EXPECT_TRUE(aDialog.okButton().IsDefaultButton());
    EXPECT_TRUE(aDialog.valueField().HasFocus());
    EXPECT_TRUE(aDialog.isVisitDelayRunning());
    Application::AdvanceTime(OParameterDialog::VISIT_DELAY_MS);
    EXPECT_FALSE(aDialog.isVisitDelayRunning());
    EXPECT_TRUE(aDialog.okButton().IsDefaultButton());
}

TEST_F(ParameterDialogTest, NextVisitsTheUnseenInOrderThenMovesOnAndOkBecomesTheDefault)
{
    OParameterDialog aDialog(
        nullptr,
        params({{u"a", DataType::VARCHAR}, {u"b", DataType::VARCHAR}, {u"c", DataType::VARCHAR}}),
        {}, {});
    // While parameters are still unseen, Return should lead on to the next one and not close the
    // dialog, so Next holds the default.
    EXPECT_TRUE(aDialog.nextButton().IsEnabled());
    EXPECT_TRUE(aDialog.nextButton().IsDefaultButton());
    EXPECT_FALSE(aDialog.okButton().IsDefaultButton());

    // Shown for less than the delay, "c" is passed by: Next goes to what was not seen.
    aDialog.nextButton().Click();
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "b");
    // No time is advanced between these steps. Back on "a", Next does not return to "b", which was
    // shown and left already, but goes on to "c".
    choose(aDialog.parameterList(), 0);
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "a");
    aDialog.nextButton().Click();
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "c");
    EXPECT_FALSE(aDialog.okButton().IsDefaultButton());

    aDialog.valueField().GrabFocus();
    aDialog.valueField().SetSelection(Selection(0, 0));
    // Tests the delay to the millisecond: one short of it "c" does not count as seen and OK is not
    // yet the default, and the last millisecond brings the change. The focus and selection were
    // set just before so that a default change that disturbs them is noticed.
    Application::AdvanceTime(OParameterDialog::VISIT_DELAY_MS - 1);
    EXPECT_FALSE(aDialog.okButton().IsDefaultButton());
    Application::AdvanceTime(1);
    EXPECT_TRUE(aDialog.okButton().IsDefaultButton());
    EXPECT_FALSE(aDialog.nextButton().IsDefaultButton());
    // The focus came back to the value field, its selection as it was.
    EXPECT_TRUE(aDialog.valueField().HasFocus());
    EXPECT_EQ(aDialog.valueField().GetSelection(), Selection(0, 0));

    // All seen: Next simply moves on, round to the first.
    aDialog.nextButton().Click();
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "a");
    aDialog.nextButton().Click();
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "b");
    EXPECT_TRUE(errorsShown().empty());
}

TEST_F(ParameterDialogTest, AnInvalidValueIsReportedOnceAndKeepsItsParameter)
{
    const auto xParameters = params({{u"since", DataType::DATE}, {u"count", DataType::INTEGER}});
    OParameterDialog aDialog(nullptr, xParameters, {}, {});

    typeOver(aDialog.valueField(), u"yesterday");
    // The answer must be waiting before choose, because moving the focus to the list already
    // checks the text. The selection that follows tries the same text again, yet a single box is
    // expected.
    ModalScript::PushAnswer(RET_OK);
    choose(aDialog.parameterList(), 1);
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "since");
    const std::vector<std::string> aOnce = {
        "ErrorBox: The value entered is not valid for the parameter \"since\".\nPlease enter a "
        "value of the parameter's type."};
    // Compares the whole list, so a second box or another wording fails as well as a missing one.
    EXPECT_EQ(errorsShown(), aOnce);
    EXPECT_TRUE(aDialog.valueField().HasFocus());

    // Trying again without a change stays, silently.
    choose(aDialog.parameterList(), 1);
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "since");
    EXPECT_EQ(errorsShown(), aOnce);

    // A valid date is taken in its stored form, and the other parameter is shown.
    typeOver(aDialog.valueField(), u"2024-2-29");
    choose(aDialog.parameterList(), 1);
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "count");
    // "count" was made without a value, so its field starts empty; text left here would be the
    // date carried over from "since".
    EXPECT_EQ(utf8(aDialog.valueField().GetText()), "");

    // Leaving the field checks it too; the error comes with the first try after a change.
    typeOver(aDialog.valueField(), u"many");
    ModalScript::PushAnswer(RET_OK);
    aDialog.parameterList().GrabFocus();
    EXPECT_EQ(errorsShown().size(), 2u);
    typeOver(aDialog.valueField(), u" 7");

    // Execute does not return until the dialog ends, so the click on OK has to be queued first and
    // runs inside it.
    DialogScript::Push([](Dialog& rShown)
                       { static_cast<OParameterDialog&>(rShown).okButton().Click(); });
    ASSERT_EQ(aDialog.Execute(), RET_OK);
    const auto& rFinal = aDialog.finalValues();
    // The values are indexed next, so a wrong length must stop the test here. Both are texts in
    // their normalized form, even for the INTEGER: " 7" arrives as the string "7" and "2024-2-29"
    // as "2024-02-29".
    ASSERT_EQ(rFinal.getLength(), 2);
    EXPECT_EQ(utf8(rFinal[0].Name), "since");
    EXPECT_EQ(rFinal[0].Value, orv::Any(OUString(u"2024-02-29")));
    EXPECT_EQ(utf8(rFinal[1].Name), "count");
    EXPECT_EQ(rFinal[1].Value, orv::Any(OUString(u"7")));
}

TEST_F(ParameterDialogTest, OkStaysOnAnInvalidValueAndCancelLeavesWithoutAMessage)
{
    const auto xParameters = params({{u"since", DataType::DATE}});
    OParameterDialog aDialog(nullptr, xParameters, {}, {});
    DialogScript::Push(
        [](Dialog& rShown)
        {
            // The cast relies on aDialog being the one dialog this test executes.
            auto& rDialog = static_cast<OParameterDialog&>(rShown);
            typeOver(rDialog.valueField(), u"soon");
            ModalScript::PushAnswer(RET_OK);
            rDialog.okButton().Click();
            // Clicking OK on "soon" shows the error and leaves the dialog running, which the
            // callback can see only from inside Execute.
            EXPECT_TRUE(rDialog.IsInExecute());
            EXPECT_EQ(errorsShown().size(), 1u);
            // Another invalid text, then Cancel: no check runs while the dialog closes.
            typeOver(rDialog.valueField(), u"later");
            rDialog.cancelButton().Click();
        });
    EXPECT_EQ(aDialog.Execute(), RET_CANCEL);
    // Still the one error from "soon": "later" is just as invalid, but Cancel closes without
    // checking it.
    EXPECT_EQ(errorsShown().size(), 1u);
}

TEST_F(ParameterDialogTest, AnUnchangedValueIsNeverCheckedAndAFailedListingKeepsWhatWasRead)
{
    // A stored value that is no number stays unchecked while nobody edits it.
    std::vector<orv::Reference<beans::XPropertySet>> aAll = {
        new Parameter(u"count", DataType::INTEGER, orv::Any(OUString(u"some"))),
        new Parameter(u"name", DataType::VARCHAR)};
    // "some" would be refused for an INTEGER if it were typed. It is only loaded here, so choosing
    // the other entry goes through without a box.
    OParameterDialog aDialog(nullptr, new Parameters(aAll), {}, {});
    EXPECT_EQ(utf8(aDialog.valueField().GetText()), "some");
    choose(aDialog.parameterList(), 1);
    EXPECT_EQ(utf8(aDialog.parameterList().GetSelectEntry()), "name");
    EXPECT_TRUE(errorsShown().empty());

    // The listing ends at the parameter that cannot be read.
    OParameterDialog aBroken(
        nullptr, params({{u"a", DataType::INTEGER}, {u"b", DataType::INTEGER}}, 1), {}, {});
    // Reading index 1 throws, and the dialog is still built with what came before it: the list and
    // the final values both end after "a" and so stay in step.
    ASSERT_EQ(aBroken.parameterList().GetEntryCount(), 1u);
    ASSERT_EQ(aBroken.finalValues().getLength(), 1);
    EXPECT_EQ(utf8(aBroken.finalValues()[0].Name), "a");
}

} // namespace paramtest
} // namespace
