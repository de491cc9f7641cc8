// The 8-bit strings and string buffers, made from the code both string widths share.
#include "strimpl.hxx"

#define CH char
#define STRT rtl_String
#define F_STR(name) rtl_str_##name
#define F_STRING(name) rtl_string_##name
#define F_BUF(name) rtl_stringbuffer_##name
#include "strfuncs.inc"
