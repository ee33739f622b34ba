// Where the game's files and its saves live. The file prefix is the folder of the game data
// file; the save prefix is the save area, $XDG_DATA_HOME/<game id>/ (by default
// ~/.local/share/<game id>/), created with mode 0700. Both end with "/".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PathsState {
    // Cleared by the application layer when it starts or ends a game, so the prefixes are
    // computed again.
    bool initFilePathBuffer = false;
};
extern PathsState g_Paths;

// The running executable's path.
const char* GetExeName();
// The save area folder (no trailing "/"), created when missing.
const char* pathForDataFile();
const char* sysGetFilePrePend();
const char* sysGetSavePrePend();
const char* GetFilePrePend();
const char* GetSavePrePend();

// A name beginning with "/" is used as it is; any other is appended to the working directory
// (or, without one, to the file prefix). ".", ".." and a leading "~" are resolved. The result
// and its terminator are written when they fit in `size` bytes; otherwise the answer is false
// and `out` the empty text (a cut path would name a parent folder).
bool GetFullPathName(const char* name, char* out, int32_t size);
// The path `name` stands for inside `folder` (an absolute path), kept inside it: every '\'
// becomes '/', a leading "~" is the home folder, a relative name starts from the folder, then "."
// and ".." are resolved. False (and `out` empty) when the result lies outside the folder: a name
// that climbs out with "..", an absolute name elsewhere, a name under the home folder. The check
// is on the text; links inside the folder are not followed.
bool ResolveInsideFolder(const std::string& folder, const char* name, std::string& out);
// ResolveInsideFolder over the save area, refusing also a path whose links lead outside it.
bool SaveAreaPath(const char* name, std::string& out);
// SaveAreaPath of a file to read: also false when nothing is there (then no link is looked at).
bool SaveAreaFileToRead(const char* name, std::string& out);
// Where an absolute path really leads: every link on the way replaced by its target (as the
// system would follow it), "." and ".." resolved, the parts that do not exist kept as text. The
// empty text when a link cannot be read or there are more than the system follows.
std::string ResolveLinks(const std::string& path);
// Whether the path, its links followed, is `folder` (its links followed too) or lies below it.
bool LeadsInside(const std::string& path, const std::string& folder);

// ResolveLinks step by step: a walk along an absolute path that can go on along further parts,
// as if they had been written after it.
class LinkWalk {
public:
    explicit LinkWalk(const std::string& path);
    // Walks on along the parts ('/' between them); false once the walk has failed.
    bool Walk(const std::string& parts);
    // A path that was not absolute, a link that could not be read, or too many links.
    bool Failed() const { return m_failed; }
    const std::string& Resolved() const { return m_resolved; }

private:
    void Push(const std::string& text);

    std::vector<std::string> m_rest;  // the parts still to walk, the next one last
    std::string m_resolved = "/";
    bool m_exists = true;  // below a missing part nothing exists, so no link can stand there
    bool m_failed = false;
    int m_links = 0;
};

// LeadsInside for many paths and one folder (a listing's matches). A path written below the
// folder, each of whose parts below it exists and is not a link, leads inside without the
// folder's links being walked; the folders of such paths met in a row are looked at once.
class FolderGuard {
public:
    explicit FolderGuard(const std::string& folder);
    bool LeadsInside(const std::string& path);

private:
    // The folder's walk, made when a path first needs it.
    const LinkWalk& FolderWalk();
    // Whether each folder of the path below m_folder, up to the '/' at `slash`, exists and is
    // not a link.
    bool PlainBelow(const std::string& path, size_t slash);

    std::string m_folder;
    std::optional<LinkWalk> m_folderWalk;
    std::string m_parent;  // the last folder PlainBelow found plain
    bool m_plainParent = false;
};

// A copy of the process's current directory in engine memory; the caller frees it.
char* GetCurrentDir();
// The folder of a file named without one: the current directory with a trailing "/" ("./" when
// it cannot be read).
std::string CurrentFolder();
// Removes the item at path with everything below it, links removed rather than followed. Only
// an item strictly inside the save area is removed (links in the path resolved first): the area
// itself, ".", "/" or any other place is refused with a console line. True when it was removed.
bool iDeleteDirectory(const char* path);
