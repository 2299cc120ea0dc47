// The painters of the generated art, one per family of picture ids. Each paints at any pixel size.
#pragma once

#include <string>

#include "art/Pixmap.h"
#include "art/Recipe.h"

namespace tenfold::art {

// "bg/<n>": sky, sun or moon, mountains, hills and the ground the enemies stand on.
void paintBackground(cairo_t* cr, int w, int h, const Recipe& recipe);
// "icon/<name>", "skill/<n>", "tab/<name>": a symbol, on a tile for skills and tabs.
void paintIcon(cairo_t* cr, int w, int h, const Recipe& recipe);
// Draws one named symbol into the square [0, s] x [0, s].
void paintSymbol(cairo_t* cr, double s, const std::string& shape, const std::vector<Rgba>& colors);
// "frame/<tier>": the rarity frame drawn over a portrait, more ornate with each tier.
void paintFrame(cairo_t* cr, int w, int h, const Recipe& tier, int tierIndex);
// "portrait/<anything>": a hero bust whose looks follow from a hash of the id and the palettes.
// A portrait from the hero's own recipe (shape: knight, mage, archer, rogue, priest, barbarian,
// golem, dragon, god; colours skin, main, accent), with what it leaves open drawn from the palettes
// by the id.
void paintPortrait(cairo_t* cr, int w, int h, const Recipe& palettes, const Recipe& hero,
                   const std::string& id);
// "fx/hit", "fx/crit": a burst.
void paintEffect(cairo_t* cr, int w, int h, const Recipe& recipe);
// "ui/<piece>": bars, windows, buttons, tabs and slots of the interface.
void paintUiPiece(cairo_t* cr, int w, int h, const Recipe& recipe);

}  // namespace tenfold::art
