// A scan with a filter over a delimited text file through the flat-text driver, against the
// sqlite3 program importing the same file into a table and running the same query; see
// README.md.
#include "tempdir.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <osl/file.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;

namespace
{

// Wall-clock seconds of one call of f, taken on the steady clock so that a change of the system
// time can't distort them.
double seconds(const std::function<void()>& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program without a shell; its output goes to rOutput.
int run(const std::vector<std::string>& argv, std::string& rOutput)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // The pointers borrow the strings of argv, which the child holds in its own copy of the
        // parent's memory; execvp wants them as non-const char* and ended by a null pointer.
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[4096];
    ssize_t n;
    // Reads to the end of the output before waiting: a child that fills the pipe would block for
    // ever if the parent waited first. The end comes only once every write end is closed, so the
    // parent has given up its own copy above.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        rOutput.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The program's own exit code, 127 when execvp failed, or -1 when a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const long nRows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const quortest::TempDir aTempDir("flat-bench");
    const std::string dir = aTempDir.path().string();
    const std::string file = dir + "/t.csv";
    {
        // The block ends the stream's life, so the whole file is flushed before its size is taken
        // and the two readers open it.
        std::ofstream out(file, std::ios::binary);
        out << "id,name,qty,price\n";
        // A fixed seed gives the same rows on every run with the same row count.
        std::mt19937 rng(7);
        const char* names[] = {"pear", "fig", "plum", "apple", "quince", "a,b"};
        for (long i = 1; i <= nRows; ++i)
        {
            const unsigned nName = rng() % 6;
            // One name in six holds the separator and is quoted, as writers do.
            const char* quote = nName == 5 ? "\"" : "";
            // Row 100 with name 5 becomes 100,"a,b3",… since 100 % 97 is 3. The quantity lies in 0
            // to 99, so the filter qty > 90 keeps about 9 rows in 100.
            out << i << ',' << quote << names[nName] << i % 97 << quote << ',' << rng() % 100 << ','
                << (rng() % 100000) / 100.0 << '\n';
        }
    }
    std::printf("%ld lines, %.1f MB\n", nRows, double(std::filesystem::file_size(file)) / 1e6);

    office::OfficeSetup setup;
    setup.components.push_back(rtl::OUString(u"libflatdrv.so"));
    auto context = office::createOfficeContext(setup);
    orv::Reference<lang::XMultiServiceFactory> factory(context->getServiceManager(),
                                                       orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverManager> manager(
        factory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
    rtl::OUString folder;
    rtl::OUString system = rtl::OUString::fromUtf8(dir.c_str());
    // The connection string below is built from a file URL, not from a system path.
    osl_getFileURLFromSystemPath(system.pData, &folder.pData);
    auto prop = [](const char16_t* name, const char16_t* value)
    {
        beans::PropertyValue p;
        p.Name = name;
        p.Value <<= rtl::OUString(value);
        return p;
    };
    const orv::Sequence<beans::PropertyValue> info{
        prop(u"Extension", u"csv"), prop(u"FieldDelimiter", u","), prop(u"DecimalDelimiter", u"."),
        prop(u"ThousandDelimiter", u"")};

    long nOurs = 0;
    double fSum = 0;
    // Connecting, running the query, fetching every row and closing all count; starting the office
    // context does not.
    const double fOurs = seconds(
        [&]
        {
            auto connection =
                manager->getConnectionWithInfo(rtl::OUString(u"qdbc:flat:") + folder, info);
            auto result = connection->createStatement()->executeQuery(
                u"SELECT id, name, price FROM t WHERE qty > 90");
            orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
            while (result->next())
            {
                ++nOurs;
                // Columns count from 1 in the order of the SELECT list, so 3 is the price. Reading
                // the values puts their conversion into the measured time.
                fSum += row->getDouble(3);
                (void)row->getString(2);
            }
            connection->close();
        });

    std::string output;
    int status = 0;
    const double fSqlite = seconds(
        [&]
        {
            // The -cmd commands run in order before the query. In csv mode the import creates t,
            // taking the column names from the first line; list mode then prints the bare count.
            // The CAST makes the comparison numeric however the import typed the column. The time
            // includes starting the process.
            status = run({"sqlite3", "-batch", ":memory:", "-cmd", ".mode csv", "-cmd",
                          ".import " + file + " t", "-cmd", ".mode list",
                          "SELECT count(*) FROM t WHERE CAST(qty AS INTEGER) > 90"},
                         output);
        });
    if (status != 0)
    {
        std::fprintf(stderr, "sqlite3 could not run: %s\n", output.c_str());
        return 1;
    }
    std::printf("scan with WHERE: ours %.3f s (%ld rows), sqlite3 import + query %.3f s (%s "
                "rows): ratio %.2f\n",
                fOurs, nOurs, fSqlite, output.substr(0, output.find('\n')).c_str(),
                fOurs / fSqlite);
    orv::Reference<lang::XComponent>(context, orv::QUERY)->dispose();
    // Both sides must count the same rows, otherwise the exit code is 2; atol stops at the newline
    // after sqlite3's count.
    return std::atol(output.c_str()) == nOurs ? 0 : 2;
}
