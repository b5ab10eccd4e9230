#pragma once
// Kinds of the display-list groups the drawings open; picking and highlighting address a
// group by its kind and the index of the element it shows.

// Cross-section input.
inline constexpr int GroupWallPoint = 0;
inline constexpr int GroupWallAxis = 1;
inline constexpr int GroupOpening = 2;
inline constexpr int GroupCentres = 3;       // axes and centres of the calculated section
inline constexpr int GroupBundleMember = 4;  // one member section of a bundle
// Bar.
inline constexpr int GroupBundle = 5;        // one bundle of the stack
inline constexpr int GroupAxisCross = 6;
inline constexpr int GroupVerticalLoad = 7;
inline constexpr int GroupHorizontalLoad = 8;
inline constexpr int GroupEntryLoads = 9;    // the loads of one combination entry
