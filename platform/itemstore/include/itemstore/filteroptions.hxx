// The options of the filters for the formats of another office suite, as the office
// configuration holds them (Office.Common, Filter/Microsoft): which embedded objects are
// converted on import and on export, whether a presentation's macro code is loaded and its
// macro storage kept, and whether saved presentations carry a preview.

#pragma once

#include <optional>

class QvtFilterOptions
{
public:
    /** The options as the configuration holds them now; nothing in an office whose
        configuration has none. */
    static std::optional<QvtFilterOptions> Get();

    // On import: MathType, Word, Excel and PowerPoint objects become the suite's own.
    bool IsMathType2Math() const { return mbMathType2Math; }
    bool IsWinWord2Writer() const { return mbWinWord2Writer; }
    bool IsExcel2Calc() const { return mbExcel2Calc; }
    bool IsPowerPoint2Impress() const { return mbPowerPoint2Impress; }
    // On export: the suite's formula, text, spreadsheet and presentation objects become
    // MathType, Word, Excel and PowerPoint objects.
    bool IsMath2MathType() const { return mbMath2MathType; }
    bool IsWriter2WinWord() const { return mbWriter2WinWord; }
    bool IsCalc2Excel() const { return mbCalc2Excel; }
    bool IsImpress2PowerPoint() const { return mbImpress2PowerPoint; }
    // Presentations: their macro code loaded, their macro storage kept, a preview saved.
    bool IsLoadPPTBasicCode() const { return mbLoadPPTBasicCode; }
    bool IsLoadPPTBasicStorage() const { return mbLoadPPTBasicStorage; }
    bool IsEnablePPTPreview() const { return mbEnablePPTPreview; }

private:
    bool mbMathType2Math = false, mbWinWord2Writer = false, mbExcel2Calc = false,
         mbPowerPoint2Impress = false;
    bool mbMath2MathType = false, mbWriter2WinWord = false, mbCalc2Excel = false,
         mbImpress2PowerPoint = false;
    bool mbLoadPPTBasicCode = false, mbLoadPPTBasicStorage = false, mbEnablePPTPreview = false;
};
