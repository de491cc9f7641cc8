// Report components on their section's drawing page: each added component gets its drawing
// object there, a removed one takes it away, and inserting one undoes and redoes.
#include "fixedline.hxx"
#include "fixedtext.hxx"
#include "formattedfield.hxx"
#include "imagecontrol.hxx"
#include "reportdefinition.hxx"
#include "shape.hxx"

#include "testcontroller.hxx"

#include <reportmodel.hxx>
#include <rptobject.hxx>
#include <undoactions.hxx>
#include <undoenv.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <shapekit/svdundo.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;

namespace
{
using rpttest::TestController;

// Counts the section's container notices, so a test can tell one notice from two for the same
// change. Replacements and disposal are left uncounted.
class CountingListener : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    void elementInserted(const container::ContainerEvent&) override { ++nInserted; }
    void elementRemoved(const container::ContainerEvent&) override { ++nRemoved; }
    void elementReplaced(const container::ContainerEvent&) override {}
    void disposing(const lang::EventObject&) override {}
    int nInserted = 0;
    int nRemoved = 0;
};

class ReportObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer gives access to getSdrModel and owns nothing; the reference taken next
        // is what keeps the definition alive.
        m_pDefinition =
            new reportdesign::OReportDefinition(orv::Reference<orv::XComponentContext>());
        m_xDefinition = m_pDefinition;
        m_pModel = m_pDefinition->getSdrModel();
        ASSERT_TRUE(m_pModel);
        // The controller is attached before a test adds anything, so its undo manager, aUndo, is
        // in place for whatever the model records.
        m_pModel->attachController(m_aController);
        m_xDetail = m_xDefinition->getDetail();
        m_pPage = m_pModel->getPage(m_xDetail);
        ASSERT_NE(nullptr, m_pPage);
    }
    void TearDown() override
    {
        // Recorded actions refer to drawing objects of the model, so they go first, then the
        // controller is detached, and the definition is disposed last.
        m_aController.aUndo.Clear();
        m_pModel->detachController();
        orv::Reference<lang::XComponent>(m_xDefinition, orv::QUERY_THROW)->dispose();
    }

    // The section seen as a shape container. A failed query throws, so callers use the result
    // without a check.
    orv::Reference<drawing::XShapes> shapes()
    {
        return orv::Reference<drawing::XShapes>(m_xDetail, orv::QUERY_THROW);
    }
    // Makes a component without a component context and adds it through the section, not the page,
    // so the drawing object on the page is the section's and the page's own doing.
    template <class T> orv::Reference<report::XReportComponent> add()
    {
        orv::Reference<report::XReportComponent> x(new T(orv::Reference<orv::XComponentContext>()));
        shapes()->add(orv::Reference<drawing::XShape>(x, orv::QUERY_THROW));
        return x;
    }
    // Gives null when the drawing object at that place is not an OObjectBase.
    rptui::OObjectBase* objectAt(sal_uInt32 n)
    {
        return dynamic_cast<rptui::OObjectBase*>(m_pPage->GetObj(n));
    }

    reportdesign::OReportDefinition* m_pDefinition = nullptr;
    orv::Reference<report::XReportDefinition> m_xDefinition;
    std::shared_ptr<rptui::OReportModel> m_pModel;
    TestController m_aController;
    orv::Reference<report::XSection> m_xDetail;
    // Belongs to the model and is not released here.
    rptui::OReportPage* m_pPage = nullptr;
};

} // namespace

TEST_F(ReportObjectsTest, AnAddedComponentHasItsObjectOnThePageUntilRemoved)
{
    orv::Reference<container::XContainer> xContainer(m_xDetail, orv::QUERY_THROW);
    rtl::Reference<CountingListener> xListener(new CountingListener);
    xContainer->addContainerListener(xListener.get());

    // Place and size are set before the component joins the section, so the drawing object has to
    // take them over when it is made: position 500, 200 and size 3000 by 400 become its logic
    // rectangle.
    orv::Reference<report::XReportComponent> xText(
        new reportdesign::OFixedText(orv::Reference<orv::XComponentContext>()));
    xText->setPositionX(500);
    xText->setPositionY(200);
    xText->setWidth(3000);
    xText->setHeight(400);
    shapes()->add(orv::Reference<drawing::XShape>(xText, orv::QUERY_THROW));

    ASSERT_EQ(1u, m_pPage->GetObjCount());
    rptui::OObjectBase* pObject = objectAt(0);
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(xText, pObject->getReportComponent());
    EXPECT_EQ(m_xDetail, pObject->getSection());
    EXPECT_TRUE(pObject->isListening());
    EXPECT_TRUE(pObject->supportsService(u"com.tav.quor.report.FixedText"));
    QdrObject* pDrawing = m_pPage->GetObj(0);
    EXPECT_EQ(0x31545052u, pDrawing->GetObjInventor());
    EXPECT_EQ(37, pDrawing->GetObjIdentifier());
    EXPECT_EQ(Rectangle(Point(500, 200), Size(3000, 400)), pDrawing->GetLogicRect());
    EXPECT_EQ(0u, m_pPage->getIndexOf(xText));
    // the page's notice during the section's own insertion is not a second one
    EXPECT_EQ(1, xListener->nInserted);

    shapes()->remove(orv::Reference<drawing::XShape>(xText, orv::QUERY_THROW));
    EXPECT_EQ(0u, m_pPage->GetObjCount());
    // The index is 0 here as well, although the component has left the page: 0 stands both for the
    // first object and for one that is not found. The object count above is what shows the
    // removal.
    EXPECT_EQ(0u, m_pPage->getIndexOf(xText));
    EXPECT_EQ(1, xListener->nRemoved);
    xContainer->removeContainerListener(xListener.get());
}

TEST_F(ReportObjectsTest, EachControlKindGetsItsIdentifier)
{
    add<reportdesign::OFormattedField>();
    add<reportdesign::OImageControl>();
    add<reportdesign::OFixedLine>();
    ASSERT_EQ(3u, m_pPage->GetObjCount());
    EXPECT_EQ(39, m_pPage->GetObj(0)->GetObjIdentifier());
    EXPECT_EQ(14, m_pPage->GetObj(1)->GetObjIdentifier());
    // a new fixed line has orientation 1, a vertical line; 0 is a horizontal one, and the line's
    // drawing object follows when the orientation changes
    EXPECT_EQ(41, m_pPage->GetObj(2)->GetObjIdentifier());
    // The fourth object, at index 3. The test fetches it from the page again after each change of
    // orientation, so it holds no pointer across the change.
    auto xLine = add<reportdesign::OFixedLine>();
    orv::Reference<beans::XPropertySet>(xLine, orv::QUERY_THROW)
        ->setPropertyValue(u"Orientation", orv::Any(sal_Int32(0)));
    // The type follows from the component alone, without its drawing object, and a missing
    // component gives 0.
    EXPECT_EQ(40, rptui::OObjectBase::getObjectType(xLine));
    EXPECT_EQ(40, m_pPage->GetObj(3)->GetObjIdentifier());
    orv::Reference<beans::XPropertySet>(xLine, orv::QUERY_THROW)
        ->setPropertyValue(u"Orientation", orv::Any(sal_Int32(1)));
    EXPECT_EQ(41, m_pPage->GetObj(3)->GetObjIdentifier());
    EXPECT_EQ(0, rptui::OObjectBase::getObjectType({}));
}

TEST_F(ReportObjectsTest, InsertingAControlUndoesAndRedoes)
{
    auto xText = add<reportdesign::OFixedText>();
    ASSERT_EQ(1u, m_pPage->GetObjCount());
    QdrUndoAction* pAction = m_pModel->GetQdrUndoFactory().CreateUndoNewObject(*m_pPage->GetObj(0));
    ASSERT_NE(nullptr, pAction);
    // The action goes to the controller's undo manager from here on, unlike the delete action
    // below, which is not handed over and is deleted by the test.
    m_aController.addUndoActionAndInvalidate(pAction);
    EXPECT_EQ("Insert control",
              std::string(m_aController.aUndo.GetUndoActionComment().toUtf8().getStr()));

    {
        // Undo takes the component out of the section. The environment is locked meanwhile so that
        // this change is not recorded as a new action, and the block ends the lock before the
        // checks.
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        ASSERT_TRUE(m_aController.aUndo.Undo());
    }
    EXPECT_EQ(0, shapes()->getCount());
    EXPECT_EQ(0u, m_pPage->GetObjCount());
    {
        rptui::UndoEnvironmentLockGuard aGuard(m_pModel->GetUndoEnv());
        ASSERT_TRUE(m_aController.aUndo.Redo());
    }
    ASSERT_EQ(1, shapes()->getCount());
    ASSERT_EQ(1u, m_pPage->GetObjCount());
    // Redo brings back the same component, not a copy of it.
    EXPECT_EQ(xText, objectAt(0)->getReportComponent());

    // deleting records the removal
    QdrUndoAction* pDelete =
        m_pModel->GetQdrUndoFactory().CreateUndoDeleteObject(*m_pPage->GetObj(0));
    ASSERT_NE(nullptr, pDelete);
    delete pDelete;
}

TEST_F(ReportObjectsTest, AnObjectBelowTheSectionGrowsIt)
{
    m_xDetail->setHeight(2000);
    add<reportdesign::OFixedText>();
    QdrObject* pDrawing = m_pPage->GetObj(0);
    // The bottom edge is at 500 + 1000 = 1500, inside the height of 2000, so the section stays as
    // it is.
    pDrawing->NbcSetLogicRect(Rectangle(Point(0, 500), Size(1000, 1000)));
    EXPECT_EQ(2000, m_xDetail->getHeight());
    // Now the bottom edge is at 1800 + 700 = 2500, and the section grows by the missing 500.
    pDrawing->NbcSetLogicRect(Rectangle(Point(0, 1800), Size(1000, 700)));
    EXPECT_EQ(2500, m_xDetail->getHeight());

    // An empty rectangle contains no point, whatever the tolerance.
    EXPECT_FALSE(rptui::OObjectBase::IsInside(Rectangle(), Point(0, 0), 10));
    const Rectangle aRect(Point(100, 100), Size(100, 100));
    // The tolerance widens the rectangle on its sides: with 5, the left edge at 100 reaches to 95,
    // so x = 95 is inside and x = 94 is not.
    EXPECT_TRUE(rptui::OObjectBase::IsInside(aRect, Point(95, 204), 5));
    EXPECT_FALSE(rptui::OObjectBase::IsInside(aRect, Point(94, 150), 5));
    EXPECT_EQ(pDrawing, pDrawing->CheckHit(Point(50, 1900), 0, nullptr));
}

TEST_F(ReportObjectsTest, MovingAShapeMovesItsComponentOutsideTheUndoRecord)
{
    auto xShape = add<reportdesign::OShape>();
    xShape->setPositionX(100);
    xShape->setPositionY(300);
    // Setting the position may have recorded actions. The list is emptied so that the count of 0
    // below speaks for the move alone.
    m_aController.aUndo.Clear();
    ASSERT_EQ(1u, m_pPage->GetObjCount());
    QdrObject* pDrawing = m_pPage->GetObj(0);
    EXPECT_EQ(33, pDrawing->GetObjIdentifier());
    EXPECT_TRUE(objectAt(0)->isListening());

    pDrawing->NbcMove(Size(250, -100));
    EXPECT_EQ(350, xShape->getPositionX());
    EXPECT_EQ(200, xShape->getPositionY());
    EXPECT_EQ(0, m_aController.aUndo.GetUndoActionCount());
    // The object must still listen after it has written the new position to the component, or
    // later changes of the component would no longer reach it.
    EXPECT_TRUE(objectAt(0)->isListening());
}

// A component the service manager made keeps its own place and size; its drawing object and it
// follow each other both ways, outside the undo record.
TEST_F(ReportObjectsTest, AComponentWithoutADrawingShapeAndItsObjectFollowEachOther)
{
    using Maker = orv::Reference<report::XReportComponent> (ReportObjectsTest::*)();
    // Each entry points to one instance of the add template, so the kinds run through the same
    // steps.
    const std::pair<const char*, Maker> aKinds[] = {
        {"fixed text", &ReportObjectsTest::add<reportdesign::OFixedText>},
        {"formatted field", &ReportObjectsTest::add<reportdesign::OFormattedField>},
        {"image control", &ReportObjectsTest::add<reportdesign::OImageControl>},
        {"shape", &ReportObjectsTest::add<reportdesign::OShape>},
    };
    for (const auto& [pKind, pMake] : aKinds)
    {
        SCOPED_TRACE(pKind);
        // Objects of earlier rounds stay on the page, so the new one is found at the count taken
        // before it was added.
        const sal_uInt32 nIndex = m_pPage->GetObjCount();
        auto xComponent = (this->*pMake)();
        // These setters run after the component was added, so the rectangle below shows changes
        // going from component to object; the move and resize show the other way.
        xComponent->setPositionX(1000);
        xComponent->setPositionY(500);
        xComponent->setWidth(2000);
        xComponent->setHeight(800);
        ASSERT_EQ(nIndex + 1, m_pPage->GetObjCount());
        QdrObject* pDrawing = m_pPage->GetObj(nIndex);
        EXPECT_EQ(Rectangle(Point(1000, 500), Size(2000, 800)), pDrawing->GetLogicRect());
        m_aController.aUndo.Clear();

        pDrawing->NbcMove(Size(250, -100));
        EXPECT_EQ(1250, xComponent->getPositionX());
        EXPECT_EQ(400, xComponent->getPositionY());
        // Doubling the width about the top left corner gives 2 * 2000 = 4000 and leaves the
        // position at 1250.
        pDrawing->NbcResize(pDrawing->GetLogicRect().TopLeft(), Fraction(2, 1), Fraction(1, 1));
        EXPECT_EQ(4000, xComponent->getWidth());
        EXPECT_EQ(1250, xComponent->getPositionX());
        EXPECT_EQ(0, m_aController.aUndo.GetUndoActionCount());
    }
}
