// Rows through the JDBC bridge against the same query through plain Java JDBC, in one process on
// the same in-memory databases (HSQLDB 1.8 and H2).

#include "javatest.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;

namespace
{
// Reads the same three columns of table T through the bridge, in plain Java and in bare JNI, and
// compares the times. The Java side fills each in-memory database first, and the bridge then
// connects to the same URL, so all readers see the same rows. By default each cursor type is timed
// over several runs and the best one counts; checksums tie the bridge's result to Java's. Two
// options change this: one follows memory use during a single long pass, the other runs the
// bridge's scans alone for a profiler.
long residentKiB()
{
    // Linux gives the resident size here as a line like "VmRSS:   51200 kB". The number starts
    // after the six characters of the label; stol skips the blanks and stops before the unit.
    // Without such a line the result is -1.
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

/** The same loop in bare JNI (cached method IDs, no bridge objects): the floor of any bridge
    that crosses once per value. Returns seconds; nSum gets the checksum. */
double rawJniScan(const char* pUrl, const char* pSql, long long& nSum)
{
    // A JNIEnv belongs to one attached thread, so the guard has to live as long as env is used.
    jvmaccess::VirtualMachine::AttachGuard aGuard(jdbctest::machine());
    JNIEnv* env = aGuard.getEnvironment();
    jclass cManager = env->FindClass("java/sql/DriverManager");
    jmethodID nGet = env->GetStaticMethodID(
        cManager, "getConnection",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/sql/Connection;");
    jstring sUrl = env->NewStringUTF(pUrl);
    jstring sUser = env->NewStringUTF("sa");
    jstring sPassword = env->NewStringUTF("");
    jobject pConnection = env->CallStaticObjectMethod(cManager, nGet, sUrl, sUser, sPassword);
    jclass cConnection = env->FindClass("java/sql/Connection");
    jclass cStatement = env->FindClass("java/sql/Statement");
    jclass cResult = env->FindClass("java/sql/ResultSet");
    jobject pStatement = env->CallObjectMethod(
        pConnection, env->GetMethodID(cConnection, "createStatement", "()Ljava/sql/Statement;"));
    jstring sSql = env->NewStringUTF(pSql);
    // The IDs used for every row are looked up before the clock starts, so the loop pays for the
    // calls alone.
    jmethodID nNext = env->GetMethodID(cResult, "next", "()Z");
    jmethodID nInt = env->GetMethodID(cResult, "getInt", "(I)I");
    jmethodID nString = env->GetMethodID(cResult, "getString", "(I)Ljava/lang/String;");
    jmethodID nDouble = env->GetMethodID(cResult, "getDouble", "(I)D");
    // Running the query is part of the time, as it is in the bridge's scan.
    auto t0 = std::chrono::steady_clock::now();
    jobject pResult = env->CallObjectMethod(
        pStatement,
        env->GetMethodID(cStatement, "executeQuery", "(Ljava/lang/String;)Ljava/sql/ResultSet;"),
        sSql);
    nSum = 0;
    while (env->CallBooleanMethod(pResult, nNext))
    {
        nSum += env->CallIntMethod(pResult, nInt, 1);
        // Every row creates a new local reference. On an attached native thread these stay until
        // it detaches, so the loop deletes each one, or a million rows would leave a million
        // references.
        auto pText = static_cast<jstring>(env->CallObjectMethod(pResult, nString, 2));
        const jchar* p = env->GetStringChars(pText, nullptr);
        // The characters are copied with an explicit length, as JNI does not promise a closing
        // zero, and before they are released, since the pointer is invalid afterwards.
        rtl::OUString s(reinterpret_cast<const sal_Unicode*>(p), env->GetStringLength(pText));
        env->ReleaseStringChars(pText, p);
        env->DeleteLocalRef(pText);
        nSum += s.getLength();
        nSum += static_cast<long long>(env->CallDoubleMethod(pResult, nDouble, 3));
    }
    // Taken before closing and cleaning up, which are no part of the scan.
    double f = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    env->CallVoidMethod(pConnection, env->GetMethodID(cConnection, "close", "()V"));
    // Deleted by hand because the thread may stay attached after this function, and the references
    // would then stay too.
    for (jobject o : {jobject(cManager), jobject(sUrl), jobject(sUser), jobject(sPassword),
                      pConnection, jobject(cConnection), jobject(cStatement), jobject(cResult),
                      pStatement, jobject(sSql), pResult})
        env->DeleteLocalRef(o);
    return f;
}

/** The machine's used heap after a full collection, in KiB; the locals it makes are gone when
    it returns. */
long usedHeapKiB(JNIEnv* env)
{
    jclass cRuntime = env->FindClass("java/lang/Runtime");
    jobject pRuntime = env->CallStaticObjectMethod(
        cRuntime, env->GetStaticMethodID(cRuntime, "getRuntime", "()Ljava/lang/Runtime;"));
    jmethodID nGc = env->GetMethodID(cRuntime, "gc", "()V");
    // Twice: the first may leave what finalization only then releases.
    env->CallVoidMethod(pRuntime, nGc);
    env->CallVoidMethod(pRuntime, nGc);
    // Total is the heap the machine has reserved so far, not its limit; total less free is what
    // objects occupy. With 262144 KiB reserved and 200000 KiB free, 62144 KiB are in use.
    jlong nTotal = env->CallLongMethod(pRuntime, env->GetMethodID(cRuntime, "totalMemory", "()J"));
    jlong nFree = env->CallLongMethod(pRuntime, env->GetMethodID(cRuntime, "freeMemory", "()J"));
    env->DeleteLocalRef(pRuntime);
    env->DeleteLocalRef(cRuntime);
    return static_cast<long>((nTotal - nFree) / 1024);
}

/** One pass of nRows fetches through the bridge on a thread that stays attached, so only the
    bridge's own deletions keep its local references from piling up; prints the used heap after
    a full collection and the resident size before the first row and at 10k, 100k and 1M rows. */
void memoryScan(const orv::Reference<qdbc::XConnection>& xConnection, int nRows)
{
    // Held to the end of the function, so calls inside that attach and detach again cannot end the
    // thread's attachment and free its local references on the way.
    jvmaccess::VirtualMachine::AttachGuard aStay(jdbctest::machine());
    JNIEnv* env = aStay.getEnvironment();
    orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(u"SELECT ID, NAME, AMOUNT FROM T");
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    // Each report forces collections, which is acceptable here because this pass is not timed.
    auto report = [env](const std::string& rAt)
    {
        std::printf("  %-14s used heap %8ld KiB  resident %8ld KiB\n", rAt.c_str(),
                    usedHeapKiB(env), residentKiB());
    };
    report("0 rows");
    long nAt = 0;
    long long nSum = 0;
    while (xResult->next())
    {
        nSum += xRow->getInt(1);
        nSum += xRow->getString(2).getLength();
        nSum += static_cast<long long>(xRow->getDouble(3));
        // Fetches the name again as a generic object, with an empty type map, so this path is
        // exercised as well; the checksum grows by 1 when there is a value.
        nSum += xRow->getObject(2, {}).hasValue();
        ++nAt;
        // Smaller runs reach fewer of these marks: 50000 rows report only at 10000.
        if (nAt == 10000 || nAt == 100000 || nAt == 1000000)
            report(std::to_string(nAt) + " rows");
    }
    // The engines hold the whole result while it is open, so the rows' objects are alive anyway;
    // once it is closed only a reference the bridge forgot keeps them.
    orv::Reference<qdbc::XCloseable>(xResult, orv::QUERY_THROW)->close();
    // Both variables refer to the result set, so both are cleared before the last report.
    xResult.clear();
    xRow.clear();
    report("closed");
    // A wrong count is printed but does not fail the run.
    if (nAt != nRows)
        std::printf("  only %ld rows of %d read\n", nAt, nRows);
    std::printf("  checksum %lld\n", nSum);
}

/** Whether only the bridge's scans run (for a profile of them alone), and of which cursor type
    (0: both). */
bool g_bBridgeOnly = false;
sal_Int32 g_nOnlyType = 0;

// One database under test. The same URL goes to the Java peer, to the bare JNI scan and to the
// bridge, which is how they meet on one set of rows.
struct Engine
{
    const char* pName;
    const char* pDriver;
    const char* pUrl;
};

/** Best of five bridge scans of a result of that type against Java reading the same type (and,
    forward only, bare JNI); false when the checksums differ. */
bool benchType(const Engine& e, const orv::Reference<qdbc::XConnection>& xConnection,
               sal_Int32 nType)
{
    const char* pSql = "SELECT ID, NAME, AMOUNT FROM T";
    const bool bForward = nType == 1003;
    // Larger than any real time, so the first run replaces it in std::min.
    double fBridge = 1e300, fJava = 1e300, fRaw = 1e300;
    long nGrowth = 0;
    std::string sResident;
    // The profile mode takes 20 runs instead of 5, giving the profiler more to sample.
    for (int nRun = 0; nRun < (g_bBridgeOnly ? 20 : 5); ++nRun)
    {
        long nBefore = residentKiB();
        // Creating the statement, choosing the cursor type and running the query are all counted
        // along with the rows.
        auto t0 = std::chrono::steady_clock::now();
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        // Has to be set before executeQuery, as the type is fixed when the result set is created.
        orv::Reference<beans::XPropertySet>(xStatement, orv::QUERY_THROW)
            ->setPropertyValue(u"ResultSetType", orv::Any(nType));
        orv::Reference<qdbc::XResultSet> xResult =
            xStatement->executeQuery(rtl::OUString::createFromAscii(pSql));
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        long long nSum = 0;
        while (xResult->next())
        {
            nSum += xRow->getInt(1);
            nSum += xRow->getString(2).getLength();
            nSum += static_cast<long long>(xRow->getDouble(3));
        }
        double f = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        xResult.clear();
        xStatement.clear();
        // The largest growth of all runs is kept, while the times keep the smallest.
        nGrowth = std::max(nGrowth, residentKiB() - nBefore);
        sResident += " " + std::to_string(residentKiB() / 1024);
        fBridge = std::min(fBridge, f);
        // The peers are skipped, so fJava and fRaw keep their starting value; the output for this
        // mode leaves them out.
        if (g_bBridgeOnly)
            continue;
        std::string sJava =
            jdbctest::callPeer("scanAs", {e.pDriver, e.pUrl, pSql, std::to_string(nType)});
        // The peer answers "checksum nanoseconds", split at the first blank: "500 2000000000"
        // means a sum of 500 in 2.0 seconds.
        long long nJavaSum = std::stoll(sJava.substr(0, sJava.find(' ')));
        double fj = std::stod(sJava.substr(sJava.find(' ') + 1)) / 1e9;
        fJava = std::min(fJava, fj);
        if (bForward)
        {
            // The JNI scan uses a statement with its default type, which is forward only, so it is
            // a fair floor for that cursor type alone.
            long long nRawSum = 0;
            fRaw = std::min(fRaw, rawJniScan(e.pUrl, pSql, nRawSum));
        }
        if (nJavaSum != nSum)
        {
            std::fprintf(stderr, "checksums differ: bridge %lld, Java %lld\n", nSum, nJavaSum);
            return false;
        }
    }
    // Ratios are times divided by Java's: 1.2 s against 0.8 s prints 1.50, just on the target.
    if (g_bBridgeOnly)
        std::printf("%-10s  %-13s bridge %.3f s", e.pName, bForward ? "forward only" : "scrolling",
                    fBridge);
    else
        std::printf("%-10s  %-13s bridge %.3f s  Java %.3f s  ratio %.2f (target 1.50)", e.pName,
                    bForward ? "forward only" : "scrolling", fBridge, fJava, fBridge / fJava);
    if (bForward && !g_bBridgeOnly)
        std::printf("  (bare JNI %.3f s, ratio %.2f)", fRaw, fRaw / fJava);
    std::printf("  resident growth over a bridge scan %ld KiB\n", nGrowth);
    std::printf("            resident MiB after each run:%s\n", sResident.c_str());
    return true;
}

// A type is skipped by making its half of the condition true without calling benchType. With
// "forward" g_nOnlyType is 1003, so the second half holds at once. If the first scan fails, the
// second does not run.
bool benchEngine(const Engine& e, const orv::Reference<qdbc::XConnection>& xConnection)
{
    // Forward only (a statement's default) and scroll insensitive (what a row set asks for).
    return (g_nOnlyType == 1004 || benchType(e, xConnection, 1003)) &&
           (g_nOnlyType == 1003 || benchType(e, xConnection, 1004));
}
} // namespace

int main(int argc, char** argv)
{
    const bool bMemory = argc > 1 && std::string(argv[1]) == "--memory";
    g_bBridgeOnly = argc > 1 && std::string(argv[1]) == "--bridge-only";
    if (bMemory || g_bBridgeOnly)
    {
        // Drops the option so that the row count is argv[1] in every mode. "--bridge-only 200000
        // forward" leaves 200000 in argv[1] and "forward" in argv[2].
        --argc;
        ++argv;
    }
    const int nRows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    // Any second argument other than "forward" selects the scrolling cursor; with none, both types
    // run.
    if (g_bBridgeOnly && argc > 2)
        g_nOnlyType = std::string(argv[2]) == "forward" ? 1003 : 1004;
    std::string sMissing = jdbctest::prepareJava();
    if (!sMissing.empty())
    {
        std::fprintf(stderr, "%s\n", sMissing.c_str());
        return 1;
    }
    try
    {
        office::OfficeSetup setup;
        // Makes the bridge's library known to the context, so that the driver manager created
        // below can find its driver.
        setup.components.push_back(rtl::OUString(u"libjdbcdrv.so"));
        orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
        orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        orv::Reference<qdbc::XDriverManager> xManager(
            xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        // H2 drops an in-memory database when its last connection closes; DB_CLOSE_DELAY=-1 keeps
        // it, so the rows do not depend on the filling connection staying open.
        const Engine aEngines[] = {
            {"HSQLDB 1.8", jdbctest::HSQLDB_DRIVER, "jdbc:hsqldb:mem:bench"},
            {"H2", jdbctest::H2_DRIVER, "jdbc:h2:mem:bench;DB_CLOSE_DELAY=-1"},
        };
        if (bMemory)
            std::printf("%d rows of (INTEGER, VARCHAR, DOUBLE), one pass on a thread that stays "
                        "attached\n",
                        nRows);
        else
            std::printf("%d rows of (INTEGER, VARCHAR, DOUBLE), getInt + getString + getDouble "
                        "per row; best of 5 runs\n",
                        nRows);
        for (const Engine& e : aEngines)
        {
            // The table has to be filled before the bridge connects and queries it.
            jdbctest::callPeer("fill", {e.pDriver, e.pUrl, std::to_string(nRows)});
            // A JDBC URL does not name the Java class that serves it, so the class is passed along
            // as a connection property.
            beans::PropertyValue aClass;
            aClass.Name = u"JavaDriverClass";
            aClass.Value <<= rtl::OUString::createFromAscii(e.pDriver);
            beans::PropertyValue aUser;
            aUser.Name = u"user";
            aUser.Value <<= rtl::OUString(u"sa");
            orv::Reference<qdbc::XConnection> xConnection = xManager->getConnectionWithInfo(
                rtl::OUString::createFromAscii(e.pUrl), {aClass, aUser});
            if (bMemory)
            {
                std::printf("%s: getInt + getString + getDouble + getObject per row\n", e.pName);
                memoryScan(xConnection, nRows);
                // The memory pass replaces the timing for this engine; the loop goes on with the
                // next one.
                continue;
            }
            // Differing checksums make the times meaningless, so the run ends with an error and
            // the remaining engines are left out.
            if (!benchEngine(e, xConnection))
                return 1;
        }
        orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
        if (g_bBridgeOnly)
        {
            // Through the machine's own exit, so that -XX:+DumpPerfMapAtExit names the compiled
            // Java code for a profiler.
            std::fflush(stdout);
            // Calling into Java from here again needs an attached thread and its JNIEnv.
            jvmaccess::VirtualMachine::AttachGuard aGuard(jdbctest::machine());
            JNIEnv* env = aGuard.getEnvironment();
            jclass cSystem = env->FindClass("java/lang/System");
            // System.exit ends the whole process with status 0 and does not come back, so the
            // return at the end serves the other modes.
            env->CallStaticVoidMethod(cSystem, env->GetStaticMethodID(cSystem, "exit", "(I)V"), 0);
        }
    }
    catch (const qdbc::SQLException& e)
    {
        std::fprintf(stderr, "SQL error: %s\n", e.Message.toUtf8().getStr());
        return 1;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
