/*
 * Lists the files below a directory under the paths the asset table uses, and reads their bytes.
 * Both functions report trouble by throwing.
 */
#include "dist_files.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace asset_table_gen {

std::vector<DistFile> list_dist_files(const fs::path& dist_dir) {
    if (!fs::is_regular_file(dist_dir / "index.html")) {
        throw std::runtime_error("no index.html in " + dist_dir.string() +
                                 ": build the web application first");
    }
    std::vector<DistFile> files;
    for (const auto& item : fs::recursive_directory_iterator(dist_dir)) {
        if (!item.is_regular_file()) {
            continue;
        }
        // With dist as the directory, dist/assets/a.js becomes assets/a.js, and the next line puts
        // the slash in front.
        const fs::path relative = item.path().lexically_relative(dist_dir);
        files.push_back({"/" + relative.generic_string(), item.path()});
    }
    // Directory iteration has no specified order, so sorting is what makes the table reproducible.
    std::ranges::sort(files, {}, &DistFile::path);
    return files;
}

std::vector<std::uint8_t> read_file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // Stream buffer iterators take bytes as they are, without skipping whitespace. An empty file
    // gives an empty vector.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw std::runtime_error("error reading " + file.string());
    }
    return bytes;
}

}  // namespace asset_table_gen
