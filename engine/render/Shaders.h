#pragma once

#include <string>
#include <string_view>

namespace engine::shaders {

// GLSL bodies written to the OpenGL ES 3.0 subset; the device puts the version line on top.
extern const std::string_view LIT_VERTEX;
extern const std::string_view LIT_FRAGMENT;

// What one lit program draws: it is compiled with a #define for each feature present.
constexpr unsigned LIT_UNLIT = 1;
constexpr unsigned LIT_FLAT = 2;  // normals from the triangle's own plane
constexpr unsigned LIT_SHADOWS = 4;
constexpr unsigned LIT_WAVES = 8;
constexpr unsigned LIT_VARIATION = 16;
constexpr unsigned LIT_TEXTURED = 32;
constexpr unsigned LIT_FOG = 64;
constexpr unsigned LIT_VARIANTS = 128;
// The #define lines that go before both lit bodies.
std::string LitDefines(unsigned features);
extern const std::string_view SHADOW_VERTEX;
extern const std::string_view SHADOW_FRAGMENT;
extern const std::string_view PARTICLE_VERTEX;
extern const std::string_view PARTICLE_FRAGMENT;
extern const std::string_view SKY_VERTEX;
extern const std::string_view SKY_FRAGMENT;
extern const std::string_view OVERLAY_VERTEX;
extern const std::string_view OVERLAY_FRAGMENT;

}  // namespace engine::shaders
