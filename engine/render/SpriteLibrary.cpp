#include "engine/render/SpriteLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace bk {

namespace {

constexpr float kSvgPixelsPerUnit = 100.f;
constexpr float kBuckets[] = {16, 24, 32, 48, 64, 96, 128, 192, 256};
constexpr int kBucketCount = sizeof(kBuckets) / sizeof(kBuckets[0]);
constexpr int kPlaceholderPx = 32;

struct Entry {
  Sprite sprite;
  SpriteAtlas::Region region;
  bool placeholder = false;
};

struct Library {
  SpriteAtlas atlas;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> sprites;
  Entry white;
  SpriteAtlas::Region placeholder;
  int bucket = -1;  // index into kBuckets; -1 until the first picture is made
};

Library& lib() {
  static Library l;
  return l;
}

// Interface pictures are drawn at 100 canvas units per sprite unit on a 1080-unit-tall canvas, about
// 2.25 times the density of the 24-unit-tall world view, so they are rasterised that much finer.
float densityScale(const std::string& name) { return name.rfind("ui/", 0) == 0 ? 2.25f : 1.f; }

int bucketIndex(float ppu) {
  for (int i = 0; i < kBucketCount; ++i)
    if (ppu <= kBuckets[i] + 1e-3f) return i;
  return kBucketCount - 1;
}

void setRegion(Entry& e, const SpriteAtlas::Region& r, int pageSize) {
  e.region = r;
  float inv = 1.f / static_cast<float>(pageSize);
  e.sprite.texture = r.page;
  e.sprite.u0 = r.x * inv;
  e.sprite.v0 = r.y * inv;
  e.sprite.u1 = (r.x + r.w) * inv;
  e.sprite.v1 = (r.y + r.h) * inv;
}

// The white block is 4x4 pixels; its texture coordinates cover the middle 2x2, so filtered
// sampling never reaches the gutter.
void makeWhite(Library& L) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  SpriteAtlas::Region r;
  L.atlas.add(s, r);
  SDL_FreeSurface(s);
  L.white.sprite.name = "white";
  L.white.sprite.width = L.white.sprite.height = 1;
  setRegion(L.white, SpriteAtlas::Region{r.page, r.x + 1, r.y + 1, 2, 2}, L.atlas.pageSize());
}

void makePlaceholder(Library& L) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderPx, kPlaceholderPx, 32, SDL_PIXELFORMAT_RGBA32);
  Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
  const int cell = kPlaceholderPx / 4;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SDL_Rect r{x * cell, y * cell, cell, cell};
      SDL_FillRect(s, &r, ((x + y) & 1) ? black : magenta);
    }
  L.atlas.add(s, L.placeholder);
  SDL_FreeSurface(s);
}

void ensureBasics(Library& L) {
  if (L.bucket >= 0) return;
  float ortho = Camera::main() ? Camera::main()->orthographicSize : 12.f;
  L.bucket = bucketIndex(static_cast<float>(Screen::height()) / (2.f * (ortho > 0 ? ortho : 12.f)));
  makeWhite(L);
  makePlaceholder(L);
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The value of attribute `name` in the tag text, or empty.
std::string attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    char q = tag[p++];
    size_t end = tag.find(q, p);
    if (end == std::string_view::npos) return {};
    return std::string(tag.substr(p, end - p));
  }
  return {};
}

// A length in SVG user units (pixels at 96 dpi); 0 when absent or relative.
float length(const std::string& v) {
  if (v.empty()) return 0;
  char* end = nullptr;
  float n = std::strtof(v.c_str(), &end);
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px") return n;
  if (unit == "pt") return n * 96.f / 72.f;
  if (unit == "pc") return n * 16.f;
  if (unit == "in") return n * 96.f;
  if (unit == "cm") return n * 96.f / 2.54f;
  if (unit == "mm") return n * 96.f / 25.4f;
  return 0;
}

// The SVG's own size in pixels from its root element (width/height, else the viewBox).
bool svgSize(const std::string& data, float& w, float& h) {
  size_t open = data.find("<svg");
  if (open == std::string::npos) return false;
  size_t close = data.find('>', open);
  if (close == std::string::npos) return false;
  std::string_view tag(data.data() + open, close - open);
  w = length(attribute(tag, "width"));
  h = length(attribute(tag, "height"));
  if (w > 0 && h > 0) return true;
  std::string vb = attribute(tag, "viewBox");
  float x0, y0, vw = 0, vh = 0;
  for (char& c : vb)
    if (c == ',') c = ' ';
  if (std::sscanf(vb.c_str(), "%f %f %f %f", &x0, &y0, &vw, &vh) == 4 && vw > 0 && vh > 0) {
    if (w > 0) {
      h = w * vh / vw;
    } else if (h > 0) {
      w = h * vw / vh;
    } else {
      w = vw;
      h = vh;
    }
    return true;
  }
  return false;
}

// The file beside the SVG: {"pivot": [x, y], "outline": [[x, y], ...]}, both optional.
void readSidecar(const std::string& name, Sprite& s) {
  std::string rel = "sprites/" + name + ".json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Resources::path(rel), ec)) return;
  std::string err;
  const nlohmann::json* j = Resources::tryJson(rel, &err);
  if (!j) {
    std::fprintf(stderr, "sprite '%s': %s; pivot stays at the centre\n", name.c_str(), err.c_str());
    return;
  }
  if (auto it = j->find("pivot"); it != j->end()) {
    const nlohmann::json& p = *it;
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
      s.pivot = {p[0].get<float>(), p[1].get<float>()};
    } else if (p.is_object() && p.contains("x") && p.contains("y") && p["x"].is_number() && p["y"].is_number()) {
      s.pivot = {p["x"].get<float>(), p["y"].get<float>()};
    } else {
      std::fprintf(stderr, "sprite '%s': %s: \"pivot\" should be [x, y]; pivot stays at the centre\n", name.c_str(),
                   Resources::path(rel).c_str());
    }
  }
  if (auto it = j->find("outline"); it != j->end()) {
    bool ok = it->is_array() && it->size() >= 3;
    if (ok)
      for (const auto& q : *it) ok = ok && q.is_array() && q.size() == 2 && q[0].is_number() && q[1].is_number();
    if (!ok) {
      std::fprintf(stderr, "sprite '%s': %s: \"outline\" should be three or more [x, y]; no outline\n", name.c_str(),
                   Resources::path(rel).c_str());
      return;
    }
    for (const auto& q : *it) s.outline.push_back({q[0].get<float>(), q[1].get<float>()});
  }
}

void usePlaceholder(Library& L, Entry& e) {
  e.placeholder = true;
  e.sprite.width = e.sprite.height = 1;
  setRegion(e, L.placeholder, L.atlas.pageSize());
}

// Reads and rasterises one sprite into the atlas; failures are reported and leave the placeholder.
void load(Library& L, Entry& e) {
  const std::string& name = e.sprite.name;
  std::string file = Resources::path("sprites/" + name + ".svg");
  e.sprite.pivot = {0.5f, 0.5f};
  e.sprite.outline.clear();
  std::string data;
  if (!readFile(file, data)) {
    std::fprintf(stderr, "sprite '%s': cannot read %s; drawing a placeholder\n", name.c_str(), file.c_str());
    usePlaceholder(L, e);
    return;
  }
  float w = 0, h = 0;
  bool sized = svgSize(data, w, h);
  if (data.find("<svg") == std::string::npos) {
    std::fprintf(stderr, "sprite '%s': %s is not an SVG file; drawing a placeholder\n", name.c_str(), file.c_str());
    usePlaceholder(L, e);
    return;
  }
  if (!sized) {
    // The rasteriser would fail the same way (and SDL_image leaks its parse of a sizeless SVG).
    std::fprintf(stderr, "sprite '%s': %s has no usable width/height or viewBox; drawing a placeholder\n", name.c_str(),
                 file.c_str());
    usePlaceholder(L, e);
    return;
  }
  readSidecar(name, e.sprite);
  float ppu = kBuckets[L.bucket] * densityScale(name);
  int limit = L.atlas.pageSize() - 2 * SpriteAtlas::kGutter;
  int pw = static_cast<int>(std::ceil(w / kSvgPixelsPerUnit * ppu));
  int ph = static_cast<int>(std::ceil(h / kSvgPixelsPerUnit * ppu));
  if (pw > limit || ph > limit) {
    float k = static_cast<float>(limit) / static_cast<float>(pw > ph ? pw : ph);
    pw = static_cast<int>(pw * k);
    ph = static_cast<int>(ph * k);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* pic = IMG_LoadSizedSVG_RW(rw, pw < 1 ? 1 : pw, ph < 1 ? 1 : ph);
  SDL_RWclose(rw);
  SpriteAtlas::Region r;
  if (!pic || !L.atlas.add(pic, r)) {
    std::fprintf(stderr, "sprite '%s': cannot rasterise %s (%s); drawing a placeholder\n", name.c_str(), file.c_str(),
                 pic ? "no room in the atlas" : IMG_GetError());
    if (pic) SDL_FreeSurface(pic);
    usePlaceholder(L, e);
    return;
  }
  SDL_FreeSurface(pic);
  e.placeholder = false;
  e.sprite.width = w / kSvgPixelsPerUnit;
  e.sprite.height = h / kSvgPixelsPerUnit;
  setRegion(e, r, L.atlas.pageSize());
}

void rebuild(Library& L) {
  L.atlas.reset();
  makeWhite(L);
  makePlaceholder(L);
  for (auto& [key, e] : L.sprites) load(L, *e);
}

}  // namespace

const Sprite& SpriteLibrary::get(std::string_view name) {
  Library& L = lib();
  if (auto it = L.sprites.find(name); it != L.sprites.end()) return it->second->sprite;
  ensureBasics(L);
  auto e = std::make_unique<Entry>();
  e->sprite.name = std::string(name);
  load(L, *e);
  return L.sprites.emplace(std::string(name), std::move(e)).first->second->sprite;
}

const Sprite& SpriteLibrary::white() {
  Library& L = lib();
  ensureBasics(L);
  return L.white.sprite;
}

SpriteAtlas& SpriteLibrary::atlas() { return lib().atlas; }

float SpriteLibrary::bucketFor(float pixelsPerUnit) { return kBuckets[bucketIndex(pixelsPerUnit)]; }

float SpriteLibrary::rasterPixelsPerUnit() {
  Library& L = lib();
  ensureBasics(L);
  return kBuckets[L.bucket];
}

void SpriteLibrary::setViewPixelsPerUnit(float pixelsPerUnit) {
  Library& L = lib();
  int want = bucketIndex(pixelsPerUnit);
  if (L.bucket < 0) {
    L.bucket = want;
    ensureBasics(L);
    return;
  }
  // Zooming out a little keeps the sharper pictures; only a large drop is worth the memory.
  if (want > L.bucket || want <= L.bucket - 2) {
    L.bucket = want;
    rebuild(L);
  }
}

bool SpriteLibrary::isPlaceholder(const Sprite& s) {
  Library& L = lib();
  if (auto it = L.sprites.find(s.name); it != L.sprites.end()) return it->second->placeholder;
  return false;
}

void SpriteLibrary::reloadAll() {
  Library& L = lib();
  if (L.bucket < 0) return;
  rebuild(L);
}

int SpriteLibrary::pixelWidth(const Sprite& s) {
  Library& L = lib();
  if (&s == &L.white.sprite) return L.white.region.w;
  if (auto it = L.sprites.find(s.name); it != L.sprites.end()) return it->second->region.w;
  return 0;
}

int SpriteLibrary::pixelHeight(const Sprite& s) {
  Library& L = lib();
  if (&s == &L.white.sprite) return L.white.region.h;
  if (auto it = L.sprites.find(s.name); it != L.sprites.end()) return it->second->region.h;
  return 0;
}

}  // namespace bk
