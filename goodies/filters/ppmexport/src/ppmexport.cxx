// PPM export: the portable anymap writer for its member.

#include <pnmwriter/pnmwriter.hxx>

PNMEXPORT_ENTRIES(pnmexport::Member::PPM, "ppmexport")
