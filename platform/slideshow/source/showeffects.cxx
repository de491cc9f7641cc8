// The values of the animation nodes: lists of values with key times, from/to/by, formulas over
// the shape's place and size, colours, transforms, motion paths and transition filters, at a
// progress the timeline gives.
#include "showeffects.hxx"

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <orv/Sequence.hxx>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace quorshow
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

// Compared with what getAdditive() returns. applyNumber acts on sum and multiply; under the other
// two the computed value simply replaces the current one.
enum Additive : sal_Int16
{
    ADDITIVE_BASE = 0,
    ADDITIVE_SUM = 1,
    ADDITIVE_REPLACE = 2,
    ADDITIVE_MULTIPLY = 3
};
// Compared with what getTransformType() returns, so the numbers have to stay as they are. A type
// outside this list leaves the shape unchanged in applyTransform.
enum TransformType : sal_Int16
{
    TRANSFORM_TRANSLATE = 0,
    TRANSFORM_SCALE = 1,
    TRANSFORM_ROTATE = 2,
    TRANSFORM_SKEW_X = 3,
    TRANSFORM_SKEW_Y = 4
};
constexpr double EFFECT_PI = 3.14159265358979323846;
// Bounds the formula parser's nesting, so that no text can run the stack out.
constexpr int MAX_FORMULA_DEPTH = 64;

// A small recursive descent parser: numbers, x y width height $ pi e, + - * / ^, unary minus,
// and the functions abs sqrt sin cos tan asin acos atan exp log min max.
class FormulaParser
{
public:
    // The text is copied, but the shape state is held by reference, so rBase has to outlive the
    // parser. fDollar is the value that "$" stands for.
    FormulaParser(const std::string& rText, const ShapeState& rBase, double fDollar)
        : maText(rText), mrBase(rBase), mfDollar(fDollar)
    {
    }
    // Succeeds only when the whole text is used up, no step failed and the result is finite. So "1
    // 2" is refused for its leftover text and asin(2) for its NaN. rResult is written even on
    // failure, so callers must look at the return value first.
    bool Parse(double& rResult)
    {
        rResult = Sum(0);
        Skip();
        return mbOk && mnPos == maText.size() && std::isfinite(rResult);
    }

private:
    void Skip()
    {
        while (mnPos < maText.size() && std::isspace(static_cast<unsigned char>(maText[mnPos])))
            ++mnPos;
    }
    // Skips blanks and then consumes c if it comes next. On a mismatch only the blanks are gone,
    // so the caller can go on to try another character.
    bool Eat(char c)
    {
        Skip();
        if (mnPos < maText.size() && maText[mnPos] == c)
        {
            ++mnPos;
            return true;
        }
        return false;
    }
    // Marks the whole parse as failed and gives a harmless number, so that callers can finish
    // their arithmetic without checking each step. The mark is not reset, and Parse reads it at
    // the end.
    double Fail()
    {
        mbOk = false;
        return 0.0;
    }
    // Lowest precedence level: adds and subtracts from left to right, so "5-2-1" gives 2.
    // Parentheses and function arguments start again here.
    double Sum(int nDepth)
    {
        double f = Product(nDepth);
        for (;;)
        {
            if (Eat('+'))
                f += Product(nDepth);
            else if (Eat('-'))
                f -= Product(nDepth);
            else
                return f;
        }
    }
    double Product(int nDepth)
    {
        double f = Power(nDepth);
        for (;;)
        {
            if (Eat('*'))
                f *= Power(nDepth);
            else if (Eat('/'))
            {
                const double d = Power(nDepth);
                // A zero divisor makes the formula invalid instead of letting an infinity run on
                // through the later terms.
                f = d == 0.0 ? Fail() : f / d;
            }
            else
                return f;
        }
    }
    double Power(int nDepth)
    {
        const double f = Unary(nDepth);
        // The exponent is read by Power itself, which groups from the right: "2^3^2" is 2^9 = 512.
        // The depth grows by one here because a long chain of "^" recurses as nested parentheses
        // do.
        if (Eat('^'))
            return std::pow(f, Power(nDepth + 1));
        return f;
    }
    // Each recursion into signs, parentheses, arguments or exponents passes through here with a
    // larger depth, which is why one check against MAX_FORMULA_DEPTH bounds the entire parser.
    double Unary(int nDepth)
    {
        if (nDepth > MAX_FORMULA_DEPTH)
            return Fail();
        if (Eat('-'))
            return -Unary(nDepth + 1);
        if (Eat('+'))
            return Unary(nDepth + 1);
        return Primary(nDepth + 1);
    }
    // Reads one operand: a parenthesis, a number, "$", a named value or a function call. The
    // caller has already raised the depth, so the nested Sum calls pass it on unchanged.
    double Primary(int nDepth)
    {
        Skip();
        if (mnPos >= maText.size())
            return Fail();
        if (Eat('('))
        {
            const double f = Sum(nDepth);
            return Eat(')') ? f : Fail();
        }
        const char c = maText[mnPos];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
        {
            size_t nUsed = 0;
            try
            {
                // stod takes the longest number it can, exponent included, so "1e3" is 1000 and
                // not 1 followed by the constant e. nUsed tells how far to move on.
                const double f = std::stod(maText.substr(mnPos), &nUsed);
                mnPos += nUsed;
                return f;
            }
            catch (const std::logic_error&)
            {
                // no number where one starts: a syntax error like any other
                return Fail();
            }
        }
        if (c == '$')
        {
            ++mnPos;
            return mfDollar;
        }
        // All letters in a row are collected before comparing, so "exp" is not taken for the
        // constant "e" with something after it. A character that starts no operand leaves the name
        // empty and fails at the parenthesis check below.
        std::string aName;
        while (mnPos < maText.size() && std::isalpha(static_cast<unsigned char>(maText[mnPos])))
            aName += maText[mnPos++];
        if (aName == "x")
            return mrBase.fCx;
        if (aName == "y")
            return mrBase.fCy;
        if (aName == "width")
            return mrBase.fWidth;
        if (aName == "height")
            return mrBase.fHeight;
        if (aName == "pi")
            return EFFECT_PI;
        if (aName == "e")
            return std::exp(1.0);
        // A name that is none of the values above must be a function, and so needs its
        // parenthesis. The name itself is checked only after the arguments are read; an unknown
        // one reaches the Fail at the end.
        if (!Eat('('))
            return Fail();
        const double a = Sum(nDepth);
        if (aName == "min" || aName == "max")
        {
            if (!Eat(','))
                return Fail();
            const double b = Sum(nDepth);
            if (!Eat(')'))
                return Fail();
            return aName == "min" ? std::min(a, b) : std::max(a, b);
        }
        if (!Eat(')'))
            return Fail();
        if (aName == "abs")
            return std::fabs(a);
        // Arguments outside the range of sqrt and log fail at once. Those of asin and acos give a
        // NaN, which the finite check in Parse turns down.
        if (aName == "sqrt")
            return a < 0.0 ? Fail() : std::sqrt(a);
        if (aName == "sin")
            return std::sin(a);
        if (aName == "cos")
            return std::cos(a);
        if (aName == "tan")
            return std::tan(a);
        if (aName == "asin")
            return std::asin(a);
        if (aName == "acos")
            return std::acos(a);
        if (aName == "atan")
            return std::atan(a);
        if (aName == "exp")
            return std::exp(a);
        if (aName == "log")
            return a <= 0.0 ? Fail() : std::log(a);
        return Fail();
    }

    std::string maText;
    const ShapeState& mrBase;
    double mfDollar;
    size_t mnPos = 0;
    bool mbOk = true;
};

// Reads a number directly or evaluates text as a formula over rBase, with "$" as 0. An empty value
// is neither and gives false, so callers that let an empty value mean "the current one" must test
// for it first.
bool numberOf(const orv::Any& rValue, const ShapeState& rBase, double& rNumber)
{
    if (rValue >>= rNumber)
        return std::isfinite(rNumber);
    OUString aText;
    if (rValue >>= aText)
        return EvaluateFormula(aText, rBase, 0.0, rNumber);
    return false;
}

// Accepts an integer, of which the low 24 bits count, or text of the exact form "#rrggbb";
// "#FF8000" gives 0xFF8000. A double is kept out of the integer branch. rColor is left alone when
// the result is false.
bool colorOf(const orv::Any& rValue, sal_uInt32& rColor)
{
    sal_Int32 n = 0;
    if (rValue.getValueTypeClass() != orv::TypeClass_DOUBLE && (rValue >>= n))
    {
        rColor = sal_uInt32(n) & 0xFFFFFF;
        return true;
    }
    OUString aText;
    if ((rValue >>= aText) && aText.getLength() == 7 && aText[0] == '#')
    {
        const std::string a = std::string(aText.toUtf8().view()).substr(1);
        // stoul would stop quietly at a wrong character or throw when there is no digit at all, so
        // all six characters are checked before the conversion.
        if (!std::all_of(a.begin(), a.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        rColor = sal_uInt32(std::stoul(a, nullptr, 16));
        return true;
    }
    return false;
}

// Blends the red, green and blue bytes separately, so that no channel carries into its neighbour.
// Half way from 0x000000 to 0xFF0000 the red is 127.5, rounded to 128, which gives 0x800000. The
// clamp keeps each channel in its byte.
sal_uInt32 mixColor(sal_uInt32 a, sal_uInt32 b, double f)
{
    sal_uInt32 nRet = 0;
    for (int nShift = 0; nShift <= 16; nShift += 8)
    {
        const double ca = (a >> nShift) & 0xFF, cb = (b >> nShift) & 0xFF;
        nRet |= sal_uInt32(std::clamp<long>(std::lround(ca + (cb - ca) * f), 0, 255)) << nShift;
    }
    return nRet;
}

// The values an animate node moves through, and where in its duration each is reached.
struct ValueTrack
{
    // An empty entry is allowed and stands for a start that the node did not give.
    std::vector<orv::Any> aValues;
    // As long as aValues once trackOf has returned; segmentAt indexes both with the same number.
    std::vector<double> aTimes;
    bool bBy = false; // the values are amounts added to the base
};

// Brings the ways a node can state its values into one form. A value list wins over from/to/by,
// and "to" wins over "by". A node with neither a list, "to" nor "by" yields an empty track, which
// callers must check for before they index it.
ValueTrack trackOf(const orv::Reference<animations::XAnimate>& xAnimate)
{
    ValueTrack aTrack;
    const orv::Sequence<orv::Any> aValues = xAnimate->getValues();
    if (aValues.getLength() > 0)
    {
        aTrack.aValues.assign(aValues.begin(), aValues.end());
        const orv::Sequence<double> aTimes = xAnimate->getKeyTimes();
        // Key times are used only when there is one for each value. Otherwise the list stays empty
        // and the even spacing below takes over.
        if (aTimes.getLength() == aValues.getLength())
            aTrack.aTimes.assign(aTimes.begin(), aTimes.end());
    }
    else
    {
        const orv::Any aFrom = xAnimate->getFrom(), aTo = xAnimate->getTo(),
                       aBy = xAnimate->getBy();
        if (aTo.hasValue())
        {
            // without a start the animation starts from the value in force
            aTrack.aValues.push_back(aFrom);
            aTrack.aValues.push_back(aTo);
        }
        else if (aBy.hasValue())
        {
            // The second entry is an amount here, not a target, so the appliers must add it to the
            // start (or multiply, for a scale) before they interpolate.
            aTrack.bBy = true;
            aTrack.aValues.push_back(aFrom.hasValue() ? aFrom : orv::Any());
            aTrack.aValues.push_back(aBy);
        }
    }
    if (aTrack.aTimes.empty() && !aTrack.aValues.empty())
    {
        // Spreads the values evenly over the duration: three values get the times 0, 0.5 and 1. A
        // single value is in force from 0, which also avoids a division by zero.
        const size_t n = aTrack.aValues.size();
        for (size_t i = 0; i < n; ++i)
            aTrack.aTimes.push_back(n == 1 ? 0.0 : double(i) / double(n - 1));
    }
    return aTrack;
}

// The segment of the track at the progress and how far into it: for a discrete track the
// value in force, as an index with no part.
void segmentAt(const ValueTrack& rTrack, double fProgress, bool bDiscrete, size_t& rIndex,
               double& rPart)
{
    const size_t n = rTrack.aValues.size();
    rIndex = 0;
    rPart = 0.0;
    // With one value or none, index 0 and part 0 are returned. For an empty track that index
    // points at nothing, so the callers test for emptiness themselves.
    if (n <= 1)
        return;
    if (bDiscrete)
    {
        // The last value whose time has been reached wins. Before the first key time the index
        // stays 0, so the first value already holds.
        for (size_t i = 0; i < n; ++i)
            if (fProgress >= rTrack.aTimes[i])
                rIndex = i;
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const double t0 = rTrack.aTimes[i], t1 = rTrack.aTimes[i + 1];
        // The last segment also takes any progress beyond its end, so the index found here is at
        // most n - 2 and index + 1 exists. With the times 0, 0.5 and 1, a progress of 0.75 gives
        // segment 1 and part 0.5.
        if (fProgress <= t1 || i + 2 == n)
        {
            rIndex = i;
            // Two equal key times make a jump: the segment has no length, so its end value is
            // taken instead of dividing by zero.
            rPart = t1 > t0 ? std::clamp((fProgress - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
            return;
        }
    }
}

// Reads the field that setNumber writes for the same attribute. The two switches must cover the
// same attributes, or an animation would start from 0 and not from the current value.
double baseNumber(ShapeAttribute e, const ShapeState& r)
{
    switch (e)
    {
    case ShapeAttribute::Opacity:
        return r.fOpacity;
    case ShapeAttribute::X:
        return r.fCx;
    case ShapeAttribute::Y:
        return r.fCy;
    case ShapeAttribute::Width:
        return r.fWidth;
    case ShapeAttribute::Height:
        return r.fHeight;
    case ShapeAttribute::Rotate:
        return r.fRotate;
    case ShapeAttribute::SkewX:
        return r.fSkewX;
    case ShapeAttribute::SkewY:
        return r.fSkewY;
    default:
        return 0.0;
    }
}

void setNumber(ShapeAttribute e, double f, ShapeState& r)
{
    switch (e)
    {
    case ShapeAttribute::Opacity:
        // Opacity is the one number limited here. The others may leave the unit square, as a shape
        // flying in from outside the slide needs.
        r.fOpacity = std::clamp(f, 0.0, 1.0);
        break;
    case ShapeAttribute::X:
        r.fCx = f;
        break;
    case ShapeAttribute::Y:
        r.fCy = f;
        break;
    case ShapeAttribute::Width:
        r.fWidth = f;
        break;
    case ShapeAttribute::Height:
        r.fHeight = f;
        break;
    case ShapeAttribute::Rotate:
        r.fRotate = f;
        break;
    case ShapeAttribute::SkewX:
        r.fSkewX = f;
        break;
    case ShapeAttribute::SkewY:
        r.fSkewY = f;
        break;
    default:
        break;
    }
}

// Gives the field of r that a colour attribute writes, or null for an attribute that is no colour.
// ApplyNode uses the null to tell colour animations from numeric ones. The pointer is valid only
// as long as r.
std::optional<sal_uInt32>* colorSlot(ShapeAttribute e, ShapeState& r)
{
    switch (e)
    {
    case ShapeAttribute::FillColor:
    case ShapeAttribute::Color:
        return &r.oFillColor;
    case ShapeAttribute::LineColor:
        return &r.oLineColor;
    case ShapeAttribute::CharColor:
        return &r.oCharColor;
    case ShapeAttribute::DimColor:
        return &r.oDimColor;
    default:
        return nullptr;
    }
}

void applyColor(const orv::Reference<animations::XAnimate>& xAnimate, ShapeAttribute e,
                double fProgress, bool bDiscrete, ShapeState& rState)
{
    // The slot points into rState, so writing through it changes the shape's state directly.
    std::optional<sal_uInt32>* pSlot = colorSlot(e, rState);
    if (!pSlot)
        return;
    const ValueTrack aTrack = trackOf(xAnimate);
    if (aTrack.aValues.empty())
        return;
    size_t i = 0;
    double f = 0.0;
    segmentAt(aTrack, fProgress, bDiscrete, i, f);
    // The shape's own colour is the start when no earlier node has set the slot. Attributes
    // without a colour of their own here, such as the dim colour, start from the fill; -1, meaning
    // none, becomes black below.
    const sal_Int32 nOwn = e == ShapeAttribute::LineColor   ? rState.nLineColor
                           : e == ShapeAttribute::CharColor ? rState.nCharColor
                                                            : rState.nFillColor;
    sal_uInt32 a = pSlot->value_or(nOwn < 0 ? 0 : sal_uInt32(nOwn)), b = 0;
    // An empty start keeps the colour in a, the one in force. A start that is present but
    // unreadable leaves the shape as it was.
    if (aTrack.aValues[i].hasValue() && !colorOf(aTrack.aValues[i], a))
        return;
    // After the last value, or before an unreadable one, there is nothing to move towards, so the
    // colour holds at a.
    if (i + 1 >= aTrack.aValues.size() || !colorOf(aTrack.aValues[i + 1], b))
        b = a;
    if (aTrack.bBy)
        b = mixColor(a, a + b, 1.0);
    *pSlot = mixColor(a, b, f);
    // This attribute covers fill and text. Its slot is the fill, so the result is copied to the
    // text colour as well.
    if (e == ShapeAttribute::Color)
        rState.oCharColor = *pSlot;
}

// Formulas are evaluated over rBase, the unanimated shape, while an absent start and the additive
// modes use rState, which carries what earlier nodes did. The order in which nodes are applied
// therefore matters. A value that cannot be read leaves rState unchanged.
void applyNumber(const orv::Reference<animations::XAnimate>& xAnimate, ShapeAttribute e,
                 double fProgress, bool bDiscrete, const ShapeState& rBase, ShapeState& rState)
{
    const ValueTrack aTrack = trackOf(xAnimate);
    if (aTrack.aValues.empty())
        return;
    size_t i = 0;
    double f = 0.0;
    segmentAt(aTrack, fProgress, bDiscrete, i, f);
    const double fCurrent = baseNumber(e, rState);
    double a = fCurrent, b = fCurrent;
    if (aTrack.aValues[i].hasValue() && !numberOf(aTrack.aValues[i], rBase, a))
        return;
    if (i + 1 < aTrack.aValues.size() && !numberOf(aTrack.aValues[i + 1], rBase, b))
        return;
    // A single value, or the last one of a discrete track, has no successor and simply holds.
    if (i + 1 >= aTrack.aValues.size())
        b = a;
    // Turns the amount into a target. With a current width of 0.2, no start and a "by" of 0.1, the
    // track runs from 0.2 to 0.3 and is at 0.25 half way.
    if (aTrack.bBy)
        b = a + b;
    double v = a + (b - a) * f;
    if (const OUString aFormula = xAnimate->getFormula(); !aFormula.isEmpty())
    {
        // The interpolated value goes in as "$", and the result replaces it. The separate variable
        // matters because a failed evaluation also writes its output; v then keeps the plain
        // interpolated value.
        double fFormula = 0.0;
        if (EvaluateFormula(aFormula, rBase, v, fFormula))
            v = fFormula;
    }
    // A "by" track without a start already begins at the current value, so adding that value again
    // would count it twice.
    if (xAnimate->getAdditive() == ADDITIVE_SUM && !aTrack.bBy)
        v += fCurrent;
    else if (xAnimate->getAdditive() == ADDITIVE_MULTIPLY)
        v *= fCurrent;
    setNumber(e, v, rState);
}

// "1.5,1.5", "0.1 0.2" or "90": up to two numbers.
std::vector<double> pairOf(const orv::Any& rValue, const ShapeState& rBase)
{
    std::vector<double> aRet;
    double f = 0.0;
    if (rValue >>= f)
        return {f};
    OUString aText;
    if (!(rValue >>= aText))
        return aRet;
    const std::string a(aText.toUtf8().view());
    size_t nStart = 0;
    while (nStart <= a.size() && aRet.size() < 2)
    {
        // Either character ends a piece, and empty pieces are passed over, so "1.5, 1.5" still
        // gives two numbers. Each piece is evaluated as a formula of its own, which means that a
        // formula here cannot contain blanks.
        size_t nEnd = a.find_first_of(", ", nStart);
        if (nEnd == std::string::npos)
            nEnd = a.size();
        if (nEnd > nStart &&
            EvaluateFormula(OUString::fromUtf8(a.substr(nStart, nEnd - nStart)), rBase, 0.0, f))
            aRet.push_back(f);
        nStart = nEnd + 1;
    }
    return aRet;
}

// Changes rState relative to what earlier nodes left: translate, rotate and skew add, scale
// multiplies. Values that yield no number leave the shape as it was.
void applyTransform(const orv::Reference<animations::XAnimateTransform>& xTransform,
                    double fProgress, const ShapeState& rBase, ShapeState& rState)
{
    const ValueTrack aTrack = trackOf(xTransform);
    if (aTrack.aValues.empty())
        return;
    const sal_Int16 nType = xTransform->getTransformType();
    size_t i = 0;
    double f = 0.0;
    segmentAt(aTrack, fProgress, false, i, f);
    // the neutral value of the transform, where a list starts without one
    const double fNeutral = nType == TRANSFORM_SCALE ? 1.0 : 0.0;
    std::vector<double> a = aTrack.aValues[i].hasValue() ? pairOf(aTrack.aValues[i], rBase)
                                                         : std::vector<double>{fNeutral};
    std::vector<double> b =
        i + 1 < aTrack.aValues.size() ? pairOf(aTrack.aValues[i + 1], rBase) : a;
    if (a.empty() || b.empty())
        return;
    // A single number scales both axes, so "1.5" becomes 1.5 and 1.5. For the other types the
    // missing second number is 0, so a translation by one number moves along x only.
    a.resize(2, nType == TRANSFORM_SCALE ? a[0] : 0.0);
    b.resize(2, nType == TRANSFORM_SCALE ? b[0] : 0.0);
    if (aTrack.bBy)
        for (int k = 0; k < 2; ++k)
            b[k] = nType == TRANSFORM_SCALE ? a[k] * b[k] : a[k] + b[k];
    const double v0 = a[0] + (b[0] - a[0]) * f, v1 = a[1] + (b[1] - a[1]) * f;
    switch (nType)
    {
    case TRANSFORM_TRANSLATE:
        rState.fCx += v0;
        rState.fCy += v1;
        break;
    case TRANSFORM_SCALE:
        rState.fWidth *= v0;
        rState.fHeight *= v1;
        break;
    case TRANSFORM_ROTATE:
        rState.fRotate += v0;
        break;
    case TRANSFORM_SKEW_X:
        rState.fSkewX += v0;
        break;
    case TRANSFORM_SKEW_Y:
        rState.fSkewY += v0;
        break;
    default:
        break;
    }
}

void applyMotion(const orv::Reference<animations::XAnimateMotion>& xMotion, double fProgress,
                 const ShapeState& rBase, ShapeState& rState)
{
    OUString aPath;
    double x = 0.0, y = 0.0;
    if ((xMotion->getPath() >>= aPath) && PointOnPath(aPath, fProgress, x, y))
    {
        // The path gives offsets from the shape's resting place. The centre is set from rBase, not
        // added to rState, so it replaces a movement applied by an earlier node.
        rState.fCx = rBase.fCx + x;
        rState.fCy = rBase.fCy + y;
        return;
    }
    // a motion without a path moves like an animation of the place
    const ValueTrack aTrack = trackOf(xMotion);
    // Two values are needed because i + 1 is read below without a further check; segmentAt then
    // keeps i at most n - 2.
    if (aTrack.aValues.size() < 2)
        return;
    size_t i = 0;
    double f = 0.0;
    segmentAt(aTrack, fProgress, false, i, f);
    const std::vector<double> a = pairOf(aTrack.aValues[i], rBase),
                              b = pairOf(aTrack.aValues[i + 1], rBase);
    // These values are places and not offsets, unlike those of a path. Both ends need two
    // coordinates; an empty start yields none, and the shape stays where it is.
    if (a.size() == 2 && b.size() == 2)
    {
        rState.fCx = a[0] + (b[0] - a[0]) * f;
        rState.fCy = a[1] + (b[1] - a[1]) * f;
    }
}

// The points of an SVG path, curves flattened, in the path's own coordinates.
bool pathPoints(const std::string& a, std::vector<std::pair<double, double>>& rPoints)
{
    size_t nPos = 0;
    // The last command stays in force until another letter comes, so coordinates that follow
    // without a letter repeat it, as in "L 1 0 1 1".
    char cCommand = 0;
    // cx and cy are the current point, from which relative commands count; sx and sy are the start
    // of the subpath, to which Z returns.
    double cx = 0.0, cy = 0.0, sx = 0.0, sy = 0.0;
    const auto skip = [&]
    {
        while (nPos < a.size() &&
               (std::isspace(static_cast<unsigned char>(a[nPos])) || a[nPos] == ','))
            ++nPos;
    };
    // Reads one number after optional blanks and commas. stod stops at a sign that cannot belong
    // to the number, so "1-2" gives 1 and then -2 without a separator.
    const auto number = [&](double& f)
    {
        skip();
        if (nPos >= a.size())
            return false;
        size_t nUsed = 0;
        try
        {
            f = std::stod(a.substr(nPos), &nUsed);
        }
        catch (const std::logic_error&)
        {
            // no number where one starts: the value does not parse
            return false;
        }
        nPos += nUsed;
        return std::isfinite(f);
    };
    constexpr int CURVE_STEPS = 16;
    // Each round consumes a letter or at least one number, or else returns, so the loop ends for
    // any text. On false, rPoints may already hold the points read up to there.
    for (;;)
    {
        skip();
        if (nPos >= a.size())
            break;
        if (std::isalpha(static_cast<unsigned char>(a[nPos])))
            cCommand = a[nPos++];
        const bool bRelative = std::islower(static_cast<unsigned char>(cCommand));
        // Taken once before the command's numbers are read, so all points of a relative curve
        // count from the place where the curve starts.
        const double ox = bRelative ? cx : 0.0, oy = bRelative ? cy : 0.0;
        double v[6] = {};
        switch (std::toupper(static_cast<unsigned char>(cCommand)))
        {
        case 'M':
        case 'L':
        case 'T':
            if (!number(v[0]) || !number(v[1]))
                return false;
            cx = ox + v[0];
            cy = oy + v[1];
            if (std::toupper(static_cast<unsigned char>(cCommand)) == 'M')
            {
                sx = cx;
                sy = cy;
                // Further pairs after a move are lines, and they stay relative or absolute as the
                // move was.
                cCommand = bRelative ? 'l' : 'L';
            }
            rPoints.emplace_back(cx, cy);
            break;
        case 'H':
            if (!number(v[0]))
                return false;
            cx = (bRelative ? cx : 0.0) + v[0];
            rPoints.emplace_back(cx, cy);
            break;
        case 'V':
            if (!number(v[0]))
                return false;
            cy = (bRelative ? cy : 0.0) + v[0];
            rPoints.emplace_back(cx, cy);
            break;
        case 'C':
        case 'S':
        case 'Q':
        {
            const bool bCubic = std::toupper(static_cast<unsigned char>(cCommand)) == 'C';
            const bool bSmooth = std::toupper(static_cast<unsigned char>(cCommand)) == 'S';
            const int nCount = bCubic ? 6 : 4;
            for (int k = 0; k < nCount; ++k)
                if (!number(v[k]))
                    return false;
            double p[4][2] = {{cx, cy}};
            if (bCubic)
                p[1][0] = ox + v[0], p[1][1] = oy + v[1], p[2][0] = ox + v[2], p[2][1] = oy + v[3],
                p[3][0] = ox + v[4], p[3][1] = oy + v[5];
            else if (bSmooth)
                p[1][0] = cx, p[1][1] = cy, p[2][0] = ox + v[0], p[2][1] = oy + v[1],
                p[3][0] = ox + v[2], p[3][1] = oy + v[3];
            else // quadratic: raised to a cubic
            {
                const double qx = ox + v[0], qy = oy + v[1];
                p[3][0] = ox + v[2], p[3][1] = oy + v[3];
                // Both inner control points lie two thirds of the way from an end point to the
                // quadratic's single control point, which gives exactly the same curve as a cubic.
                p[1][0] = cx + 2.0 / 3.0 * (qx - cx), p[1][1] = cy + 2.0 / 3.0 * (qy - cy);
                p[2][0] = p[3][0] + 2.0 / 3.0 * (qx - p[3][0]);
                p[2][1] = p[3][1] + 2.0 / 3.0 * (qy - p[3][1]);
            }
            // Starts at 1 because the curve's first point is the current point, which the command
            // before has normally added. The step with t = 1 lands on the end point.
            for (int s = 1; s <= CURVE_STEPS; ++s)
            {
                const double t = double(s) / CURVE_STEPS, u = 1.0 - t;
                const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                rPoints.emplace_back(b0 * p[0][0] + b1 * p[1][0] + b2 * p[2][0] + b3 * p[3][0],
                                     b0 * p[0][1] + b1 * p[1][1] + b2 * p[2][1] + b3 * p[3][1]);
            }
            cx = p[3][0];
            cy = p[3][1];
            break;
        }
        case 'Z':
            cx = sx;
            cy = sy;
            rPoints.emplace_back(cx, cy);
            // Z takes no numbers, so no command remains in force. A number directly after it ends
            // up in the default case, and the path is refused.
            cCommand = 0;
            break;
        default:
            return false;
        }
    }
    return !rPoints.empty();
}
} // namespace

ShapeAttribute AttributeOf(const OUString& rName)
{
    // Lower case without "-" and "_" makes "fill-color" and "FillColor" the same name. The entries
    // of the table below must be written in that form to be found.
    std::string a;
    for (char c : std::string(rName.toUtf8().view()))
        if (c != '-' && c != '_')
            a += char(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, ShapeAttribute> NAMES[] = {
        {"visibility", ShapeAttribute::Visibility},
        {"opacity", ShapeAttribute::Opacity},
        {"x", ShapeAttribute::X},
        {"y", ShapeAttribute::Y},
        {"width", ShapeAttribute::Width},
        {"height", ShapeAttribute::Height},
        {"rotate", ShapeAttribute::Rotate},
        {"skewx", ShapeAttribute::SkewX},
        {"skewy", ShapeAttribute::SkewY},
        {"fillcolor", ShapeAttribute::FillColor},
        {"linecolor", ShapeAttribute::LineColor},
        {"charcolor", ShapeAttribute::CharColor},
        {"color", ShapeAttribute::Color},
        {"dimcolor", ShapeAttribute::DimColor},
        {"charheight", ShapeAttribute::CharHeight},
    };
    for (const auto& [pName, e] : NAMES)
        if (a == pName)
            return e;
    return ShapeAttribute::Other;
}

bool IsVisibleValue(const orv::Any& rValue)
{
    bool b = false;
    if (rValue >>= b)
        return b;
    OUString a;
    return (rValue >>= a) && a.equalsIgnoreAsciiCase(u"visible");
}

bool EvaluateFormula(const OUString& rFormula, const ShapeState& rBase, double fDollar,
                     double& rResult)
{
    // rBase is only referenced by the parser, which lives no longer than this call.
    FormulaParser aParser(std::string(rFormula.toUtf8().view()), rBase, fDollar);
    return aParser.Parse(rResult);
}

// Measures the flattened path first, then walks along it until the wanted length is used up. On "M
// 0 0 L 0.3 0 L 0.3 0.1" the length is 0.4, so progress 0.5 leaves 0.2 to go and gives the point
// (0.2, 0).
bool PointOnPath(const OUString& rPath, double fProgress, double& rX, double& rY)
{
    std::vector<std::pair<double, double>> aPoints;
    if (!pathPoints(std::string(rPath.toUtf8().view()), aPoints))
        return false;
    double fLength = 0.0;
    for (size_t i = 1; i < aPoints.size(); ++i)
        fLength += std::hypot(aPoints[i].first - aPoints[i - 1].first,
                              aPoints[i].second - aPoints[i - 1].second);
    // The result if the path is a single point and the walk below has no segment to visit.
    rX = aPoints.front().first;
    rY = aPoints.front().second;
    double fLeft = std::clamp(fProgress, 0.0, 1.0) * fLength;
    for (size_t i = 1; i < aPoints.size(); ++i)
    {
        const double d = std::hypot(aPoints[i].first - aPoints[i - 1].first,
                                    aPoints[i].second - aPoints[i - 1].second);
        // Segments without length are stepped over, since the interpolation divides by d. At
        // progress 0 the result is thus the start of the first segment that has a length.
        if (d >= fLeft && d > 0.0)
        {
            rX = aPoints[i - 1].first + (aPoints[i].first - aPoints[i - 1].first) * fLeft / d;
            rY = aPoints[i - 1].second + (aPoints[i].second - aPoints[i - 1].second) * fLeft / d;
            return true;
        }
        fLeft -= d;
        // Keeps the end of the segment just passed. If rounding leaves a tiny rest after the last
        // segment, the result is the end of the path.
        rX = aPoints[i].first;
        rY = aPoints[i].second;
    }
    return true;
}

// Called for one node at a time, with rState carried from one to the next. Filters, motions and
// transforms have their own handling; other nodes are sorted by attribute into visibility, colours
// and numbers. A node that is no XAnimate changes nothing.
void ApplyNode(const orv::Reference<animations::XAnimationNode>& xNode, double fProgress,
               const ShapeState& rBase, ShapeState& rState)
{
    const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
    if (!xAnimate.is())
        return;
    const double p = std::clamp(fProgress, 0.0, 1.0);
    switch (xNode->getType())
    {
    case animations::AnimationNodeType::TRANSITIONFILTER:
        // Wipes are collected instead of replacing each other, so several filters can act on a
        // shape at once. Each keeps its own progress.
        if (const orv::Reference<animations::XTransitionFilter> x{xNode, orv::QUERY}; x.is())
            rState.aWipes.push_back(
                {x->getTransition(), x->getSubtype(), x->getDirection(), x->getMode(), p});
        return;
    case animations::AnimationNodeType::ANIMATEMOTION:
        if (const orv::Reference<animations::XAnimateMotion> x{xNode, orv::QUERY}; x.is())
            applyMotion(x, p, rBase, rState);
        return;
    case animations::AnimationNodeType::ANIMATETRANSFORM:
        if (const orv::Reference<animations::XAnimateTransform> x{xNode, orv::QUERY}; x.is())
            applyTransform(x, p, rBase, rState);
        return;
    default:
        break;
    }
    const ShapeAttribute e = AttributeOf(xAnimate->getAttributeName());
    const bool bSet = xNode->getType() == animations::AnimationNodeType::SET;
    // the nodes keep no default calculation mode apart from discrete (0), and a saved file
    // without one means linear: only sets jump
    const bool bDiscrete = bSet;
    if (e == ShapeAttribute::Visibility)
    {
        const ValueTrack aTrack = trackOf(xAnimate);
        if (aTrack.aValues.empty())
            return;
        size_t i = 0;
        double f = 0.0;
        // Visibility cannot be blended, so it is read as a discrete track for every node type. A
        // set asks for progress 1: its "to" value stands second, after the empty start, with the
        // key time 1, and a progress of 0 would find only the empty start.
        segmentAt(aTrack, bSet ? 1.0 : p, true, i, f);
        if (aTrack.aValues[i].hasValue())
            rState.bVisible = IsVisibleValue(aTrack.aValues[i]);
        return;
    }
    // Must come before the numeric path, since baseNumber and setNumber know no colours and would
    // drop them silently.
    if (colorSlot(e, rState))
        return applyColor(xAnimate, e, bSet ? 1.0 : p, bDiscrete, rState);
    if (e == ShapeAttribute::Other || e == ShapeAttribute::CharHeight)
        return;
    applyNumber(xAnimate, e, bSet ? 1.0 : p, bDiscrete, rBase, rState);
}
} // namespace quorshow
