/*
 * Gives the framebuffer and depth buffer back through GlDevice on destruction.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GlDevice.h"

namespace engine {

RenderTexture::~RenderTexture() { GlDevice::ReleaseTarget(_glGeneration, _glFramebuffer, _glDepth); }

}  // namespace engine
