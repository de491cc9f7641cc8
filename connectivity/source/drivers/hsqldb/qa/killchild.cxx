// Writes to an embedded database, commits the document, writes more and is killed before the
// next commit: what the document file holds afterwards is for the test to check.

#include "embeddedoffice.hxx"

#include <csignal>
#include <cstdio>

using namespace embeddedtest;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s DOCUMENT LOCATION\n", argv[0]);
        return 2;
    }
    try
    {
        const std::string sWhy = prepareJava();
        if (!sWhy.empty())
        {
            std::fprintf(stderr, "%s\n", sWhy.c_str());
            return 2;
        }
        orv::Reference<orv::XComponentContext> xContext = startOffice();
        orv::Reference<qdbc::XDriver> xDriver = embeddedDriver(xContext);
        orv::Reference<embed::XStorage> xStorage =
            storagekit::openStorageFile(text(argv[1]), embed::ElementModes::READWRITE);
        orv::Reference<qdbc::XConnection> xConnection = connect(xDriver, xStorage, argv[2]);
        execute(xConnection, u"CREATE TABLE \"Stock\" (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), "
                             u"PRICE DECIMAL(10,2), SEEN DATE)");
        execute(xConnection,
                u"INSERT INTO \"Stock\" VALUES (1, 'Grüße ''quoted''', 12.50, '2024-02-29')");
        commit(xStorage);
        std::printf("committed\n");
        std::fflush(stdout);
        execute(xConnection, u"INSERT INTO \"Stock\" VALUES (2, NULL, -0.01, NULL)");
        // The engine writes its files into the document storage, which is not committed again.
        execute(xConnection, u"CHECKPOINT");
        std::raise(SIGKILL);
    }
    catch (const orv::Exception& e)
    {
        std::fprintf(stderr, "%s\n", utf8(e.Message).c_str());
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
