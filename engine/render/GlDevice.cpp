/*
 * Creates and refreshes the GL objects behind meshes, textures and render textures when they are
 * bound, and compiles shader programs. GL names are stored in the resources themselves, stamped
 * with the generation of the device that made them. Each bind first calls Adopt, which drops names
 * from another device, then compares version counters so that unchanged data is not sent again.
 * The release functions delete names only while the device that made them is current.
 */
#include "engine/render/GlDevice.h"

#include "engine/render/GlApi.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
GlDevice* g_device = nullptr;
// Raised for each new device, so no two share a number within a run; the first gets 1.
unsigned g_generations = 0;

// One interleaved vertex as it lies in the vertex buffer. UploadMesh passes these offsets to
// attributes 0 to 3, so a change here must be matched there and in the shaders' inputs.
struct GlVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

// Clamps to 0..1 and rounds to nearest: 0.5 becomes 127.5 and then 128, and 1.7 becomes 255.
uint8_t ColorByte(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f)); }

std::string ShaderLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character, so the buffer is valid even when GL reports an empty log.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}
}  // namespace

// Devices nest like a stack: the new one becomes current and the destructor puts back the one
// before, so they must be destroyed in reverse order of creation.
GlDevice::GlDevice(bool gles) : _gles(gles), _generation(++g_generations), _previous(g_device) { g_device = this; }

GlDevice::~GlDevice() { g_device = _previous; }

GlDevice* GlDevice::Current() { return g_device; }

bool GlDevice::Owns(unsigned generation) { return g_device && generation == g_device->_generation; }

// Forgets names made under another device without deleting them, because the same numbers may mean
// other objects in this context. The GL fields can be changed through a const mesh, as they are
// only a cache.
void GlDevice::Adopt(const Mesh& mesh) const {
  if (mesh._glGeneration == _generation) return;
  mesh._glGeneration = _generation;
  mesh._glVertexArray = mesh._glVertexBuffer = mesh._glIndexBuffer = 0;
  mesh._glVersion = 0;
}

void GlDevice::Adopt(const Texture& texture) const {
  if (texture._glGeneration == _generation) return;
  texture._glGeneration = _generation;
  texture._glTexture = 0;
  texture._glVersion = texture._glSamplingVersion = 0;
  // A render texture also loses its framebuffer and depth names, which makes BindTarget build them
  // again.
  if (auto* target = dynamic_cast<const RenderTexture*>(&texture)) target->_glFramebuffer = target->_glDepth = 0;
}

// Leaves the texture bound and `unit` active; BindTarget relies on both when it allocates storage.
void GlDevice::BindTexture(const Texture& texture, int unit) {
  Adopt(texture);
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  if (!texture._glTexture) glGenTextures(1, &texture._glTexture);
  glBindTexture(GL_TEXTURE_2D, texture._glTexture);
  // Sampling state lives in the texture object, so it is set only when it changed. The minifying
  // filter must be set at least once: GL's default expects mipmaps, and only level 0 is uploaded.
  if (texture._glSamplingVersion != texture._samplingVersion) {
    texture._glSamplingVersion = texture._samplingVersion;
    const GLint filter = texture._filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture._wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  // A render texture's storage is made with its framebuffer; only its sampling changes here.
  if (texture._glVersion == texture._version || dynamic_cast<const RenderTexture*>(&texture)) return;
  texture._glVersion = texture._version;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture._width, texture._height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  // GL has copied the pixels by the time glTexImage2D returns, so the texture is told only now.
  texture.Uploaded();
}

// Rebuilds both buffers in full under the same names, and leaves the vertex array bound as
// BindMesh expects.
void GlDevice::UploadMesh(const Mesh& mesh) {
  if (!mesh._glVertexArray) {
    glGenVertexArrays(1, &mesh._glVertexArray);
    glGenBuffers(1, &mesh._glVertexBuffer);
    glGenBuffers(1, &mesh._glIndexBuffer);
  }
  glBindVertexArray(mesh._glVertexArray);
  const size_t n = mesh._vertices.size();
  std::vector<GlVertex> vertices(n);
  for (size_t i = 0; i < n; ++i) {
    GlVertex& v = vertices[i];
    const Vector3 p = mesh._vertices[i];
    // Attributes the mesh lacks, or has too few of, get defaults: with 4 vertices and 3 colours,
    // the last vertex is white.
    const Vector3 nn = i < mesh._normals.size() ? mesh._normals[i] : Vector3::Up();
    const Color c = i < mesh._colors.size() ? mesh._colors[i] : Color::White();
    const Vector2 uv = i < mesh._uvs.size() ? mesh._uvs[i] : Vector2{};
    v = {{p.x, p.y, p.z},
         {nn.x, nn.y, nn.z},
         {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)},
         {uv.x, uv.y}};
  }
  glBindBuffer(GL_ARRAY_BUFFER, mesh._glVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(GlVertex)), vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound by now; draws then find the indices
  // without binding them again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh._glIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh._indices.size() * sizeof(uint32_t)),
               mesh._indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
  glEnableVertexAttribArray(0);
  // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER, so the vertex buffer must stay
  // bound through all four.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, normal)));
  glEnableVertexAttribArray(2);
  // Normalized: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GlVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, uv)));
  // Attributes 4 to 7 hold the model matrix, four floats each, and step once per instance instead
  // of once per vertex. BindMesh supplies their pointers.
  for (GLuint a = 4; a < 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  mesh._glVersion = mesh._version;
}

// `instanceOffset` is in bytes. A matrix is 16 floats, or 64 bytes, so starting at instance 3
// means an offset of 192.
void GlDevice::BindMesh(const Mesh& mesh, unsigned instanceBuffer, size_t instanceOffset) {
  Adopt(mesh);
  if (mesh._glVersion != mesh._version) {
    UploadMesh(mesh);
  } else {
    glBindVertexArray(mesh._glVertexArray);
  }
  // Set on every bind, since the starting instance differs between draws and OpenGL ES 3.0 has no
  // base-instance draw call.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint a = 0; a < 4; ++a) {
    glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(instanceOffset + a * 16));
  }
}

void GlDevice::BindTarget(RenderTexture& target) {
  Adopt(target);
  if (!target._glFramebuffer) {
    // Creates the colour texture's name and sampling, then returns before any pixel upload,
    // leaving it bound for the allocation below.
    BindTexture(target, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target._width, target._height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenTextures(1, &target._glDepth);
    glBindTexture(GL_TEXTURE_2D, target._glDepth);
    // Depth textures cannot be filtered linearly in OpenGL ES 3.0 without comparison, and the
    // default filter would want mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, target._width, target._height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glGenFramebuffers(1, &target._glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target._glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target._glTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target._glDepth, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw std::runtime_error("render texture framebuffer is incomplete");
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target._glFramebuffer);
  // The viewport is not part of the framebuffer's state, so it must follow every change of target.
  glViewport(0, 0, target._width, target._height);
}

// Returns a linked program that the device keeps no record of, or throws with the driver's log.
// The header supplies the #version line, which must come first, so the bodies must not carry their
// own.
unsigned GlDevice::CompileProgram(std::string_view name, std::string_view vertexBody,
                                  std::string_view fragmentBody) const {
  // One source for both GL flavours: the bodies use only what OpenGL ES 3.0 offers.
  const std::string header =
      _gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
  auto compile = [&](GLenum type, std::string_view body) {
    const std::string source = header + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      // The log goes with the shader, so it is read before the delete.
      const std::string log = ShaderLog(shader, false);
      glDeleteShader(shader);
      throw std::runtime_error("shader " + std::string(name) + " does not compile: " + log);
    }
    return shader;
  };
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Detached, the compiled stages are freed now rather than kept as long as the program.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  // The link result belongs to the program and can still be read after its stages are gone.
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = ShaderLog(program, true);
    glDeleteProgram(program);
    throw std::runtime_error("shader " + std::string(name) + " does not link: " + log);
  }
  return program;
}

// Releases run from destructors that may outlive the context; then the driver has freed all.
void GlDevice::ReleaseTexture(unsigned generation, unsigned& texture) {
  if (Owns(generation) && texture) glDeleteTextures(1, &texture);
  texture = 0;
}

void GlDevice::ReleaseMesh(unsigned generation, unsigned& vertexArray, unsigned& vertexBuffer, unsigned& indexBuffer) {
  if (Owns(generation)) {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
  }
  vertexArray = vertexBuffer = indexBuffer = 0;
}

// Covers only the framebuffer and its depth texture; the colour texture is left alone.
void GlDevice::ReleaseTarget(unsigned generation, unsigned& framebuffer, unsigned& depth) {
  if (Owns(generation)) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteTextures(1, &depth);
  }
  framebuffer = depth = 0;
}

}  // namespace engine
