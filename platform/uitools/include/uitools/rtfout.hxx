// The RTF control words and the writing of text that the RTF exports share.
#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

class QvStream;

inline constexpr char sRTF_RTF[] = "\\rtf1";
inline constexpr char sRTF_ANSI[] = "\\ansi";
inline constexpr char sRTF_COLORTBL[] = "\\colortbl";
inline constexpr char sRTF_RED[] = "\\red";
inline constexpr char sRTF_GREEN[] = "\\green";
inline constexpr char sRTF_BLUE[] = "\\blue";
inline constexpr char sRTF_TROWD[] = "\\trowd";
inline constexpr char sRTF_TRGAPH[] = "\\trgaph";
inline constexpr char sRTF_QL[] = "\\ql";
inline constexpr char sRTF_QC[] = "\\qc";
inline constexpr char sRTF_QR[] = "\\qr";
inline constexpr char sRTF_B[] = "\\b";
inline constexpr char sRTF_I[] = "\\i";
inline constexpr char sRTF_UL[] = "\\ul";
inline constexpr char sRTF_STRIKE[] = "\\strike";
inline constexpr char sRTF_CELL[] = "\\cell";
inline constexpr char sRTF_PARD[] = "\\pard";
inline constexpr char sRTF_INTBL[] = "\\intbl";
inline constexpr char sRTF_ROW[] = "\\row";

struct RTFOutFuncs
{
    /** The text as RTF: "\", "{" and "}" escaped, line breaks and tabs as their control words,
        characters beyond ASCII as the encoding's byte (\'hh) or, when it lacks them, as
        \uN with "?" for readers that skip it; other control characters are left out. */
    static QvStream& Out_String(QvStream& rStream, const rtl::OUString& rText,
                                rtl_TextEncoding eEncoding);
    /** The same, as bytes. */
    static rtl::OString Escaped(const rtl::OUString& rText, rtl_TextEncoding eEncoding);
};
