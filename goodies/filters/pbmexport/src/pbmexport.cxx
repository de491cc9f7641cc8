// PBM export: the portable anymap writer for its member.

#include "../../ppmexport/src/pnmwriter.hxx"

PNMEXPORT_ENTRIES(pnmexport::Member::PBM, "pbmexport")
