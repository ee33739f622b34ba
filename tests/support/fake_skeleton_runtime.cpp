/*
 * Answers the skeleton runtime's C calls with a small model built in code: one accepted text
 * yields two bones, five slots, two skins and two animations. Atlases, skeletons, states and
 * similar objects are the first member of larger Fake structs, and the functions cast back to
 * reach the rest, so those heads must stay first. An atlas is read, then the data, then a skeleton
 * and an animation state are made. Updating a state moves track times and fires events, applying
 * it sets local bone positions, and updateWorldTransform makes the matrices that vertex, bounds
 * and clipping calls read.
 */
#include "tests/support/fake_skeleton_runtime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runner/gamedata/skeleton_text_key.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/skeleton_runtime.h"

namespace {

// Set by spBone_setYDown and read when a root bone's matrix is computed, so a change shows only
// after the next spSkeleton_updateWorldTransform.
int g_yDown = 0;
std::set<const spAtlas*> g_readAtlases;  // atlases spAtlas_create made (the others are the engine's)
// Radians in one degree: multiply to go to radians, divide to come back to degrees.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// ---------------------------------------------------------------------------------------------
// Atlas

struct FakeAtlas {
    // Must stay the first member, since spAtlas_dispose and the JSON reader cast an spAtlas
    // pointer straight back to FakeAtlas. The vectors own the pages and regions, while the `next`
    // links and the list heads in `super` only point at them.
    spAtlas super{};
    std::vector<std::unique_ptr<spAtlasPage>> pages;
    std::vector<std::unique_ptr<spAtlasRegion>> regions;
    std::vector<std::unique_ptr<std::string>> names;

    // Returns a pointer that lasts as long as the atlas. Each string has its own heap block
    // because a short string held directly in the vector would move, and its characters with it,
    // when the vector grows.
    const char* Keep(const std::string& text) {
        names.push_back(std::make_unique<std::string>(text));
        return names.back()->c_str();
    }
    spAtlasRegion* Find(const char* name) const {
        for (const auto& region : regions) {
            if (strcmp(region->name, name) == 0) return region.get();
        }
        return nullptr;
    }
};

// ---------------------------------------------------------------------------------------------
// Skeleton data

struct TranslateTimeline {
    // The head comes first so that the timeline can sit in an animation's spTimeline list and be
    // cast back once its type has been checked.
    spTimeline super{SP_TIMELINE_TRANSLATE};
    int bone;
    float dx, dy;  // per second
};

using FakeRegion = spRegionAttachment;

// A mesh, bounding box or clipping polygon of four vertices hung on one bone: the head in use is
// `mesh` (mesh, bounding box) or `clip`.
struct FakeVertexAttachment {
    // SetPolygon fills the heads of both `mesh` and `clip`, and OwnerOf finds the way back from
    // either one. The eight floats of `local` are four x, y pairs in the space of the slot's bone.
    spMeshAttachment mesh;
    spClippingAttachment clip;
    float local[8];
    float uvs[8];
    unsigned short triangles[6];
};

// Steps back from an attachment's head to the struct around it. The type decides which member the
// pointer refers to, so it must be set before this is called, and the attachment must really live
// in a FakeVertexAttachment.
const FakeVertexAttachment* OwnerOf(const spVertexAttachment* attachment) {
    size_t offset = attachment->super.type == SP_ATTACHMENT_CLIPPING ? offsetof(FakeVertexAttachment, clip)
                                                                     : offsetof(FakeVertexAttachment, mesh);
    return reinterpret_cast<const FakeVertexAttachment*>(reinterpret_cast<const char*>(attachment) - offset);
}

// Entries map a slot index and an attachment name to an attachment the skin does not own. `name`
// is filled only for skins made by spSkin_create; the two skins in FakeData point `super.name` at
// literals instead.
struct FakeSkin {
    spSkin super{};
    std::string name;
    std::vector<std::pair<std::pair<int, std::string>, spAttachment*>> entries;
};

struct FakeLoader {
    spAttachmentLoader super;
    spAtlas* atlas;
};

// A region attachment the attachment loader made (its head first).
struct FakeCreatedRegion {
    // Must stay first: spAttachment_dispose turns the attachment pointer back into this struct to
    // delete it together with its name.
    spRegionAttachment super{};
    std::string name;
};

// Holds the whole model in one block whose pointers lead to its own members, so it must not be
// copied or moved after BuildData has filled it. `step`, `stepKey` and `stepKeys` must keep their
// order, as each is initialised from the address of the one before.
struct FakeData {
    spSkeletonData super{};
    spBoneData bones[2]{};
    spBoneData* bonePointers[2]{};
    spSlotData slots[5]{};
    spSlotData* slotPointers[5]{};
    FakeSkin skins[2];
    spSkin* skinPointers[2]{};
    spAnimation animations[2]{};
    spAnimation* animationPointers[2]{};
    FakeRegion body, bodyRed, top;
    FakeVertexAttachment arm, hitbox, clip;
    TranslateTimeline walkMove{}, jumpMove{};
    spEventData step{"step", 7, 2.5f, "left"};
    spEvent stepKey{&step, 0.5f, 7, 2.5f, "left"};
    spEvent* stepKeys[1] = {&stepKey};
    float stepTimes[1] = {0.5f};
    spEventTimeline jumpEvents{};
    spTimeline* walkTimelines[1]{};
    spTimeline* jumpTimelines[2]{};
    spColor topDark{0.5f, 0.25f, 1.0f, 1.0f};
};

// Has zero length and no timelines, so FireEvents leaves at once and spAnimationState_apply moves
// no bone for it. It is shared by all states and never deleted.
spAnimation g_emptyAnimation = {"<empty>", 0.0f, 0, nullptr};

// Fills a region centred on its bone. Texture coordinates come from the atlas region, or span 0 to
// 1 when there is none. Their corner order (u,v2), (u,v), (u2,v), (u2,v2) has to match the corners
// in spRegionAttachment_computeWorldVertices, or the picture would be turned or mirrored.
void SetRegion(spRegionAttachment& region, const char* name, float w, float h, spColor colour,
               spAtlasRegion* found) {
    region.super = {name, SP_ATTACHMENT_REGION};
    region.path = name;
    region.x = region.y = region.rotation = 0;
    region.scaleX = region.scaleY = 1;
    region.color = colour;
    region.width = w;
    region.height = h;
    region.rendererObject = found;
    float u = found ? found->u : 0, v = found ? found->v : 0, u2 = found ? found->u2 : 1,
          v2 = found ? found->v2 : 1;
    float uvs[8] = {u, v2, u, v, u2, v, u2, v2};
    memcpy(region.uvs, uvs, sizeof(uvs));
}

// Writes the same head to `mesh` and `clip`, so the caller can hand out whichever fits the type.
// The length 8 counts floats, not vertices: four corners of two floats each.
void SetPolygon(FakeVertexAttachment& attachment, const char* name, spAttachmentType type,
                const float (&local)[8]) {
    memcpy(attachment.local, local, sizeof(local));
    spVertexAttachment head = {{name, type}, 8};
    attachment.mesh.super = head;
    attachment.clip.super = head;
}

// Builds the model on the heap; spSkeletonData_dispose deletes it. A null atlas is accepted and
// leaves the attachments without a region, as does an atlas that lacks the name.
FakeData* BuildData(FakeAtlas* atlas) {
    auto* d = new FakeData();
    d->bones[0] = {0, "root", nullptr, 0, 0, 0, 0, 1, 1, 0, 0, SP_TRANSFORMMODE_NORMAL};
    // The arm hangs on the root at (20, 10). The animations move only this bone, and offsets from
    // this setup position are what spAnimationState_apply writes.
    d->bones[1] = {1, "arm", &d->bones[0], 20, 10, 0, 0, 1, 1, 0, 0, SP_TRANSFORMMODE_NORMAL};
    const char* slotNames[5] = {"body", "clip", "arm", "hitbox", "top"};
    int slotBones[5] = {0, 0, 1, 0, 0};
    spBlendMode blends[5] = {SP_BLEND_MODE_NORMAL, SP_BLEND_MODE_NORMAL, SP_BLEND_MODE_ADDITIVE,
                             SP_BLEND_MODE_NORMAL, SP_BLEND_MODE_MULTIPLY};
    for (int i = 0; i < 5; ++i) {
        d->slots[i] = {i,
                       slotNames[i],
                       &d->bones[slotBones[i]],
                       slotNames[i],
                       {1, 1, 1, 1},
                       i == 4 ? &d->topDark : nullptr,
                       blends[i]};
        d->slotPointers[i] = &d->slots[i];
    }
    d->bonePointers[0] = &d->bones[0];
    d->bonePointers[1] = &d->bones[1];

    auto find = [&](const char* name) { return atlas != nullptr ? atlas->Find(name) : nullptr; };
    SetRegion(d->body, "body", 20, 20, {1, 1, 1, 1}, find("body"));
    SetRegion(d->bodyRed, "body_red", 20, 20, {1, 0, 0, 1}, find("body_red"));
    SetRegion(d->top, "top", 12, 12, {1, 1, 1, 1}, find("top"));
    SetPolygon(d->arm, "arm", SP_ATTACHMENT_MESH, {0, 4, 20, 4, 20, -4, 0, -4});
    d->arm.mesh.color = {1, 1, 1, 1};
    const float armUvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const unsigned short armTriangles[6] = {0, 1, 2, 2, 3, 0};
    memcpy(d->arm.uvs, armUvs, sizeof(armUvs));
    memcpy(d->arm.triangles, armTriangles, sizeof(armTriangles));
    d->arm.mesh.uvs = d->arm.uvs;
    d->arm.mesh.triangles = d->arm.triangles;
    d->arm.mesh.trianglesCount = 6;
    d->arm.mesh.rendererObject = atlas != nullptr ? atlas->Find("arm") : nullptr;
    SetPolygon(d->hitbox, "hitbox", SP_ATTACHMENT_BOUNDING_BOX, {-8, -8, 8, -8, 8, 8, -8, 8});
    SetPolygon(d->clip, "clip", SP_ATTACHMENT_CLIPPING, {-5, -5, 5, -5, 5, 5, -5, 5});
    // Clipping begins at slot 1 and ends with slot 2, so the arm is clipped while the body before
    // it and the hitbox and top after it are not.
    d->clip.clip.endSlot = &d->slots[2];

    d->skins[0].super.name = "default";
    d->skins[0].entries = {{{0, "body"}, &d->body.super},
                           {{1, "clip"}, &d->clip.clip.super.super},
                           {{2, "arm"}, &d->arm.mesh.super.super},
                           {{3, "hitbox"}, &d->hitbox.mesh.super.super},
                           {{4, "top"}, &d->top.super}};
    d->skins[1].super.name = "red";
    // The red skin covers slot 0 only, under two names for the same attachment. The other slots
    // are found in the default skin when spSkeleton_setSlotsToSetupPose falls back to it.
    d->skins[1].entries = {{{0, "body"}, &d->bodyRed.super}, {{0, "body_red"}, &d->bodyRed.super}};
    d->skinPointers[0] = &d->skins[0].super;
    d->skinPointers[1] = &d->skins[1].super;

    // Walking moves bone 1 by 5 units a second along x for 2 seconds, so it ends 10 units out.
    // Jumping moves it by -10 a second along y for 1.5 seconds and has one event at 0.5.
    d->walkMove = {{SP_TIMELINE_TRANSLATE}, 1, 5.0f, 0.0f};
    d->jumpMove = {{SP_TIMELINE_TRANSLATE}, 1, 0.0f, -10.0f};
    d->jumpEvents = {{SP_TIMELINE_EVENT}, 1, d->stepTimes, d->stepKeys};
    d->walkTimelines[0] = &d->walkMove.super;
    d->jumpTimelines[0] = &d->jumpMove.super;
    d->jumpTimelines[1] = &d->jumpEvents.super;
    d->animations[0] = {"walk", 2.0f, 1, d->walkTimelines};
    d->animations[1] = {"jump", 1.5f, 2, d->jumpTimelines};
    d->animationPointers[0] = &d->animations[0];
    d->animationPointers[1] = &d->animations[1];

    // The first skin is also entered as the default one, the fallback for names the current skin
    // does not have.
    d->super = {2, d->bonePointers,     5, d->slotPointers, 2, d->skinPointers, d->skinPointers[0],
                2, d->animationPointers};
    return d;
}

// Works because `super` is the first member of FakeData; the data must come from BuildData. The
// const is dropped so that callers can take pointers to bones and slots that the skeleton's
// structs accept.
FakeData* Data(const spSkeletonData* data) {
    return reinterpret_cast<FakeData*>(const_cast<spSkeletonData*>(data));
}

// ---------------------------------------------------------------------------------------------
// Skeletons

struct FakeSkeleton {
    // Bones and slots live inside the skeleton, so a pose belongs to one skeleton while the data
    // behind it is shared. `dark` is this skeleton's own copy of the colour, so changing it leaves
    // the data alone.
    spSkeleton super{};
    spBone bones[2]{};
    spBone* bonePointers[2]{};
    spSlot slots[5]{};
    spSlot* slotPointers[5]{};
    spColor dark{};
};

// Applies the bone's 2 by 2 matrix and adds its world position, writing two floats to `out`. The
// result is only as fresh as the last spSkeleton_updateWorldTransform.
void Transform(const spBone* bone, float x, float y, float* out) {
    out[0] = bone->a * x + bone->b * y + bone->worldX;
    out[1] = bone->c * x + bone->d * y + bone->worldY;
}

// ---------------------------------------------------------------------------------------------
// Animation state

struct FakeState {
    // Entries are owned by the state and can be null for a track that was skipped or cleared, so
    // each walk over the tracks has to test for that. `super.tracks` is a view of the vector, kept
    // up by Sync.
    spAnimationState super{};
    std::vector<spTrackEntry*> tracks;
};

struct FakeStateData {
    spAnimationStateData super{};
    std::map<std::pair<std::string, std::string>, float> mixes;
};

// Has to run whenever the vector grows, because growing may move its storage and leave the public
// pointer on freed memory.
void Sync(FakeState* state) {
    state->super.tracks = state->tracks.data();
    state->super.tracksCount = static_cast<int>(state->tracks.size());
}

// Puts a new entry on the track and deletes the old one, so pointers to the earlier entry end
// here. The earlier animation stops at once; the mix time is only recorded. Using track 3 on an
// empty state makes four tracks, the first three null. A negative track gives null and changes
// nothing.
spTrackEntry* Replace(FakeState* state, int track, spAnimation* animation, int loop, float mix) {
    if (track < 0) return nullptr;
    if (static_cast<size_t>(track) >= state->tracks.size()) state->tracks.resize(track + 1, nullptr);
    delete state->tracks[track];
    state->tracks[track] = new spTrackEntry{animation, track, loop, 0.0f, mix};
    Sync(state);
    return state->tracks[track];
}

// Reports the events in the span after `from` up to and including `to`, so one that falls on the
// border of two updates fires once. For a looped jump going from 1.4 to 3.6, the cycles are 0 to 2
// and the event times 0.5, 2.0 and 3.5; the last two fire.
void FireEvents(FakeState* state, spTrackEntry* entry, float from, float to) {
    const spAnimation* animation = entry->animation;
    float d = animation->duration;
    if (to <= from || d <= 0.0f) return;
    for (int t = 0; t < animation->timelinesCount; ++t) {
        if (animation->timelines[t]->type != SP_TIMELINE_EVENT) continue;
        auto* events = reinterpret_cast<spEventTimeline*>(animation->timelines[t]);
        float firstCycle = entry->loop ? std::floor(from / d) : 0.0f;
        // The cap keeps a huge time step from looping almost without end: at most 1001 cycles are
        // looked at. An animation that does not loop has only cycle 0, so its events cannot fire
        // again after the end.
        float lastCycle = entry->loop ? std::min(std::floor(to / d), firstCycle + 1000.0f) : 0.0f;
        for (float cycle = firstCycle; cycle <= lastCycle; cycle += 1.0f) {
            for (int k = 0; k < events->framesCount; ++k) {
                float at = cycle * d + events->frames[k];
                if (at > from && at <= to && state->super.listener != nullptr)
                    state->super.listener(&state->super, SP_ANIMATION_EVENT, entry, events->events[k]);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bounds and clipping

struct FakeBounds {
    // The public head points to `polygonPointers`, these to `polygons`, and these to the buffers
    // in `vertices`. spSkeletonBounds_update therefore rebuilds them all together.
    spSkeletonBounds super{};
    std::vector<std::vector<float>> vertices;
    std::vector<spPolygon> polygons;
    std::vector<spPolygon*> polygonPointers;
    std::vector<spBoundingBoxAttachment*> boxes;
};

// A non-null `clip` means clipping is on, and the four limits are its box in world space. The
// public head points at the three array structs, whose contents spSkeletonClipping_clipTriangles
// replaces on each call.
struct FakeClipper {
    spSkeletonClipping super{};
    spFloatArray vertices{}, uvs{};
    spUnsignedShortArray triangles{};
    std::vector<float> vertexItems, uvItems;
    std::vector<unsigned short> triangleItems;
    const spClippingAttachment* clip = nullptr;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

}  // namespace

int FakeSkeletonRuntime::YDown() {
    return g_yDown;
}

// Passes the skeleton text and the atlas text through the key separately, then joins them in one
// buffer. The two lengths tell the constructor where one ends and the other begins, so they must
// be those of the same texts. The caller owns the sprite.
CSkeletonSprite* FakeSkeletonRuntime::NewSprite(const std::string& atlas) {
    std::vector<uint8_t> bytes(kFakeSkeletonText, kFakeSkeletonText + strlen(kFakeSkeletonText));
    SkeletonTextKeyPass(bytes.data(), bytes.size());
    std::vector<uint8_t> atlasBytes(atlas.begin(), atlas.end());
    SkeletonTextKeyPass(atlasBytes.data(), atlasBytes.size());
    bytes.insert(bytes.end(), atlasBytes.begin(), atlasBytes.end());
    return new CSkeletonSprite(bytes.data(), static_cast<uint32_t>(strlen(kFakeSkeletonText)),
                               static_cast<uint32_t>(atlas.size()), 0u);
}

extern "C" {

// Reads lines of the form "page name" and "region name x y width height"; blank lines are skipped.
// An unknown word, or a region before the first page, drops the whole atlas and gives null.
// Textures are made only after the text has been read in full, so that failure has none to
// release.
spAtlas* spAtlas_create(const char* text, int length, const char* folder, void*) {
    auto* atlas = new FakeAtlas();
    g_readAtlases.insert(&atlas->super);
    std::istringstream lines(std::string(text, static_cast<size_t>(length)));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, name;
        words >> kind >> name;
        if (kind == "page") {
            auto page = std::make_unique<spAtlasPage>();
            *page = {&atlas->super, atlas->Keep(name), 0, 0, nullptr, nullptr};
            if (!atlas->pages.empty()) atlas->pages.back()->next = page.get();
            atlas->pages.push_back(std::move(page));
        } else if (kind == "region" && !atlas->pages.empty()) {
            auto region = std::make_unique<spAtlasRegion>();
            region->name = atlas->Keep(name);
            // These full-page coordinates remain if the page still has no size once its texture
            // call has returned.
            region->u2 = region->v2 = 1;
            // A region belongs to the page line most recently read, so the order of lines in the
            // text matters.
            region->page = atlas->pages.back().get();
            words >> region->x >> region->y >> region->width >> region->height;
            if (!atlas->regions.empty()) atlas->regions.back()->next = region.get();
            atlas->regions.push_back(std::move(region));
        } else if (!kind.empty()) {
            g_readAtlases.erase(&atlas->super);
            delete atlas;
            return nullptr;
        }
    }
    atlas->super.pages = atlas->pages.empty() ? nullptr : atlas->pages.front().get();
    atlas->super.regions = atlas->regions.empty() ? nullptr : atlas->regions.front().get();
    for (auto& page : atlas->pages) {
        // The folder and the page name are joined as they are, so the folder must bring its own
        // trailing separator.
        _spAtlasPage_createTexture(page.get(),
                                   (std::string(folder != nullptr ? folder : "") + page->name).c_str());
    }
    // This needs the page sizes, which are 0 until the texture calls above have had their chance
    // to set them. A region at x 16, 32 wide, on a page 128 wide gets u 0.125 and u2 0.375.
    for (auto& region : atlas->regions) {
        spAtlasPage* page = region->page;
        if (page->width > 0 && page->height > 0) {
            region->u = static_cast<float>(region->x) / static_cast<float>(page->width);
            region->v = static_cast<float>(region->y) / static_cast<float>(page->height);
            region->u2 = static_cast<float>(region->x + region->width) / static_cast<float>(page->width);
            region->v2 = static_cast<float>(region->y + region->height) / static_cast<float>(page->height);
        }
    }
    return &atlas->super;
}

void spAtlas_dispose(spAtlas* atlas) {
    if (atlas == nullptr) return;
    // Erasing both asks whether spAtlas_create made this atlas and forgets it. The answer decides
    // the way of release: pages and regions of the other kind came from `new` here, while region
    // names and the atlas itself go back through `free`, which fits _spMalloc and _spCalloc.
    if (g_readAtlases.erase(atlas) == 0) {
        // An atlas the engine put together from a page and a region made here.
        for (spAtlasPage* page = atlas->pages; page != nullptr;) {
            spAtlasPage* next = page->next;
            _spAtlasPage_disposeTexture(page);
            delete page;
            page = next;
        }
        for (spAtlasRegion* region = atlas->regions; region != nullptr;) {
            spAtlasRegion* next = region->next;
            free(const_cast<char*>(region->name));
            delete region;
            region = next;
        }
        free(atlas);
        return;
    }
    auto* fake = reinterpret_cast<FakeAtlas*>(atlas);
    // Textures go first, while the pages still exist; deleting the atlas then takes pages, regions
    // and names with it.
    for (auto& page : fake->pages) _spAtlasPage_disposeTexture(page.get());
    delete fake;
}

spSkeletonJson* spSkeletonJson_create(spAtlas* atlas) {
    // The atlas rides along after the reader's head.
    struct Reader {
        spSkeletonJson super;
        spAtlas* atlas;
    };
    auto* reader = new Reader{{nullptr}, atlas};
    return &reader->super;
}

// Accepts a text that begins with the known skeleton text, whatever follows it. Otherwise it sets
// the reader's error and returns null. The negative length is tested before the cast, which would
// turn it into a huge size.
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* json, const char* text, int length) {
    size_t n = strlen(kFakeSkeletonText);
    if (length < 0 || static_cast<size_t>(length) < n || memcmp(text, kFakeSkeletonText, n) != 0) {
        json->error = kFakeSkeletonError;
        return nullptr;
    }
    // The same struct is declared in create, read and dispose, and all three must keep the same
    // layout because the pointer is cast between them.
    struct Reader {
        spSkeletonJson super;
        spAtlas* atlas;
    };
    // BuildData searches the vector of a FakeAtlas, not the linked list, so the atlas given to the
    // reader must come from spAtlas_create or be null.
    auto* atlas = reinterpret_cast<FakeAtlas*>(reinterpret_cast<Reader*>(json)->atlas);
    return &BuildData(atlas)->super;
}

void spSkeletonJson_dispose(spSkeletonJson* json) {
    struct Reader {
        spSkeletonJson super;
        spAtlas* atlas;
    };
    delete reinterpret_cast<Reader*>(json);
}

void spSkeletonData_dispose(spSkeletonData* data) {
    delete Data(data);
}

spAnimation* spSkeletonData_findAnimation(const spSkeletonData* data, const char* name) {
    for (int i = 0; i < data->animationsCount; ++i) {
        if (strcmp(data->animations[i]->name, name) == 0) return data->animations[i];
    }
    return nullptr;
}

// Reports that nothing could be read, whatever the path, so skeleton and atlas texts have to
// arrive from memory.
char* _spReadFile(const char*, int* length) {
    *length = 0;
    return nullptr;
}

void spBone_setYDown(int yDown) {
    g_yDown = yDown;
}

// Copies the setup pose into the skeleton's own bones, with identity matrices at the origin. No
// skin is set and the slots are empty, so attachments appear only after
// spSkeleton_setSlotsToSetupPose, and world positions only after spSkeleton_updateWorldTransform.
spSkeleton* spSkeleton_create(spSkeletonData* data) {
    auto* s = new FakeSkeleton();
    FakeData* d = Data(data);
    for (int i = 0; i < 2; ++i) {
        const spBoneData& b = d->bones[i];
        s->bones[i] = {&d->bones[i],
                       i == 0 ? nullptr : &s->bones[0],
                       b.x,
                       b.y,
                       b.rotation,
                       b.scaleX,
                       b.scaleY,
                       b.rotation,
                       1,
                       0,
                       0,
                       0,
                       1,
                       0};
        s->bonePointers[i] = &s->bones[i];
    }
    s->dark = d->topDark;
    for (int i = 0; i < 5; ++i) {
        s->slots[i] = {&d->slots[i],
                       &s->bones[d->slots[i].boneData->index],
                       {1, 1, 1, 1},
                       i == 4 ? &s->dark : nullptr,
                       nullptr};
        s->slotPointers[i] = &s->slots[i];
    }
    s->super = {data,
                2,
                s->bonePointers,
                &s->bones[0],
                5,
                s->slotPointers,
                s->slotPointers,
                nullptr,
                {1, 1, 1, 1},
                1,
                1,
                0,
                0};
    return &s->super;
}

void spSkeleton_dispose(spSkeleton* skeleton) {
    delete reinterpret_cast<FakeSkeleton*>(skeleton);
}

// Works through the bones in order, which needs each parent to stand before its children. With y
// down and an unscaled, unrotated skeleton at (100, 200), the root gets d = -1, and the arm at
// (20, 10) lands at (120, 190).
void spSkeleton_updateWorldTransform(spSkeleton* skeleton) {
    for (int i = 0; i < skeleton->bonesCount; ++i) {
        spBone* bone = skeleton->bones[i];
        bone->arotation = bone->rotation;
        float r = bone->rotation * kDegrees;
        float la = std::cos(r) * bone->scaleX, lb = -std::sin(r) * bone->scaleY;
        float lc = std::sin(r) * bone->scaleX, ld = std::cos(r) * bone->scaleY;
        if (bone->parent == nullptr) {
            // Skeleton scale and the y flip enter at the root only; children take them over
            // through the parent's matrix, so applying them again below would count them twice.
            float pa = skeleton->scaleX, pd = skeleton->scaleY * (g_yDown ? -1.0f : 1.0f);
            bone->worldX = skeleton->x + pa * bone->x;
            bone->worldY = skeleton->y + pd * bone->y;
            bone->a = pa * la, bone->b = pa * lb, bone->c = pd * lc, bone->d = pd * ld;
        } else {
            const spBone* p = bone->parent;
            bone->worldX = p->a * bone->x + p->b * bone->y + p->worldX;
            bone->worldY = p->c * bone->x + p->d * bone->y + p->worldY;
            bone->a = p->a * la + p->b * lc, bone->b = p->a * lb + p->b * ld;
            bone->c = p->c * la + p->d * lc, bone->d = p->c * lb + p->d * ld;
        }
    }
}

// A null skin simply has no match, which spSkeleton_setSlotsToSetupPose relies on before a skin is
// chosen. The first fitting entry wins, so in a skin filled by several copies the earlier ones
// take precedence.
spAttachment* spSkin_getAttachment(const spSkin* skin, int slotIndex, const char* name) {
    if (skin == nullptr || name == nullptr) return nullptr;
    for (const auto& entry : reinterpret_cast<const FakeSkin*>(skin)->entries) {
        if (entry.first.first == slotIndex && entry.first.second == name) return entry.second;
    }
    return nullptr;
}

// Changes the skin but not the attachments already in the slots; those follow at the next
// spSkeleton_setSlotsToSetupPose. For an unknown name it returns 0 and keeps the current skin.
int spSkeleton_setSkinByName(spSkeleton* skeleton, const char* name) {
    for (int i = 0; i < skeleton->data->skinsCount; ++i) {
        if (strcmp(skeleton->data->skins[i]->name, name) == 0) {
            skeleton->skin = skeleton->data->skins[i];
            return 1;
        }
    }
    return 0;
}

void spSkeleton_setSlotsToSetupPose(spSkeleton* skeleton) {
    for (int i = 0; i < skeleton->slotsCount; ++i) {
        spSlot* slot = skeleton->slots[i];
        slot->color = {1, 1, 1, 1};
        const char* name = slot->data->attachmentName;
        spAttachment* attachment = spSkin_getAttachment(skeleton->skin, i, name);
        // With the red skin, slot 0 has already been found as "body" there, while "clip", "arm",
        // "hitbox" and "top" come from this second search.
        if (attachment == nullptr) attachment = spSkin_getAttachment(skeleton->data->defaultSkin, i, name);
        slot->attachment = attachment;
    }
}

spSlot* spSkeleton_findSlot(const spSkeleton* skeleton, const char* name) {
    for (int i = 0; i < skeleton->slotsCount; ++i) {
        if (strcmp(skeleton->slots[i]->data->name, name) == 0) return skeleton->slots[i];
    }
    return nullptr;
}

void spSlot_setAttachment(spSlot* slot, spAttachment* attachment) {
    slot->attachment = attachment;
}

// Scales, turns and shifts the four corners within the bone's space, then transforms them.
// `stride` is the number of floats from one vertex to the next. The 20 by 20 body has corners 10
// from its centre, so with an unrotated, unscaled root at (100, 200) they span 90 to 110 and 190
// to 210.
void spRegionAttachment_computeWorldVertices(spRegionAttachment* region, spBone* bone, float* vertices,
                                             int offset, int stride) {
    float w = region->width / 2 * region->scaleX, h = region->height / 2 * region->scaleY;
    float r = region->rotation * kDegrees, cs = std::cos(r), sn = std::sin(r);
    float corners[8] = {-w, -h, -w, h, w, h, w, -h};
    for (int k = 0; k < 4; ++k) {
        float x = corners[2 * k], y = corners[2 * k + 1];
        Transform(bone, region->x + x * cs - y * sn, region->y + x * sn + y * cs,
                  vertices + offset + k * stride);
    }
}

void spVertexAttachment_computeWorldVertices(spVertexAttachment* attachment, spSlot* slot, int start,
                                             int count, float* vertices, int offset, int stride) {
    const FakeVertexAttachment* owner = OwnerOf(attachment);
    // `start` and `count` are in floats, two to a vertex, and the bound of 8 keeps reads inside
    // `local`. Output is packed from `offset`: with start 4, the third vertex is written first and
    // the fourth one stride later.
    for (int k = start; k + 1 < start + count && k + 1 < 8; k += 2)
        Transform(slot->bone, owner->local[k], owner->local[k + 1],
                  vertices + offset + (k - start) / 2 * stride);
}

void spColor_setFromFloats(spColor* color, float r, float g, float b, float a) {
    *color = {r, g, b, a};
}

spSkeletonClipping* spSkeletonClipping_create(void) {
    auto* clipper = new FakeClipper();
    clipper->super = {&clipper->vertices, &clipper->uvs, &clipper->triangles};
    return &clipper->super;
}

// Takes the box around the polygon's world vertices as the clip area and returns the vertex count,
// 4 for this model. A second start while one clip is active returns 0 and leaves the first in
// force. At a root of (100, 200) without rotation or scaling, the polygon gives 95 to 105 and 195
// to 205.
int spSkeletonClipping_clipStart(spSkeletonClipping* clipper, spSlot* slot, spClippingAttachment* clip) {
    auto* fake = reinterpret_cast<FakeClipper*>(clipper);
    if (fake->clip != nullptr) return 0;
    fake->clip = clip;
    int n = clip->super.worldVerticesLength;
    std::vector<float> world(static_cast<size_t>(n));
    spVertexAttachment_computeWorldVertices(&clip->super, slot, 0, n, world.data(), 0, 2);
    fake->minX = fake->maxX = world[0];
    fake->minY = fake->maxY = world[1];
    for (int k = 0; k < n; k += 2) {
        fake->minX = std::min(fake->minX, world[k]), fake->maxX = std::max(fake->maxX, world[k]);
        fake->minY = std::min(fake->minY, world[k + 1]), fake->maxY = std::max(fake->maxY, world[k + 1]);
    }
    return n / 2;
}

int spSkeletonClipping_isClipping(spSkeletonClipping* clipper) {
    return reinterpret_cast<FakeClipper*>(clipper)->clip != nullptr;
}

// Moves each vertex into the box instead of cutting triangles, so the number of vertices and
// triangles stays the same and the texture coordinates are copied unchanged. With a right limit of
// 105, a corner at x 110 ends up at 105. The box comes from spSkeletonClipping_clipStart, which
// must have run before.
void spSkeletonClipping_clipTriangles(spSkeletonClipping* clipper, float* vertices, int verticesLength,
                                      unsigned short* triangles, int trianglesLength, float* uvs, int) {
    auto* fake = reinterpret_cast<FakeClipper*>(clipper);
    fake->vertexItems.assign(vertices, vertices + verticesLength);
    for (int k = 0; k < verticesLength; k += 2) {
        fake->vertexItems[k] = std::clamp(fake->vertexItems[k], fake->minX, fake->maxX);
        fake->vertexItems[k + 1] = std::clamp(fake->vertexItems[k + 1], fake->minY, fake->maxY);
    }
    fake->uvItems.assign(uvs, uvs + verticesLength);
    fake->triangleItems.assign(triangles, triangles + trianglesLength);
    // The pointers are taken after all three copies are made, since `assign` may move the storage.
    // They hold until the next call or the clipper's disposal.
    fake->vertices = {verticesLength, fake->vertexItems.data()};
    fake->uvs = {verticesLength, fake->uvItems.data()};
    fake->triangles = {trianglesLength, fake->triangleItems.data()};
}

// Can be called after any slot: clipping ends only at the slot the attachment names, and otherwise
// goes on.
void spSkeletonClipping_clipEnd(spSkeletonClipping* clipper, spSlot* slot) {
    auto* fake = reinterpret_cast<FakeClipper*>(clipper);
    if (fake->clip != nullptr && fake->clip->endSlot == slot->data) fake->clip = nullptr;
}

// Ends clipping whatever the slot, which also covers an end slot that was never passed to
// spSkeletonClipping_clipEnd.
void spSkeletonClipping_clipEnd2(spSkeletonClipping* clipper) {
    reinterpret_cast<FakeClipper*>(clipper)->clip = nullptr;
}

void spSkeletonClipping_dispose(spSkeletonClipping* clipper) {
    delete reinterpret_cast<FakeClipper*>(clipper);
}

spAnimationStateData* spAnimationStateData_create(spSkeletonData* data) {
    auto* fake = new FakeStateData();
    fake->super.skeletonData = data;
    return &fake->super;
}

void spAnimationStateData_dispose(spAnimationStateData* data) {
    delete reinterpret_cast<FakeStateData*>(data);
}

// Pairs are looked up by name and direction, so a time set from "walk" to "jump" says nothing
// about the way back. A pair that was not set mixes for 0 seconds.
float spAnimationStateData_getMix(spAnimationStateData* data, spAnimation* from, spAnimation* to) {
    auto* fake = reinterpret_cast<FakeStateData*>(data);
    auto found = fake->mixes.find({from->name, to->name});
    return found != fake->mixes.end() ? found->second : 0.0f;
}

void spAnimationStateData_setMixByName(spAnimationStateData* data, const char* from, const char* to,
                                       float duration) {
    reinterpret_cast<FakeStateData*>(data)->mixes[{from, to}] = duration;
}

spAnimationState* spAnimationState_create(spAnimationStateData* data) {
    auto* state = new FakeState();
    state->super.data = data;
    Sync(state);
    return &state->super;
}

// Deletes the entries along with the state; the state data stays and has its own dispose call.
void spAnimationState_dispose(spAnimationState* state) {
    auto* fake = reinterpret_cast<FakeState*>(state);
    for (spTrackEntry* entry : fake->tracks) delete entry;
    delete fake;
}

// Gives null both for a track out of range and for one that is empty, so callers need a single
// test.
spTrackEntry* spAnimationState_getCurrent(spAnimationState* state, int track) {
    auto* fake = reinterpret_cast<FakeState*>(state);
    return track >= 0 && static_cast<size_t>(track) < fake->tracks.size() ? fake->tracks[track] : nullptr;
}

spTrackEntry* spAnimationState_setAnimation(spAnimationState* state, int track, spAnimation* animation,
                                            int loop) {
    // The mix time must be looked up before Replace runs, because that deletes the current entry
    // whose animation is needed here.
    spTrackEntry* current = spAnimationState_getCurrent(state, track);
    float mix =
        current != nullptr ? spAnimationStateData_getMix(state->data, current->animation, animation) : 0.0f;
    return Replace(reinterpret_cast<FakeState*>(state), track, animation, loop, mix);
}

spTrackEntry* spAnimationState_setEmptyAnimation(spAnimationState* state, int track, float mixDuration) {
    return Replace(reinterpret_cast<FakeState*>(state), track, &g_emptyAnimation, 0, mixDuration);
}

// Leaves null in the track without shrinking the vector, so its storage stays put and Sync is not
// needed. Later tracks keep their numbers.
void spAnimationState_clearTrack(spAnimationState* state, int track) {
    auto* fake = reinterpret_cast<FakeState*>(state);
    if (track < 0 || static_cast<size_t>(track) >= fake->tracks.size()) return;
    delete fake->tracks[track];
    fake->tracks[track] = nullptr;
}

// Advances time and fires events but touches no skeleton. The entry's time is moved on before the
// listener is called, so the listener sees the new time. It is never wrapped here; FireEvents and
// spAnimationState_apply work out the place within a loop themselves.
void spAnimationState_update(spAnimationState* state, float delta) {
    auto* fake = reinterpret_cast<FakeState*>(state);
    for (size_t t = 0; t < fake->tracks.size(); ++t) {
        spTrackEntry* entry = fake->tracks[t];
        if (entry == nullptr) continue;
        float from = entry->trackTime;
        entry->trackTime += delta;
        FireEvents(fake, entry, from, entry->trackTime);
    }
}

// First puts the bones other than the root back to their setup positions, so repeated calls do not
// add up and a root position set elsewhere survives. When two tracks move the same bone, the
// higher one overwrites the lower. World matrices need spSkeleton_updateWorldTransform afterwards.
int spAnimationState_apply(spAnimationState* state, spSkeleton* skeleton) {
    for (int i = 1; i < skeleton->bonesCount; ++i) {
        spBone* bone = skeleton->bones[i];
        bone->x = bone->data->x;
        bone->y = bone->data->y;
    }
    for (int t = 0; t < state->tracksCount; ++t) {
        const spTrackEntry* entry = state->tracks[t];
        if (entry == nullptr) continue;
        float d = entry->animation->duration;
        // With a track time of 3, a looped walk is at 1 second and the arm at x 25; without
        // looping it is held at 2 seconds and x 30. The test for zero length keeps the empty
        // animation out of fmod.
        float time = d <= 0.0f     ? 0.0f
                     : entry->loop ? std::fmod(entry->trackTime, d)
                                   : std::min(entry->trackTime, d);
        for (int k = 0; k < entry->animation->timelinesCount; ++k) {
            const spTimeline* timeline = entry->animation->timelines[k];
            if (timeline->type != SP_TIMELINE_TRANSLATE) continue;
            auto* move = reinterpret_cast<const TranslateTimeline*>(timeline);
            spBone* bone = skeleton->bones[move->bone];
            bone->x = bone->data->x + move->dx * time;
            bone->y = bone->data->y + move->dy * time;
        }
    }
    return 1;
}

spSkeletonBounds* spSkeletonBounds_create(void) {
    return &(new FakeBounds())->super;
}

void spSkeletonBounds_dispose(spSkeletonBounds* bounds) {
    delete reinterpret_cast<FakeBounds*>(bounds);
}

// Collects the world polygons of slots that hold a bounding box, plus the box around them all. It
// reads bone matrices, so it belongs after spSkeleton_updateWorldTransform. Without such slots,
// count and limits are 0. An unrotated, unscaled root at (100, 200) gives the hitbox 92 to 108 and
// 192 to 208.
void spSkeletonBounds_update(spSkeletonBounds* bounds, spSkeleton* skeleton, int) {
    auto* fake = reinterpret_cast<FakeBounds*>(bounds);
    fake->vertices.clear();
    fake->boxes.clear();
    for (int i = 0; i < skeleton->slotsCount; ++i) {
        spSlot* slot = skeleton->slots[i];
        if (slot->attachment == nullptr || slot->attachment->type != SP_ATTACHMENT_BOUNDING_BOX) continue;
        auto* box = reinterpret_cast<spBoundingBoxAttachment*>(slot->attachment);
        std::vector<float> world(static_cast<size_t>(box->super.worldVerticesLength));
        spVertexAttachment_computeWorldVertices(&box->super, slot, 0, box->super.worldVerticesLength,
                                                world.data(), 0, 2);
        fake->vertices.push_back(std::move(world));
        fake->boxes.push_back(box);
    }
    fake->polygons.clear();
    fake->polygonPointers.clear();
    fake->polygons.reserve(fake->vertices.size());
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (auto& world : fake->vertices) {
        fake->polygons.push_back({world.data(), static_cast<int>(world.size())});
        for (size_t k = 0; k + 1 < world.size(); k += 2) {
            // The first vertex seeds the limits; starting from 0 would always pull the origin into
            // the box.
            if (first) minX = maxX = world[k], minY = maxY = world[k + 1], first = false;
            minX = std::min(minX, world[k]), maxX = std::max(maxX, world[k]);
            minY = std::min(minY, world[k + 1]), maxY = std::max(maxY, world[k + 1]);
        }
    }
    // Addresses are taken once the list is complete, so adding polygons cannot make them stale.
    // Entry i here belongs to entry i of `boxes`.
    for (auto& polygon : fake->polygons) fake->polygonPointers.push_back(&polygon);
    fake->super = {static_cast<int>(fake->polygons.size()),
                   fake->boxes.data(),
                   fake->polygonPointers.data(),
                   minX,
                   minY,
                   maxX,
                   maxY};
}

}  // extern "C"

extern "C" {

spBone* spSkeleton_findBone(const spSkeleton* skeleton, const char* name) {
    for (int i = 0; i < skeleton->bonesCount; ++i) {
        if (strcmp(skeleton->bones[i]->data->name, name) == 0) return skeleton->bones[i];
    }
    return nullptr;
}

// Angle of the bone's x axis in world space, from the first matrix column, so parent rotation and
// the y flip are included.
float spBone_getWorldRotationX(spBone* bone) {
    return std::atan2(bone->c, bone->a) / kDegrees;
}

// Angle of the y axis, from the second column. An unrotated bone with positive scale gives 90 with
// y up and -90 with y down.
float spBone_getWorldRotationY(spBone* bone) {
    return std::atan2(bone->d, bone->b) / kDegrees;
}

// Length of the x axis column. It cannot be negative, so a mirrored bone reports the same scale as
// an unmirrored one.
float spBone_getWorldScaleX(spBone* bone) {
    return std::sqrt(bone->a * bone->a + bone->c * bone->c);
}

float spBone_getWorldScaleY(spBone* bone) {
    return std::sqrt(bone->b * bone->b + bone->d * bone->d);
}

// Undoes Transform by inverting the 2 by 2 matrix. For an unrotated bone at (120, 190) with a = 1
// and d = -1, the world point (125, 180) is 5 and -10 away and comes out as local (5, 10).
void spBone_worldToLocal(spBone* bone, float worldX, float worldY, float* localX, float* localY) {
    float det = bone->a * bone->d - bone->b * bone->c;
    float x = worldX - bone->worldX, y = worldY - bone->worldY;
    *localX = (x * bone->d - y * bone->b) / det;
    *localY = (y * bone->a - x * bone->c) / det;
}

void spSkeleton_setSkin(spSkeleton* skeleton, spSkin* skin) {
    skeleton->skin = skin;
}

spSkin* spSkeletonData_findSkin(const spSkeletonData* data, const char* name) {
    for (int i = 0; i < data->skinsCount; ++i) {
        if (strcmp(data->skins[i]->name, name) == 0) return data->skins[i];
    }
    return nullptr;
}

// Copies the name, so the caller's string need not outlive the call. The public pointer is taken
// from the stored copy inside the heap object, which stays in place.
spSkin* spSkin_create(const char* name) {
    auto* skin = new FakeSkin();
    skin->name = name;
    skin->super.name = skin->name.c_str();
    return &skin->super;
}

// Appends the other skin's entries and shares their attachments, so these must outlive both skins.
// Entries already present come first and win in spSkin_getAttachment.
void spSkin_copySkin(spSkin* skin, const spSkin* other) {
    auto* to = reinterpret_cast<FakeSkin*>(skin);
    for (const auto& entry : reinterpret_cast<const FakeSkin*>(other)->entries) to->entries.push_back(entry);
}

// Only for skins from spSkin_create: those of the data are members of FakeData and go with it. The
// attachments are not released.
void spSkin_dispose(spSkin* skin) {
    delete reinterpret_cast<FakeSkin*>(skin);
}

spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name) {
    return new spAtlasPage{atlas, name, 0, 0, nullptr, nullptr};
}

spAtlasRegion* spAtlasRegion_create(void) {
    return new spAtlasRegion{};
}

spAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas) {
    return &(new FakeLoader{{nullptr}, atlas})->super;
}

// Makes region attachments only, and looks for `path` in the atlas's linked list, because an atlas
// the engine put together has no FakeAtlas around it. Other types and unknown paths give null. The
// size starts at 0 by 0, so nothing has any area until the caller sets width and height.
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* loader, spSkin*, spAttachmentType type,
                                                  const char* name, const char* path) {
    if (type != SP_ATTACHMENT_REGION) return nullptr;
    spAtlasRegion* region = reinterpret_cast<FakeLoader*>(loader)->atlas->regions;
    while (region != nullptr && strcmp(region->name, path) != 0) region = region->next;
    if (region == nullptr) return nullptr;
    auto* attachment = new FakeCreatedRegion();
    // The copy is stored before its characters are handed to SetRegion, so the attachment's name
    // does not depend on the caller's string.
    attachment->name = name;
    SetRegion(attachment->super, attachment->name.c_str(), 0, 0, {1, 1, 1, 1}, region);
    return &attachment->super.super;
}

void spAttachmentLoader_dispose(spAttachmentLoader* loader) {
    delete reinterpret_cast<FakeLoader*>(loader);
}

// Has nothing to do because spRegionAttachment_computeWorldVertices works out the corners from the
// region's current fields on each call.
void spRegionAttachment_updateOffset(spRegionAttachment*) {}

// Only for attachments from spAttachmentLoader_createAttachment; the model's own ones are members
// of FakeData and must not be deleted singly.
void spAttachment_dispose(spAttachment* attachment) {
    delete reinterpret_cast<FakeCreatedRegion*>(attachment);
}

void spColor_setFromColor(spColor* color, spColor* other) {
    *color = *other;
}

void spColor_clamp(spColor* color) {
    color->r = std::clamp(color->r, 0.0f, 1.0f);
    color->g = std::clamp(color->g, 0.0f, 1.0f);
    color->b = std::clamp(color->b, 0.0f, 1.0f);
    color->a = std::clamp(color->a, 0.0f, 1.0f);
}

// Plain `malloc`, so a block from here can be released with `free`, as spAtlas_dispose does with
// region names.
void* _spMalloc(size_t size, const char*, int) {
    return malloc(size);
}

void* _spCalloc(size_t count, size_t size, const char*, int) {
    return calloc(count, size);
}

// Even-odd rule, as the runtime's.
spPolygon* spSkeletonBounds_containsPoint(spSkeletonBounds* bounds, float x, float y) {
    for (int p = 0; p < bounds->count; ++p) {
        const spPolygon* polygon = bounds->polygons[p];
        const float* v = polygon->vertices;
        int n = polygon->count / 2;
        bool inside = false;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            // The first test picks edges that cross the height y and so rules out level ones,
            // which would divide by zero in the second. For the hitbox from 92 to 108 and the
            // point (100, 200), only the right edge lies beyond x, so `inside` flips once and
            // stays true.
            if ((v[2 * i + 1] > y) != (v[2 * j + 1] > y) &&
                x < (v[2 * j] - v[2 * i]) * (y - v[2 * i + 1]) / (v[2 * j + 1] - v[2 * i + 1]) + v[2 * i])
                inside = !inside;
        }
        if (inside) return bounds->polygons[p];
    }
    return nullptr;
}

// Returns the first polygon with an edge that the segment crosses. A segment lying wholly inside a
// polygon crosses no edge and is not reported.
spPolygon* spSkeletonBounds_intersectsSegment(spSkeletonBounds* bounds, float x1, float y1, float x2,
                                              float y2) {
    // The sign tells on which side of the line from a to b the point p lies; 0 means it is on the
    // line.
    auto side = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int p = 0; p < bounds->count; ++p) {
        const spPolygon* polygon = bounds->polygons[p];
        const float* v = polygon->vertices;
        int n = polygon->count / 2;
        for (int i = 0, j = n - 1; i < n; j = i++) {
            float d1 = side(x1, y1, x2, y2, v[2 * j], v[2 * j + 1]),
                  d2 = side(x1, y1, x2, y2, v[2 * i], v[2 * i + 1]);
            float d3 = side(v[2 * j], v[2 * j + 1], v[2 * i], v[2 * i + 1], x1, y1);
            float d4 = side(v[2 * j], v[2 * j + 1], v[2 * i], v[2 * i + 1], x2, y2);
            // They cross when each one's ends lie on different sides of the other. For the edge x
            // = 92 from 192 to 208 and the segment (80, 200) to (100, 200), the pairs are -160 and
            // 160, and 192 and -128, or all four with signs swapped when the edge runs the other
            // way.
            if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return bounds->polygons[p];
        }
    }
    return nullptr;
}

}  // extern "C"
