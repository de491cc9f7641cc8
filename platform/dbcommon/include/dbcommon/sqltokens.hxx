// Keyword tokens of the SQL parser.
//
// Token identities are stable numbers: the query designer and the address-book driver compare
// them with fixed values (DESC 300, the aggregate keywords 270 to 471), so every keyword carries
// its number here explicitly. Numbers the callers do not rely on start at 500.
#pragma once

#include <sal/types.h>

namespace connectivity
{

// Kinds of keyword:
//   R reserved: always a keyword, never a name unless quoted;
//   F function: a keyword only where it is called ("LEFT(" ...), a plain name elsewhere;
//   A aggregate: as F, with the set-function shape;
//   C contextual: a keyword only where the grammar asks for it ({d ...}, PRIMARY KEY, ...).
// clang-format off
#define QUOR_SQL_KEYWORDS(X) \
    X(ANY, 270, A) X(AVG, 275, A) X(COUNT, 287, A) X(DESC, 300, R) X(MAX, 331, A) \
    X(MIN, 332, A) X(SOME, 356, A) X(SUM, 359, A) X(EVERY, 464, A) X(INTERSECTION, 465, A) \
    X(FUSION, 466, A) X(COLLECT, 467, A) X(VAR_POP, 468, A) X(VAR_SAMP, 469, A) \
    X(STDDEV_SAMP, 470, A) X(STDDEV_POP, 471, A) \
    X(ALL, 500, R) X(AND, 501, R) X(AS, 502, R) X(ASC, 503, R) X(BETWEEN, 504, R) \
    X(BY, 505, R) X(CALL, 506, C) X(CREATE, 507, R) X(CROSS, 508, R) X(DEFAULT, 509, R) \
    X(DELETE, 510, R) X(DISTINCT, 511, R) X(DROP, 512, R) X(ESCAPE, 513, R) X(EXISTS, 514, R) \
    X(FALSE, 515, R) X(FROM, 516, R) X(FULL, 517, R) X(GROUP, 518, R) X(HAVING, 519, R) \
    X(IN, 520, R) X(INNER, 521, R) X(INSERT, 522, R) X(INTO, 523, R) X(IS, 524, R) \
    X(JOIN, 525, R) X(LEFT, 526, R) X(LIKE, 527, R) X(NATURAL, 528, R) X(NOT, 529, R) \
    X(NULL, 530, R) X(ON, 531, R) X(OR, 532, R) X(ORDER, 533, R) X(OUTER, 534, R) \
    X(RIGHT, 535, R) X(SELECT, 536, R) X(SET, 537, R) X(TABLE, 538, R) X(TRUE, 539, R) \
    X(UNION, 540, R) X(UNIQUE, 541, R) X(UPDATE, 542, R) X(USING, 543, R) X(VALUES, 544, R) \
    X(WHERE, 545, R) X(CHAR, 546, R) X(FOR, 547, C) X(PRIMARY, 548, C) X(KEY, 549, C) \
    X(D, 550, C) X(T, 551, C) X(TS, 552, C) X(FN, 553, C) X(OJ, 554, C) X(DAY, 555, C) \
    X(LENGTH, 600, F) X(OCTET_LENGTH, 601, F) X(CHAR_LENGTH, 602, F) \
    X(CHARACTER_LENGTH, 603, F) X(ASCII, 604, F) X(LCASE, 605, F) X(UCASE, 606, F) \
    X(LTRIM, 607, F) X(RTRIM, 608, F) X(SPACE, 609, F) X(DAYNAME, 610, F) \
    X(DAYOFMONTH, 611, F) X(DAYOFWEEK, 612, F) X(DAYOFYEAR, 613, F) X(HOUR, 614, F) \
    X(MINUTE, 615, F) X(MONTH, 616, F) X(MONTHNAME, 617, F) X(QUARTER, 618, F) \
    X(SECOND, 619, F) X(YEAR, 620, F) X(ABS, 621, F) X(ACOS, 622, F) X(ASIN, 623, F) \
    X(ATAN, 624, F) X(CEILING, 625, F) X(COS, 626, F) X(DEGREES, 627, F) X(EXP, 628, F) \
    X(FLOOR, 629, F) X(LN, 630, F) X(LOG10, 631, F) X(RADIANS, 632, F) X(SIGN, 633, F) \
    X(SIN, 634, F) X(SQRT, 635, F) X(TAN, 636, F) X(CONCAT, 637, F) X(LOCATE, 638, F) \
    X(REPEAT, 639, F) X(REPLACE, 640, F) X(CURDATE, 641, F) X(CURTIME, 642, F) \
    X(NOW, 643, F) X(WEEK, 644, F) X(ATAN2, 645, F) X(LOG, 646, F) X(MOD, 647, F) \
    X(PI, 648, F) X(POWER, 649, F) X(ROUND, 650, F) X(UPPER, 651, F) X(LOWER, 652, F) \
    X(POSITION, 653, F) X(SUBSTRING, 654, F) X(EXTRACT, 655, F)
// clang-format on

enum SQLTokenID : sal_uInt32
{
    SQL_TOKEN_INVALID = 0,
#define QUOR_SQL_TOKEN_ENUM(name, id, kind) SQL_TOKEN_##name = id,
    QUOR_SQL_KEYWORDS(QUOR_SQL_TOKEN_ENUM)
#undef QUOR_SQL_TOKEN_ENUM
};

} // namespace connectivity
