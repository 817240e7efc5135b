/*
 * Holds the fixed table of promotion cards from which HouseAdProvider draws at random for its
 * full-screen adverts and its banner strip.
 */
#pragma once

#include <array>

#include "engine/core/Color.h"

namespace Vantor::Quillon {

// What the game's own adverts promote: its biomes, powers and skins.
struct HouseAdCard {
  const char* title;
  const char* line;
  engine::Color colour;
};

// The count in the type must match the rows: one row too many does not compile, while one too few
// leaves a card with a null title, from which the provider would build a string. The provider
// takes its range from size(), so a new card needs no change there.
inline constexpr std::array<HouseAdCard, 10> HOUSE_AD_CARDS{{
    {"THE FOREST", "Pines, roses and emeralds: build its dams!", engine::Color::FromBytes(56, 142, 60)},
    {"THE DESERT", "Dig gold and rubies under the sun", engine::Color::FromBytes(230, 159, 60)},
    {"THE ICE", "Sapphires and diamonds in the snow", engine::Color::FromBytes(79, 172, 222)},
    {"THE VOLCANO", "Dam the lava before the walls fall", engine::Color::FromBytes(211, 64, 43)},
    {"FLY", "Wings carry your beaver over rivers", engine::Color::FromBytes(3, 169, 244)},
    {"RAGE", "A flaming mane breaks everything near", engine::Color::FromBytes(229, 57, 53)},
    {"QUAKE", "Stone fists shake the whole island", engine::Color::FromBytes(121, 85, 72)},
    {"GIFT SKIN", "Wrap your beaver in a ribbon", engine::Color::FromBytes(233, 30, 99)},
    {"ICE SKIN", "Crystals from ears to tail", engine::Color::FromBytes(128, 222, 234)},
    {"LOVE SKIN", "Hearts for the friendliest beaver", engine::Color::FromBytes(240, 98, 146)},
}};

}  // namespace Vantor::Quillon
