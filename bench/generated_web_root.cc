/*
 * Fills a folder with random small and large files, a JSON manifest giving each one's name and
 * size, and copies of the given pages. A single seeded generator supplies both sizes and contents,
 * so the order of the draws decides what every file holds. The returned names are relative to the
 * root and include the manifest and the pages, which the manifest itself leaves out.
 */
#include "generated_web_root.h"

#include <fstream>
#include <random>

namespace lumo::bench {
namespace {

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Incompressible, so that no layer can win by compressing.
std::string randomBytes(std::mt19937_64& random, std::size_t size) {
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of "+".
void appendManifestEntry(std::string& list, const std::string& name, std::size_t bytes) {
  if (!list.empty()) list.append(",");
  // The name goes in unescaped, which suits the plain generated names: "small/f0.bin" with 2048
  // bytes gives {"name":"small/f0.bin","bytes":2048}.
  list.append(R"({"name":")").append(name).append(R"(","bytes":)").append(std::to_string(bytes)).append("}");
}

}  // namespace

std::vector<std::string> generateWebRoot(const std::filesystem::path& root, const std::filesystem::path& pagesFolder,
                                         const WebRootShape& shape) {
  // The fixed seed repeats the same sizes and bytes on each run of a build, so timings compare
  // like with like.
  std::mt19937_64 random(20240613);
  std::uniform_int_distribution<std::size_t> smallSize(shape.smallMinBytes, shape.smallMaxBytes);
  std::vector<std::string> names;
  std::string small, large;
  for (std::size_t i = 0; i < shape.smallFiles; ++i) {
    const std::string name = std::string("small/f").append(std::to_string(i)).append(".bin");
    const std::size_t size = smallSize(random);
    writeFile(root / name, randomBytes(random, size));
    appendManifestEntry(small, name, size);
    names.push_back(name);
  }
  for (std::size_t i = 0; i < shape.largeFiles; ++i) {
    const std::string name = std::string("large/l").append(std::to_string(i)).append(".bin");
    writeFile(root / name, randomBytes(random, shape.largeBytes));
    appendManifestEntry(large, name, shape.largeBytes);
    names.push_back(name);
  }
  writeFile(root / "manifest.json",
            std::string(R"({"small":[)").append(small).append(R"(],"large":[)").append(large).append("]}"));
  names.push_back("manifest.json");
  // Copied last, so a page replaces a generated file of the same name at the root.
  for (const auto& page : std::filesystem::directory_iterator(pagesFolder)) {
    std::filesystem::copy_file(page.path(), root / page.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
    names.push_back(page.path().filename().string());
  }
  return names;
}

}  // namespace lumo::bench
