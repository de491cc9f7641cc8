// The report designer without a screen: its controller in a test frame over a report on a
// dBASE table, driven by its commands and by mouse events posted to the section windows; the
// report saved, read again through the report XML filter, read by python3-odf, and run by the
// report engine's job.
#include <app/databaseobjectview.hxx>
#include <designer/reportcontroller.hxx>
#include <dlg/addfieldwindow.hxx>
#include <dlg/areadialog.hxx>
#include <dlg/chardialog.hxx>
#include <utilkit/syslocale.hxx>
#include <dlg/condformat.hxx>
#include <dlg/dateandpagenumber.hxx>
#include <dlg/formula.hxx>
#include <dlg/pagedialog.hxx>
#include <dlg/navigator.hxx>
#include <dlg/groupsorting.hxx>
#include <dlg/propbrw.hxx>
#include <dlg/zoomdialog.hxx>
#include <dlg/queryfilter.hxx>
#include <dlgedhint.hxx>
#include <misc/commandtable.hxx>
#include <misc/featureids.hxx>
#include <misc/functionmanager.hxx>
#include <dlg/toolbaritems.hxx>
#include <report/designview.hxx>
#include <guikit/split.hxx>
#include <report/reportexchange.hxx>
#include <report/reportwindow.hxx>
#include <report/reportsection.hxx>
#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

#include <appframe/docfilt.hxx>
#include <dataaccess/datasource.hxx>
#include <appframe/filedlghelper.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/uiconfig.hxx>
#include <guikit/button.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <uitools/transfer.hxx>
#include <office/bootstrap.hxx>
#include <office/configuration.hxx>
#include <shapekit/distribdlg.hxx>
#include <shapekit/enhancedgeometry.hxx>
#include <uitools/undo.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XModeSelector.hxx>
#include <com/tav/quor/inspection/InteractiveSelectionResult.hxx>
#include <com/tav/quor/lang/NullPointerException.hxx>
#include <com/tav/quor/inspection/XObjectInspectorUI.hxx>
#include <com/tav/quor/inspection/XPropertyHandler.hxx>
#include <properties/browsedobject.hxx>
#include <dlg/barcontrollers.hxx>
#include <com/tav/quor/frame/XStatusbarController.hxx>
#include <com/tav/quor/frame/XToolbarController.hxx>
#include <guikit/status.hxx>
#include <guikit/toolbox.hxx>
#include <uitools/colorcfg.hxx>
#include <office/context.hxx>
#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/chart2/XChartDocument.hxx>
#include <com/tav/quor/chart2/data/XDatabaseDataProvider.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/style/PageStyleLayout.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <guikit/treelist.hxx>
#include <guikit/virdev.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <osl/file.hxx>

#include "controllerframe.hxx"
#include "dbfwriter.hxx"
#include "odbcconfig.hxx"
#include "runcommand.hxx"

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace view = com::tav::quor::view;
namespace document = com::tav::quor::document;
namespace drawing = com::tav::quor::drawing;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace chart2 = com::tav::quor::chart2;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace util = com::tav::quor::util;
namespace inspection = com::tav::quor::inspection;
using rtl::OUString;
using namespace rptui;

std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

beans::PropertyValue arg(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

std::string systemPath(const OUString& rURL)
{
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(rURL, aPath);
    return str(aPath);
}

OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aURL);
    return aURL;
}

sal_Int32 countOf(const orv::Reference<report::XSection>& xSection)
{
    return orv::Reference<container::XIndexAccess>(xSection, orv::QUERY_THROW)->getCount();
}

orv::Reference<report::XReportComponent> componentAt(const orv::Reference<report::XSection>& x,
                                                     sal_Int32 n)
{
    return orv::Reference<report::XReportComponent>(
        orv::Reference<container::XIndexAccess>(x, orv::QUERY_THROW)->getByIndex(n), orv::QUERY);
}

// The controller with what the test needs of its inside.
class DesignerController : public OReportController
{
public:
    using OReportController::GetState;
    using OReportController::OReportController;
};

class ReportDesignerTest : public ::testing::Test
{
protected:
    /** One folder for the process's SQLite file, which the tests share. Made, with the
        process's ODBC settings folder, before a test names its own folder as the temporary
        one: made inside it, they would go with the first test that used them. */
    static const quortest::TempDir& sqliteDir()
    {
        static const quortest::TempDir s_aDir(
            [] { return odbctest::OdbcConfig().writeForProcess(), "reportdesigner-sqlite"; }());
        return s_aDir;
    }

    void SetUp() override
    {
        sqliteDir();
        m_pTempDir = std::make_unique<quortest::TempDir>("reportdesigner");
        m_aDir = m_pTempDir->path().string();
        ::setenv("TMPDIR", m_aDir.c_str(), 1);
        rpttest::writeDbf(m_aDir + "/fruit.dbf", {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0}},
                          {{"pear", "3"}, {"apple", "5"}});
        office::OfficeSetup setup;
        setup.components = {u"libreportmodel.so", u"libdbasedrv.so",      u"libstoragefactory.so",
                            u"libreportxml.so",   u"libsaxwriter.so",     u"libnumberformats.so",
                            u"libdocservices.so", u"libreportjob.so",     u"libdbfront.so",
                            u"libreportui.so",    u"libdesktop.so",       u"libtextdoc.so",
                            u"libchartmodel.so",  u"libtypeconverter.so", u"libproxymaker.so",
                            u"libodbcdrv.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xORB.set(m_xContext->getServiceManager(), orv::QUERY_THROW);
        const orv::Reference<qdbc::XDriverManager> xManager(
            m_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        m_xConnection = xManager->getConnection(u"qdbc:dbase:" + fileUrl(m_aDir));
        QfxFilter::ImplResetForTest();
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            u"writer8", u"*.odt", QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_DEFAULT,
            u"writer8", u"com.tav.quor.text.TextDocument"));
        Application::ImplResetForTest();
        ModalScript::Reset();
        m_pContainer = std::make_unique<WorkWindow>(nullptr);
        m_pContainer->SetPosSizePixel(Point(0, 0), Size(1000, 700));
        m_pContainer->Show();
        m_xFrame = new quortest::TestFrame(m_pContainer.get());
        m_xReport = newReport();
    }

    void TearDown() override
    {
        closeDesigner();
        for (const auto& x : {orv::Reference<lang::XComponent>(m_xReport, orv::QUERY),
                              orv::Reference<lang::XComponent>(m_xConnection, orv::QUERY)})
            if (x.is())
                x->dispose();
        m_xReport.clear();
        m_xConnection.clear();
        m_xSqliteSource.clear();
        m_xFrame.clear();
        m_pContainer.reset();
        ModalScript::Reset();
        Application::ImplResetForTest();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        QfxFilter::ImplResetForTest();
        ::unsetenv("TMPDIR");
        m_pTempDir.reset();
    }

    orv::Reference<report::XReportDefinition> newReport()
    {
        orv::Reference<report::XReportDefinition> x(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.report.ReportDefinition", m_xContext),
            orv::QUERY_THROW);
        x->setMimeType(u"application/vnd.oasis.opendocument.text");
        x->setName(u"Fruit");
        x->setCommand(u"fruit");
        x->setCommandType(0);
        return x;
    }

    /** The designer in the test's frame over the report, as the frame loader opens it; with
        the test's connection unless bUnconnected. */
    void openDesigner(const orv::Reference<report::XReportDefinition>& xReport,
                      bool bUnconnected = false)
    {
        m_xController = new DesignerController(m_xORB);
        ASSERT_TRUE(m_xController->attachModel(orv::Reference<frame::XModel>(xReport, orv::QUERY)));
        orv::Sequence<orv::Any> aArgs{
            orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get()))))};
        if (!bUnconnected)
            aArgs = {aArgs[0], orv::Any(arg(u"ActiveConnection", orv::Any(m_xConnection)))};
        m_xController->initialize(aArgs);
        m_xController->attachFrame(m_xFrame.get());
        m_xController->getDesignView()->SetPosSizePixel(Point(0, 0), Size(1000, 700));
        // Most tests place objects exactly where the mouse went: snapping off for them.
        if (!m_bSnapToGrid &&
            m_xController->GetState(FEATURE_GRID_USE).bChecked == std::optional<bool>(true))
            run(FEATURE_GRID_USE);
    }

    void closeDesigner()
    {
        if (!m_xController.is())
            return;
        m_xController->dispose();
        m_xController.clear();
    }

    void run(ReportFeature eId, const std::vector<beans::PropertyValue>& rArgs = {})
    {
        m_xController->executeChecked(
            eId, orv::Sequence<beans::PropertyValue>(rArgs.data(), sal_Int32(rArgs.size())));
    }

    void connectToSqlite(std::string& rDb);

    OViewsWindow& views() { return m_xController->getDesignView()->getViewsWindow(); }
    /** The property browser follows the marks once they have been still for the mark
        timer's timeout. */
    static void followMarks() { Application::AdvanceTime(ODesignView::MARK_TIMEOUT_MS); }
    OReportSection& sectionWindow(const orv::Reference<report::XSection>& x)
    {
        OSectionWindow* pWindow = views().getSectionWindow(x);
        EXPECT_NE(pWindow, nullptr);
        return pWindow->getReportSection();
    }
    static void press(OReportSection& r, long x, long y)
    {
        r.MouseButtonDown(MouseEvent(Point(x, y), 1, 0, MOUSE_LEFT));
    }
    static void drag(OReportSection& r, long x0, long y0, long x1, long y1)
    {
        press(r, x0, y0);
        r.MouseMove(MouseEvent(Point((x0 + x1) / 2, (y0 + y1) / 2), 0, 0, MOUSE_LEFT));
        r.MouseMove(MouseEvent(Point(x1, y1), 0, 0, MOUSE_LEFT));
        r.MouseButtonUp(MouseEvent(Point(x1, y1), 1, 0, MOUSE_LEFT));
    }
    /** A label inserted by the tool box command and a click into the section. */
    orv::Reference<report::XReportComponent>
    clickLabelInto(const orv::Reference<report::XSection>& xSection, long x, long y)
    {
        run(FEATURE_LABEL);
        OReportSection& r = sectionWindow(xSection);
        drag(r, x, y, x, y);
        return componentAt(xSection, countOf(xSection) - 1);
    }

    std::string save(const std::string& rName,
                     const orv::Reference<report::XReportDefinition>& xOther = {})
    {
        const std::string aPath = m_aDir + "/" + rName;
        const orv::Reference<lang::XSingleServiceFactory> xStorages(
            m_xORB->createInstance(u"com.tav.quor.embed.StorageFactory"), orv::QUERY_THROW);
        const orv::Reference<embed::XStorage> xStorage(
            xStorages->createInstanceWithArguments(
                {orv::Any(fileUrl(aPath)), orv::Any(embed::ElementModes::READWRITE)}),
            orv::QUERY_THROW);
        orv::Reference<document::XStorageBasedDocument>(xOther.is() ? xOther : m_xReport,
                                                        orv::QUERY_THROW)
            ->storeToStorage(xStorage, {});
        return aPath;
    }

    /** The saved report in place of the designed one, which is closed: a report is a web of
        objects that hold each other, and only its disposal lets them go. */
    void reopen(const std::string& rPath)
    {
        const orv::Reference<lang::XComponent> xDesigned(m_xReport, orv::QUERY_THROW);
        m_xReport = load(rPath);
        xDesigned->dispose();
    }

    orv::Reference<report::XReportDefinition> load(const std::string& rPath)
    {
        orv::Reference<report::XReportDefinition> x = newReport();
        orv::Reference<frame::XLoadable>(x, orv::QUERY_THROW)
            ->load({arg(u"URL", orv::Any(fileUrl(rPath)))});
        return x;
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_aDir;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiServiceFactory> m_xORB;
    orv::Reference<qdbc::XConnection> m_xConnection;
    std::unique_ptr<WorkWindow> m_pContainer;
    rtl::Reference<dataaccess::ODataSource> m_xSqliteSource;
    rtl::Reference<quortest::TestFrame> m_xFrame;
    orv::Reference<report::XReportDefinition> m_xReport;
    rtl::Reference<DesignerController> m_xController;
    // Whether the designer opens snapping to the grid, as it does for a person.
    bool m_bSnapToGrid = false;
};

// Pixels at 100 % and 96 dpi to 1/100 mm: 200 px = 5291, 20 px = 529, 40 px = 1058.
// A tool box button clicked with Ctrl ("KeyModifier" 8192) puts its object at its default size
// into the marked section at once, below what it would cover; another modifier, or none,
// leaves the mouse to draw it.
TEST_F(ReportDesignerTest, ACtrlClickOnAToolBoxButtonInsertsItsObjectAtOnce)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    drag(sectionWindow(xDetail), 400, 40, 400, 40); // marks the detail
    const auto withModifier = [](sal_Int16 n)
    { return std::vector<beans::PropertyValue>{arg(u"KeyModifier", orv::Any(n))}; };
    run(FEATURE_LABEL, withModifier(0x1000)); // Shift: nothing yet
    EXPECT_EQ(countOf(xDetail), 0);
    EXPECT_EQ(m_xController->GetState(FEATURE_LABEL).bChecked, std::optional<bool>(true));
    run(FEATURE_SELECT_OBJECT);
    struct Case
    {
        ReportFeature eId;
        const char* what;
    };
    const Case aCases[] = {{FEATURE_LABEL, "label"},
                           {FEATURE_EDIT, "text box"},
                           {FEATURE_BASIC_SHAPES, "basic shape"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const sal_Int32 nBefore = countOf(xDetail);
        run(c.eId, withModifier(sal_Int16(0x2000)));
        ASSERT_EQ(countOf(xDetail), nBefore + 1);
        const orv::Reference<report::XReportComponent> xNew = componentAt(xDetail, nBefore);
        EXPECT_GT(xNew->getWidth(), 0);
        EXPECT_EQ(views().markedComponents().size(), 1u);
        EXPECT_EQ(m_xController->GetState(c.eId).bChecked, std::optional<bool>(false));
        for (sal_Int32 i = 0; i < nBefore; ++i)
            EXPECT_FALSE(componentRect(componentAt(xDetail, i)).IsOver(componentRect(xNew)));
    }
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 2);
}

TEST_F(ReportDesignerTest, ALabelFromTheToolBoxGoesWhereTheDetailWasClickedAndUndoTakesItOut)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    ASSERT_EQ(countOf(xDetail), 0);
    EXPECT_TRUE(m_xController->GetState(FEATURE_LABEL).bEnabled);
    run(FEATURE_LABEL);
    EXPECT_EQ(m_xController->GetState(FEATURE_LABEL).bChecked, std::optional<bool>(true));
    drag(sectionWindow(xDetail), 200, 20, 200, 20);

    ASSERT_EQ(countOf(xDetail), 1);
    const orv::Reference<report::XReportComponent> xLabel = componentAt(xDetail, 0);
    ASSERT_TRUE(orv::Reference<report::XFixedText>(xLabel, orv::QUERY).is());
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(xLabel, orv::QUERY)->getLabel()), "Label");
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    EXPECT_EQ(xLabel->getPositionY(), 529);
    EXPECT_EQ(xLabel->getWidth(), 3000);
    EXPECT_EQ(xLabel->getHeight(), 500);
    // Back to selecting, with the new label marked.
    EXPECT_EQ(m_xController->GetState(FEATURE_LABEL).bChecked, std::optional<bool>(false));
    EXPECT_EQ(views().markedComponents().size(), 1u);
    EXPECT_TRUE(m_xController->isModified());
    // Its text has a size: the toolkit's default of 12 points, as the size box shows.
    const orv::Reference<report::XReportControlFormat> xFormat(xLabel, orv::QUERY_THROW);
    EXPECT_FLOAT_EQ(xFormat->getCharHeight(), 12.0f);
    EXPECT_FLOAT_EQ(xFormat->getCharHeightAsian(), 12.0f);
    EXPECT_FLOAT_EQ(xFormat->getCharHeightComplex(), 12.0f);
    EXPECT_EQ(m_xController->GetState(FEATURE_FONT_HEIGHT).aValue, orv::Any(12.0f));

    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 0);
    run(FEATURE_REDO);
    EXPECT_EQ(countOf(xDetail), 1);
}

TEST_F(ReportDesignerTest, AKeyOfADisabledCommandIsLeftToTheSections)
{
    openDesigner(m_xReport);
    // The frame shows the designer and dispatches to it: the keys of the designer's table run
    // their commands through it.
    m_xFrame->setComponent({}, orv::Reference<frame::XController>(
                                   static_cast<frame::XController2*>(m_xController.get())));
    m_xFrame->m_xDispatchProvider = m_xController.get();
    m_xController->getDesignView()->attachFrame(m_xFrame.get());
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    OReportSection& rDetail = sectionWindow(xDetail);
    // A key typed into the detail, as the toolkit hands it to the design view first: 1 when
    // the design view took it for its command.
    const auto press = [&](sal_uInt16 nKey)
    {
        const KeyEvent aKey(0, KeyCode(nKey));
        NotifyEvent aEvent(EVENT_KEYINPUT, &rDetail, &aKey);
        return m_xController->getDesignView()->PreNotify(aEvent);
    };
    ASSERT_FALSE(m_xController->GetState(FEATURE_UNDO).bEnabled);
    EXPECT_EQ(press(KEY_Z | KEY_MOD1), 0) << "Ctrl+Z with nothing to undo";
    EXPECT_EQ(press(KEY_C | KEY_MOD1), 0) << "Ctrl+C with nothing marked";

    run(FEATURE_LABEL);
    drag(rDetail, 200, 20, 200, 20);
    ASSERT_EQ(countOf(xDetail), 1);
    ASSERT_FALSE(m_xController->GetState(FEATURE_REDO).bEnabled);
    EXPECT_EQ(press(KEY_Y | KEY_MOD1), 0) << "Ctrl+Y with nothing to redo";
    EXPECT_EQ(countOf(xDetail), 1);
    EXPECT_EQ(press(KEY_Z | KEY_MOD1), 1) << "Ctrl+Z with the label to undo";
    EXPECT_EQ(countOf(xDetail), 0);
    EXPECT_EQ(press(KEY_Y | KEY_MOD1), 1) << "Ctrl+Y with the label to redo";
    EXPECT_EQ(countOf(xDetail), 1);
}

TEST_F(ReportDesignerTest, ObjectsTakeEachKindOfControlWhereTheMouseDrew)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    struct Case
    {
        ReportFeature eCommand;
        const char* pService;
        sal_Int32 nWidth, nHeight; // of a rectangle 80 x 20 px drawn from (nLeft, 10)
        sal_Int32 nX;
    };
    const Case aCases[] = {
        {FEATURE_LABEL, "com.tav.quor.report.FixedText", 2116, 529, 2645},
        {FEATURE_EDIT, "com.tav.quor.report.FormattedField", 2116, 529, 5027},
        {FEATURE_IMAGE_CONTROL, "com.tav.quor.report.ImageControl", 2116, 529, 7408},
        {FEATURE_HFIXED_LINE, "com.tav.quor.report.FixedLine", 2116, 200, 9789},
        {FEATURE_VFIXED_LINE, "com.tav.quor.report.FixedLine", 200, 529, 12170},
    };
    long nLeft = 100; // each drawn 90 px right of the one before
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pService);
        run(c.eCommand);
        try
        {
            drag(sectionWindow(xDetail), nLeft, 10, nLeft + 80, 30);
        }
        catch (const orv::Exception& e)
        {
            FAIL() << str(e.Message);
        }
        const orv::Reference<report::XReportComponent> x =
            componentAt(xDetail, countOf(xDetail) - 1);
        ASSERT_TRUE(x.is());
        EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(x, orv::QUERY_THROW)
                        ->supportsService(OUString::createFromAscii(c.pService)));
        EXPECT_EQ(x->getPositionX(), c.nX);
        EXPECT_EQ(x->getPositionY(), 264);
        nLeft += 90;
        EXPECT_EQ(x->getWidth(), c.nWidth);
        EXPECT_EQ(x->getHeight(), c.nHeight);
    }
    EXPECT_EQ(countOf(xDetail), 5);
}

// The character commands need every marked control to have characters: with an image
// control marked they show disabled (and do nothing), the background is still offered.
TEST_F(ReportDesignerTest, CharacterCommandsAreOfferedOnlyWhereEveryMarkedControlHasText)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    run(FEATURE_IMAGE_CONTROL);
    drag(sectionWindow(xDetail), 100, 10, 180, 30);
    const auto xImage = componentAt(xDetail, 0);
    const auto xLabel = clickLabelInto(xDetail, 300, 20);
    const orv::Reference<report::XReportControlFormat> xText(xLabel, orv::QUERY_THROW);
    const float fWeight = xText->getCharWeight();
    const struct
    {
        const char* what;
        std::vector<orv::Reference<report::XReportComponent>> aMarked;
        bool bText;
    } aCases[] = {
        {"the image", {xImage}, false},
        {"the image and the label", {xImage, xLabel}, false},
        {"the label", {xLabel}, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        views().markComponents(c.aMarked);
        for (const ReportFeature eId :
             {FEATURE_BOLD, FEATURE_ITALIC, FEATURE_UNDERLINE, FEATURE_FONT_COLOR,
              FEATURE_CHAR_FONT_NAME, FEATURE_FONT_HEIGHT, FEATURE_LEFT_PARA, FEATURE_CENTER_PARA})
        {
            SCOPED_TRACE(eId);
            dared::FeatureState aState;
            ASSERT_NO_THROW(aState = m_xController->GetState(eId));
            EXPECT_EQ(aState.bEnabled, c.bText);
        }
        EXPECT_TRUE(m_xController->GetState(FEATURE_BACKGROUND_COLOR).bEnabled);
        if (!c.bText)
        {
            ASSERT_NO_THROW(run(FEATURE_BOLD));
            EXPECT_EQ(xText->getCharWeight(), fWeight);
        }
    }
}

// An image control has no characters: the section draws its box, and goes on to draw what
// follows it.
TEST_F(ReportDesignerTest, AnImageControlIsDrawnAndSoIsWhatFollowsIt)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    run(FEATURE_IMAGE_CONTROL);
    drag(sectionWindow(xDetail), 100, 10, 180, 30);
    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 300, 10, 380, 30);
    ASSERT_EQ(countOf(xDetail), 2);
    views().markComponents({});
    Bitmap aShown;
    ASSERT_NO_THROW(aShown = RenderWindow(sectionWindow(xDetail)));
    BitmapReadAccess aPixels(aShown);
    bool bImageBorder = false;
    for (long x = 90; x < 110; ++x)
        bImageBorder = bImageBorder || Color(aPixels.GetColor(20, x)) == Color(0x80, 0x80, 0x80);
    EXPECT_TRUE(bImageBorder);
    EXPECT_EQ(Color(aPixels.GetColor(25, 365)), Color(0xF0, 0xF4, 0xFF));
}

TEST_F(ReportDesignerTest, ADragMovesTheMarkedLabelAndOneUndoPutsItBack)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 20);
    ASSERT_EQ(xLabel->getPositionX(), 5291);
    // Pressed inside the label, released 40 px right and 10 px down.
    drag(sectionWindow(xDetail), 210, 25, 250, 35);
    EXPECT_EQ(xLabel->getPositionX(), 5291 + 1058);
    EXPECT_EQ(xLabel->getPositionY(), 529 + 264);
    run(FEATURE_UNDO);
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    EXPECT_EQ(xLabel->getPositionY(), 529);
    run(FEATURE_REDO);
    EXPECT_EQ(xLabel->getPositionX(), 6349);

    // Dragged far beyond the section, the label stops at its edges.
    drag(sectionWindow(xDetail), 260, 35, 5000, 5000);
    EXPECT_EQ(xLabel->getPositionX(), 21590 - 3000);
    EXPECT_EQ(xLabel->getPositionY(), xDetail->getHeight() - 500);
    drag(sectionWindow(xDetail), 710, xDetail->getHeight() * 96 / 2540 - 5, -5000, -5000);
    EXPECT_EQ(xLabel->getPositionX(), 0);
    EXPECT_EQ(xLabel->getPositionY(), 0);
}

// While a drag would put the marked label on another, that one is shown in the warning
// colour (the model untouched); the release is refused, and the colour goes with the drag.
TEST_F(ReportDesignerTest, WhatADragWouldCoverIsShownInTheWay)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportComponent> xOther = clickLabelInto(xDetail, 400, 20);
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 20);
    OReportSection& rSection = sectionWindow(xDetail);
    const sal_Int32 nBackground =
        orv::Reference<report::XReportControlFormat>(xOther, orv::QUERY_THROW)
            ->getControlBackground();
    const bool bModified = m_xController->isModified();
    const struct
    {
        const char* what;
        long x, y;
        bool bInTheWay;
    } aMoves[] = {
        {"onto the other", 350, 25, true},
        {"beside it", 250, 25, false},
        {"onto it again", 330, 30, true},
    };
    press(rSection, 210, 25);
    for (const auto& m : aMoves)
    {
        SCOPED_TRACE(m.what);
        rSection.MouseMove(MouseEvent(Point(m.x, m.y), 0, 0, MOUSE_LEFT));
        EXPECT_EQ(rSection.getInTheWay(),
                  m.bInTheWay ? std::vector<orv::Reference<report::XReportComponent>>{xOther}
                              : std::vector<orv::Reference<report::XReportComponent>>{});
    }
    EXPECT_EQ(orv::Reference<report::XReportControlFormat>(xOther, orv::QUERY_THROW)
                  ->getControlBackground(),
              nBackground);
    EXPECT_EQ(m_xController->isModified(), bModified);
    rSection.MouseButtonUp(MouseEvent(Point(330, 30), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    EXPECT_TRUE(rSection.getInTheWay().empty());
    // Escape breaks a drag off: the colour goes with it.
    press(rSection, 210, 25);
    rSection.MouseMove(MouseEvent(Point(350, 25), 0, 0, MOUSE_LEFT));
    ASSERT_FALSE(rSection.getInTheWay().empty());
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    EXPECT_TRUE(rSection.getInTheWay().empty());
}

TEST_F(ReportDesignerTest, SnappingPlacesInsertedMovedAndResizedObjectsOnTheGrid)
{
    // The grid's points are 2.5 mm apart, across from the left margin (2 cm), down from the
    // section's top; the mouse's places are those of the other tests (200 px = 5291 ...).
    m_bSnapToGrid = true;
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    EXPECT_EQ(m_xController->GetState(FEATURE_GRID_USE).bChecked, std::optional<bool>(true));
    EXPECT_TRUE(m_xController->GetState(FEATURE_GRID_USE).bEnabled);
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 20);
    struct Case
    {
        const char* what;
        long x0, y0, x1, y1; // the drag, in pixels
        sal_Int32 nX, nY, nWidth, nHeight;
    };
    const Case aCases[] = {
        {"inserted by a click", 0, 0, 0, 0, 5250, 500, 3000, 500},
        {"moved 40 px right, 10 down", 210, 25, 250, 35, 6250, 750, 3000, 500},
        {"resized by its handle", 350, 47, 390, 57, 6250, 750, 4000, 750},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        if (c.x0 || c.y0)
            drag(sectionWindow(xDetail), c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(xLabel->getPositionX(), c.nX);
        EXPECT_EQ(xLabel->getPositionY(), c.nY);
        EXPECT_EQ(xLabel->getWidth(), c.nWidth);
        EXPECT_EQ(xLabel->getHeight(), c.nHeight);
    }
    // A field drawn from (100, 10) to (180, 30) px takes both corners from the grid.
    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 100, 10, 180, 30);
    const orv::Reference<report::XReportComponent> xField =
        componentAt(xDetail, countOf(xDetail) - 1);
    ASSERT_NE(xField, xLabel);
    EXPECT_EQ(xField->getPositionX(), 2750);
    EXPECT_EQ(xField->getPositionY(), 250);
    EXPECT_EQ(xField->getWidth(), 2000);
    EXPECT_EQ(xField->getHeight(), 500);

    // Switched off, a drag moves by exactly what the mouse went.
    run(FEATURE_GRID_USE);
    EXPECT_EQ(m_xController->GetState(FEATURE_GRID_USE).bChecked, std::optional<bool>(false));
    m_xController->select(orv::Any(xLabel));
    drag(sectionWindow(xDetail), 240, 30, 280, 40);
    EXPECT_EQ(xLabel->getPositionX(), 6250 + 1058);
    EXPECT_EQ(xLabel->getPositionY(), 750 + 264);
}

// A section without a background of its own shows the page's, else white; its own wins. The
// page's margins changed from outside move the sections' margins.
TEST_F(ReportDesignerTest, ASectionWithoutItsOwnBackgroundShowsThePages)
{
    const orv::Reference<beans::XPropertySet> xPage(
        orv::Reference<container::XNameAccess>(
            orv::Reference<com::tav::quor::style::XStyleFamiliesSupplier>(m_xReport,
                                                                          orv::QUERY_THROW)
                ->getStyleFamilies()
                ->getByName(u"PageStyles"),
            orv::QUERY_THROW)
            ->getByName(u"Default"),
        orv::QUERY_THROW);
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto shown = [&]
    {
        // Between the margins, clear of the grid's dots.
        Bitmap aShown = RenderWindow(sectionWindow(xDetail));
        BitmapReadAccess aPixels(aShown);
        return Color(aPixels.GetColor(5, 300));
    };
    const struct
    {
        const char* what;
        sal_Int32 nPage, nSection;
        Color aShown;
    } aCases[] = {
        {"neither has one: white", -1, -1, Color(0xFF, 0xFF, 0xFF)},
        {"the page's", 0xFFFFCC, -1, Color(0xFF, 0xFF, 0xCC)},
        {"the section's own", 0xFFFFCC, 0x99CCFF, Color(0x99, 0xCC, 0xFF)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        xPage->setPropertyValue(u"BackTransparent", orv::Any(c.nPage < 0));
        if (c.nPage >= 0)
            xPage->setPropertyValue(u"BackColor", orv::Any(c.nPage));
        xDetail->setBackTransparent(c.nSection < 0);
        if (c.nSection >= 0)
            xDetail->setBackColor(c.nSection);
        // The designer hears the page style's changes, whoever makes them.
        EXPECT_EQ(shown(), c.aShown);
    }
    xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(5000)));
    EXPECT_EQ(views().leftMargin(), 5000);
}

// An object marked from outside the view (the navigator, Tab) is scrolled into view.
TEST_F(ReportDesignerTest, AnObjectMarkedOutOfSightIsScrolledIntoView)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xNear = clickLabelInto(xDetail, 200, 20);
    xDetail->setHeight(20000);
    const auto xFar = clickLabelInto(xDetail, 300, 20);
    xFar->setPositionY(18000);
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(200)))});
    ScrollBar& rV = m_xController->getDesignView()->getScrollWindow().getVScroll();
    ASSERT_TRUE(rV.IsVisible());
    ASSERT_EQ(rV.GetThumbPos(), 0);
    const auto shownRect = [&](const orv::Reference<report::XReportComponent>& x)
    {
        OReportSection& rSection = sectionWindow(xDetail);
        Rectangle aRect = views().geometry().toPixel(componentRect(x));
        const Point aAt = rSection.GetParent()->GetPosPixel() + rSection.GetPosPixel();
        aRect.Move(aAt.X(), aAt.Y());
        return aRect;
    };
    const Rectangle aShown(Point(), views().GetOutputSizePixel());
    ASSERT_FALSE(aShown.IsInside(shownRect(xFar)));

    m_xController->select(orv::Any(xFar));
    EXPECT_GT(rV.GetThumbPos(), 0);
    EXPECT_TRUE(aShown.IsInside(shownRect(xFar)));
    // Tab back to the first: up again.
    sectionWindow(xDetail).KeyInput(KeyEvent(0, KeyCode(KEY_TAB)));
    ASSERT_EQ(views().markedComponents(),
              (std::vector<orv::Reference<report::XReportComponent>>{xNear}));
    EXPECT_TRUE(aShown.IsInside(shownRect(xNear)));
}

// Escape is offered while an insertion is under way, and ends it.
TEST_F(ReportDesignerTest, EscapeIsOfferedWhileSomethingIsToBeInserted)
{
    openDesigner(m_xReport);
    EXPECT_FALSE(m_xController->GetState(FEATURE_ESCAPE).bEnabled);
    run(FEATURE_LABEL);
    EXPECT_TRUE(m_xController->GetState(FEATURE_ESCAPE).bEnabled);
    run(FEATURE_ESCAPE);
    EXPECT_EQ(m_xController->GetState(FEATURE_LABEL).bChecked, std::optional<bool>(false));
    EXPECT_FALSE(m_xController->GetState(FEATURE_ESCAPE).bEnabled);
}

// An arrow moves the marked label by 1 mm, with Alt by one pixel; with Ctrl it scrolls (the
// scroll test) and moves nothing.
TEST_F(ReportDesignerTest, ArrowKeysMoveByAMillimetreATenthOrAPixel)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    OReportSection& rDetail = sectionWindow(xDetail);
    const struct
    {
        const char* what;
        sal_uInt16 nKey;
        sal_Int32 nRight, nDown;
    } aCases[] = {
        {"right", KEY_RIGHT, 100, 0},
        {"Ctrl+down", KEY_DOWN | KEY_MOD1, 0, 0},
        {"Alt+right: a pixel at 100 %", KEY_RIGHT | KEY_MOD2, 26, 0},
        {"Alt+up", KEY_UP | KEY_MOD2, 0, -26},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const sal_Int32 nX = xLabel->getPositionX(), nY = xLabel->getPositionY();
        rDetail.KeyInput(KeyEvent(0, KeyCode(c.nKey)));
        EXPECT_EQ(xLabel->getPositionX() - nX, c.nRight);
        EXPECT_EQ(xLabel->getPositionY() - nY, c.nDown);
    }
}

// Ctrl+Tab takes the keyboard to the marked object's handles, one after another (Shift+Tab
// back, past the last none); the arrows then move that handle's edges, one undo step each,
// and Escape lets the handle go, so the arrows move the object again.
TEST_F(ReportDesignerTest, TheKeyboardDragsAHandleOfTheMarkedObject)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 40);
    OReportSection& rDetail = sectionWindow(xDetail);
    const auto key = [&](sal_uInt16 nKey) { rDetail.KeyInput(KeyEvent(0, KeyCode(nKey))); };
    const auto bounds = [&]
    {
        return std::vector<sal_Int32>{xLabel->getPositionX(), xLabel->getPositionY(),
                                      xLabel->getWidth(), xLabel->getHeight()};
    };
    const std::vector<sal_Int32> aStart = bounds();
    EXPECT_EQ(rDetail.getFocusHandle(), -1);
    key(KEY_TAB | KEY_MOD1);
    EXPECT_EQ(rDetail.getFocusHandle(), 0) << "the top left one first";
    const struct
    {
        const char* what;
        int nHandle;
        sal_uInt16 nKey;
        std::vector<sal_Int32> aDelta; // x, y, width, height
    } aCases[] = {
        {"top left, left", 0, KEY_LEFT, {-100, 0, 100, 0}},
        {"top left, down", 0, KEY_DOWN, {0, 100, 0, -100}},
        {"right, right", 4, KEY_RIGHT, {0, 0, 100, 0}},
        {"right, up: a side's handle keeps the other direction", 4, KEY_UP, {0, 0, 0, 0}},
        {"bottom right, down", 7, KEY_DOWN, {0, 0, 0, 100}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        while (rDetail.getFocusHandle() != c.nHandle)
            key(KEY_TAB | KEY_MOD1);
        const std::vector<sal_Int32> aBefore = bounds();
        key(c.nKey);
        const std::vector<sal_Int32> aAfter = bounds();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(aAfter[i] - aBefore[i], c.aDelta[i]) << i;
    }
    key(KEY_TAB | KEY_MOD1 | KEY_SHIFT);
    EXPECT_EQ(rDetail.getFocusHandle(), 6) << "back one";
    key(KEY_ESCAPE);
    EXPECT_EQ(rDetail.getFocusHandle(), -1);
    EXPECT_EQ(views().markedComponents().size(), 1u) << "the mark stays";
    const std::vector<sal_Int32> aResized = bounds();
    key(KEY_RIGHT);
    EXPECT_EQ(bounds()[0], aResized[0] + 100) << "moved";
    EXPECT_EQ(bounds()[2], aResized[2]);
    for (int i = 0; i < 5; ++i)
        run(FEATURE_UNDO);
    EXPECT_EQ(bounds(), aStart);
}

// Tab marks the section's objects one after another (Shift+Tab backwards), starting again
// past the end; a double click on one shows the properties while the report may be changed.
TEST_F(ReportDesignerTest, TabWalksTheSectionsObjectsAndADoubleClickShowsTheirProperties)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xFirst = clickLabelInto(xDetail, 100, 20);
    const auto xSecond = clickLabelInto(xDetail, 300, 20);
    OReportSection& rDetail = sectionWindow(xDetail);
    const auto marked = [&] { return views().markedComponents(); };
    ASSERT_EQ(marked(), (std::vector<orv::Reference<report::XReportComponent>>{xSecond}));
    const struct
    {
        const char* what;
        sal_uInt16 nModifier;
        orv::Reference<report::XReportComponent> xMarked;
    } aSteps[] = {
        {"past the last, the first", 0, xFirst},
        {"the next", 0, xSecond},
        {"back", KEY_SHIFT, xFirst},
        {"back past the first, the last", KEY_SHIFT, xSecond},
    };
    for (const auto& c : aSteps)
    {
        SCOPED_TRACE(c.what);
        rDetail.KeyInput(KeyEvent(0, KeyCode(KEY_TAB | c.nModifier)));
        EXPECT_EQ(marked(), (std::vector<orv::Reference<report::XReportComponent>>{c.xMarked}));
    }

    const auto doubleClick = [&](long x, long y)
    {
        rDetail.MouseButtonDown(MouseEvent(Point(x, y), 1, 0, MOUSE_LEFT));
        rDetail.MouseButtonUp(MouseEvent(Point(x, y), 1, 0, MOUSE_LEFT));
        rDetail.MouseButtonDown(MouseEvent(Point(x, y), 2, 0, MOUSE_LEFT));
        rDetail.MouseButtonUp(MouseEvent(Point(x, y), 2, 0, MOUSE_LEFT));
    };
    run(FEATURE_EDIT_DOC); // out of editing: nothing opens
    doubleClick(110, 25);
    EXPECT_EQ(m_xController->GetState(FEATURE_CONTROL_PROPERTIES).bChecked,
              std::optional<bool>(false));
    run(FEATURE_EDIT_DOC);
    doubleClick(110, 25);
    EXPECT_EQ(m_xController->GetState(FEATURE_CONTROL_PROPERTIES).bChecked,
              std::optional<bool>(true));
    EXPECT_EQ(marked(), (std::vector<orv::Reference<report::XReportComponent>>{xFirst}));
    EXPECT_EQ(xFirst->getPositionX(), 2645) << "the double click moved nothing";
    // Shown already, a double click keeps it shown.
    doubleClick(310, 25);
    EXPECT_EQ(m_xController->GetState(FEATURE_CONTROL_PROPERTIES).bChecked,
              std::optional<bool>(true));
}

TEST_F(ReportDesignerTest, ALabelDraggedIntoAnotherSectionMovesThereInOneUndoStep)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    // Released over the page header, at the height in it where it was pressed in the detail.
    const long nAbove = views().getSectionWindow(xDetail)->GetPosPixel().Y() -
                        views().getSectionWindow(xHeader)->GetPosPixel().Y();
    ASSERT_GT(nAbove, 0);
    drag(sectionWindow(xDetail), 210, 25, 250, 25 - nAbove);
    ASSERT_EQ(countOf(xHeader), 1);
    EXPECT_EQ(countOf(xDetail), 0);
    EXPECT_EQ(componentAt(xHeader, 0), xLabel);
    EXPECT_EQ(xLabel->getPositionX(), 5291 + 1058);
    EXPECT_EQ(xLabel->getPositionY(), 529);
    EXPECT_EQ(views().markedComponents().size(), 1u);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xHeader), 0);
    ASSERT_EQ(countOf(xDetail), 1);
    EXPECT_EQ(componentAt(xDetail, 0)->getPositionX(), 5291);
    run(FEATURE_REDO);
    EXPECT_EQ(countOf(xHeader), 1);
    // Released below every section, it stays in its own, at the edge.
    const long nBelow = views().totalHeightPixel() + 50;
    drag(sectionWindow(xHeader), 260, 25, 260, nBelow);
    EXPECT_EQ(countOf(xHeader), 1);
    EXPECT_EQ(xLabel->getPositionY(), xHeader->getHeight() - 500);
}

// A label clicked in at (x, y) px is 3 cm by 0.5 cm: 113 by 19 px at 100 %.
TEST_F(ReportDesignerTest, ARubberBandMarksWhatItWhollyCoversAcrossSectionsAndShiftAdds)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const auto xHeadLeft = clickLabelInto(xHeader, 200, 20);
    const auto xHeadRight = clickLabelInto(xHeader, 400, 20);
    const auto xLeft = clickLabelInto(xDetail, 200, 20);
    const auto xRight = clickLabelInto(xDetail, 400, 20);
    const long nAbove = views().getSectionWindow(xDetail)->GetPosPixel().Y() -
                        views().getSectionWindow(xHeader)->GetPosPixel().Y();
    ASSERT_GT(nAbove, 0);
    using Set = std::set<orv::Reference<report::XReportComponent>>;
    auto marked = [this]
    {
        const auto a = views().markedComponents();
        return Set(a.begin(), a.end());
    };
    struct Band
    {
        const char* pWhat;
        bool bInHeader; // pressed in the page header, else in the detail
        long x0, y0, x1, y1;
        bool bShift;
        Set aExpected;
    };
    const Band aBands[] = {
        {"one label wholly inside", false, 190, 10, 330, 45, false, {xLeft}},
        {"dragged up and left", false, 330, 45, 190, 10, false, {xLeft}},
        {"a label half covered stays unmarked", false, 190, 10, 450, 45, false, {xLeft}},
        {"from the detail up into the header",
         false,
         190,
         45,
         330,
         10 - nAbove,
         false,
         {xLeft, xHeadLeft}},
        {"from the header down over both rows",
         true,
         190,
         10,
         530,
         45 + nAbove,
         false,
         {xLeft, xRight, xHeadLeft, xHeadRight}},
        {"a new band without Shift starts again", true, 390, 10, 530, 45, false, {xHeadRight}},
        {"with Shift it adds", false, 190, 10, 330, 45, true, {xHeadRight, xLeft}},
        {"a click on empty space unmarks", false, 600, 60, 600, 60, false, {}},
    };
    for (const Band& r : aBands)
    {
        OReportSection& rFrom = sectionWindow(r.bInHeader ? xHeader : xDetail);
        const sal_uInt16 nShift = r.bShift ? KEY_SHIFT : 0;
        rFrom.MouseButtonDown(MouseEvent(Point(r.x0, r.y0), 1, 0, MOUSE_LEFT, nShift));
        rFrom.MouseMove(MouseEvent(Point(r.x1, r.y1), 0, 0, MOUSE_LEFT, nShift));
        rFrom.MouseButtonUp(MouseEvent(Point(r.x1, r.y1), 1, 0, MOUSE_LEFT, nShift));
        EXPECT_EQ(marked(), r.aExpected) << r.pWhat;
    }
    // While it is dragged the band shows in every section it crosses; Escape breaks it off,
    // and the release then marks nothing.
    OReportSection& rDetail = sectionWindow(xDetail);
    rDetail.MouseButtonDown(MouseEvent(Point(190, 45), 1, 0, MOUSE_LEFT));
    rDetail.MouseMove(MouseEvent(Point(330, 10 - nAbove), 0, 0, MOUSE_LEFT));
    EXPECT_EQ(rDetail.getTrackingRects().size(), 1u);
    EXPECT_EQ(sectionWindow(xHeader).getTrackingRects().size(), 1u);
    rDetail.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    rDetail.MouseButtonUp(MouseEvent(Point(330, 10 - nAbove), 1, 0, MOUSE_LEFT));
    EXPECT_TRUE(rDetail.getTrackingRects().empty());
    EXPECT_TRUE(sectionWindow(xHeader).getTrackingRects().empty());
    EXPECT_EQ(marked(), Set());
    // The band only marks: nothing moved.
    for (const auto& x : {xHeadLeft, xLeft})
        EXPECT_EQ(x->getPositionX(), 5291);
    for (const auto& x : {xHeadRight, xRight})
        EXPECT_EQ(x->getPositionX(), 10583);
}

// A right click on an unmarked label marks it alone and opens the section's context menu:
// its commands act on the marks, its background item on the section clicked.
TEST_F(ReportDesignerTest, TheSectionsContextMenuRunsItsCommandsAndTheSectionsBackground)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const auto xFirst = clickLabelInto(xDetail, 200, 20);
    const auto xSecond = clickLabelInto(xDetail, 400, 20);
    OReportSection& rDetail = sectionWindow(xDetail);
    const auto rightClick = [](OReportSection& r, long x, long y)
    {
        r.MouseButtonDown(MouseEvent(Point(x, y), 1, 0, MOUSE_RIGHT));
        r.Command(CommandEvent(Point(x, y), COMMAND_CONTEXTMENU, true));
        r.MouseButtonUp(MouseEvent(Point(x, y), 1, 0, MOUSE_RIGHT));
    };
    std::map<sal_uInt16, bool> aEnabled;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            aEnabled.clear();
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                if (const sal_uInt16 nId = rMenu.GetItemId(i))
                    aEnabled[nId] = rMenu.IsItemEnabled(nId);
            return sal_uInt16(0);
        });
    // Over the second label: it alone is marked, so cutting and deleting are offered.
    views().markComponents({xFirst});
    rightClick(rDetail, 450, 25);
    EXPECT_EQ(views().markedComponents(), std::vector{xSecond});
    EXPECT_TRUE(aEnabled[FEATURE_CUT]);
    EXPECT_TRUE(aEnabled[FEATURE_DELETE]);
    EXPECT_TRUE(aEnabled[FEATURE_BACK_COLOR]);
    EXPECT_TRUE(aEnabled.count(FEATURE_PAGE_HEADER_FOOTER));
    // Over empty space everything is unmarked: nothing to cut.
    rightClick(rDetail, 700, 60);
    EXPECT_TRUE(views().markedComponents().empty());
    EXPECT_FALSE(aEnabled[FEATURE_CUT]);
    PopupMenu::ResetScript();

    // Delete from the menu on the first label.
    PopupMenu::PushScriptedChoice(FEATURE_DELETE);
    rightClick(rDetail, 250, 25);
    ASSERT_EQ(countOf(xDetail), 1);
    EXPECT_EQ(componentAt(xDetail, 0), xSecond);
    // The page header's background, though the detail holds the marks.
    views().markComponents({xSecond});
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptAreaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            pDialog->getNone().Click();
            pDialog->getPalette().SelectEntry(u"Light blue");
            pDialog->getPalette().Select();
            pDialog->getOK().Click();
        });
    PopupMenu::PushScriptedChoice(FEATURE_BACK_COLOR);
    rightClick(sectionWindow(xHeader), 700, 10);
    DialogScript::Reset();
    EXPECT_EQ(xHeader->getBackColor(), 0xCCE5FF);
    EXPECT_TRUE(xDetail->getBackTransparent());
    // From the keyboard the menu opens too.
    PopupMenu::PushScriptedChoice(FEATURE_SELECT_ALL_IN_SECTION);
    rDetail.Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    EXPECT_EQ(views().markedComponents(), std::vector{xSecond});
    // The page header's menu switches the page header off: the window it opened on goes.
    PopupMenu::PushScriptedChoice(FEATURE_PAGE_HEADER_FOOTER);
    sectionWindow(xHeader).Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    EXPECT_FALSE(m_xReport->getPageHeaderOn());
    EXPECT_EQ(views().getSectionCount(), 1u);
    PopupMenu::ResetScript();
}

TEST_F(ReportDesignerTest, TheBottomRightHandleResizesAndUndoGivesTheSizeBack)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 20);
    // The label ends at 200 + 113 px, 20 + 18 px: its bottom-right handle.
    drag(sectionWindow(xDetail), 313, 38, 353, 48);
    EXPECT_EQ(xLabel->getWidth(), 3000 + 1058);
    EXPECT_EQ(xLabel->getHeight(), 500 + 264);
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    run(FEATURE_UNDO);
    EXPECT_EQ(xLabel->getWidth(), 3000);
    EXPECT_EQ(xLabel->getHeight(), 500);
}

// With several labels marked the character dialog opens on the first one's settings and sets
// what it changed on each of them, one undo step; a line among them leaves it disabled.
TEST_F(ReportDesignerTest, TheCharacterDialogSetsEveryMarkedLabel)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xFirst = clickLabelInto(xDetail, 200, 20);
    const auto xSecond = clickLabelInto(xDetail, 200, 60);
    const orv::Reference<report::XReportControlFormat> xFirstFormat(xFirst, orv::QUERY_THROW),
        xSecondFormat(xSecond, orv::QUERY_THROW);
    xSecondFormat->setCharColor(0x00FF00);
    run(FEATURE_SELECT_ALL);
    ASSERT_EQ(views().markedComponents().size(), 2u);
    ASSERT_TRUE(m_xController->GetState(FEATURE_FONT_DIALOG).bEnabled);
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<ORptCharDialog&>(rDialog);
            r.getBold().Check();
            r.getOK().Click();
        });
    QfxUndoManager& rUndo = m_xController->getDesignUndoManager();
    const sal_uInt16 nActions = rUndo.GetUndoActionCount();
    run(FEATURE_FONT_DIALOG);
    DialogScript::Reset();
    EXPECT_TRUE(readCharacterSettings(xFirstFormat).bBold);
    EXPECT_TRUE(readCharacterSettings(xSecondFormat).bBold);
    EXPECT_EQ(xSecondFormat->getCharColor(), 0x00FF00) << "what the dialog left stays each one's";
    EXPECT_EQ(rUndo.GetUndoActionCount(), nActions + 1);
    run(FEATURE_UNDO);
    EXPECT_FALSE(readCharacterSettings(xSecondFormat).bBold);

    run(FEATURE_HFIXED_LINE);
    drag(sectionWindow(xDetail), 400, 20, 400, 20);
    run(FEATURE_SELECT_ALL);
    ASSERT_EQ(views().markedComponents().size(), 3u);
    EXPECT_FALSE(m_xController->GetState(FEATURE_FONT_DIALOG).bEnabled);
}

// The ruler counts inches where the locale measures in them, centimetres elsewhere.
TEST_F(ReportDesignerTest, TheRulerCountsInTheLocalesUnit)
{
    namespace lang = com::tav::quor::lang;
    struct Case
    {
        const char16_t* pLanguage;
        const char16_t* pCountry;
        sal_Int32 nUnit;
    };
    const Case aCases[] = {{u"en", u"US", 2540}, {u"en", u"GB", 1000}, {u"de", u"DE", 1000}};
    for (const Case& c : aCases)
        EXPECT_EQ(ORuler::unitOf(LocaleDataWrapper(lang::Locale(c.pLanguage, c.pCountry, u""))),
                  c.nUnit);
    openDesigner(m_xReport);
    const sal_Int32 nShown = m_xController->getDesignView()->getReportWindow().getRuler().getUnit();
    EXPECT_EQ(nShown, ORuler::unitOf(QvtSysLocale().GetLocaleData()));
    // The sections' vertical rulers count in the same unit.
    EXPECT_EQ(views().getSectionWindow(0)->getStartMarker().getRuler().GetUnit(),
              nShown == ORuler::INCH ? FUNIT_INCH : FUNIT_CM);

    // The page's margins show grey on the ruler, where the report prints it is white.
    ORuler& rRuler = m_xController->getDesignView()->getReportWindow().getRuler();
    const SectionGeometry& rGeo = views().geometry();
    const long nLeft = OSectionWindow::MARKER_WIDTH + rGeo.toPixel(views().leftMargin());
    const long nRight =
        OSectionWindow::MARKER_WIDTH + rGeo.toPixel(views().pageWidth() - views().rightMargin());
    Bitmap aShown = RenderWindow(rRuler);
    BitmapReadAccess aPixels(aShown);
    const Color aGrey(0xF4, 0xF4, 0xF4), aWhite(0xFF, 0xFF, 0xFF);
    const long nY = OReportWindow::RULER_HEIGHT / 2 + 4;
    for (const auto& [x, aColour] : {std::pair{nLeft - 3, aGrey}, std::pair{nLeft + 5, aWhite},
                                     std::pair{nRight - 5, aWhite}, std::pair{nRight + 3, aGrey}})
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(Color(aPixels.GetColor(nY, x)), aColour);
    }
}

// The header and footer commands are titled by what they would do; Delete by its name.
TEST_F(ReportDesignerTest, TheSectionSwitchesAreTitledByWhatTheyWouldDo)
{
    openDesigner(m_xReport);
    const auto title = [&](ReportFeature e)
    { return str(m_xController->GetState(e).sTitle.value_or(OUString())); };
    const bool bPageOn = m_xReport->getPageHeaderOn();
    EXPECT_EQ(title(FEATURE_PAGE_HEADER_FOOTER),
              bPageOn ? "Remove Page Header/Footer" : "Insert Page Header/Footer");
    run(FEATURE_PAGE_HEADER_FOOTER);
    EXPECT_EQ(title(FEATURE_PAGE_HEADER_FOOTER),
              bPageOn ? "Insert Page Header/Footer" : "Remove Page Header/Footer");
    EXPECT_EQ(title(FEATURE_PAGE_FOOTER_UNDO), title(FEATURE_PAGE_HEADER_FOOTER));
    EXPECT_EQ(title(FEATURE_REPORT_HEADER_FOOTER), "Insert Report Header/Footer");
    run(FEATURE_REPORT_HEADER_FOOTER);
    EXPECT_EQ(title(FEATURE_REPORT_HEADER_UNDO), "Remove Report Header/Footer");
    EXPECT_EQ(title(FEATURE_DELETE), "Delete");
}

// Each of the eight handles drags its own edges: the opposite ones stay where they are.
TEST_F(ReportDesignerTest, EveryHandleDragsItsOwnEdges)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 20);
    // The label covers 200 to 313 px across and 20 to 38 px down; 10 px are 264.6 units.
    const long nLeft = 5291, nTop = 529, nRight = nLeft + 3000, nBottom = nTop + 500;
    struct Case
    {
        const char* what;
        long nX, nY; // the handle, pixels
        long nDX, nDY;
        long nLeft, nTop, nRight, nBottom; // expected, 1/100 mm
    };
    const Case aCases[] = {
        {"left", 200, 29, -40, 7, nLeft - 1058, nTop, nRight, nBottom},
        {"top", 256, 20, 9, -10, nLeft, nTop - 265, nRight, nBottom},
        {"top left", 200, 20, 20, 5, nLeft + 529, nTop + 132, nRight, nBottom},
        {"top right", 313, 20, 40, -10, nLeft, nTop - 265, nRight + 1058, nBottom},
        {"bottom left", 200, 38, -20, 10, nLeft - 529, nTop, nRight, nBottom + 265},
        {"bottom", 256, 38, 30, 10, nLeft, nTop, nRight, nBottom + 265},
        {"right", 313, 29, 40, 10, nLeft, nTop, nRight + 1058, nBottom},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // A click inside marks it again after the undo.
        drag(sectionWindow(xDetail), 256, 29, 256, 29);
        drag(sectionWindow(xDetail), c.nX, c.nY, c.nX + c.nDX, c.nY + c.nDY);
        EXPECT_NEAR(xLabel->getPositionX(), c.nLeft, 2);
        EXPECT_NEAR(xLabel->getPositionY(), c.nTop, 2);
        EXPECT_NEAR(xLabel->getPositionX() + xLabel->getWidth(), c.nRight, 2);
        EXPECT_NEAR(xLabel->getPositionY() + xLabel->getHeight(), c.nBottom, 2);
        run(FEATURE_UNDO);
        EXPECT_EQ(xLabel->getPositionX(), nLeft);
        EXPECT_EQ(xLabel->getWidth(), 3000);
        EXPECT_EQ(xLabel->getPositionY(), nTop);
        EXPECT_EQ(xLabel->getHeight(), 500);
    }
}

TEST_F(ReportDesignerTest, MarkedObjectsAlignAcrossSectionsInOneStep)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const auto xFirst = clickLabelInto(xDetail, 200, 20);
    const auto xSecond = clickLabelInto(xHeader, 300, 30);
    run(FEATURE_SELECT_ALL);
    EXPECT_EQ(views().markedComponents().size(), 2u);
    struct Case
    {
        ReportFeature eCommand;
        sal_Int32 nFirstX, nSecondX;
    };
    const Case aCases[] = {
        {FEATURE_ALIGN_LEFT, 5291, 5291},
        {FEATURE_ALIGN_RIGHT, 7937, 7937},
        {FEATURE_SECTION_ALIGN_LEFT, 2000, 2000},
        {FEATURE_SECTION_ALIGN_RIGHT, 16590, 16590},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.eCommand));
        run(c.eCommand);
        EXPECT_EQ(xFirst->getPositionX(), c.nFirstX);
        EXPECT_EQ(xSecond->getPositionX(), c.nSecondX);
        run(FEATURE_UNDO);
        EXPECT_EQ(xFirst->getPositionX(), 5291);
        EXPECT_EQ(xSecond->getPositionX(), 7937);
        run(FEATURE_SELECT_ALL);
    }
}

// Select All Labels and Select All Fields mark every object of their kind in every section,
// whatever was marked before (another kind, another section, the report), and nothing else.
TEST_F(ReportDesignerTest, SelectingAllOfAKindMarksThemInEverySectionAndNothingElse)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const auto insert = [&](ReportFeature eKind, const orv::Reference<report::XSection>& x, long nX)
    {
        run(eKind);
        drag(sectionWindow(x), nX, 10, nX + 80, 30);
        return componentAt(x, countOf(x) - 1);
    };
    using Components = std::vector<orv::Reference<report::XReportComponent>>;
    const auto xHeaderLabel = insert(FEATURE_LABEL, xHeader, 100);
    const auto xHeaderField = insert(FEATURE_EDIT, xHeader, 300);
    const auto xImage = insert(FEATURE_IMAGE_CONTROL, xDetail, 100);
    const auto xLabel = insert(FEATURE_LABEL, xDetail, 300);
    const auto xField = insert(FEATURE_EDIT, xDetail, 500);
    const auto xSecondLabel = insert(FEATURE_LABEL, xDetail, 700);
    const auto sorted = [](Components a)
    {
        std::sort(a.begin(), a.end());
        return a;
    };
    const struct
    {
        const char* what;
        std::function<void()> before;
        ReportFeature eId;
        Components aMarked;
    } aCases[] = {
        {"labels, a field marked",
         [&] { views().markComponents({xField}); },
         FEATURE_SELECT_ALL_LABELS,
         {xHeaderLabel, xLabel, xSecondLabel}},
        {"fields, the image marked",
         [&] { views().markComponents({xImage}); },
         FEATURE_SELECT_ALL_EDITS,
         {xHeaderField, xField}},
        {"labels, the report marked",
         [&] { run(FEATURE_SELECT_REPORT); },
         FEATURE_SELECT_ALL_LABELS,
         {xHeaderLabel, xLabel, xSecondLabel}},
        {"fields, everything marked",
         [&] { run(FEATURE_SELECT_ALL); },
         FEATURE_SELECT_ALL_EDITS,
         {xHeaderField, xField}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        c.before();
        ASSERT_TRUE(m_xController->GetState(c.eId).bEnabled);
        run(c.eId);
        EXPECT_EQ(sorted(views().markedComponents()), sorted(c.aMarked));
        EXPECT_FALSE(views().isReportMarked());
    }
}

// Select All is offered while something is left to mark: in the report, or in the marked
// section for its section's kind.
TEST_F(ReportDesignerTest, SelectAllIsOfferedWhileSomethingIsLeftToMark)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const auto enabled = [&](ReportFeature e) { return m_xController->GetState(e).bEnabled; };
    struct Step
    {
        const char* what;
        std::function<void()> fnDo;
        bool bAll, bInSection;
    };
    const Step aSteps[] = {
        {"an empty report", [] {}, false, false},
        {"its one label inserted and marked", [&] { clickLabelInto(xDetail, 200, 20); }, false,
         false},
        {"a click beside it", [&] { drag(sectionWindow(xDetail), 500, 60, 500, 60); }, true, true},
        {"marked in its section", [&] { run(FEATURE_SELECT_ALL_IN_SECTION); }, false, false},
        {"a label in the empty header", [&] { clickLabelInto(xHeader, 300, 30); }, true, false},
        {"marked everywhere", [&] { run(FEATURE_SELECT_ALL); }, false, false},
    };
    for (const Step& r : aSteps)
    {
        SCOPED_TRACE(r.what);
        r.fnDo();
        EXPECT_EQ(enabled(FEATURE_SELECT_ALL), r.bAll);
        EXPECT_EQ(enabled(FEATURE_SELECT_ALL_IN_SECTION), r.bInSection);
    }
    EXPECT_EQ(views().markedComponents().size(), 2u);
}

TEST_F(ReportDesignerTest, SectionsSwitchOnAndOffWithUndoKeepingTheirControls)
{
    openDesigner(m_xReport);
    ASSERT_EQ(views().getSectionCount(), 1u);
    run(FEATURE_PAGE_HEADER_FOOTER);
    ASSERT_TRUE(m_xReport->getPageHeaderOn());
    EXPECT_TRUE(m_xReport->getPageFooterOn());
    run(FEATURE_REPORT_HEADER_FOOTER);
    // Page header, report header, detail, report footer, page footer.
    std::vector<std::string> aTitles;
    for (size_t i = 0; i < views().getSectionCount(); ++i)
        aTitles.push_back(str(views().getSectionWindow(i)->getStartMarker().getTitle()));
    EXPECT_EQ(aTitles, (std::vector<std::string>{"Page Header", "Report Header", "Detail",
                                                 "Report Footer", "Page Footer"}));
    EXPECT_EQ(m_xController->GetState(FEATURE_PAGE_HEADER_FOOTER).bChecked,
              std::optional<bool>(true));

    const auto xLabel = clickLabelInto(m_xReport->getPageHeader(), 150, 10);
    const sal_Int32 nX = xLabel->getPositionX();
    run(FEATURE_PAGE_HEADER_FOOTER);
    EXPECT_FALSE(m_xReport->getPageHeaderOn());
    EXPECT_EQ(views().getSectionCount(), 3u);
    // Undo brings the page header back with its label where it was.
    run(FEATURE_UNDO);
    ASSERT_TRUE(m_xReport->getPageHeaderOn());
    EXPECT_TRUE(m_xReport->getPageFooterOn());
    EXPECT_EQ(views().getSectionCount(), 5u);
    ASSERT_EQ(countOf(m_xReport->getPageHeader()), 1);
    const auto xBack = componentAt(m_xReport->getPageHeader(), 0);
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(xBack, orv::QUERY_THROW)->getLabel()),
              "Label");
    EXPECT_EQ(xBack->getPositionX(), nX);
    run(FEATURE_REDO);
    EXPECT_FALSE(m_xReport->getPageHeaderOn());
    // The first switch undone twice over: no page sections at all.
    run(FEATURE_UNDO); // page header back
    run(FEATURE_UNDO); // the label out
    run(FEATURE_UNDO); // report header and footer off
    run(FEATURE_UNDO); // page header and footer off
    EXPECT_FALSE(m_xReport->getPageHeaderOn());
    EXPECT_FALSE(m_xReport->getReportHeaderOn());
    EXPECT_EQ(views().getSectionCount(), 1u);
}

TEST_F(ReportDesignerTest, DeleteRemovesTheMarkedAndASectionRemovedUnderAMarkLeavesNoMark)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const auto xLabel = clickLabelInto(m_xReport->getPageHeader(), 150, 10);
    EXPECT_TRUE(m_xController->GetState(FEATURE_DELETE).bEnabled);
    // The section goes while its label is marked.
    run(FEATURE_PAGE_HEADER_FOOTER);
    EXPECT_TRUE(views().markedComponents().empty());
    EXPECT_FALSE(m_xController->GetState(FEATURE_DELETE).bEnabled);
    run(FEATURE_UNDO);
    const auto xDetailLabel = clickLabelInto(m_xReport->getDetail(), 150, 10);
    run(FEATURE_DELETE);
    EXPECT_EQ(countOf(m_xReport->getDetail()), 0);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(m_xReport->getDetail()), 1);
}

// Saved, the designed report reads back through the filter, python3-odf reads its package,
// and the engine's job runs it: the label once per row in the output text.
TEST_F(ReportDesignerTest, ADesignedReportSavesReloadsAndRuns)
{
    openDesigner(m_xReport);
    run(FEATURE_REPORT_HEADER_FOOTER);
    const auto xTitle = clickLabelInto(m_xReport->getReportHeader(), 150, 10);
    orv::Reference<report::XFixedText>(xTitle, orv::QUERY_THROW)->setLabel(u"Fruit list");
    const auto xLabel = clickLabelInto(m_xReport->getDetail(), 200, 20);
    drag(sectionWindow(m_xReport->getDetail()), 210, 25, 250, 25);
    const std::string aPath = save("fruit.lrp");
    closeDesigner();

    reopen(aPath);
    ASSERT_EQ(countOf(m_xReport->getDetail()), 1);
    EXPECT_EQ(componentAt(m_xReport->getDetail(), 0)->getPositionX(), 6349);
    EXPECT_EQ(componentAt(m_xReport->getDetail(), 0)->getPositionY(), 529);
    ASSERT_TRUE(m_xReport->getReportHeaderOn());
    EXPECT_EQ(countOf(m_xReport->getReportHeader()), 1);

    const std::string aScript = "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf import text, teletype\n"
                                "doc = load(sys.argv[1])\n"
                                "for p in doc.body.getElementsByType(text.P):\n"
                                "    print(teletype.extractText(p))\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_NE(aOut.find("Fruit list\n"), std::string::npos) << aOut;
    EXPECT_NE(aOut.find("Label\n"), std::string::npos) << aOut;

    openDesigner(m_xReport);
    run(FEATURE_EXECUTE_REPORT);
    ASSERT_FALSE(m_xController->getLastReportURL().isEmpty());
    const std::string aOutput = systemPath(m_xController->getLastReportURL());
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aOutput}, &aOut), 0) << aOut;
    // The report header, a label per row, the empty report footer.
    EXPECT_EQ(aOut, "Fruit list\nLabel\nLabel\n\n");
}

TEST_F(ReportDesignerTest, CopiedObjectsPasteIntoTheirSectionsAndOneIntoTheMarkedSection)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    ASSERT_NE(str(xDetail->getName()), str(xHeader->getName()));
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    orv::Reference<report::XFixedText>(xLabel, orv::QUERY_THROW)->setLabel(u"Amount");
    run(FEATURE_HFIXED_LINE);
    drag(sectionWindow(xHeader), 100, 10, 180, 10);
    EXPECT_FALSE(m_xController->GetState(FEATURE_PASTE).bEnabled);

    // From two sections: each entry back into the section of its name.
    run(FEATURE_SELECT_ALL);
    EXPECT_TRUE(m_xController->GetState(FEATURE_COPY).bEnabled);
    run(FEATURE_COPY);
    EXPECT_TRUE(m_xController->GetState(FEATURE_PASTE).bEnabled);
    run(FEATURE_PASTE);
    ASSERT_EQ(countOf(xDetail), 2);
    ASSERT_EQ(countOf(xHeader), 2);
    const auto xCopy = componentAt(xDetail, 1);
    EXPECT_NE(xCopy, xLabel);
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(xCopy, orv::QUERY_THROW)->getLabel()),
              "Amount");
    // Right below the original, which it would cover.
    EXPECT_EQ(xCopy->getPositionX(), xLabel->getPositionX());
    EXPECT_EQ(xCopy->getPositionY(), xLabel->getPositionY() + 500);
    EXPECT_EQ(xCopy->getWidth(), 3000);
    const auto xLineCopy = componentAt(xHeader, 1);
    EXPECT_TRUE(orv::Reference<report::XFixedLine>(xLineCopy, orv::QUERY).is());
    EXPECT_EQ(xLineCopy->getWidth(), 2116);
    EXPECT_EQ(views().markedComponents().size(), 2u);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 1);
    EXPECT_EQ(countOf(xHeader), 1);

    // Cut from one section, pasted into the marked one, whatever its name.
    run(FEATURE_SELECT_ALL);
    views().unmarkAllExcept(&sectionWindow(xDetail));
    run(FEATURE_CUT);
    EXPECT_EQ(countOf(xDetail), 0);
    views().setMarkedSection(&sectionWindow(xHeader));
    run(FEATURE_PASTE);
    ASSERT_EQ(countOf(xHeader), 2);
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(componentAt(xHeader, 1), orv::QUERY_THROW)
                      ->getLabel()),
              "Amount");
}

TEST_F(ReportDesignerTest, TheGridAndTheRulerToggleWithTheirCommands)
{
    openDesigner(m_xReport);
    for (const ReportFeature eCommand : {FEATURE_GRID_VISIBLE, FEATURE_SHOW_RULER})
    {
        SCOPED_TRACE(int(eCommand));
        EXPECT_EQ(m_xController->GetState(eCommand).bChecked, std::optional<bool>(true));
        run(eCommand);
        EXPECT_EQ(m_xController->GetState(eCommand).bChecked, std::optional<bool>(false));
    }
    EXPECT_FALSE(m_xController->getDesignView()->isGridVisible());
    EXPECT_FALSE(m_xController->isModified()); // the view's settings are no edit
}

// While a label is dragged, help lines run along its outline's edges across the whole
// section (into the margin, far below the label); switched off, the drag shows the outline
// only.
TEST_F(ReportDesignerTest, HelpLinesFollowADraggedLabelAcrossItsSectionWhileSwitchedOn)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    OReportSection& rDetail = sectionWindow(xDetail);
    const Color aStripe(0x90, 0xB0, 0xE0);
    for (const bool bOn : {true, false})
    {
        SCOPED_TRACE(bOn);
        EXPECT_EQ(m_xController->GetState(FEATURE_HELPLINES_MOVE).bChecked,
                  std::optional<bool>(bOn));
        // Pressed in the label and moved 40 px right and 10 px down: the outline's top left
        // is at (240, 30).
        press(rDetail, 210, 25);
        rDetail.MouseMove(MouseEvent(Point(250, 35), 0, 0, MOUSE_LEFT));
        Bitmap aShown = RenderWindow(rDetail);
        {
            BitmapReadAccess aPixels(aShown);
            ASSERT_GT(aPixels.Height(), 100);
            EXPECT_EQ(Color(aPixels.GetColor(30, 20)) == aStripe, bOn) << "the top edge's line";
            EXPECT_EQ(Color(aPixels.GetColor(100, 240)) == aStripe, bOn) << "the left edge's line";
            EXPECT_NE(Color(aPixels.GetColor(100, 20)), aStripe) << "nothing between the lines";
        }
        rDetail.MouseButtonUp(MouseEvent(Point(250, 35), 1, 0, MOUSE_LEFT));
        run(FEATURE_UNDO);
        ASSERT_EQ(xLabel->getPositionX(), 5291);
        run(FEATURE_HELPLINES_MOVE);
    }
}

/** A drag of a section's band by nBy pixels, pressed nGrab pixels inside it; the band follows
    the mouse, so each position is given in its place at the time. */
void dragBand(OSectionSplitter& rBand, long nGrab, long nBy)
{
    const long nFrom = rBand.GetPosPixel().Y() + nGrab;
    const auto at = [&](long nY, sal_uInt16 nClicks)
    { return MouseEvent(Point(40, nY - rBand.GetPosPixel().Y()), nClicks, 0, MOUSE_LEFT); };
    rBand.MouseButtonDown(at(nFrom, 1));
    rBand.MouseMove(at(nFrom + nBy / 2, 0));
    rBand.MouseMove(at(nFrom + nBy, 0));
    rBand.MouseButtonUp(at(nFrom + nBy, 1));
}

void clickAt(Window& rWindow, const Point& rPixel)
{
    rWindow.MouseButtonDown(MouseEvent(rPixel, 1, 0, MOUSE_LEFT));
    rWindow.MouseButtonUp(MouseEvent(rPixel, 1, 0, MOUSE_LEFT));
}

// The marker's button shows the theme's arrow for its state; its title comes as a tip.
TEST_F(ReportDesignerTest, AStartMarkerShowsItsStateByItsArrowAndItsTitleAsATip)
{
    openDesigner(m_xReport);
    OStartMarker& rMarker = views().getSectionWindow(m_xReport->getDetail())->getStartMarker();
    const Image aExpanded = OStartMarker::collapseImage(false);
    const Image aCollapsed = OStartMarker::collapseImage(true);
    ASSERT_TRUE(!!aExpanded && !!aCollapsed)
        << "no pan-down and pan-end icons: apt-get install adwaita-icon-theme";
    EXPECT_NE(aExpanded, aCollapsed);
    EXPECT_EQ(rMarker.collapseButtonRect().GetSize(), aExpanded.GetSizePixel());

    // The ruler's "0" is whole below the section's top.
    {
        Bitmap aRuler = RenderWindow(rMarker.getRuler());
        BitmapReadAccess aPixels(aRuler);
        const long nCm = long(views().geometry().pixelsPerCentimetre());
        const auto darkRow = [&](long y)
        {
            for (long x = 0; x < aPixels.Width(); ++x)
                if (Color(aPixels.GetColor(y, x)).GetLuminance() < 128)
                    return true;
            return false;
        };
        // The first run of dark rows from the top: the 0's glyph.
        long nTop = 0;
        while (nTop < nCm / 2 && !darkRow(nTop))
            ++nTop;
        long nBottom = nTop;
        while (nBottom < nCm / 2 && darkRow(nBottom))
            ++nBottom;
        ASSERT_GT(nCm, 30);
        EXPECT_GT(nTop, 0) << "the 0 runs into the ruler's top";
        EXPECT_GE(nBottom - nTop, 5) << "the 0 is cut";
    }

    clickAt(rMarker, rMarker.collapseButtonRect().Center());
    ASSERT_TRUE(rMarker.isCollapsed());
    EXPECT_EQ(rMarker.collapseButtonRect().GetSize(), aCollapsed.GetSizePixel());

    const Point aAt = rMarker.OutputToScreenPixel(Point(30, 5));
    struct Case
    {
        const char* what;
        sal_uInt16 nMode;
        const char16_t* pTitle;
        bool bShown, bBalloon;
    };
    const Case aCases[] = {
        {"quick help", HELPMODE_QUICK, u"Detail", true, false},
        {"balloon help", HELPMODE_BALLOON, u"Detail", true, true},
        {"no title", HELPMODE_QUICK, u"", false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        Help::ImplResetForTest();
        Help::EnableBalloonHelp();
        rMarker.setTitle(c.pTitle);
        rMarker.RequestHelp(HelpEvent(aAt, c.nMode));
        ASSERT_EQ(Help::GetShown().size(), c.bShown ? 1u : 0u);
        if (!c.bShown)
            continue;
        EXPECT_EQ(Help::GetShown()[0].aText, OUString(c.pTitle));
        EXPECT_EQ(Help::GetShown()[0].bBalloon, c.bBalloon);
    }
    Help::ImplResetForTest();
}

// The band below a section sets its height (one undo step, never above its lowest object)
// and the sections below follow; the marker's button collapses the section to its bar, which
// a rebuild of the stack keeps. The ruler beside a section measures it, the end marker closes
// it at the report's right edge.
TEST_F(ReportDesignerTest, ASectionsBandSetsItsHeightAndItsMarkerCollapsesIt)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    OSectionWindow* pDetail = views().getSectionWindow(xDetail);
    OSectionWindow* pFooter = views().getSectionWindow(m_xReport->getPageFooter());
    ASSERT_TRUE(pDetail && pFooter);
    const SectionGeometry& rGeo = views().geometry();
    const sal_Int32 nHeight = xDetail->getHeight();
    const long nPixels = rGeo.toPixel(nHeight);
    const long nFooterTop = pFooter->GetPosPixel().Y();
    OSectionSplitter& rBand = pDetail->getSplitter();
    ASSERT_TRUE(rBand.IsVisible());
    EXPECT_EQ(rBand.GetPosPixel().Y(), nPixels);

    QfxUndoManager& rUndo = m_xController->getDesignUndoManager();
    const sal_uInt16 nActions = rUndo.GetUndoActionCount();
    dragBand(rBand, 3, 40);
    EXPECT_EQ(xDetail->getHeight(), rGeo.toLogic(nPixels + 40));
    EXPECT_EQ(rUndo.GetUndoActionCount(), nActions + 1);
    EXPECT_EQ(str(rUndo.GetUndoActionComment()), "Change height");
    EXPECT_EQ(pFooter->GetPosPixel().Y(), nFooterTop + 40);
    EXPECT_EQ(rBand.GetPosPixel().Y(), nPixels + 40);
    EXPECT_EQ(pDetail->getReportSection().GetSizePixel().Height(), nPixels + 40);
    run(FEATURE_UNDO);
    EXPECT_EQ(xDetail->getHeight(), nHeight);
    EXPECT_EQ(pFooter->GetPosPixel().Y(), nFooterTop);
    // A press and a release in place change nothing.
    dragBand(rBand, 3, 0);
    EXPECT_EQ(xDetail->getHeight(), nHeight);
    EXPECT_EQ(rUndo.GetUndoActionCount(), nActions);

    // Dragged up past a label, the section ends at the label's bottom.
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 20);
    dragBand(rBand, 2, -nPixels - 50);
    EXPECT_EQ(xDetail->getHeight(), xLabel->getPositionY() + xLabel->getHeight());
    run(FEATURE_UNDO);
    EXPECT_EQ(xDetail->getHeight(), nHeight);
    // Out of editing the band changes nothing.
    run(FEATURE_EDIT_DOC);
    dragBand(rBand, 3, 40);
    EXPECT_EQ(xDetail->getHeight(), nHeight);
    EXPECT_EQ(rBand.GetPosPixel().Y(), nPixels);
    run(FEATURE_EDIT_DOC);

    // The ruler stands at the marker's right over the section's height, in centimetres.
    OStartMarker& rMarker = pDetail->getStartMarker();
    const Ruler& rRuler = rMarker.getRuler();
    EXPECT_TRUE(rRuler.IsVisible());
    EXPECT_EQ(rRuler.GetPosPixel(),
              Point(OSectionWindow::MARKER_WIDTH - Ruler::RULER_THICKNESS, 0));
    EXPECT_EQ(rRuler.GetSizePixel().Height(), nPixels);
    EXPECT_EQ(rRuler.GetPageWidth(), nPixels);
    EXPECT_NEAR(rRuler.GetPixelsPerCm(), 37.8, 0.01);
    run(FEATURE_SHOW_RULER);
    EXPECT_FALSE(rRuler.IsVisible());
    run(FEATURE_SHOW_RULER);
    EXPECT_TRUE(rRuler.IsVisible());
    // The end marker right of the page, and a click on it makes its section the marked one.
    OEndMarker& rEnd = pDetail->getEndMarker();
    EXPECT_TRUE(rEnd.IsVisible());
    EXPECT_EQ(rEnd.GetPosPixel().X(),
              OSectionWindow::MARKER_WIDTH + rGeo.toPixel(views().pageWidth()));
    EXPECT_EQ(rEnd.GetSizePixel().Width(), OSectionWindow::END_MARKER_WIDTH);
    clickAt(rEnd, Point(4, 4));
    EXPECT_EQ(views().getMarkedSection(), &pDetail->getReportSection());

    // A click beside the button marks the section and leaves it as it is.
    clickAt(rMarker, Point(60, 40));
    EXPECT_FALSE(rMarker.isCollapsed());
    clickAt(rMarker, rMarker.collapseButtonRect().Center());
    ASSERT_TRUE(rMarker.isCollapsed());
    const long nBar = rMarker.minimumHeight() + OSectionWindow::SPLITTER_HEIGHT;
    EXPECT_EQ(pDetail->GetSizePixel().Height(), nBar);
    EXPECT_EQ(rMarker.GetSizePixel().Width(), pDetail->GetSizePixel().Width());
    for (const Window* p : {static_cast<const Window*>(&pDetail->getReportSection()),
                            static_cast<const Window*>(&rBand), static_cast<const Window*>(&rEnd),
                            static_cast<const Window*>(&rRuler)})
        EXPECT_FALSE(p->IsVisible());
    EXPECT_EQ(pFooter->GetPosPixel().Y(), pDetail->GetPosPixel().Y() + nBar);
    // What is dragged below the collapsed section's bar lands in the section shown there.
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    OSectionWindow* pHeader = views().getSectionWindow(xHeader);
    const auto xMoved = clickLabelInto(xHeader, 200, 10);
    const long nToFooter = pFooter->GetPosPixel().Y() - pHeader->GetPosPixel().Y();
    drag(pHeader->getReportSection(), 210, 15, 210, nToFooter + 15);
    EXPECT_EQ(xMoved->getSection(), m_xReport->getPageFooter());
    EXPECT_EQ(countOf(xDetail), 1) << "a collapsed section took it";
    // Each section keeps its own state, also when the stack is built again.
    run(FEATURE_REPORT_HEADER_FOOTER);
    ASSERT_EQ(views().getSectionWindow(xDetail), pDetail);
    EXPECT_TRUE(rMarker.isCollapsed());
    EXPECT_FALSE(
        views().getSectionWindow(m_xReport->getReportHeader())->getStartMarker().isCollapsed());
    EXPECT_EQ(pDetail->GetSizePixel().Height(), nBar);
    clickAt(rMarker, rMarker.collapseButtonRect().Center());
    EXPECT_FALSE(rMarker.isCollapsed());
    EXPECT_TRUE(pDetail->getReportSection().IsVisible());
    EXPECT_TRUE(rRuler.IsVisible());
    EXPECT_EQ(pDetail->GetSizePixel().Height(), nPixels + OSectionWindow::SPLITTER_HEIGHT);

    // Zoomed, the ruler and the band follow the scale.
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(200)))});
    EXPECT_NEAR(rRuler.GetPixelsPerCm(), 75.6, 0.01);
    dragBand(pDetail->getSplitter(), 3, 40);
    EXPECT_EQ(xDetail->getHeight(),
              views().geometry().toLogic(views().geometry().toPixel(nHeight) + 40));
}

TEST_F(ReportDesignerTest, ZoomedTheMouseStillPlacesInHundredthsOfAMillimetre)
{
    openDesigner(m_xReport);
    run(FEATURE_ZOOM_SLIDER, {arg(u"ZoomSlider", orv::Any(sal_Int16(200)))});
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(sal_Int16(200)));
    // Twice the pixels of the same place at 100 %.
    const auto xLabel = clickLabelInto(m_xReport->getDetail(), 400, 40);
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    EXPECT_EQ(xLabel->getPositionY(), 529);
    // The detail's 3 cm: 226.8 px at 200 %.
    EXPECT_EQ(sectionWindow(m_xReport->getDetail()).GetOutputSizePixel().Height(), 227);
    struct Case
    {
        ReportFeature eCommand;
        const char16_t* pName;
        sal_Int16 nAsked, nZoom;
    };
    const Case aCases[] = {{FEATURE_ZOOM, u"Zoom", 1000, 600},
                           {FEATURE_ZOOM, u"Zoom", 5, 20},
                           {FEATURE_ZOOM, u"ZoomSlider", 75, 20}, // the wrong name: nothing
                           {FEATURE_ZOOM_SLIDER, u"ZoomSlider", 75, 75}};
    for (const Case& c : aCases)
    {
        run(c.eCommand, {arg(c.pName, orv::Any(c.nAsked))});
        EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM_SLIDER).aValue, orv::Any(c.nZoom));
        // The status bar's zoom field shows it.
        EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).sTitle,
                  std::optional<OUString>(OUString::number(c.nZoom) + u"%"));
    }
}

TEST_F(ReportDesignerTest, AModifiedReportAsksBeforeItsWindowCloses)
{
    openDesigner(m_xReport);
    EXPECT_TRUE(m_xController->suspend(true)); // nothing changed: no question
    EXPECT_TRUE(ModalScript::GetShown().empty());
    clickLabelInto(m_xReport->getDetail(), 200, 20);
    ASSERT_TRUE(m_xController->isModified());
    struct Case
    {
        short nAnswer;
        bool bMayClose, bModifiedAfter;
    };
    const Case aCases[] = {{RET_CANCEL, false, true}, {RET_NO, true, true}, {RET_YES, true, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nAnswer);
        ModalScript::PushAnswer(c.nAnswer);
        EXPECT_EQ(m_xController->suspend(true), c.bMayClose);
        EXPECT_EQ(m_xController->isModified(), c.bModifiedAfter);
    }
    ASSERT_EQ(ModalScript::GetShown().size(), 3u);
    EXPECT_NE(str(ModalScript::GetShown().front().aMessage).find("save"), std::string::npos);
}

// A report whose data source is gone opens all the same, says why, designs, and refuses to
// run with a message instead of a crash.
TEST_F(ReportDesignerTest, AReportWhoseDataSourceIsGoneIsDesignedUnconnected)
{
    m_xReport->setDataSourceName(fileUrl(m_aDir + "/gone.odb"));
    ModalScript::PushAnswer(RET_OK);
    openDesigner(m_xReport, true);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_NE(str(ModalScript::GetShown()[0].aMessage).find("could not be connected"),
              std::string::npos)
        << str(ModalScript::GetShown()[0].aMessage);
    EXPECT_FALSE(m_xController->isConnected());
    const auto xLabel = clickLabelInto(m_xReport->getDetail(), 200, 20);
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    ModalScript::PushAnswer(RET_OK);
    run(FEATURE_EXECUTE_REPORT);
    EXPECT_TRUE(m_xController->getLastReportURL().isEmpty());
    ASSERT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_NE(str(ModalScript::GetShown()[1].aMessage).find("could not be executed"),
              std::string::npos);
}

// The script that prints the paragraphs python3-odf reads in a document's body, tabs as "|".
constexpr const char* BODY_SCRIPT = "import sys\n"
                                    "from odf.opendocument import load\n"
                                    "from odf import text, teletype\n"
                                    "doc = load(sys.argv[1])\n"
                                    "for p in doc.body.getElementsByType(text.P):\n"
                                    "    print(teletype.extractText(p).replace('\\t', '|'))\n";

TEST_F(ReportDesignerTest, FieldsOfTheReportsDataComeAsLabelAndFieldPairsAndRun)
{
    openDesigner(m_xReport);
    const auto column = [](const char16_t* pName)
    {
        return arg(u"Column", orv::Any(orv::Sequence<beans::PropertyValue>{
                                  arg(u"ColumnName", orv::Any(OUString(pName)))}));
    };
    // A column the table no longer has is left out.
    run(FEATURE_ADD_CONTROL_PAIR, {column(u"NAME"), column(u"GONE"), column(u"QTY")});
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    ASSERT_EQ(countOf(xDetail), 4);
    struct Case
    {
        const char* pService;
        const char* pText; // label or data field
        sal_Int32 nX, nY;
    };
    const Case aCases[] = {
        {"com.tav.quor.report.FixedText", "NAME", 2000, 0},
        {"com.tav.quor.report.FormattedField", "field:[NAME]", 5000, 0},
        {"com.tav.quor.report.FixedText", "QTY", 2000, 500},
        {"com.tav.quor.report.FormattedField", "field:[QTY]", 5000, 500},
    };
    for (sal_Int32 i = 0; i < 4; ++i)
    {
        const Case& c = aCases[i];
        SCOPED_TRACE(c.pText);
        const auto x = componentAt(xDetail, i);
        EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(x, orv::QUERY_THROW)
                        ->supportsService(OUString::createFromAscii(c.pService)));
        const orv::Reference<report::XFixedText> xText(x, orv::QUERY);
        const orv::Reference<report::XReportControlModel> xField(x, orv::QUERY);
        EXPECT_EQ(xText.is() ? str(xText->getLabel()) : str(xField->getDataField()), c.pText);
        EXPECT_EQ(x->getPositionX(), c.nX);
        EXPECT_EQ(x->getPositionY(), c.nY);
    }
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 0);
    run(FEATURE_REDO);
    EXPECT_EQ(countOf(xDetail), 4);

    run(FEATURE_EXECUTE_REPORT);
    ASSERT_FALSE(m_xController->getLastReportURL().isEmpty());
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", BODY_SCRIPT,
                             systemPath(m_xController->getLastReportURL())},
                            &aOut),
              0)
        << "python3-odf (apt-get install python3-odf) could not read the output: " << aOut;
    // One paragraph per record, its controls in order.
    EXPECT_EQ(aOut, "NAME|pear|QTY|3\nNAME|apple|QTY|5\n");
}

std::vector<std::string> sectionTitles(OViewsWindow& rViews)
{
    std::vector<std::string> aTitles;
    for (size_t i = 0; i < rViews.getSectionCount(); ++i)
        aTitles.push_back(str(rViews.getSectionWindow(i)->getStartMarker().getTitle()));
    return aTitles;
}

TEST_F(ReportDesignerTest, GroupsComeAndGoWithTheirSectionsInOneUndoStepEach)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
    const auto group = [&](const char16_t* pExpression)
    {
        orv::Reference<report::XGroup> x = xGroups->createGroup();
        x->setExpression(pExpression);
        return x;
    };
    const auto xName = group(u"NAME"), xQty = group(u"QTY");
    run(FEATURE_GROUP_APPEND, {arg(u"Group", orv::Any(xName))});
    run(FEATURE_GROUP_APPEND,
        {arg(u"Group", orv::Any(xQty)), arg(u"PositionY", orv::Any(sal_Int32(0)))});
    ASSERT_EQ(xGroups->getCount(), 2);
    EXPECT_EQ(orv::Reference<report::XGroup>(xGroups->getByIndex(0), orv::QUERY), xQty);
    run(FEATURE_GROUP_HEADER, {arg(u"Group", orv::Any(xName)), arg(u"HeaderOn", orv::Any(true))});
    run(FEATURE_GROUP_FOOTER, {arg(u"Group", orv::Any(xQty)), arg(u"FooterOn", orv::Any(true))});
    EXPECT_EQ(sectionTitles(views()),
              (std::vector<std::string>{"Group Header NAME", "Detail", "Group Footer QTY"}));
    // A label in the group's header goes with it and comes back with it.
    const auto xLabel = clickLabelInto(xName->getHeader(), 150, 10);
    run(FEATURE_GROUP_HEADER, {arg(u"Group", orv::Any(xName)), arg(u"HeaderOn", orv::Any(false))});
    EXPECT_FALSE(xName->getHeaderOn());
    EXPECT_EQ(sectionTitles(views()), (std::vector<std::string>{"Detail", "Group Footer QTY"}));
    run(FEATURE_UNDO);
    ASSERT_TRUE(xName->getHeaderOn());
    ASSERT_EQ(countOf(xName->getHeader()), 1);
    EXPECT_EQ(componentAt(xName->getHeader(), 0)->getPositionX(), xLabel->getPositionX());

    // A group that is not in the report is not removed, and no undo step is recorded.
    const sal_uInt16 nSteps = m_xController->getUndoMgr().GetUndoActionCount();
    run(FEATURE_GROUP_REMOVE, {arg(u"Group", orv::Any(group(u"OTHER")))});
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), nSteps);
    EXPECT_EQ(xGroups->getCount(), 2);
    run(FEATURE_GROUP_REMOVE, {arg(u"Group", orv::Any(xQty))});
    EXPECT_EQ(xGroups->getCount(), 1);
    EXPECT_EQ(sectionTitles(views()), (std::vector<std::string>{"Group Header NAME", "Detail"}));
    run(FEATURE_UNDO);
    ASSERT_EQ(xGroups->getCount(), 2);
    EXPECT_EQ(orv::Reference<report::XGroup>(xGroups->getByIndex(0), orv::QUERY), xQty);
    // Every step back: no group at all.
    while (m_xController->getUndoMgr().GetUndoActionCount() > 0)
        run(FEATURE_UNDO);
    EXPECT_EQ(xGroups->getCount(), 0);
    EXPECT_EQ(sectionTitles(views()), (std::vector<std::string>{"Detail"}));
}

// The database front end's report designer launcher opens the report in a top frame of its
// own through the office's frame loader, and the designer there serves its commands (without
// a connection: the launcher is given none).
TEST_F(ReportDesignerTest, TheLauncherOpensTheDesignerInAFrameOfItsOwn)
{
    dared::ReportDesigner aLauncher(m_xORB, nullptr, nullptr);
    const orv::Reference<lang::XComponent> xOpened = aLauncher.openNamedObject(
        orv::Any(), OUString(),
        {arg(u"Model", orv::Any(orv::Reference<frame::XModel>(m_xReport, orv::QUERY)))});
    ASSERT_TRUE(xOpened.is()) << str(aLauncher.lastFailure());
    const orv::Reference<frame::XFrame> xFrame(xOpened, orv::QUERY_THROW);
    const orv::Reference<frame::XController> xController = xFrame->getController();
    ASSERT_TRUE(xController.is());
    EXPECT_EQ(str(orv::Reference<lang::XServiceInfo>(xController, orv::QUERY_THROW)
                      ->getImplementationName()),
              "com.tav.quor.report.comp.ReportDesign");
    EXPECT_EQ(xController->getModel(), orv::Reference<frame::XModel>(m_xReport, orv::QUERY));
    com::tav::quor::util::URL aURL;
    aURL.Complete = u".orv:PageHeaderFooter";
    const orv::Reference<frame::XDispatch> xDispatch =
        orv::Reference<frame::XDispatchProvider>(xController, orv::QUERY_THROW)
            ->queryDispatch(aURL, OUString(), 0);
    ASSERT_TRUE(xDispatch.is());
    try
    {
        xDispatch->dispatch(aURL, {});
    }
    catch (const orv::Exception& e)
    {
        FAIL() << "dispatch: " << str(e.Message);
    }
    EXPECT_TRUE(m_xReport->getPageHeaderOn());
    xOpened->dispose();
}

// Sections switched through the report's own interfaces (another program, a filter) show and
// go in the design view all the same.
TEST_F(ReportDesignerTest, TheSectionWindowsFollowTheReportWhoeverChangesIt)
{
    openDesigner(m_xReport);
    m_xReport->setReportHeaderOn(true);
    m_xReport->setPageFooterOn(true);
    EXPECT_EQ(sectionTitles(views()),
              (std::vector<std::string>{"Report Header", "Detail", "Page Footer"}));
    const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
    const orv::Reference<report::XGroup> xGroup = xGroups->createGroup();
    xGroup->setExpression(u"NAME");
    orv::Reference<container::XIndexContainer>(xGroups, orv::QUERY_THROW)
        ->insertByIndex(0, orv::Any(xGroup));
    xGroup->setFooterOn(true);
    EXPECT_EQ(
        sectionTitles(views()),
        (std::vector<std::string>{"Report Header", "Detail", "Group Footer NAME", "Page Footer"}));
    xGroup->setExpression(u"QTY");
    EXPECT_EQ(
        sectionTitles(views()),
        (std::vector<std::string>{"Report Header", "Detail", "Group Footer QTY", "Page Footer"}));
    // A height set from outside moves the sections below.
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    OSectionWindow* pFooter = views().getSectionWindow(m_xReport->getPageFooter());
    const long nFooterTop = pFooter->GetPosPixel().Y();
    const long nDetail = views().geometry().toPixel(xDetail->getHeight());
    xDetail->setHeight(xDetail->getHeight() + 2000);
    EXPECT_EQ(pFooter->GetPosPixel().Y(),
              nFooterTop + views().geometry().toPixel(xDetail->getHeight()) - nDetail);
    orv::Reference<container::XIndexContainer>(xGroups, orv::QUERY_THROW)->removeByIndex(0);
    m_xReport->setReportHeaderOn(false);
    EXPECT_EQ(sectionTitles(views()), (std::vector<std::string>{"Detail", "Page Footer"}));
}

// A saved report keeps one control per place, so the designer never puts one over another:
// an insertion goes below what it would cover, and a move onto a control is refused.
TEST_F(ReportDesignerTest, ControlsAreNeverPlacedOverEachOther)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xFirst = clickLabelInto(xDetail, 200, 20);
    const auto xSecond = clickLabelInto(xDetail, 220, 25);
    EXPECT_EQ(xSecond->getPositionX(), 5820);
    EXPECT_EQ(xSecond->getPositionY(), 529 + 500);
    // The second (marked) dragged up onto the first: nothing moves, no undo step.
    const sal_uInt16 nSteps = m_xController->getUndoMgr().GetUndoActionCount();
    drag(sectionWindow(xDetail), 230, 45, 230, 30);
    EXPECT_EQ(xSecond->getPositionY(), 1029);
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), nSteps);
    // Beside it, it goes.
    drag(sectionWindow(xDetail), 230, 45, 430, 30);
    EXPECT_EQ(xSecond->getPositionX(), 5820 + 5291);
    EXPECT_EQ(xSecond->getPositionY(), 1029 - 396);
    // Aligned left, the two would lie on each other: the second stops at the first.
    run(FEATURE_SELECT_ALL);
    run(FEATURE_ALIGN_LEFT);
    EXPECT_EQ(xSecond->getPositionX(), 5291 + 3000);
    EXPECT_EQ(xFirst->getPositionX(), 5291);

    const std::string aPath = save("two.lrp");
    closeDesigner();
    reopen(aPath);
    EXPECT_EQ(countOf(m_xReport->getDetail()), 2);
}

// An alignment moves each marked object as far as it can: one that would pass or land on
// another control of its section stops just short of it, and the others still move.
TEST_F(ReportDesignerTest, AnAlignedObjectStopsAtWhatLiesInItsWay)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    // Three labels of 3 cm by 0.5 cm: two in one row with a gap, one below the first.
    const auto xLeft = clickLabelInto(xDetail, 100, 10);
    const auto xRight = clickLabelInto(xDetail, 400, 10);
    const auto xBelow = clickLabelInto(xDetail, 300, 60);
    const sal_Int32 nLeftX = xLeft->getPositionX(), nRightX = xRight->getPositionX();
    const sal_Int32 nBelowX = xBelow->getPositionX(), nBelowY = xBelow->getPositionY();
    const struct
    {
        const char* what;
        std::vector<orv::Reference<report::XReportComponent>> aMarked;
        ReportFeature eCommand;
        sal_Int32 nRightXAfter, nBelowXAfter, nBelowYAfter;
    } aCases[] = {
        {"left: the row's second stops at the first, the one below goes all the way",
         {xRight, xBelow, xLeft},
         FEATURE_ALIGN_LEFT,
         nLeftX + 3000,
         nLeftX,
         nBelowY},
        {"top: the one below stops under the row",
         {xBelow, xRight},
         FEATURE_ALIGN_UP,
         nRightX,
         nBelowX,
         xRight->getPositionY() + 500},
        {"to the margin: an unmarked control in the way stops it too",
         {xRight, xBelow},
         FEATURE_SECTION_ALIGN_LEFT,
         nLeftX + 3000,
         views().leftMargin(),
         nBelowY},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        views().markComponents(c.aMarked);
        run(c.eCommand);
        EXPECT_EQ(xRight->getPositionX(), c.nRightXAfter);
        EXPECT_EQ(xBelow->getPositionX(), c.nBelowXAfter);
        EXPECT_EQ(xBelow->getPositionY(), c.nBelowYAfter);
        EXPECT_EQ(xLeft->getPositionX(), nLeftX);
        run(FEATURE_UNDO);
        EXPECT_EQ(xRight->getPositionX(), nRightX);
        EXPECT_EQ(xBelow->getPositionY(), nBelowY);
    }
}

TEST(ReportCommandTable, HoldsEveryCommandOnceWithItsIdAndGroup)
{
    const std::vector<CommandRow>& rRows = reportCommandTable();
    ASSERT_EQ(rRows.size(), 222u);
    std::set<std::string> aURLs;
    std::set<sal_Int16> aGroups;
    size_t nInsert = 0;
    for (const CommandRow& r : rRows)
    {
        aURLs.insert(r.aURL);
        if (r.nGroup != GROUP_INTERNAL)
            aGroups.insert(r.nGroup);
        nInsert += r.nGroup == GROUP_INSERT;
    }
    EXPECT_EQ(aURLs.size(), 222u);
    EXPECT_EQ(aGroups, (std::set<sal_Int16>{1, 2, 3, 4, 9, 10, 25}));
    EXPECT_EQ(nInsert, 129u);
    const auto find = [&](const char* pURL)
    {
        return std::find_if(rRows.begin(), rRows.end(),
                            [&](const CommandRow& r) { return r.aURL == pURL; });
    };
    struct Case
    {
        const char* pURL;
        sal_uInt16 nId;
        size_t nPosition; // in the table, from 1
    };
    const Case aCases[] = {
        {".orv:TextDocument", 12591, 1},
        {".orv:BasicShapes", 11047, 82},
        {".orv:BasicShapes.rectangle", 12478, 83},
        {".orv:SymbolShapes", 11048, 105},
        {".orv:StarShapes.bang", 12544, 150},
        {".orv:CalloutShapes.line-callout-3", 12590, 196},
        {".orv:StarShapes", 11052, 200},
        {".orv:DBBackgroundColor", 10489, 206},
        {".orv:SelectAllEdits", 12614, 222},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pURL);
        const auto it = find(c.pURL);
        ASSERT_NE(it, rRows.end());
        EXPECT_EQ(it->nFeatureId, c.nId);
        EXPECT_EQ(size_t(it - rRows.begin()) + 1, c.nPosition);
    }
}
// The field list, the sorting and grouping window and the property browser, as the View
// menu's commands open them, driven by the events a person's keys and clicks give them.
TEST_F(ReportDesignerTest, TheFloatingWindowsInsertAFieldAddAGroupAndEditALabel)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    run(FEATURE_ADD_FIELD);
    OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
    ASSERT_NE(pFields, nullptr);
    EXPECT_TRUE(pFields->IsVisible());
    EXPECT_EQ(m_xController->GetState(FEATURE_ADD_FIELD).bChecked, std::optional<bool>(true));
    ListBox& rList = pFields->getListBox();
    ASSERT_EQ(rList.GetEntryCount(), 2);
    EXPECT_EQ(str(rList.GetEntry(0)), "NAME");
    EXPECT_EQ(str(rList.GetEntry(1)), "QTY");
    long nY = 0;
    while (nY < rList.GetSizePixel().Height() && rList.GetEntryPosAt(Point(5, nY)) != 1)
        ++nY;
    rList.MouseButtonDown(MouseEvent(Point(5, nY), 2, 0, MOUSE_LEFT));
    ASSERT_EQ(countOf(xDetail), 2);
    const orv::Reference<report::XReportControlModel> xField(componentAt(xDetail, 1),
                                                             orv::QUERY_THROW);
    EXPECT_EQ(str(xField->getDataField()), "field:[QTY]");

    run(FEATURE_SORTING_AND_GROUPING);
    OGroupsSortingDialog* pGroups = m_xController->getGroupsWindow();
    ASSERT_NE(pGroups, nullptr);
    pGroups->getExpression().SetText(u"NAME");
    pGroups->getExpression().KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
    ASSERT_EQ(xGroups->getCount(), 1);
    const orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(0), orv::QUERY_THROW);
    EXPECT_EQ(str(xGroup->getExpression()), "NAME");
    EXPECT_TRUE(xGroup->getHeaderOn());
    EXPECT_NE(views().getSectionWindow(xGroup->getHeader()), nullptr);
    // The footer through its list, then both undone: the footer, then the group.
    EXPECT_EQ(pGroups->getFooterList().GetSelectEntryPos(), 1);
    pGroups->getFooterList().SelectEntryPos(0);
    pGroups->getFooterList().Select();
    EXPECT_TRUE(xGroup->getFooterOn());
    run(FEATURE_UNDO);
    EXPECT_FALSE(xGroup->getFooterOn());
    run(FEATURE_UNDO);
    EXPECT_EQ(xGroups->getCount(), 0);

    const orv::Reference<report::XReportComponent> xLabel = componentAt(xDetail, 0);
    m_xController->select(orv::Any(xLabel));
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(pBrowser->getInspected(), orv::Reference<orv::XInterface>(xLabel));
    EXPECT_EQ(str(pBrowser->GetText()), "Properties: Label");
    ASSERT_FALSE(pBrowser->lineNames().empty());
    EXPECT_EQ(str(pBrowser->lineNames()[0]), "Label");
    auto* pText = dynamic_cast<Edit*>(pBrowser->lineEditor(u"Label"));
    ASSERT_NE(pText, nullptr);
    pText->SetText(u"Quantity");
    pText->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(str(orv::Reference<report::XFixedText>(xLabel, orv::QUERY_THROW)->getLabel()),
              "Quantity");
    // A position left of the section is refused and shown again as it was.
    auto* pX = dynamic_cast<Edit*>(pBrowser->lineEditor(u"PositionX"));
    ASSERT_NE(pX, nullptr);
    const OUString sX = pX->GetText();
    const sal_Int32 nX = xLabel->getPositionX();
    pX->SetText(u"-3000");
    pX->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(xLabel->getPositionX(), nX);
    EXPECT_EQ(str(pX->GetText()), str(sX));
    EXPECT_FALSE(pBrowser->getStatus().isEmpty());
    // A print condition the engine cannot read is refused with its reason; one that parses
    // is stored.
    auto* pCondition = dynamic_cast<Edit*>(pBrowser->lineEditor(u"ConditionalPrintExpression"));
    ASSERT_NE(pCondition, nullptr);
    const orv::Reference<beans::XPropertySet> xLabelSet(xLabel, orv::QUERY_THROW);
    const orv::Any aCondition = xLabelSet->getPropertyValue(u"ConditionalPrintExpression");
    pCondition->SetText(u"[QTY] >");
    pCondition->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(str(pBrowser->getStatus()).rfind("The formula cannot be read: ", 0), 0u)
        << str(pBrowser->getStatus());
    EXPECT_EQ(xLabelSet->getPropertyValue(u"ConditionalPrintExpression"), aCondition);
    pCondition->SetText(u"[QTY] > 3");
    pCondition->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(str(pBrowser->getStatus()), "");
    EXPECT_EQ(xLabelSet->getPropertyValue(u"ConditionalPrintExpression"),
              orv::Any(OUString(u"rpt:[QTY] > 3")));

    // The section's properties once the section alone is marked.
    m_xController->select(orv::Any(xDetail));
    followMarks();
    EXPECT_EQ(str(pBrowser->GetText()), "Properties: Section");
}
// With several controls marked the properties are those they have in common, a value shown
// where all have the same; a value set goes to all of them in one undo step.
// The property browser follows the marks once they have been still for the mark timer's
// timeout: a run of marks (a rubber band, Tab pressed again and again) rebuilds it once, for
// the last.
TEST_F(ReportDesignerTest, ThePropertyBrowserFollowsTheMarksOnceTheyAreStill)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xApple = clickLabelInto(xDetail, 200, 20);
    const auto xPear = clickLabelInto(xDetail, 200, 60);
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    using Shown = OPropBrw::Objects;
    const orv::Reference<orv::XInterface> xA(xApple, orv::QUERY), xP(xPear, orv::QUERY);
    views().markComponents({xApple});
    followMarks();
    ASSERT_EQ(pBrowser->getInspectedObjects(), Shown{xA});
    const sal_uInt32 nHalf = ODesignView::MARK_TIMEOUT_MS / 2 + 10;
    views().markComponents({xPear});
    Application::AdvanceTime(nHalf);
    EXPECT_EQ(pBrowser->getInspectedObjects(), Shown{xA});
    // Marked again before the timeout, the browser waits for this mark's timeout.
    views().markComponents({xApple, xPear});
    Application::AdvanceTime(nHalf);
    EXPECT_EQ(pBrowser->getInspectedObjects(), Shown{xA});
    Application::AdvanceTime(ODesignView::MARK_TIMEOUT_MS - nHalf);
    EXPECT_EQ(pBrowser->getInspectedObjects(), (Shown{xA, xP}));
    // A click in the section marks through the mouse the same way.
    views().MouseButtonDown(MouseEvent(Point(5, 600), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(pBrowser->getInspectedObjects(), (Shown{xA, xP}));
    followMarks();
    EXPECT_NE(pBrowser->getInspectedObjects(), (Shown{xA, xP}));
    // Hidden, the browser is left as it is when the marks change.
    run(FEATURE_CONTROL_PROPERTIES);
    const Shown aHidden = pBrowser->getInspectedObjects();
    views().markComponents({xPear});
    followMarks();
    EXPECT_EQ(pBrowser->getInspectedObjects(), aHidden);
}

TEST_F(ReportDesignerTest, ThePropertiesOfSeveralMarkedControlsAreSetOnAllInOneStep)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xApple = clickLabelInto(xDetail, 200, 20);
    const auto xPear = clickLabelInto(xDetail, 200, 60);
    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 400, 20, 400, 20);
    const auto xField = componentAt(xDetail, 2);
    const auto label = [](const orv::Reference<report::XReportComponent>& x)
    { return str(orv::Reference<report::XFixedText>(x, orv::QUERY_THROW)->getLabel()); };
    orv::Reference<report::XFixedText>(xApple, orv::QUERY_THROW)->setLabel(u"Apple");
    orv::Reference<report::XFixedText>(xPear, orv::QUERY_THROW)->setLabel(u"Pear");
    xPear->setWidth(4000);
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    const auto textOf = [&](const char16_t* pName)
    {
        Window* p = pBrowser->lineEditor(pName);
        return p ? str(p->GetText()) : std::string("(no line)");
    };
    struct Case
    {
        const char* what;
        std::vector<orv::Reference<report::XReportComponent>> aMarked;
        const char* pTitle;
        bool bLabelLine;
    };
    const Case aCases[] = {
        {"two labels", {xApple, xPear}, "Properties: Multiselection", true},
        {"a label and a field", {xApple, xField}, "Properties: Multiselection", false},
        {"one label", {xPear}, "Properties: Label", true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        views().markComponents(c.aMarked);
        followMarks();
        EXPECT_EQ(str(pBrowser->GetText()), c.pTitle);
        EXPECT_EQ(pBrowser->getInspectedObjects().size(), c.aMarked.size());
        EXPECT_EQ(pBrowser->lineEditor(u"Label") != nullptr, c.bLabelLine);
        ASSERT_NE(pBrowser->lineEditor(u"PositionX"), nullptr);
        // Every line is one the first marked object has too.
        views().markComponents({c.aMarked[0]});
        followMarks();
        const std::vector<OUString> aOwn = pBrowser->lineNames();
        views().markComponents(c.aMarked);
        followMarks();
        for (const OUString& r : pBrowser->lineNames())
            EXPECT_NE(std::find(aOwn.begin(), aOwn.end(), r), aOwn.end()) << str(r);
    }

    views().markComponents({xApple, xPear});
    followMarks();
    // The same place across, different texts and widths.
    EXPECT_EQ(textOf(u"Label"), "");
    EXPECT_EQ(textOf(u"Width"), "");
    EXPECT_NE(textOf(u"PositionX"), "");
    QfxUndoManager& rUndo = m_xController->getDesignUndoManager();
    const sal_uInt16 nActions = rUndo.GetUndoActionCount();
    auto* pText = dynamic_cast<Edit*>(pBrowser->lineEditor(u"Label"));
    ASSERT_NE(pText, nullptr);
    pText->SetText(u"Fruit");
    pText->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(label(xApple), "Fruit");
    EXPECT_EQ(label(xPear), "Fruit");
    EXPECT_EQ(textOf(u"Label"), "Fruit");
    EXPECT_EQ(rUndo.GetUndoActionCount(), nActions + 1);
    run(FEATURE_UNDO);
    EXPECT_EQ(label(xApple), "Apple");
    EXPECT_EQ(label(xPear), "Pear");
    run(FEATURE_REDO);
    EXPECT_EQ(label(xPear), "Fruit");
}

// The sorting window's keys on its rows: Ctrl+C copies a group, Ctrl+V inserts a copy with
// its functions, header, footer, their controls and shapes before the current row's group
// (at the end from the empty row), one undo step each; Ctrl+X removes it and it still
// pastes. The rows' context menu offers the same for the row.
TEST_F(ReportDesignerTest, TheSortingWindowCopiesAndPastesGroupsWithTheirSections)
{
    openDesigner(m_xReport);
    run(FEATURE_SORTING_AND_GROUPING);
    OGroupsSortingDialog* pGroups = m_xController->getGroupsWindow();
    ASSERT_NE(pGroups, nullptr);
    pGroups->getExpression().SetText(u"NAME");
    pGroups->getExpression().KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
    ASSERT_EQ(xGroups->getCount(), 1);
    const orv::Reference<report::XGroup> xOriginal(xGroups->getByIndex(0), orv::QUERY_THROW);
    xOriginal->setFooterOn(true);
    xOriginal->getHeader()->setHeight(1500);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"NAME"))),
                      arg(u"Section", orv::Any(xOriginal->getHeader()))}))});
    ASSERT_EQ(countOf(xOriginal->getHeader()), 2);
    const orv::Reference<report::XShape> xSmiley(
        orv::Reference<lang::XMultiServiceFactory>(m_xReport, orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.report.Shape"),
        orv::QUERY_THROW);
    xSmiley->setCustomShapeGeometry({beans::PropertyValue(u"Type", 0, orv::Any(OUString(u"smiley")),
                                                          beans::PropertyState_DIRECT_VALUE)});
    xSmiley->setPosition(com::tav::quor::awt::Point(14000, 0));
    xSmiley->setSize(com::tav::quor::awt::Size(1000, 1000));
    orv::Reference<drawing::XShapes>(xOriginal->getHeader(), orv::QUERY_THROW)->add(xSmiley);
    const orv::Reference<report::XFunctions> xFunctions =
        orv::Reference<report::XFunctionsSupplier>(xOriginal, orv::QUERY_THROW)->getFunctions();
    const orv::Reference<report::XFunction> xCounter = xFunctions->createFunction();
    xCounter->setName(u"CounterNAME");
    xCounter->setFormula(u"rpt:[CounterNAME] + 1");
    xFunctions->insertByIndex(0, orv::Any(xCounter));
    pGroups->refresh();

    auto key = [&](sal_uInt16 nRow, sal_uInt16 nKey)
    {
        pGroups->getRows().SelectEntryPos(nRow);
        pGroups->getRows().Select();
        pGroups->getRows().KeyInput(KeyEvent(0, KeyCode(nKey, KEY_MOD1)));
    };
    auto group = [&](sal_Int32 n)
    { return orv::Reference<report::XGroup>(xGroups->getByIndex(n), orv::QUERY_THROW); };
    auto expectCopy = [&](const orv::Reference<report::XGroup>& x)
    {
        EXPECT_NE(x, xOriginal);
        EXPECT_EQ(str(x->getExpression()), "NAME");
        ASSERT_TRUE(x->getHeaderOn());
        EXPECT_TRUE(x->getFooterOn());
        EXPECT_EQ(x->getHeader()->getHeight(), 1500);
        ASSERT_EQ(countOf(x->getHeader()), 3);
        EXPECT_NE(componentAt(x->getHeader(), 1), componentAt(xOriginal->getHeader(), 1));
        const orv::Reference<report::XShape> xShape(componentAt(x->getHeader(), 2), orv::QUERY);
        ASSERT_TRUE(xShape.is());
        EXPECT_NE(xShape, xSmiley);
        EXPECT_EQ(xShape->getCustomShapeGeometry().getLength(), 1);
        EXPECT_EQ(xShape->getPositionX(), 14000);
        const orv::Reference<report::XFunctions> xCopied =
            orv::Reference<report::XFunctionsSupplier>(x, orv::QUERY_THROW)->getFunctions();
        ASSERT_EQ(xCopied->getCount(), 1);
        const orv::Reference<report::XFunction> xFunction(xCopied->getByIndex(0), orv::QUERY_THROW);
        EXPECT_NE(xFunction, xCounter);
        EXPECT_EQ(str(xFunction->getName()), "CounterNAME");
        EXPECT_EQ(str(xFunction->getFormula()), "rpt:[CounterNAME] + 1");
        EXPECT_EQ(str(orv::Reference<report::XReportControlModel>(componentAt(x->getHeader(), 1),
                                                                  orv::QUERY_THROW)
                          ->getDataField()),
                  "field:[NAME]");
        EXPECT_NE(views().getSectionWindow(x->getHeader()), nullptr);
        EXPECT_NE(views().getSectionWindow(x->getFooter()), nullptr);
    };

    key(0, KEY_C);
    key(1, KEY_V); // the empty row: at the end
    ASSERT_EQ(xGroups->getCount(), 2);
    EXPECT_EQ(group(0), xOriginal);
    expectCopy(group(1));
    key(0, KEY_V); // before the first group
    ASSERT_EQ(xGroups->getCount(), 3);
    expectCopy(group(0));
    EXPECT_EQ(group(1), xOriginal);
    EXPECT_EQ(pGroups->getRows().GetEntryCount(), 4);

    run(FEATURE_UNDO);
    ASSERT_EQ(xGroups->getCount(), 2);
    EXPECT_EQ(group(0), xOriginal);
    run(FEATURE_UNDO);
    ASSERT_EQ(xGroups->getCount(), 1);
    run(FEATURE_REDO);
    ASSERT_EQ(xGroups->getCount(), 2);
    expectCopy(group(1));

    // Cut: the group goes (one undo step) and pastes from the clipboard all the same.
    key(0, KEY_X);
    ASSERT_EQ(xGroups->getCount(), 1);
    EXPECT_NE(group(0), xOriginal);
    key(1, KEY_V);
    ASSERT_EQ(xGroups->getCount(), 2);
    expectCopy(group(1));
    run(FEATURE_UNDO);
    run(FEATURE_UNDO);
    ASSERT_EQ(xGroups->getCount(), 2);
    EXPECT_EQ(group(0), xOriginal);

    // The rows' context menu: what it offers on the empty row, then Copy and Paste from it.
    std::vector<bool> aOffered;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            for (const sal_uInt16 nId : {FEATURE_CUT, FEATURE_COPY, FEATURE_PASTE, FEATURE_DELETE})
                aOffered.push_back(rMenu.IsItemEnabled(nId));
            return sal_uInt16(0);
        });
    pGroups->getRows().SelectEntryPos(2);
    pGroups->getRows().Select();
    pGroups->getRows().Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    PopupMenu::ResetScript();
    EXPECT_EQ(aOffered, (std::vector<bool>{false, false, true, false}));
    auto menu = [&](sal_uInt16 nRow, sal_uInt16 nChoice)
    {
        pGroups->getRows().SelectEntryPos(nRow);
        pGroups->getRows().Select();
        PopupMenu::PushScriptedChoice(nChoice);
        pGroups->getRows().Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    };
    menu(0, FEATURE_COPY);
    menu(2, FEATURE_PASTE);
    ASSERT_EQ(xGroups->getCount(), 3);
    EXPECT_NE(group(2), xOriginal);
    EXPECT_EQ(str(group(2)->getExpression()), "NAME");
    menu(2, FEATURE_DELETE);
    EXPECT_EQ(xGroups->getCount(), 2);
}

// A shape command of the tool box (".orv:SymbolShapes.smiley") and a click insert a custom
// shape of that type, one undo step; it copies and pastes; saved, python3-odf reads it as a
// custom shape of that type with its path in the detail, and a reload brings it back.
TEST_F(ReportDesignerTest, AShapeFromTheToolBoxIsSavedAsACustomShapeOfItsType)
{
    EXPECT_EQ(customShapeTypeOf(FEATURE_SYMBOL_SHAPES_FIRST), "smiley");
    EXPECT_EQ(customShapeTypeOf(FEATURE_BASIC_SHAPES_FIRST + 5), "ellipse");
    EXPECT_EQ(customShapeTypeOf(FEATURE_LABEL), "");
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const sal_uInt16 nSmiley = FEATURE_SYMBOL_SHAPES_FIRST;
    EXPECT_EQ(m_xController->GetState(nSmiley).bEnabled, std::optional<bool>(true));
    run(ReportFeature(nSmiley));
    EXPECT_EQ(m_xController->GetState(nSmiley).bChecked, std::optional<bool>(true));
    EXPECT_EQ(m_xController->GetState(FEATURE_BASIC_SHAPES_FIRST).bChecked,
              std::optional<bool>(false));
    drag(sectionWindow(xDetail), 200, 20, 280, 100);
    ASSERT_EQ(countOf(xDetail), 1);
    const orv::Reference<report::XShape> xShape(componentAt(xDetail, 0), orv::QUERY);
    ASSERT_TRUE(xShape.is());
    EXPECT_EQ(xShape->getPositionX(), 5291);
    EXPECT_EQ(xShape->getWidth(), 2116); // 80 px
    EXPECT_EQ(m_xController->GetState(nSmiley).bChecked, std::optional<bool>(false));
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 0);
    run(FEATURE_REDO);
    ASSERT_EQ(countOf(xDetail), 1);
    // Marked, a shape offers no character format: the format commands are off and the
    // section paints it (both asked its absent font properties and threw).
    m_xController->select(orv::Any(componentAt(xDetail, 0)));
    EXPECT_EQ(m_xController->GetState(FEATURE_BOLD).bEnabled, std::optional<bool>(false));
    EXPECT_EQ(m_xController->GetState(FEATURE_FONT_COLOR).bEnabled, std::optional<bool>(false));
    EXPECT_NO_THROW(sectionWindow(xDetail).Paint(Rectangle(Point(0, 0), Size(800, 200))));
    // Copied and pasted: a second smiley below the first.
    run(FEATURE_COPY);
    run(FEATURE_PASTE);
    ASSERT_EQ(countOf(xDetail), 2);
    const orv::Reference<report::XShape> xPasted(componentAt(xDetail, 1), orv::QUERY);
    ASSERT_TRUE(xPasted.is());
    EXPECT_EQ(xPasted->getWidth(), 2116);
    EXPECT_EQ(xPasted->getPositionY(), xShape->getPositionY() + xShape->getHeight());
    run(FEATURE_UNDO);
    ASSERT_EQ(countOf(xDetail), 1);

    const std::string aPath = save("shape.lrp");
    const char* aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import draw\n"
        "doc = load(sys.argv[1])\n"
        "for s in doc.body.getElementsByType(draw.CustomShape):\n"
        "    p = s.parentNode\n"
        "    while p is not None and getattr(p, 'qname', ('', ''))[1] != 'detail':\n"
        "        p = getattr(p, 'parentNode', None)\n"
        "    for g in s.getElementsByType(draw.EnhancedGeometry):\n"
        "        print(g.getAttribute('type'), s.getAttribute('width'), p is not None,\n"
        "              g.getAttribute('viewbox'), g.getAttribute('enhancedpath')[:24],\n"
        "              g.getAttribute('modifiers'), len(g.getElementsByType(draw.Equation)),\n"
        "              len(g.getElementsByType(draw.Handle)))\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    // With the preset's path, modifier, mouth equation and handle, for readers without presets.
    EXPECT_EQ(aOut, "smiley 2.116cm True 0 0 21600 21600 U 10800 10800 10800 1080 18500 1 1\n");

    const orv::Reference<report::XReportDefinition> xLoaded = load(aPath);
    ASSERT_EQ(countOf(xLoaded->getDetail()), 1);
    const orv::Reference<report::XShape> xBack(componentAt(xLoaded->getDetail(), 0), orv::QUERY);
    ASSERT_TRUE(xBack.is());
    std::string aType;
    for (const auto& r : xBack->getCustomShapeGeometry())
        if (r.Name == u"Type")
            aType = str(r.Value.get<OUString>());
    EXPECT_EQ(aType, "smiley");
    EXPECT_EQ(xBack->getPositionX(), 5291);
}

// A chart from the Insert menu is an embedded object of the report's storage in the clicked
// section, 5 cm square, one undo step; saved, the package tests whole (unzip -t), python3-odf
// finds its frame in the detail naming the object's sub-storage, and a reload brings it back
// with its master and detail fields.
TEST_F(ReportDesignerTest, AChartGoesIntoTheSectionAndIsSavedAsAnEmbeddedObject)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    EXPECT_EQ(m_xController->GetState(FEATURE_INSERT_CHART).bEnabled, std::optional<bool>(true));
    run(FEATURE_INSERT_CHART);
    EXPECT_EQ(m_xController->GetState(FEATURE_INSERT_CHART).bChecked, std::optional<bool>(true));
    drag(sectionWindow(xDetail), 200, 20, 200, 20);
    EXPECT_EQ(m_xController->GetState(FEATURE_INSERT_CHART).bChecked, std::optional<bool>(false));
    ASSERT_EQ(countOf(xDetail), 1);
    const orv::Reference<report::XReportComponent> xChart = componentAt(xDetail, 0);
    const orv::Reference<beans::XPropertySet> xSet(xChart, orv::QUERY_THROW);
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xChart, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.drawing.OLE2Shape"));
    EXPECT_EQ(str(xSet->getPropertyValue(u"PersistName").get<OUString>()), "Object 1");
    EXPECT_EQ(xChart->getPositionX(), 5291);
    EXPECT_EQ(xChart->getWidth(), 5000);
    EXPECT_EQ(xChart->getHeight(), 5000);
    EXPECT_GE(xDetail->getHeight(), xChart->getPositionY() + 5000);
    // The section grew for the chart, and its window with it (5 cm: 189 px).
    EXPECT_GE(sectionWindow(xDetail).GetOutputSizePixel().Height(), 189);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 0);
    run(FEATURE_REDO);
    ASSERT_EQ(countOf(xDetail), 1);
    EXPECT_NO_THROW(sectionWindow(xDetail).Paint(Rectangle(Point(0, 0), Size(800, 300))));

    // The chart runs: its provider reads ten rows of the report's connection.
    const orv::Reference<chart2::XChartDocument> xModel(xSet->getPropertyValue(u"Model"),
                                                        orv::QUERY);
    ASSERT_TRUE(xModel.is());
    const orv::Reference<chart2::data::XDatabaseDataProvider> xProvider(xModel->getDataProvider(),
                                                                        orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    EXPECT_EQ(xProvider->getActiveConnection(), m_xConnection);
    EXPECT_EQ(xProvider->getRowLimit(), 10);
    xProvider->setCommand(u"fruit");
    xProvider->setCommandType(0);
    // Its data lines in the property browser: the fields typed there reach the component
    // and the provider; the preview rows the provider.
    m_xController->select(orv::Any(xChart));
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(str(pBrowser->GetText()), "Properties: Chart");
    const std::vector<OUString> aLines = pBrowser->lineNames();
    for (const char16_t* p : {u"ChartType", u"MasterFields", u"DetailFields", u"RowLimit"})
        EXPECT_NE(std::find(aLines.begin(), aLines.end(), OUString(p)), aLines.end()) << str(p);
    const auto type = [&](const char16_t* pLine, const char16_t* pText)
    {
        auto* pEdit = dynamic_cast<Edit*>(pBrowser->lineEditor(pLine));
        ASSERT_NE(pEdit, nullptr) << str(pLine);
        pEdit->SetText(pText);
        pEdit->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    };
    type(u"MasterFields", u"NAME");
    type(u"DetailFields", u"FRUIT");
    type(u"RowLimit", u"25");
    EXPECT_EQ(xProvider->getRowLimit(), 25);
    ASSERT_EQ(xProvider->getMasterFields().getLength(), 1);
    EXPECT_EQ(str(xProvider->getMasterFields()[0]), "NAME");
    ASSERT_EQ(xChart->getDetailFields().getLength(), 1);
    EXPECT_EQ(str(xChart->getDetailFields()[0]), "FRUIT");
    EXPECT_EQ(str(dynamic_cast<Edit*>(pBrowser->lineEditor(u"MasterFields"))->GetText()), "NAME");

    const std::string aPath = save("chart.lrp");
    std::string aOut;
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0)
        << "unzip -t (Debian package unzip): " << aOut;
    const char* aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import draw\n"
        "doc = load(sys.argv[1])\n"
        "def inside(n, name):\n"
        "    p = n.parentNode\n"
        "    while p is not None and getattr(p, 'qname', ('', ''))[1] != name:\n"
        "        p = getattr(p, 'parentNode', None)\n"
        "    return p\n"
        "for o in doc.body.getElementsByType(draw.Object):\n"
        "    f = o.parentNode\n"
        "    s = inside(f, 'sub-document')\n"
        "    m = [(c.attributes.get((c.qname[0], 'master')), c.attributes.get((c.qname[0], "
        "'detail')))\n"
        "         for c in s.childNodes[0].childNodes] if s is not None else []\n"
        "    print(o.getAttribute('href'), f.getAttribute('width'),\n"
        "          inside(f, 'detail') is not None, m)\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_EQ(aOut, "./Object 1 5cm True [('NAME', 'FRUIT')]\n");
    // The chart's own content is the report's form of it: the provider's command, and a row of
    // the table's fields in place of the rows.
    const char* aChartScript =
        "import sys, zipfile\n"
        "import xml.etree.ElementTree as ET\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "root = ET.fromstring(z.read('Object 1/content.xml'))\n"
        "R = '{urn:tav:names:quor:xmlns:report:1.0}'\n"
        "O = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'\n"
        "body = root.find(O + 'body/' + O + 'report')\n"
        "print(body.get(R + 'command'), body.get(R + 'command-type'),\n"
        "      [f.get(R + 'formula') for f in body.iter(R + 'formatted-text')])\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aChartScript, aPath}, &aOut), 0) << aOut;
    EXPECT_EQ(aOut, "fruit table ['field:[NAME]', 'field:[QTY]']\n");

    // Run, the report's output holds the chart, once per row of the detail, as an object of its
    // own with all its rows.
    run(FEATURE_EXECUTE_REPORT);
    ASSERT_FALSE(m_xController->getLastReportURL().isEmpty());
    const std::string aOutput = systemPath(m_xController->getLastReportURL());
    ASSERT_EQ(quortest::run({"unzip", "-t", aOutput}, &aOut), 0)
        << "unzip -t (Debian package unzip): " << aOut;
    const char* aOutputScript =
        "import sys, zipfile\n"
        "import xml.etree.ElementTree as ET\n"
        "from odf.opendocument import load\n"
        "from odf import draw\n"
        "print([o.getAttribute('href') for o in load(sys.argv[1]).body.getElementsByType("
        "draw.Object)])\n"
        "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('Object 1/content.xml'))\n"
        "T = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'\n"
        "O = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'\n"
        "print(root.find(O + 'body/' + O + 'chart') is not None,\n"
        "      [p.text for p in root.iter(T + 'p')])\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aOutputScript, aOutput}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the output: " << aOut;
    EXPECT_EQ(aOut, "['./Object 1', './Object 2']\n"
                    "True ['NAME', 'QTY', 'pear', '3', 'apple', '5']\n");

    // Another office's chart holds more than this one knows (here a legend): read and run
    // but not changed, it is written back as it was read.
    const char* aLegendScript =
        "import sys, zipfile\n"
        "entries = [(i, zipfile.ZipFile(sys.argv[1]).read(i)) for i in "
        "zipfile.ZipFile(sys.argv[1]).infolist()]\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i, data in entries:\n"
        "        if i.filename == 'Object 1/content.xml':\n"
        "            data = data.replace(b'<chart:plot-area', b'<chart:legend "
        "chart:legend-position=\"end\"/><chart:plot-area', 1)\n"
        "        z.writestr(i, data)\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aLegendScript, aPath}, &aOut), 0) << aOut;
    const orv::Reference<report::XReportDefinition> xLoaded = load(aPath);
    ASSERT_EQ(countOf(xLoaded->getDetail()), 1);
    const orv::Reference<report::XReportComponent> xBack = componentAt(xLoaded->getDetail(), 0);
    EXPECT_EQ(str(orv::Reference<beans::XPropertySet>(xBack, orv::QUERY_THROW)
                      ->getPropertyValue(u"PersistName")
                      .get<OUString>()),
              "Object 1");
    EXPECT_EQ(xBack->getWidth(), 5000);
    ASSERT_EQ(xBack->getMasterFields().getLength(), 1);
    EXPECT_EQ(str(xBack->getMasterFields()[0]), "NAME");
    ASSERT_EQ(xBack->getDetailFields().getLength(), 1);
    EXPECT_EQ(str(xBack->getDetailFields()[0]), "FRUIT");
    // Its chart reads its provider's settings back.
    const orv::Reference<chart2::XChartDocument> xBackModel(
        orv::Reference<beans::XPropertySet>(xBack, orv::QUERY_THROW)->getPropertyValue(u"Model"),
        orv::QUERY);
    ASSERT_TRUE(xBackModel.is());
    const orv::Reference<chart2::data::XDatabaseDataProvider> xBackProvider(
        xBackModel->getDataProvider(), orv::QUERY);
    ASSERT_TRUE(xBackProvider.is());
    EXPECT_EQ(str(xBackProvider->getCommand()), "fruit");
    EXPECT_EQ(xBackProvider->getCommandType(), 0);
    const std::string aAgain = save("chartagain.lrp", xLoaded);
    const char* aKeptScript = "import sys, zipfile\n"
                              "print(b'chart:legend' in zipfile.ZipFile(sys.argv[1]).read("
                              "'Object 1/content.xml'))\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aKeptScript, aAgain}, &aOut), 0) << aOut;
    EXPECT_EQ(aOut, "True\n");
    orv::Reference<lang::XComponent>(xLoaded, orv::QUERY_THROW)->dispose();
}

// The view draws a shape's outline as its type's geometry has it, not its frame: a diamond's
// and a star's corners stay empty, a frame's are drawn; the middle is filled.
TEST(ReportDesignView, ShapesAreDrawnWithTheOutlinesOfTheirTypes)
{
    const Color aFill(COL_LIGHTBLUE);
    const Color aLine(COL_BLACK);
    const Color aBack(COL_WHITE);
    const struct
    {
        const char16_t* pType;
        bool bCornerDrawn;
    } aTypes[] = {{u"diamond", false},
                  {u"star5", false},
                  {u"ellipse", false},
                  {u"rectangle", true},
                  {u"isosceles-triangle", false},
                  {u"heart", false},
                  {u"cloud", false},
                  {u"forbidden", false},
                  {u"puzzle", false},
                  {u"smiley", false},
                  {u"quad-bevel", true},
                  {u"flowchart-document", true}};
    for (const auto& r : aTypes)
    {
        SCOPED_TRACE(str(r.pType));
        VirtualDevice aDevice;
        aDevice.SetOutputSizePixel(Size(60, 60));
        aDevice.SetLineColor();
        aDevice.SetFillColor(aBack);
        aDevice.DrawRect(Rectangle(Point(0, 0), Size(60, 60)));
        paintCustomShapeOutline(aDevice, r.pType, Rectangle(Point(10, 10), Size(40, 40)), aFill,
                                aLine);
        EXPECT_EQ(aDevice.GetPixel(Point(30, 30)), aFill);
        EXPECT_EQ(aDevice.GetPixel(Point(12, 12)) != aBack, r.bCornerDrawn);
        // Nothing beyond the rectangle.
        EXPECT_EQ(aDevice.GetPixel(Point(5, 30)), aBack);
        EXPECT_EQ(aDevice.GetPixel(Point(55, 30)), aBack);
    }
}

// Every shape the families' palettes offer has an outline of its own in the drawing layer,
// none falls back to its frame.
TEST(ReportDesignView, EveryShapeOfThePalettesHasItsOwnOutline)
{
    const struct
    {
        ReportFeature eFirst;
        sal_uInt16 nMembers;
    } aFamilies[] = {{FEATURE_BASIC_SHAPES_FIRST, 22},     {FEATURE_SYMBOL_SHAPES_FIRST, 18},
                     {FEATURE_ARROW_SHAPES_FIRST, 26},     {FEATURE_STAR_SHAPES_FIRST, 12},
                     {FEATURE_FLOWCHART_SHAPES_FIRST, 28}, {FEATURE_CALLOUT_SHAPES_FIRST, 7}};
    size_t nShapes = 0;
    for (const auto& r : aFamilies)
        for (sal_uInt16 i = 0; i < r.nMembers; ++i, ++nShapes)
        {
            const std::string aType = customShapeTypeOf(sal_uInt16(r.eFirst + i));
            ASSERT_FALSE(aType.empty()) << r.eFirst << "+" << i;
            EXPECT_NE(qdr::FindCustomShapePreset(OUString::fromUtf8(aType)), nullptr) << aType;
        }
    EXPECT_EQ(nShapes, 113u);
}
// A colour palette: the row for no colour above a grid of six across, the arrows moving in it
// (Up and Down crossing to the row above), Return and a click choosing, Escape choosing nothing.
TEST_F(ReportDesignerTest, TheColourPaletteMovesByArrowsAndChoosesByKeyAndClick)
{
    std::vector<sal_Int32> aRun;
    ReportColourButton aButton(m_pContainer.get(), false,
                               [&](sal_Int32 nColour) { aRun.push_back(nColour); });
    aButton.Show();
    aButton.showState(0xFF0000);
    aButton.openPalette();
    ReportColourPalette* pPalette = aButton.getPalette();
    ASSERT_TRUE(pPalette && pPalette->IsVisible());
    ASSERT_EQ(pPalette->getCount(), 13);
    EXPECT_EQ(pPalette->GetPosPixel(), Point(0, aButton.GetOutputSizePixel().Height()));
    EXPECT_EQ(str(pPalette->getName(0)), "No Fill");
    EXPECT_EQ(pPalette->getColour(0), -1);
    EXPECT_EQ(pPalette->getColour(13), -1);
    // It opens on the marked objects' colour: Red, the eighth.
    EXPECT_EQ(pPalette->getHighlight(), 8);
    EXPECT_EQ(pPalette->getColour(8), 0xFF0000);
    EXPECT_EQ(pPalette->getItemRect(0), Rectangle(Point(1, 1), Size(132, 22)));
    EXPECT_EQ(pPalette->getItemRect(1), Rectangle(Point(1, 23), Size(22, 22)));
    EXPECT_EQ(pPalette->getItemRect(8), Rectangle(Point(23, 45), Size(22, 22)));
    EXPECT_EQ(pPalette->GetOutputSizePixel(), Size(134, 68));
    for (sal_uInt16 i = 0; i < pPalette->getCount(); ++i)
        EXPECT_EQ(pPalette->itemAt(pPalette->getItemRect(i).Center()), i);
    EXPECT_EQ(pPalette->itemAt(Point(0, 0)), 13);

    const struct
    {
        sal_uInt16 nFrom;
        sal_uInt16 nKey;
        sal_uInt16 nTo;
    } aKeys[] = {
        {0, KEY_RIGHT, 1}, {1, KEY_LEFT, 0},  {0, KEY_LEFT, 0},    {0, KEY_UP, 0},
        {0, KEY_DOWN, 1},  {3, KEY_UP, 0},    {8, KEY_UP, 2},      {2, KEY_DOWN, 8},
        {8, KEY_DOWN, 8},  {6, KEY_RIGHT, 7}, {12, KEY_RIGHT, 12}, {5, KEY_END, 12},
        {9, KEY_HOME, 0},
    };
    for (const auto& r : aKeys)
    {
        SCOPED_TRACE(testing::Message() << r.nFrom << " key " << r.nKey);
        pPalette->setHighlight(r.nFrom);
        pPalette->KeyInput(KeyEvent(0, KeyCode(r.nKey)));
        EXPECT_EQ(pPalette->getHighlight(), r.nTo);
        EXPECT_TRUE(pPalette->IsVisible());
    }
    EXPECT_TRUE(aRun.empty());
    pPalette->KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    EXPECT_FALSE(pPalette->IsVisible());
    EXPECT_TRUE(aRun.empty());

    // Return chooses the highlighted colour; it becomes the button's.
    aButton.openPalette();
    pPalette->setHighlight(10);
    pPalette->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_FALSE(pPalette->IsVisible());
    EXPECT_EQ(aRun, std::vector<sal_Int32>{0x00A000});
    EXPECT_EQ(aButton.getColour(), 0x00A000);
    aButton.KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(aRun, (std::vector<sal_Int32>{0x00A000, 0x00A000}));
    // Down on the button opens it, a click on the row above the grid chooses no fill.
    aButton.KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
    ASSERT_TRUE(pPalette->IsVisible());
    pPalette->MouseButtonDown(MouseEvent(pPalette->getItemRect(0).Center(), 1, 0, MOUSE_LEFT));
    EXPECT_FALSE(pPalette->IsVisible());
    EXPECT_EQ(aRun.back(), -1);
    EXPECT_EQ(aButton.getColour(), -1);
    // A click on the border chooses nothing.
    aButton.openPalette();
    pPalette->MouseButtonDown(MouseEvent(Point(0, 0), 1, 0, MOUSE_LEFT));
    EXPECT_TRUE(pPalette->IsVisible());
    EXPECT_EQ(aRun.size(), 3u);
    aButton.openPalette();
    EXPECT_FALSE(pPalette->IsVisible());

    // A condition row's button: beside the arrow it applies the automatic colour.
    ReportColourButton aRowButton(
        m_pContainer.get(), false, [&](sal_Int32 nColour) { aRun.push_back(nColour); }, true);
    aRowButton.openPalette();
    aRowButton.getPalette()->setHighlight(10);
    aRowButton.getPalette()->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    EXPECT_EQ(aRun.back(), 0x00A000);
    aRowButton.MouseButtonDown(MouseEvent(Point(4, 4), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(aRun.back(), -1);
    EXPECT_EQ(aRun.size(), 5u);

    // The font colour's row above is Automatic; its button starts with Red.
    ReportColourButton aFont(m_pContainer.get(), true,
                             [&](sal_Int32 nColour) { aRun.push_back(nColour); });
    EXPECT_EQ(aFont.getColour(), 0xFF0000);
    aFont.openPalette();
    ASSERT_NE(aFont.getPalette(), nullptr);
    EXPECT_EQ(str(aFont.getPalette()->getName(0)), "Automatic");
    EXPECT_EQ(aFont.getPalette()->getHighlight(), 0);
    aFont.getPalette()->close();
}

// The tool box has a button per shape family showing the shape it inserts; its arrow opens
// the family's palette, whose chosen shape the next drag in a section inserts.
TEST_F(ReportDesignerTest, TheShapeFamiliesPalettesChooseTheShapeTheViewInserts)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const rtl::Reference<qfx::LayoutManager> xBars = new qfx::LayoutManager(
        *m_pContainer,
        orv::Reference<frame::XDispatchProvider>(m_xController->getXController(), orv::QUERY),
        qfx::UIConfiguration::ForModule(u"dbreport"));
    const OUString aBar = u"private:resource/toolbar/reportcontrols";
    ASSERT_TRUE(xBars->requestElement(aBar));
    const auto settle = [] { Application::ProcessPending(); };
    const auto button = [&](const char16_t* pCommand)
    {
        qfx::ToolBarItemWindow* p = xBars->GetItemWindow(aBar, pCommand);
        return p ? dynamic_cast<ReportShapeButton*>(&p->GetWindow()) : nullptr;
    };
    const struct
    {
        const char16_t* pCommand;
        ReportFeature eId;
        const char* pDefault;
        sal_uInt16 nMembers;
    } aFamilies[] = {
        {u".orv:BasicShapes", FEATURE_BASIC_SHAPES, "diamond", 22},
        {u".orv:SymbolShapes", FEATURE_SYMBOL_SHAPES, "smiley", 18},
        {u".orv:ArrowShapes", FEATURE_ARROW_SHAPES, "left-right-arrow", 26},
        {u".orv:StarShapes", FEATURE_STAR_SHAPES, "star5", 12},
        {u".orv:FlowChartShapes", FEATURE_FLOWCHART_SHAPES, "flowchart-internal-storage", 28},
        {u".orv:CalloutShapes", FEATURE_CALLOUT_SHAPES, "round-rectangular-callout", 7},
    };
    for (const auto& r : aFamilies)
    {
        SCOPED_TRACE(str(r.pCommand));
        ReportShapeButton* pButton = button(r.pCommand);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(str(pButton->getShape()), r.pDefault);
        // The family's command alone inserts its default; a type of another family too.
        run(r.eId, {arg(u"ShapeType", orv::Any(OUString(u"no-such-shape")))});
        EXPECT_EQ(str(views().getInsertShapeType()), r.pDefault);
        EXPECT_EQ(views().getInsertKind(), InsertKind::CustomShape);
        EXPECT_EQ(m_xController->GetState(r.eId).bChecked, std::optional<bool>(true));
        EXPECT_EQ(m_xController->GetState(r.eId).aValue, orv::Any(OUString::fromUtf8(r.pDefault)));
        pButton->openPalette();
        ReportShapePalette* pPalette = pButton->getPalette();
        ASSERT_NE(pPalette, nullptr);
        EXPECT_TRUE(pPalette->IsVisible());
        EXPECT_EQ(pPalette->getCount(), r.nMembers);
        EXPECT_EQ(str(pPalette->getType(pPalette->getHighlight())), r.pDefault);
        pPalette->KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
        EXPECT_FALSE(pPalette->IsVisible());
    }
    run(FEATURE_STAR_SHAPES, {arg(u"ShapeType", orv::Any(OUString(u"heart")))});
    EXPECT_EQ(str(views().getInsertShapeType()), "star5");
    EXPECT_EQ(m_xController->GetState(FEATURE_SYMBOL_SHAPES).bChecked, std::optional<bool>(false));

    // A click on the symbols' heart: the button takes it, the next drag inserts it.
    ReportShapeButton* pSymbols = button(u".orv:SymbolShapes");
    ASSERT_NE(pSymbols, nullptr);
    const Size aButton = pSymbols->GetOutputSizePixel();
    pSymbols->MouseButtonDown(
        MouseEvent(Point(aButton.Width() - 3, aButton.Height() / 2), 1, 0, MOUSE_LEFT));
    ReportShapePalette* pPalette = pSymbols->getPalette();
    ASSERT_TRUE(pPalette && pPalette->IsVisible());
    EXPECT_EQ(pPalette->GetPosPixel(), Point(0, aButton.Height()));
    // A second press on the arrow closes it, a third opens it again.
    for (const bool bOpen : {false, true})
    {
        pSymbols->MouseButtonDown(
            MouseEvent(Point(aButton.Width() - 3, aButton.Height() / 2), 1, 0, MOUSE_LEFT));
        EXPECT_EQ(pPalette->IsVisible(), bOpen);
    }
    ASSERT_EQ(str(pPalette->getType(4)), "heart");
    pPalette->MouseButtonDown(MouseEvent(pPalette->getItemRect(4).Center(), 1, 0, MOUSE_LEFT));
    settle();
    EXPECT_FALSE(pPalette->IsVisible());
    EXPECT_EQ(str(pSymbols->getShape()), "heart");
    EXPECT_TRUE(pSymbols->isChecked());
    EXPECT_EQ(str(views().getInsertShapeType()), "heart");
    EXPECT_EQ(m_xController->GetState(FEATURE_SYMBOL_SHAPES_FIRST + 4).bChecked,
              std::optional<bool>(true));
    drag(sectionWindow(xDetail), 200, 20, 260, 80);
    settle();
    ASSERT_EQ(countOf(xDetail), 1);
    const orv::Reference<report::XShape> xHeart(componentAt(xDetail, 0), orv::QUERY);
    ASSERT_TRUE(xHeart.is());
    EXPECT_EQ(str(customShapeType(xHeart)), "heart");
    EXPECT_FALSE(pSymbols->isChecked());

    // By the keys: Down opens at the button's shape, Right moves on, Return chooses; the
    // keys then go where they went before. A click on the button itself inserts its shape
    // again.
    sectionWindow(xDetail).GrabFocus();
    pSymbols->KeyInput(KeyEvent(0, KeyCode(KEY_DOWN)));
    ASSERT_TRUE(pPalette->IsVisible());
    EXPECT_TRUE(pPalette->HasFocus());
    EXPECT_EQ(pPalette->getHighlight(), 4);
    pPalette->KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT)));
    pPalette->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_EQ(str(views().getInsertShapeType()), "flower");
    EXPECT_TRUE(sectionWindow(xDetail).HasFocus());
    run(FEATURE_LABEL);
    pSymbols->MouseButtonDown(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT));
    settle();
    EXPECT_EQ(views().getInsertKind(), InsertKind::CustomShape);
    EXPECT_EQ(str(views().getInsertShapeType()), "flower");
    xBars->dispose();
}

// A group row dragged with the mouse onto another row moves its group there, one undo step;
// a drag of groups that another window started is refused.
TEST_F(ReportDesignerTest, ARowDraggedInTheSortingWindowMovesItsGroup)
{
    openDesigner(m_xReport);
    run(FEATURE_SORTING_AND_GROUPING);
    OGroupsSortingDialog* pGroups = m_xController->getGroupsWindow();
    ASSERT_NE(pGroups, nullptr);
    OGroupRowsBox& rRows = dynamic_cast<OGroupRowsBox&>(pGroups->getRows());
    for (const char16_t* pExpression : {u"NAME", u"QTY", u"NAME"})
    {
        rRows.SelectEntryPos(rRows.GetEntryCount() - 1);
        rRows.Select();
        pGroups->getExpression().SetText(pExpression);
        pGroups->getExpression().KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    }
    const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
    ASSERT_EQ(xGroups->getCount(), 3);
    const orv::Reference<report::XGroup> xFirst(xGroups->getByIndex(0), orv::QUERY_THROW);
    auto rowY = [&](sal_uInt16 nRow)
    {
        long nY = 0;
        while (nY < rRows.GetSizePixel().Height() && rRows.GetEntryPosAt(Point(5, nY)) != nRow)
            ++nY;
        return nY + 2;
    };
    auto expressions = [&]
    {
        std::vector<std::string> a;
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
            a.push_back(str(orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY_THROW)
                                ->getExpression()));
        return a;
    };

    // Pressed on the first row, moved down past the drag distance, released on the third.
    const long nFrom = rowY(0), nTo = rowY(2);
    rRows.MouseButtonDown(MouseEvent(Point(5, nFrom), 1, 0, MOUSE_LEFT));
    rRows.MouseMove(MouseEvent(Point(5, nFrom + 10), 0, 0, MOUSE_LEFT));
    ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
    rRows.MouseButtonUp(MouseEvent(Point(5, nTo), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_EQ(expressions(), (std::vector<std::string>{"QTY", "NAME", "NAME"}));
    EXPECT_EQ(orv::Reference<report::XGroup>(xGroups->getByIndex(2), orv::QUERY_THROW), xFirst);
    run(FEATURE_UNDO);
    EXPECT_EQ(orv::Reference<report::XGroup>(xGroups->getByIndex(0), orv::QUERY_THROW), xFirst);
    EXPECT_EQ(expressions(), (std::vector<std::string>{"NAME", "QTY", "NAME"}));

    // Groups another window drags are not taken.
    WorkWindow aOther(nullptr);
    rtl::Reference<OGroupExchange> xForeign =
        new OGroupExchange(OGroupExchange::GroupRow{orv::Any(xFirst)});
    xForeign->StartDrag(&aOther, DND_ACTION_MOVE);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&rRows, Point(5, nTo), DND_ACTION_MOVE),
              DND_ACTION_NONE);
    EXPECT_EQ(orv::Reference<report::XGroup>(xGroups->getByIndex(0), orv::QUERY_THROW), xFirst);
}

// The group transferable offers its format only while it holds groups, and no other.
TEST(ReportGroupExchange, OffersTheGroupFormatOnlyWhileItHoldsGroups)
{
    rtl::Reference<OGroupExchange> xEmpty = new OGroupExchange({});
    EXPECT_TRUE(xEmpty->GetTransferDataFormats().empty());
    const orv::Reference<orv::XInterface> xSomething(
        static_cast<com::tav::quor::datatransfer::XTransferable*>(new OGroupExchange({})));
    rtl::Reference<OGroupExchange> xFull =
        new OGroupExchange(OGroupExchange::GroupRow{orv::Any(xSomething)});
    EXPECT_EQ(xFull->GetTransferDataFormats(),
              std::vector<sal_uInt32>{OGroupExchange::getFormatId()});
    EXPECT_TRUE(xFull->GetTransferData(OGroupExchange::getFormatId()).mbSet);
    EXPECT_FALSE(xFull->GetTransferData(OReportExchange::REPORT_OBJECTS_FORMAT).mbSet);
    EXPECT_FALSE(xFull->GetTransferData(1).mbSet);
    xFull->LostOwnership();
    EXPECT_TRUE(xFull->GetTransferDataFormats().empty());
    EXPECT_FALSE(xFull->GetTransferData(OGroupExchange::getFormatId()).mbSet);
}

// The conditional formatting dialog over a field: three rows, the middle one left empty, the
// first a comparison made bold, the third an expression; OK writes two conditions in that
// order as one undo step, and python3-odf reads them from the saved package.
TEST_F(ReportDesignerTest, ConditionalFormatsAreWrittenInRowOrderAndSaved)
{
    openDesigner(m_xReport);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"QTY"))),
                      arg(u"Section", orv::Any(m_xReport->getDetail()))}))});
    ASSERT_EQ(countOf(m_xReport->getDetail()), 2);
    const orv::Reference<report::XReportControlModel> xField(componentAt(m_xReport->getDetail(), 1),
                                                             orv::QUERY_THROW);
    // Only a formatted field takes conditions: its label does not (a dialog over it showed no
    // row at all).
    const orv::Reference<report::XReportComponent> xLabel(componentAt(m_xReport->getDetail(), 0),
                                                          orv::QUERY_THROW);
    ASSERT_FALSE(orv::Reference<report::XFormattedField>(xLabel, orv::QUERY).is());
    m_xController->select(orv::Any(xLabel));
    EXPECT_FALSE(m_xController->GetState(FEATURE_CONDITIONAL_FORMATTING).bEnabled);
    m_xController->select(orv::Any(orv::Reference<report::XReportComponent>(xField, orv::QUERY)));
    ASSERT_TRUE(m_xController->GetState(FEATURE_CONDITIONAL_FORMATTING).bEnabled);

    size_t nRowsAtOpen = 0;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ConditionalFormattingDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            nRowsAtOpen = pDialog->getRowCount();
            Condition& rFirst = pDialog->getRow(0);
            EXPECT_FALSE(rFirst.getUp().IsEnabled());
            rFirst.getLHS().SetText(u"10");
            rFirst.getRHS().SetText(u"20");
            rFirst.getBold().Click();
            rFirst.getAdd().Click();
            pDialog->getRow(1).getAdd().Click();
            EXPECT_EQ(pDialog->getRowCount(), 3u);
            EXPECT_FALSE(pDialog->getRow(2).getDown().IsEnabled());
            Condition& rThird = pDialog->getRow(2);
            rThird.getKind().SelectEntryPos(CONDITION_EXPRESSION);
            rThird.getKind().Select();
            EXPECT_FALSE(rThird.getComparison().IsVisible());
            rThird.getLHS().SetText(u"[NAME] = 'pear'");
            // A between with one bound would be a formula the engine cannot read: not written.
            rThird.getAdd().Click();
            pDialog->getRow(3).getLHS().SetText(u"7");
            rDialog.EndDialog(RET_OK);
        });
    run(FEATURE_CONDITIONAL_FORMATTING);
    DialogScript::Reset();
    // A control without conditions opens with one.
    EXPECT_EQ(nRowsAtOpen, 1u);
    const orv::Reference<container::XIndexAccess> xConditions(xField, orv::QUERY_THROW);
    ASSERT_EQ(xConditions->getCount(), 2);
    const orv::Reference<report::XFormatCondition> xFirst(xConditions->getByIndex(0),
                                                          orv::QUERY_THROW);
    EXPECT_EQ(str(xFirst->getFormula()), "rpt:AND( ( [QTY] ) >= ( 10 ); ( [QTY] ) <= ( 20 ) )");
    EXPECT_GE(xFirst->getCharWeight(), 150.0f);
    EXPECT_EQ(
        str(orv::Reference<report::XFormatCondition>(xConditions->getByIndex(1), orv::QUERY_THROW)
                ->getFormula()),
        "rpt:[NAME] = 'pear'");
    run(FEATURE_UNDO);
    EXPECT_EQ(xConditions->getCount(), 0);
    run(FEATURE_REDO);
    ASSERT_EQ(xConditions->getCount(), 2);

    const std::string aPath = save("conditions.lrp");
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "RPT = 'urn:tav:names:quor:xmlns:report:1.0'\n"
        "FO = 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'\n"
        "doc = load(sys.argv[1])\n"
        "bold = set()\n"
        "for s in doc.automaticstyles.childNodes:\n"
        "    for p in s.childNodes:\n"
        "        if p.attributes.get((FO, 'font-weight')) == 'bold':\n"
        "            bold.add(s.getAttribute('name'))\n"
        "def walk(n):\n"
        "    if getattr(n, 'qname', None) == (RPT, 'format-condition'):\n"
        "        name = n.attributes.get((RPT, 'style-name'))\n"
        "        print(n.attributes.get((RPT, 'formula')), 'bold' if name in bold else '')\n"
        "    for c in getattr(n, 'childNodes', []):\n"
        "        walk(c)\n"
        "walk(doc.body)\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_EQ(aOut, "rpt:AND( ( [QTY] ) >= ( 10 ); ( [QTY] ) <= ( 20 ) ) bold\n"
                    "rpt:[NAME] = 'pear' \n");
}
// Insert > Page Numbers and Date and Time: the dialogs' choices become formatted fields.
TEST_F(ReportDesignerTest, PageNumberAndDateTimeDialogsInsertTheirFields)
{
    const orv::Reference<beans::XPropertySet> xPage(
        orv::Reference<container::XNameAccess>(
            orv::Reference<com::tav::quor::style::XStyleFamiliesSupplier>(m_xReport,
                                                                          orv::QUERY_THROW)
                ->getStyleFamilies()
                ->getByName(u"PageStyles"),
            orv::QUERY_THROW)
            ->getByName(u"Default"),
        orv::QUERY_THROW);
    xPage->setPropertyValue(u"Size", orv::Any(com::tav::quor::awt::Size(21000, 29700)));
    xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(2000)));
    xPage->setPropertyValue(u"RightMargin", orv::Any(sal_Int32(2000)));
    openDesigner(m_xReport);
    {
        OPageNumberDialog aDialog(nullptr, m_xReport, {});
        const sal_Int32 aX[] = {2000, 9000, 16000, 16000, 16000};
        for (sal_uInt16 i = 0; i < 5; ++i)
            EXPECT_EQ(aDialog.positionX(i), aX[i]) << i;
    }
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& r = dynamic_cast<OPageNumberDialog&>(rDialog);
            r.getAlignment().SelectEntryPos(ALIGN_CENTER);
            r.getBottomPage().Check();
            rDialog.EndDialog(RET_OK);
        });
    run(FEATURE_INSERT_PAGE_NUMBER);
    ASSERT_TRUE(m_xReport->getPageFooterOn());
    ASSERT_EQ(countOf(m_xReport->getPageFooter()), 1);
    const orv::Reference<report::XReportControlModel> xNumber(
        componentAt(m_xReport->getPageFooter(), 0), orv::QUERY_THROW);
    EXPECT_EQ(str(xNumber->getDataField()),
              "rpt:\"Page \" & PageNumber() & \" of \" & PageCount()");
    EXPECT_EQ(xNumber->getPositionX(), 9000);
    // One step takes the field and the sections out again.
    run(FEATURE_UNDO);
    EXPECT_FALSE(m_xReport->getPageFooterOn());

    m_xController->select(orv::Any(m_xReport->getDetail()));
    bool bOKWithoutAny = true;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<ODateTimeDialog&>(rDialog);
            ASSERT_GT(r.getDateFormats().GetEntryCount(), 1);
            r.getDateFormats().SelectEntryPos(1);
            // A click switches a box: time off, date off (OK with it), date on again.
            r.getTime().Click();
            r.getDate().Click();
            bOKWithoutAny = r.getOK().IsEnabled();
            r.getDate().Click();
            rDialog.EndDialog(RET_OK);
        });
    run(FEATURE_INSERT_DATE_TIME);
    EXPECT_FALSE(bOKWithoutAny);
    ASSERT_EQ(countOf(m_xReport->getDetail()), 1);
    const orv::Reference<report::XFormattedField> xDate(componentAt(m_xReport->getDetail(), 0),
                                                        orv::QUERY_THROW);
    EXPECT_EQ(str(xDate->getDataField()), "rpt:TODAY()");
    EXPECT_NE(xDate->getFormatKey(), 0);
}
// The navigator's tree follows the report and the selection both ways.
TEST_F(ReportDesignerTest, TheNavigatorShowsTheReportsStructureAndSelects)
{
    openDesigner(m_xReport);
    const auto xGroup = m_xReport->getGroups()->createGroup();
    xGroup->setExpression(u"NAME");
    xGroup->setHeaderOn(true);
    run(FEATURE_GROUP_APPEND, {arg(u"Group", orv::Any(xGroup))});
    const auto xLabel = clickLabelInto(m_xReport->getDetail(), 200, 20);
    run(FEATURE_REPORT_NAVIGATOR);
    ONavigator* pNavigator = m_xController->getNavigator();
    ASSERT_NE(pNavigator, nullptr);
    std::vector<std::string> aTexts;
    NavigatorTree& rTree = pNavigator->getTree();
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
    {
        std::string aIndent;
        for (QvLBoxEntry* q = p->GetParent(); q; q = q->GetParent())
            aIndent += "  ";
        aTexts.push_back(aIndent + str(p->GetText()));
    }
    const std::string aLabelName = str(xLabel->getName());
    EXPECT_EQ(aTexts, (std::vector<std::string>{"Fruit", "  Functions", "  Groups", "    NAME",
                                                "      Functions",
                                                "      " + str(xGroup->getHeader()->getName()),
                                                "  " + str(m_xReport->getDetail()->getName()),
                                                "    " + aLabelName + " : Label"}));
    // The label is marked: its entry is the selected one.
    EXPECT_EQ(pNavigator->objectOf(rTree.FirstSelected()), orv::Reference<orv::XInterface>(xLabel));
    // Choosing the group header's entry marks that section. The tree is not built again under
    // the click that chose (the click goes on with its entry): a collapsed entry stays so.
    QvLBoxEntry* pHeader = pNavigator->entryOf(xGroup->getHeader());
    ASSERT_NE(pHeader, nullptr);
    QvLBoxEntry* pDetail = pNavigator->entryOf(m_xReport->getDetail());
    ASSERT_NE(pDetail, nullptr);
    rTree.Collapse(pDetail);
    rTree.Select(pHeader);
    rTree.SelectHdl();
    EXPECT_FALSE(rTree.IsExpanded(pNavigator->entryOf(m_xReport->getDetail())));
    EXPECT_TRUE(views().markedComponents().empty());
    ASSERT_NE(views().getMarkedSection(), nullptr);
    EXPECT_EQ(views().getMarkedSection()->getSection(), xGroup->getHeader());
}

// The navigator follows the report whoever changes it: a function added and renamed through
// the API, a label's text, a component put into a section and a group's header switched on
// show in its tree after the next turn of the loop, the selected entry kept.
TEST_F(ReportDesignerTest, TheNavigatorFollowsChangesMadeThroughTheApi)
{
    openDesigner(m_xReport);
    const auto xLabel = clickLabelInto(m_xReport->getDetail(), 200, 20);
    run(FEATURE_REPORT_NAVIGATOR);
    ONavigator* pNavigator = m_xController->getNavigator();
    ASSERT_NE(pNavigator, nullptr);
    NavigatorTree& rTree = pNavigator->getTree();
    const auto texts = [&]
    {
        Application::ProcessPending();
        std::vector<std::string> aTexts;
        for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
            aTexts.push_back(str(p->GetText()));
        return aTexts;
    };
    const auto has = [&](const std::string& rText)
    {
        const auto aTexts = texts();
        return std::find(aTexts.begin(), aTexts.end(), rText) != aTexts.end();
    };
    const orv::Reference<report::XFunctions> xFunctions =
        orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)->getFunctions();
    const orv::Reference<report::XFunction> xFunction = xFunctions->createFunction();
    xFunction->setName(u"Counter");
    xFunctions->insertByIndex(0, orv::Any(xFunction));
    EXPECT_TRUE(has("Counter"));
    xFunction->setName(u"Total");
    EXPECT_TRUE(has("Total"));
    EXPECT_FALSE(has("Counter"));
    orv::Reference<report::XFixedText>(xLabel, orv::QUERY_THROW)->setLabel(u"Fruit name");
    EXPECT_TRUE(has(str(xLabel->getName()) + " : Fruit name"));
    const orv::Reference<report::XReportComponent> xOther(
        m_xORB->createInstance(u"com.tav.quor.report.FixedText"), orv::QUERY_THROW);
    xOther->setName(u"Added");
    xOther->setPositionY(2000);
    orv::Reference<drawing::XShapes>(m_xReport->getDetail(), orv::QUERY_THROW)->add(xOther);
    EXPECT_TRUE(has("Added : "));
    EXPECT_EQ(pNavigator->objectOf(rTree.FirstSelected()), orv::Reference<orv::XInterface>(xLabel));
    const auto xGroup = m_xReport->getGroups()->createGroup();
    xGroup->setExpression(u"NAME");
    m_xReport->getGroups()->insertByIndex(0, orv::Any(xGroup));
    EXPECT_TRUE(has("NAME"));
    xGroup->setHeaderOn(true);
    EXPECT_TRUE(has(str(xGroup->getHeader()->getName())));
}

// The function manager: categories made on first request and kept, functions found by name
// in any case and kept, arguments by position with nothing beyond the count, the tokens of
// a call.
TEST(ReportFunctionManager, ShowsTheEnginesFunctionsByCategoryAndName)
{
    const FunctionManager aManager;
    ASSERT_EQ(aManager.getCount(), 3u);
    EXPECT_EQ(str(aManager.getCategory(1)->getName()), "Date and Time");
    EXPECT_EQ(aManager.getCategory(1)->getCount(), 2u);
    EXPECT_EQ(str(aManager.getCategory(2)->getName()), "Page");
    EXPECT_EQ(aManager.getCategory(2)->getCount(), 2u);
    const FunctionCategory* pLogical = aManager.getCategory(0);
    ASSERT_NE(pLogical, nullptr);
    EXPECT_EQ(aManager.getCategory(0), pLogical);
    EXPECT_EQ(aManager.getCategory(3), nullptr);
    EXPECT_EQ(str(pLogical->getName()), "Logical");
    EXPECT_EQ(pLogical->getNumber(), 1u);
    std::vector<std::string> aNames;
    for (sal_uInt32 i = 0; i < pLogical->getCount(); ++i)
        aNames.push_back(str(pLogical->getFunction(i)->getFunctionName()));
    EXPECT_EQ(aNames, (std::vector<std::string>{"AND", "FALSE", "IF", "NOT", "OR", "TRUE"}));
    EXPECT_EQ(pLogical->getFunction(pLogical->getCount()), nullptr);

    const FunctionDescription* pIf = aManager.getFunctionByName(u"if");
    ASSERT_NE(pIf, nullptr);
    EXPECT_EQ(pIf, pLogical->getFunction(2));
    EXPECT_EQ(&pIf->getCategory(), pLogical);
    EXPECT_EQ(aManager.getFunctionByName(u"VLOOKUP"), nullptr);
    const struct
    {
        sal_uInt32 pos;
        const char* name;
        bool optional;
    } aArguments[] = {
        {0, "Test", false}, {1, "Then value", false}, {2, "Otherwise value", true}, {3, "", false}};
    EXPECT_EQ(pIf->getParameterCount(), 3u);
    for (const auto& a : aArguments)
    {
        SCOPED_TRACE(a.pos);
        EXPECT_EQ(str(pIf->getParameterName(a.pos)), a.name);
        EXPECT_EQ(pIf->isParameterOptional(a.pos), a.optional);
        EXPECT_EQ(pIf->getParameterDescription(a.pos).isEmpty(), a.pos >= 3);
    }
    EXPECT_EQ(str(pIf->getFormula({u"[QTY] > 3", u"1", u""})), "IF([QTY] > 3;1)");
    const std::pair<sal_Int32, sal_Unicode> aTokens[] = {
        {FunctionManager::OPEN, u'('},        {FunctionManager::CLOSE, u')'},
        {FunctionManager::SEPARATOR, u';'},   {FunctionManager::ARRAY_OPEN, u'{'},
        {FunctionManager::ARRAY_CLOSE, u'}'}, {5, u'\0'}};
    for (const auto& [eToken, c] : aTokens)
        EXPECT_EQ(FunctionManager::getSingleToken(eToken), c) << eToken;
}

// The formula button of a formatted field's data field opens the formula dialog on the
// stored formula; a function with a field chosen from the dialog's list goes into the
// formula, OK stores it as expression (one undo step); Cancel changes nothing.
TEST_F(ReportDesignerTest, TheFormulaDialogWritesAFieldsFormula)
{
    openDesigner(m_xReport);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"QTY"))),
                      arg(u"Section", orv::Any(m_xReport->getDetail()))}))});
    const orv::Reference<report::XFormattedField> xField(componentAt(m_xReport->getDetail(), 1),
                                                         orv::QUERY_THROW);
    m_xController->select(orv::Any(orv::Reference<report::XReportComponent>(xField, orv::QUERY)));
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    PushButton* pButton = pBrowser->lineButton(u"DataField");
    ASSERT_NE(pButton, nullptr);
    // Lines without a formula have no button.
    EXPECT_EQ(pBrowser->lineButton(u"PositionX"), nullptr);

    std::string aOpened, aBuilt;
    std::vector<std::string> aFields;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<FormulaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            aOpened = str(pDialog->getCurrentFormula());
            for (sal_uInt16 i = 0; i < pDialog->getFields().GetEntryCount(); ++i)
                aFields.push_back(str(pDialog->getFields().GetEntry(i)));
            pDialog->setSelection(0, 99);
            pDialog->selectFunction(u"IF");
            EXPECT_EQ(str(pDialog->getSignature().GetText()),
                      "IF(Test; Then value; [Otherwise value])");
            EXPECT_TRUE(pDialog->getArgument(2).IsVisible());
            pDialog->setCurrentEdit(&pDialog->getArgument(0));
            pDialog->getFields().SelectEntry(u"QTY");
            pDialog->insertField();
            pDialog->getArgument(0).SetText(pDialog->getArgument(0).GetText() + u" > 3");
            pDialog->getArgument(1).SetText(u"\"many\"");
            pDialog->getArgument(2).SetText(u"\"few\"");
            pDialog->getInsertButton().Click();
            aBuilt = str(pDialog->getCurrentFormula());
            pDialog->selectFunction(u"NOT");
            EXPECT_FALSE(pDialog->getArgument(1).IsVisible());
            pDialog->doClose(true);
        });
    pButton->Click();
    DialogScript::Reset();
    EXPECT_EQ(aOpened, "=[QTY]");
    EXPECT_EQ(aFields, (std::vector<std::string>{"NAME", "QTY"}));
    EXPECT_EQ(aBuilt, "=IF([QTY] > 3;\"many\";\"few\")");
    EXPECT_EQ(str(xField->getDataField()), "rpt:IF([QTY] > 3;\"many\";\"few\")");
    auto* pEdit = pBrowser->lineEditor(u"DataField");
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(str(pEdit->GetText()), "IF([QTY] > 3;\"many\";\"few\")");

    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<FormulaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            pDialog->replaceSelection(u" + 1");
            pDialog->doClose(false);
        });
    pBrowser->lineButton(u"DataField")->Click();
    DialogScript::Reset();
    EXPECT_EQ(str(xField->getDataField()), "rpt:IF([QTY] > 3;\"many\";\"few\")");
    run(FEATURE_UNDO);
    EXPECT_EQ(str(xField->getDataField()), "field:[QTY]");
}

// The dialog's selection: ordered, kept inside the text, and never over the leading "=".
TEST(ReportFormulaDialog, ReplacesTheSelectionBehindTheEqualsSign)
{
    WorkWindow aParent;
    const struct
    {
        const char16_t* formula;
        sal_Int32 a, b;
        const char16_t* text;
        const char* result;
        sal_Int32 end;
    } aCases[] = {
        {u"", 0, 1, u"TRUE()", "=TRUE()", 7},
        {u"=1+2", 4, 2, u"3", "=13", 3},
        {u"[A]", 0, 99, u"[B]", "=[B]", 4},
        {u"1", 2, 2, u"", "=1", 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(str(c.formula));
        FormulaDialog aDialog(&aParent, std::make_shared<FunctionManager>(), c.formula, {}, {});
        aDialog.setSelection(c.a, c.b);
        const Selection aSelection = aDialog.getSelection();
        EXPECT_LE(aSelection.Min(), aSelection.Max());
        EXPECT_EQ(aDialog.replaceSelection(c.text), c.end);
        EXPECT_EQ(str(aDialog.getCurrentFormula()), c.result);
    }
    OUString aFormula = u"rpt:[A]";
    EXPECT_FALSE(runFormulaDialog(aFormula, nullptr, {}, {}));
    EXPECT_EQ(str(aFormula), "rpt:[A]");
}

// The engine's parser checks the formula: one that does not parse opens as it is with the
// reason, and OK keeps the dialog open with the reason shown and the place it names selected;
// once mended, OK stores it.
TEST(ReportFormulaDialog, AFormulaThatDoesNotParseKeepsTheDialogOpenWithTheReason)
{
    WorkWindow aParent;
    const struct
    {
        const char16_t* formula;
        const char* status; // empty when it parses
        sal_Int32 selected; // where the selection starts, behind the "="
    } aCases[] = {
        {u"IF([QTY] > 3;\"many\")", "", -1},
        {u"[QTY] +", "The formula cannot be read: formula ends early at position 8.", 8},
        {u"SHELL(\"ls\")", "The formula cannot be read: unknown function SHELL at position 1.", 1},
        {u"(1 + 2", "The formula cannot be read: \")\" expected at position 7.", 7},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(str(c.formula));
        FormulaDialog aDialog(&aParent, std::make_shared<FunctionManager>(), c.formula, {}, {});
        EXPECT_EQ(str(aDialog.getStatusLine().GetText()), c.status);
        EXPECT_EQ(str(aDialog.getCurrentFormula()), "=" + str(c.formula));
        EXPECT_EQ(aDialog.checkFormula(), *c.status == 0);
        if (c.selected >= 0)
        {
            EXPECT_EQ(aDialog.getSelection().Min(), c.selected);
        }
    }

    OUString aFormula = u"rpt:[QTY] > 1";
    bool bFirstClose = true, bSecondClose = false;
    std::string aStatus;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<FormulaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            EXPECT_EQ(&pDialog->getFormulaOpCodeMapper(),
                      &pDialog->getFormulaParser().getFormulaOpCodeMapper());
            pDialog->setSelection(99, 99);
            pDialog->replaceSelection(u" AND");
            bFirstClose = pDialog->doClose(true);
            aStatus = str(pDialog->getStatusLine().GetText());
            pDialog->setSelection(0, 99);
            pDialog->replaceSelection(u"AND([QTY] > 1;TRUE())");
            bSecondClose = pDialog->doClose(true);
        });
    EXPECT_TRUE(runFormulaDialog(aFormula, &aParent, {}, {}));
    DialogScript::Reset();
    EXPECT_FALSE(bFirstClose);
    EXPECT_EQ(aStatus, "The formula cannot be read: unexpected text at position 11.");
    EXPECT_TRUE(bSecondClose);
    EXPECT_EQ(str(aFormula), "rpt:AND([QTY] > 1;TRUE())");
}

// Format > Page: the dialog shows the page style; margins that leave no room keep it open
// with the reason; landscape turns the paper; OK writes the style as one undo step, the
// design view follows, and the saved styles.xml (python3-odf) and a reload hold the page.
TEST_F(ReportDesignerTest, ThePageDialogSetsThePageStyle)
{
    openDesigner(m_xReport);
    ASSERT_TRUE(m_xController->GetState(FEATURE_PAGE_DIALOG).bEnabled);
    const orv::Reference<beans::XPropertySet> xPage = getReportPageStyle(m_xReport);
    ASSERT_TRUE(xPage.is());
    xPage->setPropertyValue(u"Size", orv::Any(com::tav::quor::awt::Size(21000, 29700)));
    std::string aRefused;
    sal_Int32 nShownLeft = -1;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptPageDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            nShownLeft = pDialog->getSettings().nLeftMargin;
            EXPECT_EQ(str(pDialog->getLeft().GetText()), "2.00 cm");
            pDialog->getLeft().SetText(u"12.00 cm");
            pDialog->getRight().SetText(u"9.00 cm");
            pDialog->getOK().Click();
            aRefused = str(pDialog->getStatus());
            pDialog->getLeft().SetText(u"3.50 cm");
            pDialog->getRight().SetText(u"1.25 cm");
            pDialog->getOrientation().SelectEntryPos(ORIENTATION_LANDSCAPE);
            pDialog->getOrientation().Select();
            EXPECT_EQ(str(pDialog->getBackground().GetSelectEntry()), "No Fill");
            pDialog->getBackground().SelectEntry(u"Light yellow");
            EXPECT_EQ(str(pDialog->getNumbering().GetSelectEntry()), "1, 2, 3, ...");
            EXPECT_EQ(str(pDialog->getLayout().GetSelectEntry()), "Right and left");
            pDialog->getNumbering().SelectEntry(u"i, ii, iii, ...");
            pDialog->getLayout().SelectEntry(u"Mirrored");
            pDialog->getOK().Click();
            EXPECT_EQ(str(pDialog->getStatus()), "");
            if (pDialog->IsInExecute())
                pDialog->EndDialog(RET_CANCEL);
        });
    run(FEATURE_PAGE_DIALOG);
    DialogScript::Reset();
    EXPECT_EQ(nShownLeft, 2000);
    EXPECT_NE(aRefused.find("no room across"), std::string::npos) << aRefused;
    const PageSettings aSet = readPageSettings(xPage);
    EXPECT_EQ(aSet.nLeftMargin, 3500);
    EXPECT_EQ(aSet.nRightMargin, 1250);
    EXPECT_EQ(aSet.nWidth, 29700);
    EXPECT_EQ(aSet.nHeight, 21000);
    EXPECT_TRUE(aSet.bLandscape);
    EXPECT_EQ(views().leftMargin(), 3500);
    EXPECT_EQ(xPage->getPropertyValue(u"BackTransparent"), orv::Any(false));
    EXPECT_EQ(xPage->getPropertyValue(u"BackColor"), orv::Any(sal_Int32(0xFFFFCC)));
    EXPECT_EQ(xPage->getPropertyValue(u"NumberingType"),
              orv::Any(sal_Int16(NUMBERING_LOWER_ROMAN)));
    EXPECT_EQ(xPage->getPropertyValue(u"PageStyleLayout"),
              orv::Any(com::tav::quor::style::PageStyleLayout_MIRRORED));

    run(FEATURE_UNDO);
    EXPECT_EQ(readPageSettings(xPage).nLeftMargin, 2000);
    EXPECT_EQ(readPageSettings(xPage).nWidth, 21000);
    EXPECT_FALSE(readPageSettings(xPage).bLandscape);
    EXPECT_TRUE(readPageSettings(xPage).aBackground.bTransparent);
    EXPECT_EQ(readPageSettings(xPage).nNumbering, NUMBERING_ARABIC);
    EXPECT_EQ(readPageSettings(xPage).nLayout, LAYOUT_ALL);
    run(FEATURE_REDO);
    EXPECT_EQ(readPageSettings(xPage).nLeftMargin, 3500);

    const std::string aPath = save("page.lrp");
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import style\n"
        "FO = 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'\n"
        "doc = load(sys.argv[1])\n"
        "for l in doc.getElementsByType(style.PageLayout):\n"
        "    for p in l.getElementsByType(style.PageLayoutProperties):\n"
        "        print(l.getAttribute('name'), *[p.attributes.get((FO, a)) for a in\n"
        "              ('page-width', 'page-height', 'margin-left', 'margin-right',\n"
        "               'background-color')])\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_EQ(aOut, "pm1 29.7cm 21cm 3.5cm 1.25cm #ffffcc\n");
    const PageSettings aRead = readPageSettings(getReportPageStyle(load(aPath)));
    EXPECT_EQ(aRead.nLeftMargin, 3500);
    EXPECT_EQ(aRead.nRightMargin, 1250);
    EXPECT_EQ(aRead.nWidth, 29700);
    EXPECT_EQ(aRead.nHeight, 21000);
    EXPECT_FALSE(aRead.aBackground.bTransparent);
    EXPECT_EQ(aRead.aBackground.nColor, 0xFFFFCC);

    // No fill again: transparent, with the colour of all bits set.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptPageDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            EXPECT_EQ(str(pDialog->getBackground().GetSelectEntry()), "Light yellow");
            EXPECT_EQ(pDialog->getNumbering().GetSelectEntryPos(), LISTBOX_ENTRY_NOTFOUND);
            pDialog->getBackground().SelectEntryPos(0);
            pDialog->getOK().Click();
        });
    // A numbering the dialog has no entry for stays as it is.
    const sal_Int16 nOther = 9; // "A, ..., AA, BB, ...", which the dialog does not list
    xPage->setPropertyValue(u"NumberingType", orv::Any(nOther));
    run(FEATURE_PAGE_DIALOG);
    DialogScript::Reset();
    EXPECT_EQ(xPage->getPropertyValue(u"NumberingType"), orv::Any(nOther));
    EXPECT_EQ(xPage->getPropertyValue(u"BackTransparent"), orv::Any(true));
    EXPECT_EQ(xPage->getPropertyValue(u"BackColor"), orv::Any(sal_Int32(-1)));
    // Given a section, the page dialog command edits that section's background.
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptAreaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            pDialog->getNone().Click();
            pDialog->getPalette().SelectEntry(u"Light green");
            pDialog->getPalette().Select();
            pDialog->getOK().Click();
        });
    run(FEATURE_PAGE_DIALOG, {arg(u"Section", orv::Any(m_xReport->getDetail()))});
    DialogScript::Reset();
    EXPECT_EQ(m_xReport->getDetail()->getBackColor(), 0xCCFFCC);
    EXPECT_EQ(xPage->getPropertyValue(u"BackTransparent"), orv::Any(true));
}

// A condition's operand takes its formula from the formula dialog: the operand opens as the
// expression it is, the dialog's result comes back without its prefix, and Cancel keeps it.
TEST_F(ReportDesignerTest, AConditionsOperandTakesAFormulaFromTheFormulaDialog)
{
    openDesigner(m_xReport);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"QTY"))),
                      arg(u"Section", orv::Any(m_xReport->getDetail()))}))});
    m_xController->select(orv::Any(componentAt(m_xReport->getDetail(), 1)));
    std::string aOpened;
    std::vector<std::string> aFields;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ConditionalFormattingDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            Condition& rRow = pDialog->getRow(0);
            EXPECT_TRUE(rRow.getRHSFormula().IsVisible());
            rRow.getLHS().SetText(u"[QTY] - 1");
            rRow.getLHSFormula().Click();
            rRow.getRHSFormula().Click();
            EXPECT_EQ(str(rRow.getLHS().GetText()), "IF([QTY] - 1 > 0;1)");
            EXPECT_EQ(str(rRow.getRHS().GetText()), "");
            rRow.getRHS().SetText(u"9");
            rDialog.EndDialog(RET_OK);
        });
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<FormulaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            aOpened = str(pDialog->getCurrentFormula());
            for (sal_uInt16 i = 0; i < pDialog->getFields().GetEntryCount(); ++i)
                aFields.push_back(str(pDialog->getFields().GetEntry(i)));
            pDialog->setSelection(0, 99);
            pDialog->replaceSelection(u"IF([QTY] - 1 > 0;1)");
            pDialog->doClose(true);
        });
    DialogScript::PushResult(RET_CANCEL);
    run(FEATURE_CONDITIONAL_FORMATTING);
    DialogScript::Reset();
    EXPECT_EQ(aOpened, "=[QTY] - 1");
    EXPECT_EQ(aFields, (std::vector<std::string>{"NAME", "QTY"}));
    const orv::Reference<container::XIndexAccess> xConditions(
        componentAt(m_xReport->getDetail(), 1), orv::QUERY_THROW);
    ASSERT_EQ(xConditions->getCount(), 1);
    EXPECT_EQ(
        str(orv::Reference<report::XFormatCondition>(xConditions->getByIndex(0), orv::QUERY_THROW)
                ->getFormula()),
        "rpt:AND( ( [QTY] ) >= ( IF([QTY] - 1 > 0;1) ); ( [QTY] ) <= ( 9 ) )");
}

// Format > Character on a field: a colour that is no colour keeps the dialog open with the
// reason; OK writes font, size, weight, posture, colour and alignment as one undo step; the
// saved cell style (python3-odf) and a reload hold them. The property browser's font button
// opens the same dialog.
TEST_F(ReportDesignerTest, TheCharacterDialogSetsAControlsFont)
{
    openDesigner(m_xReport);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"QTY"))),
                      arg(u"Section", orv::Any(m_xReport->getDetail()))}))});
    const orv::Reference<report::XReportControlFormat> xField(
        componentAt(m_xReport->getDetail(), 1), orv::QUERY_THROW);
    m_xController->select(orv::Any(componentAt(m_xReport->getDetail(), 1)));
    ASSERT_TRUE(m_xController->GetState(FEATURE_FONT_DIALOG).bEnabled);
    const CharacterSettings aBefore = readCharacterSettings(xField);
    std::string aRefused, aShownColor;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptCharDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            aShownColor = str(pDialog->getColor().GetText());
            pDialog->getFontName().SetText(u"DejaVu Serif");
            pDialog->getHeight().SetText(u"14");
            pDialog->getBold().Check();
            pDialog->getItalic().Check();
            pDialog->getColor().SetText(u"red");
            pDialog->getOK().Click();
            aRefused = str(pDialog->getStatus());
            pDialog->getColor().SetText(u"#1a2B3c");
            pDialog->getAdjust().SelectEntryPos(1);
            pDialog->getOK().Click();
        });
    run(FEATURE_FONT_DIALOG);
    DialogScript::Reset();
    EXPECT_EQ(aShownColor, str(colorText(aBefore.nColor)));
    EXPECT_NE(aRefused.find("#RRGGBB"), std::string::npos) << aRefused;
    const CharacterSettings aSet = readCharacterSettings(xField);
    EXPECT_EQ(str(aSet.sFontName), "DejaVu Serif");
    EXPECT_FLOAT_EQ(aSet.fHeight, 14.0f);
    EXPECT_TRUE(aSet.bBold);
    EXPECT_TRUE(aSet.bItalic);
    EXPECT_EQ(aSet.nColor, 0x1A2B3C);
    EXPECT_EQ(aSet.nAdjust, ADJUST_CENTER);
    run(FEATURE_UNDO);
    EXPECT_EQ(str(xField->getCharFontName()), str(aBefore.sFontName));
    EXPECT_FLOAT_EQ(xField->getCharHeight(), aBefore.fHeight);
    EXPECT_FALSE(readCharacterSettings(xField).bBold);
    EXPECT_EQ(xField->getCharColor(), aBefore.nColor);
    run(FEATURE_REDO);
    EXPECT_EQ(xField->getCharColor(), 0x1A2B3C);

    const std::string aPath = save("font.lrp");
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import style\n"
        "doc = load(sys.argv[1])\n"
        "for s in doc.automaticstyles.getElementsByType(style.Style):\n"
        "    for t in s.getElementsByType(style.TextProperties):\n"
        "        a = {k[1]: v for k, v in t.attributes.items()}\n"
        "        if a.get('font-weight') == 'bold':\n"
        "            p = s.getElementsByType(style.ParagraphProperties)\n"
        "            align = [v for k, v in p[0].attributes.items() if k[1] == 'text-align']\n"
        "            print(a.get('font-name'), a.get('font-size'), a.get('font-style'),\n"
        "                  a.get('color'), align)\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_EQ(aOut, "DejaVu Serif 14pt italic #1a2b3c ['center']\n");
    const orv::Reference<report::XReportDefinition> xRead = load(aPath);
    const orv::Reference<report::XReportControlFormat> xReadField(
        componentAt(xRead->getDetail(), 1), orv::QUERY_THROW);
    const CharacterSettings aRead = readCharacterSettings(xReadField);
    EXPECT_EQ(str(aRead.sFontName), "DejaVu Serif");
    EXPECT_FLOAT_EQ(aRead.fHeight, 14.0f);
    EXPECT_TRUE(aRead.bBold);
    EXPECT_TRUE(aRead.bItalic);
    EXPECT_EQ(aRead.nColor, 0x1A2B3C);
    EXPECT_EQ(aRead.nAdjust, ADJUST_CENTER);

    // The browser's font line opens it too; Cancel changes nothing.
    m_xController->select(orv::Any(componentAt(m_xReport->getDetail(), 1)));
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    PushButton* pFont = pBrowser->lineButton(u"CharFontName");
    ASSERT_NE(pFont, nullptr);
    DialogScript::PushResult(RET_CANCEL);
    pFont->Click();
    EXPECT_EQ(DialogScript::GetShown().back(), OUString(u"Character"));
    DialogScript::Reset();
    EXPECT_EQ(xField->getCharColor(), 0x1A2B3C);
}

// The character dialog's effects and position go to the control's properties of their names
// in one undo step; a value that no entry names stays as it is.
TEST_F(ReportDesignerTest, TheCharacterDialogsEffectsGoToTheControlsCharacters)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XReportComponent> xLabel =
        clickLabelInto(m_xReport->getDetail(), 200, 20);
    const orv::Reference<report::XReportControlFormat> xFormat(xLabel, orv::QUERY_THROW);
    const orv::Reference<beans::XPropertySet> xSet(xLabel, orv::QUERY_THROW);
    const sal_Int16 DASH_DOT = 7; // an underline the dialog has no entry for
    xFormat->setCharUnderline(DASH_DOT);
    struct Case
    {
        const char* what;
        const char16_t* pProperty;
        orv::Any aBefore, aAfter;
    };
    const Case aCases[] = {
        {"underline", u"CharUnderline", orv::Any(DASH_DOT), orv::Any(DASH_DOT)},
        {"strikethrough", u"CharStrikeout", orv::Any(sal_Int16(0)), orv::Any(sal_Int16(2))},
        {"case", u"CharCaseMap", orv::Any(sal_Int16(0)), orv::Any(sal_Int16(1))},
        {"relief", u"CharRelief", orv::Any(sal_Int16(0)), orv::Any(sal_Int16(2))},
        {"emphasis", u"CharEmphasis", orv::Any(sal_Int16(0)), orv::Any(sal_Int16(0x1002))},
        {"position", u"CharEscapement", orv::Any(sal_Int16(0)), orv::Any(sal_Int16(33))},
        {"its size", u"CharEscapementHeight", xSet->getPropertyValue(u"CharEscapementHeight"),
         orv::Any(sal_Int8(58))},
        {"spacing 2 pt", u"CharKerning", orv::Any(sal_Int16(0)), orv::Any(sal_Int16(71))},
        {"shadow", u"CharShadowed", orv::Any(false), orv::Any(true)},
        {"outline", u"CharContoured", orv::Any(false), orv::Any(true)},
        {"pair kerning", u"CharAutoKerning", xSet->getPropertyValue(u"CharAutoKerning"),
         orv::Any(!xFormat->getCharAutoKerning())},
        {"hidden", u"CharHidden", orv::Any(false), orv::Any(true)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xSet->getPropertyValue(c.pProperty), c.aBefore);
    }
    bool bUnderlineShown = true;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptCharDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            ASSERT_EQ(pDialog->getEffectCount(), 7u);
            bUnderlineShown = pDialog->getEffect(0).GetSelectEntryPos() != LISTBOX_ENTRY_NOTFOUND;
            // Strikethrough double, UPPERCASE, engraved, a circle above, superscript.
            for (const auto& [nRow, nEntry] :
                 {std::pair<size_t, sal_uInt16>{1, 2}, {2, 1}, {3, 2}, {4, 2}, {5, 1}})
                pDialog->getEffect(nRow).SelectEntryPos(nEntry);
            pDialog->getSpacing().SetValue(20);
            for (CheckBox* p :
                 {&pDialog->getShadowed(), &pDialog->getContoured(), &pDialog->getHidden()})
                p->Check();
            pDialog->getAutoKerning().Check(!pDialog->getAutoKerning().IsChecked());
            pDialog->getOK().Click();
            EXPECT_EQ(str(pDialog->getStatus()), "");
        });
    QfxUndoManager& rUndo = m_xController->getDesignUndoManager();
    const sal_uInt16 nActions = rUndo.GetUndoActionCount();
    run(FEATURE_FONT_DIALOG);
    DialogScript::Reset();
    EXPECT_FALSE(bUnderlineShown) << "an underline without an entry shows none";
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xSet->getPropertyValue(c.pProperty), c.aAfter);
    }
    EXPECT_EQ(rUndo.GetUndoActionCount(), nActions + 1);
    run(FEATURE_UNDO);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xSet->getPropertyValue(c.pProperty), c.aBefore);
    }
    // Back to normal, the characters stand on the line at their full size.
    run(FEATURE_REDO);
    m_xController->select(orv::Any(xLabel));
    bool bShown = false;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<ORptCharDialog&>(rDialog);
            bShown = true;
            EXPECT_EQ(r.getEffect(5).GetSelectEntryPos(), 1);
            EXPECT_EQ(r.getSpacing().GetValue(), 20);
            r.getEffect(5).SelectEntryPos(0);
            r.getOK().Click();
        });
    run(FEATURE_FONT_DIALOG);
    DialogScript::Reset();
    ASSERT_TRUE(bShown);
    EXPECT_EQ(xFormat->getCharEscapement(), 0);
    EXPECT_EQ(xFormat->getCharEscapementHeight(), 100);
    EXPECT_EQ(xFormat->getCharKerning(), 71) << "an unchanged spacing is kept exactly";
}

// The character dialog's last switches, rotation, width, two lines and each script's font, size
// and language go to the control in one undo step and come back from the saved report; a
// language that is no code keeps the dialog open with the reason.
TEST_F(ReportDesignerTest, TheCharacterDialogsScriptsAndTwoLinesAreSavedWithTheControl)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XReportComponent> xLabel =
        clickLabelInto(m_xReport->getDetail(), 200, 20);
    const orv::Reference<report::XReportControlFormat> xFormat(xLabel, orv::QUERY_THROW);
    const float fAsianBefore = xFormat->getCharHeightAsian();
    std::string aRefused;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<ORptCharDialog&>(rDialog);
            for (CheckBox* p : {&r.getBlinking(), &r.getWordMode(), &r.getTwoLines()})
                p->Check();
            r.getEffect(6).SelectEntryPos(1);
            r.getScaleWidth().SetValue(80);
            const std::pair<ORptCharDialog::ScriptField, const char16_t*> aTexts[] = {
                {ORptCharDialog::FIELD_BEFORE, u"("},
                {ORptCharDialog::FIELD_AFTER, u")"},
                {ORptCharDialog::FIELD_LANGUAGE, u"german"},
                {ORptCharDialog::FIELD_FONT_ASIAN, u"Noto Sans CJK JP"},
                {ORptCharDialog::FIELD_LANGUAGE_ASIAN, u"ja-JP"},
                {ORptCharDialog::FIELD_FONT_COMPLEX, u"Noto Sans Arabic"},
                {ORptCharDialog::FIELD_LANGUAGE_COMPLEX, u"ar"}};
            for (const auto& [eField, pText] : aTexts)
                r.getScriptField(eField).SetText(pText);
            r.getHeightAsian().SetValue(10);
            r.getHeightComplex().SetValue(14);
            r.getScriptStyle(ORptCharDialog::STYLE_BOLD_ASIAN).Check();
            r.getScriptStyle(ORptCharDialog::STYLE_ITALIC_COMPLEX).Check();
            r.getOK().Click();
            aRefused = str(r.getStatus());
            r.getScriptField(ORptCharDialog::FIELD_LANGUAGE).SetText(u"de-CH");
            r.getOK().Click();
        });
    QfxUndoManager& rUndo = m_xController->getDesignUndoManager();
    const sal_uInt16 nActions = rUndo.GetUndoActionCount();
    run(FEATURE_FONT_DIALOG);
    DialogScript::Reset();
    EXPECT_NE(aRefused.find("en-GB"), std::string::npos) << aRefused;
    EXPECT_EQ(rUndo.GetUndoActionCount(), nActions + 1);
    const auto check = [](const orv::Reference<report::XReportControlFormat>& x)
    {
        EXPECT_TRUE(x->getCharFlash());
        EXPECT_TRUE(x->getCharWordMode());
        EXPECT_EQ(x->getCharRotation(), 900);
        EXPECT_EQ(x->getCharScaleWidth(), 80);
        EXPECT_TRUE(x->getCharCombineIsOn());
        EXPECT_EQ(str(x->getCharCombinePrefix() + x->getCharCombineSuffix()), "()");
        EXPECT_EQ(str(localeText(x->getCharLocale())), "de-CH");
        EXPECT_EQ(str(x->getCharFontNameAsian()), "Noto Sans CJK JP");
        EXPECT_FLOAT_EQ(x->getCharHeightAsian(), 10.0f);
        EXPECT_EQ(str(localeText(x->getCharLocaleAsian())), "ja-JP");
        EXPECT_EQ(str(x->getCharFontNameComplex()), "Noto Sans Arabic");
        EXPECT_FLOAT_EQ(x->getCharHeightComplex(), 14.0f);
        EXPECT_EQ(str(localeText(x->getCharLocaleComplex())), "ar");
    };
    check(xFormat);
    // The scripts' own bold and italic, each as checked (the report XML carries them not yet).
    EXPECT_FLOAT_EQ(xFormat->getCharWeightAsian(), com::tav::quor::awt::FontWeight::BOLD);
    EXPECT_EQ(xFormat->getCharPostureAsian(), com::tav::quor::awt::FontSlant_NONE);
    EXPECT_LE(xFormat->getCharWeightComplex(), com::tav::quor::awt::FontWeight::NORMAL);
    EXPECT_EQ(xFormat->getCharPostureComplex(), com::tav::quor::awt::FontSlant_ITALIC);
    const orv::Reference<report::XReportDefinition> xRead = load(save("scripts.lrp"));
    check(orv::Reference<report::XReportControlFormat>(componentAt(xRead->getDetail(), 0),
                                                       orv::QUERY_THROW));
    run(FEATURE_UNDO);
    EXPECT_FALSE(xFormat->getCharFlash());
    // Sizes and angles whose members keep another type come back as well.
    EXPECT_EQ(xFormat->getCharRotation(), 0);
    EXPECT_EQ(xFormat->getCharScaleWidth(), 100);
    EXPECT_FLOAT_EQ(xFormat->getCharHeightAsian(), fAsianBefore);
    EXPECT_NE(str(xFormat->getCharFontNameAsian()), "Noto Sans CJK JP");
    EXPECT_LE(xFormat->getCharWeightAsian(), com::tav::quor::awt::FontWeight::NORMAL);
    EXPECT_EQ(xFormat->getCharPostureComplex(), com::tav::quor::awt::FontSlant_NONE);
}

// The field list starts sorted ascending; its tool box sorts descending, restores the data
// source's order, and inserts the selection only while there is one.
// A field dragged from the field list (the list's own drag, its column transferable) and let
// go over a section puts its label and field there: at the point, kept inside the page's
// margins, below a pair it would cover; one undo step each.
TEST_F(ReportDesignerTest, AFieldDraggedFromTheFieldListGoesInWhereItIsLetGo)
{
    openDesigner(m_xReport);
    run(FEATURE_ADD_FIELD);
    OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
    ASSERT_NE(pFields, nullptr);
    ListBox& rList = pFields->getListBox();
    ASSERT_EQ(str(rList.GetEntry(0)), "NAME");
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    OReportSection& rDetail = sectionWindow(xDetail);
    const SectionGeometry& rGeo = rDetail.geometry();
    const struct
    {
        const char* what;
        Point aDrop;      // pixels of the detail
        sal_Int32 nX, nY; // where the label lands, 1/100 mm
    } aCases[] = {
        {"at the point", Point(300, 40), rGeo.toLogic(300), rGeo.toLogic(40)},
        {"inside the right margin", Point(790, 10),
         views().pageWidth() - views().rightMargin() - 2 * 3000, rGeo.toLogic(10)},
        {"below the pair it would cover", Point(310, 45), rGeo.toLogic(310),
         rGeo.toLogic(40) + 500},
    };
    sal_Int32 nCount = 0;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const Point aEntry(10, 4);
        ASSERT_EQ(rList.GetEntryPosAt(aEntry), 0);
        rList.MouseButtonDown(MouseEvent(aEntry, 1, 0, MOUSE_LEFT));
        rList.MouseMove(MouseEvent(aEntry + Point(12, 0), 0, 0, MOUSE_LEFT));
        ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr) << "the press and move drag";
        EXPECT_EQ(TransferableHelper::DropRunningDrag(&rDetail, c.aDrop, DND_ACTION_COPY),
                  DND_ACTION_COPY);
        rList.MouseButtonUp(MouseEvent(aEntry + Point(12, 0), 1, 0, MOUSE_LEFT));
        ASSERT_EQ(countOf(xDetail), nCount += 2);
        const orv::Reference<report::XFixedText> xLabel(componentAt(xDetail, nCount - 2),
                                                        orv::QUERY_THROW);
        const orv::Reference<report::XReportControlModel> xField(componentAt(xDetail, nCount - 1),
                                                                 orv::QUERY_THROW);
        EXPECT_EQ(str(xLabel->getLabel()), "NAME");
        EXPECT_EQ(str(xField->getDataField()), "field:[NAME]");
        EXPECT_EQ(xLabel->getPositionX(), c.nX);
        EXPECT_EQ(xLabel->getPositionY(), c.nY);
        EXPECT_EQ(xField->getPositionX(), c.nX + 3000);
        EXPECT_EQ(xField->getPositionY(), c.nY);
    }
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), nCount - 2);

    // Text is no column: the section refuses it.
    OStringTransfer::StartStringDrag(u"NAME", &rList, DND_ACTION_COPY);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&rDetail, Point(300, 80), DND_ACTION_COPY),
              DND_ACTION_NONE);
    EXPECT_EQ(countOf(xDetail), nCount - 2);
}

// A field let go with Ctrl (the copy action) puts its label at the bottom of the section
// above its own, with Ctrl+Shift (link) at the top of the one below, each in the field's
// column; a plain drag (move), or a section with none there, keeps the pair side by side.
TEST_F(ReportDesignerTest, TheDropActionPutsTheLabelAboveOrBelowItsField)
{
    openDesigner(m_xReport);
    run(FEATURE_PAGE_HEADER_FOOTER);
    run(FEATURE_ADD_FIELD);
    OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
    ASSERT_NE(pFields, nullptr);
    ListBox& rList = pFields->getListBox();
    ASSERT_EQ(str(rList.GetEntry(0)), "NAME");
    const orv::Reference<report::XSection> xHeader = m_xReport->getPageHeader();
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XSection> xFooter = m_xReport->getPageFooter();
    const SectionGeometry& rGeo = sectionWindow(xDetail).geometry();
    const struct
    {
        const char* what;
        sal_uInt16 nKeys; // held as the drag is let go
        orv::Reference<report::XSection> xOnto, xLabelIn;
        long nDropX;
        bool bLabelAtBottom; // else at the top, or beside the field where both share one
    } aCases[] = {
        {"a plain drag", 0, xDetail, xDetail, 100, false},
        {"Ctrl: above", KEY_MOD1, xDetail, xHeader, 400, true},
        {"Ctrl+Shift: below", KEY_MOD1 | KEY_SHIFT, xDetail, xFooter, 600, false},
        {"Ctrl onto the first section: beside", KEY_MOD1, xHeader, xHeader, 100, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const sal_Int32 nInLabelSection = countOf(c.xLabelIn);
        const sal_Int32 nInFieldSection = countOf(c.xOnto);
        const Point aEntry(10, 4);
        rList.MouseButtonDown(MouseEvent(aEntry, 1, 0, MOUSE_LEFT));
        rList.MouseMove(MouseEvent(aEntry + Point(12, 0), 0, 0, MOUSE_LEFT));
        ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
        const Point aDrop(c.nDropX, 10);
        const Point aRelease =
            rList.ScreenToOutputPixel(sectionWindow(c.xOnto).OutputToScreenPixel(aDrop));
        rList.MouseButtonUp(MouseEvent(aRelease, 1, 0, MOUSE_LEFT, c.nKeys));
        EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
        const bool bApart = c.xLabelIn != c.xOnto;
        ASSERT_EQ(countOf(c.xLabelIn), nInLabelSection + (bApart ? 1 : 2));
        ASSERT_EQ(countOf(c.xOnto), nInFieldSection + (bApart ? 1 : 2));
        const orv::Reference<report::XFixedText> xLabel(
            componentAt(c.xLabelIn, countOf(c.xLabelIn) - (bApart ? 1 : 2)), orv::QUERY_THROW);
        const orv::Reference<report::XReportControlModel> xField(
            componentAt(c.xOnto, countOf(c.xOnto) - 1), orv::QUERY_THROW);
        EXPECT_EQ(str(xLabel->getLabel()), "NAME");
        EXPECT_EQ(str(xField->getDataField()), "field:[NAME]");
        EXPECT_EQ(xField->getPositionY(), rGeo.toLogic(10));
        if (!bApart)
        {
            EXPECT_EQ(xField->getPositionX(), xLabel->getPositionX() + xLabel->getWidth());
            continue;
        }
        EXPECT_EQ(xField->getPositionX(), xLabel->getPositionX()) << "in the field's column";
        EXPECT_EQ(xField->getPositionX(), rGeo.toLogic(c.nDropX));
        EXPECT_EQ(xLabel->getPositionY(),
                  c.bLabelAtBottom ? c.xLabelIn->getHeight() - xLabel->getHeight() : 0);
    }
    // One undo step takes a pair apart out of both sections.
    const sal_Int32 nHeader = countOf(xHeader);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xHeader), nHeader - 2);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xFooter), 0);
    EXPECT_EQ(countOf(xDetail), 3);
}

// A statement's parameters follow its columns in the field list, each once.
TEST_F(ReportDesignerTest, TheFieldListNamesTheStatementsParametersAfterItsColumns)
{
    rpttest::writeDbf(m_aDir + "/stock.dbf", {{"ZONE", 'C', 5, 0}, {"AMOUNT", 'N', 5, 0}}, {});
    m_xReport->setCommandType(2);
    m_xReport->setCommand(u"SELECT ZONE FROM stock WHERE AMOUNT > :least OR ZONE = :wanted OR "
                          u"AMOUNT < :least");
    openDesigner(m_xReport);
    run(FEATURE_ADD_FIELD);
    OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
    ASSERT_NE(pFields, nullptr);
    pFields->selectToolBoxItem(FIELD_LIST_REMOVE_SORT);
    std::vector<std::string> aShown;
    for (sal_uInt16 i = 0; i < pFields->getListBox().GetEntryCount(); ++i)
        aShown.push_back(str(pFields->getListBox().GetEntry(i)));
    EXPECT_EQ(aShown, (std::vector<std::string>{"ZONE", "least", "wanted"}));
}

TEST_F(ReportDesignerTest, TheFieldListSortsByItsToolBox)
{
    rpttest::writeDbf(m_aDir + "/stock.dbf",
                      {{"ZONE", 'C', 5, 0}, {"AMOUNT", 'N', 5, 0}, {"BRAND", 'C', 5, 0}}, {});
    m_xReport->setCommand(u"stock");
    openDesigner(m_xReport);
    run(FEATURE_ADD_FIELD);
    OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
    ASSERT_NE(pFields, nullptr);
    const auto shown = [&]
    {
        std::vector<std::string> a;
        for (sal_uInt16 i = 0; i < pFields->getListBox().GetEntryCount(); ++i)
            a.push_back(str(pFields->getListBox().GetEntry(i)));
        return a;
    };
    ToolBox& rBox = pFields->getToolBox();
    EXPECT_TRUE(rBox.IsItemChecked(FIELD_LIST_SORT_ASCENDING));
    EXPECT_FALSE(rBox.IsItemEnabled(FIELD_LIST_INSERT));
    const struct
    {
        FieldListItem item;
        std::vector<std::string> order;
        bool ascending, descending;
    } aSteps[] = {
        {FIELD_LIST_SORT_ASCENDING, {"AMOUNT", "BRAND", "ZONE"}, true, false},
        {FIELD_LIST_SORT_DESCENDING, {"ZONE", "BRAND", "AMOUNT"}, false, true},
        {FIELD_LIST_REMOVE_SORT, {"ZONE", "AMOUNT", "BRAND"}, false, false},
        {FIELD_LIST_SORT_ASCENDING, {"AMOUNT", "BRAND", "ZONE"}, true, false},
    };
    EXPECT_EQ(shown(), aSteps[0].order);
    for (const auto& r : aSteps)
    {
        SCOPED_TRACE(r.item);
        pFields->selectToolBoxItem(r.item);
        EXPECT_EQ(shown(), r.order);
        EXPECT_EQ(rBox.IsItemChecked(FIELD_LIST_SORT_ASCENDING), r.ascending);
        EXPECT_EQ(rBox.IsItemChecked(FIELD_LIST_SORT_DESCENDING), r.descending);
    }
    // A click on an entry enables Insert, which puts the label and field into the detail.
    ListBox& rList = pFields->getListBox();
    long nY = 0;
    while (nY < rList.GetSizePixel().Height() && rList.GetEntryPosAt(Point(5, nY)) != 1)
        ++nY;
    rList.MouseButtonDown(MouseEvent(Point(5, nY), 1, 0, MOUSE_LEFT));
    ASSERT_TRUE(rBox.IsItemEnabled(FIELD_LIST_INSERT));
    pFields->selectToolBoxItem(FIELD_LIST_INSERT);
    ASSERT_EQ(countOf(m_xReport->getDetail()), 2);
    EXPECT_EQ(str(orv::Reference<report::XReportControlModel>(
                      componentAt(m_xReport->getDetail(), 1), orv::QUERY_THROW)
                      ->getDataField()),
              "field:[BRAND]");
}

// The navigator's context menu: New Function on the report's functions, Delete on a function
// and on a group (each one undo step), Delete disabled on a section.
TEST_F(ReportDesignerTest, TheNavigatorsContextMenuAddsAndDeletesFunctionsAndGroups)
{
    openDesigner(m_xReport);
    run(FEATURE_GROUP_APPEND, {arg(u"Group", orv::Any(m_xReport->getGroups()->createGroup()))});
    ASSERT_EQ(m_xReport->getGroups()->getCount(), 1);
    run(FEATURE_REPORT_NAVIGATOR);
    ONavigator* pNavigator = m_xController->getNavigator();
    ASSERT_NE(pNavigator, nullptr);
    NavigatorTree& rTree = pNavigator->getTree();
    const auto contextMenuOn = [&](const orv::Reference<orv::XInterface>& x, sal_uInt16 nChoice)
    {
        QvLBoxEntry* pEntry = pNavigator->entryOf(x);
        EXPECT_NE(pEntry, nullptr);
        rTree.Select(pEntry);
        PopupMenu::PushScriptedChoice(nChoice);
        rTree.Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    };
    const orv::Reference<report::XFunctions> xFunctions =
        orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)->getFunctions();
    contextMenuOn(xFunctions, FEATURE_INSERT_FUNCTION);
    contextMenuOn(xFunctions, FEATURE_INSERT_FUNCTION);
    ASSERT_EQ(xFunctions->getCount(), 2);
    const orv::Reference<report::XFunction> xSecond(xFunctions->getByIndex(1), orv::QUERY_THROW);
    EXPECT_EQ(str(xSecond->getName()), "Function2");
    EXPECT_NE(pNavigator->entryOf(xSecond), nullptr);

    contextMenuOn(xSecond, FEATURE_DELETE);
    ASSERT_EQ(xFunctions->getCount(), 1);
    EXPECT_EQ(pNavigator->entryOf(xSecond), nullptr);
    run(FEATURE_UNDO);
    EXPECT_EQ(xFunctions->getCount(), 2);
    run(FEATURE_UNDO);
    EXPECT_EQ(xFunctions->getCount(), 1);

    // A section cannot be deleted from here; a group can.
    bool bDeleteOffered = true;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            bDeleteOffered = rMenu.IsItemEnabled(FEATURE_DELETE);
            return sal_uInt16(0);
        });
    rTree.Select(pNavigator->entryOf(m_xReport->getDetail()));
    rTree.Command(CommandEvent(Point(), COMMAND_CONTEXTMENU, false));
    PopupMenu::ResetScript();
    EXPECT_FALSE(bDeleteOffered);
    contextMenuOn(
        orv::Reference<orv::XInterface>(m_xReport->getGroups()->getByIndex(0), orv::QUERY),
        FEATURE_DELETE);
    EXPECT_EQ(m_xReport->getGroups()->getCount(), 0);
}

// The view's zoom, grid and ruler go into settings.xml (python3-odf reads them) and come back
// into the designer that opens the loaded report; values of the wrong kind are left out and
// a zoom beyond the slider's range is brought into it.
// The view data (the commands' states, the marked section, the zoom) goes into the document's
// settings, as python3-odf reads them, and comes back when the report opens again; values a
// file may hold of the wrong kind or out of range are left out.
TEST_F(ReportDesignerTest, TheViewSettingsAreSavedAndRestored)
{
    // Snapping as a person's designer opens, so that the value kept is seen to come back.
    m_bSnapToGrid = true;
    openDesigner(m_xReport);
    const auto controller = [&]
    { return orv::Reference<frame::XController>(m_xController->getXController()); };
    const orv::Reference<frame::XModel> xModel(m_xReport, orv::QUERY_THROW);
    xModel->connectController(controller());
    xModel->setCurrentController(controller());
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(150)))});
    run(FEATURE_GRID_VISIBLE);
    run(FEATURE_SHOW_RULER);
    run(FEATURE_HELPLINES_MOVE);
    run(FEATURE_GRID_USE);
    run(FEATURE_CONTROL_PROPERTIES);
    // The property browser's window moved across the design view, as its split.
    ASSERT_TRUE(m_xController->GetState(FEATURE_SPLIT_POSITION).bEnabled);
    run(FEATURE_SPLIT_POSITION, {arg(u"Value", orv::Any(sal_Int32(120)))});
    EXPECT_EQ(m_xController->GetState(FEATURE_SPLIT_POSITION).aValue, orv::Any(sal_Int32(120)));
    // The browser's page, as a person would choose it on the report's properties.
    run(FEATURE_SELECT_REPORT);
    followMarks();
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_EQ(pBrowser->pageNames(), (std::vector<OUString>{u"General", u"Data"}));
    ASSERT_TRUE(pBrowser->getPageTabs().SelectTabPage(2));
    // A section other than the detail, which the designer marks by default.
    run(FEATURE_PAGE_HEADER_FOOTER);
    ASSERT_GT(views().getSectionCount(), 1u);
    const sal_Int32 nMarkedWindow =
        views().getSectionWindow(0)->getSection() == m_xReport->getDetail() ? 1 : 0;
    m_xController->select(orv::Any(views().getSectionWindow(nMarkedWindow)->getSection()));
    ASSERT_NE(views().getMarkedSection(), nullptr);
    const sal_uInt16 nDetailPage = views().getMarkedSection()->getPage()->GetPageNum();
    // The page header and footer collapsed.
    ASSERT_EQ(views().getSectionCount(), 3u);
    for (const size_t nPos : {0u, 2u})
    {
        OStartMarker& rMarker = views().getSectionWindow(nPos)->getStartMarker();
        clickAt(rMarker, rMarker.collapseButtonRect().Center());
    }
    m_xController->select(orv::Any(views().getSectionWindow(nMarkedWindow)->getSection()));
    const std::string aPath = save("view.lrp");
    xModel->disconnectController(controller());
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf.namespaces import CONFIGNS\n"
        "def walk(node, path):\n"
        "    for c in node.childNodes:\n"
        "        if c.qname == (CONFIGNS, 'config-item-set'):\n"
        "            walk(c, path + [c.getAttribute('name')])\n"
        "        elif c.qname == (CONFIGNS, 'config-item'):\n"
        "            print('/'.join(path + [c.getAttribute('name')]), c.getAttribute('type'),\n"
        "                  str(c))\n"
        "walk(load(sys.argv[1]).settings, [])\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_EQ(aOut, "ooo:view-settings/CommandProperties/GridVisible boolean false\n"
                    "ooo:view-settings/CommandProperties/GridUse boolean false\n"
                    "ooo:view-settings/CommandProperties/HelplinesMove boolean false\n"
                    "ooo:view-settings/CommandProperties/ShowRuler boolean false\n"
                    "ooo:view-settings/CommandProperties/ControlProperties boolean true\n"
                    "ooo:view-settings/CommandProperties/LastPropertyBrowserPage string Data\n"
                    "ooo:view-settings/CommandProperties/SplitPosition int 120\n"
                    "ooo:view-settings/CollapsedSections/Section1 int 0\n"
                    "ooo:view-settings/CollapsedSections/Section2 int 2\n"
                    "ooo:view-settings/MarkedSection int " +
                        std::to_string(nDetailPage) +
                        "\n"
                        "ooo:view-settings/ZoomFactor short 150\n");

    const auto reopen = [&](const std::string& rPath)
    {
        closeDesigner();
        const orv::Reference<report::XReportDefinition> xRead = load(rPath);
        openDesigner(xRead);
        orv::Reference<frame::XModel>(xRead, orv::QUERY_THROW)->connectController(controller());
        return xRead;
    };
    const orv::Reference<report::XReportDefinition> xRead = reopen(aPath);
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(sal_Int16(150)));
    EXPECT_EQ(m_xController->GetState(FEATURE_GRID_VISIBLE).bChecked, std::optional<bool>(false));
    EXPECT_EQ(m_xController->GetState(FEATURE_SHOW_RULER).bChecked, std::optional<bool>(false));
    EXPECT_EQ(m_xController->GetState(FEATURE_HELPLINES_MOVE).bChecked, std::optional<bool>(false));
    EXPECT_EQ(m_xController->GetState(FEATURE_GRID_USE).bChecked, std::optional<bool>(false));
    EXPECT_FALSE(views().isSnapToGrid());
    EXPECT_EQ(m_xController->GetState(FEATURE_CONTROL_PROPERTIES).bChecked,
              std::optional<bool>(true));
    // The reopened browser shows the report's data on the page left.
    EXPECT_EQ(m_xController->GetState(FEATURE_LAST_PROPERTY_PAGE).aValue,
              orv::Any(OUString(u"Data")));
    run(FEATURE_SELECT_REPORT);
    followMarks();
    ASSERT_NE(m_xController->getPropertyBrowser(), nullptr);
    EXPECT_EQ(m_xController->getPropertyBrowser()->currentPage(), u"Data");
    EXPECT_TRUE(m_xController->getPropertyBrowser()->isLineShown(u"Command"));
    EXPECT_FALSE(m_xController->getPropertyBrowser()->isLineShown(u"PageHeaderOption"));
    EXPECT_EQ(m_xController->GetState(FEATURE_SPLIT_POSITION).aValue, orv::Any(sal_Int32(120)));
    ASSERT_NE(views().getMarkedSection(), nullptr);
    EXPECT_EQ(views().getMarkedSection()->getSection(),
              views().getSectionWindow(nMarkedWindow)->getSection());
    EXPECT_NE(views().getMarkedSection()->getSection(), xRead->getDetail());
    const auto collapsed = [&]
    {
        std::vector<bool> a;
        for (size_t i = 0; i < views().getSectionCount(); ++i)
            a.push_back(views().getSectionWindow(i)->getStartMarker().isCollapsed());
        return a;
    };
    EXPECT_EQ(collapsed(), (std::vector<bool>{true, false, true}));
    orv::Reference<frame::XModel>(xRead, orv::QUERY_THROW)->disconnectController(controller());

    const std::string aBad = m_aDir + "/bad.lrp";
    const std::string aRewrite =
        "import re, sys, zipfile\n"
        "src, dst = sys.argv[1], sys.argv[2]\n"
        "with zipfile.ZipFile(src) as z, zipfile.ZipFile(dst, 'w') as o:\n"
        "    for i in z.infolist():\n"
        "        d = z.read(i.filename)\n"
        "        if i.filename == 'settings.xml':\n"
        "            d = d.replace(b'>150<', b'>9999<').replace(b'>false<', b'>maybe<', 1)\n"
        "            d = re.sub(rb'(MarkedSection\"[^>]*>)[0-9]+', rb'\\g<1>4000', d)\n"
        "            d = re.sub(rb'(Section2\"[^>]*>)[0-9]+', rb'\\g<1>99', d)\n"
        "        o.writestr(i, d)\n";
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aRewrite, aPath, aBad}, &aOut), 0) << aOut;
    const orv::Reference<report::XReportDefinition> xBad = reopen(aBad);
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(sal_Int16(600)));
    EXPECT_EQ(m_xController->GetState(FEATURE_GRID_VISIBLE).bChecked, std::optional<bool>(true));
    EXPECT_EQ(m_xController->GetState(FEATURE_SHOW_RULER).bChecked, std::optional<bool>(false));
    ASSERT_NE(views().getMarkedSection(), nullptr);
    EXPECT_EQ(views().getMarkedSection()->getSection(), xBad->getDetail())
        << "no section has the page 4000: the default stays marked";
    EXPECT_EQ(collapsed(), (std::vector<bool>{true, false, false})) << "no section at 99";
    orv::Reference<frame::XModel>(xBad, orv::QUERY_THROW)->disconnectController(controller());
}
// The design view shows what a field shows, not the prefix it is stored with.
TEST(ReportDesignView, ShowsAFieldsNameOrExpressionWithoutItsStoredPrefix)
{
    const struct
    {
        const char16_t* pStored;
        const char* pShown;
    } aCases[] = {{u"field:[QTY]", "QTY"},
                  {u"rpt:[QTY] * 2", "[QTY] * 2"},
                  {u"rpt:TODAY()", "TODAY()"},
                  {u"plain text", "plain text"},
                  {u"", ""}};
    office::OfficeSetup setup;
    setup.components = {u"libreportmodel.so"};
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    for (const auto& c : aCases)
    {
        const orv::Reference<report::XFormattedField> xField(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.report.FormattedField", xContext),
            orv::QUERY_THROW);
        xField->setDataField(c.pStored);
        EXPECT_EQ(str(shownText(orv::Reference<report::XReportComponent>(xField, orv::QUERY))),
                  c.pShown)
            << str(c.pStored);
    }
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
}

// A control drawn into a margin is inserted between the margins, where the report prints.
TEST_F(ReportDesignerTest, AControlDrawnIntoAMarginIsInsertedBetweenTheMargins)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const sal_Int32 nRightEdge = views().pageWidth() - views().rightMargin();
    const orv::Reference<report::XReportComponent> xLeft = clickLabelInto(xDetail, 10, 10);
    EXPECT_EQ(xLeft->getPositionX(), views().leftMargin());
    const orv::Reference<report::XReportComponent> xRight = clickLabelInto(xDetail, 800, 10);
    EXPECT_EQ(xRight->getPositionX() + xRight->getWidth(), nRightEdge);
    EXPECT_EQ(views().leftMargin(), 2000);
    EXPECT_EQ(nRightEdge, 21590 - 2000);
}

// Underline set by the Underline command and by a condition row, and the row's font colour
// and background from its colour palettes, are saved and read again.
TEST_F(ReportDesignerTest, TheUnderlineAndColoursOfAConditionAreSaved)
{
    openDesigner(m_xReport);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"QTY"))),
                      arg(u"Section", orv::Any(m_xReport->getDetail()))}))});
    const orv::Reference<report::XReportControlModel> xField(componentAt(m_xReport->getDetail(), 1),
                                                             orv::QUERY_THROW);
    m_xController->select(orv::Any(orv::Reference<report::XReportComponent>(xField, orv::QUERY)));
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ConditionalFormattingDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            Condition& rFirst = pDialog->getRow(0);
            rFirst.getLHS().SetText(u"1");
            rFirst.getRHS().SetText(u"4");
            rFirst.getUnderline().Click();
            // The colours by a click on each button's arrow, then on the colour.
            for (const auto& [pButton, nEntry] :
                 {std::pair(&rFirst.getFontColour(), 8), std::pair(&rFirst.getBackground(), 9)})
            {
                const Size aButton = pButton->GetOutputSizePixel();
                pButton->MouseButtonDown(
                    MouseEvent(Point(aButton.Width() - 3, aButton.Height() / 2), 1, 0, MOUSE_LEFT));
                ReportColourPalette* pPalette = pButton->getPalette();
                ASSERT_TRUE(pPalette && pPalette->IsVisible());
                pPalette->MouseButtonDown(MouseEvent(
                    pPalette->getItemRect(sal_uInt16(nEntry)).Center(), 1, 0, MOUSE_LEFT));
            }
            rDialog.EndDialog(RET_OK);
        });
    run(FEATURE_CONDITIONAL_FORMATTING);
    DialogScript::Reset();
    const orv::Reference<container::XIndexAccess> xConditions(xField, orv::QUERY_THROW);
    ASSERT_EQ(xConditions->getCount(), 1);
    // A new condition starts from the control's format, so the control is underlined after.
    EXPECT_EQ(m_xController->GetState(FEATURE_UNDERLINE).bChecked, std::optional<bool>(false));
    run(FEATURE_UNDERLINE);
    EXPECT_EQ(m_xController->GetState(FEATURE_UNDERLINE).bChecked, std::optional<bool>(true));

    const std::string aPath = save("underline.lrp");
    const std::string aScript =
        "import sys\n"
        "from odf.opendocument import load\n"
        "from odf import style\n"
        "RPT = 'urn:tav:names:quor:xmlns:report:1.0'\n"
        "doc = load(sys.argv[1])\n"
        "lined = {}\n"
        "colours = {}\n"
        "for s in doc.automaticstyles.getElementsByType(style.Style):\n"
        "    for t in s.getElementsByType(style.TextProperties):\n"
        "        a = {k[1]: v for k, v in t.attributes.items()}\n"
        "        if 'text-underline-style' in a:\n"
        "            lined[s.getAttribute('name')] = a['text-underline-style']\n"
        "    for e in s.childNodes:\n"
        "        a = {k[1]: v for k, v in e.attributes.items()}\n"
        "        for k in ('color', 'background-color'):\n"
        "            if k in a:\n"
        "                colours.setdefault(s.getAttribute('name'), []).append(a[k])\n"
        "TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0'\n"
        "def walk(n):\n"
        "    q = getattr(n, 'qname', None)\n"
        "    if q == (RPT, 'format-condition'):\n"
        "        name = n.attributes.get((RPT, 'style-name'))\n"
        "        print('condition', lined.get(name), sorted(colours.get(name, [])))\n"
        "    if q == (TABLE, 'table-cell') and n.attributes.get((TABLE, 'style-name')) in lined:\n"
        "        print('cell', lined[n.attributes.get((TABLE, 'style-name'))])\n"
        "    for c in getattr(n, 'childNodes', []):\n"
        "        walk(c)\n"
        "walk(doc.body)\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    // The field's cell and its condition; the label's cell is not underlined.
    EXPECT_EQ(aOut, "cell solid\ncondition solid ['#ccffcc', '#ff0000']\n");
    const orv::Reference<report::XReportDefinition> xRead = load(aPath);
    const orv::Reference<report::XReportControlModel> xReadField(componentAt(xRead->getDetail(), 1),
                                                                 orv::QUERY_THROW);
    EXPECT_EQ(orv::Reference<report::XReportControlFormat>(xReadField, orv::QUERY_THROW)
                  ->getCharUnderline(),
              1);
    EXPECT_EQ(
        orv::Reference<report::XFormatCondition>(
            orv::Reference<container::XIndexAccess>(xReadField, orv::QUERY_THROW)->getByIndex(0),
            orv::QUERY_THROW)
            ->getCharUnderline(),
        1);
    const orv::Reference<report::XFormatCondition> xReadCondition(
        orv::Reference<container::XIndexAccess>(xReadField, orv::QUERY_THROW)->getByIndex(0),
        orv::QUERY_THROW);
    EXPECT_EQ(xReadCondition->getCharColor(), 0xFF0000);
    EXPECT_EQ(xReadCondition->getControlBackground(), 0xCCFFCC);
    EXPECT_FALSE(xReadCondition->getControlBackgroundTransparent());
    // The label beside it stays without.
    EXPECT_EQ(orv::Reference<report::XReportControlFormat>(componentAt(xRead->getDetail(), 0),
                                                           orv::QUERY_THROW)
                  ->getCharUnderline(),
              0);
}

// Format > Area: a section's background and a control's, each one undo step, saved.
TEST_F(ReportDesignerTest, TheAreaDialogSetsASectionsAndAControlsBackground)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 200, 10);
    views().unmarkAllExcept(nullptr);
    EXPECT_TRUE(m_xController->GetState(FEATURE_BACK_COLOR).bEnabled);
    std::string aTitle;
    bool bNoneAtOpen = false;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptAreaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            aTitle = str(rDialog.GetText());
            bNoneAtOpen = pDialog->getNone().IsChecked();
            pDialog->getNone().Click();
            pDialog->getPalette().SelectEntryPos(4);
            pDialog->getPalette().Select();
            pDialog->getOK().Click();
        });
    run(FEATURE_BACK_COLOR, {arg(u"", orv::Any(xDetail))});
    DialogScript::Reset();
    EXPECT_EQ(aTitle, "Section Background");
    EXPECT_TRUE(bNoneAtOpen);
    EXPECT_EQ(xDetail->getBackColor(), 0xFFFFCC);
    EXPECT_FALSE(xDetail->getBackTransparent());
    run(FEATURE_UNDO);
    EXPECT_TRUE(xDetail->getBackTransparent());
    run(FEATURE_REDO);
    EXPECT_EQ(xDetail->getBackColor(), 0xFFFFCC);

    views().markComponents({xLabel});
    std::string aRefused;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptAreaDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            aTitle = str(rDialog.GetText());
            pDialog->getNone().Click();
            pDialog->getColor().SetText(u"green");
            pDialog->getOK().Click();
            aRefused = str(pDialog->getStatus());
            pDialog->getColor().SetText(u"#1a2B3c");
            pDialog->getOK().Click();
        });
    run(FEATURE_BACK_COLOR);
    DialogScript::Reset();
    EXPECT_EQ(aTitle, "Area");
    EXPECT_NE(aRefused.find("#RRGGBB"), std::string::npos) << aRefused;
    const orv::Reference<report::XReportControlFormat> xFormat(xLabel, orv::QUERY_THROW);
    EXPECT_FALSE(xFormat->getControlBackgroundTransparent());
    EXPECT_EQ(xFormat->getControlBackground(), 0x1A2B3C);
    // Cancel writes nothing.
    DialogScript::PushResult(RET_CANCEL);
    run(FEATURE_BACK_COLOR);
    DialogScript::Reset();
    EXPECT_EQ(xFormat->getControlBackground(), 0x1A2B3C);

    const std::string aPath = save("area.lrp");
    const std::string aScript = "import sys\n"
                                "from odf.opendocument import load\n"
                                "from odf import style\n"
                                "doc = load(sys.argv[1])\n"
                                "found = set()\n"
                                "for s in doc.automaticstyles.getElementsByType(style.Style):\n"
                                "    for e in s.childNodes:\n"
                                "        for k, v in e.attributes.items():\n"
                                "            if k[1] == 'background-color':\n"
                                "                found.add((s.getAttribute('family'), v))\n"
                                "print(sorted(found))\n";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", aScript, aPath}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the report: " << aOut;
    EXPECT_NE(aOut.find("('table-cell', '#1a2b3c')"), std::string::npos) << aOut;
    EXPECT_NE(aOut.find("'#ffffcc')"), std::string::npos) << aOut;
    const orv::Reference<report::XReportDefinition> xRead = load(aPath);
    EXPECT_EQ(xRead->getDetail()->getBackColor(), 0xFFFFCC);
    EXPECT_EQ(orv::Reference<report::XReportControlFormat>(componentAt(xRead->getDetail(), 0),
                                                           orv::QUERY_THROW)
                  ->getControlBackground(),
              0x1A2B3C);
}

TEST(ReportZoomDialog, FitsThePageByWidthOrWhole)
{
    const struct
    {
        ZoomKind eKind;
        long nWidth, nHeight;
        sal_Int16 nPercent;
    } aCases[] = {{ZOOM_PAGE_WIDTH, 1600, 100, 200},
                  {ZOOM_WHOLE_PAGE, 1600, 400, 100},
                  {ZOOM_WHOLE_PAGE, 400, 800, 50},
                  {ZOOM_PAGE_WIDTH, 50, 800, 20},
                  {ZOOM_PAGE_WIDTH, 8000, 800, 400}};
    for (const auto& c : aCases)
        EXPECT_EQ(zoomForKind(c.eKind, Size(800, 400), Size(c.nWidth, c.nHeight)), c.nPercent)
            << c.nWidth << "x" << c.nHeight;
}

// View > Zoom: a percentage of one's own, 100 %, or the page's width.
TEST_F(ReportDesignerTest, TheZoomDialogSetsTheDesignViewsZoom)
{
    openDesigner(m_xReport);
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptZoomDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            EXPECT_TRUE(pDialog->getHundred().IsChecked());
            pDialog->getField().SetText(u"200");
            pDialog->getField().Modify();
            EXPECT_TRUE(pDialog->getVariable().IsChecked());
            pDialog->getOK().Click();
        });
    run(FEATURE_ZOOM);
    DialogScript::Reset();
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(sal_Int16(200)));
    EXPECT_EQ(views().geometry().zoom(), 200);

    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptZoomDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            EXPECT_TRUE(pDialog->getVariable().IsChecked());
            pDialog->getPageWidth().Click();
            pDialog->getOK().Click();
        });
    run(FEATURE_ZOOM);
    DialogScript::Reset();
    const SectionGeometry aFull(100);
    const sal_Int16 nFit =
        zoomForKind(ZOOM_PAGE_WIDTH, Size(aFull.toPixel(views().pageWidth()), 1),
                    Size(views().GetOutputSizePixel().Width() - OSectionWindow::MARKER_WIDTH, 1));
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(nFit));
    EXPECT_NE(nFit, 200);
    // A percentage sent by the slider ends the page fitting.
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(75)))});
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto* pDialog = dynamic_cast<ORptZoomDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            EXPECT_TRUE(pDialog->getVariable().IsChecked());
            EXPECT_EQ(pDialog->getPercent(), 75);
            rDialog.EndDialog(RET_CANCEL);
        });
    run(FEATURE_ZOOM);
    DialogScript::Reset();
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(sal_Int16(75)));
}

// The format tool bar's commands on the marked controls, one undo step each; the background
// colour goes to the marked section when no control is marked.
TEST_F(ReportDesignerTest, TheFormatCommandsChangeTheMarkedControls)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportControlFormat> xFirst(clickLabelInto(xDetail, 200, 10),
                                                              orv::QUERY_THROW);
    const orv::Reference<report::XReportControlFormat> xSecond(clickLabelInto(xDetail, 400, 10),
                                                               orv::QUERY_THROW);
    views().markComponents({orv::Reference<report::XReportComponent>(xFirst, orv::QUERY),
                            orv::Reference<report::XReportComponent>(xSecond, orv::QUERY)});
    EXPECT_EQ(m_xController->GetState(FEATURE_BOLD).bChecked, std::optional<bool>(false));
    const float fHeightBefore = xSecond->getCharHeight();
    run(FEATURE_BOLD);
    run(FEATURE_ITALIC);
    run(FEATURE_FONT_COLOR, {arg(u"FontColor", orv::Any(sal_Int32(0xCC0000)))});
    run(FEATURE_BACKGROUND_COLOR, {arg(u"", orv::Any(sal_Int32(0x00FF00)))});
    run(FEATURE_CHAR_FONT_NAME, {arg(u"", orv::Any(OUString(u"DejaVu Serif")))});
    run(FEATURE_FONT_HEIGHT, {arg(u"", orv::Any(float(16)))});
    for (const auto& x : {xFirst, xSecond})
    {
        EXPECT_GE(x->getCharWeight(), 150.0f);
        EXPECT_NE(x->getCharPosture(), com::tav::quor::awt::FontSlant_NONE);
        EXPECT_EQ(x->getCharColor(), 0xCC0000);
        EXPECT_EQ(x->getControlBackground(), 0x00FF00);
        EXPECT_FALSE(x->getControlBackgroundTransparent());
        EXPECT_EQ(str(x->getCharFontName()), "DejaVu Serif");
        EXPECT_FLOAT_EQ(x->getCharHeight(), 16.0f);
    }
    EXPECT_EQ(m_xController->GetState(FEATURE_BOLD).bChecked, std::optional<bool>(true));
    EXPECT_EQ(m_xController->GetState(FEATURE_FONT_COLOR).aValue, orv::Any(sal_Int32(0xCC0000)));
    // One step per command, for both controls.
    run(FEATURE_UNDO);
    run(FEATURE_UNDO);
    EXPECT_FLOAT_EQ(xSecond->getCharHeight(), fHeightBefore);
    EXPECT_NE(str(xFirst->getCharFontName()), "DejaVu Serif");
    EXPECT_EQ(xFirst->getControlBackground(), 0x00FF00);
    // Undo unmarks; marked again, Bold switches back.
    views().markComponents({orv::Reference<report::XReportComponent>(xFirst, orv::QUERY)});
    run(FEATURE_BOLD);
    EXPECT_LT(xFirst->getCharWeight(), 150.0f);
    // Nothing marked: the section takes the background.
    views().unmarkAllExcept(nullptr);
    EXPECT_FALSE(m_xController->GetState(FEATURE_BOLD).bEnabled);
    EXPECT_TRUE(m_xController->GetState(FEATURE_BACKGROUND_COLOR).bEnabled);
    run(FEATURE_BACKGROUND_COLOR, {arg(u"FontColor", orv::Any(sal_Int32(0xFFEEDD)))});
    EXPECT_EQ(xDetail->getBackColor(), 0xFFEEDD);
    run(FEATURE_BACKGROUND_COLOR);
    EXPECT_TRUE(xDetail->getBackTransparent());
}

// With several controls marked a format command's state shows what they all share: a switch
// is checked only when it is on for each, a value is given only when each has it.
TEST_F(ReportDesignerTest, TheFormatStatesShowWhatTheMarkedControlsShare)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportControlFormat> xFirst(clickLabelInto(xDetail, 200, 10),
                                                              orv::QUERY_THROW);
    const orv::Reference<report::XReportControlFormat> xSecond(clickLabelInto(xDetail, 400, 10),
                                                               orv::QUERY_THROW);
    xFirst->setCharWeight(com::tav::quor::awt::FontWeight::BOLD);
    xFirst->setCharColor(0xCC0000);
    xFirst->setCharFontName(OUString(u"DejaVu Serif"));
    xFirst->setParaAdjust(1);
    xSecond->setCharColor(0x0000CC);
    xSecond->setCharFontName(OUString(u"DejaVu Sans"));
    views().markComponents({orv::Reference<report::XReportComponent>(xFirst, orv::QUERY),
                            orv::Reference<report::XReportComponent>(xSecond, orv::QUERY)});
    for (const sal_uInt16 nId : {FEATURE_BOLD, FEATURE_CENTER_PARA})
    {
        EXPECT_TRUE(m_xController->GetState(nId).bEnabled) << nId;
        EXPECT_EQ(m_xController->GetState(nId).bChecked, std::optional<bool>(false)) << nId;
    }
    for (const sal_uInt16 nId : {FEATURE_FONT_COLOR, FEATURE_CHAR_FONT_NAME})
        EXPECT_FALSE(m_xController->GetState(nId).aValue.hasValue()) << nId;
    // Alike, they show it.
    xSecond->setCharWeight(com::tav::quor::awt::FontWeight::BOLD);
    xSecond->setCharColor(0xCC0000);
    xSecond->setCharFontName(OUString(u"DejaVu Serif"));
    xSecond->setParaAdjust(1);
    EXPECT_EQ(m_xController->GetState(FEATURE_BOLD).bChecked, std::optional<bool>(true));
    EXPECT_EQ(m_xController->GetState(FEATURE_CENTER_PARA).bChecked, std::optional<bool>(true));
    EXPECT_EQ(m_xController->GetState(FEATURE_FONT_COLOR).aValue, orv::Any(sal_Int32(0xCC0000)));
    EXPECT_EQ(m_xController->GetState(FEATURE_CHAR_FONT_NAME).aValue,
              orv::Any(OUString(u"DejaVu Serif")));
}

// A drag past the view's edge scrolls the view a line that way at each move out there (and
// on a timer while the pointer stays); inside the view, or with no drag, nothing scrolls.
TEST_F(ReportDesignerTest, ADragPastTheViewsEdgeScrollsItALineAtATime)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    clickLabelInto(xDetail, 200, 20);
    xDetail->setHeight(20000);
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(200)))});
    OScrollWindowHelper& rScroll = m_xController->getDesignView()->getScrollWindow();
    ScrollBar& rH = rScroll.getHScroll();
    ScrollBar& rV = rScroll.getVScroll();
    ASSERT_TRUE(rH.IsVisible());
    ASSERT_TRUE(rV.IsVisible());
    OReportSection& rSection = sectionWindow(xDetail);
    const Size aShown = views().GetOutputSizePixel();
    // The section's top left in the views window, as the mouse finds it at each move.
    const auto inViews = [&]
    { return rSection.GetParent()->GetPosPixel() + rSection.GetPosPixel(); };
    press(rSection, 410, 50);
    const struct
    {
        const char* what;
        long x, y; // in the views window's pixels
        long nAcross, nDown;
    } aMoves[] = {
        {"below the view", 500, aShown.Height() + 5, 0, 10},
        {"still below", 500, aShown.Height() + 5, 0, 20},
        {"inside", 500, 100, 0, 20},
        {"above", 500, -5, 0, 10},
        {"past the right edge", aShown.Width() + 5, 100, 10, 10},
    };
    for (const auto& m : aMoves)
    {
        SCOPED_TRACE(m.what);
        const Point aAt = inViews();
        rSection.MouseMove(MouseEvent(Point(m.x - aAt.X(), m.y - aAt.Y()), 0, 0, MOUSE_LEFT));
        EXPECT_EQ(rH.GetThumbPos(), m.nAcross);
        EXPECT_EQ(rV.GetThumbPos(), m.nDown);
    }
    // Broken off, the drag scrolls no more.
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    const Point aAt = inViews();
    rSection.MouseMove(
        MouseEvent(Point(500 - aAt.X(), aShown.Height() + 5 - aAt.Y()), 0, 0, MOUSE_LEFT));
    EXPECT_EQ(rV.GetThumbPos(), 10);
}

// Distribution spreads three or more marked objects of the marked section between the two
// outermost, as chosen in its dialog, in one undo step; with two it is not offered.
TEST_F(ReportDesignerTest, DistributionSpreadsTheMarkedObjectsBetweenTheOutermost)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLeft = clickLabelInto(xDetail, 200, 20);
    const auto xMiddle = clickLabelInto(xDetail, 330, 20);
    const auto xRight = clickLabelInto(xDetail, 600, 20);
    const auto lefts = [&]
    {
        return std::vector<sal_Int32>{xLeft->getPositionX(), xMiddle->getPositionX(),
                                      xRight->getPositionX()};
    };
    const std::vector<sal_Int32> aBefore = lefts();
    views().markComponents({xLeft, xRight});
    EXPECT_FALSE(m_xController->GetState(FEATURE_DISTRIBUTION).bEnabled);
    views().markComponents({xLeft, xMiddle, xRight});
    EXPECT_TRUE(m_xController->GetState(FEATURE_DISTRIBUTION).bEnabled);
    const struct
    {
        const char* what;
        sal_uInt16 nButton;
        short nResult;
        sal_Int32 nMiddle;
    } aCases[] = {
        {"cancelled", QvxDistributeDialog::BTN_HOR_LEFT, RET_CANCEL, aBefore[1]},
        {"left edges", QvxDistributeDialog::BTN_HOR_LEFT, RET_OK, (aBefore[0] + aBefore[2]) / 2},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                rDialog.GetControl<RadioButton>(c.nButton)->Check();
                rDialog.EndDialog(c.nResult);
            });
        run(FEATURE_DISTRIBUTION);
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(lefts(), (std::vector<sal_Int32>{aBefore[0], c.nMiddle, aBefore[2]}));
    }
    DialogScript::Reset();
    run(FEATURE_UNDO);
    EXPECT_EQ(lefts(), aBefore);
}

// Insert Graphic asks for a picture file and puts an image control linked to it into the
// marked section, at its top left, in one undo step; a cancelled choice inserts nothing.
TEST_F(ReportDesignerTest, InsertGraphicPutsAnImageOfTheChosenFileIntoTheMarkedSection)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    views().unmarkAllExcept(nullptr);
    views().setMarkedSection(nullptr);
    EXPECT_FALSE(m_xController->GetState(FEATURE_INSERT_GRAPHIC).bEnabled);
    views().setMarkedSection(&sectionWindow(xDetail));
    ASSERT_TRUE(m_xController->GetState(FEATURE_INSERT_GRAPHIC).bEnabled);
    qfx2::FileDialogHelper::PushScriptedCancel();
    run(FEATURE_INSERT_GRAPHIC);
    EXPECT_EQ(countOf(xDetail), 0);
    const OUString aURL(u"file:///tmp/report-picture.png");
    qfx2::FileDialogHelper::PushScriptedChoice(aURL);
    run(FEATURE_INSERT_GRAPHIC);
    qfx2::FileDialogHelper::ResetScript();
    ASSERT_EQ(countOf(xDetail), 1);
    const orv::Reference<report::XImageControl> xImage(componentAt(xDetail, 0), orv::QUERY);
    ASSERT_TRUE(xImage.is());
    EXPECT_EQ(str(xImage->getImageURL()), str(aURL));
    EXPECT_TRUE(xImage->getPreserveIRI());
    EXPECT_EQ(componentAt(xDetail, 0)->getPositionX(), 2000) << "the left margin";
    EXPECT_EQ(componentAt(xDetail, 0)->getPositionY(), 0);
    run(FEATURE_UNDO);
    EXPECT_EQ(countOf(xDetail), 0);
}

// A report larger than the view gets scroll bars; the wheel and the keys no section takes
// scroll the sections and the ruler, and the mouse still places in the section's own terms.
// What the frame is asked to dispatch, as "target URL" lines.
class HelpAgentRecorder : public cppo::WeakImplHelper<frame::XDispatchProvider, frame::XDispatch>
{
public:
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nFlags) override
    {
        if (rTarget != u"_helpagent")
            return {};
        EXPECT_EQ(nFlags, 3);
        EXPECT_EQ(rURL.Complete.indexOf(u"vnd.tav.quor.help://"), 0) << str(rURL.Complete);
        return this;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    void dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>&) override
    {
        aOpened.push_back(str(rURL.Complete));
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&, const util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL&) override
    {
    }
    std::vector<std::string> aOpened;
};

TEST_F(ReportDesignerTest, TheHelpAgentOpensOnceTheDesignerHasItsFrame)
{
    const rtl::Reference<HelpAgentRecorder> xAgent = new HelpAgentRecorder;
    m_xFrame->m_xDispatchProvider = xAgent.get();
    const std::string aPage = "vnd.tav.quor.help://shared/text/shared/explorer/database/"
                              "rep_main.xhp?UseDB=no&DbPAR=qwriter&Language=";
    // Opened as the frame loader opens it: the frame is there when the loop turns.
    openDesigner(m_xReport);
    EXPECT_TRUE(xAgent->aOpened.empty()) << "not before the loop turns";
    Application::ProcessPending();
    ASSERT_EQ(xAgent->aOpened.size(), 1u);
    EXPECT_EQ(xAgent->aOpened[0].rfind(aPage, 0), 0u) << xAgent->aOpened[0];
    EXPECT_NE(xAgent->aOpened[0].find("&System="), std::string::npos) << xAgent->aOpened[0];
    Application::ProcessPending();
    EXPECT_EQ(xAgent->aOpened.size(), 1u);
    closeDesigner();

    // The loop turns before the frame is attached: the agent waits for it, and comes once.
    xAgent->aOpened.clear();
    m_xController = new DesignerController(m_xORB);
    ASSERT_TRUE(m_xController->attachModel(orv::Reference<frame::XModel>(newReport(), orv::QUERY)));
    m_xController->initialize(
        {orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())))),
         orv::Any(arg(u"ActiveConnection", orv::Any(m_xConnection)))});
    Application::ProcessPending();
    EXPECT_TRUE(xAgent->aOpened.empty()) << "no frame yet";
    m_xController->attachFrame(m_xFrame.get());
    EXPECT_EQ(xAgent->aOpened.size(), 1u);
    m_xController->attachFrame(m_xFrame.get());
    Application::ProcessPending();
    EXPECT_EQ(xAgent->aOpened.size(), 1u);
    closeDesigner();

    // A designer closed before the loop turns offers nothing.
    xAgent->aOpened.clear();
    openDesigner(m_xReport);
    closeDesigner();
    Application::ProcessPending();
    EXPECT_TRUE(xAgent->aOpened.empty());
    m_xFrame->m_xDispatchProvider.clear();
}

TEST_F(ReportDesignerTest, ScrollBarsMoveTheSectionsAndTheRulerByWheelAndKeys)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    OScrollWindowHelper& rScroll = m_xController->getDesignView()->getScrollWindow();
    ScrollBar& rH = rScroll.getHScroll();
    ScrollBar& rV = rScroll.getVScroll();
    // At 100 % the page (120 + 816 pixels) fits the 1000 pixels across.
    EXPECT_FALSE(rH.IsVisible());
    xDetail->setHeight(20000);
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(200)))});
    ASSERT_TRUE(rH.IsVisible());
    ASSERT_TRUE(rV.IsVisible());
    EXPECT_EQ(rH.GetRangeMax(), OSectionWindow::MARKER_WIDTH + views().geometry().toPixel(21590) +
                                    OSectionWindow::END_MARKER_WIDTH);
    OReportSection& rSection = sectionWindow(xDetail);
    Window* pSectionWindow = rSection.GetParent();
    const long nTop = pSectionWindow->GetPosPixel().Y();

    // Three lines down, a notch of the wheel over the section.
    const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    rSection.Command(CommandEvent(Point(100, 100), COMMAND_WHEEL, true, &aDown));
    EXPECT_EQ(rV.GetThumbPos(), 30);
    EXPECT_EQ(pSectionWindow->GetPosPixel().Y(), nTop - 30);
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_PAGEDOWN)));
    EXPECT_EQ(rV.GetThumbPos(), 30 + rV.GetPageSize());
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT)));
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT)));
    EXPECT_EQ(rH.GetThumbPos(), 20);
    EXPECT_EQ(pSectionWindow->GetPosPixel().X(), -20);
    EXPECT_EQ(m_xController->getDesignView()->getReportWindow().getRuler().getScrollX(), 20);

    // A click into the scrolled section places in the section's pixels: 200 px at 200 %.
    const orv::Reference<report::XReportComponent> xLabel = clickLabelInto(xDetail, 400, 40);
    EXPECT_EQ(xLabel->getPositionX(), 5291);
    EXPECT_EQ(xLabel->getPositionY(), 529);
    // With the label marked the arrows move it, not the view; with Ctrl they scroll the view
    // that way and leave the label.
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT)));
    EXPECT_EQ(rH.GetThumbPos(), 20);
    const sal_Int32 nMovedX = xLabel->getPositionX();
    EXPECT_GT(nMovedX, 5291);
    const long nDown = rV.GetThumbPos();
    for (const auto& [nKey, nRight, nLower] :
         {std::tuple{KEY_RIGHT, 10, 0}, std::tuple{KEY_LEFT, -10, 0}, std::tuple{KEY_DOWN, 0, 10},
          std::tuple{KEY_UP, 0, -10}})
    {
        SCOPED_TRACE(nKey);
        const long nH = rH.GetThumbPos(), nV = rV.GetThumbPos();
        rSection.KeyInput(KeyEvent(0, KeyCode(nKey, KEY_MOD1)));
        EXPECT_EQ(rH.GetThumbPos() - nH, nRight);
        EXPECT_EQ(rV.GetThumbPos() - nV, nLower);
    }
    EXPECT_EQ(rV.GetThumbPos(), nDown);
    EXPECT_EQ(xLabel->getPositionX(), nMovedX);
    EXPECT_EQ(views().markedComponents().size(), 1u);

    views().unmarkAllExcept(nullptr);
    rSection.KeyInput(KeyEvent(0, KeyCode(KEY_HOME, KEY_MOD1)));
    EXPECT_EQ(rV.GetThumbPos(), 0);
    EXPECT_EQ(pSectionWindow->GetPosPixel().Y(), nTop);
    // Back to 100 %: the bar across goes, and the sections start at the left again.
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(100)))});
    EXPECT_FALSE(rH.IsVisible());
    EXPECT_EQ(pSectionWindow->GetPosPixel().X(), 0);
}
// The format tool bar's font name and size boxes and its colour buttons' palettes run their
// commands with the value chosen; the boxes show the marked control's, the palettes open on it.
TEST_F(ReportDesignerTest, TheFormatBarsBoxesAndColourPalettesRunTheirCommands)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportControlFormat> xLabel(clickLabelInto(xDetail, 200, 10),
                                                              orv::QUERY_THROW);
    xLabel->setCharFontName(OUString(u"DejaVu Sans"));
    const rtl::Reference<qfx::LayoutManager> xBars = new qfx::LayoutManager(
        *m_pContainer,
        orv::Reference<frame::XDispatchProvider>(m_xController->getXController(), orv::QUERY),
        qfx::UIConfiguration::ForModule(u"dbreport"));
    const OUString aBar = u"private:resource/toolbar/Formatting";
    ASSERT_TRUE(xBars->requestElement(aBar));
    const auto item = [&](const char16_t* pCommand) -> Window*
    {
        qfx::ToolBarItemWindow* p = xBars->GetItemWindow(aBar, pCommand);
        return p ? &p->GetWindow() : nullptr;
    };
    auto* pName = dynamic_cast<ReportToolBoxComboBox*>(item(u".orv:CharFontName"));
    auto* pHeight = dynamic_cast<ReportToolBoxComboBox*>(item(u".orv:FontHeight"));
    auto* pColour = dynamic_cast<ReportColourButton*>(item(u".orv:FontColor"));
    auto* pBack = dynamic_cast<ReportColourButton*>(item(u".orv:BackgroundColor"));
    ASSERT_TRUE(pName && pHeight && pColour && pBack);
    EXPECT_GT(pName->GetEntryCount(), 0);
    // The boxes show the marked label's font.
    const auto settle = [] { Application::ProcessPending(); };
    m_xController->select(orv::Any(orv::Reference<report::XReportComponent>(xLabel, orv::QUERY)));
    settle();
    EXPECT_TRUE(pName->IsEnabled());
    EXPECT_EQ(str(pName->GetText()), "DejaVu Sans");
    pName->SetText(u"DejaVu Serif");
    pName->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_EQ(str(xLabel->getCharFontName()), "DejaVu Serif");
    pHeight->SetText(u"18");
    pHeight->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_FLOAT_EQ(xLabel->getCharHeight(), 18.0f);
    // Text that is no size runs nothing.
    pHeight->SetText(u"big");
    pHeight->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN)));
    settle();
    EXPECT_FLOAT_EQ(xLabel->getCharHeight(), 18.0f);
    // A click on a button's arrow opens its palette; a click on a colour there applies it.
    const auto pick = [&](ReportColourButton& rButton, const char16_t* pName)
    {
        const Size aButton = rButton.GetOutputSizePixel();
        rButton.MouseButtonDown(
            MouseEvent(Point(aButton.Width() - 3, aButton.Height() / 2), 1, 0, MOUSE_LEFT));
        ReportColourPalette* pPalette = rButton.getPalette();
        ASSERT_TRUE(pPalette && pPalette->IsVisible());
        sal_uInt16 nPos = 0;
        while (nPos < pPalette->getCount() && pPalette->getName(nPos) != OUString(pName))
            ++nPos;
        ASSERT_LT(nPos, pPalette->getCount()) << str(pName);
        pPalette->MouseButtonDown(
            MouseEvent(pPalette->getItemRect(nPos).Center(), 1, 0, MOUSE_LEFT));
        settle();
        EXPECT_FALSE(pPalette->IsVisible());
    };
    pick(*pColour, u"Red");
    EXPECT_EQ(xLabel->getCharColor(), 0xFF0000);
    EXPECT_EQ(pColour->getState(), 0xFF0000);
    pick(*pBack, u"Light blue");
    EXPECT_EQ(xLabel->getControlBackground(), 0xCCE5FF);
    EXPECT_EQ(pBack->getColour(), 0xCCE5FF);

    // Nothing marked: the font boxes are off, the background palette colours the section.
    views().unmarkAllExcept(nullptr);
    m_xController->select(orv::Any());
    settle();
    EXPECT_FALSE(pName->IsEnabled());
    pick(*pBack, u"Light yellow");
    EXPECT_EQ(xDetail->getBackColor(), 0xFFFFCC);
    // The palette opens on the section's colour, so the next key goes on from there.
    pBack->openPalette();
    EXPECT_EQ(str(pBack->getPalette()->getName(pBack->getPalette()->getHighlight())),
              "Light yellow");
    pBack->openPalette();
    pick(*pBack, u"No Fill");
    EXPECT_TRUE(xDetail->getBackTransparent());
    // One undo step per choice.
    pick(*pBack, u"Green");
    EXPECT_EQ(xDetail->getBackColor(), 0x00A000);
    run(FEATURE_UNDO);
    EXPECT_TRUE(xDetail->getBackTransparent());
    run(FEATURE_UNDO);
    EXPECT_EQ(xDetail->getBackColor(), 0xFFFFCC);
    // A click beside the arrow applies the button's last colour again.
    const Size aBack = pBack->GetOutputSizePixel();
    pBack->MouseButtonDown(MouseEvent(Point(4, aBack.Height() / 2), 1, 0, MOUSE_LEFT));
    settle();
    EXPECT_EQ(xDetail->getBackColor(), 0x00A000);
    xBars->dispose();
}
// The status bar's zoom slider sets the zoom where it is clicked or dragged to and by the
// arrow keys, and follows the zoom set elsewhere.
TEST_F(ReportDesignerTest, TheStatusBarsZoomSliderSetsAndShowsTheZoom)
{
    openDesigner(m_xReport);
    const rtl::Reference<qfx::LayoutManager> xBars = new qfx::LayoutManager(
        *m_pContainer,
        orv::Reference<frame::XDispatchProvider>(m_xController->getXController(), orv::QUERY),
        qfx::UIConfiguration::ForModule(u"dbreport"));
    ASSERT_TRUE(xBars->requestElement(qfx::MENUBAR_URL));
    ASSERT_TRUE(xBars->requestElement(qfx::STATUSBAR_URL));
    xBars->Layout();
    qfx::ToolBarItemWindow* pItem = xBars->GetItemWindow(qfx::STATUSBAR_URL, u".orv:ZoomSlider");
    ASSERT_NE(pItem, nullptr);
    auto* pSlider = dynamic_cast<ReportZoomSlider*>(&pItem->GetWindow());
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(pSlider->GetSizePixel().Width(), 130);
    EXPECT_EQ(pSlider->getValue(), 100);
    const auto settle = [] { Application::ProcessPending(); };
    const auto zoom = [&] { return m_xController->GetState(FEATURE_ZOOM).aValue; };

    const long x = pSlider->positionOf(200);
    pSlider->MouseButtonDown(MouseEvent(Point(x, 5), 1, 0, MOUSE_LEFT));
    pSlider->MouseMove(MouseEvent(Point(x + 40, 5), 0, 0, MOUSE_LEFT));
    pSlider->MouseButtonUp(MouseEvent(Point(x, 5), 1, 0, MOUSE_LEFT));
    settle();
    EXPECT_EQ(zoom(), orv::Any(pSlider->valueAt(x)));
    EXPECT_EQ(views().geometry().zoom(), pSlider->valueAt(x));
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(150)))});
    settle();
    EXPECT_EQ(pSlider->getValue(), 150);
    pSlider->KeyInput(KeyEvent(0, KeyCode(KEY_RIGHT)));
    settle();
    EXPECT_EQ(zoom(), orv::Any(sal_Int16(160)));
    // Past its ends the slider stays at its range's bounds.
    EXPECT_EQ(pSlider->valueAt(-50), ZOOM_SLIDER_MIN);
    EXPECT_EQ(pSlider->valueAt(5000), ZOOM_SLIDER_MAX);
    xBars->dispose();
}

/** The column names of a statement as sqlite3 itself gives them. */
std::vector<std::string> sqliteColumns(const std::string& rDb, const std::string& rStatement)
{
    std::string aOut;
    EXPECT_EQ(quortest::run({"sqlite3", "-header", "-separator", "|", rDb, rStatement + " LIMIT 1"},
                            &aOut),
              0)
        << aOut;
    std::vector<std::string> aNames;
    std::stringstream aHeader(aOut.substr(0, aOut.find('\n')));
    for (std::string aName; std::getline(aHeader, aName, '|');)
        aNames.push_back(aName);
    std::sort(aNames.begin(), aNames.end());
    return aNames;
}

// A report over a SQLite database through ODBC whose content is a table, a stored query of
// its data source or an SQL command: the field list shows the result's columns (as sqlite3
// names them) and each goes in as a label and field pair.
// The stored queries of the berries' data source.
constexpr std::pair<const char16_t*, const char*> SQLITE_QUERIES[] = {
    {u"doubled", "SELECT name AS BERRY, price * 2 AS DOUBLED FROM berry"},
    {u"priced", "SELECT kind AS KIND, name AS BERRY, price * 2 AS DOUBLED FROM berry"},
};

// The designer's connection from now on: the berries' SQLite database (its path in rDb), made
// by sqlite3, through the SQLite ODBC driver, as a data source with the stored queries.
void ReportDesignerTest::connectToSqlite(std::string& rDb)
{
    const std::string aLibrary = std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so";
    ASSERT_TRUE(std::filesystem::exists(aLibrary))
        << "the SQLite ODBC driver (libsqliteodbc) is not installed: " << aLibrary;
    rDb = sqliteDir().file("berries.db");
    std::string aOut;
    if (!std::filesystem::exists(rDb))
    {
        ASSERT_EQ(quortest::run({"sqlite3", rDb}, &aOut,
                                "CREATE TABLE berry (id INTEGER, name VARCHAR(20), kind "
                                "VARCHAR(10), price INTEGER);\n"
                                "INSERT INTO berry VALUES (1, 'rowan', 'wild', 2), (2, 'currant', "
                                "'garden', 3), (3, 'sloe', 'wild', 4), (4, 'gooseberry', "
                                "'garden', 6);\n"),
                  0)
            << "sqlite3 could not write the database: " << aOut;
    }
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", aLibrary);
    aConfig.addSource("qberries", "SQLite3", {{"Database", rDb}});
    aConfig.writeForProcess();
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:qberries";
    // Kept for the test: the connection's queries are its source's.
    m_xSqliteSource = new dataaccess::ODataSource(m_xContext, aSettings);
    for (const auto& [pName, pStatement] : SQLITE_QUERIES)
        m_xSqliteSource->setQuery(pName, {OUString::createFromAscii(pStatement), true});
    orv::Reference<lang::XComponent>(m_xConnection, orv::QUERY_THROW)->dispose();
    m_xConnection = m_xSqliteSource->getConnection(OUString(), OUString());
    ASSERT_TRUE(m_xConnection.is());
}

TEST_F(ReportDesignerTest, TheColumnsOfATableAQueryOrAStatementGoInAsPairs)
{
    std::string aDb;
    const char* const pQuery = SQLITE_QUERIES[0].second;
    connectToSqlite(aDb);
    ASSERT_FALSE(HasFatalFailure());

    const struct
    {
        const char* what;
        sal_Int32 nCommandType;
        const char* pCommand;
        const char* pPeerStatement;
    } aCases[] = {
        {"a table", 0, "berry", "SELECT * FROM berry"},
        {"a stored query", 1, "doubled", pQuery},
        {"an SQL command", 2, "SELECT id, name || '!' AS SHOUT FROM berry",
         "SELECT id, name || '!' AS SHOUT FROM berry"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        closeDesigner();
        orv::Reference<lang::XComponent>(m_xReport, orv::QUERY_THROW)->dispose();
        m_xReport = newReport();
        m_xReport->setCommandType(c.nCommandType);
        m_xReport->setCommand(OUString::createFromAscii(c.pCommand));
        openDesigner(m_xReport);
        run(FEATURE_ADD_FIELD);
        OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
        ASSERT_NE(pFields, nullptr);
        std::vector<std::string> aShown;
        std::vector<beans::PropertyValue> aColumns;
        for (sal_uInt16 i = 0; i < pFields->getListBox().GetEntryCount(); ++i)
        {
            aShown.push_back(str(pFields->getListBox().GetEntry(i)));
            aColumns.push_back(
                arg(u"Column", orv::Any(orv::Sequence<beans::PropertyValue>{arg(
                                   u"ColumnName", orv::Any(pFields->getListBox().GetEntry(i)))})));
        }
        // The list starts sorted ascending.
        const std::vector<std::string> aPeer = sqliteColumns(aDb, c.pPeerStatement);
        ASSERT_FALSE(aPeer.empty());
        EXPECT_EQ(aShown, aPeer);

        run(FEATURE_ADD_CONTROL_PAIR, aColumns);
        const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
        ASSERT_EQ(countOf(xDetail), sal_Int32(2 * aShown.size()));
        for (size_t i = 0; i < aShown.size(); ++i)
        {
            const orv::Reference<report::XReportControlModel> xField(
                componentAt(xDetail, sal_Int32(2 * i + 1)), orv::QUERY_THROW);
            EXPECT_EQ(str(xField->getDataField()), "field:[" + aShown[i] + "]");
        }
    }
}

// A report whose content is a stored query over SQLite, designed with the mouse: the
// query's columns dragged from the field list into a group's header and the detail, saved and
// executed; pandoc and python3-odf read the output's rows, which are sqlite3's rows of the
// query in the group's order.
TEST_F(ReportDesignerTest, AReportOnAQueryOverSqliteRunsAndPandocReadsItsRows)
{
    std::string aDb;
    connectToSqlite(aDb);
    ASSERT_FALSE(HasFatalFailure());
    m_xReport->setCommandType(1);
    m_xReport->setCommand(u"priced");
    openDesigner(m_xReport);
    const orv::Reference<report::XGroup> xKind = m_xReport->getGroups()->createGroup();
    xKind->setExpression(u"KIND");
    run(FEATURE_GROUP_APPEND, {arg(u"Group", orv::Any(xKind))});
    run(FEATURE_GROUP_HEADER, {arg(u"Group", orv::Any(xKind)), arg(u"HeaderOn", orv::Any(true))});
    ASSERT_TRUE(xKind->getHeaderOn());

    run(FEATURE_ADD_FIELD);
    OAddFieldWindow* pFields = m_xController->getAddFieldWindow();
    ASSERT_NE(pFields, nullptr);
    pFields->selectToolBoxItem(FIELD_LIST_REMOVE_SORT);
    ListBox& rList = pFields->getListBox();
    // Each column as a person drags it: pressed in the list, let go over the section.
    const auto dragField =
        [&](sal_uInt16 nEntry, const orv::Reference<report::XSection>& xTo, const Point& rDrop)
    {
        Point aEntry(10, 0);
        while (aEntry.Y() < 200 && rList.GetEntryPosAt(aEntry) != nEntry)
            aEntry.Y() += 2;
        ASSERT_EQ(rList.GetEntryPosAt(aEntry), nEntry);
        rList.MouseButtonDown(MouseEvent(aEntry, 1, 0, MOUSE_LEFT));
        rList.MouseMove(MouseEvent(aEntry + Point(12, 0), 0, 0, MOUSE_LEFT));
        ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
        EXPECT_EQ(TransferableHelper::DropRunningDrag(&sectionWindow(xTo), rDrop, DND_ACTION_MOVE),
                  DND_ACTION_MOVE);
        rList.MouseButtonUp(MouseEvent(aEntry + Point(12, 0), 1, 0, MOUSE_LEFT));
    };
    ASSERT_EQ(str(rList.GetEntry(0)), "KIND");
    dragField(0, xKind->getHeader(), Point(80, 10));
    dragField(1, m_xReport->getDetail(), Point(80, 10));
    dragField(2, m_xReport->getDetail(), Point(420, 10));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(countOf(xKind->getHeader()), 2);
    EXPECT_EQ(countOf(m_xReport->getDetail()), 4);
    save("garden.lrp");

    run(FEATURE_EXECUTE_REPORT);
    ASSERT_FALSE(m_xController->getLastReportURL().isEmpty());
    const std::string aOutput = systemPath(m_xController->getLastReportURL());
    std::string aOut;
    ASSERT_EQ(quortest::run({"pandoc", "-f", "odt", "-t", "plain", "--wrap=none", aOutput}, &aOut),
              0)
        << "pandoc (apt-get install pandoc) could not read the output: " << aOut;
    // The words of the output, which lists each kind, then each of its rows.
    std::vector<std::string> aWords;
    {
        std::stringstream aText(aOut);
        for (std::string aWord; aText >> aWord;)
            aWords.push_back(aWord);
    }
    ASSERT_EQ(quortest::run({"sqlite3", "-separator", " ", aDb,
                             "SELECT kind, name, price * 2 FROM berry ORDER BY kind, id"},
                            &aOut),
              0)
        << aOut;
    std::vector<std::string> aPeer;
    {
        std::stringstream aRows(aOut);
        std::string aLastKind;
        for (std::string aKind, aName, aDoubled; aRows >> aKind >> aName >> aDoubled;)
        {
            if (aKind != aLastKind)
                aPeer.insert(aPeer.end(), {"KIND", aKind});
            aLastKind = aKind;
            aPeer.insert(aPeer.end(), {"BERRY", aName, "DOUBLED", aDoubled});
        }
    }
    EXPECT_EQ(aWords, aPeer) << "pandoc read:\n" << aOut;

    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", BODY_SCRIPT, aOutput}, &aOut), 0)
        << "python3-odf (apt-get install python3-odf) could not read the output: " << aOut;
    EXPECT_NE(aOut.find("KIND|garden\nBERRY|currant|DOUBLED|6\nBERRY|gooseberry|DOUBLED|12\n"),
              std::string::npos)
        << aOut;
}

// Cut and paste keep what the person set on a control, whatever the property.
TEST_F(ReportDesignerTest, CutAndPasteKeepEveryPropertyAControlHas)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const struct
    {
        const char* what;
        ReportFeature eKind;
        const char16_t* pProperty;
        orv::Any aValue;
    } aCases[] = {
        {"a label's font name", FEATURE_LABEL, u"CharFontName",
         orv::Any(OUString(u"DejaVu Serif"))},
        {"a label's underline", FEATURE_LABEL, u"CharUnderline", orv::Any(sal_Int16(1))},
        {"a label's vertical alignment", FEATURE_LABEL, u"ParaVertAlignment",
         orv::Any(sal_Int16(0))},
        {"a label's print flag", FEATURE_LABEL, u"PrintRepeatedValues", orv::Any(false)},
        {"a label's print condition", FEATURE_LABEL, u"ConditionalPrintExpression",
         orv::Any(OUString(u"rpt:1 = 1"))},
        {"a field's number format", FEATURE_EDIT, u"FormatKey", orv::Any(sal_Int32(5))},
        {"a field's group change flag", FEATURE_EDIT, u"PrintWhenGroupChange", orv::Any(true)},
        {"an image's URL", FEATURE_IMAGE_CONTROL, u"ImageURL",
         orv::Any(OUString(u"file:///pictures/pear.png"))},
        {"an image's scaling", FEATURE_IMAGE_CONTROL, u"ScaleImage", orv::Any(false)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        run(c.eKind);
        drag(sectionWindow(xDetail), 100, 10, 180, 30);
        const auto x = componentAt(xDetail, countOf(xDetail) - 1);
        const orv::Reference<beans::XPropertySet> xSet(x, orv::QUERY_THROW);
        xSet->setPropertyValue(c.pProperty, c.aValue);
        m_xController->select(orv::Any(x));
        run(FEATURE_CUT);
        ASSERT_EQ(countOf(xDetail), 0);
        run(FEATURE_PASTE);
        ASSERT_EQ(countOf(xDetail), 1);
        const orv::Reference<beans::XPropertySet> xPasted(componentAt(xDetail, 0),
                                                          orv::QUERY_THROW);
        EXPECT_EQ(xPasted->getPropertyValue(c.pProperty), c.aValue);
        run(FEATURE_SELECT_ALL);
        run(FEATURE_DELETE);
    }

    // A field's format conditions, each with its formula and format.
    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 100, 10, 180, 30);
    const orv::Reference<report::XReportControlModel> xField(componentAt(xDetail, 0),
                                                             orv::QUERY_THROW);
    const orv::Reference<report::XFormatCondition> xCondition = xField->makeFormatCondition();
    xCondition->setFormula(u"rpt:[NAME] = \"pear\"");
    xCondition->setCharWeight(150);
    orv::Reference<container::XIndexContainer>(xField, orv::QUERY_THROW)
        ->insertByIndex(0, orv::Any(xCondition));
    m_xController->select(orv::Any(orv::Reference<report::XReportComponent>(xField)));
    run(FEATURE_CUT);
    run(FEATURE_PASTE);
    const orv::Reference<container::XIndexAccess> xPasted(componentAt(xDetail, 0),
                                                          orv::QUERY_THROW);
    ASSERT_EQ(xPasted->getCount(), 1);
    const orv::Reference<report::XFormatCondition> xPastedCondition(xPasted->getByIndex(0),
                                                                    orv::QUERY_THROW);
    EXPECT_EQ(str(xPastedCondition->getFormula()), "rpt:[NAME] = \"pear\"");
    EXPECT_EQ(xPastedCondition->getCharWeight(), 150.0f);
}

// Delete with a function as its argument deletes the function, whatever the argument's name;
// other arguments, or none, delete the marked objects.
TEST_F(ReportDesignerTest, DeleteTakesTheFunctionItIsGivenUnderAnyName)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XFunctions> xFunctions =
        orv::Reference<report::XFunctionsSupplier>(m_xReport, orv::QUERY_THROW)->getFunctions();
    const struct
    {
        const char* what;
        const char16_t* pArgument; // null: no argument; "" no function as its value
        bool bFunctionGoes;
    } aCases[] = {
        {"the navigator's name", u"Group", true},
        {"another name", u"Function", true},
        {"no name", u"", true},
        {"an argument that is no function", u"KeyModifier", false},
        {"no argument", nullptr, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        run(FEATURE_INSERT_FUNCTION, {arg(u"Functions", orv::Any(xFunctions))});
        ASSERT_EQ(xFunctions->getCount(), 1);
        const orv::Reference<report::XFunction> xFunction(xFunctions->getByIndex(0),
                                                          orv::QUERY_THROW);
        const auto xLabel = clickLabelInto(xDetail, 200, 20);
        m_xController->select(orv::Any(xLabel));
        std::vector<beans::PropertyValue> aArgs;
        if (c.pArgument && OUString(c.pArgument) == u"KeyModifier")
            aArgs.push_back(arg(c.pArgument, orv::Any(sal_Int16(0))));
        else if (c.pArgument)
            aArgs.push_back(arg(c.pArgument, orv::Any(xFunction)));
        run(FEATURE_DELETE, aArgs);
        EXPECT_EQ(xFunctions->getCount(), c.bFunctionGoes ? 0 : 1);
        EXPECT_EQ(countOf(xDetail), c.bFunctionGoes ? 1 : 0) << "the marked label";
        if (xFunctions->getCount())
            xFunctions->removeByIndex(0);
        run(FEATURE_SELECT_ALL);
        run(FEATURE_DELETE);
    }
}

class CountingSelectionListener : public cppo::WeakImplHelper<view::XSelectionChangeListener>
{
public:
    void selectionChanged(const lang::EventObject&) override { ++nChanges; }
    void disposing(const lang::EventObject&) override { ++nGone; }
    int nChanges = 0;
    int nGone = 0;
};

// The controller's selection listeners hear every change of what is marked, once.
TEST_F(ReportDesignerTest, TheDesignViewTellsItsListenersOfMarksAndScrollingByItsHint)
{
    // What a listener on the design view hears, as the kinds of the design editor's hints.
    struct HintLog : QfxListener
    {
        std::vector<sal_Int32> aKinds;
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            if (const auto* p = PTR_CAST(DlgEdHint, &rHint))
                aKinds.push_back(p->GetKind());
        }
    };
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const rtl::Reference<CountingSelectionListener> xSelection = new CountingSelectionListener;
    m_xController->addSelectionChangeListener(xSelection.get());
    HintLog aLog;
    aLog.StartListening(*m_xController->getDesignView());

    run(FEATURE_LABEL);
    drag(sectionWindow(xDetail), 200, 20, 200, 20);
    ASSERT_EQ(countOf(xDetail), 1);
    ASSERT_FALSE(aLog.aKinds.empty());
    EXPECT_EQ(std::count(aLog.aKinds.begin(), aLog.aKinds.end(), 1), 0);
    EXPECT_GT(std::count(aLog.aKinds.begin(), aLog.aKinds.end(), 4), 0);
    // The controller heard the same hint: its listeners, its states.
    EXPECT_GT(xSelection->nChanges, 0);
    EXPECT_TRUE(m_xController->GetState(FEATURE_DELETE).bEnabled);

    aLog.aKinds.clear();
    int nChanges = xSelection->nChanges;
    press(sectionWindow(xDetail), 900, 100);
    EXPECT_EQ(aLog.aKinds, std::vector<sal_Int32>{4});
    EXPECT_EQ(xSelection->nChanges, nChanges + 1);
    EXPECT_FALSE(m_xController->GetState(FEATURE_DELETE).bEnabled);

    aLog.aKinds.clear();
    xDetail->setHeight(20000);
    const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    sectionWindow(xDetail).Command(CommandEvent(Point(100, 100), COMMAND_WHEEL, true, &aDown));
    EXPECT_EQ(std::count(aLog.aKinds.begin(), aLog.aKinds.end(), 1), 1);
    // Scrolling marks nothing.
    EXPECT_EQ(xSelection->nChanges, nChanges + 1);
    m_xController->removeSelectionChangeListener(xSelection.get());
}

TEST_F(ReportDesignerTest, SelectionListenersHearEachChangeOfTheMarks)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xFirst = clickLabelInto(xDetail, 200, 20);
    const auto xSecond = clickLabelInto(xDetail, 200, 60);
    const rtl::Reference<CountingSelectionListener> xListener = new CountingSelectionListener;
    m_xController->addSelectionChangeListener(xListener.get());
    const struct
    {
        const char* what;
        std::function<void()> change;
        int nHeard;
    } aCases[] = {
        {"an object chosen through the interface", [&] { m_xController->select(orv::Any(xFirst)); },
         1},
        {"the same object again", [&] { m_xController->select(orv::Any(xFirst)); }, 0},
        {"a click on another object", [&] { press(sectionWindow(xDetail), 210, 65); }, 1},
        {"select all", [&] { run(FEATURE_SELECT_ALL); }, 1},
        {"the report", [&] { run(FEATURE_SELECT_REPORT); }, 1},
        {"the section", [&] { m_xController->select(orv::Any(xDetail)); }, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const int nBefore = xListener->nChanges;
        c.change();
        EXPECT_EQ(xListener->nChanges - nBefore, c.nHeard);
    }
    EXPECT_TRUE(m_xController->getSelection().hasValue());
    m_xController->removeSelectionChangeListener(xListener.get());
    const int nBefore = xListener->nChanges;
    m_xController->select(orv::Any(xSecond));
    EXPECT_EQ(xListener->nChanges, nBefore) << "a removed listener";
    m_xController->addSelectionChangeListener(xListener.get());
    closeDesigner();
    EXPECT_EQ(xListener->nGone, 1) << "told that the controller goes";
    EXPECT_TRUE(xSecond.is());
}

// A selection listener that fails as it hears: with a runtime error, or as one that is gone.
class FailingSelectionListener : public CountingSelectionListener
{
public:
    explicit FailingSelectionListener(bool bGone) : m_bGone(bGone) {}
    void selectionChanged(const lang::EventObject& rEvent) override
    {
        CountingSelectionListener::selectionChanged(rEvent);
        if (m_bGone)
            throw lang::DisposedException(u"gone", static_cast<orv::XWeak*>(this));
        throw orv::RuntimeException(u"failed", orv::Reference<orv::XInterface>());
    }

private:
    bool m_bGone;
};

// A listener that fails keeps hearing and does not keep the others from hearing; one that says
// it is gone is dropped and not told again, not even that the controller goes.
TEST_F(ReportDesignerTest, FailingSelectionListenersKeepTheOthersHearing)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xFirst = clickLabelInto(xDetail, 200, 20);
    const auto xSecond = clickLabelInto(xDetail, 200, 60);
    const rtl::Reference<CountingSelectionListener> xFailing = new FailingSelectionListener(false);
    const rtl::Reference<CountingSelectionListener> xGone = new FailingSelectionListener(true);
    const rtl::Reference<CountingSelectionListener> xLast = new CountingSelectionListener;
    for (const auto& x : {xFailing, xGone, xLast})
        m_xController->addSelectionChangeListener(x.get());
    EXPECT_NO_THROW(m_xController->select(orv::Any(xFirst)));
    EXPECT_NO_THROW(m_xController->select(orv::Any(xSecond)));
    closeDesigner();
    const struct
    {
        const char* what;
        const CountingSelectionListener& rListener;
        int nChanges, nGone;
    } aCases[] = {
        {"the failing listener", *xFailing, 2, 1},
        {"the one that is gone", *xGone, 1, 0},
        {"the one after them", *xLast, 2, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rListener.nChanges, c.nChanges);
        EXPECT_EQ(c.rListener.nGone, c.nGone);
    }
}

// Every command the designer registers either does what it names or shows disabled.
TEST_F(ReportDesignerTest, CommandsWithoutBehaviourShowDisabledAndTheOthersAct)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    m_xController->select(orv::Any(xLabel));
    for (const ReportFeature eId :
         {FEATURE_OBJECT_TO_BACKGROUND, FEATURE_OBJECT_TO_FOREGROUND, FEATURE_BRING_TO_FRONT,
          FEATURE_SEND_TO_BACK, FEATURE_OBJECT_FORWARD_ONE, FEATURE_OBJECT_BACK_ONE,
          FEATURE_PRINT_PREVIEW, FEATURE_TERMINATE_INPLACE})
    {
        SCOPED_TRACE(eId);
        EXPECT_FALSE(m_xController->GetState(eId).bEnabled);
    }

    // One marked object: aligned to itself or made like itself it has nothing to go by.
    for (const ReportFeature eId :
         {FEATURE_ALIGN_LEFT, FEATURE_ALIGN_CENTER, FEATURE_ALIGN_RIGHT, FEATURE_ALIGN_UP,
          FEATURE_ALIGN_MIDDLE, FEATURE_ALIGN_DOWN, FEATURE_SMALLEST_WIDTH, FEATURE_SMALLEST_HEIGHT,
          FEATURE_GREATEST_WIDTH, FEATURE_GREATEST_HEIGHT})
    {
        SCOPED_TRACE(eId);
        EXPECT_FALSE(m_xController->GetState(eId).bEnabled) << "one marked";
        EXPECT_TRUE(m_xController->GetState(FEATURE_SECTION_ALIGN_LEFT).bEnabled);
    }

    // Copy offers Paste at once.
    run(FEATURE_COPY);
    EXPECT_TRUE(m_xController->GetState(FEATURE_PASTE).bEnabled);

    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 100, 60, 180, 80);
    const auto xField = componentAt(xDetail, 1);
    const struct
    {
        const char* what;
        ReportFeature eId;
        std::function<void()> prepare;
        std::function<bool()> done;
    } aCases[] = {
        {"centred", FEATURE_CENTER_PARA, [&] { m_xController->select(orv::Any(xLabel)); },
         [&]
         {
             return orv::Reference<report::XReportControlFormat>(xLabel, orv::QUERY_THROW)
                            ->getParaAdjust() == 1 &&
                    *m_xController->GetState(FEATURE_CENTER_PARA).bChecked;
         }},
        {"right", FEATURE_RIGHT_PARA, [] {},
         [&]
         {
             return orv::Reference<report::XReportControlFormat>(xLabel, orv::QUERY_THROW)
                        ->getParaAdjust() == 2;
         }},
        {"left", FEATURE_LEFT_PARA, [] {},
         [&]
         {
             return orv::Reference<report::XReportControlFormat>(xLabel, orv::QUERY_THROW)
                        ->getParaAdjust() == 0;
         }},
        {"all labels", FEATURE_SELECT_ALL_LABELS, [] {},
         [&]
         {
             return views().markedComponents() ==
                    std::vector<orv::Reference<report::XReportComponent>>{xLabel};
         }},
        {"all fields", FEATURE_SELECT_ALL_EDITS, [] {},
         [&]
         {
             return views().markedComponents() ==
                    std::vector<orv::Reference<report::XReportComponent>>{xField};
         }},
        {"a spreadsheet", FEATURE_SPREADSHEET, [] {},
         [&]
         {
             return str(m_xReport->getMimeType()) ==
                        "application/vnd.oasis.opendocument.spreadsheet" &&
                    *m_xController->GetState(FEATURE_SPREADSHEET).bChecked &&
                    !*m_xController->GetState(FEATURE_TEXT_DOCUMENT).bChecked;
         }},
        {"a text document", FEATURE_TEXT_DOCUMENT, [] {},
         [&]
         { return str(m_xReport->getMimeType()) == "application/vnd.oasis.opendocument.text"; }},
        {"the next section past the last: the report", FEATURE_NEXT_MARK,
         [&] { m_xController->select(orv::Any(xDetail)); },
         [&] { return views().isReportMarked(); }},
        {"from the report the first section", FEATURE_NEXT_MARK, [] {},
         [&] {
             return !views().isReportMarked() &&
                    views().getMarkedSection()->getSection() == xDetail;
         }},
        {"the previous section before the first: the report", FEATURE_PREV_MARK, [] {},
         [&] { return views().isReportMarked(); }},
        {"a selection by argument", FEATURE_SELECT, [] {},
         [&]
         {
             return views().markedComponents() ==
                    std::vector<orv::Reference<report::XReportComponent>>{xField};
         }},
        {"out of editing", FEATURE_EDIT_DOC, [] {},
         [&] { return !m_xController->GetState(FEATURE_LABEL).bEnabled; }},
        {"back to editing", FEATURE_EDIT_DOC, [] {},
         [&] { return m_xController->GetState(FEATURE_LABEL).bEnabled; }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        c.prepare();
        ASSERT_TRUE(m_xController->GetState(c.eId).bEnabled);
        if (c.eId == FEATURE_SELECT)
            run(c.eId, {arg(u"Selection", orv::Any(xField))});
        else
            run(c.eId);
        EXPECT_TRUE(c.done());
    }
}

// A shape's Area line in the properties opens the area dialog on its fill colour (without
// the None switch: a report shape is always filled); each choice is one undo step.
TEST_F(ReportDesignerTest, AShapesAreaLineSetsItsFillInTheAreaDialog)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    run(ReportFeature(FEATURE_BASIC_SHAPES_FIRST));
    drag(sectionWindow(xDetail), 200, 20, 280, 100);
    const orv::Reference<beans::XPropertySet> xShape(componentAt(xDetail, 0), orv::QUERY_THROW);
    m_xController->select(orv::Any(componentAt(xDetail, 0)));
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(pBrowser->lineButton(u"Area"), nullptr);
    const auto fillOf = [&]
    {
        sal_Int32 nColor = 0;
        xShape->getPropertyValue(u"FillColor") >>= nColor;
        return nColor & 0xFFFFFF;
    };
    const sal_Int32 nBefore = fillOf();
    const struct
    {
        const char* what;
        const char16_t* pColour; // from the palette, else typed
        sal_Int32 nFill;
    } aCases[] = {
        {"a colour of the palette", u"Light green", 0xCCFFCC},
        {"a typed colour", nullptr, 0x1A2B3C},
    };
    const sal_uInt16 nSteps = m_xController->getUndoMgr().GetUndoActionCount();
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        bool bNoneShown = true;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto* pDialog = dynamic_cast<ORptAreaDialog*>(&rDialog);
                ASSERT_NE(pDialog, nullptr);
                bNoneShown = pDialog->getNone().IsVisible();
                if (c.pColour)
                {
                    pDialog->getPalette().SelectEntry(c.pColour);
                    pDialog->getPalette().Select();
                }
                else
                    pDialog->getColor().SetText(u"#1A2B3C");
                pDialog->getOK().Click();
            });
        pBrowser->lineButton(u"Area")->Click();
        DialogScript::Reset();
        EXPECT_FALSE(bNoneShown);
        EXPECT_EQ(fillOf(), c.nFill);
    }
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), nSteps + 2);
    run(FEATURE_UNDO);
    EXPECT_EQ(fillOf(), 0xCCFFCC);
    run(FEATURE_UNDO);
    EXPECT_EQ(fillOf(), nBefore);
}

// The property browser hands a label to the geometry handler and, for its control model,
// to the report component handler; a shape to the geometry handler alone.
TEST_F(ReportDesignerTest, TheBrowserGivesAControlToTheComponentHandlerToo)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    run(ReportFeature(FEATURE_BASIC_SHAPES_FIRST));
    drag(sectionWindow(xDetail), 400, 20, 480, 100);
    m_xController->select(orv::Any(xLabel));
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    const auto names = [&]
    {
        std::vector<std::string> aNames;
        for (const OUString& r : pBrowser->inspectingHandlers())
            aNames.push_back(str(r));
        return aNames;
    };
    EXPECT_EQ(names(),
              (std::vector<std::string>{"com.tav.quor.comp.report.GeometryHandler",
                                        "com.tav.quor.comp.report.ReportComponentHandler"}));
    // It offers no line of its own here: the office has no form component handler.
    EXPECT_FALSE(pBrowser->lineNames().empty());
    m_xController->select(orv::Any(componentAt(xDetail, 1)));
    followMarks();
    EXPECT_EQ(names(), (std::vector<std::string>{"com.tav.quor.comp.report.GeometryHandler"}));
}

// The report's Filter line has a button: the filter dialog over the report's columns, whose
// condition becomes the report's filter, so the run prints only its rows.
TEST_F(ReportDesignerTest, TheFilterDialogGivesTheReportItsFilter)
{
    std::string aDb;
    connectToSqlite(aDb);
    ASSERT_FALSE(HasFatalFailure());
    m_xReport->setCommand(u"berry");
    openDesigner(m_xReport);
    run(FEATURE_ADD_CONTROL_PAIR,
        {arg(u"", orv::Any(orv::Sequence<beans::PropertyValue>{
                      arg(u"ColumnName", orv::Any(OUString(u"name"))),
                      arg(u"Section", orv::Any(m_xReport->getDetail()))}))});
    run(FEATURE_SELECT_REPORT);
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    PushButton* pButton = pBrowser->lineButton(u"Filter");
    ASSERT_NE(pButton, nullptr);
    DialogScript::Push(
        [](Dialog& rShown)
        {
            auto& rDialog = dynamic_cast<dared::DlgFilterCrit&>(rShown);
            for (const auto& [pList, pEntry] : {std::pair{&rDialog.getFieldList(0), u"name"},
                                                std::pair{&rDialog.getOperatorList(0), u"="}})
            {
                const sal_uInt16 nPos = pList->GetEntryPos(OUString(pEntry));
                ASSERT_NE(nPos, LISTBOX_ENTRY_NOTFOUND) << str(pEntry);
                pList->SelectEntryPos(nPos);
                pList->Select();
            }
            rDialog.getValueField(0).SetText(u"sloe");
            rDialog.getValueField(0).Modify();
            rDialog.EndDialog(RET_OK);
        });
    pButton->Click();
    DialogScript::Reset();
    const std::string aFilter = str(m_xReport->getFilter());
    EXPECT_NE(aFilter.find("name"), std::string::npos) << aFilter;
    EXPECT_NE(aFilter.find("sloe"), std::string::npos) << aFilter;

    run(FEATURE_EXECUTE_REPORT);
    ASSERT_FALSE(m_xController->getLastReportURL().isEmpty());
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", BODY_SCRIPT,
                             systemPath(m_xController->getLastReportURL())},
                            &aOut),
              0)
        << "python3-odf (apt-get install python3-odf) could not read the output: " << aOut;
    EXPECT_EQ(aOut, "name|sloe\n");
    // The line shows what the report now has.
    ASSERT_NE(pBrowser->lineEditor(u"Filter"), nullptr);
    EXPECT_EQ(str(pBrowser->lineEditor(u"Filter")->GetText()), aFilter);
}

// Reset Attributes gives the marked labels and fields the characters, paragraph and
// background a new control of their kind has, in one undo step; a line offers none.
TEST_F(ReportDesignerTest, ResetAttributesGivesTheMarkedControlsANewControlsLook)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 400, 20, 500, 40);
    const orv::Reference<report::XReportControlFormat> xText(xLabel, orv::QUERY_THROW);
    const orv::Reference<report::XReportControlFormat> xField(componentAt(xDetail, 1),
                                                              orv::QUERY_THROW);
    const orv::Reference<report::XReportControlFormat> xNew(
        orv::Reference<lang::XMultiServiceFactory>(m_xReport, orv::QUERY_THROW)
            ->createInstance(u"com.tav.quor.report.FixedText"),
        orv::QUERY_THROW);
    const auto look = [](const orv::Reference<report::XReportControlFormat>& x)
    {
        return std::to_string(x->getCharWeight()) + " " + std::to_string(int(x->getCharPosture())) +
               " " + std::to_string(x->getCharColor()) + " " + std::to_string(x->getCharHeight()) +
               " " + std::to_string(x->getParaAdjust()) + " " + str(x->getCharFontName()) + " " +
               std::to_string(x->getControlBackground());
    };
    const std::string aDefault = look(xNew);
    // As new they look like new: nothing to reset.
    run(FEATURE_SELECT_ALL);
    EXPECT_FALSE(m_xController->GetState(FEATURE_RESET_ATTRIBUTES).bEnabled);
    for (const auto& x : {xText, xField})
    {
        x->setCharWeight(com::tav::quor::awt::FontWeight::BOLD);
        x->setCharPosture(com::tav::quor::awt::FontSlant_ITALIC);
        x->setCharColor(0xFF0000);
        x->setCharHeight(20);
        x->setParaAdjust(2);
        x->setCharFontName(u"Changed Sans");
        x->setControlBackground(0x00FF00);
    }
    const std::string aChanged = look(xText);
    ASSERT_NE(aChanged, aDefault);

    run(FEATURE_SELECT_ALL);
    ASSERT_EQ(views().markedComponents().size(), 2u);
    ASSERT_TRUE(m_xController->GetState(FEATURE_RESET_ATTRIBUTES).bEnabled);
    const sal_uInt16 nSteps = m_xController->getUndoMgr().GetUndoActionCount();
    run(FEATURE_RESET_ATTRIBUTES);
    EXPECT_EQ(look(xText), aDefault);
    EXPECT_EQ(look(xField), aDefault);
    EXPECT_EQ(m_xController->getUndoMgr().GetUndoActionCount(), nSteps + 1);
    EXPECT_EQ(xLabel->getPositionX(), 5291) << "the place stays";
    run(FEATURE_UNDO);
    EXPECT_EQ(look(xText), aChanged);
    EXPECT_EQ(look(xField), aChanged);

    run(FEATURE_HFIXED_LINE);
    drag(sectionWindow(xDetail), 200, 80, 300, 90);
    m_xController->select(orv::Any(componentAt(xDetail, 2)));
    EXPECT_FALSE(m_xController->GetState(FEATURE_RESET_ATTRIBUTES).bEnabled);
    orv::Reference<lang::XComponent>(xNew, orv::QUERY_THROW)->dispose();
}

// View > Properties shows the browser in a pane right of the design, beyond a splitter; a drag
// of the splitter widens the pane by what the mouse went, never past the pane's least width.
TEST_F(ReportDesignerTest, ThePropertyBrowserSitsInAPaneRightOfTheDesign)
{
    openDesigner(m_xReport);
    m_xFrame->setComponent({}, orv::Reference<frame::XController>(
                                   static_cast<frame::XController2*>(m_xController.get())));
    m_xFrame->m_xDispatchProvider = m_xController.get();
    m_xController->getDesignView()->attachFrame(m_xFrame.get());
    ODesignView* pView = m_xController->getDesignView();
    EXPECT_FALSE(pView->isTaskPaneShown());
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_TRUE(pView->isTaskPaneShown());
    EXPECT_TRUE(pView->IsWindowOrChild(pBrowser));
    OTaskWindow& rPane = pView->getTaskPane();
    Splitter& rBar = pView->getSplitter();
    const long nViewWidth = pView->GetOutputSizePixel().Width();
    const auto checkLayout = [&]
    {
        // Side by side over the whole view: design, bar, pane; the browser fills the pane.
        EXPECT_EQ(pView->getScrollWindow().GetSizePixel().Width(), rBar.GetPosPixel().X());
        EXPECT_EQ(rBar.GetPosPixel().X() + rBar.GetSizePixel().Width(), rPane.GetPosPixel().X());
        EXPECT_EQ(rPane.GetPosPixel().X() + rPane.GetSizePixel().Width(), nViewWidth);
        EXPECT_EQ(pBrowser->GetSizePixel(), rPane.GetSizePixel());
    };
    checkLayout();
    // Ctrl+Z typed in the browser is its editor's: the design leaves it alone, as it takes it
    // when typed in a section.
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    run(FEATURE_LABEL);
    drag(sectionWindow(xDetail), 200, 20, 200, 20);
    ASSERT_EQ(countOf(xDetail), 1);
    const KeyEvent aUndo(0, KeyCode(KEY_Z | KEY_MOD1));
    NotifyEvent aInBrowser(EVENT_KEYINPUT, pBrowser, &aUndo);
    EXPECT_EQ(pView->PreNotify(aInBrowser), 0);
    EXPECT_EQ(countOf(xDetail), 1);
    NotifyEvent aInSection(EVENT_KEYINPUT, &sectionWindow(xDetail), &aUndo);
    EXPECT_EQ(pView->PreNotify(aInSection), 1);
    EXPECT_EQ(countOf(xDetail), 0);
    const long nWidth = rPane.GetSizePixel().Width();
    const auto drag = [&](long nBy)
    {
        rBar.MouseButtonDown(MouseEvent(Point(1, 50), 1, 0, MOUSE_LEFT));
        rBar.MouseButtonUp(MouseEvent(Point(1 + nBy, 50), 1, 0, MOUSE_LEFT));
    };
    drag(-100);
    EXPECT_EQ(rPane.GetSizePixel().Width(), nWidth + 99);
    checkLayout();
    EXPECT_EQ(m_xController->GetState(FEATURE_SPLIT_POSITION).aValue,
              orv::Any(sal_Int32(rBar.GetPosPixel().X())));
    drag(nViewWidth);
    const long nLeast = rPane.GetSizePixel().Width();
    EXPECT_LT(nLeast, nWidth);
    EXPECT_GT(nLeast, 100);
    drag(-200);
    const long nLeft = rPane.GetSizePixel().Width();
    EXPECT_EQ(nLeft, nLeast + 199);
    // Hidden and shown again, the pane keeps its width; hidden, the design has the view.
    run(FEATURE_CONTROL_PROPERTIES);
    EXPECT_FALSE(pView->isTaskPaneShown());
    EXPECT_FALSE(rBar.IsVisible());
    EXPECT_EQ(pView->getScrollWindow().GetSizePixel().Width(), nViewWidth);
    run(FEATURE_CONTROL_PROPERTIES);
    EXPECT_EQ(rPane.GetSizePixel().Width(), nLeft);
}

// F6 goes round the design, the property browser in its pane and the tool windows shown
// (Shift+F6 back), whichever of them has the focus.
TEST_F(ReportDesignerTest, F6GoesRoundTheDesignAndTheToolWindows)
{
    openDesigner(m_xReport);
    run(FEATURE_CONTROL_PROPERTIES);
    run(FEATURE_ADD_FIELD);
    Window* pDesign = m_xController->getDesignView();
    Window* pBrowser = m_xController->getPropertyBrowser();
    Window* pFields = m_xController->getAddFieldWindow();
    ASSERT_TRUE(pBrowser && pFields);
    constexpr sal_uInt16 F6 = KEY_F1 + 5;
    const auto focused = [&]() -> Window*
    {
        // The browser is inside the design view: it is asked first.
        for (Window* p : {pBrowser, pFields, pDesign})
            if (p->IsWindowOrChild(Window::GetFocusWindow()))
                return p;
        return nullptr;
    };
    sectionWindow(m_xReport->getDetail()).GrabFocus();
    ASSERT_EQ(focused(), pDesign);
    const struct
    {
        const char* what;
        sal_uInt16 nKey;
        Window* pTo;
    } aCases[] = {
        {"on to the properties", F6, pBrowser},
        {"on to the field list", F6, pFields},
        {"round to the design", F6, pDesign},
        {"back to the field list", sal_uInt16(F6 | KEY_SHIFT), pFields},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        Window* pFocus = Window::GetFocusWindow();
        ASSERT_NE(pFocus, nullptr);
        pFocus->KeyInput(KeyEvent(0, KeyCode(c.nKey)));
        EXPECT_EQ(focused(), c.pTo);
    }
}

// The controller's "ZoomValue" property is the design view's zoom both ways: set, the view
// follows at once (within 20 to 600 %); a zoom chosen by command reads back.
TEST_F(ReportDesignerTest, TheZoomValuePropertyIsTheDesignsZoom)
{
    openDesigner(m_xReport);
    const orv::Reference<beans::XPropertySet> xProps(m_xController->getXController(), orv::QUERY);
    ASSERT_TRUE(xProps.is());
    const beans::Property aZoom = xProps->getPropertySetInfo()->getPropertyByName(u"ZoomValue");
    EXPECT_EQ(aZoom.Attributes,
              beans::PropertyAttribute::BOUND | beans::PropertyAttribute::TRANSIENT);
    EXPECT_EQ(xProps->getPropertyValue(u"ZoomValue"), orv::Any(sal_Int16(100)));
    const struct
    {
        sal_Int16 nSet, nShown;
    } aCases[] = {{150, 150}, {1000, 600}, {5, 20}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nSet);
        xProps->setPropertyValue(u"ZoomValue", orv::Any(c.nSet));
        EXPECT_EQ(views().geometry().zoom(), c.nShown);
        EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(c.nShown));
        EXPECT_EQ(xProps->getPropertyValue(u"ZoomValue"), orv::Any(c.nShown));
    }
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(200)))});
    EXPECT_EQ(xProps->getPropertyValue(u"ZoomValue"), orv::Any(sal_Int16(200)));
}

// The controller works "normal" or "remote": its modes say so, any text is taken as the mode,
// and in remote mode the Properties command leaves the property browser as it is.
TEST_F(ReportDesignerTest, InRemoteModeThePropertiesCommandShowsNothing)
{
    openDesigner(m_xReport);
    const orv::Reference<util::XModeSelector> xModes(m_xController->getXController(), orv::QUERY);
    ASSERT_TRUE(xModes.is());
    EXPECT_EQ(xModes->getMode(), u"normal");
    EXPECT_EQ(xModes->getSupportedModes(),
              (orv::Sequence<OUString>{OUString(u"remote"), OUString(u"normal")}));
    const struct
    {
        const char16_t* pMode;
        bool bSupported;
        bool bToggles;
    } aCases[] = {{u"remote", true, false}, {u"normal", true, true}, {u"other", false, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pMode));
        xModes->setMode(c.pMode);
        EXPECT_EQ(xModes->getMode(), c.pMode);
        EXPECT_EQ(xModes->supportsMode(c.pMode), c.bSupported);
        const bool bShown =
            m_xController->GetState(FEATURE_CONTROL_PROPERTIES).bChecked.value_or(false);
        run(FEATURE_CONTROL_PROPERTIES);
        EXPECT_EQ(m_xController->GetState(FEATURE_CONTROL_PROPERTIES).bChecked.value_or(false),
                  c.bToggles != bShown);
    }
}

// The property browser shows one page of lines at a time, "General" or "Data", where the
// object has lines on both; the page chosen stays for the next objects that have it, an
// object with lines on one page shows them without tabs, and closing the browser keeps it.
TEST_F(ReportDesignerTest, ThePropertyBrowserKeepsThePageChosen)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    run(FEATURE_EDIT);
    drag(sectionWindow(xDetail), 400, 20, 500, 40);
    const orv::Reference<report::XReportComponent> xField(componentAt(xDetail, 1),
                                                          orv::QUERY_THROW);
    run(FEATURE_SELECT_REPORT);
    run(FEATURE_CONTROL_PROPERTIES);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ASSERT_NE(pBrowser, nullptr);
    const std::vector<OUString> aBoth{u"General", u"Data"};
    EXPECT_EQ(pBrowser->pageNames(), aBoth);
    EXPECT_TRUE(pBrowser->getPageTabs().IsVisible());
    EXPECT_EQ(pBrowser->currentPage(), u"General");
    EXPECT_TRUE(pBrowser->isLineShown(u"PageHeaderOption"));
    EXPECT_FALSE(pBrowser->isLineShown(u"Command"));
    ASSERT_TRUE(pBrowser->getPageTabs().SelectTabPage(2));
    const struct
    {
        const char* what;
        orv::Reference<orv::XInterface> xSelected;
        std::vector<OUString> aPages;
        const char16_t* pShown;
        const char16_t* pLine;
        bool bLineShown;
    } aCases[] = {
        {"the report's data", m_xReport, aBoth, u"Data", u"Command", true},
        {"a label, all on one page", xLabel, {}, u"Data", u"PositionX", true},
        {"a field's data", xField, aBoth, u"Data", u"PositionX", false},
        {"the report again", m_xReport, aBoth, u"Data", u"PageHeaderOption", false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        if (orv::Reference<report::XReportDefinition>(c.xSelected, orv::QUERY).is())
            run(FEATURE_SELECT_REPORT);
        else
            m_xController->select(orv::Any(c.xSelected));
        followMarks();
        EXPECT_EQ(pBrowser->pageNames(), c.aPages);
        EXPECT_EQ(pBrowser->getPageTabs().IsVisible(), !c.aPages.empty());
        EXPECT_EQ(pBrowser->currentPage(), c.pShown);
        EXPECT_EQ(pBrowser->isLineShown(c.pLine), c.bLineShown);
        EXPECT_EQ(m_xController->GetState(FEATURE_LAST_PROPERTY_PAGE).aValue,
                  orv::Any(OUString(c.pShown)));
    }
    // Hidden and shown again the browser opens on the page left; a page given by command is
    // shown at once.
    run(FEATURE_CONTROL_PROPERTIES);
    run(FEATURE_CONTROL_PROPERTIES);
    EXPECT_EQ(m_xController->getPropertyBrowser()->currentPage(), u"Data");
    run(FEATURE_LAST_PROPERTY_PAGE, {arg(u"Value", orv::Any(OUString(u"General")))});
    EXPECT_EQ(m_xController->getPropertyBrowser()->currentPage(), u"General");
    EXPECT_TRUE(m_xController->getPropertyBrowser()->isLineShown(u"PageHeaderOption"));
    // Nothing shown, no tabs.
    m_xController->getPropertyBrowser()->inspect(OPropBrw::Objects{}, m_xReport, nullptr);
    EXPECT_FALSE(m_xController->getPropertyBrowser()->getPageTabs().IsVisible());
}

// The bars' controllers, made by name as the frame makes them for the designer's bar items:
// a tool box controller follows its command's states (a font colour's both colour commands,
// any command not its own the background colour's) on the items of those commands, gives
// its item a drop-down and opens the item window's palette; the status bar's slider follows
// the zoom and the zoom field's double click opens the zoom dialog.
TEST_F(ReportDesignerTest, TheBarsControllersFollowTheCommandsAndOpenTheirWindows)
{
    openDesigner(m_xReport);
    m_xFrame->m_xDispatchProvider.set(m_xController->getXController(), orv::QUERY);
    const auto settle = [] { Application::ProcessPending(); };
    const auto make = [&](const char16_t* pName, const char16_t* pCommand, Window& rBar)
    {
        const orv::Reference<orv::XInterface> x =
            m_xContext->getServiceManager()->createInstanceWithContext(pName, m_xContext);
        const orv::Reference<lang::XInitialization> xInit(x, orv::QUERY_THROW);
        xInit->initialize(
            {orv::Any(arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(m_xFrame.get())))),
             orv::Any(arg(u"CommandURL", orv::Any(OUString(pCommand)))),
             orv::Any(arg(u"ServiceManager", orv::Any(m_xORB))),
             orv::Any(arg(u"ParentWindow", orv::Any(ZAVOrvHelper::GetInterface(&rBar))))});
        return x;
    };
    ToolBox aBox(m_pContainer.get());
    const char16_t* aCommands[] = {u".orv:BasicShapes", u".orv:FontColor", u".orv:Color",
                                   u".orv:BackgroundColor", u".orv:Other"};
    for (sal_uInt16 i = 0; i < std::size(aCommands); ++i)
    {
        aBox.InsertItem(i + 1, OUString(aCommands[i]));
        aBox.SetItemCommand(i + 1, aCommands[i]);
    }
    ReportShapeButton aShapes(&aBox, "Basic Shapes", {"rectangle", "diamond"}, "diamond",
                              [](const OUString&) {});
    aBox.SetItemWindow(1, &aShapes);
    const orv::Reference<frame::XToolbarController> xShapes(
        make(u"com.tav.quor.report.comp.ReportToolboxController", u".orv:BasicShapes", aBox),
        orv::QUERY_THROW);
    const orv::Reference<lang::XServiceInfo> xInfo(xShapes, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.report.ReportToolboxController"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.frame.ToolboxController"));
    EXPECT_NE(aBox.GetItemBits(1) & TIB_DROPDOWN, 0);
    settle();
    EXPECT_TRUE(aBox.IsItemEnabled(1));
    EXPECT_FALSE(aBox.IsItemChecked(1));
    run(FEATURE_BASIC_SHAPES);
    settle();
    EXPECT_TRUE(aBox.IsItemChecked(1)) << "inserting one of the family's shapes";
    ASSERT_EQ(aShapes.getPalette() ? aShapes.getPalette()->IsVisible() : false, false);
    xShapes->createPopupWindow();
    ASSERT_NE(aShapes.getPalette(), nullptr);
    EXPECT_TRUE(aShapes.getPalette()->IsVisible());
    aShapes.getPalette()->close();
    run(FEATURE_ESCAPE);

    const struct
    {
        const char16_t* pCommand;
        std::vector<std::string> aFollowed;
    } aKinds[] = {{u".orv:FontColor", {".orv:Color", ".orv:FontColor"}},
                  {u".orv:Other", {".orv:BackgroundColor"}}};
    std::vector<orv::Reference<orv::XInterface>> aKept;
    for (const auto& c : aKinds)
    {
        SCOPED_TRACE(str(c.pCommand));
        aKept.push_back(
            make(u"com.tav.quor.report.comp.ReportToolboxController", c.pCommand, aBox));
        auto* pController = dynamic_cast<OToolboxController*>(
            orv::Reference<frame::XToolbarController>(aKept.back(), orv::QUERY_THROW).get());
        ASSERT_NE(pController, nullptr);
        std::vector<std::string> aFollowed;
        for (const auto& r : pController->getStates())
            aFollowed.push_back(str(r.first));
        EXPECT_EQ(aFollowed, c.aFollowed);
    }
    // The colours are offered for a marked control only; the items of the followed commands
    // show it, the one that is no colour's does not.
    settle();
    EXPECT_FALSE(aBox.IsItemEnabled(2));
    EXPECT_FALSE(aBox.IsItemEnabled(3));
    EXPECT_EQ(aBox.IsItemEnabled(4), m_xController->GetState(FEATURE_BACKGROUND_COLOR).bEnabled);
    clickLabelInto(m_xReport->getDetail(), 200, 20);
    settle();
    EXPECT_TRUE(aBox.IsItemEnabled(2));
    EXPECT_TRUE(aBox.IsItemEnabled(3));
    EXPECT_TRUE(aBox.IsItemEnabled(4));
    EXPECT_TRUE(aBox.IsItemEnabled(5)) << "no command follows the item of another command";

    StatusBar aBar(m_pContainer.get());
    aBar.InsertItem(1, 80);
    aBar.InsertItem(2, 130);
    ReportZoomSlider aSlider(&aBar, [](sal_Int16) {});
    const orv::Reference<frame::XStatusbarController> xSlider(
        make(u"com.tav.quor.report.comp.StatusbarController", u".orv:ZoomSlider", aBar),
        orv::QUERY_THROW);
    const orv::Reference<frame::XStatusbarController> xZoom(
        make(u"com.tav.quor.report.comp.StatusbarController", u".orv:Zoom", aBar),
        orv::QUERY_THROW);
    const orv::Reference<frame::XStatusbarController> xOther(
        make(u"com.tav.quor.report.comp.StatusbarController", u".orv:Other", aBar),
        orv::QUERY_THROW);
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xZoom, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.frame.StatusbarController"));
    run(FEATURE_ZOOM, {arg(u"Zoom", orv::Any(sal_Int16(150)))});
    settle();
    EXPECT_EQ(aSlider.getValue(), 150);
    int nDialogs = 0;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            ++nDialogs;
            auto* pDialog = dynamic_cast<ORptZoomDialog*>(&rDialog);
            ASSERT_NE(pDialog, nullptr);
            pDialog->getHundred().Click();
            pDialog->getOK().Click();
        });
    xSlider->doubleClick();
    xOther->doubleClick();
    settle();
    EXPECT_EQ(nDialogs, 0) << "the slider takes its own clicks; another field has no zoom";
    xZoom->doubleClick();
    settle();
    DialogScript::Reset();
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(m_xController->GetState(FEATURE_ZOOM).aValue, orv::Any(sal_Int16(100)));
    for (const auto& x : aKept)
        orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
    for (const auto& x :
         {orv::Reference<orv::XInterface>(xShapes), orv::Reference<orv::XInterface>(xSlider),
          orv::Reference<orv::XInterface>(xZoom), orv::Reference<orv::XInterface>(xOther)})
        orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
    m_xFrame->m_xDispatchProvider.clear();
}

// A page that narrows, whoever narrows it, takes the components that no longer fit between
// its margins inside them: moved in, narrowed where wider than the space, and down past a
// control they would cover, the section growing to hold them.
TEST_F(ReportDesignerTest, ANarrowerPageTakesItsComponentsInside)
{
    const orv::Reference<beans::XPropertySet> xPage = getReportPageStyle(m_xReport);
    xPage->setPropertyValue(u"Size", orv::Any(com::tav::quor::awt::Size(21000, 29700)));
    xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(2000)));
    xPage->setPropertyValue(u"RightMargin", orv::Any(sal_Int32(2000)));
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    xDetail->setHeight(3000);
    const auto add = [&](sal_Int32 x, sal_Int32 y, sal_Int32 nWidth)
    {
        const orv::Reference<report::XReportComponent> xLabel(
            m_xORB->createInstance(u"com.tav.quor.report.FixedText"), orv::QUERY_THROW);
        xLabel->setPosition(com::tav::quor::awt::Point(x, y));
        xLabel->setSize(com::tav::quor::awt::Size(nWidth, 500));
        orv::Reference<drawing::XShapes>(xDetail, orv::QUERY_THROW)->add(xLabel);
        return xLabel;
    };
    const auto xInside = add(11000, 2500, 3000);
    const auto xRight = add(15000, 2500, 3000);
    const auto xWide = add(3000, 0, 14000);
    openDesigner(m_xReport);
    xPage->setPropertyValue(u"RightMargin", orv::Any(sal_Int32(5000)));
    xPage->setPropertyValue(u"LeftMargin", orv::Any(sal_Int32(4000)));
    const struct
    {
        const char* what;
        orv::Reference<report::XReportComponent> x;
        sal_Int32 nX, nY, nWidth;
    } aCases[] = {
        {"one inside stays", xInside, 11000, 2500, 3000},
        {"one past the right margin, moved in and down past the one it covers", xRight, 13000, 3000,
         3000},
        {"one wider than the space, narrowed", xWide, 4000, 0, 12000},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.x->getPositionX(), c.nX);
        EXPECT_EQ(c.x->getPositionY(), c.nY);
        EXPECT_EQ(c.x->getWidth(), c.nWidth);
    }
    EXPECT_EQ(xDetail->getHeight(), 3500);
}

// A move of several marked objects that would take one past its section's edge is shortened
// for all of them alike: they keep their places to each other.
TEST_F(ReportDesignerTest, AMovePastTheEdgeIsShortenedForAllTheMarked)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLeft = clickLabelInto(xDetail, 200, 20);
    const auto xRight = clickLabelInto(xDetail, 500, 20);
    const sal_Int32 nRoom = views().pageWidth() - xRight->getPositionX() - xRight->getWidth();
    ASSERT_GT(nRoom, 0);
    const struct
    {
        const char* what;
        Size aOffset;
        sal_Int32 nMovedX, nMovedY;
    } aCases[] = {
        {"right, past the page's edge: as far as the right one can go", Size(nRoom + 5000, 0),
         nRoom, 0},
        {"further right: no room left", Size(1000, 0), 0, 0},
        {"up past the top: as far as they can go", Size(0, -50000), 0,
         -std::min(xLeft->getPositionY(), xRight->getPositionY())},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const sal_Int32 nLeftX = xLeft->getPositionX(), nRightX = xRight->getPositionX();
        const sal_Int32 nLeftY = xLeft->getPositionY(), nRightY = xRight->getPositionY();
        run(FEATURE_SELECT_ALL);
        views().moveMarked(c.aOffset);
        EXPECT_EQ(xLeft->getPositionX() - nLeftX, c.nMovedX);
        EXPECT_EQ(xRight->getPositionX() - nRightX, c.nMovedX);
        EXPECT_EQ(xLeft->getPositionY() - nLeftY, c.nMovedY);
        EXPECT_EQ(xRight->getPositionY() - nRightY, c.nMovedY);
    }
}

// In a frame, whose bars give their items the designer's controllers, the item windows still
// show the marked control's font and colour and the family's shape while it is inserted.
TEST_F(ReportDesignerTest, TheBarsItemWindowsFollowTheStatesUnderTheirControllers)
{
    openDesigner(m_xReport);
    m_xFrame->m_xDispatchProvider.set(m_xController->getXController(), orv::QUERY);
    // The bars make their controllers by name in the process's context.
    const orv::Reference<orv::XComponentContext> xProcess = office::getProcessComponentContext();
    office::setProcessComponentContext(m_xContext);
    const rtl::Reference<qfx::LayoutManager> xBars = new qfx::LayoutManager(
        *m_pContainer, orv::Reference<frame::XDispatchProvider>(m_xFrame.get()),
        qfx::UIConfiguration::ForModule(u"dbreport"));
    const OUString aFormat = u"private:resource/toolbar/Formatting";
    const OUString aControls = u"private:resource/toolbar/reportcontrols";
    ASSERT_TRUE(xBars->requestElement(aFormat));
    ASSERT_TRUE(xBars->requestElement(aControls));
    // The label comes once the bars are there, so that its values reach them as changes.
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const orv::Reference<report::XReportControlFormat> xLabel(clickLabelInto(xDetail, 200, 10),
                                                              orv::QUERY_THROW);
    m_xController->select(orv::Any());
    xLabel->setCharFontName(OUString(u"DejaVu Sans"));
    xLabel->setCharColor(0x00A000);
    const auto item = [&](const OUString& rBar, const char16_t* pCommand) -> Window*
    {
        qfx::ToolBarItemWindow* p = xBars->GetItemWindow(rBar, pCommand);
        return p ? &p->GetWindow() : nullptr;
    };
    auto* pName = dynamic_cast<ReportToolBoxComboBox*>(item(aFormat, u".orv:CharFontName"));
    auto* pColour = dynamic_cast<ReportColourButton*>(item(aFormat, u".orv:FontColor"));
    auto* pShapes = dynamic_cast<ReportShapeButton*>(item(aControls, u".orv:BasicShapes"));
    ASSERT_TRUE(pName && pColour && pShapes);
    auto* pBox = dynamic_cast<ToolBox*>(pShapes->GetParent());
    ASSERT_NE(pBox, nullptr);
    sal_uInt16 nShapes = 0;
    for (sal_uInt16 i = 0; i < pBox->GetItemCount(); ++i)
        if (pBox->GetItemWindow(pBox->GetItemId(i)) == pShapes)
            nShapes = pBox->GetItemId(i);
    EXPECT_NE(pBox->GetItemBits(nShapes) & TIB_DROPDOWN, 0) << "the controller made its item";
    const auto settle = [] { Application::ProcessPending(); };
    m_xController->select(orv::Any(orv::Reference<report::XReportComponent>(xLabel, orv::QUERY)));
    settle();
    EXPECT_TRUE(pName->IsEnabled());
    EXPECT_EQ(str(pName->GetText()), "DejaVu Sans");
    EXPECT_EQ(pColour->getState(), 0x00A000);
    EXPECT_FALSE(pShapes->isChecked());
    run(FEATURE_BASIC_SHAPES);
    settle();
    EXPECT_TRUE(pShapes->isChecked());
    run(FEATURE_ESCAPE);
    settle();
    EXPECT_FALSE(pShapes->isChecked());
    xBars->dispose();
    office::setProcessComponentContext(xProcess);
    m_xFrame->m_xDispatchProvider.clear();
}

// What the sections leave of the design is the application background of the office's colour
// settings, drawn anew when they change.
TEST_F(ReportDesignerTest, TheDesignsBackgroundIsTheConfiguredApplicationBackground)
{
    openDesigner(m_xReport);
    const auto background = [&]
    {
        // Below the detail, the only section.
        Bitmap aShown = RenderWindow(views());
        BitmapReadAccess aPixels(aShown);
        return Color(aPixels.GetColor(views().GetOutputSizePixel().Height() - 5, 300));
    };
    const qvtools::ColorConfigValue aBefore =
        qvtools::ColorConfig().GetColorValue(qvtools::APPBACKGROUND, false);
    EXPECT_EQ(background(), qvtools::ColorConfig::GetDefaultColor(qvtools::APPBACKGROUND));
    qvtools::ColorConfigValue aRed;
    aRed.nColor = COL_LIGHTRED;
    qvtools::ColorConfig::SetColorValue(qvtools::APPBACKGROUND, aRed);
    Application::ProcessPending();
    EXPECT_EQ(background(), Color(COL_LIGHTRED));
    qvtools::ColorConfig::SetColorValue(qvtools::APPBACKGROUND, aBefore);
}

// An inspector's window that takes nothing: the handler's answers are what is checked.
class SilentInspectorUI : public cppo::WeakImplHelper<inspection::XObjectInspectorUI>
{
public:
    void enablePropertyUI(const OUString&, bool) override {}
    void rebuildPropertyUI(const OUString&) override {}
};

// The office's context with the window the inspector's dialogs go over.
class DialogParentContext : public cppo::WeakImplHelper<orv::XComponentContext>
{
public:
    DialogParentContext(const orv::Reference<orv::XComponentContext>& x, Window* pParent)
        : m_xOffice(x), m_pParent(pParent)
    {
    }
    orv::Any getValueByName(const OUString& rName) override
    {
        return rName == u"DialogParentWindow" ? orv::Any(ZAVOrvHelper::GetInterface(m_pParent))
                                              : m_xOffice->getValueByName(rName);
    }
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override
    {
        return m_xOffice->getServiceManager();
    }

private:
    orv::Reference<orv::XComponentContext> m_xOffice;
    Window* m_pParent;
};

// The geometry handler's line buttons run their dialogs over the context's dialog parent: a
// formula line's OK gives the formula as the value (the component keeps its own until it is
// written), cancel or no parent window gives none; the character dialog writes the control.
TEST_F(ReportDesignerTest, TheGeometryHandlersButtonsRunTheirDialogsOverTheParentWindow)
{
    openDesigner(m_xReport);
    run(FEATURE_EDIT);
    drag(sectionWindow(m_xReport->getDetail()), 100, 20, 300, 40);
    const orv::Reference<report::XFormattedField> xField(componentAt(m_xReport->getDetail(), 0),
                                                         orv::QUERY_THROW);
    xField->setDataField(u"field:[QTY]");
    const auto handlerIn = [&](const orv::Reference<orv::XComponentContext>& xContext)
    {
        const orv::Reference<inspection::XPropertyHandler> xHandler(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.report.inspection.GeometryHandler", xContext),
            orv::QUERY_THROW);
        const rtl::Reference<OInspectedObject> xObject = new OInspectedObject;
        xObject->put(u"ReportComponent", orv::Any(xField));
        xHandler->inspect(static_cast<cppo::OWeakObject*>(xObject.get()));
        return xHandler;
    };
    const auto xHandler =
        handlerIn(new DialogParentContext(m_xContext, m_xController->getDesignView()));
    const rtl::Reference<SilentInspectorUI> xUI = new SilentInspectorUI;
    orv::Any aData;
    EXPECT_THROW(xHandler->onInteractivePropertySelection(u"DataField", true, aData, nullptr),
                 lang::NullPointerException);
    const struct
    {
        bool bOk;
        sal_Int32 nResult;
        const char* pData;
    } aCases[] = {{true, inspection::InteractiveSelectionResult::ObtainedValue, "rpt:[QTY] * 2"},
                  {false, inspection::InteractiveSelectionResult::Cancelled, ""}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.bOk);
        std::string aOpened;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto* pDialog = dynamic_cast<FormulaDialog*>(&rDialog);
                ASSERT_NE(pDialog, nullptr);
                aOpened = str(pDialog->getCurrentFormula());
                pDialog->getFormulaEdit().SetText(u"=[QTY] * 2");
                pDialog->getFormulaEdit().Modify();
                pDialog->doClose(c.bOk);
            });
        aData.clear();
        EXPECT_EQ(xHandler->onInteractivePropertySelection(u"DataField", true, aData, xUI.get()),
                  c.nResult);
        DialogScript::Reset();
        EXPECT_EQ(aOpened, "=[QTY]");
        EXPECT_EQ(str(aData.hasValue() ? aData.get<OUString>() : OUString()), c.pData);
        EXPECT_EQ(str(xField->getDataField()), "field:[QTY]");
    }

    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& r = dynamic_cast<ORptCharDialog&>(rDialog);
            r.getBold().Check();
            r.getOK().Click();
        });
    EXPECT_EQ(xHandler->onInteractivePropertySelection(u"CharFontName", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::ObtainedValue);
    DialogScript::Reset();
    EXPECT_GE(
        orv::Reference<report::XReportControlFormat>(xField, orv::QUERY_THROW)->getCharWeight(),
        150.0f);

    // Without a window to go over, no dialog runs.
    const auto xWithout = handlerIn(m_xContext);
    EXPECT_EQ(xWithout->onInteractivePropertySelection(u"DataField", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::Cancelled);
    EXPECT_EQ(xWithout->onInteractivePropertySelection(u"CharFontName", true, aData, xUI.get()),
              inspection::InteractiveSelectionResult::Cancelled);
}

// Insert > Chart is there unless the report designer's configuration switches charts off
// ("UserData/Chart"); then the command is invisible and inserts nothing.
TEST_F(ReportDesignerTest, ChartsGoWhereTheConfigurationSwitchesThemOff)
{
    openDesigner(m_xReport);
    EXPECT_FALSE(m_xController->GetState(FEATURE_INSERT_CHART).bInvisible.value_or(false));
    EXPECT_TRUE(m_xController->GetState(FEATURE_INSERT_CHART).bEnabled);
    closeDesigner();

    const std::string aConfig = m_aDir + "/config";
    std::filesystem::create_directories(aConfig + "/defaults");
    quortest::writeFile(aConfig + "/defaults/org.lumivex.Office.ReportDesign.qcd",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<config root=\"org.lumivex.Office.ReportDesign\">\n"
                        "  <group name=\"UserData\"><prop name=\"Chart\" "
                        "type=\"boolean\">false</prop></group>\n"
                        "</config>\n");
    // The office's provider, which has no configuration folder here, gives way to one over
    // the test's folder.
    const orv::Reference<container::XSet> xManager(m_xContext->getServiceManager(),
                                                   orv::QUERY_THROW);
    const orv::Reference<container::XEnumeration> xProviders =
        orv::Reference<container::XContentEnumerationAccess>(xManager, orv::QUERY_THROW)
            ->createContentEnumeration(u"com.tav.quor.configuration.ConfigurationProvider");
    while (xProviders.is() && xProviders->hasMoreElements())
        xManager->remove(xProviders->nextElement());
    office::registerConfigurationProvider(xManager, fileUrl(aConfig));
    openDesigner(m_xReport);
    const dared::FeatureState aState = m_xController->GetState(FEATURE_INSERT_CHART);
    EXPECT_TRUE(aState.bInvisible.value_or(false));
    EXPECT_FALSE(aState.bEnabled);
    EXPECT_TRUE(m_xController->GetState(FEATURE_LABEL).bEnabled) << "the other insertions stay";
}

// Paste follows the clipboard, whoever fills it: text another window copies takes it away,
// and the designer's states are sent again without anything done in the designer.
TEST_F(ReportDesignerTest, PasteFollowsTheClipboardWhoeverFillsIt)
{
    openDesigner(m_xReport);
    const auto xLabel = clickLabelInto(m_xReport->getDetail(), 200, 20);
    m_xController->select(orv::Any(xLabel));
    const rtl::Reference<quortest::StatusListener> xStates = new quortest::StatusListener;
    com::tav::quor::util::URL aPaste;
    aPaste.Complete = u".orv:Paste";
    const orv::Reference<frame::XDispatch> xDispatch =
        orv::Reference<frame::XDispatchProvider>(m_xController->getXController(), orv::QUERY_THROW)
            ->queryDispatch(aPaste, OUString(), 0);
    ASSERT_TRUE(xDispatch.is());
    // The last state the listener heard; none when it heard nothing.
    const auto heard = [&]
    {
        Application::ProcessPending();
        const std::vector<std::string> aStates = xStates->take();
        return aStates.empty() ? std::string() : aStates.back();
    };
    run(FEATURE_COPY);
    xDispatch->addStatusListener(xStates.get(), aPaste);
    EXPECT_EQ(heard(), ".orv:Paste on");

    WorkWindow aElsewhere(nullptr);
    OStringTransfer::CopyString(u"some text", &aElsewhere);
    EXPECT_EQ(heard(), ".orv:Paste off");
    EXPECT_FALSE(m_xController->GetState(FEATURE_PASTE).bEnabled);
    xDispatch->removeStatusListener(xStates.get(), aPaste);
}

// A marked report shape goes to the top or the bottom of its section's order, one undo step
// each; a marked label, or a shape already there, offers no move.
TEST_F(ReportDesignerTest, AMarkedShapeGoesToTheFrontOrTheBackOfItsSection)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    const auto xLabel = clickLabelInto(xDetail, 200, 20);
    for (const long x : {400L, 520L})
    {
        run(ReportFeature(FEATURE_BASIC_SHAPES_FIRST));
        drag(sectionWindow(xDetail), x, 20, x + 80, 100);
    }
    ASSERT_EQ(countOf(xDetail), 3);
    const auto xFirst = componentAt(xDetail, 1);
    const auto xSecond = componentAt(xDetail, 2);
    const auto order = [&]
    {
        std::vector<orv::Reference<report::XReportComponent>> aOrder;
        for (sal_Int32 i = 0; i < countOf(xDetail); ++i)
            aOrder.push_back(componentAt(xDetail, i));
        return aOrder;
    };
    using Order = std::vector<orv::Reference<report::XReportComponent>>;
    const auto offered = [&](ReportFeature eId) { return m_xController->GetState(eId).bEnabled; };

    m_xController->select(orv::Any(xLabel));
    for (const ReportFeature eId : {FEATURE_BRING_TO_FRONT, FEATURE_SEND_TO_BACK,
                                    FEATURE_OBJECT_TO_FOREGROUND, FEATURE_OBJECT_TO_BACKGROUND})
        EXPECT_FALSE(offered(eId)) << "a label: " << eId;

    const struct
    {
        const char* what;
        orv::Reference<report::XReportComponent> xMarked;
        ReportFeature eId;
        Order aAfter;
    } aCases[] = {
        {"to the front", xFirst, FEATURE_BRING_TO_FRONT, {xLabel, xSecond, xFirst}},
        {"to the back", xFirst, FEATURE_SEND_TO_BACK, {xFirst, xLabel, xSecond}},
        {"a label: not in the order", xLabel, FEATURE_OBJECT_TO_FOREGROUND, {}},
        {"to the background", xSecond, FEATURE_OBJECT_TO_BACKGROUND, {xSecond, xFirst, xLabel}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const Order aBefore = order();
        m_xController->select(orv::Any(c.xMarked));
        if (c.aAfter.empty())
        {
            EXPECT_FALSE(offered(c.eId));
            continue;
        }
        ASSERT_TRUE(offered(c.eId));
        run(c.eId);
        EXPECT_EQ(order(), c.aAfter);
        // Where it went, the same command has nothing left to do.
        EXPECT_FALSE(offered(c.eId));
        EXPECT_TRUE(offered(FEATURE_ARRANGE_MENU));
        run(FEATURE_UNDO);
        EXPECT_EQ(order(), aBefore);
        run(FEATURE_REDO);
        EXPECT_EQ(order(), c.aAfter);
    }
}

// The report's own properties, with its data lines, whichever way the person chooses it.
TEST_F(ReportDesignerTest, EveryWayOfChoosingTheReportShowsItsDataInTheProperties)
{
    openDesigner(m_xReport);
    const orv::Reference<report::XSection> xDetail = m_xReport->getDetail();
    run(FEATURE_CONTROL_PROPERTIES);
    run(FEATURE_REPORT_NAVIGATOR);
    OPropBrw* pBrowser = m_xController->getPropertyBrowser();
    ONavigator* pNavigator = m_xController->getNavigator();
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(pNavigator, nullptr);
    const orv::Reference<orv::XInterface> xReport(m_xReport, orv::QUERY);
    const struct
    {
        const char* what;
        std::function<void()> choose;
    } aCases[] = {
        {"a click beside the sections",
         [&] { views().MouseButtonDown(MouseEvent(Point(5, 600), 1, 0, MOUSE_LEFT)); }},
        {"Select Report", [&] { run(FEATURE_SELECT_REPORT); }},
        {"the navigator's report entry",
         [&]
         {
             NavigatorTree& rTree = pNavigator->getTree();
             rTree.Select(pNavigator->entryOf(xReport));
             rTree.SelectHdl();
         }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        m_xController->select(orv::Any(xDetail));
        followMarks();
        ASSERT_EQ(pBrowser->getInspected(), orv::Reference<orv::XInterface>(xDetail, orv::QUERY));
        c.choose();
        followMarks();
        EXPECT_EQ(pBrowser->getInspected(), xReport);
        EXPECT_TRUE(views().isReportMarked());
        const std::vector<OUString> aLines = pBrowser->lineNames();
        for (const char16_t* pName : {u"CommandType", u"Command", u"Filter"})
            EXPECT_NE(std::find(aLines.begin(), aLines.end(), OUString(pName)), aLines.end())
                << str(OUString(pName));
    }
}

// A report that cannot run yet says what it lacks and opens where the person gives it: the
// report's properties for its data, the field list for its fields.
TEST_F(ReportDesignerTest, AReportThatCannotRunLeadsToWhatItLacks)
{
    const struct
    {
        const char* what;
        bool bData, bFields;
        const char* pMessage;
        ReportFeature eFloater;
    } aCases[] = {
        {"no data", false, true, "it has no data", FEATURE_CONTROL_PROPERTIES},
        {"nothing to print", true, false, "it shows nothing", FEATURE_ADD_FIELD},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        closeDesigner();
        ModalScript::Reset();
        openDesigner(m_xReport);
        m_xReport->setCommand(c.bData ? u"fruit" : u"");
        if (c.bFields)
            clickLabelInto(m_xReport->getDetail(), 200, 20);
        ModalScript::PushAnswer(RET_OK);
        run(FEATURE_EXECUTE_REPORT);
        followMarks();
        EXPECT_TRUE(m_xController->getLastReportURL().isEmpty());
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_NE(str(ModalScript::GetShown()[0].aMessage).find(c.pMessage), std::string::npos)
            << str(ModalScript::GetShown()[0].aMessage);
        EXPECT_TRUE(*m_xController->GetState(c.eFloater).bChecked);
        if (!c.bData)
        {
            EXPECT_EQ(m_xController->getPropertyBrowser()->getInspected(),
                      orv::Reference<orv::XInterface>(m_xReport, orv::QUERY));
        }
        run(FEATURE_SELECT_ALL);
        if (m_xController->GetState(FEATURE_DELETE).bEnabled)
            run(FEATURE_DELETE);
    }
}
} // namespace
