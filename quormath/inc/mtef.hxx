// The codes of the MathType equation format (MTEF version 3): record types, tag flags,
// template selectors and embellishments, named after the format's own names.
#pragma once

#include <sal/types.h>

// The low four bits of a record's tag.
enum MtefRecord : sal_uInt8
{
    REC_END = 0,
    REC_LINE = 1,
    REC_CHAR = 2,
    REC_TMPL = 3,
    REC_PILE = 4,
    REC_MATRIX = 5,
    REC_EMBELL = 6,
    REC_RULER = 7,
    REC_FONT = 8,
    REC_SIZE = 9,
    REC_FULL = 10,
    REC_SUB = 11,
    REC_SUB2 = 12,
    REC_SYM = 13,
    REC_SUBSYM = 14
};

// The high four bits of a record's tag.
constexpr sal_uInt8 TAG_NUDGE = 0x80;         // a nudge precedes the fields
constexpr sal_uInt8 TAG_EMBELLISHED = 0x20;   // CHAR: embellishments follow
constexpr sal_uInt8 TAG_AUTO_FUNCTION = 0x10; // CHAR: part of a recognised function name
constexpr sal_uInt8 TAG_NULL_LINE = 0x10;     // LINE: an empty slot without contents

// Template selectors. A template's slots are its LINE records; the variation byte selects
// among its forms.
enum MtefTemplate : sal_uInt8
{
    // fences
    TM_ANGLE = 0,
    TM_PAREN = 1,
    TM_BRACE = 2,
    TM_BRACK = 3,
    TM_BAR = 4,
    TM_DBAR = 5,
    TM_FLOOR = 6,
    TM_CEILING = 7,
    // intervals: [[, ]], ][, [) and (]
    TM_LBLB = 8,
    TM_RBRB = 9,
    TM_RBLB = 10,
    TM_LBRP = 11,
    TM_LPRB = 12,
    TM_ROOT = 13,
    TM_FRACT = 14,
    TM_SCRIPT = 15, // right sub- and superscripts
    TM_UBAR = 16,
    TM_OBAR = 17,
    TM_LARROW = 18,
    TM_RARROW = 19,
    TM_BARROW = 20,
    // integrals with their limits as scripts, and with their limits above and below
    TM_SINT = 21,
    TM_DINT = 22,
    TM_TINT = 23,
    TM_SSINT = 24,
    TM_DSINT = 25,
    TM_TSINT = 26,
    TM_UHBRACE = 27,
    TM_LHBRACE = 28,
    // large operators: limits above and below, then as scripts
    TM_SUM = 29,
    TM_ISUM = 30,
    TM_PROD = 31,
    TM_IPROD = 32,
    TM_COPROD = 33,
    TM_ICOPROD = 34,
    TM_UNION = 35,
    TM_IUNION = 36,
    TM_INTER = 37,
    TM_IINTER = 38,
    TM_LIM = 39,
    TM_LDIV = 40,
    TM_SLFRACT = 41,
    TM_INTOP = 42, // a big operator with its limits as scripts
    TM_SUMOP = 43, // a big operator with its limits above and below
    TM_LSCRIPT = 44,
    TM_DIRAC = 45,
    TM_UARROW = 46,
    TM_OARROW = 47,
    // Not a selector of the format: the record list of no template, whose lines open and close
    // nothing.
    TM_NONE = 255
};

// Embellishment codes of an EMBELL record; the list ends with EMB_END.
enum MtefEmbellishment : sal_uInt8
{
    EMB_END = 0,
    EMB_DOT = 2,
    EMB_DDOT = 3,
    EMB_TDOT = 4,
    EMB_PRIME = 5,
    EMB_DPRIME = 6,
    EMB_BPRIME = 7, // a prime on the left
    EMB_TILDE = 8,
    EMB_HAT = 9,
    EMB_NOT = 10,
    EMB_RARROW = 11,
    EMB_LARROW = 12,
    EMB_BARROW = 13,
    EMB_R1ARROW = 14,
    EMB_L1ARROW = 15,
    EMB_MBAR = 16, // struck through
    EMB_OBAR = 17,
    EMB_TPRIME = 18,
    EMB_FROWN = 19,
    EMB_SMILE = 20
};
