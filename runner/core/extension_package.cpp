/*
 * Implements the ownership rules of the package tree: a package holds files and options, and a
 * file holds functions, each list growing and shrinking through one shared helper. Texts are
 * replaced through another helper that frees the old copy, and the destructors run Clear, so
 * clearing a package releases everything below it. The look-ups walk the lists in order and return
 * the first match as a pointer still owned by the tree. Such a pointer stays valid until its entry
 * is cut off by a smaller count or its owner is cleared.
 */
#include "runner/core/extension_package.h"

#include <cstring>

#include "runner/core/ref_string.h"

namespace {

// Releases the old copy and keeps a new one (null stays null).
void Replace(char*& text, const char* value) {
    // The old copy is freed before the new one is made, so value must not point into the text
    // already held.
    ZVFree(text);
    text = value != nullptr ? ZVStrDup(value) : nullptr;
}

// Null matches nothing, not even another null, so an entry without a name cannot be found by
// passing null.
bool Same(const char* a, const char* b) {
    return a != nullptr && b != nullptr && strcmp(a, b) == 0;
}

// Resizes an owning list: children past the count are destroyed, new places get defaults.
template <typename T>
void Resize(std::vector<T*>& list, int32_t count) {
    // A negative count is treated as 0. Going from 5 to 3 destroys the last two children; the
    // first three keep their addresses and data, because the list holds pointers.
    size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    while (list.size() > size) {
        delete list.back();
        list.pop_back();
    }
    while (list.size() < size) list.push_back(new T());
}

// The sign is tested before the cast, since a negative index would turn into a huge size_t. The
// result stays owned by the list.
template <typename T>
T* At(const std::vector<T*>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

}  // namespace

CExtensionFunction::~CExtensionFunction() {
    Clear();
}

void CExtensionFunction::SetName(const char* name) {
    Replace(m_name, name);
}

void CExtensionFunction::SetExternalName(const char* name) {
    Replace(m_externalName, name);
}

void CExtensionFunction::SetScript(const char* script) {
    Replace(m_script, script);
}

int32_t CExtensionFunction::GetArgType(int32_t position) const {
    return position >= 0 && position < kArgumentSlots ? m_argTypes[position] : kNumber;
}

// Positions outside the 16 slots are dropped silently, so the type of a 17th argument cannot be
// stored and reads back as kNumber.
void CExtensionFunction::SetArgType(int32_t position, int32_t type) {
    if (position >= 0 && position < kArgumentSlots) m_argTypes[position] = type;
}

void CExtensionFunction::Assign(const CExtensionFunction* other) {
    // Without the self check the setters below would free a text and then copy from it.
    if (other == nullptr || other == this) return;
    SetName(other->m_name);
    SetExternalName(other->m_externalName);
    m_kind = other->m_kind;
    m_id = other->m_id;
    m_argCount = other->m_argCount;
    // The types sit in a fixed array inside the object, so this copies all 16 slots whatever
    // m_argCount says.
    memcpy(m_argTypes, other->m_argTypes, sizeof(m_argTypes));
    m_returnType = other->m_returnType;
    SetScript(other->m_script);
}

// Returns to the same state as a newly made function, including the package link that Assign
// leaves alone.
void CExtensionFunction::Clear() {
    Replace(m_name, nullptr);
    Replace(m_externalName, nullptr);
    Replace(m_script, nullptr);
    m_kind = 0;
    m_id = 0;
    m_argCount = -1;
    for (int32_t& type : m_argTypes) type = kNumber;
    m_returnType = kNumber;
    m_package = nullptr;
}

CExtensionFile::~CExtensionFile() {
    Clear();
}

void CExtensionFile::SetFileName(const char* name) {
    Replace(m_fileName, name);
}

void CExtensionFile::SetFunction_Init(const char* name) {
    Replace(m_init, name);
}

void CExtensionFile::SetFunction_Final(const char* name) {
    Replace(m_final, name);
}

// Functions added here have no package link; whoever grows the list has to call SetPackage if
// GetPackage is to answer.
void CExtensionFile::SetFunctionsCount(int32_t count) {
    Resize(m_functions, count);
}

CExtensionFunction* CExtensionFile::GetFunctionsData(int32_t index) const {
    return At(m_functions, index);
}

// Copies into the function already at the index, so the caller keeps its own object and the target
// keeps its package link. An index outside the list or a null function changes nothing.
void CExtensionFile::SetFunctionsData(int32_t index, const CExtensionFunction* function) {
    if (CExtensionFunction* target = At(m_functions, index)) target->Assign(function);
}

CExtensionFunction* CExtensionFile::FunctionFindName(const char* name) const {
    for (CExtensionFunction* function : m_functions) {
        if (Same(function->GetName(), name)) return function;
    }
    return nullptr;
}

// Ids are not checked for being unique; with duplicates the lowest list position wins.
CExtensionFunction* CExtensionFile::FunctionFindId(int32_t id) const {
    for (CExtensionFunction* function : m_functions) {
        if (function->GetId() == id) return function;
    }
    return nullptr;
}

void CExtensionFile::Clear() {
    Replace(m_fileName, nullptr);
    Replace(m_init, nullptr);
    Replace(m_final, nullptr);
    m_kind = 0;
    // Destroys the functions too, so pointers returned by the look-ups must not be used after
    // this.
    Resize(m_functions, 0);
}

CExtensionOption::~CExtensionOption() {
    Clear();
}

void CExtensionOption::SetName(const char* name) {
    Replace(m_name, name);
}

void CExtensionOption::SetValue(const char* value) {
    Replace(m_value, value);
}

void CExtensionOption::Clear() {
    Replace(m_name, nullptr);
    Replace(m_value, nullptr);
    m_kind = KIND_BOOL;
}

// No placeholder folder is made: every loaded package names its own, and drawing a number for
// one would move the game's random sequence.
CExtensionPackage::CExtensionPackage() = default;

CExtensionPackage::~CExtensionPackage() {
    Clear();
}

void CExtensionPackage::SetName(const char* name) {
    Replace(m_name, name);
}

void CExtensionPackage::SetFolder(const char* folder) {
    Replace(m_folder, folder);
}

void CExtensionPackage::SetClassName(const char* name) {
    Replace(m_className, name);
}

void CExtensionPackage::SetIncludesCount(int32_t count) {
    Resize(m_files, count);
}

CExtensionFile* CExtensionPackage::GetIncludesFile(int32_t index) const {
    return At(m_files, index);
}

void CExtensionPackage::SetOptionsCount(int32_t count) {
    Resize(m_options, count);
}

CExtensionOption* CExtensionPackage::GetOption(int32_t index) const {
    return At(m_options, index);
}

CExtensionFunction* CExtensionPackage::FunctionFindName(const char* name) const {
    // Needs no null check, because the list is filled only by Resize, which makes an object for
    // each place. A name found in two files resolves to the earlier file.
    for (CExtensionFile* file : m_files) {
        if (CExtensionFunction* function = file->FunctionFindName(name)) return function;
    }
    return nullptr;
}

CExtensionFunction* CExtensionPackage::FunctionFindId(int32_t id) const {
    for (CExtensionFile* file : m_files) {
        if (CExtensionFunction* function = file->FunctionFindId(id)) return function;
    }
    return nullptr;
}

CExtensionOption* CExtensionPackage::OptionFindName(const char* name) const {
    for (CExtensionOption* option : m_options) {
        if (Same(option->GetName(), name)) return option;
    }
    return nullptr;
}

// Leaves an empty package that can be filled again; the destructor relies on it to release the
// whole tree.
void CExtensionPackage::Clear() {
    Replace(m_name, nullptr);
    Replace(m_className, nullptr);
    Resize(m_files, 0);
    Resize(m_options, 0);
    Replace(m_folder, nullptr);
}
