// The binary drawing format's shape types and the custom shape type names of the package format
// that stand for them, one table for the binary import and the binary export. Types the drawing
// layer has kinds of its own for (rectangle, ellipse, line, connectors, picture frame, text box)
// are not here; types without a name of the package format are "mso-spt" and their number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pptshapes
{
// The shape types the drawing layer's own kinds stand for.
enum ShapeType : std::uint16_t
{
    SHAPE_NOT_PRIMITIVE = 0,
    SHAPE_RECTANGLE = 1,
    SHAPE_ROUND_RECTANGLE = 2,
    SHAPE_ELLIPSE = 3,
    SHAPE_LINE = 20,
    SHAPE_STRAIGHT_CONNECTOR = 32,
    SHAPE_BENT_CONNECTOR_2 = 33,
    SHAPE_BENT_CONNECTOR_3 = 34,
    SHAPE_BENT_CONNECTOR_4 = 35,
    SHAPE_BENT_CONNECTOR_5 = 36,
    SHAPE_CURVED_CONNECTOR_2 = 37,
    SHAPE_CURVED_CONNECTOR_3 = 38,
    SHAPE_CURVED_CONNECTOR_4 = 39,
    SHAPE_CURVED_CONNECTOR_5 = 40,
    SHAPE_PICTURE_FRAME = 75,
    SHAPE_HOST_CONTROL = 201,
    SHAPE_TEXT_BOX = 202,
    SHAPE_LAST = 202
};

struct PresetName
{
    std::uint16_t nType;
    std::u16string_view aName;
};

// clang-format off
inline constexpr PresetName PRESET_NAMES[] = {
    {2, u"round-rectangle"}, {4, u"diamond"}, {5, u"isosceles-triangle"}, {6, u"right-triangle"},
    {7, u"parallelogram"}, {8, u"trapezoid"}, {9, u"hexagon"}, {10, u"octagon"}, {11, u"cross"},
    {12, u"star5"}, {13, u"right-arrow"}, {14, u"mso-spt14"}, {15, u"pentagon-right"},
    {16, u"cube"}, {17, u"mso-spt17"}, {18, u"mso-spt18"}, {19, u"mso-spt19"}, {21, u"mso-spt21"},
    {22, u"can"}, {23, u"ring"}, {24, u"mso-spt24"}, {25, u"mso-spt25"}, {26, u"mso-spt26"},
    {27, u"mso-spt27"}, {28, u"mso-spt28"}, {29, u"mso-spt29"}, {30, u"mso-spt30"},
    {31, u"mso-spt31"}, {41, u"line-callout-2"}, {42, u"line-callout-3"},
    {43, u"mso-spt43"}, {44, u"mso-spt44"}, {45, u"mso-spt45"}, {46, u"mso-spt46"},
    {47, u"line-callout-1"}, {48, u"mso-spt48"}, {49, u"mso-spt49"}, {50, u"mso-spt50"},
    {51, u"mso-spt51"}, {52, u"mso-spt52"}, {53, u"mso-spt53"}, {54, u"mso-spt54"},
    {55, u"chevron"}, {56, u"pentagon"}, {57, u"forbidden"}, {58, u"star8"}, {59, u"mso-spt59"},
    {60, u"mso-spt60"}, {61, u"rectangular-callout"}, {62, u"round-rectangular-callout"},
    {63, u"round-callout"}, {64, u"wave"}, {65, u"paper"}, {66, u"left-arrow"},
    {67, u"down-arrow"}, {68, u"up-arrow"}, {69, u"left-right-arrow"}, {70, u"up-down-arrow"},
    {71, u"bang"}, {72, u"mso-spt72"}, {73, u"lightning"}, {74, u"heart"}, {76, u"quad-arrow"},
    {77, u"left-arrow-callout"}, {78, u"right-arrow-callout"}, {79, u"up-arrow-callout"},
    {80, u"down-arrow-callout"}, {81, u"left-right-arrow-callout"},
    {82, u"up-down-arrow-callout"}, {83, u"quad-arrow-callout"}, {84, u"quad-bevel"},
    {85, u"left-bracket"}, {86, u"right-bracket"}, {87, u"left-brace"}, {88, u"right-brace"},
    {89, u"mso-spt89"}, {90, u"mso-spt90"}, {91, u"mso-spt91"}, {92, u"star24"},
    {93, u"striped-right-arrow"}, {94, u"notched-right-arrow"}, {95, u"block-arc"},
    {96, u"smiley"}, {97, u"vertical-scroll"}, {98, u"horizontal-scroll"},
    {99, u"circular-arrow"}, {100, u"mso-spt100"}, {101, u"mso-spt101"}, {102, u"mso-spt102"},
    {103, u"mso-spt103"}, {104, u"mso-spt104"}, {105, u"mso-spt105"}, {106, u"cloud-callout"},
    {107, u"mso-spt107"}, {108, u"mso-spt108"}, {109, u"flowchart-process"},
    {110, u"flowchart-decision"}, {111, u"flowchart-data"},
    {112, u"flowchart-predefined-process"}, {113, u"flowchart-internal-storage"},
    {114, u"flowchart-document"}, {115, u"flowchart-multidocument"},
    {116, u"flowchart-terminator"}, {117, u"flowchart-preparation"},
    {118, u"flowchart-manual-input"}, {119, u"flowchart-manual-operation"},
    {120, u"flowchart-connector"}, {121, u"flowchart-card"}, {122, u"flowchart-punched-tape"},
    {123, u"flowchart-summing-junction"}, {124, u"flowchart-or"}, {125, u"flowchart-collate"},
    {126, u"flowchart-sort"}, {127, u"flowchart-extract"}, {128, u"flowchart-merge"},
    {129, u"mso-spt129"}, {130, u"flowchart-stored-data"},
    {131, u"flowchart-sequential-access"}, {132, u"flowchart-magnetic-disk"},
    {133, u"flowchart-direct-access-storage"}, {134, u"flowchart-display"},
    {135, u"flowchart-delay"}, {136, u"fontwork-plain-text"}, {137, u"fontwork-stop"},
    {138, u"fontwork-triangle-up"}, {139, u"fontwork-triangle-down"},
    {140, u"fontwork-chevron-up"}, {141, u"fontwork-chevron-down"}, {142, u"mso-spt142"},
    {143, u"mso-spt143"}, {144, u"fontwork-arch-up-curve"}, {145, u"fontwork-arch-down-curve"},
    {146, u"fontwork-circle-curve"}, {147, u"fontwork-open-circle-curve"},
    {148, u"fontwork-arch-up-pour"}, {149, u"fontwork-arch-down-pour"},
    {150, u"fontwork-circle-pour"}, {151, u"fontwork-open-circle-pour"},
    {152, u"fontwork-curve-up"}, {153, u"fontwork-curve-down"},
    {154, u"fontwork-fade-up-and-right"}, {155, u"fontwork-fade-up-and-left"},
    {156, u"fontwork-wave"}, {157, u"mso-spt157"}, {158, u"mso-spt158"}, {159, u"mso-spt159"},
    {160, u"fontwork-inflate"}, {161, u"mso-spt161"}, {162, u"mso-spt162"},
    {163, u"mso-spt163"}, {164, u"mso-spt164"}, {165, u"mso-spt165"}, {166, u"mso-spt166"},
    {167, u"mso-spt167"}, {168, u"fontwork-fade-right"}, {169, u"fontwork-fade-left"},
    {170, u"fontwork-fade-up"}, {171, u"fontwork-fade-down"}, {172, u"fontwork-slant-up"},
    {173, u"fontwork-slant-down"}, {174, u"mso-spt174"}, {175, u"mso-spt175"},
    {176, u"flowchart-alternate-process"}, {177, u"flowchart-off-page-connector"},
    {178, u"mso-spt178"}, {179, u"mso-spt179"}, {180, u"mso-spt180"}, {181, u"mso-spt181"},
    {182, u"mso-spt182"}, {183, u"sun"}, {184, u"moon"}, {185, u"bracket-pair"},
    {186, u"brace-pair"}, {187, u"star4"}, {188, u"mso-spt188"}, {189, u"mso-spt189"},
    {190, u"mso-spt190"}, {191, u"mso-spt191"}, {192, u"mso-spt192"}, {193, u"mso-spt193"},
    {194, u"mso-spt194"}, {195, u"mso-spt195"}, {196, u"mso-spt196"}, {197, u"mso-spt197"},
    {198, u"mso-spt198"}, {199, u"mso-spt199"}, {200, u"mso-spt200"},
};
// clang-format on

/** The custom shape type name of a shape type; nothing for the drawing layer's own kinds and
    numbers the format does not define. */
inline std::optional<std::u16string_view> PresetOfShapeType(std::uint16_t nType)
{
    for (const PresetName& r : PRESET_NAMES)
        if (r.nType == nType)
            return r.aName;
    return std::nullopt;
}

/** The shape type of a custom shape type name; nothing for a name the format has no type of. */
inline std::optional<std::uint16_t> ShapeTypeOfPreset(std::u16string_view aName)
{
    for (const PresetName& r : PRESET_NAMES)
        if (r.aName == aName)
            return r.nType;
    return std::nullopt;
}

} // namespace pptshapes
