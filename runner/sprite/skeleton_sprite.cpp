// Skeletal sprite data: loading the skeleton and atlas (from the game data or from files), the
// page textures the runtime asks for, and drawing posed skeletons into the vertex batch.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_sequences.h"
#include "runner/gamedata/skeleton_text_key.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/image_decode.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_pages.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/image_files.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

// Turns skeleton JSON and atlas text into runtime data, then poses that data to draw it or to test
// points against it. While an atlas is parsed, the runtime calls back into the page texture hook,
// which takes its image from a global queue if one is filled and from disk otherwise, and leaves
// the texture id in the page. Drawing and queries pose a CSkeletonInstance, either the one a game
// instance already has or a temporary one, and walk its slots in draw order. The queue, the
// scratch vertices and the cached shader uniform are shared by all sprites, so one parse or one
// attachment must be finished before the next starts.
SkeletonHooks g_SkeletonHooks;
SkeletonSpriteState g_SkeletonSprite;

namespace {

// The embedded page images a constructor queues for the atlas parse (0 entries: from files).
struct SpineTextureQueue {
    struct Entry {
        // Points into the buffer given to the constructor and is not owned, so an entry is only
        // good while that constructor runs.
        const uint8_t* data;
        uint32_t size, width, height;
    };
    Entry* entries = nullptr;
    uint32_t capacity = 0;
    uint32_t count = 0;
    // Index of the image the next atlas page will take; constructors set it back to 0 before each
    // parse.
    uint32_t current = 0;

    // Grows the array and never shrinks it, so later sprites reuse the memory. It does not touch
    // count, which the constructors set once the entries are filled.
    void Reserve(uint32_t n) {
        if (n <= capacity) return;
        entries = static_cast<Entry*>(
            MemoryManager::ReAlloc(entries, sizeof(Entry) * n, __FILE__, __LINE__, false));
        capacity = n;
    }
};
SpineTextureQueue g_spineTextures;
struct SkeletonSpriteFileState {
    // True only while a sprite's destructor disposes of its atlas; the dispose hook frees page
    // textures in that window alone.
    bool freeingSpineSprite = false;
    // The tint-black uniform of the active user shader.
    Shader* spineCurrUserShader = nullptr;
    // Handle looked up when the active shader changes; -1 means the shader has no such uniform and
    // the upload is skipped.
    int32_t spineTintBlackUniform = -1;
    // The last value uploaded, kept so that an unchanged tint does not force a flush.
    float spineTintBlackCol[4] = {0, 0, 0, 0};
    // Scratch for the world positions of one attachment; only grows, to powers of two (in vertices).
    float* spineTransVerts = nullptr;
    // Capacity in vertices, not floats: the buffer holds two floats for each.
    uint32_t numSpineTransVerts = 0;
};
SkeletonSpriteFileState g_skeletonSpriteFile;

// Returns the shared scratch buffer with room for n x,y pairs. Growing frees the old block and
// allocates a new one, so earlier contents are lost and pointers from an earlier call may dangle.
// A request for 5 vertices from an empty buffer rounds up to 8, which is 16 floats.
float* GetSpineTransVerts(uint32_t n) {
    if (n > g_skeletonSpriteFile.numSpineTransVerts) {
        uint32_t capacity = 1;
        while (capacity < n) capacity <<= 1;
        MemoryManager::Free(g_skeletonSpriteFile.spineTransVerts);
        g_skeletonSpriteFile.spineTransVerts =
            static_cast<float*>(MemoryManager::Alloc(sizeof(float) * 2 * capacity, __FILE__, __LINE__, true));
        g_skeletonSpriteFile.numSpineTransVerts = capacity;
    }
    return g_skeletonSpriteFile.spineTransVerts;
}

// Two triangles that share the diagonal between corners 0 and 2 of a region's quad.
constexpr unsigned short kRegionIndices[6] = {0, 1, 2, 2, 3, 0};
constexpr const char kTintBlackUniform[] = "kf_SpineTintBlackColour";

// Follows region to page to texture id. The id was stored in the page's rendererObject pointer by
// the create hook, so it is cast back to an integer and not dereferenced. Returns null for a
// missing region, page or texture, which callers take as nothing to draw.
Texture* PageTexture(const spAtlasRegion* region) {
    if (region == nullptr || region->page == nullptr) return nullptr;
    auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(region->page->rendererObject));
    RTexture* page = GR_Texture_Get(id, false, false, false, true);
    return page != nullptr ? page->texture : nullptr;
}

// Multiplies attachment, slot and draw colour per channel and packs them with red in the lowest
// byte and alpha in the highest. Conversion truncates: a product of 0.5 gives 127.5 and is stored
// as 127.
uint32_t ColourWord(const spColor& attachment, const spColor& slot, float r, float g, float b, float alpha) {
    auto byte = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v * 255.0f)) & 0xFF; };
    return byte(attachment.r * slot.r * r) | byte(attachment.g * slot.g * g) << 8 |
           byte(attachment.b * slot.b * b) << 16 |
           static_cast<uint32_t>(static_cast<int32_t>(attachment.a * slot.a * alpha * 255.0f)) << 24;
}

// Expands indexed triangles into a plain triangle list, because the batch takes no index buffer
// here. A region quad with 4 corners and 6 indices therefore writes 6 vertices, two of the corners
// twice. The input arrays are copied at once, so scratch memory can be reused as soon as this
// returns.
void EmitTriangles(Texture* texture, const float* verts, const float* uvs, const unsigned short* indices,
                   int32_t indexCount, uint32_t colour) {
    auto* out = static_cast<Vertex24*>(Graphics::AllocVerts(
        ePrimType_TriangleList, texture, static_cast<int32_t>(sizeof(Vertex24)), indexCount));
    // Without room in the batch the triangles are dropped silently.
    if (out == nullptr) return;
    float z = g_Transform3D.depth;
    for (int32_t k = 0; k < indexCount; ++k) {
        unsigned short i = indices[k];
        out[k] = {verts[2 * i], verts[2 * i + 1], z, colour, uvs[2 * i], uvs[2 * i + 1]};
    }
}

// c(a, b, p): which side of the edge a → b the point lies on.
float Cross(const float* a, const float* b, float px, float py) {
    // For a = (0,0), b = (10,0) and p = (5,3) this is 10 * 3 - 0 * 5 = 30, so for an edge running
    // right the positive side is the one with larger y. A point exactly on the line gives 0, which
    // the strict comparisons of the callers count as outside.
    return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
}

// Appends text to a script list, with null stored as an empty string. The local value holds a
// string and so has to be released after the add, unlike the plain number in AddNumber.
void AddString(CDS_List* list, const char* text) {
    RValue value{};
    value.kind = VALUE_UNDEFINED;
    ZVSetString(&value, text != nullptr ? text : "");
    list->Add(&value);
    FREE_RValue(&value);
}

void AddNumber(CDS_List* list, double number) {
    RValue value{};
    value.kind = VALUE_NUMBER;
    value.val = number;
    list->Add(&value);
}

// Splits "<folder><name>.<extension>" at the last separator and the last dot after it.
void SplitPath(const char* path, std::string& folder, std::string& name) {
    // The folder keeps its trailing separator so that it can be joined directly to the name.
    // "art/hero.v2.json" gives "art/" and "hero.v2".
    std::string text = path;
    size_t separator = text.find_last_of("/\\");
    size_t start = separator == std::string::npos ? 0 : separator + 1;
    folder = text.substr(0, start);
    size_t dot = text.find_last_of('.');
    // A dot that lies before the start of the name belongs to a folder: "art.v2/hero" has no
    // extension and yields "hero" whole.
    name = text.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Host hooks of the runtime

extern "C" void _spAtlasPage_createTexture(spAtlasPage* page, const char* path) {
    // A filled queue means a constructor is parsing embedded data, so the path is ignored and
    // pages take the queued images in order. With 2 images and 3 pages the pages get images 0, 1
    // and 1.
    if (g_spineTextures.count > 0) {
        const SpineTextureQueue::Entry& entry = g_spineTextures.entries[g_spineTextures.current];
        // The runtime divides region coordinates by the page size to get UVs, so the size of the
        // real image has to replace the one read from the atlas text.
        page->width = static_cast<int>(entry.width);
        page->height = static_cast<int>(entry.height);
        int32_t id = GR_Texture_Create_And_Fill(0, 0, entry.data, entry.size);
        // The id is stored in the pointer field itself; nothing is allocated for it.
        page->rendererObject = reinterpret_cast<void*>(static_cast<intptr_t>(id));
        // Surplus pages reuse the last queued image.
        if (g_spineTextures.current + 1 < g_spineTextures.count) ++g_spineTextures.current;
        return;
    }
    int64_t length = 0;
    uint8_t* file = ReadImageFile(path, &length);
    // When the file can't be read, the page is left as the parser set it up and the atlas parse
    // carries on.
    if (file == nullptr) return;
    int32_t width = 0, height = 0;
    uint8_t* pixels = ReadPNGFile(file, static_cast<int32_t>(length), &width, &height, false);
    if (pixels != nullptr) {
        page->width = width;
        page->height = height;
        // The decoded image is handed over as width * height pixels of 4 bytes each.
        int32_t id =
            GR_Texture_Create_And_Fill(width, height, pixels, static_cast<uint32_t>(width * height * 4));
        page->rendererObject = reinterpret_cast<void*>(static_cast<intptr_t>(id));
        // The pixels belong to the decoder and may only be released after the upload above; the
        // file bytes are a separate allocation, freed below in either case.
        FreePNGFile();
    }
    MemoryManager::Free(file);
}

// Called by the runtime for each page of an atlas being disposed of. The texture is freed only
// from within the sprite destructor, and an id of 0 means the page never got one.
extern "C" void _spAtlasPage_disposeTexture(spAtlasPage* page) {
    auto id = static_cast<int32_t>(reinterpret_cast<intptr_t>(page->rendererObject));
    if (id != 0 && g_skeletonSpriteFile.freeingSpineSprite) GR_Texture_Free(id);
}

// The runtime declares this function and leaves it to the host, so it has to exist for linking; it
// passes straight on to the runtime's own file reader.
extern "C" char* _spUtil_readFile(const char* path, int* length) {
    return _spReadFile(path, length);
}

// ---------------------------------------------------------------------------------------------
// Construction

void CSkeletonSprite::SimpleDecode(uint8_t* bytes, uint32_t length) {
    // Works in place: the caller's buffer is changed and afterwards holds the text that Parse
    // reads.
    SkeletonTextKeyPass(bytes, length);
}

// The atlas has to come first, because the JSON reader looks up the regions of its attachments in
// it. Creating the atlas also runs the page texture hook, so the image queue must be set up before
// this call. If reading the JSON fails, m_skeletonData is null and the reason is left in m_json
// for ErrorText.
void CSkeletonSprite::Parse(const char* json, uint32_t jsonLength, const char* atlas, uint32_t atlasLength,
                            const char* folder) {
    m_atlas = spAtlas_create(atlas, static_cast<int>(atlasLength), folder, nullptr);
    m_json = spSkeletonJson_create(m_atlas);
    if (m_json != nullptr)
        m_skeletonData = spSkeletonJson_readSkeletonData(m_json, json, static_cast<int>(jsonLength));
}

// Expects the JSON, the atlas text and a single image back to back in data. For lengths 1000 and
// 200 the atlas starts at byte 1000 and the image at byte 1200.
CSkeletonSprite::CSkeletonSprite(uint8_t* data, uint32_t jsonLength, uint32_t atlasLength,
                                 uint32_t textureLength, uint32_t textureWidth, uint32_t textureHeight) {
    g_spineTextures.Reserve(1);
    g_spineTextures.entries[0] = {data + jsonLength + atlasLength, textureLength, textureWidth,
                                  textureHeight};
    g_spineTextures.count = 1;
    g_spineTextures.current = 0;
    // Each text is passed over separately, from its own start and exactly once, before parsing.
    // The image after them is left as it is.
    SimpleDecode(data, jsonLength);
    SimpleDecode(data + jsonLength, atlasLength);
    Parse(reinterpret_cast<const char*>(data), jsonLength, reinterpret_cast<const char*>(data + jsonLength),
          atlasLength, "");
    // Empties the queue because its entries point into the caller's data; a later load from files
    // would otherwise pick them up in the texture hook.
    g_spineTextures.count = 0;
}

// Like the single-image constructor, but the texts are followed by a run of records, each with
// width, height and byte length as 32-bit values and then the image bytes.
CSkeletonSprite::CSkeletonSprite(uint8_t* data, uint32_t jsonLength, uint32_t atlasLength,
                                 uint32_t textures) {
    // The caller checked that the records lie within the data.
    g_spineTextures.Reserve(textures);
    const uint8_t* at = data + jsonLength + atlasLength;
    for (uint32_t i = 0; i < textures; ++i) {
        uint32_t head[3];
        // Copied out because a record can start at any byte offset, where reading integers
        // directly could be misaligned.
        memcpy(head, at, sizeof(head));
        g_spineTextures.entries[i] = {at + 12, head[2], head[0], head[1]};
        // Steps over the 12-byte head and the image, so a 100-byte image puts the next record 112
        // bytes on. The sum is made in 64 bits so that a length near the 32-bit limit can't wrap.
        at += 12 + static_cast<uint64_t>(head[2]);
    }
    g_spineTextures.count = textures;
    g_spineTextures.current = 0;
    SimpleDecode(data, jsonLength);
    SimpleDecode(data + jsonLength, atlasLength);
    Parse(reinterpret_cast<const char*>(data), jsonLength, reinterpret_cast<const char*>(data + jsonLength),
          atlasLength, "");
    g_spineTextures.count = 0;
}

CSkeletonSprite::CSkeletonSprite(const char* path) {
    std::string folder, name;
    SplitPath(path, folder, name);
    // An empty queue makes the texture hook read page images from disk.
    g_spineTextures.count = 0;
    LoadFromFile(name.c_str(), folder.c_str());
}

// Reads "<folder><name>.json" and "<folder><name>.atlas", so folder must end in a separator or be
// empty. Returns false if either file is missing or the JSON can't be parsed. Page images are
// looked for in the same folder while the atlas is created.
bool CSkeletonSprite::LoadFromFile(const char* name, const char* folder) {
    std::string base = std::string(folder) + name;
    int64_t jsonLength = 0, atlasLength = 0;
    uint8_t* json = ReadImageFile((base + ".json").c_str(), &jsonLength);
    if (json == nullptr) return false;
    uint8_t* atlas = ReadImageFile((base + ".atlas").c_str(), &atlasLength);
    if (atlas == nullptr) {
        MemoryManager::Free(json);
        return false;
    }
    m_atlas =
        spAtlas_create(reinterpret_cast<const char*>(atlas), static_cast<int>(atlasLength), folder, nullptr);
    if (m_atlas != nullptr && m_atlas->regions != nullptr && m_atlas->pages != nullptr) {
        const spAtlasRegion* region = m_atlas->regions;
        rel_csol->Output("First region name: %s, x: %d, y: %d\n", region->name, region->x, region->y);
        const spAtlasPage* page = m_atlas->pages;
        rel_csol->Output("First page name: %s, size: %d, %d\n", page->name, page->width, page->height);
    }
    m_json = spSkeletonJson_create(m_atlas);
    if (m_json != nullptr) {
        m_skeletonData = spSkeletonJson_readSkeletonData(m_json, reinterpret_cast<const char*>(json),
                                                         static_cast<int>(jsonLength));
    }
    if (m_skeletonData != nullptr) {
        rel_csol->Output("Default skin name: %s\n",
                         m_skeletonData->defaultSkin != nullptr ? m_skeletonData->defaultSkin->name : "");
    } else {
        rel_csol->Output("Error: %s\n", ErrorText());
    }
    // Both buffers are only input to the parsers, which keep their own copies of what they need,
    // so they are released whether or not the load succeeded.
    MemoryManager::Free(json);
    MemoryManager::Free(atlas);
    return m_skeletonData != nullptr;
}

// The atlas goes last because attachments in the skeleton data refer to its regions. The flag is
// raised just around that call, so that the dispose hook frees the page textures.
CSkeletonSprite::~CSkeletonSprite() {
    if (m_skeletonData != nullptr) spSkeletonData_dispose(m_skeletonData);
    if (m_json != nullptr) spSkeletonJson_dispose(m_json);
    if (m_clipper != nullptr) spSkeletonClipping_dispose(m_clipper);
    g_skeletonSpriteFile.freeingSpineSprite = true;
    if (m_atlas != nullptr) spAtlas_dispose(m_atlas);
    g_skeletonSpriteFile.freeingSpineSprite = false;
}

// Returns the parser's message if it left one and a fixed text otherwise. The parser's message
// belongs to m_json, so it must not be kept beyond the life of the sprite.
const char* CSkeletonSprite::ErrorText() const {
    return m_json != nullptr && m_json->error != nullptr ? m_json->error : kSkeletonRuntimeMissing;
}

// ---------------------------------------------------------------------------------------------
// Drawing

CSkeletonInstance* CSkeletonSprite::MakeState(const char* animation, const char* skin) {
    // Builds a temporary instance with a looping animation and a skin selected; the caller deletes
    // it. Null means there is no skeleton data to pose.
    if (m_skeletonData == nullptr) return nullptr;
    auto* state = new CSkeletonInstance(this);
    state->SelectAnimation(animation, true, nullptr);
    state->SelectSkin(skin);
    return state;
}

void CSkeletonSprite::Draw(float frame, float x, float y, float xscale, float yscale, float angle,
                           uint32_t colour, float alpha) {
    // If the instance being drawn has its own skeleton state, that one is posed and drawn, keeping
    // its animation and skin. Otherwise the long overload poses a temporary state with defaults.
    CSkeletonInstance* state = ms_drawInstance != nullptr && g_SkeletonHooks.skeletonOf != nullptr
                                   ? g_SkeletonHooks.skeletonOf(ms_drawInstance)
                                   : nullptr;
    if (state == nullptr) {
        Draw(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr);
        return;
    }
    // This is a global switch of the runtime that affects world transforms, so it is set before
    // posing.
    spBone_setYDown(1);
    if (state->m_skeleton == nullptr) return;
    state->SetAnimationTransform(frame, x, y, xscale, yscale, angle, ms_drawInstance, nullptr);
    DrawSkeleton(state->m_skeleton, colour, alpha);
    if (state->m_drawCollision) DrawCollisionBounds(state->m_bounds);
}

// Null animation or skin asks for the default. With an instance that has skeleton state, that
// state is changed and keeps the new selection; without one, a temporary is built and deleted at
// the end.
void CSkeletonSprite::Draw(const char* animation, const char* skin, float frame, float x, float y,
                           float xscale, float yscale, float angle, uint32_t colour, float alpha,
                           ZVObjectBase* instance) {
    spBone_setYDown(1);
    CSkeletonInstance* own = instance != nullptr && g_SkeletonHooks.skeletonOf != nullptr
                                 ? g_SkeletonHooks.skeletonOf(instance)
                                 : nullptr;
    CSkeletonInstance* state = own;
    if (state == nullptr) {
        if (m_skeletonData == nullptr) return;
        state = new CSkeletonInstance(this);
    }
    spAnimation* previous = state->m_currentAnimation;
    if (animation != nullptr) {
        // Selecting the animation that track 0 already plays is skipped, so repeated draws with
        // the same name don't select it again.
        if (strcmp(animation, state->GetAnimation(0)) != 0)
            state->SelectAnimationExt(animation, 0, true, nullptr);
    } else {
        state->SelectAnimationExt(nullptr, 0, true, nullptr);
    }
    if (skin == nullptr || strcmp(skin, state->GetSkin()) != 0) state->SelectSkin(skin);
    // Marks a persistent state as changed only when the selection really switched animations.
    if (state->m_currentAnimation != previous) state->m_dirty = true;
    state->SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (state->m_skeleton != nullptr) DrawSkeleton(state->m_skeleton, colour, alpha);
    // Only a temporary made here is deleted; an instance's own state belongs to that instance.
    if (state != own) delete state;
}

// Differs from Draw in that the pose is chosen by a time instead of a frame, and in that it works
// on a fresh state, never on an instance's own.
void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x, float y,
                               float xscale, float yscale, float angle, uint32_t colour, float alpha) {
    spBone_setYDown(1);
    CSkeletonInstance* state = MakeState(animation, skin);
    if (state == nullptr) return;
    state->SetAnimationTransformTime(time, x, y, xscale, yscale, angle);
    if (state->m_skeleton != nullptr) DrawSkeleton(state->m_skeleton, colour, alpha);
    delete state;
}

// Draws another animation or skin with the attachments that source currently shows. All changes go
// to a local copy, so source keeps its own pose.
void CSkeletonSprite::DrawFrame(CSkeletonInstance* source, const char* animation, const char* skin,
                                float frame, float x, float y, float xscale, float yscale, float angle,
                                uint32_t colour, float alpha) {
    if (source == nullptr) return;
    spBone_setYDown(1);
    CSkeletonInstance copy(source);
    copy.SelectAnimation(animation, true, nullptr);
    copy.SelectSkin(skin);
    copy.SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
    if (copy.m_skeleton == nullptr || source->m_skeleton == nullptr) return;
    // Runs after posing, because applying the animation can set attachments and would undo the
    // ones carried over. Slots that are empty in source are passed over, so the copy keeps
    // whatever its own pose put there.
    for (int i = 0; i < source->m_skeleton->slotsCount && i < copy.m_skeleton->slotsCount; ++i) {
        const spSlot* slot = source->m_skeleton->slots[i];
        if (slot->attachment != nullptr) copy.SetAttachment(slot->data->name, slot->attachment->name, false);
    }
    DrawSkeleton(copy.m_skeleton, colour, alpha);
}

// Poses a temporary state just to get its bounds, then draws those as outlines without the
// skeleton itself.
void CSkeletonSprite::DrawCollision(const char* animation, float frame, float x, float y, float xscale,
                                    float yscale, float angle, uint32_t, CSprite* sprite) {
    spBone_setYDown(1);
    CSkeletonInstance* state = MakeState(animation, nullptr);
    if (state == nullptr) return;
    state->SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, sprite);
    DrawCollisionBounds(state->m_bounds);
    delete state;
}

// Premultiplied pages already hold colour times alpha, so their source factor is one instead of
// source alpha. Multiply, screen and the fallback give the same factors for either kind of page.
void CSkeletonSprite::ConvertSpineBlend(int mode, bool premultiplied, uint32_t& source,
                                        uint32_t& destination) {
    // Blend factors: 2 one, 4 one minus source colour, 5 source alpha, 6 one minus source alpha,
    // 9 destination colour.
    switch (mode) {
        case SP_BLEND_MODE_NORMAL:
            source = premultiplied ? 2 : 5, destination = 6;
            return;
        case SP_BLEND_MODE_ADDITIVE:
            source = premultiplied ? 2 : 5, destination = 2;
            return;
        case SP_BLEND_MODE_MULTIPLY:
            source = 9, destination = 6;
            return;
        case SP_BLEND_MODE_SCREEN:
            source = 2, destination = 4;
            return;
        default:
            source = 5, destination = 6;
            return;
    }
}

// Emits the visible attachments of an already posed skeleton from back to front, into the batch.
// Blend states change only in per-slot mode and are put back at the end. Clipping attachments draw
// nothing but cut the slots after them until their end slot is reached.
void CSkeletonSprite::DrawSkeleton(spSkeleton* skeleton, uint32_t colour, float alpha) {
    if (skeleton == nullptr) return;
    constexpr eRenderState kBlendStates[4] = {eRS_SrcBlend, eRS_DestBlend, eRS_SrcBlendAlpha,
                                              eRS_DestBlendAlpha};
    uint32_t saved[4] = {};
    bool perSlot = g_SkeletonSprite.spinePerSlotBlendmodes;
    if (perSlot) {
        for (int i = 0; i < 4; ++i) saved[i] = g_States.GetRenderState(kBlendStates[i]);
    }
    const spColor noDark = {0, 0, 0, 0};
    bool shaderChanged = false;
    // The uniform handle belongs to one shader, so it is looked up again when the active shader
    // changes. The flag also forces a first upload, since the cached colour says nothing about
    // what the new shader holds.
    if (g_ShaderResources.active != g_skeletonSpriteFile.spineCurrUserShader) {
        g_skeletonSpriteFile.spineCurrUserShader = g_ShaderResources.active;
        shaderChanged = true;
        if (g_skeletonSpriteFile.spineCurrUserShader != nullptr)
            g_skeletonSpriteFile.spineTintBlackUniform =
                Shader_Get_Uniform_Handle(g_skeletonSpriteFile.spineCurrUserShader, kTintBlackUniform);
    }
    // Red is the low byte: 0xFF8040 gives r = 64/255, g = 128/255 and b = 1. The top byte is
    // ignored, as opacity comes from the alpha argument.
    float r = static_cast<float>(colour & 0xFF) / 255.0f;
    float g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    float b = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;

    for (int s = 0; s < skeleton->slotsCount; ++s) {
        spSlot* slot = skeleton->drawOrder[s];
        spAttachment* attachment = slot->attachment;
        if (attachment == nullptr) continue;
        if (perSlot) {
            uint32_t source = 0, destination = 0;
            ConvertSpineBlend(slot->data->blendMode, m_premultiplied, source, destination);
            g_States.SetRenderState(eRS_SrcBlend, source);
            g_States.SetRenderState(eRS_SrcBlendAlpha, source);
            g_States.SetRenderState(eRS_DestBlend, destination);
            g_States.SetRenderState(eRS_DestBlendAlpha, destination);
        }
        spColor attachmentColour = {1, 1, 1, 1};
        if (attachment->type == SP_ATTACHMENT_REGION) {
            attachmentColour = reinterpret_cast<spRegionAttachment*>(attachment)->color;
        } else if (attachment->type == SP_ATTACHMENT_MESH) {
            attachmentColour = reinterpret_cast<spMeshAttachment*>(attachment)->color;
        }
        // The skeleton's tint is folded in here, so both it and the slot's tint reach the vertex
        // colour.
        spColor slotColour = {slot->color.r * skeleton->color.r, slot->color.g * skeleton->color.g,
                              slot->color.b * skeleton->color.b, slot->color.a * skeleton->color.a};
        if (g_skeletonSpriteFile.spineCurrUserShader != nullptr &&
            g_skeletonSpriteFile.spineTintBlackUniform != -1) {
            // Slots without a dark colour send black, so that the dark tint of the slot before
            // does not carry over to them.
            const spColor& dark = slot->darkColor != nullptr ? *slot->darkColor : noDark;
            float value[4] = {dark.r * r, dark.g * g, dark.b * b, alpha};
            if (shaderChanged || memcmp(value, g_skeletonSpriteFile.spineTintBlackCol, sizeof(value)) != 0) {
                // Vertices already batched belong to the old uniform value and must be drawn
                // before it changes. Comparing with the last upload keeps runs of slots with equal
                // tint in one batch.
                Graphics::Flush();
                memcpy(g_skeletonSpriteFile.spineTintBlackCol, value, sizeof(value));
                Shader_Set_Uniform_FA(g_skeletonSpriteFile.spineTintBlackUniform, 4, value);
                shaderChanged = false;
            }
        }
        float* verts = nullptr;
        const float* uvs = nullptr;
        const unsigned short* indices = nullptr;
        int32_t vertexCount = 0, indexCount = 0;
        Texture* texture = nullptr;
        switch (attachment->type) {
            case SP_ATTACHMENT_CLIPPING:
                // Created on first use, so sprites without clipping attachments never have one.
                if (m_clipper == nullptr) m_clipper = spSkeletonClipping_create();
                spSkeletonClipping_clipStart(m_clipper, slot,
                                             reinterpret_cast<spClippingAttachment*>(attachment));
                // Skips the clip end at the bottom of the loop, since the clip has only just
                // begun.
                continue;
            case SP_ATTACHMENT_REGION: {
                auto* region = reinterpret_cast<spRegionAttachment*>(attachment);
                verts = GetSpineTransVerts(4);
                // Offset 0 and stride 2 write the four corners as tightly packed x,y pairs.
                spRegionAttachment_computeWorldVertices(region, slot->bone, verts, 0, 2);
                vertexCount = 4;
                uvs = region->uvs;
                indices = kRegionIndices;
                indexCount = 6;
                texture = PageTexture(static_cast<const spAtlasRegion*>(region->rendererObject));
                break;
            }
            case SP_ATTACHMENT_MESH: {
                auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment);
                int length = mesh->super.worldVerticesLength;
                verts = GetSpineTransVerts(static_cast<uint32_t>(length));
                spVertexAttachment_computeWorldVertices(&mesh->super, slot, 0, length, verts, 0, 2);
                vertexCount = length;
                uvs = mesh->uvs;
                indices = mesh->triangles;
                indexCount = mesh->trianglesCount;
                texture = PageTexture(static_cast<const spAtlasRegion*>(mesh->rendererObject));
                break;
            }
            // Other attachment types leave the counts at 0 and emit nothing, but still reach the
            // clip end below, as they may sit in the clip's end slot.
            default:
                break;
        }
        // Cutting can add vertices and triangles, so vertices, UVs, indices and counts must all be
        // swapped together. The results live in the clipper's own arrays and are overwritten by
        // the next clipped attachment, which is fine because they are emitted straight away.
        if (m_clipper != nullptr && spSkeletonClipping_isClipping(m_clipper) && vertexCount > 0) {
            spSkeletonClipping_clipTriangles(m_clipper, verts, vertexCount * 2,
                                             const_cast<unsigned short*>(indices), indexCount,
                                             const_cast<float*>(uvs), 2);
            verts = m_clipper->clippedVertices->items;
            vertexCount = m_clipper->clippedVertices->size / 2;
            uvs = m_clipper->clippedUVs->items;
            indices = m_clipper->clippedTriangles->items;
            indexCount = m_clipper->clippedTriangles->size;
        }
        // An attachment clipped away completely arrives here with no triangles and is left out.
        if (vertexCount > 0 && texture != nullptr && indexCount > 0) {
            EmitTriangles(texture, verts, uvs, indices, indexCount,
                          ColourWord(attachmentColour, slotColour, r, g, b, alpha));
        }
        // Ends the clip only if this slot is the one named as its end. It comes after the drawing,
        // so the end slot itself is still clipped.
        if (m_clipper != nullptr) spSkeletonClipping_clipEnd(m_clipper, slot);
    }
    // Drops a clip whose end slot never came up. The clipper is kept between calls, so the clip
    // would otherwise cut the next skeleton drawn with this sprite.
    if (m_clipper != nullptr) spSkeletonClipping_clipEnd2(m_clipper);
    if (perSlot) {
        for (int i = 0; i < 4; ++i) g_States.SetRenderState(kBlendStates[i], saved[i]);
    }
}

// Draws one region with the given packed colour as it is, without slot or attachment tint, blend
// changes or clipping.
void CSkeletonSprite::DrawRegion(spSlot* slot, uint32_t colour) {
    if (slot == nullptr || slot->attachment == nullptr || slot->attachment->type != SP_ATTACHMENT_REGION)
        return;
    auto* region = reinterpret_cast<spRegionAttachment*>(slot->attachment);
    float* verts = GetSpineTransVerts(4);
    spRegionAttachment_computeWorldVertices(region, slot->bone, verts, 0, 2);
    Texture* texture = PageTexture(static_cast<const spAtlasRegion*>(region->rendererObject));
    if (texture != nullptr) EmitTriangles(texture, verts, region->uvs, kRegionIndices, 6, colour);
}

// The mesh counterpart of DrawRegion. It uses a buffer of its own in place of the shared scratch
// and frees it once the vertices are in the batch.
void CSkeletonSprite::DrawMesh(spSlot* slot, uint32_t colour) {
    if (slot == nullptr || slot->attachment == nullptr || slot->attachment->type != SP_ATTACHMENT_MESH)
        return;
    auto* mesh = reinterpret_cast<spMeshAttachment*>(slot->attachment);
    int length = mesh->super.worldVerticesLength;
    // The length counts floats, two per vertex, so a mesh of 10 vertices needs 20. At least one
    // float is requested so that an empty mesh doesn't ask for a zero-sized block.
    auto* verts = static_cast<float*>(MemoryManager::Alloc(
        sizeof(float) * static_cast<size_t>(length > 0 ? length : 1), __FILE__, __LINE__, true));
    spVertexAttachment_computeWorldVertices(&mesh->super, slot, 0, length, verts, 0, 2);
    Texture* texture = PageTexture(static_cast<const spAtlasRegion*>(mesh->rendererObject));
    if (texture != nullptr)
        EmitTriangles(texture, verts, mesh->uvs, mesh->triangles, mesh->trianglesCount, colour);
    MemoryManager::Free(verts);
}

// With no user shader the line goes to the host's line hook. With one, it is put into the batch
// with the solid white texture, so that the shader applies and the vertex colour is not altered by
// a texture.
void CSkeletonSprite::DrawCollisionLine(float x1, float y1, float x2, float y2) {
    if (g_ShaderResources.active == nullptr) {
        if (g_SkeletonHooks.drawLine != nullptr) g_SkeletonHooks.drawLine(x1, y1, x2, y2);
        return;
    }
    if (g_DeviceState.solidWhiteTexturePtr == nullptr) return;
    auto* out = static_cast<Vertex24*>(Graphics::AllocVerts(
        ePrimType_LineList, g_DeviceState.solidWhiteTexturePtr, static_cast<int32_t>(sizeof(Vertex24)), 2));
    if (out == nullptr) return;
    float z = g_Transform3D.depth;
    out[0] = {x1, y1, z, g_DrawColour.drawColour, 0.0f, 0.0f};
    out[1] = {x2, y2, z, g_DrawColour.drawColour, 0.0f, 0.0f};
}

// Outlines the box around all bounding polygons first, then each polygon. Null bounds draw
// nothing.
void CSkeletonSprite::DrawCollisionBounds(const spSkeletonBounds* bounds) {
    if (bounds == nullptr) return;
    DrawCollisionLine(bounds->minX, bounds->minY, bounds->minX, bounds->maxY);
    DrawCollisionLine(bounds->minX, bounds->maxY, bounds->maxX, bounds->maxY);
    DrawCollisionLine(bounds->maxX, bounds->maxY, bounds->maxX, bounds->minY);
    DrawCollisionLine(bounds->maxX, bounds->minY, bounds->minX, bounds->minY);
    for (int p = 0; p < bounds->count; ++p) {
        const spPolygon* polygon = bounds->polygons[p];
        if (polygon->count <= 1) continue;
        const float* v = polygon->vertices;
        // The polygon's count is in floats: 8 means 4 points, drawn as three lines in the loop and
        // a fourth that closes the shape. The check above guarantees at least one point, so the
        // closing line's index can't go negative.
        int points = polygon->count / 2;
        for (int k = 0; k + 1 < points; ++k)
            DrawCollisionLine(v[2 * k], v[2 * k + 1], v[2 * k + 2], v[2 * k + 3]);
        DrawCollisionLine(v[2 * (points - 1)], v[2 * (points - 1) + 1], v[0], v[1]);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool CSkeletonSprite::PointInRegion(spSlot* slot, float px, float py) {
    // The caller must have checked that the slot holds a region, as the attachment is cast without
    // a test. The point is inside when it lies strictly on the positive side of all four edges,
    // taken in corner order.
    float c[8];
    spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(slot->attachment),
                                            slot->bone, c, 0, 2);
    return Cross(c, c + 2, px, py) > 0 && Cross(c + 2, c + 4, px, py) > 0 &&
           Cross(c + 4, c + 6, px, py) > 0 && Cross(c + 6, c, px, py) > 0;
}

// Tests the triangles one by one and stops at the first hit. As with PointInRegion, the slot must
// already be known to hold the right kind of attachment, and points exactly on an edge don't
// count.
bool CSkeletonSprite::PointInMesh(spSlot* slot, float px, float py) {
    auto* mesh = reinterpret_cast<spMeshAttachment*>(slot->attachment);
    int length = mesh->super.worldVerticesLength;
    auto* v = static_cast<float*>(MemoryManager::Alloc(
        sizeof(float) * static_cast<size_t>(length > 0 ? length : 1), __FILE__, __LINE__, true));
    spVertexAttachment_computeWorldVertices(&mesh->super, slot, 0, length, v, 0, 2);
    bool inside = false;
    // The count is of indices, three per triangle; the bound also leaves out an incomplete group
    // at the end.
    for (int t = 0; t + 2 < mesh->trianglesCount && !inside; t += 3) {
        const float* a = v + 2 * mesh->triangles[t];
        const float* b = v + 2 * mesh->triangles[t + 1];
        const float* c = v + 2 * mesh->triangles[t + 2];
        inside = Cross(a, b, px, py) > 0 && Cross(b, c, px, py) > 0 && Cross(c, a, px, py) > 0;
    }
    MemoryManager::Free(v);
    return inside;
}

// Unlike the region and mesh tests, this expects the point on the negative side of every edge, and
// one failing edge ends the loop. Fewer than two points can't form an edge and are never hit.
bool CSkeletonSprite::PointInBoundingBox(spSlot* slot, float px, float py) {
    auto* box = reinterpret_cast<spVertexAttachment*>(slot->attachment);
    int length = box->worldVerticesLength;
    int points = length / 2;
    if (points < 2) return false;
    auto* v = static_cast<float*>(
        MemoryManager::Alloc(sizeof(float) * static_cast<size_t>(length), __FILE__, __LINE__, true));
    spVertexAttachment_computeWorldVertices(box, slot, 0, length, v, 0, 2);
    bool inside = true;
    for (int k = 0; k < points && inside; ++k) {
        const float* a = v + 2 * k;
        // The modulo joins the last point back to the first: with 4 points, edge 3 runs from point
        // 3 to point 0.
        const float* b = v + 2 * ((k + 1) % points);
        inside = Cross(a, b, px, py) < 0;
    }
    MemoryManager::Free(v);
    return inside;
}

// Replaces the list's contents with the names of the slots under the point (px, py), with the
// skeleton posed at the given transform. If the instance has its own skeleton state, that state is
// reposed and keeps any animation or skin named here; null names leave its selection alone.
void CSkeletonSprite::GetSlotsAtWorldPos(ZVObjectBase* instance, const char* animation, const char* skin,
                                         float frame, float x, float y, float xscale, float yscale,
                                         float angle, float px, float py, CDS_List* list) {
    if (list == nullptr) return;
    list->Clear();
    spBone_setYDown(1);
    CSkeletonInstance* own = instance != nullptr && g_SkeletonHooks.skeletonOf != nullptr
                                 ? g_SkeletonHooks.skeletonOf(instance)
                                 : nullptr;
    CSkeletonInstance* state = own;
    if (state != nullptr) {
        if (animation != nullptr) state->SelectAnimation(animation, true, nullptr);
        if (skin != nullptr) state->SelectSkin(skin);
    } else {
        state = MakeState(animation, skin);
        if (state == nullptr) return;
    }
    if (state->m_skeleton != nullptr) {
        state->SetAnimationTransform(frame, x, y, xscale, yscale, angle, instance, nullptr);
        spSkeleton* skeleton = state->m_skeleton;
        // Front-most first: walk the draw order backwards.
        for (int s = skeleton->slotsCount - 1; s >= 0; --s) {
            spSlot* slot = skeleton->drawOrder[s];
            if (slot->attachment == nullptr) continue;
            bool hit = false;
            switch (slot->attachment->type) {
                case SP_ATTACHMENT_REGION:
                    hit = PointInRegion(slot, px, py);
                    break;
                case SP_ATTACHMENT_MESH:
                    hit = PointInMesh(slot, px, py);
                    break;
                case SP_ATTACHMENT_BOUNDING_BOX:
                    hit = PointInBoundingBox(slot, px, py);
                    break;
                default:
                    break;
            }
            if (hit) AddString(list, slot->data->name);
        }
    }
    if (state != own) delete state;
}

// Appends to the list without clearing it, unlike GetSlotsAtWorldPos; the other list getters below
// do the same. Without skeleton data the list stays unchanged.
void CSkeletonSprite::GetAnimationList(CDS_List* list) const {
    if (list == nullptr || m_skeletonData == nullptr) return;
    for (int i = 0; i < m_skeletonData->animationsCount; ++i)
        AddString(list, m_skeletonData->animations[i]->name);
}

void CSkeletonSprite::GetSkinList(CDS_List* list) const {
    if (list == nullptr || m_skeletonData == nullptr) return;
    for (int i = 0; i < m_skeletonData->skinsCount; ++i) AddString(list, m_skeletonData->skins[i]->name);
}

void CSkeletonSprite::GetBoneList(CDS_List* list) const {
    if (list == nullptr || m_skeletonData == nullptr) return;
    for (int i = 0; i < m_skeletonData->bonesCount; ++i) AddString(list, m_skeletonData->bones[i]->name);
}

void CSkeletonSprite::GetSlotList(CDS_List* list) const {
    if (list == nullptr || m_skeletonData == nullptr) return;
    for (int i = 0; i < m_skeletonData->slotsCount; ++i) AddString(list, m_skeletonData->slots[i]->name);
}

// Creates one script map per slot and appends its id as a number. These maps are not freed here,
// so whoever receives the list has to destroy them.
void CSkeletonSprite::GetSlotData(CDS_List* list) const {
    if (list == nullptr || m_skeletonData == nullptr) return;
    for (int i = 0; i < m_skeletonData->slotsCount; ++i) {
        const spSlotData* slot = m_skeletonData->slots[i];
        int32_t map = CreateDsMap(3, "name", 0.0, slot->name, "bone", 0.0,
                                  slot->boneData != nullptr ? slot->boneData->name : "", "attachment", 0.0,
                                  slot->attachmentName != nullptr ? slot->attachmentName : "(none)");
        AddNumber(list, map);
    }
}

// Counts by walking the linked list of pages, as the atlas keeps no total; without an atlas the
// result is 0.
int32_t CSkeletonSprite::GetNumAtlasTextures() const {
    int32_t count = 0;
    for (const spAtlasPage* page = m_atlas != nullptr ? m_atlas->pages : nullptr; page != nullptr;
         page = page->next)
        ++count;
    return count;
}

// Returns the id that the create hook stored in page n, or -1 if there are no pages.
int32_t CSkeletonSprite::GetAtlasTextureID(int32_t n) const {
    if (m_atlas == nullptr || m_atlas->pages == nullptr) return -1;
    const spAtlasPage* page = m_atlas->pages;
    for (int32_t i = 0; i < n && page->next != nullptr; ++i) page = page->next;
    // An index past the end falls back to the first page: with 2 pages, n = 5 stops the loop on
    // the second and is then reset. Negative values never enter the loop and also give the first
    // page.
    if (n > 0 && n >= GetNumAtlasTextures()) page = m_atlas->pages;
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(page->rendererObject));
}

// ---------------------------------------------------------------------------------------------
// The sprite drawer's skeletal kind

void CSprite_DrawSkeleton(const CSprite* sprite, float image, float x, float y, float xscale, float yscale,
                          float angle, uint32_t colour, float alpha) {
    // Sprites without skeletal data are ignored. The short Draw overload is used, so the state of
    // the instance being drawn takes part if it has one.
    if (sprite == nullptr || sprite->m_skeleton == nullptr) return;
    sprite->m_skeleton->Draw(image, x, y, xscale, yscale, angle, colour, alpha);
}
