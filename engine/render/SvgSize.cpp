/*
 * Finds a picture's pixel size by scanning the text of its first svg tag, without an XML parser.
 * read() cuts out the tag, attribute() pulls a value from it and length() turns that into pixels,
 * with 0 meaning unusable. Sides still missing come from the viewBox, and out is written only once
 * the size has passed the limits.
 */
#include "engine/render/SvgSize.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bk {

namespace {

// The value of attribute `name` in the tag text, or empty.
std::string attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // White space must come before the name, or "width" would also match inside "stroke-width".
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
double length(const std::string& v) {
  if (v.empty()) return 0;
  char* end = nullptr;
  double n = std::strtod(v.c_str(), &end);
  if (end == v.c_str()) return 0;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px") return n;
  // 12pt is 12 * 96 / 72 = 16 pixels.
  if (unit == "pt") return n * 96.0 / 72.0;
  if (unit == "pc") return n * 16.0;
  if (unit == "in") return n * 96.0;
  if (unit == "cm") return n * 96.0 / 2.54;
  if (unit == "mm") return n * 96.0 / 25.4;
  // Percentages, em and unknown units count as absent, so the viewBox decides instead.
  return 0;
}

// strtod also accepts "inf" and "nan", which are refused here.
bool positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

bool SvgSize::read(std::string_view data, SvgSize& out, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  size_t open = data.find("<svg");
  if (open == std::string_view::npos) return fail("it is not an SVG file");
  size_t close = data.find('>', open);
  if (close == std::string_view::npos) return fail("it has no usable width/height or viewBox");
  std::string_view tag(data.data() + open, close - open);
  double w = length(attribute(tag, "width"));
  double h = length(attribute(tag, "height"));
  if (!(positive(w) && positive(h))) {
    std::string vb = attribute(tag, "viewBox");
    // Commas may separate viewBox numbers but would stop sscanf, so "0,0,200,100" is read as "0 0
    // 200 100".
    for (char& c : vb)
      if (c == ',') c = ' ';
    double x0, y0, vw = 0, vh = 0;
    if (std::sscanf(vb.c_str(), "%lf %lf %lf %lf", &x0, &y0, &vw, &vh) != 4 || !positive(vw) || !positive(vh))
      return fail("it has no usable width/height or viewBox");
    // One usable side is kept and the other follows the viewBox's aspect: width 50 with a viewBox
    // of 200 by 100 gives height 50 * 100 / 200 = 25.
    if (positive(w)) {
      h = w * vh / vw;
    } else if (positive(h)) {
      w = h * vw / vh;
    } else {
      w = vw;
      h = vh;
    }
  }
  if (!(w >= kMinPixels && h >= kMinPixels && w <= kMaxPixels && h <= kMaxPixels)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "its size %gx%g px is outside %g..%g px a side", w, h,
                  static_cast<double>(kMinPixels), static_cast<double>(kMaxPixels));
    return fail(buf);
  }
  out.width = static_cast<float>(w);
  out.height = static_cast<float>(h);
  return true;
}

}  // namespace bk
