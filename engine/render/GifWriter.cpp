/*
 * Writes an animated GIF through giflib, one RGBA picture at a time. open() starts a file with
 * ".part" added to its name, addFrame() reduces a picture to a palette of its own and appends it,
 * and close() finishes the file and renames it. Until that rename, whatever stood at the wanted
 * path is untouched. A non-null gif_ means a file is open; a failed addFrame() abandons it, so
 * later calls fail until open() succeeds again.
 */
#include "engine/render/GifWriter.hpp"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace bk {

namespace {

GifFileType* asGif(void* p) { return static_cast<GifFileType*>(p); }

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

GifWriter::~GifWriter() { abandon(); }

void GifWriter::abandon() {
  // After close() gif_ is null, so the destructor leaves a finished picture alone.
  if (!gif_) return;
  int err = 0;
  EGifCloseFile(asGif(gif_), &err);
  gif_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(partPath_, ec);
}

bool GifWriter::open(const std::string& path, int width, int height, std::string* error) {
  // A GIF still open is discarded, even when the new size is then refused.
  abandon();
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
    return fail(error, path + ": a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
  path_ = path;
  partPath_ = path + ".part";
  // Opened here rather than by giflib, so the picture gets the usual permissions (giflib makes
  // its files readable by their owner only).
  const int fd = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail(error, "cannot write " + path + ": " + std::strerror(errno));
  int err = 0;
  // From here on a successful handle owns the descriptor and closes it with the file; after a
  // failure it has to be closed by hand.
  GifFileType* gif = EGifOpenFileHandle(fd, &err);
  if (!gif) {
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(partPath_, ec);
    const char* why = GifErrorString(err);
    return fail(error, "cannot write " + path + ": " + (why ? why : "unknown error"));
  }
  gif_ = gif;
  width_ = width;
  height_ = height;
  frames_ = 0;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  red_.resize(n);
  green_.resize(n);
  blue_.resize(n);
  indexed_.resize(n);
  // Selects GIF89a, which the extensions below need; it has to come before the screen description,
  // which writes the version.
  EGifSetGifVersion(gif, true);
  // No global palette is given, since each frame brings its own.
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK;
  // Loop forever (the application extension every viewer reads).
  static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  if (!ok) {
    // Copied before abandon(), which frees gif.
    std::string why = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "unknown error";
    abandon();
    return fail(error, "cannot write " + path + ": " + why);
  }
  return true;
}

bool GifWriter::addFrame(const uint8_t* rgba, int pitch, int delay, std::string* error) {
  GifFileType* gif = asGif(gif_);
  if (!gif) return fail(error, "no GIF is open");
  for (int y = 0; y < height_; ++y) {
    // Source rows are pitch bytes apart, the planes are packed: with width 3 and pitch 16, row 2
    // starts at byte 32 and at index 6. Alpha is not read.
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    const size_t o = static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = 0; x < width_; ++x) {
      red_[o + x] = row[4 * x];
      green_[o + x] = row[4 * x + 1];
      blue_[o + x] = row[4 * x + 2];
    }
  }
  int colours = 256;
  GifColorType palette[256];
  if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_), &colours, red_.data(),
                        green_.data(), blue_.data(), indexed_.data(), palette) != GIF_OK) {
    abandon();
    return fail(error, "cannot write " + path_ + ": the colours of a frame could not be reduced");
  }
  // giflib makes maps only in power-of-two sizes, so all 256 entries are used however many colours
  // were found.
  ColorMapObject* map = GifMakeMapObject(256, palette);
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  // In hundredths of a second: a delay of 0 or 1 becomes 2, which is 20 ms.
  gcb.DelayTime = delay < 2 ? 2 : delay;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  // Stops at the first failure, a null map included, and the row loop is then skipped.
  bool ok = map && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width_, height_, false, map) == GIF_OK;
  for (int y = 0; ok && y < height_; ++y)
    ok = EGifPutLine(gif, indexed_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_), width_) == GIF_OK;
  // giflib has made its own copy for the image, so this one is freed on success and failure alike.
  if (map) GifFreeMapObject(map);
  if (!ok) {
    std::string why = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "unknown error";
    abandon();
    return fail(error, "cannot write " + path_ + ": " + why);
  }
  ++frames_;
  return true;
}

bool GifWriter::close(std::string* error) {
  GifFileType* gif = asGif(gif_);
  if (!gif) return fail(error, "no GIF is open");
  // Cleared before closing, so that a later abandon() or destructor cannot close the same handle
  // again.
  gif_ = nullptr;
  int err = 0;
  if (EGifCloseFile(gif, &err) != GIF_OK) {
    std::error_code ec;
    std::filesystem::remove(partPath_, ec);
    const char* why = GifErrorString(err);
    return fail(error, "cannot finish " + path_ + ": " + (why ? why : "unknown error"));
  }
  std::error_code ec;
  // Both names are in the same folder, so the rename replaces an older picture in one step.
  std::filesystem::rename(partPath_, path_, ec);
  if (ec) {
    std::filesystem::remove(partPath_, ec);
    return fail(error, "cannot name " + path_ + ": " + ec.message());
  }
  return true;
}

}  // namespace bk
