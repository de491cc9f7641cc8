// The JNI object layer against a real Java virtual machine: exception translation, strings,
// class lookups, class path translation and the date and time texts.

#include "javatest.hxx"

#include <jdbc/object.hxx>
#include <jdbc/resultset.hxx>
#include <jdbc/rowblock.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>

#include <atomic>
#include <thread>
#include <vector>

using namespace connectivity;
using jdbctest::utf8;

namespace
{

// Builds real Java objects through JNI, hands them to the wrappers and translators, and compares
// what comes back on the C++ side. The fixture sets up in a fixed order: office context, a wrapper
// that holds the shared machine, then a thread scope that supplies env to the tests; TearDown
// releases them in reverse. The tests on date texts, row blocks, the row lock and decimal texts do
// without the fixture, since they work on plain C++ values.
class ObjectLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string sMissing = jdbctest::prepareJava();
        ASSERT_EQ(sMissing, "");
        m_xContext = office::createOfficeContext(office::OfficeSetup());
        m_xFactory.set(m_xContext->getServiceManager(), orv::QUERY_THROW);
        std::string sWhy;
        // A wrapper keeps the shared machine while the test runs.
        m_pKeeper = std::make_unique<java_lang_Object>(m_xFactory);
        ASSERT_TRUE(java_lang_Object::sharedVM(m_xFactory, &sWhy).is()) << sWhy;
        // The scope has to come after the keeper: with no shared machine held, its env() is null.
        m_pScope = std::make_unique<JavaThreadScope>();
        env = m_pScope->env();
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override
    {
        // The scope goes while the keeper still holds the machine. Both resets do nothing on an
        // empty pointer, so a test may have released them already.
        m_pScope.reset();
        m_pKeeper.reset();
        // TearDown also runs after a failed assertion in SetUp, so the context may never have been
        // created.
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    /** Makes a Java object of the class with a constructor taking the given JNI arguments. */
    jobject make(const char* pClass, const char* pSignature, const std::vector<jvalue>& rArgs)
    {
        jclass p = env->FindClass(pClass);
        EXPECT_NE(p, nullptr) << pClass;
        jmethodID n = env->GetMethodID(p, "<init>", pSignature);
        EXPECT_NE(n, nullptr) << pClass << pSignature;
        // JNI does not check the array against the signature: its entries must match the
        // parameters in order and type. The result is a local reference that passes to the caller.
        jobject o = env->NewObjectA(p, n, rArgs.data());
        env->DeleteLocalRef(p);
        return o;
    }
    // A jvalue is an untyped union. This helper fills the object member and the next one the int
    // member, so each must stand where the constructor signature has a String or an I.
    jvalue text(const char* p)
    {
        jvalue v;
        v.l = env->NewStringUTF(p);
        return v;
    }
    jvalue integer(jint n)
    {
        jvalue v;
        v.i = n;
        return v;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
    std::unique_ptr<java_lang_Object> m_pKeeper;
    std::unique_ptr<JavaThreadScope> m_pScope;
    // Belongs to m_pScope and to this thread; it must not be used once the scope is reset.
    JNIEnv* env = nullptr;
};

TEST_F(ObjectLayerTest, JavaExceptionsBecomeSqlExceptions)
{
    struct Case
    {
        const char* pWhat;
        // A function and not a finished object, so each throwable is made in its own round, when
        // no earlier exception is pending.
        std::function<jobject()> make;
        std::string sMessage;
        std::string sState;
        sal_Int32 nCode;
    };
    // A throwable that is not a java.sql.SQLException has no state or code of its own, so the
    // state stays empty and the code is -1. A missing message is replaced by the localized one or,
    // failing that, by the class name.
    const std::vector<Case> aCases = {
        {"SQL exception with a chained next one",
         [&]
         {
             jobject e = make("java/sql/SQLException", "(Ljava/lang/String;Ljava/lang/String;I)V",
                              {text("m"), text("S1000"), integer(42)});
             jobject next = make("java/sql/SQLException", "(Ljava/lang/String;)V", {text("next")});
             jclass c = env->GetObjectClass(e);
             env->CallVoidMethod(
                 e, env->GetMethodID(c, "setNextException", "(Ljava/sql/SQLException;)V"), next);
             return e;
         },
         "m", "S1000", 42},
        {"NullPointerException without message",
         [&] { return make("java/lang/NullPointerException", "()V", {}); },
         "java.lang.NullPointerException", "", -1},
        {"only a localized message", [&] { return make("JdbcPeer$LocalizedOnly", "()V", {}); },
         "localized text", "", -1},
        {"runtime exception with message",
         [&] {
             return make("java/lang/IllegalStateException", "(Ljava/lang/String;)V",
                         {text("boom")});
         },
         "boom", "", -1},
    };
    orv::Reference<orv::XInterface> xContext(m_xFactory, orv::QUERY);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        jobject e = c.make();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(env->Throw(static_cast<jthrowable>(e)), 0);
        qdbc::SQLException aException;
        // Few JNI calls are allowed while an exception is pending, so the translation has to clear
        // it before it can ask the throwable for its texts.
        ASSERT_TRUE(translateJavaException(env, xContext, aException));
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(utf8(aException.Message), c.sMessage);
        EXPECT_EQ(utf8(aException.SQLState), c.sState);
        EXPECT_EQ(aException.ErrorCode, c.nCode);
        EXPECT_EQ(aException.Context, xContext);
        // This form leaves out the chain: the first case has a next exception in Java, yet none is
        // carried over.
        EXPECT_FALSE(aException.NextException.hasValue());
        env->DeleteLocalRef(e);
    }
    qdbc::SQLException aNone;
    // With nothing pending the translation returns false and the raising form returns normally, so
    // a caller can use either straight after a JNI call without a check of its own.
    EXPECT_FALSE(translateJavaException(env, nullptr, aNone));
    EXPECT_NO_THROW(raiseJavaException(env, nullptr));
}

// A logged translation writes one record of the exception before it throws, and none when
// the level is not let through; object logs count their ids per kind and copies keep theirs.
TEST_F(ObjectLayerTest, LoggedExceptionsAndObjectIds)
{
    struct Case
    {
        const char* pSetting;
        std::string sWritten;
    };
    for (const Case& c :
         {Case{"error", "org.lumivex.qdbc.jdbcBridge: The Java driver raised: no table (SQL state "
                        "\"42S02\", error code 7).\n"},
          Case{"off", ""}})
    {
        ::setenv("QUOR_LOG", c.pSetting, 1);
        jobject e = make("java/sql/SQLException", "(Ljava/lang/String;Ljava/lang/String;I)V",
                         {text("no table"), text("42S02"), integer(7)});
        ASSERT_EQ(env->Throw(static_cast<jthrowable>(e)), 0);
        testing::internal::CaptureStderr();
        try
        {
            // The setting changes between the two rounds of one process, so the level has to be
            // looked up at the time of the call and not kept from the first use. With "off" the
            // exception is still thrown; only the record is missing.
            raiseLoggedJavaException(jdbcBridgeLogger(), env, nullptr);
            ADD_FAILURE() << "nothing was thrown";
        }
        catch (const qdbc::SQLException& x)
        {
            EXPECT_EQ(utf8(x.SQLState), "42S02");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.sWritten) << c.pSetting;
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(e);
        // Without a pending exception nothing is written or thrown.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(raiseLoggedJavaException(jdbcBridgeLogger(), env, nullptr));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    const JdbcObjectLog aFirst(jdbcBridgeLogger());
    const JdbcObjectLog aSecond(jdbcBridgeLogger());
    // Only differences are compared, because objects made earlier in the process may have used up
    // ids. If aFirst has 4, aSecond has 5, while the two statements below count on in a sequence
    // of their own.
    EXPECT_EQ(aSecond.objectId(), aFirst.objectId() + 1);
    const JdbcObjectLog aStatement(aFirst, JdbcObjectLog::Statement);
    const JdbcObjectLog aNextStatement(aSecond, JdbcObjectLog::Statement);
    EXPECT_EQ(aNextStatement.objectId(), aStatement.objectId() + 1);
    EXPECT_EQ(JdbcObjectLog(aStatement).objectId(), aStatement.objectId());
    ::setenv("QUOR_LOG", "info", 1);
    testing::internal::CaptureStderr();
    // The record shows the object's id after "Connecting to", not the argument passed here. The
    // FINE call that follows lies below the "info" level and adds nothing.
    aStatement.log(comphelper::LogLevel::INFO, JDBC_MSG_CONNECTING, {u"jdbc:x"});
    aStatement.log(comphelper::LogLevel::FINE, JDBC_MSG_CONNECTING, {u"jdbc:hidden"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "org.lumivex.qdbc.jdbcBridge: Connecting to " +
                  std::to_string(aStatement.objectId()) + ".\n");
    ::unsetenv("QUOR_LOG");
}

TEST_F(ObjectLayerTest, TheCompleteFormFollowsTheChainToAnEmptyEnd)
{
    jobject e = make("java/sql/SQLException", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {text("outer"), text("42000"), integer(3)});
    jobject next = make("java/sql/SQLException", "(Ljava/lang/String;Ljava/lang/String;I)V",
                        {text("inner"), text("S0002"), integer(7)});
    jclass c = env->GetObjectClass(e);
    env->CallVoidMethod(e, env->GetMethodID(c, "setNextException", "(Ljava/sql/SQLException;)V"),
                        next);
    // The throwable is wrapped directly and never thrown, so no exception is pending while its
    // fields are read.
    java_sql_SQLException_BASE aWrapper(env, e);
    qdbc::SQLException aOuter = aWrapper.toSQLException(nullptr);
    EXPECT_EQ(utf8(aOuter.Message), "outer");
    EXPECT_EQ(utf8(aOuter.SQLState), "42000");
    EXPECT_EQ(aOuter.ErrorCode, 3);
    qdbc::SQLException aInner;
    ASSERT_TRUE(aOuter.NextException >>= aInner);
    EXPECT_EQ(utf8(aInner.Message), "inner");
    EXPECT_EQ(aInner.ErrorCode, 7);
    // The chain closes with an empty exception: two linked Java exceptions give three here. Code
    // that walks it must stop at the one whose NextException has no value, and must expect that
    // one to have no message.
    qdbc::SQLException aEnd;
    ASSERT_TRUE(aInner.NextException >>= aEnd);
    EXPECT_EQ(utf8(aEnd.Message), "");
    EXPECT_EQ(utf8(aEnd.SQLState), "");
    EXPECT_EQ(aEnd.ErrorCode, 0);
    EXPECT_FALSE(aEnd.NextException.hasValue());
}

TEST_F(ObjectLayerTest, StringsCrossUnchanged)
{
    // The last two texts are the delicate ones. U+1F600 takes two UTF-16 units, so that text is 2
    // + 7 = 9 long, and the explicit length 10 (3 + 1 + 6) keeps the part after the embedded nul.
    const std::vector<rtl::OUString> aTexts = {
        rtl::OUString(), rtl::OUString(u"plain"), rtl::OUString(u"Gr\u00fc\u00dfe \u65e5\u672c"),
        rtl::OUString(u"\U0001F600 astral"), rtl::OUString(u"nul\0inside", 10)};
    for (const rtl::OUString& s : aTexts)
    {
        jstring p = toJavaString(env, s);
        ASSERT_NE(p, nullptr);
        // Both sides count UTF-16 units, not characters, so a surrogate pair counts as two on
        // each.
        EXPECT_EQ(env->GetStringLength(p), s.getLength());
        EXPECT_EQ(fromJavaString(env, p), s);
    }
    // A null Java string reads as an empty text, so the result alone cannot tell the two apart.
    EXPECT_EQ(fromJavaString(env, nullptr), rtl::OUString());
}

TEST_F(ObjectLayerTest, ClassLookups)
{
    std::unique_ptr<java_lang_Class> pClass = java_lang_Class::findByName(u"java.util.ArrayList");
    ASSERT_TRUE(pClass);
    EXPECT_EQ(utf8(pClass->getName()), "java.util.ArrayList");
    // The holder deletes the local reference at the end of the test; get() below only lends it to
    // the wrapper.
    JavaLocalRef<jobject> aList(env, pClass->instantiateRaw(env));
    ASSERT_TRUE(aList.is());
    java_lang_Object aObject(env, aList.get());
    // An empty list prints as "[]", which shows that the constructor without arguments has run.
    EXPECT_EQ(utf8(aObject.toString()), "[]");
    EXPECT_EQ(utf8(aObject.getClass()->getName()), "java.util.ArrayList");

    try
    {
        java_lang_Class::findByName(u"org.example.NoSuchDriver");
        FAIL() << "a missing class must raise";
    }
    catch (const qdbc::SQLException& e)
    {
        // The name appears with slashes because the lookup turns the dotted name into the JNI
        // form. The Java error is no SQL exception, hence the code -1.
        EXPECT_NE(utf8(e.Message).find("org/example/NoSuchDriver"), std::string::npos)
            << utf8(e.Message);
        EXPECT_EQ(e.ErrorCode, -1);
    }
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(ObjectLayerTest, ClassPathsBecomeUrlArrays)
{
    // Blanks separate the entries, and leading, trailing and doubled ones are skipped. A path with
    // a blank in it therefore falls apart: "/usr/b c.jar" is read as two entries.
    JavaLocalRef<jobjectArray> aUrls(env, jvmaccess::ClassPath::doTranslateToUrls(
                                              nullptr, env, u" file:/opt/a.jar  /usr/b c.jar "));
    // "c.jar" is neither a URL nor an absolute path.
    EXPECT_FALSE(aUrls.is());
    // The failure comes as a null array together with a pending Java exception, which must be gone
    // before the next translation makes JNI calls.
    EXPECT_TRUE(isJavaExceptionPending(env, true));

    aUrls.set(jvmaccess::ClassPath::doTranslateToUrls(nullptr, env, u"file:/opt/a.jar /usr/b.jar"));
    ASSERT_TRUE(aUrls.is());
    ASSERT_EQ(env->GetArrayLength(aUrls.get()), 2);
    // An entry that is already a URL stays as it is; an absolute path gets "file:" in front.
    const char* aExpected[] = {"file:/opt/a.jar", "file:/usr/b.jar"};
    for (jsize i = 0; i < 2; ++i)
    {
        JavaLocalRef<jobject> aUrl(env, env->GetObjectArrayElement(aUrls.get(), i));
        EXPECT_EQ(utf8(java_lang_Object(env, aUrl.get()).toString()), aExpected[i]);
    }
}

TEST_F(ObjectLayerTest, TheLastWrapperGivesUpTheMachineAndTheNextFetchesItAgain)
{
    // The scope is released before the last wrapper, and env is cleared because it pointed into
    // that scope.
    m_pScope.reset();
    env = nullptr;
    m_pKeeper.reset();
    // Without a factory only a machine that is already held can be returned, so the empty result
    // shows that the last wrapper has let go.
    EXPECT_FALSE(java_lang_Object::sharedVM(nullptr).is());
    {
        JavaThreadScope aScope;
        // A scope without a machine does not throw: it reports a null environment, which callers
        // have to test for.
        EXPECT_EQ(aScope.env(), nullptr);
    }
    // The machine itself lives on; the next user fetches it through the factory.
    m_pKeeper = std::make_unique<java_lang_Object>(m_xFactory);
    ASSERT_TRUE(java_lang_Object::sharedVM(m_xFactory).is());
    // A local scope is enough here: it ends with the test body, before TearDown releases the new
    // keeper, and m_pScope stays empty.
    JavaThreadScope aScope;
    EXPECT_NE(aScope.env(), nullptr);
    EXPECT_TRUE(existsJavaClassByName(java_lang_Object::sharedVM(nullptr), u"java.lang.String"));
    // A missing class is an answer and not an error: the exception Java raises for it is cleared
    // inside, as the check after this one confirms.
    EXPECT_FALSE(existsJavaClassByName(java_lang_Object::sharedVM(nullptr), u"no.such.Klass"));
    EXPECT_FALSE(aScope.env()->ExceptionCheck());
}

TEST(JavaTexts, DatesAndTimesReadAndWriteJavaForms)
{
    util::DateTime a = dateTimeFromJavaText(u"2009-03-05 07:08:09.107");
    // The parts run from the smallest to the largest: hundredths, seconds, minutes, hours, day,
    // month, year. The fraction .107 is cut to 10 hundredths, so the text written back ends in
    // .10.
    EXPECT_EQ(a, util::DateTime(10, 9, 8, 7, 5, 3, 2009));
    EXPECT_EQ(utf8(dateTimeToJavaText(a)), "2009-03-05 07:08:09.10");
    EXPECT_EQ(dateFromJavaText(u"1899-12-30"), util::Date(30, 12, 1899));
    EXPECT_EQ(utf8(dateToJavaText(util::Date(5, 3, 2009))), "2009-03-05");
    EXPECT_EQ(timeFromJavaText(u"23:59:59"), util::Time(0, 59, 59, 23));
    // The time text has no fraction: 99 hundredths are dropped and not rounded up to the next
    // second.
    EXPECT_EQ(utf8(timeToJavaText(util::Time(99, 9, 8, 7))), "07:08:09");
    // A fraction of .999999999 stays in its second.
    EXPECT_EQ(dateTimeFromJavaText(u"2024-02-29 23:59:59.999999999").HundredthSeconds, 99);
    // Garbage gives the empty value, not a partial one read past the text.
    EXPECT_EQ(dateFromJavaText(u"20x9"), util::Date());
    // So does a year no date holds (Java writes years past 9999 in full).
    EXPECT_EQ(dateFromJavaText(u"40000-01-01"), util::Date());
    EXPECT_EQ(dateTimeFromJavaText(u"581999-12-31 23:59:59.12"), util::DateTime());
    // 32767 is the largest signed 16-bit year and still reads. A year of 40000 forced into 16 bits
    // would turn into -25536, which is why it is refused above.
    EXPECT_EQ(dateFromJavaText(u"32767-12-31"), util::Date(31, 12, 32767));
}

// A block the Java row reader left: one that does not fit its buffers is not read at all.
TEST(JavaRowBlock, ABlockIsReadOnlyWhenItFitsItsBuffers)
{
    // Header (stop, characters used, row before), then bits and end<<1|null per value.
    const std::vector<jlong> aData{1, 5, 0, 7, 3 << 1, 0, (3 << 1) | 1, 9, 5 << 1};
    const std::u16string aText = u"abcde";
    connectivity::RowBlock aBlock;
    aBlock.setBuffers(aData.data(), aData.size(), aText.data(), aText.size());
    // Three rows of one value need 3 header entries and 3 * 2 value entries, exactly the 9 given.
    // This check has to pass before the accessors may be used, since they index by row and value.
    ASSERT_TRUE(aBlock.holds(3, 1));
    // Row 2, with one value per row and column 0, has its bits at 3 + 2 * (2 * 1 + 0) = 7, where
    // the data holds 9.
    EXPECT_EQ(aBlock.bits(2, 1, 0), 9);
    EXPECT_TRUE(aBlock.isNull(1, 1, 0));
    EXPECT_EQ(utf8(aBlock.text(0, 1, 0)), "abc");
    // A text starts where the one before it ended. The null in row 1 repeats the end 3, so row 2
    // covers characters 3 to 5, "de".
    EXPECT_EQ(utf8(aBlock.text(2, 1, 0)), "de");
    // Each case breaks one condition. Four rows of one value, or two rows of two, need 3 + 8 = 11
    // entries where 9 exist; an entry of -2 decodes to the end -1; two entries are too short for
    // the header even when no rows are asked for.
    const struct
    {
        const char* what;
        std::vector<jlong> aData;
        size_t nTextChars;
        int nRows;
        int nValues;
    } aCases[] = {
        {"more rows than the data holds", aData, 5, 4, 1},
        {"more values than the data holds", aData, 5, 2, 2},
        {"characters past the text", aData, 4, 3, 1},
        {"an end before the one before it", {1, 5, 0, 7, 3 << 1, 0, 1 << 1, 9, 5 << 1}, 5, 3, 1},
        {"a negative end", {1, 5, 0, 7, -2}, 5, 1, 1},
        {"a negative row count", aData, 5, -1, 1},
        {"no header", {1, 5}, 5, 0, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // In the case with 4 characters the text itself is unchanged and only the stated size
        // shrinks, so it is the end 5 that no longer fits.
        aBlock.setBuffers(c.aData.data(), c.aData.size(), aText.data(), c.nTextChars);
        EXPECT_FALSE(aBlock.holds(c.nRows, c.nValues));
    }
}

TEST(JavaRowLock, HoldersExcludeEachOtherAndWaitersWakeWhenItIsFree)
{
    // Threads that wait for the lock (as the result set's full paths do) and threads that take it
    // only when free (as the held getters do), all at once: no two inside together, no count
    // lost, and every waiter woken (a lost wake-up leaves a thread asleep and the test hanging).
    constexpr int THREADS = 6;
    constexpr int ROUNDS = 20000;
    connectivity::RowLock aLock;
    std::atomic<int> nInside{0};
    std::atomic<bool> bOverlap{false};
    long nCount = 0; // guarded by aLock alone
    // Counted atomically, and so right even if the lock fails; nCount is compared with it
    // afterwards.
    std::atomic<long> nTaken{0};
    auto inside = [&]
    {
        // fetch_add returns the value before the addition, so anything but 0 means another thread
        // is inside at this moment.
        if (nInside.fetch_add(1) != 0)
            bOverlap = true;
        // A plain increment: two threads here together could both write the same value and lose a
        // count.
        ++nCount;
        nInside.fetch_sub(1);
        ++nTaken;
    };
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t)
        aThreads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < ROUNDS; ++i)
                {
                    // Threads 0, 2 and 4 wait for the lock; threads 1, 3 and 5 only try it and
                    // skip the round when it is taken.
                    if (t % 2 == 0)
                    {
                        // The guard lives to the end of this block, so the yields below happen
                        // with the lock held.
                        connectivity::RowLockGuard aGuard(aLock);
                        inside();
                        // Now and then a long hold, so that the others go to sleep waiting.
                        for (int k = 0; i % 64 == 0 && k < 200; ++k)
                            std::this_thread::yield();
                    }
                    else if (connectivity::RowLockTry aTry(aLock); aTry.owns())
                        inside();
                }
            });
    // After the joins nCount can be read without the lock.
    for (std::thread& r : aThreads)
        r.join();
    EXPECT_FALSE(bOverlap);
    EXPECT_EQ(nCount, nTaken.load());
    // The three waiting threads enter in every round, which makes at least 60000; successful tries
    // come on top, in a number that varies from run to run.
    EXPECT_GE(nCount, long(THREADS / 2) * ROUNDS);
    // Free again: taken at once, and refused while held.
    ASSERT_TRUE(aLock.tryLock());
    // The lock is not recursive: even the thread that holds it is refused.
    EXPECT_FALSE(aLock.tryLock());
    aLock.unlock();
    EXPECT_TRUE(connectivity::RowLockTry(aLock).owns());
}

} // namespace

TEST(JavaTexts, DecimalsWithAnExponentAreWrittenInPlainDigits)
{
    // The exponent moves the point through the digits, and zeros fill the gap: 1E-8 gets seven
    // zeros after the point before its 1, while 1.2345E+2 moves two places to 123.45. When the
    // point reaches the end, as in 1.23E2, it is left out. Zero keeps its decimal places, so 0E-10
    // has ten.
    const struct
    {
        const char* what;
        const char* pText;
        const char* pPlain;
    } aCases[] = {
        {"a small value", "1E-8", "0.00000001"},
        {"a negative one with digits", "-1.2E-6", "-0.0000012"},
        {"a large one", "1E+20", "100000000000000000000"},
        {"the point moved inside the digits", "1.2345E+2", "123.45"},
        {"the point moved to the end", "1.23E2", "123"},
        {"zero with an exponent", "0E-10", "0.0000000000"},
        {"a lower-case exponent", "2.5e-3", "0.0025"},
        {"no exponent: as it is", "12.50", "12.50"},
        {"no number: as it is", "1E-x", "1E-x"},
        {"an exponent alone: as it is", "E5", "E5"},
        {"text: as it is", "Emma", "Emma"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        // An E alone does not make a number: "E5" and "Emma" have no digits in front of it and
        // "1E-x" has none after it, so these come back unchanged.
        EXPECT_EQ(utf8(connectivity::plainDecimalText(rtl::OUString::createFromAscii(c.pText))),
                  c.pPlain);
    }
}
