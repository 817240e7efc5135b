#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Texture;

// A TrueType font baked once into a glyph atlas (Latin-1 and a few symbols) at one pixel size;
// texts of other sizes scale the baked glyphs. Metrics are in baked pixels, y up from the baseline.
class Font {
 public:
  static constexpr float BAKE_PIXEL_HEIGHT = 64.0f;

  struct Glyph {
    uint32_t codepoint = 0;
    Vector2 min;  // quad corners relative to the pen on the baseline
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
    float advance = 0.0f;
  };

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null, with the reason in the log, when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, float bakePixelHeight = BAKE_PIXEL_HEIGHT);
  // The shipped DejaVu Sans (regular or bold) from the fonts folder; loaded once.
  static std::shared_ptr<Font> Default(bool bold = false);
  // Where Default looks: the game's assets/Fonts unless set.
  static void SetFontDirectory(std::string directory);
  static const std::string& FontDirectory();

  const Texture* atlas() const { return _atlas.get(); }
  const std::shared_ptr<Texture>& sharedAtlas() const { return _atlas; }
  float bakeSize() const { return _bakeSize; }
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }  // negative
  float lineGap() const { return _lineGap; }
  float lineHeight() const { return _ascent - _descent + _lineGap; }

  // The glyph for a codepoint; '?' for one the atlas lacks.
  const Glyph& Find(uint32_t codepoint) const;
  // Extra advance between two glyphs, in baked pixels.
  float Kerning(uint32_t left, uint32_t right) const;

 private:
  struct Info;
  Font() = default;

  std::shared_ptr<const std::vector<unsigned char>> _data;  // the file, which glyph metrics read
  std::unique_ptr<Info> _info;
  std::shared_ptr<Texture> _atlas;
  std::vector<Glyph> _glyphs;  // sorted by codepoint
  float _bakeSize = BAKE_PIXEL_HEIGHT;
  float _scale = 1.0f;  // font units to baked pixels
  float _ascent = 0.0f;
  float _descent = 0.0f;
  float _lineGap = 0.0f;
};

}  // namespace engine
