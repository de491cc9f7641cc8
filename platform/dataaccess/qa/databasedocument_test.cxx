// Database documents as OpenDocument database packages, checked with unzip and python3-odf;
// broken packages written by Python's zipfile; the registrations in the office configuration.
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/documentcontainer.hxx>

#include <office/bootstrap.hxx>
#include <itemstore/numfmtsupplier.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XHierarchicalNameContainer.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/ucb/Command.hxx>
#include <com/tav/quor/ucb/XCommandProcessor.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace ucb = com::tav::quor::ucb;
using dataaccess::DataSourceSettings;
using dataaccess::ODatabaseContext;
using dataaccess::ODatabaseDocument;
using dataaccess::QueryDefinition;
using quortest::run;

// Absolute paths, so which interpreter and which unzip runs does not depend on the PATH of the
// test run. Their output is compared word by word below, so another tool put here must print in
// the same form.
const char* const PYTHON = "/usr/bin/python3";
const char* const UNZIP = "/usr/bin/unzip";

// What python3-odf reads of a database document's content, one line an element.
const char* const ODF_DUMP =
    "import sys\n"
    "from odf.opendocument import load\n"
    "from odf.namespaces import DBNS, XLINKNS\n"
    "d = load(sys.argv[1])\n"
    "print(d.mimetype)\n"
    "def walk(n):\n"
    "  if n.nodeType == n.ELEMENT_NODE:\n"
    "    yield n\n"
    "    for c in n.childNodes: yield from walk(c)\n"
    "for e in walk(d.body):\n"
    "  ns, name = e.qname\n"
    "  if ns != DBNS: continue\n"
    "  a = {k[1]: v for k, v in e.attributes.items()}\n"
    "  if name == 'connection-resource': print('url', e.getAttrNS(XLINKNS, 'href'))\n"
    "  elif name == 'login': print('login', a.get('user-name'),"
    " a.get('is-password-required'))\n"
    "  elif name == 'table-filter-pattern': print('filter', str(e))\n"
    "  elif name == 'table-type': print('type', str(e))\n"
    "  elif name == 'data-source-setting':\n"
    "    print('setting', a['data-source-setting-name'],"
    " a['data-source-setting-type'], a.get('data-source-setting-is-list', '-'),"
    " [str(v) for v in e.childNodes])\n"
    "  elif name == 'query': print('query', a['name'], repr(a['command']),"
    " a.get('escape-processing', '-'))\n"
    "  elif name in ('forms', 'reports'): print(name)\n";

// Turns office text into a std::string so that it can be compared with plain literals, searched
// with find and printed readably when a check fails. The text is copied from a null-terminated
// pointer, so anything after an embedded null character would be lost; none of the values compared
// here holds one.
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

// Gives each test a temporary folder of its own and an office context whose configuration lies in
// that folder. googletest makes a new fixture object for every test, so registrations and
// documents of one test are not seen by the next, and file names such as "one.odb" or
// "queries.odb" can be used again.
class DatabaseDocumentTest : public ::testing::Test
{
protected:
    // Builds the configuration folder first and the context last: the context is handed the
    // folder's path, so the defaults have to lie there by then.
    void SetUp() override
    {
        m_pDir = std::make_unique<quortest::TempDir>("dbdocument");
        // Makes "config" and "defaults" in one go. copy_file creates no folders, so the copy below
        // would throw without this step.
        std::filesystem::create_directories(m_pDir->path() / "config" / "defaults");
        // The defaults keep the component's name as their file name; what a user changes shows up
        // under the same name in config/user, which RegistrationsLiveInTheConfiguration reads
        // back.
        std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD,
                                   m_pDir->path() / "config" / "defaults" /
                                       "org.lumivex.Office.DataAccess.qcd");
        office::OfficeSetup setup;
        setup.configuration = rtl::OUString::fromUtf8(m_pDir->file("config"));
        m_xContext = office::createOfficeContext(setup);
    }
    void TearDown() override
    {
        // googletest runs TearDown even when SetUp failed half way, so the context may still be
        // empty here. It is disposed before the fixture's members go, while the folder with its
        // configuration still exists.
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    // Gives the file URL of a name in the test's folder, as the document and context calls want
    // it; m_pDir->file() gives the path of the same file for unzip, Python and std::filesystem.
    // The name is appended without any escaping, so it has to be plain: "out/copy.odb" works as a
    // relative path, a blank or a percent sign would need encoding first.
    rtl::OUString urlOf(const std::string& rName) const
    {
        return m_pDir->url() + u"/" + rtl::OUString::fromUtf8(rName);
    }

    // Settings that use the harder cases of every field at once, shared by the tests that write
    // them out and by those that compare what was read. Changing a value here changes the expected
    // text in StoresAPackageThatUnzipAndOdfpyRead too.
    static DataSourceSettings richSettings()
    {
        DataSourceSettings a;
        // The "%20" must reach the file as it stands. Decoded on the way it would become a blank,
        // escaped again it would become "%2520"; the expected dump shows it unchanged.
        a.URL = u"qdbc:dbase:file:///data/fruit%20basket";
        a.User = u"Zoë <admin>";
        a.IsPasswordRequired = true;
        // This is a setting of the data source, not the way the document is opened: a document
        // made with it can still be changed and stored. In the file it becomes one more data
        // source setting, written after those of Info.
        a.IsReadOnly = true;
        a.TableFilter = {u"stock.%", u"orders"};
        a.TableTypeFilter = {u"TABLE", u"SYSTEM <TABLE>"};
        // Appends to Info in the order of the calls. That order is part of the expectation, since
        // the dump lists the settings in file order and the loading test compares them index by
        // index.
        auto add = [&](const char16_t* pName, const orv::Any& rValue)
        { a.Info.emplace_back(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE); };
        add(u"CharSet", orv::Any(rtl::OUString(u"IBM850")));
        add(u"ShowDeleted", orv::Any(true));
        add(u"MaxRowCount", orv::Any(sal_Int32(-250)));
        add(u"Port", orv::Any(sal_Int16(3306)));
        // The number is 2 to the power of 53 plus 1, which a double cannot hold. Were it converted
        // through one on the way, it would come back as 9007199254740992 and the comparison would
        // show it.
        add(u"BigNumber", orv::Any(sal_Int64(9007199254740993)));
        add(u"Ratio", orv::Any(0.25));
        // A list with an ampersand, an empty text in the middle and quotation marks. The empty
        // entry is the delicate one: a writer or reader that dropped elements without text would
        // give two entries instead of three.
        add(u"Suffixes", orv::Any(orv::Sequence<rtl::OUString>{u"a&b", u"", u"\"q\""}));
        return a;
    }

    /** A new document over a flat-file folder. */
    rtl::Reference<ODatabaseDocument> newFlatDocument(const std::string& rName) const
    {
        // Only the URL is set, so everything else a test finds in the document was put there by
        // the test itself.
        DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:flat:file:///tmp";
        // createNew writes the package at once. Several tests close what it returns without
        // storing and then load the file, and one reads the file's bytes directly after this call.
        return ODatabaseDocument::createNew(m_xContext, urlOf(rName), aSettings);
    }

    /** The report "Sales/By month" whose content.xml is "<r/>"; its storage is returned. */
    static rtl::OUString addSalesReport(ODatabaseDocument& rDocument)
    {
        using dataaccess::DefinitionContainer;
        // A reference into the document's own tree, so the insertions below change the document
        // and no copy of the tree. It may be used only while the document lives.
        dataaccess::DocumentDefinitions& rReports =
            rDocument.getDefinitions(DefinitionContainer::Reports);
        // The folder has to come first: inserting a document below a folder that is not there is
        // refused with NoSuchElementException, as FolderTreesRefuseWhatTheyCannotHold shows.
        rReports.insertFolder(u"", u"Sales");
        const rtl::OUString aStorage = rReports.insertDocument(u"Sales", u"By month");
        // insertDocument makes the entry and returns the name of its storage; the files are
        // written separately, here as four bytes into content.xml. The document's own file does
        // not change by this until the document is stored, which
        // StoredToAndAsAnotherFileWithAllItHolds checks by comparing its bytes.
        rDocument.getDefinitionStorage(DefinitionContainer::Reports, aStorage, 7)
            ->openStreamElement(u"content.xml", 7)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>{'<', 'r', '/', '>'});
        // The storage name, not the path, identifies the report's files: it stays the same when
        // the report is renamed or moved, so callers can keep it for later checks.
        return aStorage;
    }

    // Held by pointer because the folder is made in SetUp. It is declared before the context, and
    // members are destroyed in reverse order, so the context's reference is dropped before the
    // folder object goes.
    std::unique_ptr<quortest::TempDir> m_pDir;
    orv::Reference<orv::XComponentContext> m_xContext;
};

// The package is checked by programs that share no code with the writer. A mistake made alike in
// storing and loading would pass a round trip through the document class, but not a comparison
// with what unzip and python3-odf find.
TEST_F(DatabaseDocumentTest, StoresAPackageThatUnzipAndOdfpyRead)
{
    const std::string doc = m_pDir->file("rich.odb");
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("rich.odb"), richSettings());
    // The command holds the characters that XML has to escape inside an attribute: quotation marks
    // of both kinds, an ampersand and angle brackets. Escape processing is on, and the dump shows
    // "-" for it, so the attribute is left out when it is true.
    xDocument->getDataSource()->setQuery(
        u"cheap",
        QueryDefinition{u"SELECT * FROM \"stock\" WHERE price < 5 AND name <> 'a&b'", true});
    // A line break inside an attribute survives only as a character reference, because an XML
    // reader turns a plain one into a blank. Here escape processing is off, which has to be
    // written out as "false".
    xDocument->getDataSource()->setQuery(u"raw", QueryDefinition{u"SELECT\n  1", false});
    xDocument->store();
    xDocument->close();

    EXPECT_EQ(run({UNZIP, "-tq", doc}), 0) << "unzip -t finds the package broken";
    std::string entries;
    // With -Z1 unzip prints the entry names alone, one a line and in the order of the archive, so
    // the first line is the first entry.
    ASSERT_EQ(run({UNZIP, "-Z1", doc}, &entries), 0);
    // OpenDocument wants the media type as the first entry, so that the kind of a file can be told
    // from its first bytes without unpacking it.
    EXPECT_EQ(entries.substr(0, entries.find('\n')), "mimetype");
    EXPECT_NE(entries.find("content.xml"), std::string::npos);
    // No form or report was inserted, yet both folders have to be in the package; the loading test
    // opens them as storages of an empty document.
    EXPECT_NE(entries.find("forms/"), std::string::npos);
    EXPECT_NE(entries.find("reports/"), std::string::npos);
    EXPECT_NE(entries.find("META-INF/manifest.xml"), std::string::npos);

    std::string out;
    ASSERT_EQ(run({PYTHON, "-c", ODF_DUMP, doc}, &out), 0) << out;
    // The order is that of the elements in content.xml. The integer types become different type
    // names: sal_Int32 gives int, sal_Int16 short and sal_Int64 long. The list prints its "true"
    // mark where the single values print "-". Python's repr writes the command of "cheap" in
    // single quotes with the inner ones escaped, because the text holds both kinds of quotation
    // mark.
    EXPECT_EQ(out, "application/vnd.oasis.opendocument.base\n"
                   "url qdbc:dbase:file:///data/fruit%20basket\n"
                   "login Zoë <admin> true\n"
                   "filter stock.%\n"
                   "filter orders\n"
                   "type TABLE\n"
                   "type SYSTEM <TABLE>\n"
                   "setting CharSet string - ['IBM850']\n"
                   "setting ShowDeleted boolean - ['true']\n"
                   "setting MaxRowCount int - ['-250']\n"
                   "setting Port short - ['3306']\n"
                   "setting BigNumber long - ['9007199254740993']\n"
                   "setting Ratio double - ['0.25']\n"
                   "setting Suffixes string true ['a&b', '', '\"q\"']\n"
                   "setting IsReadOnly boolean - ['true']\n"
                   "forms\n"
                   "reports\n"
                   "query cheap 'SELECT * FROM \"stock\" WHERE price < 5 AND name <> \\'a&b\\'' -\n"
                   "query raw 'SELECT\\n  1' false\n");
}

// The first document lives in an inner block and is let go without close() before the file is
// loaded, so all that is compared afterwards has come from the package. Both sides are built by
// richSettings, which keeps the expected values in one place.
TEST_F(DatabaseDocumentTest, LoadsTheSettingsAndQueriesItStored)
{
    {
        auto xDocument =
            ODatabaseDocument::createNew(m_xContext, urlOf("rich.odb"), richSettings());
        // A line break and a tab: an XML reader would turn both into blanks if they stood in the
        // attribute as they are, and the command would come back as one line.
        xDocument->getDataSource()->setQuery(u"raw", QueryDefinition{u"SELECT\n\t1", false});
        xDocument->store();
    }
    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("rich.odb"), true);
    const DataSourceSettings a = xDocument->getDataSource()->getSettings();
    const DataSourceSettings b = richSettings();
    EXPECT_EQ(utf8(a.URL), utf8(b.URL));
    EXPECT_EQ(utf8(a.User), utf8(b.User));
    EXPECT_TRUE(a.IsPasswordRequired);
    EXPECT_TRUE(a.IsReadOnly);
    EXPECT_EQ(a.TableFilter, b.TableFilter);
    EXPECT_EQ(a.TableTypeFilter, b.TableTypeFilter);
    // Stops the test when the counts differ, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(a.Info.size(), b.Info.size());
    for (std::size_t i = 0; i < a.Info.size(); ++i)
    {
        EXPECT_EQ(utf8(a.Info[i].Name), utf8(b.Info[i].Name));
        // The setting's name is added to the failure text, because a failed comparison would
        // otherwise say only that something was false.
        EXPECT_TRUE(a.Info[i].Value == b.Info[i].Value) << utf8(a.Info[i].Name);
    }
    ASSERT_EQ(xDocument->getDataSource()->getQueryNames(), (std::vector<rtl::OUString>{u"raw"}));
    const QueryDefinition q = xDocument->getDataSource()->getQuery(u"raw");
    EXPECT_EQ(utf8(q.Command), "SELECT\n\t1");
    EXPECT_FALSE(q.EscapeProcessing);
    EXPECT_TRUE(xDocument->getDocumentSubStorage(u"forms", 1).is());
    EXPECT_TRUE(xDocument->getDocumentSubStorage(u"reports", 1).is());
    // The third argument of load opened the document for reading. Its content can still be looked
    // at, as above, but storing it throws instead of doing nothing.
    EXPECT_THROW(xDocument->store(), orv::Exception) << "opened read-only";
}

// The document service's way: made empty, loaded from a media descriptor once, and gone by
// dispose, which its listeners hear.
TEST_F(DatabaseDocumentTest, LoadedFromADescriptorAndDisposedAsAComponent)
{
    ODatabaseDocument::createNew(m_xContext, urlOf("plain.odb"), richSettings())->close();
    // Counts how often it is told that the document goes. The reference held by the test keeps it
    // alive after the document has let go of it, so nGone can be read at the end.
    class Listener : public cppo::WeakImplHelper<lang::XEventListener>
    {
    public:
        void disposing(const lang::EventObject&) override { ++nGone; }
        int nGone = 0;
    };
    rtl::Reference<Listener> xListener(new Listener);
    // Until load succeeds the object has neither a location nor a data source to speak of; the
    // steps below show which calls it takes in that state.
    rtl::Reference<ODatabaseDocument> xDocument = ODatabaseDocument::createUnloaded(m_xContext);
    EXPECT_THROW(xDocument->initNew(), io::IOException) << "no empty database document";
    // A location that is no file URL is a bad argument here, while the static load reports the
    // same URL as an IOException, as AMissingOrUnreadableDocumentIsAnIOError checks. The refused
    // attempt does not use up the one load the object allows: the next call with good arguments
    // works.
    EXPECT_THROW(xDocument->load(
                     {beans::PropertyValue(u"URL", 0, orv::Any(rtl::OUString(u"http://host/x.odb")),
                                           beans::PropertyState_DIRECT_VALUE)}),
                 lang::IllegalArgumentException);
    // Added before the document is loaded, so this also shows that loading keeps the listeners.
    xDocument->addEventListener(orv::Reference<lang::XEventListener>(xListener.get()));
    const orv::Sequence<beans::PropertyValue> aArgs{
        beans::PropertyValue(u"URL", 0, orv::Any(urlOf("plain.odb")),
                             beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"ReadOnly", 0, orv::Any(true), beans::PropertyState_DIRECT_VALUE)};
    xDocument->load(aArgs);
    EXPECT_EQ(utf8(xDocument->getDataSource()->getSettings().URL), utf8(richSettings().URL));
    EXPECT_EQ(utf8(xDocument->getLocation()), utf8(urlOf("plain.odb")));
    EXPECT_TRUE(xDocument->isReadonly());
    // One object stands for one document for its whole life. A second load is refused even with
    // the same arguments, and another object has to be made for another file.
    EXPECT_THROW(xDocument->load(aArgs), io::IOException) << "loaded twice";
    xDocument->dispose();
    EXPECT_EQ(xListener->nGone, 1);
    EXPECT_TRUE(xDocument->isReadonly()) << "closed";
    // Disposing again is allowed and does nothing: the count stays at 1, so a listener can release
    // what it holds without guarding against a second call.
    xDocument->dispose();
    EXPECT_EQ(xListener->nGone, 1) << "told twice";
}

// The document and its data source reach each other through their interfaces; the document is
// read-only when opened so and once closed.
TEST_F(DatabaseDocumentTest, DocumentAndDataSourceReachEachOtherAndItIsStoredInPlace)
{
    // The document is looked at through its interfaces from here on, the way code would that knows
    // nothing of the implementation class.
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("pair.odb"), richSettings());
    const orv::Reference<qdb::XOfficeDatabaseDocument> xOffice(xDocument.get());
    // The data source has several interface bases. The cast picks one of them as the starting
    // point, and the query then asks the object itself for the document interface.
    const orv::Reference<qdb::XDocumentDataSource> xSource(
        static_cast<qdbc::XDataSource*>(xDocument->getDataSource().get()), orv::QUERY);
    ASSERT_TRUE(xSource.is());
    // Both directions are compared as objects: the data source gives back this very document, not
    // another one with the same content.
    EXPECT_EQ(xSource->getDatabaseDocument(), xOffice);
    EXPECT_EQ(xOffice->getDataSource(),
              orv::Reference<qdbc::XDataSource>(xDocument->getDataSource().get()));

    const orv::Reference<frame::XStorable> xStore(xOffice, orv::QUERY);
    ASSERT_TRUE(xStore.is());
    EXPECT_TRUE(xStore->hasLocation());
    EXPECT_EQ(utf8(xStore->getLocation()), utf8(urlOf("pair.odb")));
    EXPECT_FALSE(xStore->isReadonly());
    xStore->store();
    xDocument->close();
    // The document was opened for changes and said so above. Once closed it reports itself
    // read-only, so code that asks isReadonly before storing needs no separate test for a closed
    // document.
    EXPECT_TRUE(xStore->isReadonly());

    auto xReadOnly = ODatabaseDocument::load(m_xContext, urlOf("pair.odb"), true);
    EXPECT_TRUE(orv::Reference<frame::XStorable>(xReadOnly.get())->isReadonly());
    // Without a third argument load opens for changes. The temporary document is gone at the end
    // of the statement, so it does not stay open on the file.
    EXPECT_FALSE(orv::Reference<frame::XStorable>(
                     ODatabaseDocument::load(m_xContext, urlOf("pair.odb")).get())
                     ->isReadonly());

    // A data source of no document, and one whose document went, name none.
    const rtl::Reference<dataaccess::ODataSource> xLoose =
        ODatabaseContext(m_xContext).createDataSource(richSettings());
    EXPECT_FALSE(xLoose->getDatabaseDocument().is());
    // From here the test holds the data source apart from its document.
    const rtl::Reference<dataaccess::ODataSource> xKept = xReadOnly->getDataSource();
    // This was the last reference to the document. That the data source names no document
    // afterwards shows that it does not keep its document alive: the document holds the data
    // source, and a strong reference back would leave both in memory for good.
    xReadOnly.clear();
    EXPECT_FALSE(xKept->getDatabaseDocument().is());
}

// The data source's settings as properties: what is set is what the package holds, read by
// python3-odf; the password serves this process only and never reaches the file.
TEST_F(DatabaseDocumentTest, SettingsSetAsPropertiesAreStoredAndThePasswordIsNot)
{
    const std::string doc = m_pDir->file("props.odb");
    DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:file:///old";
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("props.odb"), aSettings);
    // QUERY_THROW makes the test end here with an exception if the data source has no properties,
    // instead of failing later on an empty reference.
    orv::Reference<beans::XPropertySet> xProps(
        static_cast<com::tav::quor::qdbc::XDataSource*>(xDocument->getDataSource().get()),
        orv::QUERY_THROW);
    xProps->setPropertyValue(u"URL", orv::Any(rtl::OUString(u"qdbc:dbase:file:///new")));
    xProps->setPropertyValue(u"User", orv::Any(rtl::OUString(u"ann")));
    // The two passwords below are distinct texts on purpose: each is searched for in the whole
    // package later, and neither search text is contained in the other value.
    xProps->setPropertyValue(u"Password", orv::Any(rtl::OUString(u"s3cr3t-pw")));
    xProps->setPropertyValue(u"IsPasswordRequired", orv::Any(true));
    xProps->setPropertyValue(u"TableFilter",
                             orv::Any(orv::Sequence<rtl::OUString>{u"sales.%", u"notes"}));
    // Setting Info replaces the list as a whole. Of the two entries one is an ordinary setting and
    // is stored, the other carries a password and has to be left out of the file, its name
    // included.
    xProps->setPropertyValue(
        u"Info",
        orv::Any(orv::Sequence<beans::PropertyValue>{
            beans::PropertyValue(u"AutoIncrementCreation", 0,
                                 orv::Any(rtl::OUString(u"AUTO_INCREMENT")),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"ControlPassword", 0, orv::Any(rtl::OUString(u"ctl-s3cr3t")),
                                 beans::PropertyState_DIRECT_VALUE)}));

    // One property that must not be set: its name, the value tried, and whether the name itself is
    // unknown, which decides the exception that is expected.
    struct Refusal
    {
        const char16_t* name;
        orv::Any value;
        bool unknown;
    };
    // The first three are known properties given a value of the wrong type. Name is given a text
    // and is refused all the same. Colour is no property at all, and is the one case that has to
    // raise UnknownPropertyException.
    const Refusal aRefusals[] = {
        {u"URL", orv::Any(sal_Int32(1)), false},
        {u"IsReadOnly", orv::Any(rtl::OUString(u"yes")), false},
        {u"TableFilter", orv::Any(rtl::OUString(u"%")), false},
        {u"Name", orv::Any(rtl::OUString(u"other")), false},
        {u"Colour", orv::Any(true), true},
    };
    for (const Refusal& r : aRefusals)
    {
        SCOPED_TRACE(utf8(rtl::OUString(r.name)));
        if (r.unknown)
            EXPECT_THROW(xProps->setPropertyValue(r.name, r.value),
                         beans::UnknownPropertyException);
        else
            EXPECT_THROW(xProps->setPropertyValue(r.name, r.value), lang::IllegalArgumentException);
    }
    EXPECT_THROW(xProps->getPropertyValue(u"Colour"), beans::UnknownPropertyException);
    rtl::OUString sText;
    EXPECT_TRUE(xProps->getPropertyValue(u"Password") >>= sText);
    // Within this process the password can be read back, since a connection made from the data
    // source needs it.
    EXPECT_EQ(utf8(sText), "s3cr3t-pw");
    EXPECT_TRUE(xProps->getPropertyValue(u"URL") >>= sText);
    EXPECT_EQ(utf8(sText), "qdbc:dbase:file:///new");
    orv::Sequence<rtl::OUString> aFilter;
    EXPECT_TRUE(xProps->getPropertyValue(u"TableFilter") >>= aFilter);
    EXPECT_EQ(aFilter.getLength(), 2);
    // Stored after the refused calls. The dump below still shows the URL and the table filter set
    // before them, so a refused value leaves nothing behind.
    xDocument->store();
    xDocument->close();

    std::string out;
    ASSERT_EQ(run({PYTHON, "-c", ODF_DUMP, doc}, &out), 0) << out;
    // The ControlPassword entry has no line here, and the read-only setting, which was not set,
    // has none either: of the settings only AutoIncrementCreation is written.
    EXPECT_EQ(out, "application/vnd.oasis.opendocument.base\n"
                   "url qdbc:dbase:file:///new\n"
                   "login ann true\n"
                   "filter sales.%\n"
                   "filter notes\n"
                   "setting AutoIncrementCreation string - ['AUTO_INCREMENT']\n"
                   "forms\n"
                   "reports\n");
    // With -p unzip writes the unpacked content of every entry to the output. Searching the
    // package file itself would prove nothing, because compressed text does not show in its bytes.
    std::string all;
    ASSERT_EQ(run({UNZIP, "-p", doc}, &all), 0);
    EXPECT_EQ(all.find("s3cr3t-pw"), std::string::npos) << "the password was stored";
    EXPECT_EQ(all.find("ctl-s3cr3t"), std::string::npos) << "the control password was stored";
    EXPECT_EQ(all.find("ControlPassword"), std::string::npos);

    auto xLoaded = ODatabaseDocument::load(m_xContext, urlOf("props.odb"), true);
    orv::Reference<beans::XPropertySet> xLoadedProps(
        static_cast<com::tav::quor::qdbc::XDataSource*>(xLoaded->getDataSource().get()),
        orv::QUERY_THROW);
    // The property still has a text as its value after loading, only an empty one, so callers need
    // not be ready for a value of no type.
    EXPECT_TRUE(xLoadedProps->getPropertyValue(u"Password") >>= sText);
    EXPECT_EQ(utf8(sText), "");
    EXPECT_TRUE(xLoadedProps->getPropertyValue(u"User") >>= sText);
    EXPECT_EQ(utf8(sText), "ann");
}

// Records the changes it is told as "name:old>new" (strings and booleans shown).
class ChangeRecorder : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        // Tries text first, then boolean, and gives "?" for everything else, so a listener used
        // for a structured value such as the layout can only be asked how often it was told. Each
        // branch returns a std::string, as a lambda without a stated return type needs one type in
        // all of them.
        const auto text = [](const orv::Any& rValue)
        {
            rtl::OUString s;
            bool b = false;
            if (rValue >>= s)
                return utf8(s);
            if (rValue >>= b)
                return std::string(b ? "true" : "false");
            return std::string("?");
        };
        // An empty old value leaves nothing before the arrow: the first user name set gives
        // "User:>ann".
        aTold.push_back(utf8(rEvent.PropertyName) + ":" + text(rEvent.OldValue) + ">" +
                        text(rEvent.NewValue));
    }
    void disposing(const lang::EventObject&) override {}
    // In the order the changes were told, so a test can compare the whole history and not just its
    // last entry.
    std::vector<std::string> aTold;
};

// A change is told to the listeners of its name and to those of every name, after it is made
// and only when the value is another; the password is told to nobody, and a listener removed
// hears no more.
TEST_F(DatabaseDocumentTest, ChangedSettingsAreToldToTheirListeners)
{
    // The old URL is the first value in the expected texts, so the document is made with one
    // instead of with empty settings.
    DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:file:///old";
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("told.odb"), aSettings);
    orv::Reference<beans::XPropertySet> xProps(
        static_cast<com::tav::quor::qdbc::XDataSource*>(xDocument->getDataSource().get()),
        orv::QUERY_THROW);
    const rtl::Reference<ChangeRecorder> xURL = new ChangeRecorder, xAll = new ChangeRecorder;
    xProps->addPropertyChangeListener(u"URL", xURL.get());
    // The empty name registers for all properties. This listener is the one that shows what is
    // kept back, since it would hear the password if anybody did.
    xProps->addPropertyChangeListener(u"", xAll.get());
    xProps->setPropertyValue(u"URL", orv::Any(rtl::OUString(u"qdbc:flat:file:///new")));
    // The same value a second time. It must not be told, so code that sets a property from within
    // a listener does not start an endless round.
    xProps->setPropertyValue(u"URL", orv::Any(rtl::OUString(u"qdbc:flat:file:///new")));
    xProps->setPropertyValue(u"User", orv::Any(rtl::OUString(u"ann")));
    xProps->setPropertyValue(u"Password", orv::Any(rtl::OUString(u"s3cr3t-pw")));
    xProps->setPropertyValue(u"IsPasswordRequired", orv::Any(true));
    // A refused value is not told either; the lists compared below were filled by the four
    // accepted changes that may be told and no others, of which the URL one went to both
    // listeners.
    EXPECT_THROW(xProps->setPropertyValue(u"URL", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
    EXPECT_EQ(xURL->aTold,
              (std::vector<std::string>{"URL:qdbc:flat:file:///old>qdbc:flat:file:///new"}));
    // Five calls were accepted, three are heard: the repeated URL changed nothing and the password
    // is withheld.
    EXPECT_EQ(xAll->aTold,
              (std::vector<std::string>{"URL:qdbc:flat:file:///old>qdbc:flat:file:///new",
                                        "User:>ann", "IsPasswordRequired:false>true"}));
    xProps->removePropertyChangeListener(u"URL", xURL.get());
    // One more change after the URL listener was taken off: its list stays at one entry, while the
    // listener of all names goes from three to four.
    xProps->setPropertyValue(u"URL", orv::Any(rtl::OUString(u"qdbc:flat:file:///third")));
    EXPECT_EQ(xURL->aTold.size(), 1u);
    EXPECT_EQ(xAll->aTold.size(), 4u);
    xDocument->close();
}

// A byte is none of the types the settings are stored as, which are text, boolean, short, int,
// long, double and lists of text. The exception comes from createNew, so the caller learns of it
// before a document exists, and no file is left half written at the location.
TEST_F(DatabaseDocumentTest, ASettingTheFormatCannotHoldIsRefusedBeforeWriting)
{
    DataSourceSettings a;
    a.URL = u"qdbc:flat:file:///x";
    a.Info.emplace_back(u"Odd", 0, orv::Any(sal_Int8(3)), beans::PropertyState_DIRECT_VALUE);
    EXPECT_THROW(ODatabaseDocument::createNew(m_xContext, urlOf("odd.odb"), a),
                 lang::IllegalArgumentException);
    EXPECT_FALSE(std::filesystem::exists(m_pDir->file("odd.odb")));
}

// Packages written by Python's zipfile with a content.xml each, or none.
TEST_F(DatabaseDocumentTest, BrokenPackagesAreRefusedWithTheirFault)
{
    // Single quotation marks delimit the attributes, so the XML can stand in C++ literals without
    // escapes. head opens the elements down to office:database and tail closes the same ones in
    // reverse.
    const std::string head =
        "<office:document-content "
        "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
        "xmlns:db='urn:oasis:names:tc:opendocument:xmlns:database:1.0' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'><office:body><office:database>";
    const std::string tail = "</office:database></office:body></office:document-content>";
    // Leaves db:data-source open on purpose: a case may add settings before it writes the closing
    // tag itself. A new case that forgets the closing tag would be refused as badly formed XML and
    // not for the fault it is meant to have.
    const std::string source = "<db:data-source><db:connection-data><db:connection-resource "
                               "xlink:href='qdbc:flat:file:///x'/></db:connection-data>";
    // Builds one setting called "S". Type and value are inserted unescaped, so they must not
    // contain markup characters.
    auto setting = [](const std::string& type, const std::string& value)
    {
        return "<db:application-connection-settings><db:data-source-settings>"
               "<db:data-source-setting db:data-source-setting-name='S' "
               "db:data-source-setting-type='" +
               type + "'><db:data-source-setting-value>" + value +
               "</db:data-source-setting-value></db:data-source-setting>"
               "</db:data-source-settings></db:application-connection-settings>";
    };
    // pName serves as the file name and in the failure texts. pFault is a part of the expected
    // message, chosen so that it tells this fault from the others.
    struct Case
    {
        const char* pName;
        std::string aContent; // "-": no content.xml
        const char* pFault;
    };
    // Each case is otherwise complete up to the point of its fault, so that the loader gets there.
    // For "shortoverflow" the value 70000 is a good number but above 32767, the largest short, and
    // must be refused rather than wrapped round. For "reportoutside" the path begins with
    // "reports/" but leads out of it again, and "reportofforms" names a storage of the wrong kind.
    const Case CASES[] = {
        {"nocontent", "-", "has no content.xml"},
        {"notxml", "<office:document-content", "no well-formed XML"},
        // U+008E is written as C2 8E: no character of EUC-JP, so libxml2's converter fails.
        {"badencoding", "<?xml version='1.0' encoding='EUC-JP'?>" + head + "\u008e" + tail,
         "no well-formed XML"},
        {"doctype",
         "<!DOCTYPE x [<!ENTITY e 'boom'>]>" + head + source + "</db:data-source>" + tail,
         "declares a document type"},
        {"otherroot", "<doc/>", "no document content"},
        {"nodatabase",
         "<office:document-content "
         "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'><office:body/>"
         "</office:document-content>",
         "holds no database"},
        {"nosource", head + tail, "no data source"},
        {"nourl", head + "<db:data-source><db:connection-data/></db:data-source>" + tail,
         "names no database"},
        {"badtype", head + source + setting("colour", "red") + "</db:data-source>" + tail,
         "unknown type \"colour\""},
        {"badint", head + source + setting("int", "12x") + "</db:data-source>" + tail,
         "\"12x\" of the setting \"S\" is no int"},
        {"shortoverflow", head + source + setting("short", "70000") + "</db:data-source>" + tail,
         "is no short"},
        {"badbool", head + source + setting("boolean", "yes") + "</db:data-source>" + tail,
         "is no boolean"},
        {"twoqueries",
         head + source +
             "</db:data-source><db:queries><db:query db:name='q' db:command='SELECT 1'/>"
             "<db:query db:name='q' db:command='SELECT 2'/></db:queries>" +
             tail,
         "Two queries are named \"q\""},
        {"querynocommand",
         head + source + "</db:data-source><db:queries><db:query db:name='q'/></db:queries>" + tail,
         "no command"},
        {"reportoutside",
         head + source +
             "</db:data-source><db:reports><db:component db:name='r' "
             "xlink:href='reports/../content.xml'/></db:reports>" +
             tail,
         "names no storage of reports"},
        {"reportofforms",
         head + source +
             "</db:data-source><db:reports><db:component db:name='r' "
             "xlink:href='forms/Obj11'/></db:reports>" +
             tail,
         "names no storage of reports"},
        {"twoforms",
         head + source +
             "</db:data-source><db:forms><db:component-collection db:name='f'/>"
             "<db:component db:name='f' xlink:href='forms/Obj1'/></db:forms>" +
             tail,
         "The forms cannot be read"},
        {"deepfolders",
         head + source + "</db:data-source><db:forms>" +
             []
             {
                 // Forty folders, each inside the one before. They can share the name "f" because
                 // names have to differ only within one folder, so the depth is the sole fault.
                 std::string a;
                 for (int i = 0; i < 40; ++i)
                     a += "<db:component-collection db:name='f'>";
                 for (int i = 0; i < 40; ++i)
                     a += "</db:component-collection>";
                 return a;
             }() +
             "</db:forms>" + tail,
         "nested too deep"},
    };
    // One Python run writes all the packages. With -c, sys.argv[0] is "-c" itself, so the two
    // slices take the file names from positions 1, 3, 5 and the contents from 2, 4, 6. A content
    // of "-" writes the media type alone, which is the package without content.xml.
    std::vector<std::string> argv{PYTHON, "-c",
                                  "import sys, zipfile\n"
                                  "for file, content in zip(sys.argv[1::2], sys.argv[2::2]):\n"
                                  "  with zipfile.ZipFile(file, 'w') as z:\n"
                                  "    z.writestr(zipfile.ZipInfo('mimetype'),"
                                  " 'application/vnd.oasis.opendocument.base')\n"
                                  "    if content != '-': z.writestr('content.xml', content)\n"};
    for (const Case& c : CASES)
    {
        // File name and content have to be pushed as a pair and in this order, or the slices of
        // the script would be out of step for every case that follows.
        argv.push_back(m_pDir->file(std::string(c.pName) + ".odb"));
        argv.push_back(c.aContent);
    }
    ASSERT_EQ(run(argv), 0);
    // A fault is said once, in the exception: the XML library prints nothing of its own.
    testing::internal::CaptureStderr();
    // Every package is tried twice: loaded directly, which must give the fault itself, and by way
    // of a database context, which wraps it.
    for (const Case& c : CASES)
    {
        const std::string file = m_pDir->file(std::string(c.pName) + ".odb");
        const rtl::OUString url = urlOf(std::string(c.pName) + ".odb");
        try
        {
            ODatabaseDocument::load(m_xContext, url);
            ADD_FAILURE() << c.pName << " loaded";
        }
        catch (const io::WrongFormatException& e)
        {
            EXPECT_NE(utf8(e.Message).find(c.pFault), std::string::npos)
                << c.pName << ": " << utf8(e.Message);
            // The message names the file by its path, not by the URL it was asked for with, so it
            // can be shown to a user as it is.
            EXPECT_NE(utf8(e.Message).find(file), std::string::npos) << utf8(e.Message);
        }
        // The database context names the location and passes the fault on.
        ODatabaseContext aContext(m_xContext);
        try
        {
            aContext.getByName(url);
            ADD_FAILURE() << c.pName << " loaded";
        }
        catch (const lang::WrappedTargetException& e)
        {
            // The wrapping exception carries the location as its message and the original fault as
            // its target, so a caller can say which document failed and still find out why.
            EXPECT_EQ(utf8(e.Message), utf8(url));
            io::WrongFormatException aTarget;
            EXPECT_TRUE(e.TargetException >>= aTarget) << c.pName;
        }
        // A document that could not be read is not remembered by the context as one it has.
        EXPECT_FALSE(aContext.hasByName(url));
    }
    // Taken after both ways of loading, so whatever either of them printed is in it.
    const std::string aPrinted = testing::internal::GetCapturedStderr();
    // libxml2's default handler prints its messages with "error :" in them. Its absence shows that
    // the handler was replaced, while other output on the same stream does no harm.
    EXPECT_EQ(std::string::npos, aPrinted.find("error :")) << aPrinted;
}

// Forms and reports in folders, as another program reads them: python3-odf lists the content
// and unzip finds each report's files in the sub-storage the content names.
TEST_F(DatabaseDocumentTest, FormsAndReportsInFoldersAreStoredAndReadBack)
{
    using dataaccess::DefinitionContainer;
    const std::string doc = m_pDir->file("docs.odb");
    {
        DataSourceSettings aSettings;
        aSettings.URL = u"qdbc:flat:file:///tmp";
        auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("docs.odb"), aSettings);
        // The tree belongs to the document; the insertions below need no further call to become
        // part of what store writes.
        dataaccess::DocumentDefinitions& rReports =
            xDocument->getDefinitions(DefinitionContainer::Reports);
        // The folder name holds an ampersand and angle brackets, which must be escaped in
        // content.xml and come back unchanged both in python3-odf and in the document.
        rReports.insertFolder(u"", u"Sales & <Costs>");
        const rtl::OUString aStorage = rReports.insertDocument(u"Sales & <Costs>", u"By month");
        EXPECT_EQ(utf8(aStorage), "Obj11");
        // The storage names are counted on within the reports, Obj11 and then Obj12, whatever
        // folder a report is in. The forms count for themselves: the form "Entry" below gets Obj11
        // as well, under forms/.
        EXPECT_EQ(utf8(rReports.insertDocument(u"", u"Summary")), "Obj12");
        const auto xReport =
            xDocument->getDefinitionStorage(DefinitionContainer::Reports, aStorage, 7);
        ASSERT_TRUE(xReport.is());
        xReport->openStreamElement(u"content.xml", 7)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>{'<', 'r', '/', '>'});
        xDocument->getDefinitions(DefinitionContainer::Forms).insertDocument(u"", u"Entry");
        // The document is stored and then goes at the end of the block, so the tools below read a
        // finished file.
        xDocument->store();
    }
    std::string out;
    ASSERT_EQ(run({PYTHON, "-c",
                   "import sys\n"
                   "from odf.opendocument import load\n"
                   "from odf.namespaces import DBNS, XLINKNS\n"
                   "d = load(sys.argv[1])\n"
                   "def walk(n, depth):\n"
                   "  for c in n.childNodes:\n"
                   "    if c.nodeType != c.ELEMENT_NODE: continue\n"
                   "    if c.qname[0] != DBNS:\n"
                   "      walk(c, depth)\n"
                   "      continue\n"
                   "    name = c.qname[1]\n"
                   "    if name in ('forms', 'reports'): print(name)\n"
                   "    elif name == 'component-collection':"
                   " print(' ' * depth, 'folder', c.getAttrNS(DBNS, 'name'))\n"
                   "    elif name == 'component': print(' ' * depth, c.getAttrNS(DBNS, 'name'),"
                   " c.getAttrNS(XLINKNS, 'href'))\n"
                   "    walk(c, depth + 1)\n"
                   "walk(d.body, 0)\n",
                   doc},
                  &out),
              0)
        << out;
    // The blanks show the depth. The script passes through elements outside the database namespace
    // without adding to it, so "forms" is at depth 0. Python's print puts one more blank after the
    // indent: depth 1 gives the two blanks before "Entry", and depth 2 the three before "By
    // month".
    EXPECT_EQ(out, "forms\n"
                   "  Entry forms/Obj11\n"
                   "reports\n"
                   "  folder Sales & <Costs>\n"
                   "   By month reports/Obj11\n"
                   "  Summary reports/Obj12\n");
    std::string report;
    EXPECT_EQ(run({UNZIP, "-p", doc, "reports/Obj11/content.xml"}, &report), 0);
    EXPECT_EQ(report, "<r/>");

    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("docs.odb"));
    dataaccess::DocumentDefinitions& rReports =
        xDocument->getDefinitions(DefinitionContainer::Reports);
    // The tree is listed with a folder before what it holds and with full paths, in the order the
    // elements were inserted.
    EXPECT_EQ(
        rReports.allPaths(),
        (std::vector<rtl::OUString>{u"Sales & <Costs>", u"Sales & <Costs>/By month", u"Summary"}));
    // A report moved out of its folder and the folder removed with nothing in it.
    EXPECT_EQ(utf8(rReports.move(u"Sales & <Costs>/By month", u"")), "By month");
    // The tree removes the entry and returns the storages that are no longer named by anything. It
    // does not touch the files.
    const std::vector<rtl::OUString> aGone = rReports.remove(u"Summary");
    EXPECT_EQ(aGone, (std::vector<rtl::OUString>{u"Obj12"}));
    // The second half of the removal: the document is told which storages to drop. Code that
    // removes through the tree has to do both steps; the container objects of
    // FormsAndReportsAreReachedAndMadeAsObjects do this by themselves.
    xDocument->removeDefinitionStorages(DefinitionContainer::Reports, aGone);
    rReports.rename(u"Sales & <Costs>", u"Empty");
    xDocument->store();
    xDocument->close();
    std::string entries;
    ASSERT_EQ(run({UNZIP, "-Z1", doc}, &entries), 0);
    // The removed report's files are gone from the package. Those of the moved report are still in
    // Obj11, because moving and renaming change the path in content.xml and not the storage.
    EXPECT_EQ(entries.find("reports/Obj12"), std::string::npos) << entries;
    EXPECT_NE(entries.find("reports/Obj11/content.xml"), std::string::npos) << entries;
    auto xAgain = ODatabaseDocument::load(m_xContext, urlOf("docs.odb"), true);
    // The moved report stands last, as it joined the top level after the folder.
    EXPECT_EQ(xAgain->getDefinitions(DefinitionContainer::Reports).allPaths(),
              (std::vector<rtl::OUString>{u"Empty", u"By month"}));
}

// A copy (storeToURL) and a move (storeAsURL) of a dBASE document with a report in a folder:
// python3-odf and unzip read both, both open again; the moved document's later stores go to
// its new file, the files it left stay as they were.
TEST_F(DatabaseDocumentTest, StoredToAndAsAnotherFileWithAllItHolds)
{
    using dataaccess::DefinitionContainer;
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("home.odb"), richSettings());
    // Reads the file anew at each call, so that the same comparison can be made after each way of
    // storing.
    const auto aHomeBytes = [&] { return quortest::readFile(m_pDir->file("home.odb")); };
    // The file as createNew wrote it, before the query and the report are added. They stay unsaved
    // in this file for the whole test.
    const std::string aStoredHome = aHomeBytes();
    xDocument->getDataSource()->setQuery(u"raw", QueryDefinition{u"SELECT 1", true});
    // The report is put in before either way of storing, so the copy and the move both have to
    // carry files that were not yet in the package on disk.
    addSalesReport(*xDocument);
    const orv::Reference<frame::XStorable> xStore(xDocument.get());

    std::filesystem::create_directories(m_pDir->path() / "out");
    // Writes all the document holds now to another file. The document keeps its location, and its
    // own file does not get the unsaved changes.
    xStore->storeToURL(urlOf("out/copy.odb"), {});
    EXPECT_EQ(utf8(xStore->getLocation()), utf8(urlOf("home.odb")));
    EXPECT_EQ(aHomeBytes(), aStoredHome) << "a copy does not store the document itself";
    // Writes the same content but takes the new file as the document's location. That the old file
    // is compared again afterwards shows that moving does not store there first.
    xStore->storeAsURL(urlOf("out/moved.odb"), {});
    EXPECT_EQ(utf8(xStore->getLocation()), utf8(urlOf("out/moved.odb")));
    // The data source knows the location too and has to follow, because its users ask it and not
    // the document.
    EXPECT_EQ(utf8(xDocument->getDataSource()->getDocumentURL()), utf8(urlOf("out/moved.odb")));
    EXPECT_EQ(aHomeBytes(), aStoredHome) << "the file left behind stays as it was";

    for (const char* pName : {"out/copy.odb", "out/moved.odb"})
    {
        const std::string doc = m_pDir->file(pName);
        EXPECT_EQ(run({UNZIP, "-tq", doc}), 0) << pName << ": unzip -t finds the package broken";
        std::string report;
        EXPECT_EQ(run({UNZIP, "-p", doc, "reports/Obj11/content.xml"}, &report), 0) << pName;
        EXPECT_EQ(report, "<r/>") << pName;
        std::string out;
        ASSERT_EQ(run({PYTHON, "-c", ODF_DUMP, doc}, &out), 0) << out;
        EXPECT_NE(out.find("url qdbc:dbase:file:///data/fruit%20basket\n"), std::string::npos)
            << out;
        // The query exists only in memory and in these two files, so finding it proves that the
        // copy was made from the document and not from its stored file.
        EXPECT_NE(out.find("query raw 'SELECT 1' -\n"), std::string::npos) << pName << out;
        auto xAgain = ODatabaseDocument::load(m_xContext, urlOf(pName), true);
        EXPECT_EQ(xAgain->getDataSource()->getQueryNames(), (std::vector<rtl::OUString>{u"raw"}));
        EXPECT_EQ(xAgain->getDefinitions(DefinitionContainer::Reports).allPaths(),
                  (std::vector<rtl::OUString>{u"Sales", u"Sales/By month"}));
    }

    // Later stores go to the new file only.
    xDocument->getDataSource()->setQuery(u"later", QueryDefinition{u"SELECT 2", true});
    // The query "later" tells the three files apart: the moved one gets it, the copy still has
    // "raw" alone, and the first file has neither.
    xStore->store();
    EXPECT_EQ(aHomeBytes(), aStoredHome);
    // The names do not come in the order they were set: "later" is listed before "raw" although it
    // was added second.
    EXPECT_EQ(ODatabaseDocument::load(m_xContext, urlOf("out/moved.odb"), true)
                  ->getDataSource()
                  ->getQueryNames(),
              (std::vector<rtl::OUString>{u"later", u"raw"}));
    EXPECT_EQ(ODatabaseDocument::load(m_xContext, urlOf("out/copy.odb"), true)
                  ->getDataSource()
                  ->getQueryNames(),
              (std::vector<rtl::OUString>{u"raw"}));

    // A read-only document gives a copy of what it read and stays where it is.
    auto xReadOnly = ODatabaseDocument::load(m_xContext, urlOf("out/copy.odb"), true);
    const orv::Reference<frame::XStorable> xReadOnlyStore(xReadOnly.get());
    // Copying changes nothing about the document, so it is allowed on one opened for reading.
    // Moving would make the new file its own and is refused below.
    xReadOnlyStore->storeToURL(urlOf("out/second.odb"), {});
    EXPECT_EQ(run({UNZIP, "-tq", m_pDir->file("out/second.odb")}), 0);
    EXPECT_THROW(xReadOnlyStore->storeAsURL(urlOf("out/third.odb"), {}), io::IOException);
    // The refusal comes before anything is written, so no empty or partial file stays at the
    // target.
    EXPECT_FALSE(std::filesystem::exists(m_pDir->file("out/third.odb")));
    EXPECT_EQ(utf8(xReadOnlyStore->getLocation()), utf8(urlOf("out/copy.odb")));
}

// A place that cannot be written is an IOException naming it; the document stays where it was,
// stores there as before and loses nothing.
TEST_F(DatabaseDocumentTest, AFileThatCannotBeWrittenIsRefusedAndChangesNothing)
{
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("kept.odb"), richSettings());
    // This query is unsaved through all the refused attempts. Finding it at the end of the test
    // shows that a failed store loses no changes.
    xDocument->getDataSource()->setQuery(u"raw", QueryDefinition{u"SELECT 1", true});
    const orv::Reference<frame::XStorable> xStore(xDocument.get());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is used as if it were a folder.
    std::ofstream(m_pDir->file("plain")) << "a file, no folder";
    std::filesystem::create_directories(m_pDir->path() / "folder.odb");
    // What is wrong with the place, the URL to store to, and the text the message must contain.
    struct Case
    {
        const char* pWhat;
        rtl::OUString aURL;
        std::string aNamed;
    };
    // For a file URL the message must name the path, for any other URL the URL itself, since there
    // is no path to show.
    const Case aCases[] = {
        {"a missing folder", urlOf("none/x.odb"), m_pDir->file("none/x.odb")},
        {"a file as the folder", urlOf("plain/x.odb"), m_pDir->file("plain/x.odb")},
        {"a folder as the file", urlOf("folder.odb"), m_pDir->file("folder.odb")},
        // Not writable even for the system's administrator.
        {"a folder nobody can write", u"file:///proc/x.odb", "/proc/x.odb"},
        {"no file URL", u"https://example.org/x.odb", "https://example.org/x.odb"},
    };
    // Each place is tried with both calls, since storeAsURL also has a location to lose: the check
    // after the catch makes sure that it is set only once the file has been written.
    for (const Case& c : aCases)
        for (bool bMove : {false, true})
        {
            try
            {
                if (bMove)
                    xStore->storeAsURL(c.aURL, {});
                else
                    xStore->storeToURL(c.aURL, {});
                ADD_FAILURE() << c.pWhat << ": stored";
            }
            catch (const io::IOException& e)
            {
                EXPECT_NE(utf8(e.Message).find(c.aNamed), std::string::npos)
                    << c.pWhat << ": " << utf8(e.Message);
            }
            EXPECT_EQ(utf8(xStore->getLocation()), utf8(urlOf("kept.odb"))) << c.pWhat;
        }
    EXPECT_FALSE(std::filesystem::exists("/proc/x.odb"));
    // Storing at the old place still works after ten refusals, so a failed attempt leaves the
    // document usable.
    xStore->store();
    xDocument->close();
    EXPECT_EQ(ODatabaseDocument::load(m_xContext, urlOf("kept.odb"), true)
                  ->getDataSource()
                  ->getQueryNames(),
              (std::vector<rtl::OUString>{u"raw"}));
}

// What a folder tree refuses, each leaving it as it was.
TEST_F(DatabaseDocumentTest, FolderTreesRefuseWhatTheyCannotHold)
{
    // The tree is used here without any document; its rules hold for the forms and reports of each
    // document alike.
    dataaccess::DocumentDefinitions aTree;
    aTree.insertFolder(u"", u"A");
    // The tree then holds the folders "A" and "A/B", the documents "A/r" and "A/B/r", and "A b"
    // beside them. Having "r" in both folders makes a move clash, and "A b" begins with "A"
    // without being below it.
    aTree.insertFolder(u"A", u"B");
    aTree.insertDocument(u"A", u"r");
    aTree.insertDocument(u"A/B", u"r");
    aTree.insertDocument(u"", u"A b");
    struct Case
    {
        const char* pWhat;
        // Captures the tree by reference, so all the cases run on the same tree, one after the
        // other. This works only while each is refused without a trace.
        std::function<void()> aCall;
        // The kind of exception expected: a taken name, a path that does not exist, or an argument
        // that could not be right in any tree.
        enum
        {
            Exists,
            Missing,
            Bad
        } eError;
    };
    // In a move the second argument is the folder to go to, not the new path: "A/B/r" moved to "A"
    // would become "A/r", which is taken. A name of a single blank counts as empty. Going below a
    // document is reported like going below a folder that does not exist.
    const Case CASES[] = {
        {"a taken name", [&] { aTree.insertDocument(u"", u"A"); }, Case::Exists},
        {"a name with a slash", [&] { aTree.insertFolder(u"", u"x/y"); }, Case::Bad},
        {"an empty name", [&] { aTree.rename(u"A/r", u" "); }, Case::Bad},
        {"a missing folder", [&] { aTree.insertDocument(u"Z", u"r"); }, Case::Missing},
        {"a document as a folder", [&] { aTree.insertDocument(u"A/r", u"s"); }, Case::Missing},
        {"a folder into itself", [&] { aTree.move(u"A", u"A/B"); }, Case::Bad},
        {"a move onto a taken name", [&] { aTree.move(u"A/B/r", u"A"); }, Case::Exists},
        {"a rename onto a sibling", [&] { aTree.rename(u"A b", u"A"); }, Case::Exists},
        {"removing nothing", [&] { aTree.remove(u"A/none"); }, Case::Missing},
    };
    // Each catch compares with the kind the case expects, so a refusal with the wrong one of the
    // three exceptions fails as clearly as none at all. An exception of another type ends the
    // test.
    for (const Case& c : CASES)
    {
        try
        {
            c.aCall();
            ADD_FAILURE() << c.pWhat << " was taken";
        }
        catch (const container::ElementExistException&)
        {
            EXPECT_EQ(c.eError, Case::Exists) << c.pWhat;
        }
        catch (const container::NoSuchElementException&)
        {
            EXPECT_EQ(c.eError, Case::Missing) << c.pWhat;
        }
        catch (const lang::IllegalArgumentException&)
        {
            EXPECT_EQ(c.eError, Case::Bad) << c.pWhat;
        }
    }
    // Removing "A" takes "A/..." and never the sibling "A b".
    EXPECT_EQ(aTree.remove(u"A").size(), 2u);
    // The two storages returned by the removal are those of "A/r" and "A/B/r"; folders have none.
    // The count also shows that the nine refused calls added and removed nothing.
    EXPECT_EQ(aTree.allPaths(), (std::vector<rtl::OUString>{u"A b"}));
}

TEST_F(DatabaseDocumentTest, AMissingOrUnreadableDocumentIsAnIOError)
{
    ODatabaseContext aContext(m_xContext);
    // The file exists and can be opened, but it is no zip archive. The other name in the loop has
    // no file at all, and both have to end as an IOException inside the wrapping exception.
    std::ofstream(m_pDir->file("text.odb")) << "no zip here";
    for (const char* pName : {"missing.odb", "text.odb"})
    {
        try
        {
            aContext.getByName(urlOf(pName));
            ADD_FAILURE() << pName << " loaded";
        }
        catch (const lang::WrappedTargetException& e)
        {
            EXPECT_EQ(utf8(e.Message), utf8(urlOf(pName)));
            io::IOException aTarget;
            EXPECT_TRUE(e.TargetException >>= aTarget);
            // The cause must say something, since it is what a user gets to see; the wrapping
            // exception's own message holds just the location.
            EXPECT_FALSE(aTarget.Message.isEmpty());
            // Missing is not broken, and looking does not make the file.
            if (std::string(pName) == "missing.odb")
            {
                EXPECT_FALSE(e.TargetException.has<io::WrongFormatException>());
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(m_pDir->file("missing.odb")));
    // A name that is neither registered nor a location is answered as an unknown name, not as a
    // file that could not be read.
    EXPECT_THROW(aContext.getByName(u"no such source"), container::NoSuchElementException);
    // The static load calls a location that is no file an IOException. The load of an unloaded
    // document calls it a bad argument, so callers of the two have to catch different types.
    EXPECT_THROW(ODatabaseDocument::load(m_xContext, u"http://host/x.odb"), io::IOException);
}

TEST_F(DatabaseDocumentTest, RegistrationsLiveInTheConfiguration)
{
    DataSourceSettings a;
    a.URL = u"qdbc:flat:file:///x";
    // "one.odb" and later "three.odb" are real files. "two.odb" is never made, because every
    // registration that names it must be refused.
    ODatabaseDocument::createNew(m_xContext, urlOf("one.odb"), a)->close();
    {
        ODatabaseContext aContext(m_xContext);
        // Nothing is registered at the start, as the configuration is the test's own and holds the
        // defaults alone.
        EXPECT_TRUE(aContext.getElementNames().empty());
        aContext.registerDatabaseLocation(u"One", urlOf("one.odb"));
        // A taken name is refused and not overwritten: further down "One" still leads to
        // "one.odb".
        EXPECT_THROW(aContext.registerDatabaseLocation(u"One", urlOf("two.odb")),
                     container::ElementExistException);
        EXPECT_THROW(aContext.registerDatabaseLocation(u"", urlOf("two.odb")),
                     lang::IllegalArgumentException);
        // What is registered is the place of a document. A connection URL of a database is refused
        // although it is a well-formed text.
        EXPECT_THROW(aContext.registerDatabaseLocation(u"Two", u"qdbc:flat:/x"),
                     lang::IllegalArgumentException);
        // A data source of a document registers the document's location.
        ODatabaseDocument::createNew(m_xContext, urlOf("three.odb"), a)->close();
        // The data source is fetched by the location of its document, without being registered.
        auto xThree = aContext.getByName(urlOf("three.odb"));
        aContext.registerObject(u"Three", xThree);
    }
    // Written to the user's configuration file at once.
    std::ifstream in(m_pDir->file("config/user/org.lumivex.Office.DataAccess.qcu"));
    // The file is read while the office context is still alive, so the registrations cannot have
    // been written only at its shutdown. The block above has ended, but no step between asks for
    // the configuration to be saved.
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("One"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(utf8(urlOf("three.odb"))), std::string::npos) << text.str();

    // A new context knows what the one in the block registered, since both names come from the
    // configuration and not from the context object.
    ODatabaseContext aContext(m_xContext);
    EXPECT_EQ(aContext.getElementNames(), (std::vector<rtl::OUString>{u"One", u"Three"}));
    EXPECT_EQ(utf8(aContext.getDatabaseLocation(u"One")), utf8(urlOf("one.odb")));
    EXPECT_EQ(utf8(aContext.getByName(u"One")->getSettings().URL), "qdbc:flat:file:///x");
    // Reached by its registered name, the data source bears that name, not its file's URL.
    EXPECT_EQ(utf8(aContext.getByName(u"One")->getName()), "One");
    // Revokes a registration that was made as a location. revokeObject serves both kinds, those in
    // the configuration and the objects of one context.
    aContext.revokeObject(u"One");
    EXPECT_FALSE(aContext.hasByName(u"One"));
    // After revoking, all ways to the name fail alike with NoSuchElementException: its location,
    // its document and a second revocation.
    EXPECT_THROW(aContext.getDatabaseLocation(u"One"), container::NoSuchElementException);
    EXPECT_THROW(aContext.revokeDatabaseLocation(u"One"), container::NoSuchElementException);
    EXPECT_THROW(aContext.getByName(u"One"), container::NoSuchElementException);
}

// Hears the names a database context tells, as "+name" and "-name".
class NameRecorder : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    void elementInserted(const container::ContainerEvent& rEvent) override { record(u"+", rEvent); }
    void elementRemoved(const container::ContainerEvent& rEvent) override { record(u"-", rEvent); }
    // No change in these tests is expected to be told this way. Recorded with a sign of its own,
    // it would show up in the compared lists instead of passing unnoticed.
    void elementReplaced(const container::ContainerEvent& rEvent) override { record(u"~", rEvent); }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> aHeard;
    // Runs parallel to aHeard: entry i says whether event i carried the element itself or only its
    // name.
    std::vector<bool> aWithElement;

private:
    // Adds to both lists in one place, which keeps them the same length. The event gives the name
    // as its accessor.
    void record(const char16_t* pSign, const container::ContainerEvent& rEvent)
    {
        rtl::OUString aName;
        rEvent.Accessor >>= aName;
        aHeard.push_back(utf8(pSign + aName));
        aWithElement.push_back(rEvent.Element.hasValue());
    }
};

// Registrations of the configuration are told to every context of the process, objects
// registered in one context to that one only; a listener removed hears nothing more.
TEST_F(DatabaseDocumentTest, ContextsTellTheNamesThatComeAndGo)
{
    DataSourceSettings a;
    a.URL = u"qdbc:flat:file:///x";
    ODatabaseDocument::createNew(m_xContext, urlOf("one.odb"), a)->close();
    ODatabaseDocument::createNew(m_xContext, urlOf("two.odb"), a)->close();
    // Two contexts of the same process over one configuration, each with its own listener, so what
    // one does can be checked in what the other hears.
    ODatabaseContext aFirst(m_xContext);
    ODatabaseContext aSecond(m_xContext);
    rtl::Reference<NameRecorder> xFirst = new NameRecorder;
    rtl::Reference<NameRecorder> xSecond = new NameRecorder;
    aFirst.addContainerListener(xFirst.get());
    aSecond.addContainerListener(xSecond.get());

    // Registers a location without opening it. The event therefore has no element, which is the
    // first false in the list below.
    aFirst.registerDatabaseLocation(u"One", urlOf("one.odb"));
    // Here the data source is already at hand and goes with the event. It belongs to a document,
    // so the registration is one of the configuration and the first context hears it too.
    aSecond.registerObject(u"Two", aSecond.getByName(urlOf("two.odb")));
    // A data source without a document has no location to put in the configuration. It stays with
    // the context it was given to, and only that one tells its listeners.
    aFirst.registerObject(u"Memory", aFirst.createDataSource(a));
    // The registration one context made is the other one's too.
    EXPECT_TRUE(aSecond.hasByName(u"One"));
    // The second context revokes what the first registered, and both hear it.
    aSecond.revokeObject(u"One");
    aFirst.revokeObject(u"Memory");
    // Taken off before the last change, so the second recorder has no "-Two" in its list.
    aSecond.removeContainerListener(xSecond.get());
    aFirst.revokeDatabaseLocation(u"Two");

    EXPECT_EQ(xFirst->aHeard,
              (std::vector<std::string>{"+One", "+Two", "+Memory", "-One", "-Memory", "-Two"}));
    // In step with the names above it: the element is there for "+Two" and "+Memory" and nowhere
    // else. A removal tells the name alone.
    EXPECT_EQ(xFirst->aWithElement, (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(xSecond->aHeard, (std::vector<std::string>{"+One", "+Two", "-One"}));
    EXPECT_FALSE(aFirst.hasByName(u"Two"));
}

// Every context of the process hands out the one document open at a location, by its file URL
// and by its registered name: one context's changes are the other's, and no copy stores its
// older state over them. The document closes with the last context that holds it.
TEST_F(DatabaseDocumentTest, ContextsShareTheDocumentOpenAtALocation)
{
    DataSourceSettings a;
    a.URL = u"qdbc:flat:file:///x";
    ODatabaseDocument::createNew(m_xContext, urlOf("one.odb"), a)->close();
    // Keeps the registration and nothing more: it is never asked for a document, so it does not
    // count among the contexts that keep one open.
    ODatabaseContext aRegistry(m_xContext);
    aRegistry.registerDatabaseLocation(u"One", urlOf("one.odb"));
    // Both are held by pointer so that the test can end them one after the other and watch the
    // document in between.
    auto xFirst = std::make_unique<ODatabaseContext>(m_xContext);
    auto xSecond = std::make_unique<ODatabaseContext>(m_xContext);
    // The same file reached in two ways by two contexts, once by its URL and once by its
    // registered name. Had each loaded a copy of its own, the one stored last would wipe out the
    // changes of the other.
    const rtl::Reference<ODatabaseDocument> xByURL = xFirst->getDocument(urlOf("one.odb"));
    const rtl::Reference<ODatabaseDocument> xByName = xSecond->getDocument(u"One");
    EXPECT_EQ(xByURL.get(), xByName.get());
    EXPECT_EQ(xFirst->getByName(u"One").get(), xSecond->getByName(urlOf("one.odb")).get());
    // Known by its file first, the data source takes its registered name.
    EXPECT_EQ(utf8(xByURL->getDataSource()->getName()), "One");

    // A document the desktop loaded for changes is the one the contexts hand out; one opened
    // for reading is not.
    ODatabaseDocument::createNew(m_xContext, urlOf("two.odb"), a)->close();
    // Opened for reading, and before the one opened for changes, so the context cannot simply take
    // the first document it finds for the file.
    const rtl::Reference<ODatabaseDocument> xReader =
        ODatabaseDocument::load(m_xContext, urlOf("two.odb"), true);
    const rtl::Reference<ODatabaseDocument> xLoaded = ODatabaseDocument::createUnloaded(m_xContext);
    // No ReadOnly entry in the descriptor, so the document is opened for changes and becomes the
    // one that is shared.
    xLoaded->load({beans::PropertyValue(u"URL", 0, orv::Any(urlOf("two.odb")),
                                        beans::PropertyState_DIRECT_VALUE)});
    EXPECT_EQ(xFirst->getDocument(urlOf("two.odb")).get(), xLoaded.get());

    // Saved elsewhere, the document is found at its new location; its old file opens anew.
    xLoaded->storeAsURL(urlOf("moved.odb"), {});
    EXPECT_EQ(xSecond->getDocument(urlOf("moved.odb")).get(), xLoaded.get());
    // The old location now belongs to no open document that is shared: the moved one has left it
    // and the reader does not count. A third document is loaded for the file, and the second
    // context keeps it open.
    const rtl::Reference<ODatabaseDocument> xOld = xSecond->getDocument(urlOf("two.odb"));
    EXPECT_NE(xOld.get(), xLoaded.get());
    EXPECT_NE(xOld.get(), xReader.get());

    // The first context going leaves the document to the second; the last one closes what
    // the contexts loaded, and leaves the loader's document to its loader.
    xFirst.reset();
    // The document was fetched through the context that has just gone. It stays open because the
    // second context holds it as well.
    EXPECT_TRUE(xByURL->isOpen());
    xSecond.reset();
    // The test still has a reference to the document, which keeps the object but not the document
    // open. Code that keeps a document longer than its context has to expect it closed.
    EXPECT_FALSE(xByURL->isOpen());
    EXPECT_FALSE(xOld->isOpen());
    // This one was loaded by the test and handed to the contexts only on request, so the contexts
    // going does not close it; the test does so below.
    EXPECT_TRUE(xLoaded->isOpen());
    // Closed, it is loaded afresh.
    ODatabaseContext aThird(m_xContext);
    // The closed document is still referenced by the test, so its address cannot have been given
    // to the new one and the comparison of the pointers means something.
    EXPECT_NE(aThird.getDocument(u"One").get(), xByURL.get());
    xLoaded->close();
    xReader->close();
    aRegistry.revokeDatabaseLocation(u"One");
}

// Contexts on several threads asking for one file at once still share one document: each may
// load it, but only one of the loaded copies is handed out, and the others are closed.
TEST_F(DatabaseDocumentTest, ContextsOnThreadsLoadingOneFileAtOnceShareOneDocument)
{
    DataSourceSettings a;
    a.URL = u"qdbc:flat:file:///x";
    ODatabaseDocument::createNew(m_xContext, urlOf("shared.odb"), a)->close();
    const rtl::OUString aURL = urlOf("shared.odb");
    constexpr int nThreads = 4;
    // Whether the loads overlap is up to the scheduler. Ten rounds with fresh contexts make it
    // likely that several threads find the file not yet open at the same moment.
    for (int nRound = 0; nRound < 10; ++nRound)
    {
        // Made on this thread before the others start, so that the threads compete over
        // getDocument alone.
        std::vector<std::unique_ptr<ODatabaseContext>> aContexts;
        for (int i = 0; i < nThreads; ++i)
            aContexts.push_back(std::make_unique<ODatabaseContext>(m_xContext));
        // Has its full size from the start, and each thread writes only the slot of its own
        // number. The vector is not resized while they run, so no lock is needed.
        std::vector<rtl::Reference<ODatabaseDocument>> aGot(nThreads);
        // Atomic because all the threads count it up and read it at the same time.
        std::atomic<int> nReady = 0;
        std::vector<std::thread> aThreads;
        for (int i = 0; i < nThreads; ++i)
            aThreads.emplace_back(
                [&, i]
                {
                    // All start together, so the loads overlap as often as the machine lets them.
                    ++nReady;
                    // Waits until the last thread has counted itself. Yielding lets the others get
                    // on when there are fewer processors than threads.
                    while (nReady < nThreads)
                        std::this_thread::yield();
                    aGot[i] = aContexts[i]->getDocument(aURL);
                });
        // After the joins the slots can be read from this thread without further care, as a join
        // makes everything the thread wrote visible.
        for (std::thread& t : aThreads)
            t.join();
        for (int i = 0; i < nThreads; ++i)
        {
            ASSERT_TRUE(aGot[i].is());
            // All are compared with the first, so equality with it means that there is one
            // document in the round.
            EXPECT_EQ(aGot[i].get(), aGot[0].get()) << "round " << nRound << ", thread " << i;
            EXPECT_TRUE(aGot[i]->isOpen());
        }
        aContexts.clear();
        // The contexts have gone and the document is closed, so the next round has to load the
        // file again and the race can happen anew.
        EXPECT_FALSE(aGot[0]->isOpen());
    }
}

// Display settings with nearly every member in use, shared by the storing and the comparing half
// of the test below. Each member is an Any, where having no value means "not set" and is not the
// same as a zero or false.
dataaccess::ObjectDisplaySettings shownSettings()
{
    dataaccess::ObjectDisplaySettings a;
    // Lengths are counted in tenths of a millimetre: 45 is written as 4.5mm, and the column widths
    // 227 and 403 as 22.7mm and 40.3mm.
    a.RowHeight <<= sal_Int32(45);
    // The colour is a plain number of red, green and blue, so 0x3366cc becomes "#3366cc" in the
    // file.
    a.TextColor <<= sal_Int32(0x3366cc);
    a.TextLineColor <<= sal_Int32(0x00ff00);
    a.FontEmphasisMark <<= sal_Int16(0x2000 | 4); // an accent below
    a.FontRelief <<= sal_Int16(2);                // engraved
    com::tav::quor::awt::FontDescriptor aFont;
    aFont.Name = u"DejaVu Serif";
    aFont.Height = 12;
    // The weight is a percentage of the normal one, written as "bold" and read back as the same
    // 150.
    aFont.Weight = 150.0f;
    aFont.Slant = com::tav::quor::awt::FontSlant_ITALIC;
    a.FontDescriptor <<= aFont;
    a.Filter <<= rtl::OUString(u"price < 5");
    a.ApplyFilter <<= true;
    a.Order <<= rtl::OUString(u"\"name\" DESC");
    // column() makes the column on its first use and gives the same one on the next, so the two
    // lines for "name" fill one entry. The test later counts three columns.
    a.column(u"name").Width <<= sal_Int32(227);
    // Alignments are numbers here and words in the file: 2 is written as "end" and 1 as "center",
    // while a "left" in a file is read as 0.
    a.column(u"name").Align <<= sal_Int32(2);
    a.column(u"price").Hidden <<= true;
    a.column(u"note").Width <<= sal_Int32(403);
    a.column(u"note").Align <<= sal_Int32(1);
    return a;
}

// Display settings of a table and of a query go into content.xml as table representations and
// with the query, their looks as automatic styles; python3-odf reads them, and they load back.
TEST_F(DatabaseDocumentTest, DisplaySettingsOfTablesAndQueriesAreStoredAsTheFormatHasThem)
{
    // Checks the file twice, first with a script over python3-odf and then by loading it, so that
    // the names and units in the file are the format's and not a private spelling that happens to
    // load again.
    const std::string doc = m_pDir->file("shown.odb");
    {
        auto xDocument =
            ODatabaseDocument::createNew(m_xContext, urlOf("shown.odb"), richSettings());
        auto xSource = xDocument->getDataSource();
        // The query must exist before display settings can be given to it: those for the unknown
        // query "none" are refused below. A table is not checked, since "stock" is accepted with
        // no connection at hand.
        xSource->setQuery(u"cheap", QueryDefinition{u"SELECT * FROM stock", true});
        xSource->setDisplaySettings(dataaccess::DisplayedObject::Table, u"stock", shownSettings());
        dataaccess::ObjectDisplaySettings aQuery;
        // The same width as a column of the table. Both appear in the dump with their own resolved
        // style, whatever automatic styles they may share.
        aQuery.column(u"price").Width <<= sal_Int32(227);
        xSource->setDisplaySettings(dataaccess::DisplayedObject::Query, u"cheap", aQuery);
        EXPECT_THROW(
            xSource->setDisplaySettings(dataaccess::DisplayedObject::Query, u"none", aQuery),
            container::NoSuchElementException);
        xDocument->store();
    }
    EXPECT_EQ(run({UNZIP, "-tq", doc}), 0) << "unzip -t finds the package broken";
    std::string out;
    ASSERT_EQ(run({PYTHON, QUOR_ODB_DISPLAY, doc}, &out), 0) << out;
    // The script prints each style as its resolved properties, so the test does not depend on the
    // generated style names. The text and font settings end up in one style, the row height in
    // another. "None" stands for an attribute that is not there: of the three columns only the
    // hidden one says anything about its visibility.
    EXPECT_EQ(out, "query cheap\n"
                   "  column price None style-name=[('column-width', '22.7mm')]\n"
                   "table-representation stock style-name=[('color', '#3366cc'), "
                   "('font-family', 'DejaVu Serif'), ('font-relief', 'engraved'), "
                   "('font-size', '12pt'), ('font-style', 'italic'), ('font-weight', 'bold'), "
                   "('text-emphasize', 'accent below'), ('text-underline-color', '#00ff00')] "
                   "default-row-style-name=[('row-height', '4.5mm')]\n"
                   "  filter-statement price < 5 true\n"
                   "  order-statement \"name\" DESC None\n"
                   "  column name None style-name=[('column-width', '22.7mm')] "
                   "default-cell-style-name=[('text-align', 'end')]\n"
                   "  column price false\n"
                   "  column note None style-name=[('column-width', '40.3mm')] "
                   "default-cell-style-name=[('text-align', 'center')]\n");

    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("shown.odb"), true);
    auto xSource = xDocument->getDataSource();
    const dataaccess::ObjectDisplaySettings a =
        xSource->getDisplaySettings(dataaccess::DisplayedObject::Table, u"stock");
    const dataaccess::ObjectDisplaySettings b = shownSettings();
    // Goes through the members by name, so a difference is reported with the name of the setting
    // it concerns.
    for (const char16_t* pName :
         {u"RowHeight", u"TextColor", u"TextLineColor", u"FontEmphasisMark", u"FontRelief",
          u"FontDescriptor", u"Filter", u"ApplyFilter", u"Order"})
        EXPECT_TRUE(a.get(pName) == b.get(pName)) << utf8(pName);
    ASSERT_EQ(a.Columns.size(), 3u);
    // Looked up by name, which leaves the order of the columns open; with the count checked above,
    // finding the three expected ones means there are no others.
    for (const dataaccess::ColumnDisplaySettings& rColumn : b.Columns)
    {
        const dataaccess::ColumnDisplaySettings* pRead = a.findColumn(rColumn.Name);
        ASSERT_TRUE(pRead) << utf8(rColumn.Name);
        EXPECT_TRUE(pRead->Width == rColumn.Width) << utf8(rColumn.Name);
        EXPECT_TRUE(pRead->Align == rColumn.Align) << utf8(rColumn.Name);
        // Compares whether a value is there at all: the two columns that say nothing about being
        // hidden must not come back with an explicit false.
        EXPECT_EQ(pRead->Hidden.hasValue(), rColumn.Hidden.hasValue()) << utf8(rColumn.Name);
    }
    const dataaccess::ObjectDisplaySettings q =
        xSource->getDisplaySettings(dataaccess::DisplayedObject::Query, u"cheap");
    ASSERT_EQ(q.Columns.size(), 1u);
    EXPECT_TRUE(q.Columns[0].Width == orv::Any(sal_Int32(227)));
}

// Settings written in other units and spellings of the format are read; a style the content
// lacks, or a length that is none, refuses the document.
TEST_F(DatabaseDocumentTest, DisplaySettingsInOtherSpellingsAreReadAndBrokenOnesRefused)
{
    // The same document for all the cases, with good and broken styles side by side. A broken
    // style does no harm until something names it: "good.odb" holds all of them and still loads.
    const std::string head =
        "<office:document-content "
        "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
        "xmlns:style='urn:oasis:names:tc:opendocument:xmlns:style:1.0' "
        "xmlns:fo='urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0' "
        "xmlns:db='urn:oasis:names:tc:opendocument:xmlns:database:1.0' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'><office:automatic-styles>"
        "<style:style style:name='w' style:family='table-column'>"
        "<style:table-column-properties style:column-width='1.5in'/></style:style>"
        "<style:style style:name='r' style:family='table-row'>"
        "<style:table-row-properties style:row-height='0.6cm'/></style:style>"
        "<style:style style:name='t' style:family='table-cell'>"
        "<style:text-properties fo:font-weight='700' fo:font-size='0.5in' "
        "style:text-emphasize='none' style:text-underline-color='font-color' "
        "style:font-relief='none'/>"
        "<style:paragraph-properties fo:text-align='left'/></style:style>"
        "<style:style style:name='bad' style:family='table-column'>"
        "<style:table-column-properties style:column-width='wide'/></style:style>"
        "<style:style style:name='mark' style:family='table-cell'>"
        "<style:text-properties style:text-emphasize='star above'/></style:style>"
        "<style:style style:name='relief' style:family='table-cell'>"
        "<style:text-properties style:font-relief='raised'/></style:style>"
        "</office:automatic-styles><office:body><office:database><db:data-source>"
        "<db:connection-data><db:connection-resource xlink:href='qdbc:flat:file:///x'/>"
        "</db:connection-data></db:data-source><db:table-representations>";
    const std::string tail =
        "</db:table-representations></office:database></office:body></office:document-content>";
    // Names the styles "t", "r" and "w" and adds a filter and a visible column, so all its
    // expected values can be traced to the style definitions in head.
    const std::string good = head +
                             "<db:table-representation db:name='t1' db:style-name='t' "
                             "db:default-row-style-name='r'><db:filter-statement db:command='a=1'/>"
                             "<db:columns><db:column db:name='c' db:style-name='w' "
                             "db:default-cell-style-name='t' db:visible='true'/></db:columns>"
                             "</db:table-representation>" +
                             tail;
    // Puts the style under test on the table itself, where text properties are read from a cell
    // style.
    auto object = [&](const std::string& style) {
        return head + "<db:table-representation db:name='t1' db:style-name='" + style + "'/>" +
               tail;
    };
    // Takes whole attributes and puts them on the one column, where a width has to come from a
    // column style.
    auto column = [&](const std::string& attributes)
    {
        return head + "<db:table-representation db:name='t1'><db:columns><db:column db:name='c' " +
               attributes + "/></db:columns></db:table-representation>" + tail;
    };
    // File names and contents follow each other in pairs, as the slices of the script expect.
    ASSERT_EQ(run({PYTHON, "-c",
                   "import sys, zipfile\n"
                   "for file, content in zip(sys.argv[1::2], sys.argv[2::2]):\n"
                   "  with zipfile.ZipFile(file, 'w') as z:\n"
                   "    z.writestr(zipfile.ZipInfo('mimetype'),"
                   " 'application/vnd.oasis.opendocument.base')\n"
                   "    z.writestr('content.xml', content)\n",
                   m_pDir->file("good.odb"), good, m_pDir->file("nostyle.odb"),
                   column("db:style-name='none'"), m_pDir->file("family.odb"),
                   column("db:style-name='r'"), m_pDir->file("length.odb"),
                   column("db:style-name='bad'"), m_pDir->file("mark.odb"), object("mark"),
                   m_pDir->file("relief.odb"), object("relief")}),
              0);

    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("good.odb"), true);
    const dataaccess::ObjectDisplaySettings a =
        xDocument->getDataSource()->getDisplaySettings(dataaccess::DisplayedObject::Table, u"t1");
    // 0.6cm is 6 millimetres, so 60 tenths.
    EXPECT_TRUE(a.RowHeight == orv::Any(sal_Int32(60)));
    com::tav::quor::awt::FontDescriptor aFont;
    ASSERT_TRUE(a.FontDescriptor >>= aFont);
    // The number 700 is another way of writing bold and gives the same 150 as the word does in the
    // test before.
    EXPECT_EQ(aFont.Weight, 150.0f);
    // Half an inch is 36 points, as an inch has 72.
    EXPECT_EQ(aFont.Height, 36);
    // "none" is a setting made, so it gives 0 and not the absence of a value. The relief below is
    // treated alike.
    EXPECT_TRUE(a.FontEmphasisMark == orv::Any(sal_Int16(0)));
    EXPECT_TRUE(a.FontRelief == orv::Any(sal_Int16(0)));
    EXPECT_FALSE(a.TextLineColor.hasValue()) << "underlines in the text's colour";
    EXPECT_TRUE(a.Filter == orv::Any(rtl::OUString(u"a=1")));
    EXPECT_TRUE(a.ApplyFilter == orv::Any(true)) << "a filter statement applies by default";
    ASSERT_EQ(a.Columns.size(), 1u);
    // 1.5 inches are 38.1 millimetres, which gives 381 tenths.
    EXPECT_TRUE(a.Columns[0].Width == orv::Any(sal_Int32(381)));
    EXPECT_TRUE(a.Columns[0].Align == orv::Any(sal_Int32(0)));
    // The file says that the column is visible, so the value is an explicit false. A column
    // without the attribute has no value here.
    EXPECT_TRUE(a.Columns[0].Hidden == orv::Any(false));

    // "r" does exist, but as a row style: a style is looked up by its family and name together.
    // The other messages quote the value that could not be read, so the author of the file can
    // find it.
    for (const auto& [pFile, pFault] : {std::pair{"nostyle.odb", "\"none\" is no table-column"},
                                        std::pair{"family.odb", "\"r\" is no table-column"},
                                        std::pair{"length.odb", "\"wide\" cannot be read"},
                                        std::pair{"mark.odb", "\"star above\" cannot be read"},
                                        std::pair{"relief.odb", "\"raised\" cannot be read"}})
    {
        try
        {
            ODatabaseDocument::load(m_xContext, urlOf(pFile));
            ADD_FAILURE() << pFile << " loaded";
        }
        catch (const io::WrongFormatException& e)
        {
            EXPECT_NE(utf8(e.Message).find(pFault), std::string::npos) << utf8(e.Message);
        }
    }
}

// The number formats of the data source that a table's columns name.
QvNumberFormatter& formatsOf(dataaccess::ODataSource& rSource)
{
    // The formatter is reached through the public property of the data source, just as a caller
    // from outside would get it, and then through its implementation, because PutEntry and
    // GetFormatString are wanted and not the interface.
    orv::Reference<com::tav::quor::util::XNumberFormatsSupplier> xFormats;
    rSource.getPropertyValue(u"NumberFormatsSupplier") >>= xFormats;
    QvNumberFormatsSupplierObj* pFormats = QvNumberFormatsSupplierObj::getImplementation(xFormats);
    EXPECT_TRUE(pFormats);
    // The reference goes on being used after the local supplier reference has ended, so it is good
    // only as long as the data source keeps the supplier. The callers hold the data source in a
    // variable for that time.
    return *pFormats->GetNumberFormatter();
}

// A column's number format goes to the number style its cell style names, each section of the
// code a style of its own; python3-odf reads it, and a fresh load gives a key of the same code.
// A key the formats do not hold is not written, and the column's other settings stay.
TEST_F(DatabaseDocumentTest, NumberFormatsOfColumnsAreStoredAsNumberStyles)
{
    // The column, the format code it is given, and the cell style that must be found in the file
    // for it.
    struct Case
    {
        const char16_t* column;
        const char16_t* code;
        const char* written; // the cell style as python3-odf reads it
    };
    // The first code has two sections. The one for negative numbers becomes a number style of its
    // own, which the main style refers to under the condition "value()<0"; the minus sign is a
    // text in that style, as the code writes it out. The other two cover percentages and dates,
    // which have kinds of styles of their own.
    const Case aCases[] = {
        {u"price", u"#,##0.00;[RED]-#,##0.00",
         "[('data-style', \"number-style[number(decimal-places=2,grouping=true,"
         "min-integer-digits=1) map(value()<0 -> number-style[text-properties(color=#ff0000) "
         "text()'-' number(decimal-places=2,grouping=true,min-integer-digits=1)])]\")]"},
        {u"share", u"0.0%",
         "[('data-style', \"percentage-style[number(decimal-places=1,min-integer-digits=1) "
         "text()'%']\")]"},
        {u"sold", u"YYYY-MM-DD",
         "[('data-style', \"date-style[year(style=long) text()'-' month(style=long) text()'-' "
         "day(style=long)]\")]"},
    };
    {
        auto xDocument =
            ODatabaseDocument::createNew(m_xContext, urlOf("formats.odb"), richSettings());
        auto xSource = xDocument->getDataSource();
        QvNumberFormatter& rFormats = formatsOf(*xSource);
        dataaccess::ObjectDisplaySettings aTable;
        for (const Case& c : aCases)
        {
            sal_Int32 nCheck = 0;
            sal_Int16 nType = 0;
            sal_uInt32 nKey = 0;
            // The key comes back in nKey and has a meaning only in this formatter. The three
            // variables are set anew for each code because the call writes to them.
            ASSERT_TRUE(rFormats.PutEntry(c.code, nCheck, nType, nKey)) << utf8(c.code);
            aTable.column(c.column).FormatKey <<= sal_Int32(nKey);
        }
        // The alignment goes into the same cell style as the number format, so this column shows
        // that the two do not push each other out.
        aTable.column(u"share").Align <<= sal_Int32(2);
        // No format was ever put under this number. The column is stored with its width and
        // without a format, instead of the whole store failing.
        aTable.column(u"note").FormatKey <<= sal_Int32(987654);
        aTable.column(u"note").Width <<= sal_Int32(300);
        xSource->setDisplaySettings(dataaccess::DisplayedObject::Table, u"stock", aTable);
        xDocument->store();
    }
    std::string out;
    ASSERT_EQ(run({PYTHON, QUOR_ODB_DISPLAY, m_pDir->file("formats.odb")}, &out), 0) << out;
    std::string aExpected = "table-representation stock\n";
    for (const Case& c : aCases)
    {
        std::string aStyle = c.written;
        // The expected text ends in "]". Inserting one place before the end puts the alignment
        // into the list as its second entry, so the table of cases above can keep to the number
        // format alone.
        if (std::u16string_view(c.column) == u"share")
            aStyle.insert(aStyle.size() - 1, ", ('text-align', 'end')");
        aExpected +=
            "  column " + utf8(c.column) + " None default-cell-style-name=" + aStyle + "\n";
    }
    aExpected += "  column note None style-name=[('column-width', '30.0mm')]\n";
    EXPECT_EQ(out, aExpected);

    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("formats.odb"), true);
    auto xSource = xDocument->getDataSource();
    // The formatter of the newly loaded data source, not the one used for storing.
    QvNumberFormatter& rFormats = formatsOf(*xSource);
    const dataaccess::ObjectDisplaySettings a =
        xSource->getDisplaySettings(dataaccess::DisplayedObject::Table, u"stock");
    for (const Case& c : aCases)
    {
        const dataaccess::ColumnDisplaySettings* pColumn = a.findColumn(c.column);
        ASSERT_TRUE(pColumn) << utf8(c.column);
        sal_Int32 nKey = -1;
        ASSERT_TRUE(pColumn->FormatKey >>= nKey) << utf8(c.column);
        // The codes are compared and not the keys, because each data source numbers its formats
        // itself and the same code may have another key after loading.
        EXPECT_EQ(utf8(rFormats.GetFormatString(sal_uInt32(nKey))), utf8(c.code));
    }
    EXPECT_TRUE(a.findColumn(u"share")->Align == orv::Any(sal_Int32(2)));
    const dataaccess::ColumnDisplaySettings* pNote = a.findColumn(u"note");
    ASSERT_TRUE(pNote);
    // The key that stood for nothing did not turn into some default format on the way; the column
    // has none, and its width is intact.
    EXPECT_FALSE(pNote->FormatKey.hasValue());
    EXPECT_TRUE(pNote->Width == orv::Any(sal_Int32(300)));
}

// A number style of the package's styles is read as one of the content's; a cell style naming
// no number style loses the format and keeps its alignment.
TEST_F(DatabaseDocumentTest, NumberStylesOfThePackageAreReadAndMissingOnesDropped)
{
    // Used in both content.xml and styles.xml, as each file has to declare its prefixes itself.
    const std::string aNamespaces =
        "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
        "xmlns:style='urn:oasis:names:tc:opendocument:xmlns:style:1.0' "
        "xmlns:fo='urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0' "
        "xmlns:number='urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0' "
        "xmlns:db='urn:oasis:names:tc:opendocument:xmlns:database:1.0' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'";
    // Column "a" leads to the cell style "kept" and from there to the number style "office", which
    // is in styles.xml only. Column "b" leads to "lost", whose number style "gone" is in neither
    // file. An unknown column style refuses the document, but an unknown number style does not.
    const std::string aContent =
        "<office:document-content " + aNamespaces +
        "><office:automatic-styles>"
        "<style:style style:name='kept' style:family='table-cell' "
        "style:data-style-name='office'/>"
        "<style:style style:name='lost' style:family='table-cell' style:data-style-name='gone'>"
        "<style:paragraph-properties fo:text-align='center'/></style:style>"
        "</office:automatic-styles><office:body><office:database><db:data-source>"
        "<db:connection-data><db:connection-resource xlink:href='qdbc:flat:file:///x'/>"
        "</db:connection-data></db:data-source><db:table-representations>"
        "<db:table-representation db:name='t1'><db:columns>"
        "<db:column db:name='a' db:default-cell-style-name='kept'/>"
        "<db:column db:name='b' db:default-cell-style-name='lost'/>"
        "</db:columns></db:table-representation></db:table-representations>"
        "</office:database></office:body></office:document-content>";
    const std::string aStyles = "<office:document-styles " + aNamespaces +
                                "><office:styles><number:number-style style:name='office'>"
                                "<number:number number:decimal-places='3' "
                                "number:min-integer-digits='1'/></number:number-style>"
                                "</office:styles></office:document-styles>";
    ASSERT_EQ(run({PYTHON, "-c",
                   "import sys, zipfile\n"
                   "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                   "  z.writestr(zipfile.ZipInfo('mimetype'),"
                   " 'application/vnd.oasis.opendocument.base')\n"
                   "  z.writestr('content.xml', sys.argv[2])\n"
                   "  z.writestr('styles.xml', sys.argv[3])\n",
                   m_pDir->file("styled.odb"), aContent, aStyles}),
              0);
    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("styled.odb"), true);
    auto xSource = xDocument->getDataSource();
    const dataaccess::ObjectDisplaySettings a =
        xSource->getDisplaySettings(dataaccess::DisplayedObject::Table, u"t1");
    ASSERT_EQ(a.Columns.size(), 2u);
    sal_Int32 nKey = -1;
    ASSERT_TRUE(a.findColumn(u"a")->FormatKey >>= nKey);
    // Three decimal places and at least one digit before them make up the code "0.000".
    EXPECT_EQ(utf8(formatsOf(*xSource).GetFormatString(sal_uInt32(nKey))), "0.000");
    EXPECT_FALSE(a.findColumn(u"b")->FormatKey.hasValue());
    // The cell style itself was found, so its "center" is kept as 1 although its number format
    // could not be had.
    EXPECT_TRUE(a.findColumn(u"b")->Align == orv::Any(sal_Int32(1)));
}

// A column's description and default of each kind the format has go to db:column and come
// back as they were; a default of another kind is not kept, and one that is no value of its
// stated type refuses the document.
TEST_F(DatabaseDocumentTest, ColumnDescriptionsAndDefaultsAreStoredInTheColumns)
{
    // value and kept differ where the format has fewer types than the office: what is set as one
    // type comes back as another.
    struct Case
    {
        const char16_t* name;
        orv::Any help;
        orv::Any value; // what is set
        orv::Any kept;  // what comes back
    };
    // The format has a single type for numbers, so the sal_Int32 7 and the sal_Int8 3 come back as
    // the doubles 7.0 and 3.0. A byte is welcome here, while as a data source setting it is
    // refused.
    const Case aCases[] = {
        {u"label", orv::Any(rtl::OUString(u"A <name> & \"more\"")),
         orv::Any(rtl::OUString(u"none yet")), orv::Any(rtl::OUString(u"none yet"))},
        {u"ripe", orv::Any(), orv::Any(true), orv::Any(true)},
        {u"weight", orv::Any(rtl::OUString(u"kilos")), orv::Any(2.5), orv::Any(2.5)},
        {u"count", orv::Any(), orv::Any(sal_Int32(7)), orv::Any(7.0)},
        {u"shade", orv::Any(rtl::OUString(u"its colour")), orv::Any(sal_Int8(3)), orv::Any(3.0)},
    };
    {
        auto xDocument = newFlatDocument("described.odb");
        dataaccess::ObjectDisplaySettings aSettings;
        for (const Case& c : aCases)
        {
            aSettings.column(c.name).HelpText = c.help;
            // Assigned as an Any, so the type the value was set with reaches the writer, which
            // chooses the attribute by it.
            aSettings.column(c.name).ControlDefault = c.value;
        }
        xDocument->getDataSource()->setDisplaySettings(dataaccess::DisplayedObject::Table, u"stock",
                                                       aSettings);
        xDocument->store();
        xDocument->close();
    }
    std::string out;
    ASSERT_EQ(run({PYTHON, "-c",
                   "import sys\n"
                   "from odf.opendocument import load\n"
                   "from odf.namespaces import DBNS, OFFICENS\n"
                   "def walk(e):\n"
                   "    if e.qname == (DBNS, 'column'):\n"
                   "        a = e.attributes\n"
                   "        print(a.get((DBNS, 'name')), a.get((DBNS, 'description')),\n"
                   "              a.get((OFFICENS, 'value-type')), a.get((OFFICENS, 'value')),\n"
                   "              a.get((OFFICENS, 'boolean-value')),\n"
                   "              a.get((OFFICENS, 'string-value')))\n"
                   "    for k in e.childNodes:\n"
                   "        if k.nodeType == k.ELEMENT_NODE: walk(k)\n"
                   "walk(load(sys.argv[1]).body)\n",
                   m_pDir->file("described.odb")},
                  &out),
              0)
        << "install python3-odf: " << out;
    // Each line has the column's name, its description, the value type and then the three
    // attributes that may hold the value, of which one is filled. A whole number is written
    // without decimals, "7" and not "7.0".
    EXPECT_EQ(out, "label A <name> & \"more\" string None None none yet\n"
                   "ripe None boolean None true None\n"
                   "weight kilos float 2.5 None None\n"
                   "count None float 7 None None\n"
                   "shade its colour float 3 None None\n");
    auto xDocument = ODatabaseDocument::load(m_xContext, urlOf("described.odb"), true);
    const dataaccess::ObjectDisplaySettings aRead = xDocument->getDataSource()->getDisplaySettings(
        dataaccess::DisplayedObject::Table, u"stock");
    for (const Case& c : aCases)
    {
        const dataaccess::ColumnDisplaySettings* p = aRead.findColumn(c.name);
        ASSERT_TRUE(p) << utf8(c.name);
        // A column without a description must have no value for it after loading either, and not
        // an empty text.
        EXPECT_TRUE(p->HelpText == c.help) << utf8(c.name);
        EXPECT_TRUE(p->ControlDefault == c.kept) << utf8(c.name);
    }
    xDocument->close();

    // Ends inside the tag of db:column, so a case can add its attributes directly, and aTail
    // begins with the end of that tag.
    const std::string aHead =
        "<office:document-content xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'"
        " xmlns:db='urn:oasis:names:tc:opendocument:xmlns:database:1.0'"
        " xmlns:xlink='http://www.w3.org/1999/xlink'><office:body><office:database>"
        "<db:data-source><db:connection-data><db:connection-resource "
        "xlink:href='qdbc:flat:file:///x'/></db:connection-data></db:data-source>"
        "<db:table-representations><db:table-representation db:name='t'><db:columns>"
        "<db:column db:name='c' ";
    const std::string aTail = "/></db:columns></db:table-representation>"
                              "</db:table-representations></office:database></office:body>"
                              "</office:document-content>";
    // The value type is a good one in each case; it is the value that does not fit it, or is not
    // there at all. The message quotes the value or names the attribute that is wanting.
    const std::pair<const char*, const char*> aBroken[] = {
        {"office:value-type='float' office:value='many'", "\"many\" is no number"},
        {"office:value-type='boolean' office:boolean-value='perhaps'", "\"perhaps\" is neither"},
        {"office:value-type='string'", "has no office:string-value"},
    };
    for (const auto& [pAttributes, pFault] : aBroken)
    {
        SCOPED_TRACE(pAttributes);
        // The same file is written over in every round. That works because a refused document does
        // not stay open on it, and Python's mode "w" starts the archive afresh.
        const std::string aFile = m_pDir->file("brokendefault.odb");
        ASSERT_EQ(run({PYTHON, "-c",
                       "import sys, zipfile\n"
                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                       "  z.writestr(zipfile.ZipInfo('mimetype'),"
                       " 'application/vnd.oasis.opendocument.base')\n"
                       "  z.writestr('content.xml', sys.argv[2])\n",
                       aFile, aHead + pAttributes + aTail}),
                  0);
        try
        {
            ODatabaseDocument::load(m_xContext, urlOf("brokendefault.odb"));
            ADD_FAILURE() << "loaded";
        }
        catch (const io::WrongFormatException& e)
        {
            EXPECT_NE(utf8(e.Message).find(pFault), std::string::npos) << utf8(e.Message);
        }
    }
}

// Hears a container's changes as "+name" and "-name"; its disposing as "gone".
class ChangeLog : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    // Changes and the end of the container go into one list, so their order can be checked as
    // well.
    std::vector<std::string> aHeard;
    void elementInserted(const container::ContainerEvent& e) override { hear("+", e); }
    void elementRemoved(const container::ContainerEvent& e) override { hear("-", e); }
    // Has a sign of its own, so a changed query that was told as a replacement would make the
    // comparison fail.
    void elementReplaced(const container::ContainerEvent& e) override { hear("=", e); }
    void disposing(const lang::EventObject&) override { aHeard.push_back("gone"); }

private:
    // The event names the query in its accessor; the element is not looked at.
    void hear(const char* pKind, const container::ContainerEvent& e)
    {
        rtl::OUString aName;
        e.Accessor >>= aName;
        aHeard.push_back(pKind + utf8(aName));
    }
};

// The data source's queries as a container: their names and values, each query added or
// removed told to the listeners (a changed one is not), and nothing left once the data source
// is gone.
TEST_F(DatabaseDocumentTest, TheQueriesContainerFollowsTheDataSource)
{
    // Declared outside the block so that the container outlives the document and can be asked
    // afterwards what it still holds.
    orv::Reference<container::XNameAccess> xQueries;
    rtl::Reference<ChangeLog> xLog(new ChangeLog);
    {
        // A document can be made with no settings at all, not even a URL; its queries do not
        // depend on a connection.
        auto xDocument =
            ODatabaseDocument::createNew(m_xContext, urlOf("queries.odb"), DataSourceSettings());
        auto xSource = xDocument->getDataSource();
        // Set before the listener is added, so "+a" must not turn up in the list.
        xSource->setQuery(u"a", QueryDefinition{u"SELECT 1", true});
        xQueries = xSource->getQueries();
        ASSERT_TRUE(xQueries.is());
        // The same object at each call, so listeners added through one reference hear the changes
        // made while another is in use.
        EXPECT_EQ(xQueries.get(), xSource->getQueries().get()) << "one container";
        const orv::Reference<container::XContainer> xContainer(xQueries, orv::QUERY);
        ASSERT_TRUE(xContainer.is());
        xContainer->addContainerListener(xLog.get());

        xSource->setQuery(u"b", QueryDefinition{u"SELECT 2", false});
        // Changes the command of a query that exists. This is told to nobody: the list goes from
        // "+b" straight to "-a".
        xSource->setQuery(u"a", QueryDefinition{u"SELECT 3", true});
        xSource->removeQuery(u"a");
        // Removing a query that has gone is an error and is not told a second time.
        EXPECT_THROW(xSource->removeQuery(u"a"), container::NoSuchElementException);
        EXPECT_EQ(xLog->aHeard, (std::vector<std::string>{"+b", "-a"}));

        EXPECT_EQ(xQueries->getElementNames().getLength(), 1);
        EXPECT_TRUE(xQueries->hasByName(u"b"));
        EXPECT_FALSE(xQueries->hasByName(u"a"));
        EXPECT_THROW(xQueries->getByName(u"a"), container::NoSuchElementException);
        // An element of the container is an object with properties, which the cases below read one
        // by one.
        const orv::Reference<beans::XPropertySet> xB(xQueries->getByName(u"b"), orv::QUERY);
        ASSERT_TRUE(xB.is());
        struct Case
        {
            const char16_t* property;
            orv::Any value;
        };
        for (const Case& c : {Case{u"Name", orv::Any(rtl::OUString(u"b"))},
                              Case{u"Command", orv::Any(rtl::OUString(u"SELECT 2"))},
                              Case{u"EscapeProcessing", orv::Any(false)}})
            EXPECT_TRUE(xB->getPropertyValue(c.property) == c.value) << utf8(c.property);
        EXPECT_THROW(xB->getPropertyValue(u"Size"), beans::UnknownPropertyException);
        xContainer->removeContainerListener(xLog.get());
        // Changed while nobody listens: the query is there, and the list keeps its two entries.
        xSource->setQuery(u"c", QueryDefinition{u"SELECT 4", true});
        EXPECT_EQ(xLog->aHeard.size(), 2u) << "a listener taken off hears no more";
        // Added again so that the end of the data source can be heard.
        xContainer->addContainerListener(xLog.get());
        xDocument->close();
    }
    EXPECT_EQ(xLog->aHeard.back(), "gone");
    // The container still held "b" and "c" when the document was closed. Afterwards it answers as
    // an empty one instead of throwing or showing stale entries.
    EXPECT_FALSE(xQueries->hasElements());
    EXPECT_FALSE(xQueries->hasByName(u"b"));
}

} // namespace

namespace
{
// Shortens the nested lists below: a name and a value, with the other two members of a property
// value the same throughout.
beans::PropertyValue layoutValue(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// What python3-odf reads of settings.xml: each item with its path, type and text.
const char* const ODF_SETTINGS =
    "import sys\n"
    "from odf.opendocument import load\n"
    "from odf.namespaces import CONFIGNS\n"
    "def walk(n, path):\n"
    "  for c in n.childNodes:\n"
    "    if c.nodeType != c.ELEMENT_NODE: continue\n"
    "    name = c.getAttrNS(CONFIGNS, 'name') or '#'\n"
    "    if c.qname == (CONFIGNS, 'config-item'):\n"
    "      print(path + name, c.getAttrNS(CONFIGNS, 'type'), repr(str(c)))\n"
    "    else: walk(c, path + name + '/')\n"
    "walk(load(sys.argv[1]).settings, '')\n";
} // namespace

// The data source's layout information goes into settings.xml as the configuration settings
// of other documents are kept: python3-odf reads its items, and it loads back as it was set;
// a change is told to the data source's listeners like the other settings.
TEST_F(DatabaseDocumentTest, TheLayoutInformationIsKeptInSettingsXml)
{
    DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:file:///x";
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("layout.odb"), aSettings);
    orv::Reference<beans::XPropertySet> xProps(
        static_cast<com::tav::quor::qdbc::XDataSource*>(xDocument->getDataSource().get()),
        orv::QUERY_THROW);
    const rtl::Reference<ChangeRecorder> xTold = new ChangeRecorder;
    xProps->addPropertyChangeListener(u"LayoutInformation", xTold.get());
    // Used twice in the layout, once as a named group and once as an entry of a list, because the
    // two are stored as different elements.
    const orv::Sequence<beans::PropertyValue> aWindow{
        layoutValue(u"Left", orv::Any(sal_Int32(-20))), layoutValue(u"Wide", orv::Any(true))};
    // Holds each kind of value that settings.xml can take, a text with markup characters and a
    // line break, a group within the layout, and a list of groups whose second entry is empty. The
    // large number is the one a double could not hold.
    const orv::Sequence<beans::PropertyValue> aLayout{
        layoutValue(u"Preview", orv::Any(sal_Int32(2))),
        layoutValue(u"Title", orv::Any(rtl::OUString(u"a <b> & \"c\"\nd"))),
        layoutValue(u"Small", orv::Any(sal_Int16(-3))),
        layoutValue(u"Big", orv::Any(sal_Int64(9007199254740993))),
        layoutValue(u"Zoom", orv::Any(0.75)),
        layoutValue(u"Window", orv::Any(aWindow)),
        layoutValue(u"Windows",
                    orv::Any(orv::Sequence<orv::Sequence<beans::PropertyValue>>{aWindow, {}}))};
    xProps->setPropertyValue(u"LayoutInformation", orv::Any(aLayout));
    // The same layout again. It is compared by content, nested groups included, and so is not told
    // a second time.
    xProps->setPropertyValue(u"LayoutInformation", orv::Any(aLayout));
    EXPECT_EQ(xTold->aTold.size(), 1u);
    // A value settings.xml cannot hold is refused at once and changes nothing.
    EXPECT_THROW(xProps->setPropertyValue(u"LayoutInformation",
                                          orv::Any(orv::Sequence<beans::PropertyValue>{
                                              layoutValue(u"Odd", orv::Any(sal_Int8(3)))})),
                 lang::IllegalArgumentException);
    // The layout set before the refused one is still there as a whole; the refused value did not
    // replace it or add to it.
    EXPECT_EQ(xProps->getPropertyValue(u"LayoutInformation"), orv::Any(aLayout));
    xDocument->store();
    xDocument->close();

    std::string out;
    ASSERT_EQ(run({PYTHON, "-c", ODF_SETTINGS, m_pDir->file("layout.odb")}, &out), 0)
        << "install python3-odf: " << out;
    // An entry of the list has no name and prints as "#". The second one is empty and so leaves no
    // line at all; that it is kept can be seen only from the comparison after loading.
    EXPECT_EQ(out, "ooo:configuration-settings/layout-settings/Preview int '2'\n"
                   "ooo:configuration-settings/layout-settings/Title string 'a <b> & \"c\"\\nd'\n"
                   "ooo:configuration-settings/layout-settings/Small short '-3'\n"
                   "ooo:configuration-settings/layout-settings/Big long '9007199254740993'\n"
                   "ooo:configuration-settings/layout-settings/Zoom double '0.75'\n"
                   "ooo:configuration-settings/layout-settings/Window/Left int '-20'\n"
                   "ooo:configuration-settings/layout-settings/Window/Wide boolean 'true'\n"
                   "ooo:configuration-settings/layout-settings/Windows/#/Left int '-20'\n"
                   "ooo:configuration-settings/layout-settings/Windows/#/Wide boolean 'true'\n");

    auto xLoaded = ODatabaseDocument::load(m_xContext, urlOf("layout.odb"), true);
    const auto aRead = xLoaded->getDataSource()->getLayoutInformation();
    // The document gives the layout as a vector. It is copied into a sequence so that both sides
    // are of the type it was set with.
    EXPECT_EQ(orv::Any(orv::Sequence<beans::PropertyValue>(aRead.data(), sal_Int32(aRead.size()))),
              orv::Any(aLayout));
    xLoaded->close();
}

// Storing the layout alone writes settings.xml and leaves the rest as last stored: a query made
// since is not written with it.
TEST_F(DatabaseDocumentTest, TheLayoutIsStoredAloneWithoutTheRest)
{
    DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:file:///x";
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("alone.odb"), aSettings);
    // Stored once in full, so the package is complete before one part of it is written anew.
    xDocument->store();
    // Set after the full store. It is the change that must not slip into the file when the layout
    // alone is written.
    QueryDefinition aQuery;
    aQuery.Command = u"SELECT 1";
    xDocument->getDataSource()->setQuery(u"unsaved", aQuery);
    // A group inside a group, the inner one empty, which is the smallest layout that has a
    // structure.
    const std::vector<beans::PropertyValue> aLayout{layoutValue(
        u"RelationDesign", orv::Any(orv::Sequence<beans::PropertyValue>{layoutValue(
                               u"Tables", orv::Any(orv::Sequence<beans::PropertyValue>{}))}))};
    xDocument->getDataSource()->setLayoutInformation(aLayout);
    xDocument->storeLayout();
    // Closing does not store anything by itself, so what is found below was written by
    // storeLayout.
    xDocument->close();

    auto xLoaded = ODatabaseDocument::load(m_xContext, urlOf("alone.odb"), true);
    EXPECT_EQ(xLoaded->getDataSource()->getLayoutInformation().size(), 1u);
    EXPECT_EQ(xLoaded->getDataSource()->getLayoutInformation()[0].Name, u"RelationDesign");
    // The query was in the document when the layout was stored, and it is not in the file:
    // storeLayout left content.xml as the full store had written it.
    EXPECT_TRUE(xLoaded->getDataSource()->getQueryNames().empty());
    xLoaded->close();
}

// A query's layout goes into settings.xml beside the data source's, in the view settings under
// the query's name (python3-odf reads it), and comes back with the query. Each of the two
// stores alone writes its own part and keeps the other as last stored.
TEST_F(DatabaseDocumentTest, QueriesKeepTheirLayoutsBesideTheDataSources)
{
    DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:file:///x";
    auto xDocument = ODatabaseDocument::createNew(m_xContext, urlOf("queries.odb"), aSettings);
    // A layout three levels deep with one number at the end, which is enough to tell by that
    // number which state of the query was stored.
    const auto windowAt = [](sal_Int32 nLeft)
    {
        return std::vector<beans::PropertyValue>{layoutValue(
            u"Tables", orv::Any(orv::Sequence<beans::PropertyValue>{layoutValue(
                           u"Table1", orv::Any(orv::Sequence<beans::PropertyValue>{
                                          layoutValue(u"WindowLeft", orv::Any(nLeft))}))}))};
    };
    // The data source is part of the document, so the reference can be used as long as xDocument
    // holds it; it is not touched after the document is closed.
    dataaccess::ODataSource& rSource = *xDocument->getDataSource();
    rSource.setQuery(u"a & b", QueryDefinition(u"SELECT 1", true, windowAt(40)));
    // A query without a layout, to see that it gets no entry in the settings and comes back with
    // an empty one.
    rSource.setQuery(u"plain", QueryDefinition(u"SELECT 2"));
    rSource.setLayoutInformation({layoutValue(u"Preview", orv::Any(sal_Int32(1)))});
    xDocument->store();

    // The queries alone: the data source's layout changed since stays as stored.
    rSource.setQuery(u"a & b", QueryDefinition(u"SELECT 1", true, windowAt(60)));
    // Changed together with the query, but not to be stored yet.
    rSource.setLayoutInformation({layoutValue(u"Preview", orv::Any(sal_Int32(2)))});
    xDocument->storeQueries();
    std::string out;
    ASSERT_EQ(run({PYTHON, "-c", ODF_SETTINGS, m_pDir->file("queries.odb")}, &out), 0)
        << "install python3-odf: " << out;
    // The query's window is at 60, as set just now, while the data source's "Preview" is still the
    // 1 of the full store and not the 2 it has in memory.
    EXPECT_EQ(out, "ooo:configuration-settings/layout-settings/Preview int '1'\n"
                   "ooo:view-settings/Queries/a & b/Tables/Table1/WindowLeft int '60'\n");

    // The layout alone: a query's layout changed since stays as stored.
    rSource.setQuery(u"a & b", QueryDefinition(u"SELECT 1", true, windowAt(80)));
    xDocument->storeLayout();
    ASSERT_EQ(run({PYTHON, "-c", ODF_SETTINGS, m_pDir->file("queries.odb")}, &out), 0) << out;
    // Now "Preview" is 2. The query's window is at 80 in memory but stays at 60 in the file, so
    // each partial store takes the other part from what was last stored.
    EXPECT_EQ(out, "ooo:configuration-settings/layout-settings/Preview int '2'\n"
                   "ooo:view-settings/Queries/a & b/Tables/Table1/WindowLeft int '60'\n");

    xDocument->close();
    // Opened for changes, because the last part of the test stores the document again.
    auto xLoaded = ODatabaseDocument::load(m_xContext, urlOf("queries.odb"), false);
    EXPECT_TRUE(xLoaded->getDataSource()->getQuery(u"plain").LayoutInformation.empty());
    auto aRead = xLoaded->getDataSource()->getQuery(u"a & b").LayoutInformation;
    EXPECT_EQ(orv::Any(orv::Sequence<beans::PropertyValue>(aRead.data(), sal_Int32(aRead.size()))),
              orv::Any(orv::Sequence<beans::PropertyValue>(windowAt(60).data(), 1)));

    // The whole document: every query's layout as it is now.
    xLoaded->getDataSource()->setQuery(u"plain", QueryDefinition(u"SELECT 2", true, windowAt(90)));
    // The full store has to write the layouts of the changed query and of the one that was only
    // loaded; both are looked for below.
    xLoaded->store();
    xLoaded->close();
    xLoaded = ODatabaseDocument::load(m_xContext, urlOf("queries.odb"), true);
    aRead = xLoaded->getDataSource()->getQuery(u"plain").LayoutInformation;
    EXPECT_EQ(orv::Any(orv::Sequence<beans::PropertyValue>(aRead.data(), sal_Int32(aRead.size()))),
              orv::Any(orv::Sequence<beans::PropertyValue>(windowAt(90).data(), 1)));
    EXPECT_EQ(xLoaded->getDataSource()->getQuery(u"a & b").LayoutInformation.size(), 1u);
    xLoaded->close();
}

// settings.xml written by another program: what the document does not know (other sets, other
// item forms and types) is skipped, a package without settings has no layout, and settings
// that cannot be read refuse the document with their fault.
TEST_F(DatabaseDocumentTest, SettingsOfOtherProgramsAreReadAndBrokenOnesRefused)
{
    // The same content.xml for all the packages, complete and right, so any refusal comes from the
    // settings.
    const std::string content =
        "<office:document-content "
        "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
        "xmlns:db='urn:oasis:names:tc:opendocument:xmlns:database:1.0' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'><office:body><office:database>"
        "<db:data-source><db:connection-data><db:connection-resource "
        "xlink:href='qdbc:flat:file:///x'/></db:connection-data></db:data-source>"
        "</office:database></office:body></office:document-content>";
    // Wraps the given items in the layout group. A "Preview" of 7 stands before it in another
    // group, as a trap: read by its name alone it would show up in the result.
    auto settings = [](const std::string& items)
    {
        return "<office:document-settings "
               "xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0' "
               "xmlns:config='urn:oasis:names:tc:opendocument:xmlns:config:1.0'>"
               "<office:settings><config:config-item-set config:name='ooo:view-settings'>"
               "<config:config-item config:name='Preview' config:type='int'>7</config:config-item>"
               "</config:config-item-set>"
               "<config:config-item-set config:name='ooo:configuration-settings'>"
               "<config:config-item-set config:name='layout-settings'>" +
               items +
               "</config:config-item-set></config:config-item-set></office:settings>"
               "</office:document-settings>";
    };
    // pResult has two meanings: for a package that loads it is the whole layout as text, for a
    // refused one a part of the message.
    struct Case
    {
        const char* pName;
        std::string aSettings; // "-": none
        const char* pResult;   // the layout read, or the fault
        bool bRefused;
    };
    // In "others" a type, a map and an item without a name are passed over, and the number with
    // blanks around it is read as 1. A known type with a bad value is another matter and refuses
    // the document, as in "badint" and "badbool".
    const Case CASES[] = {
        {"none", "-", "", false},
        {"others",
         settings("<config:config-item config:name='When' config:type='datetime'>2024-01-01"
                  "</config:config-item><config:config-item-map-named config:name='M'/>"
                  "<config:config-item config:type='int'>1</config:config-item>"
                  "<config:config-item config:name='Preview' config:type='int'> 1 "
                  "</config:config-item>"),
         "Preview=1;", false},
        {"notxml", "<office:document-settings", "no well-formed XML", true},
        {"otherroot", "<settings/>", "no document settings", true},
        {"badint",
         settings("<config:config-item config:name='Preview' config:type='int'>1x"
                  "</config:config-item>"),
         "\"Preview\" is no int", true},
        {"badbool",
         settings("<config:config-item config:name='On' config:type='boolean'>yes"
                  "</config:config-item>"),
         "\"On\" is no boolean", true},
        {"deep",
         settings(
             []
             {
                 // Forty groups inside each other, which is more than the reader goes down. The
                 // depth is limited for settings as it is for the folders of forms.
                 std::string a;
                 for (int i = 0; i < 40; ++i)
                     a += "<config:config-item-set config:name='s'>";
                 for (int i = 0; i < 40; ++i)
                     a += "</config:config-item-set>";
                 return a;
             }()),
         "nested too deeply", true},
    };
    // The first argument after the script is the common content, so the pairs of file name and
    // settings begin at sys.argv[2].
    std::vector<std::string> argv{PYTHON, "-c",
                                  "import sys, zipfile\n"
                                  "for file, s in zip(sys.argv[2::2], sys.argv[3::2]):\n"
                                  "  with zipfile.ZipFile(file, 'w') as z:\n"
                                  "    z.writestr(zipfile.ZipInfo('mimetype'),"
                                  " 'application/vnd.oasis.opendocument.base')\n"
                                  "    z.writestr('content.xml', sys.argv[1])\n"
                                  "    if s != '-': z.writestr('settings.xml', s)\n",
                                  content};
    for (const Case& c : CASES)
    {
        argv.push_back(m_pDir->file(std::string(c.pName) + ".odb"));
        argv.push_back(c.aSettings);
    }
    ASSERT_EQ(run(argv), 0);
    for (const Case& c : CASES)
    {
        SCOPED_TRACE(c.pName);
        // One block serves both outcomes. A document that loads although it should not is caught
        // by the check of bRefused before the results are compared, and one refused without cause
        // by the same check in the handler.
        try
        {
            auto xDocument =
                ODatabaseDocument::load(m_xContext, urlOf(std::string(c.pName) + ".odb"), true);
            std::string aRead;
            for (const beans::PropertyValue& r : xDocument->getDataSource()->getLayoutInformation())
            {
                sal_Int32 n = 0;
                // A value that is no whole number is written as "?", so an item that should have
                // been passed over would be noticed whatever its type.
                aRead += utf8(r.Name) + "=" + ((r.Value >>= n) ? std::to_string(n) : "?") + ";";
            }
            xDocument->close();
            EXPECT_FALSE(c.bRefused) << "loaded";
            EXPECT_EQ(aRead, c.pResult);
        }
        catch (const io::WrongFormatException& e)
        {
            EXPECT_TRUE(c.bRefused) << utf8(e.Message);
            EXPECT_NE(utf8(e.Message).find(c.pResult), std::string::npos) << utf8(e.Message);
            // The message names the part of the package, since a fault in content.xml could read
            // much the same.
            EXPECT_NE(utf8(e.Message).find("settings.xml"), std::string::npos) << utf8(e.Message);
        }
    }
}

// The forms and reports as objects: by name and path, new ones from the factory (empty, or
// copies of another element with its files), renamed with their listeners told, removed with
// their files; stored and read back.
TEST_F(DatabaseDocumentTest, FormsAndReportsAreReachedAndMadeAsObjects)
{
    using dataaccess::DefinitionContainer;
    const rtl::Reference<ODatabaseDocument> xDocument = newFlatDocument("objects.odb");
    // The tree is kept beside the container objects, to check that what is done through the
    // objects arrives in the document and the other way round.
    dataaccess::DocumentDefinitions& rTree =
        xDocument->getDefinitions(DefinitionContainer::Reports);
    addSalesReport(*xDocument);

    const orv::Reference<container::XNameAccess> xReports =
        dataaccess::createDocumentContainer(xDocument, DefinitionContainer::Reports);
    // The container and its further interfaces are one object: by name for its own elements, by
    // path for everything below it, and as the factory of new elements.
    const orv::Reference<container::XHierarchicalNameContainer> xPaths(xReports, orv::QUERY);
    const orv::Reference<lang::XMultiServiceFactory> xFactory(xReports, orv::QUERY);
    ASSERT_TRUE(xPaths.is() && xFactory.is());
    // Only what lies directly in the container is listed. The report is inside the folder and is
    // reached by its path or through the folder.
    EXPECT_EQ(xReports->getElementNames(), orv::Sequence<rtl::OUString>{u"Sales"});
    EXPECT_TRUE(xPaths->hasByHierarchicalName(u"Sales/By month"));
    // A path is no name: it is taken by the hierarchical calls only, and these in turn start at
    // the container and do not search for a name further down.
    EXPECT_FALSE(xReports->hasByName(u"Sales/By month"));
    EXPECT_FALSE(xPaths->hasByHierarchicalName(u"By month"));
    EXPECT_THROW(xPaths->getByHierarchicalName(u"Sales/Nothing"),
                 container::NoSuchElementException);

    // A folder is a container, a document is not; a document names its storage and its folder.
    const orv::Reference<container::XNameAccess> xSales(xReports->getByName(u"Sales"), orv::QUERY);
    ASSERT_TRUE(xSales.is());
    const orv::Reference<beans::XPropertySet> xByMonth(
        xPaths->getByHierarchicalName(u"Sales/By month"), orv::QUERY);
    ASSERT_TRUE(xByMonth.is());
    EXPECT_FALSE(orv::Reference<container::XNameAccess>(xByMonth, orv::QUERY).is());
    // Gives the name of the storage, which is how the object is tied to its files whatever it is
    // called.
    EXPECT_EQ(utf8(xByMonth->getPropertyValue(u"PersistentName").get<rtl::OUString>()), "Obj11");
    const orv::Reference<beans::XPropertySet> xParent(
        orv::Reference<container::XChild>(xByMonth, orv::QUERY_THROW)->getParent(), orv::QUERY);
    ASSERT_TRUE(xParent.is());
    EXPECT_EQ(utf8(xParent->getPropertyValue(u"Name").get<rtl::OUString>()), "Sales");

    // Renamed as an object: the tree has the new name and the object's listener hears it.
    struct NameListener : cppo::WeakImplHelper<beans::XPropertyChangeListener>
    {
        std::vector<std::string> aHeard;
        void propertyChange(const beans::PropertyChangeEvent& e) override
        {
            // Takes both values as texts, which is enough here because the listener is added for
            // the name alone.
            aHeard.push_back(utf8(e.PropertyName) + ": " + utf8(e.OldValue.get<rtl::OUString>()) +
                             " -> " + utf8(e.NewValue.get<rtl::OUString>()));
        }
        void disposing(const lang::EventObject&) override {}
    };
    const rtl::Reference<NameListener> xListener = new NameListener;
    xByMonth->addPropertyChangeListener(u"Name", xListener.get());
    // The object is renamed without a path being given: it knows its place in the tree.
    orv::Reference<qdbcx::XRename>(xByMonth, orv::QUERY_THROW)->rename(u"Monthly");
    EXPECT_EQ(xListener->aHeard, std::vector<std::string>{"Name: By month -> Monthly"});
    EXPECT_TRUE(rTree.has(u"Sales/Monthly"));
    EXPECT_EQ(utf8(xByMonth->getPropertyValue(u"Name").get<rtl::OUString>()), "Monthly");

    // Makes a new element as code from outside would, by service name and named arguments. An
    // empty source gives an empty element, any other one a copy of it. The element is in no
    // container until it is inserted.
    const auto make = [&](const char16_t* pService, const rtl::OUString& rName,
                          const orv::Reference<orv::XInterface>& xSource)
    {
        orv::Sequence<orv::Any> aArguments{
            orv::Any(beans::NamedValue(u"Name", orv::Any(rName))),
            orv::Any(beans::NamedValue(u"EmbeddedObject", orv::Any(xSource)))};
        return orv::Any(xFactory->createInstanceWithArguments(pService, aArguments));
    };
    // A new empty document, and a copy of the report with its files under another name.
    const orv::Reference<container::XNameContainer> xSalesContent(xSales, orv::QUERY_THROW);
    xSalesContent->insertByName(u"Empty",
                                make(u"com.tav.quor.qdb.DocumentDefinition", u"Empty", {}));
    // Kept in a variable, because the test tries to insert the same element a second time.
    const orv::Any aCopy = make(u"com.tav.quor.qdb.DocumentDefinition", u"Copy", xByMonth);
    xPaths->insertByHierarchicalName(u"Copy", aCopy);
    // Made once, inserted once; a taken name leaves the element of that name alone.
    EXPECT_THROW(orv::Reference<container::XNameContainer>(xReports, orv::QUERY_THROW)
                     ->insertByName(u"Again", aCopy),
                 lang::IllegalArgumentException);
    // The name given when inserting is the one that counts: the element was made as "x", and it is
    // the taken "Monthly" that refuses it.
    EXPECT_THROW(xSalesContent->insertByName(
                     u"Monthly", make(u"com.tav.quor.qdb.DocumentDefinition", u"x", xByMonth)),
                 container::ElementExistException);
    // The report still has its first storage, so the refused insertion did not put the copy in its
    // place.
    EXPECT_EQ(utf8(rTree.find(u"Sales/Monthly")->PersistentName), "Obj11");
    // A folder copied into itself holds one copy of what it held, not of the copy.
    xSalesContent->insertByName(u"Inner", make(u"com.tav.quor.qdb.Reports", u"Inner", xSales));
    // Another kind's folder or an unknown service is not made here.
    EXPECT_FALSE(xFactory->createInstance(u"com.tav.quor.qdb.Forms").is());
    // An unknown service gives an empty reference and no exception, so callers have to test what
    // they get.
    EXPECT_FALSE(xFactory->createInstance(u"com.tav.quor.qdb.Unknown").is());
    // "Inner" holds the two documents the folder had when it was copied, and no "Inner" of its
    // own. "Copy" is listed last although it was inserted before "Inner", because the contents of
    // a folder come before its next sibling.
    EXPECT_EQ(rTree.allPaths(), (std::vector<rtl::OUString>{
                                    u"Sales", u"Sales/Monthly", u"Sales/Empty", u"Sales/Inner",
                                    u"Sales/Inner/Monthly", u"Sales/Inner/Empty", u"Copy"}));
    // Gives the content.xml of a document by its path, or "-" where it has no files yet, so that
    // an empty new document can be told from one with an empty file.
    const auto contentOf = [&](const rtl::OUString& rPath)
    {
        const auto xStorage = xDocument->getDefinitionStorage(DefinitionContainer::Reports,
                                                              rTree.find(rPath)->PersistentName, 1);
        if (!xStorage.is() || !xStorage->hasByName(u"content.xml"))
            return std::string("-");
        orv::Sequence<sal_Int8> aBytes;
        // Asks for at most 64 bytes, which is more than the four that are written here, so a
        // content with something added would be seen.
        xStorage->openStreamElement(u"content.xml", 1)->getInputStream()->readBytes(aBytes, 64);
        // The bytes have no terminating null, so the text is made with their count.
        return std::string(reinterpret_cast<const char*>(aBytes.getConstArray()),
                           size_t(aBytes.getLength()));
    };
    EXPECT_EQ(contentOf(u"Copy"), "<r/>");
    EXPECT_EQ(contentOf(u"Sales/Inner/Monthly"), "<r/>");
    // Inserted as a new document without a source, it has an entry in the tree but no content yet.
    EXPECT_EQ(contentOf(u"Sales/Empty"), "-");
    // Collects the storages of all the documents. insert says false for one that is there already,
    // so two documents sharing their files, of which one would lose them when the other is
    // removed, would fail here.
    std::set<rtl::OUString> aStorages;
    for (const rtl::OUString& rPath : rTree.allPaths())
    {
        if (!rTree.find(rPath)->IsFolder)
        {
            EXPECT_TRUE(aStorages.insert(rTree.find(rPath)->PersistentName).second) << utf8(rPath);
        }
    }

    // Removed with its files; the rest is stored and read back.
    const rtl::OUString aInnerCopy = rTree.find(u"Sales/Inner/Monthly")->PersistentName;
    // The storage's name was fetched before this line, as the tree can no longer give it once the
    // entry has gone.
    xPaths->removeByHierarchicalName(u"Sales/Inner");
    // Removing through the container also drops the files of everything in the folder. With the
    // tree's own remove this would have been left to the caller.
    EXPECT_FALSE(xDocument->getDefinitionStorage(DefinitionContainer::Reports, aInnerCopy, 1).is());
    xDocument->store();
    xDocument->close();
    auto xAgain = ODatabaseDocument::load(m_xContext, urlOf("objects.odb"), true);
    // The copy at the top stays although it came from the same report as the removed one, as each
    // had its own storage.
    EXPECT_EQ(xAgain->getDefinitions(DefinitionContainer::Reports).allPaths(),
              (std::vector<rtl::OUString>{u"Sales", u"Sales/Monthly", u"Sales/Empty", u"Copy"}));
}

/** What a "Name" listener heard: "old -> new" for each change. */
struct HeardNames : cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
    std::vector<std::string> aHeard;
    void propertyChange(const beans::PropertyChangeEvent& e) override
    {
        // Leaves out the property's name, since it is added as a listener for "Name" only.
        aHeard.push_back(utf8(e.OldValue.get<rtl::OUString>()) + " -> " +
                         utf8(e.NewValue.get<rtl::OUString>()));
    }
    void disposing(const lang::EventObject&) override {}
};

// An element is one object while anyone holds it, however it is reached: its "Name" listeners
// hear every rename, whoever makes it; it follows its folder's rename and its own move (which
// keeps its storage); once removed it names nothing, and a new one of its name is another.
TEST_F(DatabaseDocumentTest, AnElementIsOneObjectThatHearsEveryRenameAndMove)
{
    using dataaccess::DefinitionContainer;
    const rtl::Reference<ODatabaseDocument> xDocument = newFlatDocument("identity.odb");
    // Renaming directly in the tree is one of the ways tested below, so the tree is needed besides
    // the containers.
    dataaccess::DocumentDefinitions& rTree =
        xDocument->getDefinitions(DefinitionContainer::Reports);
    const rtl::OUString aStorage = addSalesReport(*xDocument);
    // Makes a new container at each call. An element found through it can be the same object as
    // before only if the identity belongs to the document and not to the container.
    const auto paths = [&]
    {
        return orv::Reference<container::XHierarchicalNameContainer>(
            dataaccess::createDocumentContainer(xDocument, DefinitionContainer::Reports),
            orv::QUERY_THROW);
    };
    const orv::Reference<container::XHierarchicalNameContainer> xPaths = paths();
    const orv::Reference<beans::XPropertySet> xReport(
        xPaths->getByHierarchicalName(u"Sales/By month"), orv::QUERY_THROW);
    const orv::Reference<container::XNameAccess> xSales(
        orv::Reference<container::XNameAccess>(xPaths, orv::QUERY_THROW)->getByName(u"Sales"),
        orv::QUERY_THROW);
    // The report is reached by its path from the top and by its name from the folder, and both
    // give one object.
    EXPECT_EQ(orv::Reference<beans::XPropertySet>(xSales->getByName(u"By month"), orv::QUERY),
              xReport);
    // What a listener looks for first: the properties it may listen to.
    ASSERT_TRUE(xReport->getPropertySetInfo().is());
    EXPECT_TRUE(xReport->getPropertySetInfo()->hasPropertyByName(u"Name"));
    EXPECT_TRUE(xReport->getPropertySetInfo()->hasPropertyByName(u"PersistentName"));
    // A folder has no files of its own, and so does not offer the property that would name their
    // storage.
    EXPECT_FALSE(orv::Reference<beans::XPropertySet>(xSales, orv::QUERY_THROW)
                     ->getPropertySetInfo()
                     ->hasPropertyByName(u"PersistentName"));
    const rtl::Reference<HeardNames> xHeard = new HeardNames;
    xReport->addPropertyChangeListener(u"Name", xHeard.get());

    // Each way of renaming, each on the name the last one gave.
    struct Rename
    {
        // Names the way in the failure text, since the four run through the same checks.
        const char* pHow;
        std::function<void(const rtl::OUString& rPath, const rtl::OUString& rName)> aDo;
    };
    // Each function gets the present path and the new name. The last one ignores the path, because
    // the object it renames is the one the test has held from the start.
    const Rename aRenames[] = {
        {"the tree, as the window renames",
         [&](const rtl::OUString& rPath, const rtl::OUString& rName)
         { rTree.rename(rPath, rName); }},
        {"another container's object, renamed",
         [&](const rtl::OUString& rPath, const rtl::OUString& rName)
         {
             orv::Reference<qdbcx::XRename>(paths()->getByHierarchicalName(rPath), orv::QUERY_THROW)
                 ->rename(rName);
         }},
        {"another container's object, its Name set",
         [&](const rtl::OUString& rPath, const rtl::OUString& rName)
         {
             orv::Reference<beans::XPropertySet>(paths()->getByHierarchicalName(rPath),
                                                 orv::QUERY_THROW)
                 ->setPropertyValue(u"Name", orv::Any(rName));
         }},
        {"the object itself", [&](const rtl::OUString&, const rtl::OUString& rName)
         { orv::Reference<qdbcx::XRename>(xReport, orv::QUERY_THROW)->rename(rName); }},
    };
    rtl::OUString aName = u"By month";
    std::vector<std::string> aExpected;
    for (size_t i = 0; i < std::size(aRenames); ++i)
    {
        SCOPED_TRACE(aRenames[i].pHow);
        const rtl::OUString aNew = u"Report " + rtl::OUString::number(sal_Int32(i));
        // The name of each round is the result of the round before: "By month" becomes "Report 0",
        // this becomes "Report 1", and so on to "Report 3". A way that left the object with an
        // outdated path would make the next one fail.
        aRenames[i].aDo(u"Sales/" + aName, aNew);
        aExpected.push_back(utf8(aName) + " -> " + utf8(aNew));
        aName = aNew;
        // The full list is compared in every round, so an event told twice is noticed as well as
        // one that is not told.
        EXPECT_EQ(xHeard->aHeard, aExpected);
        EXPECT_EQ(utf8(xReport->getPropertyValue(u"Name").get<rtl::OUString>()), utf8(aName));
        EXPECT_EQ(orv::Reference<beans::XPropertySet>(
                      paths()->getByHierarchicalName(u"Sales/" + aName), orv::QUERY),
                  xReport);
    }

    // Its folder renamed: the report is below the new name, its own name unchanged.
    rTree.rename(u"Sales", u"Shop");
    // No further event: the report's own name did not change, only the path to it.
    EXPECT_EQ(xHeard->aHeard.size(), aExpected.size());
    // The identifier is the path from the top, worked out from the present place and not kept from
    // the time the object was made.
    EXPECT_EQ(utf8(orv::Reference<ucb::XContent>(xReport, orv::QUERY_THROW)
                       ->getIdentifier()
                       ->getContentIdentifier()),
              "Shop/" + utf8(aName));
    // The parent is the folder object fetched before its renaming, so folders keep their identity
    // like documents.
    EXPECT_EQ(
        orv::Reference<container::XNameAccess>(
            orv::Reference<container::XChild>(xReport, orv::QUERY_THROW)->getParent(), orv::QUERY),
        xSales);

    // Moved to the top by a new element standing for it: the same object with the same
    // storage and files; one of another document cannot be moved here.
    const orv::Reference<lang::XMultiServiceFactory> xFactory(xPaths, orv::QUERY_THROW);
    // Makes an element that stands for an existing one. Without "Move" the same arguments would
    // give a copy with files of its own; with it the insertion takes the element from where it
    // was.
    const auto mover = [&](const orv::Reference<orv::XInterface>& xMoved)
    {
        return xFactory->createInstanceWithArguments(
            u"com.tav.quor.qdb.DocumentDefinition",
            {orv::Any(beans::NamedValue(u"Name", orv::Any(aName))),
             orv::Any(beans::NamedValue(u"EmbeddedObject", orv::Any(xMoved))),
             orv::Any(beans::NamedValue(u"Move", orv::Any(true)))});
    };
    const rtl::Reference<ODatabaseDocument> xOther = newFlatDocument("other.odb");
    addSalesReport(*xOther);
    // The refusal comes when the element is made, not when it is inserted, so the other document
    // is not touched.
    EXPECT_THROW(mover(orv::Reference<orv::XInterface>(
                     orv::Reference<container::XHierarchicalNameAccess>(
                         dataaccess::createDocumentContainer(xOther, DefinitionContainer::Reports),
                         orv::QUERY_THROW)
                         ->getByHierarchicalName(u"Sales/By month"),
                     orv::QUERY)),
                 lang::IllegalArgumentException);
    orv::Reference<container::XNameContainer>(xPaths, orv::QUERY_THROW)
        ->insertByName(aName, orv::Any(mover(xReport)));
    // The report is now at the top and no longer below "Shop": it was moved and not doubled.
    EXPECT_EQ(rTree.allPaths(), (std::vector<rtl::OUString>{u"Shop", aName}));
    EXPECT_EQ(utf8(rTree.find(aName)->PersistentName), utf8(aStorage));
    EXPECT_EQ(utf8(xReport->getPropertyValue(u"PersistentName").get<rtl::OUString>()),
              utf8(aStorage));
    // Reached by its new path it is still the object from the beginning, so whoever held it before
    // the move goes on working with the right report.
    EXPECT_EQ(orv::Reference<beans::XPropertySet>(xPaths->getByHierarchicalName(aName), orv::QUERY),
              xReport);
    EXPECT_TRUE(xDocument->getDefinitionStorage(DefinitionContainer::Reports, aStorage, 1)
                    ->hasByName(u"content.xml"));
    // The name stayed the same in the move, so the "Name" listeners have nothing to hear.
    EXPECT_EQ(xHeard->aHeard.size(), aExpected.size());
    // Moving it into the folder where it was, under its own name taken there, is refused.
    rTree.insertDocument(u"Shop", aName);
    EXPECT_THROW(orv::Reference<container::XNameContainer>(xSales, orv::QUERY_THROW)
                     ->insertByName(aName, orv::Any(mover(xReport))),
                 container::ElementExistException);
    // The refused move left the report at the top with its storage, and did not take it out before
    // finding the target taken.
    EXPECT_EQ(utf8(rTree.find(aName)->PersistentName), utf8(aStorage));

    // A new element inserted is the element from then on.
    const orv::Reference<orv::XInterface> xFresh =
        xFactory->createInstance(u"com.tav.quor.qdb.DocumentDefinition");
    // The object made by the factory goes into the tree itself; it is no pattern for another one
    // that the tree would create.
    xPaths->insertByHierarchicalName(u"Shop/Fresh", orv::Any(xFresh));
    EXPECT_EQ(
        orv::Reference<orv::XInterface>(xPaths->getByHierarchicalName(u"Shop/Fresh"), orv::QUERY),
        xFresh);

    // Removed, it names nothing; the name's new element is another object.
    xPaths->removeByHierarchicalName(aName);
    // The object is still there because the test holds it, but it has no entry any more. Asking it
    // for its storage or renaming it says so with an exception, instead of acting on whatever has
    // its old name.
    EXPECT_THROW(xReport->getPropertyValue(u"PersistentName"), container::NoSuchElementException);
    EXPECT_THROW(orv::Reference<qdbcx::XRename>(xReport, orv::QUERY_THROW)->rename(u"Again"),
                 container::NoSuchElementException);
    rTree.insertDocument(u"", aName);
    // The name is in use again, by another document. The old object must not come to life for it,
    // or its holders would change a report they never opened.
    EXPECT_NE(orv::Reference<beans::XPropertySet>(xPaths->getByHierarchicalName(aName), orv::QUERY),
              xReport);
    xOther->close();
    xDocument->close();
}

/** A component that is only what an opener gives back. */
struct OFixedComponent : cppo::WeakImplHelper<lang::XComponent>
{
    // The three calls do nothing, as the component serves only to be recognised: the test compares
    // the reference it gets back with the one the opener returned.
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
};

// Documents are opened through the container's loader and their own commands, both handing
// the path and the arguments to the opener; a new document not yet inserted hands itself.
TEST_F(DatabaseDocumentTest, DocumentsOpenThroughTheOpenerTheContainerWasGiven)
{
    using dataaccess::DefinitionContainer;
    const rtl::Reference<ODatabaseDocument> xDocument = newFlatDocument("opened.odb");
    addSalesReport(*xDocument);
    // One text for every call of the opener, so number, order and arguments can be compared in a
    // single check at the end.
    std::vector<std::string> aOpened;
    orv::Reference<orv::XInterface> xHandedOn;
    const orv::Reference<lang::XComponent> xResult(new OFixedComponent);
    // The opener is given when the container is made. Folders, documents and new elements reached
    // through the container use it too, as the calls below show.
    const orv::Reference<container::XNameAccess> xReports = dataaccess::createDocumentContainer(
        xDocument, DefinitionContainer::Reports,
        [&](const rtl::OUString& rPath, const orv::Sequence<beans::PropertyValue>& rArguments)
        {
            // Starts with the path. A text argument is added with its name and value, the new
            // definition is taken aside as an object, and of anything else the name alone is
            // added, so an unexpected argument would still show.
            std::string aCall = utf8(rPath);
            for (const beans::PropertyValue& r : rArguments)
            {
                rtl::OUString aText;
                if (r.Value >>= aText)
                    aCall += " " + utf8(r.Name) + "=" + utf8(aText);
                else if (r.Name == u"NewDefinition")
                    r.Value >>= xHandedOn;
                else
                    aCall += " " + utf8(r.Name);
            }
            aOpened.push_back(aCall);
            return xResult;
        });
    const orv::Reference<frame::XComponentLoader> xSales(xReports->getByName(u"Sales"),
                                                         orv::QUERY_THROW);
    // The name is given relative to the folder, and the opener gets the whole path: "By month"
    // asked of "Sales" arrives as "Sales/By month".
    EXPECT_EQ(xSales->loadComponentFromURL(
                  u"By month", u"", 0,
                  {beans::PropertyValue(u"OpenMode", 0, orv::Any(rtl::OUString(u"openDesign")),
                                        beans::PropertyState_DIRECT_VALUE)}),
              xResult);
    // A folder cannot be opened. The list of calls below has no entry for this, so it is refused
    // before the opener is asked.
    EXPECT_THROW(orv::Reference<frame::XComponentLoader>(xReports, orv::QUERY_THROW)
                     ->loadComponentFromURL(u"Sales", u"", 0, {}),
                 lang::IllegalArgumentException);

    ucb::Command aOpen;
    aOpen.Name = u"open";
    const orv::Reference<ucb::XCommandProcessor> xByMonth(
        orv::Reference<container::XHierarchicalNameAccess>(xReports, orv::QUERY_THROW)
            ->getByHierarchicalName(u"Sales/By month"),
        orv::QUERY_THROW);
    // The command's name becomes the open mode, so "open" arrives as OpenMode=open, and the
    // opener's component comes back inside the Any that execute returns.
    EXPECT_EQ(xByMonth->execute(aOpen, xByMonth->createCommandIdentifier(), {})
                  .get<orv::Reference<lang::XComponent>>(),
              xResult);
    // Made but not inserted, so it has no path. What it was made with has to reach the opener in
    // another way.
    const orv::Reference<ucb::XCommandProcessor> xNew(
        orv::Reference<lang::XMultiServiceFactory>(xReports, orv::QUERY_THROW)
            ->createInstanceWithArguments(
                u"com.tav.quor.qdb.DocumentDefinition",
                {orv::Any(beans::NamedValue(u"ClassID", orv::Any(rtl::OUString(u"D7896D52"))))}),
        orv::QUERY_THROW);
    aOpen.Name = u"openDesign";
    xNew->execute(aOpen, xNew->createCommandIdentifier(), {});
    // The opener gets the new definition itself, since it cannot look it up in the tree by a path.
    EXPECT_EQ(xHandedOn, orv::Reference<orv::XInterface>(xNew, orv::QUERY));
    aOpen.Name = u"print";
    // A command that opens nothing is refused by name, and the opener does not hear of it.
    EXPECT_THROW(xNew->execute(aOpen, 0, {}), lang::IllegalArgumentException);
    // The third text begins with a blank because its path is empty. It also shows that the class
    // given when the definition was made is handed on before the open mode.
    EXPECT_EQ(aOpened, (std::vector<std::string>{"Sales/By month OpenMode=openDesign",
                                                 "Sales/By month OpenMode=open",
                                                 " ClassID=D7896D52 OpenMode=openDesign"}));
    // The tree is untouched by opening.
    EXPECT_EQ(xDocument->getDefinitions(DefinitionContainer::Reports).allPaths(),
              (std::vector<rtl::OUString>{u"Sales", u"Sales/By month"}));
    xDocument->close();
}
