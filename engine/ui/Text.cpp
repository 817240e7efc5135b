/*
 * Lays out a string as positioned glyph quads and emits them as geometry. Setters only invalidate;
 * the work happens on demand in Layout, which decodes the text, breaks it into lines, aligns them
 * in the rectangle and caches quads and bounds. The const getters and Populate call Layout first.
 * The decoded codepoints are a shared scratch buffer that preferredWidth also overwrites.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// Decodes UTF-8; malformed bytes become U+FFFD (drawn as '?').
void Decode(const std::string& s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the string is also malformed.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC it leaves 2, and adding six bits
    // from each following byte gives 0x82, then 0x20AC.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // decoded.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
}

}  // namespace

Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _bold(other._bold),
      _lineSpacing(other._lineSpacing),
      _wrap(other._wrap),
      _font(other._font),
      _outlineColor(other._outlineColor),
      _outlineWidth(other._outlineWidth) {}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Invalidate();
}

void Text::SetFontSize(int size) {
  // At least 1, so the scale stays above zero.
  _fontSize = std::max(1, size);
  Invalidate();
}

void Text::SetAlignment(TextAnchor anchor) {
  _alignment = anchor;
  Invalidate();
}

void Text::SetBold(bool bold) {
  _bold = bold;
  Invalidate();
}

void Text::SetLineSpacing(float spacing) {
  _lineSpacing = spacing;
  Invalidate();
}

void Text::SetWrap(bool wrap) {
  _wrap = wrap;
  Invalidate();
}

void Text::SetFont(std::shared_ptr<Font> font) {
  _font = std::move(font);
  Invalidate();
}

const std::shared_ptr<Font>& Text::font() const {
  if (_font) return _font;
  // The function returns a reference, so the default font is kept in a member that outlives the
  // call. Bold chooses between default fonts; a font set explicitly is returned whatever its
  // value.
  return _usedFont = Font::Default(_bold);
}

const Texture* Text::mainTexture() const {
  const auto& f = font();
  return f ? f->atlas() : nullptr;
}

// Needs a font and freshly decoded codepoints. Kerning counts only between neighbours inside the
// range, so the last glyph of a line adds none.
float Text::LineWidth(size_t begin, size_t end, float scale) const {
  const Font& f = *font();
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    w += f.Find(_codepoints[i]).advance * scale;
    if (i + 1 < end) w += f.Kerning(_codepoints[i], _codepoints[i + 1]) * scale;
  }
  return w;
}

void Text::Layout() const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  // The rectangle is compared as well, because a resize changes wrapping and alignment without any
  // setter being called.
  if (!_dirty && r == _laidOutRect) return;
  _dirty = false;
  _laidOutRect = r;
  _glyphs.clear();
  _bounds = {};
  const auto& fontPtr = font();
  if (!fontPtr) return;
  const Font& f = *fontPtr;
  Decode(_text, _codepoints);
  const float scale = static_cast<float>(_fontSize) / f.bakeSize();
  const float lineHeight = f.lineHeight() * scale * _lineSpacing;

  // Break into lines: at newlines, and at the last space before the width runs out.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  size_t lineBegin = 0;
  size_t lastSpace = SIZE_MAX;
  float width = 0.0f;
  // Runs one step past the end to close the last line, so empty text still gives one empty line.
  for (size_t i = 0; i <= _codepoints.size(); ++i) {
    if (i == _codepoints.size() || _codepoints[i] == '\n') {
      lines.push_back({lineBegin, i, LineWidth(lineBegin, i, scale)});
      lineBegin = i + 1;
      lastSpace = SIZE_MAX;
      width = 0.0f;
      continue;
    }
    const uint32_t cp = _codepoints[i];
    width += f.Find(cp).advance * scale;
    if (cp == ' ') lastSpace = i;
    // Without an earlier space to break at, a long word runs over the edge. Requiring the space to
    // lie after the line's start avoids pushing an empty line.
    if (_wrap && r.width > 0.0f && width > r.width && lastSpace != SIZE_MAX && lastSpace > lineBegin) {
      lines.push_back({lineBegin, lastSpace, LineWidth(lineBegin, lastSpace, scale)});
      // The space at the break belongs to neither line. The part of the word already read is
      // measured again as the start of the new line.
      lineBegin = lastSpace + 1;
      lastSpace = SIZE_MAX;
      width = LineWidth(lineBegin, i + 1, scale);
    }
  }

  // The alignment's number holds both directions: 5 gives column 2 and row 1, flush right and
  // centred vertically.
  const int column = static_cast<int>(_alignment) % 3;
  const int row = static_cast<int>(_alignment) / 3;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  float top = r.y + r.height;  // upper
  // In a rectangle at y 0, height 100, a block 40 high starts at 70, which leaves 30 above and 30
  // below.
  if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
  if (row == 2) top = r.y + blockHeight;
  // The first baseline sits one ascent below the top, the rest a line height apart.
  const float ascent = f.ascent() * scale;
  // Half of the line height that ascent and descent do not use goes above the glyphs. Descent
  // counts as negative: height 24, ascent 16 and descent -4 leave 4, so 2 above.
  const float extra = (lineHeight - (f.ascent() - f.descent()) * scale) * 0.5f;
  Vector2 lo{INFINITY, INFINITY};
  Vector2 hi{-INFINITY, -INFINITY};
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = r.x;
    if (column == 1) x = r.x + (r.width - line.width) * 0.5f;
    if (column == 2) x = r.x + r.width - line.width;
    const float baseline = top - extra - ascent - lineHeight * static_cast<float>(li);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = f.Find(_codepoints[i]);
      GlyphQuad q{_codepoints[i],
                  {x + g.min.x * scale, baseline + g.min.y * scale},
                  {x + g.max.x * scale, baseline + g.max.y * scale},
                  g.uvMin,
                  g.uvMax};
      _glyphs.push_back(q);
      // Blank glyphs keep their entry in the list but do not widen the bounds.
      if (q.max.x > q.min.x) {
        lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
        hi = {std::max(hi.x, q.max.x), std::max(hi.y, q.max.y)};
      }
      x += g.advance * scale;
      if (i + 1 < line.end) x += f.Kerning(_codepoints[i], _codepoints[i + 1]) * scale;
    }
  }
  // Fails when no glyph had any width, since lo and hi are still infinite; the bounds then stay
  // empty.
  if (hi.x >= lo.x) _bounds = Rect::MinMax(lo, hi);
}

const std::vector<Text::GlyphQuad>& Text::Glyphs() const {
  Layout();
  return _glyphs;
}

Rect Text::TextBounds() const {
  Layout();
  return _bounds;
}

// The widest line when broken at newlines alone; wrapping is ignored.
float Text::preferredWidth() const {
  const auto& f = font();
  if (!f) return 0.0f;
  Decode(_text, _codepoints);
  const float scale = static_cast<float>(_fontSize) / f->bakeSize();
  float best = 0.0f;
  size_t begin = 0;
  for (size_t i = 0; i <= _codepoints.size(); ++i) {
    if (i == _codepoints.size() || _codepoints[i] == '\n') {
      best = std::max(best, LineWidth(begin, i, scale));
      begin = i + 1;
    }
  }
  _dirty = true;  // the codepoints scratch was reused
  return best;
}

float Text::preferredHeight() const {
  const auto& f = font();
  if (!f) return 0.0f;
  // Counts newlines only, so lines added by wrapping are not included.
  const int lines = 1 + static_cast<int>(std::count(_text.begin(), _text.end(), '\n'));
  return f->lineHeight() * static_cast<float>(_fontSize) / f->bakeSize() * _lineSpacing * static_cast<float>(lines);
}

void Text::Populate(UiGeometry& geometry) const {
  Layout();
  const Color c = color() * stateTint();
  if (_outlineColor.a > 0.0f && _outlineWidth > 0.0f) {
    // The rim follows the state tint but not the text's own colour.
    const Color rim = _outlineColor * stateTint();
    // Eight copies around the glyphs make the rim; the glyphs go over them.
    constexpr float D = 0.7071f;
    // The diagonals are scaled to length 1, so each copy lies the same distance from the glyph.
    const Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {D, D}, {-D, D}, {D, -D}, {-D, -D}};
    for (const Vector2 d : directions) {
      const Vector2 shift = d * _outlineWidth;
      for (const GlyphQuad& q : _glyphs) {
        if (q.max.x > q.min.x && q.max.y > q.min.y) geometry.Quad(q.min + shift, q.max + shift, q.uvMin, q.uvMax, rim);
      }
    }
  }
  for (const GlyphQuad& q : _glyphs) {
    // Glyphs without area, such as blanks, need no quad.
    if (q.max.x > q.min.x && q.max.y > q.min.y) geometry.Quad(q.min, q.max, q.uvMin, q.uvMax, c);
  }
}

void Text::Describe(ComponentFields<Text>& f) {
  f.Include<Graphic>()
      .Field("text", &Text::_text)
      .Field("fontSize", &Text::_fontSize)
      .Field("alignment", &Text::_alignment)
      .Field("bold", &Text::_bold)
      .Field("lineSpacing", &Text::_lineSpacing)
      .Field("wrap", &Text::_wrap)
      .Field("font", &Text::_font)
      .Field("outlineColor", &Text::_outlineColor)
      .Field("outlineWidth", &Text::_outlineWidth);
}

}  // namespace engine
