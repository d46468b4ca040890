// Identifiers of the interface driver's dialog templates, their controls, icons and bitmaps,
// and the help map of each page and dialog (control, help topic; ended by a zero pair).
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace k7::ui {

using platform::dialog::HelpEntry;

// Dialog templates besides the pages' 102 and 103 (sheet_context.h).
inline constexpr std::int32_t kAboutTemplate = 100;
inline constexpr std::int32_t kCustomPaperTemplate = 112;

// Icons and bitmaps.
inline constexpr std::int32_t kPortraitIcon = 111;
inline constexpr std::int32_t kLandscapeIcon = 112;
inline constexpr std::int32_t kDitherNoneBitmap = 125;
inline constexpr std::int32_t kDitherLineArtBitmap = 126;
inline constexpr std::int32_t kDitherCoarseBitmap = 127;
inline constexpr std::int32_t kDitherFineBitmap = 128;

// Page Setting (template 102).
namespace page_setting {
inline constexpr std::int32_t kMediaLabel = 1037;
inline constexpr std::int32_t kMediaList = 2008;
inline constexpr std::int32_t kLengthLabel = 1035;
inline constexpr std::int32_t kLengthEdit = 1012;
inline constexpr std::int32_t kLengthSpin = 1013;
inline constexpr std::int32_t kLengthRange = 1040;
inline constexpr std::int32_t kCopiesLabel = 1036;
inline constexpr std::int32_t kCopiesEdit = 1010;
inline constexpr std::int32_t kCopiesSpin = 1011;
inline constexpr std::int32_t kCopiesRange = 1041;
inline constexpr std::int32_t kOrientationGroup = 1038;
inline constexpr std::int32_t kOrientationIcon = 2014;
inline constexpr std::int32_t kLandscape = 2004;
inline constexpr std::int32_t kPortrait = 2002;
inline constexpr std::int32_t kVersion = 2006;
// Controls the procedure serves when a template carries them; template 102 does not.
inline constexpr std::int32_t kList2011 = 2011;
inline constexpr std::int32_t kNupList = 2016;
inline constexpr std::int32_t kNupLabel = 1019;
inline constexpr std::int32_t kPageOrderForward = 2003;
inline constexpr std::int32_t kPageOrderReverse = 2005;
inline constexpr std::int32_t kPageOrderLabel = 1018;
inline constexpr std::int32_t kCollate = 1020;
inline constexpr std::int32_t kBorder = 1021;
inline constexpr std::int32_t kCustomSize = 2007;

inline constexpr HelpEntry kHelpMap[] = {
    {kMediaLabel, 1000},  {kMediaList, 1000},        {kLengthLabel, 1090},      {kLengthEdit, 1090},
    {kLengthSpin, 1090},  {kLengthRange, 1090},      {kCopiesLabel, 1030},      {kCopiesEdit, 1030},
    {kCopiesSpin, 1030},  {kCopiesRange, 1030},      {kOrientationGroup, 1020}, {kLandscape, 1020},
    {kPortrait, 1020},    {kVersion, 1100},          {kList2011, 1010},         {kNupList, 1040},
    {kNupLabel, 1040},    {kPageOrderForward, 1050}, {kPageOrderReverse, 1050}, {kPageOrderLabel, 1050},
    {kCollate, 1060},     {kBorder, 1070},           {kCustomSize, 1080},       {0, 0},
};
}  // namespace page_setting

// Graphics (template 103).
namespace graphics {
inline constexpr std::int32_t kDitherGroup = 1039;
inline constexpr std::int32_t kPreview = 1044;
inline constexpr std::int32_t kNone = 2023;
inline constexpr std::int32_t kCoarse = 2026;
inline constexpr std::int32_t kFine = 2027;
inline constexpr std::int32_t kLineArt = 2028;
inline constexpr std::int32_t kMirrorGroup = 1040;
inline constexpr std::int32_t kMirror = 1034;
inline constexpr std::int32_t kVersion = 2006;
// Controls the procedure serves when a template carries them; template 103 does not.
inline constexpr std::int32_t kCustomSize = 2007;
inline constexpr std::int32_t kList2010 = 2010;
inline constexpr std::int32_t kList2013 = 2013;
inline constexpr std::int32_t kControl1033 = 1033;
inline constexpr std::int32_t kControl1003 = 1003;
// Print-surface radio buttons, for DitherMode 0 to 3.
inline constexpr std::int32_t kSurface0 = 2021;
inline constexpr std::int32_t kSurface1 = 2024;
inline constexpr std::int32_t kSurface2 = 2022;
inline constexpr std::int32_t kSurface3 = 2025;

inline constexpr HelpEntry kHelpMap[] = {
    {kDitherGroup, 1210}, {kPreview, 1210},  {kNone, 1210},     {kCoarse, 1210},       {kFine, 1210},
    {kLineArt, 1210},     {kMirrorGroup, 1110}, {kMirror, 1110}, {kVersion, 1100},     {kCustomSize, 1200},
    {kList2010, 1210},    {kList2013, 1210}, {kControl1033, 1210}, {kSurface0, 1220}, {kSurface1, 1220},
    {kSurface2, 1220},    {kSurface3, 1220}, {0, 0},
};
}  // namespace graphics

// About (template 100).
namespace about {
inline constexpr std::int32_t kCoreVersion = 1000;
inline constexpr std::int32_t kVersion = 1001;
inline constexpr std::int32_t kOwnerDrawnButton = 1032;
}  // namespace about

// Custom Paper Size (template 112).
namespace custom_paper {
inline constexpr std::int32_t kWidthEdit = 1034;
inline constexpr std::int32_t kWidthSpin = 1035;
inline constexpr std::int32_t kHeightEdit = 1036;
inline constexpr std::int32_t kHeightSpin = 1037;

inline constexpr HelpEntry kHelpMap[] = {{kWidthEdit, 1080}, {kHeightEdit, 1080}, {0, 0}};
}  // namespace custom_paper

}  // namespace k7::ui
