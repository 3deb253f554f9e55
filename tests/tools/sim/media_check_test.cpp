// validate's loading of pictures and sounds: the game's decoders under its
// bounds. Small files that would cost the game gigabytes, and files it
// cannot load, are refused with what is wrong; the game's own media pass.
#include "tools/sim/media_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace sim_test {

namespace {

using sim::MediaKind;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Case {
  std::string bytes;
  std::string problem;  // "" when fine, else a part of what is said
};

template <typename Check>
void ExpectVerdicts(const std::vector<Case>& cases, Check check) {
  for (const Case& c : cases) {
    const std::string problem = check(c.bytes);
    if (c.problem.empty())
      EXPECT_EQ(problem, "") << c.bytes.substr(0, 80);
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos)
          << c.bytes.substr(0, 80) << "\nproblem: " << problem;
  }
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// ---------------------------------------------------------------- SVG

TEST(SvgCheck, NeedsWellFormedXmlAnSvgRootAndASizeTheGameDraws) {
  ExpectVerdicts(
      {
          {"<svg width='10' height='10'/>", ""},
          {"<svg viewBox='0 0 10 10'/>", ""},
          {"<svg viewBox='-5,-5,10,10' width='40'/>", ""},
          {"<svg width='2.5mm' height=' 1e1px '/>", ""},
          {"<svg width='100%' height='100%' viewBox='0 0 1 1'/>", ""},
          {"\xEF\xBB\xBF<?xml version='1.0'?>\n<!DOCTYPE svg [ <!ENTITY a 'b'> ]>\n"
           "<!-- <svg width='99999'> --><svg width='4096' height='1in'>&a;</svg>",
           ""},
          {"<svg/>", "no size: it has neither width and height nor a viewBox"},
          {"<svg width='10'/>", "no size: it has no height and no viewBox"},
          {"<svg width='0' height='10'/>", "width \"0\" is not more than 0"},
          {"<svg width='10' height='-3'/>", "height \"-3\" is not more than 0"},
          {"<svg width='wide' height='10'/>", "width \"wide\" is not a length"},
          {"<svg width='10 px' height='10'/>", "width \"10 px\" is not a length"},
          {"<svg width='inf' height='10'/>", "width \"inf\" is not a length"},
          {"<svg width='50%' height='10'/>", "width \"50%\" is a share of a size it has not got"},
          {"<svg viewBox='0 0 10'/>", "viewBox \"0 0 10\" is not four numbers"},
          {"<svg viewBox='0 0 10 0'/>", "viewBox \"0 0 10 0\" has no area"},
          {"<html><body/></html>", "not an SVG: its root element is <html>, not <svg>"},
          // The rasteriser knows no prefixed root: the game would draw nothing.
          {"<s:svg xmlns:s='http://www.w3.org/2000/svg' width='1' height='1'/>",
           "its root element is <s:svg>"},
          {"", "not well-formed XML: the file is empty"},
          {"<svg width='1' height='1'><rect", "not well-formed XML: line 1"},
          {"<svg width='1' height='1'>\n<g>\n</svg>", "not well-formed XML: line 3"},
          {"<svg width='1' height='1'>&nbsp;</svg>", "not well-formed XML: line 1"},
          // 106 bytes that asked the game for 3.4 GB, and their kin.
          {"<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'>"
           "<rect width='1' height='1'/></svg>",
           "its size 30000x30000 is larger than the game draws (4096 pixels a side)"},
          {"<svg width='12000' height='12000' viewBox='0 0 1 1'/>",
           "is larger than the game draws"},
          {"<svg width='1e30' height='10'/>", "its size 1e+30x10 is larger than the game draws"},
          {"<svg width='50in' height='1in'/>", "its size 4800x96 is larger"},
      },
      sim::SvgProblem);
}

// ---------------------------------------------------------------- PNG

// A 1x1 picture, one red pixel, made with Python's zlib (checksums not ours).
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
    70);

// The header of a PNG claiming width x height, with nothing after it: the
// size is refused before any pixel is decoded.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string bytes = kPng.substr(0, 16);
  for (std::uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xFF);
  return bytes + kPng.substr(24, 45 - 24);
}

// A 1x1 BMP of 24 bits a pixel: a picture SDL_image reads that the game does not take.
std::string OnePixelBmp() {
  std::string pixels("\x00\x00\xff\x00", 4);  // one red pixel, its row padded to 4 bytes
  std::string info;
  for (std::uint32_t field : {40u, 1u, 1u}) PutLittleEndian(info, field, 4);
  PutLittleEndian(info, 1, 2);   // planes
  PutLittleEndian(info, 24, 2);  // bits a pixel
  for (int i = 0; i < 6; ++i) PutLittleEndian(info, 0, 4);
  std::string bytes = "BM";
  PutLittleEndian(bytes, static_cast<std::uint32_t>(14 + info.size() + pixels.size()), 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(14 + info.size()), 4);
  return bytes + info + pixels;
}

// A JPEG's start and end markers, nothing between.
const std::string kEmptyJpeg("\xFF\xD8\xFF\xD9", 4);

// A TGA header claiming 60000x60000 at 32 bits a pixel (14 GB), and nothing
// more: it has no signature, so SDL_image tries it as a TGA when all else fails.
std::string HugeTgaHeader() {
  std::string bytes("\x00\x00\x02", 3);  // no id, no colour map, true colour
  bytes += std::string(9, '\0');         // colour map and origin
  PutLittleEndian(bytes, 60000, 2);
  PutLittleEndian(bytes, 60000, 2);
  bytes += "\x20\x08";
  return bytes;
}

TEST(BitmapCheck, DecodesWithinTheSizeTheGameDraws) {
  ExpectVerdicts(
      {
          {kPng, ""},
          {ReadFile(PRICKLE_SOURCE_DIR "/docs/screenshot-map.png"), ""},
          {PngHeaderOnly(20000, 20000),
           "its size 20000x20000 is larger than the game draws (4096 pixels a side)"},
          {PngHeaderOnly(1, 5000), "its size 1x5000 is larger"},
          {kPng.substr(0, 40), "SDL_image cannot read it"},
          {"", "cannot be read"},
          {"<svg width='30000' height='30000'/>", "an SVG under a bitmap's name"},
          // Other kinds are refused before they are decoded: their size is not checked.
          {OnePixelBmp(), "a BMP picture: the game draws PNG and SVG pictures only"},
          {kEmptyJpeg, "a JPEG picture: the game draws PNG and SVG pictures only"},
          {HugeTgaHeader(), "not a PNG picture: the game draws PNG and SVG pictures only"},
      },
      sim::BitmapProblem);
}

// ---------------------------------------------------------------- sounds

struct WavFields {
  std::uint16_t format = 1, channels = 1, blockAlign = 2, bits = 16;
  std::uint32_t rate = 22050;
  std::uint32_t samples = 4;
};

std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  PutLittleEndian(out, static_cast<std::uint32_t>(body.size()), 4);
  return out + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string FormatChunk(const WavFields& f) {
  std::string fmt;
  PutLittleEndian(fmt, f.format, 2);
  PutLittleEndian(fmt, f.channels, 2);
  PutLittleEndian(fmt, f.rate, 4);
  PutLittleEndian(fmt, f.rate * f.blockAlign, 4);
  PutLittleEndian(fmt, f.blockAlign, 2);
  PutLittleEndian(fmt, f.bits, 2);
  return Chunk("fmt ", fmt);
}

std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  PutLittleEndian(out, static_cast<std::uint32_t>(chunks.size() + 4), 4);
  return out + "WAVE" + chunks;
}

std::string Wav(const WavFields& f) {
  return Riff(FormatChunk(f) + Chunk("data", std::string(f.samples * f.blockAlign, '\x01')));
}

// Ogg's page checksum (CRC-32 of polynomial 0x04C11DB7, unreflected, with
// the checksum field read as zero), for pages changed by hand.
void FixPageChecksum(std::string& ogg, std::size_t page) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(ogg[i]); };
  const std::size_t segments = byte(page + 26);
  std::size_t length = 27 + segments;
  for (std::size_t i = 0; i < segments; ++i) length += byte(page + 27 + i);
  for (int i = 22; i < 26; ++i) ogg[page + i] = 0;
  std::uint32_t crc = 0;
  for (std::size_t i = page; i < page + length; ++i) {
    crc ^= static_cast<std::uint32_t>(byte(i)) << 24;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) ogg[page + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
}

// The music with its last page claiming `seconds` of sound at its 22050
// samples a second: what a decoder reads as the file's length.
std::string MusicLasting(const std::string& music, double seconds) {
  std::string ogg = music;
  const std::size_t last = ogg.rfind("OggS");
  const auto granule = static_cast<std::uint64_t>(seconds * 22050);
  for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<char>((granule >> (8 * i)) & 0xFF);
  FixPageChecksum(ogg, last);
  return ogg;
}

// The music with its identification header claiming `rate` samples a second.
std::string MusicAtRate(const std::string& music, std::uint32_t rate) {
  std::string ogg = music;
  const std::size_t header = ogg.find("\x01vorbis");
  for (int i = 0; i < 4; ++i) ogg[header + 12 + i] = static_cast<char>((rate >> (8 * i)) & 0xFF);
  FixPageChecksum(ogg, 0);
  return ogg;
}

// The music with its setup header's first codebook garbled, its page's
// checksum kept right: whole pages that no Vorbis decoder can set up from.
std::string MusicWithGarbledSetup(const std::string& music) {
  std::string ogg = music;
  const std::size_t setup = ogg.find("\x05vorbis");
  const std::size_t codebook = ogg.find("BCV", setup);
  ogg.replace(codebook, 3, "XYZ");
  FixPageChecksum(ogg, ogg.rfind("OggS", setup));
  return ogg;
}

class SoundCheck : public testing::Test {
protected:
  void SetUp() override {
    std::string problem;
    decoders_ = sim::MediaDecoders::Open(&problem);
    ASSERT_TRUE(decoders_) << problem;
  }

private:
  std::unique_ptr<sim::MediaDecoders> decoders_;
};

TEST_F(SoundCheck, ReadsWhatTheGamePlaysAtRatesAndLengthsItTakes) {
  const std::string music = ReadFile(PRICKLE_CONTENT_DIR "/sounds/music.ogg");
  ASSERT_GT(music.size(), 1000u);
  ExpectVerdicts(
      {
          {Wav({}), ""},
          {Wav({.format = 3, .channels = 2, .blockAlign = 8, .bits = 32}), ""},
          {ReadFile(PRICKLE_CONTENT_DIR "/sounds/click.wav"), ""},
          {music, ""},
          {MusicLasting(music, 10 * 60), ""},  // streamed by the game, not decoded whole
          // A second of sound per sample: resampled, hours of it.
          {Wav({.rate = 1, .samples = 3600}),
           "its rate of 1 samples a second is outside the 8000 to 192000 the game plays"},
          {Wav({.rate = 4294967295u}), "SDL cannot read it"},
          {MusicLasting(music, 3600), "it lasts 60.0 minutes, longer than the 20 the game plays"},
          // An Ogg is held to the rates a WAV is, however short or long it then lasts.
          {MusicAtRate(music, 8000), ""},
          {MusicAtRate(music, 4000),
           "its rate of 4000 samples a second is outside the 8000 to 192000 the game plays"},
          {MusicAtRate(music, 1000000), "its rate of 1000000 samples a second is outside"},
          {MusicAtRate(music, 4294967295u), "its rate of 4294967295 samples a second is outside"},
          // Files SDL cannot load, whatever their headers say.
          {Wav({.format = 0x11, .blockAlign = 256, .bits = 16}), "SDL cannot read it"},
          {MusicWithGarbledSetup(music), "SDL_mixer cannot read it"},
          {music.substr(0, 3000), "SDL_mixer cannot read it"},
          {"not a sound\n", "SDL_mixer cannot read it"},
          {"<svg/>", "(it starts like a text file"},
      },
      sim::SoundProblem);
}

// ---------------------------------------------------------------- by name

TEST_F(SoundCheck, TheCheckIsChosenByTheNameAndTheUse) {
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/a.svg", "garbage").substr(0, 19),
            "not well-formed XML");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/A.PNG", kPng), "");
  EXPECT_NE(sim::CheckMedia(MediaKind::Sound, "sounds/a.wav", "x"), "");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Sound, "sounds/a.OGG", Wav({})), "")
      << "the decoder goes by the bytes, as the game's does";
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "sounds/a.wav", Wav({})),
            "a sound file where a picture is wanted");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Sound, "images/a.svg", "<svg/>"),
            "a picture file where a sound is wanted");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/a.jpg", kEmptyJpeg),
            "a JPEG picture: the game draws PNG and SVG pictures only")
      << "any other picture is read as a bitmap, as the game reads it";
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/a", kPng), "");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Sound, "sounds/v1.0/noise", Wav({})), "")
      << "a sound of any name is played by its bytes, as the game plays it";
  EXPECT_NE(sim::CheckMedia(MediaKind::Sound, "sounds/v1.0/noise", "x"), "");
  // Only the names the game draws as SVGs are read as SVGs.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/a.SVG", svg), "");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/a.Svg", svg),
            "an SVG under a bitmap's name (name it .svg)");
}

}  // namespace

}  // namespace sim_test
