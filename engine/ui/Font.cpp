/*
 * Loads a TrueType file, bakes its glyphs into one texture with stb_truetype and answers glyph and
 * kerning lookups. Load reads the bytes, takes the metrics, lets PackAtlas draw the glyphs and
 * turns each packed box into a Glyph. Packed entries match the codepoint list by index, until the
 * glyphs are sorted for Find. The file's bytes stay in memory, because the stb font info points
 * into them and the atlas may be baked again.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

namespace {

constexpr int ATLAS_WIDTH = 1024;
// Latin-1 at 64 pixels fills about 400 rows; taller atlases are tried if it ever does not fit.
constexpr int ATLAS_HEIGHTS[] = {512, 1024, 2048};
// Latin-1 plus the symbols labels use (ellipsis, bullet, arrows, multiplication sign is in Latin-1).
constexpr uint32_t EXTRA_CODEPOINTS[] = {0x2026, 0x2022, 0x2190, 0x2191, 0x2192, 0x2193, 0x2713, 0x2715, 0x20AC};

// ASCII and Latin-1 without the control codes, then the extras: 95 + 96 + 9 = 200 entries. The
// extras are not in ascending order, so Load has to sort the glyphs.
std::vector<int> AtlasCodepoints() {
  std::vector<int> codepoints;
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 256; ++c) codepoints.push_back(c);
  for (uint32_t c : EXTRA_CODEPOINTS) codepoints.push_back(static_cast<int>(c));
  return codepoints;
}

// The glyphs' coverage as white RGBA with the coverage in alpha, bottom row first, in the first
// atlas height they fit; returns that height, 0 when they fit none.
int PackAtlas(const std::vector<unsigned char>& font, float pixelHeight, const std::vector<int>& codepoints,
              std::vector<stbtt_packedchar>& packed, std::vector<uint8_t>& rgba) {
  std::vector<unsigned char> coverage;
  int height = 0;
  for (int h : ATLAS_HEIGHTS) {
    coverage.assign(static_cast<size_t>(ATLAS_WIDTH) * h, 0);
    stbtt_pack_context pack;
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = const_cast<int*>(codepoints.data());
    range.num_chars = static_cast<int>(codepoints.size());
    // stb writes one entry per codepoint here, so packed must already be as long as codepoints.
    range.chardata_for_range = packed.data();
    // The 2 is the gap in pixels between glyphs, so that filtering does not pick up a neighbour;
    // the 0 before it means tightly packed rows.
    if (!stbtt_PackBegin(&pack, coverage.data(), ATLAS_WIDTH, h, 0, 2, nullptr)) break;
    const bool fits = stbtt_PackFontRanges(&pack, font.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    if (fits) {
      height = h;
      break;
    }
  }
  if (height == 0) return 0;
  rgba.assign(static_cast<size_t>(ATLAS_WIDTH) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    // stb puts the top row first, so the rows are flipped: with height 512, row 0 is read from row
    // 511.
    const unsigned char* src = &coverage[static_cast<size_t>(height - 1 - y) * ATLAS_WIDTH];
    uint8_t* dst = &rgba[static_cast<size_t>(y) * ATLAS_WIDTH * 4];
    for (int x = 0; x < ATLAS_WIDTH; ++x) {
      dst[x * 4 + 0] = 255;
      dst[x * 4 + 1] = 255;
      dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x];
    }
  }
  return height;
}

std::string& FontDir() {
  static std::string dir = Resources::DefaultRoot() + "/Fonts";
  return dir;
}

}  // namespace

struct Font::Info {
  stbtt_fontinfo font;
};

// Defaulted here, where Info is complete, because unique_ptr needs that to delete it.
Font::~Font() = default;

void Font::SetFontDirectory(std::string directory) { FontDir() = std::move(directory); }
const std::string& Font::FontDirectory() { return FontDir(); }

std::shared_ptr<Font> Font::Default(bool bold) {
  static std::map<bool, std::shared_ptr<Font>> cache;
  auto& slot = cache[bold];
  // A failed load leaves the slot null, so the next call tries again. A loaded font stays cached
  // even if the directory changes later.
  if (!slot) slot = Load(FontDir() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
  return slot;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bakePixelHeight) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("ui", "font not found: " + path);
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  f->_data = std::make_shared<const std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>());
  f->_info = std::make_unique<Info>();
  // Fewer than 12 bytes cannot hold the font header, so stb is not asked to read them. In a
  // collection, index 0 picks the first font.
  const int offset = f->_data->size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(f->_data->data(), 0);
  if (offset < 0 || !stbtt_InitFont(&f->_info->font, f->_data->data(), offset)) {
    Log::Error("ui", "not a TrueType font: " + path);
    return nullptr;
  }
  f->_bakeSize = bakePixelHeight;
  f->_scale = stbtt_ScaleForPixelHeight(&f->_info->font, bakePixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->_info->font, &ascent, &descent, &gap);
  f->_ascent = static_cast<float>(ascent) * f->_scale;
  f->_descent = static_cast<float>(descent) * f->_scale;
  f->_lineGap = static_cast<float>(gap) * f->_scale;

  const std::vector<int> codepoints = AtlasCodepoints();
  std::vector<stbtt_packedchar> packed(codepoints.size());
  std::vector<uint8_t> rgba;
  const int height = PackAtlas(*f->_data, bakePixelHeight, codepoints, packed, rgba);
  if (height == 0) {
    Log::Error("ui", "font glyphs do not fit the atlas: " + path);
    return nullptr;
  }
  f->_atlas = std::make_shared<Texture>(ATLAS_WIDTH, height, std::move(rgba));
  f->_atlas->SetWrap(TextureWrap::Clamp);
  // Only drawn: the driver's copy is enough, and the font can bake it again.
  f->_atlas->GiveUpPixelsOnUpload([data = f->_data, bakePixelHeight] {
    // The same list and pixel height as in Load give the same packing, so the stored texture
    // coordinates still fit. The lambda shares the file's bytes, not the Font, and so does not
    // need the Font to be alive.
    const std::vector<int> again = AtlasCodepoints();
    std::vector<stbtt_packedchar> unused(again.size());
    std::vector<uint8_t> pixels;
    PackAtlas(*data, bakePixelHeight, again, unused, pixels);
    return pixels;
  });

  const float invW = 1.0f / static_cast<float>(ATLAS_WIDTH);
  const float invH = 1.0f / static_cast<float>(height);
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    g.codepoint = static_cast<uint32_t>(codepoints[i]);
    // stb measures y downwards from the baseline, so the signs flip and the corners swap: yoff -46
    // and yoff2 2 become max.y 46 and min.y -2.
    g.min = {p.xoff, -p.yoff2};
    g.max = {p.xoff2, -p.yoff};
    // v is flipped like the rows: a box from y0 0 to y1 64 in an atlas 512 high spans v 0.875 to
    // 1.
    g.uvMin = {p.x0 * invW, 1.0f - p.y1 * invH};
    g.uvMax = {p.x1 * invW, 1.0f - p.y0 * invH};
    g.advance = p.xadvance;
    f->_glyphs.push_back(g);
  }
  std::sort(f->_glyphs.begin(), f->_glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  return f;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), codepoint,
                             [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
  if (it != _glyphs.end() && it->codepoint == codepoint) return *it;
  // The second search is for '?' itself, so this recurses once at most.
  if (codepoint != '?') return Find('?');
  return _glyphs.front();
}

// Read from the font data, not the atlas, and scaled from font units; the order of the pair
// matters.
float Font::Kerning(uint32_t left, uint32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(left), static_cast<int>(right))) *
         _scale;
}

}  // namespace engine
