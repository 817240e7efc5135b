#pragma once

#include "engine/render/Texture.h"

namespace engine {

// A texture a camera draws into (the world map's picture). It lives on the GPU only: its
// pixels stay transparent on the CPU side, and headless runs never draw into it.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height) : Texture(width, height) { _wrap = TextureWrap::Clamp; }
  ~RenderTexture() override;

  // Frames drawn into it so far.
  int renderCount() const { return _renderCount; }

 private:
  friend class GlDevice;
  friend class RenderSystem;
  mutable unsigned _glFramebuffer = 0;
  mutable unsigned _glDepth = 0;
  int _renderCount = 0;
};

}  // namespace engine
