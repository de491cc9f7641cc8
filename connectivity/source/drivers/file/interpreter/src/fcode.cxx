// Operands and the boolean and arithmetic operators of predicate code.
#include <file/fcode.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/rowvalue.hxx>
#include <dbcommon/likematch.hxx>
#include <dbcommon/sqlnode.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <rtl/alloc.h>
#include <rtl/ustring.h>

#include <cmath>

namespace connectivity::file
{

namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;

namespace
{

// The data type codes, shared with the other files of the interpreter.
using namespace ::com::tav::quor::qdbc::DataType;

// Gives functions that return a reference something to refer to when there is no value. The static
// object outlives the call, so the reference stays valid, and being const it can be shared.
const ORowSetValue& nullValue()
{
    static const ORowSetValue s_aNull;
    return s_aNull;
}

// Takes the top operand off the stack; an empty stack gives nullptr, which the Exec methods test
// for before they use an operand. Nothing is deleted here: the caller passes the operand to
// releaseIfTemporary once it has read the value.
OOperand* pop(OCodeStack& rStack)
{
    if (rStack.empty())
        return nullptr;
    OOperand* pOperand = rStack.top();
    rStack.pop();
    return pOperand;
}

// Only the sign of nCompare counts, so -1 and -32 both mean "less". An operator that is not
// listed, LIKE among them, gives false.
bool compareResult(sal_Int32 nKind, int nCompare)
{
    switch (nKind)
    {
    case SQLFilterOperator::EQUAL:
        return nCompare == 0;
    case SQLFilterOperator::NOT_EQUAL:
        return nCompare != 0;
    case SQLFilterOperator::LESS:
        return nCompare < 0;
    case SQLFilterOperator::GREATER:
        return nCompare > 0;
    case SQLFilterOperator::LESS_EQUAL:
        return nCompare <= 0;
    case SQLFilterOperator::GREATER_EQUAL:
        return nCompare >= 0;
    default:
        return false;
    }
}

// Compares the doubles directly, because a three-way result has no place for NaN: with NaN on
// either side NOT_EQUAL is true and the other comparisons are false. LIKE and NOT_LIKE between
// numbers come down to equality.
bool compareNumbers(sal_Int32 nKind, double fLeft, double fRight)
{
    // NaN is unequal to everything and unordered.
    switch (nKind)
    {
    case SQLFilterOperator::EQUAL:
    case SQLFilterOperator::LIKE:
        return fLeft == fRight;
    case SQLFilterOperator::NOT_EQUAL:
    case SQLFilterOperator::NOT_LIKE:
        return !(fLeft == fRight);
    case SQLFilterOperator::LESS:
        return fLeft < fRight;
    case SQLFilterOperator::GREATER:
        return fLeft > fRight;
    case SQLFilterOperator::LESS_EQUAL:
        return fLeft <= fRight;
    case SQLFilterOperator::GREATER_EQUAL:
        return fLeft >= fRight;
    default:
        return false;
    }
}

} // namespace

OCode::~OCode() = default;

void* OCode::operator new(size_t nSize)
{
    // Memory from rtl_allocateMemory has to go back through rtl_freeMemory, so this operator and
    // the delete below must change together. The allocator reports failure with a null pointer,
    // while a new expression expects an exception.
    void* p = rtl_allocateMemory(nSize);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void OCode::operator delete(void* pMem)
{
    rtl_freeMemory(pMem);
}

OEvaluateSet* OOperand::preProcess(OBoolOperator*, OOperand*)
{
    return nullptr;
}

// The truth value of an operand: NULL and 0 count as false, any other number as true. AND, OR and
// NOT read their operands through this.
bool OOperand::isValid() const
{
    const ORowSetValue& rValue = getValue();
    return !rValue.isNull() && rValue.getDouble() != 0.0;
}

// The stack mixes results created by Exec with operands that live on after the evaluation. Only
// those that isTemporaryResult recognises are deleted; a null pointer is accepted, so callers can
// pass on whatever pop gave them.
void releaseIfTemporary(OOperand* pOperand)
{
    if (pOperand && isTemporaryResult(pOperand))
        delete pOperand;
}

void OOperandRow::bindValue(const OValueRefRow& pRow)
{
    m_pRow = pRow;
    // The row may be missing, shorter than the position or hold an empty slot, so all three are
    // tested before the slot is touched. Marking the value as bound goes through the shared row,
    // not through a copy.
    if (m_pRow.is() && m_nRowPos < m_pRow->get().size() && m_pRow->get()[m_nRowPos].is())
        m_pRow->get()[m_nRowPos]->setBound(true);
}

// Reads through the row bound last, so the same operand gives a new value when the row's content
// changes. Without a usable slot the result is the shared NULL, not an error.
const ORowSetValue& OOperandRow::getValue() const
{
    if (!m_pRow.is() || m_nRowPos >= m_pRow->get().size() || !m_pRow->get()[m_nRowPos].is())
        return nullValue();
    return m_pRow->get()[m_nRowPos]->getValue();
}

void OOperandRow::setValue(const ORowSetValue& rValue)
{
    if (m_pRow.is() && m_nRowPos < m_pRow->get().size() && m_pRow->get()[m_nRowPos].is())
        m_pRow->get()[m_nRowPos]->setValue(rValue);
}

OOperandAttr::OOperandAttr(sal_uInt16 nPos, const orv::Reference<beans::XPropertySet>& xColumn)
    : OOperandRow(nPos, OTHER), m_xColumn(xColumn)
{
    if (m_xColumn.is())
    {
        sal_Int32 nType = OTHER;
        // The extraction fails when the property does not hold a fitting number; the type then
        // stays OTHER, as set by the base constructor.
        if (m_xColumn->getPropertyValue(OUString(u"Type")) >>= nType)
            m_eDBType = nType;
    }
}

bool OOperandAttr::isIndexed() const
{
    return false;
}

OEvaluateSet* OOperandAttr::preProcess(OBoolOperator*, OOperand*)
{
    return nullptr;
}

// A parameter counts as VARCHAR until describe finds the type of the column it is used with. Its
// position is kept in 16 bits.
OOperandParam::OOperandParam(OSQLParseNode*, sal_Int32 nPos)
    : OOperandRow(sal_uInt16(nPos), VARCHAR)
{
}

void OOperandParam::describe(const orv::Reference<beans::XPropertySet>& xColumn,
                             const ::rtl::Reference<OSQLColumns>& rParameterColumns)
{
    if (!xColumn.is() || !rParameterColumns.is())
        return;
    size_t nPos = getRowPos();
    // Positions are 1-based; the vector's element 0 is the first parameter.
    if (nPos == 0 || nPos > rParameterColumns->get().size())
        return;
    orv::Reference<beans::XPropertySet> xParam = rParameterColumns->get()[nPos - 1];
    if (xParam.is())
    {
        static const char16_t* const s_aNames[] = {
            u"TypeName", u"DefaultValue", u"Precision",      u"Type",
            u"Scale",    u"IsNullable",   u"IsAutoIncrement"};
        // One try block spans the whole loop, so the first property that cannot be read or written
        // ends the copying. The order of the names therefore decides what has been copied by then.
        try
        {
            for (const char16_t* pName : s_aNames)
            {
                OUString aName(pName);
                xParam->setPropertyValue(aName, xColumn->getPropertyValue(aName));
            }
        }
        catch (const orv::Exception&)
        {
            // What was copied before stays; the rest keeps the parameter's defaults.
            cppo::logDroppedException();
        }
    }
    // The operand's own type is read separately from the copying above, so it is set even when
    // that stopped early or the parameter column is empty. It matters because OOp_COMPARE chooses
    // its kind of comparison by the left operand's type.
    sal_Int32 nType = VARCHAR;
    try
    {
        if (xColumn->getPropertyValue(OUString(u"Type")) >>= nType)
            m_eDBType = nType;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A column without a type leaves the parameter's own type.
        cppo::logDroppedException();
    }
}

// Fixes value and type once from the parse node, so evaluation never parses text again. Numbers,
// whole ones included, become doubles: the text 42 is stored as 42.0 with type DOUBLE.
OOperandConst::OOperandConst(const OSQLParseNode& rNode, const OUString& rText)
    : OOperandValue(OTHER)
{
    switch (rNode.getNodeType())
    {
    case SQL_NODE_STRING:
        m_aValue = rText;
        m_eDBType = VARCHAR;
        break;
    case SQL_NODE_INTNUM:
    case SQL_NODE_APPROXNUM:
        m_aValue = rText.toDouble();
        m_eDBType = DOUBLE;
        break;
    case SQL_NODE_KEYWORD:
        // TRUE and FALSE become 1.0 and 0.0, the same form OOperandResultBOOL uses, so isValid
        // treats both alike. Any other keyword leaves the value unset and the type OTHER.
        if (rNode.isToken(SQL_TOKEN_TRUE) || rNode.isToken(SQL_TOKEN_FALSE))
        {
            m_aValue = rNode.isToken(SQL_TOKEN_TRUE) ? 1.0 : 0.0;
            m_eDBType = BIT;
        }
        break;
    default:
        break;
    }
    m_aValue.setBound(true);
}

// Creates a result whose value is never assigned and therefore stays NULL, while the type is still
// known to the operator that reads it. The caller pushes it, and it is released after being
// popped.
OOperandResult* OOperandResult::makeNull(sal_Int32 eDBType)
{
    OOperandResult* pResult = new OOperandResult(eDBType);
    pResult->m_aValue.setBound(true);
    return pResult;
}

OOperandResultBOOL::OOperandResultBOOL(bool bResult) : OOperandResult(BIT)
{
    m_aValue = bResult ? 1.0 : 0.0;
    m_aValue.setBound(true);
}

OOperandResultNUM::OOperandResultNUM(double fNum) : OOperandResult(DOUBLE)
{
    m_aValue = fNum;
    m_aValue.setBound(true);
}

// ---- boolean operators

void OBoolOperator::Exec(OCodeStack& rStack)
{
    // The right operand was pushed last and comes off first; swapping the two pops would turn a <
    // b into b < a.
    OOperand* pRight = pop(rStack);
    OOperand* pLeft = pop(rStack);
    // A missing operand gives false without calling operate, so the overrides can use both
    // pointers unchecked. The operands are released only after operate has read them.
    rStack.push(new OOperandResultBOOL(pLeft && pRight && operate(pLeft, pRight)));
    releaseIfTemporary(pLeft);
    releaseIfTemporary(pRight);
}

bool OBoolOperator::operate(const OOperand*, const OOperand*) const
{
    return false;
}

bool OOp_AND::operate(const OOperand* pLeft, const OOperand* pRight) const
{
    return pLeft->isValid() && pRight->isValid();
}

bool OOp_OR::operate(const OOperand* pLeft, const OOperand* pRight) const
{
    // One true operand is enough even if the other is NULL: NULL OR 1 is true, since isValid takes
    // NULL as false.
    return pLeft->isValid() || pRight->isValid();
}

void OOp_ISNULL::Exec(OCodeStack& rStack)
{
    // Takes one operand only; whatever lies below it on the stack belongs to the surrounding
    // expression and must stay there.
    OOperand* pOperand = pop(rStack);
    rStack.push(new OOperandResultBOOL(pOperand ? operate(pOperand) : false));
    releaseIfTemporary(pOperand);
}

bool OOp_ISNULL::operate(const OOperand* pLeft, const OOperand*) const
{
    return pLeft->getValue().isNull();
}

bool OOp_ISNOTNULL::operate(const OOperand* pLeft, const OOperand*) const
{
    return !pLeft->getValue().isNull();
}

void OOp_NOT::Exec(OCodeStack& rStack)
{
    OOperand* pOperand = pop(rStack);
    rStack.push(new OOperandResultBOOL(pOperand ? operate(pOperand) : false));
    releaseIfTemporary(pOperand);
}

bool OOp_NOT::operate(const OOperand* pLeft, const OOperand*) const
{
    return !pLeft->isValid();
}

bool OOp_LIKE::operate(const OOperand* pLeft, const OOperand* pRight) const
{
    const ORowSetValue& aText = pLeft->getValue();
    const ORowSetValue& aPattern = pRight->getValue();
    if (aText.isNull() || aPattern.isNull())
        return false;
    // The pattern is the right operand but the first argument of match; the escape character
    // belongs to the operator, not to the stack.
    return ::connectivity::match(aPattern.getString(), aText.getString(), m_cEscape);
}

bool OOp_NOTLIKE::operate(const OOperand* pLeft, const OOperand* pRight) const
{
    return !OOp_LIKE::operate(pLeft, pRight);
}

bool OOp_COMPARE::operate(const OOperand* pLeft, const OOperand* pRight) const
{
    const ORowSetValue& aLeft = pLeft->getValue();
    const ORowSetValue& aRight = pRight->getValue();
    if (aLeft.isNull() || aRight.isNull())
        return false;
    // The left operand's type alone picks the comparison, and the right value is converted to
    // suit. With '10' in a VARCHAR on the left, a 9 on the right is compared as text, so '10' < 9
    // holds; with an INTEGER 10 on the left it does not.
    switch (pLeft->getDBType())
    {
    case CHAR:
    case VARCHAR:
    case LONGVARCHAR:
    {
        OUString sLeft = aLeft.getString();
        OUString sRight = aRight.getString();
        // Ignores case for ASCII letters only: 'ABC' equals 'abc', while 'Ä' and 'ä' differ. The
        // lengths are passed along, so a NUL inside the text does not end the comparison.
        sal_Int32 nCompare = rtl_ustr_compareIgnoreAsciiCase_WithLength(
            sLeft.getStr(), sLeft.getLength(), sRight.getStr(), sRight.getLength());
        return compareResult(m_nType, nCompare);
    }
    case NUMERIC:
    case DECIMAL:
    case INTEGER:
    case SMALLINT:
    case FLOAT:
    case REAL:
    case DOUBLE:
    case DATE:
    case TIME:
    case TIMESTAMP:
    case BIT:
    case TINYINT:
        return compareNumbers(m_nType, aLeft.getDouble(), aRight.getDouble());
    case BIGINT:
    {
        // Beyond 2^53 doubles lose digits: equal doubles are decided by the integers.
        double fLeft = aLeft.getDouble(), fRight = aRight.getDouble();
        // 9007199254740993 and 9007199254740992 become the same double, so the integers decide and
        // the first is greater. Doubles that differ already have the order of the integers, as
        // rounding never reverses it.
        if (fLeft == fRight && std::fabs(fLeft) >= 9007199254740992.0)
        {
            sal_Int64 nLeft = aLeft.getLong(), nRight = aRight.getLong();
            return compareResult(m_nType, nLeft < nRight ? -1 : nLeft > nRight ? 1 : 0);
        }
        return compareNumbers(m_nType, fLeft, fRight);
    }
    default:
        // Binary and other values only know equality.
        if (m_nType == SQLFilterOperator::EQUAL)
            return aLeft == aRight;
        if (m_nType == SQLFilterOperator::NOT_EQUAL)
            return !(aLeft == aRight);
        return false;
    }
}

// ---- arithmetic and functions

void ONumOperator::Exec(OCodeStack& rStack)
{
    OOperand* pRight = pop(rStack);
    OOperand* pLeft = pop(rStack);
    // NULL is unknown, not 0: arithmetic with it stays NULL.
    if (!pLeft || !pRight || pLeft->getValue().isNull() || pRight->getValue().isNull())
        rStack.push(OOperandResult::makeNull(DOUBLE));
    else
        rStack.push(new OOperandResultNUM(
            operate(pLeft->getValue().getDouble(), pRight->getValue().getDouble())));
    // Released last, because getValue returns references that may point into the operands
    // themselves.
    releaseIfTemporary(pLeft);
    releaseIfTemporary(pRight);
}

void ONthOperator::Exec(OCodeStack& rStack)
{
    std::vector<ORowSetValue> aArgs;
    std::vector<OOperand*> aPopped;
    // Collects arguments down to the stop operand or the bottom of the stack. As the last argument
    // lies on top, aArgs holds them in reverse: f(1, 2, 3) gives {3, 2, 1}. The stop operand is
    // consumed but neither passed on nor released.
    while (OOperand* pOperand = pop(rStack))
    {
        if (isStopOperand(pOperand))
            break;
        aArgs.push_back(pOperand->getValue());
        aPopped.push_back(pOperand);
    }
    rStack.push(new OOperandResult(operate(aArgs)));
    for (OOperand* pOperand : aPopped)
        releaseIfTemporary(pOperand);
}

void OBinaryOperator::Exec(OCodeStack& rStack)
{
    OOperand* pRight = pop(rStack);
    // The second pop happens only if the first gave a real argument. If the stop operand came
    // first, the list is already over and the next entry belongs to an outer expression.
    OOperand* pLeft = (pRight && !isStopOperand(pRight)) ? pop(rStack) : nullptr;
    if (!pLeft || isStopOperand(pLeft))
    {
        // Fewer than two arguments: the stop operand is used up, the result is null.
        rStack.push(OOperandResult::makeNull(OTHER));
    }
    else
    {
        // The stop operand below the two arguments has to go as well, or the next operator would
        // find it instead of its own operand. It is optional, since the operator can also be used
        // without an argument list.
        if (!rStack.empty() && isStopOperand(rStack.top()))
            rStack.pop();
        rStack.push(new OOperandResult(operate(pLeft->getValue(), pRight->getValue())));
        releaseIfTemporary(pLeft);
    }
    if (pRight && !isStopOperand(pRight))
        releaseIfTemporary(pRight);
}

void OUnaryOperator::Exec(OCodeStack& rStack)
{
    OOperand* pOperand = pop(rStack);
    if (!pOperand || isStopOperand(pOperand))
    {
        // No argument: leave a stop operand to the list it ends.
        if (pOperand)
            rStack.push(pOperand);
        rStack.push(OOperandResult::makeNull(OTHER));
        return;
    }
    // The result is pushed before the operand is released, because operate receives a reference to
    // the operand's value.
    rStack.push(new OOperandResult(operate(pOperand->getValue())));
    releaseIfTemporary(pOperand);
}

} // namespace connectivity::file
