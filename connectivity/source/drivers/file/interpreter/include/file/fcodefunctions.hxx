// Scalar functions of the file drivers' SQL: one operator class per function.
#pragma once

#include <file/fcode.hxx>

namespace connectivity::file
{

// Declares a function of one argument. Stack handling stays in the inherited OUnaryOperator::Exec,
// so a class differs from its siblings only in operate, which needs a definition for each name
// listed below. The macro already ends in a semicolon, so its uses carry none, and all three
// macros are undefined at the end to keep them out of including files.
#define QUOR_FILE_UNARY_FUNCTION(name)                                                             \
    class name : public OUnaryOperator                                                             \
    {                                                                                              \
    public:                                                                                        \
        ORowSetValue operate(const ORowSetValue& rValue) const override;                           \
    };
// Declares a function of exactly two arguments, which reach operate by name rather than by index.
// The inherited Exec depends on the stop operand compiled in front, so such a call must be
// compiled like an argument list although the count is fixed. A call with one argument still
// compiles: the interpreter test expects LEFT('abc') to give null.
#define QUOR_FILE_BINARY_FUNCTION(name)                                                            \
    class name : public OBinaryOperator                                                            \
    {                                                                                              \
    public:                                                                                        \
        ORowSetValue operate(const ORowSetValue& rLeft,                                            \
                             const ORowSetValue& rRight) const override;                           \
    };
// Declares a function whose argument count varies or may be zero. The vector is in reverse order:
// SUBSTRING('abcdef', 2, 3) arrives as 3, 2, 'abcdef', so the first argument is the last element
// and an optional trailing argument shifts the index of the others. PI() passes an empty vector,
// so operate must check the size before it indexes.
#define QUOR_FILE_NTH_FUNCTION(name)                                                               \
    class name : public ONthOperator                                                               \
    {                                                                                              \
    public:                                                                                        \
        ORowSetValue operate(const std::vector<ORowSetValue>& rArgs) const override;               \
    };

// Strings.
QUOR_FILE_UNARY_FUNCTION(OOp_Upper)
QUOR_FILE_UNARY_FUNCTION(OOp_Lower)
QUOR_FILE_UNARY_FUNCTION(OOp_Ascii)
QUOR_FILE_UNARY_FUNCTION(OOp_CharLength)
QUOR_FILE_UNARY_FUNCTION(OOp_LTrim)
QUOR_FILE_UNARY_FUNCTION(OOp_RTrim)
QUOR_FILE_UNARY_FUNCTION(OOp_Space)
QUOR_FILE_BINARY_FUNCTION(OOp_Repeat)
QUOR_FILE_BINARY_FUNCTION(OOp_Left)
QUOR_FILE_BINARY_FUNCTION(OOp_Right)
QUOR_FILE_NTH_FUNCTION(OOp_Char)
QUOR_FILE_NTH_FUNCTION(OOp_Concat)
QUOR_FILE_NTH_FUNCTION(OOp_Locate)
QUOR_FILE_NTH_FUNCTION(OOp_SubString)
QUOR_FILE_NTH_FUNCTION(OOp_Replace)
QUOR_FILE_NTH_FUNCTION(OOp_Insert)

// Dates and times.
QUOR_FILE_UNARY_FUNCTION(OOp_DayOfWeek)
QUOR_FILE_UNARY_FUNCTION(OOp_DayOfMonth)
QUOR_FILE_UNARY_FUNCTION(OOp_DayOfYear)
QUOR_FILE_UNARY_FUNCTION(OOp_Month)
QUOR_FILE_UNARY_FUNCTION(OOp_DayName)
QUOR_FILE_UNARY_FUNCTION(OOp_MonthName)
QUOR_FILE_UNARY_FUNCTION(OOp_Quarter)
QUOR_FILE_UNARY_FUNCTION(OOp_Year)
QUOR_FILE_UNARY_FUNCTION(OOp_Hour)
QUOR_FILE_UNARY_FUNCTION(OOp_Minute)
QUOR_FILE_UNARY_FUNCTION(OOp_Second)
QUOR_FILE_NTH_FUNCTION(OOp_Week)
QUOR_FILE_NTH_FUNCTION(OOp_CurDate)
QUOR_FILE_NTH_FUNCTION(OOp_CurTime)
QUOR_FILE_NTH_FUNCTION(OOp_Now)

// Numbers.
QUOR_FILE_UNARY_FUNCTION(OOp_Abs)
QUOR_FILE_UNARY_FUNCTION(OOp_Sign)
QUOR_FILE_UNARY_FUNCTION(OOp_Floor)
QUOR_FILE_UNARY_FUNCTION(OOp_Ceiling)
QUOR_FILE_UNARY_FUNCTION(OOp_Exp)
QUOR_FILE_UNARY_FUNCTION(OOp_Ln)
QUOR_FILE_UNARY_FUNCTION(OOp_Log10)
QUOR_FILE_UNARY_FUNCTION(OOp_Sqrt)
QUOR_FILE_UNARY_FUNCTION(OOp_Cos)
QUOR_FILE_UNARY_FUNCTION(OOp_Sin)
QUOR_FILE_UNARY_FUNCTION(OOp_Tan)
QUOR_FILE_UNARY_FUNCTION(OOp_ACos)
QUOR_FILE_UNARY_FUNCTION(OOp_ASin)
QUOR_FILE_UNARY_FUNCTION(OOp_ATan)
QUOR_FILE_UNARY_FUNCTION(OOp_Degrees)
QUOR_FILE_UNARY_FUNCTION(OOp_Radians)
QUOR_FILE_BINARY_FUNCTION(OOp_Mod)
QUOR_FILE_BINARY_FUNCTION(OOp_Pow)
QUOR_FILE_BINARY_FUNCTION(OOp_ATan2)
QUOR_FILE_NTH_FUNCTION(OOp_Round)
QUOR_FILE_NTH_FUNCTION(OOp_Log)
QUOR_FILE_NTH_FUNCTION(OOp_Pi)

#undef QUOR_FILE_UNARY_FUNCTION
#undef QUOR_FILE_BINARY_FUNCTION
#undef QUOR_FILE_NTH_FUNCTION

} // namespace connectivity::file
