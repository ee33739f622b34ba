// Texture groups and the texture load manager. The game data groups texture pages into named
// groups ("TGIN"): a group's pages live inside the game data (load type 0) or in page files that
// are read when needed (load type 1), from the save area or else the game folder. Scripts load,
// unload and query groups as a whole.
//
// The manager keeps queues of page requests and group requests, each a small state machine that
// advances one step per frame (or runs to its end when asked synchronously): a page request reads
// its file, has the image decoded on the job workers, and creates and uploads the page's texture
// on the main thread. The workers only hand results back, through callbacks that find the request
// by id under the manager's lock and move its state with atomic exchanges.
//
// The pages of the game data itself are decoded on the workers as soon as the game data is read
// (a budget bounds the decoded bytes waiting for upload), and uploaded on the main thread before
// the first room draws.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "runner/gamedata/game_data_file.h"

class Mutex;
struct ImageInfo;
struct RTexture;
struct Texture;

// One group of the "TGIN" chunk.
struct TextureGroupInfo {
    const char* name;  // inside the game data; the runner's own groups begin with "__ZV__"
    const char* directory;
    const char* extension;
    int32_t loadType;  // 0 inside the game data, 1 from page files
    uint8_t loaded;    // every page has its own texture
    uint8_t fetched;   // every page is also uploaded
    uint8_t failed;    // a page's file could not be read
    int32_t numPages;
    int32_t numSprites;
    int32_t numSkeletonSprites;
    int32_t numFonts;
    int32_t numTilesets;
    int32_t* pages;  // owned: page ids, then the atlas pages of the skeleton sprites
    // The lists of the game data (32-bit values, read through the accessors below).
    const uint8_t* sprites;
    const uint8_t* skeletonSprites;
    const uint8_t* fonts;
    const uint8_t* tilesets;

    int32_t Sprite(int32_t i) const;
    int32_t SkeletonSprite(int32_t i) const;
    int32_t Font(int32_t i) const;
    int32_t Tileset(int32_t i) const;
};

struct TextureGroupTable {
    TextureGroupInfo* groups = nullptr;
    int32_t count = 0;
    bool remapped = false;  // the page lists hold page ids (the texture records were read)
};
extern TextureGroupTable g_TextureGroups;

// What the groups need of the sprites: the atlas pages of a skeleton sprite, and the page a
// placeholder sprite stands in with (its first frame's). The runner installs them.
struct TextureGroupHooks {
    int32_t (*atlasPageCount)(int32_t sprite) = nullptr;
    int32_t (*atlasPage)(int32_t sprite, int32_t index) = nullptr;
    int32_t (*placeholderPage)(int32_t sprite) = nullptr;  // -1 when it has none
    // GR_Texture_Free: frees a page's texture as a group unloads (the texture pages install it).
    bool (*freePage)(int32_t id) = nullptr;
};
extern TextureGroupHooks g_TextureGroupHooks;

// A page file's checks before it becomes a page's texture: its header must give a size the
// decoders accept, and pixels decoded from it (when `decoded`) must have that size. The texture
// made over the bytes (which it does not own), or null when refused.
Texture* TextureFromPageFile(const uint8_t* data, int32_t size, bool decoded, int32_t pixelWidth,
                             int32_t pixelHeight, ImageInfo* info);

// Reads "TGIN"; false after a recorded failure. A version above 1 leaves no groups.
bool TextureGroupInfo_Load(const GameDataChunk& chunk);
// Frees the groups (the game data is unloaded).
void TextureGroupInfo_Free();
// Rewrites the groups' page lists from texture record to page id, then gives every listed page
// its group. Run once both the groups and the texture records are read.
void TextureGroupInfo_RemapIndices();
void TextureGroupInfo_UpdateTextureGroupIDs();
TextureGroupInfo* TextureGroupInfo_Find(const char* name, int32_t* index);
TextureGroupInfo* TextureGroupInfo_FindTex(int32_t page);
TextureGroupInfo* TextureGroupInfo_GetFromIndex(int32_t index);
// -1 invalid, 0 unloaded, 1 loading, 2 loaded, 3 fetched.
int32_t TextureGroupInfo_GetStatus(int32_t index);
void TextureGroupInfo_RefreshTextureState(int32_t index);
void TextureGroupInfo_DrawDebugDisplay();

// The states of a page request.
enum eTextureLoadState : int32_t {
    eTLS_New = 0,
    eTLS_Open = 1,
    eTLS_Reading = 2,
    eTLS_Decode = 3,
    eTLS_Decoding = 4,
    eTLS_Create = 5,
    eTLS_Decoded = 6,
    eTLS_Fetch = 7,
    eTLS_Loaded = 8,
    eTLS_Cancelled = 9,
    eTLS_Finished = 10,
    eTLS_InvalidPage = 11,
    eTLS_FileNotRead = 12,
    eTLS_DecodeFailed = 13,
    eTLS_Failure = 14,
};

enum eTextureGroupLoadState : int32_t {
    eTGLS_New = 0,
    eTGLS_Waiting = 1,
    eTGLS_Loaded = 2,
    eTGLS_Cancelled = 3,
    eTGLS_Finished = 4,
    eTGLS_InvalidGroup = 5,
    eTGLS_Failed = 6,
};

struct STextureLoadRequest {
    int32_t id = 0;
    int32_t page = -1;
    bool fetch = false;
    char* fileName = nullptr;  // owned
    std::atomic<uint8_t*> fileData{nullptr};
    std::atomic<int32_t> fileSize{0};
    std::atomic<uint8_t*> pixels{nullptr};
    std::atomic<int32_t> pixelWidth{0};
    std::atomic<int32_t> pixelHeight{0};
    std::atomic<int32_t> decoder{-1};  // -1 none, 1 PNG, 2 QOIF
    std::atomic<int32_t> state{eTLS_New};
    bool cancelled = false;
    // The page's own texture is being decoded on the workers (its source is the game data's).
    bool decodesOwnTexture = false;
    bool startup = false;  // queued by PrefetchDataPages
    // A decode started from a copy of the game file's image bytes (in fileData) before its page
    // existed: page -1 until PrefetchDataPages gives it the page made from the same bytes.
    bool fromGameFile = false;
    int64_t budgetBytes = 0;  // decode budget held while decoding
    RTexture* record = nullptr;
    STextureLoadRequest* next = nullptr;
    STextureLoadRequest* previous = nullptr;
};

struct STextureGroupLoadRequest {
    int32_t id = 0;
    int32_t group = -1;
    bool fetch = false;
    std::atomic<int32_t> state{eTGLS_New};
    bool cancelled = false;
    STextureGroupLoadRequest* next = nullptr;
    STextureGroupLoadRequest* previous = nullptr;
};

// A doubly linked list of requests; delete mode 1 deletes each request (its file name freed).
template <typename T>
struct LinkedList {
    T* head = nullptr;
    T* tail = nullptr;
    int32_t count = 0;
    int32_t deleteMode = 1;

    void Append(T* item);
    void Unlink(T* item);
    void Clear(int32_t mode);
};

// The request ids: each request takes the current value, which then moves on with wrap-around
// (after the largest 32-bit value comes the smallest, then 0).
struct TextureRequestIds {
    int32_t page = 0;
    int32_t group = 0;
};
extern TextureRequestIds g_TextureRequestIds;
int32_t GetNextTextureLoadRequestID();
int32_t GetNextTextureGroupLoadRequestID();

// The most bytes of decoded pages that may wait for their upload at once (a page larger than it
// still decodes when it is the only one).
constexpr int64_t kTextureDecodeBudget = int64_t{64} << 20;
// The same bound for the game data's own pages at start-up: they all wait for the renderer, and
// all are uploaded before the first room draws, so more of them decode at once.
constexpr int64_t kStartupDecodeBudget = int64_t{256} << 20;
// The largest page file that is read.
constexpr int64_t kLargestPageFile = int64_t{256} << 20;

class TextureLoadManager {
public:
    TextureLoadManager() = default;
    ~TextureLoadManager();
    TextureLoadManager(const TextureLoadManager&) = delete;
    TextureLoadManager& operator=(const TextureLoadManager&) = delete;

    void Init();
    // Cancels every request and waits for the files and decodes still on their way.
    void Shutdown();
    void Process();
    void ProcessTextureLoadRequests();
    void ProcessTextureGroupLoadRequests();
    // One step when asynchronous (state 0 then queues the request), else to a final state.
    // True when the page ended loaded or cancelled.
    bool ProcessTextureLoadRequest(STextureLoadRequest* request, bool async);
    bool ProcessTextureGroupLoadRequest(STextureGroupLoadRequest* request, bool async);
    bool LoadGroup(int32_t group, bool fetch, bool async);
    bool LoadGroup(const char* name, bool fetch, bool async);
    bool UnloadGroup(int32_t group);
    bool UnloadGroup(const char* name);
    STextureLoadRequest* GetTextureLoadRequest(int32_t id);
    STextureGroupLoadRequest* GetTextureGroupLoadRequest(int32_t id);
    int32_t GetTextureLoadRequestInProgress(int32_t page, bool fetchOnly);
    int32_t GetTextureGroupLoadRequestInProgress(int32_t group, bool fetchOnly);
    void AbortTextureLoadRequest(STextureLoadRequest* request, bool alsoGroup);
    void AbortTextureLoadRequests(int32_t page, bool alsoGroup);
    void AbortTextureGroupLoadRequest(STextureGroupLoadRequest* request, bool alsoPages);
    void AbortTextureGroupLoadRequests(int32_t group, bool alsoPages);
    void AbortAllRequests();

    // A new page request (fetch set) made and processed for a page (synchronous: run to its end
    // and discarded); answers whether the page has its own texture afterwards.
    bool RequestPage(int32_t page, bool async);
    // The same for the page's group.
    bool RequestGroup(int32_t group, bool async);
    // Starts decoding, on the workers, the PNG pages that a game file's "TXTR" chunk holds, as
    // soon as the file is read and before the game data is loaded (within the decode budget);
    // PrefetchDataPages takes each decode over for the page made from the same bytes. A file that
    // does not add up is passed over quietly: the load proper reports it.
    void DecodeGameFilePages(const uint8_t* file, uint32_t length);
    // Queues the upload of every page of the game data whose texture is not yet uploaded; their
    // images are decoded on the workers (those DecodeGameFilePages started are taken over; those
    // it started for no page are dropped).
    void PrefetchDataPages();
    // Runs the queues until the pages PrefetchDataPages queued are uploaded.
    void FinishPrefetch();
    // At the first bind of a page PrefetchDataPages queued that is not uploaded yet: waits for its
    // decode on the workers (the main thread does not decode it) and uploads it. False when no
    // such request holds the texture. Not called with the manager's lock held.
    bool FinishStartupPage(const Texture* texture);
    // The pages PrefetchDataPages queued are not waited for before the first room: each is uploaded
    // at its first bind (FinishStartupPage), or else in time a frame would spend waiting: this
    // uploads one page whose decode is back when the time left (microseconds) is at least what the
    // last such upload took, and answers the time then left. A queue pass also uploads one while
    // another page's request waits for room in the decode budget that start-up pages hold.
    int64_t UploadStartupPagesWhileIdle(int64_t microseconds);

    LinkedList<STextureLoadRequest> m_pageRequests;
    LinkedList<STextureGroupLoadRequest> m_groupRequests;
    bool m_autoLoad = true;
    bool m_debugDisplay = false;
    bool m_allowAsync = true;
    int32_t m_placeholderSprite = -1;
    Mutex* m_pMutex = nullptr;
    bool m_initialised = false;
    std::atomic<int64_t> m_decodeBytes{0};  // decoded bytes waiting for upload, and being decoded
    int32_t m_prefetchesPending = 0;
    // Counts the files and decodes handed back; a thread waiting for one waits on it.
    std::atomic<uint32_t> m_completions{0};
    // Uploads of start-up pages that queue passes may still make (see UploadStartupPagesWhileIdle).
    int32_t m_startupUploadsLeft = 0;
    int64_t m_startupUploadMicros = 0;  // what the last upload in idle time took

private:
    // The steps of the page machine; each answers whether the request reached a final answer
    // (with the answer in `result`).
    bool StepPage(STextureLoadRequest* request, bool async, bool* result);
    bool StepGroup(STextureGroupLoadRequest* request, bool async, bool* result);
    bool Open(STextureLoadRequest* request, bool async);
    void Decode(STextureLoadRequest* request);
    void Fetch(STextureLoadRequest* request, bool async);
    bool Create(STextureLoadRequest* request);
    void ReleaseBudget(STextureLoadRequest* request);
    // Whether a request waits for a file or a decode to be handed back.
    bool AwaitsCompletion();
};

struct TextureLoadManagerState {
    TextureLoadManager* texLoadMan = nullptr;
};
extern TextureLoadManagerState g_TextureLoadManager;
// Creates the manager once (at start-up) and initialises it.
TextureLoadManager* TextureLoadManager_Get();

// A PNG image that a game file's "TXTR" chunk holds: where it lies in the file and the size its
// header gives (within the decode bounds).
struct GameFileImage {
    uint32_t offset;
    uint32_t size;
    int64_t width;
    int64_t height;
};
// The PNG page images of a game file's "TXTR" chunk, found as the load walks the file, before it
// is loaded. Records that do not add up, and images of other kinds, are passed over: the load
// proper reports what is wrong.
std::vector<GameFileImage> GameFilePageImages(const uint8_t* file, uint32_t length);

// The name of a page's file: "<directory>/<group>_<index><extension>", "<group>_<index><extension>"
// without a directory, "texture_<data page>.zvtex" for a page in no group. A new text (freed with
// ZVFree), built at its full length.
char* TextureLoadManager_FileName(const RTexture* record);

// Completions from the file reader and the decoders; the request is found by id.
void TextureLoadRequestAsyncFunc(uint8_t* data, int64_t size, void* requestId);
void TextureDecompressAsyncFunc(uint8_t* pixels, int32_t width, int32_t height, intptr_t requestId);
