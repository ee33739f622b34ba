// Extension packages as the game data declares them: a package's files (native libraries, or
// script files compiled into the game), the functions each file exports to scripts, and the
// package's named options. Texts are owned copies; a setter releases the previous one, and a null
// text stores null. Children are owned and made with their defaults when a count grows.
#pragma once

#include <cstdint>
#include <vector>

// Declares a tree of plain records: packages own files and options, and files own functions. A
// loader sets a count first, which creates the children with defaults, and then fills each child
// through the pointer returned for its index. Look-ups by name or id go down from the package
// through its files and return null when nothing matches. Copying is disabled throughout because
// each object frees its own texts and children.
class CExtensionPackage;

// One exported function: its names, id, kind, and the argument and return types. The argument
// count is kept apart from the type slots and is not limited to them.
class CExtensionFunction {
public:
    static constexpr int32_t kArgumentSlots = 16;
    static constexpr int32_t kText = 1;
    static constexpr int32_t kNumber = 2;
    // Kind 12 is the C calling convention; any other the standard call.
    static constexpr int32_t kCDeclKind = 12;

    CExtensionFunction() = default;
    virtual ~CExtensionFunction();
    // A member-wise copy would share the three text pointers and free them twice; Assign makes
    // real copies instead.
    CExtensionFunction(const CExtensionFunction&) = delete;
    CExtensionFunction& operator=(const CExtensionFunction&) = delete;

    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    const char* GetExternalName() const { return m_externalName; }
    void SetExternalName(const char* name);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    // Can be negative, and is -1 until set. The argument look-up by number prefers a count of 0 or
    // more from another package over a negative one.
    int32_t GetArgCount() const { return m_argCount; }
    void SetArgCount(int32_t count) { m_argCount = count; }
    // 2 (number) outside positions 0 to 15.
    int32_t GetArgType(int32_t position) const;
    void SetArgType(int32_t position, int32_t type);
    int32_t GetReturnType() const { return m_returnType; }
    void SetReturnType(int32_t type) { m_returnType = type; }
    const char* GetScript() const { return m_script; }
    void SetScript(const char* script);
    CExtensionPackage* GetPackage() const { return m_package; }
    void SetPackage(CExtensionPackage* package) { m_package = package; }
    // Copies everything but the package back-reference.
    void Assign(const CExtensionFunction* other);
    void Clear();
    // Only for an object made with new that no list holds; a file deletes its own functions, so
    // freeing one of those here would delete it twice.
    void Free() { delete this; }

private:
    char* m_name = nullptr;
    char* m_externalName = nullptr;
    int32_t m_kind = 0;
    // The default 0 is an ordinary id to the look-ups, so a function created by growing a list
    // matches number 0 until SetId is called.
    int32_t m_id = 0;
    int32_t m_argCount = -1;
    // The values are written out because an initializer shorter than the array would leave the
    // rest at 0, not kNumber; keep their number equal to kArgumentSlots.
    int32_t m_argTypes[kArgumentSlots] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t m_returnType = kNumber;
    char* m_script = nullptr;
    // A back-reference that is not owned: it is never deleted here, and it must not be used once
    // the package is gone.
    CExtensionPackage* m_package = nullptr;
};

// One file of a package with its exported functions. The init and final members hold only names;
// nothing in this class calls them.
class CExtensionFile {
public:
    CExtensionFile() = default;
    virtual ~CExtensionFile();
    CExtensionFile(const CExtensionFile&) = delete;
    CExtensionFile& operator=(const CExtensionFile&) = delete;

    const char* GetFileName() const { return m_fileName; }
    void SetFileName(const char* name);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    const char* GetFunction_Init() const { return m_init; }
    void SetFunction_Init(const char* name);
    const char* GetFunction_Final() const { return m_final; }
    void SetFunction_Final(const char* name);

    void SetFunctionsCount(int32_t count);
    void SetCFunctions(int32_t count) { SetFunctionsCount(count); }
    int32_t GetFunctionsCount() const { return static_cast<int32_t>(m_functions.size()); }
    // Null for an index outside the list. The pointer may be used to change the function in place.
    CExtensionFunction* GetFunctionsData(int32_t index) const;
    CExtensionFunction* GetFunction(int32_t index) const { return GetFunctionsData(index); }
    void SetFunctionsData(int32_t index, const CExtensionFunction* function);
    void SetFunction(int32_t index, const CExtensionFunction* function) { SetFunctionsData(index, function); }
    CExtensionFunction* FunctionFindName(const char* name) const;
    CExtensionFunction* FunctionFindId(int32_t id) const;
    void Clear();
    void Free() { delete this; }

private:
    char* m_fileName = nullptr;
    int32_t m_kind = 0;
    char* m_init = nullptr;
    char* m_final = nullptr;
    // Owned, and without null entries, which the look-ups count on when they use each pointer
    // unchecked.
    std::vector<CExtensionFunction*> m_functions;
};

// A named setting whose value is kept as text whatever its kind; the conversion happens when the
// option is read, so SetValue and SetKind may come in either order.
class CExtensionOption {
public:
    // Extension_Option_GetValue switches on these numbers; a kind outside them reads as undefined.
    enum : int32_t { KIND_BOOL = 0, KIND_NUMBER = 1, KIND_TEXT = 2 };

    CExtensionOption() = default;
    virtual ~CExtensionOption();
    CExtensionOption(const CExtensionOption&) = delete;
    CExtensionOption& operator=(const CExtensionOption&) = delete;

    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    const char* GetValue() const { return m_value; }
    void SetValue(const char* value);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    // Also sets the kind back to KIND_BOOL, the default of a new option.
    void Clear();
    void Free() { delete this; }

private:
    char* m_name = nullptr;
    char* m_value = nullptr;
    int32_t m_kind = KIND_BOOL;
};

// The root of the tree and the unit the extension table stores. A function is found through its
// file, so the same name or id may occur in several files, and the first file wins.
class CExtensionPackage {
public:
    CExtensionPackage();
    virtual ~CExtensionPackage();
    CExtensionPackage(const CExtensionPackage&) = delete;
    CExtensionPackage& operator=(const CExtensionPackage&) = delete;

    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    const char* GetFolder() const { return m_folder; }
    void SetFolder(const char* folder);
    const char* GetClassName() const { return m_className; }
    void SetClassName(const char* name);

    void SetIncludesCount(int32_t count);
    void SetCIncludes(int32_t count) { SetIncludesCount(count); }
    int32_t GetIncludesCount() const { return static_cast<int32_t>(m_files.size()); }
    // The returned file stays owned by the package and is destroyed when SetIncludesCount cuts it
    // off or the package is cleared.
    CExtensionFile* GetIncludesFile(int32_t index) const;
    CExtensionFile* GetIncludes(int32_t index) const { return GetIncludesFile(index); }
    void SetOptionsCount(int32_t count);
    void SetCOptions(int32_t count) { SetOptionsCount(count); }
    int32_t GetOptionsCount() const { return static_cast<int32_t>(m_options.size()); }
    CExtensionOption* GetOption(int32_t index) const;
    CExtensionOption* GetOptions(int32_t index) const { return GetOption(index); }

    CExtensionFunction* FunctionFindName(const char* name) const;
    CExtensionFunction* FunctionFindId(int32_t id) const;
    CExtensionOption* OptionFindName(const char* name) const;
    // Releases the texts, files and options but keeps the object itself, unlike Free.
    void Clear();
    void Free() { delete this; }

private:
    char* m_name = nullptr;
    char* m_folder = nullptr;
    char* m_className = nullptr;
    // Both lists own their entries and change length only through the count setters and Clear.
    std::vector<CExtensionFile*> m_files;
    std::vector<CExtensionOption*> m_options;
};
