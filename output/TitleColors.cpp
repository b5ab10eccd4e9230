/*
 * Picks a title row's background and text together from one palette, so the two always belong to
 * the same state of the window.
 */
#include "TitleColors.h"

#include <QPalette>

StcTitleColors GetTitleColors(const QPalette& colours, bool active)
{
    const QColor background = colours.color(QPalette::Active, QPalette::Highlight);
    if (active)
        return {background, colours.color(QPalette::Active, QPalette::HighlightedText)};
    // When alike, both roles change together, since HighlightedText is meant to be read on
    // Highlight, not on Mid.
    const bool alike = colours.color(QPalette::Inactive, QPalette::Highlight) == background;
    return {colours.color(QPalette::Inactive, alike ? QPalette::Mid : QPalette::Highlight),
            colours.color(QPalette::Inactive, alike ? QPalette::Text : QPalette::HighlightedText)};
}
