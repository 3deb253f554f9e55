#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sdl {

// SDL with the image and font libraries, started for as long as this lives;
// what it started is stopped when it goes, what others started is not.
class SdlLibraries {
public:
  // `subsystems` are SDL_INIT_* flags; null with the reason when SDL cannot start.
  static std::unique_ptr<SdlLibraries> Open(std::uint32_t subsystems, std::string* error);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
  SdlLibraries() = default;
  std::uint32_t subsystems_ = 0;
};

}  // namespace sdl
