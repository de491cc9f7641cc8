// The predicate compiler: walks the parse tree and appends operands and operators in postfix
// order, resolving columns, numbering parameters and converting literal bounds.
#include <file/fcomp.hxx>

#include <file/fanalyzer.hxx>
#include <file/fcodefunctions.hxx>

#include "interpretererrors.hxx"

#include <dbcommon/dbconversion.hxx>
#include <dbcommon/sqlnode.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>

namespace connectivity::file
{

namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;
namespace qdbc = ::com::tav::quor::qdbc;
using R = OSQLParseNode;
using ::dbtools::DBTypeConversion;

namespace
{

// The data type codes, shared with the other files of the interpreter.
using namespace ::com::tav::quor::qdbc::DataType;

bool isLiteral(const OSQLParseNode* pNode)
{
    switch (pNode->getNodeType())
    {
    case SQL_NODE_STRING:
    case SQL_NODE_INTNUM:
    case SQL_NODE_APPROXNUM:
        return true;
    default:
        return pNode->isToken(SQL_TOKEN_TRUE) || pNode->isToken(SQL_TOKEN_FALSE) ||
               pNode->isToken(SQL_TOKEN_NULL);
    }
}

// "+" or "-" before a number.
bool isSignedNumber(const OSQLParseNode* pNode)
{
    if (!SQL_ISRULE(pNode, factor) || pNode->count() != 2)
        return false;
    const OSQLParseNode* pSign = pNode->getChild(0);
    SQLNodeType eType = pNode->getChild(1)->getNodeType();
    return (SQL_ISPUNCTUATION(pSign, "+") || SQL_ISPUNCTUATION(pSign, "-")) &&
           (eType == SQL_NODE_INTNUM || eType == SQL_NODE_APPROXNUM);
}

bool isEscape(const OSQLParseNode* pNode)
{
    return SQL_ISRULE(pNode, set_fct_spec) && SQL_ISPUNCTUATION(pNode->getChild(0), "{");
}

// A bound of BETWEEN that is converted at compile time or bound later.
bool isBetweenBound(const OSQLParseNode* pNode)
{
    return isLiteral(pNode) || isSignedNumber(pNode) || SQL_ISRULE(pNode, parameter) ||
           isEscape(pNode);
}

// Converts a literal operand once to the type of the value it is compared with.
void convertConstant(OOperand* pConst, sal_Int32 eType)
{
    ORowSetValue aValue = pConst->getValue();
    switch (eType)
    {
    case CHAR:
    case VARCHAR:
    case LONGVARCHAR:
        if (!aValue.isNull())
            pConst->setValue(ORowSetValue(aValue.getString()));
        break;
    case NUMERIC:
    case DECIMAL:
    case REAL:
    case DOUBLE:
        pConst->setValue(ORowSetValue(aValue.isNull() ? 0.0 : aValue.getDouble()));
        break;
    case FLOAT:
        pConst->setValue(ORowSetValue(aValue.isNull() ? 0.0f : aValue.getFloat()));
        break;
    case DATE:
    case TIME:
    case TIMESTAMP:
    {
        if (aValue.isNull())
            break;
        ORowSetValue aConverted = aValue;
        // A text holds the escape format; a number is a day count from the standard date.
        bool bText = aValue.getTypeKind() == VARCHAR || aValue.getTypeKind() == CHAR;
        if (eType == DATE)
            aConverted = bText ? ORowSetValue(DBTypeConversion::toDate(aValue.getString()))
                               : ORowSetValue(DBTypeConversion::toDate(aValue.getDouble()));
        else if (eType == TIME)
            aConverted = bText ? ORowSetValue(DBTypeConversion::toTime(aValue.getString()))
                               : ORowSetValue(DBTypeConversion::toTime(aValue.getDouble()));
        else
            aConverted = bText ? ORowSetValue(DBTypeConversion::toDateTime(aValue.getString()))
                               : ORowSetValue(DBTypeConversion::toDateTime(aValue.getDouble()));
        pConst->setValue(aConverted);
        break;
    }
    default:
        break;
    }
}

} // namespace

OPredicateCompiler::OPredicateCompiler(OSQLAnalyzer* pAnalyzer) : m_pAnalyzer(pAnalyzer) {}

OPredicateCompiler::~OPredicateCompiler()
{
    dispose();
}

void OPredicateCompiler::dispose()
{
    Clean();
    m_xOrgColumns.clear();
    m_xIndexes.clear();
}

void OPredicateCompiler::Clean()
{
    for (auto it = m_aCodeList.rbegin(); it != m_aCodeList.rend(); ++it)
        delete *it;
    m_aCodeList.clear();
}

void OPredicateCompiler::throwError(sal_uInt16 nResId) const
{
    if (m_pSelectionItem && nResId == 1205)
        throwUnsupportedSelection(m_pSelectionItem);
    throwInterpreterError(m_pAnalyzer ? m_pAnalyzer->getConnection() : nullptr, nResId);
}

void OPredicateCompiler::executeSelection(OSQLParseNode* pItem)
{
    m_pSelectionItem = pItem;
    execute(pItem);
    m_pSelectionItem = nullptr;
}

void OPredicateCompiler::start(OSQLParseNode* pSQLParseNode)
{
    if (!pSQLParseNode)
        return;
    m_nParamCounter = 0;
    OSQLParseNode* pWhereClause = nullptr;
    if (SQL_ISRULE(pSQLParseNode, select_statement))
    {
        OSQLParseNode* pTableExp = pSQLParseNode->getChild(3);
        OSQLParseNode* pSelection = pSQLParseNode->getChild(2);
        if (pSelection && pSelection->getNodeType() == SQL_NODE_COMMALISTRULE)
        {
            for (size_t i = 0; i < pSelection->count(); ++i)
            {
                OSQLParseNode* pItem = pSelection->getChild(i)->getChild(0);
                if (SQL_ISRULE(pItem, general_set_fct) && pItem->count() != 4)
                    throwError(1550);
            }
        }
        pWhereClause = pTableExp ? pTableExp->getChild(1) : nullptr;
    }
    else if (SQL_ISRULE(pSQLParseNode, update_statement_searched))
    {
        pWhereClause = pSQLParseNode->getChild(4);
    }
    else if (SQL_ISRULE(pSQLParseNode, delete_statement_searched))
    {
        pWhereClause = pSQLParseNode->getChild(3);
    }
    if (SQL_ISRULE(pWhereClause, where_clause))
        execute(pWhereClause->getChild(1));
}

OOperand* OPredicateCompiler::execute(OSQLParseNode* pPredicateNode)
{
    if (!pPredicateNode)
        throwError(1205);
    if (pPredicateNode->count() == 3 && SQL_ISPUNCTUATION(pPredicateNode->getChild(0), "(") &&
        SQL_ISPUNCTUATION(pPredicateNode->getChild(2), ")"))
    {
        execute(pPredicateNode->getChild(1));
        return nullptr;
    }
    if ((SQL_ISRULE(pPredicateNode, search_condition) ||
         SQL_ISRULE(pPredicateNode, boolean_term)) &&
        pPredicateNode->count() == 3)
    {
        execute(pPredicateNode->getChild(0));
        execute(pPredicateNode->getChild(2));
        if (SQL_ISTOKEN(pPredicateNode->getChild(1), OR))
        {
            m_aCodeList.push_back(new OOp_OR);
            m_bORCondition = true;
        }
        else if (SQL_ISTOKEN(pPredicateNode->getChild(1), AND))
        {
            m_aCodeList.push_back(new OOp_AND);
        }
        return nullptr;
    }
    if (SQL_ISRULE(pPredicateNode, boolean_factor) && pPredicateNode->count() == 2 &&
        SQL_ISTOKEN(pPredicateNode->getChild(0), NOT))
    {
        execute(pPredicateNode->getChild(1));
        m_aCodeList.push_back(new OOp_NOT);
        return nullptr;
    }
    if (SQL_ISRULE(pPredicateNode, comparison_predicate))
        return execute_COMPARE(pPredicateNode);
    if (SQL_ISRULE(pPredicateNode, like_predicate))
        return execute_LIKE(pPredicateNode);
    if (SQL_ISRULE(pPredicateNode, between_predicate))
        return execute_BETWEEN(pPredicateNode);
    if (SQL_ISRULE(pPredicateNode, test_for_null))
        return execute_ISNULL(pPredicateNode);
    if (SQL_ISRULE(pPredicateNode, concatenation) && pPredicateNode->count() == 3)
    {
        // a || b is CONCAT(a, b): NULL when either side is.
        m_aCodeList.push_back(new OStopOperand);
        execute(pPredicateNode->getChild(0));
        execute(pPredicateNode->getChild(2));
        m_aCodeList.push_back(new OOp_Concat);
        return nullptr;
    }
    if ((SQL_ISRULE(pPredicateNode, num_value_exp) || SQL_ISRULE(pPredicateNode, term)) &&
        pPredicateNode->count() == 3)
    {
        execute(pPredicateNode->getChild(0));
        execute(pPredicateNode->getChild(2));
        const OSQLParseNode* pOp = pPredicateNode->getChild(1);
        if (SQL_ISPUNCTUATION(pOp, "+"))
            m_aCodeList.push_back(new OOp_ADD);
        else if (SQL_ISPUNCTUATION(pOp, "-"))
            m_aCodeList.push_back(new OOp_SUB);
        else if (SQL_ISPUNCTUATION(pOp, "*"))
            m_aCodeList.push_back(new OOp_MUL);
        else if (SQL_ISPUNCTUATION(pOp, "/"))
            m_aCodeList.push_back(new OOp_DIV);
        else
            throwError(1205);
        return nullptr;
    }
    return execute_Operand(pPredicateNode);
}

OOperand* OPredicateCompiler::execute_COMPARE(OSQLParseNode* pPredicateNode)
{
    OSQLParseNode* pLeft = pPredicateNode->getChild(0);
    OSQLParseNode* pRight = pPredicateNode->getChild(2);
    bool bAccepted = SQL_ISRULE(pLeft, column_ref) || isLiteral(pRight) || isSignedNumber(pRight) ||
                     SQL_ISRULE(pRight, parameter) || SQL_ISRULE(pRight, set_fct_spec) ||
                     SQL_ISRULE(pRight, position_exp) || SQL_ISRULE(pRight, char_substring_fct) ||
                     SQL_ISRULE(pRight, fold);
    if (!bAccepted)
        throwError(1205);

    sal_Int32 nKind = SQLFilterOperator::EQUAL;
    switch (pPredicateNode->getChild(1)->getNodeType())
    {
    case SQL_NODE_EQUAL:
        nKind = SQLFilterOperator::EQUAL;
        break;
    case SQL_NODE_NOTEQUAL:
        nKind = SQLFilterOperator::NOT_EQUAL;
        break;
    case SQL_NODE_LESS:
        nKind = SQLFilterOperator::LESS;
        break;
    case SQL_NODE_GREAT:
        nKind = SQLFilterOperator::GREATER;
        break;
    case SQL_NODE_LESSEQ:
        nKind = SQLFilterOperator::LESS_EQUAL;
        break;
    case SQL_NODE_GREATEQ:
        nKind = SQLFilterOperator::GREATER_EQUAL;
        break;
    default:
        break;
    }
    OOperand* pLeftOperand = execute(pLeft);
    OOperand* pRightOperand = execute(pRight);
    // A date written as text against a date column compares as the date it names.
    if (pLeftOperand && pRightOperand && pRight->getNodeType() == SQL_NODE_STRING)
    {
        sal_Int32 eType = pLeftOperand->getDBType();
        if (eType == DATE || eType == TIME || eType == TIMESTAMP)
            convertConstant(pRightOperand, eType);
    }
    m_aCodeList.push_back(new OOp_COMPARE(nKind));
    return nullptr;
}

OOperand* OPredicateCompiler::execute_LIKE(OSQLParseNode* pPredicateNode)
{
    const size_t nCount = pPredicateNode->count();
    OSQLParseNode* pPattern = pPredicateNode->getChild(nCount - 2);
    OSQLParseNode* pEscape = pPredicateNode->getChild(nCount - 1);
    if (!pPattern ||
        !(pPattern->getNodeType() == SQL_NODE_STRING || SQL_ISRULE(pPattern, parameter)))
        throwError(1208);
    sal_Unicode cEscape = 0;
    if (pEscape && pEscape->count())
    {
        if (pEscape->count() != 2 || pEscape->getChild(1)->getNodeType() != SQL_NODE_STRING)
            throwError(1208);
        const OUString& rEscape = pEscape->getChild(1)->getTokenValue();
        if (rEscape.getLength())
            cEscape = rEscape[0];
    }
    execute(pPredicateNode->getChild(0));
    execute(pPattern);
    if (nCount == 5)
        m_aCodeList.push_back(new OOp_NOTLIKE(cEscape));
    else
        m_aCodeList.push_back(new OOp_LIKE(cEscape));
    return nullptr;
}

OOperand* OPredicateCompiler::execute_BETWEEN(OSQLParseNode* pPredicateNode)
{
    OSQLParseNode* pValue = pPredicateNode->getChild(0);
    OSQLParseNode* pLow = pPredicateNode->getChild(3);
    OSQLParseNode* pHigh = pPredicateNode->getChild(5);
    if (!pLow || !pHigh || (!isBetweenBound(pLow) && !isBetweenBound(pHigh)))
        throwError(1551);
    const bool bNot = SQL_ISTOKEN(pPredicateNode->getChild(1), NOT);

    OOperand* pValueOperand = execute(pValue);
    OOperand* pLowOperand = execute(pLow);
    m_aCodeList.push_back(
        new OOp_COMPARE(bNot ? SQLFilterOperator::LESS : SQLFilterOperator::GREATER_EQUAL));
    execute(pValue);
    OOperand* pHighOperand = execute(pHigh);
    m_aCodeList.push_back(
        new OOp_COMPARE(bNot ? SQLFilterOperator::GREATER : SQLFilterOperator::LESS_EQUAL));

    if (pValueOperand && pLowOperand && pHighOperand)
    {
        const sal_Int32 eType = pValueOperand->getDBType();
        for (OOperand* pBound : {pLowOperand, pHighOperand})
            if (dynamic_cast<OOperandConst*>(pBound))
                convertConstant(pBound, eType);
    }
    if (bNot)
        m_aCodeList.push_back(new OOp_OR);
    else
        m_aCodeList.push_back(new OOp_AND);
    return nullptr;
}

OOperand* OPredicateCompiler::execute_ISNULL(OSQLParseNode* pPredicateNode)
{
    execute(pPredicateNode->getChild(0));
    if (SQL_ISTOKEN(pPredicateNode->getChild(2), NOT))
        m_aCodeList.push_back(new OOp_ISNOTNULL);
    else
        m_aCodeList.push_back(new OOp_ISNULL);
    return nullptr;
}

OOperand* OPredicateCompiler::execute_Fold(OSQLParseNode* pPredicateNode)
{
    execute(pPredicateNode->getChild(2));
    if (SQL_ISTOKEN(pPredicateNode->getChild(0), UPPER))
        m_aCodeList.push_back(new OOp_Upper);
    else
        m_aCodeList.push_back(new OOp_Lower);
    return nullptr;
}

// Compiles one operand by its node kind (a dispatch): column, parameter, literal, date and
// time escape, case fold or function. Unknown kinds raise 1205.
OOperand* OPredicateCompiler::execute_Operand(OSQLParseNode* pPredicateNode)
{
    OOperand* pOperand = nullptr;
    if (SQL_ISRULE(pPredicateNode, column_ref))
    {
        OUString aColumnName;
        if (pPredicateNode->count() == 1)
        {
            aColumnName = pPredicateNode->getChild(0)->getTokenValue();
        }
        else if (pPredicateNode->count() == 3)
        {
            const OSQLParseNode* pColumn = pPredicateNode->getChild(2);
            if (SQL_ISRULE(pColumn, column_val))
                pColumn = pColumn->getChild(0);
            aColumnName = pColumn ? pColumn->getTokenValue() : OUString();
        }
        if (!m_xOrgColumns.is() || !m_xOrgColumns->hasByName(aColumnName))
            throwColumnNotFound(aColumnName);
        orv::Reference<beans::XPropertySet> xColumn;
        sal_Int32 nPos = 0;
        try
        {
            m_xOrgColumns->getByName(aColumnName) >>= xColumn;
            orv::Reference<qdbc::XColumnLocate> xLocate(m_xOrgColumns, orv::QUERY);
            if (!xColumn.is() || !xLocate.is())
                throwColumnNotFound(aColumnName);
            nPos = xLocate->findColumn(aColumnName);
        }
        catch (const container::NoSuchElementException&)
        {
            throwColumnNotFound(aColumnName);
        }
        catch (const qdbc::SQLException&)
        {
            throwColumnNotFound(aColumnName);
        }
        if (m_pAnalyzer)
            pOperand = m_pAnalyzer->createOperandAttr(nPos, xColumn, m_xIndexes);
        else
            pOperand = new OOperandAttr(sal_uInt16(nPos), xColumn);
    }
    else if (SQL_ISRULE(pPredicateNode, parameter))
    {
        // Select-list code is bound to no parameter row, and its markers would shift the
        // numbers of the condition's.
        if (m_pSelectionItem)
            throwUnsupportedSelection(m_pSelectionItem);
        pOperand = new OOperandParam(pPredicateNode, ++m_nParamCounter);
    }
    else if (isLiteral(pPredicateNode) || pPredicateNode->getNodeType() == SQL_NODE_NAME)
    {
        pOperand = new OOperandConst(*pPredicateNode, pPredicateNode->getTokenValue());
    }
    else if (isSignedNumber(pPredicateNode))
    {
        OUString aText = pPredicateNode->getChild(0)->getTokenValue() +
                         pPredicateNode->getChild(1)->getTokenValue();
        pOperand = new OOperandConst(*pPredicateNode->getChild(1), aText);
    }
    else if (isEscape(pPredicateNode))
    {
        OSQLParseNode* pBody = pPredicateNode->getChild(1);
        OSQLParseNode* pKind = pBody ? pBody->getChild(0) : nullptr;
        if (SQL_ISTOKEN(pKind, FN) && pBody->count() == 2)
            return execute(pBody->getChild(1));
        OSQLParseNode* pString = pBody ? pBody->getChild(1) : nullptr;
        if (!(SQL_ISTOKEN(pKind, D) || SQL_ISTOKEN(pKind, T) || SQL_ISTOKEN(pKind, TS)) ||
            !pString || pString->getNodeType() != SQL_NODE_STRING)
            throwError(1205);
        const OUString& rText = pString->getTokenValue();
        OOperandConst* pConst = new OOperandConst(*pString, rText);
        m_aCodeList.push_back(pConst);
        if (SQL_ISTOKEN(pKind, D))
            pConst->setValue(
                ORowSetValue(DBTypeConversion::toDouble(DBTypeConversion::toDate(rText))));
        else if (SQL_ISTOKEN(pKind, T))
            pConst->setValue(
                ORowSetValue(DBTypeConversion::toDouble(DBTypeConversion::toTime(rText))));
        else
            pConst->setValue(
                ORowSetValue(DBTypeConversion::toDouble(DBTypeConversion::toDateTime(rText))));
        return pConst;
    }
    else if (SQL_ISRULE(pPredicateNode, fold))
    {
        return execute_Fold(pPredicateNode);
    }
    else if (SQL_ISRULE(pPredicateNode, set_fct_spec) || SQL_ISRULE(pPredicateNode, position_exp) ||
             SQL_ISRULE(pPredicateNode, char_substring_fct))
    {
        return executeFunction(pPredicateNode);
    }
    else if (SQL_ISRULE(pPredicateNode, length_exp))
    {
        return executeFunction(pPredicateNode->getChild(0));
    }
    else
    {
        throwError(1205);
    }
    m_aCodeList.push_back(pOperand);
    return pOperand;
}

void OPredicateCompiler::executeArguments(OSQLParseNode* pArguments)
{
    if (!pArguments)
        return;
    if (pArguments->getNodeType() == SQL_NODE_COMMALISTRULE)
    {
        for (size_t i = 0; i < pArguments->count(); ++i)
            execute(pArguments->getChild(i));
    }
    else
    {
        // A single argument stands as itself, not as a list of one.
        execute(pArguments);
    }
}

// Compiles a scalar function call: a dispatch on the function keyword to its operator, after
// the code of its arguments; POSITION and SUBSTRING have forms of their own. Others raise 1558.
OOperand* OPredicateCompiler::executeFunction(OSQLParseNode* pPredicateNode)
{
    if (!pPredicateNode || pPredicateNode->count() < 4)
        throwError(1205);
    OSQLParseNode* pName = pPredicateNode->getChild(0);
    const sal_uInt32 nToken = pName->getNodeType() == SQL_NODE_KEYWORD ? pName->getTokenID() : 0;

    OOperator* pOperator = nullptr;
    switch (nToken)
    {
    case SQL_TOKEN_CHAR_LENGTH:
    case SQL_TOKEN_LENGTH:
    case SQL_TOKEN_OCTET_LENGTH:
    case SQL_TOKEN_CHARACTER_LENGTH:
        pOperator = new OOp_CharLength;
        break;
    case SQL_TOKEN_ASCII:
        pOperator = new OOp_Ascii;
        break;
    case SQL_TOKEN_LCASE:
        pOperator = new OOp_Lower;
        break;
    case SQL_TOKEN_UCASE:
        pOperator = new OOp_Upper;
        break;
    case SQL_TOKEN_LTRIM:
        pOperator = new OOp_LTrim;
        break;
    case SQL_TOKEN_RTRIM:
        pOperator = new OOp_RTrim;
        break;
    case SQL_TOKEN_SPACE:
        pOperator = new OOp_Space;
        break;
    case SQL_TOKEN_DAYNAME:
        pOperator = new OOp_DayName;
        break;
    case SQL_TOKEN_DAYOFMONTH:
        pOperator = new OOp_DayOfMonth;
        break;
    case SQL_TOKEN_DAYOFWEEK:
        pOperator = new OOp_DayOfWeek;
        break;
    case SQL_TOKEN_DAYOFYEAR:
        pOperator = new OOp_DayOfYear;
        break;
    case SQL_TOKEN_HOUR:
        pOperator = new OOp_Hour;
        break;
    case SQL_TOKEN_MINUTE:
        pOperator = new OOp_Minute;
        break;
    case SQL_TOKEN_MONTH:
        pOperator = new OOp_Month;
        break;
    case SQL_TOKEN_MONTHNAME:
        pOperator = new OOp_MonthName;
        break;
    case SQL_TOKEN_QUARTER:
        pOperator = new OOp_Quarter;
        break;
    case SQL_TOKEN_SECOND:
        pOperator = new OOp_Second;
        break;
    case SQL_TOKEN_YEAR:
        pOperator = new OOp_Year;
        break;
    case SQL_TOKEN_ABS:
        pOperator = new OOp_Abs;
        break;
    case SQL_TOKEN_ACOS:
        pOperator = new OOp_ACos;
        break;
    case SQL_TOKEN_ASIN:
        pOperator = new OOp_ASin;
        break;
    case SQL_TOKEN_ATAN:
        pOperator = new OOp_ATan;
        break;
    case SQL_TOKEN_CEILING:
        pOperator = new OOp_Ceiling;
        break;
    case SQL_TOKEN_COS:
        pOperator = new OOp_Cos;
        break;
    case SQL_TOKEN_DEGREES:
        pOperator = new OOp_Degrees;
        break;
    case SQL_TOKEN_EXP:
        pOperator = new OOp_Exp;
        break;
    case SQL_TOKEN_FLOOR:
        pOperator = new OOp_Floor;
        break;
    case SQL_TOKEN_LN:
        pOperator = new OOp_Ln;
        break;
    case SQL_TOKEN_LOG10:
        pOperator = new OOp_Log10;
        break;
    case SQL_TOKEN_RADIANS:
        pOperator = new OOp_Radians;
        break;
    case SQL_TOKEN_SIGN:
        pOperator = new OOp_Sign;
        break;
    case SQL_TOKEN_SIN:
        pOperator = new OOp_Sin;
        break;
    case SQL_TOKEN_SQRT:
        pOperator = new OOp_Sqrt;
        break;
    case SQL_TOKEN_TAN:
        pOperator = new OOp_Tan;
        break;
    default:
        break;
    }
    if (pOperator)
    {
        try
        {
            execute(pPredicateNode->getChild(2));
        }
        catch (...)
        {
            delete pOperator;
            throw;
        }
        m_aCodeList.push_back(pOperator);
        return nullptr;
    }

    switch (nToken)
    {
    case SQL_TOKEN_CHAR:
        pOperator = new OOp_Char;
        break;
    case SQL_TOKEN_CONCAT:
        pOperator = new OOp_Concat;
        break;
    case SQL_TOKEN_INSERT:
        pOperator = new OOp_Insert;
        break;
    case SQL_TOKEN_LEFT:
        pOperator = new OOp_Left;
        break;
    case SQL_TOKEN_LOCATE:
        pOperator = new OOp_Locate;
        break;
    case SQL_TOKEN_REPEAT:
        pOperator = new OOp_Repeat;
        break;
    case SQL_TOKEN_REPLACE:
        pOperator = new OOp_Replace;
        break;
    case SQL_TOKEN_RIGHT:
        pOperator = new OOp_Right;
        break;
    case SQL_TOKEN_CURDATE:
        pOperator = new OOp_CurDate;
        break;
    case SQL_TOKEN_CURTIME:
        pOperator = new OOp_CurTime;
        break;
    case SQL_TOKEN_NOW:
        pOperator = new OOp_Now;
        break;
    case SQL_TOKEN_WEEK:
        pOperator = new OOp_Week;
        break;
    case SQL_TOKEN_ATAN2:
        pOperator = new OOp_ATan2;
        break;
    case SQL_TOKEN_LOG:
        pOperator = new OOp_Log;
        break;
    case SQL_TOKEN_MOD:
        pOperator = new OOp_Mod;
        break;
    case SQL_TOKEN_PI:
        pOperator = new OOp_Pi;
        break;
    case SQL_TOKEN_POWER:
        pOperator = new OOp_Pow;
        break;
    case SQL_TOKEN_ROUND:
        pOperator = new OOp_Round;
        break;
    default:
        break;
    }
    if (pOperator)
    {
        m_aCodeList.push_back(new OStopOperand);
        try
        {
            executeArguments(pPredicateNode->getChild(2));
        }
        catch (...)
        {
            delete pOperator;
            throw;
        }
        m_aCodeList.push_back(pOperator);
        return nullptr;
    }

    if (nToken == SQL_TOKEN_POSITION)
    {
        m_aCodeList.push_back(new OStopOperand);
        if (pPredicateNode->count() == 4)
        {
            executeArguments(pPredicateNode->getChild(2));
        }
        else
        {
            execute(pPredicateNode->getChild(2));
            execute(pPredicateNode->getChild(4));
        }
        m_aCodeList.push_back(new OOp_Locate);
        return nullptr;
    }
    if (nToken == SQL_TOKEN_SUBSTRING)
    {
        m_aCodeList.push_back(new OStopOperand);
        if (pPredicateNode->count() == 4)
        {
            executeArguments(pPredicateNode->getChild(2));
        }
        else
        {
            execute(pPredicateNode->getChild(2));
            execute(pPredicateNode->getChild(4));
            OSQLParseNode* pFor = pPredicateNode->getChild(5);
            if (pFor && pFor->count() == 2)
                execute(pFor->getChild(1));
        }
        m_aCodeList.push_back(new OOp_SubString);
        return nullptr;
    }
    throwError(1558);
}

} // namespace connectivity::file
