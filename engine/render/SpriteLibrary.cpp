#include "engine/render/SpriteLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cctype>
#include <chrono>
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
#include <thread>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SvgSize.hpp"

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
  bool rasterised = false;
  float svgWidth = 0, svgHeight = 0;  // pixels
  SDL_Surface* early = nullptr;       // made ahead by the picture thread, at earlyW x earlyH
  int earlyW = 0, earlyH = 0;
};

// A picture the picture thread makes ahead of its first draw.
struct EarlyJob {
  Entry* entry;
  std::string file;
  int w, h;
  SDL_Surface* picture = nullptr;
};

// One run of the picture thread: jobs [0, done) are finished; the rest belong to the thread.
struct EarlyBatch {
  std::vector<EarlyJob> jobs;
  std::atomic<size_t> done{0};
  size_t collected = 0;
  std::thread worker;
};

struct Library {
  SpriteAtlas atlas;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> sprites;
  Entry white;
  SpriteAtlas::Region placeholder;
  std::vector<Entry*> waiting;  // asked for, maybe not drawn yet, in the order asked
  std::chrono::steady_clock::time_point deadline;
  bool budgeted = false;
  bool basics = false;  // white block and placeholder are on the first page
  int bucket = -1;      // index into kBuckets; -1 until the first picture is made or the view says
  std::unique_ptr<EarlyBatch> batch;

  ~Library() {
    if (batch) {
      batch->worker.join();
      for (size_t i = batch->collected; i < batch->jobs.size(); ++i) SDL_FreeSurface(batch->jobs[i].picture);
    }
    for (auto& [key, e] : sprites) SDL_FreeSurface(e->early);
  }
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

void ensureBucket(Library& L) {
  if (L.bucket >= 0) return;
  float ortho = Camera::main() ? Camera::main()->halfHeight() : 12.f;
  L.bucket = bucketIndex(static_cast<float>(Screen::height()) / (2.f * (ortho > 0 ? ortho : 12.f)));
}

// The first page and what every other picture needs; only a run that draws gets this far.
void ensureBasics(Library& L) {
  ensureBucket(L);
  if (L.basics) return;
  L.basics = true;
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

// A number a float holds (the file's 1e300 is none).
bool isFloat(const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= 1e30; }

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
    if (p.is_array() && p.size() == 2 && isFloat(p[0]) && isFloat(p[1])) {
      s.pivot = {p[0].get<float>(), p[1].get<float>()};
    } else if (p.is_object() && p.contains("x") && p.contains("y") && isFloat(p["x"]) && isFloat(p["y"])) {
      s.pivot = {p["x"].get<float>(), p["y"].get<float>()};
    } else {
      std::fprintf(stderr, "sprite '%s': %s: \"pivot\" should be [x, y]; pivot stays at the centre\n", name.c_str(),
                   Resources::path(rel).c_str());
    }
  }
  if (auto it = j->find("outline"); it != j->end()) {
    bool ok = it->is_array() && it->size() >= 3;
    if (ok)
      for (const auto& q : *it) ok = ok && q.is_array() && q.size() == 2 && isFloat(q[0]) && isFloat(q[1]);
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
  if (e.rasterised) setRegion(e, L.placeholder, L.atlas.pageSize());
}

// Reads one sprite's file for its size and pivot; failures are reported and leave the placeholder.
// The picture waits for the first draw.
void inspect(Library& L, Entry& e) {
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
  SvgSize size;
  std::string why;
  if (!SvgSize::read(data, size, &why)) {
    // The rasteriser would fail the same way (and SDL_image leaks its parse of a sizeless SVG); a
    // size far off would leave the part invisible or beyond any page.
    std::fprintf(stderr, "sprite '%s': %s: %s; drawing a placeholder\n", name.c_str(), file.c_str(), why.c_str());
    usePlaceholder(L, e);
    return;
  }
  const float w = size.width, h = size.height;
  readSidecar(name, e.sprite);
  e.placeholder = false;
  e.svgWidth = w;
  e.svgHeight = h;
  e.sprite.width = w / kSvgPixelsPerUnit;
  e.sprite.height = h / kSvgPixelsPerUnit;
}

// The picture's size in pixels at the current density, within a page.
void pixelSize(const Library& L, const Entry& e, int& pw, int& ph) {
  float ppu = kBuckets[L.bucket] * densityScale(e.sprite.name);
  int limit = L.atlas.pageSize() - 2 * SpriteAtlas::kGutter;
  pw = static_cast<int>(std::ceil(e.svgWidth / kSvgPixelsPerUnit * ppu));
  ph = static_cast<int>(std::ceil(e.svgHeight / kSvgPixelsPerUnit * ppu));
  if (pw > limit || ph > limit) {
    float k = static_cast<float>(limit) / static_cast<float>(pw > ph ? pw : ph);
    pw = static_cast<int>(pw * k);
    ph = static_cast<int>(ph * k);
  }
  pw = pw < 1 ? 1 : pw;
  ph = ph < 1 ? 1 : ph;
}

SDL_Surface* renderSvg(const std::string& data, int pw, int ph) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* pic = IMG_LoadSizedSVG_RW(rw, pw, ph);
  SDL_RWclose(rw);
  return pic;
}

// Hands the pictures the thread has finished to their sprites; never waits. Returns how many.
int collectEarly(Library& L) {
  if (!L.batch) return 0;
  EarlyBatch& b = *L.batch;
  const size_t done = b.done.load(std::memory_order_acquire);
  int handed = 0;
  for (; b.collected < done; ++b.collected) {
    EarlyJob& j = b.jobs[b.collected];
    if (j.entry->rasterised || j.entry->early) {  // drawn meanwhile: made on the main thread
      SDL_FreeSurface(j.picture);
      continue;
    }
    j.entry->early = j.picture;
    j.entry->earlyW = j.w;
    j.entry->earlyH = j.h;
    handed += j.picture != nullptr;
  }
  if (b.collected == b.jobs.size()) {
    b.worker.join();
    L.batch.reset();
  }
  return handed;
}

// Gives every sprite asked for and not drawn (nor being made) to a new run of the picture thread.
void startEarly(Library& L) {
  if (L.batch) return;
  auto b = std::make_unique<EarlyBatch>();
  size_t keep = 0;
  for (Entry* e : L.waiting) {
    if (e->rasterised) continue;  // drawn: no longer waiting
    L.waiting[keep++] = e;
    if (e->placeholder || e->early) continue;
    int pw = 0, ph = 0;
    pixelSize(L, *e, pw, ph);
    b->jobs.push_back({e, Resources::path("sprites/" + e->sprite.name + ".svg"), pw, ph});
  }
  L.waiting.resize(keep);
  if (b->jobs.empty()) return;
  // Files and the rasteriser only: the atlas, the library and everything else stay with the main
  // thread, which takes the pictures when it next looks.
  EarlyBatch* batch = b.get();
  b->worker = std::thread([batch] {
    for (size_t i = 0; i < batch->jobs.size(); ++i) {
      EarlyJob& j = batch->jobs[i];
      std::string data;
      if (readFile(j.file, data)) j.picture = renderSvg(data, j.w, j.h);
      batch->done.store(i + 1, std::memory_order_release);
    }
  });
  L.batch = std::move(b);
}

// Rasterises an inspected sprite into the atlas at the current density; a failure is reported and
// leaves the placeholder.
void rasterise(Library& L, Entry& e) {
  collectEarly(L);
  ensureBasics(L);
  e.rasterised = true;
  if (e.placeholder) {
    setRegion(e, L.placeholder, L.atlas.pageSize());
    return;
  }
  const std::string& name = e.sprite.name;
  std::string file = Resources::path("sprites/" + name + ".svg");
  int pw = 0, ph = 0;
  pixelSize(L, e, pw, ph);
  SDL_Surface* pic = nullptr;
  if (e.early && e.earlyW == pw && e.earlyH == ph) {
    pic = e.early;  // made while the window opened
  } else {
    SDL_FreeSurface(e.early);  // made for another density, or never
    std::string data;
    if (!readFile(file, data)) {
      std::fprintf(stderr, "sprite '%s': cannot read %s; drawing a placeholder\n", name.c_str(), file.c_str());
      e.early = nullptr;
      usePlaceholder(L, e);
      return;
    }
    pic = renderSvg(data, pw, ph);
  }
  e.early = nullptr;
  SpriteAtlas::Region r;
  if (!pic || !L.atlas.add(pic, r)) {
    std::fprintf(stderr, "sprite '%s': cannot rasterise %s (%s); drawing a placeholder\n", name.c_str(), file.c_str(),
                 pic ? "no room in the atlas" : IMG_GetError());
    if (pic) SDL_FreeSurface(pic);
    usePlaceholder(L, e);
    return;
  }
  SDL_FreeSurface(pic);
  setRegion(e, r, L.atlas.pageSize());
}

// Rasterises again what was drawn before, at the current density; the rest waits for its draw.
void rebuild(Library& L) {
  L.atlas.reset();
  L.basics = false;
  ensureBasics(L);
  for (auto& [key, e] : L.sprites)
    if (e->rasterised) rasterise(L, *e);
}

void pending(Entry& e) {
  e.rasterised = false;
  e.sprite.texture = Sprite::kNotRasterised;
  e.sprite.u0 = e.sprite.v0 = 0;
  e.sprite.u1 = e.sprite.v1 = 1;
}

}  // namespace

const Sprite& SpriteLibrary::get(std::string_view name) {
  Library& L = lib();
  if (auto it = L.sprites.find(name); it != L.sprites.end()) return it->second->sprite;
  auto e = std::make_unique<Entry>();
  e->sprite.name = std::string(name);
  pending(*e);
  inspect(L, *e);
  L.waiting.push_back(e.get());
  return L.sprites.emplace(std::string(name), std::move(e)).first->second->sprite;
}

void SpriteLibrary::startFrame(double budgetMs) {
  Library& L = lib();
  L.budgeted = budgetMs > 0;
  if (L.budgeted)
    L.deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double, std::milli>(budgetMs));
}

bool SpriteLibrary::prepareForDraw(const Sprite& s) {
  if (s.texture != Sprite::kNotRasterised) return true;
  Library& L = lib();
  if (L.budgeted && std::chrono::steady_clock::now() >= L.deadline) return false;
  return prepare(s).texture != Sprite::kNotRasterised;
}

void SpriteLibrary::prepareAhead() {
  Library& L = lib();
  ensureBucket(L);
  startEarly(L);
}

int SpriteLibrary::prepareWaiting() {
  Library& L = lib();
  int handed = collectEarly(L);
  ensureBucket(L);
  startEarly(L);
  return handed;
}

const Sprite& SpriteLibrary::prepare(const Sprite& s) {
  if (s.texture != Sprite::kNotRasterised) return s;
  Library& L = lib();
  if (auto it = L.sprites.find(s.name); it != L.sprites.end() && &it->second->sprite == &s) {
    rasterise(L, *it->second);
    return it->second->sprite;
  }
  return s;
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
  ensureBucket(L);
  return kBuckets[L.bucket];
}

void SpriteLibrary::setViewPixelsPerUnit(float pixelsPerUnit) {
  Library& L = lib();
  int want = bucketIndex(pixelsPerUnit);
  if (L.bucket < 0) {
    L.bucket = want;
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
  prepare(s);
  if (auto it = L.sprites.find(s.name); it != L.sprites.end()) return it->second->placeholder;
  return false;
}

void SpriteLibrary::reloadAll() {
  Library& L = lib();
  // Files may have changed: read each again; what was drawn before is rasterised again now.
  bool drew = L.basics;
  if (drew) {
    L.atlas.reset();
    L.basics = false;
  }
  for (auto& [key, e] : L.sprites) {
    bool wasDrawn = e->rasterised;
    pending(*e);
    inspect(L, *e);
    if (wasDrawn) rasterise(L, *e);
  }
  if (drew) ensureBasics(L);
}

int SpriteLibrary::pixelWidth(const Sprite& s) {
  Library& L = lib();
  prepare(s);
  if (&s == &L.white.sprite) return L.white.region.w;
  if (auto it = L.sprites.find(s.name); it != L.sprites.end()) return it->second->region.w;
  return 0;
}

int SpriteLibrary::pixelHeight(const Sprite& s) {
  Library& L = lib();
  prepare(s);
  if (&s == &L.white.sprite) return L.white.region.h;
  if (auto it = L.sprites.find(s.name); it != L.sprites.end()) return it->second->region.h;
  return 0;
}

}  // namespace bk
