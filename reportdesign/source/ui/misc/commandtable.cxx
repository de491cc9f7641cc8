// The report designer's command rows as data: the named commands, then the custom shape
// members whose ids run consecutively through each family's range.
#include <misc/commandtable.hxx>

#include <iterator>

namespace rptui
{
namespace
{
// A command row in a form that can be constexpr: a literal's pointer instead of the std::string of
// CommandRow. appendNamed turns it into a CommandRow when the table is built. The id need not be
// unique: ".orv:BackColor" and ".orv:DBBackgroundColor" both carry FEATURE_BACK_COLOR, so a search
// by id can meet two rows.
struct NamedRow
{
    const char* pURL;
    ReportFeature eId;
    CommandGroup eGroup;
};

// The rows before the custom shape members (table rows 1 to 82).
constexpr NamedRow HEAD_ROWS[] = {
    {".orv:TextDocument", FEATURE_TEXT_DOCUMENT, GROUP_APPLICATION},
    {".orv:Spreadsheet", FEATURE_SPREADSHEET, GROUP_APPLICATION},
    {".orv:Redo", FEATURE_REDO, GROUP_EDIT},
    {".orv:Undo", FEATURE_UNDO, GROUP_EDIT},
    {".orv:SelectAll", FEATURE_SELECT_ALL, GROUP_EDIT},
    {".orv:SelectAllInSection", FEATURE_SELECT_ALL_IN_SECTION, GROUP_EDIT},
    {".orv:Delete", FEATURE_DELETE, GROUP_EDIT},
    {".orv:SelectReport", FEATURE_SELECT_REPORT, GROUP_EDIT},
    {".orv:ExecuteReport", FEATURE_EXECUTE_REPORT, GROUP_EDIT},
    {".orv:GridVisible", FEATURE_GRID_VISIBLE, GROUP_VIEW},
    {".orv:GridUse", FEATURE_GRID_USE, GROUP_VIEW},
    {".orv:HelplinesMove", FEATURE_HELPLINES_MOVE, GROUP_VIEW},
    {".orv:ShowRuler", FEATURE_SHOW_RULER, GROUP_VIEW},
    {".orv:AddField", FEATURE_ADD_FIELD, GROUP_VIEW},
    {".orv:ReportNavigator", FEATURE_REPORT_NAVIGATOR, GROUP_VIEW},
    {".orv:ControlProperties", FEATURE_CONTROL_PROPERTIES, GROUP_VIEW},
    {".orv:DbSortingAndGrouping", FEATURE_SORTING_AND_GROUPING, GROUP_VIEW},
    {".orv:PageHeaderFooter", FEATURE_PAGE_HEADER_FOOTER, GROUP_VIEW},
    {".orv:ReportHeaderFooter", FEATURE_REPORT_HEADER_FOOTER, GROUP_VIEW},
    {".orv:ZoomSlider", FEATURE_ZOOM_SLIDER, GROUP_VIEW},
    {".orv:Zoom", FEATURE_ZOOM, GROUP_VIEW},
    {".orv:ConditionalFormatting", FEATURE_CONDITIONAL_FORMATTING, GROUP_FORMAT},
    {".orv:PageDialog", FEATURE_PAGE_DIALOG, GROUP_FORMAT},
    {".orv:ResetAttributes", FEATURE_RESET_ATTRIBUTES, GROUP_FORMAT},
    {".orv:Bold", FEATURE_BOLD, GROUP_FORMAT},
    {".orv:Italic", FEATURE_ITALIC, GROUP_FORMAT},
    {".orv:Underline", FEATURE_UNDERLINE, GROUP_FORMAT},
    {".orv:BackColor", FEATURE_BACK_COLOR, GROUP_FORMAT},
    {".orv:BackgroundColor", FEATURE_BACKGROUND_COLOR, GROUP_FORMAT},
    {".orv:Color", FEATURE_COLOR, GROUP_INTERNAL},
    {".orv:FontColor", FEATURE_FONT_COLOR, GROUP_FORMAT},
    {".orv:FontDialog", FEATURE_FONT_DIALOG, GROUP_FORMAT},
    {".orv:LeftPara", FEATURE_LEFT_PARA, GROUP_FORMAT},
    {".orv:CenterPara", FEATURE_CENTER_PARA, GROUP_FORMAT},
    {".orv:RightPara", FEATURE_RIGHT_PARA, GROUP_FORMAT},
    {".orv:FontHeight", FEATURE_FONT_HEIGHT, GROUP_FORMAT},
    {".orv:CharFontName", FEATURE_CHAR_FONT_NAME, GROUP_FORMAT},
    {".orv:ArrangeMenu", FEATURE_ARRANGE_MENU, GROUP_FORMAT},
    {".orv:BringToFront", FEATURE_BRING_TO_FRONT, GROUP_FORMAT},
    {".orv:ObjectBackOne", FEATURE_OBJECT_BACK_ONE, GROUP_FORMAT},
    {".orv:ObjectForwardOne", FEATURE_OBJECT_FORWARD_ONE, GROUP_FORMAT},
    {".orv:SendToBack", FEATURE_SEND_TO_BACK, GROUP_FORMAT},
    {".orv:SetObjectToForeground", FEATURE_OBJECT_TO_FOREGROUND, GROUP_FORMAT},
    {".orv:SetObjectToBackground", FEATURE_OBJECT_TO_BACKGROUND, GROUP_FORMAT},
    {".orv:ObjectAlign", FEATURE_OBJECT_ALIGN, GROUP_FORMAT},
    {".orv:ObjectAlignLeft", FEATURE_ALIGN_LEFT, GROUP_FORMAT},
    {".orv:AlignCenter", FEATURE_ALIGN_CENTER, GROUP_FORMAT},
    {".orv:ObjectAlignRight", FEATURE_ALIGN_RIGHT, GROUP_FORMAT},
    {".orv:AlignUp", FEATURE_ALIGN_UP, GROUP_FORMAT},
    {".orv:AlignMiddle", FEATURE_ALIGN_MIDDLE, GROUP_FORMAT},
    {".orv:AlignDown", FEATURE_ALIGN_DOWN, GROUP_FORMAT},
    {".orv:SectionAlign", FEATURE_SECTION_ALIGN, GROUP_FORMAT},
    {".orv:SectionAlignLeft", FEATURE_SECTION_ALIGN_LEFT, GROUP_FORMAT},
    {".orv:SectionAlignCenter", FEATURE_SECTION_ALIGN_CENTER, GROUP_FORMAT},
    {".orv:SectionAlignRight", FEATURE_SECTION_ALIGN_RIGHT, GROUP_FORMAT},
    {".orv:SectionAlignTop", FEATURE_SECTION_ALIGN_TOP, GROUP_FORMAT},
    {".orv:SectionAlignMiddle", FEATURE_SECTION_ALIGN_MIDDLE, GROUP_FORMAT},
    {".orv:SectionAlignBottom", FEATURE_SECTION_ALIGN_BOTTOM, GROUP_FORMAT},
    {".orv:ObjectResize", FEATURE_OBJECT_RESIZE, GROUP_FORMAT},
    {".orv:SmallestWidth", FEATURE_SMALLEST_WIDTH, GROUP_FORMAT},
    {".orv:SmallestHeight", FEATURE_SMALLEST_HEIGHT, GROUP_FORMAT},
    {".orv:GreatestWidth", FEATURE_GREATEST_WIDTH, GROUP_FORMAT},
    {".orv:GreatestHeight", FEATURE_GREATEST_HEIGHT, GROUP_FORMAT},
    {".orv:Distribution", FEATURE_DISTRIBUTION, GROUP_FORMAT},
    {".orv:HelpMenu", FEATURE_HELP_MENU, GROUP_APPLICATION},
    {".orv:ExportTo", FEATURE_EXPORT_TO, GROUP_APPLICATION},
    {".orv:ExportToPDF", FEATURE_EXPORT_TO_PDF, GROUP_APPLICATION},
    {".orv:PrintPreview", FEATURE_PRINT_PREVIEW, GROUP_APPLICATION},
    {".orv:NewDoc", FEATURE_NEW_DOC, GROUP_DOCUMENT},
    {".orv:Save", FEATURE_SAVE, GROUP_DOCUMENT},
    {".orv:SaveAs", FEATURE_SAVE_AS, GROUP_DOCUMENT},
    {".orv:InsertPageNumberField", FEATURE_INSERT_PAGE_NUMBER, GROUP_INSERT},
    {".orv:InsertDateTimeField", FEATURE_INSERT_DATE_TIME, GROUP_INSERT},
    {".orv:InsertObjectChart", FEATURE_INSERT_CHART, GROUP_INSERT},
    {".orv:InsertGraphic", FEATURE_INSERT_GRAPHIC, GROUP_INSERT},
    {".orv:SelectObject", FEATURE_SELECT_OBJECT, GROUP_INSERT},
    {".orv:Label", FEATURE_LABEL, GROUP_INSERT},
    {".orv:Edit", FEATURE_EDIT, GROUP_INSERT},
    {".orv:ImageControl", FEATURE_IMAGE_CONTROL, GROUP_INSERT},
    {".orv:HFixedLine", FEATURE_HFIXED_LINE, GROUP_INSERT},
    {".orv:VFixedLine", FEATURE_VFIXED_LINE, GROUP_INSERT},
    {".orv:BasicShapes", FEATURE_BASIC_SHAPES, GROUP_INSERT},
};

// One family's members, written as names only. A member's URL is the prefix followed by its name,
// and its id is eFirst plus its position in aNames, so the order of the names is part of the data:
// inserting, removing or moving one changes the id of each name behind it.
struct ShapeFamily
{
    // Ends with the dot, because appendMembers joins the name directly to it.
    const char* pPrefix;
    ReportFeature eFirst;
    std::vector<const char*> aNames;
};

// The family is a static inside a function because its vector cannot be a constexpr table like
// HEAD_ROWS. It is built on the first call, so it is ready even if the command table is asked for
// while other statics are still being set up, and the reference stays good for the rest of the
// program. The 22 names take table rows 83 to 104; "diamond", at position 10, has the id
// FEATURE_BASIC_SHAPES_FIRST + 10.
const ShapeFamily& basicShapes()
{
    static const ShapeFamily s{".orv:BasicShapes.",
                               FEATURE_BASIC_SHAPES_FIRST,
                               {"rectangle",
                                "round-rectangle",
                                "quadrat",
                                "round-quadrat",
                                "circle",
                                "ellipse",
                                "circle-pie",
                                "isosceles-triangle",
                                "right-triangle",
                                "trapezoid",
                                "diamond",
                                "parallelogram",
                                "pentagon",
                                "hexagon",
                                "octagon",
                                "cross",
                                "ring",
                                "block-arc",
                                "can",
                                "cube",
                                "paper",
                                "frame"}};
    return s;
}

// The 18 names take table rows 106 to 123, one row later than the basic shapes' end would suggest,
// since SYMBOL_FAMILY_ROW is row 105. The ids run from FEATURE_SYMBOL_SHAPES_FIRST for "smiley" to
// that plus 17 for "diamond-bevel".
const ShapeFamily& symbolShapes()
{
    static const ShapeFamily s{".orv:SymbolShapes.",
                               FEATURE_SYMBOL_SHAPES_FIRST,
                               {"smiley", "sun", "moon", "lightning", "heart", "flower", "cloud",
                                "forbidden", "puzzle", "bracket-pair", "left-bracket",
                                "right-bracket", "brace-pair", "left-brace", "right-brace",
                                "quad-bevel", "octagon-bevel", "diamond-bevel"}};
    return s;
}

// The 26 names take table rows 124 to 149, with "s-sharped-arrow" at FEATURE_ARROW_SHAPES_FIRST +
// 25. The family's own command is not beside them but in TAIL_ROWS, as it is for the star,
// flowchart and callout shapes.
const ShapeFamily& arrowShapes()
{
    static const ShapeFamily s{".orv:ArrowShapes.",
                               FEATURE_ARROW_SHAPES_FIRST,
                               {"left-arrow",
                                "right-arrow",
                                "up-arrow",
                                "down-arrow",
                                "left-right-arrow",
                                "up-down-arrow",
                                "up-right-arrow",
                                "up-right-down-arrow",
                                "quad-arrow",
                                "corner-right-arrow",
                                "split-arrow",
                                "striped-right-arrow",
                                "notched-right-arrow",
                                "pentagon-right",
                                "chevron",
                                "right-arrow-callout",
                                "left-arrow-callout",
                                "up-arrow-callout",
                                "down-arrow-callout",
                                "left-right-arrow-callout",
                                "up-down-arrow-callout",
                                "up-right-arrow-callout",
                                "quad-arrow-callout",
                                "circular-arrow",
                                "split-round-arrow",
                                "s-sharped-arrow"}};
    return s;
}

// The 12 names take table rows 150 to 161. The digits in the names are not offsets: "star5" is at
// position 2 and "star12" at position 5, and the id follows the position.
const ShapeFamily& starShapes()
{
    static const ShapeFamily s{".orv:StarShapes.",
                               FEATURE_STAR_SHAPES_FIRST,
                               {"bang", "star4", "star5", "star6", "star8", "star12", "star24",
                                "concave-star6", "vertical-scroll", "horizontal-scroll", "signet",
                                "doorplate"}};
    return s;
}

// The 28 names take table rows 162 to 189. They repeat the family in the name itself, so a URL
// reads ".orv:FlowChartShapes.flowchart-process", and customShapeTypeOf gives back the whole
// "flowchart-process".
const ShapeFamily& flowChartShapes()
{
    static const ShapeFamily s{".orv:FlowChartShapes.",
                               FEATURE_FLOWCHART_SHAPES_FIRST,
                               {"flowchart-process",
                                "flowchart-alternate-process",
                                "flowchart-decision",
                                "flowchart-data",
                                "flowchart-predefined-process",
                                "flowchart-internal-storage",
                                "flowchart-document",
                                "flowchart-multidocument",
                                "flowchart-terminator",
                                "flowchart-preparation",
                                "flowchart-manual-input",
                                "flowchart-manual-operation",
                                "flowchart-connector",
                                "flowchart-off-page-connector",
                                "flowchart-card",
                                "flowchart-punched-tape",
                                "flowchart-summing-junction",
                                "flowchart-or",
                                "flowchart-collate",
                                "flowchart-sort",
                                "flowchart-extract",
                                "flowchart-merge",
                                "flowchart-stored-data",
                                "flowchart-delay",
                                "flowchart-sequential-access",
                                "flowchart-magnetic-disk",
                                "flowchart-direct-access-storage",
                                "flowchart-display"}};
    return s;
}

// The last members, 7 names in table rows 190 to 196; TAIL_ROWS starts right behind them at 197.
// "line-callout-1" is at position 4, so its id is FEATURE_CALLOUT_SHAPES_FIRST + 4.
const ShapeFamily& calloutShapes()
{
    static const ShapeFamily s{".orv:CalloutShapes.",
                               FEATURE_CALLOUT_SHAPES_FIRST,
                               {"rectangular-callout", "round-rectangular-callout", "round-callout",
                                "cloud-callout", "line-callout-1", "line-callout-2",
                                "line-callout-3"}};
    return s;
}

// The family URL of the symbol shapes sits between the basic members and its own.
constexpr NamedRow SYMBOL_FAMILY_ROW = {".orv:SymbolShapes", FEATURE_SYMBOL_SHAPES, GROUP_INSERT};

// The rows after every member (table rows 197 to 222).
constexpr NamedRow TAIL_ROWS[] = {
    {".orv:ArrowShapes", FEATURE_ARROW_SHAPES, GROUP_INSERT},
    {".orv:FlowChartShapes", FEATURE_FLOWCHART_SHAPES, GROUP_INSERT},
    {".orv:CalloutShapes", FEATURE_CALLOUT_SHAPES, GROUP_INSERT},
    {".orv:StarShapes", FEATURE_STAR_SHAPES, GROUP_INSERT},
    {".orv:Escape", FEATURE_ESCAPE, GROUP_CONTROLS},
    {".orv:RPT_RPTHEADER_UNDO", FEATURE_REPORT_HEADER_UNDO, GROUP_INTERNAL},
    {".orv:RPT_RPTFOOTER_UNDO", FEATURE_REPORT_FOOTER_UNDO, GROUP_INTERNAL},
    {".orv:RPT_PGHEADER_UNDO", FEATURE_PAGE_HEADER_UNDO, GROUP_INTERNAL},
    {".orv:RPT_PGFOOTER_UNDO", FEATURE_PAGE_FOOTER_UNDO, GROUP_INTERNAL},
    {".orv:DBBackgroundColor", FEATURE_BACK_COLOR, GROUP_INTERNAL},
    {".orv:SID_GROUPHEADER", FEATURE_GROUP_HEADER, GROUP_INTERNAL},
    {".orv:SID_GROUPHEADER_WITHOUT_UNDO", FEATURE_GROUP_HEADER_WITHOUT_UNDO, GROUP_INTERNAL},
    {".orv:SID_GROUPFOOTER", FEATURE_GROUP_FOOTER, GROUP_INTERNAL},
    {".orv:SID_GROUPFOOTER_WITHOUT_UNDO", FEATURE_GROUP_FOOTER_WITHOUT_UNDO, GROUP_INTERNAL},
    {".orv:SID_GROUP_REMOVE", FEATURE_GROUP_REMOVE, GROUP_INTERNAL},
    {".orv:SID_GROUP_APPEND", FEATURE_GROUP_APPEND, GROUP_INTERNAL},
    {".orv:SID_ADD_CONTROL_PAIR", FEATURE_ADD_CONTROL_PAIR, GROUP_INTERNAL},
    {".orv:SplitPosition", FEATURE_SPLIT_POSITION, GROUP_INTERNAL},
    {".orv:LastPropertyBrowserPage", FEATURE_LAST_PROPERTY_PAGE, GROUP_INTERNAL},
    {".orv:Select", FEATURE_SELECT, GROUP_INTERNAL},
    {".orv:InsertFunction", FEATURE_INSERT_FUNCTION, GROUP_INTERNAL},
    {".orv:NextMark", FEATURE_NEXT_MARK, GROUP_INTERNAL},
    {".orv:PrevMark", FEATURE_PREV_MARK, GROUP_INTERNAL},
    {".orv:TerminateInplaceActivation", FEATURE_TERMINATE_INPLACE, GROUP_INTERNAL},
    {".orv:SelectAllLabels", FEATURE_SELECT_ALL_LABELS, GROUP_INTERNAL},
    {".orv:SelectAllEdits", FEATURE_SELECT_ALL_EDITS, GROUP_INTERNAL},
};

// Adds one row at the end and copies the URL into the row's own string.
void appendNamed(std::vector<CommandRow>& rRows, const NamedRow& r)
{
    rRows.push_back({r.pURL, r.eId, r.eGroup});
}

// Gives out the ids by counting, the rule customShapeTypeOf turns round to find a name from an id.
// Both must keep to the same order of aNames.
void appendMembers(std::vector<CommandRow>& rRows, const ShapeFamily& rFamily)
{
    // The counter starts at the family's first id and goes up after each row: for the symbol
    // shapes "smiley" gets the first id, "sun" the next one. Nothing here checks the end of the
    // range, so a longer list of names needs enough free ids after it in the feature ids.
    sal_uInt16 nId = rFamily.eFirst;
    for (const char* pName : rFamily.aNames)
        rRows.push_back({std::string(rFamily.pPrefix) + pName, nId++, GROUP_INSERT});
}

// Puts the pieces together in registration order: 82 head rows, 22 basic members, the symbol
// family's command, 91 members of the other five families and 26 tail rows, 222 in all. A row
// added to any piece moves the rows after it and makes the row numbers noted at HEAD_ROWS and
// TAIL_ROWS out of date.
std::vector<CommandRow> buildTable()
{
    std::vector<CommandRow> aRows;
    for (const NamedRow& r : HEAD_ROWS)
        appendNamed(aRows, r);
    appendMembers(aRows, basicShapes());
    // Must stay between the two calls for members: the basic family's command closes HEAD_ROWS,
    // the symbol family's stands here, and the other four wait for TAIL_ROWS.
    appendNamed(aRows, SYMBOL_FAMILY_ROW);
    // This order fixes the rows' places but not their ids, which come from each family's own
    // eFirst. Stars come before flowcharts and callouts here, while the family commands in
    // TAIL_ROWS run arrow, flowchart, callout, star.
    for (const ShapeFamily* pFamily :
         {&symbolShapes(), &arrowShapes(), &starShapes(), &flowChartShapes(), &calloutShapes()})
        appendMembers(aRows, *pFamily);
    for (const NamedRow& r : TAIL_ROWS)
        appendNamed(aRows, r);
    return aRows;
}
} // namespace

// Works from the families' id ranges rather than cutting up URLs, so it needs no search through
// the command table.
std::string customShapeTypeOf(sal_uInt16 nFeatureId)
{
    // Each range is half open, from eFirst up to but not including eFirst plus the number of
    // names. FEATURE_STAR_SHAPES_FIRST + 2 gives "star5"; with 12 names, + 12 is already outside
    // the star shapes. The first family that holds the id wins, so the ranges must not overlap.
    for (const ShapeFamily* pFamily : {&basicShapes(), &symbolShapes(), &arrowShapes(),
                                       &starShapes(), &flowChartShapes(), &calloutShapes()})
        if (nFeatureId >= pFamily->eFirst && nFeatureId < pFamily->eFirst + pFamily->aNames.size())
            return pFamily->aNames[nFeatureId - pFamily->eFirst];
    return {};
}

// Joins what the command rows keep apart: the family's command, its default shape and its members.
// The list is made once by the lambda, and callers may keep references into it, since it is const
// and lives as long as the program.
const std::vector<ShapeFamilyInfo>& customShapeFamilies()
{
    static const std::vector<ShapeFamilyInfo> s_aFamilies = []
    {
        // A local table with one line per family. rMembers refers to the function's static family,
        // so the names are not copied until the ShapeFamilyInfo is made. The default is a plain
        // string that nothing compares with the members: when a shape is renamed in its family,
        // rename it here as well. The flowchart default, for instance, is the member at position
        // 5.
        const struct
        {
            const char* pURL;
            ReportFeature eId;
            const char* pDefault;
            const ShapeFamily& rMembers;
        } aFamilies[] = {
            {".orv:BasicShapes", FEATURE_BASIC_SHAPES, "diamond", basicShapes()},
            {".orv:SymbolShapes", FEATURE_SYMBOL_SHAPES, "smiley", symbolShapes()},
            {".orv:ArrowShapes", FEATURE_ARROW_SHAPES, "left-right-arrow", arrowShapes()},
            {".orv:StarShapes", FEATURE_STAR_SHAPES, "star5", starShapes()},
            {".orv:FlowChartShapes", FEATURE_FLOWCHART_SHAPES, "flowchart-internal-storage",
             flowChartShapes()},
            {".orv:CalloutShapes", FEATURE_CALLOUT_SHAPES, "round-rectangular-callout",
             calloutShapes()},
        };
        std::vector<ShapeFamilyInfo> a;
        // The command's id and URL must match the family's row in the command table, as
        // customShapeFamilyOf is asked with that id. The names are copied into strings in the
        // order of aNames, so a position in aTypes is also the member's distance from the family's
        // first id.
        for (const auto& r : aFamilies)
            a.push_back(
                {r.pURL, r.eId, r.pDefault,
                 std::vector<std::string>(r.rMembers.aNames.begin(), r.rMembers.aNames.end())});
        return a;
    }();
    return s_aFamilies;
}

// Looks for the id of the family command itself; a member's id, such as the one for
// ".orv:SymbolShapes.smiley", is for customShapeTypeOf. Six entries make a plain walk enough.
const ShapeFamilyInfo* customShapeFamilyOf(sal_uInt16 nFeatureId)
{
    for (const ShapeFamilyInfo& r : customShapeFamilies())
        if (r.nFeatureId == nFeatureId)
            return &r;
    return nullptr;
}

// The first call builds the rows and later ones return the same vector, so references to its rows
// stay valid. The static's initialisation runs once even when several threads make the first call
// together.
const std::vector<CommandRow>& reportCommandTable()
{
    static const std::vector<CommandRow> s_aRows = buildTable();
    return s_aRows;
}
} // namespace rptui
