#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sdl {

// SDL with the image and font libraries, started for as long as this lives.
class SdlLibraries {
public:
  // `subsystems` are SDL_INIT_* flags; null with the reason when SDL cannot start.
  static std::unique_ptr<SdlLibraries> Open(std::uint32_t subsystems, std::string* error);
  ~SdlLibraries();
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
  SdlLibraries() = default;
};

}  // namespace sdl
