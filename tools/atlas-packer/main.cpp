// tidy-atlas-packer: packs the PNGs the rasteriser listed into atlas pages.
//
//   tidy-atlas-packer --list WORK/sprites-to-pack.json --out PACK [--page-size 2048] [--padding 2]
//                     [--dense-out DIR --dense-scale N]
//
// Writes PACK/atlas-<n>.png, PACK/atlas.json (the full index) and
// PACK/sprites.json (the sprite manifest the game reads, with each entry's
// atlas page and texture coordinates). With --dense-out, also DIR/atlas-<n>.png:
// the same pages N times as large from each entry's "dense" PNG, for
// high-density screens, on which the same texture coordinates hold.
// docs/PIPELINE.md describes the files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AtlasPacker.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
// stb's own deflate makes pages several times larger than zlib does, and
// every byte of a page is downloaded by the web game.
static unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int quality);
// Must stand before the include: stb_image_write uses its own compressor unless this name is
// defined by then.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <zlib.h>

// stb releases the result with free, so it must come from malloc. compressBound gives the largest
// size the output can reach, so the buffer is big enough; nullptr makes stbi_write_png return 0,
// which WritePages reports.
static unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int quality) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out && compress2(out, &size, data, static_cast<uLong>(length), quality) == Z_OK) {
    *outLength = static_cast<int>(size);
    return out;
  }
  std::free(out);
  return nullptr;
}

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct Options {
  fs::path list;
  fs::path out;
  int pageSize = 2048;
  int padding = 2;
  fs::path denseOut;
  int denseScale = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--list") options.list = value;
    else if (key == "--out") options.out = value;
    else if (key == "--page-size") options.pageSize = std::stoi(value);
    else if (key == "--padding") options.padding = std::stoi(value);
    else if (key == "--dense-out") options.denseOut = value;
    else if (key == "--dense-scale") options.denseScale = std::stoi(value);
    else return false;
  }
  // An even argc means a key was left without its value, which the loop passes over. --dense-out
  // and --dense-scale must come together or not at all: a scale of 0 counts as not given.
  return argc % 2 == 1 && !options.list.empty() && !options.out.empty() && options.pageSize > 0 &&
         options.padding >= 0 && options.denseOut.empty() == (options.denseScale == 0) && options.denseScale >= 0;
}

bool LoadPicture(const std::string& file, AtlasPacker::Picture& picture) {
  picture.name = file;
  int channels = 0;
  // The 4 asks for RGBA whatever the file holds, so the buffer is width * height * 4 bytes;
  // `channels` only receives the file's own count.
  unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!pixels) return false;
  picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
  stbi_image_free(pixels);
  return true;
}

using Members = std::vector<std::pair<std::string, json>>;

// One member a line: readable in a diff of two packs, small to download.
std::string ObjectLines(const Members& members, const std::string& indent) {
  // Built by hand in the order of the vector, whereas a json object would sort its keys. Only the
  // last member goes without a comma.
  std::string text = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i)
    text += indent + "  " + json(members[i].first).dump() + ": " + members[i].second.dump() +
            (i + 1 < members.size() ? ",\n" : "\n");
  return text + indent + "}";
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Names pages by their position, so atlas-0.png is the page a sprite calls 0. `index` may be null,
// and then nothing is recorded; otherwise it must be a json array and gains one entry for each
// page written.
bool WritePages(const std::vector<AtlasPacker::Page>& pages, const fs::path& out, json* index) {
  for (std::size_t n = 0; n < pages.size(); ++n) {
    const AtlasPacker::Page& page = pages[n];
    const std::string name = "atlas-" + std::to_string(n) + ".png";
    if (!stbi_write_png((out / name).string().c_str(), page.width, page.height, 4, page.rgba.data(),
                        page.width * 4)) {
      std::fprintf(stderr, "%s: cannot write\n", (out / name).string().c_str());
      return false;
    }
    if (index) index->push_back({{"file", name}, {"width", page.width}, {"height", page.height}});
  }
  return true;
}

// Without this, a pack of two pages over an earlier one of four would leave atlas-2.png and
// atlas-3.png behind. The directory must exist already; atlas.json stays because of the extension
// test.
void RemoveOldPages(const fs::path& out) {
  for (const auto& entry : fs::directory_iterator(out)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("atlas-", 0) == 0 && entry.path().extension() == ".png") fs::remove(entry.path());
  }
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s --list FILE --out DIR [--page-size N] [--padding N]\n", argv[0]);
    return 2;
  }
  std::ifstream listFile(options.list);
  // With exceptions off, a missing or malformed file gives a discarded value, which is no array,
  // so the check below covers it as well.
  const json list = json::parse(listFile, nullptr, false);
  if (!list.is_array()) {
    std::fprintf(stderr, "%s: expected a list of sprites\n", options.list.string().c_str());
    return 1;
  }

  // Sprites showing the same PNG share its place on the page.
  std::vector<AtlasPacker::Picture> pictures;
  std::map<std::string, int> pictureOfPng;
  std::vector<int> pictureOfSprite;
  for (const json& sprite : list) {
    const std::string png = sprite.at("png").get<std::string>();
    // The number is taken before emplace_back adds the picture, so it is that picture's index.
    // PNGs a, b, a give 0, 1, 0, and the second a is not loaded again.
    auto [it, added] = pictureOfPng.try_emplace(png, static_cast<int>(pictures.size()));
    if (added && !LoadPicture(png, pictures.emplace_back())) {
      std::fprintf(stderr, "%s: cannot read it as a PNG (%s)\n", png.c_str(), stbi_failure_reason());
      return 1;
    }
    pictureOfSprite.push_back(it->second);
  }

  AtlasPacker packer(options.pageSize, options.padding);
  std::string error;
  if (!packer.Pack(pictures, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  // Old pages go only once the new ones are packed, so a picture too large for a page leaves the
  // last output as it was.
  fs::create_directories(options.out);
  RemoveOldPages(options.out);
  // Reaches ZlibCompress as `quality`; 9 is zlib's strongest and slowest level.
  stbi_write_png_compression_level = 9;
  json pages = json::array();
  if (!WritePages(packer.pages(), options.out, &pages)) return 1;

  if (options.denseScale > 0) {
    // Indexed like `pictures`, because ScaledPages matches the two by position.
    std::vector<AtlasPacker::Picture> dense(pictures.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      AtlasPacker::Picture& picture = dense[pictureOfSprite[i]];
      // Sprites that share a PNG share one dense picture too: the first sprite's, and the "dense"
      // of later ones is not looked at.
      if (!picture.rgba.empty()) continue;
      const std::string png = list[i].value("dense", "");
      if (png.empty() || !LoadPicture(png, picture)) {
        std::fprintf(stderr, "%s: no dense picture to read (%s)\n", list[i].at("path").get<std::string>().c_str(),
                     png.empty() ? "the list names none" : stbi_failure_reason());
        return 1;
      }
    }
    std::vector<AtlasPacker::Page> densePages;
    if (!packer.ScaledPages(dense, options.denseScale, densePages, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    // These pages carry the same file names as the plain ones, so they need a directory of their
    // own.
    fs::create_directories(options.denseOut);
    RemoveOldPages(options.denseOut);
    if (!WritePages(densePages, options.denseOut, nullptr)) return 1;
  }

  Members index, manifest;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& sprite = list[i];
    const AtlasPacker::Picture& picture = pictures[pictureOfSprite[i]];
    const AtlasPacker::Placement& at = packer.placements()[pictureOfSprite[i]];
    const AtlasPacker::Page& page = packer.pages()[at.page];
    // v counts from the page's bottom row, so (u0, v0) is the picture's
    // bottom-left corner, as sprites have it.
    const double u0 = double(at.x) / page.width, u1 = double(at.x + picture.width) / page.width;
    // A 64x32 picture at (2, 2) on a 256x128 page has u from 2/256 to 66/256, and v from 1 -
    // 34/128 = 0.734375 to 1 - 2/128 = 0.984375. The divisor is the shrunken page, not
    // --page-size.
    const double v0 = 1.0 - double(at.y + picture.height) / page.height, v1 = 1.0 - double(at.y) / page.height;
    const std::string path = sprite.at("path").get<std::string>();
    // w and h are pixels on the page, while width and height come unchanged from the list's entry;
    // a sprite without a pivot gets the centre.
    index.emplace_back(path, json{{"page", at.page}, {"x", at.x}, {"y", at.y}, {"w", picture.width},
                                  {"h", picture.height}, {"u0", u0}, {"v0", v0}, {"u1", u1}, {"v1", v1},
                                  {"width", sprite.at("entry").at("width")},
                                  {"height", sprite.at("entry").at("height")},
                                  {"pivot", sprite.at("entry").value("pivot", json::array({0.5, 0.5}))}});
    // A copy, so the manifest keeps the entry's other fields; page and uv replace any of the same
    // name.
    json entry = sprite.at("entry");
    entry["page"] = at.page;
    entry["uv"] = {u0, v0, u1, v1};
    manifest.emplace_back(path, std::move(entry));
  }

  WriteText(options.out / "atlas.json", "{\n  \"alpha\": \"straight\",\n  \"padding\": " +
                                           std::to_string(options.padding) + ",\n  \"pages\": " + pages.dump() +
                                           ",\n  \"sprites\": " + ObjectLines(index, "  ") + "\n}\n");
  WriteText(options.out / "sprites.json", ObjectLines(manifest, "") + "\n");
  std::printf("packed %zu sprites (%zu pictures) on %zu pages\n", list.size(), pictures.size(),
              packer.pages().size());
  return 0;
}
