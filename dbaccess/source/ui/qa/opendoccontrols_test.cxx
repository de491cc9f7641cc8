// The open-document list box and button over the office's service manager, into which the
// tests put the services the controls read by name: a filter factory that knows the document
// service of each filter, the command descriptions with the labels of a module's commands and
// the module configuration with its images. The pick list is the process's history options.
#include <control/opendoccontrols.hxx>

#include "dbfrontoffice.hxx"
#include "uiconfigstub.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/ui/XImageManager.hxx>
#include <com/tav/quor/ui/XImageManagerSupplier.hxx>
#include <com/tav/quor/ui/XModuleUIConfigurationManagerSupplier.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/graphic.hxx>
#include <guikit/help.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <guikit/window.hxx>
#include <itemstore/historyoptions.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace opendoccontrolstest
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
namespace ui = com::tav::quor::ui;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

constexpr char DATABASE_SERVICE[] = "com.tav.quor.qdb.OfficeDatabaseDocument";
constexpr char MODULE[] = "com.tav.quor.qdb.OfficeDatabaseDocument";

beans::PropertyValue prop(const char16_t* pName, const OUString& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value <<= rValue;
    return a;
}

/** A name container whose elements are property lists. */
class PropertyLists : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    explicit PropertyLists(std::map<OUString, orv::Sequence<beans::PropertyValue>> aLists)
        : m_aLists(std::move(aLists))
    {
    }
    orv::Any getByName(const OUString& rName) override
    {
        auto it = m_aLists.find(rName);
        if (it == m_aLists.end())
            throw container::NoSuchElementException(rName, {});
        return orv::Any(it->second);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        orv::Sequence<OUString> aNames(sal_Int32(m_aLists.size()));
        sal_Int32 i = 0;
        for (const auto& rEntry : m_aLists)
            aNames[i++] = rEntry.first;
        return aNames;
    }
    bool hasByName(const OUString& rName) override { return m_aLists.count(rName) != 0; }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Sequence<beans::PropertyValue>>();
    }
    bool hasElements() override { return !m_aLists.empty(); }

private:
    std::map<OUString, orv::Sequence<beans::PropertyValue>> m_aLists;
};

/** The command descriptions: by module, a container of the commands' property lists. */
class CommandDescriptions : public cppo::WeakImplHelper<container::XNameAccess>
{
public:
    orv::Any getByName(const OUString& rName) override
    {
        if (rName != ou(MODULE))
            throw container::NoSuchElementException(rName, {});
        orv::Reference<container::XNameAccess> xCommands(
            new PropertyLists({{u".orv:Open", {prop(u"Label", u"~Open...")}},
                               {u".orv:Save", {prop(u"Label", u"~Save")}}}));
        return orv::Any(xCommands);
    }
    orv::Sequence<OUString> getElementNames() override { return {ou(MODULE)}; }
    bool hasByName(const OUString& rName) override { return rName == ou(MODULE); }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<container::XNameAccess>>();
    }
    bool hasElements() override { return true; }
};

// What the image manager was asked, one line per command: the module, the command, the type.
std::vector<std::string> g_aAskedImages;

/** Images are 20 by 12 pixels of one colour. */
class ImageManager : public cppo::WeakImplHelper<ui::XImageManager>
{
public:
    explicit ImageManager(OUString aModule) : m_aModule(std::move(aModule)) {}
    orv::Sequence<orv::Reference<com::tav::quor::graphic::XGraphic>>
    getImages(sal_Int16 nImageType, const orv::Sequence<OUString>& rCommands) override
    {
        orv::Sequence<orv::Reference<com::tav::quor::graphic::XGraphic>> aRet(
            rCommands.getLength());
        for (sal_Int32 i = 0; i < rCommands.getLength(); ++i)
        {
            g_aAskedImages.push_back(utf8(m_aModule) + " " + utf8(rCommands[i]) + " " +
                                     std::to_string(nImageType));
            Bitmap aBitmap(Size(20, 12), 24);
            aBitmap.Erase(Color(0x20, 0x80, 0x20));
            aRet[i] = Graphic(BitmapEx(aBitmap)).GetXGraphic();
        }
        return aRet;
    }

private:
    OUString m_aModule;
};

class ConfigSupplier : public cppo::WeakImplHelper<ui::XModuleUIConfigurationManagerSupplier>
{
public:
    orv::Reference<ui::XUIConfigurationManager>
    getUIConfigurationManager(const OUString& rModule) override
    {
        return new quortest::StubUIConfigurationManager(new ImageManager(rModule));
    }
};

orv::Reference<orv::XInterface> createFilterFactory(const orv::Reference<orv::XComponentContext>&)
{
    auto service = [](const char16_t* p)
    { return orv::Sequence<beans::PropertyValue>{prop(u"DocumentService", p)}; };
    return static_cast<cppo::OWeakObject*>(new PropertyLists(
        {{u"StarOffice XML (Base)", service(u"com.tav.quor.qdb.OfficeDatabaseDocument")},
         {u"writer8", service(u"com.tav.quor.text.TextDocument")},
         {u"NoService", {prop(u"Type", u"none")}}}));
}

orv::Reference<orv::XInterface>
createCommandDescriptions(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new CommandDescriptions);
}

orv::Reference<orv::XInterface> createConfigSupplier(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new ConfigSupplier);
}

orv::Reference<orv::XInterface> createBroken(const orv::Reference<orv::XComponentContext>&)
{
    throw orv::RuntimeException(u"the service is broken", {});
}

ColorData at(Bitmap& rBmp, long x, long y)
{
    Bitmap::ScopedReadAccess pAcc(rBmp);
    BitmapColor c = pAcc->GetColor(y, x);
    return RGB_COLORDATA(c.GetRed(), c.GetGreen(), c.GetBlue());
}

class OpenDocumentControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_aAskedImages.clear();
        Application::ImplResetForTest();
        Help::ImplResetForTest();
        QvtHistoryOptions().Clear(ePICKLIST);
        m_xContext = office::createOfficeContext({});
        ASSERT_TRUE(m_xContext.is()) << "the office context could not be made";
        office::setProcessComponentContext(m_xContext);
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(360, 160));
    }
    void TearDown() override
    {
        m_pTop.reset();
        QvtHistoryOptions().Clear(ePICKLIST);
        Help::ImplResetForTest();
        office::setProcessComponentContext({});
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    void addService(cppo::ComponentFactoryFunc pCreate, const char16_t* pService)
    {
        orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
        xSet->insert(orv::Any(cppo::createSingleComponentFactory(
            pCreate, OUString(u"test.") + pService, {OUString(pService)})));
    }
    void addOfficeServices()
    {
        addService(createFilterFactory, u"com.tav.quor.document.FilterFactory");
        addService(createCommandDescriptions, u"com.tav.quor.frame.UICommandDescription");
        addService(createConfigSupplier, u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier");
    }

    /** Puts the entries on the pick list so that they come in the order given. */
    static void pickList(const std::vector<std::vector<OUString>>& rEntries)
    {
        for (auto it = rEntries.rbegin(); it != rEntries.rend(); ++it)
            QvtHistoryOptions().AppendItem(ePICKLIST, (*it)[0], (*it)[1], (*it)[2], (*it)[3]);
    }

    static std::vector<std::string> entries(const ListBox& rBox)
    {
        std::vector<std::string> v;
        for (sal_uInt16 i = 0; i < rBox.GetEntryCount(); ++i)
            v.push_back(utf8(rBox.GetEntry(i)));
        return v;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    std::unique_ptr<WorkWindow> m_pTop;
};

TEST_F(OpenDocumentControlsTest, AnEmptyPickListGivesAnEmptyListBox)
{
    addOfficeServices();
    dared::OpenDocumentListBox aBox(m_pTop.get(), DATABASE_SERVICE, WB_BORDER);
    EXPECT_EQ(aBox.GetEntryCount(), 0);
    EXPECT_TRUE(aBox.GetSelectedDocumentURL().isEmpty());
    EXPECT_TRUE(aBox.GetSelectedDocumentFilter().isEmpty());
}

TEST_F(OpenDocumentControlsTest, OnlyTheDocumentsOfTheServiceAreListedInThePickListsOrder)
{
    addOfficeServices();
    quortest::TempDir aDir("opendoc");
    const std::string sDir = aDir.path().string();
    // File URLs written out by hand: the folder's path has no characters to escape.
    const OUString sBase = ou("file://" + sDir + "/My%20Base.odb");
    const OUString sSales = ou("file://" + sDir + "/sales.odb");
    const OUString sOther = ou("file://" + sDir + "/old/sales.odb");
    pickList({{sSales, u"StarOffice XML (Base)", u"Sales", u""},
              {ou("file://" + sDir + "/letter.odt"), u"writer8", u"Letter", u""},
              {sBase, u"StarOffice XML (Base)", u"", u""},
              {ou("file://" + sDir + "/strange.xyz"), u"NoService", u"Strange", u""},
              {ou("file://" + sDir + "/lost.odb"), u"Unknown Filter", u"Lost", u""},
              {sOther, u"StarOffice XML (Base)", u"Sales", u""},
              {u"ftp://anna@files.example.org/db/stock.odb", u"StarOffice XML (Base)", u"Stock",
               u"s3cret"}});
    dared::OpenDocumentListBox aBox(m_pTop.get(), DATABASE_SERVICE, WB_BORDER);
    EXPECT_EQ(entries(aBox), (std::vector<std::string>{"Sales", "My Base.odb", "Sales", "Stock"}));

    EXPECT_TRUE(aBox.GetSelectedDocumentURL().isEmpty());
    aBox.SelectEntryPos(0);
    EXPECT_EQ(utf8(aBox.GetSelectedDocumentURL()), utf8(sSales));
    EXPECT_EQ(utf8(aBox.GetSelectedDocumentFilter()), "StarOffice XML (Base)");
    aBox.SelectEntryPos(1);
    EXPECT_EQ(utf8(aBox.GetSelectedDocumentURL()), utf8(sBase));
    aBox.SelectEntryPos(2);
    EXPECT_EQ(utf8(aBox.GetSelectedDocumentURL()), utf8(sOther));
    // The password goes into the URL the caller opens.
    aBox.SelectEntryPos(3);
    EXPECT_EQ(utf8(aBox.GetSelectedDocumentURL()),
              "ftp://anna:s3cret@files.example.org/db/stock.odb");
    aBox.SetNoSelection();
    EXPECT_TRUE(aBox.GetSelectedDocumentURL().isEmpty());
    EXPECT_TRUE(aBox.GetSelectedDocumentFilter().isEmpty());
}

TEST_F(OpenDocumentControlsTest, QuickHelpShowsTheEntrysSystemPathWithoutPassword)
{
    addOfficeServices();
    quortest::TempDir aDir("opendoc");
    const std::string sDir = aDir.path().string();
    pickList({{ou("file://" + sDir + "/My%20Base.odb"), u"StarOffice XML (Base)", u"Base", u""},
              {u"ftp://anna@files.example.org/db/stock.odb", u"StarOffice XML (Base)", u"Stock",
               u"s3cret"}});
    m_pTop->SetPosSizePixel(Point(100, 50), Size(360, 160));
    dared::OpenDocumentListBox aBox(m_pTop.get(), DATABASE_SERVICE, WB_BORDER);
    aBox.SetPosSizePixel(Point(10, 20), Size(200, 120));
    aBox.Show();
    m_pTop->Show();
    ASSERT_EQ(aBox.GetEntryCount(), 2);
    Help::EnableQuickHelp();

    // The height of a line as the box paints: the second entry starts where the first ends.
    long nLine = 0;
    while (nLine < 120 && aBox.GetEntryPosAt(Point(5, nLine)) == 0)
        ++nLine;
    ASSERT_GT(nLine, 0);
    ASSERT_EQ(aBox.GetEntryPosAt(Point(5, nLine)), 1);

    m_pTop->DispatchRequestHelp(Point(15, 20 + 2), HELPMODE_QUICK);
    ASSERT_EQ(Help::GetShown().size(), 1u);
    EXPECT_EQ(utf8(Help::GetShown()[0].aText), sDir + "/My Base.odb");
    EXPECT_FALSE(Help::GetShown()[0].bBalloon);
    const Rectangle aFirst = Help::GetShown()[0].aScreenRect;
    EXPECT_EQ(aFirst.Left(), 110);
    EXPECT_EQ(aFirst.Top(), 70);
    EXPECT_EQ(aFirst.GetWidth(), 200);
    EXPECT_EQ(aFirst.GetHeight(), nLine);

    m_pTop->DispatchRequestHelp(Point(15, 20 + nLine + 1), HELPMODE_QUICK);
    ASSERT_EQ(Help::GetShown().size(), 2u);
    EXPECT_EQ(utf8(Help::GetShown()[1].aText), "ftp://anna@files.example.org/db/stock.odb");
    EXPECT_EQ(Help::GetShown()[1].aScreenRect.Top(), 70 + nLine);

    // Below the last entry, other kinds of help, and a disabled box show nothing.
    m_pTop->DispatchRequestHelp(Point(15, 20 + 3 * nLine), HELPMODE_QUICK);
    m_pTop->DispatchRequestHelp(Point(15, 22), HELPMODE_BALLOON);
    m_pTop->DispatchRequestHelp(Point(15, 22), HELPMODE_EXTENDED);
    aBox.Disable();
    aBox.RequestHelp(HelpEvent(aBox.OutputToScreenPixel(Point(5, 2)), HELPMODE_QUICK));
    EXPECT_EQ(Help::GetShown().size(), 2u);
}

TEST_F(OpenDocumentControlsTest, TheButtonCarriesTheOpenCommandsLabelAndImage)
{
    addOfficeServices();
    dared::OpenDocumentButton aButton(m_pTop.get(), MODULE, WB_TABSTOP);
    EXPECT_EQ(utf8(aButton.GetText()), " ~Open...");
    ASSERT_FALSE(!aButton.GetModeImage());
    EXPECT_EQ(aButton.GetModeImage().GetSizePixel(), Size(20, 12));
    EXPECT_EQ(g_aAskedImages, (std::vector<std::string>{std::string(MODULE) + " .orv:Open 0"}));
    EXPECT_NE(aButton.GetStyle() & WinBits(0x8000), 0u);
    EXPECT_NE(aButton.GetStyle() & WB_TABSTOP, 0u);
    EXPECT_EQ(utf8(dared::GetCommandLabel(u".orv:Save", ou(MODULE))), "~Save");
    EXPECT_TRUE(dared::GetCommandLabel(u".orv:Close", ou(MODULE)).isEmpty());
    EXPECT_TRUE(dared::GetCommandLabel(u".orv:Open", u"com.tav.quor.text.TextDocument").isEmpty());
    EXPECT_TRUE(dared::GetCommandLabel(u"", ou(MODULE)).isEmpty());
    EXPECT_TRUE(dared::GetCommandLabel(u".orv:Open", u"").isEmpty());
    EXPECT_TRUE(!dared::GetCommandImage(u"", ou(MODULE)));

    // The image left of the text, as painted.
    aButton.SetPosSizePixel(Point(10, 10), Size(140, 28));
    aButton.Show();
    m_pTop->Show();
    Bitmap aShot = RenderWindow(*m_pTop);
    EXPECT_EQ(at(aShot, 10 + 4 + 10, 10 + 14), RGB_COLORDATA(0x20, 0x80, 0x20));
    EXPECT_NE(at(aShot, 10 + 100, 10 + 14), RGB_COLORDATA(0x20, 0x80, 0x20));
    quortest::TempDir aDir("opendoc");
    EXPECT_TRUE(RenderWindowToPNG(*m_pTop, ou(aDir.file("opendocbutton.png"))));
}

TEST_F(OpenDocumentControlsTest, WithoutTheServicesTheButtonIsMadeBare)
{
    {
        dared::OpenDocumentButton aButton(m_pTop.get(), MODULE, WB_TABSTOP);
        EXPECT_EQ(utf8(aButton.GetText()), " ");
        EXPECT_TRUE(!aButton.GetModeImage());
        EXPECT_NE(aButton.GetStyle() & WinBits(0x8000), 0u);
        // Without a filter factory no document has a service: the list stays empty.
        pickList({{u"file:///tmp/a.odb", u"StarOffice XML (Base)", u"A", u""}});
        dared::OpenDocumentListBox aBox(m_pTop.get(), DATABASE_SERVICE, WB_BORDER);
        EXPECT_EQ(aBox.GetEntryCount(), 0);
    }
    addService(createBroken, u"com.tav.quor.frame.UICommandDescription");
    addService(createBroken, u"com.tav.quor.ui.ModuleUIConfigurationManagerSupplier");
    addService(createBroken, u"com.tav.quor.document.FilterFactory");
    dared::OpenDocumentButton aButton(m_pTop.get(), MODULE, WB_TABSTOP);
    EXPECT_EQ(utf8(aButton.GetText()), " ");
    EXPECT_TRUE(!aButton.GetModeImage());
    dared::OpenDocumentListBox aBox(m_pTop.get(), DATABASE_SERVICE, WB_BORDER);
    EXPECT_EQ(aBox.GetEntryCount(), 0);
    // Without any context at all, too.
    office::setProcessComponentContext({});
    dared::OpenDocumentButton aBare(m_pTop.get(), MODULE, WB_TABSTOP);
    EXPECT_EQ(utf8(aBare.GetText()), " ");
}

} // namespace opendoccontrolstest
} // namespace
