// The kinds of object the application window lists, how they are opened, and what its preview
// shows.
#pragma once

namespace dared
{

enum ElementCategory
{
    Tables = 0,
    Queries = 1,
    Forms = 2,
    Reports = 3,
    NoCategory = 4
};

enum class ElementOpenMode
{
    Browse = 0,
    Design = 1,
    ForMail = 2
};

enum class PreviewKind
{
    NoPreview = 0,
    DocumentImage = 1,
    DocumentInformation = 2
};

/** The category of a database object type (table 0, query 1, form 2, report 3). */
constexpr ElementCategory categoryOfObjectType(int nObjectType)
{
    return nObjectType >= Tables && nObjectType <= Reports ? ElementCategory(nObjectType)
                                                           : NoCategory;
}

} // namespace dared
