#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bk {

// Writes an animated GIF through giflib, frame by frame: each frame of RGBA pixels gets its own
// 256-colour palette (giflib's median cut) and the picture loops forever. The file is written
// beside its final name and takes that name only when it is complete, so a failed or abandoned
// write leaves nothing half-made behind.
class GifWriter {
 public:
  GifWriter() = default;
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Every failure gives one line in `error`: what could not be done, with the file's name.
  bool open(const std::string& path, int width, int height, std::string* error);
  // `delay`: how long the frame shows, in hundredths of a second (at least 2: viewers slow
  // shorter frames down).
  bool addFrame(const uint8_t* rgba, int pitch, int delay, std::string* error);
  // Finishes the file under its name. False when any step failed.
  bool close(std::string* error);
  bool isOpen() const { return gif_ != nullptr; }
  int frames() const { return frames_; }

 private:
  void abandon();
  void* gif_ = nullptr;  // GifFileType
  std::string path_, partPath_;
  int width_ = 0, height_ = 0, frames_ = 0;
  std::vector<uint8_t> red_, green_, blue_, indexed_;
};

}  // namespace bk
