// Between the drawing layer's objects drawn from geometry (ellipse parts, paths, connectors,
// captions, custom shapes), its text fields and the file's shapes, fields and date and time styles.
#pragma once

#include <odfio/presdoc.hxx>

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QdrObject;
class QfxPoolItem;
class QvNumberFormatter;
class QvxFieldData;

namespace qd::odf
{

inline std::string utf8(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

inline rtl::OUString ustr(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

/** Kind and geometry of a shape drawn from geometry (ellipse, path, connector, caption, custom
    shape); false for other objects (whose kind the caller decides). */
bool ExportDrawnGeometry(const QdrObject& rObj, odfio::Shape& rShape);

/** A new object for a shape drawn from geometry, or null for the other kinds. Connectors are
    not attached: the caller resolves their ends once every shape exists. */
QdrObject* MakeDrawnObject(const odfio::Shape& rShape);

/** The object's rotation and own glue points into the shape. */
void ExportPlacement(const QdrObject& rObj, odfio::Shape& rShape);

/** The shape's rotation and glue points onto its new object, whose logic rectangle is the
    shape's. The glue points get the object's ids: each file id with the id it got, for the
    connectors that name them. */
std::vector<std::pair<int, sal_uInt16>> ImportPlacement(const odfio::Shape& rShape,
                                                        QdrObject& rObj);

/** What a field shows when written. */
struct FieldContext
{
    int nPageNumber = 0; // the slide's number, 0 on masters
    int nPageCount = 0;
    const QvNumberFormatter* pFormatter = nullptr;
    std::vector<odfio::DataStyle>* pDataStyles = nullptr; // where date and time styles go
};

/** The field item (a field item or a placeholder's field code) as a field span; false for an
    item that is no field the file can hold. */
bool ExportField(const QfxPoolItem& rItem, const FieldContext& rContext, odfio::TextSpan& rSpan);

/** The field of a field span, or null for a span that is none. */
std::unique_ptr<QvxFieldData> ImportField(const odfio::TextSpan& rSpan,
                                          const std::vector<odfio::DataStyle>& rDataStyles);

/** The date-and-time format of header and footer settings (date format in the low four bits,
    time format in the next four) as a data style's name, made in the list when needed. */
std::string DateTimeStyleName(sal_Int32 nFormat, std::vector<odfio::DataStyle>& rStyles);
/** The format of a data style, or -1 when it is none the model has. */
sal_Int32 DateTimeFormatOf(const std::string& rName, const std::vector<odfio::DataStyle>& rStyles);

} // namespace qd::odf
