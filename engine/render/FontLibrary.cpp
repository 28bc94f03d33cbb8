/*
 * Finds the font files, opens them through SDL_ttf at the pixel sizes asked for, and measures or
 * draws text with them. The state sits in one static object: font() first runs search(), which
 * settles the paths and starts SDL_ttf, then serves an open size or opens a new one, closing the
 * least recently used when the cache is full. The cache owns the fonts it hands out, so a later
 * font() or setFontFiles() call may close them.
 */
#include "engine/render/FontLibrary.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace bk {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct OpenFont {
  int size = 0;
  bool bold = false;
  TTF_Font* font = nullptr;
  uint64_t lastUse = 0;
};

struct Fonts {
  bool searched = false;
  // Shared by the missing-file and cannot-open messages, so a text drawn each frame does not
  // repeat them; setFontFiles() clears it.
  bool reported = false;
  bool ttfReady = false;
  bool explicitFiles = false;  // set by the game or a test: no search beyond them
  std::string regular, bold;
  bool boldIsFake = false;  // no bold file: the regular face with a bold style
  std::vector<OpenFont> open;
  uint64_t clock = 0;
  std::string scratch;  // NUL-terminated copy of a string_view; keeps its capacity
  ~Fonts();
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

bool fileExists(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// The pattern lands between single quotes in a shell command, so it must contain none; both
// callers pass literals. Without fc-match the result is empty, which fileExists() turns down.
std::string askFontconfig(const char* pattern) {
  std::string cmd = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

void search(Fonts& f) {
  if (f.searched) return;
  // Set before the work, so a failed search is not repeated, with its child processes, on each
  // text call.
  f.searched = true;
  // Kept for the message below, as f.regular has been cleared by then.
  std::string wanted = f.explicitFiles ? f.regular : std::string(kRegularPath);
  if (!f.explicitFiles) {
    f.regular = kRegularPath;
    f.bold = kBoldPath;
  }
  if (!fileExists(f.regular)) f.regular = f.explicitFiles ? std::string() : askFontconfig("DejaVuSans");
  if (!fileExists(f.bold)) f.bold = f.explicitFiles ? std::string() : askFontconfig("DejaVuSans:bold");
  if (!fileExists(f.regular)) f.regular.clear();
  if (!fileExists(f.bold)) f.bold.clear();
  f.boldIsFake = f.bold.empty();
  if (f.boldIsFake) f.bold = f.regular;
  if (f.regular.empty() && !f.reported) {
    f.reported = true;
    std::fprintf(stderr, "text: no font found (%s is missing%s); text is not drawn\n", wanted.c_str(),
                 f.explicitFiles ? "" : " and fc-match knows no DejaVuSans");
  }
  if (!f.regular.empty() && !f.ttfReady) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      std::fprintf(stderr, "text: cannot start the font renderer: %s; text is not drawn\n", TTF_GetError());
      // With the paths empty and searched still set, available() stays false and font() returns
      // null until setFontFiles() is called.
      f.regular.clear();
      f.bold.clear();
      return;
    }
    f.ttfReady = true;
  }
}

void closeAll(Fonts& f) {
  for (OpenFont& o : f.open)
    if (o.font) TTF_CloseFont(o.font);
  f.open.clear();
}

Fonts::~Fonts() {
  // Fonts have to be closed while SDL_ttf is still running.
  closeAll(*this);
  if (ttfReady) TTF_Quit();
}

// The buffer is shared, so the pointer holds only until the next call.
const char* terminated(std::string_view s) {
  std::string& buf = fonts().scratch;
  buf.assign(s.data(), s.size());
  return buf.c_str();
}

}  // namespace

bool FontLibrary::available() {
  Fonts& f = fonts();
  search(f);
  return !f.regular.empty();
}

int FontLibrary::pixelSizeFor(float pixelHeight) {
  // The negated test also catches NaN, which must not reach lround.
  if (!(pixelHeight > 0)) return 1;
  long px = std::lround(pixelHeight);
  return static_cast<int>(px < 1 ? 1 : (px > 512 ? 512 : px));
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
  Fonts& f = fonts();
  search(f);
  if (f.regular.empty()) return nullptr;
  pixelSize = pixelSize < 1 ? 1 : (pixelSize > 512 ? 512 : pixelSize);
  // Counts requests rather than time; the entry with the lowest lastUse is the one to evict.
  ++f.clock;
  for (OpenFont& o : f.open)
    if (o.size == pixelSize && o.bold == bold) {
      o.lastUse = f.clock;
      return o.font;
    }
  const std::string& file = bold ? f.bold : f.regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    if (!f.reported) {
      f.reported = true;
      std::fprintf(stderr, "text: cannot open font %s: %s; text is not drawn\n", file.c_str(), TTF_GetError());
    }
    return nullptr;
  }
  // The style belongs to this handle alone: the regular face is a separate entry even when it
  // comes from the same file.
  if (bold && f.boldIsFake) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // Reached only once the new font has opened, so a failed open evicts nothing. Regular and bold
  // of one size count as two entries.
  if (static_cast<int>(f.open.size()) >= kMaxOpenSizes) {
    size_t oldest = 0;
    for (size_t i = 1; i < f.open.size(); ++i)
      if (f.open[i].lastUse < f.open[oldest].lastUse) oldest = i;
    TTF_CloseFont(f.open[oldest].font);
    f.open.erase(f.open.begin() + static_cast<long>(oldest));
  }
  f.open.push_back({pixelSize, bold, font, f.clock});
  return font;
}

Vec2 FontLibrary::measure(std::string_view s, float pixelHeight, bool bold) {
  if (s.empty()) return {};
  // The class name is needed here: the local variable font already hides the function in its own
  // initialiser.
  TTF_Font* font = FontLibrary::font(pixelSizeFor(pixelHeight), bold);
  if (!font) return {};
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, terminated(s), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Surface* FontLibrary::rasterize(std::string_view s, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
  if (s.empty()) return nullptr;
  TTF_Font* font = FontLibrary::font(pixelSize, bold);
  if (!font) return nullptr;
  const char* text = terminated(s);
  SDL_Color white{255, 255, 255, 255};
  bool multiline = wrapWidth > 0 || s.find('\n') != std::string_view::npos;
  if (!multiline) return TTF_RenderUTF8_Blended(font, text, white);
  // Alignment is stored in the cached font, so it is set before each wrapped drawing rather than
  // left from the last caller.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  return TTF_RenderUTF8_Blended_Wrapped(font, text, white, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
}

int FontLibrary::ascent(int pixelSize, bool bold) {
  TTF_Font* font = FontLibrary::font(pixelSize, bold);
  return font ? TTF_FontAscent(font) : 0;
}

void FontLibrary::setFontFiles(std::string regular, std::string bold) {
  Fonts& f = fonts();
  // Entries are matched by size and boldness, not by file, so old ones would otherwise be served
  // for the new files.
  closeAll(f);
  f.explicitFiles = !regular.empty();
  f.regular = std::move(regular);
  f.bold = std::move(bold);
  f.searched = false;
  f.reported = false;
}

// Gives the regular path for bold as well when no bold file was found.
const std::string& FontLibrary::fontFile(bool bold) {
  Fonts& f = fonts();
  search(f);
  return bold ? f.bold : f.regular;
}

int FontLibrary::openSizes() { return static_cast<int>(fonts().open.size()); }

}  // namespace bk
