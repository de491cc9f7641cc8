// The objects of compiled predicate code: operands (columns, parameters, literals, results, the
// stop marker of argument lists) and operators. Code runs on an operand stack in postfix order.
#pragma once

#include <dbcommon/rowvalue.hxx>
#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparsecolumn.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <stack>
#include <vector>

namespace connectivity::file
{

class OOperand;
class OOperator;
class OBoolOperator;

using OCodeStack = std::stack<OOperand*>;
// Rows an index found for one condition: row number to row number.
using OEvaluateSet = std::map<sal_Int32, sal_Int32>;

// Comparison kinds (the filter operator constants).
namespace SQLFilterOperator
{
constexpr sal_Int32 EQUAL = 1, NOT_EQUAL = 2, LESS = 3, GREATER = 4, LESS_EQUAL = 5,
                    GREATER_EQUAL = 6, LIKE = 7, NOT_LIKE = 8;
}

// Code objects are allocated through the platform allocator so that a driver module may free
// what another one created.
class OCode
{
public:
    OCode() = default;
    OCode(const OCode&) = delete;
    OCode& operator=(const OCode&) = delete;
    virtual ~OCode();

    static void* operator new(size_t nSize);
    static void operator delete(void* pMem);

    // Kind tests without run-time type lookups: evaluation asks them for every code object of
    // every row.
    virtual OOperand* asOperand() { return nullptr; }
    virtual OOperator* asOperator() { return nullptr; }
    // A result made during evaluation, freed by whoever pops it.
    virtual bool isTemporary() const { return false; }
    virtual bool isStop() const { return false; }
};

class OOperand : public OCode
{
protected:
    sal_Int32 m_eDBType;
    explicit OOperand(sal_Int32 eDBType = 1111) : m_eDBType(eDBType) {}

public:
    OOperand* asOperand() override { return this; }
    virtual const ORowSetValue& getValue() const = 0;
    virtual void setValue(const ORowSetValue& rValue) = 0;
    virtual sal_Int32 getDBType() const { return m_eDBType; }
    // Rows an index can supply for this operand under the operator; none here.
    virtual OEvaluateSet* preProcess(OBoolOperator* pOp = nullptr, OOperand* pRight = nullptr);
    // Truth of the operand: its value read as a number is not 0; a null is false.
    bool isValid() const;
};

// An operand reading a slot of a shared row.
class OOperandRow : public OOperand
{
    sal_uInt16 m_nRowPos;

protected:
    OValueRefRow m_pRow;
    OOperandRow(sal_uInt16 nPos, sal_Int32 eDBType) : OOperand(eDBType), m_nRowPos(nPos) {}

public:
    sal_uInt16 getRowPos() const { return m_nRowPos; }
    virtual void bindValue(const OValueRefRow& pRow);
    // A slot outside the bound row reads as null and ignores writes.
    const ORowSetValue& getValue() const override;
    void setValue(const ORowSetValue& rValue) override;
};

// A table column.
class OOperandAttr : public OOperandRow
{
protected:
    ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySet> m_xColumn;

public:
    OOperandAttr(
        sal_uInt16 nPos,
        const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySet>& xColumn);
    virtual bool isIndexed() const;
    OEvaluateSet* preProcess(OBoolOperator* pOp = nullptr, OOperand* pRight = nullptr) override;
};

// A parameter marker; its position is the parameter's 1-based number.
class OOperandParam : public OOperandRow
{
public:
    OOperandParam(OSQLParseNode* pNode, sal_Int32 nPos);
    // Copies the description of the column the parameter is compared with into the parameter's
    // own column (at its position in rParameterColumns) and takes the column's type.
    void
    describe(const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySet>& xColumn,
             const ::rtl::Reference<OSQLColumns>& rParameterColumns);
};

class OOperandValue : public OOperand
{
protected:
    ORowSetValue m_aValue;
    explicit OOperandValue(sal_Int32 eDBType) : OOperand(eDBType) {}
    OOperandValue(const ORowSetValue& rValue, sal_Int32 eDBType)
        : OOperand(eDBType), m_aValue(rValue)
    {
        m_aValue.setBound(true);
    }

public:
    const ORowSetValue& getValue() const override { return m_aValue; }
    void setValue(const ORowSetValue& rValue) override { m_aValue = rValue; }
};

// A literal of the statement.
class OOperandConst : public OOperandValue
{
public:
    OOperandConst(const OSQLParseNode& rNode, const OUString& rText);
};

// A value computed during evaluation; owned by whoever pops it.
class OOperandResult : public OOperandValue
{
protected:
    explicit OOperandResult(sal_Int32 eDBType) : OOperandValue(eDBType) {}

public:
    bool isTemporary() const override { return true; }
    explicit OOperandResult(const ORowSetValue& rValue)
        : OOperandValue(rValue, rValue.getTypeKind())
    {
    }
    OOperandResult(const ORowSetValue& rValue, sal_Int32 eDBType) : OOperandValue(rValue, eDBType)
    {
    }
    static OOperandResult* makeNull(sal_Int32 eDBType);
};

class OOperandResultBOOL : public OOperandResult
{
public:
    explicit OOperandResultBOOL(bool bResult);
};

class OOperandResultNUM : public OOperandResult
{
public:
    explicit OOperandResultNUM(double fNum);
};

// Marks the start of a variable argument list on the stack; owned by the code list.
class OStopOperand : public OOperandValue
{
public:
    OStopOperand() : OOperandValue(1111) {}
    bool isStop() const override { return true; }
};

inline bool isOperand(OCode* pCode)
{
    return pCode && pCode->asOperand();
}
inline bool isTemporaryResult(const OCode* pCode)
{
    return pCode && pCode->isTemporary();
}
inline bool isStopOperand(const OCode* pCode)
{
    return pCode && pCode->isStop();
}
// Frees an operand popped from the stack when it is a temporary result.
void releaseIfTemporary(OOperand* pOperand);

class OOperator : public OCode
{
public:
    OOperator* asOperator() override { return this; }
    virtual void Exec(OCodeStack& rStack) = 0;
    virtual sal_uInt16 getRequestedOperands() const { return 2; }
};

class OBoolOperator : public OOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    virtual bool operate(const OOperand* pLeft, const OOperand* pRight) const;
};

class OOp_AND : public OBoolOperator
{
public:
    bool operate(const OOperand* pLeft, const OOperand* pRight) const override;
};

class OOp_OR : public OBoolOperator
{
public:
    bool operate(const OOperand* pLeft, const OOperand* pRight) const override;
};

class OOp_ISNULL : public OBoolOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    sal_uInt16 getRequestedOperands() const override { return 1; }
    bool operate(const OOperand* pLeft, const OOperand* pRight = nullptr) const override;
};

class OOp_ISNOTNULL : public OOp_ISNULL
{
public:
    bool operate(const OOperand* pLeft, const OOperand* pRight = nullptr) const override;
};

// The negation of a condition. Two-valued like the rest of the code: a comparison with a null
// is false, so its negation holds (as NOT LIKE does for a null).
class OOp_NOT : public OBoolOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    sal_uInt16 getRequestedOperands() const override { return 1; }
    bool operate(const OOperand* pLeft, const OOperand* pRight = nullptr) const override;
};

class OOp_LIKE : public OBoolOperator
{
protected:
    sal_Unicode m_cEscape;

public:
    explicit OOp_LIKE(sal_Unicode cEscape) : m_cEscape(cEscape) {}
    sal_Unicode getEscape() const { return m_cEscape; }
    bool operate(const OOperand* pLeft, const OOperand* pRight) const override;
};

class OOp_NOTLIKE : public OOp_LIKE
{
public:
    explicit OOp_NOTLIKE(sal_Unicode cEscape) : OOp_LIKE(cEscape) {}
    bool operate(const OOperand* pLeft, const OOperand* pRight) const override;
};

class OOp_COMPARE : public OBoolOperator
{
    sal_Int32 m_nType;

public:
    explicit OOp_COMPARE(sal_Int32 nType) : m_nType(nType) {}
    sal_Int32 getPredicateType() const { return m_nType; }
    bool operate(const OOperand* pLeft, const OOperand* pRight) const override;
};

// Arithmetic on doubles; a null operand gives a null result.
class ONumOperator : public OOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    virtual double operate(double fLeft, double fRight) const = 0;
};

class OOp_ADD : public ONumOperator
{
public:
    double operate(double fLeft, double fRight) const override { return fLeft + fRight; }
};
class OOp_SUB : public ONumOperator
{
public:
    double operate(double fLeft, double fRight) const override { return fLeft - fRight; }
};
class OOp_MUL : public ONumOperator
{
public:
    double operate(double fLeft, double fRight) const override { return fLeft * fRight; }
};
class OOp_DIV : public ONumOperator
{
public:
    double operate(double fLeft, double fRight) const override { return fLeft / fRight; }
};

// A function of an argument list ended by a stop operand; the values arrive last argument first.
class ONthOperator : public OOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    virtual ORowSetValue operate(const std::vector<ORowSetValue>& rArgs) const = 0;
};

// A function of two arguments, compiled with a stop operand in front.
class OBinaryOperator : public OOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    virtual ORowSetValue operate(const ORowSetValue& rLeft, const ORowSetValue& rRight) const = 0;
};

class OUnaryOperator : public OOperator
{
public:
    void Exec(OCodeStack& rStack) override;
    sal_uInt16 getRequestedOperands() const override { return 1; }
    virtual ORowSetValue operate(const ORowSetValue& rValue) const = 0;
};

} // namespace connectivity::file
