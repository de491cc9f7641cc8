// The enhanced geometry of custom shapes: formulas parsed into small trees, equations evaluated
// once per shape in the order of their references (a cycle gives 0), the path walked command by
// command into bezier polygons in the view box and mapped into the shape's rectangle.

#include <shapekit/enhancedgeometry.hxx>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>

namespace qdr
{
// Named, not anonymous: the engine's data holds these types.
namespace enhanced
{
// Bounds on what a file may ask for, far above any real shape.
constexpr size_t MAX_FORMULA_NODES = 4096;
// Limits the recursion of the parser and, through the shape of the trees it builds, that of the
// evaluation.
constexpr int MAX_FORMULA_DEPTH = 200;
constexpr double MAX_VALUE = 1e9;      // every value a formula gives stays within
constexpr double MAX_COORDINATE = 1e7; // every point stays within, in logical units
// Stays below 65536, because endPolygon passes the number of points as a 16 bit value.
constexpr size_t MAX_POLYGON_POINTS = 65000;
constexpr size_t MAX_PATH_POINTS = 1000000;
constexpr size_t MAX_POLYGONS = 60000;
constexpr double DEFAULT_VIEW = 21600.0;
constexpr double KAPPA = 0.5522847498307936; // a quarter circle's control point distance

constexpr char16_t PATH[] = u"draw:enhanced-path";
constexpr char16_t VIEW_BOX[] = u"svg:viewBox";
constexpr char16_t MODIFIERS[] = u"draw:modifiers";
constexpr char16_t TEXT_AREAS[] = u"draw:text-areas";
constexpr char16_t STRETCH_X[] = u"draw:path-stretchpoint-x";
constexpr char16_t STRETCH_Y[] = u"draw:path-stretchpoint-y";
constexpr char16_t EQUATION[] = u"equation";
constexpr char16_t HANDLE[] = u"handle";

// Infinities and NaN become 0, not the limit: 1e12 gives 1e9, but an infinite result gives 0.
// Later arithmetic can therefore count on finite input.
double bounded(double f)
{
    return std::isfinite(f) ? std::clamp(f, -MAX_VALUE, MAX_VALUE) : 0.0;
}

std::string narrow(const rtl::OUString& r)
{
    std::string a;
    a.reserve(size_t(r.getLength()));
    for (sal_Int32 i = 0; i < r.getLength(); ++i)
    {
        const sal_Unicode c = r.getStr()[i];
        // Each character outside ASCII becomes one byte that is no digit, letter or blank, so the
        // length is kept and the formula parser refuses it.
        a.push_back(c < 0x80 ? char(c) : '\x7f');
    }
    return a;
}

rtl::OUString widen(std::string_view a)
{
    return rtl::OUString::fromUtf8(a);
}

// ---------------------------------------------------------------------------- formulas

enum class Named
{
    Pi,
    Left,
    Top,
    Right,
    Bottom,
    XStretch,
    YStretch,
    HasStroke,
    HasFill,
    Width,
    Height,
    LogWidth,
    LogHeight
};

struct NamedName
{
    std::string_view aName;
    Named eNamed;
};
// Searched before the functions and compared exactly, so names are case-sensitive.
constexpr NamedName NAMED_VALUES[] = {{"pi", Named::Pi},
                                      {"left", Named::Left},
                                      {"top", Named::Top},
                                      {"right", Named::Right},
                                      {"bottom", Named::Bottom},
                                      {"xstretch", Named::XStretch},
                                      {"ystretch", Named::YStretch},
                                      {"hasstroke", Named::HasStroke},
                                      {"hasfill", Named::HasFill},
                                      {"width", Named::Width},
                                      {"height", Named::Height},
                                      {"logwidth", Named::LogWidth},
                                      {"logheight", Named::LogHeight}};

enum class Function
{
    Abs,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Atan,
    Atan2,
    Min,
    Max,
    If
};

struct FunctionName
{
    std::string_view aName;
    Function eFunction;
    // The parser demands exactly this many arguments.
    int nArity;
};
constexpr FunctionName FUNCTIONS[] = {{"abs", Function::Abs, 1},     {"sqrt", Function::Sqrt, 1},
                                      {"sin", Function::Sin, 1},     {"cos", Function::Cos, 1},
                                      {"tan", Function::Tan, 1},     {"atan", Function::Atan, 1},
                                      {"atan2", Function::Atan2, 2}, {"min", Function::Min, 2},
                                      {"max", Function::Max, 2},     {"if", Function::If, 3}};

enum class NodeKind
{
    // Leaves hold a value or an index; the operators and calls refer to other nodes through aArgs.
    Number,
    Equation, // ?name, by its index among the equations
    Modifier, // $n
    NamedValue,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Call
};

struct Node
{
    NodeKind eKind = NodeKind::Number;
    double fValue = 0; // a number
    size_t nIndex = 0; // an equation or modifier
    Named eNamed = Named::Pi;
    Function eFunction = Function::Abs;
    // Indexes into the formula's aNodes, -1 where unused. A node is added after its arguments, so
    // these are smaller than its own index and the tree has no loops.
    std::array<int, 3> aArgs{-1, -1, -1};
};

struct Formula
{
    std::vector<Node> aNodes;
    int nRoot = -1; // -1: the formula did not parse
};

// Recursive descent over: sum := product (("+"|"-") product)*; product := unary (("*"|"/")
// unary)*; unary := "-" unary | "+" unary | primary; primary := number | "?" name | "$" digits
// | name | name "(" sum ("," sum)* ")" | "(" sum ")".
class FormulaParser
{
public:
    // Keeps a view of the text and a reference to the names; both must outlive the parser.
    FormulaParser(std::string_view aText, const std::unordered_map<std::string, size_t>& rNames)
        : maText(aText), mrNames(rNames)
    {
    }

    Formula Parse()
    {
        const int nRoot = sum(0);
        skipBlanks();
        // The whole text must be used up: "1 + 2 )" leaves a bracket over, so the root stays -1
        // and the formula evaluates to 0.
        if (nRoot >= 0 && mnPos == maText.size() && !mbFailed)
            maFormula.nRoot = nRoot;
        // The formula is moved out, so a parser serves for one call.
        return std::move(maFormula);
    }

private:
    void skipBlanks()
    {
        while (mnPos < maText.size() && std::isspace(static_cast<unsigned char>(maText[mnPos])))
            ++mnPos;
    }

    bool take(char c)
    {
        // Blanks are skipped even without a match, but the character is consumed just on a match,
        // so callers may try several in turn.
        skipBlanks();
        if (mnPos < maText.size() && maText[mnPos] == c)
        {
            ++mnPos;
            return true;
        }
        return false;
    }

    // Returns the new node's index. The limit on nodes sets the failure flag, so Parse rejects the
    // formula as a whole.
    int add(Node aNode)
    {
        if (maFormula.aNodes.size() >= MAX_FORMULA_NODES)
        {
            mbFailed = true;
            return -1;
        }
        maFormula.aNodes.push_back(aNode);
        return int(maFormula.aNodes.size() - 1);
    }

    int binary(NodeKind eKind, int nLeft, int nRight)
    {
        // An operand that failed passes its -1 upwards instead of becoming part of a tree.
        if (nLeft < 0 || nRight < 0)
            return -1;
        Node aNode;
        aNode.eKind = eKind;
        aNode.aArgs = {nLeft, nRight, -1};
        return add(aNode);
    }

    // Depth counts the binary operators of a chain too, so that evaluation stays shallow.
    int sum(int nDepth)
    {
        // The loop makes operators of equal rank group to the left: "10-3-2" becomes (10-3)-2 and
        // gives 5. Products are read as operands, so "2+3*4" gives 14.
        int nLeft = product(nDepth + 1);
        for (int nChain = 0; nLeft >= 0; ++nChain)
        {
            const bool bPlus = take('+');
            if (!bPlus && !take('-'))
                break;
            // A long chain makes a tree that leans left, as deep as it has operators, though the
            // parser itself loops here. Counting the chain keeps eval's recursion bounded as well.
            if (nDepth + nChain > MAX_FORMULA_DEPTH)
                return fail();
            nLeft = binary(bPlus ? NodeKind::Add : NodeKind::Subtract, nLeft,
                           product(nDepth + nChain + 1));
        }
        return nLeft;
    }

    int product(int nDepth)
    {
        int nLeft = unary(nDepth + 1);
        for (int nChain = 0; nLeft >= 0; ++nChain)
        {
            const bool bTimes = take('*');
            if (!bTimes && !take('/'))
                break;
            // The same limit as in sum, since a chain of factors leans left too.
            if (nDepth + nChain > MAX_FORMULA_DEPTH)
                return fail();
            nLeft = binary(bTimes ? NodeKind::Multiply : NodeKind::Divide, nLeft,
                           unary(nDepth + nChain + 1));
        }
        return nLeft;
    }

    int unary(int nDepth)
    {
        // Brackets, arguments and repeated signs come back through here with a greater depth, so
        // this test stops nesting of each kind.
        if (nDepth > MAX_FORMULA_DEPTH)
            return fail();
        if (take('-'))
        {
            const int nArg = unary(nDepth + 1);
            if (nArg < 0)
                return -1;
            Node aNode;
            aNode.eKind = NodeKind::Negate;
            aNode.aArgs[0] = nArg;
            return add(aNode);
        }
        // A leading plus adds no node.
        if (take('+'))
            return unary(nDepth + 1);
        return primary(nDepth + 1);
    }

    int fail()
    {
        mbFailed = true;
        return -1;
    }

    // Does not skip blanks and may return an empty view; a name has to follow its "?" or "$"
    // directly.
    std::string_view word()
    {
        const size_t nStart = mnPos;
        while (mnPos < maText.size() &&
               (std::isalnum(static_cast<unsigned char>(maText[mnPos])) || maText[mnPos] == '_'))
            ++mnPos;
        return maText.substr(nStart, mnPos - nStart);
    }

    int number()
    {
        const size_t nStart = mnPos;
        while (mnPos < maText.size() &&
               (std::isdigit(static_cast<unsigned char>(maText[mnPos])) || maText[mnPos] == '.'))
            ++mnPos;
        // The exponent is read just if digits follow, with or without a sign: "2e3" is one number,
        // while in "2e" the letter is left over and makes the formula fail.
        if (mnPos < maText.size() && (maText[mnPos] == 'e' || maText[mnPos] == 'E'))
        {
            size_t n = mnPos + 1;
            if (n < maText.size() && (maText[n] == '-' || maText[n] == '+'))
                ++n;
            if (n < maText.size() && std::isdigit(static_cast<unsigned char>(maText[n])))
            {
                mnPos = n;
                while (mnPos < maText.size() &&
                       std::isdigit(static_cast<unsigned char>(maText[mnPos])))
                    ++mnPos;
            }
        }
        const std::string aDigits(maText.substr(nStart, mnPos - nStart));
        char* pEnd = nullptr;
        const double f = std::strtod(aDigits.c_str(), &pEnd);
        // The scan accepts several dots, so the conversion has to reach the end: for "1.2.3" it
        // stops after 1.2 and the formula fails.
        if (aDigits.empty() || pEnd != aDigits.c_str() + aDigits.size())
            return fail();
        Node aNode;
        aNode.fValue = bounded(f);
        return add(aNode);
    }

    int call(const FunctionName& rFunction, int nDepth)
    {
        Node aNode;
        aNode.eKind = NodeKind::Call;
        aNode.eFunction = rFunction.eFunction;
        if (!take('('))
            return fail();
        for (int i = 0; i < rFunction.nArity; ++i)
        {
            if (i > 0 && !take(','))
                return fail();
            // Each argument is a full sum, so calls may nest; the depth is passed on to keep them
            // within the limit.
            aNode.aArgs[size_t(i)] = sum(nDepth + 1);
            if (aNode.aArgs[size_t(i)] < 0)
                return -1;
        }
        if (!take(')'))
            return fail();
        return add(aNode);
    }

    int primary(int nDepth)
    {
        skipBlanks();
        if (mnPos >= maText.size())
            return fail();
        const char c = maText[mnPos];
        if (c == '(')
        {
            ++mnPos;
            const int n = sum(nDepth + 1);
            // A missing closing bracket fails the formula, even if the inner sum was good.
            return n >= 0 && take(')') ? n : fail();
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return number();
        Node aNode;
        if (c == '?')
        {
            ++mnPos;
            // The name is resolved to an index while parsing, so the map must hold every
            // equation's name before the first formula is parsed. An unknown name fails the
            // formula.
            const auto it = mrNames.find(std::string(word()));
            if (it == mrNames.end())
                return fail();
            aNode.eKind = NodeKind::Equation;
            aNode.nIndex = it->second;
            return add(aNode);
        }
        if (c == '$')
        {
            ++mnPos;
            const std::string_view aDigits = word();
            // At most six digits, so the conversion to an int cannot overflow. Whether the
            // modifier exists is tested when the formula is evaluated.
            if (aDigits.empty() || aDigits.size() > 6 ||
                !std::all_of(aDigits.begin(), aDigits.end(),
                             [](char d) { return std::isdigit(static_cast<unsigned char>(d)); }))
                return fail();
            aNode.eKind = NodeKind::Modifier;
            aNode.nIndex = size_t(std::atoi(std::string(aDigits).c_str()));
            return add(aNode);
        }
        const std::string_view aName = word();
        for (const NamedName& r : NAMED_VALUES)
            if (r.aName == aName)
            {
                aNode.eKind = NodeKind::NamedValue;
                aNode.eNamed = r.eNamed;
                return add(aNode);
            }
        // A function's name is recognised without its bracket; call then insists on it.
        for (const FunctionName& r : FUNCTIONS)
            if (r.aName == aName)
                return call(r, nDepth);
        return fail();
    }

    std::string_view maText;
    const std::unordered_map<std::string, size_t>& mrNames;
    Formula maFormula;
    size_t mnPos = 0;
    // Stays set once a step has failed, whatever the methods above return.
    bool mbFailed = false;
};

struct ViewBox
{
    double fLeft = 0, fTop = 0, fWidth = DEFAULT_VIEW, fHeight = DEFAULT_VIEW;
};

std::vector<double> numbersOf(std::string_view aText)
{
    std::vector<double> a;
    // strtod needs a terminated string, which a view does not promise, hence the copy.
    const std::string aCopy(aText);
    const char* p = aCopy.c_str();
    while (*p)
    {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ','))
            ++p;
        if (!*p)
            break;
        char* pEnd = nullptr;
        const double f = std::strtod(p, &pEnd);
        // Reading ends at the first thing that is no number and keeps what came before: "1, 2 x 3"
        // gives 1 and 2.
        if (pEnd == p)
            break;
        a.push_back(bounded(f));
        p = pEnd;
    }
    return a;
}

rtl::OUString propertyOf(const QdrCustomShapeGeometry::Properties& r, std::u16string_view aName)
{
    // The first property of that name wins; a missing one gives an empty string, as an empty one
    // does.
    for (const auto& [aKey, aValue] : r)
        if (std::u16string_view(aKey.getStr(), size_t(aKey.getLength())) == aName)
            return aValue;
    return rtl::OUString();
}
} // namespace enhanced

using namespace enhanced;

// ---------------------------------------------------------------------------- the engine

struct CustomShapeEngine::Impl
{
    // The completed geometry, filled by the constructor along with the rest; later calls just read
    // it.
    QdrCustomShapeGeometry aGeometry;
    Rectangle aRect;
    bool bFilled = true, bStroked = true;
    ViewBox aView;
    bool bMirrorX = false, bMirrorY = false;
    // Stretch points: a shape wider (taller) than its view box keeps its proportions and the
    // path's part beyond the point moves over by the extra room, as a limousine is stretched.
    std::optional<double> oStretchX, oStretchY;
    // What $n refers to by position; an index past the end counts as 0.
    std::vector<double> aModifiers;
    std::unordered_map<std::string, size_t> aEquationNames;
    std::vector<Formula> aEquations;
    // Results side by side with aEquations. evaluateEquations fills them, and the path, handles
    // and text area then read them through eval.
    std::vector<double> aValues;

    // The rectangle's extent from its first to its last coordinate.
    double width() const { return aRect.IsEmpty() ? 0.0 : double(aRect.Right() - aRect.Left()); }
    double height() const { return aRect.IsEmpty() ? 0.0 : double(aRect.Bottom() - aRect.Top()); }

    // Left, top, width and the like are in view box units, while LogWidth and LogHeight give the
    // real rectangle's extent.
    double named(Named e) const
    {
        switch (e)
        {
        case Named::Pi:
            return M_PI;
        case Named::Left:
            return aView.fLeft;
        case Named::Top:
            return aView.fTop;
        case Named::Right:
            return aView.fLeft + aView.fWidth;
        case Named::Bottom:
            return aView.fTop + aView.fHeight;
        case Named::XStretch:
            return oStretchX.value_or(0.0);
        case Named::YStretch:
            return oStretchY.value_or(0.0);
        case Named::HasStroke:
            return bStroked ? 1.0 : 0.0;
        case Named::HasFill:
            return bFilled ? 1.0 : 0.0;
        case Named::Width:
            return aView.fWidth;
        case Named::Height:
            return aView.fHeight;
        case Named::LogWidth:
            return width();
        case Named::LogHeight:
            return height();
        }
        return 0.0;
    }

    // Angles are in radians here, unlike those of the path commands and polar handles. Unused
    // arguments arrive as 0.
    static double call(Function e, double a, double b, double c)
    {
        switch (e)
        {
        case Function::Abs:
            return std::fabs(a);
        case Function::Sqrt:
            // Roots of negative values are 0 instead of NaN.
            return a > 0 ? std::sqrt(a) : 0.0;
        case Function::Sin:
            return std::sin(a);
        case Function::Cos:
            return std::cos(a);
        case Function::Tan:
            return std::tan(a);
        case Function::Atan:
            return std::atan(a);
        case Function::Atan2:
            return std::atan2(a, b);
        case Function::Min:
            return std::min(a, b);
        case Function::Max:
            return std::max(a, b);
        case Function::If:
            // Zero counts as false: a condition of 0 takes the third argument.
            return a > 0 ? b : c;
        }
        return 0.0;
    }

    // Equations not yet evaluated (while their order is worked out) count as 0.
    double eval(const Formula& f, int n) const
    {
        // Covers the root of -1 of a formula that did not parse, which therefore gives 0.
        if (n < 0 || size_t(n) >= f.aNodes.size())
            return 0.0;
        const Node& r = f.aNodes[size_t(n)];
        auto arg = [&](size_t i) { return eval(f, r.aArgs[i]); };
        double v = 0.0;
        switch (r.eKind)
        {
        case NodeKind::Number:
            v = r.fValue;
            break;
        case NodeKind::Equation:
            v = r.nIndex < aValues.size() ? aValues[r.nIndex] : 0.0;
            break;
        case NodeKind::Modifier:
            v = r.nIndex < aModifiers.size() ? aModifiers[r.nIndex] : 0.0;
            break;
        case NodeKind::NamedValue:
            v = named(r.eNamed);
            break;
        case NodeKind::Negate:
            v = -arg(0);
            break;
        case NodeKind::Add:
            v = arg(0) + arg(1);
            break;
        case NodeKind::Subtract:
            v = arg(0) - arg(1);
            break;
        case NodeKind::Multiply:
            v = arg(0) * arg(1);
            break;
        case NodeKind::Divide:
        {
            const double fDiv = arg(1);
            // A division by zero gives 0, so a shape with a degenerate size still gets finite
            // points.
            v = fDiv == 0.0 ? 0.0 : arg(0) / fDiv;
            break;
        }
        case NodeKind::Call:
            // The arguments are worked out before the call, so both branches of "if" are
            // evaluated; that is harmless, as evaluation changes nothing.
            v = call(r.eFunction, arg(0), r.aArgs[1] >= 0 ? arg(1) : 0.0,
                     r.aArgs[2] >= 0 ? arg(2) : 0.0);
            break;
        }
        // Applied at each node, so intermediate results stay finite and within range as well, not
        // just the final one.
        return bounded(v);
    }

    // Each equation after those it refers to, without recursion; one on a cycle stays 0.
    void evaluateEquations()
    {
        // Walks the references depth first with its own stack, so a long chain of equations cannot
        // exhaust the call stack. Each entry holds an equation and the position of its next
        // reference to visit.
        const size_t nCount = aEquations.size();
        aValues.assign(nCount, 0.0);
        enum class Mark : sal_uInt8
        {
            New,
            Open,
            Done
        };
        std::vector<Mark> aMarks(nCount, Mark::New);
        std::vector<std::vector<size_t>> aRefs(nCount);
        for (size_t i = 0; i < nCount; ++i)
            for (const Node& r : aEquations[i].aNodes)
                if (r.eKind == NodeKind::Equation && r.nIndex < nCount)
                    aRefs[i].push_back(r.nIndex);
        std::vector<bool> aOnCycle(nCount, false);
        for (size_t nStart = 0; nStart < nCount; ++nStart)
        {
            if (aMarks[nStart] != Mark::New)
                continue;
            std::vector<std::pair<size_t, size_t>> aStack{{nStart, 0}};
            aMarks[nStart] = Mark::Open;
            while (!aStack.empty())
            {
                auto& [nEq, nNext] = aStack.back();
                if (nNext < aRefs[nEq].size())
                {
                    // The position is advanced before anything is pushed: emplace_back may move
                    // the stack's entries and invalidate nEq and nNext, so the loop starts over
                    // after it.
                    const size_t nRef = aRefs[nEq][nNext++];
                    // An Open equation is still on the stack, so meeting one again closes a cycle.
                    // With f0 = ?f1 and f1 = ?f0, starting at f0 pushes f1, whose reference back
                    // to f0 marks both, and both keep 0.
                    if (aMarks[nRef] == Mark::New)
                    {
                        aMarks[nRef] = Mark::Open;
                        aStack.emplace_back(nRef, 0);
                    }
                    else if (aMarks[nRef] == Mark::Open)
                        for (auto& [nOn, nUnused] : aStack)
                            aOnCycle[nOn] = true;
                    continue;
                }
                // Reached after the last reference was dealt with, so the values that the formula
                // reads are already in place.
                aMarks[nEq] = Mark::Done;
                if (!aOnCycle[nEq])
                    aValues[nEq] = eval(aEquations[nEq], aEquations[nEq].nRoot);
                aStack.pop_back();
            }
        }
    }

    Formula parse(std::string_view aText) const
    {
        return FormulaParser(aText, aEquationNames).Parse();
    }

    double value(std::string_view aText) const
    {
        // Parses the text anew at each call; one that does not parse gives 0.
        const Formula f = parse(aText);
        return eval(f, f.nRoot);
    }

    // How the view box lies in the rectangle: scale and, past a stretch point, the shift.
    struct Placement
    {
        // Rectangle units per view box unit.
        double fScaleX, fScaleY;
        double fShiftX = 0, fShiftY = 0; // added beyond the stretch points
    };

    Placement placement() const
    {
        // The view box's extents are above zero, by default or by the constructor's test, so the
        // divisions are defined.
        Placement a{width() / aView.fWidth, height() / aView.fHeight};
        if (oStretchX && a.fScaleX > a.fScaleY)
        {
            // With a view box of 100 by 100, a rectangle of 300 by 100 and a stretch point at x =
            // 50, the scales are 3 and 1. The smaller scale is used for both axes, and the 200
            // units left over become the shift.
            a.fShiftX = width() - aView.fWidth * a.fScaleY;
            a.fScaleX = a.fScaleY;
        }
        else if (oStretchY && a.fScaleY > a.fScaleX)
        {
            // The same for height. The branches exclude each other, so at most one axis is
            // shifted.
            a.fShiftY = height() - aView.fHeight * a.fScaleX;
            a.fScaleY = a.fScaleX;
        }
        return a;
    }

    // From the view box into the rectangle.
    Point map(double fX, double fY) const
    {
        const Placement a = placement();
        double fPX = (fX - aView.fLeft) * a.fScaleX;
        double fPY = (fY - aView.fTop) * a.fScaleY;
        // A shift is set just when its stretch point exists, so reading the optional is valid. In
        // the example of placement, x = 40 stays at 40 and x = 60 goes to 260; a point exactly at
        // 50 does not move over.
        if (a.fShiftX != 0 && fX > *oStretchX)
            fPX += a.fShiftX;
        if (a.fShiftY != 0 && fY > *oStretchY)
            fPY += a.fShiftY;
        // Mirroring comes last, over the whole extent in rectangle units, so the stretched room is
        // mirrored along with the path.
        if (bMirrorX)
            fPX = width() - fPX;
        if (bMirrorY)
            fPY = height() - fPY;
        // Limited before rounding, so that the conversion to an integer cannot overflow.
        auto place = [](double fOrigin, double f)
        { return long(std::lround(std::clamp(fOrigin + f, -MAX_COORDINATE, MAX_COORDINATE))); };
        return Point(place(double(aRect.Left()), fPX), place(double(aRect.Top()), fPY));
    }

    // From the rectangle into the view box; the stretched room belongs to the stretch point.
    void unmap(const Point& rPoint, double& fX, double& fY) const
    {
        double fPX = double(rPoint.X() - aRect.Left());
        double fPY = double(rPoint.Y() - aRect.Top());
        // The steps of map in reverse: the mirroring is undone first, then the shift, then the
        // scale.
        if (bMirrorX)
            fPX = width() - fPX;
        if (bMirrorY)
            fPY = height() - fPY;
        const Placement a = placement();
        auto back = [](double fP, double fScale, double fShift, double fOrigin, double fExtent,
                       std::optional<double> oPoint)
        {
            // A rectangle without extent maps as one of a unit's.
            const double fScaleOr1 = fScale > 0 ? fScale : 1.0 / fExtent;
            if (fShift != 0)
            {
                // With the stretch point at 50 and a shift of 200, 260 goes back to 60, while 120
                // lies in the inserted room between 50 and 250 and becomes 50.
                const double fAt = (*oPoint - fOrigin) * fScale;
                if (fP > fAt + fShift)
                    fP -= fShift;
                else if (fP > fAt)
                    fP = fAt;
            }
            return fOrigin + fP / fScaleOr1;
        };
        // Each axis has its own scale, shift and stretch point.
        fX = back(fPX, a.fScaleX, a.fShiftX, aView.fLeft, aView.fWidth, oStretchX);
        fY = back(fPY, a.fScaleY, a.fShiftY, aView.fTop, aView.fHeight, oStretchY);
    }
};

namespace
{
bool isCommand(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The path's tokens: command letters and parameters (numbers, ?name, $n, named values).
std::vector<std::string_view> tokensOf(std::string_view aPath)
{
    std::vector<std::string_view> a;
    size_t i = 0;
    while (i < aPath.size())
    {
        const char c = aPath[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',')
        {
            ++i;
            continue;
        }
        const size_t nStart = i;
        // A capital is a token by itself, so "M0,0L5" needs no blanks around the letters.
        if (isCommand(c))
            ++i;
        else if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c)))
        {
            // A sign is accepted just at the start, so "10-5" falls into the two numbers 10 and
            // -5.
            ++i;
            while (i < aPath.size() && (std::isdigit(static_cast<unsigned char>(aPath[i])) ||
                                        aPath[i] == '.' || aPath[i] == 'e'))
                ++i;
        }
        else
        {
            // Names end at a capital letter, since that starts a command: "topL" gives "top" and
            // "L".
            ++i;
            while (i < aPath.size() &&
                   (std::isalnum(static_cast<unsigned char>(aPath[i])) || aPath[i] == '_') &&
                   !isCommand(aPath[i]))
                ++i;
            // "?Name" and "$0" keep their capitals.
            if (c == '?' || c == '$')
                while (i < aPath.size() &&
                       (std::isalnum(static_cast<unsigned char>(aPath[i])) || aPath[i] == '_'))
                    ++i;
        }
        // The tokens are views into the path, so its text must outlive them.
        a.push_back(aPath.substr(nStart, i - nStart));
    }
    return a;
}

// Walks the path into polygons in the view box, then maps every point into the rectangle.
class PathWalker
{
public:
    explicit PathWalker(const CustomShapeEngine::Impl& rEngine) : mrEngine(rEngine)
    {
        // One segment exists from the start, which lets the commands use back() without a test.
        maOutline.aSegments.emplace_back();
    }

    CustomShapeOutline Walk(std::string_view aPath)
    {
        const std::vector<std::string_view> aTokens = tokensOf(aPath);
        size_t i = 0;
        while (i < aTokens.size() && !mbFull)
        {
            if (aTokens[i].size() != 1 || !isCommand(aTokens[i][0]))
                break; // parameters without a command: the path ends here
            const char cCommand = aTokens[i][0];
            ++i;
            std::vector<double> aParams;
            // Parameters are evaluated as they are collected, up to the next command letter; how
            // many of them are needed is left to command.
            while (i < aTokens.size() && !(aTokens[i].size() == 1 && isCommand(aTokens[i][0])))
                aParams.push_back(mrEngine.value(aTokens[i++]));
            // An unknown command ends the path, but what was drawn before it is kept.
            if (!command(cCommand, aParams))
                break;
        }
        // Closes off the last polygon, which may have no Z or N behind it.
        endPolygon(false);
        // Segments that drew nothing are dropped.
        std::erase_if(maOutline.aSegments, [](const CustomShapeOutline::Segment& r)
                      { return r.aPolygons.Count() == 0; });
        return std::move(maOutline);
    }

private:
    struct VPoint
    {
        double fX, fY;
    };

    // Repeats a command for each full group of parameters; a remainder too short for a group is
    // ignored. Returns false for a letter it does not know.
    bool command(char c, const std::vector<double>& p)
    {
        const size_t n = p.size();
        switch (c)
        {
        case 'M':
            // The first pair moves and the further ones draw lines: "M 0 0 10 0 10 10" gives a
            // polygon of three points.
            for (size_t k = 0; k + 1 < n; k += 2)
                k == 0 ? moveTo(p[k], p[k + 1]) : lineTo(p[k], p[k + 1]);
            return true;
        case 'L':
            for (size_t k = 0; k + 1 < n; k += 2)
                lineTo(p[k], p[k + 1]);
            return true;
        case 'C':
            for (size_t k = 0; k + 5 < n; k += 6)
                curveTo({p[k], p[k + 1]}, {p[k + 2], p[k + 3]}, {p[k + 4], p[k + 5]});
            return true;
        case 'Q':
            for (size_t k = 0; k + 3 < n; k += 4)
            {
                // A quadratic curve is raised to a cubic one by putting both control points two
                // thirds of the way from an end to the quadratic control point: with 0, 3 and 6
                // along an axis they lie at 2 and 4.
                const VPoint a = current(), q{p[k], p[k + 1]}, e{p[k + 2], p[k + 3]};
                curveTo({a.fX + 2.0 / 3.0 * (q.fX - a.fX), a.fY + 2.0 / 3.0 * (q.fY - a.fY)},
                        {e.fX + 2.0 / 3.0 * (q.fX - e.fX), e.fY + 2.0 / 3.0 * (q.fY - e.fY)}, e);
            }
            return true;
        case 'Z':
            endPolygon(true);
            return true;
        case 'N':
            // The new segment begins with default fill, stroke and shade; F, S and H to K apply to
            // the whole segment they stand in, wherever they appear in it.
            endPolygon(false);
            maOutline.aSegments.emplace_back();
            return true;
        case 'F':
            maOutline.aSegments.back().bFilled = false;
            return true;
        case 'S':
            maOutline.aSegments.back().bStroked = false;
            return true;
        case 'T':
        case 'U':
            for (size_t k = 0; k + 5 < n; k += 6)
                angleEllipse(p.data() + k, c == 'U');
            return true;
        case 'A':
        case 'B':
        case 'W':
        case 'V':
            for (size_t k = 0; k + 7 < n; k += 8)
                arc(p.data() + k, c == 'B' || c == 'V', c == 'W' || c == 'V');
            return true;
        case 'X':
        case 'Y':
            // The direction alternates from one quarter to the next: X starts along x, then y,
            // then x again, and Y the other way round. This keeps the joined quarters smooth.
            for (size_t k = 0; k + 1 < n; k += 2)
                quadrant({p[k], p[k + 1]}, (c == 'X') == (k / 2 % 2 == 0));
            return true;
        case 'G':
            for (size_t k = 0; k + 3 < n; k += 4)
                arcAngle(p[k], p[k + 1], p[k + 2], p[k + 3]);
            return true;
        case 'H':
            maOutline.aSegments.back().eShade = CustomShapeOutline::Shade::Darken;
            return true;
        case 'I':
            maOutline.aSegments.back().eShade = CustomShapeOutline::Shade::DarkenLess;
            return true;
        case 'J':
            maOutline.aSegments.back().eShade = CustomShapeOutline::Shade::LightenLess;
            return true;
        case 'K':
            maOutline.aSegments.back().eShade = CustomShapeOutline::Shade::Lighten;
            return true;
        default:
            return false;
        }
    }

    VPoint current() const { return maCurrent; }

    void add(const VPoint& v, PolyFlags eFlags)
    {
        // The limits hold for one polygon and for the whole path. The flag ends the loop in Walk,
        // and what was collected so far still becomes a polygon.
        if (maPoints.size() >= MAX_POLYGON_POINTS || mnTotal >= MAX_PATH_POINTS)
        {
            mbFull = true;
            return;
        }
        // Points are stored in rectangle coordinates, while maCurrent stays in view box units for
        // the arithmetic of later commands.
        maPoints.push_back(mrEngine.map(v.fX, v.fY));
        maFlags.push_back(eFlags);
        ++mnTotal;
        // Control points are not places the pen reaches, so just an end point becomes the current
        // one.
        if (eFlags != POLY_CONTROL)
            maCurrent = v;
    }

    void moveTo(double fX, double fY)
    {
        // Whatever was drawn before is finished as an open polygon.
        endPolygon(false);
        mbStarted = true;
        add({fX, fY}, POLY_NORMAL);
        // Kept for Z, after which drawing goes on from the polygon's start.
        maStart = maCurrent;
    }

    // After a close the next polygon starts where the last one did; before any point, at the
    // first point drawn.
    void lineTo(double fX, double fY)
    {
        if (maPoints.empty())
        {
            // Without an earlier move the line starts at its own target, not at the view box's
            // origin.
            const VPoint aFrom = mbStarted ? maCurrent : VPoint{fX, fY};
            moveTo(aFrom.fX, aFrom.fY);
        }
        add({fX, fY}, POLY_NORMAL);
    }

    void curveTo(const VPoint& c1, const VPoint& c2, const VPoint& e)
    {
        // Unlike a line, a curve before the first move starts at the initial current point, (0,
        // 0).
        if (maPoints.empty())
            moveTo(maCurrent.fX, maCurrent.fY);
        add(c1, POLY_CONTROL);
        add(c2, POLY_CONTROL);
        add(e, POLY_NORMAL);
    }

    // A quarter ellipse to the point, starting along x (else along y).
    void quadrant(const VPoint& e, bool bAlongX)
    {
        const VPoint a = current();
        // Both control points lie on the lines from the ends to this corner. From (0, 0) to (100,
        // 100) along x the corner is (100, 0), and the control points are about (55.2, 0) and
        // (100, 44.8).
        const VPoint aCorner = bAlongX ? VPoint{e.fX, a.fY} : VPoint{a.fX, e.fY};
        curveTo({a.fX + KAPPA * (aCorner.fX - a.fX), a.fY + KAPPA * (aCorner.fY - a.fY)},
                {e.fX + KAPPA * (aCorner.fX - e.fX), e.fY + KAPPA * (aCorner.fY - e.fY)}, e);
    }

    static VPoint onEllipse(const VPoint& c, double fRx, double fRy, double fDegrees)
    {
        const double f = fDegrees * M_PI / 180.0;
        // The sine is subtracted because y grows downwards: 90 degrees is the top of the ellipse.
        return {c.fX + fRx * std::cos(f), c.fY - fRy * std::sin(f)};
    }

    // An elliptic arc from fStart by fSweep degrees (counter-clockwise as seen, y down), as
    // bezier pieces of a quarter turn at most; bMove starts a new polygon at its start.
    void ellipseArc(const VPoint& c, double fRx, double fRy, double fStart, double fSweep,
                    bool bMove)
    {
        // More than one full turn would just draw over itself.
        fSweep = std::clamp(fSweep, -360.0, 360.0);
        const VPoint aFrom = onEllipse(c, fRx, fRy, fStart);
        // An arc that does not start a polygon is joined by a straight line from the current
        // point, left out if the pen is already there within rounding.
        if (bMove)
            moveTo(aFrom.fX, aFrom.fY);
        else if (maPoints.empty() ||
                 std::hypot(aFrom.fX - maCurrent.fX, aFrom.fY - maCurrent.fY) > 1e-6)
            lineTo(aFrom.fX, aFrom.fY);
        // The small allowance keeps a rounding error from adding a piece: 90 degrees give one, 100
        // give two of 50, 270 give three.
        const int nPieces = std::max(1, int(std::ceil(std::fabs(fSweep) / 90.0 - 1e-9)));
        const double fStep = fSweep / nPieces;
        // The control distance for an arc of this angle on a unit circle; a quarter turn gives the
        // value of KAPPA. It is negative for a negative step, so clockwise arcs need no formula of
        // their own.
        const double k = 4.0 / 3.0 * std::tan(fStep * M_PI / 180.0 / 4.0);
        for (int i = 0; i < nPieces; ++i)
        {
            const double a0 = (fStart + i * fStep) * M_PI / 180.0;
            const double a1 = (fStart + (i + 1) * fStep) * M_PI / 180.0;
            const VPoint p0{std::cos(a0), std::sin(a0)}, p1{std::cos(a1), std::sin(a1)};
            auto place = [&](double fX, double fY) {
                return VPoint{c.fX + fRx * fX, c.fY - fRy * fY};
            };
            // The control points lie on the tangents at both ends of the piece, worked out on the
            // unit circle and then scaled to the radii.
            curveTo(place(p0.fX - k * p0.fY, p0.fY + k * p0.fX),
                    place(p1.fX + k * p1.fY, p1.fY - k * p1.fX), place(p1.fX, p1.fY));
        }
    }

    // U and T: centre, radii, start and end angle in degrees.
    void angleEllipse(const double* p, bool bMove)
    {
        // The sweep is brought above 0 and up to 360: from 350 to 10 the remainder is -340 and
        // becomes 20. Equal angles, or 0 and 360, give the full ellipse.
        double fSweep = std::fmod(p[5] - p[4], 360.0);
        if (fSweep <= 0)
            fSweep += 360.0;
        ellipseArc({p[0], p[1]}, std::fabs(p[2]), std::fabs(p[3]), p[4], fSweep, bMove);
    }

    // A, B, W, V: the ellipse in the rectangle of two corners, from the ray to the third point
    // to the ray to the fourth.
    void arc(const double* p, bool bMove, bool bClockwise)
    {
        const VPoint c{(p[0] + p[2]) / 2, (p[1] + p[3]) / 2};
        const double fRx = std::fabs(p[2] - p[0]) / 2, fRy = std::fabs(p[3] - p[1]) / 2;
        auto angleOf = [&](double fX, double fY)
        {
            // Dividing by the radii gives the ellipse's own parameter, which onEllipse expects,
            // instead of the plain angle of the ray. The lower limit avoids a division by zero for
            // a flat rectangle.
            return std::atan2(-(fY - c.fY) / std::max(fRy, 1e-9),
                              (fX - c.fX) / std::max(fRx, 1e-9)) *
                   180.0 / M_PI;
        };
        const double fFrom = angleOf(p[4], p[5]), fTo = angleOf(p[6], p[7]);
        // The sign is forced to match the direction: from 90 to 0 degrees is -90 clockwise but 270
        // counter-clockwise. Equal angles give a full turn either way.
        double fSweep = fTo - fFrom;
        if (bClockwise)
        {
            if (fSweep >= 0)
                fSweep -= 360.0;
        }
        else if (fSweep <= 0)
            fSweep += 360.0;
        ellipseArc(c, fRx, fRy, fFrom, fSweep, bMove);
    }

    // G: radii, start angle and sweep in degrees, clockwise as seen; the arc starts at the
    // current point.
    void arcAngle(double fRx, double fRy, double fStart, double fSweep)
    {
        const VPoint a = current();
        const double f = fStart * M_PI / 180.0;
        // The centre is found backwards from the current point, which lies at the start angle: at
        // (100, 50) with radii of 50 and angle 0 it is (50, 50).
        const VPoint c{a.fX - fRx * std::cos(f), a.fY - fRy * std::sin(f)};
        // Both angles change sign, because ellipseArc counts counter-clockwise. A sweep of 90 in
        // that example ends at (50, 100), the bottom of the circle.
        ellipseArc(c, std::fabs(fRx), std::fabs(fRy), -fStart, -fSweep, maPoints.empty());
    }

    void endPolygon(bool bClosed)
    {
        if (maPoints.empty())
            return;
        CustomShapeOutline::Segment& rSegment = maOutline.aSegments.back();
        // A lone point, as two moves in a row leave behind, draws nothing and is dropped.
        if (maPoints.size() > 1 && rSegment.aPolygons.Count() < MAX_POLYGONS)
        {
            rSegment.aPolygons.Insert(
                Polygon(sal_uInt16(maPoints.size()), maPoints.data(), maFlags.data()));
            // Kept in step with aPolygons: the flag at an index belongs to the polygon at that
            // index.
            rSegment.aClosed.push_back(bClosed);
        }
        maPoints.clear();
        maFlags.clear();
        // Closing returns the pen to the polygon's start; after an open end it stays at the last
        // point.
        if (bClosed)
            maCurrent = maStart;
    }

    const CustomShapeEngine::Impl& mrEngine;
    CustomShapeOutline maOutline;
    // The polygon being collected, with one entry in maFlags for each point.
    std::vector<Point> maPoints;
    std::vector<sal_uInt8> maFlags;
    VPoint maCurrent{0, 0}, maStart{0, 0};
    // Counts the points of the whole path, so endPolygon does not reset it.
    size_t mnTotal = 0;
    bool mbFull = false;
    // Tells a current point that was drawn or moved to from the initial (0, 0).
    bool mbStarted = false;
};

std::vector<std::string_view> split(std::string_view a, char c)
{
    std::vector<std::string_view> aParts;
    size_t nStart = 0;
    // Runs one step past the end to add the last part, so there is at least one part even for an
    // empty text. Empty parts are kept, which preserves the numbering of a preset's equations.
    for (size_t i = 0; i <= a.size(); ++i)
        if (i == a.size() || a[i] == c)
        {
            aParts.push_back(a.substr(nStart, i - nStart));
            nStart = i + 1;
        }
    return aParts;
}

// The parameters of a text like "$0 top": each a formula of one term.
std::vector<std::string_view> paramsOf(std::string_view a)
{
    std::vector<std::string_view> aOut;
    for (std::string_view t : tokensOf(a))
        aOut.push_back(t);
    return aOut;
}
} // namespace

Color ShadedColor(const Color& rColor, CustomShapeOutline::Shade eShade)
{
    double fTowards = 0.0, fShare = 0.0;
    switch (eShade)
    {
    case CustomShapeOutline::Shade::None:
        return rColor;
    case CustomShapeOutline::Shade::Darken:
        fShare = 0.4;
        break;
    case CustomShapeOutline::Shade::DarkenLess:
        fShare = 0.2;
        break;
    case CustomShapeOutline::Shade::LightenLess:
        fTowards = 255.0;
        fShare = 0.2;
        break;
    case CustomShapeOutline::Shade::Lighten:
        fTowards = 255.0;
        fShare = 0.4;
        break;
    }
    // Moves a channel by the share towards black or white: 200 becomes 120 with Darken and 222
    // with Lighten.
    auto mix = [&](sal_uInt8 n) { return sal_uInt8(std::lround(n + (fTowards - n) * fShare)); };
    Color aOut(mix(rColor.GetRed()), mix(rColor.GetGreen()), mix(rColor.GetBlue()));
    // The mixed colour is built from three channels, so the transparency has to be carried over
    // separately.
    aOut.SetTransparency(rColor.GetTransparency());
    return aOut;
}

CustomShapeEngine::CustomShapeEngine(const QdrCustomShapeGeometry& rGeometry,
                                     const Rectangle& rRect, bool bFilled, bool bStroked)
    : mpImpl(std::make_unique<Impl>())
{
    Impl& r = *mpImpl;
    // Presets are filled in first, so the rest of the constructor reads the same properties
    // whether or not the shape brought its own path.
    r.aGeometry = CompleteCustomShapeGeometry(rGeometry);
    r.aRect = rRect;
    r.bFilled = bFilled;
    r.bStroked = bStroked;
    const std::vector<double> aView = numbersOf(narrow(r.aGeometry.Get(rtl::OUString(VIEW_BOX))));
    // A view box that is incomplete or has no extent leaves the default in place; placement
    // divides by these extents.
    if (aView.size() == 4 && aView[2] > 0 && aView[3] > 0)
        r.aView = {aView[0], aView[1], aView[2], aView[3]};
    r.bMirrorX = r.aGeometry.Get(rtl::OUString(u"draw:mirror-horizontal")) == u"true";
    r.bMirrorY = r.aGeometry.Get(rtl::OUString(u"draw:mirror-vertical")) == u"true";
    r.aModifiers = numbersOf(narrow(r.aGeometry.Get(rtl::OUString(MODIFIERS))));
    // A stretch point must be a single plain number; otherwise it stays unset and the path is
    // scaled as a whole.
    for (auto [pName, pPoint] : {std::pair{STRETCH_X, &r.oStretchX}, {STRETCH_Y, &r.oStretchY}})
        if (const std::vector<double> a = numbersOf(narrow(r.aGeometry.Get(rtl::OUString(pName))));
            a.size() == 1)
            *pPoint = a[0];
    // The names are gathered in one pass and the formulas parsed in a second one, so a formula may
    // refer to an equation that comes later.
    std::vector<std::string> aFormulas;
    for (const QdrCustomShapeGeometry::Element& e : r.aGeometry.aElements)
    {
        if (e.aName != EQUATION)
            continue;
        const std::string aName = narrow(propertyOf(e.aProperties, u"draw:name"));
        // Of two equations with the same name the first one is found, but both take an index, so
        // the indexes still match aFormulas.
        r.aEquationNames.emplace(aName, aFormulas.size());
        aFormulas.push_back(narrow(propertyOf(e.aProperties, u"draw:formula")));
    }
    for (const std::string& a : aFormulas)
        r.aEquations.push_back(r.parse(a));
    // Comes last, as the formulas may use modifiers, view box, stretch points and fill state.
    r.evaluateEquations();
}

CustomShapeEngine::~CustomShapeEngine() = default;

double CustomShapeEngine::Evaluate(std::string_view aFormula) const
{
    return mpImpl->value(aFormula);
}

CustomShapeOutline CustomShapeEngine::Outline() const
{
    const Impl& r = *mpImpl;
    // The walker works on views into the narrowed path; that temporary lives until the end of the
    // full expression, which is long enough.
    CustomShapeOutline aOutline = PathWalker(r).Walk(narrow(r.aGeometry.Get(rtl::OUString(PATH))));
    aOutline.aTextArea = TextArea();
    return aOutline;
}

Rectangle CustomShapeEngine::TextArea() const
{
    const Impl& r = *mpImpl;
    // The string is held in a variable because the parameters below are views into it.
    const std::string aAreas = narrow(r.aGeometry.Get(rtl::OUString(TEXT_AREAS)));
    const std::vector<std::string_view> aParams = paramsOf(aAreas);
    // Without a complete area the text gets the whole rectangle; of several areas the first is
    // used.
    if (aParams.size() < 4)
        return r.aRect;
    Rectangle aArea(r.map(r.value(aParams[0]), r.value(aParams[1])),
                    r.map(r.value(aParams[2]), r.value(aParams[3])));
    // Mirroring can swap the two mapped corners, so the rectangle is put in order again.
    aArea.Justify();
    return aArea;
}

namespace
{
struct HandleData
{
    // This and the polar centre are views into the strings that handleOf puts in rKeep, so those
    // must live as long as this does. The limits are already evaluated.
    std::vector<std::string_view> aPosition;
    std::vector<std::string_view> aPolar;
    std::optional<double> oMinX, oMaxX, oMinY, oMaxY, oMinR, oMaxR;
};

// Adds eight strings to rKeep and returns views into them. The caller must have reserved room: if
// the vector grew, its strings would move and the views might dangle.
HandleData handleOf(const CustomShapeEngine::Impl& r, const QdrCustomShapeGeometry::Element& e,
                    std::vector<std::string>& rKeep)
{
    HandleData d;
    auto text = [&](std::u16string_view aName) -> std::string_view
    {
        rKeep.push_back(narrow(propertyOf(e.aProperties, aName)));
        return rKeep.back();
    };
    auto limit = [&](std::u16string_view aName) -> std::optional<double>
    {
        const std::string_view a = text(aName);
        // An absent limit stays unset, which differs from a limit of 0.
        if (a.empty())
            return std::nullopt;
        return r.value(a);
    };
    d.aPosition = paramsOf(text(u"draw:handle-position"));
    d.aPolar = paramsOf(text(u"draw:handle-polar"));
    d.oMinX = limit(u"draw:handle-range-x-minimum");
    d.oMaxX = limit(u"draw:handle-range-x-maximum");
    d.oMinY = limit(u"draw:handle-range-y-minimum");
    d.oMaxY = limit(u"draw:handle-range-y-maximum");
    d.oMinR = limit(u"draw:handle-radius-range-minimum");
    d.oMaxR = limit(u"draw:handle-radius-range-maximum");
    return d;
}

double within(double f, const std::optional<double>& oMin, const std::optional<double>& oMax)
{
    // The minimum is applied last and so wins over a smaller maximum: 5 with a maximum of 3 and a
    // minimum of 4 gives 4.
    if (oMax && f > *oMax)
        f = *oMax;
    if (oMin && f < *oMin)
        f = *oMin;
    return f;
}

std::optional<size_t> modifierOf(std::string_view a)
{
    // Accepts a plain "$n" with up to six digits, as the formula parser does; a position given by
    // something else has no modifier to change.
    if (a.size() < 2 || a[0] != '$' || a.size() > 7 ||
        !std::all_of(a.begin() + 1, a.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return size_t(std::atoi(std::string(a.substr(1)).c_str()));
}
} // namespace

std::vector<Point> CustomShapeEngine::HandlePositions() const
{
    const Impl& r = *mpImpl;
    std::vector<Point> aOut;
    std::vector<std::string> aKeep;
    aKeep.reserve(64);
    for (const QdrCustomShapeGeometry::Element& e : r.aGeometry.aElements)
    {
        if (e.aName != HANDLE)
            continue;
        // Clearing keeps the reserved capacity, so the views of the next handle are as stable as
        // the first one's.
        aKeep.clear();
        const HandleData d = handleOf(r, e, aKeep);
        if (d.aPosition.size() < 2)
            continue;
        double fX = r.value(d.aPosition[0]), fY = r.value(d.aPosition[1]);
        if (d.aPolar.size() >= 2)
        {
            // A polar handle's position is its radius and angle about the centre.
            const double fRadius = fX, fAngle = fY * M_PI / 180.0;
            // Angles are in degrees, counter-clockwise as seen: radius 100 and angle 90 lie 100
            // units above the centre.
            fX = r.value(d.aPolar[0]) + fRadius * std::cos(fAngle);
            fY = r.value(d.aPolar[1]) - fRadius * std::sin(fAngle);
        }
        aOut.push_back(r.map(fX, fY));
    }
    return aOut;
}

// Returns a changed copy and leaves the engine as it is; to see the effect, a new engine has to be
// built from the result. If there is no such handle, the copy comes back unchanged.
QdrCustomShapeGeometry CustomShapeEngine::MoveHandle(size_t nHandle, const Point& rTo) const
{
    const Impl& r = *mpImpl;
    QdrCustomShapeGeometry aGeometry = r.aGeometry;
    std::vector<std::string> aKeep;
    aKeep.reserve(64);
    size_t nSeen = 0;
    for (const QdrCustomShapeGeometry::Element& e : r.aGeometry.aElements)
    {
        if (e.aName != HANDLE || nSeen++ != nHandle)
            continue;
        const HandleData d = handleOf(r, e, aKeep);
        if (d.aPosition.size() < 2)
            return aGeometry;
        double fX = 0, fY = 0;
        // The limits and modifiers are in view box units, so the target is brought there before
        // anything is compared.
        r.unmap(rTo, fX, fY);
        if (d.aPolar.size() >= 2)
        {
            const double fDX = fX - r.value(d.aPolar[0]), fDY = fY - r.value(d.aPolar[1]);
            // The reverse of HandlePositions: the offset from the centre becomes a radius, held
            // within its limits, and an angle in degrees.
            fX = within(std::hypot(fDX, fDY), d.oMinR, d.oMaxR);
            fY = std::atan2(-fDY, fDX) * 180.0 / M_PI;
        }
        else
        {
            fX = within(fX, d.oMinX, d.oMaxX);
            fY = within(fY, d.oMinY, d.oMaxY);
        }
        // Each coordinate is written to the modifier its position names. If just one of the two is
        // a "$n", the handle moves along that direction alone.
        std::vector<double> aModifiers = r.aModifiers;
        for (const auto& [aParam, fValue] :
             {std::pair{d.aPosition[0], fX}, std::pair{d.aPosition[1], fY}})
            if (const std::optional<size_t> o = modifierOf(aParam); o && *o < 1000)
            {
                // A handle may name a modifier that the list does not hold yet; the gap is filled
                // with zeros. The index limit above keeps the list short.
                if (aModifiers.size() <= *o)
                    aModifiers.resize(*o + 1, 0.0);
                aModifiers[*o] = std::round(bounded(fValue));
            }
        std::string aText;
        for (double f : aModifiers)
        {
            if (!aText.empty())
                aText += ' ';
            aText += std::to_string(long(f));
        }
        // The modifiers are stored as one text, so the whole list is rewritten even when a single
        // value changed.
        aGeometry.Set(rtl::OUString(MODIFIERS), widen(aText));
        return aGeometry;
    }
    return aGeometry;
}

// ---------------------------------------------------------------------------- presets

QdrCustomShapeGeometry CompleteCustomShapeGeometry(const QdrCustomShapeGeometry& rGeometry)
{
    // A shape with its own path is complete and returned as it is, equations and handles included.
    if (!rGeometry.Get(rtl::OUString(PATH)).isEmpty())
        return rGeometry;
    const CustomShapePreset* pPreset =
        FindCustomShapePreset(rGeometry.Get(rtl::OUString(u"draw:type")));
    // An unknown type is drawn as a rectangle. The result is used without a further test, so that
    // preset must exist.
    if (!pPreset)
        pPreset = FindCustomShapePreset(rtl::OUString(u"rectangle"));
    QdrCustomShapeGeometry aOut;
    aOut.aProperties = rGeometry.aProperties;
    // The preset's path is in its own view box, with its own equations and handles.
    aOut.Set(rtl::OUString(VIEW_BOX), rtl::OUString(u"0 0 21600 21600"));
    aOut.Set(rtl::OUString(PATH), widen(pPreset->pPath));
    // The shape's own modifiers go before the preset's defaults, so a handle that was moved
    // earlier keeps its place.
    if (*pPreset->pModifiers && rGeometry.Get(rtl::OUString(MODIFIERS)).isEmpty())
        aOut.Set(rtl::OUString(MODIFIERS), widen(pPreset->pModifiers));
    if (*pPreset->pTextAreas)
        aOut.Set(rtl::OUString(TEXT_AREAS), widen(pPreset->pTextAreas));
    // The shape's own equations and handles would not fit the preset's path and are left out;
    // other elements are kept.
    for (const QdrCustomShapeGeometry::Element& e : rGeometry.aElements)
        if (e.aName != EQUATION && e.aName != HANDLE)
            aOut.aElements.push_back(e);
    size_t nEquation = 0;
    if (*pPreset->pEquations)
        for (std::string_view aFormula : split(pPreset->pEquations, ';'))
            aOut.aElements.push_back(
                {rtl::OUString(EQUATION),
                 {{rtl::OUString(u"draw:name"), widen("f" + std::to_string(nEquation++))},
                  {rtl::OUString(u"draw:formula"), widen(aFormula)}}});
    if (*pPreset->pHandles)
        for (std::string_view aHandle : split(pPreset->pHandles, ';'))
        {
            // A preset's handle is its position, then optionally "|" and the limits in the order
            // of RANGES. "$0 top|0 10800" limits x to between 0 and 10800 and leaves y without
            // limits.
            const std::vector<std::string_view> aParts = split(aHandle, '|');
            QdrCustomShapeGeometry::Element e{
                rtl::OUString(HANDLE),
                {{rtl::OUString(u"draw:handle-position"), widen(aParts[0])}}};
            static constexpr std::u16string_view RANGES[] = {
                u"draw:handle-range-x-minimum", u"draw:handle-range-x-maximum",
                u"draw:handle-range-y-minimum", u"draw:handle-range-y-maximum"};
            if (aParts.size() > 1)
            {
                const std::vector<std::string_view> aLimits = paramsOf(aParts[1]);
                // An underscore holds the place of a limit that is not set, so a later one can
                // still be given: "_ _ 0 21600" limits y alone.
                for (size_t i = 0; i < aLimits.size() && i < 4; ++i)
                    if (aLimits[i] != "_")
                        e.aProperties.emplace_back(
                            rtl::OUString(RANGES[i].data(), sal_Int32(RANGES[i].size())),
                            widen(aLimits[i]));
            }
            aOut.aElements.push_back(std::move(e));
        }
    return aOut;
}
} // namespace qdr
