#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class C>
class ComponentFields;

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A line or block of UTF-8 text in the element's rectangle: font size in canvas units, colour,
// alignment, bold, word wrap. Layout is cached until the text, size or rectangle changes.
class Text : public Graphic {
 public:
  // Its fields for scene files.
  static void Describe(ComponentFields<Text>& f);

  // One laid-out glyph, in local coordinates.
  struct GlyphQuad {
    uint32_t codepoint;
    Vector2 min;
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
  };

  Text() = default;
  Text(const Text& other);

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor);
  bool bold() const { return _bold; }
  void SetBold(bool bold);
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  // Wrap at spaces to the rectangle's width (otherwise lines run over its sides).
  bool wrap() const { return _wrap; }
  void SetWrap(bool wrap);
  // The default font (regular or bold) unless one is set.
  const std::shared_ptr<Font>& font() const;
  void SetFont(std::shared_ptr<Font> font);
  // A rim of this colour and width (canvas units) drawn around the glyphs, so the text reads on
  // any ground. A clear colour draws none.
  Color outlineColor() const { return _outlineColor; }
  float outlineWidth() const { return _outlineWidth; }
  void SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = width;
  }

  // Size of the laid-out text, in canvas units, with no wrapping.
  float preferredWidth() const;
  float preferredHeight() const;
  // The laid-out glyphs (spaces included, with empty quads) and their bounds.
  const std::vector<GlyphQuad>& Glyphs() const;
  Rect TextBounds() const;

  void Populate(UiGeometry& geometry) const override;
  const Texture* mainTexture() const override;

 private:
  void Layout() const;
  void Invalidate() { _dirty = true; }
  float LineWidth(size_t begin, size_t end, float scale) const;

  std::string _text;
  int _fontSize = 14;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _bold = false;
  float _lineSpacing = 1.0f;
  bool _wrap = true;
  std::shared_ptr<Font> _font;
  Color _outlineColor = Color::Clear();
  float _outlineWidth = 0.0f;

  mutable std::shared_ptr<Font> _usedFont;
  mutable bool _dirty = true;
  mutable Rect _laidOutRect;
  mutable std::vector<uint32_t> _codepoints;
  mutable std::vector<GlyphQuad> _glyphs;
  mutable Rect _bounds;
};

}  // namespace engine
