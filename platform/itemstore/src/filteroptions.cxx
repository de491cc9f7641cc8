// The filter options read from the office configuration at each request, so that a change made
// there reaches the next load or save.
#include <itemstore/filteroptions.hxx>

#include <utilkit/configitem.hxx>

#include <array>
#include <utility>

std::optional<QvtFilterOptions> QvtFilterOptions::Get()
{
    QvtFilterOptions aOptions;
    const std::array<std::pair<const char16_t*, bool QvtFilterOptions::*>, 11> aKeys{{
        {u"Import/MathTypeToMath", &QvtFilterOptions::mbMathType2Math},
        {u"Import/WinWordToWriter", &QvtFilterOptions::mbWinWord2Writer},
        {u"Import/ExcelToCalc", &QvtFilterOptions::mbExcel2Calc},
        {u"Import/PowerPointToImpress", &QvtFilterOptions::mbPowerPoint2Impress},
        {u"Export/MathToMathType", &QvtFilterOptions::mbMath2MathType},
        {u"Export/WriterToWinWord", &QvtFilterOptions::mbWriter2WinWord},
        {u"Export/CalcToExcel", &QvtFilterOptions::mbCalc2Excel},
        {u"Export/ImpressToPowerPoint", &QvtFilterOptions::mbImpress2PowerPoint},
        {u"Import/ImportPPTBasicCode", &QvtFilterOptions::mbLoadPPTBasicCode},
        {u"Import/KeepPPTBasicStorage", &QvtFilterOptions::mbLoadPPTBasicStorage},
        {u"Export/EnablePowerPointPreview", &QvtFilterOptions::mbEnablePPTPreview},
    }};
    com::tav::quor::orv::Sequence<rtl::OUString> aNames(sal_Int32(aKeys.size()));
    for (std::size_t i = 0; i < aKeys.size(); ++i)
        aNames.getArray()[i] = aKeys[i].first;
    utl::ConfigItem aItem(u"Office.Common/Filter/Microsoft");
    const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any> aValues =
        aItem.GetProperties(aNames);
    bool bAny = false;
    for (std::size_t i = 0; i < aKeys.size() && i < std::size_t(aValues.getLength()); ++i)
        if (aValues[sal_Int32(i)] >>= aOptions.*aKeys[i].second)
            bAny = true;
    if (!bAny)
        return std::nullopt;
    return aOptions;
}
