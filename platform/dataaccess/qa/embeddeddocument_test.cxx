// A database document with an embedded HSQLDB database: the engine (Debian's HSQLDB 1.8 through
// the JDBC bridge) keeps its files in the document's "database" storage; the rows survive
// storing, closing and loading the document by its registered name.
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/rowset.hxx>

#include <javaprobe/javaprobe.h>
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <gtest/gtest.h>

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <cstdlib>
#include <filesystem>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using dataaccess::CommandType;
using dataaccess::DataSourceSettings;
using dataaccess::ODatabaseContext;
using dataaccess::ODatabaseDocument;

std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

TEST(EmbeddedDatabaseDocument, KeepsTheEnginesRowsInTheDocument)
{
    for (const char* p : {HSQLDB_BASE_DIR "/program/classes/hsqldb.jar",
                          HSQLDB_BASE_DIR "/program/classes/qdbc_hsqldb.jar", HSQLDB_STOCK_JAR})
        ASSERT_TRUE(std::filesystem::exists(p))
            << p << " is missing (install libhsqldb1.8.0-java and build hsqlnative)";
    ::setenv("QUOR_JAVA_CLASSPATH", HSQLDB_STOCK_JAR, 1);
    jfw_setEnabled(true);

    quortest::TempDir aDir("dbembedded");
    std::filesystem::create_directories(aDir.path() / "config" / "defaults");
    std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD, aDir.path() / "config" / "defaults" /
                                                            "org.lumivex.Office.DataAccess.qcd");
    office::OfficeSetup setup;
    for (const char16_t* p : {u"libjdbcdrv.so", u"libhsqlnative.so", u"libproxymaker.so"})
        setup.components.push_back(rtl::OUString(p));
    setup.configuration = rtl::OUString::fromUtf8(aDir.file("config"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    const rtl::OUString url = aDir.url() + u"/stock.odb";

    {
        DataSourceSettings aSettings;
        aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
        auto xDocument = ODatabaseDocument::createNew(xContext, url, aSettings);
        xDocument->getDataSource()->setQuery(
            u"dear", {u"SELECT \"ID\", \"NAME\" FROM \"Stock\" WHERE \"PRICE\" > ?", true});
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        for (const char16_t* pSql :
             {u"CREATE TABLE \"Stock\" (\"ID\" INTEGER PRIMARY KEY, \"NAME\" VARCHAR(40), "
              u"\"PRICE\" INTEGER)",
              u"INSERT INTO \"Stock\" VALUES (1, 'Grüße ''quoted''', 12)",
              u"INSERT INTO \"Stock\" VALUES (2, 'cheap', 1)",
              u"INSERT INTO \"Stock\" VALUES (3, '雪', 40)"})
            xConnection->createStatement()->execute(pSql);
        xDocument->store();
        xConnection->close();
        xDocument->store();
        xDocument->close();
        ODatabaseContext(xContext).registerDatabaseLocation(u"Stock", url);
    }

    const std::string doc = aDir.file("stock.odb");
    EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", doc}), 0);
    std::string entries;
    ASSERT_EQ(quortest::run({"/usr/bin/unzip", "-Z1", doc}, &entries), 0);
    EXPECT_NE(entries.find("database/script"), std::string::npos) << entries;
    EXPECT_NE(entries.find("database/properties"), std::string::npos) << entries;

    {
        ODatabaseContext aContext(xContext);
        rtl::Reference<dataaccess::ORowSet> xRowSet = new dataaccess::ORowSet;
        xRowSet->setDataSource(aContext.getByName(u"Stock"));
        xRowSet->setCommand(u"dear", CommandType::QUERY);
        xRowSet->setOrder(u"\"ID\"");
        xRowSet->setParameter(1, orv::Any(sal_Int32(10)));
        xRowSet->execute();
        std::string rows;
        while (xRowSet->next())
            rows += utf8(xRowSet->getString(1)) + "|" + utf8(xRowSet->getString(2)) + "\n";
        EXPECT_EQ(rows, "1|Grüße 'quoted'\n3|雪\n");
        xRowSet->close();
        xRowSet->getActiveConnection()->close();
    }
    orv::Reference<lang::XComponent>(xContext, orv::QUERY)->dispose();
}

} // namespace
