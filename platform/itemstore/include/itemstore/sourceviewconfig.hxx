// The font of the office's source editors (SQL, Basic): its name and height in points.
//
// Simulated: one setting per process, starting with no name (the editors then take the default
// fixed-pitch font) and 10 points; SetFont changes it for every SourceViewConfig, and each
// broadcasts a QfxSimpleHint QVT_HINT_SOURCEVIEWCHANGED to its listeners.

#pragma once

#include <itemstore/brdcst.hxx>
#include <rtl/ustring.hxx>

inline constexpr sal_uInt32 QVT_HINT_SOURCEVIEWCHANGED = 4097;

namespace qvt
{

class SourceViewConfig : public QfxBroadcaster
{
public:
    SourceViewConfig();
    SourceViewConfig(const SourceViewConfig&);
    ~SourceViewConfig() override;

    rtl::OUString GetFontName() const;
    sal_Int16 GetFontHeight() const;
    /** What the options dialog would do. */
    static void SetFont(const rtl::OUString& rName, sal_Int16 nHeight);
};

} // namespace qvt
