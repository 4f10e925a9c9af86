#pragma once
// Writes the built table as sources of the program: a C++ file with the index
// (paths, offsets, displacements, script hashes) and an assembler file that
// pulls the concatenated streams in with .incbin.

#include "asset_table_builder.hpp"

#include <filesystem>

namespace asset_table_gen {

inline constexpr const char* table_source_name = "asset_table_data.cpp";
inline constexpr const char* blob_assembly_name = "asset_blob.S";
inline constexpr const char* blob_name = "asset_blob.bin";

// Creates out_dir if needed and (over)writes the three files in it.
void write_generated_sources(const BuiltTable& table, const std::filesystem::path& out_dir);

}  // namespace asset_table_gen
