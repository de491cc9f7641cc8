// A multi-line edit that highlights the syntax of its text: the text is cut into portions
// (keywords, identifiers, numbers, strings, parameters, operators, comments) whose colours come
// from the office's colour settings. The portions are computed again at every change and by
// UpdateData when the colours changed.
//
// Simulated: the headless edit paints its text in one colour; the portions and their colours
// are what a painting edit would use.

#pragma once

#include <basetools/color.hxx>
#include <guikit/edit.hxx>
#include <uitools/colorcfg.hxx>

#include <vector>

enum class HighlighterLanguage : sal_uInt16
{
    SQL = 1
};

enum class HighlightTokenType
{
    Identifier,
    Whitespace,
    Number,
    String,
    Comment,
    Operator,
    Keyword,
    Parameter
};

struct HighlightPortion
{
    sal_Int32 nBegin; ///< first character
    sal_Int32 nEnd;   ///< after the last character
    HighlightTokenType eType;
    Color aColor;
};

/** The portions of an SQL text: keywords ignoring case, "--" comments to the end of the line
    and block comments, quoted strings and names, "?" and ":name" parameters. */
std::vector<HighlightPortion> HighlightSQL(const rtl::OUString& rText,
                                           const qvtools::ColorConfig& rColors);

class MultiLineEditSyntaxHighlight : public MultiLineEdit
{
public:
    MultiLineEditSyntaxHighlight(Window* pParent, WinBits nStyle,
                                 HighlighterLanguage eLanguage = HighlighterLanguage::SQL);

    void SetText(const rtl::OUString& rText) override;
    /** Highlights again, with the colours the settings have now. */
    void UpdateData();
    const std::vector<HighlightPortion>& GetPortions() const { return maPortions; }

    void Modify() override;

private:
    void ImplHighlight();

    HighlighterLanguage meLanguage;
    qvtools::ColorConfig maColors;
    std::vector<HighlightPortion> maPortions;
};
