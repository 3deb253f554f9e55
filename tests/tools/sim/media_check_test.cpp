// validate's strict readers of pictures and sounds, on short texts and on
// bytes built or damaged by hand: every fault names itself, and the forms XML
// and the file kinds allow pass.
#include "tools/sim/media_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/sim/xml_scan.h"

namespace sim_test {

namespace {

using sim::MediaKind;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// ---------------------------------------------------------------- XML

TEST(XmlScan, AcceptsWhatXmlAllows) {
  const char* const kWellFormed[] = {
      "<svg/>",
      "<svg></svg >",
      "\xEF\xBB\xBF<svg/>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg/>\n",
      "\xEF\xBB\xBF<?xml version='1.0'?><svg/>",
      "<!-- before --><svg><!-- inside - with a dash --></svg><!-- after -->\n",
      "<svg><style><![CDATA[ a > b && c < d ]] ]]></style></svg>",
      "<svg a=\"x>y\" b='say \"hi\"' c = \"1\"/>",
      "<svg>&amp; &lt; &gt; &quot; &apos; &#60; &#x3C; &#x1F600;</svg>",
      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
      "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n<svg/>",
      "<!DOCTYPE svg [ <!ENTITY ink \"#123 > ]\"> <!-- ] > --> ]>\n<svg fill=\"&ink;\">&ink;</svg>",
      "<?xml-stylesheet href=\"a.css\"?><svg><?inside it?></svg>",
      "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:g/></svg:svg>",
      "<svg>\r\n  <g>\r\n    <rect/>\r\n  </g>\r\n</svg>\r\n",
      "<svg><text>Ёжик 고슴도치</text></svg>",
  };
  for (const char* text : kWellFormed) {
    const sim::XmlScan scan = sim::ScanXml(text);
    EXPECT_EQ(scan.fault, "") << text;
    EXPECT_NE(scan.rootName, "") << text;
  }
}

TEST(XmlScan, KeepsTheRootAttributesAsWritten) {
  const sim::XmlScan scan =
      sim::ScanXml("<svg width='10' viewBox=\"0 0 1 &amp;\"><g x='2'/></svg>");
  EXPECT_EQ(scan.rootName, "svg");
  ASSERT_EQ(scan.rootAttributes.size(), 2u);
  EXPECT_EQ(scan.rootAttributes[0], (std::pair<std::string, std::string>{"width", "10"}));
  EXPECT_EQ(scan.rootAttributes[1].second, "0 0 1 &amp;");
}

TEST(XmlScan, NamesTheFirstFaultAndItsLine) {
  struct Case {
    const char* text;
    int line;
    const char* fault;
  };
  const Case kCases[] = {
      {"", 1, "the file is empty"},
      {"garbage", 1, "text outside the root element: \"garbage\""},
      {"  \n\n", 3, "no root element"},
      {"<svg>\n<g>\n</svg>", 3, "</svg> closes <g> (opened on line 2)"},
      {"<svg>\n  <g/>\n", 3, "the file ends before <svg> (opened on line 1) is closed"},
      {"<svg width='10' height='10'><rect", 1, "the file ends inside the tag <rect"},
      {"<svg a=\"x/>", 1, "the file ends inside the value of a in <svg"},
      {"<svg a=1/>", 1, "the value of a in <svg> is not in quotes"},
      {"<svg a/>", 1, "the attribute a of <svg> has no '=' and value"},
      {"<svg a='1' a='2'/>", 1, "<svg> has the attribute a twice"},
      {"<svg a='1'b='2'/>", 1, "the attribute b of <svg> needs a space before it"},
      {"<svg a='<'/>", 1, "a '<' inside the value of a in <svg>"},
      {"<svg><g a=\"1\" / ></svg>", 1, "'/' inside the tag <g>"},
      {"<svg>a & b</svg>", 1, "'& b</svg>' starts no reference"},
      {"<svg>&nbsp;</svg>", 1, "unknown entity '&nbsp;' (no doctype declares it)"},
      {"<svg>&#0;</svg>", 1, "the reference '&#0;' names no character XML allows"},
      {"<svg>&#xD800;</svg>", 1, "names no character XML allows"},
      {"<svg>1 < 2</svg>", 1, "a '<' that starts no tag"},
      {"<svg>\n<!-- open\n</svg>", 2, "a comment is not closed with '-->'"},
      {"<svg><!-- a -- b --></svg>", 1, "'--' inside a comment"},
      {"<svg><![CDATA[ x </svg>", 1, "a CDATA section is not closed with ']]>'"},
      {"<svg>a ]]> b</svg>", 1, "']]>' in text, outside a CDATA section"},
      {"<![CDATA[x]]><svg/>", 1, "text outside the root element"},
      {"<svg><!ELEMENT g></svg>", 1, "'<!' starts neither a comment nor a CDATA section here"},
      {"\n<?xml version='1.0'?><svg/>", 2, "an XML declaration stands only at the very start"},
      {"<?xml encoding='UTF-8'?><svg/>", 1, "the XML declaration does not start with a version"},
      {"<?xml version='1.0'", 1, "the XML declaration is not closed with '?>'"},
      {"<?pi never closed <svg/>", 1, "the processing instruction <?pi is not closed"},
      {"<!DOCTYPE svg [ <!ENTITY a 'b'> <svg/>", 1, "the doctype is not closed"},
      {"<!DOCTYPE svg><!DOCTYPE svg><svg/>", 1, "a second doctype"},
      {"<svg/><!DOCTYPE svg>", 1, "a doctype after the root element"},
      {"<svg/>\n<svg/>", 2, "a second root element after </svg>"},
      {"<svg/>\ntrailing", 2, "text after the root element: \"trailing\""},
      {"<svg>\n\x01</svg>", 2, "a control character (byte 0x01)"},
      {"\xFF\xFE<\0s\0", 1, "the text is UTF-16"},
  };
  for (const Case& c : kCases) {
    const sim::XmlScan scan = sim::ScanXml(c.text);
    EXPECT_NE(scan.fault.find(c.fault), std::string::npos)
        << "text: " << c.text << "\nfault: " << scan.fault;
    EXPECT_EQ(scan.faultLine, c.line) << c.text;
  }
}

// ---------------------------------------------------------------- SVG

TEST(SvgCheck, NeedsAnSvgRootWithASize) {
  struct Case {
    const char* text;
    const char* problem;  // "" when fine
  };
  const Case kCases[] = {
      {"<svg width='10' height='10'/>", ""},
      {"<svg viewBox='0 0 10 10'/>", ""},
      {"<svg viewBox='-5,-5,10,10' width='40'/>", ""},
      {"<svg width='2.5mm' height=' 1e1px '/>", ""},
      {"<svg width='100%' height='100%' viewBox='0 0 1 1'/>", ""},
      {"<s:svg xmlns:s='http://www.w3.org/2000/svg' width='1' height='1'/>", ""},
      {"<svg/>", "no size: it has neither width and height nor a viewBox"},
      {"<svg width='10'/>", "no size: it has no height and no viewBox"},
      {"<svg height='10'/>", "no size: it has no width and no viewBox"},
      {"<svg width='0' height='10'/>", "width \"0\" is not more than 0"},
      {"<svg width='10' height='-3'/>", "height \"-3\" is not more than 0"},
      {"<svg width='wide' height='10'/>", "width \"wide\" is not a length"},
      {"<svg width='10 px' height='10'/>", "width \"10 px\" is not a length"},
      {"<svg width='inf' height='10'/>", "width \"inf\" is not a length"},
      {"<svg width='50%' height='10'/>", "width \"50%\" is a share of a size it has not got"},
      {"<svg viewBox='0 0 10'/>", "viewBox \"0 0 10\" is not four numbers"},
      {"<svg viewBox='0 0 10 10 10'/>", "is not four numbers"},
      {"<svg viewBox='0 0 10 0'/>", "viewBox \"0 0 10 0\" has no area"},
      {"<svg viewBox='0 0 -1 5' width='4' height='4'/>", "has no area"},
      {"<html><body/></html>", "not an SVG: its root element is <html>, not <svg>"},
      {"<svg width='1' height='1'><rect",
       "not well-formed XML: line 1: the file ends inside the tag <rect"},
  };
  for (const Case& c : kCases) {
    const std::string problem = sim::SvgProblem(c.text);
    if (*c.problem == '\0')
      EXPECT_EQ(problem, "") << c.text;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << "\nproblem: " << problem;
  }
}

// ---------------------------------------------------------------- PNG

// A 1x1 picture, one red pixel, made with Python's zlib (checksums not ours).
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44"
    "\xae\x42\x60\x82",
    70);
const std::size_t kIhdrEnd = 33, kIendAt = kPng.size() - 12;

TEST(PngCheck, ReadsSignatureHeaderAndChunks) {
  EXPECT_EQ(sim::PngProblem(kPng), "");
  EXPECT_EQ(sim::PngProblem(ReadFile(PRICKLE_SOURCE_DIR "/docs/screenshot-map.png")), "");

  std::string crlf = kPng;
  crlf.replace(4, 2, "\n");  // a text transfer turned "\r\n" into "\n"
  std::string badChecksum = kPng;
  badChecksum[20] ^= 1;  // the width, under the header's checksum
  // Header chunks with checksums from Python's zlib, not from the code under test.
  const std::string zeroWidth =
      kPng.substr(0, 8) + std::string(
                              "\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x00\x00\x00\x00\x01"
                              "\x08\x06\x00\x00\x00\xf0\xd7\xaf\xb7",
                              25);
  const std::string fourBitColour =
      kPng.substr(0, 8) + std::string(
                              "\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
                              "\x04\x06\x00\x00\x00\xda\xe5\x29\x88",
                              25);
  struct Case {
    std::string bytes;
    const char* problem;
  };
  const Case kCases[] = {
      {"", "not a PNG: it does not start with the PNG signature"},
      {"<svg width='1' height='1'/>",
       "not a PNG: it does not start with the PNG signature (it starts like a text file"},
      {crlf, "a damaged PNG signature"},
      {kPng.substr(0, 8), "cut short: it ends before its end chunk (IEND)"},
      {kPng.substr(0, 16), "cut short: a chunk at byte 8 runs past the end of the file"},
      {kPng.substr(0, 20), "cut short: the chunk IHDR at byte 8 runs past the end of the file"},
      {kPng.substr(0, kPng.size() - 1),
       "cut short: a chunk at byte 58 runs past the end of the file"},
      {kPng.substr(0, kIendAt), "cut short: it ends before its end chunk (IEND)"},
      {badChecksum, "the checksum of the chunk IHDR at byte 8 is wrong"},
      {kPng.substr(0, 8) + kPng.substr(kIendAt),
       "its first chunk is IEND, not the header chunk IHDR"},
      {zeroWidth + kPng.substr(kIendAt), "its header gives the size 0x1"},
      {fourBitColour + kPng.substr(kIendAt), "colour type 6 with 4 bits"},
      {kPng.substr(0, kIhdrEnd) + kPng.substr(kIendAt), "it has no pixels (no IDAT chunk)"},
      {kPng.substr(0, kIhdrEnd) + kPng.substr(8), "a second header chunk at byte 33"},
  };
  for (const Case& c : kCases) {
    const std::string problem = sim::PngProblem(c.bytes);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.problem << "\nproblem: " << problem;
  }
}

// ---------------------------------------------------------------- WAV

struct WavFields {
  std::uint16_t format = 1, channels = 1, blockAlign = 2, bits = 16;
  std::uint32_t rate = 22050;
  std::uint32_t samples = 4;
};

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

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

TEST(WavCheck, ReadsTheRiffHeaderFormatAndData) {
  EXPECT_EQ(sim::WavProblem(Wav({})), "");
  EXPECT_EQ(sim::WavProblem(Wav({.format = 3, .channels = 2, .blockAlign = 8, .bits = 32})), "");
  EXPECT_EQ(sim::WavProblem(Riff(Chunk("LIST", "odd") + FormatChunk({}) + Chunk("data", "ab"))),
            "");
  EXPECT_EQ(sim::WavProblem(ReadFile(PRICKLE_CONTENT_DIR "/sounds/click.wav")), "");

  const std::string wav = Wav({});
  std::string longer = wav;
  longer[4] += 1;  // the header claims a byte more than there is
  struct Case {
    std::string bytes;
    const char* problem;
  };
  const Case kCases[] = {
      {"not a sound\n", "not a WAV: it does not start with a RIFF header of the WAVE kind"},
      {"OggS", "not a WAV"},
      {longer, "cut short: its header says 53 bytes, the file has 52"},
      {Riff(Chunk("data", "ab")), "its data comes before any format chunk"},
      {Riff(FormatChunk({})), "it has no data chunk: it holds no sound"},
      {Riff(Chunk("LIST", "x")), "it has no format chunk"},
      {Wav({.samples = 0}), "its data chunk holds no whole sample: it plays nothing"},
      {Riff(Chunk("fmt ", "short")), "its format chunk has 5 bytes, fewer than 16"},
      {Wav({.format = 0x55}), "its encoding (format 85) is none the game plays"},
      {Wav({.channels = 0}), "its format chunk gives 0 channels"},
      {Wav({.rate = 0}), "a rate of 0 samples a second"},
      {Wav({.blockAlign = 3}), "a block of 3 bytes, not 2 for 1 channels of 16 bits"},
      {Wav({.blockAlign = 2, .bits = 12}), "gives 12 bits a sample for format 1"},
      {Riff(FormatChunk({}) + "data" + std::string("\xff\xff\x00\x00", 4) + "ab"),
       "the chunk 'data' at byte 36 runs past the end"},
  };
  for (const Case& c : kCases) {
    const std::string problem = sim::WavProblem(c.bytes);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.problem << "\nproblem: " << problem;
  }
}

// ---------------------------------------------------------------- Ogg

TEST(OggCheck, ReadsWholePagesOfOneVorbisStream) {
  const std::string music = ReadFile(PRICKLE_CONTENT_DIR "/sounds/music.ogg");
  ASSERT_GT(music.size(), 1000u);
  EXPECT_EQ(sim::OggProblem(music), "");

  const std::size_t lastPage = music.rfind("OggS");
  std::string damaged = music;
  damaged[lastPage - 1] ^= 0x40;  // the end of the page before the last one
  // One page opening an Opus stream, its checksum worked out apart from this code.
  const std::string opus(
      "\x4f\x67\x67\x53\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00"
      "\x84\x6c\xd9\x24\x01\x13\x4f\x70\x75\x73\x48\x65\x61\x64\x01\x01\x00\x00\x80\xbb\x00\x00"
      "\x00\x00\x00",
      47);
  struct Case {
    std::string bytes;
    std::string problem;
  };
  const Case kCases[] = {
      {"RIFF....WAVE", "not an Ogg file: it does not start with 'OggS'"},
      {music.substr(0, 20), "cut short: the page at byte 0 has no whole header"},
      {music.substr(0, music.size() / 2), "cut short: the page at byte"},
      {music.substr(0, lastPage), "cut short: its last page does not close the stream"},
      {damaged, "the checksum of the page at byte"},
      {music.substr(0, lastPage) + "junk",
       "no Ogg page starts at byte " + std::to_string(lastPage)},
      {opus, "an Ogg Opus stream; the game's sounds are Ogg Vorbis"},
  };
  for (const Case& c : kCases) {
    const std::string problem = sim::OggProblem(c.bytes);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.problem << "\nproblem: " << problem;
  }
}

// ---------------------------------------------------------------- by name

TEST(MediaCheck, ChoosesTheCheckByTheNameAndTheUse) {
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/a.svg", "garbage").problem.substr(0, 19),
            "not well-formed XML");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "images/A.PNG", kPng).problem, "");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Sound, "sounds/a.wav", "x").problem.substr(0, 8),
            "not a WA");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Sound, "sounds/a.ogg", "x").problem.substr(0, 9),
            "not an Og");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Picture, "sounds/a.wav", Wav({})).problem,
            "a sound file where a picture is wanted");
  EXPECT_EQ(sim::CheckMedia(MediaKind::Sound, "images/a.svg", "<svg/>").problem,
            "a picture file where a sound is wanted");
  const sim::MediaVerdict unknown = sim::CheckMedia(MediaKind::Picture, "images/a.jpg", "x");
  EXPECT_FALSE(unknown.checked);
  EXPECT_EQ(unknown.problem, "");
  EXPECT_FALSE(sim::CheckMedia(MediaKind::Sound, "sounds/v1.0/noise", "x").checked);
}

}  // namespace

}  // namespace sim_test
