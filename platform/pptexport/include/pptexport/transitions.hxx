// The binary presentation format's slide transitions (the show settings' effect and direction)
// as the presentation's transitions, one table for the binary import and export.
#pragma once

#include <cstdint>

namespace pptshapes
{
// A fade effect, or a transition type and subtype. The first matching row decides; direction
// -1 matches any.
struct TransitionOfEffect
{
    std::uint8_t nEffect;
    std::int16_t nDirection;
    bool bFade;
    std::int16_t nValue, nSubtype;
};
inline constexpr TransitionOfEffect TRANSITIONS[] = {
    {1, -1, true, 36, 0},     {2, 0, true, 15, 0},      {2, 1, true, 16, 0},
    {3, 0, true, 56, 0},      {3, 1, true, 55, 0},      {4, 0, true, 9, 0},
    {4, 1, true, 10, 0},      {4, 2, true, 7, 0},       {4, 3, true, 8, 0},
    {4, 4, true, 45, 0},      {4, 5, true, 46, 0},      {4, 6, true, 44, 0},
    {4, 7, true, 43, 0},      {5, -1, true, 31, 0},     {6, -1, false, 37, 104},
    {7, 0, true, 47, 0},      {7, 1, true, 49, 0},      {7, 2, true, 51, 0},
    {7, 3, true, 53, 0},      {7, 4, true, 48, 0},      {7, 5, true, 50, 0},
    {7, 6, true, 54, 0},      {7, 7, true, 52, 0},      {8, 0, true, 42, 0},
    {8, 1, true, 41, 0},      {9, 4, true, 22, 0},      {9, 5, true, 21, 0},
    {9, 6, true, 20, 0},      {9, 7, true, 19, 0},      {10, 0, true, 3, 0},
    {10, 1, true, 4, 0},      {10, 2, true, 1, 0},      {10, 3, true, 2, 0},
    {11, 0, true, 6, 0},      {11, 1, true, 5, 0},      {13, 0, true, 25, 0},
    {13, 1, true, 23, 0},     {13, 2, true, 26, 0},     {13, 3, true, 24, 0},
    {17, -1, false, 12, 26},  {18, -1, false, 3, 12},   {19, -1, false, 25, 48},
    {20, 1, false, 35, 100},  {20, 2, false, 35, 97},   {20, 3, false, 35, 98},
    {20, -1, false, 35, 99},  {21, 0, false, 35, 110},  {21, -1, false, 35, 111},
    {22, -1, false, 3, 12},   {23, -1, false, 37, 101}, {26, 2, false, 23, 37},
    {26, 3, false, 23, 105},  {26, 4, false, 23, 39},   {26, 8, false, 23, 106},
    {26, -1, false, 23, 107}, {27, -1, false, 17, 27},
};
// No transition (a cut when the slide's flags say so), and the fade through black.
inline constexpr std::uint8_t EFFECT_NONE_OR_CUT = 0, EFFECT_FADE_THROUGH_BLACK = 6;
} // namespace pptshapes
