// The report's undo: changes heard by the undo environment become actions in the controller's
// undo manager, and undoing and redoing them gives back the same property values.
#include "fixedtext.hxx"
#include "formattedfield.hxx"
#include "reportdefinition.hxx"

#include "testcontroller.hxx"

#include <reportmodel.hxx>
#include <undoactions.hxx>
#include <undoenv.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <itemstore/hint.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
namespace reportundotest
{
using rpttest::TestController;

// Converts to UTF-8 so that results can be compared with plain literals and show up readable in a
// failure message.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// The query throws when the section offers no shapes interface, so a test fails at that point and
// not later on an empty reference.
orv::Reference<drawing::XShapes> shapes(const orv::Reference<report::XSection>& x)
{
    return orv::Reference<drawing::XShapes>(x, orv::QUERY_THROW);
}

// The fixture builds its own model over a bare definition and attaches the test controller. A
// section is heard once page() has registered it, so a test that expects an action calls page()
// for the section concerned, and calls it again when that section has been replaced.
class ReportUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer serves the model's constructor and owns nothing. The reference taken on
        // the next statement keeps the definition alive.
        m_pDefinition =
            new reportdesign::OReportDefinition(orv::Reference<orv::XComponentContext>());
        m_xDefinition = m_pDefinition;
        m_pModel = std::make_unique<rptui::OReportModel>(m_pDefinition);
        m_pModel->attachController(m_aController);
    }
    void TearDown() override
    {
        // The order matters: actions are built on the model by reference and may hold elements of
        // the report, so they go first, while both still exist. The definition is then disposed
        // with its model still there, and the model goes last.
        m_aController.aUndo.Clear();
        orv::Reference<lang::XComponent>(m_xDefinition, orv::QUERY_THROW)->dispose();
        m_pModel.reset();
    }

    // The model keeps the page it returns. A caller owns it only after taking it back with
    // RemovePage.
    rptui::OReportPage* page(const orv::Reference<report::XSection>& xSection)
    {
        return m_pModel->createNewPage(xSection);
    }
    // The new label is added through the section's shapes. This records no action, even with the
    // environment unlocked, so tests can count from 0 after calling it.
    orv::Reference<report::XFixedText> addLabel(const orv::Reference<report::XSection>& xSection)
    {
        orv::Reference<report::XFixedText> xLabel(
            new reportdesign::OFixedText(orv::Reference<orv::XComponentContext>()));
        orv::Reference<drawing::XShapes>(xSection, orv::QUERY_THROW)
            ->add(orv::Reference<drawing::XShape>(xLabel, orv::QUERY_THROW));
        return xLabel;
    }
    orv::Reference<report::XFunctions> functions()
    {
        return orv::Reference<report::XFunctionsSupplier>(m_xDefinition, orv::QUERY_THROW)
            ->getFunctions();
    }
    // the designer locks the environment around undo and redo, which are changes it would hear
    bool undo()
    {
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        return m_aController.aUndo.Undo();
    }
    bool redo()
    {
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        return m_aController.aUndo.Redo();
    }
    // Counts the actions that can be undone at the moment. Undoing lowers it and redoing raises
    // it: with 3 actions, two undos and one redo leave 2.
    sal_uInt16 undoCount() { return m_aController.aUndo.GetUndoActionCount(); }

    reportdesign::OReportDefinition* m_pDefinition = nullptr;
    orv::Reference<report::XReportDefinition> m_xDefinition;
    TestController m_aController;
    std::unique_ptr<rptui::OReportModel> m_pModel;
};

// One row of the table test: how to build an element, which property to set on it, and how much
// the undo manager should have recorded afterwards.
struct ChangeCase
{
    const char* pName;
    // the element whose value changes, made and registered by the case
    std::function<orv::Reference<beans::XPropertySet>(ReportUndoTest&)> aTarget;
    const char16_t* pProperty;
    // Has to differ from the value the fresh element starts with. Otherwise a change could not be
    // told from no change, and the test stops at its ASSERT_NE.
    orv::Any aNewValue;
    // a change may bring others with it, each its own action
    sal_uInt16 nActions = 1;
};

// The using declarations make these protected members public. The lambdas in the table reach the
// fixture through a reference to this class, and C++ does not let a further derived test class use
// protected members through a reference to its base.
class ReportUndoTable : public ReportUndoTest
{
public:
    using ReportUndoTest::addLabel;
    using ReportUndoTest::m_xDefinition;
    using ReportUndoTest::page;
};

TEST_F(ReportUndoTable, EveryChangeUndoesAndRedoesToTheSameValue)
{
    // The lambdas take the base fixture because ChangeCase is declared before the table class. The
    // static_cast down is valid since the object passed in is the running test, which derives from
    // ReportUndoTable.
    const ChangeCase aCases[] = {
        {"detail height",
         [](ReportUndoTest& r)
         {
             auto& t = static_cast<ReportUndoTable&>(r);
             t.page(t.m_xDefinition->getDetail());
             return orv::Reference<beans::XPropertySet>(t.m_xDefinition->getDetail(),
                                                        orv::QUERY_THROW);
         },
         u"Height", orv::Any(sal_Int32(4711))},
        {"page header colour",
         [](ReportUndoTest& r)
         {
             auto& t = static_cast<ReportUndoTable&>(r);
             // The header has to be switched on first, as there is no page header section to
             // register before that.
             t.m_xDefinition->setPageHeaderOn(true);
             t.page(t.m_xDefinition->getPageHeader());
             return orv::Reference<beans::XPropertySet>(t.m_xDefinition->getPageHeader(),
                                                        orv::QUERY_THROW);
         },
         u"BackColor", orv::Any(sal_Int32(0x00ff00)), 2}, // the section turns opaque too
        {"group header visibility",
         [](ReportUndoTest& r)
         {
             auto& t = static_cast<ReportUndoTable&>(r);
             auto xGroups = t.m_xDefinition->getGroups();
             auto xGroup = xGroups->createGroup();
             xGroups->insertByIndex(0, orv::Any(xGroup));
             xGroup->setHeaderOn(true);
             t.page(xGroup->getHeader());
             return orv::Reference<beans::XPropertySet>(xGroup->getHeader(), orv::QUERY_THROW);
         },
         u"Visible", orv::Any(false)},
        {"label text",
         [](ReportUndoTest& r)
         {
             auto& t = static_cast<ReportUndoTable&>(r);
             t.page(t.m_xDefinition->getDetail());
             return orv::Reference<beans::XPropertySet>(t.addLabel(t.m_xDefinition->getDetail()),
                                                        orv::QUERY_THROW);
         },
         u"Label", orv::Any(OUString(u"Total"))},
        {"label border, added before its section was registered",
         [](ReportUndoTest& r)
         {
             auto& t = static_cast<ReportUndoTable&>(r);
             // The reverse order of the case above: the label is already in the section when the
             // page is made, so registering a section must also reach the elements it holds.
             auto xLabel = t.addLabel(t.m_xDefinition->getDetail());
             t.page(t.m_xDefinition->getDetail());
             return orv::Reference<beans::XPropertySet>(xLabel, orv::QUERY_THROW);
         },
         u"ControlBorder", orv::Any(sal_Int16(0))},
    };
    for (const ChangeCase& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pName);
        // Gives each row a fresh report. The test framework has run SetUp before the body and runs
        // TearDown after it, so tearing down first and setting up second keeps the calls paired,
        // also when an ASSERT leaves the loop early.
        TearDown();
        SetUp();
        orv::Reference<beans::XPropertySet> xTarget = rCase.aTarget(*this);
        // Taken after the target is built, so that anything recorded while building it does not
        // count towards the row's actions.
        const sal_uInt16 nBefore = undoCount();
        const orv::Any aOld = xTarget->getPropertyValue(rCase.pProperty);
        ASSERT_NE(aOld, rCase.aNewValue);
        // Cleared after the preparation, so that a true value below can only come from the set
        // under test.
        m_aController.bModified = false;

        xTarget->setPropertyValue(rCase.pProperty, rCase.aNewValue);
        ASSERT_EQ(nBefore + rCase.nActions, undoCount());
        EXPECT_TRUE(m_aController.bModified);
        // The topmost action has to name the property that was set, so a change brought along lies
        // beneath it. For BackColor the count rises by 2 and the comment still names BackColor.
        EXPECT_EQ("Change property '" + str(rCase.pProperty) + "'",
                  str(m_aController.aUndo.GetUndoActionComment()));

        // Takes back the companion actions as well. With nActions at 2, a single undo would leave
        // the report halfway between the two states.
        for (sal_uInt16 i = 0; i < rCase.nActions; ++i)
            ASSERT_TRUE(undo());
        EXPECT_EQ(aOld, xTarget->getPropertyValue(rCase.pProperty));
        for (sal_uInt16 i = 0; i < rCase.nActions; ++i)
            ASSERT_TRUE(redo());
        EXPECT_EQ(rCase.aNewValue, xTarget->getPropertyValue(rCase.pProperty));
        // Redoing must move the same actions back and record no new ones, so the count is what it
        // was right after the set.
        EXPECT_EQ(nBefore + rCase.nActions, undoCount());
    }
}

TEST_F(ReportUndoTest, LockedChangesRecordNothingAndLeaveTheModifiedStateAlone)
{
    page(m_xDefinition->getDetail());
    auto xLabel = addLabel(m_xDefinition->getDetail());
    m_aController.bModified = false;
    {
        // The lock lasts as long as the guard's block. Both setters below still change the report,
        // but leave neither an action nor a modified mark.
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        EXPECT_TRUE(m_pModel->GetUndoEnv().IsLocked());
        xLabel->setLabel(u"quiet");
        m_xDefinition->getDetail()->setHeight(1234);
    }
    EXPECT_FALSE(m_pModel->GetUndoEnv().IsLocked());
    EXPECT_EQ(0, undoCount());
    EXPECT_FALSE(m_aController.bModified);
    // a label added while locked is still listened to
    {
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        // The lock holds back recording, not the registration of new elements. After the block,
        // setting the label's text gives the one action counted below.
        xLabel = addLabel(m_xDefinition->getDetail());
    }
    xLabel->setLabel(u"heard");
    EXPECT_EQ(1, undoCount());
}

TEST_F(ReportUndoTest, NoControllerNoRecord)
{
    page(m_xDefinition->getDetail());
    // Detaching also lets go of the definition: getReportDefinition is empty afterwards, though
    // the fixture still holds the report.
    m_pModel->detachController();
    m_xDefinition->getDetail()->setHeight(1234);
    EXPECT_EQ(0, undoCount());
    EXPECT_EQ(nullptr, m_pModel->getController());
    EXPECT_FALSE(m_pModel->getReportDefinition().is());
}

TEST_F(ReportUndoTest, GroupHeaderUndoActsOnTheHeaderTheGroupHasNow)
{
    auto xGroups = m_xDefinition->getGroups();
    auto xGroup = xGroups->createGroup();
    xGroups->insertByIndex(0, orv::Any(xGroup));
    xGroup->setHeaderOn(true);
    page(xGroup->getHeader());
    // A fresh header is 3000 high, so this action holds 3000 as the old value and 900 as the new
    // one.
    xGroup->getHeader()->setHeight(900);
    ASSERT_EQ(1, undoCount());

    // Switching the header off and on again replaces the section object without recording an
    // action, as the count of 2 below shows. The new header needs a page of its own before its
    // changes are heard.
    xGroup->setHeaderOn(false);
    xGroup->setHeaderOn(true);
    page(xGroup->getHeader());
    xGroup->getHeader()->setHeight(500);
    ASSERT_EQ(2, undoCount());
    undo(); // back to the fresh header's 3000
    undo(); // the first change's old value, on the new header
    EXPECT_EQ(3000, xGroup->getHeader()->getHeight());
    // Redo starts with the action undone last, which is the older one. So 900 arrives, not 500, on
    // a header that was never given that height before. This shows that the action looks the
    // header up through the group and does not keep the old object.
    redo();
    EXPECT_EQ(900, xGroup->getHeader()->getHeight());
}

TEST_F(ReportUndoTest, FunctionsAreRecordedAsContainerChanges)
{
    auto xFunctions = functions();
    // The functions container belongs to no section page, so it has to be handed to the
    // environment explicitly.
    m_pModel->GetUndoEnv().AddElement(xFunctions);
    auto xFirst = xFunctions->createFunction();
    xFirst->setName(u"first");
    auto xSecond = xFunctions->createFunction();
    // The names are set before insertion, while nothing listens to the functions yet. That is why
    // the count below is 2, for the insertions alone.
    xSecond->setName(u"second");
    xFunctions->insertByIndex(0, orv::Any(xFirst));
    // Inserting at 0 again pushes the first function back, so the order is now second, first.
    xFunctions->insertByIndex(0, orv::Any(xSecond));
    ASSERT_EQ(2, undoCount());
    EXPECT_EQ("Change function", str(m_aController.aUndo.GetUndoActionComment()));

    // the inserted function is listened to
    xSecond->setFormula(u"rpt:1");
    ASSERT_EQ(3, undoCount());

    undo(); // the formula
    undo(); // the second insertion: it leaves the container
    ASSERT_EQ(1, xFunctions->getCount());
    // Taking the function out has to clear its parent too, or it would still point at a container
    // it is no longer in.
    EXPECT_FALSE(orv::Reference<com::tav::quor::container::XChild>(xSecond, orv::QUERY_THROW)
                     ->getParent()
                     .is());
    redo(); // back in, at the end
    ASSERT_EQ(2, xFunctions->getCount());
    // Redo appends and does not restore the old index: the function went in at 0 and comes back at
    // 1, behind the first.
    orv::Reference<report::XFunction> xLast(xFunctions->getByIndex(1), orv::QUERY_THROW);
    EXPECT_EQ("second", str(xLast->getName()));
    // The two insertions are in effect again, while the formula change still waits to be redone.
    EXPECT_EQ(2, undoCount());

    // Undoes the explicit AddElement before TearDown disposes the report.
    m_pModel->GetUndoEnv().RemoveElement(xFunctions);
}

TEST_F(ReportUndoTest, AFunctionThatStaysOutIsDisposedWithItsLastAction)
{
    auto xFunctions = functions();
    m_pModel->GetUndoEnv().AddElement(xFunctions);
    auto xFunction = xFunctions->createFunction();
    xFunctions->insertByIndex(0, orv::Any(xFunction));
    // With the insertion undone, the function is in no container and the action waiting for redo
    // has to look after it.
    undo();
    ASSERT_EQ(0, xFunctions->getCount());
    bool bDisposed = false;
    // Writes to the test's local flag through a reference, so the flag has to outlive the
    // function's disposal.
    struct Watch : cppo::WeakImplHelper<lang::XEventListener>
    {
        bool& rFlag;
        explicit Watch(bool& r) : rFlag(r) {}
        void disposing(const lang::EventObject&) override { rFlag = true; }
    };
    orv::Reference<lang::XComponent>(xFunction, orv::QUERY_THROW)
        ->addEventListener(new Watch(bDisposed));
    // Clear also drops actions waiting for redo. The insertion is one of them, and as its function
    // is outside the container, the action disposes it on the way out.
    m_aController.aUndo.Clear();
    EXPECT_TRUE(bDisposed);
    m_pModel->GetUndoEnv().RemoveElement(xFunctions);
}

TEST_F(ReportUndoTest, PagesAreFoundBySectionAndCloneWithoutOne)
{
    EXPECT_EQ(nullptr, m_pModel->getPage(m_xDefinition->getDetail()));
    EXPECT_EQ(nullptr, m_pModel->getPage({}));
    rptui::OReportPage* pPage = page(m_xDefinition->getDetail());
    EXPECT_EQ(pPage, m_pModel->getPage(m_xDefinition->getDetail()));
    // The page has no objects yet, so this 0 does not mean that something was found at the first
    // position.
    EXPECT_EQ(0u, pPage->getIndexOf(orv::Reference<orv::XInterface>()));
    EXPECT_EQ(nullptr, m_pModel->AllocPage(false));
    EXPECT_EQ(4, m_pModel->GetPageNumType());

    // The caller owns the clone. It is still a report page, but has no section, so two pages do
    // not claim the same one.
    std::unique_ptr<QdrPage> pCopy(pPage->Clone());
    auto* pReportCopy = dynamic_cast<rptui::OReportPage*>(pCopy.get());
    ASSERT_NE(nullptr, pReportCopy);
    EXPECT_FALSE(pReportCopy->getSection().is());

    // RemovePage takes the page out of the model and passes it to the caller, who deletes it
    // below. A lookup by its section finds nothing from then on.
    rptui::OReportPage* pRemoved = m_pModel->RemovePage(0);
    EXPECT_EQ(pPage, pRemoved);
    EXPECT_EQ(nullptr, m_pModel->getPage(m_xDefinition->getDetail()));
    delete pRemoved;
}

TEST_F(ReportUndoTest, SpecialModeTakesItsObjectsOffTheSectionPageAgain)
{
    rptui::OReportPage* pPage = page(m_xDefinition->getDetail());
    // Inserted before special mode begins, so it must survive the reset. Of the 2 objects counted
    // below, the one added during the mode goes and this one stays at index 0.
    auto* pKept = new QdrObject;
    pPage->NbcInsertObject(pKept);
    pPage->setSpecialMode();
    EXPECT_TRUE(pPage->getSpecialMode());
    auto* pTemporary = new QdrObject;
    pPage->NbcInsertObject(pTemporary);
    ASSERT_EQ(2u, pPage->GetObjCount());
    pPage->resetSpecialMode();
    EXPECT_FALSE(pPage->getSpecialMode());
    ASSERT_EQ(1u, pPage->GetObjCount());
    EXPECT_EQ(pKept, pPage->GetObj(0));
    delete pTemporary; // removed, not deleted
}

TEST_F(ReportUndoTest, ModeChangeStopsPropertyListeningForLaterElements)
{
    page(m_xDefinition->getDetail());
    // The hint switches the environment to read-only. The label is added after that, so its
    // properties get no listener and setting its text records nothing.
    m_pModel->Broadcast(QfxSimpleHint(128));
    EXPECT_TRUE(m_pModel->GetUndoEnv().IsReadOnly());
    m_pModel->Broadcast(QfxSimpleHint(128)); // no longer heard
    EXPECT_TRUE(m_pModel->GetUndoEnv().IsReadOnly());
    auto xLabel = addLabel(m_xDefinition->getDetail());
    xLabel->setLabel(u"unheard");
    EXPECT_EQ(0, undoCount());
}

TEST_F(ReportUndoTest, RemovingTheSectionOfAPageStopsListeningBelowIt)
{
    rptui::OReportPage* pPage = page(m_xDefinition->getDetail());
    auto xLabel = addLabel(m_xDefinition->getDetail());
    // Removing the section stops listening to the section itself as well as to its contents:
    // neither the label's text nor the height set below is recorded.
    m_pModel->GetUndoEnv().RemoveSection(pPage);
    xLabel->setLabel(u"unheard");
    m_xDefinition->getDetail()->setHeight(100);
    EXPECT_EQ(0, undoCount());
}

// Does without the fixture on purpose of the count: a model made in SetUp would be a client
// itself, and the first expectation of 0 would fail.
TEST(ReportUndoModule, PropertyCommentAndClients)
{
    EXPECT_EQ(0, rptui::OModule::getClientCount());
    {
        // A model can be made without a definition. It then reports an empty one.
        rptui::OReportModel aModel(nullptr);
        EXPECT_EQ(1, rptui::OModule::getClientCount()); // the model's undo factory
        EXPECT_FALSE(aModel.getReportDefinition().is());
        EXPECT_EQ(4, aModel.GetPageNumType());
    }
    EXPECT_EQ(0, rptui::OModule::getClientCount());
    EXPECT_EQ("", str(rptui::OModule::getString(1)));
}

TEST_F(ReportUndoTest, UndoingARemovalPutsTheComponentBackIntoTheSectionOfTheMoment)
{
    auto xGroups = m_xDefinition->getGroups();
    auto xGroup = xGroups->createGroup();
    xGroups->insertByIndex(0, orv::Any(xGroup));
    xGroup->setFooterOn(true);
    auto xLabel = addLabel(xGroup->getFooter());
    // The action is given the way to reach the footer from the group, not the footer itself. The
    // accessor has to be asked for while the label's footer still exists.
    auto pMember = rptui::OGroupHelper::getMemberFunction(xGroup->getFooter());
    orv::Reference<drawing::XShapes>(xGroup->getFooter(), orv::QUERY_THROW)
        ->remove(orv::Reference<drawing::XShape>(xLabel, orv::QUERY_THROW));
    // The removal has already been done by hand above. Adding the action only records it, and undo
    // then does the opposite: it inserts the label.
    m_aController.aUndo.AddUndoAction(
        new rptui::OUndoGroupSectionAction(*m_pModel, rptui::ElementRemoved, pMember, xGroup,
                                           xLabel, rptui::RID_STR_UNDO_DELETE_CONTROL));
    EXPECT_EQ("Delete control", str(m_aController.aUndo.GetUndoActionComment()));

    // Replaces the footer with a new, empty one. The single shape counted after the undo must
    // therefore have been put there by the action.
    xGroup->setFooterOn(false);
    xGroup->setFooterOn(true);
    ASSERT_TRUE(undo());
    EXPECT_EQ(1, shapes(xGroup->getFooter())->getCount());
    ASSERT_TRUE(redo());
    EXPECT_EQ(0, shapes(xGroup->getFooter())->getCount());

    // in a report-level section the component keeps its place
    auto xDetail = m_xDefinition->getDetail();
    // The redo has just taken the label out of the footer, so it is in no section while its place
    // is set.
    xLabel->setPositionX(1200);
    xLabel->setWidth(3400);
    // The label was never in the detail section. Undoing a recorded removal needs just the
    // component and the target section, so this is enough to test the insertion. The older group
    // action stays below it and is not touched by the single undo.
    m_aController.aUndo.AddUndoAction(new rptui::OUndoReportSectionAction(
        *m_pModel, rptui::ElementRemoved, rptui::OReportHelper::getMemberFunction(xDetail),
        m_xDefinition, xLabel, rptui::RID_STR_UNDO_DELETE_CONTROL));
    ASSERT_TRUE(undo());
    ASSERT_EQ(1, shapes(xDetail)->getCount());
    EXPECT_EQ(1200, xLabel->getPositionX());
    EXPECT_EQ(3400, xLabel->getWidth());
}

// Goes there and back: each accessor yields a section, and getMemberFunction has to return the
// same accessor for it. Mixing up two sections, such as page and report header, would fail here.
TEST(ReportUndoHelpers, AccessorsNameTheSectionsPlace)
{
    orv::Reference<report::XReportDefinition> xReport(
        new reportdesign::OReportDefinition(orv::Reference<orv::XComponentContext>()));
    // These four sections are optional and have to be switched on before their accessors have
    // anything to return. The detail needs no switch.
    xReport->setReportHeaderOn(true);
    xReport->setReportFooterOn(true);
    xReport->setPageHeaderOn(true);
    xReport->setPageFooterOn(true);
    rptui::OReportHelper aHelper(xReport);
    for (auto pMember :
         {&rptui::OReportHelper::getReportHeader, &rptui::OReportHelper::getReportFooter,
          &rptui::OReportHelper::getPageHeader, &rptui::OReportHelper::getPageFooter,
          &rptui::OReportHelper::getDetail})
        EXPECT_EQ(pMember, rptui::OReportHelper::getMemberFunction((aHelper.*pMember)()));
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
}

TEST(ReportDrawingModel, EverySectionOfADefinitionHasItsPage)
{
    auto* pDefinition =
        new reportdesign::OReportDefinition(orv::Reference<orv::XComponentContext>());
    orv::Reference<report::XReportDefinition> xReport(pDefinition);
    // This is the definition's own model, not one made by the test as in the fixture. No page is
    // requested here, so the definition has to create them as its sections appear.
    std::shared_ptr<rptui::OReportModel> pModel = pDefinition->getSdrModel();
    ASSERT_TRUE(pModel);
    EXPECT_EQ(xReport, pModel->getReportDefinition());
    EXPECT_NE(nullptr, pModel->getPage(xReport->getDetail()));
    xReport->setPageHeaderOn(true);
    EXPECT_NE(nullptr, pModel->getPage(xReport->getPageHeader()));
    auto xGroups = xReport->getGroups();
    auto xGroup = xGroups->createGroup();
    xGroups->insertByIndex(0, orv::Any(xGroup));
    xGroup->setHeaderOn(true);
    EXPECT_NE(nullptr, pModel->getPage(xGroup->getHeader()));
    // Detail, page header and group header.
    EXPECT_EQ(3, pModel->GetPageCount());

    // a controller attached to the definition's model hears its sections
    TestController aController;
    // Attached after the sections were made, so their pages must already be registered by then.
    // Only the height change below gives an action.
    pModel->attachController(aController);
    xGroup->getHeader()->setHeight(999);
    EXPECT_EQ(1, aController.aUndo.GetUndoActionCount());
    // The actions go before the report they act on is disposed. The controller is detached too,
    // because it is declared after pModel and so is destroyed before it.
    aController.aUndo.Clear();
    pModel->detachController();
    orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
    // The reference xReport keeps the disposed definition alive for this call. The local pModel
    // still holds the model, but the definition has let go of it.
    EXPECT_FALSE(pDefinition->getSdrModel());
}
// An element whose own information declares one property read-only and one transient; it
// tells its one listener of every set, as a component does.
class Declared : public cppo::WeakImplHelper<beans::XPropertySet, beans::XPropertySetInfo>
{
public:
    // The object describes its own properties, so lookups made by the environment end up in
    // getPropertyByName below and can be counted.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return this; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Nothing is stored and OldValue stays empty. The event alone is what the environment gets
        // to judge the change by.
        beans::PropertyChangeEvent aEvent;
        aEvent.Source = static_cast<beans::XPropertySet*>(this);
        aEvent.PropertyName = rName;
        aEvent.NewValue = rValue;
        if (m_xListener.is())
            m_xListener->propertyChange(aEvent);
    }
    orv::Any getPropertyValue(const OUString&) override { return {}; }
    // The name is ignored: one listener hears all properties, and a second one would replace the
    // first.
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>& x) override
    {
        m_xListener = x;
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
        m_xListener.clear();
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
        // Lets the test see whether the environment remembers a property's attributes or asks
        // again on every change.
        ++nLookups;
        sal_Int16 nAttributes = 0;
        if (rName == u"Locked")
            nAttributes = beans::PropertyAttribute::READONLY;
        else if (rName == u"Scratch")
            nAttributes = beans::PropertyAttribute::TRANSIENT;
        return beans::Property(rName, -1, orv::typeOf<sal_Int32>(), nAttributes);
    }
    // Accepts any name, so the test can make up properties. Names other than the two special ones
    // have no attributes and count as ordinary.
    bool hasPropertyByName(const OUString&) override { return true; }

    int nLookups = 0;

private:
    orv::Reference<beans::XPropertyChangeListener> m_xListener;
};

TEST_F(ReportUndoTest, ReadOnlyAndTransientChangesMarkModifiedButRecordNothing)
{
    // The raw pointer is kept to read nLookups, while the reference below owns the object.
    auto* pDeclared = new Declared;
    orv::Reference<beans::XPropertySet> xDeclared(pDeclared);
    m_pModel->GetUndoEnv().AddElement(xDeclared);
    // Locked comes twice so that the second time shows the remembered answer: three sets, but two
    // lookups.
    for (const char16_t* pName : {u"Locked", u"Scratch", u"Locked"})
    {
        m_aController.bModified = false;
        xDeclared->setPropertyValue(pName, orv::Any(sal_Int32(1)));
        EXPECT_TRUE(m_aController.bModified);
        EXPECT_EQ(0, undoCount());
    }
    EXPECT_EQ(2, pDeclared->nLookups); // each name asked once
    // The counterpart: without attributes the change is recorded, so the zeros above come from the
    // attributes and not from a listener that is missing.
    xDeclared->setPropertyValue(u"Plain", orv::Any(sal_Int32(1)));
    EXPECT_EQ(1, undoCount());
    m_pModel->GetUndoEnv().RemoveElement(xDeclared);
}
} // namespace reportundotest
} // namespace
