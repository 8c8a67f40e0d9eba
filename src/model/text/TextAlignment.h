#pragma once

#include <QString>

// Alignment flags of text styles and rich text: 1 left, 2 right, 4 centre
// (rich text uses 132, centre with the vertical centre bit), 8 justify, -1
// unset. Centre is always tested as a bit.
namespace TextAlignment {

constexpr int unset = -1;
constexpr int left = 1;
constexpr int right = 2;
constexpr int centre = 4;
constexpr int justify = 8;
constexpr int richCentre = 132;

inline bool isCentre(int flags) { return (flags & centre) != 0; }

// "left" (also for -1), "center", "right", "justify"; a null string otherwise.
QString nameOf(int flags);
// The opening tag of an alignment block: "<div>" for -1, <div align="…">
// for the named alignments, a null string otherwise.
QString divTag(int flags);

}
