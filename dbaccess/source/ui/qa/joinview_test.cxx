// The join design as a person makes it over dBASE tables: table windows listing the tables'
// columns, a column dragged onto a column of another window joining the two tables in the
// design's data, the join's line clicked and deleted with the Delete key, and undo and redo
// moving the join out of the design and back. Also the join design data on its own.
#include <querydesign/joincontroller.hxx>
#include <querydesign/querytableview.hxx>
#include <querydesign/relationtableview.hxx>
#include "controllerframe.hxx"
#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"

#include <awtbridge/accwindow.hxx>
#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleRelation.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/accessibility/AccessibleRelationType.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleRelationSet.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <controller/dataview.hxx>
#include <dataaccess/datasource.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <guikit/help.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <guikit/svapp.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using quortest::arg;
using quortest::fileUrlOf;
using quortest::utf8;
using rtl::OUString;
using Strings = std::vector<std::string>;

// The view of the test's join design: the query's or the relation design's table view filling
// it.
class JoinDesignView : public dared::ODataView
{
public:
    // The relation flag picks the kind of table view. The cast on the first branch gives both
    // branches of the conditional a common pointer type. The controller is set before the view is
    // shown, so the view is not on screen without one.
    JoinDesignView(Window* pParent, dared::OJoinController& rController,
                   const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   bool bRelation)
        : ODataView(pParent, rController, xORB),
          m_pTableView(
              bRelation ? static_cast<dared::OJoinTableView*>(new dared::ORelationTableView(this))
                        : new dared::OQueryTableView(this))
    {
        m_pTableView->setController(&rController);
        m_pTableView->Show();
    }
    dared::OJoinTableView* tableView() const { return m_pTableView; }

protected:
    // The table view gets the whole area, with nothing kept back for other parts of the design.
    void resizeDocumentView(Rectangle& rPlayground) override
    {
        m_pTableView->SetPosSizePixel(rPlayground.TopLeft(), rPlayground.GetSize());
    }

private:
    dared::OJoinTableView* m_pTableView;
};

// A controller with just enough added to run a join design: it makes the view in Construct, hands
// out the table view in it, and lets the fixture delete the view at a time of its choosing.
class JoinController : public dared::OJoinController
{
public:
    JoinController(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                   bool bRelation)
        : OJoinController(xORB), m_bRelation(bRelation)
    {
    }
    // The view is made and registered before the base class's Construct runs, so the base already
    // finds a view and joinTableView() already gives a table view.
    bool Construct(Window* pParent) override
    {
        m_pDesignView = new JoinDesignView(pParent, *this, getORB(), m_bRelation);
        setView(m_pDesignView);
        return OJoinController::Construct(pParent);
    }
    // Null before Construct and again after dropView, so a caller has to check it.
    dared::OJoinTableView* joinTableView() const override
    {
        return m_pDesignView ? m_pDesignView->tableView() : nullptr;
    }
    bool mayAddQueries() const override { return false; }
    // Deletes the view and then clears both pointers to it, the one here and the one set with
    // setView, so that neither is left pointing at a deleted window. TearDown calls this after
    // dispose.
    void dropView()
    {
        delete m_pDesignView;
        m_pDesignView = nullptr;
        setView(nullptr);
    }

private:
    JoinDesignView* m_pDesignView = nullptr;
    bool m_bRelation;
};

// "SOURCE.FIELD=DEST.FIELD" for each line of each connection of the design's data.
Strings joins(dared::OJoinController& rController)
{
    // Reads the design's data and not the view's connections, so tests compare this with
    // connectionList() to see that both agree. The referencing table stands left: CUSTID of orders
    // joined to ID of customer gives "orders.CUSTID=customer.ID". A join with two lines gives two
    // strings.
    Strings aOut;
    for (const dared::TTableConnectionData& p : rController.getConnectionData())
        for (const dared::OConnectionLineDataRef& pLine : p->lineDataList())
            aOut.push_back(utf8(p->referencingTableData()->windowName()) + "." +
                           utf8(pLine->sourceFieldName()) + "=" +
                           utf8(p->referencedTableData()->windowName()) + "." +
                           utf8(pLine->destinationFieldName()));
    return aOut;
}

// Walks the list from First through Next, so the texts come in the order of the list, with the "*"
// entry for all columns included.
Strings entries(const dared::OTableWindow& rWindow)
{
    Strings aOut;
    for (QvLBoxEntry* p = rWindow.listBox()->First(); p; p = rWindow.listBox()->Next(p))
        aOut.push_back(utf8(rWindow.listBox()->GetEntryText(p)));
    return aOut;
}

// Each case gets its own folder of tables, connection, top window, frame and controller. The
// derived fixture reuses all of it and changes only the kind of view through relationDesign().
class JoinViewTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        // Started once for all cases of the suite; the dBASE driver library is named here because
        // the tables below are reached through it.
        startOffice("joinview", DATAACCESS_DEFAULTS_QCD, {u"libdbasedrv.so"});
        quortest::useProgramResources();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        // The counter gives each case a new folder, tables1, tables2 and so on, so a column added
        // or a table dropped in one case does not show up in the next.
        m_sDir = s_pDir->file("tables" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        // One row serves both tables, since each has two numeric columns followed by a text
        // column. The tests look at columns and joins, not at the contents.
        const auto oneRow = [](size_t) { return std::vector<std::string>{"1", "1", "x"}; };
        rpttest::writeDbf(m_sDir + "/customer.dbf",
                          {{"ID", 'N', 5, 0}, {"REGION", 'N', 5, 0}, {"NAME", 'C', 10, 0}}, 1,
                          oneRow);
        rpttest::writeDbf(m_sDir + "/orders.dbf",
                          {{"ONR", 'N', 5, 0}, {"CUSTID", 'N', 5, 0}, {"ITEM", 'C', 10, 0}}, 1,
                          oneRow);
        dataaccess::DataSourceSettings aSettings;
        // The URL names the folder, and each .dbf file in it is a table: customer.dbf is the table
        // customer.
        aSettings.URL = u"qdbc:dbase:" + fileUrlOf(m_sDir);
        m_xSource = new dataaccess::ODataSource(s_xContext, aSettings);
        m_xConnection = m_xSource->connect();
        ASSERT_TRUE(m_xConnection.is());

        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(400, 300));
        m_pTop->Show();
        m_xFrame = new quortest::TestFrame(m_pTop.get());
        // relationDesign() is virtual and is asked here in SetUp, when the fixture is fully built,
        // so the derived fixture's answer counts. In the constructor of this class it would not.
        m_xController = new JoinController(s_xORB, relationDesign());
        orv::Sequence<orv::Any> aArgs(2);
        aArgs[0] <<= arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())));
        aArgs[1] <<= arg(u"ActiveConnection", orv::Any(m_xConnection));
        m_xController->initialize(aArgs);
        m_xController->attachFrame(m_xFrame.get());
        // The table view exists only once Construct has run, so it is fetched after the controller
        // has been initialized and given its frame.
        m_pView = m_xController->joinTableView();
        ASSERT_NE(m_pView, nullptr);
        // Both views start at the corner and measure 400 by 300. The expected pixels in the tests
        // rest on this, such as the place 279, 179 where a window of 120 by 120 stops at the
        // edges.
        m_xController->getView()->SetPosSizePixel(Point(0, 0), Size(400, 300));
        m_pView->SetPosSizePixel(Point(0, 0), Size(400, 300));
    }
    void TearDown() override
    {
        // SetUp may have stopped at a failed assertion, so the controller may be missing. It is
        // disposed while its view still exists, then the view is deleted, and only after that the
        // top window the view was made in.
        if (m_xController.is())
        {
            m_xController->dispose();
            m_xController->dropView();
            m_xController.clear();
        }
        m_pTop.reset();
        m_xConnection.clear();
        m_xSource.clear();
        // Answers left over and messages recorded are dropped, so they cannot reach the next case.
        ModalScript::Reset();
        Application::ImplResetForTest();
    }
    // Overridden to run the same setup with the relation design's table view instead of the
    // query's.
    virtual bool relationDesign() const { return false; }
    static void settle()
    {
        // Runs waiting events until none is left, including those posted while others are handled.
        // Work put off by a drop is then done before a test looks at the result.
        while (Application::AnyPendingEvents())
            Application::Reschedule(true);
    }
    /** Where a field's row lies, in the pixels of its list. */
    static Point rowOf(dared::OTableWindow& rWindow, const char16_t* pField)
    {
        // The field must be in the list, spelled as the list has it. The point lies 10 pixels
        // right of the entry's position and halfway down its row, so that it is clearly within
        // that row.
        dared::OTableWindowListBox& rList = *rWindow.listBox();
        QvLBoxEntry* pEntry = rList.findEntryByText(pField);
        EXPECT_NE(pEntry, nullptr) << utf8(pField);
        return rList.GetEntryPosition(pEntry) + Point(10, rList.GetEntryHeight() / 2);
    }
    /** Drags the field of one window and lets it go over the field of the other. */
    void dragField(dared::OTableWindow& rFrom, const char16_t* pFrom, dared::OTableWindow& rTo,
                   const char16_t* pTo)
    {
        // The drag is started by a command and not by mouse moves, so no distance has to be
        // covered. A running drag is required before the drop; the drop then goes straight to the
        // other list at the row of its field.
        rFrom.listBox()->Command(CommandEvent(rowOf(rFrom, pFrom), COMMAND_STARTDRAG, true));
        ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
        TransferableHelper::DropRunningDrag(rTo.listBox(), rowOf(rTo, pTo), DND_ACTION_LINK);
        settle();
    }
    /** The colour at a point of the top window as it is painted now, "r,g,b"; the picture is
        kept in the test's folder. */
    std::string colourAt(const Point& rPos, const char* pName)
    {
        // Pending painting is done first; otherwise the picture could still show the state before
        // the last click or key.
        m_pTop->Update();
        const Bitmap aShot = RenderWindow(*m_pTop);
        EXPECT_TRUE(WriteBitmapToPNG(aShot, quortest::ou(m_sDir + "/" + pName + ".png")));
        Bitmap aCopy(aShot);
        BitmapReadAccess* pAccess = aCopy.AcquireReadAccess();
        // GetPixel takes the row first, so Y comes before X. The colour is copied out before the
        // access to the bitmap is given back.
        const BitmapColor aColour = pAccess->GetPixel(rPos.Y(), rPos.X());
        aCopy.ReleaseAccess(pAccess);
        return std::to_string(aColour.GetRed()) + "," + std::to_string(aColour.GetGreen()) + "," +
               std::to_string(aColour.GetBlue());
    }
    /** The middle of the connection's line, in the pixels of the top window. */
    Point lineMiddle(dared::OTableConnection& rConnection)
    {
        // The lines are worked out anew because the windows may have moved since the last time.
        // The connection must have at least one line, as the first is taken.
        rConnection.recomputeLines();
        const dared::OConnectionLine& rLine = rConnection.lines().front();
        // With the windows at their first places the line's ends lie at X 138 and 152, so the
        // middle is at 145. That is in the table view's pixels; the positions of both views are
        // added to reach those of the top window.
        const Point aMid((rLine.aSourceConnPos.X() + rLine.aDestConnPos.X()) / 2,
                         (rLine.aSourceConnPos.Y() + rLine.aDestConnPos.Y()) / 2);
        return aMid + m_pView->GetPosPixel() + m_xController->getView()->GetPosPixel();
    }

    std::string m_sDir;
    // Shared by all cases, those of the derived fixture too, so that folder numbers do not repeat
    // within a run.
    static inline int s_nCase = 0;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    orv::Reference<qdbc::XConnection> m_xConnection;
    std::unique_ptr<WorkWindow> m_pTop;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    rtl::Reference<JoinController> m_xController;
    // Taken from the controller in SetUp and not owned here; it is of use only until TearDown
    // drops the view.
    dared::OJoinTableView* m_pView = nullptr;
};

TEST_F(JoinViewTest, TableWindowsListTheColumnsAndArePlacedInRows)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_NE(pOrders, nullptr);
    EXPECT_EQ(entries(*pCustomer), (Strings{"*", "ID", "REGION", "NAME"}));
    EXPECT_EQ(entries(*pOrders), (Strings{"*", "ONR", "CUSTID", "ITEM"}));
    // Both windows stand in one row at top 17. The first covers X 17 to 136, and the second begins
    // at 153, which leaves 16 pixels between them.
    EXPECT_EQ(pCustomer->GetPosPixel(), Point(17, 17));
    EXPECT_EQ(pOrders->GetPosPixel(), Point(153, 17));
    EXPECT_EQ(pOrders->GetSizePixel(), Size(120, 120));
    EXPECT_EQ(pOrders->windowData()->position(), Point(153, 17));
    EXPECT_EQ(m_xController->getTableWindowData().size(), 2u);
    // Lookups ignore case only where the database does not keep quoted names apart by case.
    const bool bCase = m_xConnection->getMetaData()->supportsMixedCaseQuotedIdentifiers();
    // Comparing with bCase makes the check hold for either answer of the driver: if it keeps case
    // apart, "custid" must not be found; if not, it must be.
    EXPECT_EQ(pOrders->listBox()->findEntryByText(u"custid") == nullptr, bCase);
    EXPECT_NE(pOrders->listBox()->findEntryByText(u"CUSTID"), nullptr);
    // A table the database does not know shows no window.
    EXPECT_EQ(m_pView->addTableWindow(u"nosuch", u"nosuch"), nullptr);
    // The refused table must leave nothing behind in the design's data either.
    EXPECT_EQ(m_xController->getTableWindowData().size(), 2u);
    // Windows keep at least their minimum size.
    pOrders->resizeTo(Size(50, 50));
    // Width and height are each raised to their minimum, 50 to 90 and 50 to 80, and the data holds
    // the size really used, not the one asked for.
    EXPECT_EQ(pOrders->GetSizePixel(), Size(90, 80));
    EXPECT_EQ(pOrders->windowData()->size(), Size(90, 80));
}

TEST_F(JoinViewTest, AZoomScalesTheWindowsAndTheirTextAndTheOldZoomGivesTheOldSizes)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pCustomer && pOrders);
    // Measured at the first zoom, since text and row heights depend on the font in use; the later
    // checks compare with these and not with fixed numbers.
    const long nTitleText = pCustomer->title()->GetTextHeight();
    const long nEntry = pCustomer->listBox()->GetEntryHeight();
    const long nListTop = pCustomer->listBox()->GetPosPixel().Y();

    m_pView->SetZoom(Fraction(2, 1));
    for (dared::OTableWindow* p : {pCustomer, pOrders})
    {
        EXPECT_EQ(p->GetZoom(), Fraction(2, 1));
        // 120 doubled. The data follows the window, so it holds the size as zoomed.
        EXPECT_EQ(p->GetSizePixel(), Size(240, 240));
        EXPECT_EQ(p->windowData()->size(), Size(240, 240));
    }
    // The places stay; text, rows and the layout inside grow.
    EXPECT_EQ(pCustomer->GetPosPixel(), Point(17, 17));
    // At double size customer covers X 17 to 256 and so reaches over orders at 153: a zoom does
    // not lay the windows out again.
    EXPECT_EQ(pOrders->GetPosPixel(), Point(153, 17));
    // Fonts come in whole pixels, so double the zoom need not give exactly double the height; a
    // few pixels are allowed.
    EXPECT_NEAR(pCustomer->title()->GetTextHeight(), 2 * nTitleText, 2);
    EXPECT_NEAR(pCustomer->listBox()->GetEntryHeight(), 2 * nEntry, 3);
    EXPECT_GT(pCustomer->listBox()->GetPosPixel().Y(), nListTop);
    // A new window is 240 pixels square; no row of the view has room for it, so it goes right
    // of the others, staggered by the count of windows: 17 * 2 + 240 down.
    dared::OTableWindow* pThird = m_pView->addTableWindow(u"customer", u"customer2");
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(pThird->GetSizePixel(), Size(240, 240));
    // 409 is 153 + 240 + 16: orders now ends at 392, and the same gap of 16 pixels follows as at
    // the first zoom.
    EXPECT_EQ(pThird->GetPosPixel(), Point(409, 274));
    EXPECT_NEAR(pThird->title()->GetTextHeight(), 2 * nTitleText, 2);
    // The least size grows with the zoom.
    pThird->resizeTo(Size(50, 50));
    // Twice the least size of 90 by 80.
    EXPECT_EQ(pThird->GetSizePixel(), Size(180, 160));

    // Back at the first zoom the windows have their sizes and text again.
    m_pView->SetZoom(Fraction(1, 1));
    EXPECT_EQ(pCustomer->GetSizePixel(), Size(120, 120));
    EXPECT_EQ(pOrders->GetSizePixel(), Size(120, 120));
    // This window had been shrunk to 180 by 160 at double zoom, so half of that is right for it,
    // not the 120 by 120 of the other two.
    EXPECT_EQ(pThird->GetSizePixel(), Size(90, 80));
    EXPECT_EQ(pCustomer->title()->GetTextHeight(), nTitleText);
    EXPECT_EQ(pCustomer->listBox()->GetEntryHeight(), nEntry);
    EXPECT_EQ(pCustomer->listBox()->GetPosPixel().Y(), nListTop);
}

TEST_F(JoinViewTest, AColumnDraggedOntoAnotherJoinsDeleteRemovesItAndUndoBringsItBack)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pCustomer && pOrders);
    QfxUndoManager& rUndo = m_xController->getUndoMgr();

    // The window the drag starts from becomes the referencing side, so orders stands on the left
    // of the join.
    dragField(*pOrders, u"CUSTID", *pCustomer, u"ID");
    EXPECT_EQ(joins(*m_xController), Strings{"orders.CUSTID=customer.ID"});
    ASSERT_EQ(m_pView->connectionList().size(), 1u);
    EXPECT_EQ(utf8(rUndo.GetUndoActionComment()), "Insert Join");
    // A second pair between the same windows joins the same join.
    dragField(*pCustomer, u"NAME", *pOrders, u"ITEM");
    // The second pair was dragged the other way, from customer to orders, yet it is written with
    // orders on the left: a line added to an existing join takes that join's direction.
    EXPECT_EQ(joins(*m_xController),
              (Strings{"orders.CUSTID=customer.ID", "orders.ITEM=customer.NAME"}));
    ASSERT_EQ(m_pView->connectionList().size(), 1u);

    // The line runs from the left window's right edge to the right window's left edge.
    dared::OTableConnection& rJoin = *m_pView->connectionList().front();
    rJoin.recomputeLines();
    const dared::OConnectionLine& rLine = rJoin.lines().front();
    // orders is the source though it stands on the right. Each end has a short piece of 15 pixels
    // out of its window: from customer's edge at 137 to 152, and from orders' edge at 153 back to
    // 138.
    EXPECT_EQ(rLine.aDestDescrPos.X(), 17 + 120);
    EXPECT_EQ(rLine.aDestConnPos.X(), 17 + 120 + 15);
    EXPECT_EQ(rLine.aSourceDescrPos.X(), 153);
    EXPECT_EQ(rLine.aSourceConnPos.X(), 153 - 15);

    // Drawn black; clicked on its line, the join is selected (drawn blue, with its fields
    // selected); a click elsewhere lets go.
    const Point aMiddle = lineMiddle(rJoin);
    EXPECT_EQ(colourAt(aMiddle, "joined"), "0,0,0");
    m_pTop->SimulateClick(lineMiddle(rJoin));
    EXPECT_EQ(colourAt(aMiddle, "selected"), "0,0,255");
    EXPECT_EQ(m_pView->selectedConnection(), &rJoin);
    EXPECT_TRUE(pOrders->listBox()->IsSelected(pOrders->listBox()->findEntryByText(u"CUSTID")));
    // Far from the line and from both windows, which end at X 272 and Y 136, so the click meets
    // only the empty view.
    m_pTop->SimulateClick(Point(390, 290));
    EXPECT_EQ(m_pView->selectedConnection(), nullptr);
    // Selected again because the Delete key acts on the selected connection, and the click before
    // had let it go.
    m_pTop->SimulateClick(lineMiddle(rJoin));
    ASSERT_EQ(m_pView->selectedConnection(), &rJoin);

    // Shift+Delete keeps it, Delete removes it.
    m_pView->KeyInput(KeyEvent(0, KeyCode(KEY_DELETE | KEY_SHIFT)));
    EXPECT_EQ(m_pView->connectionList().size(), 1u);
    m_pView->KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
    EXPECT_TRUE(m_pView->connectionList().empty());
    // The view must have been painted again where the line ran; taking the join out of the data
    // alone would leave the black pixel.
    EXPECT_NE(colourAt(aMiddle, "deleted"), "0,0,0");
    EXPECT_EQ(joins(*m_xController), Strings{});
    EXPECT_EQ(utf8(rUndo.GetUndoActionComment()), "Delete Join");

    // The first undo takes back the deletion, and both lines return. The second takes back the
    // insertion and leaves no line at all, so the second drag did not make a step of its own;
    // otherwise the CUSTID line would remain here.
    ASSERT_TRUE(rUndo.Undo());
    EXPECT_EQ(joins(*m_xController),
              (Strings{"orders.CUSTID=customer.ID", "orders.ITEM=customer.NAME"}));
    EXPECT_EQ(m_pView->connectionList().size(), 1u);
    ASSERT_TRUE(rUndo.Undo());
    EXPECT_EQ(joins(*m_xController), Strings{});
    EXPECT_TRUE(m_pView->connectionList().empty());
    // Redoing the insertion brings back the join with both its lines, including the one added by
    // the second drag.
    ASSERT_TRUE(rUndo.Redo());
    EXPECT_EQ(joins(*m_xController),
              (Strings{"orders.CUSTID=customer.ID", "orders.ITEM=customer.NAME"}));
    EXPECT_TRUE(m_xController->isModified());

    // A connection that is not on the view cannot be removed, and the design stays as it is.
    dared::OQueryTableConnection aStray(m_pView, m_xController->getConnectionData()[0]);
    EXPECT_FALSE(m_pView->removeConnection(&aStray, true));
    EXPECT_EQ(m_xController->getConnectionData().size(), 1u);
    EXPECT_EQ(m_pView->connectionList().size(), 1u);
}

// A window taken by its title follows the mouse and stays inside the view; the move is undone
// and redone; its joins' lines follow it.
TEST_F(JoinViewTest, AWindowDraggedByItsTitleMovesAndTheMoveIsUndone)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pCustomer && pOrders);
    dragField(*pOrders, u"CUSTID", *pCustomer, u"ID");
    QfxUndoManager& rUndo = m_xController->getUndoMgr();
    // Sends one mouse event through the top window, which passes it on to the child under the
    // pointer: 0 presses, 1 moves, any other number releases.
    const auto press = [&](const Point& rAt, sal_uInt16 nEvent)
    {
        const MouseEvent aEvt(rAt, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT);
        if (nEvent == 0)
            m_pTop->DispatchMouseButtonDown(aEvt);
        else if (nEvent == 1)
            m_pTop->DispatchMouseMove(aEvt);
        else
            m_pTop->DispatchMouseButtonUp(aEvt);
    };
    // The title lies 5 pixels inside the window; take it 10 pixels in.
    const Point aTitle = pOrders->GetPosPixel() + Point(10, 10);
    press(aTitle, 0);
    press(aTitle + Point(40, 100), 1);
    press(aTitle + Point(40, 100), 2);
    // The window moves as far as the mouse did: 153 + 40 and 17 + 100.
    EXPECT_EQ(pOrders->GetPosPixel(), Point(193, 117));
    EXPECT_EQ(pOrders->windowData()->position(), Point(193, 117));
    EXPECT_EQ(utf8(rUndo.GetUndoActionComment()), "Move table window");
    pOrders->listBox()->Invalidate();
    dared::OTableConnection& rJoin = *m_pView->connectionList().front();
    rJoin.recomputeLines();
    // orders is the source, and its end of the line starts at the window's left edge, now at 193.
    EXPECT_EQ(rJoin.lines().front().aSourceDescrPos.X(), 193);

    // Dragged far beyond the right and bottom edges, it ends one pixel inside them.
    const Point aAgain = pOrders->GetPosPixel() + Point(10, 10);
    // No move is sent between press and release here, so the release alone has to bring the window
    // to its final place.
    press(aAgain, 0);
    press(aAgain + Point(900, 900), 2);
    // That is 279, 179. The window then covers X 279 to 398, and the last column, 399, stays free.
    EXPECT_EQ(pOrders->GetPosPixel(), Point(400 - 120 - 1, 300 - 120 - 1));

    // Each drag is one step: the first undo goes back to the end of the first drag, the second to
    // the place the window had when it was added.
    ASSERT_TRUE(rUndo.Undo());
    EXPECT_EQ(pOrders->GetPosPixel(), Point(193, 117));
    ASSERT_TRUE(rUndo.Undo());
    EXPECT_EQ(pOrders->GetPosPixel(), Point(153, 17));
    EXPECT_EQ(pOrders->windowData()->position(), Point(153, 17));
    ASSERT_TRUE(rUndo.Redo());
    EXPECT_EQ(pOrders->GetPosPixel(), Point(193, 117));

    // Removing the window is one more step: undone, the window is back where it was, with
    // its join; the moves before it are still in the history.
    const size_t nSteps = rUndo.GetUndoActionCount();
    ASSERT_TRUE(m_pView->removeTableWindow(pOrders));
    // The window and its join go together in a single step, so one undo is enough to bring both
    // back.
    EXPECT_EQ(rUndo.GetUndoActionCount(), nSteps + 1);
    EXPECT_EQ(joins(*m_xController), Strings{});
    EXPECT_EQ(m_pView->findWindow(u"orders"), nullptr);
    ASSERT_TRUE(rUndo.Undo());
    // The very same window object returns, not a new one of that name, so pOrders can still be
    // used after the removal was undone.
    EXPECT_EQ(m_pView->findWindow(u"orders"), pOrders);
    EXPECT_EQ(pOrders->GetPosPixel(), Point(193, 117));
    EXPECT_EQ(joins(*m_xController), Strings{"orders.CUSTID=customer.ID"});
    // The step before the removal is the move, so this undo puts the window back at its first
    // place.
    ASSERT_TRUE(rUndo.Undo());
    EXPECT_EQ(pOrders->GetPosPixel(), Point(153, 17));
}

// The focus given to the view goes on to a field list; the window whose list has it shows its
// title bold, and the view gives the focus back to the last of them. Over a title the table's
// full name shows.
TEST_F(JoinViewTest, TheFocusGoesToAFieldListWhoseTitleIsBold)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pCustomer && pOrders);
    // Looks at the font set on the title itself, which is where the mark for the active window is
    // made.
    const auto bold = [](dared::OTableWindow* p)
    { return p->title()->GetControlFont().GetWeight() == WEIGHT_BOLD; };
    // No list has had the focus yet, so the view has to choose one; it is customer, the first
    // window added.
    m_pView->GrabFocus();
    EXPECT_TRUE(pCustomer->listBox()->HasFocus());
    EXPECT_TRUE(bold(pCustomer));
    EXPECT_FALSE(bold(pOrders));

    // The field is selected so that it can be seen to be let go when the focus moves to the other
    // list.
    pOrders->listBox()->Select(pOrders->listBox()->findEntryByText(u"ITEM"));
    pOrders->listBox()->GrabFocus();
    EXPECT_TRUE(bold(pOrders));
    EXPECT_FALSE(bold(pCustomer));
    pCustomer->listBox()->GrabFocus();
    EXPECT_EQ(pOrders->listBox()->GetSelectionCount(), 0u) << "a list left lets go of its fields";
    pOrders->listBox()->GrabFocus();
    m_pView->GrabFocus();
    EXPECT_TRUE(pOrders->listBox()->HasFocus()) << "the last list used";

    // What was shown before is cleared, so the counts below start from nothing, and quick help is
    // switched on for the request to have an effect.
    Help::ImplResetForTest();
    Help::EnableQuickHelp();
    // Window and title positions are added up to reach the top window's pixels; the views add
    // nothing, since they lie at its corner.
    const Point aTitle = pOrders->GetPosPixel() + pOrders->title()->GetPosPixel() + Point(3, 3);
    m_pTop->DispatchRequestHelp(aTitle, HELPMODE_QUICK);
    ASSERT_EQ(Help::GetShown().size(), 1u);
    EXPECT_EQ(utf8(Help::GetShown()[0].aText), "orders");
    EXPECT_EQ(Help::GetShown()[0].aScreenRect, pOrders->title()->GetWindowExtentsRelative(nullptr));
    // Over the fields it says nothing.
    m_pTop->DispatchRequestHelp(pOrders->GetPosPixel() + rowOf(*pOrders, u"ITEM") +
                                    pOrders->listBox()->GetPosPixel(),
                                HELPMODE_QUICK);
    // Still one: the help shown for the title is the last one recorded.
    EXPECT_EQ(Help::GetShown().size(), 1u);
    Help::ImplResetForTest();
}

// A field dragged by the mouse over a list that does not show all its fields: the field under
// the pointer is marked, and near the list's bottom edge the list moves a line each time, so
// a field out of sight is reached and joined.
TEST_F(JoinViewTest, AListMovesWhileAFieldIsDraggedNearItsEdge)
{
    // Twelve fields and the "*" entry make 13 rows, more than a window of the usual size can show.
    // The file is written after the connection was opened and must still be found as a table.
    std::vector<rpttest::DbfField> aFields;
    for (int i = 1; i <= 12; ++i)
        aFields.push_back({"F" + std::to_string(i), 'N', 5, 0});
    rpttest::writeDbf(m_sDir + "/wide.dbf", aFields, 1,
                      [](size_t) { return std::vector<std::string>(12, "1"); });
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pWide = m_pView->addTableWindow(u"wide", u"wide");
    ASSERT_TRUE(pCustomer && pWide);
    dared::OTableWindowListBox& rList = *pWide->listBox();
    // Without this the list would have no reason to move, and the checks on its top position would
    // mean nothing.
    ASSERT_LT(rList.GetOutputSizePixel().Height(), 13 * rList.GetEntryHeight())
        << "the list shows only some of its fields";
    const auto mouse = [&](const Point& rAt, int nEvent)
    {
        const MouseEvent aEvt(rAt, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT);
        if (nEvent == 0)
            m_pTop->DispatchMouseButtonDown(aEvt);
        else if (nEvent == 1)
            m_pTop->DispatchMouseMove(aEvt);
        else
            m_pTop->DispatchMouseButtonUp(aEvt);
    };
    // Turns a point in a window's list into one in the top window, by adding the positions of the
    // window and of the list within it.
    const auto inTop = [](dared::OTableWindow& rWindow, const Point& rInList)
    { return rWindow.GetPosPixel() + rWindow.listBox()->GetPosPixel() + rInList; };
    const Point aStart = inTop(*pCustomer, rowOf(*pCustomer, u"ID"));
    mouse(aStart, 0);
    // The 10 pixels moved with the button down are what turns the press into a drag; unlike
    // dragField, this goes the way of the real mouse events.
    mouse(aStart + Point(0, 10), 1);
    ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
    // Over the second field: it is marked, nothing moves.
    mouse(inTop(*pWide, rowOf(*pWide, u"F1")), 1);
    // F1 is the second row, away from the edge, so it is marked while the list keeps its first row
    // on top.
    EXPECT_EQ(rList.GetTopPos(), 0u);
    EXPECT_TRUE(rList.IsSelected(rList.findEntryByText(u"F1")));
    // At the bottom edge each move shows one more line.
    const Point aEdge = inTop(*pWide, Point(10, rList.GetOutputSizePixel().Height() - 2));
    mouse(aEdge, 1);
    EXPECT_EQ(rList.GetTopPos(), 1u);
    // More moves than there are rows left, so the list reaches its end and has to stay there with
    // the last row under the pointer.
    for (int i = 0; i < 20; ++i)
        mouse(aEdge, 1);
    QvLBoxEntry* pLast = rList.findEntryByText(u"F12");
    EXPECT_TRUE(rList.IsSelected(pLast));
    // The mark follows the pointer: F1 and the rows passed on the way are no longer selected.
    EXPECT_EQ(rList.GetSelectionCount(), 1u);
    mouse(aEdge, 2);
    settle();
    // The release drops the field on the row marked last, one that was out of sight when the drag
    // began.
    EXPECT_EQ(joins(*m_xController), Strings{"customer.ID=wide.F12"});
}

// A column added to or dropped from a table shown is added to or gone from its window's list
// at once.
TEST_F(JoinViewTest, ATableWindowFollowsItsTablesColumns)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    ASSERT_NE(pCustomer, nullptr);
    // The same columns object the window was filled from. Both changes are made on it directly, so
    // the window's list can learn of them only by listening.
    const orv::Reference<container::XNameAccess> xColumns = pCustomer->windowData()->getColumns();
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xColumns, orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    const orv::Reference<beans::XPropertySet> xNew = xFactory->createDataDescriptor();
    xNew->setPropertyValue(u"Name", orv::Any(OUString(u"EXTRA")));
    xNew->setPropertyValue(u"Type", orv::Any(sal_Int32(qdbc::DataType::VARCHAR)));
    xNew->setPropertyValue(u"TypeName", orv::Any(OUString(u"VARCHAR")));
    xNew->setPropertyValue(u"Precision", orv::Any(sal_Int32(10)));
    orv::Reference<qdbcx::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xNew);
    // A new column goes to the end of the list, behind the existing ones; no call on the view came
    // in between.
    EXPECT_EQ(entries(*pCustomer), (Strings{"*", "ID", "REGION", "NAME", "EXTRA"}));
    orv::Reference<qdbcx::XDrop>(xColumns, orv::QUERY_THROW)->dropByName(u"REGION");
    EXPECT_EQ(entries(*pCustomer), (Strings{"*", "ID", "NAME", "EXTRA"}));
}

TEST_F(JoinViewTest, TheAllColumnsEntryJoinsNothing)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pCustomer && pOrders);
    const size_t nSteps = m_xController->getUndoMgr().GetUndoActionCount();
    // The "*" entry is tried on both sides, once as the field dragged and once as the field
    // dropped on.
    dragField(*pOrders, u"*", *pCustomer, u"ID");
    dragField(*pOrders, u"CUSTID", *pCustomer, u"*");
    EXPECT_EQ(joins(*m_xController), Strings{});
    // A drop that joins nothing must not leave an empty step for the user to undo.
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), nSteps);
}

TEST_F(JoinViewTest, RemovingATableWindowRemovesItsJoins)
{
    dared::OTableWindow* pCustomer = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pOrders = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pCustomer && pOrders);
    dragField(*pOrders, u"CUSTID", *pCustomer, u"ID");
    // customer is the referenced side here, so a join has to go with either of its windows, not
    // just with the one it was dragged from. The data of orders stays.
    ASSERT_TRUE(m_pView->removeTableWindow(pCustomer));
    EXPECT_EQ(m_pView->findWindow(u"customer"), nullptr);
    EXPECT_TRUE(m_pView->connectionList().empty());
    EXPECT_EQ(joins(*m_xController), Strings{});
    EXPECT_EQ(m_xController->getTableWindowData().size(), 1u);
}

beans::PropertyValue named(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// "Name=value;..." of one stored window, in the order stored.
std::string describeWindow(const orv::Any& rWindow)
{
    orv::Sequence<beans::PropertyValue> aValues;
    rWindow >>= aValues;
    std::string aOut;
    for (const beans::PropertyValue& r : aValues)
    {
        OUString s;
        sal_Int32 n = 0;
        bool b = false;
        // The first type that takes the value decides its text: string, then number, then boolean.
        // A value of another type is written as "?". An Any that holds no sequence leaves aValues
        // empty and gives an empty string.
        std::string v = (r.Value >>= s)   ? utf8(s)
                        : (r.Value >>= n) ? std::to_string(n)
                        : (r.Value >>= b) ? (b ? "true" : "false")
                                          : "?";
        aOut += utf8(r.Name) + "=" + v + ";";
    }
    return aOut;
}

// The layout of the table windows in the view settings: written into "Tables" (replacing the
// first such entry, else appended, nothing without windows) and read back, leaving out a table
// the database does not know.
TEST_F(JoinViewTest, TheTableWindowsLayoutGoesIntoTheViewSettingsAndBack)
{
    orv::Sequence<beans::PropertyValue> aSettings{named(u"Zoom", orv::Any(sal_Int32(100)))};
    // Without windows nothing is added, and the Zoom entry, which belongs to others, stays as it
    // is.
    m_xController->saveTableWindows(aSettings);
    ASSERT_EQ(aSettings.getLength(), 1);

    ASSERT_NE(m_pView->addTableWindow(u"customer", u"customer"), nullptr);
    ASSERT_NE(m_pView->addTableWindow(u"orders", u"orders"), nullptr);
    m_xController->saveTableWindows(aSettings);
    ASSERT_EQ(aSettings.getLength(), 2);
    // No such entry was there yet, so it is appended behind Zoom.
    EXPECT_EQ(utf8(aSettings[1].Name), "Tables");
    orv::Sequence<beans::PropertyValue> aTables;
    aSettings[1].Value >>= aTables;
    ASSERT_EQ(aTables.getLength(), 2);
    // The names count from 1, so the second window, at index 1, is Table2.
    EXPECT_EQ(utf8(aTables[1].Name), "Table2");
    EXPECT_EQ(describeWindow(aTables[1].Value),
              "ComposedName=orders;TableName=orders;WindowName=orders;WindowTop=17;"
              "WindowLeft=153;WindowWidth=120;WindowHeight=120;ShowAll=true;");
    m_xController->saveTableWindows(aSettings);
    EXPECT_EQ(aSettings.getLength(), 2) << "the entry is replaced, not added again";

    const auto window = [](const char16_t* pName, std::vector<beans::PropertyValue> aValues)
    {
        // The two names every stored window needs are put before the given values. No WindowName
        // is written, so the loader has to find a name for the window itself.
        aValues.insert(aValues.begin(), {named(u"ComposedName", orv::Any(OUString(pName))),
                                         named(u"TableName", orv::Any(OUString(pName)))});
        return orv::Any(
            orv::Sequence<beans::PropertyValue>(aValues.data(), sal_Int32(aValues.size())));
    };
    const orv::Sequence<beans::PropertyValue> aStored{named(
        u"Tables",
        orv::Any(orv::Sequence<beans::PropertyValue>{
            named(u"Table1",
                  window(u"customer", {named(u"WindowLeft", orv::Any(sal_Int32(30))),
                                       named(u"WindowTop", orv::Any(sal_Int32(40))),
                                       named(u"WindowWidth", orv::Any(sal_Int32(100))),
                                       named(u"WindowHeight", orv::Any(sal_Int32(90)))})),
            named(u"Table2", window(u"nosuch", {})),
            named(u"Table3", window(u"orders", {named(u"WindowLeft", orv::Any(sal_Int32(200))),
                                                named(u"WindowTop", orv::Any(sal_Int32(10))),
                                                named(u"WindowHeight", orv::Any(sal_Int32(50))),
                                                named(u"ShowAll", orv::Any(true))}))}))};
    // Loading replaces what the design held: the two windows from before are gone, and of the
    // three stored ones nosuch is left out.
    m_xController->loadTableWindows(aStored);
    const std::vector<dared::TTableWindowData>& rData = m_xController->getTableWindowData();
    ASSERT_EQ(rData.size(), 2u);
    EXPECT_EQ(rData[0]->position(), Point(30, 40));
    EXPECT_EQ(rData[0]->size(), Size(100, 90));
    // ShowAll was not stored for this window and then counts as false, although newly made window
    // data starts with true.
    EXPECT_FALSE(rData[0]->showAll());
    EXPECT_EQ(utf8(rData[0]->windowName()), "customer");
    // Only a height was stored for orders; without a width the size as a whole counts as not set.
    EXPECT_FALSE(rData[1]->sizeSet());
    EXPECT_TRUE(rData[1]->showAll());
    // The height is customer's 40 + 90. The width comes from orders, placed at 200, because
    // customer reaches only to 30 + 100.
    EXPECT_EQ(m_xController->minimumTableViewSize(), Size(199, 130));

    m_xController->loadTableWindows({named(u"Zoom", orv::Any(sal_Int32(100)))});
    // Settings without a "Tables" entry empty the design; the windows loaded before are not kept.
    EXPECT_TRUE(m_xController->getTableWindowData().empty());

    // A place before the view's corner or a size of nothing, as any program may write, is none.
    m_xController->loadTableWindows({named(
        u"Tables",
        orv::Any(orv::Sequence<beans::PropertyValue>{named(
            u"Table1", window(u"orders", {named(u"WindowLeft", orv::Any(sal_Int32(-20))),
                                          named(u"WindowTop", orv::Any(sal_Int32(10))),
                                          named(u"WindowWidth", orv::Any(sal_Int32(0))),
                                          named(u"WindowHeight", orv::Any(SAL_MAX_INT32))}))}))});
    ASSERT_EQ(m_xController->getTableWindowData().size(), 1u);
    // One bad half spoils the pair: the left of -20 discards the good top of 10, and the width of
    // 0 discards the height. The window itself is kept, without a place or size.
    EXPECT_FALSE(m_xController->getTableWindowData()[0]->positionSet());
    EXPECT_FALSE(m_xController->getTableWindowData()[0]->sizeSet());
}

// The join view as assistive technology reads it: a view port whose children are the table
// windows (in name order) and then the connections; a window is a panel of title and field list
// that controls its connections, a connection an object controlled by its two windows. A
// connection's object that outlives its connection answers as for none.
TEST_F(JoinViewTest, TheAccessibleViewShowsWindowsConnectionsAndTheirRelations)
{
    namespace acc = com::tav::quor::accessibility;
    namespace RelationType = acc::AccessibleRelationType;
    using XAcc = orv::Reference<acc::XAccessible>;
    // The child events the view sends: +1 for a child that came, -1 for one that went.
    class ChildEvents final : public cppo::WeakImplHelper<acc::XAccessibleEventListener>
    {
    public:
        // Exactly one of the two values may be filled: a new one for a child that came, an old one
        // for a child that went. The events are kept in order, so that the tests can tell which
        // child each was for.
        void notifyEvent(const acc::AccessibleEventObject& e) override
        {
            EXPECT_EQ(e.EventId, acc::AccessibleEventId::CHILD);
            XAcc xChild;
            const bool bNew = e.NewValue.hasValue();
            EXPECT_NE(bNew, e.OldValue.hasValue()) << "a child came or went";
            EXPECT_TRUE((bNew ? e.NewValue : e.OldValue) >>= xChild);
            aEvents.emplace_back(bNew ? 1 : -1, xChild);
        }
        void disposing(const com::tav::quor::lang::EventObject&) override {}
        std::vector<std::pair<int, XAcc>> aEvents;
    };
    // Registered before the first window is added, so that the three windows and the three
    // connections are all counted.
    const rtl::Reference<ChildEvents> xEvents = new ChildEvents;
    orv::Reference<acc::XAccessibleEventBroadcaster>(awtbridge::GetAccessibleOfWindow(m_pView),
                                                     orv::QUERY_THROW)
        ->addEventListener(xEvents.get());
    dared::OTableWindow* pA = m_pView->addTableWindow(u"customer", u"customer");
    dared::OTableWindow* pC = m_pView->addTableWindow(u"customer", u"customer2");
    dared::OTableWindow* pB = m_pView->addTableWindow(u"orders", u"orders");
    ASSERT_TRUE(pA && pB && pC);
    const auto join = [&](dared::OTableWindow* pFrom, dared::OTableWindow* pTo,
                          const char16_t* pField, const char16_t* pTarget)
    {
        // Builds the join from its data, without a drag. The view owns the connection afterwards;
        // the pointer returned is to the last one in its list and must not be used once that
        // connection is removed.
        auto pData =
            std::make_shared<dared::OTableConnectionData>(pFrom->windowData(), pTo->windowData());
        pData->addLine(pField, pTarget);
        m_pView->insertConnection(std::make_unique<dared::OTableConnection>(m_pView, pData), true);
        return m_pView->connectionList().back().get();
    };
    // c1 joins orders to customer, c2 orders to customer2, and c3 customer2 to customer. Each
    // window therefore has two of the three connections.
    dared::OTableConnection* pC1 = join(pB, pA, u"CUSTID", u"ID");
    dared::OTableConnection* pC2 = join(pB, pC, u"CUSTID", u"ID");
    dared::OTableConnection* pC3 = join(pC, pA, u"REGION", u"ID");
    ASSERT_EQ(xEvents->aEvents.size(), 6u);
    // Events 0 to 2 are the windows and 3 to 5 the connections, in the order they were added.
    EXPECT_EQ(xEvents->aEvents[1], std::make_pair(1, pC->accessible()));
    EXPECT_EQ(xEvents->aEvents[5], std::make_pair(1, pC3->accessible()));
    const auto context = [](const XAcc& x) { return x->getAccessibleContext(); };
    const auto targets = [](const acc::AccessibleRelation& r)
    {
        std::vector<orv::Reference<orv::XInterface>> aTo(r.TargetSet.begin(), r.TargetSet.end());
        return aTo;
    };
    // Relation targets are plain XInterface references, so the expected objects are queried for
    // the same interface before they are compared.
    const auto iface = [](const XAcc& x) { return orv::Reference<orv::XInterface>(x, orv::QUERY); };

    const XAcc xView = awtbridge::GetAccessibleOfWindow(m_pView);
    ASSERT_TRUE(xView.is());
    const auto xViewContext = context(xView);
    EXPECT_EQ(xViewContext->getAccessibleRole(), acc::AccessibleRole::VIEW_PORT);
    // Three windows and three connections, so the valid indexes are 0 to 5 and 6 must throw.
    ASSERT_EQ(xViewContext->getAccessibleChildCount(), 6);
    EXPECT_THROW(xViewContext->getAccessibleChild(6),
                 com::tav::quor::lang::IndexOutOfBoundsException);
    const dared::OTableWindow* aWindows[] = {pA, pC, pB};
    for (sal_Int32 i = 0; i < 3; ++i)
    {
        const auto xWindow = context(xViewContext->getAccessibleChild(i));
        EXPECT_EQ(xViewContext->getAccessibleChild(i),
                  const_cast<dared::OTableWindow*>(aWindows[i])->accessible());
        EXPECT_EQ(xWindow->getAccessibleRole(), acc::AccessibleRole::PANEL);
        EXPECT_EQ(xWindow->getAccessibleIndexInParent(), i);
        EXPECT_EQ(xWindow->getAccessibleName(), aWindows[i]->title()->GetText());
        ASSERT_EQ(xWindow->getAccessibleChildCount(), 2);
        // The title and the field list, answered by the toolkit's own objects.
        const auto xTitle = context(xWindow->getAccessibleChild(0));
        EXPECT_EQ(xTitle->getAccessibleRole(), acc::AccessibleRole::LABEL);
        EXPECT_EQ(xTitle->getAccessibleName(), aWindows[i]->title()->GetText());
        EXPECT_EQ(context(xWindow->getAccessibleChild(1))->getAccessibleRole(),
                  acc::AccessibleRole::TREE);
        EXPECT_THROW(xWindow->getAccessibleChild(2),
                     com::tav::quor::lang::IndexOutOfBoundsException);
        EXPECT_EQ(xWindow->getAccessibleParent(), xView);
    }
    EXPECT_EQ(utf8(context(pA->accessible())->getAccessibleName()), "customer");
    EXPECT_TRUE(
        orv::Reference<com::tav::quor::lang::XServiceInfo>(pA->accessible(), orv::QUERY_THROW)
            ->supportsService(u"com.tav.quor.accessibility.AccessibleContext"));

    // customer's window controls c1 and c3 (c2 joins the other two windows).
    const auto xRelations = context(pA->accessible())->getAccessibleRelationSet();
    ASSERT_EQ(xRelations->getRelationCount(), 2);
    // Asked by index, each connection is a relation of its own with one target: index 1 is c3, the
    // second connection of customer.
    EXPECT_EQ(xRelations->getRelation(1).RelationType, RelationType::CONTROLLER_FOR);
    EXPECT_EQ(targets(xRelations->getRelation(1)),
              (std::vector<orv::Reference<orv::XInterface>>{iface(pC3->accessible())}));
    EXPECT_THROW(xRelations->getRelation(2), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_TRUE(xRelations->containsRelation(RelationType::CONTROLLER_FOR));
    EXPECT_FALSE(xRelations->containsRelation(RelationType::CONTROLLED_BY));
    // Asked by type, the connections are gathered into one relation with both targets. A type the
    // window does not have gives a relation marked INVALID and no exception.
    EXPECT_EQ(targets(xRelations->getRelationByType(RelationType::CONTROLLER_FOR)),
              (std::vector<orv::Reference<orv::XInterface>>{iface(pC1->accessible()),
                                                            iface(pC3->accessible())}));
    EXPECT_EQ(xRelations->getRelationByType(RelationType::LABEL_FOR).RelationType,
              RelationType::INVALID);

    // The connections follow the windows; c1 is controlled by orders, then customer.
    EXPECT_EQ(xViewContext->getAccessibleChild(3), pC1->accessible());
    const auto xC1 = context(pC1->accessible());
    EXPECT_EQ(xC1->getAccessibleIndexInParent(), 3);
    EXPECT_EQ(utf8(xC1->getAccessibleDescription()), "Relation");
    EXPECT_EQ(xC1->getAccessibleRole(), acc::AccessibleRole::UNKNOWN);
    EXPECT_EQ(xC1->getAccessibleChildCount(), 0);
    const auto xC1Relations = xC1->getAccessibleRelationSet();
    // Unlike a window, a connection has a single relation that holds both windows as targets, the
    // source first.
    ASSERT_EQ(xC1Relations->getRelationCount(), 1);
    EXPECT_EQ(xC1Relations->getRelation(0).RelationType, RelationType::CONTROLLED_BY);
    EXPECT_EQ(targets(xC1Relations->getRelation(0)),
              (std::vector<orv::Reference<orv::XInterface>>{iface(pB->accessible()),
                                                            iface(pA->accessible())}));
    EXPECT_THROW(xC1Relations->getRelation(1), com::tav::quor::lang::IndexOutOfBoundsException);
    const Rectangle aBox = pC1->boundingRect();
    const com::tav::quor::awt::Rectangle aBounds =
        orv::Reference<acc::XAccessibleComponent>(pC1->accessible(), orv::QUERY_THROW)->getBounds();
    // Width and height are the differences of the edges of the connection's bounding box, compared
    // here with its own figures because they depend on how the line is drawn.
    EXPECT_EQ(std::vector<long>({aBounds.X, aBounds.Y, aBounds.Width, aBounds.Height}),
              std::vector<long>({aBox.Left(), aBox.Top(), aBox.Right() - aBox.Left(),
                                 aBox.Bottom() - aBox.Top()}));
    EXPECT_GT(aBounds.Width, 0);

    // c2 removed: its object, still held, is defunct; the view has one child less.
    const XAcc xC2 = pC2->accessible();
    EXPECT_EQ(context(xC2)->getAccessibleIndexInParent(), 4);
    ASSERT_TRUE(m_pView->removeConnection(pC2, true));
    ASSERT_EQ(xEvents->aEvents.size(), 7u);
    EXPECT_EQ(xEvents->aEvents[6], std::make_pair(-1, xC2));
    EXPECT_EQ(xViewContext->getAccessibleChildCount(), 5);
    // No longer a child of the view, so it has no index there; its bounds are all zero.
    EXPECT_EQ(context(xC2)->getAccessibleIndexInParent(), -1);
    const com::tav::quor::awt::Rectangle aGone =
        orv::Reference<acc::XAccessibleComponent>(xC2, orv::QUERY_THROW)->getBounds();
    EXPECT_EQ(std::vector<long>({aGone.X, aGone.Y, aGone.Width, aGone.Height}),
              std::vector<long>({0, 0, 0, 0}));
    // The relation can still be asked for and simply has no targets left.
    EXPECT_TRUE(targets(context(xC2)->getAccessibleRelationSet()->getRelation(0)).empty());
    // c3 was child 5. With c2 gone it is child 4, and its own answer has to agree with the view's.
    EXPECT_EQ(context(xViewContext->getAccessibleChild(4))->getAccessibleIndexInParent(), 4)
        << "c3 moved up";

    // A window without connections controls nothing.
    ASSERT_TRUE(m_pView->removeConnection(pC1, true));
    ASSERT_TRUE(m_pView->removeConnection(pC3, true));
    const auto xNone = context(pA->accessible())->getAccessibleRelationSet();
    // Both joins of customer are gone, so even index 0 is out of range.
    EXPECT_EQ(xNone->getRelationCount(), 0);
    EXPECT_THROW(xNone->getRelation(0), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_FALSE(xNone->containsRelation(RelationType::CONTROLLER_FOR));
}

// The relation design: a table window removed by the user after a question (no keeps
// everything), a table dropped in the database leaving without one; both clear the undo
// history.
class RelationViewTest : public JoinViewTest
{
protected:
    // The casts and relation data in SetUp below depend on this answer, as it makes the base
    // fixture build an ORelationTableView.
    bool relationDesign() const override { return true; }
    void SetUp() override
    {
        JoinViewTest::SetUp();
        // Anything recorded during the base setup is dropped, so a test can count its own
        // questions from zero.
        ModalScript::Reset();
        m_pRelations = static_cast<dared::ORelationTableView*>(m_pView);
        // From here on the view hears of tables dropped in the database, which the last of these
        // tests relies on.
        m_pRelations->listenToTables();
        m_pCustomer = m_pView->addTableWindow(u"customer", u"customer");
        m_pOrders = m_pView->addTableWindow(u"orders", u"orders");
        ASSERT_TRUE(m_pCustomer && m_pOrders);
        auto pData = std::make_shared<dared::ORelationTableConnectionData>(
            m_pOrders->windowData(), m_pCustomer->windowData());
        pData->addLine(u"CUSTID", u"ID");
        m_pView->insertConnection(std::make_unique<dared::OTableConnection>(m_pView, pData), true);
        // Puts one step into the history, so that a test can see whether it was cleared: 1 means
        // kept, 0 means cleared.
        m_xController->getUndoMgr().AddUndoAction(new dared::OCommentUndoAction(19374));
    }
    dared::ORelationTableView* m_pRelations = nullptr;
    // Plain pointers to windows of the view. After a removal the tests look the window up by name
    // and do not use these.
    dared::OTableWindow* m_pCustomer = nullptr;
    dared::OTableWindow* m_pOrders = nullptr;
};

// Delete in a window's field list removes it, as a person does it.
TEST_F(RelationViewTest, RemovingATableAsksAndNoKeepsEverything)
{
    EXPECT_EQ(utf8(m_pCustomer->displayName()), "customer");
    // The answer has to be waiting before the key is pressed, because the question is asked and
    // answered while the key is being handled.
    ModalScript::PushAnswer(RET_NO);
    m_pCustomer->listBox()->KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(utf8(ModalScript::GetShown()[0].aMessage),
              "Do you want to delete the table and all relations connected to it?");
    EXPECT_EQ(m_pView->findWindow(u"customer"), m_pCustomer);
    EXPECT_EQ(joins(*m_xController), Strings{"orders.CUSTID=customer.ID"});
    // The refused removal leaves the step in the history too.
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), 1u);

    ModalScript::PushAnswer(RET_YES);
    m_pCustomer->listBox()->KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
    EXPECT_EQ(m_pView->findWindow(u"customer"), nullptr);
    EXPECT_EQ(joins(*m_xController), Strings{});
    // After a removal here the earlier steps are thrown away, not added to as in the query design.
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), 0u);
}

TEST_F(RelationViewTest, ATableDroppedInTheDatabaseLeavesWithoutAQuestion)
{
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xSupplier(m_xConnection,
                                                                           orv::QUERY_THROW);
    // The table is dropped through the connection's own tables, past the view, which has to notice
    // by itself.
    orv::Reference<com::tav::quor::qdbcx::XDrop>(xSupplier->getTables(), orv::QUERY_THROW)
        ->dropByName(u"orders");
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(m_pView->findWindow(u"orders"), nullptr);
    EXPECT_NE(m_pView->findWindow(u"customer"), nullptr);
    EXPECT_EQ(joins(*m_xController), Strings{});
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), 0u);
    // For this driver the table is its file, so the drop has deleted it.
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "/orders.dbf"));
}

// The design data on its own: lines are kept once, set in place or appended, copied deeply;
// incomplete lines move behind the complete ones.
// A table object the database layer disposes is let go by the window's data with its columns
// and keys, while the names and place of the window stay for its layout; data gone before
// its table hears nothing more.
TEST_F(JoinViewTest, ATableDisposedUnderItsWindowDataIsLetGo)
{
    // Window data without a view, initialized straight from the connection, so only the data's own
    // handling of its table is at work.
    dared::OTableWindowData aData(nullptr, u"orders", u"orders", u"");
    aData.setPosition(Point(40, 50));
    ASSERT_TRUE(aData.initialize(m_xConnection, false));
    ASSERT_TRUE(aData.getColumns().is());
    const orv::Reference<lang::XComponent> xTable(aData.tableObject(), orv::QUERY);
    ASSERT_TRUE(xTable.is()) << "the driver's table is no component";
    {
        // Initialized for the same table and destroyed before the table is disposed. It has to
        // stop listening when it goes, or the dispose below would call an object that no longer
        // exists.
        dared::OTableWindowData aGone(nullptr, u"orders", u"orders", u"");
        ASSERT_TRUE(aGone.initialize(m_xConnection, false));
    }
    xTable->dispose();
    // The table, its columns and its keys are let go together, so none of them can be used after
    // the table is gone.
    EXPECT_FALSE(aData.tableObject().is());
    EXPECT_FALSE(aData.getColumns().is());
    EXPECT_FALSE(aData.getKeys().is());
    EXPECT_EQ(utf8(aData.windowName()), "orders");
    EXPECT_EQ(utf8(aData.composedName()), "orders");
    EXPECT_EQ(aData.position(), Point(40, 50));
}

TEST(JoinDesignData, LinesOfAConnection)
{
    dared::OTableConnectionData aData;
    EXPECT_TRUE(aData.addLine(u"a", u"b"));
    // Adding a pair that is there already counts as success but adds no second line.
    EXPECT_TRUE(aData.addLine(u"a", u"b"));
    EXPECT_EQ(aData.lineDataList().size(), 1u);
    // The index may be at most the number of lines. With one line, 1 appends c-d; with two, 3 is
    // past the end and refused; 0 then replaces a-b by x-y.
    EXPECT_TRUE(aData.setLine(1, u"c", u"d"));
    EXPECT_FALSE(aData.setLine(3, u"e", u"f"));
    EXPECT_TRUE(aData.setLine(0, u"x", u"y"));
    ASSERT_EQ(aData.lineDataList().size(), 2u);
    EXPECT_EQ(utf8(aData.lineDataList()[0]->fieldNameOfSide(0)), "x");
    EXPECT_EQ(utf8(aData.lineDataList()[0]->fieldNameOfSide(1)), "y");

    dared::OTableConnectionData aCopy;
    // The lines are held by shared pointers, so copying the pointers alone would let the change
    // below show through in aData.
    aCopy.copyConnectionData(aData);
    aCopy.lineDataList()[0]->setSourceFieldName(u"changed");
    EXPECT_EQ(utf8(aData.lineDataList()[0]->sourceFieldName()), "x");

    dared::ORelationTableConnectionData aRelation;
    for (const auto& [s, d] : std::vector<std::pair<const char16_t*, const char16_t*>>{
             {u"a", u"b"}, {u"", u"c"}, {u"d", u"e"}, {u"f", u""}})
        aRelation.lineDataList().push_back(std::make_shared<dared::OConnectionLineData>(s, d));
    // The order within each group is kept: a-b and d-e stay in front, then -c and f-, each lacking
    // one of its two fields.
    aRelation.moveIncompleteLinesToEnd();
    Strings aOrder;
    for (const auto& p : aRelation.lineDataList())
        aOrder.push_back(utf8(p->sourceFieldName()) + "-" + utf8(p->destinationFieldName()));
    EXPECT_EQ(aOrder, (Strings{"a-b", "d-e", "-c", "f-"}));

    const dared::OQueryTableConnectionData aQuery;
    EXPECT_EQ(aQuery.joinType(), dared::EJoinType::Inner);
    EXPECT_FALSE(aQuery.isNatural());
    EXPECT_EQ(aQuery.fieldIndex(0), 0);
    EXPECT_EQ(aQuery.fieldType(1), 0);
    // The new data must be of the query kind and not just the base class, which only the cast can
    // tell.
    EXPECT_NE(dynamic_cast<dared::OQueryTableConnectionData*>(aQuery.makeEmptyOfSameKind().get()),
              nullptr);
}

TEST(JoinDesignData, AWindowWithoutNameIsNamedByItsTable)
{
    // The composed name "db.orders" and the table name differ here, so it shows that an empty
    // window name is filled from the table name alone.
    const dared::OTableWindowData aData(nullptr, u"db.orders", u"orders", u"");
    EXPECT_EQ(utf8(aData.windowName()), "orders");
    EXPECT_FALSE(aData.positionSet());
    EXPECT_FALSE(aData.sizeSet());
    EXPECT_TRUE(aData.showAll());
    EXPECT_TRUE(aData.isValid());
}

} // namespace
