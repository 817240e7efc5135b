#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;

// The GL context's resources: uploads meshes and textures when they are first drawn or have
// changed, and frees GPU objects while the context lives. One exists while a window does; with
// none (headless) meshes and textures stay CPU data and releasing them is a no-op.
class GlDevice {
 public:
  // The context must be current. gles: the context speaks OpenGL ES 3.0 rather than desktop GL.
  explicit GlDevice(bool gles);
  ~GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  static GlDevice* Current();
  bool gles() const { return _gles; }

  // Binds the texture to a texture unit, uploading its pixels if they changed.
  void BindTexture(const Texture& texture, int unit);
  // Binds the mesh's vertex array, uploading it if it changed. The instance buffer currently
  // bound to GL_ARRAY_BUFFER becomes its per-instance matrix source.
  void BindMesh(const Mesh& mesh, unsigned instanceBuffer, size_t instanceOffset);
  // Makes the render texture the draw target, creating its framebuffer on first use.
  void BindTarget(RenderTexture& target);

  // Compiles and links; throws std::runtime_error with the GL log on failure.
  unsigned CompileProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody) const;

  // Frees GPU objects made in context `generation`; those of a context that is gone are left.
  static void ReleaseTexture(unsigned generation, unsigned& texture);
  static void ReleaseMesh(unsigned generation, unsigned& vertexArray, unsigned& vertexBuffer, unsigned& indexBuffer);
  static void ReleaseTarget(unsigned generation, unsigned& framebuffer, unsigned& depth);

 private:
  void UploadMesh(const Mesh& mesh);
  // Ids made by an earlier context mean nothing now: forget them so they are made again.
  void Adopt(const Mesh& mesh) const;
  void Adopt(const Texture& texture) const;
  static bool Owns(unsigned generation);

  bool _gles;
  unsigned _generation;
  GlDevice* _previous;
};

}  // namespace engine
