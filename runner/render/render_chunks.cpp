/*
 * Rebuilds the shader table from its chunk of the game file. The chunk holds a count and a list of
 * offsets; each offset leads to an entry that is read through its own bounded cursor, registered
 * with AddShader and then loaded. Malformed data ends the whole load with false and leaves the
 * shaders added so far, while a shader that merely fails to load is marked with an error and the
 * loop goes on.
 */
#include "runner/render/render_chunks.h"

#include <vector>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/render/shader_resources.h"

namespace {
// Name, kind word, eight source references and the attribute count.
constexpr uint32_t kShaderEntryHead = 44;
}  // namespace

GameDataChunk g_ShaderChunk;

bool Shader_Load(const GameDataChunk& chunk) {
    // The chunk is recorded and the old shaders are cleared before anything is checked, so a
    // failed load does not bring them back.
    g_ShaderChunk = chunk;
    Shader_ClearAll();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = reader.U32();
        if (!reader.ok()) return false;
        // A zero offset is an empty place in the list: no shader is added for it.
        if (offset == 0) continue;
        // The fixed part is eleven words, 11 * 4 = 44 bytes.
        if (!g_GameData.Contains(offset, kShaderEntryHead)) {
            GameData_Fail("SHDR: entry %u lies outside the file", i);
            return false;
        }
        // The entry runs to the end of the file at most; the cursor refuses anything beyond.
        GameDataReader entry(g_GameData, offset, g_GameData.Length() - offset, "SHDR entry");
        const char* name = entry.String();
        uint32_t kindWord = entry.U32();
        const char* sources[8];
        for (const char*& source : sources) source = entry.String();
        uint32_t attributeCount = entry.Count(4);
        // The attribute count is charged before it sizes the vector: three attributes cost 44 + 12
        // = 56. The 64-bit factor keeps a large count from wrapping.
        if (!entry.ok() || !g_GameData.Charge(kShaderEntryHead + 4ull * attributeCount, "SHDR")) return false;
        std::vector<const char*> attributes(attributeCount);
        for (const char*& attribute : attributes) attribute = entry.String();
        const uint8_t* blobs[4] = {};
        int32_t blobSizes[4] = {};
        const uint8_t* extra[2] = {};
        // The top bit tells whether a version word and binary data follow; the other 31 bits are
        // the kind. 0x80000001 is kind 1 with such data.
        if ((kindWord & 0x80000000u) != 0) {
            uint32_t version = entry.U32();
            if (version > 0) {
                uint32_t blobOffsets[4];
                for (int b = 0; b < 4; ++b) {
                    blobOffsets[b] = entry.U32();
                    blobSizes[b] = entry.S32();
                }
                uint32_t extraOffsets[2] = {};
                // Version 1 ends after the four blobs. Later ones add three words, of which the
                // middle one is read only to step over it.
                if (version != 1) {
                    extraOffsets[0] = entry.U32();
                    entry.U32();
                    extraOffsets[1] = entry.U32();
                }
                if (!entry.ok()) return false;
                for (int b = 0; b < 4; ++b) {
                    // A blob is kept as a reference; its size must fit the file behind it.
                    uint32_t size = blobSizes[b] > 0 ? static_cast<uint32_t>(blobSizes[b]) : 0;
                    blobs[b] = g_GameData.Resolve(blobOffsets[b], size, "SHDR blob");
                    // Null is an error only for a nonzero offset; zero means that the blob is
                    // absent.
                    if (blobOffsets[b] != 0 && blobs[b] == nullptr) return false;
                }
                for (int e = 0; e < 2; ++e) {
                    extra[e] = g_GameData.Resolve(extraOffsets[e], 0, "SHDR reference");
                    if (extraOffsets[e] != 0 && extra[e] == nullptr) return false;
                }
            }
        }
        // Also catches a failed read among the attribute names, before the shader is registered.
        if (!entry.ok()) return false;
        Shader* shader = AddShader(name, static_cast<int32_t>(kindWord & 0x7FFFFFFFu), sources, blobs,
                                   blobSizes, extra, static_cast<int32_t>(attributeCount), attributes.data());
        // This is the overload that takes a shader, not a recursive call. An error text it has
        // already set is kept.
        if (!Shader_Load(shader) && shader->error == nullptr) {
            dbg_csol->Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                             name != nullptr ? name : "");
            shader->error = ZVStrDup("Invalid shader");
        }
    }
    return true;
}
