// Two pieces of the libraries the page links, replaced by smaller ones of our
// own so that a phone downloads less before the first frame. Linked into the
// program itself (not a library), so the linker takes these definitions and
// never pulls in the originals.
//
// - FreeType's start-up registers every font format it was built with (Type 1,
//   CFF, PCF, BDF, Windows FNT, PFR, SDF and SVG renderers, ...). The page
//   draws two TrueType faces, so its library holds the TrueType driver, the
//   SFNT tables, the anti-aliased renderer and the auto-hinter (the packed
//   faces carry no hinting of their own, so FreeType hints them with it, as
//   the desktop game's full library does): 100 KiB less to download.
// - The C library's character-set conversion carries the Chinese, Japanese and
//   Korean code pages (170 KiB compressed). Nothing the game does converts
//   between character sets (SDL asks only for MP3 tags and wide-string
//   formatting, neither of which the game uses), so every conversion is
//   refused, as iconv refuses one it does not know.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <initializer_list>

extern "C" {

// FreeType's own memory manager (ftsystem.c) and the classes of the modules
// kept, all defined in libfreetype.
FT_Memory FT_New_Memory();
void FT_Done_Memory(FT_Memory memory);
extern const FT_Module_Class autofit_module_class;
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;

}  // extern "C"

namespace {

// The library's memory manager, released with it (one library at a time, as
// SDL_ttf keeps it).
FT_Memory libraryMemory = nullptr;

}  // namespace

extern "C" {

FT_Error FT_Init_FreeType(FT_Library* library) {
  FT_Memory memory = FT_New_Memory();
  if (!memory) return FT_Err_Out_Of_Memory;
  if (const FT_Error error = FT_New_Library(memory, library)) {
    FT_Done_Memory(memory);
    return error;
  }
  // In FreeType's own order: the auto-hinter before the driver that uses it.
  for (const FT_Module_Class* module :
       {&autofit_module_class, &tt_driver_class, &sfnt_module_class, &ft_smooth_renderer_class}) {
    if (const FT_Error error = FT_Add_Module(*library, module)) {
      FT_Done_Library(*library);
      FT_Done_Memory(memory);
      *library = nullptr;
      return error;
    }
  }
  libraryMemory = memory;
  return FT_Err_Ok;
}

FT_Error FT_Done_FreeType(FT_Library library) {
  if (!library) return FT_Err_Invalid_Library_Handle;
  FT_Done_Library(library);
  FT_Done_Memory(libraryMemory);
  libraryMemory = nullptr;
  return FT_Err_Ok;
}

iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

std::size_t iconv(iconv_t, char**, std::size_t*, char**, std::size_t*) {
  errno = EBADF;
  return static_cast<std::size_t>(-1);
}

int iconv_close(iconv_t) { return 0; }

}  // extern "C"
