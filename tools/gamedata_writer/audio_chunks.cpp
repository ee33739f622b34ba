/*
 * Lays out sound records, group names and audio data as chunks of a game file, and builds two
 * kinds of standalone byte image. The three Write functions fill two blobs side by side, a table
 * of offsets and the data it points at, and leave the offsets to be resolved when the file is
 * assembled. AudioGroupFile has no such assembly step, so it works out its offsets first and then
 * writes bytes to match them.
 */
#include "tools/gamedata_writer/audio_chunks.h"

#include <cstring>

namespace gamedata {

namespace {
// Shifting puts the low byte first whatever the host's byte order.
void Append32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Append16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void AppendTag(std::vector<uint8_t>& out, const char* tag) {
    // Byte by byte, as the numbers are: GCC 12 at -O3 wrongly reports a range insert of four
    // bytes into a vector that may be empty as an overflow.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

void WriteSond(GameDataWriter& writer, const std::vector<std::optional<SoundRecord>>& sounds) {
    Blob& table = writer.Chunk("SOND");
    Blob& records = writer.AddBlob(table);
    table.U32(static_cast<uint32_t>(sounds.size()));
    for (const std::optional<SoundRecord>& sound : sounds) {
        // An absent sound still takes a slot, so the sounds after it keep their index.
        if (!sound) {
            table.U32(0);
            continue;
        }
        // Taken before the record's first field is written, so that the slot points at the
        // record's start.
        table.RefTo(records.Here());
        records.RefTo(writer.String(sound->name));
        records.S32(sound->kind);
        records.U32(0);
        // An empty file name becomes a null reference, which resolves to 0, and not a reference to
        // an empty string.
        records.RefTo(sound->fileName.empty() ? Ref{} : writer.String(sound->fileName));
        records.U32(0);
        records.F32(sound->volume);
        records.F32(1.0f);
        records.S32(sound->group);
        records.S32(sound->audioIndex);
    }
}

void WriteAgrp(GameDataWriter& writer, const std::vector<std::string>& groupNames) {
    Blob& table = writer.Chunk("AGRP");
    Blob& records = writer.AddBlob(table);
    table.U32(static_cast<uint32_t>(groupNames.size()));
    for (const std::string& name : groupNames) {
        table.RefTo(records.Here());
        records.RefTo(writer.String(name));
    }
}

void WriteAudo(GameDataWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& entries) {
    Blob& table = writer.Chunk("AUDO");
    Blob& data = writer.AddBlob(table);
    table.U32(static_cast<uint32_t>(entries.size()));
    for (const auto& entry : entries) {
        if (!entry) {
            table.U32(0);
            continue;
        }
        // The padding has to come before Here is taken, or the slot would point at the zeros and
        // not at the length.
        data.Align(4);
        table.RefTo(data.Here());
        data.U32(static_cast<uint32_t>(entry->size()));
        data.Put(entry->data(), entry->size());
    }
}

std::vector<uint8_t> AudioGroupFile(const std::vector<std::optional<std::vector<uint8_t>>>& entries) {
    // Laid out by hand: the offsets count from the start of this file, not of a game file.
    const uint32_t count = static_cast<uint32_t>(entries.size());
    // Four 4-byte words stand before the chunk's contents: the FORM tag and length, and the AUDO
    // tag and length.
    const uint32_t body = 16;
    uint32_t at = body + 4 + 4 * count;
    std::vector<uint32_t> offsets;
    for (const auto& entry : entries) {
        if (!entry) {
            offsets.push_back(0);
            continue;
        }
        // Rounds up to a multiple of 4. With entries of 5 and 3 bytes, the first starts at 16 + 4
        // + 8 = 28 and ends at 37, so the second starts at 40.
        at = (at + 3) & ~3u;
        offsets.push_back(at);
        at += 4 + static_cast<uint32_t>(entry->size());
    }
    std::vector<uint8_t> chunk;
    Append32(chunk, count);
    for (uint32_t offset : offsets) Append32(chunk, offset);
    // Must follow the same layout as the loop above: zeros up to the entry's offset, its length,
    // its bytes. The chunk does not hold the 16 header bytes yet, so they are added when comparing
    // with an offset.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        while (body + chunk.size() < offsets[i]) chunk.push_back(0);
        Append32(chunk, static_cast<uint32_t>(entries[i]->size()));
        chunk.insert(chunk.end(), entries[i]->begin(), entries[i]->end());
    }
    while (chunk.size() % 4 != 0) chunk.push_back(0);
    std::vector<uint8_t> file;
    AppendTag(file, "FORM");
    // The length leaves out the FORM tag and itself but takes in the AUDO tag and length, hence
    // the 8.
    Append32(file, static_cast<uint32_t>(chunk.size() + 8));
    AppendTag(file, "AUDO");
    Append32(file, static_cast<uint32_t>(chunk.size()));
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

std::vector<uint8_t> WavImage(int channels, int bitsPerSample, int sampleRate,
                              const std::vector<uint8_t>& data) {
    std::vector<uint8_t> image;
    AppendTag(image, "RIFF");
    // The 36 is what follows this field before the samples: 4 for "WAVE", 8 + 16 for the "fmt "
    // chunk and 8 for the "data" header.
    Append32(image, static_cast<uint32_t>(36 + data.size()));
    AppendTag(image, "WAVE");
    AppendTag(image, "fmt ");
    Append32(image, 16);
    Append16(image, 1);
    Append16(image, static_cast<uint16_t>(channels));
    Append32(image, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per sample frame: 44100 Hz, 2 channels and 16 bits give 176400
    // and 4.
    Append32(image, static_cast<uint32_t>(sampleRate * channels * bitsPerSample / 8));
    Append16(image, static_cast<uint16_t>(channels * bitsPerSample / 8));
    Append16(image, static_cast<uint16_t>(bitsPerSample));
    AppendTag(image, "data");
    Append32(image, static_cast<uint32_t>(data.size()));
    image.insert(image.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) image.push_back(0);
    return image;
}

}  // namespace gamedata
