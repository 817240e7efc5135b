#pragma once

#include <string_view>

namespace engine::shaders {

// GLSL bodies written to the OpenGL ES 3.0 subset; the device puts the version line on top.
extern const std::string_view LIT_VERTEX;
extern const std::string_view LIT_FRAGMENT;
extern const std::string_view SHADOW_VERTEX;
extern const std::string_view SHADOW_FRAGMENT;
extern const std::string_view PARTICLE_VERTEX;
extern const std::string_view PARTICLE_FRAGMENT;
extern const std::string_view SKY_VERTEX;
extern const std::string_view SKY_FRAGMENT;
extern const std::string_view OVERLAY_VERTEX;
extern const std::string_view OVERLAY_FRAGMENT;

}  // namespace engine::shaders
