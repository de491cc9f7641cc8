// The HTML 3.2 keywords and the writing of tags, colours and text that the HTML exports share.
#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>
#include <sal/types.h>

class QvStream;

inline constexpr char sHTML_doctype[] = "!DOCTYPE";
inline constexpr char sHTML_doctype32[] = "HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"";
inline constexpr char sHTML_html[] = "html";
inline constexpr char sHTML_head[] = "head";
inline constexpr char sHTML_title[] = "title";
inline constexpr char sHTML_meta[] = "meta";
inline constexpr char sHTML_body[] = "body";
inline constexpr char sHTML_style[] = "style";
inline constexpr char sHTML_table[] = "table";
inline constexpr char sHTML_caption[] = "caption";
inline constexpr char sHTML_thead[] = "thead";
inline constexpr char sHTML_tbody[] = "tbody";
inline constexpr char sHTML_tablerow[] = "tr";
inline constexpr char sHTML_tableheader[] = "th";
inline constexpr char sHTML_tabledata[] = "td";
inline constexpr char sHTML_bold[] = "b";
inline constexpr char sHTML_italic[] = "i";
inline constexpr char sHTML_underline[] = "u";
inline constexpr char sHTML_strike[] = "strike";
inline constexpr char sHTML_font[] = "font";
inline constexpr char sHTML_linebreak[] = "br";
inline constexpr char sHTML_frame[] = "frame";
inline constexpr char sHTML_TF_void[] = "void";
inline constexpr char sHTML_O_align[] = "align";
inline constexpr char sHTML_AL_left[] = "left";
inline constexpr char sHTML_AL_center[] = "center";
inline constexpr char sHTML_AL_right[] = "right";
inline constexpr char sHTML_O_cellspacing[] = "cellspacing";
inline constexpr char sHTML_O_cols[] = "cols";
inline constexpr char sHTML_O_border[] = "border";
inline constexpr char sHTML_O_face[] = "face";
inline constexpr char sHTML_O_color[] = "color";
inline constexpr char sHTML_O_text[] = "text";
inline constexpr char sHTML_O_bgcolor[] = "bgcolor";
inline constexpr char sHTML_O_width[] = "width";
inline constexpr char sHTML_O_height[] = "height";
inline constexpr char sHTML_O_name[] = "name";
inline constexpr char sHTML_O_content[] = "content";
inline constexpr char sHTML_O_httpequiv[] = "http-equiv";

struct HTMLOutFuncs
{
    /** "<" tag text ">" when opening (the text may carry attributes), "</" tag text ">" when
        closing. */
    static QvStream& Out_AsciiTag(QvStream& rStream, const char* pTag, bool bOn = true);
    /** The text in the encoding: markup characters as entities, characters the encoding
        lacks as numeric references, line breaks as line-break elements. */
    static QvStream& Out_String(QvStream& rStream, const rtl::OUString& rText,
                                rtl_TextEncoding eEncoding);
    /** The colour 0xRRGGBB as a quoted "#rrggbb". */
    static QvStream& Out_Color(QvStream& rStream, sal_uInt32 nColor);
    /** The text as the value of an attribute: Out_String without line-break elements. */
    static rtl::OString AttributeValue(const rtl::OUString& rText, rtl_TextEncoding eEncoding);
    /** The HTML name of an encoding for a charset declaration ("utf-8", "windows-1252"). */
    static const char* CharsetName(rtl_TextEncoding eEncoding);
};
