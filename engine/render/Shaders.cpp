/*
 * Holds the GLSL text of the lit, shadow, particle, sky and overlay passes, and builds the #define
 * lines that select the lit pass's features. Each vertex body hands its results to the fragment
 * body of the same pass through variables matched by name. Attribute locations are fixed in the
 * text, so vertex arrays have to follow them. The particle and sky passes compute their corners
 * from gl_VertexID instead of reading them from a buffer.
 */
#include "engine/render/Shaders.h"

#include <utility>

namespace engine::shaders {

// The model matrix arrives as four column attributes. For a scale of (2, 1, 1) the cofactor matrix
// is diag(1, 2, 2), so the normal (1, 1, 0) becomes (1, 2, 0) and stays perpendicular to the
// stretched surface. Its length is not 1, which is why the fragment body normalizes it.
const std::string_view LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uTexTransform;  // scale in xy, offset in zw
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadow;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The cofactor matrix is the inverse transpose up to scale, and costs three cross products.
  mat3 m = mat3(model);
  vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
  vColor = aColor;
  vUV = aUV * uTexTransform.xy + uTexTransform.zw;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// Surface patterns come first, then light, then fog, so fog also covers the lit result. Points
// outside the shadow map count as lit, and the small depth offset keeps a surface from shadowing
// itself. With uShadowStrength 0.6, full shadow leaves 0.4 of the direct light. Shoulder has slope
// 1 where it starts, so there is no visible seam, and it maps 1.0 to about 0.91. Fog from 10 to 30
// is half strength at distance 20; the 0.001 floor avoids dividing by zero when both ends are
// equal.
const std::string_view LIT_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform float uTime;
uniform float uVariation;
out vec4 fragColor;

#ifdef SHADOWS
float Lightness() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  // One tap, filtered by the sampler: four comparisons blended, for edges a texel soft.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
}
#endif

// Above 0.75 light rolls off towards white instead of clipping, so bright colours keep their hue.
vec3 Shoulder(vec3 x) {
  vec3 over = max(x - 0.75, 0.0);
  return min(x, 0.75) + 0.25 * (1.0 - exp(-over * 4.0));
}

// A hash of a ground triangle: cells of 2.5 units split along their diagonal.
float Facet(vec2 p) {
  vec2 cell = floor(p / 2.5);
  vec2 f = fract(p / 2.5);
  cell += f.x > f.y ? vec2(0.37, 0.0) : vec2(0.0, 0.71);
  return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}

// Drifting ripples: -1..1, three crossing sines.
float Ripple(vec2 p) {
  return 0.5 * sin(p.x * 0.9 + uTime * 1.3) * sin(p.y * 0.7 - uTime * 0.9) + 0.5 * sin((p.x + p.y) * 1.7 + uTime * 2.1);
}

// Each program holds only the features its surface has (see LitDefines): a software rasterizer
// pays for every branch of a shader, taken or not.
void main() {
#ifdef TEXTURED
  vec4 base = uColor * vColor * texture(uTexture, vUV);
#else
  vec4 base = uColor * vColor;
#endif
  vec3 color = base.rgb;
#ifdef VARIATION
  color *= 1.0 + uVariation * (Facet(vWorld.xz) - 0.5);
#endif
#ifdef WAVES
  float w = Ripple(vWorld.xz);
  // Gentle swells with thin light crests.
  color = color * (1.0 + 0.1 * w) + vec3(0.18) * smoothstep(0.55, 0.95, w);
#endif
#ifndef UNLIT
#ifdef FLAT
  vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
  float direct = max(dot(n, -uLightDirection), 0.0);
#ifdef SHADOWS
  if (direct > 0.0) direct *= mix(1.0, Lightness(), uShadowStrength);
#endif
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // Lit in linear terms: square in, square root out. The two are exact inverses, so a colour in
  // plain sunlight (light summing to 1) shows as authored, and both are cheap per pixel.
  color = sqrt(Shoulder(color * color * (ambient + uLightColor * direct)));
#endif
#ifdef FOG
  float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  color = mix(color, uFogColor, f);
#endif
  fragColor = vec4(color, base.a);
}
)";

// LIT_FLAT | LIT_FOG gives "#define FLAT" and "#define FOG" on separate lines, and 0 gives an
// empty string. The names must match the #ifdef tests in LIT_FRAGMENT exactly: a misspelt one
// still compiles and silently drops the feature. A new feature bit needs an entry here and a
// doubled LIT_VARIANTS.
std::string LitDefines(unsigned features) {
  static constexpr std::pair<unsigned, std::string_view> NAMES[] = {
      {LIT_UNLIT, "UNLIT"},         {LIT_FLAT, "FLAT"},         {LIT_SHADOWS, "SHADOWS"}, {LIT_WAVES, "WAVES"},
      {LIT_VARIATION, "VARIATION"}, {LIT_TEXTURED, "TEXTURED"}, {LIT_FOG, "FOG"}};
  std::string defines;
  for (const auto& [bit, name] : NAMES) {
    if (features & bit) defines.append("#define ").append(name).append("\n");
  }
  return defines;
}

// Position and model columns use the same locations as in LIT_VERTEX. The matrix here has to equal
// the lit pass's uShadowMatrix, or the depths compared there would not belong to the same points.
const std::string_view SHADOW_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// No colour is written; the depth that rasterization produces is the whole result.
const std::string_view SHADOW_FRAGMENT = R"(
void main() {}
)";

// Vertex ids 0 to 3 give the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order of a triangle
// strip. Size is the full width, hence the half: size 2 reaches 1 unit to each side along uRight
// and uUp.
const std::string_view PARTICLE_VERTEX = R"(
layout(location = 0) in vec4 aParticle;  // position, size
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vCorner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = aParticle.xyz + (uRight * vCorner.x + uUp * vCorner.y) * (aParticle.w * 0.5);
  vColor = aColor;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Without a texture the square becomes a soft disc, solid up to radius 0.55 and gone at 1. Alpha
// below 0.004, about one step of a byte, is discarded. Fog is switched at run time by uFog.z here,
// not by a #define, and leaves alpha alone.
const std::string_view PARTICLE_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uTextured != 0) {
    c *= texture(uTexture, vCorner * 0.5 + 0.5);
  } else {
    c.a *= 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  }
  if (c.a < 0.004) discard;
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
  fragColor = c;
}
)";

// Ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen. Its
// depth equals a buffer cleared to 1, so the depth test must accept equal values.
const std::string_view SKY_VERTEX = R"(
out vec2 vNdc;
void main() {
  vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // On the far plane: drawn after the scene, it only fills pixels nothing else covered.
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Each pixel is taken back to its point on the far plane to find the view direction. The gradient
// reaches uTop at direction.y 0.625, about 39 degrees up, and stays uHorizon below the horizon.
const std::string_view SKY_FRAGMENT = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
  fragColor = vec4(mix(uHorizon, uTop, clamp(direction.y * 1.6, 0.0, 1.0)), 1.0);
}
)";

// Pixels map straight to clip space: on an 800x600 uScreen, (400, 150) becomes (0, -0.5). Both
// have y up, so nothing is flipped.
const std::string_view OVERLAY_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// TEXTURED is settled at compile time, so textured and plain batches need separate programs.
const std::string_view OVERLAY_FRAGMENT = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUV);
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace engine::shaders
