// Format condition templates: a condition assembled from its operands and an expression matched
// back into them.
#include <conditionalexpression.hxx>

namespace rptui
{
using rtl::OUString;

// Turns a condition pattern into formula text and back again. In a pattern "$$" stands for the
// field, "$1" for the first operand and "$2" for the second. assembleExpression() fills these
// markers in, matchExpression() recovers the operands from finished text, and the factory supplies
// one pattern per comparison.
ConditionalExpression::ConditionalExpression(const char* pAsciiPattern)
    : m_sPattern(OUString::createFromAscii(pAsciiPattern))
{
}

OUString ConditionalExpression::assembleExpression(const OUString& rFieldDataSource,
                                                   const OUString& rLHS, const OUString& rRHS) const
{
    OUString aResult = m_sPattern;
    sal_Int32 nPos = aResult.indexOf(u'$');
    while (nPos >= 0 && nPos + 1 < aResult.getLength())
    {
        // Stays null for a "$" followed by another character. The loop then stops, and the rest of
        // the pattern is returned as it stands.
        const OUString* pReplacement = nullptr;
        switch (aResult[nPos + 1])
        {
        case u'$':
            pReplacement = &rFieldDataSource;
            break;
        case u'1':
            pReplacement = &rLHS;
            break;
        case u'2':
            pReplacement = &rRHS;
            break;
        }
        if (!pReplacement)
            break;
        // Both marker characters are replaced: with the field [a], "( $$ ) = ( $1 )" becomes "(
        // [a] ) = ( $1 )".
        aResult = aResult.copy(0, nPos) + *pReplacement + aResult.copy(nPos + 2);
        // Search on behind the inserted text, so a "$" inside it is never taken as a marker.
        nPos = aResult.indexOf(u'$', nPos + pReplacement->getLength() + 1);
    }
    return aResult;
}

// Writes the operands only on success. A pattern without "$2" leaves rRHS untouched. The
// comparison is literal, so different spacing is no match.
bool ConditionalExpression::matchExpression(const OUString& rExpression,
                                            const OUString& rFieldDataSource, OUString& rLHS,
                                            OUString& rRHS) const
{
    OUString aMatch = m_sPattern;
    for (sal_Int32 nPos = aMatch.indexOf(u"$$"); nPos >= 0;
         nPos = aMatch.indexOf(u"$$", nPos + rFieldDataSource.getLength()))
        aMatch = aMatch.copy(0, nPos) + rFieldDataSource + aMatch.copy(nPos + 2);

    const sal_Int32 nLeft = aMatch.indexOf(u"$1");
    const sal_Int32 nRight = aMatch.indexOf(u"$2");
    if (nLeft < 0)
        return false;
    if (rExpression.getLength() < nLeft || !rExpression.match(aMatch.copy(0, nLeft)))
        return false;
    const sal_Int32 nTailStart = (nRight >= 0 ? nRight : nLeft) + 2;
    const OUString aTail = aMatch.copy(nTailStart);
    if (rExpression.getLength() < aTail.getLength() || !rExpression.endsWith(aTail))
        return false;
    // The operands must fit between the matched head and tail.
    const sal_Int32 nInner = rExpression.getLength() - aTail.getLength() - nLeft;
    // Head and tail can share characters. For field a and "( $$ ) = ( $1 )", the text "( a ) = (
    // )" has 11 characters, matches a head of 10 and a tail of 2, and leaves -1.
    if (nInner < 0)
        return false;
    const OUString aInner = rExpression.copy(nLeft, nInner);
    if (nRight < 0)
    {
        rLHS = aInner;
        return true;
    }
    const OUString aMiddle = aMatch.copy(nLeft + 2, nRight - nLeft - 2);
    // Splits at the first occurrence. For Between with field a, "1 ); ( a ) <= ( 5" is cut at " );
    // ( a ) <= ( " into 1 and 5.
    const sal_Int32 nSplit = aInner.indexOf(aMiddle);
    if (nSplit < 0)
        return false;
    rLHS = aInner.copy(0, nSplit);
    rRHS = aInner.copy(nSplit + aMiddle.getLength());
    return true;
}

// Replaces whatever the map held and returns the number of patterns now in it.
size_t
ConditionalExpressionFactory::getKnownConditionalExpressions(ConditionalExpressions& rExpressions)
{
    rExpressions.clear();
    // clang-format off
    rExpressions[Between] = std::make_shared<ConditionalExpression>("AND( ( $$ ) >= ( $1 ); ( $$ ) <= ( $2 ) )");
    rExpressions[NotBetween] = std::make_shared<ConditionalExpression>("NOT( AND( ( $$ ) >= ( $1 ); ( $$ ) <= ( $2 ) ) )");
    rExpressions[Equal] = std::make_shared<ConditionalExpression>("( $$ ) = ( $1 )");
    rExpressions[NotEqual] = std::make_shared<ConditionalExpression>("( $$ ) <> ( $1 )");
    rExpressions[Greater] = std::make_shared<ConditionalExpression>("( $$ ) > ( $1 )");
    rExpressions[Less] = std::make_shared<ConditionalExpression>("( $$ ) < ( $1 )");
    rExpressions[GreaterOrEqual] = std::make_shared<ConditionalExpression>("( $$ ) >= ( $1 )");
    rExpressions[LessOrEqual] = std::make_shared<ConditionalExpression>("( $$ ) <= ( $1 )");
    // clang-format on
    return rExpressions.size();
}

} // namespace rptui
