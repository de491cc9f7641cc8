// The bridge's result set over a java.sql.ResultSet: values, dates and times converted from Java's
// forms.
#include <jdbc/lobs.hxx>
#include <jdbc/resultset.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/supportsservice.hxx>

#include <atomic>
#include <bit>
#include <cstdio>

namespace connectivity
{

// Turns text into a Java object by calling the static valueOf(String) of pClass; the date, time
// and timestamp updates use it. The slashed class name serves both the class lookup and the return
// type: "java/sql/Date" gives the signature (Ljava/lang/String;)Ljava/sql/Date;. The caller owns
// the local reference that comes back and must free it. A null pEnv gives null.
jobject javaValueOf(JNIEnv* pEnv, const char* pClass, const rtl::OUString& rText,
                    const orv::Reference<orv::XInterface>& xContext)
{
    if (!pEnv)
        return nullptr;
    JavaLocalRef<jclass> aClass(pEnv, pEnv->FindClass(pClass));
    // A failed JNI lookup leaves a Java exception pending, and ordinary JNI calls must not be made
    // while one is. So the error is raised after each step, before its result is used in the next
    // one.
    raiseJavaException(pEnv, xContext);
    std::string sSignature = std::string("(Ljava/lang/String;)L") + pClass + ";";
    // The ID is looked up on every call instead of being kept in a static, because pClass differs
    // from call to call.
    jmethodID nValueOf = pEnv->GetStaticMethodID(aClass.get(), "valueOf", sSignature.c_str());
    raiseJavaException(pEnv, xContext);
    JavaLocalRef<jstring> aText(pEnv, toJavaString(pEnv, rText));
    JavaLocalRef<jobject> aValue(pEnv,
                                 pEnv->CallStaticObjectMethod(aClass.get(), nValueOf, aText.get()));
    raiseJavaException(pEnv, xContext);
    return aValue.release();
}

// The value types javaDecimalOf can convert. The two must agree: a type class added here alone
// would pass this test there and then end at its last "return nullptr".
bool isDecimalValue(const orv::Any& rValue)
{
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_STRING:
    case orv::TypeClass_HYPER:
    case orv::TypeClass_LONG:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_BYTE:
    case orv::TypeClass_DOUBLE:
    case orv::TypeClass_FLOAT:
        return true;
    default:
        return false;
    }
}

// Makes a java.math.BigDecimal from a number or a text. Floating values go through
// valueOf(double), integers and texts through the constructor that takes a String, and a scale of
// zero or more then rounds the result. With scale 2 the text "1,5" becomes "1.5" and then 1.50; a
// negative scale leaves the digits as they are. Null comes back for a null pEnv or another value
// type. The caller owns the local reference returned.
jobject javaDecimalOf(JNIEnv* pEnv, const orv::Any& rValue, sal_Int32 nScale,
                      const orv::Reference<orv::XInterface>& xContext)
{
    if (!pEnv || !isDecimalValue(rValue))
        return nullptr;
    static jclass s_aClass = nullptr;
    jclass pClass = cachedJavaClass(s_aClass, "java/math/BigDecimal");
    if (!pClass)
    {
        raiseJavaException(pEnv, xContext);
        return nullptr;
    }
    JavaLocalRef<jobject> aValue(pEnv, nullptr);
    rtl::OUString aText;
    double fValue = 0;
    sal_Int64 nValue = 0;
    const orv::TypeClass eClass = rValue.getValueTypeClass();
    // The type class is tested as well as the extraction, so that integers do not take this
    // branch, whatever conversions the extraction itself allows.
    if ((eClass == orv::TypeClass_DOUBLE || eClass == orv::TypeClass_FLOAT) && (rValue >>= fValue))
    {
        // valueOf writes the double's shortest text: 0.1 stays 0.1, not its binary expansion.
        static jmethodID s_nValueOf = nullptr;
        if (!s_nValueOf)
            s_nValueOf = pEnv->GetStaticMethodID(pClass, "valueOf", "(D)Ljava/math/BigDecimal;");
        raiseJavaException(pEnv, xContext);
        aValue.set(pEnv->CallStaticObjectMethod(pClass, s_nValueOf, jdouble(fValue)));
    }
    else
    {
        if (eClass == orv::TypeClass_STRING)
        {
            rValue >>= aText;
            // A comma counts as a decimal point, as BigDecimal knows only the point: " 3,14 "
            // becomes "3.14". Nothing here removes grouping marks, so "1.234,5" would become
            // "1.234.5", which BigDecimal refuses with an exception.
            aText = aText.trim().replace(',', '.');
            // BigDecimal throws on an empty text, so an empty or blank one stands for zero.
            if (aText.isEmpty())
                aText = u"0";
        }
        else if ((eClass == orv::TypeClass_HYPER || eClass == orv::TypeClass_LONG ||
                  eClass == orv::TypeClass_SHORT || eClass == orv::TypeClass_BYTE) &&
                 (rValue >>= nValue))
            aText = rtl::OUString::number(nValue);
        else
            return nullptr;
        static jmethodID s_nFromText = nullptr;
        if (!s_nFromText)
            s_nFromText = pEnv->GetMethodID(pClass, "<init>", "(Ljava/lang/String;)V");
        raiseJavaException(pEnv, xContext);
        JavaLocalRef<jstring> aJavaText(pEnv, toJavaString(pEnv, aText));
        aValue.set(pEnv->NewObject(pClass, s_nFromText, aJavaText.get()));
    }
    // One check serves both branches. BigDecimal throws here for a text that is no number, and for
    // a double that is infinite or not a number.
    raiseJavaException(pEnv, xContext);
    // Rounding goes half away from zero, on the decimal digits: 2.345 with scale 2 gives 2.35, and
    // -2.345 gives -2.35. A larger scale than the value has adds zeros, so 7 with scale 2 gives
    // 7.00.
    if (nScale >= 0 && aValue.is())
    {
        static jmethodID s_nSetScale = nullptr;
        if (!s_nSetScale)
            s_nSetScale = pEnv->GetMethodID(pClass, "setScale", "(II)Ljava/math/BigDecimal;");
        raiseJavaException(pEnv, xContext);
        // The integer form of setScale takes its rounding mode as a number; 4 is the value of
        // BigDecimal.ROUND_HALF_UP.
        constexpr jint ROUND_HALF_UP = 4;
        // A BigDecimal cannot be changed, so setScale answers with another object. The call has
        // returned before set replaces the old reference, so the receiver is still valid while
        // Java uses it.
        aValue.set(pEnv->CallObjectMethod(aValue.get(), s_nSetScale, jint(nScale), ROUND_HALF_UP));
        raiseJavaException(pEnv, xContext);
    }
    return aValue.release();
}

namespace
{
/** A method of the class, looked up once into rId (null when it cannot be had; the lookup's
    error is cleared). */
jmethodID cachedMethod(JNIEnv* pEnv, jmethodID& rId, jclass pClass, const char* pName,
                       const char* pSignature)
{
    // Threads may get here together, as anyFromJavaObject takes no lock. At worst two of them look
    // up the same method and store the same ID, so no mutex is needed; the atomic access keeps the
    // shared static free of a data race.
    std::atomic_ref<jmethodID> aId(rId);
    if (jmethodID n = aId.load(std::memory_order_acquire))
        return n;
    jmethodID n = pClass ? pEnv->GetMethodID(pClass, pName, pSignature) : nullptr;
    if (!n)
    {
        // A failed GetMethodID leaves an error pending that would spoil the caller's next JNI
        // call. rId stays null, so a later call tries the lookup again.
        pEnv->ExceptionClear();
        return nullptr;
    }
    aId.store(n, std::memory_order_release);
    return n;
}
} // namespace

// Converts by the object's Java class: the tests run in turn, and what none of them answers
// becomes its toString text. A null object gives an empty Any. If a method ID cannot be had, the
// value also drops through to the text form instead of failing. pObject stays the caller's. The
// direct JNI calls here leave a Java exception pending, so the caller has to raise it afterwards,
// as getObject does.
orv::Any anyFromJavaObject(JNIEnv* pEnv, jobject pObject)
{
    if (!pEnv || !pObject)
        return orv::Any();
    static jclass s_aString = nullptr, s_aInteger = nullptr, s_aLong = nullptr, s_aDouble = nullptr,
                  s_aFloat = nullptr, s_aBoolean = nullptr, s_aShort = nullptr, s_aByte = nullptr,
                  s_aBytes = nullptr, s_aDate = nullptr, s_aTime = nullptr, s_aTimestamp = nullptr,
                  s_aNumber = nullptr, s_aDecimal = nullptr;
    static jmethodID s_nBoolean = nullptr, s_nInt = nullptr, s_nLong = nullptr, s_nDouble = nullptr,
                     s_nPlain = nullptr;
    auto isA = [&](jclass& rCache, const char* pName)
    {
        // A class that cannot be had counts as "not an instance", so the remaining tests still get
        // their turn.
        jclass p = cachedJavaClass(rCache, pName);
        return p && pEnv->IsInstanceOf(pObject, p);
    };
    // Looked up once: the numbers' values through java.lang.Number, which each number class
    // answers in its own way.
    auto number = [&](jmethodID& rId, const char* pName, const char* pSignature)
    {
        return cachedMethod(pEnv, rId, cachedJavaClass(s_aNumber, "java/lang/Number"), pName,
                            pSignature);
    };
    // The helper gets a local reference of its own, made by NewLocalRef, so that pObject itself is
    // not given away. The byte array case below does the same.
    if (isA(s_aString, "java/lang/String"))
        return orv::Any(fromJavaString(pEnv, static_cast<jstring>(pEnv->NewLocalRef(pObject))));
    if (isA(s_aBoolean, "java/lang/Boolean"))
    {
        if (jmethodID n =
                cachedMethod(pEnv, s_nBoolean, cachedJavaClass(s_aBoolean, "java/lang/Boolean"),
                             "booleanValue", "()Z"))
            return orv::Any(bool(pEnv->CallBooleanMethod(pObject, n)));
    }
    else if (isA(s_aInteger, "java/lang/Integer") || isA(s_aShort, "java/lang/Short") ||
             isA(s_aByte, "java/lang/Byte"))
    {
        // Short and Byte widen to 32 bits here, so the Any holds a sal_Int32 for all three
        // classes.
        if (jmethodID n = number(s_nInt, "intValue", "()I"))
            return orv::Any(sal_Int32(pEnv->CallIntMethod(pObject, n)));
    }
    else if (isA(s_aLong, "java/lang/Long"))
    {
        if (jmethodID n = number(s_nLong, "longValue", "()J"))
            return orv::Any(sal_Int64(pEnv->CallLongMethod(pObject, n)));
    }
    else if (isA(s_aDouble, "java/lang/Double") || isA(s_aFloat, "java/lang/Float"))
    {
        // A Float also leaves as a double, so callers have one floating type to handle.
        if (jmethodID n = number(s_nDouble, "doubleValue", "()D"))
            return orv::Any(double(pEnv->CallDoubleMethod(pObject, n)));
    }
    else if (isA(s_aBytes, "[B"))
    {
        return orv::Any(fromJavaBytes(pEnv, static_cast<jbyteArray>(pEnv->NewLocalRef(pObject))));
    }
    // Decimals keep their exact digits as text, without an exponent; other numbers as Java
    // writes them.
    else if (isA(s_aDecimal, "java/math/BigDecimal"))
    {
        // toPlainString spells out what toString may write with an exponent: 1E+3 becomes "1000".
        // Text also keeps digits that a double would round away.
        if (jmethodID n =
                cachedMethod(pEnv, s_nPlain, cachedJavaClass(s_aDecimal, "java/math/BigDecimal"),
                             "toPlainString", "()Ljava/lang/String;"))
            return orv::Any(
                fromJavaString(pEnv, static_cast<jstring>(pEnv->CallObjectMethod(pObject, n))));
    }
    // Reached by the date and time classes, by classes with no test above, such as BigInteger, and
    // by values whose method lookup failed.
    java_lang_Object aObject(pEnv, pObject);
    rtl::OUString sText = aObject.toString();
    // Timestamp, Date and Time of java.sql derive separately from java.util.Date, so an object
    // passes at most one of these three tests. Their texts differ in form: yyyy-mm-dd hh:mm:ss
    // with a fraction, yyyy-mm-dd, and hh:mm:ss. That is why each has its own parser.
    if (isA(s_aTimestamp, "java/sql/Timestamp"))
        return orv::Any(dateTimeFromJavaText(sText));
    if (isA(s_aDate, "java/sql/Date"))
        return orv::Any(dateFromJavaText(sText));
    if (isA(s_aTime, "java/sql/Time"))
        return orv::Any(timeFromJavaText(sText));
    return orv::Any(sText);
}

// Result set

java_sql_ResultSet::java_sql_ResultSet(JNIEnv* pEnv, jobject pResultSet,
                                       java_sql_Connection& rConnection,
                                       const orv::Reference<orv::XInterface>& xStatement)
    : java_sql_ResultSet_BASE(m_aMutex), java_lang_Object(pEnv, pResultSet),
      m_aLog(rConnection.log(), JdbcObjectLog::ResultSet), m_xConnection(&rConnection),
      m_xStatement(xStatement)
{
}

java_sql_ResultSet::~java_sql_ResultSet() = default;

// The lookup is made on the interface, not on the driver's own class. A method ID taken from an
// interface works for every object that implements it, so one static ID can serve the results of
// different drivers.
jclass java_sql_ResultSet::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/ResultSet");
}

// Reads of the current row keep the values the row reader holds; every other call may move or
// change the row, so it drops them.
#define JDBC_RESULTSET_READ                                                                        \
    osl::MutexGuard aGuard(m_aMutex);                                                              \
    RowLockGuard aRowGuard(m_aRowLock);                                                            \
    checkOpen();                                                                                   \
    m_nLastNull = -1;                                                                              \
    static jmethodID s_n = nullptr
// For calls that need the Java cursor on the caller's row. The macros declare the guards and s_n
// in the function that uses them, so each function has its own method ID and holds the locks to
// its end. The mutex comes before the row lock, and code that takes both must keep that order to
// avoid a deadlock; next and the quick getter paths take the row lock alone.
#define JDBC_RESULTSET_GUARD                                                                       \
    JDBC_RESULTSET_READ;                                                                           \
    syncRows()
// A getter the blocks cannot answer: the driver reads the row the caller is on.
#define JDBC_RESULTSET_DIRECT                                                                      \
    JDBC_RESULTSET_READ;                                                                           \
    m_aRows.noteDirectGetter();                                                                    \
    syncRows()

// Brings the Java cursor back to the row the caller believes to be current, if reading ahead has
// moved it. With the caller on row 3 and the cursor on row 50, sync answers 3 and absolute(3)
// follows. Without this, the driver would read or change row 50. The row lock must be held.
void java_sql_ResultSet::syncRows()
{
    if (std::optional<sal_Int32> nRow = m_aRows.sync())
    {
        // The cursor read ahead: back to the caller's row (a scrolling result).
        static jmethodID s_n = nullptr;
        callBooleanMethodWithIntArg("absolute", s_n, *nRow);
    }
}

// Looks for the value among those the reader holds and returns its index for text, bits or isNull.
// A negative index means it is not held; the cursor has then been put back already, so the caller
// can ask the driver at once. In that case m_nLastNull stays at the -1 that JDBC_RESULTSET_READ
// set, which sends wasNull to Java.
int java_sql_ResultSet::heldValue(sal_Int32 nColumn, GetterKind eKind)
{
    const int n = m_aRows.find(nColumn, eKind);
    if (n >= 0)
        m_nLastNull = m_aRows.isNull(n) ? 1 : 0;
    else
        syncRows();
    return n;
}

bool java_sql_ResultSet::next()
{
    // Under the row lock alone: it guards the reader, and every other call that reaches the
    // Java result set holds it too, so the moves need not take the mutex as well (one row a
    // call on a forward-only result). Closing marks the result set under it before the Java
    // object goes.
    RowLockGuard aRowGuard(m_aRowLock);
    // m_bClosed is set under this same row lock, so once this check passes the Java object cannot
    // be released before the call ends.
    connectivity::checkDisposed(m_bClosed);
    m_nLastNull = -1;
    // Moves within the rows already held, without a call into Java.
    if (m_aRows.advance())
        return true;
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    if (JNIEnv* pEnv = aScope.env(); pEnv && m_pObject)
    {
        // An empty optional means the reader did not make the move itself; the plain call to
        // Java's next at the end then does it.
        if (std::optional<bool> b = m_aRows.next(pEnv, m_pObject))
        {
            // The reader can leave a Java exception behind along with its answer. It has to be
            // raised before the answer is returned, or the caller would take a failed read for a
            // row or for the end of the result.
            if (m_aRows.leftError())
                raiseException(pEnv);
            return *b;
        }
    }
    return callBooleanMethod("next", s_n);
}
// While the reader is ahead, the caller stands on a row that came from its block. The answer is
// then known to be false, and the held rows need not be given up for it.
bool java_sql_ResultSet::isBeforeFirst()
{
    JDBC_RESULTSET_READ;
    if (m_aRows.ahead())
        return false;
    syncRows();
    return callBooleanMethod("isBeforeFirst", s_n);
}
bool java_sql_ResultSet::isAfterLast()
{
    JDBC_RESULTSET_READ;
    if (m_aRows.ahead())
        return false;
    syncRows();
    return callBooleanMethod("isAfterLast", s_n);
}
// Rows count from 1, so while the reader is ahead its own row number settles the question.
bool java_sql_ResultSet::isFirst()
{
    JDBC_RESULTSET_READ;
    if (m_aRows.ahead())
        return m_aRows.rowNumber() == 1;
    syncRows();
    return callBooleanMethod("isFirst", s_n);
}
// The held rows give no answer here, so the driver is asked, with its cursor first put back on the
// caller's row.
bool java_sql_ResultSet::isLast()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("isLast", s_n);
}
void java_sql_ResultSet::beforeFirst()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("beforeFirst", s_n);
}
void java_sql_ResultSet::afterLast()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("afterLast", s_n);
}
bool java_sql_ResultSet::first()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("first", s_n);
}
bool java_sql_ResultSet::last()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("last", s_n);
}
// While the reader is ahead, Java's getRow would give the cursor's row and not the caller's, so
// the reader's own count is returned.
sal_Int32 java_sql_ResultSet::getRow()
{
    JDBC_RESULTSET_READ;
    if (m_aRows.ahead())
        return m_aRows.rowNumber();
    syncRows();
    return callIntMethod("getRow", s_n);
}
bool java_sql_ResultSet::absolute(sal_Int32 row)
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethodWithIntArg("absolute", s_n, row);
}
// Java counts from its own cursor, so the sync must come first. With the caller on row 3 and the
// cursor read ahead to 50, relative(2) has to end on row 5, not 52. previous depends on the sync
// in the same way.
bool java_sql_ResultSet::relative(sal_Int32 rows)
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethodWithIntArg("relative", s_n, rows);
}
bool java_sql_ResultSet::previous()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("previous", s_n);
}
void java_sql_ResultSet::refreshRow()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("refreshRow", s_n);
}
// This and the next two ask about the current row, so the Java cursor must stand on the caller's
// row before the question is put.
bool java_sql_ResultSet::rowUpdated()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("rowUpdated", s_n);
}
bool java_sql_ResultSet::rowInserted()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("rowInserted", s_n);
}
bool java_sql_ResultSet::rowDeleted()
{
    JDBC_RESULTSET_GUARD;
    return callBooleanMethod("rowDeleted", s_n);
}

// No row lock is needed: m_xStatement is cleared in disposing under the mutex held here, and Java
// is not called.
orv::Reference<orv::XInterface> java_sql_ResultSet::getStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_xStatement;
}

// m_nLastNull has three states: 1 for a held value that was null, 0 for one that was not, and -1
// when the last read did not come from the held rows. With -1, Java's own wasNull answers for the
// driver's last read.
bool java_sql_ResultSet::wasNull()
{
    {
        // This does not wait: if another thread has the row lock, the full path below takes both
        // locks in the usual order.
        RowLockTry aTry(m_aRowLock);
        if (aTry.owns() && !m_bClosed && m_nLastNull >= 0)
            return m_nLastNull == 1;
    }
    osl::MutexGuard aGuard(m_aMutex);
    RowLockGuard aRowGuard(m_aRowLock);
    checkOpen();
    // Tested again because the quick path may have failed just for want of the lock, with the
    // answer already known.
    if (m_nLastNull >= 0)
        return m_nLastNull == 1;
    static jmethodID s_n = nullptr;
    return callBooleanMethod("wasNull", s_n);
}
namespace
{
// True means no more than that the text may have an exponent: "Peter" passes as well as "1E-8".
// The callers therefore check the column's type before they rewrite the text.
bool hasExponent(const rtl::OUString& rText)
{
    // One pass for both cases ('E' | 0x20 is 'e', and no other code unit is): every text of a
    // column not known to be no decimal is looked through.
    const sal_Unicode* p = rText.getStr();
    for (sal_Int32 i = 0, n = rText.getLength(); i < n; ++i)
        if ((p[i] | 0x20) == u'e')
            return true;
    return false;
}
} // namespace

// Takes the short way, under the row lock alone, unless the type of the column must first be asked
// of Java. A held "1E-8" in a known decimal column becomes "0.00000001", while "Peter" in a known
// text column returns as it is. In a column not known yet, "12.5" returns at once, and "1E-8" goes
// on to the full path.
rtl::OUString java_sql_ResultSet::getString(sal_Int32 columnIndex)
{
    // A driver may write a decimal with an exponent ("1E-8"): a person reads its digits. A
    // column not known yet to be no decimal is asked of the driver on the full path.
    {
        RowLockTry aTry(m_aRowLock);
        const int n =
            aTry.owns() && !m_bClosed ? m_aRows.find(columnIndex, GetterKind::String) : -1;
        if (n >= 0)
        {
            rtl::OUString aText = m_aRows.text(n);
            const int nDecimal = knownDecimalColumn(columnIndex);
            const bool bExponent = nDecimal != 0 && hasExponent(aText);
            // Stops here if the column's type is known, or if it does not matter because the text
            // has no 'e'.
            if (nDecimal >= 0 || !bExponent)
            {
                // Set just when this path gives the answer; otherwise heldValue sets it on the
                // full path.
                m_nLastNull = m_aRows.isNull(n) ? 1 : 0;
                if (bExponent)
                    return plainDecimalText(aText);
                return aText;
            }
        }
    }
    JDBC_RESULTSET_READ;
    const int n = heldValue(columnIndex, GetterKind::String);
    rtl::OUString aText =
        n >= 0 ? m_aRows.text(n) : callStringMethodWithIntArg("getString", s_n, columnIndex);
    // Tests the cheap conditions first, so the metadata is asked for just when a possible exponent
    // meets a column of unknown type.
    if (knownDecimalColumn(columnIndex) == 0 || !hasExponent(aText))
        return aText;
    return isDecimalColumn(columnIndex) ? plainDecimalText(aText) : aText;
}

// Reads the cache without calling Java: 1 for a decimal column, 0 for another type, -1 for not
// asked yet. Column numbers start at 1 and index the vector directly, so slot 0 stands unused. A
// number below 1 gives 0, which keeps getString from looking up metadata for it.
int java_sql_ResultSet::knownDecimalColumn(sal_Int32 nColumn) const
{
    if (nColumn < 1)
        return 0;
    return std::size_t(nColumn) < m_aDecimalColumns.size() ? m_aDecimalColumns[size_t(nColumn)]
                                                           : -1;
}

// Asks for the column's type on first use and keeps the answer for the life of the result set.
// getString calls it with both locks held; the vector may be resized here, and the quick path
// reads it under the row lock.
bool java_sql_ResultSet::isDecimalColumn(sal_Int32 nColumn)
{
    if (nColumn < 1)
        return false;
    // New slots start as -1, "not asked". Column 5 on an empty vector makes six slots, 0 to 5, so
    // columns 1 to 4 can be filled in later.
    if (size_t(nColumn) >= m_aDecimalColumns.size())
        m_aDecimalColumns.resize(size_t(nColumn) + 1, -1);
    if (m_aDecimalColumns[size_t(nColumn)] < 0)
    {
        // The types do not depend on the row: the cursor may stay where the reader left it.
        static jmethodID s_n = nullptr;
        JavaThreadScope aScope;
        JavaLocalRef<jobject> aMeta(
            aScope.env(),
            callObjectMethod(aScope.env(), "getMetaData", "()Ljava/sql/ResultSetMetaData;", s_n));
        // Stays 0 if Java gives no metadata; the column is then recorded as not decimal and is not
        // asked about again.
        sal_Int32 nType = 0;
        if (aMeta.is())
        {
            rtl::Reference<java_sql_ResultSetMetaData> xMeta(
                new java_sql_ResultSetMetaData(aScope.env(), aMeta.get(), *m_xConnection));
            nType = xMeta->getColumnType(nColumn);
        }
        m_aDecimalColumns[size_t(nColumn)] =
            nType == qdbc::DataType::DECIMAL || nType == qdbc::DataType::NUMERIC ? 1 : 0;
    }
    return m_aDecimalColumns[size_t(nColumn)] == 1;
}
// The pattern of the numeric getters: first quickHeld, then the held value again under both locks,
// and last the driver. Whole numbers and booleans are held as bits that each getter turns into its
// own type; here anything but zero is true.
bool java_sql_ResultSet::getBoolean(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Boolean,
                           [&](int n) { return m_aRows.bits(n) != 0; }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Boolean); n >= 0)
        return m_aRows.bits(n) != 0;
    return callBooleanMethodWithIntArg("getBoolean", s_n, columnIndex);
}
// Keeps the low 8 bits, read as signed: a low byte of 0xFF gives -1. The reader is asked for the
// value by kind, so what it holds under Byte is meant for this cast. getShort and getInt do the
// same with 16 and 32 bits.
sal_Int8 java_sql_ResultSet::getByte(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Byte,
                           [&](int n) { return sal_Int8(m_aRows.bits(n)); }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Byte); n >= 0)
        return sal_Int8(m_aRows.bits(n));
    return callByteMethodWithIntArg("getByte", s_n, columnIndex);
}
sal_Int16 java_sql_ResultSet::getShort(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Short,
                           [&](int n) { return sal_Int16(m_aRows.bits(n)); }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Short); n >= 0)
        return sal_Int16(m_aRows.bits(n));
    return callShortMethodWithIntArg("getShort", s_n, columnIndex);
}
sal_Int32 java_sql_ResultSet::getInt(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Int,
                           [&](int n) { return sal_Int32(m_aRows.bits(n)); }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Int); n >= 0)
        return sal_Int32(m_aRows.bits(n));
    return callIntMethodWithIntArg("getInt", s_n, columnIndex);
}
// Uses the bits at their full 64-bit width, so nothing is cut off.
sal_Int64 java_sql_ResultSet::getLong(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Long,
                           [&](int n) { return sal_Int64(m_aRows.bits(n)); }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Long); n >= 0)
        return sal_Int64(m_aRows.bits(n));
    return callLongMethodWithIntArg("getLong", s_n, columnIndex);
}
// Floats are held as the bit pattern of a double, so the bits must be reinterpreted first and
// narrowed afterwards. A plain numeric cast would turn a held 1.0, whose pattern is
// 0x3FF0000000000000, into about 4.6e18.
float java_sql_ResultSet::getFloat(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Float,
                           [&](int n) { return float(std::bit_cast<double>(m_aRows.bits(n))); }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Float); n >= 0)
        return float(std::bit_cast<double>(m_aRows.bits(n)));
    return callFloatMethodWithIntArg("getFloat", s_n, columnIndex);
}
// The held bits are the double itself, so no rounding takes place.
double java_sql_ResultSet::getDouble(sal_Int32 columnIndex)
{
    if (auto v = quickHeld(columnIndex, GetterKind::Double,
                           [&](int n) { return std::bit_cast<double>(m_aRows.bits(n)); }))
        return *v;
    JDBC_RESULTSET_READ;
    if (const int n = heldValue(columnIndex, GetterKind::Double); n >= 0)
        return std::bit_cast<double>(m_aRows.bits(n));
    return callDoubleMethodWithIntArg("getDouble", s_n, columnIndex);
}

// The blocks do not answer byte arrays, so the driver is asked on the caller's row. m_nLastNull
// stays -1, and a wasNull that follows goes to Java as well.
orv::Sequence<sal_Int8> java_sql_ResultSet::getBytes(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    JavaLocalRef<jbyteArray> aBytes(pEnv, static_cast<jbyteArray>(callObjectMethodWithIntArg(
                                              pEnv, "getBytes", "(I)[B", s_n, columnIndex)));
    // release hands the local reference on to the helper, so that aBytes does not free it too.
    return fromJavaBytes(pEnv, aBytes.release());
}

// Calls a getter that returns a Java object and gives back that object's text, for the date and
// time getters to parse. The caller must hold the locks and have synced the cursor. rId is the
// caller's own static, so getDate, getTime and getTimestamp each keep their own method ID. An SQL
// NULL gives an empty text.
rtl::OUString java_sql_ResultSet::objectText(sal_Int32 nColumn, const char* pName,
                                             const char* pSignature, jmethodID& rId)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    JavaLocalRef<jobject> aValue(pEnv,
                                 callObjectMethodWithIntArg(pEnv, pName, pSignature, rId, nColumn));
    if (!aValue.is())
        return rtl::OUString();
    return java_lang_Object(pEnv, aValue.get()).toString();
}

// The value travels as text in the form java.sql.Date writes, yyyy-mm-dd. A null column comes as
// an empty text, so a caller has to ask wasNull to tell it apart.
util::Date java_sql_ResultSet::getDate(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    return dateFromJavaText(objectText(columnIndex, "getDate", "(I)Ljava/sql/Date;", s_n));
}
util::Time java_sql_ResultSet::getTime(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    return timeFromJavaText(objectText(columnIndex, "getTime", "(I)Ljava/sql/Time;", s_n));
}
util::DateTime java_sql_ResultSet::getTimestamp(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    return dateTimeFromJavaText(
        objectText(columnIndex, "getTimestamp", "(I)Ljava/sql/Timestamp;", s_n));
}

// An SQL NULL gives a null reference, not an empty stream. JDBC may close such a stream at the
// next getter call or move, so it should be read before going on.
orv::Reference<io::XInputStream> java_sql_ResultSet::getBinaryStream(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), callObjectMethodWithIntArg(aScope.env(), "getBinaryStream",
                                                 "(I)Ljava/io/InputStream;", s_n, columnIndex));
    if (!aValue.is())
        return nullptr;
    return new java_io_InputStream(aScope.env(), aValue.get());
}
// Java hands over a Reader, which delivers characters; java_io_Reader wraps it so that callers
// still get an XInputStream.
orv::Reference<io::XInputStream> java_sql_ResultSet::getCharacterStream(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), callObjectMethodWithIntArg(aScope.env(), "getCharacterStream",
                                                 "(I)Ljava/io/Reader;", s_n, columnIndex));
    if (!aValue.is())
        return nullptr;
    return new java_io_Reader(aScope.env(), aValue.get());
}

// The map of type names is not used: the type of the result follows from the Java class of the
// object the driver returns.
orv::Any java_sql_ResultSet::getObject(sal_Int32 columnIndex,
                                       const orv::Reference<container::XNameAccess>&)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    JavaLocalRef<jobject> aValue(
        pEnv,
        callObjectMethodWithIntArg(pEnv, "getObject", "(I)Ljava/lang/Object;", s_n, columnIndex));
    orv::Any aResult = anyFromJavaObject(pEnv, aValue.get());
    // anyFromJavaObject makes JNI calls without checking them, so an error from the conversion
    // shows up here, before its result is handed out.
    raiseException(pEnv);
    return aResult;
}

orv::Reference<qdbc::XRef> java_sql_ResultSet::getRef(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(),
        callObjectMethodWithIntArg(aScope.env(), "getRef", "(I)Ljava/sql/Ref;", s_n, columnIndex));
    if (!aValue.is())
        return nullptr;
    return new java_sql_Ref(aScope.env(), aValue.get());
}
orv::Reference<qdbc::XBlob> java_sql_ResultSet::getBlob(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(), callObjectMethodWithIntArg(aScope.env(), "getBlob",
                                                                          "(I)Ljava/sql/Blob;", s_n,
                                                                          columnIndex));
    if (!aValue.is())
        return nullptr;
    return new java_sql_Blob(aScope.env(), aValue.get());
}
orv::Reference<qdbc::XClob> java_sql_ResultSet::getClob(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(), callObjectMethodWithIntArg(aScope.env(), "getClob",
                                                                          "(I)Ljava/sql/Clob;", s_n,
                                                                          columnIndex));
    if (!aValue.is())
        return nullptr;
    return new java_sql_Clob(aScope.env(), aValue.get());
}
orv::Reference<qdbc::XArray> java_sql_ResultSet::getArray(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_DIRECT;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(), callObjectMethodWithIntArg(aScope.env(), "getArray",
                                                                          "(I)Ljava/sql/Array;",
                                                                          s_n, columnIndex));
    if (!aValue.is())
        return nullptr;
    // The array wrapper also gets the connection, unlike the Ref, Blob and Clob wrappers above.
    return new java_sql_Array(aScope.env(), aValue.get(), *m_xConnection);
}

// The common end of the updates that take one value. It does the work of JDBC_RESULTSET_GUARD by
// hand, because the method ID belongs to the caller's static. An object in aValue.l must stay
// alive until this returns, so callers keep its local reference in their own scope. Java changes
// the row in memory; updateRow or insertRow then writes it to the database.
void java_sql_ResultSet::update(sal_Int32 nColumn, const char* pName, const char* pSignature,
                                jmethodID& rId, jvalue aValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    RowLockGuard aRowGuard(m_aRowLock);
    checkOpen();
    // Without this the change would land on the row that reading ahead has reached.
    syncRows();
    callVoidMethodWithIndexAndValue(pName, pSignature, rId, nColumn, aValue);
}

// Java's updateNull takes just the column number, so it cannot go through update, which passes an
// index and a value.
void java_sql_ResultSet::updateNull(sal_Int32 columnIndex)
{
    JDBC_RESULTSET_GUARD;
    callVoidMethodWithIntArg("updateNull", s_n, columnIndex);
}

// NAME is both the C++ method and, as text, the Java method, so the two must be spelled alike.
// FIELD must be the jvalue member that fits the second letter of SIGNATURE: "(IS)V" takes an int
// index and a short, hence s. With the wrong member, Java would read bytes that were not set.
#define JDBC_RESULTSET_UPDATE(NAME, TYPE, SIGNATURE, FIELD)                                        \
    void java_sql_ResultSet::NAME(sal_Int32 columnIndex, TYPE x)                                   \
    {                                                                                              \
        static jmethodID s_n = nullptr;                                                            \
        jvalue v;                                                                                  \
        v.FIELD = x;                                                                               \
        update(columnIndex, #NAME, SIGNATURE, s_n, v);                                             \
    }

JDBC_RESULTSET_UPDATE(updateBoolean, bool, "(IZ)V", z)
JDBC_RESULTSET_UPDATE(updateByte, sal_Int8, "(IB)V", b)
JDBC_RESULTSET_UPDATE(updateShort, sal_Int16, "(IS)V", s)
JDBC_RESULTSET_UPDATE(updateInt, sal_Int32, "(II)V", i)
JDBC_RESULTSET_UPDATE(updateLong, sal_Int64, "(IJ)V", j)
JDBC_RESULTSET_UPDATE(updateFloat, float, "(IF)V", f)
JDBC_RESULTSET_UPDATE(updateDouble, double, "(ID)V", d)

#undef JDBC_RESULTSET_UPDATE

void java_sql_ResultSet::updateString(sal_Int32 columnIndex, const rtl::OUString& x)
{
    static jmethodID s_n = nullptr;
    // Declared before aText, so that it is destroyed after it: the local reference is freed while
    // the thread's scope still stands. The other updates and getters declare them in the same
    // order.
    JavaThreadScope aScope;
    JavaLocalRef<jstring> aText(aScope.env(), toJavaString(aScope.env(), x));
    jvalue v;
    v.l = aText.get();
    update(columnIndex, "updateString", "(ILjava/lang/String;)V", s_n, v);
}

// The Java array is built before update takes the locks, so copying a large value does not hold up
// other threads.
void java_sql_ResultSet::updateBytes(sal_Int32 columnIndex, const orv::Sequence<sal_Int8>& x)
{
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return;
    JavaLocalRef<jbyteArray> aBytes(pEnv, toJavaBytes(pEnv, x));
    // Making the array can fail, for example for lack of Java memory; the error is raised before
    // the row is touched.
    raiseException(pEnv);
    jvalue v;
    v.l = aBytes.get();
    update(columnIndex, "updateBytes", "(I[B)V", s_n, v);
}

// Goes by text: the date is written in Java's form and parsed by java.sql.Date.valueOf. A text
// that valueOf refuses raises an exception inside javaValueOf, before update is reached.
// updateTime and updateTimestamp work in the same way with their own classes.
void java_sql_ResultSet::updateDate(sal_Int32 columnIndex, const util::Date& x)
{
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(),
                                 javaValueOf(aScope.env(), "java/sql/Date", dateToJavaText(x),
                                             static_cast<qdbc::XResultSet*>(this)));
    jvalue v;
    v.l = aValue.get();
    update(columnIndex, "updateDate", "(ILjava/sql/Date;)V", s_n, v);
}

void java_sql_ResultSet::updateTime(sal_Int32 columnIndex, const util::Time& x)
{
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(),
                                 javaValueOf(aScope.env(), "java/sql/Time", timeToJavaText(x),
                                             static_cast<qdbc::XResultSet*>(this)));
    jvalue v;
    v.l = aValue.get();
    update(columnIndex, "updateTime", "(ILjava/sql/Time;)V", s_n, v);
}

void java_sql_ResultSet::updateTimestamp(sal_Int32 columnIndex, const util::DateTime& x)
{
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(), javaValueOf(aScope.env(), "java/sql/Timestamp",
                                                           dateTimeToJavaText(x),
                                                           static_cast<qdbc::XResultSet*>(this)));
    jvalue v;
    v.l = aValue.get();
    update(columnIndex, "updateTimestamp", "(ILjava/sql/Timestamp;)V", s_n, v);
}

// Calls Java directly, because the method takes a length besides the index and the stream, which
// update has no place for.
void java_sql_ResultSet::updateBinaryStream(sal_Int32 columnIndex,
                                            const orv::Reference<io::XInputStream>& x,
                                            sal_Int32 length)
{
    JDBC_RESULTSET_GUARD;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "updateBinaryStream", "(ILjava/io/InputStream;I)V", s_n))
        return;
    // The last argument separates bytes from characters: false here for a java.io.InputStream,
    // true in updateCharacterStream for a java.io.Reader. It must fit the signature looked up
    // above.
    JavaStreamArgument aArgument = javaStreamArgument(pEnv, x, length, false);
    // Takes hold of the stream before the error check, so the local reference is freed even if
    // raising the error leaves the method.
    JavaLocalRef<jobject> aStream(pEnv, aArgument.pStream);
    raiseException(pEnv);
    // The length passed on is the one that came back with the stream, not the caller's parameter.
    pEnv->CallVoidMethod(m_pObject, s_n, jint(columnIndex), aStream.get(), aArgument.nLength);
    raiseException(pEnv);
}

void java_sql_ResultSet::updateCharacterStream(sal_Int32 columnIndex,
                                               const orv::Reference<io::XInputStream>& x,
                                               sal_Int32 length)
{
    JDBC_RESULTSET_GUARD;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "updateCharacterStream", "(ILjava/io/Reader;I)V", s_n))
        return;
    // With true the helper makes a Reader, as this signature requires. The rest runs as in
    // updateBinaryStream.
    JavaStreamArgument aArgument = javaStreamArgument(pEnv, x, length, true);
    JavaLocalRef<jobject> aStream(pEnv, aArgument.pStream);
    raiseException(pEnv);
    pEnv->CallVoidMethod(m_pObject, s_n, jint(columnIndex), aStream.get(), aArgument.nLength);
    raiseException(pEnv);
}

// placeAny passes the content of the Any to the lambda as a C++ type, and the matching update
// method is called. No lock is taken here, as each of those methods takes its own.
void java_sql_ResultSet::updateObject(sal_Int32 columnIndex, const orv::Any& x)
{
    bool bPlaced = placeAny(x,
                            [&](const auto& v)
                            {
                                using T = std::decay_t<decltype(v)>;
                                // if constexpr drops the branches that do not fit, so each type
                                // compiles with its own call alone. An empty value arrives as
                                // monostate and sets the column to null. The last else takes
                                // whatever type is not named, which is meant for bytes; a type
                                // added to placeAny needs its own branch before it.
                                if constexpr (std::is_same_v<T, std::monostate>)
                                    updateNull(columnIndex);
                                else if constexpr (std::is_same_v<T, bool>)
                                    updateBoolean(columnIndex, v);
                                else if constexpr (std::is_same_v<T, rtl::OUString>)
                                    updateString(columnIndex, v);
                                else if constexpr (std::is_same_v<T, sal_Int32>)
                                    updateInt(columnIndex, v);
                                else if constexpr (std::is_same_v<T, sal_Int64>)
                                    updateLong(columnIndex, v);
                                else if constexpr (std::is_same_v<T, double>)
                                    updateDouble(columnIndex, v);
                                else if constexpr (std::is_same_v<T, util::DateTime>)
                                    updateTimestamp(columnIndex, v);
                                else if constexpr (std::is_same_v<T, util::Date>)
                                    updateDate(columnIndex, v);
                                else if constexpr (std::is_same_v<T, util::Time>)
                                    updateTime(columnIndex, v);
                                else
                                    updateBytes(columnIndex, v);
                            });
    // The Any held a type that placeAny has no form for. The error names the column by its number,
    // put in place of $position$.
    if (!bPlaced)
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(aResources.getResourceStringWithSubstitution(
                                              ResourceId::STR_COLUMN_NOT_UPDATEABLE, "$position$",
                                              rtl::OUString::number(columnIndex)),
                                          static_cast<qdbc::XResultSet*>(this));
    }
}

// The scale is ignored: the value is stored as updateObject would store it, with no rounding here.
void java_sql_ResultSet::updateNumericObject(sal_Int32 columnIndex, const orv::Any& x, sal_Int32)
{
    updateObject(columnIndex, x);
}

// Writes the insert row to the database. The order is moveToInsertRow, then the column updates,
// then this, and moveToCurrentRow to go back.
void java_sql_ResultSet::insertRow()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("insertRow", s_n);
}
// Column updates stay in the row in memory until this call; cancelRowUpdates can drop them before
// it, but not after.
void java_sql_ResultSet::updateRow()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("updateRow", s_n);
}
void java_sql_ResultSet::deleteRow()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("deleteRow", s_n);
}
void java_sql_ResultSet::cancelRowUpdates()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("cancelRowUpdates", s_n);
}
void java_sql_ResultSet::moveToInsertRow()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("moveToInsertRow", s_n);
}
void java_sql_ResultSet::moveToCurrentRow()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("moveToCurrentRow", s_n);
}

// Does without the macros, so the reader keeps its rows and m_nLastNull is left alone: a wasNull
// after this still speaks of the last value read.
sal_Int32 java_sql_ResultSet::findColumn(const rtl::OUString& columnName)
{
    // The names do not depend on the row; the row lock keeps next's calls into Java apart.
    osl::MutexGuard aGuard(m_aMutex);
    RowLockGuard aRowGuard(m_aRowLock);
    checkOpen();
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    // Columns count from 1, so the 0 given here when Java or the method cannot be had names no
    // column.
    if (!pEnv || !method(pEnv, "findColumn", "(Ljava/lang/String;)I", s_n))
        return 0;
    JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, columnName));
    jint n = pEnv->CallIntMethod(m_pObject, s_n, aName.get());
    raiseException(pEnv);
    return n;
}

// Goes through dispose, so the Java result set is closed in one place, disposing.
void java_sql_ResultSet::close()
{
    dispose();
}

// Syncs first, and so may give up the rows held; isDecimalColumn asks for the same metadata
// without that. A new wrapper is made on each call.
orv::Reference<qdbc::XResultSetMetaData> java_sql_ResultSet::getMetaData()
{
    JDBC_RESULTSET_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aMeta(
        aScope.env(),
        callObjectMethod(aScope.env(), "getMetaData", "()Ljava/sql/ResultSetMetaData;", s_n));
    if (!aMeta.is())
        return nullptr;
    return new java_sql_ResultSetMetaData(aScope.env(), aMeta.get(), *m_xConnection);
}

orv::Any java_sql_ResultSet::getWarnings()
{
    JDBC_RESULTSET_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aWarning(aScope.env(), callObjectMethod(aScope.env(), "getWarnings",
                                                                  "()Ljava/sql/SQLWarning;", s_n));
    return warningAny(aScope.env(), aWarning.get(), static_cast<qdbc::XResultSet*>(this));
}

void java_sql_ResultSet::clearWarnings()
{
    JDBC_RESULTSET_GUARD;
    callVoidMethod("clearWarnings", s_n);
}

rtl::OUString java_sql_ResultSet::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.comp.qdbc.JDBCResultSet");
}

bool java_sql_ResultSet::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> java_sql_ResultSet::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.ResultSet")};
}

// The order matters: first the flag is set under the row lock, then the Java result set is closed
// and its reference released, and last the rows and the statement are let go. The mutex is held
// throughout.
void java_sql_ResultSet::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    {
        // The getters that take the row lock alone answer nothing from now on.
        RowLockGuard aRowGuard(m_aRowLock);
        // Setting it waits for a next or a quick getter that is still running, as these hold the
        // row lock. Calls that come later see the flag and do not reach the Java object, so the
        // row lock need not be held for the rest.
        m_bClosed = true;
    }
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (pEnv && m_pObject)
    {
        static jmethodID s_n = nullptr;
        if (!s_n)
            s_n = pEnv->GetMethodID(classRef(), "close", "()V");
        if (s_n)
            pEnv->CallVoidMethod(m_pObject, s_n);
        // The answer is not used: a failing close in Java must not stop the release of what
        // follows.
        isJavaExceptionPending(pEnv, true);
        releaseObject(pEnv);
    }
    // Stands outside the test above, so the rows are let go even when there is no Java
    // environment.
    m_aRows.release();
    m_xStatement.clear();
    java_sql_ResultSet_BASE::disposing();
}

#undef JDBC_RESULTSET_GUARD
#undef JDBC_RESULTSET_READ
#undef JDBC_RESULTSET_DIRECT

// Result set metadata

java_sql_ResultSetMetaData::java_sql_ResultSetMetaData(JNIEnv* pEnv, jobject pMetaData,
                                                       java_sql_Connection& rConnection)
    : java_lang_Object(pEnv, pMetaData), m_xConnection(&rConnection)
{
}

jclass java_sql_ResultSetMetaData::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/ResultSetMetaData");
}

// A negative m_nColumnCount means "not asked yet". If the call throws, nothing is stored and the
// next call asks again.
sal_Int32 java_sql_ResultSetMetaData::getColumnCount()
{
    // Asked once: the column count of a result never changes.
    if (m_nColumnCount < 0)
    {
        static jmethodID s_n = nullptr;
        m_nColumnCount = callIntMethod("getColumnCount", s_n);
    }
    return m_nColumnCount;
}

// NAME becomes both the C++ method and the name looked up in Java, so it must match
// java.sql.ResultSetMetaData letter for letter. Each generated method has its own static ID.
// Columns count from 1, and the number goes to Java unchecked.
#define JDBC_META_BOOL(NAME)                                                                       \
    bool java_sql_ResultSetMetaData::NAME(sal_Int32 column)                                        \
    {                                                                                              \
        static jmethodID s_n = nullptr;                                                            \
        return callBooleanMethodWithIntArg(#NAME, s_n, column);                                    \
    }
// Java's numbers are passed on unchanged. isDecimalColumn relies on this when it compares
// getColumnType with the DataType constants.
#define JDBC_META_INT(NAME)                                                                        \
    sal_Int32 java_sql_ResultSetMetaData::NAME(sal_Int32 column)                                   \
    {                                                                                              \
        static jmethodID s_n = nullptr;                                                            \
        return callIntMethodWithIntArg(#NAME, s_n, column);                                        \
    }
#define JDBC_META_STRING(NAME)                                                                     \
    rtl::OUString java_sql_ResultSetMetaData::NAME(sal_Int32 column)                               \
    {                                                                                              \
        static jmethodID s_n = nullptr;                                                            \
        return callStringMethodWithIntArg(#NAME, s_n, column);                                     \
    }

JDBC_META_BOOL(isAutoIncrement)
JDBC_META_BOOL(isCaseSensitive)
JDBC_META_BOOL(isSearchable)

bool java_sql_ResultSetMetaData::isCurrency(sal_Int32 column)
{
    // Drivers that call money columns currency make forms show a currency symbol; a data
    // source may say to ignore it.
    if (m_xConnection->ignoresCurrency())
        return false;
    static jmethodID s_n = nullptr;
    return callBooleanMethodWithIntArg("isCurrency", s_n, column);
}
// This is a number and not a boolean because JDBC knows three answers: 0 for no nulls, 1 for
// nullable and 2 for unknown.
JDBC_META_INT(isNullable)
JDBC_META_BOOL(isSigned)
JDBC_META_INT(getColumnDisplaySize)
JDBC_META_STRING(getColumnLabel)
JDBC_META_STRING(getColumnName)
JDBC_META_STRING(getSchemaName)
JDBC_META_INT(getPrecision)
JDBC_META_INT(getScale)
JDBC_META_STRING(getTableName)
JDBC_META_STRING(getCatalogName)
JDBC_META_INT(getColumnType)
JDBC_META_STRING(getColumnTypeName)
JDBC_META_BOOL(isReadOnly)
JDBC_META_BOOL(isWritable)
JDBC_META_BOOL(isDefinitelyWritable)
JDBC_META_STRING(getColumnClassName)

#undef JDBC_META_BOOL
#undef JDBC_META_INT
#undef JDBC_META_STRING

rtl::OUString java_sql_ResultSetMetaData::getColumnServiceName(sal_Int32 column)
{
    // The service name is the Java class name the driver reports for the column's values, such as
    // java.lang.String.
    return getColumnClassName(column);
}

} // namespace connectivity
