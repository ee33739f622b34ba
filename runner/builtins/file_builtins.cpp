// The file builtins: binary and text files over the save-area layer's in-memory handles, file
// search, file and folder operations, file names, the command line and the environment; and the
// registrar of the whole file group.
#include "runner/builtins/file_builtins.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/file_names.h"
#include "runner/core/ref_string.h"
#include "runner/data/async_requests.h"
#include "runner/data/buffer.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"

// Lets scripts work on files by number: an open builtin maps a name to a path, gets a handle from
// LoadSave, stores it in a slot of g_files and answers the slot number, which later read, write
// and close calls pass back. Binary and text files have separate tables, so the same number can
// stand for one of each. A file search keeps its whole list of names in g_files too, filled by the
// first call and handed out one by one by the next ones. InitFileFunctions must run before the
// builtins are used, as it clears the tables and registers the names; FINALIZE_Function_File ends
// the cycle by closing what is still open. Nothing here locks g_files, so the calls must not
// overlap.
CommandLineSource g_CommandLineSource;

namespace {

// Size of each table. Slot 0 is never handed out, so valid numbers run from 1 to 31 and at most 31
// files of each kind are open at once.
constexpr int32_t kFileSlots = 32;

struct BinaryFile {
    // Owned copy made with ZVStrDup. It is kept while the file is open because F_FileBinRewrite
    // opens the file again from it.
    char* path = nullptr;
    // Decides which operations are allowed: bytes are read in modes 0 and 2 and written in modes 1
    // and 2.
    int32_t mode = 0;
    _ZVFILE* handle = nullptr;
};
struct TextFile {
    char* path = nullptr;
    _ZVFILE* handle = nullptr;
};
// Also marks whether a slot is taken: kClosed means free. A file is open either for reading or for
// writing, never both, and TextFor compares for the exact state.
enum TextStatus : int32_t { kClosed = 0, kReading = 1, kWriting = 2 };

// The file builtins' tables and search, one owner.
struct FileTables {
    // binfiles and bfilestatus run in parallel by slot number. The flag, not the handle, decides
    // whether a slot counts as open; textfiles and filestatus pair up the same way.
    BinaryFile binfiles[kFileSlots];
    bool bfilestatus[kFileSlots] = {};
    TextFile textfiles[kFileSlots];
    int32_t filestatus[kFileSlots] = {};
    // Results of the current search, already free of duplicates; findIndex is the position of the
    // name to hand out next.
    std::vector<std::string> findNames;
    int32_t findIndex = 0;
    // True only after a search that found at least one name and until it is closed or replaced.
    bool filesrused = false;
    bool secureMode = false;
};
FileTables g_files;

// Null becomes an empty string. Callers pass the text of local strings that are gone once they
// return, so the result must not keep the pointer.
void SetText(RValue& result, const char* text) {
    ZVCreateString(&result, text != nullptr ? text : "");
}

bool IsFolder(const std::string& path) {
    // stat follows links, so a link to a folder counts as a folder.
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The path a file is opened from: the save area when it is there, else the game folder when it
// is there, else the save area.
std::string OpenPath(const char* name) {
    std::string path;
    if (LoadSave::SaveFileExists(name) && LoadSave::SavePath(name, path)) return path;
    if (LoadSave::BundleFileExists(name) && LoadSave::BundlePath(name, path)) return path;
    // The answer is not tested, so the path can come back empty; a caller has to check for that
    // before opening.
    LoadSave::SavePath(name, path);
    return path;
}

// Gives the lowest free number, so numbers are reused: with 1 and 3 open the next file gets 2. The
// slot is not reserved until the caller sets its flag.
int32_t FreeBinarySlot() {
    for (int32_t i = 1; i < kFileSlots; ++i) {
        if (!g_files.bfilestatus[i]) return i;
    }
    return -1;
}
// The same search over the text table, where a status of kClosed marks a free slot.
int32_t FreeTextSlot() {
    for (int32_t i = 1; i < kFileSlots; ++i) {
        if (g_files.filestatus[i] == kClosed) return i;
    }
    return -1;
}

// Common check for builtins that need an open binary file. On a bad number it raises the error and
// answers null, and the callers then return without doing the operation.
BinaryFile* OpenBinary(const RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    if (index < 1 || index >= kFileSlots || !g_files.bfilestatus[index]) {
        ZVError("File is not opened.");
        return nullptr;
    }
    return &g_files.binfiles[index];
}

// Clears only the handle. The path and the status flag stay, since F_FileBinRewrite still needs
// both; F_FileBinClose clears them itself.
void CloseBinaryEntry(BinaryFile& entry) {
    if (entry.handle != nullptr) LoadSave::fclose(entry.handle);
    entry.handle = nullptr;
}

// The status must match exactly, so reading from a file opened for writing fails with the same
// error as a number that was never opened.
TextFile* TextFor(const RValue* args, TextStatus status) {
    int32_t index = ZVGetInt32(args, 0);
    if (index < 1 || index >= kFileSlots || g_files.filestatus[index] != status) {
        ZVError(status == kReading ? "File is not opened for reading." : "File not opened for writing.");
        return nullptr;
    }
    return &g_files.textfiles[index];
}

// Takes the lowest free text slot for a handle; its number, or -1 after the error.
int32_t OpenText(_ZVFILE* handle, const char* path, TextStatus status) {
    int32_t index = FreeTextSlot();
    if (index < 0) {
        // This function owns the handle from the moment it is called, so it has to close it when
        // no slot is left; the callers do not.
        LoadSave::fclose(handle);
        ZVError("Cannot open another file (maximum exceeded).");
        return -1;
    }
    TextFile& entry = g_files.textfiles[index];
    ZVStrFree(entry.path);
    entry.path = ZVStrDup(path);
    entry.handle = handle;
    g_files.filestatus[index] = status;
    return index;
}

// The folder of a name with no folder part: of its save-area path, else of its game-folder path.
bool FolderOfExisting(const char* name, std::string& folder) {
    std::string path;
    if (LoadSave::SaveFileExists(name) && LoadSave::SavePath(name, path)) {
    } else if (LoadSave::BundleFileExists(name) && LoadSave::BundlePath(name, path)) {
    } else {
        return false;
    }
    // Keeps the final slash: "/s/a.txt" gives "/s/". F_FilenameDir removes that last character
    // again, F_FilenamePath keeps it.
    folder = path.substr(0, path.rfind('/') + 1);
    return true;
}

// Accepts both kinds of slash, so names written with backslashes split in the same way; npos when
// there is neither.
size_t LastSeparator(const std::string& text) {
    return text.find_last_of("/\\");
}

// Whether a match of a pattern mapped into an area stays in it: the pattern's wild cards may
// match "." and ".." (".*" does) and a link may lead elsewhere, so the match is checked again.
bool MatchInside(const std::string& match, const std::string& area, FolderGuard& guard) {
    // The prefix alone is not enough: with area "/s" the match "/save/x" begins the same but has
    // 'a' where the slash must be. The area must therefore come without a final slash.
    if (area.empty() || match.compare(0, area.size(), area) != 0 ||
        (match.size() > area.size() && match[area.size()] != '/'))
        return false;
    // Walks the parts after the area, with start on the slash before each. For area "/s" and match
    // "/s/../x", start is 2 and end is 5, the part is ".." and the match is refused. The text
    // check comes first because the prefix test above would accept such a path.
    for (size_t start = area.size(); start < match.size();) {
        size_t end = match.find('/', start + 1);
        if (end == std::string::npos) end = match.size();
        std::string part = match.substr(start + 1, end - start - 1);
        if (part == "." || part == "..") return false;
        start = end;
    }
    return guard.LeadsInside(match);
}

// Adds the names that the pattern (a path mapped into `area`) matches inside the area.
void AddFound(const std::string& pattern, const std::string& area) {
    if (pattern.empty()) return;
    glob_t found{};
    // GLOB_NOSORT skips the sort by full path, because the bare names are sorted below.
    if (glob(pattern.c_str(), GLOB_NOSORT, nullptr, &found) == 0) {
        FolderGuard guard(area);
        std::vector<std::string> names;
        for (size_t i = 0; i < found.gl_pathc; ++i) {
            std::string path = found.gl_pathv[i];
            // A pattern ending in a slash gives matches that end in one; without removing it the
            // name cut out below would be empty.
            if (!path.empty() && path.back() == '/') path.pop_back();
            if (!MatchInside(path, area, guard)) continue;
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        // Sorting happens for each area separately, so the names of the second area follow those
        // of the first and the two are not merged into one order.
        std::sort(names.begin(), names.end());
        // Starts from the names an earlier call has already added, so a file present in both areas
        // is listed once. If the save area gives a and b and the game folder a and c, the list is
        // a, b, c.
        std::unordered_set<std::string> listed(g_files.findNames.begin(), g_files.findNames.end());
        for (std::string& name : names) {
            if (name == "." || name == ".." || name.empty()) continue;
            // insert copies the name into the set before it is moved into the list, and its second
            // value is true only for a name not seen yet.
            if (listed.insert(name).second) g_files.findNames.push_back(std::move(name));
        }
    }
    // Runs after a failed or empty glob too, which is why found starts zeroed.
    globfree(&found);
}

}  // namespace

int32_t ParamCount() {
    return g_CommandLineSource.count != nullptr ? g_CommandLineSource.count() : 0;
}

char* ParamStr(int32_t n) {
    // Index 0 is accepted, and the upper limit comes from ParamCount, so with no count function
    // installed each index answers null.
    if (n < 0 || n >= ParamCount() || g_CommandLineSource.argument == nullptr) return nullptr;
    const char* text = g_CommandLineSource.argument(n);
    // The copy belongs to the caller, who frees it with ZVStrFree as F_ParameterString does.
    return text != nullptr ? ZVStrDup(text) : nullptr;
}

double MyStrToFloat(const char* text) {
    if (text == nullptr || text[0] == '\0' || strlen(text) >= 64) return 0;
    std::string copy = text;
    // "1,5" is read as 1.5. With two commas, "1,234,5" becomes "1.234.5" and atof stops at the
    // second point, giving 1.234. The work is done on a copy so the caller's text stays as it was.
    std::replace(copy.begin(), copy.end(), ',', '.');
    return atof(copy.c_str());
}

bool* GetSecure() {
    // The flag is cleared on each call, so a value stored through the returned pointer lasts only
    // until the next call.
    g_files.secureMode = false;
    return &g_files.secureMode;
}

// Overwrites the entries without closing handles or freeing paths, so it must run while no binary
// file is open. FINALIZE_Function_File is the routine that releases them first.
void InitBinFiles() {
    for (int32_t i = 0; i < kFileSlots; ++i) {
        g_files.binfiles[i] = BinaryFile{};
        g_files.bfilestatus[i] = false;
    }
}

// The same rule applies here: no text file may be open, or its handle and path would be lost.
void InitTextFiles() {
    for (int32_t i = 0; i < kFileSlots; ++i) {
        g_files.textfiles[i] = TextFile{};
        g_files.filestatus[i] = kClosed;
    }
}

void FINALIZE_Function_File() {
    // One loop serves both tables because they have the same size. Each entry is reset after its
    // release, so a second run finds no handle to close again.
    for (int32_t i = 0; i < kFileSlots; ++i) {
        BinaryFile& entry = g_files.binfiles[i];
        CloseBinaryEntry(entry);
        ZVStrFree(entry.path);
        entry = BinaryFile{};
        g_files.bfilestatus[i] = false;
        // Text files open at shutdown are written back like binary ones, not dropped.
        TextFile& text = g_files.textfiles[i];
        if (text.handle != nullptr) LoadSave::fclose(text.handle);
        ZVStrFree(text.path);
        text = TextFile{};
        g_files.filestatus[i] = kClosed;
    }
    // Done apart from the loop because the ini document is held outside the two tables.
    Ini_FlushOpenDocument();
    g_files.findNames.clear();
    g_files.filesrused = false;
    // The requests still queued are let go of (freed, so nothing is left behind at exit).
    FreeAllAsyncRequests();
}

// ---------------------------------------------------------------------------------------------
// Binary files

ZV_FILE_BUILTIN(F_FileBinOpen) {
    (void)self, (void)other, (void)argc;
    // Set first so that each early return below answers -1, which can never be a slot number.
    SetReal(result, -1);
    const char* name = ZVGetString(args, 0);
    int32_t mode = ZVGetInt32(args, 1);
    int32_t index = FreeBinarySlot();
    if (index < 0) {
        ZVError("Cannot open another file (maximum exceeded).");
        return;
    }
    BinaryFile& entry = g_files.binfiles[index];
    if (entry.handle != nullptr) CloseBinaryEntry(entry);
    std::string path = OpenPath(name);
    // Modes that write may name a folder that does not exist yet; mode 0 skips this, so a plain
    // read creates nothing.
    if (mode != 0) EnsureDirectoryIsCreated(path.c_str());
    // Mode 0 opens as "rb", 1 as "wb" and any other value as "rw". An empty path is not opened and
    // takes the same failure branch as a failed open.
    _ZVFILE* handle = path.empty() ? nullptr
                                   : LoadSave::fopen(path.c_str(), mode == 0   ? "rb"
                                                                   : mode == 1 ? "wb"
                                                                               : "rw");
    // The slot has not been marked as taken at this point, so a failed open uses up no number.
    if (handle == nullptr) {
        dbg_csol->Output("Error opening binary file %s\n", name != nullptr ? name : "");
        return;
    }
    ZVStrFree(entry.path);
    entry.path = ZVStrDup(path.c_str());
    entry.mode = mode;
    entry.handle = handle;
    // Only now is the slot taken, once its path, mode and handle are all in place.
    g_files.bfilestatus[index] = true;
    SetReal(result, index);
}

ZV_FILE_BUILTIN(F_FileBinRewrite) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t index = ZVGetInt32(args, 0);
    if (index < 1 || index >= kFileSlots || !g_files.bfilestatus[index]) {
        ZVError("Trying to rewrite unopened file.");
        return;
    }
    BinaryFile& entry = g_files.binfiles[index];
    // The old handle is closed before the same path is opened again, so the file is not held by
    // two handles at once.
    CloseBinaryEntry(entry);
    entry.handle = LoadSave::fopen(entry.path, "wb+");
    LoadSave::fseek(entry.handle, 0, 0);
    // The entry now counts as write-only whatever mode it was opened in, so F_FileBinReadByte
    // refuses it from here on.
    entry.mode = 1;
}

ZV_FILE_BUILTIN(F_FileBinClose) {
    (void)self, (void)other, (void)argc, (void)result;
    int32_t index = ZVGetInt32(args, 0);
    if (index < 1 || index >= kFileSlots || !g_files.bfilestatus[index]) {
        ZVError("Trying to close unopened file.");
        return;
    }
    BinaryFile& entry = g_files.binfiles[index];
    CloseBinaryEntry(entry);
    ZVStrFree(entry.path);
    // Cleared because F_FileBinOpen frees the slot's old path when the slot is used again; a stale
    // pointer would be freed twice.
    entry.path = nullptr;
    g_files.bfilestatus[index] = false;
}

ZV_FILE_BUILTIN(F_FileBinPosition) {
    (void)self, (void)other, (void)argc;
    if (BinaryFile* entry = OpenBinary(args)) SetReal(result, LoadSave::ftell(entry->handle));
}

ZV_FILE_BUILTIN(F_FileBinSize) {
    (void)self, (void)other, (void)argc;
    // The size is that of the in-memory buffer, so it includes bytes written since the file was
    // opened.
    if (BinaryFile* entry = OpenBinary(args)) SetReal(result, entry->handle->m_pBuffer->m_UsedSize);
}

ZV_FILE_BUILTIN(F_FileBinSeek) {
    (void)self, (void)other, (void)argc, (void)result;
    if (BinaryFile* entry = OpenBinary(args)) LoadSave::fseek(entry->handle, ZVGetInt32(args, 1), 0);
}

ZV_FILE_BUILTIN(F_FileBinReadByte) {
    (void)self, (void)other, (void)argc;
    BinaryFile* entry = OpenBinary(args);
    if (entry == nullptr) return;
    // A file opened in mode 1, or rewritten since, cannot be read.
    if (entry->mode != 0 && entry->mode != 2) {
        ZVError("Error reading byte.");
        return;
    }
    uint8_t byte = 0;
    if (LoadSave::fread(&byte, 1, 1, entry->handle) != 1) {
        // A read past the last byte answers 0 and raises the error as well.
        SetReal(result, 0);
        ZVError("Error reading byte.");
        return;
    }
    SetReal(result, byte);
}

ZV_FILE_BUILTIN(F_FileBinWriteByte) {
    (void)self, (void)other, (void)argc, (void)result;
    BinaryFile* entry = OpenBinary(args);
    // A file opened for reading only is skipped without an error, unlike a read from a write-only
    // one.
    if (entry == nullptr || (entry->mode != 1 && entry->mode != 2)) return;
    // Only the low eight bits are kept: 256 writes 0, 300 writes 44 and -1 writes 255.
    auto byte = static_cast<uint8_t>(ZVGetInt32(args, 1) & 0xFF);
    IBuffer* buffer = entry->handle->m_pBuffer;
    // A write over existing bytes replaces them; past the end it appends.
    LoadSave::fwrite(&byte, 1, 1, entry->handle);
    // The size can only grow. With 10 bytes in use, a position of 4 after the write leaves the
    // size at 10, while a position of 11 raises it to 11. F_FileBinSize reports this value.
    buffer->m_UsedSize = std::max(buffer->m_UsedSize, buffer->m_Tell);
}

// ---------------------------------------------------------------------------------------------
// Text files

ZV_FILE_BUILTIN(F_FileTextOpenRead) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* name = ZVGetString(args, 0);
    std::string path;
    // The save area wins over the game folder, so a saved file hides the one of the same name that
    // came with the game. A name found in neither is reported here and nothing is opened.
    if (LoadSave::SaveFileExists(name)) {
        LoadSave::SavePath(name, path);
    } else if (LoadSave::BundleFileExists(name)) {
        LoadSave::BundlePath(name, path);
    } else {
        dbg_csol->Output("ERROR!!! :: Failed to open file: %s\n", name != nullptr ? name : "");
        return;
    }
    _ZVFILE* handle = LoadSave::fopen(path.c_str(), "rt");
    if (handle == nullptr) {
        dbg_csol->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    // OpenText answers -1 when the table is full, which is also the failure result of this
    // builtin.
    SetReal(result, OpenText(handle, path.c_str(), kReading));
}

ZV_FILE_BUILTIN(F_FileTextOpenFromString) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    // Checked before the text is fetched, so a number or other kind of value is refused and not
    // turned into text.
    if (args[0].Kind() != VALUE_STRING) {
        dbg_csol->Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    const char* text = ZVGetString(args, 0);
    // Builds a handle by hand around a new buffer, with no file behind it, so that the reading
    // builtins work on a string just as on a file.
    auto* handle = new _ZVFILE{new IBuffer(), false, nullptr, false};
    size_t length = text != nullptr ? strlen(text) : 0;
    handle->m_pBuffer->WriteArray(eBuffer_U8, reinterpret_cast<const unsigned char*>(text),
                                  static_cast<int32_t>(length));
    // Writing the text moved the position to its end; without this reset the first read would find
    // nothing.
    handle->m_pBuffer->m_Tell = 0;
    // The name only fills the entry's path, and no file of that name is opened. OpenText takes
    // over the handle, even when it fails.
    SetReal(result, OpenText(handle, "FileFromString", kReading));
}

ZV_FILE_BUILTIN(F_FileTextOpenWrite) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    std::string path;
    LoadSave::SavePath(ZVGetString(args, 0), path);
    EnsureDirectoryIsCreated(path.c_str());
    // An empty path, left when the name cannot be mapped, is not opened and ends in the failure
    // branch.
    _ZVFILE* handle = path.empty() ? nullptr : LoadSave::fopen(path.c_str(), "w");
    if (handle == nullptr) {
        dbg_csol->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    SetReal(result, OpenText(handle, path.c_str(), kWriting));
}

ZV_FILE_BUILTIN(F_FileTextOpenAppend) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    const char* name = ZVGetString(args, 0);
    // A game-folder file is first copied into the save area; the game folder is never written.
    if (!LoadSave::SaveFileExists(name) && LoadSave::BundleFileExists(name)) {
        int64_t size = 0;
        std::string bundle;
        LoadSave::BundlePath(name, bundle);
        // The bytes belong to this function, which must free them through MemoryManager. The copy
        // has to be made before the open below, so that "a+" continues the existing text and not
        // an empty file.
        if (uint8_t* bytes = LoadSave::ReadBundleFile(bundle.c_str(), &size)) {
            LoadSave::WriteFile(name, bytes, size);
            MemoryManager::Free(bytes);
        }
    }
    std::string path;
    LoadSave::SavePath(name, path);
    EnsureDirectoryIsCreated(path.c_str());
    _ZVFILE* handle = path.empty() ? nullptr : LoadSave::fopen(path.c_str(), "a+");
    if (handle == nullptr) {
        dbg_csol->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    // Appending uses the same state as writing, so the read builtins refuse this file.
    SetReal(result, OpenText(handle, path.c_str(), kWriting));
}

// Answers whether the file holds what was written: false when writing an entry opened for
// writing back failed (the file then keeps what it held), true otherwise.
ZV_FILE_BUILTIN(F_FileTextClose) {
    (void)self, (void)other, (void)argc;
    int32_t index = ZVGetInt32(args, 0);
    if (index < 1 || index >= kFileSlots) {
        ZVError("Trying to close text file that has not been opened.");
        return;
    }
    TextFile& entry = g_files.textfiles[index];
    bool written = true;
    // A number in range whose slot is already closed is no error: nothing is done and the answer
    // is true.
    if (g_files.filestatus[index] != kClosed) {
        ZVStrFree(entry.path);
        entry.path = nullptr;
        // The result of the close is kept because this is where a failed write shows; the write
        // builtins report nothing.
        if (entry.handle != nullptr) written = LoadSave::fclose(entry.handle);
        entry.handle = nullptr;
    }
    g_files.filestatus[index] = kClosed;
    SetBool(result, written);
}

ZV_FILE_BUILTIN(F_FileTextEof) {
    (void)self, (void)other, (void)argc;
    if (TextFile* entry = TextFor(args, kReading)) SetReal(result, LoadSave::zvfeof(entry->handle) ? 1 : 0);
}

ZV_FILE_BUILTIN(F_FileTextEoln) {
    (void)self, (void)other, (void)argc;
    if (TextFile* entry = TextFor(args, kReading)) SetReal(result, LoadSave::zvfeoln(entry->handle) ? 1 : 0);
}

ZV_FILE_BUILTIN(F_FileTextReadString) {
    (void)self, (void)other, (void)argc;
    TextFile* entry = TextFor(args, kReading);
    if (entry == nullptr) return;
    std::string text;
    // Stops as soon as zvfeoln reports the end of the line and reads no further, so calling this
    // again at the same place gives an empty string.
    while (!LoadSave::zvfeoln(entry->handle)) {
        int c = LoadSave::fgetc(entry->handle);
        // -1 means that no character was read and is kept out of the text.
        if (c != -1) text += static_cast<char>(c);
    }
    SetText(result, text.c_str());
}

ZV_FILE_BUILTIN(F_FileTextReadReal) {
    (void)self, (void)other, (void)argc;
    TextFile* entry = TextFor(args, kReading);
    if (entry == nullptr) return;
    double value = 0;
    // The value starts at 0, which is the answer when no number is stored into it.
    LoadSave::freadreal(entry->handle, &value);
    SetReal(result, value);
}

ZV_FILE_BUILTIN(F_FileTextReadln) {
    (void)self, (void)other, (void)argc;
    TextFile* entry = TextFor(args, kReading);
    if (entry == nullptr) return;
    std::string text;
    while (!LoadSave::zvfeof(entry->handle)) {
        int c = LoadSave::fgetc(entry->handle);
        text += static_cast<char>(c);
        // The line break is part of the answer: from "ab\ncd" the first call gives "ab\n" and the
        // second "cd".
        if (c == '\n') break;
    }
    SetText(result, text.c_str());
}

ZV_FILE_BUILTIN(F_FileTextWriteString) {
    (void)self, (void)other, (void)argc, (void)result;
    TextFile* entry = TextFor(args, kWriting);
    if (entry == nullptr) return;
    // No line break is added, so successive writes continue on the same line until
    // F_FileTextWriteln is called.
    LoadSave::fputs(entry->handle, ZVGetString(args, 1));
}

ZV_FILE_BUILTIN(F_FileTextWriteReal) {
    (void)self, (void)other, (void)argc, (void)result;
    TextFile* entry = TextFor(args, kWriting);
    if (entry == nullptr) return;
    char text[64];
    // %g keeps six significant digits: 3.14159265 is written as "3.14159 " and 1000000 as "1e+06
    // ". The space keeps numbers written one after another apart.
    snprintf(text, sizeof(text), "%g ", ZVGetReal(args, 1));
    LoadSave::fputs(entry->handle, text);
}

ZV_FILE_BUILTIN(F_FileTextWriteln) {
    (void)self, (void)other, (void)argc, (void)result;
    TextFile* entry = TextFor(args, kWriting);
    if (entry == nullptr) return;
    LoadSave::fputs(entry->handle, "\n");
}

// ---------------------------------------------------------------------------------------------
// Files and folders

ZV_FILE_BUILTIN(F_FileExists) {
    (void)self, (void)other, (void)argc;
    const char* name = ZVGetString(args, 0);
    // The conditional applies to the whole "or", so a file in either area gives 1.
    SetReal(result, LoadSave::BundleFileExists(name) || LoadSave::SaveFileExists(name) ? 1 : 0);
}

ZV_FILE_BUILTIN(F_FileDelete) {
    (void)self, (void)other, (void)argc;
    const char* name = ZVGetString(args, 0);
    // Only the save area is touched. A file that exists just in the game folder gives 0, and after
    // a successful delete F_FileExists can still answer 1 if the game folder has the same name.
    SetReal(result, LoadSave::SaveFileExists(name) && LoadSave::RemoveSaveFile(name) ? 1 : 0);
}

ZV_FILE_BUILTIN(F_FileRename) {
    (void)self, (void)other, (void)argc;
    SetReal(result, 0);
    const char* from = ZVGetString(args, 0);
    const char* to = ZVGetString(args, 1);
    if (!LoadSave::SaveFileExists(from)) return;
    std::string source, destination, area;
    LoadSave::SavePath(from, source);
    // An empty name maps to the save area itself, which gives the path to compare both names
    // against.
    LoadSave::SavePath("", area);
    // The save area itself ("" or ".") is neither renamed nor replaced.
    bool renamed = source != area && LoadSave::SavePath(to, destination) && destination != area &&
                   rename(source.c_str(), destination.c_str()) == 0;
    SetReal(result, renamed ? 1 : 0);
}

ZV_FILE_BUILTIN(F_FileCopy) {
    (void)self, (void)other, (void)argc;
    // Here 0 means success and -1 failure, unlike the neighbouring builtins, where 1 means success
    // and 0 failure.
    SetReal(result, -1);
    const char* from = ZVGetString(args, 0);
    const char* to = ZVGetString(args, 1);
    std::string source;
    if (LoadSave::SaveFileExists(from)) {
        LoadSave::SavePath(from, source);
    } else if (LoadSave::BundleFileExists(from)) {
        LoadSave::BundlePath(from, source);
    } else {
        dbg_csol->Output("Unable to open source file %s\n", from != nullptr ? from : "");
        return;
    }
    int64_t size = 0;
    // Used for save-area sources too, because it is given the full path found above and not a
    // name.
    uint8_t* bytes = LoadSave::ReadBundleFile(source.c_str(), &size);
    if (bytes == nullptr) {
        dbg_csol->Output("Unable to open source file %s\n", from != nullptr ? from : "");
        return;
    }
    // The copy replaces the destination only once it is whole.
    bool written = LoadSave::WriteFile(to, bytes, size);
    // Freed before the result is looked at, so the failure branch does not lose the bytes.
    MemoryManager::Free(bytes);
    if (!written) {
        dbg_csol->Output("Unable to open destination file %s\n", to != nullptr ? to : "");
        return;
    }
    SetReal(result, 0);
}

ZV_FILE_BUILTIN(F_DirectoryExists) {
    (void)self, (void)other, (void)argc;
    const char* name = ZVGetString(args, 0);
    std::string save, bundle;
    // A folder in either area is enough, and a name that cannot be mapped into one area is still
    // tried in the other.
    bool exists = (LoadSave::SavePath(name, save) && IsFolder(save)) ||
                  (LoadSave::BundlePath(name, bundle) && IsFolder(bundle));
    SetReal(result, exists ? 1 : 0);
}

ZV_FILE_BUILTIN(F_DirectoryCreate) {
    (void)self, (void)other, (void)argc;
    std::string path;
    bool made = false;
    if (LoadSave::SavePath(ZVGetString(args, 0), path)) {
        // ForceDirectories is given a private copy it can work on, since the text of the
        // std::string is read-only here.
        char* copy = ZVStrDup(path.c_str());
        made = ForceDirectories(copy);
        ZVStrFree(copy);
    }
    SetReal(result, made ? 1 : 0);
}

ZV_FILE_BUILTIN(F_DirectoryDestroy) {
    (void)self, (void)other, (void)argc, (void)result;
    std::string path;
    if (LoadSave::SavePath(ZVGetString(args, 0), path) && !path.empty()) iDeleteDirectory(path.c_str());
}

ZV_FILE_BUILTIN(F_FileFindFirst) {
    (void)self, (void)other, (void)argc;
    const char* mask = ZVGetString(args, 0);
    // A new search drops the old one first, even if it then finds nothing.
    g_files.findNames.clear();
    g_files.findIndex = 0;
    g_files.filesrused = false;
    // Listings stay in the two areas (whitelisted folders outside them are not listed).
    std::string save, bundle, saveArea, gameArea;
    // The bare area paths serve as the prefixes that MatchInside tests each match against.
    LoadSave::SavePath("", saveArea);
    LoadSave::BundlePath("", gameArea);
    // The save area goes first, so its names lead the list and a game-folder file of the same name
    // is not added again.
    if (LoadSave::SavePath(mask, save)) AddFound(save, saveArea);
    if (LoadSave::BundlePath(mask, bundle)) AddFound(bundle, gameArea);
    if (g_files.findNames.empty()) {
        SetText(result, "");
        return;
    }
    g_files.filesrused = true;
    // Name 0 is answered right here, so the next call has to begin with name 1.
    g_files.findIndex = 1;
    SetText(result, g_files.findNames[0].c_str());
}

ZV_FILE_BUILTIN(F_FileFindNext) {
    (void)self, (void)other, (void)argc, (void)args;
    // An ended search and one never started look the same to the script: both give an empty
    // string, so a loop can simply run until it gets one.
    if (!g_files.filesrused || g_files.findIndex >= static_cast<int32_t>(g_files.findNames.size())) {
        SetText(result, "");
        return;
    }
    // Answers the name at the old index and then advances. With three names this gives names 1 and
    // 2, after which the index is 3 and the check above ends the search.
    SetText(result, g_files.findNames[static_cast<size_t>(g_files.findIndex++)].c_str());
}

ZV_FILE_BUILTIN(F_FileFindClose) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
    g_files.findNames.clear();
    g_files.findIndex = 0;
    g_files.filesrused = false;
}

ZV_FILE_BUILTIN(F_FileAttributes) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, 0);
}

// ---------------------------------------------------------------------------------------------
// File names

ZV_FILE_BUILTIN(F_FilenameName) {
    (void)self, (void)other, (void)argc;
    std::string text = ZVGetString(args, 0) != nullptr ? ZVGetString(args, 0) : "";
    size_t separator = LastSeparator(text);
    // The part after the last slash: "a/b.txt" gives "b.txt" and "a/" gives an empty string. The
    // temporary substring lives until the whole statement ends, so its text is valid during the
    // call.
    SetText(result, separator == std::string::npos ? text.c_str() : text.substr(separator + 1).c_str());
}

ZV_FILE_BUILTIN(F_FilenamePath) {
    (void)self, (void)other, (void)argc;
    const char* given = ZVGetString(args, 0);
    if (given == nullptr) {
        ZVError("null string passed to filename_path");
        return;
    }
    std::string text = given;
    size_t separator = LastSeparator(text);
    std::string folder;
    if (text.empty()) {
    } else if (separator != std::string::npos) {
        // Keeps the slash, so "a/b.txt" gives "a/" and the name can be appended directly. Only a
        // name without a slash is looked up on disk.
        folder = text.substr(0, separator + 1);
    } else if (!FolderOfExisting(given, folder)) {
        // Neither area has the file, so the answer is an empty string.
        folder.clear();
    }
    SetText(result, folder.c_str());
}

ZV_FILE_BUILTIN(F_FilenameDir) {
    (void)self, (void)other, (void)argc;
    const char* given = ZVGetString(args, 0);
    if (given == nullptr) {
        ZVError("null string passed to filename_dir");
        return;
    }
    std::string text = given;
    size_t separator = LastSeparator(text);
    std::string folder;
    if (separator != std::string::npos) {
        // Leaves the slash out: "a/b.txt" gives "a", and "/b.txt" gives an empty string.
        folder = text.substr(0, separator);
    } else if (!text.empty() && FolderOfExisting(given, folder)) {
        // FolderOfExisting ends its answer with a slash, which is removed so that both branches
        // give the same form.
        folder.pop_back();
    }
    SetText(result, folder.c_str());
}

ZV_FILE_BUILTIN(F_FilenameDrive) {
    (void)self, (void)other, (void)argc;
    const char* text = ZVGetString(args, 0);
    SetText(result, text != nullptr ? text : "");
}

ZV_FILE_BUILTIN(F_FilenameExt) {
    (void)self, (void)other, (void)argc;
    std::string text = ZVGetString(args, 0) != nullptr ? ZVGetString(args, 0) : "";
    size_t dot = text.rfind('.');
    // The dot is part of the answer and the last one counts: "a.tar.gz" gives ".gz", and a name
    // without a dot gives an empty string.
    SetText(result, dot == std::string::npos ? "" : text.substr(dot).c_str());
}

ZV_FILE_BUILTIN(F_FilenameChangeExt) {
    (void)self, (void)other, (void)argc;
    std::string text = ZVGetString(args, 0) != nullptr ? ZVGetString(args, 0) : "";
    std::string ext = ZVGetString(args, 1) != nullptr ? ZVGetString(args, 1) : "";
    size_t dot = text.rfind('.');
    if (dot != std::string::npos) {
        // Everything from the last dot is replaced by the new text exactly as given: "a.txt" with
        // ".bak" gives "a.bak", and with an empty text "a".
        text = text.substr(0, dot) + ext;
    } else {
        // A dot is supplied only for a name that had none: "a" becomes "a.bak" with either "bak"
        // or ".bak", and an empty extension leaves it unchanged.
        if (!ext.empty() && ext[0] != '.') text += '.';
        text += ext;
    }
    SetText(result, text.c_str());
}

// ---------------------------------------------------------------------------------------------
// Command line and environment

ZV_FILE_BUILTIN(F_ParameterCount) {
    (void)self, (void)other, (void)argc, (void)args;
    SetReal(result, ParamCount());
}

ZV_FILE_BUILTIN(F_ParameterString) {
    (void)self, (void)other, (void)argc;
    // An index out of range gives null, which the script sees as an empty string.
    char* text = ParamStr(ZVGetInt32(args, 0));
    SetText(result, text != nullptr ? text : "");
    ZVStrFree(text);
}

ZV_FILE_BUILTIN(F_EnvironmentGetVariable) {
    (void)self, (void)other, (void)argc;
    char* value = EnvironmentGetVariable(ZVGetString(args, 0));
    SetText(result, value != nullptr ? value : "");
    // The value is this function's to free, and the text has to be in the result before that.
    ZVStrFree(value);
}

// ---------------------------------------------------------------------------------------------

void InitFileFunctions() {
    // The tables are cleared before a name is registered, so no builtin can be called on an unset
    // slot.
    InitBinFiles();
    InitTextFiles();
    g_files.findNames.clear();
    // With this off, F_FileFindNext answers an empty string whatever findIndex holds.
    g_files.filesrused = false;
    g_files.secureMode = false;
    // The builtins read their arguments by index without testing argc, so the number given here
    // must cover the highest index used: F_FileBinSeek reads 0 and 1 and is registered with 2.
    Function_Add("file_bin_open", F_FileBinOpen, 2, false);
    Function_Add("file_bin_rewrite", F_FileBinRewrite, 1, false);
    Function_Add("file_bin_close", F_FileBinClose, 1, false);
    Function_Add("file_bin_position", F_FileBinPosition, 1, false);
    Function_Add("file_bin_size", F_FileBinSize, 1, false);
    Function_Add("file_bin_seek", F_FileBinSeek, 2, false);
    Function_Add("file_bin_read_byte", F_FileBinReadByte, 1, false);
    Function_Add("file_bin_write_byte", F_FileBinWriteByte, 2, false);
    Function_Add("file_text_open_from_string", F_FileTextOpenFromString, 1, false);
    Function_Add("file_text_open_read", F_FileTextOpenRead, 1, false);
    Function_Add("file_text_open_write", F_FileTextOpenWrite, 1, false);
    Function_Add("file_text_open_append", F_FileTextOpenAppend, 1, false);
    Function_Add("file_text_close", F_FileTextClose, 1, false);
    Function_Add("file_text_read_string", F_FileTextReadString, 1, false);
    Function_Add("file_text_read_real", F_FileTextReadReal, 1, false);
    Function_Add("file_text_readln", F_FileTextReadln, 1, false);
    Function_Add("file_text_eof", F_FileTextEof, 1, false);
    Function_Add("file_text_eoln", F_FileTextEoln, 1, false);
    Function_Add("file_text_write_string", F_FileTextWriteString, 2, false);
    Function_Add("file_text_write_real", F_FileTextWriteReal, 2, false);
    Function_Add("file_text_writeln", F_FileTextWriteln, 1, false);
    Function_Add("file_exists", F_FileExists, 1, false);
    Function_Add("file_delete", F_FileDelete, 1, false);
    Function_Add("file_rename", F_FileRename, 2, false);
    Function_Add("file_copy", F_FileCopy, 2, false);
    Function_Add("directory_exists", F_DirectoryExists, 1, false);
    Function_Add("directory_create", F_DirectoryCreate, 1, false);
    Function_Add("directory_destroy", F_DirectoryDestroy, 1, false);
    Function_Add("file_find_first", F_FileFindFirst, 2, false);
    Function_Add("file_find_next", F_FileFindNext, 0, false);
    Function_Add("file_find_close", F_FileFindClose, 0, false);
    Function_Add("file_attributes", F_FileAttributes, 2, false);
    Function_Add("filename_name", F_FilenameName, 1, false);
    Function_Add("filename_path", F_FilenamePath, 1, false);
    Function_Add("filename_dir", F_FilenameDir, 1, false);
    Function_Add("filename_drive", F_FilenameDrive, 1, false);
    Function_Add("filename_ext", F_FilenameExt, 1, false);
    Function_Add("filename_change_ext", F_FilenameChangeExt, 2, false);
    Function_Add("parameter_count", F_ParameterCount, 0, false);
    Function_Add("parameter_string", F_ParameterString, 1, false);
    Function_Add("environment_get_variable", F_EnvironmentGetVariable, 1, false);
    // These follow the 41 names above, and their place is part of the fixed order, so a name
    // inserted earlier would shift the ones that come after it.
    RegisterIniFunctions();   // the ini document (ini_builtins.cpp)
    RegisterHttpFunctions();  // HTTP (http_builtins.cpp)
    RegisterJsonFunctions();  // JSON, zip and CSV (json_builtins.cpp)
}
