// Custom content's picture files for the game's tests and benchmarks: real PNGs of any size made
// without holding their pixels (an 8192 x 8192 picture is a file of about 260 KB that decodes to
// 256 MB), and a character file that names one picture for all of its pictures.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace custom_picture_files {

inline std::string BigEndian(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
}

inline std::string Chunk(const std::string& type, const std::string& body) {
    std::string typed = type + body;
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian(static_cast<uint32_t>(body.size())) + typed + BigEndian(crc);
}

// A PNG of width x height opaque pixels of one grey, its rows compressed as they are made.
inline std::string SolidPicture(uint32_t width, uint32_t height, uint8_t grey) {
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string row(1 + static_cast<size_t>(width) * 4, static_cast<char>(grey));
    row[0] = 0;  // no filter
    for (size_t i = 4; i < row.size(); i += 4) row[i] = static_cast<char>(255);
    std::string compressed;
    std::vector<unsigned char> out(1 << 16);
    for (uint32_t y = 0; y <= height; ++y) {
        bool last = y == height;
        stream.next_in = last ? nullptr : reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::string header = BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", compressed) +
           Chunk("IEND", "");
}

// A character file whose every picture key (six of the character, ten of its statuses) names
// `picture`.
inline std::string CharacterNaming(const std::string& picture) {
    std::string text = "[character]\nname=Big\n";
    for (const char* key :
         {"sprite_back", "sprite_house", "sprite_chibi", "portrait_a", "portrait_b", "sprite_icon"})
        text += std::string(key) + "=" + picture + "\n";
    text += "[status]\n";
    for (const char* key : {"low_stamina", "low_reason", "ritual_mask", "cursed_signs", "karukosa_mask",
                            "crestfallen_mask", "broken_nose", "insmasu_look", "slit_mouth", "hunger"})
        text += std::string(key) + "=" + picture + "\n";
    return text;
}

}  // namespace custom_picture_files
